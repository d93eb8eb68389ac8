/*
 * Declares the MBX610 settings as a device config with three items: frequency channels, counters
 * and sync mark reception. For thresholds and timing the ADC item keeps each request beside the
 * effective value computed from it, so code that needs real rates or levels must read the eff
 * getters, which follow a changed request only once it has been recomputed. The counter item
 * stores a single flag and takes channels and rate from the ADC item.
 */
#ifndef ACQMBX610CONFIG_H
#define ACQMBX610CONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevincntrconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// Frequency channels of the MBX610 as an ADC item: one value per channel and acquisition interval, in hertz.
class MBX610AdcConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    // The numbers index the id table used for saving, so a new value needs an entry there at the
    // same place.
    enum EdgeMode { EdgeRise = 0, EdgeFall = 1 };
    Q_ENUM(EdgeMode)
    enum ThresholdRange { RangeU10 = 0, RangeU1_2 = 1 };
    Q_ENUM(ThresholdRange)

    static constexpr int chCnt = 16;

    MBX610AdcConfig();
    MBX610AdcConfig(const MBX610AdcConfig &other);

    // Rate of the frequency values: a Tacq of 20 ms gives 50 Hz. protUpdate keeps m_effTacq at two
    // base intervals or more, so the divisor is not zero.
    double adcFreq() const override { return 1000.0 / m_effTacq; }
    bool adcChEnabled(int ch) const override { return validCh(ch) && m_chs[ch].enabled; }
    int adcChRangeNum(int) const override { return 0; }
    double adcChRangeMaxVal(int ch) const override;
    double adcChRangeMinVal(int) const override { return 0; }
    bool adcExtSyncUsed() const override { return false; }
    int adcSampleSize() const override { return 8; }

    // This getter and those for the thresholds accept any channel number and give a default or 0
    // outside 0 to 15.
    EdgeMode chEdgeMode(int ch) const { return validCh(ch) ? m_chs[ch].edge : EdgeRise; }
    ThresholdRange chThresholdRange(int ch) const { return validCh(ch) ? m_chs[ch].range : RangeU10; }
    double chThresholdHigh(int ch) const { return validCh(ch) ? m_chs[ch].high : 0; }
    double chThresholdLow(int ch) const { return validCh(ch) ? m_chs[ch].low : 0; }
    double chEffThresholdHigh(int ch) const { return validCh(ch) ? m_chs[ch].effHigh : 0; }
    double chEffThresholdLow(int ch) const { return validCh(ch) ? m_chs[ch].effLow : 0; }
    // While this is off, fs() and baseTime() still return the stored requests, though 500000 Hz
    // and 10 ms are in effect.
    bool customFsEnabled() const { return m_customFs; }
    double fs() const { return m_fs; }
    double baseTime() const { return m_tbase; }
    double acqTime() const { return m_tacq; }
    double effFs() const { return m_effFs; }
    double effBaseTime() const { return m_effTbase; }
    double effAcqTime() const { return m_effTacq; }

public slots:
    void adcSetChEnabled(int ch, bool en);
    // The argument type carries its full scope because Qt's text-based connections compare it by
    // name.
    void adcSetChEdgeMode(int ch, Acq::MBX610AdcConfig::EdgeMode mode);
    void adcSetChThresholdRange(int ch, Acq::MBX610AdcConfig::ThresholdRange range);
    void adcSetChThresholdHigh(int ch, double value);
    void adcSetChThresholdLow(int ch, double value);
    void adcSetCustomFsParEnabled(bool en);
    void adcSetFs(double hz);
    void adcSetBaseTime(double ms);
    void adcSetAcqTime(double ms);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    // Effective thresholds, Fs, Tbase and Tacq.
    void protUpdate() override;

private:
    struct ChEntry
    {
        bool enabled = false;
        EdgeMode edge = EdgeRise;
        ThresholdRange range = RangeU10;
        double high = 0.1;
        double low = -0.1;
        // What the library made of high and low for the chosen range; written by updateThresholds
        // and not saved.
        double effHigh = 0.1;
        double effLow = -0.1;
    };
    static bool validCh(int ch) { return ch >= 0 && ch < chCnt; }
    void updateThresholds(int ch);
    void chChanged(int ch);

    ChEntry m_chs[chCnt];
    bool m_customFs = false;
    double m_fs = 500000;
    double m_tbase = 10;
    double m_tacq = 20;
    // Results of protUpdate, in hertz and milliseconds. The starting values are what it yields for
    // the defaults above, so rates can be read before the first update.
    double m_effFs = 500000;
    double m_effTbase = 10;
    double m_effTacq = 20;
};

// Counter reception of the MBX610: a counter is enabled with its frequency channel while reception is on.
class MBX610CntrConfig : public DevInCntrConfig
{
    Q_OBJECT
public:
    MBX610CntrConfig();
    MBX610CntrConfig(const MBX610CntrConfig &other);

    bool inCntrChEnabled(int ch) const override;
    bool inCntrExtSyncUsed() const override;
    double inCntrFreq() const override;

    bool cntrRecvEnabled() const { return m_enabled; }

public slots:
    void setCntrRecvEnabled(bool en);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // Looked up at each call and not cached, so a copied item finds the ADC item of its own device
    // config.
    const MBX610AdcConfig *adc() const;
    bool m_enabled = false;
};

// Owns its items as Qt children, so the pointers handed out by the getters must not be deleted and
// live no longer than this object.
class MBX610Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX610Config(QObject *parent = nullptr);
    MBX610Config(const MBX610Config &other);

    DevAdcConfig *adcConfig() const override;
    DevInCntrConfig *inCntrConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;
    double inputDataRate() const override;

    MBX610AdcConfig *mbx610AdcConfig() const { return m_adc; }
    MBX610CntrConfig *mbx610CntrConfig() const { return m_cntr; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    // One mark value per base interval.
    void protUpdate() override;

private:
    MBX610AdcConfig *m_adc;
    MBX610CntrConfig *m_cntr;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX610CONFIG_H
