/*
 * Drives the outputs of one device: synchronous channels play signals through the device's
 * generator, while asynchronous ones are set to their initial values and digital lines can then
 * follow a scheme channel. A line's value travels from the scheme through LineLink and
 * forwardLineValue to HLDeviceOutGenAsyncDout, which gathers changes and writes them to the
 * device. A session runs prepare, start, stopRequest and stop in this order. m_started and
 * m_stopRequested keep values away from a task that is not running and keep stop from waiting for
 * tasks that were never asked to end.
 */
#include "hl/exec/devices/hloutgenerator.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutasync.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/devices/output/acqdevoutsyncmodeimpl.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hlsessiontasks.h"

#include <QMutexLocker>

#include <cmath>

// --- asynchronous digital lines

HLDeviceOutGenAsyncDout::HLDeviceOutGenAsyncDout(quint32 enabledMask, quint32 value,
                                                 Acq::DevOutAsyncDig *devOutAsyncDig, HLErrorTracker *errorTracker,
                                                 const QString &deviceName)
    : m_enabledMask(enabledMask)
    , m_value(value)
    , m_timer(this)
    , m_errorTracker(errorTracker)
    , m_deviceName(deviceName)
    , m_devOutAsyncDig(devOutAsyncDig)
{
    // The first change starts a single 2 ms window, and all changes that arrive within it go out
    // in one write.
    m_timer.setSingleShot(true);
    m_timer.setInterval(2);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &HLDeviceOutGenAsyncDout::writePending);
}

HLDeviceOutGenAsyncDout::~HLDeviceOutGenAsyncDout() = default;

// Turns a value of any kind into a line level. Reals are cut to their whole part first, so 0.9 and
// -0.5 are low while 1.0 and -1.5 are high. A counter value is judged by its hi part alone, and a
// kind not listed is low.
bool HLDeviceOutGenAsyncDout::level(const HLChannelDataValue &value)
{
    switch (value.kind()) {
    case HLChannelDataValue::Real:
        return std::trunc(value.toReal()) != 0.0;
    case HLChannelDataValue::Int:
        return value.toInt() != 0;
    case HLChannelDataValue::Bool:
        return value.toBool();
    case HLChannelDataValue::Time:
        return value.toTime().fractCnt() / HLRelTime::fractInSec != 0;
    case HLChannelDataValue::Cntr:
        return value.toCntr().hi != 0;
    default:
        return false;
    }
}

void HLDeviceOutGenAsyncDout::updateValue(const HLMapIndex &index, const HLTimeValue &value)
{
    const int line = index.index();
    if (line < 0 || line >= 32)
        return;
    const quint32 bit = 1u << line;
    const bool high = level(value.value);
    QMutexLocker lock(&m_mutex);
    if (bool(m_value & bit) == high)
        return;
    m_value ^= bit;
    m_changedMask |= bit;
    // The timer is not restarted by further changes, so steady changes cannot put the write off.
    if (!m_pending) {
        m_pending = true;
        m_timer.start();
    }
}

void HLDeviceOutGenAsyncDout::clearValue(const HLMapIndex &) {}

quint32 HLDeviceOutGenAsyncDout::value() const
{
    QMutexLocker lock(&m_mutex);
    return m_value;
}

// Flushes a change still waiting for the timer, so the last level before the stop reaches the
// device.
void HLDeviceOutGenAsyncDout::protStop()
{
    m_timer.stop();
    writePending();
}

void HLDeviceOutGenAsyncDout::writePending()
{
    quint32 value;
    quint32 changed;
    {
        // Takes the pending change under the lock and writes it after the lock is released, so a
        // slow device call does not block updateValue or value.
        QMutexLocker lock(&m_mutex);
        if (!m_pending)
            return;
        m_pending = false;
        value = m_value;
        changed = m_changedMask;
        m_changedMask = 0;
    }
    if (!m_devOutAsyncDig)
        return;
    AcqError err;
    m_devOutAsyncDig->outAsyncDig(value, ~changed, err);
    if (!err.isSuccess() && m_errorTracker)
        m_errorTracker->addErrorMsg(tr("Asyncronous discrete output error for device '%1'").arg(m_deviceName), err);
}

// --- external start wait

HLDeviceOutSyncStartWait::HLDeviceOutSyncStartWait(Acq::DevOutSync *devOutSync, HLErrorTracker *errorTracker,
                                                   const QString &deviceName)
    : m_devOutSync(devOutSync)
    , m_errorTracker(errorTracker)
    , m_deviceName(deviceName)
{}

bool HLDeviceOutSyncStartWait::protPeriodicStart()
{
    m_startDone = false;
    m_polling = true;
    return true;
}

void HLDeviceOutSyncStartWait::periodicProc()
{
    // Once the start is seen or the wait failed, the task only waits for its stop.
    if (!m_polling || !m_devOutSync || m_startDone)
        return;
    AcqError err;
    m_startDone = m_devOutSync->outSyncGenStartWait(10, err);
    if (!err.isSuccess()) {
        if (m_errorTracker)
            m_errorTracker->addErrorMsg(
                tr("Wait start output signals generation from external source error for device '%1'").arg(m_deviceName),
                err);
        // Ends the polling, so the error is reported once and not on each further pass.
        m_polling = false;
    }
    if (m_startDone)
        m_polling = false;
}

// --- generator

// Receives the source values of the asynchronous lines on the generator's thread and hands them to the task
// of the running session.
class HLOutGenerator::LineLink final : public HLTimeValueIndicator
{
public:
    explicit LineLink(HLOutGenerator *owner)
        : m_owner(owner)
    {}
    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override
    {
        // The index is the line number that the constructor gave to addIndicator.
        m_owner->forwardLineValue(index.index(), value);
    }
    void clearValue(const HLMapIndex &) override {}

private:
    HLOutGenerator *m_owner;
};

// Sorts the configured channels into synchronous and asynchronous ones and builds the digital
// masks. A channel's number is its place in the configuration, disabled ones included, so with the
// first of three DACs disabled the other two keep numbers 1 and 2.
HLOutGenerator::HLOutGenerator(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker, QObject *parent)
    : QObject(parent)
    , m_deviceConfig(deviceConfig)
    , m_errorTracker(errorTracker)
    , m_tasks(new HLSessionTasks)
{
    const QList<HLConfigChannelDac *> &dacs = deviceConfig->channelsOf<HLConfigChannelDac>();
    for (int i = 0; i < dacs.size(); ++i) {
        const HLConfigChannelDac *ch = dacs.at(i);
        Channel c;
        c.number = i;
        c.enabled = ch->isAvailable() && ch->isEnabled();
        c.sync = ch->isSyncMode();
        c.signal = c.sync ? ch->signal() : nullptr;
        c.initValue = ch->initValue();
        if (c.enabled) {
            if (c.sync)
                m_anySync = true;
            else
                m_anyAsyncDac = true;
        }
        m_dacChannels.push_back(c);
    }
    const QList<HLConfigChannelDigOut *> &digs = deviceConfig->channelsOf<HLConfigChannelDigOut>();
    for (int i = 0; i < digs.size(); ++i) {
        const HLConfigChannelDigOut *ch = digs.at(i);
        Channel c;
        c.number = i;
        c.enabled = ch->isAvailable() && ch->isEnabled();
        c.sync = ch->isSyncMode();
        c.signal = c.sync ? ch->signal() : nullptr;
        c.initValue = ch->initValue() ? 1 : 0;
        if (c.enabled && c.sync)
            m_anySync = true;
        m_digChannels.push_back(c);
        // Lines beyond the output word cannot be driven.
        if (!c.enabled || c.sync || i >= 32)
            continue;
        const quint32 bit = 1u << i;
        m_asyncDigMask |= bit;
        if (ch->initValue())
            m_asyncDigInitial |= bit;
        const QList<HLConfigChannel *> sources = ch->asyncInput() ? ch->asyncInput()->channels() : QList<HLConfigChannel *>();
        if (sources.isEmpty())
            continue;
        // Created for the first line that has a source. Without such a line m_lineValues stays
        // null, and connectToScheme and reset do nothing.
        if (!m_lineValues) {
            m_lineLink.reset(new LineLink(this));
            m_lineValues.reset(new HLTimeValueIndicatorsDataProvider(nullptr));
        }
        // Only the first channel of the input drives the line; further ones are not used.
        m_lineValues->addIndicator(sources.first(), m_lineLink.get(), HLMapIndex(i, 0, 0));
    }
    const QSharedPointer<Acq::DeviceConfig> cfg = deviceConfig->devConfig();
    const Acq::DevOutSyncConfig *syncCfg = cfg ? cfg->outSyncConfig() : nullptr;
    // The external start matters only to synchronous output, so the setting is read only if an
    // enabled channel uses it.
    if (m_anySync && syncCfg)
        m_extStart = syncCfg->outSyncExtStart();
}

// Asks tasks of a session that was not stopped to end, since waitGone would otherwise wait for
// tasks that nobody told to stop. m_lineValues is dropped explicitly while the LineLink it points
// to still exists.
HLOutGenerator::~HLOutGenerator()
{
    if (m_started && !m_stopRequested) {
        if (m_asyncDout)
            m_asyncDout->stopRequest();
        if (m_startWait)
            m_startWait->stopRequest();
    }
    m_tasks->waitGone();
    m_lineValues.reset();
}

// The output interfaces are raw pointers taken from the device and change together with it. A null
// device or a missing interface leaves a null pointer, which the later steps skip.
void HLOutGenerator::setDevice(const QSharedPointer<Acq::Device> &device)
{
    m_device = device;
    m_devOutSync = device ? device->devOutSync() : nullptr;
    m_devOutAsyncDac = device ? device->devOutAsyncDac() : nullptr;
    m_devOutAsyncDig = device ? device->devOutAsyncDig() : nullptr;
}

void HLOutGenerator::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    if (m_lineValues)
        m_lineValues->connectToScheme(scheme, ctx);
}

void HLOutGenerator::reset(HLExecSessionInfo *session)
{
    if (m_lineValues)
        m_lineValues->reset(session);
}

void HLOutGenerator::forwardLineValue(int line, const HLTimeValue &value)
{
    // Values come between start and stop request only, so the task is alive until the stop it is asked for
    // later reaches it.
    HLDeviceOutGenAsyncDout *task = m_asyncDout;
    if (!task || !m_started || m_stopRequested)
        return;
    // Queued, so updateValue runs on the task's thread; a QTimer may only be started from the
    // thread it lives in. Line and value are captured by copy because the call returns before they
    // are used.
    QMetaObject::invokeMethod(
        task, [task, line, value] { task->updateValue(HLMapIndex(line, 0, 0), value); }, Qt::QueuedConnection);
}

void HLOutGenerator::watchSyncErrors(bool on)
{
    // Dropping the old connection first means that repeated calls leave one connection at most, so
    // an error is not reported twice.
    disconnect(m_syncErrors);
    m_syncErrors = {};
    Acq::DevOutSyncStatusTracker *status = m_devOutSync ? m_devOutSync->statusTracker() : nullptr;
    if (!on || !status || !m_errorTracker)
        return;
    // Direct: the tracker is thread-safe, and the launcher's thread need not run an event loop.
    HLErrorTracker *tracker = m_errorTracker;
    // Text and tracker are captured by copy, since the lambda runs on whichever thread emits the
    // signal and so does not touch this object's members.
    const QString message = tr("Output signal generation error for device '%1'").arg(m_deviceConfig->displayName());
    m_syncErrors = connect(
        status, &Acq::DevOutSyncStatusTracker::errorOccured, this,
        [tracker, message](const AcqError &err) { tracker->addErrorMsg(message, err); }, Qt::DirectConnection);
}

// Called from the context's init before the device is configured and again from prepare. Channels
// that are disabled or asynchronous are left alone.
void HLOutGenerator::passSignals()
{
    if (!m_anySync || !m_devOutSync)
        return;
    // A channel without a signal empties its slot: the device keeps what an earlier run passed, and would play it.
    for (const Channel &c : m_dacChannels)
        if (c.enabled && c.sync)
            m_devOutSync->setDacSignal(c.number, c.signal ? c.signal->params() : nullptr);
    for (const Channel &c : m_digChannels)
        if (c.enabled && c.sync)
            m_devOutSync->setDigSignal(c.number, c.signal ? c.signal->params() : nullptr);
}

// Sets the starting levels of asynchronous outputs and readies the synchronous generator. A
// failing channel does not stop the rest; err keeps the first error.
void HLOutGenerator::prepare(AcqError &err)
{
    if (m_anyAsyncDac && m_devOutAsyncDac) {
        for (const Channel &c : m_dacChannels) {
            if (!c.enabled || c.sync)
                continue;
            AcqError chErr;
            m_devOutAsyncDac->outAsyncDac(c.number, c.initValue, chErr);
            err.keepFirst(chErr);
        }
    }
    if (m_asyncDigMask && m_devOutAsyncDig) {
        AcqError digErr;
        m_devOutAsyncDig->outAsyncDig(m_asyncDigInitial, ~m_asyncDigMask, digErr);
        err.keepFirst(digErr);
    }
    if (m_anySync && m_devOutSync) {
        passSignals();
        AcqError syncErr;
        m_devOutSync->outSyncGenPrepare(syncErr);
        err.keepFirst(syncErr);
    }
}

// Does nothing if already started. On failure m_started stays false, so stopRequest and stop will
// skip this session.
void HLOutGenerator::start(AcqError &err)
{
    if (m_started)
        return;
    const QString name = m_deviceConfig->displayName();
    AcqError own;
    if (m_anySync && m_devOutSync) {
        // Connected before the generator starts, so that an error raised during the start is
        // reported too.
        watchSyncErrors(true);
        if (m_extStart) {
            m_devOutSync->outSyncGenStart(own);
            if (own.isSuccess()) {
                // With an external start the generator is only armed here, and a task of its own
                // polls for the actual start so that this call need not wait.
                m_startWait = new HLDeviceOutSyncStartWait(m_devOutSync, m_errorTracker, name);
                m_tasks->launch(m_startWait, QStringLiteral("axw-outwait"));
            }
        } else {
            m_devOutSync->outSyncGenRun(own);
        }
    }
    if (m_asyncDigMask && own.isSuccess()) {
        // Starts from the same word that prepare wrote, so a first source value equal to the
        // initial level causes no write.
        m_asyncDout = new HLDeviceOutGenAsyncDout(m_asyncDigMask, m_asyncDigInitial, m_devOutAsyncDig, m_errorTracker,
                                                  name);
        m_tasks->launch(m_asyncDout, QStringLiteral("axw-dout"));
    }
    if (own.isSuccess()) {
        m_started = true;
        m_stopRequested = false;
    } else {
        watchSyncErrors(false);
    }
    err.keepFirst(own);
}

void HLOutGenerator::stopRequest(AcqError &err)
{
    if (!m_started)
        return;
    // Set before the tasks are asked to end, so forwardLineValue sends them nothing more.
    m_stopRequested = true;
    // What the output meets from here on, its stop reports.
    watchSyncErrors(false);
    if (m_asyncDout)
        m_asyncDout->stopRequest();
    if (m_startWait)
        m_startWait->stopRequest();
    if (m_anySync && m_devOutSync) {
        AcqError own;
        m_devOutSync->outSyncGenStopRequest(own);
        err.keepFirst(own);
    }
}

// Must follow stopRequest, as waitGone needs tasks that were told to end.
void HLOutGenerator::stop(AcqError &err)
{
    if (!m_started || !m_stopRequested)
        return;
    // Both tasks are deleted once stopped; the next start makes new ones, so none outlives the session.
    m_tasks->waitGone();
    m_asyncDout = nullptr;
    m_startWait = nullptr;
    // Comes after the tasks are gone, because the start wait polls the same m_devOutSync.
    if (m_anySync && m_devOutSync) {
        AcqError own;
        m_devOutSync->outSyncGenStop(own);
        err.keepFirst(own);
    }
    m_started = false;
    m_stopRequested = false;
}
