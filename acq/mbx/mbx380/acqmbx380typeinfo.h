/*
 * Separates what is true of the MBX380 model from what belongs to a single device. MBX380TypeInfo
 * is a constant description with no data of its own, reached through defaultTypeInfo(); the
 * configuration takes its default frequency and range count from it. MBX380Info adds the serial
 * number and logic version that MBX380 reads when it opens a module.
 */
#ifndef ACQMBX380TYPEINFO_H
#define ACQMBX380TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX380: two simultaneous channels up to 10 MHz in five symmetric voltage ranges.
class MBX380TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX380TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 2; }
    // The limit of the converter in frame mode. Continuous acquisition is held lower by
    // MBX380AdcConfig::protUpdate, to 500000 divided by the number of enabled channels.
    double adcFreqMax() const override { return 10000000; }
    double adcFreqDefault() const override { return 10000000; }
    bool adcChFreqConfigurable() const override { return false; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;
    bool adcCustomProperty1() const override { return true; }
    bool adcCustomProperty2() const override { return true; }

private:
    MBX380TypeInfo() = default;
};

// An MBX380 with the version of its programmable logic.
class MBX380Info : public DeviceInfo
{
public:
    // The defaults let MBX380 construct its base with an empty info, which protModuleOpen replaces
    // after a successful open.
    explicit MBX380Info(const QString &serial = QString(), int pldVer = 0);
    MBX380Info(const MBX380Info &other) = default;

    DeviceInfo *clone() const override;

    int pldVer() const { return m_pldVer; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_pldVer;
};

} // namespace Acq

#endif // ACQMBX380TYPEINFO_H
