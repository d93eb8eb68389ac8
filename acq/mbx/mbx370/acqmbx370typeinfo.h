/*
 * Describes the MBX370 in two parts: a constant type object that answers what the hardware can do,
 * and an info object that carries what one module reported about itself. The type object serves as
 * its own ADC description, so the pointer from adcInfo() lives exactly as long as that object and
 * is not the caller's to delete. Info objects are duplicated through clone(), and protSave and
 * protLoad carry their versions through JSON.
 */
#ifndef ACQMBX370TYPEINFO_H
#define ACQMBX370TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX370: 16 multiplexed channels measuring voltage (mode 0) or resistance (mode 1) in three ranges each;
// channel index 16 is the module's temperature.
class MBX370TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    enum MeasMode { MeasVoltage = 0, MeasResistance = 1 };
    // One past the measuring channels: adcChannelsCnt() returns 16, so those run from 0 to 15 and
    // a loop over the count does not reach this index.
    static constexpr int temperatureCh = 16;

    static const MBX370TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return AdcTypeMultiplexed; }
    int adcChannelsCnt() const override { return 16; }
    double adcFreqMax() const override { return 4000; }
    double adcFreqDefault() const override { return 4000; }
    bool adcChFreqConfigurable() const override { return true; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;
    const Unit &adcChRangeUnit(int ch, int measMode) const override;
    int adcChMeasModesCnt(int ch) const override;

private:
    // Private, so outside code obtains the description through defaultTypeInfo() instead of
    // constructing its own.
    MBX370TypeInfo() = default;
};

// An MBX370 with its MCU (16 bits) and PLD (8 bits) versions.
class MBX370Info : public DeviceInfo
{
public:
    explicit MBX370Info(const QString &serial = QString(), int mcuVer = 0, int pldVer = 0);
    MBX370Info(const MBX370Info &other) = default;

    DeviceInfo *clone() const override;

    int mcuVer() const { return m_mcuVer; }
    int pldVer() const { return m_pldVer; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_mcuVer;
    int m_pldVer;
};

} // namespace Acq

#endif // ACQMBX370TYPEINFO_H
