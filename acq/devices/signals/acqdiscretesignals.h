#ifndef ACQDISCRETESIGNALS_H
#define ACQDISCRETESIGNALS_H

// Discrete kinds for digital output lines: a constant level, a pulse train and a burst of pulses. Their real
// parameters compare exactly. Frequencies in Hz, duty cycles a fraction of the period.

#include "acq/devices/signals/acqsignalconfig.h"

namespace Acq {

class DiscreteSignalConstConfig : public SignalConfig
{
    Q_OBJECT
public:
    explicit DiscreteSignalConstConfig(bool value = false);
    DiscreteSignalConstConfig(const DiscreteSignalConstConfig &other) = default;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new DiscreteSignalConstConfig(*this); }

    bool value() const { return m_value; }
    void setValue(bool value) { m_value = value; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    bool m_value;
};

class DiscreteSignalPulseConfig : public SignalConfig
{
    Q_OBJECT
public:
    // A new pulse has no frequency yet: it is refused for output until one is set.
    explicit DiscreteSignalPulseConfig(double freq = 0, double duty = 0);
    DiscreteSignalPulseConfig(const DiscreteSignalPulseConfig &other) = default;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new DiscreteSignalPulseConfig(*this); }
    double signalFreq() const override { return m_freq; }
    int minPeriodPoints() const override { return 2; }
    bool periodAlignToPoints() const override { return true; }
    bool paramsValid() const override { return m_freq > 0; }

    double freq() const { return m_freq; }
    void setFreq(double freq) { m_freq = freq; }
    double duty() const { return m_duty; }
    void setDuty(double duty) { m_duty = duty; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    double m_freq;
    double m_duty;
};

// A given number of pulses, then low for ever.
class DiscreteSignalSinglePulseBurstConfig : public SignalConfig
{
    Q_OBJECT
public:
    explicit DiscreteSignalSinglePulseBurstConfig(double freq = 100, double duty = 0.5, int pulsesCount = 1);
    DiscreteSignalSinglePulseBurstConfig(const DiscreteSignalSinglePulseBurstConfig &other) = default;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new DiscreteSignalSinglePulseBurstConfig(*this); }
    double signalFreq() const override { return m_freq; }
    int minPeriodPoints() const override { return 2; }
    bool periodAlignToPoints() const override { return true; }
    bool paramsValid() const override { return m_freq > 0; }

    double freq() const { return m_freq; }
    void setFreq(double freq) { m_freq = freq; }
    double duty() const { return m_duty; }
    void setDuty(double duty) { m_duty = duty; }
    int pulsesCount() const { return m_pulsesCount; }
    void setPulsesCount(int count) { m_pulsesCount = count; }

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    double m_freq;
    double m_duty;
    int m_pulsesCount;
};

} // namespace Acq

#endif // ACQDISCRETESIGNALS_H
