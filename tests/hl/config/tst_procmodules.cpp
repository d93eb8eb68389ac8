/*
 * Exercises processing modules, which combine input channels with calculation parameters and
 * publish the results as output channels. Helpers put a module into a small channel graph and
 * reduce its outputs to short strings such as "X.P", so a test compares a whole ordered list at
 * once. Tests then change inputs or parameters and look at outputs, signals and saved JSON, or
 * load a saved document into a fresh graph and expect the same state. Two things are shared by the
 * whole process: the plugin registry, which holds the test kind while the tests run, and the
 * fill-on-demand switch, which the transcript helper leaves set to true.
 */
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestprockinds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A module that owns one event, as a setpoint module does.
class TstEventModule : public HLConfigProcChModule
{
public:
    TstEventModule(HLConfig *root, const HLProcChModulePlugin &plugin)
        : HLConfigProcChModule(root, plugin)
        , ptr(new HLConfigEventPtr(this, HLConfigSetpointEventTypes::alarm(), false))
    {}
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override { return {}; }
    // A missing "Event" entry reads as an empty object here, so the event pointer's load is called
    // in either case.
    void loadInput(const QJsonObject &json, AcqError &err) override { ptr->load(json.value("Event").toObject(), err); }
    // Writes under the same "Event" key that loadInput reads; the undo test rebuilds a module from
    // this form and needs both to agree.
    void saveInput(QJsonObject &json) override
    {
        QJsonObject e;
        ptr->save(e);
        json.insert("Event", e);
    }
    HLConfigEventPtr *ptr;
};

class TstEventModuleKind : public HLProcChModulePlugin
{
public:
    QString typeId() const override { return QStringLiteral("TstEvt"); }
    QString displayName() const override { return QStringLiteral("Event module"); }
    HLConfigProcChModule *createConfig(HLConfig *root) const override { return new TstEventModule(root, *this); }
};

// One static instance, so its address can stand for the kind. It is not added to the registry, so
// code that loads such a module has to pass a list holding this address.
const TstEventModuleKind &tstEventModuleKind()
{
    static const TstEventModuleKind k;
    return k;
}

// Outputs as "<input>.<param key>[+<second input>]".
QStringList outs(const HLConfigProcChModule *m)
{
    QStringList list;
    // The list keeps the order of the source, so comparing two results also checks output order.
    // The cast relies on a module's source holding nothing but processing channels.
    for (HLConfigChannel *ch : m->channelsSource()->channels()) {
        auto *pc = static_cast<HLConfigProcChannel *>(ch);
        const QList<HLConfigChannel *> ins = pc->inputChannels();
        // first() needs at least one input, so an output without inputs must not reach this
        // helper. An output of parameter S with inputs Y and X becomes "Y.S+X".
        QString s = ins.first()->idText() + QLatin1Char('.') + pc->param()->key();
        if (ins.size() > 1)
            s += QLatin1Char('+') + ins.at(1)->idText();
        list << s;
    }
    return list;
}

// Creates a test module and inserts it into the configuration's module list. A failed insertion
// gives null, which callers that skip the check would dereference.
TstModule *addModule(HLConfig &cfg)
{
    auto *m = static_cast<TstModule *>(tstModuleKind().createConfig(&cfg));
    AcqError err;
    HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(m, err);
    return err.isSuccess() ? m : nullptr;
}

QJsonObject savedModule(HLConfigProcChModule *m)
{
    QJsonObject obj;
    m->save(obj);
    return obj;
}

QString compact(const QJsonObject &obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

// Candidate lists of the modules' inputs, filled on demand or at once.
bool candidatesFilled(const HLConfigProcChModuleInstPerCh *m)
{
    // The cast holds only while this module type keeps its candidates in a dynamic list; a change
    // of that type has to be followed here.
    return static_cast<const HLConfigChannelsRefDynamicList *>(m->input()->candidatesRef())->isFilled();
}

// A script of chained modules edited step by step; each step's outputs, saved modules and lookups, then the
// same script saved and loaded again, and at last every module's candidates. unfilledAfterBuild tells whether
// the first two modules' candidates were still unfilled once the script was built.
QStringList chainedModulesTranscript(bool onDemand, bool *unfilledAfterBuild)
{
    // Set before the graph exists, so that all modules of this run are built in the same mode. The
    // switch is static and outlives the function, hence the reset at the end.
    HLConfigChannelsRefNoSourceCycle::setFillOnDemand(onDemand);
    QStringList t;
    // Lives outside both blocks: the first graph fills it and is destroyed before the second one
    // loads it.
    QJsonObject doc;
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"X", "Y", "Z"});
        TstModule *a = addModule(g.cfg);
        // A reads X and Y; B reads A's first output together with Z and Y. B therefore descends
        // from A, and A must not be offered B's outputs as candidates.
        tstSelectInputs(a->input(), {d->ch(0), d->ch(1)});
        TstModule *b = addModule(g.cfg);
        tstSelectInputs(b->input(), {a->channelsSource()->channels().at(0), d->ch(2), d->ch(1)});
        // C takes everything it may; its own descendants never.
        TstModule *c = addModule(g.cfg);
        c->selectAll();
        // The pointers are kept for all steps, so a step may change a module's inputs or
        // parameters but must not remove a module.
        const QList<TstModule *> modules{a, b, c};
        // Records a step as its name followed by two entries per module, outputs and compact JSON.
        // The flush comes first, so that what is recorded is the state after pending work, in both
        // modes alike.
        auto snap = [&](const QString &step) {
            TstChGraph::flush();
            t << step;
            for (TstModule *m : modules)
                t << outs(m).join(' ') << compact(savedModule(m));
        };
        snap(QStringLiteral("built"));
        *unfilledAfterBuild = !candidatesFilled(a) && !candidatesFilled(b);
        // A lookup of a descendant of the module, of a candidate, and a membership test of each.
        HLConfigChannel *bOut = b->channelsSource()->channels().first();
        // The lookups come after the fill state has been read, because asking for candidates may
        // itself fill the list.
        HLConfigChannelsRef *candA = a->input()->candidatesRef();
        // The booleans print as 0 or 1. The expected "0 1 0 1" means that B's output is neither
        // found by key nor contained, while Z is both.
        t << QStringLiteral("lookups %1 %2 %3 %4")
                 .arg(candA->channelByKey(bOut->configKey()) != nullptr)
                 .arg(candA->channelByKey(d->ch(2)->configKey()) == d->ch(2))
                 .arg(candA->contains(bOut))
                 .arg(candA->contains(d->ch(2)));
        // Y is a direct input of A and of B, so a single switch has to show up in both modules and
        // in what depends on them.
        d->ch(1)->setEnabled(false);
        snap(QStringLiteral("Y disabled"));
        d->ch(1)->setEnabled(true);
        snap(QStringLiteral("Y enabled"));
        AcqError err;
        // P made A's first output, which B uses as an input, so this step also takes an input away
        // from B. Adding P back then shows whether both modes restore the chain alike.
        a->removeCalcParam(QStringLiteral("P"));
        snap(QStringLiteral("P of A removed"));
        a->addCalcParam(kindP.createParam(a), err);
        snap(QStringLiteral("P of A back"));
        d->removeChannel(d->ch(2));
        snap(QStringLiteral("Z removed"));
        // Saved after Z has gone from the source, while the graph that loads the document has Z
        // again. The loaded script thus meets a channel that was absent when it was written.
        g.cfg.save(doc);
        TstChGraph::flush();
    }
    {
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d"), {"X", "Y", "Z"});
        AcqError err;
        g.cfg.load(doc, err);
        TstChGraph::flush();
        t << QStringLiteral("loaded %1").arg(err.isSuccess());
        const QList<HLConfigProcChModule *> modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg)->modules();
        // Outputs and the saved form are recorded before any candidates are asked for, so a
        // mistake that only filling would hide still shows up in the transcript.
        for (HLConfigProcChModule *m : modules)
            t << outs(m).join(' ');
        QJsonObject again;
        g.cfg.save(again);
        t << compact(again);
        for (HLConfigProcChModule *m : modules)
            t << chNames(static_cast<TstModule *>(m)->input()->candidatesRef()->channels()).join(' ');
        TstChGraph::flush();
    }
    // Puts back the mode the other tests run in; without this, a run with false would change the
    // tests that follow.
    HLConfigChannelsRefNoSourceCycle::setFillOnDemand(true);
    return t;
}
} // namespace

class TestProcModules : public QObject
{
    Q_OBJECT
private slots:
    // The test kind has to be registered before any test loads a document, since loading finds a
    // module's kind by its type id in the registry.
    void initTestCase()
    {
        tstRegisterChTypes();
        HLPluginFamily<HLProcChModulePlugin>::instance().add(tstModuleKind());
    }
    void cleanupTestCase() { HLPluginFamily<HLProcChModulePlugin>::instance().remove(tstModuleKind()); }

    void outputsFollowInputsAndParameters()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"X", "Y"});
        TstModule *m = addModule(g.cfg);
        QVERIFY(m);
        m->selectAll();
        // A new module starts with parameters P and Q. Outputs are grouped by input first and by
        // parameter second.
        QCOMPARE(outs(m), QStringList({"X.P", "X.Q", "Y.P", "Y.Q"}));
        QCOMPARE(m->channelsSource()->channels().first()->idText(), QStringLiteral("param_P_in_ch_dev_d_chinst_X"));

        QSignalSpy appended(m, &HLConfigProcChModule::calcParameterAppend);
        AcqError err;
        m->addCalcParam(kindR.createParam(m), err);
        QVERIFY(err.isSuccess());
        // R is added last but lands at index 1, between P and Q, so parameters follow an order of
        // their own and not the order of adding. The outputs below follow the same order.
        QCOMPARE(m->calcParams().indexOf(m->findCalcParam("R")), 1);
        QCOMPARE(appended.count(), 1);
        QCOMPARE(outs(m), QStringList({"X.P", "X.R", "X.Q", "Y.P", "Y.R", "Y.Q"}));

        // A second parameter of a single-instance kind is refused and dropped.
        m->addCalcParam(kindQ.createParam(m), err);
        QCOMPARE(err.code(), -22);
        // Still P, R and Q: the refused second Q left no trace. These three are also missing from
        // the kinds still on offer, checked next.
        QCOMPARE(m->calcParams().size(), 3);
        QCOMPARE(m->availableCalcParamPlugins(),
                 (QList<const HLConfigProcChModuleCalcParamPlugin *>{&kindS, &kindMulti, &kindEdit, &kindFixed}));

        // A new input channel between X and Y gets its outputs after X's.
        d->addChannel(new TstChannel(d, QStringLiteral("Z")), 1);
        QCOMPARE(outs(m), QStringList({"X.P", "X.R", "X.Q", "Z.P", "Z.R", "Z.Q", "Y.P", "Y.R", "Y.Q"}));

        // Pair outputs whose second input is X go with X.
        m->second->setChannel(d->ch(0));
        // A separate error object is needed, because err still holds -22 from the refused
        // parameter.
        AcqError pairErr;
        m->addCalcParam(kindS.createParam(m), pairErr);
        QVERIFY(pairErr.isSuccess());
        QCOMPARE(outs(m).filter(".S"), QStringList({"X.S+X", "Z.S+X", "Y.S+X"}));
        // Three inputs with four parameters gave twelve outputs. Removing X takes its own four,
        // and also Z.S and Y.S because X was their second input, which leaves six.
        d->removeChannel(d->ch(0));
        QCOMPARE(outs(m), QStringList({"Z.P", "Z.R", "Z.Q", "Y.P", "Y.R", "Y.Q"}));

        // Removing a parameter removes its outputs; disabling one switches its outputs off.
        m->removeCalcParam(QStringLiteral("R"));
        QCOMPARE(outs(m), QStringList({"Z.P", "Z.Q", "Y.P", "Y.Q"}));
        // With R gone the outputs are Z.P, Z.Q, Y.P, Y.Q, so index 1 is Z.Q. The spy is attached
        // before the parameter is switched off, to catch that one change.
        HLConfigChannel *zq = m->channelsSource()->channels().at(1);
        QSignalSpy enableSpy(zq, &HLConfigChannel::enableStateChanged);
        m->findCalcParam("Q")->setEnabled(false);
        QVERIFY(!zq->isEnabled());
        QCOMPARE(enableSpy.count(), 1);
        // A disabled parameter has no index among the enabled ones, although findCalcParam still
        // returns it. Its output channel also lives on and only drops out of the enabled channels.
        QCOMPARE(m->enabledParamIndex(m->findCalcParam("Q")), -1);
        QVERIFY(!g.ctl->enabledChannels().contains(zq));
        TstChGraph::flush();
    }

    // A device's channels leaving at once (the device leaves its list) leave a module that follows them as
    // removing the channels one at a time does, and the module announces its gone outputs once, in their order.
    // Adding the channels back restores the outputs, their order and their settings; added together, the outputs
    // are announced together.
    void removingInputsAtOnceMatchesOneByOne()
    {
        // Everything one run observes, so that the two ways of removing can be compared field by
        // field after their graphs are gone.
        struct Result
        {
            QStringList before;
            QStringList after;
            QStringList restored;
            QJsonObject saved;
            QStringList announced;
            int announcements = 0;
            QString restoredName;
            QStringList reannounced;
            int reannouncements = 0;
        };
        const auto run = [](bool atOnce) {
            // Declared before the graph, so it is destroyed after it. The signal handlers below
            // hold a reference to it and may still be called while the graph is torn down.
            Result r;
            TstChGraph g;
            // Sources e and f surround d, so the outputs that vanish lie in the middle of the
            // list. Restoring them at the wrong end would then change the order and fail.
            g.source(g.dev, QStringLiteral("e"), {"E"});
            TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C", "D"});
            g.source(g.dev, QStringLiteral("f"), {"F"});
            TstModule *m = addModule(g.cfg);
            if (!m)
                return r;
            m->selectAll();
            AcqError err;
            m->addCalcParam(kindR.createParam(m), err);
            r.before = outs(m);
            // C.R is at index 10: three outputs each for E, A and B come before C.P. The custom
            // name marks it, to show later that settings survive the removal.
            m->channelsSource()->channels().at(r.before.indexOf("C.R"))->setCustomName(QStringLiteral("kept"));
            const QMetaObject::Connection watch = QObject::connect(
                m->channelsSource(), &HLConfigChannelsSource::channelsRemoved, m->channelsSource(),
                [&r](const QList<HLConfigChannel *> &chs) {
                    ++r.announcements;
                    // The handler reads the input and the parameter of outputs that are being
                    // removed, so the signal has to arrive while those links are still intact.
                    for (HLConfigChannel *ch : chs) {
                        auto *pc = static_cast<HLConfigProcChannel *>(ch);
                        r.announced << pc->inputChannels().first()->idText() + QLatin1Char('.') + pc->param()->key();
                    }
                });
            if (atOnce) {
                g.dev.removeChannelsSrc(d);
            } else {
                // Index 0 is removed each time because the rest move up, which gives the order A,
                // B, C, D.
                while (!d->channels().isEmpty())
                    d->removeChannel(d->ch(0));
            }
            TstChGraph::flush();
            // Disconnected before the channels return, so that later removals, such as those at
            // teardown, cannot add to the recorded lists.
            QObject::disconnect(watch);
            r.after = outs(m);
            r.saved = savedModule(m);
            // The outputs of inputs that come back together are announced together, in their order.
            QObject::connect(m->channelsSource(), &HLConfigChannelsSource::channelsAppend, m->channelsSource(),
                             [&r](const QList<HLConfigChannel *> &chs) {
                                 ++r.reannouncements;
                                 for (HLConfigChannel *ch : chs) {
                                     auto *pc = static_cast<HLConfigProcChannel *>(ch);
                                     r.reannounced << pc->inputChannels().first()->idText() + QLatin1Char('.') +
                                                          pc->param()->key();
                                 }
                             });
            if (atOnce) {
                // Index 1 puts d back between e and f. The same object is reused, so it has to
                // stay alive after leaving the device.
                g.dev.addChannelsSrc(d, 1);
            } else {
                // Only ids are given here, so the outputs and the custom name have to be matched
                // to the returning channels by id.
                for (const char *id : {"A", "B", "C", "D"})
                    d->add(QLatin1String(id));
            }
            r.restored = outs(m);
            // A missing C.R gives -1; the name then stays empty and fails the comparison below,
            // instead of reading outside the list.
            const int named = r.restored.indexOf("C.R");
            if (named >= 0)
                r.restoredName = m->channelsSource()->channels().at(named)->customName();
            return r;
        };
        const Result atOnce = run(true);
        const Result oneByOne = run(false);
        QCOMPARE(atOnce.before, oneByOne.before);
        // Six inputs, E, A to D and F, times the three parameters P, R and Q.
        QCOMPARE(atOnce.before.size(), 18);
        QCOMPARE(atOnce.after, QStringList({"E.P", "E.R", "E.Q", "F.P", "F.R", "F.Q"}));
        QCOMPARE(oneByOne.after, atOnce.after);
        QCOMPARE(atOnce.saved, oneByOne.saved);
        QCOMPARE(atOnce.announcements, 1);
        // Skips the three outputs of E and takes the twelve of A to D, which should leave in one
        // signal and in list order.
        QCOMPARE(atOnce.announced, atOnce.before.mid(3, 12));
        QCOMPARE(oneByOne.announced, atOnce.announced);
        for (const Result *r : {&atOnce, &oneByOne}) {
            QCOMPARE(r->restored, r->before);
            QCOMPARE(r->restoredName, QStringLiteral("kept"));
            QCOMPARE(r->reannounced, atOnce.announced);
        }
        QCOMPARE(atOnce.reannouncements, 1);
        QCOMPARE(oneByOne.reannouncements, 4); // one per input, its three outputs together
    }

    void namesOfOutputsAndModules()
    {
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d"), {"X"}, QStringLiteral("Dev"));
        TstModule *m = addModule(g.cfg);
        m->selectAll();
        QCOMPARE(m->customName(), QStringLiteral("Tst"));
        HLConfigChannel *xp = m->channelsSource()->channels().first();
        QCOMPARE(xp->defaultName(), QStringLiteral("Param P (Dev. X)"));
        QCOMPARE(xp->fullName(), QStringLiteral("Tst. Param P << Dev. X"));
        // The key contains the module's instance id, which differs between modules, so it is
        // filled in from the module instead of being written out. The rest is the type id, the
        // parameter and the input's own key.
        QCOMPARE(
            xp->configKey(),
            QStringLiteral("ch_proc_ProcmTstPerCh%1_chinst_param_P_in_ch_dev_d_chinst_X").arg(m->instanceId().text()));

        auto *ctl = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        AcqError err;
        auto *avg1 = HLProcChModulePlugin::findPlugin(QStringLiteral("Avg"))->createConfig(&g.cfg);
        ctl->insertObject(avg1, err);
        auto *avg2 = HLProcChModulePlugin::findPlugin(QStringLiteral("Avg"))->createConfig(&g.cfg);
        // Asked before avg2 is inserted: "Average" is already taken by avg1, so the next free name
        // is "Average 2". The insertion then gives the module that same name.
        QCOMPARE(ctl->newModuleName(avg2), QStringLiteral("Average 2"));
        ctl->insertObject(avg2, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(avg1->customName(), QStringLiteral("Average"));
        QCOMPARE(avg2->customName(), QStringLiteral("Average 2"));
        TstChGraph::flush();
    }

    void calcParamsLoadPerElement()
    {
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d"), {"X"});
        TstModule *m = addModule(g.cfg);
        // Starting from a valid saved module means that only the "CalcParams" array can cause the
        // outcome.
        QJsonObject json = savedModule(m);

        // The failing element is dropped and reported; the next one loads all the same. Parameters not named
        // are removed; an unknown kind is skipped; a kind that cannot be switched off stays enabled.
        json.insert("CalcParams", QJsonArray{QJsonObject{{"TypeId", "R"}, {"InstanceId", "R"}, {"Bad", true}},
                                             QJsonObject{{"TypeId", "S"}, {"InstanceId", "S"}, {"Enabled", false}},
                                             QJsonObject{{"TypeId", "nope"}, {"InstanceId", "nope"}},
                                             QJsonObject{{"TypeId", "F"}, {"InstanceId", "F"}, {"Enabled", false}}});
        AcqError err;
        m->load(json, err);
        // The error from R is still there after S and F have loaded, so a later success does not
        // clear it.
        QCOMPARE(err.code(), HLErrors::invalidConfigFormat().code());
        QStringList keys;
        for (HLConfigProcChModuleCalcParam *p : m->calcParams())
            keys << p->key();
        // P and Q were in the module but are not named in the array, so they are gone. R failed
        // and "nope" is unknown, which leaves S and F.
        QCOMPARE(keys, QStringList({"S", "F"}));
        QVERIFY(!m->findCalcParam("S")->isEnabled());
        QVERIFY(m->findCalcParam("F")->isEnabled());
        m->findCalcParam("F")->setEnabled(false);
        QVERIFY(m->findCalcParam("F")->isEnabled());

        // An empty array is valid and removes all parameters. It gets its own error object because
        // err already holds a failure.
        json.insert("CalcParams", QJsonArray());
        AcqError emptyErr;
        m->load(json, emptyErr);
        QVERIFY(emptyErr.isSuccess());
        QVERIFY(m->calcParams().isEmpty());
        TstChGraph::flush();
    }

    void candidatesOnDemandMatchTheFilledForm()
    {
        // Same outputs, saved modules, lookups, loaded script and candidates (in order) at every step.
        bool unfilled = false;
        // The flag of the filled run is not checked; it is only there because the function needs
        // somewhere to write.
        bool ignored = false;
        const QStringList filled = chainedModulesTranscript(false, &ignored);
        const QStringList onDemand = chainedModulesTranscript(true, &unfilled);
        // Without this the comparison could pass with both runs filling their lists at once, and
        // would say nothing about filling on demand.
        QVERIFY(unfilled);
        QCOMPARE(onDemand, filled);
        // Equal transcripts could still be wrong in the same way, so the lookup results are also
        // checked against fixed values.
        QVERIFY(filled.contains(QStringLiteral("lookups 0 1 0 1")));
    }

    void moduleRoundTripsThroughDocument()
    {
        QJsonObject doc;
        {
            TstChGraph g;
            g.source(g.dev, QStringLiteral("d"), {"X", "Y"});
            TstModule *m = addModule(g.cfg);
            m->selectAll();
            AcqError err;
            m->addCalcParam(kindR.createParam(m), err);
            m->findCalcParam("Q")->setEnabled(false);
            // Index 1 is X.R, since the outputs of X are X.P, X.R, X.Q.
            m->channelsSource()->channels().at(1)->setCustomName(QStringLiteral("xr"));
            g.cfg.save(doc);
            TstChGraph::flush();
        }
        TstChGraph g;
        // The source has the same ids as in the first graph, so the references stored in the
        // document can be resolved.
        g.source(g.dev, QStringLiteral("d"), {"X", "Y"});
        AcqError err;
        g.cfg.load(doc, err);
        QVERIFY(err.isSuccess());
        // value(0) gives null for an empty list, so a failed load ends in the check below instead
        // of an out-of-range access.
        auto *m = HLConfigProcChModuleCtl::fromRoot(&g.cfg)->modules().value(0);
        QVERIFY(m);
        QCOMPARE(outs(m), QStringList({"X.P", "X.R", "X.Q", "Y.P", "Y.R", "Y.Q"}));
        QCOMPARE(m->channelsSource()->channels().at(1)->customName(), QStringLiteral("xr"));
        QVERIFY(!m->findCalcParam("Q")->isEnabled());
        QJsonObject again;
        g.cfg.save(again);
        // Only the modules' section is compared, so other parts of the document may differ without
        // failing this test.
        QCOMPARE(again.value("ConfigProcChModulesCtl"), doc.value("ConfigProcChModulesCtl"));
        TstChGraph::flush();
    }

    void removedModuleGivesItsEventsBack()
    {
        HLConfig cfg;
        auto *ctl = HLConfigProcChModuleCtl::fromRoot(&cfg);
        auto *events = HLConfigEventsCtl::fromRoot(&cfg);
        auto *m = static_cast<TstEventModule *>(tstEventModuleKind().createConfig(&cfg));
        AcqError err;
        ctl->insertObject(m, err);
        m->ptr->createEvent(err);
        events->renameObject(m->ptr->event(), QStringLiteral("Hot"), err);
        QVERIFY(err.isSuccess());
        // The id and the saved form are copied before the removal, because the module and its
        // event are not to be touched afterwards.
        const HLObjectInstanceId id = m->ptr->event()->instanceId();
        const QJsonObject saved = savedModule(m);

        ctl->removeObject(m);
        QCOMPARE(events->count(), 0);
        // Undoing the removal builds the module again from its element: same event id, same name.
        const HLProcChModulePlugin::List kinds{&tstEventModuleKind()};
        // The kind is looked up in the list passed in, since this one is not in the registry. The
        // cast needs that lookup to succeed.
        auto *back = static_cast<TstEventModule *>(HLProcChModulePlugin::configFromJson(kinds, saved, &cfg, err));
        ctl->insertObject(back, err);
        QVERIFY(err.isSuccess());
        TstChGraph::flush();
        QVERIFY(back->ptr->event());
        QCOMPARE(events->count(), 1);
        QCOMPARE(back->ptr->event()->instanceId(), id);
        QCOMPARE(back->ptr->event()->customName(), QStringLiteral("Hot"));
        // Matching titles show that the event is tied to the new module, and is not merely an
        // event with the old id and name.
        QCOMPARE(back->ptr->event()->ownerTitle(), back->objectTitle());
    }

    void registryHoldsTheKindsInOrder()
    {
        const HLProcChModulePlugin::List &list = HLProcChModulePlugin::plugins();
        QStringList ids;
        QStringList shortNames;
        for (const HLProcChModulePlugin *p : list) {
            ids << p->typeId();
            shortNames << p->shortName();
        }
        // The test kind sits after the registered ones.
        QCOMPARE(ids.mid(0, 17),
                 QStringList({"Avg", "LinTransf", "PairMathOp", "proc_logic_pair_ops", "proc_logic_not",
                              "TotalCurParams", "proc_discr_evt", "proc_setpoint", "proc_evt_counter",
                              "proc_evts_per_interval", "proc_ana_to_dig", "proc_value_change", "proc_time_integr",
                              "proc_state_machine", "ACDC", "FFT", "SpectralFreqParams"}));
        QCOMPARE(shortNames.mid(0, 17),
                 QStringList({"Average", "Linear Transformation", "Pair math op", "Pair logical op", "Logical NOT",
                              "Total Values", "Discrete Data Event", "Setpoint", "Event counter", "Events per interval",
                              "Analog to discrete", "Value Change", "Time domain integration", "State Machine", "ACDC",
                              "Spectrum", "Spectral Parameters"}));
        // Both calls must return the same list object, not an equal copy, so a reference such as
        // the one above refers to the registry's own list.
        QCOMPARE(&HLProcChModulePlugin::plugins(), &list);

        const HLProcChModulePlugin *acdc = HLProcChModulePlugin::findPlugin(QStringLiteral("ACDC"));
        QVERIFY(acdc);
        QCOMPARE(acdc->displayName(), QStringLiteral("AC/DC"));
        QVERIFY(acdc->description().contains(QStringLiteral("frame.Module can")));
        // Type ids are matched with case, so "acdc" does not find "ACDC".
        QVERIFY(!HLProcChModulePlugin::findPlugin(QStringLiteral("acdc")));
        QCOMPARE(HLProcChModulePlugin::findPlugin(QStringLiteral("SpectralFreqParams"))->description(),
                 QStringLiteral("Module calculate single frequency  parameters (Amplitude, Frequency, SNR, THD etc) "
                                "by signal spectruem"));
        // A test list of its own.
        const HLProcChModulePlugin::List mine{&tstModuleKind()};
        // A lookup in a given list does not fall back to the registry, where "Avg" does exist.
        QVERIFY(!HLProcChModulePlugin::findPlugin(mine, QStringLiteral("Avg")));
        QCOMPARE(HLProcChModulePlugin::findPlugin(mine, QStringLiteral("TstPerCh")), &tstModuleKind());
    }

    void configFromJsonByTypeKey_data()
    {
        // An empty plugin column means that no module is expected.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("plugin");
        QTest::newRow("setpoint") << R"({"TypeKey": "proc_setpoint"})"
                                  << "proc_setpoint";
        QTest::newRow("unknown") << R"({"TypeKey": "nope"})"
                                 << "";
        QTest::newRow("empty") << R"({"TypeKey": ""})"
                               << "";
        QTest::newRow("missing") << R"({"CustomName": "x"})"
                                 << "";
        // A number is not converted to text: it reads as an empty string and ends like a missing
        // key.
        QTest::newRow("not text") << R"({"TypeKey": 8})"
                                  << "";
    }
    void configFromJsonByTypeKey()
    {
        QFETCH(QString, json);
        QFETCH(QString, plugin);
        HLConfig cfg;
        AcqError err;
        // The test owns the module, as it is never inserted into a list. It is declared after the
        // configuration and so destroyed before it.
        std::unique_ptr<HLConfigProcChModule> m(
            HLProcChModulePlugin::configFromJson(QJsonDocument::fromJson(json.toUtf8()).object(), &cfg, err));
        // An unknown or missing type is no error; the caller sees it only as a null module and
        // must check for that.
        QVERIFY(err.isSuccess());
        QCOMPARE(m ? m->plugin().typeId() : QString(), plugin);
    }
};

AXW_TEST_CLASS(TestProcModules)
#include "tst_procmodules.moc"
