#ifndef ACQMBX530TYPEINFO_H
#define ACQMBX530TYPEINFO_H

#include "acq/devices/acqdevindiginfo.h"
#include "acq/devices/acqdevoutinfo.h"
#include "acq/mbx/acqmbxmcuinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX530: 32 digital lines in four ports of 8, each port an input or an output.
class MBX530TypeInfo : public MBXModuleTypeInfo, public DevInDigInfo, public DevOutInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX530TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevInDigInfo *inDigInfo() const override { return this; }
    const DevOutInfo *outInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int inDigChannelsCnt() const override { return 32; }
    bool inDigSyncSupport() const override { return true; }
    double inDigFreqMax() const override { return 100000; }

    bool outDacSyncSupport() const override { return false; }
    bool outDigSyncSupport() const override { return false; }
    bool outDacAsyncSupport() const override { return false; }
    bool outDigAsyncSupport() const override { return true; }
    bool outSyncRamModeConfigurable() const override { return false; }
    bool outDacChGenModeConfigurable() const override { return false; }
    bool outDigChGenModeConfigurable() const override { return false; }
    double outSyncGenFreqMax() const override { return 0; }
    bool outSyncSetsInitialValues() const override { return false; }
    int outDacChannelsCnt() const override { return 0; }
    int outDigChannelsCnt() const override { return 32; }
    int outDacRangesCnt() const override { return 0; }
    double outDacRangeMaxVal(int, int) const override { return 0; }
    double outDacRangeMinVal(int, int) const override { return 0; }

private:
    MBX530TypeInfo() = default;
};

class MBX530Info : public MBXMcuInfo
{
public:
    explicit MBX530Info(const QString &serial = QString(), const QString &mcuVer = QString())
        : MBXMcuInfo(&MBX530TypeInfo::defaultTypeInfo(), serial, mcuVer)
    {}
};

} // namespace Acq

#endif // ACQMBX530TYPEINFO_H
