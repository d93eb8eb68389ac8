#include "hl/devui/mbx/mbxmodulesyncmarksconfigop.h"

#include "acq/core/acqstderrors.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCoreApplication>

MBXModuleSyncMarksConfigOp::MBXModuleSyncMarksConfigOp(const HLConfigDevice &device)
    : HLDeviceConfigOpDevspec(device)
{}

Acq::MBXSyncMarksRecvConfig *MBXModuleSyncMarksConfigOp::recvConfig(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    return config ? qobject_cast<Acq::MBXSyncMarksRecvConfig *>(config->syncMarksRecvConfig()) : nullptr;
}

void MBXModuleSyncMarksConfigOp::execDev(HLConfigDevice *device, AcqError &err)
{
    if (Acq::MBXSyncMarksRecvConfig *recv = recvConfig(*device))
        execRecvConfig(device, recv, err);
    else
        err.keepFirst(Acq::StdErrors::invalidConfigType());
}

void MBXModuleSyncMarksConfigOp::undoDev(HLConfigDevice *device, AcqError &err)
{
    if (Acq::MBXSyncMarksRecvConfig *recv = recvConfig(*device))
        undoRecvConfig(device, recv, err);
    else
        err.keepFirst(Acq::StdErrors::invalidConfigType());
}

void MBXModuleSyncMarksConfigOp::updateWidget(HLDeviceConfigWidget *widget)
{
    widget->showSyncMarksPage();
    if (HLDeviceConfigPage *page = widget->findPage(HLDeviceConfigPageIds::syncMarks()))
        updatePage(page->widget());
}

void MBXModuleSyncMarksConfigOp::updatePage(QWidget *) {}

MBXModuleSyncMarksConfigOpWaitStartMarkEn::MBXModuleSyncMarksConfigOpWaitStartMarkEn(const HLConfigDevice &device,
                                                                                     bool en)
    : MBXModuleSyncMarksConfigOp(device)
    , m_old(recvConfig(device) && recvConfig(device)->startMarkWaitEnabled())
    , m_new(en)
{}

QString MBXModuleSyncMarksConfigOpWaitStartMarkEn::description() const
{
    return QCoreApplication::translate("MBXModuleSyncMarksConfigPage", "%1 receive start on START mark for module '%2'")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), target().name());
}

void MBXModuleSyncMarksConfigOpWaitStartMarkEn::execRecvConfig(HLConfigDevice *, Acq::MBXSyncMarksRecvConfig *recv,
                                                               AcqError &)
{
    recv->setStartMarkWaitEnabled(m_new);
}

void MBXModuleSyncMarksConfigOpWaitStartMarkEn::undoRecvConfig(HLConfigDevice *, Acq::MBXSyncMarksRecvConfig *recv,
                                                               AcqError &)
{
    recv->setStartMarkWaitEnabled(m_old);
}
