/*
 * Implements the constant, sine, modulated sine, pulse and ramp signals, each as a config that
 * loads, saves and compares its parameters and a generator that returns one value per call.
 * staticType() binds each pair together in a static SignalKind. Generators take their numbers from
 * the config when they are built, so setGenParams() has to run first and later changes do not
 * reach them. The sines advance an angle, while pulse and ramp count positions in a period of
 * whole points. The modulated sine nests three further signals and hands resets, generation
 * parameters and validity checks on to them.
 */
#include "acq/devices/signals/acqanalogsignals.h"

#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignalkind.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <cmath>

namespace Acq {

namespace {

// Configs hold phases in degrees, while the sine generators work in radians.
constexpr double twoPi = 6.283185307179586;

// Start position of a phase in degrees within a period of n points; a negative phase counts back from the
// period's end, so -90 starts where 270 does.
quint32 startPosition(quint32 n, double phase)
{
    // Without a period there is no position to pick, and fmod() by 0 below would give NaN.
    if (n == 0)
        return 0;
    // With n = 100, a phase of -90 gives -25 and ends at 75, and a phase of 450 gives 125 and ends
    // at 25.
    double s = std::floor(double(n) * phase / 360.0);
    // An infinite or NaN phase starts at 0, because converting such a value to an integer is
    // undefined.
    if (!std::isfinite(s))
        return 0;
    // fmod() keeps the sign of its first argument, hence the correction below. The result lies in
    // 0 to n - 1, a valid position for the generators.
    s = std::fmod(s, double(n));
    if (s < 0)
        s += n;
    return quint32(s);
}

class AnalogSignalConstGenerator final : public AnalogSignalGenerator
{
public:
    explicit AnalogSignalConstGenerator(const AnalogSignalConstConfig &cfg)
        : m_amp(cfg.amp())
    {}
    double nextValue() override { return m_amp; }
    // A single point describes the whole signal, since each call returns the same value.
    qint64 pointsCount() const override { return 1; }

private:
    const double m_amp;
};

class AnalogSignalSinGenerator final : public AnalogSignalGenerator
{
public:
    // The step is the angle per point and uses the generation frequency, which may differ from the
    // configured one: 1000 Hz at 100000 points per second is 2 pi / 100, or 100 points per period.
    // Without an output frequency the step is 0 and the value stands still.
    explicit AnalogSignalSinGenerator(const AnalogSignalSinConfig &cfg)
        : m_amp(cfg.amp())
        , m_offs(cfg.offs())
        , m_initAngle(cfg.phase() * twoPi / 360)
        , m_step(cfg.genFreq() > 0 ? twoPi * cfg.genSignalFreq() / cfg.genFreq() : 0)
    {
        reset();
    }
    void reset() override { m_angle = m_initAngle; }
    double nextValue() override
    {
        // Taken before the angle advances, so the first value lies exactly at the phase.
        const double r = m_amp * std::sin(m_angle) + m_offs;
        m_angle += m_step;
        return r;
    }

private:
    const double m_amp;
    const double m_offs;
    const double m_initAngle;
    const double m_step;
    double m_angle = 0;
};

AnalogSignalGenerator *analogGenerator(const SignalConfig &cfg)
{
    // Null for a generator that is not analog. The modulated sine does not check for that; it
    // relies on isAnalog() having been applied wherever a sub-signal is set or loaded. The caller
    // owns the result.
    return dynamic_cast<AnalogSignalGenerator *>(cfg.createGenerator());
}

// A sine whose amplitude, offset and frequency each come from a generator of its own, which it
// owns.
class AnalogSignalSinModulatedGenerator final : public AnalogSignalGenerator
{
public:
    // m_angleFactor turns a frequency in Hz into radians per point. The sub-generators are built
    // from the nested configs, which therefore need their generation parameters by now as well.
    explicit AnalogSignalSinModulatedGenerator(const AnalogSignalSinModulatedConfig &cfg)
        : m_initAngle(cfg.phase() * twoPi / 360)
        , m_angleFactor(cfg.genFreq() > 0 ? twoPi / cfg.genFreq() : 0)
        , m_amp(analogGenerator(*cfg.ampSignal()))
        , m_offs(analogGenerator(*cfg.offsSignal()))
        , m_freq(analogGenerator(*cfg.freqSignal()))
    {
        reset();
    }
    void reset() override
    {
        // The angle and all three sub-signals go back together; otherwise a repeated run would
        // combine them differently from the first.
        m_angle = m_initAngle;
        m_amp->reset();
        m_offs->reset();
        m_freq->reset();
    }
    double nextValue() override
    {
        // Each sub-generator moves by one value per output point, which keeps the three in step
        // with the sine.
        const double a = m_amp->nextValue();
        const double o = m_offs->nextValue();
        const double v = m_freq->nextValue();
        const double r = a * std::sin(m_angle) + o;
        // The frequency is added up into the angle and not multiplied by time, so when it jumps
        // the curve changes its slope but not its phase.
        m_angle += v * m_angleFactor;
        return r;
    }

private:
    const double m_initAngle;
    const double m_angleFactor;
    const std::unique_ptr<AnalogSignalGenerator> m_amp;
    const std::unique_ptr<AnalogSignalGenerator> m_offs;
    const std::unique_ptr<AnalogSignalGenerator> m_freq;
    double m_angle = 0;
};

// A frequency of 0 or below gives no period (N = 0): the pulse then stays at its pause level.
class AnalogSignalPulseGenerator final : public AnalogSignalGenerator
{
public:
    // With a period of 100 points, 25 of them pulse, a phase of 90 starts at position 25 and so at
    // the beginning of the pause.
    explicit AnalogSignalPulseGenerator(const AnalogSignalPulseConfig &cfg)
        : m_n(signalPeriodPoints(cfg.genFreq(), cfg.genSignalFreq()))
        , m_p(signalPulsePoints(m_n, cfg.duty()))
        , m_s(startPosition(m_n, cfg.phase()))
        , m_pulse(cfg.ampPulse())
        , m_pause(cfg.ampPause())
    {
        reset();
    }
    void reset() override { m_pos = m_s; }
    double nextValue() override
    {
        // Positions 0 to m_p - 1 are the pulse and the rest of the period is the pause.
        const double r = m_pos < m_p ? m_pulse : m_pause;
        if (++m_pos == m_n)
            m_pos = 0;
        return r;
    }

private:
    // Must stay declared before m_p and m_s, which are computed from it; members are initialised
    // in the order of declaration.
    const quint32 m_n;
    const quint32 m_p;
    const quint32 m_s;
    const double m_pulse;
    const double m_pause;
    quint32 m_pos = 0;
};

// Runs from the first to the last value inclusive in N points; without a period it holds the first value.
class AnalogSignalRampGenerator final : public AnalogSignalGenerator
{
public:
    // N points have N - 1 steps between them: from 0 to 1 in 5 points the step is 0.25 and the
    // last value is exactly 1. Below 2 points the step is 0, which avoids dividing by 0.
    explicit AnalogSignalRampGenerator(const AnalogSignalRampConfig &cfg)
        : m_n(signalPeriodPoints(cfg.genFreq(), cfg.genSignalFreq()))
        , m_s(startPosition(m_n, cfg.phase()))
        , m_first(cfg.ampInit())
        , m_step(m_n >= 2 ? (cfg.ampEnd() - cfg.ampInit()) / (m_n - 1) : 0)
    {
        reset();
    }
    void reset() override
    {
        m_pos = m_s;
        // A phase starts part of the way up: in that ramp of 5 points, 180 degrees is position 2
        // and the value 0.5.
        m_value = m_s * m_step + m_first;
    }
    double nextValue() override
    {
        const double r = m_value;
        // Each period begins again from the stored first value, so rounding errors of the
        // additions do not carry over into the next one.
        if (++m_pos == m_n) {
            m_pos = 0;
            m_value = m_first;
        } else {
            m_value += m_step;
        }
        return r;
    }

private:
    // Must stay ahead of m_s and m_step, whose initialisers use it.
    const quint32 m_n;
    const quint32 m_s;
    const double m_first;
    const double m_step;
    quint32 m_pos = 0;
    double m_value = 0;
};

bool isAnalog(const SignalConfig *sig)
{
    // Decided by the type object and not by the config class, so every analog kind qualifies,
    // another modulated sine included. Null counts as not analog.
    return sig && dynamic_cast<const AnalogSignalType *>(sig->type());
}

// A stored sub-signal of the modulated sine, or null when it is missing, not an object or not analog.
SignalConfig *subSignalFromJson(const QJsonValue &v)
{
    if (!v.isObject())
        return nullptr;
    // The lookup covers all signal types, so the result can be of another kind and has to be
    // checked. Deleting a null result is harmless.
    SignalConfig *sig = SignalTypes::configFromJson(SignalTypes::all(), v.toObject());
    if (!isAnalog(sig)) {
        delete sig;
        return nullptr;
    }
    return sig;
}

} // namespace

// Constant

AnalogSignalConstConfig::AnalogSignalConstConfig(double amp)
    : SignalConfig(&staticType())
    , m_amp(amp)
{}

const SignalType &AnalogSignalConstConfig::staticType()
{
    // The template arguments are what pairs this config with its generator.
    static const SignalKind<AnalogSignalType, AnalogSignalConstConfig, AnalogSignalConstGenerator> kind(
        "Acq::AnalogSignalConst", "Const", QT_TRANSLATE_NOOP("Acq::AnalogSignalConst", "Constant"));
    return kind;
}

void AnalogSignalConstConfig::protLoad(const QJsonObject &obj)
{
    m_amp = obj.value(StdConfigKeys::amp()).toDouble(0);
}

void AnalogSignalConstConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::amp()] = m_amp;
}

bool AnalogSignalConstConfig::protParamsEqual(const SignalConfig &other) const
{
    // The cast is unchecked here and in the other comparisons below, so the caller must have made
    // sure that both configs have the same type.
    return fuzzyEqual(m_amp, static_cast<const AnalogSignalConstConfig &>(other).m_amp);
}

// Sine

AnalogSignalSinConfig::AnalogSignalSinConfig()
    : SignalConfig(&staticType())
{}

const SignalType &AnalogSignalSinConfig::staticType()
{
    static const SignalKind<AnalogSignalType, AnalogSignalSinConfig, AnalogSignalSinGenerator> kind(
        "Acq::AnalogSignalSin", "Sinus", QT_TRANSLATE_NOOP("Acq::AnalogSignalSin", "Sinus"));
    return kind;
}

void AnalogSignalSinConfig::protLoad(const QJsonObject &obj)
{
    // A missing or non-numeric entry takes the default given here and not the present value, so
    // nothing of the earlier state survives a load.
    m_amp = obj.value(StdConfigKeys::amp()).toDouble(1.0);
    m_offs = obj.value(StdConfigKeys::offs()).toDouble(0);
    m_freq = obj.value(StdConfigKeys::freq()).toDouble(1000);
    m_phase = obj.value(StdConfigKeys::pha()).toDouble(0);
}

void AnalogSignalSinConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::amp()] = m_amp;
    obj[StdConfigKeys::offs()] = m_offs;
    obj[StdConfigKeys::freq()] = m_freq;
    obj[StdConfigKeys::pha()] = m_phase;
}

bool AnalogSignalSinConfig::protParamsEqual(const SignalConfig &other) const
{
    // Only the signal's own parameters count; generation frequencies are not compared.
    const auto &o = static_cast<const AnalogSignalSinConfig &>(other);
    return fuzzyEqual(m_amp, o.m_amp) && fuzzyEqual(m_offs, o.m_offs) && fuzzyEqual(m_freq, o.m_freq)
           && fuzzyEqual(m_phase, o.m_phase);
}

// Modulated sine

AnalogSignalSinModulatedConfig::AnalogSignalSinModulatedConfig()
    : SignalConfig(&staticType())
    , m_amp(new AnalogSignalConstConfig(1))
    , m_offs(new AnalogSignalConstConfig(0))
    , m_freq(new AnalogSignalConstConfig(1000))
{}

// Clones the sub-signals, as each config owns its three and may replace them independently of the
// copy.
AnalogSignalSinModulatedConfig::AnalogSignalSinModulatedConfig(const AnalogSignalSinModulatedConfig &other)
    : SignalConfig(other)
    , m_amp(other.m_amp->clone())
    , m_offs(other.m_offs->clone())
    , m_freq(other.m_freq->clone())
    , m_phase(other.m_phase)
{}

AnalogSignalSinModulatedConfig::~AnalogSignalSinModulatedConfig() = default;

const SignalType &AnalogSignalSinModulatedConfig::staticType()
{
    static const SignalKind<AnalogSignalType, AnalogSignalSinModulatedConfig, AnalogSignalSinModulatedGenerator>
        kind("Acq::AnalogSignalSinModulated", "SinModulated",
             QT_TRANSLATE_NOOP("Acq::AnalogSignalSinModulated", "Modulated Sinus"));
    return kind;
}

void AnalogSignalSinModulatedConfig::setGenParams(double genSignalFreq, double genFreq)
{
    SignalConfig::setGenParams(genSignalFreq, genFreq);
    // Each sub-signal keeps its own frequency but shares the output's point rate, since its
    // generator is asked for one value per output point.
    for (SignalConfig *sub : {m_amp.get(), m_offs.get(), m_freq.get()})
        sub->setGenParams(sub->signalFreq(), genFreq);
}

bool AnalogSignalSinModulatedConfig::paramsValid() const
{
    return m_amp->paramsValid() && m_offs->paramsValid() && m_freq->paramsValid();
}

void AnalogSignalSinModulatedConfig::setAmpSignal(const SignalConfig *sig)
{
    // A null or non-analog signal is ignored and the present one stays. The clone is made before
    // the old signal is deleted, so passing this config's own sub-signal works too, and the caller
    // keeps what it passed.
    if (isAnalog(sig))
        m_amp.reset(sig->clone());
}

void AnalogSignalSinModulatedConfig::setOffsSignal(const SignalConfig *sig)
{
    if (isAnalog(sig))
        m_offs.reset(sig->clone());
}

void AnalogSignalSinModulatedConfig::setFreqSignal(const SignalConfig *sig)
{
    if (isAnalog(sig))
        m_freq.reset(sig->clone());
}

void AnalogSignalSinModulatedConfig::protLoad(const QJsonObject &obj)
{
    // Here the key holds a nested signal object, where the plain sine has a number under it.
    // Whatever cannot be used becomes the same constant as in the constructor, so the three
    // pointers are never null and the other methods need no checks.
    SignalConfig *amp = subSignalFromJson(obj.value(StdConfigKeys::amp()));
    m_amp.reset(amp ? amp : new AnalogSignalConstConfig(1));
    SignalConfig *offs = subSignalFromJson(obj.value(StdConfigKeys::offs()));
    m_offs.reset(offs ? offs : new AnalogSignalConstConfig(0));
    SignalConfig *freq = subSignalFromJson(obj.value(StdConfigKeys::freq()));
    m_freq.reset(freq ? freq : new AnalogSignalConstConfig(1000));
    m_phase = obj.value(StdConfigKeys::pha()).toDouble(0);
}

void AnalogSignalSinModulatedConfig::protSave(QJsonObject &obj) const
{
    QJsonObject amp;
    // Each sub-signal goes into an object of its own, the form subSignalFromJson() expects on
    // loading.
    m_amp->save(amp);
    obj[StdConfigKeys::amp()] = amp;
    QJsonObject offs;
    m_offs->save(offs);
    obj[StdConfigKeys::offs()] = offs;
    QJsonObject freq;
    m_freq->save(freq);
    obj[StdConfigKeys::freq()] = freq;
    obj[StdConfigKeys::pha()] = m_phase;
}

bool AnalogSignalSinModulatedConfig::protParamsEqual(const SignalConfig &other) const
{
    const auto &o = static_cast<const AnalogSignalSinModulatedConfig &>(other);
    // isEqual() compares the nested signals in turn, down through any modulated sine among them.
    return m_amp->isEqual(*o.m_amp) && m_offs->isEqual(*o.m_offs) && m_freq->isEqual(*o.m_freq)
           && fuzzyEqual(m_phase, o.m_phase);
}

// Pulse

AnalogSignalPulseConfig::AnalogSignalPulseConfig()
    : SignalConfig(&staticType())
{}

const SignalType &AnalogSignalPulseConfig::staticType()
{
    static const SignalKind<AnalogSignalType, AnalogSignalPulseConfig, AnalogSignalPulseGenerator> kind(
        "Acq::AnalogSignalPulse", "Pulse", QT_TRANSLATE_NOOP("Acq::AnalogSignalPulse", "Pulse"));
    return kind;
}

void AnalogSignalPulseConfig::protLoad(const QJsonObject &obj)
{
    // An empty object gives a pulse between 0 and 1 at 1000 Hz. The pause level may lie above the
    // pulse level, as the generator merely picks one of the two.
    m_ampPulse = obj.value(StdConfigKeys::ampPulse()).toDouble(1.0);
    m_ampPause = obj.value(StdConfigKeys::ampPause()).toDouble(0);
    m_freq = obj.value(StdConfigKeys::freq()).toDouble(1000);
    m_duty = obj.value(StdConfigKeys::dutyPerc()).toDouble(0.5);
    m_phase = obj.value(StdConfigKeys::pha()).toDouble(0);
}

void AnalogSignalPulseConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::ampPulse()] = m_ampPulse;
    obj[StdConfigKeys::ampPause()] = m_ampPause;
    obj[StdConfigKeys::freq()] = m_freq;
    obj[StdConfigKeys::dutyPerc()] = m_duty;
    obj[StdConfigKeys::pha()] = m_phase;
}

bool AnalogSignalPulseConfig::protParamsEqual(const SignalConfig &other) const
{
    const auto &o = static_cast<const AnalogSignalPulseConfig &>(other);
    return fuzzyEqual(m_ampPulse, o.m_ampPulse) && fuzzyEqual(m_ampPause, o.m_ampPause)
           && fuzzyEqual(m_freq, o.m_freq) && fuzzyEqual(m_duty, o.m_duty) && fuzzyEqual(m_phase, o.m_phase);
}

// Ramp

AnalogSignalRampConfig::AnalogSignalRampConfig()
    : SignalConfig(&staticType())
{}

const SignalType &AnalogSignalRampConfig::staticType()
{
    static const SignalKind<AnalogSignalType, AnalogSignalRampConfig, AnalogSignalRampGenerator> kind(
        "Acq::AnalogSignalRamp", "Ramp", QT_TRANSLATE_NOOP("Acq::AnalogSignalRamp", "Ramp"));
    return kind;
}

void AnalogSignalRampConfig::protLoad(const QJsonObject &obj)
{
    // An empty object gives a rise from 0 to 1 at 1000 Hz. A start above the end is allowed and
    // makes the step negative, so the ramp falls.
    m_ampInit = obj.value(StdConfigKeys::ampInit()).toDouble(0);
    m_ampEnd = obj.value(StdConfigKeys::ampEnd()).toDouble(1.0);
    m_freq = obj.value(StdConfigKeys::freq()).toDouble(1000);
    m_phase = obj.value(StdConfigKeys::pha()).toDouble(0);
}

void AnalogSignalRampConfig::protSave(QJsonObject &obj) const
{
    // Only the two ends are stored: the step depends on the number of points in a period, which is
    // known once the generation parameters are set.
    obj[StdConfigKeys::ampInit()] = m_ampInit;
    obj[StdConfigKeys::ampEnd()] = m_ampEnd;
    obj[StdConfigKeys::freq()] = m_freq;
    obj[StdConfigKeys::pha()] = m_phase;
}

bool AnalogSignalRampConfig::protParamsEqual(const SignalConfig &other) const
{
    const auto &o = static_cast<const AnalogSignalRampConfig &>(other);
    return fuzzyEqual(m_ampInit, o.m_ampInit) && fuzzyEqual(m_ampEnd, o.m_ampEnd) && fuzzyEqual(m_freq, o.m_freq)
           && fuzzyEqual(m_phase, o.m_phase);
}

} // namespace Acq
