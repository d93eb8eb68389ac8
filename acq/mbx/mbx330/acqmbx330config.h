#ifndef ACQMBX330CONFIG_H
#define ACQMBX330CONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX330: a frequency code, the coupling, the zero mode and four channels with a range each.
class MBX330AdcConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    enum AcMode { AcModeAcdc = 0, AcModeAc = 1 };
    Q_ENUM(AcMode)

    static constexpr int chCnt = 4;
    // Code a stored configuration without "AdcFreqCode" (or with one outside the table) runs at.
    static constexpr int loadDefaultFreqCode = 9;

    MBX330AdcConfig();
    MBX330AdcConfig(const MBX330AdcConfig &other);

    double adcFreq() const override;
    bool adcChEnabled(int ch) const override { return validCh(ch) && m_chs[ch].enabled; }
    int adcChRangeNum(int ch) const override { return validCh(ch) ? m_chs[ch].range : 0; }
    bool adcExtSyncUsed() const override { return false; }
    bool adcChDcValid(int ch) const override;
    int adcSampleSize() const override { return 4; }

    int freqCode() const { return m_freqCode; }
    AcMode acMode() const { return m_acMode; }
    bool zeroModeEnabled() const { return m_zeroMode; }
    // Library code of a range number: 0 -> 4, 1 -> 5, 2..5 -> 0..3, anything else -> 4.
    static int libRangeCode(int rangeNum);

public slots:
    // Codes outside 0..24 are ignored.
    void adcSetFreqCode(int code);
    void adcSetAcMode(Acq::MBX330AdcConfig::AcMode mode);
    void adcSetChEnabled(int ch, bool en);
    // Numbers outside 0..5 are ignored.
    void adcSetChRange(int ch, int rangeNum);
    void adcSetZeroModeEnabled(bool en);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    struct ChEntry
    {
        bool enabled = false;
        int range = 0;
    };
    static bool validCh(int ch) { return ch >= 0 && ch < chCnt; }

    int m_freqCode = 0;
    AcMode m_acMode = AcModeAcdc;
    bool m_zeroMode = false;
    ChEntry m_chs[chCnt];
};

class MBX330Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX330Config(QObject *parent = nullptr);
    MBX330Config(const MBX330Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX330AdcConfig *mbx330AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    MBX330AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX330CONFIG_H
