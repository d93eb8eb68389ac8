/*
 * Declares the static description of the MBX395 and the record of one concrete module.
 * MBX395TypeInfo implements the ADC, tare and sync mark interfaces itself and returns itself for
 * the first two, so generic code can query capabilities without knowing the module. MBX395Info
 * points to that shared description and adds the data that differs between modules.
 */
#ifndef ACQMBX395TYPEINFO_H
#define ACQMBX395TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// Tare operations of the MBX395.
class MBX395AdcTareOps
{
public:
    static const DevAdcTareOp &externalTare();
    static const DevAdcTareOp &reset();
};

// Tare coefficient kinds of the MBX395.
class MBX395AdcTareCoefs
{
public:
    static const DevAdcTareCoefType &dacValue();
    static const DevAdcTareCoefType &offsetCoef();
    static const DevAdcTareCoefType &scaleCoef();
};

// The MBX395: 16 multiplexed bridge channels, ranges +-35 and +-70 mV, data in volts.
class MBX395TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public DevAdcTareInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX395TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    const DevAdcTareInfo *adcTareInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return AdcTypeMultiplexed; }
    // Must equal MBX395AdcConfig::channels, which sizes the range array there.
    int adcChannelsCnt() const override { return 16; }
    // In hertz, and for the whole ADC: the multiplexed channels share this rate.
    double adcFreqMax() const override { return 250000; }
    // Equal to the maximum. MBX395AdcConfig requests 10000 in its constructor instead.
    double adcFreqDefault() const override { return 250000; }
    bool adcChFreqConfigurable() const override { return true; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;
    const Unit &adcChRangeUnit(int ch, int measMode) const override;
    const Unit &adcChDataUnit(int ch, int measMode) const override;

    QList<const DevAdcTarePoint *> tarePoints() const override;
    QList<const DevAdcTareOp *> tareOps(const DevAdcTarePoint *point) const override;
    QList<const DevAdcTareCoefType *> tareCoefTypes() const override;

private:
    // Private, so callers use the shared instance from defaultTypeInfo() rather than constructing
    // their own.
    MBX395TypeInfo() = default;
};

// An MBX395 with its FPGA version.
class MBX395Info : public DeviceInfo
{
public:
    explicit MBX395Info(const QString &serial = QString(), int fpgaVer = 0);
    MBX395Info(const MBX395Info &other) = default;

    // Returns a new object that the caller owns.
    DeviceInfo *clone() const override;

    int fpgaVer() const { return m_fpgaVer; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // Has no initializer here; the constructor sets it, with 0 as the default.
    int m_fpgaVer;
};

} // namespace Acq

#endif // ACQMBX395TYPEINFO_H
