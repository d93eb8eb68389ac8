/*
 * Opens one network device, works on its interface settings and reports each failure both in the
 * error passed in and to the optional tracker. The base class exec holds the common path: open,
 * check the device type, note model and serial number, call work, then close and call afterClose
 * if asked. The read and write tasks supply work, and the write adds a check of the serial number
 * and a pause. Data passes to and from the caller through the shared record.
 */
#include "hl/devui/z780/z780ifacesettingstask.h"

#include "acq/devices/acqdeviceref.h"
#include "acq/z780/acqz780models.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/exec/devices/hldevicesmonitor.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

class ReadOp final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("Z780IfaceSettingsReadTask", "Read module interface settings");
    }
};

class WriteOp final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("Z780IfaceSettingsWriteTask", "Write module interface settings");
    }
};

// Atomic because it is set on the GUI thread and read on the task's thread.
std::atomic<int> g_pauseAfterWriteMs{5000};

} // namespace

Z780IfaceSettingsTask::Z780IfaceSettingsTask(const Acq::DeviceRef &ref,
                                             const QSharedPointer<Z780IfaceSettingsData> &data, bool closeAfter,
                                             HLErrorTracker *errorTracker)
    : m_ref(ref.clone())
    , m_data(data)
    , m_closeAfter(closeAfter)
    , m_errorTracker(errorTracker)
{}

// Defaulted here, where DeviceRef is a complete type, as destroying m_ref requires.
Z780IfaceSettingsTask::~Z780IfaceSettingsTask() = default;

void Z780IfaceSettingsTask::report(const QString &message, const AcqError &err) const
{
    if (m_errorTracker)
        m_errorTracker->addErrorMsg(message, err);
}

void Z780IfaceSettingsTask::exec(AcqError &err)
{
    // Clearing first leaves the tracker with the messages of this run alone.
    if (m_errorTracker)
        m_errorTracker->clear();
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(m_ref.get());
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    // Blocks the task's thread until the monitor answers. One reference was requested, so the
    // first result is taken; an empty answer gives a null state, which becomes the no-device error
    // below.
    const QSharedPointer<HLDeviceState> state = ctx->waitResult().value(0);
    AcqError openErr = state ? state->error() : Acq::z780::libError(Z780_ERR_NO_DEVICE);
    // A device that is not a U780 / U240 has no settings to reach: an error as the library's "no such function".
    auto *device = state ? qobject_cast<Acq::z780NetDevice *>(state->device().data()) : nullptr;
    if (openErr.isSuccess() && !device)
        openErr = Acq::z780::libError(Z780_ERR_NOT_SUPPORTED);
    if (!openErr.isSuccess()) {
        err.keepFirst(openErr);
        report(tr("Cannot open specified device"), openErr);
        // A device of the wrong type may have opened successfully, so it is closed here whatever
        // m_closeAfter says.
        if (state && state->device())
            state->device()->close();
        return;
    }
    // Filled in before work, so the record names the device even when work fails.
    m_data->deviceModel = device->devInfo()->modificationName();
    m_data->deviceSerial = device->serial();
    work(*device, err);
    // The close also follows a failed or refused work; afterClose gets the error so that it can
    // tell these cases apart.
    if (m_closeAfter) {
        device->close();
        afterClose(err);
    }
}

const HLOpTypeDescription *Z780IfaceSettingsReadTask::opTypeDescr()
{
    // The static object outlives the tasks, so callers can keep the pointer and must not delete
    // it.
    static const ReadOp op;
    return &op;
}

void Z780IfaceSettingsReadTask::work(Acq::z780NetDevice &device, AcqError &err)
{
    AcqError readErr;
    device.ifaceSettingsRead(data().settings, readErr);
    if (!readErr.isSuccess()) {
        err.keepFirst(readErr);
        report(tr("Cannot read device interface settings"), readErr);
    }
}

Z780IfaceSettingsWriteTask::Z780IfaceSettingsWriteTask(const Acq::DeviceRef &ref,
                                                       const QSharedPointer<Z780IfaceSettingsData> &data,
                                                       const QString &password, bool closeAfter,
                                                       HLErrorTracker *errorTracker)
    : Z780IfaceSettingsTask(ref, data, closeAfter, errorTracker)
    , m_password(password)
{}

const HLOpTypeDescription *Z780IfaceSettingsWriteTask::opTypeDescr()
{
    static const WriteOp op;
    return &op;
}

int Z780IfaceSettingsWriteTask::pauseAfterWriteMs()
{
    return g_pauseAfterWriteMs;
}

void Z780IfaceSettingsWriteTask::setPauseAfterWriteMs(int ms)
{
    g_pauseAfterWriteMs = ms;
}

void Z780IfaceSettingsWriteTask::work(Acq::z780NetDevice &device, AcqError &err)
{
    // Another device may answer at the same address. With "A1" in the reference and "B2" found,
    // the write is refused before the device is changed; a reference without a serial number
    // accepts whichever device was opened.
    const QString wanted = ref().serial();
    if (!wanted.isEmpty() && device.serial() != wanted) {
        const AcqError refused(Z780_ERR_NO_DEVICE,
                               tr("the device found has serial number %1, not %2").arg(device.serial(), wanted),
                               QStringLiteral("z780"));
        err.keepFirst(refused);
        report(tr("Cannot write device interface settings"), refused);
        return;
    }
    AcqError writeErr;
    device.ifaceSettingsWrite(data().settings, m_password, writeErr);
    if (!writeErr.isSuccess()) {
        err.keepFirst(writeErr);
        report(tr("Cannot write device interface settings"), writeErr);
    }
}

// Sleeps on the task's thread, so whoever waits for the task sees it finish after the pause: 5
// seconds at the default of 5000. A failed write, or a pause set to zero or less, skips it.
void Z780IfaceSettingsWriteTask::afterClose(const AcqError &err)
{
    if (err.isSuccess() && pauseAfterWriteMs() > 0)
        QThread::msleep(ulong(pauseAfterWriteMs()));
}
