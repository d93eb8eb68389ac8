/*
 * Identifies a crate by its serial number together with the server it is reached through. Both
 * matching and the key add the server to what the base class provides.
 */
#include "acq/mbx/acqmbxcrateref.h"

#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxserviceref.h"

namespace Acq {

MBXCrateRef::MBXCrateRef(const DeviceInfo &info, const DeviceInterface &iface, const MBXServiceRef &server)
    : DeviceRef(info, iface, DeviceRefMethods::serialNumber(), 0, &server)
{}

MBXCrateRef::MBXCrateRef(const DeviceInfo &info, const DeviceInterface &iface, const MBXServiceRef *server)
    : DeviceRef(info, iface, DeviceRefMethods::serialNumber(), 0, server)
{}

DeviceRef *MBXCrateRef::clone() const
{
    return new MBXCrateRef(*this);
}

// The base match comes first and its level is passed on unchanged; the server check can only
// reject. Without a server reference, a default-constructed one is compared instead.
int MBXCrateRef::deviceMatch(const Device *dev) const
{
    const int level = DeviceRef::deviceMatch(dev);
    if (level == NoMatch)
        return level;
    const MBXCrate *crate = qobject_cast<const MBXCrate *>(dev);
    if (!crate)
        return NoMatch;
    const MBXServiceRef *server = dynamic_cast<const MBXServiceRef *>(parentRef());
    return crate->serverRef().isSameAddress(server ? *server : MBXServiceRef()) ? level : NoMatch;
}

// Prefixing the server's key keeps equal serials on two servers apart. The two-argument arg()
// fills both places in one pass, so a percent sequence inside the server's key is not taken for a
// placeholder.
QString MBXCrateRef::key() const
{
    const QString parentKey = parentRef() ? parentRef()->safeKey() : QString();
    return QStringLiteral("%1_%2").arg(parentKey, DeviceRef::key());
}

} // namespace Acq
