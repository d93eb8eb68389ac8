#ifndef Z780IFACESETTINGSTASK_H
#define Z780IFACESETTINGSTASK_H

#include "acq/devices/acqdeviceinfo.h"
#include "acq/z780/acqz780netref.h"
#include "hl/core/hlbgtask.h"

#include <QSharedPointer>

#include <memory>

namespace Acq {
class DeviceRef;
class z780NetDevice;
} // namespace Acq
class HLErrorTracker;
class HLOpTypeDescription;

// What a settings task found: the record, and the model, serial number and address of the device it opened.
// Shared by the dialog and a task; the dialog touches it only before the task starts and after it finished.
struct Z780IfaceSettingsData
{
    Acq::z780IfaceSettings settings;
    QString deviceModel;
    QString deviceSerial;
};

// Opens the device of a reference through the devices monitor (closing every other device) and works on its
// Ethernet settings on the task's thread. Reports failures to the tracker; a device that could not be reached
// or has no settings ends the task with an error, never as done.
class Z780IfaceSettingsTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    // Keeps a clone of ref; the tracker is not owned.
    Z780IfaceSettingsTask(const Acq::DeviceRef &ref, const QSharedPointer<Z780IfaceSettingsData> &data,
                          bool closeAfter, HLErrorTracker *errorTracker);
    ~Z780IfaceSettingsTask() override;

protected:
    void exec(AcqError &err) override;
    // On the task's thread with the opened device; data() is the task's to fill or read.
    virtual void work(Acq::z780NetDevice &device, AcqError &err) = 0;
    // After the device was closed (close-after only), on the task's thread.
    virtual void afterClose(const AcqError &) {}

    const Acq::DeviceRef &ref() const { return *m_ref; }
    Z780IfaceSettingsData &data() const { return *m_data; }
    void report(const QString &message, const AcqError &err) const;

private:
    std::unique_ptr<Acq::DeviceRef> m_ref;
    QSharedPointer<Z780IfaceSettingsData> m_data;
    bool m_closeAfter;
    HLErrorTracker *m_errorTracker;
};

// Reads the settings into the record.
class Z780IfaceSettingsReadTask : public Z780IfaceSettingsTask
{
    Q_OBJECT
public:
    using Z780IfaceSettingsTask::Z780IfaceSettingsTask;

    // "Read module interface settings".
    static const HLOpTypeDescription *opTypeDescr();

protected:
    void work(Acq::z780NetDevice &device, AcqError &err) override;
};

// Writes the record with the settings password. Refused before any write when the reference names a serial
// number the opened device does not have. After a successful write with close-after the task pauses (the
// device restarts its interface): pauseAfterWriteMs, 5000 unless set.
class Z780IfaceSettingsWriteTask : public Z780IfaceSettingsTask
{
    Q_OBJECT
public:
    Z780IfaceSettingsWriteTask(const Acq::DeviceRef &ref, const QSharedPointer<Z780IfaceSettingsData> &data,
                               const QString &password, bool closeAfter, HLErrorTracker *errorTracker);

    // "Write module interface settings".
    static const HLOpTypeDescription *opTypeDescr();
    static int pauseAfterWriteMs();
    // For tests; GUI thread, while no write task runs.
    static void setPauseAfterWriteMs(int ms);

protected:
    void work(Acq::z780NetDevice &device, AcqError &err) override;
    void afterClose(const AcqError &err) override;

private:
    QString m_password;
};

#endif // Z780IFACESETTINGSTASK_H
