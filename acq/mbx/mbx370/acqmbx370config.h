#ifndef ACQMBX370CONFIG_H
#define ACQMBX370CONFIG_H

#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX370: per channel a measurement mode and range, the module's sync role and its automatic
// calibration mode. A resistance channel with averaging ("ravg") takes two logical channels.
class MBX370AdcConfig : public DevAdcSeqBaseConfig
{
    Q_OBJECT
public:
    enum SyncMode { SyncInt = 0, SyncMaster = 1, SyncExtSlave = 2 };
    enum AutoCbrMode { CbrStart = 0, CbrOp = 1 };
    enum AdcChMode { ChDiff = 0, ChR = 1, ChRAvg = 2 };

    static constexpr int channels = 16;

    MBX370AdcConfig();
    MBX370AdcConfig(const MBX370AdcConfig &other);

    int adcChRangeNum(int ch) const override;
    int adcChMeasMode(int ch) const override;
    bool adcExtSyncUsed() const override { return m_syncMode == SyncExtSlave; }
    int adcSampleSize() const override { return 8; }
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override;
    // Logical channels before the channel's own over the ADC frequency: a "ravg" channel takes two.
    double adcChTimeOffset(int ch) const override;

    SyncMode syncMode() const { return m_syncMode; }
    AutoCbrMode autoCbrMode() const { return m_cbrMode; }
    AdcChMode adcChMode(int ch) const;
    // Logical channels of the enabled channels.
    int logicalChCnt() const;
    // Calibration multiplier: 2 with calibration during operation, else 1.
    int cbrMultiplier() const { return m_cbrMode == CbrOp ? 2 : 1; }

    static QString syncModeId(SyncMode mode);
    static QString autoCbrModeId(AutoCbrMode mode);
    static QString chModeId(AdcChMode mode);

public slots:
    void setSyncMode(Acq::MBX370AdcConfig::SyncMode mode);
    void setAutoCbrMode(Acq::MBX370AdcConfig::AutoCbrMode cbrMode);
    void adcSetChMode(int ch_num, Acq::MBX370AdcConfig::AdcChMode mode);
    void adcSetChRangeNum(int ch_num, int range_num);

signals:
    void syncModeChanged();
    void adcAutoCbrModeChanged();

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    void protChSave(int ch, QJsonObject &obj) const override;
    void protChLoad(int ch, const QJsonObject &obj) override;
    void protChSetDefault(int ch) override;

private:
    struct Channel
    {
        AdcChMode mode = ChDiff;
        int rangeNum = 0;
    };

    static bool validCh(int ch) { return ch >= 0 && ch < channels; }
    // Logical channels of the enabled channels below ch.
    int logicalChsBefore(int ch) const;

    SyncMode m_syncMode = SyncInt;
    AutoCbrMode m_cbrMode = CbrStart;
    Channel m_chs[channels];
};

class MBX370Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX370Config(QObject *parent = nullptr);
    MBX370Config(const MBX370Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;
    // Sample size times the ADC frequency; 0 with no channel enabled.
    double inputDataRate() const override;

    MBX370AdcConfig *mbx370AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    MBX370AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX370CONFIG_H
