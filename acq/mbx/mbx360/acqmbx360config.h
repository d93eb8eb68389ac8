#ifndef ACQMBX360CONFIG_H
#define ACQMBX360CONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX360: sixteen enable flags and one frequency for all positions.
class MBX360AdcConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    static constexpr int channels = 16;

    MBX360AdcConfig();
    MBX360AdcConfig(const MBX360AdcConfig &other);

    double adcFreq() const override { return m_effFreq; }
    bool adcChEnabled(int ch) const override;
    int adcChRangeNum(int) const override { return 0; }
    int adcSampleSize() const override { return 4; }

    double adcReqFreq() const { return m_reqFreq; }
    // Bit c for each enabled channel c.
    quint32 adcChMask() const;

public slots:
    void adcSetChEnabled(int ch, bool en);
    void adcSetFreq(double freq);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    bool m_enabled[channels] = {};
    double m_reqFreq;
    double m_effFreq;
};

class MBX360Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX360Config(QObject *parent = nullptr);
    MBX360Config(const MBX360Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;
    // All sixteen positions travel whatever is enabled; 0 with no channel enabled.
    double inputDataRate() const override;

    MBX360AdcConfig *mbx360AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    MBX360AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX360CONFIG_H
