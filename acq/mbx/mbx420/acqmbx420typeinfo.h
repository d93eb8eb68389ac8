/*
 * Describes the abilities of the MBX420 variants to generic code: channel counts, ranges,
 * frequency limits and supported modes. One object plays the parts of module type, output info and
 * input info, so outInfo and inDigInfo return the object itself. Its answers are either fixed or
 * follow from the modification and DAC count given at construction. A separate info class joins
 * such a type with the serial number and versions of one device.
 */
#ifndef ACQMBX420TYPEINFO_H
#define ACQMBX420TYPEINFO_H

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX420 DAC and digital I/O module: seven variants of three modifications (8, 4 or no DACs).
class MBX420TypeInfo : public MBXModuleTypeInfo, public DevOutInfo, public DevInDigInfo, public MBXSyncMarksRecvInfo
{
public:
    // Modification 1 with 8 DACs.
    static const MBX420TypeInfo &defaultTypeInfo();
    // The variant of a modification (1, 2, 3) and DAC count (8, 4, 0); the default type for others.
    static const MBX420TypeInfo &variant(int modification, int dacCnt);

    // The same for every variant; only modificationName tells them apart.
    QString typeName() const override;
    // "MBX420-1-8" with DACs, "MBX420-1" without.
    QString modificationName() const override;
    const DevOutInfo *outInfo() const override { return this; }
    const DevInDigInfo *inDigInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceTypeInfo *> visibleModificationList() const override;

    int modification() const { return m_modification; }

    // DAC support depends on the DAC count while digital output support does not, so a variant
    // without DACs still works as a digital module.
    bool outDacSyncSupport() const override { return m_dacCnt > 0; }
    bool outDigSyncSupport() const override { return true; }
    bool outDacAsyncSupport() const override { return m_dacCnt > 0; }
    bool outDigAsyncSupport() const override { return true; }
    bool outSyncRamModeConfigurable() const override { return true; }
    bool outDacChGenModeConfigurable() const override { return true; }
    bool outDigChGenModeConfigurable() const override { return false; }
    double outSyncGenFreqMax() const override { return 192000; }
    bool outSyncSetsInitialValues() const override { return false; }
    int outDacChannelsCnt() const override { return m_dacCnt; }
    // Modification 3 has 16 digital outputs; the other two have 8.
    int outDigChannelsCnt() const override { return m_modification == 3 ? 16 : 8; }
    int outDacRangesCnt() const override;
    double outDacRangeMaxVal(int ch, int range) const override;
    double outDacRangeMinVal(int ch, int range) const override;

    int inDigChannelsCnt() const override { return 2; }
    bool inDigSyncSupport() const override { return true; }
    // This is 48 times the highest output frequency: 48 * 192000 = 9216000.
    double inDigFreqMax() const override { return 9216000; }

protected:
    // Protected, so outside code creates variants through the subclasses below, which fix the
    // modification. The values are not checked here.
    MBX420TypeInfo(int modification, int dacCnt)
        : m_modification(modification)
        , m_dacCnt(dacCnt)
    {}

private:
    int m_modification;
    int m_dacCnt;
};

class MBX420TypeInfoM1 final : public MBX420TypeInfo
{
public:
    explicit MBX420TypeInfoM1(int dacCnt)
        : MBX420TypeInfo(1, dacCnt)
    {}
};

class MBX420TypeInfoM2 final : public MBX420TypeInfo
{
public:
    explicit MBX420TypeInfoM2(int dacCnt)
        : MBX420TypeInfo(2, dacCnt)
    {}
};

// Takes no DAC count because modification 3 has none; its range count and DAC support follow as 0
// and false.
class MBX420TypeInfoM3 final : public MBX420TypeInfo
{
public:
    MBX420TypeInfoM3()
        : MBX420TypeInfo(3, 0)
    {}
};

// An MBX420 with its FPGA and PLD versions ("FpgaVer", "PldVer").
class MBX420Info : public DeviceInfo
{
public:
    // Without arguments this describes modification 1 with 8 DACs, an empty serial number and
    // versions 0. It is explicit so that a type pointer does not turn into a device info
    // unnoticed.
    explicit MBX420Info(const MBX420TypeInfo *type = &MBX420TypeInfo::defaultTypeInfo(),
                        const QString &serial = QString(), int fpgaVer = 0, int pldVer = 0);
    MBX420Info(const MBX420Info &other) = default;

    // Returns a new object that the caller owns.
    DeviceInfo *clone() const override;
    int fpgaVer() const { return m_fpgaVer; }
    int pldVer() const { return m_pldVer; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // 0 is both the default and the value after loading an object without the key, so it cannot be
    // told from a real version 0.
    int m_fpgaVer;
    int m_pldVer;
};

} // namespace Acq

#endif // ACQMBX420TYPEINFO_H
