/*
 * Builds an execution scheme from a small configuration and checks which run-time parts come out,
 * how they are wired and in what order they receive data. Script fills the configuration,
 * BuildScheme supplies the device sources and hooks, and the Rt classes are made by factories that
 * initTestCase() attaches to the registered kinds, so this registration has to come before a
 * scheme is created. Recorders, selector channels and module instances append a name to the shared
 * g_log when a block reaches them; init() empties that list before each test. Tests inspect the
 * creation context, or emit a block from the ADC source and compare the log.
 */
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/engine/hlframeselector.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestpipelinedevice.h"
#include "tests/common/axwtestprockinds.h"

#include <memory>

namespace {
// Who received a block, in delivery order.
QStringList g_log;

// Ignores the index and the block and logs just its name, so a delivery sequence can be compared
// as a plain list of strings.
class Recorder final : public HLChannelDataConsumer
{
public:
    explicit Recorder(const QString &name)
        : m_name(name)
    {}
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override { g_log << m_name; }

private:
    QString m_name;
};

// Takes part in the scheme's creation sequence and hooks up its recorder during create(). With a
// null channel it still counts as a scheme object but registers no consumer, which is how RtModule
// uses it.
class RecObject final : public HLExecSchemeObject
{
public:
    RecObject(const QString &name, HLConfigChannel *channel)
        : recorder(name)
        , m_channel(channel)
    {}
    void create(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *) override
    {
        if (m_channel)
            scheme->connectChannelConsumer(ctx, m_channel, HLMapIndex(), &recorder);
    }
    Recorder recorder;

private:
    HLConfigChannel *m_channel;
};

class RtSelectorChannel final : public HLFrameSelectorChannel
{
public:
    void processFrameData(const HLChannelDataConstPtr &block) override
    {
        // Logged before forwarding, so this entry cannot land behind one that a consumer of the
        // output writes during sendData().
        g_log << QStringLiteral("selector");
        sendData(block);
    }
    void segmentBreak() override {}
};

class RtSelector final : public HLFrameSelector
{
public:
    // createChannels() is called from this constructor's body, where virtual calls already resolve
    // to this class; from a base constructor the createChannel() override below would not be
    // reached.
    explicit RtSelector(HLConfigFrameSelector *config) { createChannels(config); }
    HLFrameSelectorChannel *createChannel(int, const HLConfigChannelDataFrameDescr &, HLConfigChannel *,
                                          HLConfigChannel *) override
    {
        // The new channel goes to the caller as a raw pointer; this class keeps no reference to
        // it.
        return new RtSelectorChannel;
    }
};

class RtInstance final : public HLProcChModuleChInstance
{
public:
    RtInstance(HLConfigProcChModule *config, const QString &name)
        : HLProcChModuleChInstance(config)
        , m_name(name)
    {}
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        g_log << m_name;
        HLChannelDataConstList out;
        // The emitted list holds one block per output channel, so the same shared block is
        // repeated: with two channels the list is {block, block}.
        for (int i = 0; i < channelCount(); ++i)
            out << block;
        emit chDataReceived(out);
    }

private:
    QString m_name;
};

// Named after its configuration; a module named "with object" takes part in the scheme's sequence.
class RtModule final : public HLProcChModuleInstPerCh
{
public:
    // The name is set in the initializer list because createChInstances() at the end leads to
    // createChannelInstance(), which hands m_name to each instance. The "module object" name stays
    // out of g_log, as that object is made with a null channel.
    explicit RtModule(HLConfigProcChModule *config)
        : m_name(config->customName())
    {
        if (m_name == QLatin1String("with object"))
            m_object = std::make_unique<RecObject>(QStringLiteral("module object"), nullptr);
        createChInstances(config);
    }
    // Null for a module of another name, meaning it adds nothing to the scheme's object list. The
    // module keeps ownership of the object.
    HLExecSchemeObject *schemeObject() override { return m_object.get(); }
    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int, HLConfigChannel *,
                                                    const QList<HLConfigChannel *> &) override
    {
        return new RtInstance(config, m_name);
    }

private:
    QString m_name;
    std::unique_ptr<RecObject> m_object;
};

// The execution UI: records its calls and registers its consumer once the scheme is built.
class TstExecUi : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    // While this is null, init() records the call but registers no consumer.
    HLConfigChannel *channel = nullptr;
    Recorder recorder{QStringLiteral("ui")};

public slots:
    // The scheme gets the UI as a bare QObject from execUi(), and this class implements no other
    // interface, so its slots can be reached only through Qt's meta-object system. Renaming a slot
    // or changing its parameter types would therefore not show up as a compile error.
    void init(HLExecScheme *scheme, QSharedPointer<HLExecSchemeCreateCtx> ctx, const HLConfig *)
    {
        calls << QStringLiteral("init");
        if (channel)
            scheme->connectChannelConsumer(ctx, channel, HLMapIndex(), &recorder);
    }
    void start(HLExecScheme *, const HLExecSessionInfo *) { calls << QStringLiteral("start"); }
    void stop(HLExecScheme *) { calls << QStringLiteral("stop"); }
};

// Device sources of enabled channel counts; none in a data view. Device generators register after the
// selectors' and modules' inputs.
class BuildScheme final : public HLExecScheme
{
public:
    // With dataView set, adcSource() and dinSource() return null, while device contexts are still
    // accepted and recorded.
    explicit BuildScheme(bool dataView)
        : m_dataView(dataView)
    {}
    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *device) override
    {
        // Keeps the devices in call order; a disabled device that got this far would show up as an
        // extra entry.
        deviceCtxs << device;
        return true;
    }
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *device) override
    {
        if (m_dataView)
            return nullptr;
        // The cast relies on the scheme passing the configuration device itself as the QObject.
        auto *dev = static_cast<const HLConfigDevice *>(device);
        // Sized by enabled channels, not by all channels: ADC 2, 5 and 7 give a source of 3. The
        // scheme is the Qt parent and deletes the source; the adc member just remembers the latest
        // one, which is enough with a single enabled device.
        return adc = new HLChannelsDataSource(dev->enabledChannelsCount(HLDeviceChannelKindId::Adc), this);
    }
    HLChannelsDataSource *dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *device) override
    {
        if (m_dataView)
            return nullptr;
        auto *dev = static_cast<const HLConfigDevice *>(device);
        return din = new HLChannelsDataSource(dev->enabledChannelsCount(HLDeviceChannelKindId::DigIn), this);
    }
    QObject *execUi() override { return &ui; }

    QList<const QObject *> deviceCtxs;
    // Non-owning, and null until the matching source has been created, so a test can tell whether
    // creation happened.
    HLChannelsDataSource *adc = nullptr;
    HLChannelsDataSource *din = nullptr;
    HLConfigChannel *generatorChannel = nullptr;
    Recorder generator{QStringLiteral("generator")};
    TstExecUi ui;

protected:
    // Registers the generator's recorder at the point in the build where a device generator would
    // join; a null generatorChannel leaves it out.
    void onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *) override
    {
        if (generatorChannel)
            connectChannelConsumer(ctx, generatorChannel, HLMapIndex(), &generator);
    }
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) override {}

private:
    bool m_dataView;
};

// Device A (ADC 2, 5, 7 and digital inputs 1, 3 enabled), device B disabled, one event, a frame selector
// over A's ADC 5 and two modules on it, the first with a scheme object.
struct Script
{
    // Order matters: the devices and their channels exist before the selector and modules pick ADC
    // 5 as input. QVERIFY cannot report from here, since it would merely return from the
    // constructor, so the outcome goes into ok and each test checks that first.
    Script()
    {
        AcqError err;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        a = devices->addDevice(&kind(), TestModel::DevicePlugin::makeRef(QStringLiteral("A")), err);
        b = devices->addDevice(&kind(), TestModel::DevicePlugin::makeRef(QStringLiteral("B")), err);
        for (HLConfigDevice *d : {a, b}) {
            auto *dc = static_cast<TestModel::Config *>(d->devConfig().data());
            // Device B gets all its channels enabled through the d == b term. When its channels
            // later have no source, the reason is the disabled device and not a disabled channel.
            for (int ch = 0; ch < 8; ++ch)
                dc->adc().adcSetChEnabled(ch, d == b || ch == 2 || ch == 5 || ch == 7);
            // The odd numbers of 0 to 3 are enabled on A, so digital inputs 1 and 3.
            for (int ch = 0; ch < 4; ++ch)
                dc->inDig().inDigSetChEnabled(ch, d == b || ch % 2 == 1);
        }
        b->setEnabled(false);

        event = new HLConfigEvent(&cfg, tstEdgeType());
        HLConfigEventsCtl::fromRoot(&cfg)->insertObject(event, err);

        selector = addSelector(cfg);
        tstSelectInputs(selector->input(), {adcA(5)});
        // The insertion order is also the order in which the two modules are expected to receive
        // data.
        for (const char *name : {"with object", "plain"}) {
            auto *m = static_cast<TstModule *>(tstModuleKind().createConfig(&cfg));
            m->setCustomName(QLatin1String(name));
            HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(m, err);
            tstSelectInputs(m->input(), {adcA(5)});
            modules << m;
        }
        TstChGraph::flush();
        // Evaluated after flush(), so the input counts of the selector and of the second module
        // are taken from the updated channel graph.
        ok = err.isSuccess() && selector->inChannelsCount() == 1 && modules.at(1)->input()->channels().size() == 1;
    }
    static const TestModel::DevicePlugin &kind()
    {
        // One instance serves all tests and lives until the program ends, so the plugin registered
        // in initTestCase() is the same object that cleanupTestCase() removes.
        static const TestModel::DevicePlugin k;
        return k;
    }
    // The number counts disabled channels too: adcA(3) is a valid channel although it is disabled.
    HLConfigChannel *adcA(int ch) const { return a->channelsOf<HLConfigChannelAdc>().at(ch); }
    // Null means the scheme registered no source for the channel. The returned pointer belongs to
    // the context and must not be used after it.
    const HLExecSchemeCreateCtx::ChannelEntry *entry(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                     const HLConfigChannel *ch) const
    {
        const auto it = ctx->channels.constFind(ch->configKey());
        return it == ctx->channels.constEnd() ? nullptr : it.value().get();
    }

    HLConfig cfg;
    HLConfigDevice *a = nullptr;
    HLConfigDevice *b = nullptr;
    HLConfigEvent *event = nullptr;
    TstSelector *selector = nullptr;
    QList<TstModule *> modules;
    bool ok = false;
};
} // namespace

class TestSchemeBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tstRegisterChTypes();
        HLPluginFamily<HLDevicePlugin>::instance().add(Script::kind());
        HLPluginFamily<HLFrameSelectorPlugin>::instance().add(tstSelectorKind());
        HLPluginFamily<HLProcChModulePlugin>::instance().add(tstModuleKind());
        // The hook ties a kind's type id to the factory of its run-time object; the scheme finds
        // RtSelector and RtModule through it.
        HLPluginFamily<HLFrameSelectorPlugin>::instance().attach<HLFrameSelectorRunTimeHook>(
            tstSelectorKind().typeId(), [](HLConfigFrameSelector *c) { return new RtSelector(c); });
        HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleRunTimeHook>(
            tstModuleKind().typeId(), [](HLConfigProcChModule *c) { return new RtModule(c); });
    }
    void cleanupTestCase()
    {
        // Undoes the setup in reverse: the hooks are replaced by empty ones while the kinds are
        // still registered, and the kinds are removed afterwards.
        HLPluginFamily<HLFrameSelectorPlugin>::instance().attach<HLFrameSelectorRunTimeHook>(tstSelectorKind().typeId(),
                                                                                          {});
        HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleRunTimeHook>(tstModuleKind().typeId(), {});
        HLPluginFamily<HLProcChModulePlugin>::instance().remove(tstModuleKind());
        HLPluginFamily<HLFrameSelectorPlugin>::instance().remove(tstSelectorKind());
        HLPluginFamily<HLDevicePlugin>::instance().remove(Script::kind());
    }
    void init() { g_log.clear(); }
    void cleanup() { TstChGraph::flush(); }

    void buildsEveryPartOfTheScript()
    {
        Script s;
        QVERIFY(s.ok);
        BuildScheme scheme(false);
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        // The context is created by the test and passed in, so its maps can be examined once
        // create() has returned.
        scheme.create(&s.cfg, HLExecModes::devAcq(), ctx);

        // Devices: only the enabled one, its ADC channels by position among the enabled ones.
        QCOMPARE(scheme.deviceCtxs, QList<const QObject *>({s.a}));
        QCOMPARE(ctx->adcSources.keys(), QList<const QObject *>({s.a}));
        QVERIFY(scheme.adc);
        for (int ch : {2, 5, 7}) {
            QVERIFY(s.entry(ctx, s.adcA(ch)));
            QCOMPARE(s.entry(ctx, s.adcA(ch))->connector->source(), scheme.adc);
        }
        // The index is the position among enabled channels, which is also the block's place in the
        // source's list: 2, 5, 7 become 0, 1, 2.
        QCOMPARE(s.entry(ctx, s.adcA(2))->index, 0);
        QCOMPARE(s.entry(ctx, s.adcA(5))->index, 1);
        QCOMPARE(s.entry(ctx, s.adcA(7))->index, 2);
        QVERIFY(!s.entry(ctx, s.adcA(3)));
        QCOMPARE(s.entry(ctx, s.a->channelsOf<HLConfigChannelDigIn>().at(1))->index, 0);
        QCOMPARE(s.entry(ctx, s.a->channelsOf<HLConfigChannelDigIn>().at(3))->index, 1);
        Recorder none(QStringLiteral("none"));
        // Connecting to a channel without a source is refused with false, and the recorder stays
        // unconnected.
        QVERIFY(!scheme.connectChannelConsumer(ctx, s.b->channelsOf<HLConfigChannelAdc>().at(0), HLMapIndex(), &none));
        QVERIFY(
            !scheme.connectChannelConsumer(ctx, s.b->channelsOf<HLConfigChannelDigIn>().at(0), HLMapIndex(), &none));

        // The event's run-time channel is the source of its channel.
        HLEventChannel *eventChannel = ctx->eventTargets.value(s.event->instanceKey());
        QVERIFY(eventChannel);
        QCOMPARE(s.entry(ctx, s.event->channelSource()->channels().first())->connector->source(), eventChannel);

        // Selector and modules, parented to the scheme, their outputs sources of their channels.
        HLFrameSelector *selector = ctx->frameSelectors.value(s.selector);
        QVERIFY(selector);
        QCOMPARE(selector->parent(), &scheme);
        QCOMPARE(s.entry(ctx, s.selector->outChannel(0))->connector->source(), selector->channels().first());
        QCOMPARE(ctx->procModules.size(), 2);
        // The cast holds because the attached factory makes an RtModule, which derives from
        // HLProcChModuleInstPerCh.
        auto *first = static_cast<HLProcChModuleInstPerCh *>(ctx->procModules.value(s.modules.at(0)));
        QVERIFY(first);
        QCOMPARE(first->parent(), &scheme);
        const QList<HLConfigChannel *> outputs = s.modules.at(0)->channelsSource()->channels();
        QCOMPARE(outputs.size(), 2);
        // One input channel leads to one instance, and the second output is told apart by index 1
        // on that same source.
        QCOMPARE(s.entry(ctx, outputs.at(1))->connector->source(), first->instances().first());
        QCOMPARE(s.entry(ctx, outputs.at(1))->index, 1);
        // Only the first module has a scheme object; it joins the objects after the built-in ones.
        QCOMPARE(scheme.objects().last(), first->schemeObject());
        // Two built-in objects plus the one from "with object"; "plain" returns null and adds
        // none.
        QCOMPARE(scheme.objects().size(), 3);
    }

    void consumersInDeliveryOrder()
    {
        Script s;
        QVERIFY(s.ok);
        BuildScheme scheme(false);
        // Registered through addObject() before create(), so its own create() runs as part of the
        // build.
        RecObject object(QStringLiteral("object"), s.adcA(5));
        scheme.addObject(&object);
        scheme.generatorChannel = s.adcA(5);
        scheme.ui.channel = s.adcA(5);
        scheme.create(&s.cfg, HLExecModes::devAcq());
        QCOMPARE(scheme.ui.calls, QStringList({"init"}));

        const HLChannelDataConstPtr block(new HLChannelAnalogData(tstMs(0), tstMs(1), 1.0));
        // The list needs a block for each of the three enabled channels. The recorders all listen
        // to ADC 5, the block at index 1, so each name is logged once.
        emit scheme.adc->chDataReceived({block, block, block});
        // The order follows the build: scheme objects, selectors, modules in configuration order,
        // onConsumersConnected(), and last the UI's init().
        QCOMPARE(g_log, QStringList({"object", "selector", "with object", "plain", "generator", "ui"}));

        HLExecSessionInfo session;
        scheme.start(&session);
        scheme.stopRequest();
        scheme.stopWait();
        // The stopRequest() and stopWait() pair results in a single stop call to the UI.
        QCOMPARE(scheme.ui.calls, QStringList({"init", "start", "stop"}));
    }

    void dataViewBuildsNoDeviceSources()
    {
        Script s;
        QVERIFY(s.ok);
        BuildScheme scheme(true);
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&s.cfg, HLExecModes::dataView(), ctx);
        // The device context is still requested in a data view; what is missing is the source, and
        // with it the entry for ADC 5.
        QCOMPARE(scheme.deviceCtxs, QList<const QObject *>({s.a}));
        QVERIFY(ctx->adcSources.isEmpty());
        QVERIFY(!s.entry(ctx, s.adcA(5)));
        QCOMPARE(ctx->eventTargets.size(), 1);
        QCOMPARE(ctx->frameSelectors.size(), 1);
        QCOMPARE(ctx->procModules.size(), 2);
        QVERIFY(s.entry(ctx, s.selector->outChannel(0)));
    }

    void kindsWithoutRunTimeAreSkipped()
    {
        Script s;
        QVERIFY(s.ok);
        auto &modules = HLPluginFamily<HLProcChModulePlugin>::instance();
        // attach() hands back the factory it replaces, kept here so it can be restored.
        const auto make = modules.attach<HLProcChModuleRunTimeHook>(tstModuleKind().typeId(), {});
        BuildScheme scheme(false);
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&s.cfg, HLExecModes::devAcq(), ctx);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // later tests without a module factory.
        modules.attach<HLProcChModuleRunTimeHook>(tstModuleKind().typeId(), make);
        QVERIFY(ctx->procModules.isEmpty());
        QVERIFY(!s.entry(ctx, s.modules.at(0)->channelsSource()->channels().first()));
        // Without a module there is no module object either, which leaves the two built-in ones.
        QCOMPARE(scheme.objects().size(), 2);
        QCOMPARE(ctx->frameSelectors.size(), 1);
    }
};

AXW_TEST_CLASS(TestSchemeBuild)

#include "tst_schemebuild.moc"
