#include "app/configurator/axwconfiguratordevsync.h"

#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/core/hlopinfo.h"
#include "hl/devui/devsync/hldevicelistsyncdialog.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlopprogressindication.h"

#include <QMetaObject>

#include <memory>
#include <vector>

namespace {

class RefreshDevOp final : public HLOpTypeDescription
{
public:
    QString name() const override { return AXWConfiguratorDevsync::tr("Getting device list"); }
};

// The references of devices, in their order (a device without one is skipped), as copies: the configured devices
// may change or go while a request waits in the monitor's queue.
class RequestRefs final
{
public:
    explicit RequestRefs(const QList<HLConfigDevice *> &devices)
    {
        for (HLConfigDevice *device : devices) {
            if (const Acq::DeviceRef *ref = device ? device->ref() : nullptr) {
                m_copies.emplace_back(ref->clone());
                m_list.append(m_copies.back().get());
            }
        }
    }
    const QList<const Acq::DeviceRef *> &list() const { return m_list; }

private:
    std::vector<std::unique_ptr<Acq::DeviceRef>> m_copies;
    QList<const Acq::DeviceRef *> m_list;
};

using RequestRefsPtr = std::shared_ptr<RequestRefs>;

RequestRefsPtr requestRefs(HLConfigDevicesCtl *devctl, bool enabledOnly)
{
    QList<HLConfigDevice *> devices;
    if (devctl)
        devices = enabledOnly ? devctl->enabledDevices() : devctl->allDevices();
    return std::make_shared<RequestRefs>(devices);
}

// The monitor serves its queue in order: queued behind the requests just sent, the copies go once those are done.
void releaseAfterRequests(RequestRefsPtr refs)
{
    QMetaObject::invokeMethod(
        HLDevicesMonitor::instance(), [refs]() mutable { refs.reset(); }, Qt::QueuedConnection);
}

} // namespace

AXWConfiguratorDevsync *AXWConfiguratorDevsync::instance()
{
    static AXWConfiguratorDevsync devsync;
    return &devsync;
}

AXWConfiguratorDevsync::AXWConfiguratorDevsync()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("AXWConfiguratorDevsync"));
    // The monitor publishes from its own thread: the lists arrive queued.
    connect(HLDevicesMonitor::instance(), &HLDevicesMonitor::devStateListUpdate, this,
            &AXWConfiguratorDevsync::setDevStateList);
}

AXWConfiguratorDevsync::~AXWConfiguratorDevsync() = default;

const HLOpTypeDescription *AXWConfiguratorDevsync::refreshOpType()
{
    static const RefreshDevOp type;
    return &type;
}

HLDeviceListSyncDialog *AXWConfiguratorDevsync::dialog() const
{
    return m_dialog.data();
}

HLConfigDevicesCtl *AXWConfiguratorDevsync::devicesCtl() const
{
    return m_devctl.data();
}

QString AXWConfiguratorDevsync::refreshOpId()
{
    return QStringLiteral("axw_devsync_refresh");
}

void AXWConfiguratorDevsync::startDialog(QWidget *topWidget, HLConfigDevicesCtl *devctl)
{
    if (m_dialog || !devctl)
        return;
    m_devctl = devctl;
    auto *dialog = new HLDeviceListSyncDialog(topWidget, devctl, HLConfigDeviceStateRefList());
    m_dialog = dialog;
    connect(dialog, &HLDeviceListSyncDialog::refreshDevicesReq, this, &AXWConfiguratorDevsync::startDevlistRefresh);
    // Message boxes and the progress of the search open over the dialog.
    HLMainWindowTracker::instance()->pushWindow(dialog);
    startDevlistRefresh();
    // The dialog applies its changes to the devices module itself.
    dialog->exec();
    HLMainWindowTracker::instance()->popWindow(m_dialog.data());
    closeUnused();
    delete m_dialog.data();
    m_dialog = nullptr;
    m_devctl = nullptr;
}

void AXWConfiguratorDevsync::startDevlistRefresh()
{
    if (m_dialog)
        m_dialog->invalidateDevStateList();
    HLOpProgressIndication::instance()->showOpStart(HLOpInfo(refreshOpType(), refreshOpId()));
    HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
    monitor->requestCloseUnused(QList<const Acq::DeviceRef *>());
    const RequestRefsPtr refs = requestRefs(m_devctl.data(), true);
    monitor->requestDevStateList(HLDevicesMonitor::OpenIfClosed, refs->list());
    releaseAfterRequests(refs);
}

void AXWConfiguratorDevsync::closeUnused()
{
    const RequestRefsPtr refs = requestRefs(m_devctl.data(), false);
    HLDevicesMonitor::instance()->requestCloseUnused(refs->list());
    releaseAfterRequests(refs);
}

void AXWConfiguratorDevsync::setDevStateList(HLDeviceStateList devlist)
{
    HLOpProgressIndication::instance()->showOpFinish(refreshOpId(), HLFinishState());
    if (m_dialog)
        m_dialog->setDevStateList(HLDeviceListSyncDialog::stateRefs(devlist));
}
