#ifndef ACQDEVICESRESOLVER_H
#define ACQDEVICESRESOLVER_H

#include <QList>
#include <QSharedPointer>

namespace Acq {

class Device;
class DeviceRef;
class DeviceNetworkBrowser;

using DeviceList = QList<QSharedPointer<Device>>;
using DeviceRefList = QList<const DeviceRef *>;

// Enumerates the devices of one kind present now.
class DevicesResolver
{
public:
    // Bit 0 of the flags of getDevList: also list the devices inside every device found.
    enum Flag { WholeTree = 0x1 };

    virtual ~DevicesResolver() = default;
    // Finds devices of this kind on the network, or null.
    virtual DeviceNetworkBrowser *netBrowser() { return nullptr; }
    // Further devices of this kind; no resolver of the system gives any.
    virtual DeviceList extraDevList() { return DeviceList(); }
    // The devices present now. refs are the configured references; with WholeTree the list of each found
    // device's own resolver (same refs and flags) follows that device.
    virtual DeviceList getDevList(const DeviceRefList &refs, int flags) = 0;

    DeviceList devList(const DeviceRefList &refs, int flags) { return getDevList(refs, flags); }
};

// Decides whether a found device is to be taken.
class DeviceValidator
{
public:
    virtual ~DeviceValidator() = default;
    virtual bool isDeviceValid(const Device *dev) const = 0;
};

class DeviceAllPassValidator : public DeviceValidator
{
public:
    bool isDeviceValid(const Device *) const override { return true; }
};

} // namespace Acq

#endif // ACQDEVICESRESOLVER_H
