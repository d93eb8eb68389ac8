#ifndef HLPROCCHMODULESPECTRALFREQCONFIG_H
#define HLPROCCHMODULESPECTRALFREQCONFIG_H

#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

#include <QStringList>

namespace Acq {
class Unit;
}
class HLConfigDataManualValueRange;
class HLConfigOptionalValue;
class HLConfigSinValueType;

// The "SpectralFreqParams" module: per spectrum of each spectrum input, the strongest line's value and
// frequency and its distortion figures, each an optional parameter (Peak Value and Peak Frequency on in a new
// module). Stored beside the per-channel base's members as "SpecParams": {"HarmCnt": n, "FreqBand": {"High":
// {"Enabled", "Value"}, "Low": {...}}} (limits in Hz).
class HLProcChModuleSpectralFreqConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    // The parameter kinds, in their fixed order.
    enum Param { PeakValue, PeakFreq, THD, SNR, SINAD, SFDR, ENOB, ParamCount };

    HLProcChModuleSpectralFreqConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleSpectralFreqConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    // "HarmCnt" is taken as stored (40 when missing or not a whole number in the int range): a count outside
    // 0...maxHarmonicCount() stays in the script, the run time uses it clamped.
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    // Multiples of the line analysed, the line itself included.
    int harmonicCount() const { return m_harmonicCount; }
    // The search band's limits in Hz, each used when enabled. Children of the module; a change marks it
    // modified.
    HLConfigOptionalValue *highLimit() const { return m_highLimit; }
    HLConfigOptionalValue *lowLimit() const { return m_lowLimit; }

    // The stored ids of the parameter kinds, indexed by Param.
    static QStringList paramIds();
    static int maxHarmonicCount() { return 200; }
    // The units of the band limits and of Peak Frequency: Hz, kHz, MHz.
    static QList<const Acq::Unit *> freqUnits();

public slots:
    // Clamped to 0...maxHarmonicCount(); marks the module modified when the count changes.
    void setHarmonicCount(int count);

private:
    int m_harmonicCount;
    HLConfigOptionalValue *m_highLimit;
    HLConfigOptionalValue *m_lowLimit;
};

// Peak Value: the line's size as an amplitude (the default) or as the RMS of a sine, stored as "ValueType".
class HLProcChModuleSpectralFreqConfigParamPeakValue : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    explicit HLProcChModuleSpectralFreqConfigParamPeakValue(HLConfigProcChModule *module);
    ~HLProcChModuleSpectralFreqConfigParamPeakValue() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    QString paramText() const override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;

    const HLConfigSinValueType &valueType() const { return *m_valueType; }
    // Amplitude, RMS.
    static QList<const HLConfigSinValueType *> valueTypes();

signals:
    void valueTypeChanged();

public slots:
    // Ignored for the current type or one not among valueTypes().
    void setValueType(const HLConfigSinValueType &type);

private:
    const HLConfigSinValueType *m_valueType;
};

// Peak Frequency: the line's frequency in Hz (the default), kHz or MHz, stored as "ValueUnit": {"UnitID": id}.
class HLProcChModuleSpectralFreqConfigParamPeakFreq : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    explicit HLProcChModuleSpectralFreqConfigParamPeakFreq(HLConfigProcChModule *module);
    ~HLProcChModuleSpectralFreqConfigParamPeakFreq() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    // A stored unit outside HLProcChModuleSpectralFreqConfig::freqUnits() changes nothing.
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    QString paramText() const override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;

    const Acq::Unit &valueUnit() const { return *m_valueUnit; }

signals:
    void valueUnitChanged();

public slots:
    // Ignored for the current unit or one not among HLProcChModuleSpectralFreqConfig::freqUnits().
    void setValueUnit(const Acq::Unit &unit);

private:
    const Acq::Unit *m_valueUnit;
};

// THD, SNR, SINAD, SFDR and ENOB: the output's range and unit, stored as "OutValueRange". The unit chooses the
// scale: dB, or a ratio in percent (ENOB is always in bits).
class HLProcChModuleSpectralFreqConfigParamRatio : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    // kind is one of THD...ENOB.
    HLProcChModuleSpectralFreqConfigParamRatio(HLConfigProcChModule *module,
                                               HLProcChModuleSpectralFreqConfig::Param kind);
    ~HLProcChModuleSpectralFreqConfigParamRatio() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    // "min — max unit".
    QString paramText() const override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;

    HLProcChModuleSpectralFreqConfig::Param kind() const { return m_kind; }
    // A child of the parameter; a change marks it modified.
    HLConfigDataManualValueRange *outRange() const { return m_outRange; }
    // The range's unit is dB.
    bool isDb() const;

private:
    HLProcChModuleSpectralFreqConfig::Param m_kind;
    HLConfigDataManualValueRange *m_outRange;
};

#endif // HLPROCCHMODULESPECTRALFREQCONFIG_H
