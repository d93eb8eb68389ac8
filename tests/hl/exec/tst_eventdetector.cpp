/*
 * Checks how event detectors turn triggers, channel samples and tracked time into on and off
 * announcements. A detector holds its state and the time of its last announcement: the state
 * follows what it is told, while announcements need rising times. HLEventDetectorChannel gets its
 * input from data blocks, and the single-shot detector gets it from HLEventTimeTracker, which
 * compares tracked time but announces execution time. HLEventChannel sits behind a detector and
 * turns announcements and keep-alives into event blocks. QSignalSpy records the signals, and
 * activations reduces them to pairs that can be compared as one list.
 */
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/views/hltimetracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"

#include <QSignalSpy>

namespace {
// One count of HLRelTime, the step by which a detector moves a repeated time forward and a
// keep-alive back.
constexpr HLRelTime tick(1);

QList<QPair<HLRelTime, bool>> activations(const QSignalSpy &spy)
{
    QList<QPair<HLRelTime, bool>> list;
    for (const QList<QVariant> &args : spy)
        list.append({args.at(0).value<HLRelTime>(), args.at(1).toBool()});
    return list;
}

// Packs values lowest bit first, starting offset bits into the first byte; nonzero means on. For
// {1, 0, 0} with offset 5 the size is (3 + 5 + 7) / 8 = 1 byte, and only bit 5 is set.
QByteArray bits(const QList<int> &values, int offset = 0)
{
    QByteArray b((values.size() + offset + 7) / 8, '\0');
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i))
            b[(i + offset) / 8] = char(quint8(b.at((i + offset) / 8)) | (1 << ((i + offset) % 8)));
    }
    return b;
}
} // namespace

class TestEventDetector : public QObject
{
    Q_OBJECT
private slots:
    void timeRule()
    {
        HLEventDetector d;
        QSignalSpy spy(&d, &HLEventDetector::activated);
        QSignalSpy alive(&d, &HLEventDetector::keepAlive);
        const HLRelTime t = tstMs(7);
        d.trigger(t);
        d.trigger(t);
        d.setState(t - tstMs(1), false);
        QCOMPARE(activations(spy), (QList<QPair<HLRelTime, bool>>{{t, true}, {t + tick, true}}));
        QVERIFY(!d.state()); // the state changes, the late announcement is dropped
        d.trigger(t - tstMs(1));
        QCOMPARE(spy.size(), 2);
        QVERIFY(d.state());

        d.sendKeepAlive(t + tick); // t: not later than the last announcement
        QCOMPARE(alive.size(), 0);
        // A keep-alive carries the time one tick before the one passed: t + 3 ticks gives t + 2
        // ticks, later than the announcement at t + 1 tick, so it is sent.
        d.sendKeepAlive(t + tick + tick + tick);
        QCOMPARE(alive.size(), 1);
        QCOMPARE(alive.at(0).at(0).value<HLRelTime>(), t + tick + tick);

        // Disabled: the state follows, nothing is announced except keep-alives; init enables again.
        QSignalSpy active(&d, &HLEventDetector::activeStateChanged);
        d.setActive(false);
        d.setActive(false);
        QCOMPARE(active.size(), 1);
        d.setState(tstMs(20), false);
        QCOMPARE(spy.size(), 2);
        QVERIFY(!d.state());
        d.sendKeepAlive(tstMs(30));
        QCOMPARE(alive.size(), 2);
        d.init();
        QVERIFY(d.isEnabled());
        QVERIFY(!d.lastTime().isValid());
        d.setState(tstMs(1), true); // earlier than before init: announced
        QCOMPARE(spy.size(), 3);
        d.setState(tstMs(2), true, true); // forced: announced again with the same state
        QCOMPARE(activations(spy).last(), qMakePair(tstMs(2), true));
    }

    void channelDetector_data()
    {
        QTest::addColumn<QList<int>>("samples");
        QTest::addColumn<int>("bitOffset");
        QTest::addColumn<QList<qint64>>("expectedMs");
        QTest::addColumn<QList<bool>>("expectedStates");
        // Samples start at 10 ms, 1 ms apart: sample 2 turns on at 12 ms and sample 4 off at 14
        // ms. The off samples at the start announce nothing, since the detector begins in the off
        // state.
        QTest::newRow("pulse") << QList<int>{0, 0, 1, 1, 0} << 0 << QList<qint64>{12, 14} << QList<bool>{true, false};
        QTest::newRow("bit offset") << QList<int>{1, 0, 0} << 5 << QList<qint64>{10, 11} << QList<bool>{true, false};
        QTest::newRow("quiet") << QList<int>{0, 0, 0} << 0 << QList<qint64>{} << QList<bool>{};
    }

    void channelDetector()
    {
        QFETCH(QList<int>, samples);
        QFETCH(int, bitOffset);
        QFETCH(QList<qint64>, expectedMs);
        QFETCH(QList<bool>, expectedStates);
        HLEventDetectorChannel d(QStringLiteral("ch"));
        QSignalSpy spy(&d, &HLEventDetector::activated);
        d.processData(HLMapIndex(),
                      HLChannelDataConstPtr(new HLChannelDiscreteData(tstMs(10), tstMs(1), bits(samples, bitOffset),
                                                                      qint32(samples.size()), bitOffset)));
        QList<QPair<HLRelTime, bool>> expected;
        for (int i = 0; i < expectedMs.size(); ++i)
            expected.append({tstMs(expectedMs.at(i)), expectedStates.at(i)});
        QCOMPARE(activations(spy), expected);
    }

    void channelDetectorEventsAndOthers()
    {
        HLEventDetectorChannel d(QStringLiteral("ch"));
        QSignalSpy spy(&d, &HLEventDetector::activated);
        d.processData(HLMapIndex(), HLChannelDataConstPtr(new HLChannelEventData(tstMs(5), false, false)));
        d.processData(HLMapIndex(), HLChannelDataConstPtr(new HLChannelEventData(tstMs(6), true, true)));
        // Repeats the on state without a change, so it is not announced; the analog block after it
        // is ignored as well.
        d.processData(HLMapIndex(), HLChannelDataConstPtr(new HLChannelEventData(tstMs(7), true, false)));
        d.processData(HLMapIndex(), HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(8), tstMs(1), 0.0)));
        QCOMPARE(activations(spy), (QList<QPair<HLRelTime, bool>>{{tstMs(6), true}}));
    }

    void singleShot()
    {
        // Braces are needed: HLRelTime() in this place would declare a function instead of an
        // object. Zero counts as a valid time; a negative one disables the detector.
        HLTimeEventDetectorSingleShot zero(HLRelTime{});
        QVERIFY(zero.isEnabled());
        HLTimeEventDetectorSingleShot negative(HLRelTime::fromSecs(-1));
        QVERIFY(!negative.isEnabled());
        QSignalSpy changed(&negative, &HLTimeEventDetectorSingleShot::timeChanged);
        negative.setTime(HLRelTime::fromSecs(-1));
        QCOMPARE(changed.size(), 0);
        negative.setTime(HLRelTime::fromSecs(2));
        QCOMPARE(changed.size(), 1);
        QVERIFY(negative.isEnabled());
    }

    void eventTimeTracker()
    {
        HLManualTimeTracker tracker;
        HLEventTimeTracker events(&tracker);
        HLTimeEventDetectorSingleShot shot(HLRelTime::fromSecs(5));
        HLTimeEventDetectorSingleShot off(HLRelTime::fromSecs(-1));
        events.addDetector(&off);
        events.addDetector(&shot);
        QSignalSpy spy(&shot, &HLEventDetector::activated);
        QSignalSpy offSpy(&off, &HLEventDetector::activated);
        events.updateTime(HLRelTime::fromSecs(4), HLRelTime::fromSecs(104));
        QCOMPARE(spy.size(), 0);
        // The first argument is compared with the detector's time, the second is what gets
        // announced: 5 s is reached, and the signal carries 105 s.
        events.updateTime(HLRelTime::fromSecs(5), HLRelTime::fromSecs(105));
        QCOMPARE(activations(spy), (QList<QPair<HLRelTime, bool>>{{HLRelTime::fromSecs(105), true}}));
        events.updateTime(HLRelTime::fromSecs(6), HLRelTime::fromSecs(106));
        events.updateTime(HLRelTime::fromSecs(5), HLRelTime::fromSecs(106)); // exec time not later
        QCOMPARE(spy.size(), 1);
        QCOMPARE(offSpy.size(), 0);

        // Through the tracker (queued): a reset re-arms the detectors but keeps the tracker's last time.
        tracker.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!shot.lastTime().isValid(), 60000);
        QVERIFY(shot.isEnabled());
        // 7 s is past the shot's 5 s and the shot is armed, yet nothing fires, because the last
        // execution time of 106 s is still in force.
        tracker.setTime(HLRelTime::fromSecs(7));
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 1);

        // A detector disabled by its negative time stays disabled across a reset: tracked times that pass
        // its time (a block older than a write start) never fire it.
        events.resetTime();
        QVERIFY(!off.isEnabled());
        QVERIFY(shot.isEnabled());
        events.updateTime(HLRelTime::fromSecs(-3), HLRelTime::fromSecs(200));
        // Tracked time passes -1 s between these two updates, and their execution times rise, so
        // the disabled state is what keeps off from firing.
        events.updateTime(HLRelTime::fromSecs(0), HLRelTime::fromSecs(203));
        QCOMPARE(offSpy.size(), 0);
        off.setTime(HLRelTime::fromSecs(1));
        events.updateTime(HLRelTime::fromSecs(1), HLRelTime::fromSecs(204));
        QCOMPARE(offSpy.size(), 1);
    }

    void eventChannel()
    {
        HLEventDetector d;
        HLEventChannel ch;
        ch.connectDetector(&d);
        QSignalSpy spy(&ch, &HLChannelsDataSource::chDataReceived);
        d.trigger(tstMs(1));
        d.sendKeepAlive(tstMs(5));
        d.setState(tstMs(6), false);
        d.sendKeepAlive(tstMs(9));
        QCOMPARE(spy.size(), 4);
        // Announcements give changed blocks and keep-alives unchanged ones with the state of that
        // moment; keep-alive times are one count lower than requested.
        const QList<bool> changed{true, false, true, false};
        const QList<bool> states{true, true, false, false};
        const QList<qint64> times{tstMs(1).fractCnt(), tstMs(5).fractCnt() - 1, tstMs(6).fractCnt(),
                                  tstMs(9).fractCnt() - 1};
        for (int i = 0; i < spy.size(); ++i) {
            const auto list = spy.at(i).at(0).value<HLChannelDataConstList>();
            QCOMPARE(list.size(), 1);
            // static_cast does no check; it relies on HLEventChannel sending event blocks. The
            // local list keeps the block alive while the reference is used.
            const auto &block = static_cast<const HLChannelEventData &>(*list.first());
            QCOMPARE(block.changed(), changed.at(i));
            QCOMPARE(block.state(), states.at(i));
            QCOMPARE(block.firstTime().fractCnt(), times.at(i));
            QCOMPARE(block.endTime(), block.firstTime());
        }
    }
};

AXW_TEST_CLASS(TestEventDetector)
#include "tst_eventdetector.moc"
