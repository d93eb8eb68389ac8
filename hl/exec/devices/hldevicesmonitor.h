#ifndef HLDEVICESMONITOR_H
#define HLDEVICESMONITOR_H

#include "acq/core/acqerror.h"
#include "acq/devices/acqdeviceref.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QWaitCondition>

#include <memory>

class QThread;
namespace Acq {
class Device;
class DevicesResolver;
} // namespace Acq

// What the monitor found out about one device: the reference (the device's own one, or a clone of the
// requested reference when no device was found), the device and the error of its opening.
class HLDeviceState
{
public:
    // A found device; the reference is the one the device creates for itself.
    HLDeviceState(const QSharedPointer<Acq::Device> &device, const AcqError &err);
    // A reference with no device; the state keeps a clone of it.
    HLDeviceState(const Acq::DeviceRef *ref, const AcqError &err);
    ~HLDeviceState();

    const Acq::DeviceRef *reference() const { return m_ref.get(); }
    const QSharedPointer<Acq::Device> &device() const { return m_device; }
    const AcqError &error() const { return m_error; }

    // ref names this state's device exactly (match level 1), or, without a device, names the same device as the
    // state's reference.
    bool isSameDevice(const Acq::DeviceRef &ref) const;
    // ref gives the location of this state's device, or, without a device, the same location as the state's
    // reference.
    bool isSameLocation(const Acq::DeviceRef &ref) const;

private:
    std::unique_ptr<Acq::DeviceRef> m_ref;
    QSharedPointer<Acq::Device> m_device;
    AcqError m_error;
};

using HLDeviceStateList = QList<QSharedPointer<HLDeviceState>>;
Q_DECLARE_METATYPE(HLDeviceStateList)
Q_DECLARE_METATYPE(QList<const Acq::DeviceRef *>)

// One open request: the references to open (kept alive by the requester until the result is in) and the
// result the monitor delivers, one state per reference in reference order.
class HLDevicesOpenContext : public QObject
{
    Q_OBJECT
public:
    explicit HLDevicesOpenContext(const QList<const Acq::DeviceRef *> &refs, QObject *parent = nullptr);
    explicit HLDevicesOpenContext(const Acq::DeviceRef *ref, QObject *parent = nullptr);

    const QList<const Acq::DeviceRef *> &references() const { return m_refs; }
    bool isDone() const;
    // Blocks without limit until the result is in; never call it in the monitor thread.
    HLDeviceStateList waitResult();

signals:
    void finished();

public slots:
    // Stores the result and wakes every waiter, then emits finished.
    void setStates(const HLDeviceStateList &states);

private:
    const QList<const Acq::DeviceRef *> m_refs;
    mutable QMutex m_mutex;
    QWaitCondition m_doneCond;
    HLDeviceStateList m_states;
    bool m_done = false;
};

// The one place that enumerates the present devices and opens and closes them. Lives on a thread of its own;
// requests may come from any thread and are served in the order they were posted.
class HLDevicesMonitor : public QObject
{
    Q_OBJECT
public:
    enum OpenMode { NoOpen = 0, OpenIfNoInfo = 1, OpenIfClosed = 2 };
    Q_ENUM(OpenMode)

    static HLDevicesMonitor *instance();
    ~HLDevicesMonitor() override;

    // The states of the present devices (found with the help of additionalRefs), opened as openMode asks;
    // answered by devStateListUpdate.
    void requestDevStateList(HLDevicesMonitor::OpenMode openMode,
                             const QList<const Acq::DeviceRef *> &additionalRefs = QList<const Acq::DeviceRef *>());
    // Opens the context's devices and delivers the result into it; with closeOthers every other device is closed.
    void requestOpenDevs(const QSharedPointer<HLDevicesOpenContext> &ctx, bool closeOthers);
    // Closes every open device that no reference of keep names; ends with closeUnusedFinish.
    void requestCloseUnused(const QList<const Acq::DeviceRef *> &keep);
    // Ends the monitor thread and waits for it, at most timeoutMs when one is given (false when the thread still runs
    // then; that is logged); never call it in the monitor thread. Requests after the stop stay unanswered.
    bool stop(int timeoutMs = -1);

    // Every distinct resolver of the device plugin registry, in registry order.
    static QList<Acq::DevicesResolver *> registryResolvers();
    // Replaces the resolvers the monitor asks for devices (tests give their own; registryResolvers() restores).
    void setResolvers(const QList<Acq::DevicesResolver *> &resolvers);
    // The devices found by the last refresh, in the order found.
    QList<QSharedPointer<Acq::Device>> presentDevices() const;

signals:
    void devStateListRequested(HLDevicesMonitor::OpenMode openMode, QList<const Acq::DeviceRef *> additionalRefs);
    void devStateListUpdate(HLDeviceStateList states);
    void openDevsRequested(QSharedPointer<HLDevicesOpenContext> ctx, bool closeOthers);
    void closeUnusedRequested(QList<const Acq::DeviceRef *> keep);
    void closeUnusedFinish();
    void stopRequested();

public slots:
    void getDevStateList(HLDevicesMonitor::OpenMode openMode, QList<const Acq::DeviceRef *> additionalRefs);
    void openDevs(QSharedPointer<HLDevicesOpenContext> ctx, bool closeOthers);
    void closeUnused(QList<const Acq::DeviceRef *> keep);
    void closeUnused();
    void onStop();

private:
    HLDevicesMonitor();
    // Rebuilds the present-device list from every resolver (with the devices inside each found device).
    void refresh(const QList<const Acq::DeviceRef *> &refs);

    mutable QMutex m_mutex;
    std::unique_ptr<QThread> m_thread;
    QList<Acq::DevicesResolver *> m_resolvers;
    QList<QSharedPointer<Acq::Device>> m_present;
};

#endif // HLDEVICESMONITOR_H
