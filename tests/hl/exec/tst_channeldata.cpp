/*
 * Checks the blocks that carry channel samples and the path they take from a data source to its
 * consumers. The block tests cover time arithmetic, conversion of values and sharing of sample
 * storage. In the others a source emits a list with one block per channel, and a connector passes
 * each block to the consumers registered for that channel, together with the key given at
 * registration. Consumers write into a common string log, so the order of calls across consumers
 * can be compared. Two tests send from a second thread, and the last one has two bindings share a
 * connector through a map.
 */
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "tests/common/axwtest.h"

#include <QSignalSpy>
#include <QThread>

namespace {

const HLRelTime ms(qint64 n)
{
    return HLRelTime::fromMs(n);
}

// Records every call with the key's index, in order.
class TstConsumer : public HLChannelDataConsumer
{
public:
    // The log is not owned and may be shared by several consumers, which makes their relative
    // order visible.
    explicit TstConsumer(QStringList *log, const QString &name)
        : m_log(log)
        , m_name(name)
    {}
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        // Keeps the address, not a copy, so a test can tell whether the same key object comes
        // back. It must not be followed once the connector is gone.
        keys.append(&key);
        blocks.append(block);
        m_log->append(QStringLiteral("%1:%2").arg(m_name).arg(key.index()));
    }
    void processDataFlush(const HLMapIndex &key) override { m_log->append(m_name + ":flush" + QString::number(key.index())); }
    void processSegmentBreak(const HLMapIndex &key) override
    {
        m_log->append(m_name + ":break" + QString::number(key.index()));
    }

    QList<const HLMapIndex *> keys;
    HLChannelDataConstList blocks;

private:
    QStringList *m_log;
    QString m_name;
};

} // namespace

class TestChannelData : public QObject
{
    Q_OBJECT
private slots:
    void timeBlockTimes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("end");
        // The end is first + count * interval and the last time is one interval before it. Three
        // samples of 10 ms from 1000 give 1020 and 1030; an empty block ends at 1000, so its last
        // time is 990, before its first.
        QTest::newRow("empty") << 0 << ms(1000 - 10).fractCnt() << ms(1000).fractCnt();
        QTest::newRow("one") << 1 << ms(1000).fractCnt() << ms(1010).fractCnt();
        QTest::newRow("three") << 3 << ms(1020).fractCnt() << ms(1030).fractCnt();
    }
    void timeBlockTimes()
    {
        QFETCH(int, count);
        QFETCH(qint64, last);
        QFETCH(qint64, end);
        HLChannelAnalogData block(ms(1000), ms(10), QVector<double>(count, 1.5));
        QCOMPARE(block.count(), count);
        QCOMPARE(block.firstTime(), ms(1000));
        QCOMPARE(block.lastTime().fractCnt(), last);
        QCOMPARE(block.endTime().fractCnt(), end);
        // The interval reads back in seconds: 10 ms is 0.01.
        QCOMPARE(block.sampleInterval(), 0.01);
        // Data types are compared by address, so each kind must be one object that is handed out
        // by reference.
        QCOMPARE(&block.dataType(), &HLChannelDataTypes::analog());

        // Moving by -1000 ms brings the start to zero and must move the end by the same amount,
        // whatever the count.
        block.shiftTime(ms(-1000));
        QCOMPARE(block.firstTime(), HLRelTime());
        QCOMPARE(block.endTime().fractCnt(), end - ms(1000).fractCnt());
    }

    void blockKindsAndValues()
    {
        // An event is a single instant: first, last and end time coincide, and the interval reads
        // -1 because there is no sampling step.
        const HLChannelEventData event(ms(5), true, false);
        QCOMPARE(event.sampleInterval(), -1.0);
        QCOMPARE(event.firstTime(), ms(5));
        QCOMPARE(event.lastTime(), ms(5));
        QCOMPARE(event.endTime(), ms(5));
        QVERIFY(event.state() && !event.changed());
        QCOMPARE(&event.dataType(), &HLChannelDataTypes::events());

        // Sample 3 at bit offset 5 is bit 0 of byte 1; its neighbours are bit 7 of byte 0 and bit 1 of byte 1.
        const HLChannelDiscreteData bits(HLRelTime(), ms(1), QByteArray("\x80\x01", 2), 5, 5);
        QCOMPARE(bits.value(2).kind(), HLChannelDataValue::Bool);
        QCOMPARE(bits.value(2).toDouble(), 1.0);
        QCOMPARE(bits.value(3).toBool(), true);
        QCOMPARE(bits.value(4).toBool(), false);
        // Sample i reads bit 5 + i, lowest bit first, so sample 0 is bit 5 of the first byte,
        // which is clear.
        QCOMPARE(bits.value(0).toBool(), false);
        QCOMPARE(&bits.dataType(), &HLChannelDataTypes::discrete());

        Acq::DevInCntrData word;
        word.hi = 3;
        word.lo = 7;
        const HLChannelCntrData cntr(HLRelTime(), ms(1), QVector<Acq::DevInCntrData>{word});
        QCOMPARE(cntr.value(0).kind(), HLChannelDataValue::Cntr);
        QCOMPARE(cntr.value(0).toCntr().lo, quint16(7));
        // As a number a counter sample gives its hi word; lo can be read just through toCntr.
        QCOMPARE(cntr.value(0).toDouble(), 3.0);
        QCOMPARE(&cntr.dataType(), &HLChannelDataTypes::counters());

        const HLChannelSyncMarksData marks(HLRelTime(), ms(1), QVector<quint16>{65535});
        QCOMPARE(marks.value(0).kind(), HLChannelDataValue::Int);
        // The 16-bit mark must be widened as unsigned; a signed reading would give -1.
        QCOMPARE(marks.value(0).toInt(), 65535);

        // A time value converts to seconds, and a value holding nothing converts to 0.
        QCOMPARE(HLChannelDataValue(HLRelTime::fromMs(1500)).toDouble(), 1.5);
        QCOMPARE(HLChannelDataValue().toDouble(), 0.0);
        QCOMPARE(HLChannelAnalogData(HLRelTime(), ms(1), 2.5).value(0).toDouble(), 2.5);
    }

    // The constructor shares the caller's vector; an unsharable one is copied.
    void samplesShared()
    {
        // Equal constData addresses prove that storage is shared. Reading through constData
        // matters, since a non-const data() would detach the vector and spoil the comparison.
        QVector<double> v{1, 2};
        const HLChannelAnalogData shared(HLRelTime(), ms(1), v);
        QCOMPARE(shared.samples().constData(), v.constData());

        QVector<double> u{1, 2};
        // An unsharable QVector is deep-copied by its copy constructor, so the block ends up with
        // equal samples at another address.
        u.setSharable(false);
        const HLChannelAnalogData copied(HLRelTime(), ms(1), u);
        QVERIFY(copied.samples().constData() != u.constData());
        QCOMPARE(copied.samples(), u);
    }

    void connectorFanOut()
    {
        QStringList log;
        TstConsumer a(&log, "a");
        TstConsumer b(&log, "b");
        HLChannelsDataSource source(3);
        HLChannelDataConnector connector(&source);
        QCOMPARE(connector.channelCount(), 3);
        // b registers before a on channel 0, so the expected log shows registration order within a
        // channel and not the order in which the consumers were created.
        connector.addConsumer(0, HLMapIndex(10), &b);
        connector.addConsumer(0, HLMapIndex(11), &a);
        connector.addConsumer(2, HLMapIndex(12), &b);
        connector.addConsumer(3, HLMapIndex(13), &a); // no such channel
        {
            HLMapIndex key(20); // the connector keeps its own copy
            connector.addConsumer(2, key, &a);
        }

        // One block per channel, by position. Channel 1 has no consumer, so the second block
        // reaches nobody.
        const HLChannelDataConstList list{HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), ms(1), 1.0)),
                                          HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), ms(1), 2.0)),
                                          HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), ms(1), 3.0))};
        emit source.chDataReceived(list);
        QCOMPARE(log, QStringList({"b:10", "a:11", "b:12", "a:20"}));
        // One block instance reaches every consumer of its channel.
        QCOMPARE(b.blocks.at(0).data(), list.at(0).data());
        QCOMPARE(a.blocks.at(0).data(), list.at(0).data());
        QCOMPARE(b.blocks.at(1).data(), list.at(2).data());
        // Each registration hands its own key, the same object every time.
        emit source.chDataReceived(list);
        // After two deliveries b holds keys 10, 12, 10, 12: entries 0 and 2 are one object,
        // entries 0 and 1 are two.
        QCOMPARE(b.keys.at(0), b.keys.at(2));
        QVERIFY(b.keys.at(0) != b.keys.at(1));

        log.clear();
        // A single block goes to channel 0 alone, but the segment break that follows reaches the
        // registrations of all channels, after the data.
        source.sendData(list.at(0), true);
        QCOMPARE(log, QStringList({"b:10", "a:11", "b:break10", "a:break11", "b:break12", "a:break20"}));
        log.clear();
        connector.processDataFlush();
        QCOMPARE(log, QStringList({"b:flush10", "a:flush11", "b:flush12", "a:flush20"}));
    }

    void connectorAcrossThreads()
    {
        QStringList log;
        TstConsumer a(&log, "a");
        HLChannelsDataSource source(1);
        HLChannelDataConnector connector(&source);
        connector.addConsumer(0, HLMapIndex(1), &a);
        QThread thread;
        thread.setObjectName(QStringLiteral("TstBlockSender"));
        source.moveToThread(&thread);
        thread.start();
        const HLChannelDataConstPtr block(new HLChannelAnalogData(HLRelTime(), ms(1), 4.0));
        // The functor runs in the thread its context object lives in, so the send happens there.
        // Capturing the block by value keeps it alive until then.
        QMetaObject::invokeMethod(&source, [&source, block] { source.sendData(block); });
        QTRY_COMPARE_WITH_TIMEOUT(log, QStringList({"a:1"}), 60000);
        QCOMPARE(a.blocks.at(0).data(), block.data());
        // The thread must have finished before the locals are destroyed: destroying a running
        // QThread aborts the program, and the source still belongs to that thread.
        thread.quit();
        thread.wait();
    }

    // The data views register from the GUI thread while the scheme's thread delivers: a consumer added, removed
    // and deleted there again and again is never called once removeConsumer has returned (ASan sees any call
    // into a deleted one).
    void connectorRegistersFromAnotherThread()
    {
        struct Counter : HLChannelDataConsumer
        {
            void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override { ++calls; }
            // Atomic because the delivering thread increments it while the test thread reads it.
            QAtomicInt calls;
        };
        HLChannelDataConnector connector(2);
        Counter permanent;
        connector.addConsumer(1, HLMapIndex(0), &permanent);
        const HLChannelDataConstPtr block(new HLChannelAnalogData(HLRelTime(), ms(1), 1.0));
        const HLChannelDataConstList list{block, block};
        QAtomicInt stop;
        QThread *deliverer = QThread::create([&] {
            while (!stop.loadAcquire())
                connector.processData(list);
        });
        deliverer->setObjectName(QStringLiteral("tst-deliver"));
        deliverer->start();
        // Waits until delivery is really under way; otherwise the loop below could finish before
        // the two threads ever overlap.
        QTRY_VERIFY_WITH_TIMEOUT(permanent.calls.loadAcquire() > 0, 60000);
        for (int i = 0; i < 10000; ++i) {
            auto *c = new Counter;
            connector.addConsumer(i % 2, HLMapIndex(i), c);
            // Even i registers c on channels 0 and 1, odd i twice on channel 1. Both must count as
            // two registrations, and both must be gone before c is deleted.
            connector.addConsumer(1, HLMapIndex(i), c);
            QCOMPARE(connector.removeConsumer(c), 2);
            delete c;
        }
        // Further calls after the loop show that delivery was not left blocked and that the
        // permanent registration survived the removals.
        const int before = permanent.calls.loadAcquire();
        QTRY_VERIFY_WITH_TIMEOUT(permanent.calls.loadAcquire() > before, 60000);
        stop.storeRelease(1);
        deliverer->wait();
        delete deliverer;
    }

    void sourceBinding()
    {
        QStringList log;
        TstConsumer a(&log, "a");
        QObject parent;
        HLChannelsDataSource source(2);
        HLChannelSourceBinding::ConnectorMap map;
        HLChannelSourceBinding first(1, &source, map, &parent);
        // The first binding puts the source's connector into the map and the second finds it
        // there, so the map must be the same object for both. The connector belongs to the parent,
        // not to a binding.
        HLChannelSourceBinding second(0, &source, map, &parent);
        QCOMPARE(first.connector(), second.connector());
        QCOMPARE(first.connector()->parent(), &parent);
        QCOMPARE(map.size(), 1);
        first.addConsumer(&a, HLMapIndex(7));
        source.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), ms(1), 1.0)));
        QVERIFY(log.isEmpty()); // channel 0 has no registration
        // The null entry holds the place of channel 0, so that the real block lines up with
        // channel 1, where the first binding registered.
        emit source.chDataReceived({HLChannelDataConstPtr(), HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), ms(1), 1.0))});
        QCOMPARE(log, QStringList({"a:7"}));
    }
};

AXW_TEST_CLASS(TestChannelData)
#include "tst_channeldata.moc"
