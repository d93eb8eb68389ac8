/*
 * Declares the static description of the MBX390 and the identity record of a single module. One
 * type info object plays several roles, as it implements the ADC, tare and sync marks interfaces
 * itself and returns its own address for the first two. Instances come from modification(), and
 * the modification chosen there decides which optional abilities are reported. MBX390Info adds to
 * the type and serial number what is known about one particular device.
 */
#ifndef ACQMBX390TYPEINFO_H
#define ACQMBX390TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// Tare operations of the MBX390.
class MBX390AdcTareOps
{
public:
    static const DevAdcTareOp &externalTare();
    static const DevAdcTareOp &fabricCoefs();
    static const DevAdcTareOp &reset();
};

// Tare coefficient kinds of the MBX390.
class MBX390AdcTareCoefs
{
public:
    static const DevAdcTareCoefType &dacValue();
    static const DevAdcTareCoefType &offsetCoef();
    static const DevAdcTareCoefType &scaleCoef();
};

// The MBX390 bridge module in its three modifications: 8 bridge channels, ranges in millivolts, data in volts.
class MBX390TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public DevAdcTareInfo, public MBXSyncMarksRecvInfo
{
public:
    // The numbers select the instance in modification(); M1 is the default, not Base.
    enum Modification { Base = 0, M1 = 1, M2 = 2 };

    // "MBX390M-1".
    static const MBX390TypeInfo &defaultTypeInfo();
    // Returns a shared static object, which must not be deleted.
    static const MBX390TypeInfo &modification(Modification mod);

    QString typeName() const override;
    QString modificationName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    const DevAdcTareInfo *adcTareInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    // The quarter-bridge completion resistor can be chosen.
    virtual bool qbResistorConfigurable() const { return m_mod == M1; }
    // Fabric scale calibration works with either reference.
    virtual bool fabricCbrAnyRef() const { return m_mod != Base; }

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 8; }
    // The rate without decimation. A configuration can lower the effective rate, which
    // MBX390AdcConfig::adcFreq() reports.
    double adcFreqMax() const override { return 7680; }
    double adcFreqDefault() const override { return 7680; }
    bool adcChFreqConfigurable() const override { return false; }
    // Channel and measuring mode make no difference to ranges or units on this module, so the
    // implementations leave these arguments unused.
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;
    const Unit &adcChRangeUnit(int ch, int measMode) const override;
    const Unit &adcChDataUnit(int ch, int measMode) const override;

    QList<const DevAdcTarePoint *> tarePoints() const override;
    QList<const DevAdcTareOp *> tareOps(const DevAdcTarePoint *point) const override;
    QList<const DevAdcTareCoefType *> tareCoefTypes() const override;

private:
    // Private, so that modification() is the place where instances are built.
    explicit MBX390TypeInfo(Modification mod)
        : m_mod(mod)
    {}

    // Set once at construction; names and optional abilities depend on it.
    Modification m_mod;
};

// An MBX390 with its BIOS version.
class MBX390Info : public DeviceInfo
{
public:
    // The defaults allow an empty record to be created first and filled by loading.
    explicit MBX390Info(const DeviceTypeInfo *type = &MBX390TypeInfo::defaultTypeInfo(),
                        const QString &serial = QString(), const QString &biosVer = QString());
    MBX390Info(const MBX390Info &other) = default;

    // Returns a new object that the caller owns.
    DeviceInfo *clone() const override;

    const QString &biosVerStr() const { return m_biosVer; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    QString m_biosVer;
};

} // namespace Acq

#endif // ACQMBX390TYPEINFO_H
