#ifndef AXWTESTDEVICESMONITOR_H
#define AXWTESTDEVICESMONITOR_H

// Devices for the process-wide devices monitor: a resolver over a given list, test model devices whose open can
// be held at a gate (counting the opens under way) or learn the serial number only when opened, and a scope that
// gives the monitor such a resolver.

#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/acqdevicesresolver.h"
#include "hl/exec/devices/hldevicesmonitor.h"

#include <QMutex>
#include <QWaitCondition>

#include <algorithm>

namespace TestModel {

class ListResolver : public Acq::DevicesResolver
{
public:
    void setDevices(const Acq::DeviceList &devices)
    {
        QMutexLocker lock(&m_mutex);
        m_devices = devices;
    }
    Acq::DeviceList getDevList(const Acq::DeviceRefList &, int) override
    {
        QMutexLocker lock(&m_mutex);
        return m_devices;
    }

private:
    QMutex m_mutex;
    Acq::DeviceList m_devices;
};

// Holds opens while closed; counts the opens under way and their peak.
class OpenGate
{
public:
    // Keeps the gate closed while it lives (also when a test fails early).
    struct Hold
    {
        Hold() { instance().setClosed(true); }
        ~Hold() { instance().setClosed(false); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    static OpenGate &instance()
    {
        static OpenGate gate;
        return gate;
    }
    void setClosed(bool closed)
    {
        QMutexLocker lock(&m_mutex);
        m_closed = closed;
        if (!closed)
            m_cond.wakeAll();
    }
    void reset()
    {
        QMutexLocker lock(&m_mutex);
        m_closed = false;
        m_running = m_peak = 0;
        m_cond.wakeAll();
    }
    int running() const
    {
        QMutexLocker lock(&m_mutex);
        return m_running;
    }
    int peak() const
    {
        QMutexLocker lock(&m_mutex);
        return m_peak;
    }
    void pass()
    {
        QMutexLocker lock(&m_mutex);
        m_peak = std::max(m_peak, ++m_running);
        while (m_closed)
            m_cond.wait(&m_mutex);
        --m_running;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_cond;
    bool m_closed = false;
    int m_running = 0;
    int m_peak = 0;
};

// A test model device opened through OpenGate; with a serial on open it is listed without serial number (a
// reference by serial matches it only possibly) and learns it when opened.
class MonitoredDevice : public Device
{
public:
    explicit MonitoredDevice(const QString &serial, const QString &serialOnOpen = QString())
        : Device(serialOnOpen.isEmpty() ? serial : QString())
        , m_serialOnOpen(serialOnOpen)
    {}

    // A device found by its serial number, already open or not.
    static QSharedPointer<MonitoredDevice> make(const QString &serial, bool opened = false)
    {
        auto dev = QSharedPointer<MonitoredDevice>::create(serial);
        dev->opened = opened;
        return dev;
    }

    int openCount() const
    {
        return int(std::count_if(calls.cbegin(), calls.cend(),
                                 [](const QString &c) { return c.startsWith(QLatin1String("open")); }));
    }

protected:
    void protOpen(int flags, AcqError &err) override
    {
        OpenGate::instance().pass();
        if (!m_serialOnOpen.isEmpty())
            setDevInfo(Acq::DeviceInfo(&TypeInfo::m1(), m_serialOnOpen));
        Device::protOpen(flags, err);
    }

private:
    QString m_serialOnOpen;
};

// Gives the process-wide monitor one resolver over the given devices while it lives.
class MonitorDevicesScope
{
public:
    explicit MonitorDevicesScope(const Acq::DeviceList &devices = Acq::DeviceList())
    {
        resolver.setDevices(devices);
        HLDevicesMonitor::instance()->setResolvers({&resolver});
    }
    ~MonitorDevicesScope() { HLDevicesMonitor::instance()->setResolvers(HLDevicesMonitor::registryResolvers()); }

    ListResolver resolver;
};

} // namespace TestModel

#endif // AXWTESTDEVICESMONITOR_H
