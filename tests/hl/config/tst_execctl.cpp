/*
 * Exercises the session run event, the stop request input and the channel order of a whole script,
 * through real configurations instead of mocks. Each test fills a local HLConfig from JSON or
 * through setters, reaches the controllers with fromRoot(), and often saves and reloads to prove
 * that the stored form is complete. TstChGraph::flush() stands between several changes and the
 * checks that follow them. The order tests also add test plugin kinds to shared families, so those
 * kinds must be taken out again after each run.
 */
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/config/hlconfig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestprockinds.h"

#include <QJsonDocument>

namespace {
// Gives the session run events in the order of the events module. The list may be empty, so
// callers check its size before they use first().
QList<HLConfigEvent *> sessionEvents(HLConfig &cfg)
{
    QList<HLConfigEvent *> list;
    for (HLConfigEvent *e : HLConfigEventsCtl::fromRoot(&cfg)->events()) {
        // Event types are told apart by address, which works because each type is one shared
        // object.
        if (&e->type() == &HLConfigSysEvents::evtTypeRunning())
            list << e;
    }
    return list;
}

// The source kind of a channel key ("dev", "framesel", "proc", "event").
QString sourceKind(const HLConfigChannel *ch)
{
    // The kind is the second part between underscores: "ch_framesel_1_chinst_x" gives "framesel".
    // A key without an underscore gives an empty string.
    return ch->configKey().section(QLatin1Char('_'), 1, 1);
}
} // namespace

class TestExecCtl : public QObject
{
    Q_OBJECT
private slots:
    // Runs after a failed test as well, so work left pending by an early return does not reach the
    // next one.
    void cleanup() { TstChGraph::flush(); }

    void sessionRunEvent()
    {
        HLConfig cfg;
        AcqError err;
        // The document holds only the flag and no events module, so the event has to be made from
        // the flag alone.
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true}}})"), err);
        QVERIFY(err.isSuccess());
        HLConfigSysEvents *sys = HLConfigExecCtl::fromRoot(&cfg)->sysEvents();
        QVERIFY(sys->sessionRunEventEnabled());
        QCOMPARE(sessionEvents(cfg).size(), 1);
        HLConfigEvent *event = sessionEvents(cfg).first();
        QCOMPARE(event->instanceId().value(), qint64(1));
        QCOMPARE(event->displayName(), QStringLiteral("Experiment session is running"));
        // Ownership is checked against the same sys pointer after the reloads below, so that
        // object must survive a load.
        QCOMPARE(event->owner(), sys);

        // Saved with the event in the events module, loaded twice: still one event, still owned.
        event->setCustomName(QStringLiteral("Run"));
        const QJsonObject saved = AxwTest::saved(cfg);
        for (int i = 0; i < 2; ++i) {
            // Loading into the same configuration is deliberate: the flag and the stored event
            // both describe one event, and a second one would show up in the size check.
            cfg.load(saved, err);
            QVERIFY(err.isSuccess());
            TstChGraph::flush();
            QCOMPARE(sessionEvents(cfg).size(), 1);
            QCOMPARE(sessionEvents(cfg).first()->customName(), QStringLiteral("Run"));
            QCOMPARE(sessionEvents(cfg).first()->owner(), sys);
        }
        QCOMPARE(AxwTest::saved(cfg), saved);

        // Off and on again: the event comes back with the name it had.
        sys->setSessionRunEnabled(false);
        QVERIFY(sessionEvents(cfg).isEmpty());
        // While the event is off this object holds the flag alone; the remembered name is not
        // written here.
        QCOMPARE(AxwTest::saved(cfg).value("ConfigExecCtl").toObject().value("Events").toObject(),
                 AxwTest::parseJson(R"({"SessionRunEn": false})"));
        sys->setSessionRunEnabled(true);
        QCOMPARE(sessionEvents(cfg).size(), 1);
        QCOMPARE(sessionEvents(cfg).first()->customName(), QStringLiteral("Run"));
        // The event returns under its old number too, so references built on its key can still
        // match.
        QCOMPARE(sessionEvents(cfg).first()->instanceId().value(), qint64(1));
    }

    // A document without the exec module must bring its settings back to their defaults, not leave
    // those of the previous load.
    void scriptWithoutModule()
    {
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true},
            "Stop": {"Request": {"Input": {"Ref": {"TypeKey": "ManualSingle", "ChannelPtr": {"ChKey": "x"}}}}}}})"),
                 err);
        QCOMPARE(sessionEvents(cfg).size(), 1);
        cfg.load(AxwTest::parseJson(R"({"Version": 2})"), err);
        QVERIFY(err.isSuccess());
        TstChGraph::flush();
        HLConfigExecCtl *exec = HLConfigExecCtl::fromRoot(&cfg);
        QVERIFY(exec->stopRequestInput()->channels().isEmpty());
        QVERIFY(!exec->sysEvents()->sessionRunEventEnabled());
        QVERIFY(sessionEvents(cfg).isEmpty());
        // The events module must be empty as a whole, which also rules out the event staying
        // behind under another type.
        QVERIFY(HLConfigEventsCtl::fromRoot(&cfg)->events().isEmpty());
    }

    void stopRequestOffersEventChannels()
    {
        HLConfig cfg;
        HLConfigExecCtl *exec = HLConfigExecCtl::fromRoot(&cfg);
        exec->sysEvents()->setSessionRunEnabled(true);
        TstChGraph::flush();
        HLConfigChannel *run = sessionEvents(cfg).first()->channelSource()->channels().first();
        HLConfigInputSingleChannel *input = exec->stopRequestInput();
        QVERIFY(input->candidatesRef()->contains(run));
        // The key comes from the first configuration but is resolved in the second. That works
        // because the event made there gets the same key.
        const QJsonObject stored{{"Stop", QJsonObject{{"Request", QJsonObject{{"Input", QJsonObject{
            {"Ref", QJsonObject{{"TypeKey", "ManualSingle"}, {"ChannelPtr", QJsonObject{{"ChKey", run->configKey()}}}}}}}}}}},
                                 {"Events", QJsonObject{{"SessionRunEn", true}}}};
        AcqError err;
        HLConfig again;
        again.load(QJsonObject{{"Version", 2}, {"ConfigExecCtl", stored}}, err);
        TstChGraph::flush();
        // The event's channel exists only once the flag has been applied, so one resolved channel
        // shows that the reference finds it within the same load.
        QCOMPARE(HLConfigExecCtl::fromRoot(&again)->stopRequestInput()->channels().size(), 1);
        QCOMPARE(AxwTest::saved(again).value("ConfigExecCtl").toObject(), stored);
    }
};

AXW_TEST_CLASS(TestExecCtl)

// The channels module gathers every source of a whole script in its order, before and after a reload.
class TestScriptChannelOrder : public QObject
{
    Q_OBJECT
private slots:
    // The plugin families are shared by the whole process, so the kinds go in before each test and
    // cleanup() removes them.
    void init()
    {
        tstRegisterChTypes();
        HLPluginFamily<HLFrameSelectorPlugin>::instance().add(tstSelectorKind());
        HLPluginFamily<HLProcChModulePlugin>::instance().add(tstModuleKind());
    }
    void cleanup()
    {
        HLPluginFamily<HLFrameSelectorPlugin>::instance().remove(tstSelectorKind());
        HLPluginFamily<HLProcChModulePlugin>::instance().remove(tstModuleKind());
        TstChGraph::flush();
    }

    void allSourcesInModuleOrder()
    {
        HLConfig cfg;
        AcqError err;
        // Made in the reverse of the order the channels module keeps.
        HLConfigExecCtl::fromRoot(&cfg)->sysEvents()->setSessionRunEnabled(true);
        auto *module = static_cast<TstModule *>(tstModuleKind().createConfig(&cfg));
        HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(module, err);
        TstSelector *selector = addSelector(cfg);
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
        devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
        // The module's reference names crate C1, which is added just before it.
        HLConfigDevice *dev = devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 3, "A"), err);
        QVERIFY(err.isSuccess());
        auto *adc = static_cast<Acq::MBX310Config *>(dev->devConfig().data())->mbx310AdcConfig();
        // The enabled converter channels are what gives the script its "dev" channels.
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(1, true);
        QVERIFY(selector);
        selector->selectAll();
        module->selectAll();
        TstChGraph::flush();

        HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(&cfg);
        QStringList kinds;
        QStringList keys;
        // Adds a kind only when it differs from the last one, so dev, dev, framesel becomes dev,
        // framesel. A kind split into two groups would appear twice and fail the comparison, which
        // therefore checks grouping as well as order.
        for (HLConfigChannel *ch : channels->channels()) {
            if (kinds.isEmpty() || kinds.last() != sourceKind(ch))
                kinds << sourceKind(ch);
            keys << ch->configKey();
        }
        QCOMPARE(kinds, QStringList({"dev", "framesel", "proc", "event"}));
        QCOMPARE(channels->allChannelsRef()->channels(), channels->channels());

        // The saved script loads to the same channels in the same order.
        HLConfig again;
        again.load(AxwTest::saved(cfg), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        TstChGraph::flush();
        QStringList loadedKeys;
        for (HLConfigChannel *ch : HLConfigChannelsCtl::fromRoot(&again)->channels())
            loadedKeys << ch->configKey();
        // Keys are compared because the two configurations hold different channel objects.
        QCOMPARE(loadedKeys, keys);
    }
};

AXW_TEST_CLASS(TestScriptChannelOrder)
#include "tst_execctl.moc"
