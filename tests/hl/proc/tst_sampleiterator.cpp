/*
 * Runs an HLChannelDataSampleIterator over small hand-made blocks of discrete, counter and event
 * data and compares the events it finds with a text. scan_data() supplies the rows; scan() queues
 * a row's blocks, primes the iterator where the row asks for it and walks the intervals in order.
 * One iterator serves all intervals of a row, so the level reached at the end of one interval is
 * what the next starts from, and some rows depend on that. After the last interval the final level
 * and the exhausted state are checked as well.
 */
#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/proc/hlchanneldatasampleiterator.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestblocks.h"

#include <QStringList>

using Mode = HLChannelDataSampleIterator::Mode;
// Lets a QVariant hold a Mode, which is how QTest stores the column that addColumn<Mode>()
// declares and QFETCH reads back.
Q_DECLARE_METATYPE(HLChannelDataSampleIterator::Mode)

class TestSampleIterator : public QObject
{
    Q_OBJECT
private slots:
    // Blocks of 10-tick samples from tick 0 unless said otherwise. The scan runs over each interval in turn;
    // events read "<tick>:<level>" (counters "<tick>:c<count>"), "|" between intervals.
    void scan_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<HLChannelDataConstList>("blocks");
        QTest::addColumn<int>("preset"); // -1: not primed
        // A flat list of from, to pairs in ticks, both ends included: {0, 15, 16, 1000} means
        // 0..15, then 16..1000.
        QTest::addColumn<QVector<qint64>>("intervals");
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("level");

        const QVector<qint64> all{0, 1000};
        QTest::newRow("unprimed: first sample only sets the level")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "1 1 0 1")} << -1 << all
            << "20:0 30:1" << true;
        QTest::newRow("primed low: the first 1 is an edge")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "1 1 0")} << 0 << all << "0:1 20:0"
            << false;
        QTest::newRow("0 1 0 gives two edges")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "0 1 0")} << 0 << all
            << "10:1 20:0" << false;
        QTest::newRow("edge between blocks, an empty block between")
            << Mode::DiscreteChange
            << HLChannelDataConstList{tstDiscrete(0, 10, "0 0"), tstDiscrete(20, 10, ""), tstDiscrete(20, 10, "1 1")}
            << -1 << all << "20:1" << true;
        // The first interval sees the zeros at 0 and 10 and finds nothing, hence the empty text
        // before the bar. The level 0 it leaves behind makes the 1 at 20 an edge in the second.
        QTest::newRow("edge between intervals")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "0 0 1 1")} << -1
            << QVector<qint64>{0, 15, 16, 1000} << "|20:1" << true;
        QTest::newRow("interval ends on a sample: it is in")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "0 1 1 0")} << -1
            << QVector<qint64>{0, 10, 11, 1000} << "10:1|30:0" << false;
        QTest::newRow("cut by to: index (to - first) / dt is in")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "0 0 0 1 1")} << 0
            << QVector<qint64>{0, 30} << "30:1" << true;
        // If the 1 at tick 0 were seen, the primed level 0 would give 0:1 and 10:0 first. From
        // tick 5 on, the scan meets 0, 1, 1, so the one edge is at 20.
        QTest::newRow("starts before from: samples before from are not seen")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "1 0 1 1")} << 0
            << QVector<qint64>{5, 1000} << "20:1" << true;
        QTest::newRow("interval after every block")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "0 1")} << 0
            << QVector<qint64>{100, 200} << "" << false;
        QTest::newRow("bit offset")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, "0 1 1 0 1", 5)} << 0 << all
            << "10:1 30:0 40:1" << true;
        // With offset 3 the 20 zeros take bits 3..22 and the 13 ones bits 23..35, so each run
        // covers a whole byte and also begins and ends inside one. The ones start at sample 20,
        // tick 200, and end before sample 33, tick 330.
        QTest::newRow("long runs across whole bytes, bit offset")
            << Mode::DiscreteChange
            << HLChannelDataConstList{tstDiscrete(0, 10, QString("0 ").repeated(20) + QString("1 ").repeated(13) + "0",
                                                  3)}
            << 0 << all << "200:1 330:0" << false;
        QTest::newRow("runs longer than 64 samples, bit offset")
            << Mode::DiscreteChange
            << HLChannelDataConstList{tstDiscrete(0, 10, QString("0 ").repeated(70) + QString("1 ").repeated(130) + "0",
                                                  5)}
            << 0 << QVector<qint64>{0, 2000} << "700:1 2000:0" << false;
        // Tick 165 cuts at index 165 / 10 = 16, the last zero and the first bit of the third byte.
        // The second interval has to resume at index 17, in the same byte.
        QTest::newRow("long run cut by to inside a byte")
            << Mode::DiscreteChange << HLChannelDataConstList{tstDiscrete(0, 10, QString("0 ").repeated(17) + "1")}
            << 0 << QVector<qint64>{0, 165, 166, 1000} << "|170:1" << true;
        // Both blocks have a sample at tick 10, with values 1 and 0. The first block's 1 counts;
        // seeing the second block's 0 as well would add an edge at 10 instead of the one at 20.
        QTest::newRow("overlapping blocks: a sample time is seen once")
            << Mode::DiscreteChange
            << HLChannelDataConstList{tstDiscrete(0, 10, "0 1"), tstDiscrete(10, 10, "0 0 1")} << 0 << all
            << "10:1 20:0 30:1" << true;
        QTest::newRow("counter: each counted sample, never the lower half")
            << Mode::CounterActivity << HLChannelDataConstList{tstCounter(0, 10, "3 0 2 1"), tstCounter(40, 10, "0 7")}
            << -1 << QVector<qint64>{0, 20, 21, 50} << "0:c3 20:c2|30:c1 50:c7" << true;
        QTest::newRow("activation: deactivations and unchanged blocks are no events")
            << Mode::EventActivation
            << HLChannelDataConstList{tstEvent(0, true), tstEvent(10, false), tstEvent(20, true, false),
                                      tstEvent(30, true)}
            << -1 << all << "0:1 30:1" << true;
        QTest::newRow("state change, primed high")
            << Mode::EventStateChange
            << HLChannelDataConstList{tstEvent(10, false), tstEvent(20, false, false), tstEvent(30, true)} << 1
            << all << "10:0 30:1" << true;
        // Without a primed level no event is reported, yet the level is expected to be 1 after the
        // scan.
        QTest::newRow("state change, not primed: never an event")
            << Mode::EventStateChange << HLChannelDataConstList{tstEvent(10, false), tstEvent(30, true)} << -1 << all
            << "" << true;
        QTest::newRow("events: the closed interval takes the block at to")
            << Mode::EventActivation << HLChannelDataConstList{tstEvent(10, true), tstEvent(20, true)} << -1
            << QVector<qint64>{0, 10, 11, 20} << "10:1|20:1" << true;
    }
    void scan()
    {
        QFETCH(Mode, mode);
        QFETCH(HLChannelDataConstList, blocks);
        QFETCH(int, preset);
        QFETCH(QVector<qint64>, intervals);
        QFETCH(QString, events);
        QFETCH(bool, level);

        HLChannelDataBlockQueue queue;
        for (const HLChannelDataConstPtr &b : blocks)
            queue.append(b);
        HLChannelDataSampleIterator it(mode);
        if (preset >= 0)
            it.preset(preset != 0);
        QStringList passes;
        for (int k = 0; k + 1 < intervals.size(); k += 2) {
            QStringList found;
            // setInterval() already stands on the first event of the interval, if there is one, so
            // found() is asked before the first next().
            for (it.setInterval(queue, HLRelTime(intervals.at(k)), HLRelTime(intervals.at(k + 1))); it.found();
                 it.next()) {
                const QString t = QString::number(it.eventTime().fractCnt());
                found << (mode == Mode::CounterActivity ? t + ":c" + QString::number(it.eventValue().toCntr().count())
                                                        : t + ":" + QString::number(it.level()));
            }
            passes << found.join(' ');
        }
        QCOMPARE(passes.join('|'), events);
        QCOMPARE(it.level(), level);
        QVERIFY(!it.found());
        // A further next() past the end must not bring up another event.
        it.next();
        QVERIFY(!it.found());
    }
};

AXW_TEST_CLASS(TestSampleIterator)
#include "tst_sampleiterator.moc"
