/*
 * Creates and owns one device context per device configuration and hands out their data sources
 * while the scheme is built. The constructor triggers the build; createDeviceCtx() fills
 * m_devices, and the source getters look the contexts up by the address of the configuration
 * object. Once the consumers are connected the contexts are tied to the scheme, and at start they
 * are prepared with the session.
 */
#include "app/experiment/axwexperimentexecscheme.h"

#include "app/axwexperimentconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldevrecvdatasource.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/views/hlexecmode.h"

AXWExperimentExecScheme::AXWExperimentExecScheme(QObject *parent, AXWExperimentConfig *config,
                                                 HLDataviewExecUI *ui, HLErrorStdTracker *errorTracker)
    : AXWExecScheme(parent, config, ui)
{
    // Must come before create(): createDeviceCtx() passes errorTracker() on to the contexts it
    // makes.
    setErrorTracker(errorTracker);
    // Virtual calls made while this constructor runs end in this class's overrides; those of a
    // class derived from it would not be reached.
    create(config->config(), HLExecModes::devAcq(), QSharedPointer<AXWExperimentExecSchemeCtx>::create());
}

AXWExperimentExecScheme::~AXWExperimentExecScheme()
{
    // m_devices owns the contexts; the creation context holds plain pointers to the same objects.
    qDeleteAll(m_devices);
}

QList<HLExecDeviceCtx *> AXWExperimentExecScheme::deviceContexts() const
{
    return m_devices.values();
}

bool AXWExperimentExecScheme::createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                              const QObject *deviceConfig)
{
    // A null pointer or an object of another type fails the cast and is refused without a change
    // to m_devices.
    auto *device = const_cast<HLConfigDevice *>(qobject_cast<const HLConfigDevice *>(deviceConfig));
    if (!device)
        return false;
    auto *deviceCtx = new HLExecDeviceCtx(device, errorTracker(), acqTracker(), nullptr);
    // A second call for the same configuration replaces its context. For a new key value() gives
    // null, which delete accepts.
    delete m_devices.value(deviceConfig);
    m_devices.insert(deviceConfig, deviceCtx);
    if (auto *own = dynamic_cast<AXWExperimentExecSchemeCtx *>(ctx.data()))
        own->deviceCtxs.insert(deviceConfig, deviceCtx);
    return true;
}

HLChannelsDataSource *AXWExperimentExecScheme::adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &,
                                                         const QObject *deviceConfig)
{
    // value() adds no entry for an unknown configuration, so the answer is a null source. The
    // three getters below follow the same rule.
    HLExecDeviceCtx *deviceCtx = m_devices.value(deviceConfig);
    return deviceCtx ? deviceCtx->adcSource() : nullptr;
}

HLChannelsDataSource *AXWExperimentExecScheme::dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &,
                                                         const QObject *deviceConfig)
{
    HLExecDeviceCtx *deviceCtx = m_devices.value(deviceConfig);
    return deviceCtx ? deviceCtx->dinSource() : nullptr;
}

HLChannelsDataSource *AXWExperimentExecScheme::cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &,
                                                          const QObject *deviceConfig)
{
    HLExecDeviceCtx *deviceCtx = m_devices.value(deviceConfig);
    return deviceCtx ? deviceCtx->cntrSource() : nullptr;
}

HLChannelsDataSource *AXWExperimentExecScheme::syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &,
                                                               const QObject *deviceConfig)
{
    HLExecDeviceCtx *deviceCtx = m_devices.value(deviceConfig);
    return deviceCtx ? deviceCtx->syncMarksSource() : nullptr;
}

void AXWExperimentExecScheme::onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    for (HLExecDeviceCtx *deviceCtx : qAsConst(m_devices))
        deviceCtx->connectToScheme(this, ctx, config);
}

void AXWExperimentExecScheme::onStart(HLExecSessionInfo *sessionInfo)
{
    for (HLExecDeviceCtx *deviceCtx : qAsConst(m_devices))
        deviceCtx->preStart(sessionInfo);
}
