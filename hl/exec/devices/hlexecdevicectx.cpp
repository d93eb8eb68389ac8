/*
 * Takes one device of a run from closed to acquiring and back, with m_state as the guard between
 * the steps. setDevice hands the device to the receiver, output and frame request parts that the
 * configuration called for, init opens and configures it, and prepare readies the parts; the start
 * calls then act only in the Prepared state. A failure in init, prepare or a start call moves the
 * context to Failed, which turns its later start calls into no-ops while other devices go on.
 * startAll and stopAll work through a list of contexts phase by phase rather than device by
 * device.
 */
#include "hl/exec/devices/hlexecdevicectx.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldeviceframereqgenerator.h"
#include "hl/exec/devices/hldevrecvdatasource.h"
#include "hl/exec/devices/hlexecdeviceinitmodule.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/devices/hloutgenerator.h"

#include <QMutex>
#include <QMutexLocker>

// Passes errors on to the scheme's tracker and keeps the first one of this device, so one device's
// failure never stops the steps of another.
class HLExecDeviceCtx::OwnErrors final : public HLErrorTracker
{
public:
    explicit OwnErrors(HLErrorTracker *shared)
        : m_shared(shared)
    {}
    void addError(QSharedPointer<const HLErrorDescription> err) override
    {
        {
            // The lock covers only this device's own error. It is released before the shared
            // tracker is called, so that call never runs under this mutex. Later errors are still
            // passed on but do not replace the first.
            QMutexLocker lock(&m_mutex);
            m_first.keepFirst(err->error());
        }
        if (m_shared)
            m_shared->addError(err);
    }
    AcqError error() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_first;
    }
    void clear() override
    {
        // Forgets only this device's error; what was already passed to the shared tracker stays
        // there.
        QMutexLocker lock(&m_mutex);
        m_first = AcqError();
    }

private:
    HLErrorTracker *m_shared;
    mutable QMutex m_mutex;
    AcqError m_first;
};

// Builds only the parts that the enabled channels call for, and the other methods take a null part
// as nothing to do. With two DigOut channels enabled and nothing else there is an output generator
// but no receiver, so startAdc starts nothing. m_initModules must exist before the receiver, which
// is given a pointer to it.
HLExecDeviceCtx::HLExecDeviceCtx(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker,
                                 const HLTimeProvider *timeProvider, const HLCancelIndicator *cancel)
    : m_deviceConfig(deviceConfig)
    , m_initModules(new HLExecDeviceInitModules(deviceConfig))
    , m_errorTracker(errorTracker)
    , m_cancel(cancel)
{
    // Every kind of received channel needs the receiver; sync marks alone do not.
    if (deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::Adc) > 0 ||
        deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::DigIn) > 0 ||
        deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::CntrIn) > 0)
        m_recvSource.reset(
            new HLDevRecvDataSource(deviceConfig, m_initModules.get(), errorTracker, timeProvider));
    if (deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::Dac) > 0 ||
        deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::DigOut) > 0)
        m_outGenerator.reset(new HLOutGenerator(deviceConfig, errorTracker));
    if (deviceConfig->hasFrameReqGen())
        m_frameReqGenerator.reset(new HLDeviceFrameReqGenerator(deviceConfig, errorTracker));
}

HLExecDeviceCtx::~HLExecDeviceCtx()
{
    // Whatever still uses the device ends before it is closed.
    m_frameReqGenerator.reset();
    m_outGenerator.reset();
    m_recvSource.reset();
    if (m_device && m_device->isOpened())
        m_device->close();
}

// Setting the same device again keeps the state, so a Ready context stays Ready. A different one
// closes the old device and goes back to DeviceSet, from where init must succeed before prepare
// will act. A null pointer is passed on to the parts as well and leads to NoDevice.
void HLExecDeviceCtx::setDevice(const QSharedPointer<Acq::Device> &device)
{
    if (device == m_device)
        return;
    if (m_device && m_device->isOpened())
        m_device->close();
    m_device = device;
    if (m_recvSource)
        m_recvSource->setDevice(device);
    if (m_outGenerator)
        m_outGenerator->setDevice(device);
    if (m_frameReqGenerator)
        m_frameReqGenerator->setDevice(device);
    // A raw pointer obtained from the device, so it has to be fetched again whenever m_device
    // changes.
    m_syncMarksGen = device ? device->devSyncMarksGen() : nullptr;
    m_state = device ? DeviceSet : NoDevice;
}

void HLExecDeviceCtx::report(const QString &message, const AcqError &err)
{
    if (m_errorTracker)
        m_errorTracker->addErrorMsg(message.arg(displayName(), 0, QLatin1Char(' ')), err);
}

// Without a device this leaves both err and the state untouched. Errors are added with keepFirst,
// so an error that the caller already brought in survives and also makes the context Failed.
void HLExecDeviceCtx::init(AcqError &err)
{
    if (!m_device)
        return;
    AcqError openErr;
    if (!m_device->isOpened())
        m_device->open(openErr);
    if (openErr.isSuccess()) {
        // A separate tracker tells whether this device's modules failed; the shared one may
        // already hold errors of other devices that are being initialised at the same time.
        OwnErrors own(m_errorTracker);
        m_initModules->initDevice(m_device, &own, m_cancel);
        err.keepFirst(own.error());
        const QSharedPointer<Acq::DeviceConfig> cfg = m_deviceConfig->devConfig();
        if (err.isSuccess() && cfg) {
            if (m_outGenerator)
                m_outGenerator->passSignals();
            AcqError cfgErr;
            m_device->configure(cfg, cfgErr);
            if (!cfgErr.isSuccess())
                report(tr("Cannot configure device '%1'"), cfgErr);
            err.keepFirst(cfgErr);
        }
    } else {
        report(tr("Cannot open device '%1'"), openErr);
        err.keepFirst(openErr);
    }
    m_state = err.isSuccess() ? Ready : Failed;
}

// Acts only on a Ready context, so a second call after success or failure does nothing. The steps
// form a chain: a module error skips the receiver and a receiver error skips the output, so at
// most one of the two messages below is reported.
void HLExecDeviceCtx::prepare()
{
    if (m_state != Ready)
        return;
    OwnErrors own(m_errorTracker);
    m_initModules->preStart(m_device, &own, m_cancel);
    AcqError err = own.error();
    if (err.isSuccess() && m_recvSource) {
        m_recvSource->prepare(err);
        if (!err.isSuccess())
            report(tr("Cannot prestart ADC for device '%1'"), err);
    }
    if (err.isSuccess() && m_outGenerator) {
        m_outGenerator->prepare(err);
        if (!err.isSuccess())
            report(tr("Cannot preload output signal for device '%1'"), err);
    }
    m_state = err.isSuccess() ? Prepared : Failed;
}

void HLExecDeviceCtx::startAdc(HLRelTime startTime)
{
    // startAll has prepared its contexts before it gets here; this serves a direct call on a
    // context that is still Ready.
    if (m_state == Ready)
        prepare();
    if (m_state != Prepared || !m_recvSource)
        return;
    AcqError err;
    m_recvSource->start(startTime, err);
    if (!err.isSuccess()) {
        report(tr("Cannot start ADC data acquisition for device '%1'"), err);
        m_state = Failed;
    } else if (m_frameReqGenerator) {
        // Frame requests begin only once reception was started without error, so a context without
        // a receiver never starts them.
        m_frameReqGenerator->start();
    }
}

void HLExecDeviceCtx::startOutput()
{
    if (m_state == Ready)
        prepare();
    if (m_state != Prepared || !m_outGenerator)
        return;
    AcqError err;
    m_outGenerator->start(err);
    if (!err.isSuccess()) {
        report(tr("Cannot start output signal generation for device '%1'"), err);
        m_state = Failed;
    }
}

void HLExecDeviceCtx::waitSyncMarksReady(unsigned long timeoutMs)
{
    if (m_state != Prepared || !m_recvSource)
        return;
    AcqError err;
    m_recvSource->waitReady(err, timeoutMs);
}

void HLExecDeviceCtx::startSyncMarksSlave()
{
    if (m_state != Prepared || !m_syncMarksGen)
        return;
    AcqError err;
    m_syncMarksGen->startSlave(err);
    if (!err.isSuccess()) {
        report(tr("Cannot slave master synchromarks for device '%1'"), err);
        m_state = Failed;
    }
}

void HLExecDeviceCtx::startSyncMarksMaster()
{
    if (m_state != Prepared || !m_syncMarksGen)
        return;
    AcqError err;
    m_syncMarksGen->startMaster(err);
    if (!err.isSuccess()) {
        report(tr("Cannot start master synchromarks for device '%1'"), err);
        m_state = Failed;
    }
}

// Does not check m_state, so a context that failed halfway through its start is asked to stop as
// well. Waiting for the parts to end is left to stopAcquisition.
void HLExecDeviceCtx::stopOutput()
{
    if (m_recvSource)
        m_recvSource->stopRequest();
    if (m_frameReqGenerator)
        m_frameReqGenerator->stopRequest();
    if (m_outGenerator) {
        AcqError err;
        m_outGenerator->stopRequest(err);
        if (!err.isSuccess())
            report(tr("Cannot stop output signal generation for device '%1'"), err);
    }
}

// Second stop phase, to be called after stopOutput: HLOutGenerator::stop does nothing unless a
// stop was requested first. Sync marks are stopped last, after the receiver and the outputs. An
// error in one part is reported and the remaining parts are still stopped.
void HLExecDeviceCtx::stopAcquisition()
{
    if (!m_device)
        return;
    if (m_recvSource)
        m_recvSource->finish();
    if (m_frameReqGenerator)
        m_frameReqGenerator->stop();
    if (m_outGenerator) {
        AcqError err;
        m_outGenerator->stop(err);
        if (!err.isSuccess())
            report(tr("Output stop wait error for device '%1'"), err);
    }
    if (m_syncMarksGen) {
        AcqError err;
        m_syncMarksGen->stop(err);
        if (!err.isSuccess())
            report(tr("Cannot stop synchromarks for device '%1'"), err);
    }
    // The device is not closed here, so the next session can begin with prepare.
    m_state = Ready;
}

void HLExecDeviceCtx::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                      HLConfig *)
{
    if (m_outGenerator)
        m_outGenerator->connectToScheme(scheme, ctx);
    if (m_frameReqGenerator && !m_frameReqGenerator->eventChannelId().isEmpty())
        scheme->connectChannelConsumer(ctx, m_frameReqGenerator->eventChannelId(), HLMapIndex(0, 0, 0),
                                       m_frameReqGenerator.get());
}

// Starts nothing and does not call preStart of the init modules; prepare does that.
void HLExecDeviceCtx::preStart(HLExecSessionInfo *sessionInfo)
{
    if (m_outGenerator)
        m_outGenerator->reset(sessionInfo);
}

// True if reception has an external sync source or the output an external start. startAll starts
// such devices ahead of the others, so they are already waiting if the start of another device
// gives them their signal.
bool HLExecDeviceCtx::needsEarlyStart() const
{
    return (m_recvSource && m_recvSource->hasExtSyncSource()) || (m_outGenerator && m_outGenerator->extStart());
}

// Like the three getters below, returns null when no ADC, DigIn or CntrIn channel is enabled.
HLAdcDataSource *HLExecDeviceCtx::adcSource() const
{
    return m_recvSource ? m_recvSource->adcSource() : nullptr;
}

HLDevChannelsDataSource *HLExecDeviceCtx::dinSource() const
{
    return m_recvSource ? m_recvSource->dinSource() : nullptr;
}

HLDevChannelsDataSource *HLExecDeviceCtx::cntrSource() const
{
    return m_recvSource ? m_recvSource->cntrSource() : nullptr;
}

HLChannelsDataSource *HLExecDeviceCtx::syncMarksSource() const
{
    return m_recvSource ? m_recvSource->syncMarksSource() : nullptr;
}

QString HLExecDeviceCtx::displayName() const
{
    return m_deviceConfig->displayName();
}

// With device A needing an early start and B not, the order is: prepare A, prepare B, schemeStart,
// reception of A, output of A, reception of B, output of B. A context whose prepare failed stays
// in the list, but its start calls return because it is not Prepared.
void HLExecDeviceCtx::startAll(const QList<HLExecDeviceCtx *> &contexts, const std::function<void()> &schemeStart)
{
    for (HLExecDeviceCtx *ctx : contexts)
        ctx->prepare();
    if (schemeStart)
        schemeStart();
    for (HLExecDeviceCtx *ctx : contexts) {
        if (!ctx->needsEarlyStart())
            continue;
        if (ctx->hasRecvSource())
            ctx->startAdc(HLRelTime(0));
        ctx->startOutput();
    }
    for (HLExecDeviceCtx *ctx : contexts)
        if (!ctx->needsEarlyStart() && ctx->hasRecvSource())
            ctx->startAdc(HLRelTime(0));
    for (HLExecDeviceCtx *ctx : contexts)
        if (!ctx->needsEarlyStart())
            ctx->startOutput();
    // The waits run one after another, each with its own limit, so three late devices can take
    // three times 1000 ms.
    for (HLExecDeviceCtx *ctx : contexts)
        ctx->waitSyncMarksReady(1000);
    // All slaves are started before any master, so that no slave misses the first marks.
    for (HLExecDeviceCtx *ctx : contexts)
        ctx->startSyncMarksSlave();
    for (HLExecDeviceCtx *ctx : contexts)
        ctx->startSyncMarksMaster();
}

// All devices are asked to stop before any of them is waited for, so they wind down side by side.
void HLExecDeviceCtx::stopAll(const QList<HLExecDeviceCtx *> &contexts)
{
    for (HLExecDeviceCtx *ctx : contexts)
        ctx->stopOutput();
    for (HLExecDeviceCtx *ctx : contexts)
        ctx->stopAcquisition();
}
