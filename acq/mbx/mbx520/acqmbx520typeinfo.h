/*
 * Describes the output module type through one shared constant instance; MBX520Info pairs it with
 * the serial number and MCU version of a device.
 */
#ifndef ACQMBX520TYPEINFO_H
#define ACQMBX520TYPEINFO_H

#include "acq/mbx/acqmbxdigoutinfo.h"
#include "acq/mbx/acqmbxmcuinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX520: 16 digital outputs written as one word.
class MBX520TypeInfo : public MBXModuleTypeInfo, public MBXDigOutInfo
{
public:
    static const MBX520TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    // The type is its own output description, so no separate object has to be kept alive.
    const DevOutInfo *outInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

private:
    MBX520TypeInfo()
        : MBXDigOutInfo(16)
    {}
};

class MBX520Info : public MBXMcuInfo
{
public:
    explicit MBX520Info(const QString &serial = QString(), const QString &mcuVer = QString())
        : MBXMcuInfo(&MBX520TypeInfo::defaultTypeInfo(), serial, mcuVer)
    {}
};

} // namespace Acq

#endif // ACQMBX520TYPEINFO_H
