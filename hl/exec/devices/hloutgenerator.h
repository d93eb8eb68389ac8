#ifndef HLOUTGENERATOR_H
#define HLOUTGENERATOR_H

#include "acq/core/acqerror.h"
#include "hl/core/hlbgtask.h"
#include "hl/exec/views/hltimedataprovider.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace Acq {
class Device;
class DevOutAsyncDac;
class DevOutAsyncDig;
class DevOutSync;
} // namespace Acq
class HLConfigDevice;
class HLConfigSignal;
class HLErrorTracker;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLSessionTasks;

// Drives the asynchronous digital output lines of one device during a session: value updates of the lines'
// source channels change the output word, and changes that come within 2 ms go out in one write. Made by
// HLOutGenerator at every start and deleted by the launcher once it has stopped. updateValue and
// clearValue run on the task's thread; the pending write goes out when the task stops.
class HLDeviceOutGenAsyncDout : public HLBgTask, public HLTimeValueIndicator
{
    Q_OBJECT
public:
    // Bit n of enabledMask: line n is driven; value holds the lines' initial levels.
    HLDeviceOutGenAsyncDout(quint32 enabledMask, quint32 value, Acq::DevOutAsyncDig *devOutAsyncDig,
                            HLErrorTracker *errorTracker, const QString &deviceName);
    ~HLDeviceOutGenAsyncDout() override;

    // The index is (line, 0, 0).
    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override;
    void clearValue(const HLMapIndex &index) override;

    quint32 enabledMask() const { return m_enabledMask; }
    quint32 value() const;

    // A value as a line level.
    static bool level(const HLChannelDataValue &value);

protected:
    void protStop() override;

private slots:
    void writePending();

private:
    const quint32 m_enabledMask;
    quint32 m_value;
    quint32 m_changedMask = 0;
    bool m_pending = false;
    QTimer m_timer;
    HLErrorTracker *m_errorTracker;
    const QString m_deviceName;
    mutable QMutex m_mutex;
    Acq::DevOutAsyncDig *m_devOutAsyncDig;
};

// Waits, every 50 ms, until an external source has started the device's synchronous generation. Deletes
// itself when it ends (on a stop request).
class HLDeviceOutSyncStartWait : public HLBgPeriodicTask
{
    Q_OBJECT
public:
    HLDeviceOutSyncStartWait(Acq::DevOutSync *devOutSync, HLErrorTracker *errorTracker, const QString &deviceName);

    bool startDone() const { return m_startDone; }

protected:
    bool protPeriodicStart() override;
    void periodicProc() override;
    int periodInterval() const override { return 50; }

private:
    Acq::DevOutSync *m_devOutSync;
    HLErrorTracker *m_errorTracker;
    const QString m_deviceName;
    std::atomic<bool> m_startDone{false};
    bool m_polling = false;
};

// The outputs of one device during an experiment: initial values of the asynchronous outputs, the
// synchronous generation and the tasks that run while it is started. Driven from the launcher's thread;
// every step merges its errors into the caller's error (first error wins) and never stops at the first.
class HLOutGenerator : public QObject
{
    Q_OBJECT
public:
    HLOutGenerator(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker, QObject *parent = nullptr);
    ~HLOutGenerator() override;

    void setDevice(const QSharedPointer<Acq::Device> &device);
    // Wires the source channels of the asynchronous digital lines.
    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    // A new session: the lines' value provider starts over.
    void reset(HLExecSessionInfo *session);

    // Hands the signals of the synchronous channels to the device; also done by prepare. The device context
    // does it before configuring the device too, since a device may take settings from them (MBX420 generators).
    void passSignals();
    void prepare(AcqError &err);
    void start(AcqError &err);
    void stopRequest(AcqError &err);
    void stop(AcqError &err);

    bool anySync() const { return m_anySync; }
    bool anyAsyncDac() const { return m_anyAsyncDac; }
    bool extStart() const { return m_extStart; }
    bool isStarted() const { return m_started; }
    // The lines driven asynchronously (bit n: line n) and their initial levels.
    quint32 asyncDigMask() const { return m_asyncDigMask; }
    quint32 asyncDigInitial() const { return m_asyncDigInitial; }
    // The tasks of the running session; null when not running.
    HLDeviceOutGenAsyncDout *asyncDout() const { return m_asyncDout; }
    HLDeviceOutSyncStartWait *startWait() const { return m_startWait; }

private:
    struct Channel
    {
        int number = 0;
        bool enabled = false;
        bool sync = false;
        const HLConfigSignal *signal = nullptr;
        double initValue = 0;
    };
    class LineLink;

    void forwardLineValue(int line, const HLTimeValue &value);
    // Errors of the running synchronous output (its stream thread) go to the error tracker until the stop request.
    void watchSyncErrors(bool on);

    HLConfigDevice *m_deviceConfig;
    HLErrorTracker *m_errorTracker;
    std::vector<Channel> m_dacChannels;
    std::vector<Channel> m_digChannels;
    QSharedPointer<Acq::Device> m_device;
    Acq::DevOutSync *m_devOutSync = nullptr;
    Acq::DevOutAsyncDac *m_devOutAsyncDac = nullptr;
    Acq::DevOutAsyncDig *m_devOutAsyncDig = nullptr;
    quint32 m_asyncDigMask = 0;
    quint32 m_asyncDigInitial = 0;
    std::unique_ptr<LineLink> m_lineLink;
    std::unique_ptr<HLTimeValueIndicatorsDataProvider> m_lineValues;
    // The tasks are deleted on their own threads once stopped, which happens only after stopRequest.
    HLDeviceOutGenAsyncDout *m_asyncDout = nullptr;
    HLDeviceOutSyncStartWait *m_startWait = nullptr;
    std::unique_ptr<HLSessionTasks> m_tasks;
    QMetaObject::Connection m_syncErrors;
    bool m_extStart = false;
    bool m_started = false;
    bool m_stopRequested = false;
    bool m_anySync = false;
    bool m_anyAsyncDac = false;
};

#endif // HLOUTGENERATOR_H
