/*
 * Takes execution schemes through their life and checks routing, timing and control on the way.
 * Sources register channels by id and position in the block list; consumers and event detectors
 * then connect through a creation context shared by both steps. The acquisition tracker gets run
 * time from block times and a replaceable clock, and the control part uses that time for the
 * session-run event's keep-alives. The order of calls is create, start, finish request, finish
 * wait, stop request, stop wait; tests that need less leave steps out. Recorder, Leaver and
 * TstObject note what the scheme calls, so order can be compared.
 */
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/exec/engine/hleventaction.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecctl.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestjson.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>

namespace {
class Recorder final : public HLChannelDataConsumer
{
public:
    // Both lists grow together, so entry i of each belongs to the same delivery. Keeping the
    // pointers also keeps the blocks alive after the source is done with them.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        keys.append(key.index());
        blocks.append(block);
    }
    QList<int> keys;
    HLChannelDataConstList blocks;
};

// Takes another consumer out of the scheme when it gets a block.
class Leaver final : public HLChannelDataConsumer
{
public:
    // Borrows both pointers. In consumersLeave the other consumer is deleted while this one still
    // passes its address on, so the address may serve for lookup but must not be dereferenced.
    Leaver(HLExecScheme *scheme, const HLChannelDataConsumer *other)
        : m_scheme(scheme)
        , m_other(other)
    {}
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override
    {
        ++calls;
        m_scheme->disconnectChannelConsumer(m_other);
    }
    int calls = 0;

private:
    HLExecScheme *m_scheme;
    const HLChannelDataConsumer *m_other;
};

class TstObject final : public HLExecSchemeObject
{
public:
    // Keeps a reference to the log, so several objects can write to one list and their calls show
    // up in a single order. The list must outlive them.
    TstObject(QStringList &log, const QString &name)
        : m_log(log)
        , m_name(name)
    {}
    void start(HLExecSessionInfo *) override { m_log << m_name + QStringLiteral(".start"); }
    void finishRequest(HLRelTime) override { m_log << m_name + QStringLiteral(".finishRequest"); }
    bool isFinished() const override { return finished; }
    void finish(HLExecSessionInfo *) override { m_log << m_name + QStringLiteral(".finish"); }
    void stop(HLExecSessionInfo *) override { m_log << m_name + QStringLiteral(".stop"); }
    bool finished = true;

private:
    QStringList &m_log;
    QString m_name;
};

// Sample i lies at t0 + i ms, so the last one is count - 1 ms after t0: 1000 samples from 0 end at
// 999 ms, not at 1 s. The tracker tests rely on this.
HLChannelDataConstPtr analog(HLRelTime t0, int count)
{
    return HLChannelDataConstPtr(new HLChannelAnalogData(t0, tstMs(1), QVector<double>(count, 1.0)));
}

// The list taken from the signal is a temporary, but the spy still holds the block, so the
// reference is good as long as that spy entry exists. The cast is unchecked: entry i must exist
// and hold an event block.
const HLChannelEventData &eventBlock(const QSignalSpy &spy, int i)
{
    return static_cast<const HLChannelEventData &>(*spy.at(i).at(0).value<HLChannelDataConstList>().first());
}
} // namespace

class TestExecScheme : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, also when a check has failed and
    // left the test early.
    void cleanup() { TstChGraph::flush(); }

    void channelRouting()
    {
        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        HLChannelsDataSource first(2), second(1);
        Recorder rec;
        // An id with no source gives false and leaves no connector behind. The single key checked
        // further down shows that nothing was kept for a source added later.
        QVERIFY(!scheme.connectChannelConsumer(ctx, QStringLiteral("a"), HLMapIndex(3), &rec));
        QVERIFY(ctx->connectors.isEmpty());

        scheme.addChannelSource(ctx, QStringLiteral("a"), &first, 1);
        scheme.addChannelSource(ctx, QStringLiteral("b"), &first, 0);
        scheme.addChannelSource(ctx, QStringLiteral("a"), &second, 0); // the later source wins
        QCOMPARE(ctx->connectors.size(), 2);
        QVERIFY(scheme.connectChannelConsumer(ctx, QStringLiteral("a"), HLMapIndex(3), &rec));
        // The block at position 1 was "a" until the second source took the id over, so nothing may
        // arrive.
        first.chDataReceived({analog(tstMs(0), 1), analog(tstMs(0), 2)});
        QVERIFY(rec.blocks.isEmpty());
        second.sendData(analog(tstMs(0), 3));
        // The key is the one given when connecting, not the position in the source.
        QCOMPARE(rec.keys, QList<int>{3});

        HLEventDetector detector;
        QVERIFY(!scheme.connectEventTarget(ctx, QStringLiteral("event1"), &detector));
        HLEventChannel channel;
        // A detector finds its event through this map, so the entry has to exist before
        // connectEventTarget can succeed.
        ctx->eventTargets.insert(QStringLiteral("event1"), &channel);
        QVERIFY(scheme.connectEventTarget(ctx, QStringLiteral("event1"), &detector));
        QSignalSpy spy(&channel, &HLChannelsDataSource::chDataReceived);
        detector.trigger(tstMs(1));
        QCOMPARE(spy.size(), 1);
    }

    // A consumer may leave in the middle of a delivery (a later one it takes along is skipped) and after it; the
    // connectors never call it again (ASan watches the deleted one).
    void consumersLeave()
    {
        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        HLChannelsDataSource source(2);
        scheme.addChannelSource(ctx, QStringLiteral("a"), &source, 0);
        scheme.addChannelSource(ctx, QStringLiteral("b"), &source, 1);
        auto gone = std::make_unique<Recorder>();
        Recorder last;
        Leaver leaver(&scheme, gone.get());
        QVERIFY(scheme.connectChannelConsumer(ctx, QStringLiteral("a"), HLMapIndex(1), &leaver));
        QVERIFY(scheme.connectChannelConsumer(ctx, QStringLiteral("a"), HLMapIndex(2), gone.get()));
        // gone is connected twice, to both channels, so one disconnectChannelConsumer call has to
        // remove both entries.
        QVERIFY(scheme.connectChannelConsumer(ctx, QStringLiteral("b"), HLMapIndex(3), gone.get()));
        QVERIFY(scheme.connectChannelConsumer(ctx, QStringLiteral("a"), HLMapIndex(4), &last));
        // The leaver is served first and takes gone out while the list is being delivered. gone
        // gets neither "a" nor "b", and last, which comes after it, still gets its block.
        source.chDataReceived({analog(tstMs(0), 1), analog(tstMs(0), 2)});
        QCOMPARE(leaver.calls, 1);
        QVERIFY(gone->blocks.isEmpty());
        QCOMPARE(last.keys, QList<int>{4});
        gone.reset();
        source.chDataReceived({analog(tstMs(1), 1), analog(tstMs(1), 2)});
        emit source.chDataSegmentBreak();
        QCOMPARE(last.keys, (QList<int>{4, 4}));

        scheme.disconnectChannelConsumer(&last);
        source.chDataReceived({analog(tstMs(2), 1)});
        QCOMPARE(last.keys.size(), 2);
        QCOMPARE(leaver.calls, 3);
    }

    void lifecycle_data()
    {
        QTest::addColumn<bool>("acquisition");
        QTest::newRow("experiment") << true;
        QTest::newRow("data view") << false;
    }

    void lifecycle()
    {
        QFETCH(bool, acquisition);
        TstExecScheme scheme;
        QStringList log;
        TstObject a(log, QStringLiteral("a")), b(log, QStringLiteral("b"));
        scheme.addObject(&a);
        scheme.addObject(&b);
        HLConfig cfg;
        QSignalSpy created(&scheme, &HLExecScheme::createFinished);
        scheme.create(&cfg, acquisition ? HLExecModes::devAcq() : HLExecModes::dataView());
        QCOMPARE(created.size(), 1);
        HLExecSessionInfo session;
        QSignalSpy started(&scheme, &HLExecScheme::started);
        scheme.start(&session);
        QCOMPARE(started.size(), 1);
        QCOMPARE(scheme.sessionInfo(), &session);
        // A data-view session opens no write interval.
        QCOMPARE(session.timeResolver().intervalCount(), acquisition ? 1 : 0);

        QSignalSpy finishRequested(&scheme, &HLExecScheme::finishRequested);
        scheme.finishRequestAt(tstMs(250));
        QCOMPARE(finishRequested.size(), 1);
        QCOMPARE(finishRequested.at(0).at(0).value<HLRelTime>(), tstMs(250));

        // finishWait keeps the events flowing until every object has finished.
        b.finished = false;
        // Nothing else here runs the event loop, so the timer can fire only from inside
        // finishWait; a wait that blocked without events would never end.
        QTimer::singleShot(20, this, [&b] { b.finished = true; });
        QElapsedTimer elapsed;
        elapsed.start();
        scheme.finishWait();
        QVERIFY(b.finished);
        QSignalSpy stopped(&scheme, &HLExecScheme::stopped);
        scheme.stopRequest();
        scheme.stopWait();
        QCOMPARE(stopped.size(), 1);
        // Each phase runs over the objects in the order they were added, and one phase is done for
        // both before the next begins.
        QCOMPARE(log, (QStringList{"a.start", "b.start", "a.finishRequest", "b.finishRequest", "a.finish", "b.finish",
                                   "a.stop", "b.stop"}));
        QCOMPARE(scheme.hooks, (QStringList{"created", "start", "stopRequest", "stopWait"}));
    }

    void finishWaitAtLeastFiveMs()
    {
        TstExecScheme scheme;
        QElapsedTimer elapsed;
        elapsed.start();
        // No objects were added, so there is nothing to wait for; the lower bound of 5 ms holds
        // even then.
        scheme.finishWait();
        QVERIFY(elapsed.elapsed() >= 5);
    }

    void acqTrackerStart()
    {
        TstExecScheme scheme;
        HLExecAcqTracker *tracker = scheme.acqTracker();
        QCOMPARE(tracker->currentTime(), HLRelTime());
        const QDateTime arrival(QDate(2026, 3, 2), QTime(10, 0, 5));
        tracker->setClock([arrival] { return arrival; });
        QSignalSpy started(tracker, &HLExecAcqTracker::acqStarted);
        QSignalSpy acqEvent(tracker->acqEventDetector(), &HLEventDetector::activated);
        tracker->processData(HLMapIndex(), analog(HLRelTime::fromSecs(2) - tstMs(9), 10)); // last time 2 s
        QCOMPARE(started.size(), 1);
        // The block ends at 2 s of run time and arrives at 10:00:05, so the start works out as
        // 10:00:05 - 2 s = 10:00:03. The signal also passes those 2 s, while the start event
        // itself lies at 0.
        QCOMPARE(started.at(0).at(0).toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 0, 3)));
        QCOMPARE(started.at(0).at(1).value<HLRelTime>(), HLRelTime::fromSecs(2));
        QCOMPARE(acqEvent.size(), 1);
        QCOMPARE(acqEvent.at(0).at(0).value<HLRelTime>(), HLRelTime());
        QCOMPARE(tracker->timeTracker()->currentTime(), HLRelTime::fromSecs(2));

        QSignalSpy update(tracker->timeTracker(), &HLTimeTracker::timeUpdate);
        // Blocks that do not end later than the last one leave the tracker still: 2 s again, then
        // 1 s. The first later one, 3 s, gives the one update.
        tracker->processData(HLMapIndex(), analog(HLRelTime::fromSecs(2), 1)); // same last time
        tracker->processData(HLMapIndex(), analog(HLRelTime::fromSecs(1), 1));
        QCOMPARE(update.size(), 0);
        tracker->processData(HLMapIndex(), analog(HLRelTime::fromSecs(3), 1));
        QCOMPARE(update.size(), 1);
        QCOMPARE(started.size(), 1);
        // "Now" reads the same clock as the blocks: 10:00:05 is 2 s after the start, 10:00:10 is 7 s.
        QCOMPARE(tracker->currentTime(), HLRelTime::fromSecs(2));
        tracker->setClock([arrival] { return arrival.addSecs(5); });
        QCOMPARE(tracker->currentTime(), HLRelTime::fromSecs(7));

        QSignalSpy stopped(tracker, &HLExecAcqTracker::acqStopped);
        scheme.finishRequestAt(HLRelTime::fromSecs(4));
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!tracker->sessionTimeResolver()->isStarted());
    }

    void acqTrackerFirstBlockAfterFinish()
    {
        // Stop pressed before the device's first block: the block that comes in the finish wait starts nothing.
        HLConfig cfg;
        TstExecScheme scheme;
        scheme.create(&cfg, HLExecModes::devAcq());
        HLExecSessionInfo session;
        scheme.start(&session);
        HLExecAcqTracker *tracker = scheme.acqTracker();
        QSignalSpy started(tracker, &HLExecAcqTracker::acqStarted);
        QSignalSpy stopped(tracker, &HLExecAcqTracker::acqStopped);
        // acqStopped comes although acqStarted never did, so a receiver cannot count on the two in
        // pairs.
        scheme.finishRequest();
        QCOMPARE(stopped.size(), 1);
        tracker->processData(HLMapIndex(), analog(HLRelTime(), 1000)); // a 1 s block
        QCOMPARE(started.size(), 0);
        // Time still moves on: the late block holds 1000 samples and ends at 999 ms, but
        // acqStarted stays silent.
        QCOMPARE(tracker->timeTracker()->currentTime(), HLRelTime::fromSecs(1) - tstMs(1));
        scheme.stopRequest();
        scheme.stopWait();

        // The next run's scheme announces its own start.
        TstExecScheme next;
        next.create(&cfg, HLExecModes::devAcq());
        // Takes the same session object again; the silence about the start belongs to the finished
        // scheme and does not pass to this one.
        next.start(&session);
        QSignalSpy nextStarted(next.acqTracker(), &HLExecAcqTracker::acqStarted);
        next.acqTracker()->processData(HLMapIndex(), analog(HLRelTime(), 500));
        QCOMPARE(nextStarted.size(), 1);
        QCOMPARE(nextStarted.at(0).at(1).value<HLRelTime>(), tstMs(499));
    }

    void acqTrackerChannels()
    {
        TstChGraph graph;
        TstChSource *src = graph.source(graph.dev, QStringLiteral("d1"));
        TstChannel *ai = src->add(QStringLiteral("ai"));
        TstChannel *di = src->add(QStringLiteral("di"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        TstChannel *ao = src->add(QStringLiteral("ao"), HLConfigChannelDirections::output());
        TstChannel *off = src->add(QStringLiteral("off"));
        off->setEnabled(false);
        TstChannel *ev = src->add(QStringLiteral("ev"), HLConfigChannelDirections::input(), HLChannelDataTypes::events());
        TstChGraph::flush();

        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        HLChannelsDataSource source(5);
        const QList<TstChannel *> chs{ai, di, ao, off, ev};
        for (int i = 0; i < chs.size(); ++i)
            scheme.addChannelSource(ctx, chs.at(i), &source, i);
        // The sources have to be registered in ctx before create, because that is where the
        // tracker connects to the channels it follows.
        scheme.create(&graph.cfg, HLExecModes::devAcq(), ctx);

        QSignalSpy update(scheme.acqTracker()->timeTracker(), &HLTimeTracker::timeUpdate);
        HLChannelDataConstList blocks;
        // Each block has its own time, i + 1 s, so the final time tells which channels count: ai
        // gives 1 s and di 2 s, while ao, off or ev would have pushed it to 3, 4 or 5 s.
        for (int i = 0; i < chs.size(); ++i)
            blocks << analog(HLRelTime::fromSecs(i + 1), 1);
        source.chDataReceived(blocks);
        // Analog and discrete inputs only: the event and the output channels do not move the tracker.
        QCOMPARE(update.size(), 2);
        QCOMPARE(scheme.acqTracker()->timeTracker()->currentTime(), HLRelTime::fromSecs(2));
    }

    void acqTrackerWithoutInputs()
    {
        TstChGraph graph;
        TstChSource *src = graph.source(graph.dev, QStringLiteral("d1"));
        TstChannel *ev = src->add(QStringLiteral("ev"), HLConfigChannelDirections::input(), HLChannelDataTypes::events());
        TstChGraph::flush();
        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        HLChannelsDataSource source(1);
        scheme.addChannelSource(ctx, ev, &source, 0);
        scheme.create(&graph.cfg, HLExecModes::devAcq(), ctx);
        // The one channel is an event channel, which the tracker does not follow, so the block
        // cannot start the acquisition and run time stays at 0.
        source.sendData(analog(HLRelTime::fromSecs(1), 1));
        QVERIFY(!scheme.acqTracker()->isStarted());
        QCOMPARE(scheme.acqTracker()->currentTime(), HLRelTime());
    }

    void sessionRunEvent_data()
    {
        QTest::addColumn<double>("finishSecs");
        QTest::newRow("after the keep-alives") << 20.0;
        // Blocks late by more than the keep-alive delay: the end still comes, just after the last keep-alive.
        QTest::newRow("before the last keep-alive") << 5.0;
    }

    void sessionRunEvent()
    {
        QFETCH(double, finishSecs);
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true}}})"), err);
        QVERIFY(err.isSuccess());
        HLConfigEvent *event = HLConfigExecCtl::fromRoot(&cfg)->sysEvents()->sessionRunEvent()->event();
        QVERIFY(event);

        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&cfg, HLExecModes::devAcq(), ctx);
        HLExecCtl *ctl = scheme.ctl();
        QVERIFY(ctl->sessionRunDetector());
        QVERIFY(!ctl->stopEventChannel());
        // Creation made the event's run-time channel.
        HLEventChannel *channel = ctx->eventTargets.value(event->instanceKey());
        QVERIFY(channel);
        // The scheme owns the channel as its QObject parent, so the pointer lasts as long as the
        // scheme.
        QCOMPARE(channel->parent(), &scheme);

        QSignalSpy spy(channel, &HLChannelsDataSource::chDataReceived);
        HLExecSessionInfo session;
        // Sends the first event block before it returns, so the spy has to be connected
        // beforehand.
        scheme.start(&session);
        QVERIFY(ctl->keepAliveSender()->isRunning());
        QCOMPARE(spy.size(), 1);
        QVERIFY(eventBlock(spy, 0).changed());
        QVERIFY(eventBlock(spy, 0).state());
        QCOMPARE(eventBlock(spy, 0).firstTime(), session.timeResolver().totalLength());

        // The keep-alive reads the scheme's own clock (the tracker's), here held still far from the wall clock.
        const QDateTime now(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        scheme.acqTracker()->setClock([now] { return now; });

        // In the first 500 ms of the session nothing is sent.
        scheme.acqTracker()->sessionTimeResolver()->setStartTime(now);
        // Called by hand rather than waiting for the timer. With start and clock both at now, run
        // time is 0, and 0 - 500 ms would lie before the start.
        ctl->keepAliveSender()->onKeepAliveTimeout();
        QCOMPARE(spy.size(), 1);

        // Later, after 100 ms of quiet: keep-alives at now - 500 ms - 1 tick, on the same state.
        scheme.acqTracker()->sessionTimeResolver()->setStartTime(now.addSecs(-10));
        // Run time has jumped to 10 s, and 10 - 0.5 = 9.5 s, less one tick. The wait runs the
        // event loop, which the sender's timer needs.
        QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= 2, 60000);
        const HLChannelEventData &alive = eventBlock(spy, 1);
        QVERIFY(!alive.changed());
        QVERIFY(alive.state());
        QCOMPARE(alive.firstTime(), HLRelTime::fromSecs(9.5) - HLRelTime(1));

        // The finish request turns the event off at the requested time; finish stops the keep-alive.
        scheme.finishRequestAt(HLRelTime::fromSecs(finishSecs));
        const HLChannelEventData &last = eventBlock(spy, spy.size() - 1);
        QVERIFY(last.changed());
        QVERIFY(!last.state());
        // For 20 s the maximum is 20 s. For 5 s the request is earlier than the last keep-alive at
        // 9.5 s less one tick, so the end is moved to one tick after it, exactly 9.5 s.
        QCOMPARE(last.firstTime(), std::max(HLRelTime::fromSecs(finishSecs), HLRelTime::fromSecs(9.5)));
        scheme.stopRequest();
        QVERIFY(!ctl->keepAliveSender()->isRunning());
        scheme.stopWait();
    }

    // A resumed session already ran 5 s, but the run's own time starts at 0 again (the devices and the tracker
    // count from there; storage adds the earlier intervals): the event is on from 0, its keep-alives and its end
    // follow on the same axis.
    void sessionRunEventOfAResumedSession()
    {
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true}}})"), err);
        QVERIFY(err.isSuccess());
        HLConfigEvent *event = HLConfigExecCtl::fromRoot(&cfg)->sysEvents()->sessionRunEvent()->event();
        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&cfg, HLExecModes::devAcq(), ctx);
        HLEventChannel *channel = ctx->eventTargets.value(event->instanceKey());
        QVERIFY(channel);
        QSignalSpy spy(channel, &HLChannelsDataSource::chDataReceived);

        HLIntervalTimeResolver earlier;
        earlier.startInterval(QDateTime(QDate(2020, 1, 1), QTime(11, 0), Qt::UTC));
        earlier.stopInterval(HLRelTime::fromSecs(5));
        HLExecSessionInfo session;
        session.setWriteIntervals(earlier);
        QCOMPARE(session.timeResolver().totalLength(), HLRelTime::fromSecs(5));
        scheme.start(&session);
        QCOMPARE(spy.size(), 1);
        QVERIFY(eventBlock(spy, 0).state());
        QCOMPARE(eventBlock(spy, 0).firstTime(), HLRelTime(0));

        // Two seconds into the run: a keep-alive at 1.5 s, then the end at 2 s.
        const QDateTime now(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        scheme.acqTracker()->setClock([now] { return now; });
        scheme.acqTracker()->sessionTimeResolver()->setStartTime(now.addSecs(-2));
        QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= 2, 60000);
        QVERIFY(eventBlock(spy, 1).state());
        QCOMPARE(eventBlock(spy, 1).firstTime(), HLRelTime::fromSecs(1.5) - HLRelTime(1));
        scheme.finishRequestAt(HLRelTime::fromSecs(2));
        const HLChannelEventData &last = eventBlock(spy, spy.size() - 1);
        QVERIFY(!last.state());
        QCOMPARE(last.firstTime(), HLRelTime::fromSecs(2));
        // Times must strictly rise: 0, 1.5 s less one tick, 2 s. The loop starts at 1 because an
        // entry is compared with the one before.
        for (int i = 1; i < spy.size(); ++i)
            QVERIFY(eventBlock(spy, i - 1).firstTime() < eventBlock(spy, i).firstTime());
        scheme.stopRequest();
        scheme.stopWait();
    }

    void stopRequestEvent()
    {
        // This configuration serves only to learn the key of the session-run event's channel,
        // which then goes into the JSON of the second one. That works because both give the
        // channel the same key; otherwise the reference would find nothing and line would be null.
        HLConfig first;
        HLConfigExecCtl::fromRoot(&first)->sysEvents()->setSessionRunEnabled(true);
        TstChGraph::flush();
        const QString key = HLConfigExecCtl::fromRoot(&first)
                                ->sysEvents()->sessionRunEvent()->event()->channelSource()->channels().first()
                                ->configKey();
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(QString(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true},
            "Stop": {"Request": {"Input": {"Ref": {"TypeKey": "ManualSingle", "ChannelPtr": {"ChKey": "%1"}}}}}}})")
                                        .arg(key)
                                        .toUtf8()),
                 err);
        TstChGraph::flush();
        QVERIFY(err.isSuccess());
        // value(0) gives null for an empty list, where first() would not be allowed, so an
        // unresolved reference ends in the check below.
        HLConfigChannel *line = HLConfigExecCtl::fromRoot(&cfg)->stopRequestInput()->channels().value(0);
        QVERIFY(line);

        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&cfg, HLExecModes::devAcq(), ctx);
        QVERIFY(scheme.ctl()->stopEventChannel());
        QCOMPARE(scheme.ctl()->stopEventChannel()->channelId(), line->configKey());
        // The line is the session-run event's channel, whose run-time source creation made.
        HLEventChannel *source = ctx->eventTargets.value(
            HLConfigExecCtl::fromRoot(&cfg)->sysEvents()->sessionRunEvent()->event()->instanceKey());
        QVERIFY(source);
        QSignalSpy finish(&scheme, &HLExecScheme::finishRequested);
        // Sent straight from the event's source, without start or a detector. The finish request
        // is queued, so the next check has to run the event loop.
        source->sendData(HLChannelDataConstPtr(new HLChannelEventData(tstMs(40), true, true)));
        QTRY_COMPARE_WITH_TIMEOUT(finish.size(), 1, 60000);
        QCOMPARE(finish.at(0).at(0).value<HLRelTime>(), tstMs(40));
    }

    void dataViewBuildsNoControl()
    {
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true}}})"), err);
        TstExecScheme scheme;
        // The configuration enables the event, yet a data view makes no detector: the mode
        // decides, not the settings.
        scheme.create(&cfg, HLExecModes::dataView());
        QVERIFY(!scheme.ctl()->sessionRunDetector());
    }

    void finishAction()
    {
        TstExecScheme scheme;
        HLConfig cfg;
        scheme.create(&cfg, HLExecModes::devAcq());
        HLEventDetectorChannel line(QStringLiteral("stop"));
        // The detector is used as a plain event source here; its state is set by hand and no
        // channel data is involved.
        scheme.ctl()->finishAction()->connectToDetector(&line);
        QSignalSpy executed(scheme.ctl()->finishAction(), &HLEventAction::executed);
        QSignalSpy finish(&scheme, &HLExecScheme::finishRequested);
        // One pulse: the action runs on and off; the scheme hears it queued.
        line.setState(tstMs(5), true);
        line.setState(tstMs(6), false);
        QCOMPARE(executed.size(), 2);
        QCOMPARE(finish.size(), 0);
        // Both halves of the pulse reach the scheme, the off one too, so two requests come. The
        // first carries the time of the on edge, 5 ms.
        QTRY_COMPARE_WITH_TIMEOUT(finish.size(), 2, 60000);
        QCOMPARE(finish.at(0).at(0).value<HLRelTime>(), tstMs(5));
    }
};

AXW_TEST_CLASS(TestExecScheme)
#include "tst_execscheme.moc"
