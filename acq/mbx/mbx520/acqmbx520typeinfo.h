#ifndef ACQMBX520TYPEINFO_H
#define ACQMBX520TYPEINFO_H

#include "acq/devices/acqdevoutinfo.h"
#include "acq/mbx/acqmbxmcuinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX520: 16 digital outputs written as one word.
class MBX520TypeInfo : public MBXModuleTypeInfo, public DevOutInfo
{
public:
    static const MBX520TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevOutInfo *outInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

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
    int outDigChannelsCnt() const override { return 16; }
    int outDacRangesCnt() const override { return 0; }
    double outDacRangeMaxVal(int, int) const override { return 0; }
    double outDacRangeMinVal(int, int) const override { return 0; }

private:
    MBX520TypeInfo() = default;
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
