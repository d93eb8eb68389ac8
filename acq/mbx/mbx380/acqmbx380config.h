/*
 * Declares the settings of an MBX380 as two layers: what was requested and what the module will
 * really use. Slots change the first layer, protUpdate fills the second, and the overridden ADC
 * getters for frequency and frame size read the second. A user interface that shows the input
 * again needs the request getters, such as adcReqFreq() and frameSize(). MBX380Config owns the
 * items and is the object that gets cloned and handed to the device.
 */
#ifndef ACQMBX380CONFIG_H
#define ACQMBX380CONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX380: continuous or triggered frame acquisition of two simultaneous channels. Setters store
// the value; DeviceConfig::update recomputes the effective frequencies and sizes through the module library.
class MBX380AdcConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    // The numbers of the four enums matter: MBX380::protConfigure casts them to bytes for the
    // library, and the id tables are indexed by them. Renumbering would break both.
    enum ChMode { AcDc = 0, AcOnly = 1, Zero = 2 };
    enum SyncMode { Internal = 0, Ch1Rise, Ch1Fall, Ch2Rise, Ch2Fall, SyncRise, SyncFall, Periodic, Cont };
    enum GroupMode { Indiv = 0, Master = 1, Slave = 2 };
    // transfRateValue() takes the first and last entries as the bounds of its table, so a new rate
    // has to lie between them or move the bound.
    enum IfaceTransfRate { Rate500K = 0, Rate200K, Rate100K, Rate50K, Rate25K, Rate10K };

    static constexpr int channels = 2;
    // Points of all enabled channels in one frame.
    static constexpr int maxFramePoints = 16776704;

    MBX380AdcConfig();
    MBX380AdcConfig(const MBX380AdcConfig &other);

    double adcFreq() const override { return m_effAdcFreq; }
    // Equal to adcFreq() whatever the number of enabled channels, because the two are sampled at
    // the same time and do not take turns.
    double adcChFreq() const override { return m_effAdcFreq; }
    bool adcChEnabled(int ch) const override;
    int adcChRangeNum(int ch) const override;
    bool adcFrameMode() const override;
    // Points per channel after the frame limit was applied; frameSize() returns the request.
    int adcFrameSize() const override { return m_effFrameSize; }
    double adcFrameFreq() const override;
    bool adcFrameReqSupported() const override { return true; }
    bool adcFrameReqUsed() const override;
    bool adcChDcValid(int ch) const override;
    // Only the slave role counts as external here; the SyncRise and SyncFall modes do not.
    bool adcExtSyncUsed() const override { return m_groupMode == Slave; }
    double adcChAvgFreq(int ch) const override;
    int adcSampleSize() const override { return 4; }

    SyncMode syncMode() const { return m_syncMode; }
    GroupMode groupMode() const { return m_groupMode; }
    // The request, which may lie above adcFreq(). In continuous mode with both channels enabled, a
    // request of 10 MHz is held to 250000 before the library rounds it.
    double adcReqFreq() const { return m_reqAdcFreq; }
    double reqFrameFreq() const { return m_reqFrameFreq; }
    int frameSize() const { return m_frameSize; }
    int historySize() const { return m_histSize; }
    int effectiveHistorySize() const { return m_effHistSize; }
    double effectiveFrameFreq() const { return m_effFrameFreq; }
    IfaceTransfRate adcIfaceTransfRate() const { return m_transfRate; }
    bool adcKeepAliveEnabled() const { return m_keepAlive; }
    bool adcWriteAutoSuspendEnabled() const { return m_wrAutoSusp; }
    ChMode adcChMode(int ch) const;
    double adcChSyncThresholdHigh(int ch) const;
    double adcChSyncThresholdLow(int ch) const;

    // Words per second of a transfer rate.
    static int transfRateValue(IfaceTransfRate rate);
    static QString chModeId(ChMode mode);
    static QString syncModeId(SyncMode mode);
    static QString groupModeId(GroupMode mode);
    static QString transfRateId(IfaceTransfRate rate);

public slots:
    void adcSetChEnabled(int ch, bool en);
    void adcSetChRangeNum(int ch, int range_num);
    // The enum types are written with their full scope because Qt's string-based connections
    // compare signatures as text.
    void adcSetChMode(int ch, Acq::MBX380AdcConfig::ChMode mode);
    void adcSetChSyncThresholdHigh(int ch, double value);
    void adcSetChSyncThresholdLow(int ch, double value);
    void adcSetFreq(double freq);
    void adcSetFrameFreq(double freq);
    void adcSetSyncMode(Acq::MBX380AdcConfig::SyncMode mode);
    void adcSetGroupMode(Acq::MBX380AdcConfig::GroupMode mode);
    // Clamped to 1 .. maxFramePoints.
    void adcSetFrameSize(int size);
    // Clamped to 0 .. maxFramePoints.
    void adcSetHistorySize(int size);
    void setAdcIfaceTransfRate(Acq::MBX380AdcConfig::IfaceTransfRate rate);
    void setAdcKeepAliveEnabled(bool en);
    void setAdcWriteAutoSuspendEnabled(bool en);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // The settings of one channel. The default thresholds form a band around zero, from -0.1 to
    // 0.1.
    struct Channel
    {
        bool enabled = false;
        int rangeNum = 0;
        ChMode mode = AcDc;
        double thresholdHigh = 0.1;
        double thresholdLow = -0.1;
    };

    // Guards each access to m_chs that takes an index from outside.
    static bool validCh(int ch) { return ch >= 0 && ch < channels; }
    int enabledCount() const;

    SyncMode m_syncMode = Periodic;
    GroupMode m_groupMode = Indiv;
    // Has no initialiser here, like m_effAdcFreq, because the constructor takes both from the type
    // description.
    double m_reqAdcFreq;
    double m_reqFrameFreq = 1.0;
    int m_frameSize = 1000000;
    int m_histSize = 0;
    IfaceTransfRate m_transfRate = Rate500K;
    bool m_keepAlive = true;
    bool m_wrAutoSusp = true;
    Channel m_chs[channels];
    // This and the next three fields are results: after construction only protUpdate writes them.
    // A setter that touched them directly would hide the change from its comparison and so
    // suppress the signals.
    double m_effAdcFreq;
    double m_effFrameFreq = 1.0;
    int m_effFrameSize = 1000000;
    int m_effHistSize = 0;
};

// The complete configuration of one module. Both items are children of this object, so pointers
// from its getters become invalid when it is deleted.
class MBX380Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX380Config(QObject *parent = nullptr);
    MBX380Config(const MBX380Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX380AdcConfig *mbx380AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    MBX380AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX380CONFIG_H
