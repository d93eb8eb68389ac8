/*
 * Exercises a channel data provider against two kinds of scheme. With a data view scheme it loads
 * ranges through a stored reader, here a test one, and the tests follow numbering, busy state,
 * aborting and teardown; with an acquisition scheme it only passes live blocks to its consumers.
 * Wherever a provider is connected, its channels, consumers and trackers are added before
 * connectToScheme(), and requests come after it. Loads run in the scheme's launcher, so tests that
 * start them stop and drain it before their locals go.
 */
#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hltimedataprovider.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/hl/exec/tststoredreader.h"

#include <QPointer>

#include <memory>

namespace {
class Sink final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override { ++count; }
    int count = 0;
};
} // namespace

class TestLocalProvider : public QObject
{
    Q_OBJECT
private slots:
    // The factory is shared by all providers, so init() swaps in the test reader before each test
    // function and keeps the former one, which cleanup() puts back even when a test fails.
    void init() { m_previous = HLChannelsDataLocalProvider::setStoredReaderFactory(TstStoredReader::factory()); }
    void cleanup() { HLChannelsDataLocalProvider::setStoredReaderFactory(m_previous); }

    void requestsAndNumbering()
    {
        TstExecScheme scheme;
        HLConfig cfg;
        scheme.create(&cfg, HLExecModes::dataView());
        HLChannelsDataLocalProvider provider;
        TstLoadTracker tracker;
        Sink a, b;
        provider.addChannelById("x");
        provider.addChannelById("y");
        provider.addConsumer(&a);
        provider.addConsumer(&b);
        provider.addTracker(&tracker);
        provider.connectToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        QVERIFY(provider.hasStoredAccess());
        // Read only once the provider is connected. Two channels with two consumers give four
        // entries, and the routing index follows the order of addChannelById(): x is 0, y is 1.
        TstStoredReader *reader = TstStoredReader::last;
        // Every consumer gets every channel, told apart by the routing index.
        QCOMPARE(reader->channels, (QStringList{"x:0", "x:0", "y:1", "y:1"}));

        QCOMPARE(provider.requestData(tstMs(1), tstMs(2), HLChannelsDataLoadOptions()), qint64(1));
        HLChannelsDataLoadOptions opts;
        opts.prevSegment = true;
        QCOMPARE(provider.requestData(tstMs(3), tstMs(4), opts), qint64(2));
        QCOMPARE(reader->options.last(), opts);
        QTRY_COMPARE_WITH_TIMEOUT(tracker.finished, (QList<qint64>{1, 2}), 60000);
        // Two loads make one busy period: true once when work begins and false once when nothing
        // is left, with no change in between.
        QTRY_COMPARE_WITH_TIMEOUT(tracker.states, (QList<bool>{true, false}), 60000);

        provider.disconnectFromScheme();
        QVERIFY(!provider.hasStoredAccess());
        QVERIFY(provider.requests().isEmpty());
        provider.addChannelById("x");
        provider.connectToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        // Numbering starts again at 1 after a reconnect, so a number identifies a load only within
        // one connection.
        QCOMPARE(provider.requestData(tstMs(1), tstMs(2), HLChannelsDataLoadOptions()), qint64(1));
        // This last load is not awaited, so the launcher is emptied before the provider and the
        // scheme are destroyed.
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
    }

    // A view's provider (and an indicators provider with it) destroyed before the scheme takes its consumers
    // out of the scheme's connectors: later blocks reach none of them (ASan watches the deleted ones).
    void viewGoneBeforeScheme()
    {
        TstExecScheme scheme;
        HLConfig cfg;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        HLChannelsDataSource source(1);
        scheme.addChannelSource(ctx, QStringLiteral("x"), &source, 0);
        scheme.create(&cfg, HLExecModes::devAcq(), ctx);
        Sink kept;
        {
            auto sink = std::make_unique<Sink>();
            auto provider = std::make_unique<HLChannelsDataLocalProvider>();
            provider->addChannelById("x");
            provider->addConsumer(sink.get());
            provider->addConsumer(&kept);
            provider->connectToScheme(&scheme, ctx);
            auto indicators = std::make_unique<HLTimeValueIndicatorsDataProvider>(nullptr);
            indicators->addIndicatorById(QStringLiteral("x"), nullptr, HLMapIndex());
            indicators->connectToScheme(&scheme, ctx);
            source.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(0), tstMs(1), 1.0)));
            QCOMPARE(sink->count, 1);
            // Destroyed by hand so that it goes before the indicators and the sink; leaving the
            // scope alone would end the indicators first, in reverse order of declaration.
            provider.reset();
        }
        source.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(1), tstMs(1), 1.0)));
        // Still 1 from the first block: a connection left behind would have made it 2.
        QCOMPARE(kept.count, 1);
    }

    // Without stored access a request returns 0, which cannot be mistaken for a load because real
    // numbers start at 1. The second call shows that refusals do not count up.
    void liveSchemeStartsNothing()
    {
        TstExecScheme scheme;
        HLConfig cfg;
        scheme.create(&cfg, HLExecModes::devAcq());
        HLChannelsDataLocalProvider provider;
        provider.addChannelById("x");
        provider.connectToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        QVERIFY(!provider.hasStoredAccess());
        QCOMPARE(provider.requestData(tstMs(1), tstMs(2), HLChannelsDataLoadOptions()), qint64(0));
        QCOMPARE(provider.requestData(tstMs(1), tstMs(2), HLChannelsDataLoadOptions()), qint64(0));
    }

    void abortedLoadsAreNeverReported()
    {
        TstExecScheme scheme;
        HLConfig cfg;
        scheme.create(&cfg, HLExecModes::dataView());
        HLChannelsDataLocalProvider provider;
        TstLoadTracker tracker;
        provider.addTracker(&tracker);
        provider.connectToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        // Set after connecting, when the reader exists, and before the first request, so that all
        // three loads are still unfinished when the range changes.
        TstStoredReader::last->holdTasks = true;
        provider.requestData(HLRelTime::fromSecs(1), HLRelTime::fromSecs(2), HLChannelsDataLoadOptions());
        provider.requestData(HLRelTime::fromSecs(30), HLRelTime::fromSecs(40), HLChannelsDataLoadOptions());
        provider.requestData(HLRelTime::fromSecs(5), HLRelTime::fromSecs(6), HLChannelsDataLoadOptions());
        QTRY_COMPARE_WITH_TIMEOUT(tracker.states, QList<bool>{true}, 60000);
        // The range moved to [3 s, 20 s]: the loads outside it go.
        provider.abortTasksMatching(HLChannelsDataTaskFilterOutOfInterval(HLRelTime::fromSecs(3), HLRelTime::fromSecs(20)));
        // Same order as the requests: [1, 2] ends before 3 and [30, 40] begins after 20, so both
        // are aborted, while [5, 6] lies inside and is kept.
        const QList<QPointer<HLBgTask>> tasks = TstStoredReader::last->tasks;
        QVERIFY(tasks.at(0)->isAborted());
        QVERIFY(tasks.at(1)->isAborted());
        QVERIFY(!tasks.at(2)->isAborted());
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
        // A load ended by the launcher is still reported, unlike one aborted through the provider,
        // so only number 3 arrives.
        QTRY_COMPARE_WITH_TIMEOUT(tracker.finished, QList<qint64>{3}, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(tracker.states, (QList<bool>{true, false}), 60000);

        provider.requestData(HLRelTime::fromSecs(1), HLRelTime::fromSecs(2), HLChannelsDataLoadOptions());
        provider.abortTasks();
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
        // Delivers notifications still queued for this thread; without it a wrongly reported load
        // could arrive after the check and pass unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(tracker.finished, QList<qint64>{3});
    }

    // Loads dropped by a range change let go of the provider at once: the view may close (and its
    // provider go) before the launcher ends them, and they must not call back into it (ASan watches).
    void loadsAbortedByRangeOutliveTheProvider()
    {
        TstExecScheme scheme;
        HLConfig cfg;
        scheme.create(&cfg, HLExecModes::dataView());
        auto provider = std::make_unique<HLChannelsDataLocalProvider>();
        TstLoadTracker tracker;
        provider->addTracker(&tracker);
        provider->connectToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        TstStoredReader::last->holdTasks = true;
        provider->requestData(HLRelTime::fromSecs(1), HLRelTime::fromSecs(2), HLChannelsDataLoadOptions());
        provider->requestData(HLRelTime::fromSecs(30), HLRelTime::fromSecs(40), HLChannelsDataLoadOptions());
        provider->requestData(HLRelTime::fromSecs(5), HLRelTime::fromSecs(6), HLChannelsDataLoadOptions());
        QTRY_COMPARE_WITH_TIMEOUT(tracker.states, QList<bool>{true}, 60000);
        provider->abortTasksMatching(
            HLChannelsDataTaskFilterOutOfInterval(HLRelTime::fromSecs(3), HLRelTime::fromSecs(20)));
        const QList<QPointer<HLBgTask>> tasks = TstStoredReader::last->tasks;
        provider.reset();
        // Each load must be deleted already or have no tracker left. That includes [5, 6], which
        // the filter kept and which only the provider's destruction releases.
        for (const QPointer<HLBgTask> &task : tasks)
            QVERIFY(task.isNull() || task->trackers().isEmpty());
        scheme.bgLauncher()->stopAll();
        QVERIFY(scheme.bgLauncher()->waitAll(60000));
        QCoreApplication::processEvents();
        QVERIFY(tracker.finished.isEmpty());
    }

    // Accepted means wholly outside 10 to 20 s, and so to be aborted. Both ends belong to the
    // interval: 0 to 9 ends before 10 and is accepted, while 5 to 10 shares the point 10 and is
    // not.
    void outOfIntervalFilter_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("after") << 21 << 30 << true;
        QTest::newRow("before") << 0 << 9 << true;
        QTest::newRow("touches start") << 5 << 10 << false;
        QTest::newRow("touches end") << 20 << 25 << false;
        QTest::newRow("inside") << 12 << 13 << false;
    }

    void outOfIntervalFilter()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, accepted);
        const HLChannelsDataTaskFilterOutOfInterval filter(HLRelTime::fromSecs(10), HLRelTime::fromSecs(20));
        QCOMPARE(filter.accepts({1, HLRelTime::fromSecs(from), HLRelTime::fromSecs(to)}), accepted);
    }

private:
    HLChannelsDataStoredReader::Factory m_previous;
};

AXW_TEST_CLASS(TestLocalProvider)
#include "tst_localprovider.moc"
