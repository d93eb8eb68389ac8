#include "hl/devui/mbx/mbxcratesyncconfigop.h"

#include "acq/core/acqstderrors.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCoreApplication>

using Sync = Acq::MBXCrateSyncConfig;

MBXCrateSyncConfigOp::MBXCrateSyncConfigOp(const HLConfigDevice &device)
    : HLDeviceConfigOpDevspec(device)
{}

Acq::MBXCrateSyncConfig *MBXCrateSyncConfigOp::syncConfig(const HLConfigDevice &device)
{
    const auto *config = qobject_cast<const Acq::MBXCrateConfig *>(device.devConfig().data());
    return config ? config->syncConfig() : nullptr;
}

void MBXCrateSyncConfigOp::execDev(HLConfigDevice *device, AcqError &err)
{
    if (Sync *sync = syncConfig(*device))
        execSyncConfig(device, sync);
    else
        err.keepFirst(Acq::StdErrors::invalidConfigType());
}

void MBXCrateSyncConfigOp::undoDev(HLConfigDevice *device, AcqError &err)
{
    if (Sync *sync = syncConfig(*device))
        undoSyncConfig(device, sync);
    else
        err.keepFirst(Acq::StdErrors::invalidConfigType());
}

void MBXCrateSyncConfigOp::updateWidget(HLDeviceConfigWidget *widget)
{
    widget->showSyncMarksPage();
    if (HLDeviceConfigPage *page = widget->findPage(HLDeviceConfigPageIds::syncMarks()))
        updatePage(page->widget());
}

void MBXCrateSyncConfigOp::updatePage(QWidget *) {}

namespace {
// What the crate's configuration holds now; the defaults for a device that is no crate.
Sync current(const HLConfigDevice &device)
{
    const Sync *sync = MBXCrateSyncConfigOp::syncConfig(device);
    return sync ? Sync(*sync) : Sync();
}
} // namespace

// --- synchronisation configuration

MBXCrateSyncConfigOpConfigEn::MBXCrateSyncConfigOpConfigEn(const HLConfigDevice &device, bool en)
    : MBXCrateSyncConfigOp(device)
    , m_old(current(device).isEnabled())
    , m_new(en)
{}

QString MBXCrateSyncConfigOpConfigEn::description() const
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", "%1 crate '%2' synchronization configuration")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), target().name());
}

void MBXCrateSyncConfigOpConfigEn::execSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setEnabled(m_new);
}

void MBXCrateSyncConfigOpConfigEn::undoSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setEnabled(m_old);
}

// --- outputs

MBXCrateSyncConfigOpConfigDoutsEn::MBXCrateSyncConfigOpConfigDoutsEn(const HLConfigDevice &device, bool en)
    : MBXCrateSyncConfigOp(device)
    , m_old(current(device).doutsEnabled())
    , m_new(en)
{}

QString MBXCrateSyncConfigOpConfigDoutsEn::description() const
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", "%1 crate '%2' SYNC connector digital outputs")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), target().name());
}

void MBXCrateSyncConfigOpConfigDoutsEn::execSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setDoutsEnabled(m_new);
}

void MBXCrateSyncConfigOpConfigDoutsEn::undoSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setDoutsEnabled(m_old);
}

// --- output mode

MBXCrateSyncConfigOpConfigDoutMode::MBXCrateSyncConfigOpConfigDoutMode(const HLConfigDevice &device, int out,
                                                                       Sync::DigOutMode mode)
    : MBXCrateSyncConfigOp(device)
    , m_out(out)
    , m_old(current(device).doutMode(out))
    , m_new(mode)
{}

QString MBXCrateSyncConfigOpConfigDoutMode::description() const
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", "Change crate '%1' DOUT%2 output mode")
        .arg(target().name())
        .arg(m_out + 1);
}

void MBXCrateSyncConfigOpConfigDoutMode::execSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setDoutMode(m_out, m_new);
}

void MBXCrateSyncConfigOpConfigDoutMode::undoSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setDoutMode(m_out, m_old);
}

// --- START marks

MBXCrateSyncConfigOpConfigStartMarkMode::MBXCrateSyncConfigOpConfigStartMarkMode(const HLConfigDevice &device,
                                                                                 Sync::StartMarkMode mode)
    : MBXCrateSyncConfigOp(device)
    , m_old(current(device).startMarkMode())
    , m_new(mode)
{}

QString MBXCrateSyncConfigOpConfigStartMarkMode::description() const
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", "Change crate '%1' START marks mode")
        .arg(target().name());
}

void MBXCrateSyncConfigOpConfigStartMarkMode::execSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setStartMarkMode(m_new);
}

void MBXCrateSyncConfigOpConfigStartMarkMode::undoSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setStartMarkMode(m_old);
}

// --- SECOND marks

MBXCrateSyncConfigOpConfigSecondMarkMode::MBXCrateSyncConfigOpConfigSecondMarkMode(const HLConfigDevice &device,
                                                                                   Sync::SecondMarkMode mode)
    : MBXCrateSyncConfigOp(device)
    , m_old(current(device).secondMarkMode())
    , m_new(mode)
{}

QString MBXCrateSyncConfigOpConfigSecondMarkMode::description() const
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", "Change crate '%1' SECOND marks mode")
        .arg(target().name());
}

void MBXCrateSyncConfigOpConfigSecondMarkMode::execSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setSecondMarkMode(m_new);
}

void MBXCrateSyncConfigOpConfigSecondMarkMode::undoSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setSecondMarkMode(m_old);
}

// --- synchronous start of the modules

MBXCrateSyncConfigOpChildrenSyncStartEnabled::MBXCrateSyncConfigOpChildrenSyncStartEnabled(const HLConfigDevice &device,
                                                                                           bool en)
    : MBXCrateSyncConfigOp(device)
    , m_old(current(device).childrenSyncStartActive())
    , m_new(en)
{}

QString MBXCrateSyncConfigOpChildrenSyncStartEnabled::description() const
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", "%1 crate '%2' modules syncronous start by START mark")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), target().name());
}

void MBXCrateSyncConfigOpChildrenSyncStartEnabled::execSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setChildrenSyncStartEnabled(m_new);
}

void MBXCrateSyncConfigOpChildrenSyncStartEnabled::undoSyncConfig(HLConfigDevice *, Sync *sync)
{
    sync->setChildrenSyncStartEnabled(m_old);
}
