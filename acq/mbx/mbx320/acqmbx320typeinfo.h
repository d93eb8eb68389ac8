/*
 * Declares the fixed properties of the MBX320 and the info object that pairs them with a serial
 * number and a firmware version. Code that knows only the general device type asks adcInfo() for
 * the ADC side and then queries channels, ranges and frequencies there.
 */
#ifndef ACQMBX320TYPEINFO_H
#define ACQMBX320TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmcucodeinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX320: multiplexed current inputs, 32 channels of +-20 mA.
class MBX320TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX320TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    // The type object is its own ADC description, so the returned pointer lives as long as the
    // object and must not be deleted.
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return AdcTypeMultiplexed; }
    int adcChannelsCnt() const override { return 32; }
    double adcFreqMax() const override { return 400000; }
    double adcFreqDefault() const override { return 10000; }
    bool adcChFreqConfigurable() const override { return false; }
    int adcRangesCnt(int, int) const override { return 1; }
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;
    const Unit &adcChRangeUnit(int ch, int measMode) const override;

private:
    // Private, so outside code has to go through defaultTypeInfo() and gets the shared instance.
    MBX320TypeInfo() = default;
};

// An MBX320 with its firmware version code.
class MBX320Info : public MBXMcuCodeInfo
{
public:
    explicit MBX320Info(const QString &serial = QString(), quint16 mcuVer = 0);
    MBX320Info(const MBX320Info &other) = default;

    DeviceInfo *clone() const override;
};

} // namespace Acq

#endif // ACQMBX320TYPEINFO_H
