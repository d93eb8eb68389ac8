#ifndef ACQMBXCRATEREF_H
#define ACQMBXCRATEREF_H

#include "acq/devices/acqdeviceref.h"

namespace Acq {

class MBXServiceRef;

// A crate, found by serial number below its server; a crate without server reference is on the local default
// server. A crate of that serial reached through another server is not the referenced one.
class MBXCrateRef : public DeviceRef
{
public:
    MBXCrateRef(const DeviceInfo &info, const DeviceInterface &iface, const MBXServiceRef &server);
    // server may be null.
    MBXCrateRef(const DeviceInfo &info, const DeviceInterface &iface, const MBXServiceRef *server);
    MBXCrateRef(const MBXCrateRef &other) = default;

    DeviceRef *clone() const override;
    int deviceMatch(const Device *dev) const override;
    QString key() const override;
    bool ifaceSignificant() const override { return false; }
};

} // namespace Acq

#endif // ACQMBXCRATEREF_H
