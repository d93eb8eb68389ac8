/*
 * Feeds sample blocks into the time-periodic frame selector and compares the frames it gives out,
 * written as text, with expected strings. Two tests drive a single channel directly; the third
 * builds a whole selector from a configuration with two inputs, where one channel cannot be cut
 * and has to be reported in the log. Frame logs are attached before the first block goes in, since
 * the tests compare everything given out from the start.
 */
#include "acq/core/acqlog.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/proc/hlframeselectortimeperiodic.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"

#include <QSignalSpy>
#include <QThread>

#include <memory>

namespace {
// The text of the frames as they are now (after every later write of the selector).
QString framesNow(const HLChannelDataConstList &blocks, qint64 step)
{
    QString text;
    // A bar follows each block, the last one included, so the expected strings end in a bar and no
    // frame at all reads as an empty string.
    for (const HLChannelDataConstPtr &b : blocks)
        text += TstFrameLog::blockText(b, step) + QLatin1Char('|');
    return text;
}
} // namespace

class TestPeriodicSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Samples have the value of their index; times are written in steps of 10 ticks.
    void cutting_data()
    {
        // Qt Test checks the type of each cell against its column, hence the qint64 casts in the
        // rows; a plain 40 would be an int.
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("period");
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("blocks");
        QTest::addColumn<int>("breakAfter");
        QTest::addColumn<QString>("frames");
        QTest::newRow("period = frame") << 4 << qint64(40) << 0 << QList<int>{3, 3, 3, 3} << -1
                                        << "0:0,1,2,3|4:4,5,6,7|8:8,9,10,11|";
        // Starts lie 2 samples apart, so samples 2 and 3 belong to two frames at once. The frame
        // due at 10 would need samples up to 13; the input ends at 11, so it is not given out.
        QTest::newRow("half period: overlapping") << 4 << qint64(20) << 0 << QList<int>{3, 3, 3, 3} << -1
                                                  << "0:0,1,2,3|2:2,3,4,5|4:4,5,6,7|6:6,7,8,9|8:8,9,10,11|";
        QTest::newRow("long period: skipping")
            << 2 << qint64(100) << 0 << QList<int>{3, 3, 3, 3, 3, 3, 3, 3} << -1 << "0:0,1|10:10,11|20:20,21|";
        QTest::newRow("blocks before the next start") << 2 << qint64(100) << 0 << QList<int>{2, 3, 3} << -1 << "0:0,1|";
        // The first frame starts at the first sample that arrives, not at a multiple of the
        // period: 5, then 5 + 4 = 9.
        QTest::newRow("input from 5 dt") << 4 << qint64(40) << 5 << QList<int>{3, 3, 3} << -1
                                         << "5:5,6,7,8|9:9,10,11,12|";
        // The break after block 0 drops the half-filled frame 0,1. The next frame starts afresh at
        // sample 2, and the one due at 6 stays short.
        QTest::newRow("break at fill 2 of 4") << 4 << qint64(40) << 0 << QList<int>{2, 3, 3} << 0 << "2:2,3,4,5|";
        // A start of 25 ticks falls between samples and moves up to sample 3. The following ones
        // are 3 samples apart again (6, 9); a fixed grid of 25 would have put the third at 50
        // ticks, sample 5.
        QTest::newRow("period off the sample grid")
            << 2 << qint64(25) << 0 << QList<int>{12} << -1 << "0:0,1|3:3,4|6:6,7|9:9,10|";
        // Two starts cannot share a sample: with 5 ticks against a step of 10 a frame begins at
        // each sample, as long as 3 samples are left.
        QTest::newRow("period below a step")
            << 3 << qint64(5) << 0 << QList<int>{5} << -1 << "0:0,1,2|1:1,2,3|2:2,3,4|";
        QTest::newRow("frames of one sample") << 1 << qint64(10) << 0 << QList<int>{3} << -1 << "0:0|1:1|2:2|";
        QTest::newRow("several frames in one block")
            << 3 << qint64(30) << 0 << QList<int>{10} << -1 << "0:0,1,2|3:3,4,5|6:6,7,8|";
    }
    void cutting()
    {
        QFETCH(int, size);
        QFETCH(qint64, period);
        QFETCH(int, first);
        QFETCH(QList<int>, blocks);
        QFETCH(int, breakAfter);
        QFETCH(QString, frames);
        const qint64 step = 10;
        HLFrameSelectorTimePeriodicChannel channel(size, period);
        TstFrameLog log(&channel, step);
        // Index of the next sample, carried over the blocks so that they join without a gap, also
        // across a segment break.
        int next = first;
        for (int b = 0; b < blocks.size(); ++b) {
            channel.processFrameData(tstIndexBlock(next, blocks.at(b), step));
            next += blocks.at(b);
            // breakAfter is a block index; -1 matches no block, so those rows run without a break.
            if (b == breakAfter)
                channel.segmentBreak();
        }
        QCOMPARE(log.text, frames);
        // Frames the consumer keeps never change when the selector goes on.
        QCOMPARE(framesNow(log.blocks, step), frames);
        for (const HLChannelDataConstPtr &b : qAsConst(log.blocks)) {
            QCOMPARE(b->flags(), 0);
            QCOMPARE(static_cast<const HLChannelAnalogData *>(b.data())->dt().fractCnt(), step);
        }
    }

    void otherBlocksAreIgnored()
    {
        HLFrameSelectorTimePeriodicChannel channel(2, 10);
        TstFrameLog log(&channel, 10);
        channel.processFrameData(HLChannelDataConstPtr(new HLChannelEventData(HLRelTime(0), true, true)));
        channel.processFrameData(
            HLChannelDataConstPtr(new HLChannelDiscreteData(HLRelTime(0), HLRelTime(10), QByteArray(1, '\x3'), 2, 0)));
        channel.processFrameData(
            HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(0), HLRelTime(10), QVector<double>())));
        QCOMPARE(log.text, QString());
        // Starts at time 0 like the ignored blocks. A whole frame from its two samples shows that
        // none of them began a frame or moved the next start.
        channel.processFrameData(tstIndexBlock(0, 2, 10));
        QCOMPARE(log.text, QStringLiteral("0:0,1|"));
    }

    // A channel that cannot be cut gives nothing and returns at once; the selector's other channel is cut.
    // Channel A has the step aStep (s), B 1 ms; the duration is 4 points or durationMs, the period 4 points or 4 ms.
    void uncutChannelsAreSkipped_data()
    {
        QTest::addColumn<bool>("pointsMode");
        QTest::addColumn<double>("aStep");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("framesOfB");
        const QString fourFrames = QStringLiteral("0:0,1,2,3|4:4,5,6,7|");
        // Without a step the 4 ms duration cannot be turned into a number of points, which the
        // message shows as -1.
        QTest::newRow("no sample rate") << false << 0.0 << 4 << "frame size -1, frame period 0.004 s" << fourFrames;
        // In points mode the size is known, but 4 points times a step of 0 give a period of 0 s,
        // which would never move the start forward.
        QTest::newRow("zero period") << true << 0.0 << 4 << "frame size 4, frame period 0 s" << fourFrames;
        // 1000 s at 400 kHz: a frame of 3.2 GB has no size; B's frame of 1,000,000 points is cut but not filled.
        QTest::newRow("frame beyond the points limit")
            << false << 2.5e-6 << 1000000 << "frame size -1, frame period 0.004 s" << QString();
    }
    void uncutChannelsAreSkipped()
    {
        QFETCH(bool, pointsMode);
        QFETCH(double, aStep);
        QFETCH(int, durationMs);
        QFETCH(QString, logged);
        QFETCH(QString, framesOfB);
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        // The order of adding matters: A becomes input 0 and B input 1, and the checks below use
        // these indexes.
        d->add(QStringLiteral("A"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), aStep);
        d->add(QStringLiteral("B"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 0.001);
        HLFrameSelectorTimePeriodicConfig *config = tstPeriodicSelector(g.cfg);
        for (HLConfigPointTimeParam *p : {config->duration(), config->period()}) {
            p->setCfgPointsMode(pointsMode);
            p->setCfgPoints(4);
            p->setCfgTime(HLRelTime::fromMs(4));
        }
        // Has to follow the loop, which sets 4 ms for both parameters; only the duration differs
        // between the rows.
        config->duration()->setCfgTime(HLRelTime::fromMs(durationMs));

        // The spy must exist before the selector is created, because the message about channel A
        // comes during creation.
        QSignalSpy log(Acq::Log::instance(), &Acq::Log::message);
        std::unique_ptr<HLFrameSelector> selector(HLFrameSelector::createSelector(config));
        QVERIFY(selector);
        QCOMPARE(selector->channels().size(), 2);
        QCOMPARE(log.count(), 1);
        const QString text = log.at(0).at(0).value<QSharedPointer<Acq::LogMessage>>()->text();
        QVERIFY2(text.contains(logged) && text.contains(QLatin1String("'d. A'")), qPrintable(text));

        TstFrameLog framesA(selector->channels().at(0), HLRelTime::fractInMs);
        TstFrameLog framesB(selector->channels().at(1), HLRelTime::fractInMs);
        // Watchdog: the delivering call must come back.
        std::unique_ptr<QThread> feeder(QThread::create([&] {
            for (int input : {0, 1})
                selector->processData(HLMapIndex(input), tstIndexBlock(0, 10, HLRelTime::fractInMs));
        }));
        feeder->setObjectName(QStringLiteral("tst-frame-feeder"));
        feeder->start();
        // The frame texts are read only once the feeder has finished, so the two threads do not
        // use them at the same time.
        QTRY_VERIFY_WITH_TIMEOUT(feeder->isFinished(), 10000);
        QCOMPARE(framesA.text, QString());
        QCOMPARE(framesB.text, framesOfB);
        // Still one message: feeding the uncut channel does not report it again.
        QCOMPARE(log.count(), 1);
        selector.reset();
        TstChGraph::flush();
    }
};

AXW_TEST_CLASS(TestPeriodicSelector)
#include "tst_periodicselector.moc"
