/*
 * A combo box over the crate servers of a configuration. The first item carries no data; each
 * later one carries a pointer to a configured server's reference. Filling rebuilds the list,
 * selecting searches it for the same device, and reading returns the pointer of the current item.
 */
#include "hl/devui/mbx/mbxcrateservicerefcfgwidget.h"

#include "acq/mbx/acqmbxserviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QHBoxLayout>

MBXCrateServiceRefCfgWidget::MBXCrateServiceRefCfgWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    // The initialiser of the static runs once per process, at the first construction.
    static const bool registered = [] {
        qRegisterMetaType<const Acq::MBXServiceRef *>("const Acq::MBXServiceRef *");
        return true;
    }();
    Q_UNUSED(registered)

    setObjectName(QStringLiteral("MBXCrateServiceRefCfgWidget"));
    resize(259, 32);
    setWindowTitle(QString());
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_svc = new HLComboBox(this);
    m_svc->setObjectName(QStringLiteral("svc"));
    layout->addWidget(m_svc);
    m_svc->addItem(tr("Not specified"));
}

void MBXCrateServiceRefCfgWidget::retranslateUi()
{
    // Only item 0 has a text of this class; the others are named by their devices.
    if (m_svc->count() > 0)
        m_svc->setItemText(0, tr("Not specified"));
}

void MBXCrateServiceRefCfgWidget::fillServers(HLConfig *config)
{
    m_svc->clear();
    m_svc->addItem(tr("Not specified"));
    const HLConfigDevicesCtl *devices = config ? HLConfigDevicesCtl::fromRoot(config) : nullptr;
    if (!devices)
        return;
    for (HLConfigDevice *device : devices->topLevelDevices()) {
        const auto *ref = dynamic_cast<const Acq::MBXServiceRef *>(device->ref());
        // Both must fit: the type of the reference and the device class of the plugin, which is
        // compared by address.
        if (!ref || !device->plugin() || &device->plugin()->deviceClass() != &HLDeviceStdClasses::mbxService())
            continue;
        m_svc->addItem(device->customOrTypeName(), QVariant::fromValue(ref));
    }
}

void MBXCrateServiceRefCfgWidget::selectServerOf(const Acq::DeviceRef *crateRef)
{
    const Acq::DeviceRef *server = crateRef ? crateRef->parentRef() : nullptr;
    int index = 0;
    // Starts at 1, as item 0 has no reference. Without a server the loop does not run and index
    // stays 0.
    for (int i = 1; server && i < m_svc->count(); ++i) {
        const auto *ref = m_svc->itemData(i).value<const Acq::MBXServiceRef *>();
        if (ref && ref->isSameDevice(*server)) {
            index = i;
            break;
        }
    }
    m_svc->setCurrentIndex(index);
}

const Acq::MBXServiceRef *MBXCrateServiceRefCfgWidget::selectedServerRef() const
{
    // Item 0 holds an invalid QVariant, whose value is a null pointer.
    return m_svc->currentData().value<const Acq::MBXServiceRef *>();
}
