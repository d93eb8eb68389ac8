#ifndef ACQDEVOUTSYNC_H
#define ACQDEVOUTSYNC_H

#include "acq/core/acqerror.h"

#include <QSharedPointer>
#include <QVector>

#include <memory>
#include <vector>

namespace Acq {

class Device;
class DeviceInfo;
class DevOutSyncConfig;
class DevOutSyncGenerator;
class DevOutSyncModeImpl;
class DevOutSyncStatusTracker;
class SignalConfig;

// Synchronous output function of a device: turns the signals of the DAC and DOUT channels into one stream of
// output points and drives the device through prepare, start, confirmation and stop. A device embeds one and
// registers its mode implementations in its constructor.
//
// All operations are called from one thread at a time (the launcher thread or a task of it); no lock. Each
// works on the caller's error and runs its steps only while it is success.
class DevOutSync
{
public:
    enum State { StateIdle = 0, StatePrepared = 1, StateStarted = 2, StateRunning = 3, StateStopped = 5 };

    static constexpr int startWaitTimeoutMs = 5000;
    static constexpr int stopTimeoutMs = 30000;

    // Takes the device's current output configuration and channel counts.
    explicit DevOutSync(Device *dev);
    virtual ~DevOutSync();
    DevOutSync(const DevOutSync &) = delete;
    DevOutSync &operator=(const DevOutSync &) = delete;

    // Takes ownership; each mode id once per device.
    void addModeImpl(DevOutSyncModeImpl *mode);
    // Called by Device::configure with the new configuration's output item.
    void setOutSyncConfig(DevOutSyncConfig *config) { m_config = config; }
    DevOutSyncConfig *outSyncConfig() const { return m_config; }
    // Follows the DAC and DOUT channel counts of the type.
    void updateTypeInfo(const DeviceInfo &devInfo);

    // Store a clone of sig (null empties the slot).
    void setDacSignal(int ch, const SignalConfig *sig);
    void setDigSignal(int ch, const SignalConfig *sig);
    QSharedPointer<SignalConfig> dacSignal(int ch) const;
    QSharedPointer<SignalConfig> digSignal(int ch) const;
    // The channel takes part: synchronous mode, enabled, generation mode "ram".
    bool dacChSyncActive(int ch) const;
    bool digChSyncActive(int ch) const;

    void outSyncGenPrepare(AcqError &err);
    void outSyncGenStart(AcqError &err);
    bool outSyncGenStartWait(int timeoutMs, AcqError &err);
    // Start, then wait for the confirmation up to 5000 ms; an unconfirmed start is stopped again.
    void outSyncGenRun(AcqError &err);
    void outSyncGenStop(AcqError &err);
    void outSyncGenStopRequest(AcqError &err);
    // The initial values of the prepared output through the asynchronous outputs (when the type sets them).
    void outSyncSetInitialValues(DevOutSyncGenerator &generator, AcqError &err);

    int state() const { return m_state; }
    DevOutSyncModeImpl *activeModeImpl() const { return m_activeMode; }
    DevOutSyncStatusTracker *statusTracker() const { return m_tracker.get(); }
    Device *device() const { return m_device; }

protected:
    // The path of a device that outputs without a mode implementation (no mode registered for the
    // configured generation mode is an error before these are reached, so they run only when no channel
    // takes part, unless the model overrides them). Called from the engine's thread, no lock held.
    // The defaults fail with StdErrors::noChannelEnabled (start wait then answers false); prepare does nothing.
    virtual void protOutSyncGenStart(AcqError &err);
    virtual bool protOutSyncGenStartWait(int timeoutMs, AcqError &err);
    virtual void protOutSyncGenPrepare(AcqError &err);
    virtual void protOutSyncGenStop(int timeoutMs, AcqError &err);

private:
    void prepareSteps(AcqError &err);
    void setup(AcqError &err);
    void dropActiveMode();
    bool echoEnabled() const;

    Device *m_device;
    DevOutSyncConfig *m_config = nullptr;
    QVector<QSharedPointer<SignalConfig>> m_dacSignals;
    QVector<QSharedPointer<SignalConfig>> m_digSignals;
    std::vector<std::unique_ptr<DevOutSyncModeImpl>> m_modes;
    DevOutSyncModeImpl *m_activeMode = nullptr;
    std::unique_ptr<DevOutSyncStatusTracker> m_tracker;
    int m_state = StateIdle;
};

} // namespace Acq

#endif // ACQDEVOUTSYNC_H
