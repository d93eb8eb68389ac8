/*
 * Declares the shared type descriptions of the MBX350 and the information of one module. A type
 * object carries just the two flags that tell the forms apart and acts as its own ADC description.
 * The module information keeps the exact versions, which the type reduces to a yes or no.
 */
#ifndef ACQMBX350TYPEINFO_H
#define ACQMBX350TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX350: eight simultaneous ICP inputs of one range; industrial and board-revision forms.
class MBX350TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    // The modification of the two flags.
    static const MBX350TypeInfo &typeInfo(bool industrial, bool rev2);
    // The non-industrial form of the second board revision.
    static const MBX350TypeInfo &defaultTypeInfo() { return typeInfo(false, true); }

    static constexpr int freqCodeCnt = 8;
    // Returns 0 for a code outside 0..7.
    static double freqByCode(int code);

    bool industrial() const { return m_industrial; }
    bool boardRev2() const { return m_rev2; }

    QString typeName() const override;
    QString modificationName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceTypeInfo *> visibleModificationList() const override;

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 8; }
    // Equals the rate of code 0 and has to change together with freqByCode().
    double adcFreqMax() const override { return 78125; }
    bool adcChFreqConfigurable() const override { return false; }
    int adcRangesCnt(int, int) const override { return 1; }
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;

private:
    // Private, so the four objects inside typeInfo() are the source of types, and pointers to them
    // can be compared for identity.
    MBX350TypeInfo(bool industrial, bool rev2)
        : m_industrial(industrial)
        , m_rev2(rev2)
    {}
    bool m_industrial;
    bool m_rev2;
};

class MBX350Info : public DeviceInfo
{
public:
    // These defaults name a second-revision board with FPGA version 0, for which
    // extFeaturesSupported() is false.
    explicit MBX350Info(const MBX350TypeInfo *type = &MBX350TypeInfo::defaultTypeInfo(),
                        const QString &serial = QString(), int pldVer = 0, int fpgaVer = 0, int boardRev = 2,
                        bool icpExtBwLF = true);
    MBX350Info(const MBX350Info &other) = default;

    DeviceInfo *clone() const override;

    int pldVer() const { return m_pldVer; }
    int fpgaVer() const { return m_fpgaVer; }
    int boardRev() const { return m_boardRev; }
    bool icpExtBwLF() const { return m_icpExtBwLF; }
    // Stricter than the revision flag of the type: both conditions must hold, so board revision 2
    // with FPGA version 7 gives false.
    bool extFeaturesSupported() const { return m_boardRev >= 2 && m_fpgaVer >= 8; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_pldVer;
    int m_fpgaVer;
    // The raw number from the module; the type object keeps just whether it is at least 2.
    int m_boardRev;
    bool m_icpExtBwLF;
};

} // namespace Acq

#endif // ACQMBX350TYPEINFO_H
