/*
 * Separates what is common to the model from what belongs to one device: the type info is a single
 * constant object, while a device info refers to it and adds the serial number and firmware
 * version.
 */
#ifndef ACQMBX310TYPEINFO_H
#define ACQMBX310TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmcucodeinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX310: multiplexed ADC of 32 channels in four voltage ranges.
class MBX310TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    // Built on first use; callers may keep the reference or its address.
    static const MBX310TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return AdcTypeMultiplexed; }
    int adcChannelsCnt() const override;
    double adcFreqMax() const override;
    double adcFreqDefault() const override;
    // The channel frequency follows from the ADC frequency and the number of enabled channels.
    bool adcChFreqConfigurable() const override { return false; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;

private:
    // Private so that defaultTypeInfo() stays the only source of an instance.
    MBX310TypeInfo() = default;
};

// An MBX310 with its firmware version code.
class MBX310Info : public MBXMcuCodeInfo
{
public:
    // The defaults serve a module that has not been opened yet: empty serial, version 0.
    explicit MBX310Info(const QString &serial = QString(), quint16 mcuVer = 0);
    MBX310Info(const MBX310Info &other) = default;

    DeviceInfo *clone() const override;
};

} // namespace Acq

#endif // ACQMBX310TYPEINFO_H
