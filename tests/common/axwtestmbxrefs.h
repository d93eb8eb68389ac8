#ifndef AXWTESTMBXREFS_H
#define AXWTESTMBXREFS_H

// References of a crate server, a crate and its modules (MBX310 by default), for the tests that build device trees.

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/config/devices/hldeviceplugin.h"

#include <memory>

namespace TstMbx {

inline Acq::MBXServiceRef *serverRef(quint32 addr = Acq::MBXServiceRef::localAddr)
{
    return new Acq::MBXServiceRef(addr);
}

inline Acq::DeviceRef *crateRef(const QString &serial)
{
    const std::unique_ptr<Acq::MBXServiceRef> server(serverRef());
    return new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn16(), serial),
                                Acq::DeviceInterfaces::ethernet(), *server);
}

inline Acq::DeviceRef *moduleRef(const QString &crateSerial, int slot, const QString &serial)
{
    const std::unique_ptr<Acq::DeviceRef> crate(crateRef(crateSerial));
    return new Acq::MBXModuleRef(Acq::MBX310Info(serial), *crate, slot);
}

// A module of any model in a crate of the default server: info is the model's own (Acq::MBX410Info(...), ...).
inline Acq::DeviceRef *moduleRef(const QString &crateSerial, int slot, const Acq::DeviceInfo &info)
{
    const std::unique_ptr<Acq::DeviceRef> crate(crateRef(crateSerial));
    return new Acq::MBXModuleRef(info, *crate, slot);
}

inline const HLDevicePlugin *plugin(const QString &typeId)
{
    return HLDevicePlugin::Family::instance().find(typeId);
}

} // namespace TstMbx

#endif // AXWTESTMBXREFS_H
