/*
 * Describes the module type through one shared constant instance that serves as both the input and
 * the output description; MBX530Info pairs it with the serial number and MCU version.
 */
#ifndef ACQMBX530TYPEINFO_H
#define ACQMBX530TYPEINFO_H

#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/mbx/acqmbxdigoutinfo.h"
#include "acq/mbx/acqmbxmcuinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX530: 32 digital lines in four ports of 8, each port an input or an output.
class MBX530TypeInfo : public MBXModuleTypeInfo, public DevInDigInfo, public MBXDigOutInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX530TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevInDigInfo *inDigInfo() const override { return this; }
    const DevOutInfo *outInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    // All 32 lines are counted here and again as outputs below; MBX530Config decides by port
    // direction which are available as which.
    int inDigChannelsCnt() const override { return 32; }
    bool inDigSyncSupport() const override { return true; }
    double inDigFreqMax() const override { return 100000; }

private:
    MBX530TypeInfo()
        : MBXDigOutInfo(32)
    {}
};

class MBX530Info : public MBXMcuInfo
{
public:
    // Without arguments it describes a module not yet opened.
    explicit MBX530Info(const QString &serial = QString(), const QString &mcuVer = QString())
        : MBXMcuInfo(&MBX530TypeInfo::defaultTypeInfo(), serial, mcuVer)
    {}
};

} // namespace Acq

#endif // ACQMBX530TYPEINFO_H
