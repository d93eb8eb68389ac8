#ifndef ACQMBX310CONFIG_H
#define ACQMBX310CONFIG_H

#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX310: the standard 32-channel settings plus start and conversion modes.
class MBX310AdcConfig : public DevAdcStdSeq32Config
{
    Q_OBJECT
public:
    // Start and conversion modes: internal, external rising edge, external falling edge.
    enum SyncMode { SyncInt = 0, SyncExtRise = 1, SyncExtFall = 2 };

    MBX310AdcConfig();
    MBX310AdcConfig(const MBX310AdcConfig &other);

    bool adcExtSyncUsed() const override;
    int adcSampleSize() const override { return 4; }
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override;

    int startMode() const { return m_startMode; }
    int convMode() const { return m_convMode; }

    static QString syncModeId(int mode);
    // 0 for an unknown id.
    static int syncModeFromId(const QString &id);

public slots:
    // Values other than 0, 1 and 2 are ignored.
    void setStartMode(int mode);
    void setConvMode(int mode);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_startMode = SyncInt;
    int m_convMode = SyncInt;
};

class MBX310Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX310Config(QObject *parent = nullptr);
    MBX310Config(const MBX310Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX310AdcConfig *mbx310AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    // One mark value per received word: the reception frequency is the ADC frequency.
    void protUpdate() override;

private:
    MBX310AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX310CONFIG_H
