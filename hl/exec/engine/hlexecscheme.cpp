/*
 * Builds the graph of data sources and consumers for a session and leads it through its run.
 * During create, sources are entered in the context under their channel keys, and consumers then
 * find them there by key. The run goes through start, finishRequest, finishWait, stopRequest and
 * stopWait in that order, with most steps passed on to the objects in m_objects in list order.
 * Device sources come from hook methods that yield nothing here, so the scheme itself is
 * independent of where the data comes from.
 */
#include "hl/exec/engine/hlexecscheme.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecctl.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/engine/hlframeselector.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

HLExecSchemeObject::~HLExecSchemeObject() = default;
// The empty defaults let an object override just the phases it takes part in.
void HLExecSchemeObject::preCreate(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) {}
void HLExecSchemeObject::create(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) {}
void HLExecSchemeObject::postCreate(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) {}
void HLExecSchemeObject::start(HLExecSessionInfo *) {}
void HLExecSchemeObject::finishRequest(HLRelTime) {}
// True by default, so an object with no work left over after the finish request does not hold up
// waitObjectsFinished.
bool HLExecSchemeObject::isFinished() const
{
    return true;
}
void HLExecSchemeObject::finish(HLExecSessionInfo *) {}
void HLExecSchemeObject::stop(HLExecSessionInfo *) {}

HLExecSchemeCreateCtx::HLExecSchemeCreateCtx() = default;
HLExecSchemeCreateCtx::~HLExecSchemeCreateCtx() = default;

HLExecScheme::HLExecScheme(QObject *parent)
    : QObject(parent)
    , m_bgLauncher(new HLBgTaskLauncher(this))
    , m_errorTracker(new HLErrorStdTracker(this))
    , m_ctl(new HLExecCtl(this))
    , m_acqTracker(new HLExecAcqTracker(this))
{
    // The static makes the registration run once per process. The type has to be known to the
    // meta-object system for createFinished to carry it through a queued connection.
    static const int ctxType = qRegisterMetaType<QSharedPointer<HLExecSchemeCreateCtx>>(
        "QSharedPointer<HLExecSchemeCreateCtx>");
    Q_UNUSED(ctxType)
    HLRelTime::registerMetaType();
    // List order is call order in every phase, so the control object is started ahead of the
    // tracker. setStorage and setRemoteCtl look up the tracker's position and need it to be in the
    // list already.
    m_objects << m_ctl << m_acqTracker;
}

HLExecScheme::~HLExecScheme() = default;

// The parent given to channel connectors, frame selectors and processing modules; event channels
// are parented to the scheme directly.
QObject *HLExecScheme::objectsParent()
{
    return this;
}

// A null source makes createDeviceSources leave out the device's channels of this kind. The same
// holds for the counter and sync-mark hooks below.
HLChannelsDataSource *HLExecScheme::dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return nullptr;
}

HLChannelsDataSource *HLExecScheme::cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return nullptr;
}

HLChannelsDataSource *HLExecScheme::syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return nullptr;
}

bool HLExecScheme::connectChannelConsumer(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QString &channelKey,
                                          const HLMapIndex &key, HLChannelDataConsumer *consumer)
{
    // False means that the consumer was not registered and will get no data from this channel:
    // there is no context, the key has no source, or its entry has no connector.
    if (!ctx)
        return false;
    const auto it = ctx->channels.constFind(channelKey);
    if (it == ctx->channels.constEnd() || !it.value()->connector)
        return false;
    // Two different numbers go in here: the entry's index picks the channel within its source,
    // while key is the consumer's own label for the channel, such as the entry number in
    // HLEventSelector.
    it.value()->connector->addConsumer(it.value()->index, key, consumer);
    return true;
}

bool HLExecScheme::connectChannelConsumer(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                          const HLConfigChannel *channel, const HLMapIndex &key,
                                          HLChannelDataConsumer *consumer)
{
    return channel && connectChannelConsumer(ctx, channel->configKey(), key, consumer);
}

void HLExecScheme::disconnectChannelConsumer(const HLChannelDataConsumer *consumer)
{
    // Needs no context, because the scheme keeps its own list of connectors. The QPointers turn
    // null when a connector is deleted, so such entries are skipped.
    for (const QPointer<HLChannelDataConnector> &connector : qAsConst(m_connectors)) {
        if (connector)
            connector->removeConsumer(consumer);
    }
}

bool HLExecScheme::connectEventTarget(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QString &eventKey,
                                      HLEventDetector *target)
{
    if (!ctx)
        return false;
    // Targets are found by the event's instance key, not by a channel key. They are filled in by
    // createEventChannels, so a call from preCreate finds none, while one from create does.
    HLEventChannel *channel = ctx->eventTargets.value(eventKey);
    if (!channel)
        return false;
    channel->connectDetector(target);
    return true;
}

void HLExecScheme::addChannelSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const HLConfigChannel *channel,
                                    HLChannelsDataSource *source, int index)
{
    // A null channel is ignored, which createEventChannels relies on for an event that has no
    // channel.
    if (channel)
        addChannelSource(ctx, channel->configKey(), source, index);
}

void HLExecScheme::addChannelSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QString &channelKey,
                                    HLChannelsDataSource *source, int index)
{
    // Has to be read before the binding is built, since the binding is handed ctx->connectors and
    // may enter the source there. Several channels of one source share a connector, and this check
    // keeps it from being listed once per channel.
    const bool known = ctx->connectors.contains(source);
    const HLChannelSourceBinding binding(index, source, ctx->connectors, objectsParent());
    if (!known)
        m_connectors.append(binding.connector());
    auto entry = std::make_shared<HLExecSchemeCreateCtx::ChannelEntry>();
    entry->connector = binding.connector();
    entry->index = index;
    ctx->channels.insert(channelKey, entry);
}

void HLExecScheme::create(HLConfig *config, const HLExecMode &execMode,
                          const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    // Just the address is kept, so the mode object must live as long as the scheme uses it.
    m_execMode = &execMode;
    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->preCreate(this, ctx, config);
    // Has to be done before createFinished is emitted at the end, as that signal is what calls the
    // UI's init.
    connectExecUi();

    // Every source exists before the first consumer registers.
    createDeviceSources(ctx, config);
    createEventChannels(ctx, config);
    const QList<HLConfigFrameSelector *> selectors = createFrameSelectors(ctx, config);
    // This can append module objects to m_objects. They therefore get create and postCreate from
    // the loops below, but no preCreate, which has already run.
    const QList<HLConfigProcChModule *> modules = createProcModules(ctx, config);

    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->create(this, ctx, config);
    for (HLConfigFrameSelector *selectorConfig : selectors) {
        // The list holds every configured selector, including those for which none could be
        // created, so the lookup may give null.
        HLFrameSelector *selector = ctx->frameSelectors.value(selectorConfig);
        if (!selector)
            continue;
        const int n = selectorConfig->inChannelsCount();
        // The input number becomes the key index, by which the selector can tell its inputs apart.
        // Inputs whose channel has no source are left unconnected without an error.
        for (int j = 0; j < n; ++j)
            connectChannelConsumer(ctx, selectorConfig->inChannel(j), HLMapIndex(j, 0, 0), selector);
    }
    // Modules connect their inputs once all outputs of all modules are registered, so one module
    // can read another's output whatever their order in the configuration.
    for (HLConfigProcChModule *moduleConfig : modules) {
        if (HLProcChModule *module = ctx->procModules.value(moduleConfig))
            module->connectInputs(ctx, this, moduleConfig);
    }
    onConsumersConnected(ctx, config);
    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->postCreate(this, ctx, config);
    onCreateFinished(ctx, config);
    emit createFinished(this, ctx, config);
}

void HLExecScheme::connectExecUi()
{
    QObject *ui = execUi();
    if (!ui)
        return;
    // The UI is known here just as a QObject, so its slots are matched by name and signature at
    // run time. Renaming a slot or changing its parameters still compiles but breaks the
    // connection, with no more than a runtime warning.
    connect(this, SIGNAL(createFinished(HLExecScheme*,QSharedPointer<HLExecSchemeCreateCtx>,const HLConfig*)), ui,
            SLOT(init(HLExecScheme*,QSharedPointer<HLExecSchemeCreateCtx>,const HLConfig*)));
    connect(this, SIGNAL(started(HLExecScheme*,const HLExecSessionInfo*)), ui,
            SLOT(start(HLExecScheme*,const HLExecSessionInfo*)));
    connect(this, SIGNAL(stopped(HLExecScheme*)), ui, SLOT(stop(HLExecScheme*)));
}

void HLExecScheme::createDeviceSources(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(config);
    if (!devices)
        return;
    // Digital-input, counter and sync-mark channels are numbered in configuration order. Counters and marks take
    // their place among the enabled ones, as the receiver sends their blocks: a counter still enabled but no
    // longer available (its mezzanine gone), or a mark type received that the crate does not make, keeps its
    // place and binds nothing.
    const auto addCounted = [&](HLChannelsDataSource *src, const auto &channels, bool unavailableKeepPlace) {
        // Example with enabled channels A, B and C, where B is unavailable: with
        // unavailableKeepPlace A gets 0 and C gets 2, without it C gets 1. Disabled channels take
        // no number in either case.
        int i = 0;
        for (HLConfigChannel *channel : channels) {
            if (channel->isAvailable() && channel->isEnabled())
                addChannelSource(ctx, channel, src, i++);
            else if (unavailableKeepPlace && channel->isEnabled())
                ++i;
        }
    };
    const QList<HLConfigDevice *> enabled = devices->enabledDevices();
    for (HLConfigDevice *device : enabled) {
        // Updated before the sources are made and before adcChIdx is asked for the channel indexes
        // below.
        if (device->devConfig())
            device->devConfig()->update();
        if (!createDeviceCtx(ctx, device))
            continue;
        // Sources are requested just for kinds with an enabled channel, here and for the three
        // kinds below.
        if (device->enabledChannelsCount(HLDeviceChannelKindId::Adc) > 0) {
            if (HLChannelsDataSource *src = adcSource(ctx, device)) {
                ctx->adcSources.insert(device, src);
                const Acq::DevAdcConfig *adc = device->devConfig() ? device->devConfig()->adcConfig() : nullptr;
                for (HLConfigChannelAdc *channel : device->channelsOf<HLConfigChannelAdc>()) {
                    // ADC channels are not counted like the others: their index comes from the
                    // device configuration. With no ADC configuration it is -1, and the channel is
                    // not bound.
                    const int index = adc ? adc->adcChIdx(channel->chNumber()) : -1;
                    if (index >= 0 && channel->isAvailable() && channel->isEnabled())
                        addChannelSource(ctx, channel, src, index);
                }
            }
        }
        if (device->enabledChannelsCount(HLDeviceChannelKindId::DigIn) > 0) {
            if (HLChannelsDataSource *src = dinSource(ctx, device))
                addCounted(src, device->channelsOf<HLConfigChannelDigIn>(), false);
        }
        if (device->enabledChannelsCount(HLDeviceChannelKindId::CntrIn) > 0) {
            if (HLChannelsDataSource *src = cntrSource(ctx, device))
                addCounted(src, device->channelsOf<HLConfigChannelCntrIn>(), true);
        }
        if (device->enabledChannelsCount(HLDeviceChannelKindId::SyncMarks) > 0) {
            if (HLChannelsDataSource *src = syncMarksSource(ctx, device))
                addCounted(src, device->channelsOf<HLConfigChannelSyncMarks>(), true);
        }
    }
}

void HLExecScheme::createEventChannels(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    HLConfigEventsCtl *events = HLConfigEventsCtl::fromRoot(config);
    if (!events)
        return;
    const QList<HLConfigEvent *> list = events->events();
    for (HLConfigEvent *event : list) {
        auto *channel = new HLEventChannel(this);
        // Each event has a source of its own with a single channel, hence index 0. If the event
        // has no channel, value(0) is null and nothing is registered for consumers, but the event
        // can still be driven through eventTargets.
        addChannelSource(ctx, event->channelSource()->channels().value(0), channel, 0);
        ctx->eventTargets.insert(event->instanceKey(), channel);
    }
}

QList<HLConfigFrameSelector *> HLExecScheme::createFrameSelectors(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                                  HLConfig *config)
{
    HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(config);
    if (!selectors)
        return {};
    // The full list is returned, so that create can connect the inputs later, when the sources of
    // the modules exist too.
    const QList<HLConfigFrameSelector *> list = selectors->selectors();
    for (HLConfigFrameSelector *selectorConfig : list) {
        HLFrameSelector *selector = HLFrameSelector::createSelector(selectorConfig);
        if (!selector)
            continue;
        selector->setParent(objectsParent());
        const QList<HLFrameSelectorChannel *> &outputs = selector->channels();
        for (int b = 0; b < outputs.size(); ++b) {
            // Output b belongs to input b: the configured output channel is looked up from the
            // input channel at the same position. A missing output or channel leaves that position
            // without a source.
            HLConfigChannel *out = HLFrameSelector::outChannelFor(selectorConfig, selectorConfig->inChannel(b));
            if (outputs.at(b) && out)
                addChannelSource(ctx, out, outputs.at(b), 0);
        }
        ctx->frameSelectors.insert(selectorConfig, selector);
    }
    return list;
}

QList<HLConfigProcChModule *> HLExecScheme::createProcModules(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                             HLConfig *config)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(config);
    if (!modules)
        return {};
    const QList<HLConfigProcChModule *> list = modules->modules();
    for (HLConfigProcChModule *moduleConfig : list) {
        HLProcChModule *module = HLProcChModule::createModule(moduleConfig);
        if (!module)
            continue;
        module->setParent(objectsParent());
        const QList<HLConfigChannel *> &outputs = moduleConfig->channelsSource()->channels();
        for (HLConfigChannel *channel : outputs) {
            // Set back to 0 for each channel, so an index used for one output cannot carry over to
            // the next.
            int index = 0;
            if (HLChannelsDataSource *source = module->outputSource(moduleConfig, channel, index))
                addChannelSource(ctx, channel, source, index);
        }
        ctx->procModules.insert(moduleConfig, module);
        // Appended at the end of the list, so in each later phase the module's object is called
        // after the control object and the tracker.
        if (HLExecSchemeObject *object = module->schemeObject())
            addObject(object);
    }
    return list;
}

void HLExecScheme::create(HLConfig *config, const HLExecMode &execMode)
{
    create(config, execMode, QSharedPointer<HLExecSchemeCreateCtx>::create());
}

void HLExecScheme::setErrorTracker(HLErrorStdTracker *tracker)
{
    // Null is refused, so a call cannot leave the scheme without a tracker. Passing the current
    // one returns early too, as it would otherwise be deleted and then stored.
    if (!tracker || tracker == m_errorTracker)
        return;
    // Deletes the old tracker just when the scheme is its parent, as with the one made in the
    // constructor. The new one is not reparented, so its owner stays responsible for it.
    if (m_errorTracker && m_errorTracker->parent() == this)
        delete m_errorTracker;
    m_errorTracker = tracker;
}

void HLExecScheme::addObject(HLExecSchemeObject *object)
{
    // Duplicates are ignored, because an object listed twice would be called twice in each phase.
    if (object && !m_objects.contains(object))
        m_objects.append(object);
}

void HLExecScheme::setStorage(HLExecSchemeObject *storage)
{
    m_storage = storage;
    // Goes directly behind the tracker, ahead of module objects and of a remote control set
    // earlier. Together with setRemoteCtl this gives tracker, storage, remote control, whichever
    // of the two is called first.
    m_objects.insert(m_objects.indexOf(m_acqTracker) + 1, storage);
}

void HLExecScheme::setRemoteCtl(HLExecSchemeObject *remoteCtl)
{
    m_remoteCtl = remoteCtl;
    m_objects.insert(m_objects.indexOf(m_storage ? m_storage : m_acqTracker) + 1, remoteCtl);
}

// When the mode controls devices, times are resolved against the start moment that the tracker
// fixes on the first block. Otherwise they come from the session info.
HLTimeResolver *HLExecScheme::timeResolver() const
{
    if (m_execMode && m_execMode->controlsDevices())
        return m_acqTracker->sessionTimeResolver();
    return sessionTimeResolver();
}

HLTimeResolver *HLExecScheme::execTimeResolver() const
{
    return m_acqTracker->sessionTimeResolver();
}

HLTimeResolver *HLExecScheme::sessionTimeResolver() const
{
    if (m_sessionInfo)
        return &m_sessionInfo->timeResolver();
    // Before start there is no session info, and the shared current-moment resolver stands in, so
    // callers always get a usable pointer.
    return &HLCurrentMomentTimeResolver::instance();
}

void HLExecScheme::start(HLExecSessionInfo *sessionInfo)
{
    // Stored first, so that sessionTimeResolver already answers for this session while the objects
    // start. The scheme keeps the pointer after stopWait as well, so the session info has to
    // outlive its use here.
    m_sessionInfo = sessionInfo;
    if (m_execMode && m_execMode->controlsDevices())
        sessionInfo->start();
    onStart(sessionInfo);
    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->start(sessionInfo);
    // Comes after the objects' start, so that tasks they have queued by then are launched too.
    // Listeners of started are told last.
    m_bgLauncher->startQueued();
    emit started(this, sessionInfo);
}

void HLExecScheme::finishRequest()
{
    // Before the first block has arrived the tracker's time is 0, so the finish is then requested
    // at 0.
    finishRequestAt(m_acqTracker->currentTime());
}

void HLExecScheme::finishRequestAt(HLRelTime finishTime)
{
    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->finishRequest(finishTime);
    // Emitted after the objects have been told. HLExecCtl turns the session-run event off on this
    // signal, by which time the tracker has already recorded the finish.
    emit finishRequested(finishTime);
}

void HLExecScheme::waitObjectsFinished()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Handles events for at least 5 ms even if every object is already finished, so that calls
    // queued by the finish request get a chance to run. Slots of all kinds can run inside these
    // loops, so callers must be ready for state to change meanwhile.
    while (elapsed.elapsed() < 5)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    for (HLExecSchemeObject *object : qAsConst(m_objects)) {
        // There is no time limit: an object that returns false has to become finished through
        // events handled here. Objects are waited for one after another, and an earlier one is not
        // asked again.
        while (!object->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

void HLExecScheme::finishWait()
{
    waitObjectsFinished();
}

void HLExecScheme::stopRequest()
{
    // Waits here as well, so finish is not called on an object before the wait, even when the
    // caller has left out finishWait.
    waitObjectsFinished();
    // The hook runs before the objects' finish, whereas onStopWait runs after their stop, so a
    // subclass wraps the whole shutdown.
    onStopRequest(m_sessionInfo);
    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->finish(m_sessionInfo);
    // Stopped last, so the background tasks have not been told to stop while the objects run their
    // finish.
    m_bgLauncher->stopAll();
}

void HLExecScheme::stopWait()
{
    // Has to come before the objects' stop, so that they do not release anything a background task
    // may still be using.
    m_bgLauncher->waitAll();
    for (HLExecSchemeObject *object : qAsConst(m_objects))
        object->stop(m_sessionInfo);
    onStopWait(m_sessionInfo);
    emit stopped(this);
}

// Called once selectors and modules have their inputs, but before postCreate; the place for a
// subclass to add consumers of its own.
void HLExecScheme::onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) {}
// Runs before any object's start, with the session info already stored.
void HLExecScheme::onStart(HLExecSessionInfo *) {}
void HLExecScheme::onStopRequest(HLExecSessionInfo *) {}
void HLExecScheme::onStopWait(HLExecSessionInfo *) {}
