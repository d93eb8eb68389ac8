#include "acq/devices/signals/acqdiscretesignals.h"

#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignalkind.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {

class DiscreteSignalConstGenerator final : public DiscreteSignalGenerator
{
public:
    explicit DiscreteSignalConstGenerator(const DiscreteSignalConstConfig &cfg)
        : m_value(cfg.value())
    {}
    bool nextValue() override { return m_value; }
    qint64 pointsCount() const override { return 1; }

private:
    const bool m_value;
};

// Without a period (frequency of 0 or below) the line stays low.
class DiscreteSignalPulseGenerator final : public DiscreteSignalGenerator
{
public:
    explicit DiscreteSignalPulseGenerator(const DiscreteSignalPulseConfig &cfg)
        : m_n(signalPeriodPoints(cfg.genFreq(), cfg.genSignalFreq()))
        , m_p(signalPulsePoints(m_n, cfg.duty()))
    {}
    void reset() override { m_pos = 0; }
    bool nextValue() override
    {
        const bool r = m_pos < m_p;
        if (++m_pos == m_n)
            m_pos = 0;
        return r;
    }

private:
    const quint32 m_n;
    const quint32 m_p;
    quint32 m_pos = 0;
};

// Without a period no pulse is output: low for ever, and no points.
class DiscreteSignalSinglePulseBurstGenerator final : public DiscreteSignalGenerator
{
public:
    explicit DiscreteSignalSinglePulseBurstGenerator(const DiscreteSignalSinglePulseBurstConfig &cfg)
        : m_n(signalPeriodPoints(cfg.genFreq(), cfg.genSignalFreq()))
        , m_p(signalPulsePoints(m_n, cfg.duty()))
        , m_c(m_n && cfg.pulsesCount() > 0 ? quint32(cfg.pulsesCount()) : 0)
    {}
    void reset() override
    {
        m_pos = 0;
        m_cnt = 0;
    }
    bool nextValue() override
    {
        if (m_cnt >= m_c)
            return false;
        const bool r = m_pos < m_p;
        if (++m_pos == m_n) {
            m_pos = 0;
            ++m_cnt;
        }
        return r;
    }
    qint64 pointsCount() const override { return qint64(quint64(m_n) * m_c); }

private:
    const quint32 m_n;
    const quint32 m_p;
    const quint32 m_c;
    quint32 m_pos = 0;
    quint32 m_cnt = 0;
};

} // namespace

// Constant

DiscreteSignalConstConfig::DiscreteSignalConstConfig(bool value)
    : SignalConfig(&staticType())
    , m_value(value)
{}

const SignalType &DiscreteSignalConstConfig::staticType()
{
    static const SignalKind<DiscreteSignalType, DiscreteSignalConstConfig, DiscreteSignalConstGenerator> kind(
        "Acq::DiscreteSignalConst", "Const", QT_TRANSLATE_NOOP("Acq::DiscreteSignalConst", "Constant"));
    return kind;
}

void DiscreteSignalConstConfig::protLoad(const QJsonObject &obj)
{
    m_value = obj.value(StdConfigKeys::value()).toBool(false);
}

void DiscreteSignalConstConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::value()] = m_value;
}

bool DiscreteSignalConstConfig::protParamsEqual(const SignalConfig &other) const
{
    return m_value == static_cast<const DiscreteSignalConstConfig &>(other).m_value;
}

// Pulse

DiscreteSignalPulseConfig::DiscreteSignalPulseConfig(double freq, double duty)
    : SignalConfig(&staticType())
    , m_freq(freq)
    , m_duty(duty)
{}

const SignalType &DiscreteSignalPulseConfig::staticType()
{
    static const SignalKind<DiscreteSignalType, DiscreteSignalPulseConfig, DiscreteSignalPulseGenerator> kind(
        "Acq::DiscreteSignalPulse", "Pulse", QT_TRANSLATE_NOOP("Acq::DiscreteSignalPulse", "Pulse"));
    return kind;
}

void DiscreteSignalPulseConfig::protLoad(const QJsonObject &obj)
{
    m_freq = obj.value(StdConfigKeys::freq()).toDouble(0);
    m_duty = obj.value(StdConfigKeys::dutyPerc()).toDouble(0);
}

void DiscreteSignalPulseConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::freq()] = m_freq;
    obj[StdConfigKeys::dutyPerc()] = m_duty;
}

bool DiscreteSignalPulseConfig::protParamsEqual(const SignalConfig &other) const
{
    const auto &o = static_cast<const DiscreteSignalPulseConfig &>(other);
    return m_freq == o.m_freq && m_duty == o.m_duty;
}

// Pulse burst

DiscreteSignalSinglePulseBurstConfig::DiscreteSignalSinglePulseBurstConfig(double freq, double duty, int pulsesCount)
    : SignalConfig(&staticType())
    , m_freq(freq)
    , m_duty(duty)
    , m_pulsesCount(pulsesCount)
{}

const SignalType &DiscreteSignalSinglePulseBurstConfig::staticType()
{
    static const SignalKind<DiscreteSignalType, DiscreteSignalSinglePulseBurstConfig,
                            DiscreteSignalSinglePulseBurstGenerator>
        kind("Acq::DiscreteSignalSinglePulseBurst", "SinglePulseBurst",
             QT_TRANSLATE_NOOP("Acq::DiscreteSignalSinglePulseBurst", "Pulse Burst"));
    return kind;
}

void DiscreteSignalSinglePulseBurstConfig::protLoad(const QJsonObject &obj)
{
    m_freq = obj.value(StdConfigKeys::freq()).toDouble(0);
    m_duty = obj.value(StdConfigKeys::dutyPerc()).toDouble(0);
    m_pulsesCount = obj.value(StdConfigKeys::pulsesCount()).toInt(0);
}

void DiscreteSignalSinglePulseBurstConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::freq()] = m_freq;
    obj[StdConfigKeys::dutyPerc()] = m_duty;
    obj[StdConfigKeys::pulsesCount()] = m_pulsesCount;
}

bool DiscreteSignalSinglePulseBurstConfig::protParamsEqual(const SignalConfig &other) const
{
    const auto &o = static_cast<const DiscreteSignalSinglePulseBurstConfig &>(other);
    return m_freq == o.m_freq && m_duty == o.m_duty && m_pulsesCount == o.m_pulsesCount;
}

} // namespace Acq
