/*
 * Tests the state machine module from its stored configuration to its run-time output. FsmFixture
 * builds a configuration with two event channels and a number of states; links and times are set
 * on it first, then FsmRun makes the run-time module, feeds it event blocks and records each
 * emission as text. Most run-time tests compare those texts, so a whole course of changes reads as
 * one string. Time comes either from the stamps of the fed blocks or, for timeouts without input,
 * from real timers run by the event loop. The fixture has to outlive the run.
 */
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/proc/hlprocchmodulefsm.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>

namespace {
constexpr qint64 ms = HLRelTime::fractInMs;

// Rounds instead of truncating, because a product such as 5.00000001 ms times 1e8 ticks per ms may
// land just below 500000001 and would then lose the one tick the tests depend on.
qint64 ticks(double msValue)
{
    return qint64(std::llround(msValue * double(ms)));
}

// Twelve significant digits are enough for both ends of the range used: 5.00000001 keeps its last
// tick and 2592000000 is written without an exponent.
QString msText(HLRelTime t)
{
    return QString::number(double(t.fractCnt()) / double(ms), 'g', 12);
}

// Event channels A (severity 5) and B (severity 3) of a device, and a state machine of n states inserted in
// the configuration.
struct FsmFixture
{
    explicit FsmFixture(int n = 2)
    {
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        for (const char *id : {"A", "B"}) {
            chs[id] = d->add(id, HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1);
            chs[id]->descr.event = QByteArray(id) == "A" ? &high : &low;
        }
        config = qobject_cast<HLProcChModuleFSMConfig *>(
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::fsmId())->createConfig(&g.cfg));
        AcqError err;
        HLConfigProcChModuleCtl::fromRoot(&g.cfg)->insertObject(config, err);
        // Tops up the states the new module came with. The loop only adds, so a test that wants
        // fewer removes them itself, as failurePaths() does.
        while (config->states().size() < n)
            config->addCalcParam(new HLProcChModuleFSMStateConfig(config), err);
    }
    ~FsmFixture() { TstChGraph::flush(); }

    // Takes the position in the list, which need not be the state's number: in storedForm() the
    // state at position 1 has number 4.
    HLProcChModuleFSMStateConfig *state(int i) const { return config->states().at(i); }
    // Null when the state has no event transition entry for the channel. Entries are there for the
    // offered channels without being added; link() only sets their targets.
    HLProcChModuleFSMTransitionConfig *transition(int from, const char *ch) const
    {
        auto *mapped = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(
            state(from)->transitions()->findByChannel(chs.value(ch)));
        return mapped ? mapped->transition() : nullptr;
    }
    // Links written as "0:A>1 1:B>0": from state 0 on A to state 1, ...
    void link(const QString &links) const
    {
        // "0:A>1" is captured as from state 0, channel A and target state 1. Channel names are a
        // single character here.
        static const QRegularExpression re(QStringLiteral("^(\\d+):(\\w)>(\\d+)$"));
        for (const QString &l : links.split(' ', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = re.match(l);
            transition(m.captured(1).toInt(), qPrintable(m.captured(2)))
                ->targetState()
                ->setState(state(m.captured(3).toInt()));
        }
    }
    // A negative time switches the limit off and stores 0, whereas 0 itself is an enabled limit of
    // no length. A negative timeoutState clears the target.
    void setTimes(int i, double minMs, double maxMs, int timeoutState) const
    {
        HLProcChModuleFSMStateConfig *s = state(i);
        for (auto p : {std::make_pair(s->minTime(), minMs), std::make_pair(s->maxTime(), maxMs)}) {
            p.first->setEnabled(p.second >= 0);
            p.first->setLenValue(p.second >= 0 ? ticks(p.second) : 0);
        }
        s->timeoutState()->setState(timeoutState >= 0 ? state(timeoutState) : nullptr);
    }

    TstChGraph g;
    // Both event descriptions are built from g.cfg, so g has to be declared before them.
    HLConfigEventDescr high{&g.cfg, tstLevelType(), 5};
    HLConfigEventDescr low{&g.cfg, tstLevelType(), 3};
    QHash<QString, TstChannel *> chs;
    HLProcChModuleFSMConfig *config = nullptr;
};

// The run-time module of a fixture's configuration with its inputs wired by hand, as the scheme would: a
// channel's blocks go to every state that has a transition on it, in state order. Each output emission is
// written as "<ms>:" and per channel its state, with "*" when changed.
struct FsmRun
{
    explicit FsmRun(const FsmFixture &f)
        : fixture(f)
        , module(f.config)
    {
        // One tick before 0, the earliest stamp that the tests feed, so a block at 0 still lies
        // ahead of every state.
        for (HLProcChModuleFSMState *s : module.states())
            s->setCurrentTime(HLRelTime(-1));
        QObject::connect(module.eventsSource(), &HLChannelsDataSource::chDataReceived, &module,
                         [this](const HLChannelDataConstList &list) {
                             QString text = msText(list.first()->lastTime()) + ':';
                             bool changed = false;
                             // Position of the output that is on, or -1 when none is; if several
                             // were on, the last would win.
                             int on = -1;
                             for (int c = 0; c < list.size(); ++c) {
                                 const auto *e = static_cast<const HLChannelEventData *>(list.at(c).data());
                                 text += e->state() ? '1' : '0';
                                 if (e->changed())
                                     text += '*';
                                 changed |= e->changed();
                                 if (e->state())
                                     on = c;
                             }
                             // Equal stamps are allowed, a smaller one is not. The flag stays set,
                             // so tests need to check it only once at the end.
                             if (last.isValid() && list.first()->lastTime() < last)
                                 wentBack = true;
                             last = list.first()->lastTime();
                             emissions << text;
                             // Keeps just the emissions in which something changed: "5:0*1*" adds
                             // "5:1" here, while the progress report "5:10" adds nothing.
                             if (changed)
                                 changes << msText(last) + ':' + QString::number(on);
                         });
    }
    void start()
    {
        module.start(nullptr);
        QVERIFY(emissions.isEmpty()); // the first state is entered on the next turn of the event loop
        // Delivers the module's queued calls alone and does not run the event loop, so no timer
        // can fire between start() and the first block.
        QCoreApplication::sendPostedEvents(&module, QEvent::MetaCall);
    }
    // Blocks written as "A+5 A-7 B=9": channel, on (+), off (-) or unchanged off (=), time in ms.
    void feed(const QString &text)
    {
        for (const QString &tok : text.split(' ', Qt::SkipEmptyParts)) {
            const QString key = fixture.chs.value(tok.left(1))->configKey();
            const QChar kind = tok.at(1);
            const HLChannelDataConstPtr block = tstEvent(ticks(tok.mid(2).toDouble()), kind == '+', kind != '=');
            deliver(key, block);
        }
    }
    // The first part of the map index is the position of the transition within its state, so the
    // same block may reach several states, each under its own index.
    void deliver(const QString &key, const HLChannelDataConstPtr &block)
    {
        for (HLProcChModuleFSMState *s : module.states()) {
            for (int j = 0; j < int(s->transitions().size()); ++j) {
                if (s->transitions().at(j).channelKey == key)
                    s->processData(HLMapIndex(j, 0, 0), block);
            }
        }
    }

    const FsmFixture &fixture;
    HLProcChModuleFSM module;
    QStringList emissions;
    QStringList changes;
    HLRelTime last = HLRelTime::invalid();
    bool wentBack = false;
};

// The state machine's warnings while it lives.
class FsmWarnings
{
public:
    // Only one object of this class may live at a time, since the list is shared. Create it before
    // the FsmRun, so that warnings from building the module are caught too.
    FsmWarnings()
    {
        s_list.clear();
        m_prev = qInstallMessageHandler(handler);
    }
    ~FsmWarnings() { qInstallMessageHandler(m_prev); }
    QStringList list() const { return s_list; }

private:
    // A Qt message handler is a plain function without a context pointer, hence the static list.
    // Messages that do not match are swallowed, not passed on to the previous handler.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &msg)
    {
        if (type == QtWarningMsg && msg.startsWith(QLatin1String("state machine")))
            s_list << msg;
    }
    static QStringList s_list;
    QtMessageHandler m_prev;
};
QStringList FsmWarnings::s_list;
} // namespace

class TestFsm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // A new module, its numbering and naming, and references that follow removal and re-adding of a state.
    void configuration()
    {
        FsmFixture f;
        QCOMPARE(f.config->states().size(), 2);
        QCOMPARE(f.state(0)->displayName(), QStringLiteral("Default State"));
        QCOMPARE(f.state(1)->displayName(), QStringLiteral("State 2"));
        // Numbers count from 0 while the given names count from 1, so number 1 is "State 2".
        QCOMPARE(f.state(0)->number(), 0);
        QCOMPARE(f.state(1)->number(), 1);
        QCOMPARE(f.state(1)->key(), QStringLiteral("fsm_state1"));
        // One output channel per state, in the order of the states.
        const QList<HLConfigChannel *> outs = f.config->channelsSource()->channels();
        QCOMPARE(outs.size(), 2);
        QCOMPARE(outs.at(0), static_cast<HLConfigChannel *>(f.state(0)->outChannel()));
        QCOMPARE(outs.at(1), static_cast<HLConfigChannel *>(f.state(1)->outChannel()));
        QCOMPARE(&outs.at(1)->dataDescr()->dataType(), &HLChannelDataTypes::events());
        QCOMPARE(&outs.at(1)->dataDescr()->eventDescr()->type(),
                 static_cast<const HLConfigEventType *>(&HLProcChModuleFSMConfigEventTypes::state()));
        QCOMPARE(f.config->newStateName(), QStringLiteral("State 3"));
        // The transitions offer the device's event channels, not the machine's own outputs.
        const QList<HLConfigChannel *> candidates = f.state(0)->transitions()->channels();
        QVERIFY(candidates.contains(f.chs["A"]) && candidates.contains(f.chs["B"]));
        QVERIFY(!candidates.contains(outs.at(1)));

        // Gives state 0 two references to state 1, as timeout target and as target of A, to watch
        // both through the removal.
        f.setTimes(0, -1, 5, 1);
        f.link(QStringLiteral("0:A>1"));
        const QString channelKey = outs.at(1)->configKey();
        AcqError err;
        f.config->removeCalcParam(f.state(1)->key());
        QCOMPARE(f.config->channelsSource()->channels().size(), 1);
        // The references resolve to nothing while the state is gone, yet the number they hold is
        // still saved, as the check of InstanceNum below shows.
        QVERIFY(!f.state(0)->timeoutState()->state());
        QVERIFY(!f.transition(0, "A")->targetState()->state());
        QJsonObject saved;
        f.config->save(saved);
        const QJsonObject stored = saved.value("CalcParams").toArray().first().toObject();
        QCOMPARE(stored.value("Duration").toObject().value("TimeoutState").toObject().value("InstanceNum").toInt(), 1);

        // The next state takes the free number again; the references that kept it bind to it.
        f.config->addCalcParam(new HLProcChModuleFSMStateConfig(f.config), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(f.state(1)->number(), 1);
        QCOMPARE(f.state(1)->displayName(), QStringLiteral("State 2"));
        QCOMPARE(f.state(0)->timeoutState()->state(), f.state(1));
        QCOMPARE(f.transition(0, "A")->targetState()->state(), f.state(1));
        // The output channel's key is the same as before the removal although the state is a new
        // object, so anything that refers to the channel by key finds it again.
        QCOMPARE(f.config->channelsSource()->channels().at(1)->configKey(), channelKey);

        // A key the module holds is refused.
        auto *twin = new HLProcChModuleFSMStateConfig(f.config);
        // Numbers 0 and 1 are taken, so the constructor picks 2.
        QCOMPARE(twin->number(), 2);
        twin->customName()->setText(QString());
        f.config->addCalcParam(twin, err);
        QVERIFY(err.isSuccess());
        // Without a custom name the text is made from the number and put in angle brackets; it is
        // not the "State 3" of a newly named state.
        QCOMPARE(f.state(2)->displayName(), QStringLiteral("<State 2>"));
        QVERIFY(f.state(2)->outChannel()->inputsDisplayText().isEmpty());
        AcqError dup;
        auto *clash = new HLProcChModuleFSMStateConfig(f.config);
        // Loading replaces the number chosen at construction by 1, which state 1 already holds, so
        // the add below has to fail and leave the three states alone.
        clash->load(QJsonObject{{"InstanceNum", 1}}, dup);
        f.config->addCalcParam(clash, dup);
        QCOMPARE(dup.code(), -22);
        QCOMPARE(f.config->states().size(), 3);
    }

    // What a stored module gives when members are missing, and that it is written back as read.
    void storedForm()
    {
        FsmFixture f;
        // The first state lacks its InstanceNum and has an empty timeout target; the second has
        // neither times nor transitions.
        const QString text = QStringLiteral(R"({"CalcParams": [
            {"CustomName": {"Text": "Idle"}, "Duration": {"TimeoutState": {}},
             "Enabled": true, "InstanceId": "fsm_state0", "Transitions": {}, "TypeId": "fsm_state"},
            {"CustomName": {"Text": ""}, "Enabled": true, "InstanceId": "fsm_state4", "InstanceNum": 4,
             "TypeId": "fsm_state"}],
            "CustomName": "Machine", "InstInput": {"Ref": {"TypeKey": "All"}}, "TypeKey": "proc_state_machine"})");
        AcqError err;
        f.config->load(QJsonDocument::fromJson(text.toUtf8()).object(), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(f.config->states().size(), 2);
        // A missing number is read as 0.
        QCOMPARE(f.state(0)->number(), 0);
        QCOMPARE(f.state(0)->displayName(), QStringLiteral("Idle"));
        // An empty target object means no timeout state, given as -1.
        QCOMPARE(f.state(0)->timeoutState()->stateNum(), -1);
        QCOMPARE(f.state(1)->number(), 4);
        QCOMPARE(f.state(1)->displayName(), QStringLiteral("<State 4>"));
        HLProcChModuleFSMStateEventChannelConfig *out = f.state(1)->outChannel();
        QVERIFY(out->inputsDisplayText().isEmpty() && out->inputsFullName().isEmpty());
        // The names are empty for an unnamed state, but the id text still tells the outputs apart
        // by number.
        QCOMPARE(out->inputsIdText(), QStringLiteral("4"));
        QCOMPARE(f.config->channelsSource()->channels().size(), 2);

        QJsonObject first;
        f.config->save(first);
        QVERIFY(!first.contains("InstInput"));
        f.config->load(first, err);
        QVERIFY(err.isSuccess());
        QJsonObject second;
        f.config->save(second);
        // Two saves are compared with each other, not with the text above, because saving drops
        // members such as InstInput.
        QCOMPARE(QJsonDocument(second).toJson(QJsonDocument::Compact),
                 QJsonDocument(first).toJson(QJsonDocument::Compact));
    }

    // Which way a state is left in data time: priorities, minimum time, timeout against events, simultaneous
    // changes, a state entered while its event is on.
    void transitions_data()
    {
        QTest::addColumn<int>("states");
        QTest::addColumn<QString>("links");
        QTest::addColumn<double>("minMs");
        QTest::addColumn<double>("maxMs");
        QTest::addColumn<QString>("feed");
        // In the first row B arrives before A, both at 10 ms. Nothing is decided until A is known
        // up to that time too, and then A wins with severity 5 over 3, so the machine goes to
        // state 1.
        QTest::addColumn<QString>("changes");
        // State 0's times; its timeout leads to state 2.
        QTest::newRow("higher priority at one stamp") << 3 << "0:A>1 0:B>2" << -1.0 << -1.0 << "B+10 A+10 A=20 B=20"
                                                      << "0:0 10:1";
        // A is on from 2 to 4 ms and off again before the minimum of 10 ms is over. At 10 ms only
        // B, on since 3 ms, is left to act, so state 2 follows in spite of B's lower priority.
        QTest::newRow("higher one goes off in the minimum time")
            << 3 << "0:A>1 0:B>2" << 10.0 << -1.0 << "A+2 B+3 A-4 B=20 A=20"
            << "0:0 10:2";
        // An event stamped exactly at the timeout takes precedence over it; in the next row one
        // tick more is too late, and the timeout leads to state 2.
        QTest::newRow("event at the timeout") << 3 << "0:A>1" << -1.0 << 5.0 << "A+5"
                                              << "0:0 5:1";
        QTest::newRow("event a tick after the timeout") << 3 << "0:A>1" << -1.0 << 5.0 << "A+5.00000001"
                                                        << "0:0 5:2";
        // The timeout at 5 ms has to wait for the minimum time. At 10 ms it is taken, and it wins
        // over A although A has been on since 1 ms.
        QTest::newRow("minimum time longer than maximum") << 3 << "0:A>1" << 10.0 << 5.0 << "A+1 A=20"
                                                          << "0:0 10:2";
        // A goes on and off within the same stamp, which leaves it off, so the state is not left.
        QTest::newRow("on and off at one stamp") << 3 << "0:A>1 0:B>2" << -1.0 << -1.0 << "A+5 A-5 B=10 A=10"
                                                 << "0:0";
        // B is on before state 1 is entered and still counts there, but each state lasts at least
        // one tick: entered at 5 ms, left at 5.00000001 ms.
        QTest::newRow("entered while its event is on") << 3 << "0:A>1 1:B>2" << -1.0 << -1.0 << "B+1 A+5 A=20 B=20"
                                                       << "0:0 5:1 5.00000001:2";
        // B is known only up to 4 ms and could still go on before A's 5 ms, so the change is held
        // back and only the initial entry is recorded.
        QTest::newRow("inputs not yet at the change") << 2 << "0:A>1 0:B>1" << -1.0 << -1.0 << "A+5 B=4"
                                                      << "0:0";
    }
    void transitions()
    {
        QFETCH(int, states);
        QFETCH(QString, links);
        QFETCH(double, minMs);
        QFETCH(double, maxMs);
        QFETCH(QString, feed);
        QFETCH(QString, changes);
        FsmFixture f(states);
        f.link(links);
        // State 2 is the timeout target, so a row with a maximum time needs at least three states.
        f.setTimes(0, minMs, maxMs, maxMs >= 0 ? 2 : -1);
        FsmRun run(f);
        run.start();
        run.feed(feed);
        QCOMPARE(run.changes.join(' '), changes);
        QVERIFY(!run.wentBack);
        // The first emission has state 0 on and marked as changed, the others off: with three
        // states that is "0:1*00".
        QCOMPARE(run.emissions.first(), QStringLiteral("0:1*0") + QString(states - 2, '0'));
    }

    // A state without transitions leaves at its exact timeout, whatever the timer's real delay.
    void wallClockTimeout_data()
    {
        QTest::addColumn<double>("maxMs");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("second");
        QTest::newRow("5 ms") << 5.0 << 1 << "5:0*1*";
        // The timer has no fraction of a millisecond to wait for, but the change must still carry
        // the configured 0.5 ms and not the timer's delay.
        QTest::newRow("0.5 ms, timer of 0 ms") << 0.5 << 1 << "0.5:0*1*";
        // A timeout back into the same state is reported without change marks, since no output
        // differs.
        QTest::newRow("into the same state") << 5.0 << 0 << "5:10";
    }
    void wallClockTimeout()
    {
        QFETCH(double, maxMs);
        QFETCH(int, target);
        QFETCH(QString, second);
        FsmFixture f;
        f.setTimes(0, -1, maxMs, target);
        FsmRun run(f);
        run.start();
        QCOMPARE(run.emissions, QStringList{"0:1*0"});
        // Runs the event loop until the second emission is there; the 30 s are only an upper bound
        // for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(run.emissions.size() >= 2, 30000);
        QCOMPARE(run.emissions.at(1), second);
    }

    // A maximum time beyond one timer's longest wait (INT_MAX ms, 24.8 days) is waited for in steps; the change
    // still comes at the exact timeout time.
    void wallClockTimeoutBeyondOneWait()
    {
        const double days30 = 30.0 * 24 * 3600 * 1000;
        FsmFixture f;
        f.setTimes(0, -1, days30, 1);
        FsmRun run(f);
        run.start();
        QTimer *timeout = nullptr;
        // The timeout timer is told apart from a repeating one by being single-shot.
        for (QTimer *timer : run.module.findChildren<QTimer *>())
            if (timer->isSingleShot() && timer->isActive())
                timeout = timer;
        QVERIFY(timeout);
        QCOMPARE(timeout->interval(), std::numeric_limits<int>::max());
        const int changes = run.changes.size();
        // QTimer::timeout() is a private signal that other code cannot emit, so it is called by
        // name. This stands in for 24.8 days of waiting.
        QVERIFY(QMetaObject::invokeMethod(timeout, "timeout"));
        QCOMPARE(run.changes.size(), changes);
        QVERIFY(timeout->isActive());
        // 2592000000 ms less the 2147483647 already waited for leaves 444516353. The forced signal
        // does not stop the timer, so this new interval is what shows the next step was started.
        QCOMPARE(timeout->interval(), int(days30 - std::numeric_limits<int>::max()));
        QVERIFY(QMetaObject::invokeMethod(timeout, "timeout"));
        QCOMPARE(run.changes.last(), QStringLiteral("2592000000:1"));
        QVERIFY(!run.wentBack);
    }

    // With an update timer, progress is reported below the timeout, so a downstream queue takes the change.
    void keepAlivesBeforeTheTimeout()
    {
        FsmFixture f;
        f.setTimes(0, -1, 40, 1);
        FsmRun run(f);
        HLChannelDataBlockQueue queue;
        // The queue follows the output of state 1, which is off until the timeout switches it on.
        QObject::connect(run.module.eventsSource(), &HLChannelsDataSource::chDataReceived, &run.module,
                         [&queue](const HLChannelDataConstList &list) { queue.append(list.at(1)); });
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.changes.size() == 2, 30000);
        QCOMPARE(run.changes.last(), QStringLiteral("40:1"));
        // The queue must have taken the block at 40 ms itself, and the next check makes sure that
        // it is the change.
        QCOMPARE(queue.last(), HLRelTime(40 * ms));
        QVERIFY(static_cast<const HLChannelEventData *>(queue.blocks().last().data())->changed());
        // Skips the entry into state 0 and the final change. What lies between must show state 0
        // on without change marks, at a time below 40 ms.
        for (int i = 1; i < run.emissions.size() - 1; ++i) {
            const QString &e = run.emissions.at(i);
            QVERIFY2(e.endsWith(":10") && e.section(':', 0, 0).toDouble() < 40, qPrintable(e));
        }
        QVERIFY(!run.wentBack);
    }

    // Two states whose events stay on hand over every tick: 10 000 changes in one input block, one after the
    // other, without nesting calls.
    void longChainOfChanges()
    {
        FsmFixture f;
        f.link(QStringLiteral("0:A>1 1:B>0"));
        FsmRun run(f);
        run.start();
        // 0.0001 ms is 10000 ticks. With A known that far, state 0 is left at tick 1, but state 1
        // must wait because B is known only at 0: two changes with the initial entry.
        run.feed(QStringLiteral("A+0 B+0 A=0.0001"));
        QCOMPARE(run.changes.size(), 2);
        run.feed(QStringLiteral("B=0.0001"));
        // B's block releases the rest of the chain, one change per tick up to tick 10000, which
        // makes 10001 with the entry at 0. Odd ticks enter state 1 and even ones state 0.
        QCOMPARE(run.changes.size(), 10001);
        for (int t : {1, 2, 9999, 10000})
            QCOMPARE(run.changes.at(t), msText(HLRelTime(t)) + ':' + QString::number(t % 2));
        QVERIFY(!run.wentBack);
    }

    // The source reuses its output list between emissions: a list a consumer is still reading when it calls back
    // into the source must read as it was sent.
    void sentListsStayIntact()
    {
        FsmFixture f(3);
        // The module is never started; its source is driven directly so that the order of
        // emissions is under the test's control.
        HLProcChModuleFSM module(f.config);
        HLProcChModuleFSMEventsSource *source = module.eventsSource();
        const auto text = [](const HLChannelDataConstList &list) {
            QString t = QString::number(list.first()->lastTime().fractCnt()) + QLatin1Char(':');
            for (const HLChannelDataConstPtr &b : list) {
                const auto *e = static_cast<const HLChannelEventData *>(b.data());
                t += QLatin1Char(e->state() ? '1' : '0');
                if (e->changed())
                    t += QLatin1Char('*');
                t += QLatin1Char(' ');
            }
            return t.trimmed();
        };
        QStringList seen;
        bool intact = true;
        QObject::connect(source, &HLChannelsDataSource::chDataReceived, &module,
                         [&](const HLChannelDataConstList &list) {
                             const QString before = text(list);
                             seen << before;
                             // Emits again from inside the slot, while the list for tick 2 is
                             // still in use. If the source wrote into that shared list, the second
                             // reading below would differ from the first.
                             if (list.first()->lastTime() == HLRelTime(2))
                                 source->updateEvents(HLRelTime(3));
                             intact &= text(list) == before;
                         });
        source->setState(HLRelTime(0), 0);
        source->setState(HLRelTime(1), 1);
        source->updateEvents(HLRelTime(2));
        source->setState(HLRelTime(4), 2);
        QVERIFY(intact);
        // The text is noted before the nested call, so tick 2 comes before tick 3. setState()
        // marks the output that goes off and the one that goes on; updateEvents() repeats the
        // states without marks.
        QCOMPARE(seen, QStringList({QStringLiteral("0:1* 0 0"), QStringLiteral("1:0* 1* 0"), QStringLiteral("2:0 1 0"),
                                    QStringLiteral("3:0 1 0"), QStringLiteral("4:0 0* 1*")}));
    }

    // Failure paths: no states, a transition without source, an inactive state flooded with changes.
    void failurePaths()
    {
        {
            FsmFixture f;
            // Removed from the end, because taking out the first state would move the second to
            // position 0.
            f.config->removeCalcParam(f.state(1)->key());
            f.config->removeCalcParam(f.state(0)->key());
            FsmWarnings warnings;
            FsmRun run(f);
            run.start();
            QVERIFY(run.emissions.isEmpty());
            QCOMPARE(warnings.list().size(), 1);
            QVERIFY(warnings.list().first().contains("has no states"));
        }
        {
            // The scheme finds no source for A: state 0 stays, not even its timeout is taken.
            FsmFixture f;
            f.link(QStringLiteral("0:A>1"));
            f.setTimes(0, -1, 1, 1);
            FsmWarnings warnings;
            FsmRun run(f);
            TstExecScheme scheme;
            // The empty scheme offers no channels, so the lookup for A fails and the warning has
            // to name its key.
            run.module.connectInputs(QSharedPointer<HLExecSchemeCreateCtx>::create(), &scheme, f.config);
            QCOMPARE(warnings.list().size(), 1);
            QVERIFY(warnings.list().first().contains(f.chs["A"]->configKey()));
            run.start();
            QCOMPARE(run.changes, QStringList{"0:0"});
        }
        {
            // State 0 is never left, so state 1 keeps A's changes; beyond the bound they are dropped, one warning.
            FsmFixture f;
            f.link(QStringLiteral("1:A>0"));
            FsmWarnings warnings;
            FsmRun run(f);
            run.start();
            const QString key = f.chs["A"]->configKey();
            // Ten changes more than the queue holds, alternating on and off at rising ticks so
            // that each one is a real change.
            for (int i = 0; i < HLProcChModuleFSMState::maxQueuedEvents + 10; ++i)
                run.deliver(key, tstEvent(i, i % 2 == 0));
            QCOMPARE(warnings.list().size(), 1);
            QVERIFY(warnings.list().first().contains("dropped"));
            // Only the entry into state 0 was emitted: changes kept for a state that is not active
            // produce no output.
            QCOMPARE(run.emissions.size(), 1);
        }
    }
};

AXW_TEST_CLASS(TestFsm)
#include "tst_fsm.moc"
