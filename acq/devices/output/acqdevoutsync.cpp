/*
 * Drives synchronous output through the states idle, prepared, started, running, stopped and back
 * to idle. Preparing collects the signals of the active channels, checks them, builds one
 * generator and loads it into the mode object chosen by the configuration. Start, wait and stop
 * then go to that mode, or to the protOutSync hooks when no channel takes part. Errors accumulate
 * in the caller's object, and the public steps do nothing if it already holds one. The tracker
 * receives underflows and errors from the active mode only.
 */
#include "acq/devices/output/acqdevoutsync.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/output/acqdevoutasync.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "acq/devices/output/acqdevoutsyncmodeimpl.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/core/acqstderrors.h"

namespace Acq {

DevOutSync::DevOutSync(Device *dev)
    : m_device(dev)
    , m_tracker(new DevOutSyncStatusTracker(dev))
{
    if (m_device) {
        if (const QSharedPointer<DeviceConfig> cfg = m_device->config())
            m_config = cfg->outSyncConfig();
        updateTypeInfo(*m_device->devInfo());
    }
}

DevOutSync::~DevOutSync() = default;

// Takes ownership of the mode; null is ignored. setup() later finds it by its modeId().
void DevOutSync::addModeImpl(DevOutSyncModeImpl *mode)
{
    if (mode)
        m_modes.emplace_back(mode);
}

void DevOutSync::updateTypeInfo(const DeviceInfo &devInfo)
{
    const DeviceTypeInfo *type = devInfo.typeInfo();
    const DevOutInfo *out = type ? type->outInfo() : nullptr;
    // Signals of channels that still exist are kept, and added slots are null until a signal is
    // set or setup() fills them.
    m_dacSignals.resize(out ? qMax(out->outDacChannelsCnt(), 0) : 0);
    m_digSignals.resize(out ? qMax(out->outDigChannelsCnt(), 0) : 0);
}

void DevOutSync::setDacSignal(int ch, const SignalConfig *sig)
{
    // The clone separates the stored signal from the caller's object, so later edits there have no
    // effect here. Null clears the slot, and setup() then uses a constant 0.
    if (ch >= 0 && ch < m_dacSignals.size())
        m_dacSignals[ch] = QSharedPointer<SignalConfig>(sig ? sig->clone() : nullptr);
}

void DevOutSync::setDigSignal(int ch, const SignalConfig *sig)
{
    if (ch >= 0 && ch < m_digSignals.size())
        m_digSignals[ch] = QSharedPointer<SignalConfig>(sig ? sig->clone() : nullptr);
}

QSharedPointer<SignalConfig> DevOutSync::dacSignal(int ch) const
{
    return (ch >= 0 && ch < m_dacSignals.size()) ? m_dacSignals.at(ch) : QSharedPointer<SignalConfig>();
}

QSharedPointer<SignalConfig> DevOutSync::digSignal(int ch) const
{
    return (ch >= 0 && ch < m_digSignals.size()) ? m_digSignals.at(ch) : QSharedPointer<SignalConfig>();
}

// Must match the conditions counted by DevOutSyncConfig::outDacSyncChCnt(). Without a
// configuration no channel is active.
bool DevOutSync::dacChSyncActive(int ch) const
{
    return m_config && m_config->outDacChSyncModeEnabled(ch) && m_config->outSyncDacChEnabled(ch)
           && m_config->outDacChGenMode(ch) == DevOutSyncConfig::GenModeRam;
}

bool DevOutSync::digChSyncActive(int ch) const
{
    return m_config && m_config->outDigChSyncModeEnabled(ch) && m_config->outSyncDigChEnabled(ch)
           && m_config->outDigChGenMode(ch) == DevOutSyncConfig::GenModeRam;
}

bool DevOutSync::echoEnabled() const
{
    return m_config && m_config->outSyncEchoEnabled();
}

void DevOutSync::dropActiveMode()
{
    if (m_activeMode) {
        // Modes outlive a run, so without this disconnect a second setup() would connect the same
        // mode twice and the tracker would get each signal twice.
        QObject::disconnect(m_activeMode, nullptr, m_tracker.get(), nullptr);
        m_activeMode = nullptr;
    }
}

void DevOutSync::setup(AcqError &err)
{
    DevOutSyncGenerator::SignalList dacSigs;
    DevOutSyncGenerator::SignalList digSigs;
    // Signals and channel numbers are parallel lists: with channels 0 and 2 active, dacChs is {0,
    // 2} and index 1 means channel 2.
    QList<int> dacChs;
    QList<int> digChs;
    for (int ch = 0; ch < m_dacSignals.size(); ++ch) {
        if (!dacChSyncActive(ch))
            continue;
        // The constant is stored in the slot itself, so dacSignal() returns it from then on.
        if (!m_dacSignals.at(ch))
            m_dacSignals[ch].reset(new AnalogSignalConstConfig(0));
        dacSigs.append(m_dacSignals.at(ch));
        dacChs.append(ch);
    }
    for (int ch = 0; ch < m_digSignals.size(); ++ch) {
        if (!digChSyncActive(ch))
            continue;
        if (!m_digSignals.at(ch))
            m_digSignals[ch].reset(new DiscreteSignalConstConfig(false));
        digSigs.append(m_digSignals.at(ch));
        digChs.append(ch);
    }
    // Not an error: m_activeMode stays null, which sends the later steps to the protOutSync hooks.
    if (dacSigs.isEmpty() && digSigs.isEmpty())
        return;

    // A DAC plays analog signals and a DOUT line discrete ones; a signal that cannot be generated (a
    // pulse, ramp or burst without a positive frequency) is refused here rather than output as a flat line.
    for (const QSharedPointer<SignalConfig> &sig : qAsConst(dacSigs)) {
        if (!dynamic_cast<const AnalogSignalType *>(sig->type())) {
            err.keepFirst(StdErrors::signalTypeNotSupported());
            return;
        }
    }
    for (const QSharedPointer<SignalConfig> &sig : qAsConst(digSigs)) {
        if (!dynamic_cast<const DiscreteSignalType *>(sig->type())) {
            err.keepFirst(StdErrors::signalTypeNotSupported());
            return;
        }
    }
    for (const QSharedPointer<SignalConfig> &sig : dacSigs + digSigs) {
        if (!sig->paramsValid()) {
            err.keepFirst(StdErrors::outSignalInvalidFreq());
            return;
        }
    }

    DevOutSyncModeImpl *mode = nullptr;
    for (const auto &m : m_modes) {
        // m_config is not null here, since a channel can be active only with a configuration. The
        // first mode with a matching id is used.
        if (m->modeId() == m_config->outSyncRamMode()) {
            mode = m.get();
            break;
        }
    }
    if (!mode) {
        err.keepFirst(StdErrors::unsupportedOutSyncMode());
        return;
    }

    auto generator = QSharedPointer<DevOutSyncGenerator>::create(dacSigs, dacChs, digSigs, digChs,
                                                                 m_device ? m_device->devOutDacConverter() : nullptr);
    mode->modePrepareSignals(generator, err);
    // Needs no error check before it, because it returns at once when modePrepareSignals() has
    // failed.
    outSyncSetInitialValues(*generator, err);
    if (!err.isSuccess())
        return;
    // The presets may have taken one point from the generator; resetting lets the load begin with
    // the first point again.
    generator->reset();
    mode->modeLoad(generator, err);
    if (!err.isSuccess())
        return;
    QObject::connect(mode, &DevOutSyncModeImpl::underflowOccured, m_tracker.get(),
                     &DevOutSyncStatusTracker::underflowOccured);
    QObject::connect(mode, &DevOutSyncModeImpl::errorOccured, m_tracker.get(), &DevOutSyncStatusTracker::setError);
    // Set last, so a failed load leaves no active mode and no connections to the tracker.
    m_activeMode = mode;
}

void DevOutSync::outSyncSetInitialValues(DevOutSyncGenerator &generator, AcqError &err)
{
    if (!err.isSuccess() || !m_device || !m_config)
        return;
    const DeviceTypeInfo *type = m_device->devTypeInfo();
    const DevOutInfo *info = type ? type->outInfo() : nullptr;
    if (!info || !info->outSyncSetsInitialValues())
        return;
    generator.reset();
    std::vector<double> dac;
    std::vector<quint32> dig;
    // One point gives one DAC value per listed channel and one digital word. DAC values are
    // therefore indexed by list position i, not by channel number.
    generator.generate(1, dac, dig, err);

    if (DevOutAsyncDac *async = m_device->devOutAsyncDac()) {
        const QList<int> &chs = generator.dacChannels();
        for (int i = 0; i < chs.size() && err.isSuccess(); ++i) {
            const int ch = chs.at(i);
            switch (m_config->outSyncDacChPresetType(ch)) {
            case DevOutSyncConfig::PresetFirst:
                // The generated value has passed the channel's converter already.
                if (generator.hasDacConverter(i))
                    async->outAsyncDacRaw(ch, dac.at(std::size_t(i)), err);
                else
                    async->outAsyncDac(ch, dac.at(std::size_t(i)), err);
                break;
            case DevOutSyncConfig::PresetSpecVal:
                // The configured value has not been converted yet, so it takes the converting
                // call.
                async->outAsyncDac(ch, m_config->outSyncDacChPresetValue(ch), err);
                break;
            // PresetNotChange leaves the DAC at its present output.
            default:
                break;
            }
        }
    }
    if (DevOutAsyncDig *async = m_device->devOutAsyncDig()) {
        quint32 mask = 0;
        quint32 value = 0;
        for (int ch : generator.digChannels()) {
            // The remainder keeps the shift below 32, as shifting a 32-bit value further is
            // undefined.
            const quint32 bit = quint32(1) << (unsigned(ch) % 32);
            bool set;
            switch (m_config->outSyncDigChPresetType(ch)) {
            case DevOutSyncConfig::PresetFirst:
                set = !dig.empty() && (dig.front() & bit);
                break;
            case DevOutSyncConfig::PresetSpecVal:
                set = m_config->outSyncDigChPresetValue(ch) != 0;
                break;
            default:
                // The channel's bit stays out of mask, so the line keeps its present state.
                continue;
            }
            mask |= bit;
            if (set)
                value |= bit;
        }
        // All lines change in one write. With channel 0 to set and channel 2 to clear, mask is
        // 0b101 and value 0b001, and ~mask keeps every other line. An empty mask skips the write.
        if (mask && err.isSuccess())
            async->outAsyncDig(value, ~mask, err);
    }
}

void DevOutSync::prepareSteps(AcqError &err)
{
    // Releases the mode of an earlier prepare before setup() chooses again, possibly a different
    // one.
    dropActiveMode();
    setup(err);
    if (err.isSuccess())
        protOutSyncGenPrepare(err);
    if (err.isSuccess())
        m_state = StatePrepared;
}

void DevOutSync::outSyncGenPrepare(AcqError &err)
{
    if (!err.isSuccess())
        return;
    // Preparing again from the prepared state is allowed and rebuilds the generator with the
    // current signals and configuration.
    if (m_state != StateIdle && m_state != StatePrepared) {
        err.keepFirst(StdErrors::outGenRunning());
        return;
    }
    prepareSteps(err);
}

void DevOutSync::outSyncGenStart(AcqError &err)
{
    if (!err.isSuccess())
        return;
    // A start from idle prepares implicitly; an earlier outSyncGenPrepare() moves that work ahead
    // of the start.
    if (m_state == StateIdle)
        prepareSteps(err);
    if (!err.isSuccess())
        return;
    if (m_state == StateRunning) {
        err.keepFirst(StdErrors::outGenRunning());
        return;
    }
    // Reached when the output is started but not yet confirmed, or stopped but not yet finished.
    if (m_state != StatePrepared) {
        err.keepFirst(StdErrors::outGenInvalidState());
        return;
    }
    // The echo tracker is started first, so it is already active when output begins, and its
    // failure prevents the start.
    if (echoEnabled()) {
        if (DevOutSyncEchoTracker *echo = m_device ? m_device->devOutSyncEchoTracker() : nullptr)
            echo->outSyncEchoStart(err);
    }
    if (!err.isSuccess())
        return;
    if (m_activeMode)
        m_activeMode->modeStart(err);
    else
        protOutSyncGenStart(err);
    if (err.isSuccess())
        m_state = StateStarted;
}

// False without an error means the start was not confirmed in this call. The state then stays
// StateStarted, so the caller can call again and only the wait is repeated. Once running, the call
// returns true at once.
bool DevOutSync::outSyncGenStartWait(int timeoutMs, AcqError &err)
{
    if (!err.isSuccess())
        return false;
    if (m_state == StateRunning)
        return true;
    if (m_state != StateStarted) {
        outSyncGenStart(err);
        if (!err.isSuccess())
            return false;
    }
    const bool ok = m_activeMode ? m_activeMode->modeStartWait(timeoutMs, err)
                                 : protOutSyncGenStartWait(timeoutMs, err);
    if (err.isSuccess() && ok) {
        m_state = StateRunning;
        return true;
    }
    return false;
}

void DevOutSync::outSyncGenRun(AcqError &err)
{
    outSyncGenStart(err);
    if (!err.isSuccess())
        return;
    if (!outSyncGenStartWait(startWaitTimeoutMs, err)) {
        // The stop needs its own error object, because outSyncGenStop() does nothing when given
        // one that already holds an error. A wait error stays in err; otherwise the timeout is
        // reported.
        AcqError stopErr;
        outSyncGenStop(stopErr);
        err.keepFirst(StdErrors::genStartWaitTimeout());
    }
}

void DevOutSync::outSyncGenStopRequest(AcqError &err)
{
    if (!err.isSuccess())
        return;
    // With nothing started this succeeds without effect, and a prepared output stays prepared.
    if (m_state != StateStarted && m_state != StateRunning)
        return;
    if (m_activeMode)
        m_activeMode->modeStop(stopTimeoutMs, err);
    else
        protOutSyncGenStop(stopTimeoutMs, err);
    if (err.isSuccess())
        m_state = StateStopped;
}

void DevOutSync::outSyncGenStop(AcqError &err)
{
    // Does nothing if the stop was already requested, so a caller may request it earlier and
    // finish here.
    outSyncGenStopRequest(err);
    if (!err.isSuccess() || m_state != StateStopped)
        return;
    // The run is released also when finishing it reports an error (a failed stream, say): its thread is
    // gone then, and the next prepare must not find the output still running.
    if (m_activeMode)
        m_activeMode->modeStopFinish(err);
    // Comes after modeStopFinish(), so errors signalled while finishing still reach the tracker.
    dropActiveMode();
    if (echoEnabled()) {
        if (DevOutSyncEchoTracker *echo = m_device ? m_device->devOutSyncEchoTracker() : nullptr) {
            // The echo is stopped with a fresh error object even when finishing the mode failed,
            // and the earlier error takes precedence.
            AcqError echoErr;
            echo->outSyncEchoStop(echoErr);
            err.keepFirst(echoErr);
        }
    }
    m_state = StateIdle;
}

// Called when no channel takes part in generated output. A model that can start without one
// overrides these hooks; the default refuses.
void DevOutSync::protOutSyncGenStart(AcqError &err)
{
    err.keepFirst(StdErrors::noChannelEnabled());
}

bool DevOutSync::protOutSyncGenStartWait(int, AcqError &err)
{
    err.keepFirst(StdErrors::noChannelEnabled());
    return false;
}

// Succeeds by default, so preparing without channels passes and the missing channel is reported by
// the start.
void DevOutSync::protOutSyncGenPrepare(AcqError &) {}

void DevOutSync::protOutSyncGenStop(int, AcqError &err)
{
    err.keepFirst(StdErrors::noChannelEnabled());
}

} // namespace Acq
