#ifndef HLDEVICEINTERFACEUI_H
#define HLDEVICEINTERFACEUI_H

#include <QIcon>
#include <QList>

namespace Acq {
class DeviceInterface;
}

// The picture of a connection interface in the device trees: USB, PCI (also for PCI Express) and Ethernet have
// one; crate modules, local and unknown interfaces none. GUI thread only.
class HLDeviceInterfaceUI
{
public:
    virtual ~HLDeviceInterfaceUI();
    virtual const Acq::DeviceInterface &iface() const = 0;
    virtual QIcon icon() const = 0;

    // The interfaces with a picture, in a fixed order.
    static const QList<const HLDeviceInterfaceUI *> &list();
    // The first entry for an interface of the same id; null when it has no picture.
    static const HLDeviceInterfaceUI *find(const Acq::DeviceInterface &iface);
};

#endif // HLDEVICEINTERFACEUI_H
