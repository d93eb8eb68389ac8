#include "hl/devui/mbx/mbxservicemodulesbufconfigop.h"

#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxserviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCoreApplication>

MBXServiceModulesBufConfigOp::MBXServiceModulesBufConfigOp(const HLConfigDevice &device)
    : HLDeviceConfigOpDevspec(device)
{}

Acq::MBXServiceModuleBufConfig *MBXServiceModulesBufConfigOp::bufConfig(const HLConfigDevice &device)
{
    const auto *config = qobject_cast<const Acq::MBXServiceConfig *>(device.devConfig().data());
    return config ? config->moduleBufConfig() : nullptr;
}

void MBXServiceModulesBufConfigOp::execDev(HLConfigDevice *device, AcqError &err)
{
    if (Acq::MBXServiceModuleBufConfig *bufs = bufConfig(*device))
        execBufConfig(device, bufs);
    else
        err.keepFirst(Acq::StdErrors::invalidConfigType());
}

void MBXServiceModulesBufConfigOp::undoDev(HLConfigDevice *device, AcqError &err)
{
    if (Acq::MBXServiceModuleBufConfig *bufs = bufConfig(*device))
        undoBufConfig(device, bufs);
    else
        err.keepFirst(Acq::StdErrors::invalidConfigType());
}

void MBXServiceModulesBufConfigOp::updateWidget(HLDeviceConfigWidget *widget)
{
    if (HLDeviceConfigPage *page = widget->findPage(HLDeviceConfigPageIds::defaultId()))
        updatePage(page->widget());
}

void MBXServiceModulesBufConfigOp::updatePage(QWidget *) {}

namespace {
bool enabledOf(const HLConfigDevice &device)
{
    const Acq::MBXServiceModuleBufConfig *bufs = MBXServiceModulesBufConfigOp::bufConfig(device);
    return bufs && bufs->isEnabled();
}
} // namespace

// --- enable

MBXServiceModulesBufConfigOpConfigEn::MBXServiceModulesBufConfigOpConfigEn(const HLConfigDevice &device, bool en)
    : MBXServiceModulesBufConfigOp(device)
    , m_old(enabledOf(device))
    , m_new(en)
{}

QString MBXServiceModulesBufConfigOpConfigEn::description() const
{
    return QCoreApplication::translate("MBXServiceModulesBufConfigPage",
                                       "%1 service '%2' modules buffers configuration change")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), target().name());
}

void MBXServiceModulesBufConfigOpConfigEn::execBufConfig(HLConfigDevice *, Acq::MBXServiceModuleBufConfig *bufs)
{
    bufs->setEnabled(m_new);
}

void MBXServiceModulesBufConfigOpConfigEn::undoBufConfig(HLConfigDevice *, Acq::MBXServiceModuleBufConfig *bufs)
{
    bufs->setEnabled(m_old);
}

// --- send buffer

MBXServiceModulesBufConfigOpSendBufSize::MBXServiceModulesBufConfigOpSendBufSize(const HLConfigDevice &device,
                                                                                 int words)
    : MBXServiceModulesBufConfigOp(device)
    , m_old(bufConfig(device) ? bufConfig(device)->sendBufSize() : 0)
    , m_new(words)
{}

QString MBXServiceModulesBufConfigOpSendBufSize::description() const
{
    return QCoreApplication::translate("MBXServiceModulesBufConfigPage",
                                       "Change service '%1' modules send buffers size from %2 to %3 KWords")
        .arg(target().name())
        .arg(m_old / 1024)
        .arg(m_new / 1024);
}

void MBXServiceModulesBufConfigOpSendBufSize::execBufConfig(HLConfigDevice *, Acq::MBXServiceModuleBufConfig *bufs)
{
    bufs->setSendBufSize(m_new);
}

void MBXServiceModulesBufConfigOpSendBufSize::undoBufConfig(HLConfigDevice *, Acq::MBXServiceModuleBufConfig *bufs)
{
    bufs->setSendBufSize(m_old);
}

// --- receive buffer

MBXServiceModulesBufConfigOpRecvBufSize::MBXServiceModulesBufConfigOpRecvBufSize(const HLConfigDevice &device,
                                                                                 int words)
    : MBXServiceModulesBufConfigOp(device)
    , m_old(bufConfig(device) ? bufConfig(device)->recvBufSize() : 0)
    , m_new(words)
{}

QString MBXServiceModulesBufConfigOpRecvBufSize::description() const
{
    return QCoreApplication::translate("MBXServiceModulesBufConfigPage",
                                       "Change service '%1' modules receive buffers size from %2 to %3 KWords")
        .arg(target().name())
        .arg(m_old / 1024)
        .arg(m_new / 1024);
}

void MBXServiceModulesBufConfigOpRecvBufSize::execBufConfig(HLConfigDevice *, Acq::MBXServiceModuleBufConfig *bufs)
{
    bufs->setRecvBufSize(m_new);
}

void MBXServiceModulesBufConfigOpRecvBufSize::undoBufConfig(HLConfigDevice *, Acq::MBXServiceModuleBufConfig *bufs)
{
    bufs->setRecvBufSize(m_old);
}
