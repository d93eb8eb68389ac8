#ifndef ACQMBX330TYPEINFO_H
#define ACQMBX330TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

namespace Acq {

// The MBX330: four simultaneous voltage inputs in six ranges, 25 fixed frequencies.
class MBX330TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX330TypeInfo &defaultTypeInfo();

    static constexpr int adcFreqCnt = 25;
    // Frequency of a code, 0 outside 0..24.
    static double adcFreqByCode(int code);

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 4; }
    double adcFreqMax() const override { return 78125; }
    bool adcChFreqConfigurable() const override { return false; }
    int adcRangesCnt(int, int) const override { return 6; }
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;

private:
    MBX330TypeInfo() = default;
};

// An MBX330 with its 32-bit firmware version.
class MBX330Info : public DeviceInfo
{
public:
    explicit MBX330Info(const QString &serial = QString(), quint32 mcuVer = 0);
    MBX330Info(const MBX330Info &other) = default;

    DeviceInfo *clone() const override;

    quint32 mcuVer() const { return m_mcuVer; }
    // The four bytes, most significant first, as "a.b.c.d".
    QString mcuVerStr() const;

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    quint32 m_mcuVer;
};

} // namespace Acq

#endif // ACQMBX330TYPEINFO_H
