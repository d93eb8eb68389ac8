/*
 * Describes what can be set on an MBX390: filters, ADC settings and the module configuration that
 * groups them with the sync marks receiver. Code that changes settings goes through the slots,
 * which signal a change, and protUpdate() then brings the derived rates into line. The enums, the
 * JSON id tables and the range table of the type info share the same numbering, so they have to be
 * changed together.
 */
#ifndef ACQMBX390CONFIG_H
#define ACQMBX390CONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"

#include <QVector>

namespace Acq {

class MBXSyncMarksRecvConfig;
class MBX390TypeInfo;

// A digital filter of the MBX390, designed for its 7680 Hz input.
struct MBX390Filter
{
    QString id;
    // The output rate is inputRate divided by this: 7680 / 40 gives 192 Hz.
    int decimation;
    QVector<qint16> coefs; // Q15
    double cutoffHz;       // -1: none given
    bool isIir;
    double inputRate;

    // The five low-pass FIR filters, in list order.
    static QList<const MBX390Filter *> firList();
    static const MBX390Filter &iirDefault();
    // Null for an id of no FIR filter.
    static const MBX390Filter *fir(const QString &id);
};

// ADC item of the MBX390: acquisition mode, reference, calibration use, bridge circuits and filters.
class MBX390AdcConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    enum AcqMode { Med4Ch = 0, High4Ch = 1, High8Ch = 2 };
    enum RefValue { Ref5 = 0, Ref2p5 = 1 };
    enum CbrMode { CbrNone = 0, CbrFabric = 1, CbrTare = 2 };
    enum QuarterBridgeResistor { Qb200 = 0, Qb350 = 1, QbCustom = 2 };
    enum BridgeType { BridgeFull = 0, BridgeQuarter = 1, BridgeQuarterUni = 2 };
    // Bipolar ranges have the numbers 0 to 3 and unipolar ones 4 to 7; the type info relies on
    // this split to find the lower limit.
    enum AdcChRange { B80 = 0, B40, B20, B10, U80, U40, U20, U10 };

    static constexpr int channels = 8;

    MBX390AdcConfig();
    MBX390AdcConfig(const MBX390AdcConfig &other);

    // The rate after mode and FIR decimation as of the last protUpdate(), not the 7680 Hz input
    // rate.
    double adcFreq() const override { return m_effFreq; }
    bool adcChEnabled(int ch) const override;
    int adcChRangeNum(int ch) const override;
    bool adcChAvailable(int ch) const override;
    int adcSampleSize() const override { return 8; }

    AcqMode adcAcqMode() const { return m_acqMode; }
    RefValue adcRefValue() const { return m_ref; }
    CbrMode adcCbrMode() const { return m_cbr; }
    QuarterBridgeResistor adcQuarterBridgeResistor() const { return m_qbRes; }
    bool adcAlternatingRef() const { return m_altRef; }
    const MBX390Filter *adcDspFIR() const { return m_fir; }
    const MBX390Filter *adcDspIIR() const { return m_iir; }
    AdcChRange adcChRange(int ch) const;
    BridgeType adcChBridgeType(int ch) const;

    // Tells whether the setting applies in the current mode. Leaving Med4Ch does not clear the
    // stored flag, so read both.
    bool adcAltRefAvailable() const { return m_acqMode == Med4Ch; }
    // Needs a high mode as well as the condition for fabric scale calibration, so it is false in
    // Med4Ch with either reference.
    bool adcUserCbrAvailable() const;
    bool adcFabricScaleCbrAvailable() const;
    bool adcHasQuarterBridgeCh() const;

    static QString rangeId(AdcChRange range);
    static QString bridgeTypeId(BridgeType type);

public slots:
    void adcSetChEnabled(int ch, bool en);
    void adcSetChRangeNum(int ch, int range_num);
    // The enum types are written with their full scope because string-based signal and slot
    // connections compare signatures as text.
    void adcSetChRange(int ch, Acq::MBX390AdcConfig::AdcChRange range);
    void adcSetChBridgeType(int ch, Acq::MBX390AdcConfig::BridgeType type);
    void adcSetAcqMode(Acq::MBX390AdcConfig::AcqMode mode);
    void adcSetRefValue(Acq::MBX390AdcConfig::RefValue ref_val);
    void adcSetCbrMode(Acq::MBX390AdcConfig::CbrMode cbr_mode);
    void adcSetQuarterBridgeResistor(Acq::MBX390AdcConfig::QuarterBridgeResistor res_val);
    void adcSetAlternatingRef(bool en);
    // An id of no FIR filter selects none.
    void adcSetDspFIR(const QString &id);
    // Only "iir_default" selects the IIR filter.
    void adcSetDspIIR(const QString &id);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // The defaults also apply to channels for which a loaded configuration has no entry.
    struct Channel
    {
        bool enabled = false;
        AdcChRange range = B80;
        BridgeType bridge = BridgeFull;
    };

    // Guards the per-channel getters and setters; it tests the array bounds, not whether the
    // current mode offers the channel.
    static bool validCh(int ch) { return ch >= 0 && ch < channels; }
    const MBX390TypeInfo *modelInfo() const;

    AcqMode m_acqMode = Med4Ch;
    RefValue m_ref = Ref5;
    CbrMode m_cbr = CbrNone;
    QuarterBridgeResistor m_qbRes = Qb200;
    bool m_altRef = false;
    // Null means no filter. Both pointers refer to static filters, so they are not owned and a
    // copied configuration can share them.
    const MBX390Filter *m_fir = nullptr;
    const MBX390Filter *m_iir = nullptr;
    Channel m_chs[channels];
    // Derived from the mode and FIR filter, so it is neither saved nor loaded.
    double m_effFreq = 7680;
};

class MBX390Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX390Config(QObject *parent = nullptr);
    MBX390Config(const MBX390Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX390AdcConfig *mbx390AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    // Both items are children of this object, which deletes them through the QObject parent link.
    MBX390AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX390CONFIG_H
