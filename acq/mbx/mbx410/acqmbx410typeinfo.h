/*
 * Declares what can be asked about an MBX410 type without opening a module, and the info record of
 * one particular module. A single class is both module type and output info, so outInfo returns
 * the object itself. The two variants differ only in the channel count given to the constructor.
 */
#ifndef ACQMBX410TYPEINFO_H
#define ACQMBX410TYPEINFO_H

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX410 DAC module in its two modifications, 8 (the default) and 4 channels.
class MBX410TypeInfo : public MBXModuleTypeInfo, public DevOutInfo
{
public:
    static const MBX410TypeInfo &defaultTypeInfo();
    static const MBX410TypeInfo &typeInfo4();

    QString typeName() const override;
    // "MBX410-8" / "MBX410-4".
    QString modificationName() const override;
    const DevOutInfo *outInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    bool outDacSyncSupport() const override { return true; }
    bool outDigSyncSupport() const override { return false; }
    bool outDacAsyncSupport() const override { return true; }
    bool outDigAsyncSupport() const override { return false; }
    bool outSyncRamModeConfigurable() const override { return true; }
    bool outDacChGenModeConfigurable() const override { return false; }
    bool outDigChGenModeConfigurable() const override { return false; }
    // Also the first requested rate of a new MBX410OutConfig and its fallback when loading.
    double outSyncGenFreqMax() const override { return 500000; }
    bool outSyncSetsInitialValues() const override { return false; }
    int outDacChannelsCnt() const override { return m_dacCnt; }
    int outDigChannelsCnt() const override { return 0; }
    // Must agree with outDacRangeMaxVal, which knows the range numbers 0 and 1.
    int outDacRangesCnt() const override { return 2; }
    double outDacRangeMaxVal(int ch, int range) const override;
    double outDacRangeMinVal(int ch, int range) const override;

private:
    // Private, so a further variant needs its own static accessor and an entry in
    // modificationList.
    explicit MBX410TypeInfo(int dacCnt)
        : m_dacCnt(dacCnt)
    {}

    int m_dacCnt;
};

// An MBX410 with its FPGA version text ("FpgaVer").
class MBX410Info : public DeviceInfo
{
public:
    explicit MBX410Info(const MBX410TypeInfo *type = &MBX410TypeInfo::defaultTypeInfo(),
                        const QString &serial = QString(), const QString &fpgaVer = QString());
    MBX410Info(const MBX410Info &other) = default;

    DeviceInfo *clone() const override;
    const QString &fpgaVer() const { return m_fpgaVer; }

protected:
    // Writes the FPGA version alone; protLoad reads it back and gives an empty text when the key
    // is missing.
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    QString m_fpgaVer;
};

} // namespace Acq

#endif // ACQMBX410TYPEINFO_H
