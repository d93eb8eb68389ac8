#ifndef ACQMBX340CONFIG_H
#define ACQMBX340CONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/acqdeviceconfig.h"

#include <QVector>

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the ICP modules (MBX340, MBX350): a frequency code, the data format and enabled channels.
class MBXIcpAdcConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    enum DataFormat { Fmt20 = 0, Fmt24 = 1 };
    Q_ENUM(DataFormat)

    MBXIcpAdcConfig(const DevAdcInfo *info, int chCnt, int codeCnt, int loadDefaultCode);
    MBXIcpAdcConfig(const MBXIcpAdcConfig &other);

    double adcFreq() const override { return freqByCode(m_freqCode); }
    bool adcChEnabled(int ch) const override { return ch >= 0 && ch < m_enabled.size() && m_enabled.at(ch); }
    int adcChRangeNum(int) const override { return 0; }
    int adcSampleSize() const override { return m_format == Fmt24 ? 8 : 4; }
    // Channels the configuration page offers for the frequency and format.
    virtual int adcAvailableChCnt() const = 0;
    // Frequency of a code of this model, 0 outside the table.
    virtual double freqByCode(int code) const = 0;

    int freqCode() const { return m_freqCode; }
    DataFormat dataFormat() const { return m_format; }
    int chCount() const { return m_enabled.size(); }

public slots:
    void adcSetChEnabled(int ch, bool en);
    // Codes outside the table are ignored.
    void adcSetFreqCode(int code);
    void adcSetFreqNum(int n) { adcSetFreqCode(n); }
    void adcSetDataFormat(Acq::MBXIcpAdcConfig::DataFormat format);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    // One channel object of "Channels"; the base handles "Enabled".
    virtual void protChSave(int ch, QJsonObject &obj) const;
    virtual void protChLoad(int ch, const QJsonObject &obj);

private:
    int m_codeCnt;
    int m_loadDefaultCode;
    int m_freqCode = 0;
    DataFormat m_format = Fmt20;
    QVector<bool> m_enabled;
};

// ADC item of the MBX340: per channel a range, the input mode and the coupling; test modes.
class MBX340AdcConfig : public MBXIcpAdcConfig
{
    Q_OBJECT
public:
    enum ChMode { ChModeDiff = 0, ChModeIcp = 1 };
    Q_ENUM(ChMode)
    enum AcMode { AcModeAcdc = 0, AcModeAc = 1 };
    Q_ENUM(AcMode)
    enum AdcChRange { Range10V = 0, Range2V = 1 };
    Q_ENUM(AdcChRange)

    MBX340AdcConfig();
    MBX340AdcConfig(const MBX340AdcConfig &other);

    int adcChRangeNum(int ch) const override { return validCh(ch) ? m_chs[ch].range : 0; }
    bool adcChDcValid(int ch) const override;
    int adcAvailableChCnt() const override;
    double freqByCode(int code) const override;

    ChMode chMode(int ch) const { return validCh(ch) ? m_chs[ch].mode : ChModeDiff; }
    AcMode chAcMode(int ch) const { return validCh(ch) ? m_chs[ch].ac : AcModeAcdc; }
    bool testModesEnabled() const { return m_testModes; }

public slots:
    // Numbers outside 0..1 are ignored.
    void adcSetChRangeNum(int ch, int n);
    void adcSetChRange(int ch, Acq::MBX340AdcConfig::AdcChRange range) { adcSetChRangeNum(ch, int(range)); }
    void adcSetChMode(int ch, Acq::MBX340AdcConfig::ChMode mode);
    void adcSetChAcMode(int ch, Acq::MBX340AdcConfig::AcMode mode);
    void adcSetTestModesEnabled(bool en);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    void protChSave(int ch, QJsonObject &obj) const override;
    void protChLoad(int ch, const QJsonObject &obj) override;
    // A modification without ICP inputs turns every channel to "diff".
    void protUpdateInfo(const DeviceTypeInfo *info) override;

private:
    struct ChEntry
    {
        int range = 0;
        ChMode mode = ChModeDiff;
        AcMode ac = AcModeAcdc;
    };
    static bool validCh(int ch) { return ch >= 0 && ch < 4; }

    ChEntry m_chs[4];
    bool m_testModes = false;
};

// ICP item of the MBX340 and MBX350: source current and phase correction.
class MBX340AdcICPConfig : public DevAdcICPConfig
{
    Q_OBJECT
public:
    enum ISrc { ISrc2_86 = 0, ISrc10 = 1 };
    Q_ENUM(ISrc)

    explicit MBX340AdcICPConfig(const DevAdcInfo *info);
    MBX340AdcICPConfig(const MBX340AdcICPConfig &other);

    bool adcICPChICPSupport(int ch) const override;
    // False here; the MBX350 answers its board revision.
    bool adcICPChExtSupport(int ch) const override;
    double adcICPChISrcValue(int ch) const override;

    ISrc iSrcValue() const { return m_iSrc; }
    bool phaseCorEnabled() const { return m_phaseCor; }

public slots:
    void adcSetISrcValue(Acq::MBX340AdcICPConfig::ISrc value);
    void adcSetPhaseCorEnabled(bool en);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    void protUpdateConfig(const DeviceConfig *cfg) override;

private:
    ISrc m_iSrc = ISrc2_86;
    bool m_phaseCor = true;
};

class MBX340Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX340Config(QObject *parent = nullptr);
    MBX340Config(const MBX340Config &other);

    DevAdcConfig *adcConfig() const override;
    DevAdcICPConfig *adcICPConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX340AdcConfig *mbx340AdcConfig() const { return m_adc; }
    MBX340AdcICPConfig *mbx340ICPConfig() const { return m_icp; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    MBX340AdcConfig *m_adc;
    MBX340AdcICPConfig *m_icp;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX340CONFIG_H
