/*
 * Pairs four connection interfaces with the resource paths of their pictures. The entries are
 * built on the first call of list() and stay until the program ends; find() searches them in order
 * and returns a pointer into them, which the caller must not delete.
 */
#include "hl/devui/hldeviceinterfaceui.h"

#include "acq/devices/acqdeviceinterface.h"

namespace {
class HLDeviceInterfaceIconUI final : public HLDeviceInterfaceUI
{
public:
    HLDeviceInterfaceIconUI(const Acq::DeviceInterface &iface, const char *iconPath)
        : m_iface(iface)
        , m_iconPath(QLatin1String(iconPath))
    {}

    const Acq::DeviceInterface &iface() const override { return m_iface; }
    // Made on each call: an icon kept in a static would outlive the application object.
    QIcon icon() const override { return QIcon(m_iconPath); }

private:
    // Kept by reference, so the interface object must outlive its entry.
    const Acq::DeviceInterface &m_iface;
    QString m_iconPath;
};
} // namespace

HLDeviceInterfaceUI::~HLDeviceInterfaceUI() = default;

const QList<const HLDeviceInterfaceUI *> &HLDeviceInterfaceUI::list()
{
    static const HLDeviceInterfaceIconUI usb(Acq::DeviceInterfaces::usb(), ":/hlicons/devifaces/usb.png");
    static const HLDeviceInterfaceIconUI pci(Acq::DeviceInterfaces::pci(), ":/hlicons/devifaces/pci.png");
    static const HLDeviceInterfaceIconUI pcie(Acq::DeviceInterfaces::pcie(), ":/hlicons/devifaces/pci.png");
    static const HLDeviceInterfaceIconUI ethernet(Acq::DeviceInterfaces::ethernet(),
                                                  ":/hlicons/devifaces/ethernet.png");
    static const QList<const HLDeviceInterfaceUI *> all{&usb, &pci, &pcie, &ethernet};
    return all;
}

const HLDeviceInterfaceUI *HLDeviceInterfaceUI::find(const Acq::DeviceInterface &iface)
{
    for (const HLDeviceInterfaceUI *ui : list()) {
        // Interfaces are matched by id, not by address, so a different object with the same id
        // finds its picture too.
        if (ui->iface().id() == iface.id())
            return ui;
    }
    return nullptr;
}
