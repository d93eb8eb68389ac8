/*
 * Declares the fixed description of the MBX340 and the information kept for one module. The type
 * object serves several roles at once: it is the module type, the ADC description and the sync
 * mark receiver description, so adcInfo() just returns the object itself. Instances come from the
 * two static accessors, as the constructor is private. A module information object is tied to one
 * of them and can be cloned.
 */
#ifndef ACQMBX340TYPEINFO_H
#define ACQMBX340TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX340: four simultaneous inputs in two ranges; modification 2 can supply ICP sensors.
class MBX340TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX340TypeInfo &typeInfo1();
    static const MBX340TypeInfo &typeInfo2();
    static const MBX340TypeInfo &defaultTypeInfo() { return typeInfo1(); }

    // Bounds the codes that freqByCode() accepts; its formula works for larger codes too, so this
    // constant alone sets the lowest rate.
    static constexpr int freqCodeCnt = 16;
    // Frequency of a code, 0 outside 0..15.
    static double freqByCode(int code);

    bool icpSupported() const { return m_icp; }

    QString typeName() const override;
    QString modificationName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 4; }
    // Must stay equal to the rate of code 0, which freqByCode() computes from its own copy of the
    // number.
    double adcFreqMax() const override { return 117187.5; }
    bool adcChFreqConfigurable() const override { return false; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;

private:
    explicit MBX340TypeInfo(bool icp)
        : m_icp(icp)
    {}
    // Fixed at construction; it is the one difference between the two modifications and also picks
    // the name suffix.
    bool m_icp;
};

// An MBX340 with its PLD version and the extended low-frequency ICP band flag.
class MBX340Info : public DeviceInfo
{
public:
    // The defaults describe a module without ICP supply, since the default type is modification 1.
    explicit MBX340Info(const MBX340TypeInfo *type = &MBX340TypeInfo::defaultTypeInfo(),
                        const QString &serial = QString(), int pldVer = 0, bool icpExtBwLF = true);
    MBX340Info(const MBX340Info &other) = default;

    DeviceInfo *clone() const override;

    int pldVer() const { return m_pldVer; }
    bool icpExtBwLF() const { return m_icpExtBwLF; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_pldVer;
    bool m_icpExtBwLF;
};

} // namespace Acq

#endif // ACQMBX340TYPEINFO_H
