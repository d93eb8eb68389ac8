/*
 * Describes the module type to the rest of the program: one shared constant instance states the
 * limits, and MBX510Info adds the serial number and MCU version of a device.
 */
#ifndef ACQMBX510TYPEINFO_H
#define ACQMBX510TYPEINFO_H

#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/mbx/acqmbxmcuinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX510: 16 digital inputs, read once or streamed.
class MBX510TypeInfo : public MBXModuleTypeInfo, public DevInDigInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX510TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevInDigInfo *inDigInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int inDigChannelsCnt() const override { return 16; }
    bool inDigSyncSupport() const override { return true; }
    double inDigFreqMax() const override { return 100000; }

private:
    // Private, so code elsewhere has to go through defaultTypeInfo.
    MBX510TypeInfo() = default;
};

class MBX510Info : public MBXMcuInfo
{
public:
    // Made with empty strings when the module object is built; protModuleOpen replaces it with the
    // values from the handle.
    explicit MBX510Info(const QString &serial = QString(), const QString &mcuVer = QString())
        : MBXMcuInfo(&MBX510TypeInfo::defaultTypeInfo(), serial, mcuVer)
    {}
};

} // namespace Acq

#endif // ACQMBX510TYPEINFO_H
