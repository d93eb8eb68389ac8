/*
 * Holds the settings of simple analog signals as objects that other code can handle through
 * SignalConfig. Each class names its signal type through staticType(), duplicates itself with
 * clone() and passes its fields to and from JSON in protLoad() and protSave(). Overrides of
 * signalFreq(), minPeriodPoints(), periodAlignToPoints() and paramsValid() describe what a kind
 * asks of the output points; a class without one of them takes the base class's answer. The
 * modulated sine owns nested configs and so has a copy constructor of its own, while the others
 * copy plain numbers.
 */
#ifndef ACQANALOGSIGNALS_H
#define ACQANALOGSIGNALS_H

// The everyday analog kinds: constant, sine, modulated sine, pulse and ramp. Setters store what they get,
// without range checks or notification. Amplitudes, offsets and levels are in the channel's output unit,
// frequencies in Hz, phases in degrees, duty cycles a fraction of the period.

#include "acq/devices/signals/acqsignalconfig.h"

#include <memory>

namespace Acq {

class AnalogSignalConstConfig : public SignalConfig
{
    Q_OBJECT
public:
    // The default argument makes this the default constructor too, with an amp of 0; explicit
    // keeps a bare double from turning into a config by itself.
    explicit AnalogSignalConstConfig(double amp = 0);
    AnalogSignalConstConfig(const AnalogSignalConstConfig &other) = default;

    static const SignalType &staticType();

    // The caller owns the new object. Being virtual, the call copies the real kind even when just
    // a SignalConfig pointer is at hand, which is how a sequence duplicates its steps.
    SignalConfig *clone() const override { return new AnalogSignalConstConfig(*this); }

    double amp() const { return m_amp; }
    void setAmp(double amp) { m_amp = amp; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    // No initial value here, so the constructor has to set it.
    double m_amp;
};

class AnalogSignalSinConfig : public SignalConfig
{
    Q_OBJECT
public:
    AnalogSignalSinConfig();
    AnalogSignalSinConfig(const AnalogSignalSinConfig &other) = default;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new AnalogSignalSinConfig(*this); }
    double signalFreq() const override { return m_freq; }
    // At the default 1000 Hz, 2 points per period mean at least 2000 output points per second.
    int minPeriodPoints() const override { return 2; }

    double amp() const { return m_amp; }
    void setAmp(double amp) { m_amp = amp; }
    double offs() const { return m_offs; }
    void setOffs(double offs) { m_offs = offs; }
    double freq() const { return m_freq; }
    void setFreq(double freq) { m_freq = freq; }
    double phase() const { return m_phase; }
    void setPhase(double phase) { m_phase = phase; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    double m_amp = 1.0;
    double m_offs = 0;
    double m_freq = 1000;
    double m_phase = 0;
};

// A sine whose amplitude, offset and frequency are analog signals of their own (owned, never shared).
class AnalogSignalSinModulatedConfig : public SignalConfig
{
    Q_OBJECT
public:
    AnalogSignalSinModulatedConfig();
    // Written out because unique_ptr members rule out a default copy: the nested signals have to
    // be cloned so that each object owns its own three.
    AnalogSignalSinModulatedConfig(const AnalogSignalSinModulatedConfig &other);
    ~AnalogSignalSinModulatedConfig() override;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new AnalogSignalSinModulatedConfig(*this); }
    // signalFreq() has no override: the frequency is itself a signal here, so no single field
    // could supply the number.
    int minPeriodPoints() const override { return 2; }
    void setGenParams(double genSignalFreq, double genFreq) override;
    bool paramsValid() const override;

    // Borrowed pointers, valid while this object keeps that nested signal; ask again after a
    // setter call. They point to const, so a change goes through a setter with an edited copy.
    const SignalConfig *ampSignal() const { return m_amp.get(); }
    const SignalConfig *offsSignal() const { return m_offs.get(); }
    const SignalConfig *freqSignal() const { return m_freq.get(); }
    // Each setter stores a clone of sig; a null or discrete sig is ignored.
    void setAmpSignal(const SignalConfig *sig);
    void setOffsSignal(const SignalConfig *sig);
    void setFreqSignal(const SignalConfig *sig);
    double phase() const { return m_phase; }
    void setPhase(double phase) { m_phase = phase; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    std::unique_ptr<SignalConfig> m_amp;
    std::unique_ptr<SignalConfig> m_offs;
    std::unique_ptr<SignalConfig> m_freq;
    double m_phase = 0;
};

class AnalogSignalPulseConfig : public SignalConfig
{
    Q_OBJECT
public:
    AnalogSignalPulseConfig();
    AnalogSignalPulseConfig(const AnalogSignalPulseConfig &other) = default;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new AnalogSignalPulseConfig(*this); }
    double signalFreq() const override { return m_freq; }
    int minPeriodPoints() const override { return 2; }
    bool periodAlignToPoints() const override { return true; }
    // The setters take any number, so a frequency that gives no period is caught here: 0, a
    // negative value and NaN all fail the comparison. Levels, duty and phase have no part in the
    // answer.
    bool paramsValid() const override { return m_freq > 0; }

    double ampPulse() const { return m_ampPulse; }
    void setAmpPulse(double amp) { m_ampPulse = amp; }
    double ampPause() const { return m_ampPause; }
    void setAmpPause(double amp) { m_ampPause = amp; }
    double freq() const { return m_freq; }
    void setFreq(double freq) { m_freq = freq; }
    double duty() const { return m_duty; }
    void setDuty(double duty) { m_duty = duty; }
    double phase() const { return m_phase; }
    void setPhase(double phase) { m_phase = phase; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    double m_ampPulse = 1.0;
    double m_ampPause = 0;
    double m_freq = 1000;
    // With the defaults a period lasts 1 ms and the duty share of it 0.5 ms.
    double m_duty = 0.5;
    double m_phase = 0;
};

class AnalogSignalRampConfig : public SignalConfig
{
    Q_OBJECT
public:
    AnalogSignalRampConfig();
    AnalogSignalRampConfig(const AnalogSignalRampConfig &other) = default;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new AnalogSignalRampConfig(*this); }
    double signalFreq() const override { return m_freq; }
    int minPeriodPoints() const override { return 2; }
    bool periodAlignToPoints() const override { return true; }
    // The period is 1 / m_freq seconds, so it exists just for frequencies above 0; the two levels
    // are not compared with each other.
    bool paramsValid() const override { return m_freq > 0; }

    double ampInit() const { return m_ampInit; }
    void setAmpInit(double amp) { m_ampInit = amp; }
    double ampEnd() const { return m_ampEnd; }
    void setAmpEnd(double amp) { m_ampEnd = amp; }
    double freq() const { return m_freq; }
    void setFreq(double freq) { m_freq = freq; }
    double phase() const { return m_phase; }
    void setPhase(double phase) { m_phase = phase; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    double m_ampInit = 0;
    double m_ampEnd = 1.0;
    double m_freq = 1000;
    double m_phase = 0;
};

} // namespace Acq

#endif // ACQANALOGSIGNALS_H
