/*
 * Computes the channel input signals of the simulated modules. Signal::fromJson() turns a JSON
 * description into a checked Signal, and value() evaluates it for one time and index without
 * keeping any state. SignalSteps walks consecutive indices and replaces most sine evaluations by a
 * rotation, while the other types still go through value(). It keeps a pointer to the Signal,
 * which must therefore outlive it.
 */
#include "platform/hwsim/hwsimsignal.h"

#include <QJsonValue>

#include <cmath>

namespace HwSim {

namespace {

// Scrambles 64 bits. Adding a constant, multiplying by an odd one and xoring with a right shift
// can each be undone modulo 2^64, so two different inputs do not share a result.
quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool readNumber(const QJsonObject &json, const char *key, double *out, QString *error)
{
    const QJsonValue v = json.value(QLatin1String(key));
    // A missing key is no error; *out keeps the default it came with.
    if (v.isUndefined())
        return true;
    if (!v.isDouble() || !std::isfinite(v.toDouble())) {
        *error = QStringLiteral("signal: \"%1\" is not a number").arg(QLatin1String(key));
        return false;
    }
    *out = v.toDouble();
    return true;
}

} // namespace

Signal Signal::constant(double value)
{
    Signal s;
    s.level = value;
    return s;
}

bool Signal::fromJson(const QJsonObject &json, Signal *signal, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    Signal s;
    // A missing type means "const", so {"value": 2} alone is a complete signal.
    const QString type = json.value(QLatin1String("type")).toString(QStringLiteral("const"));
    if (type == QLatin1String("const"))
        s.type = Const;
    else if (type == QLatin1String("sine"))
        s.type = Sine;
    else if (type == QLatin1String("ramp"))
        s.type = Ramp;
    else if (type == QLatin1String("noise"))
        s.type = Noise;
    else {
        *error = QStringLiteral("signal: unknown type \"%1\"").arg(type);
        return false;
    }
    double phaseDeg = 0;
    double seed = 0;
    if (!readNumber(json, "value", &s.level, error) || !readNumber(json, "amplitude", &s.amplitude, error) ||
        !readNumber(json, "frequency", &s.frequency, error) || !readNumber(json, "phase", &phaseDeg, error) ||
        !readNumber(json, "from", &s.from, error) || !readNumber(json, "to", &s.to, error) ||
        !readNumber(json, "period", &s.period, error) || !readNumber(json, "offset", &s.offset, error) ||
        !readNumber(json, "seed", &seed, error))
        return false;
    // value() divides by the period. The negated form of the test would refuse NaN too.
    if (s.type == Ramp && !(s.period > 0)) {
        *error = QStringLiteral("signal: ramp period must be positive");
        return false;
    }
    // Every seed converts to a 64-bit integer: below 2^64.
    if (seed < 0 || seed >= 18446744073709551616.0) {
        *error = QStringLiteral("signal: seed out of 0..2^64");
        return false;
    }
    s.phase = phaseDeg * M_PI / 180.0;
    s.seed = static_cast<quint64>(seed);
    *signal = s;
    return true;
}

double Signal::value(double t, quint64 index) const
{
    switch (type) {
    case Const:
        return level + offset;
    case Sine:
        return amplitude * std::sin(2 * M_PI * frequency * t + phase) + offset;
    case Ramp: {
        // With period 2, from 0 and to 10, t = 3 gives fmod 1, position 0.5 and value 5. The
        // position stays below 1, so the ramp falls back to "from" where it would reach "to".
        const double pos = std::fmod(t, period) / period;
        return from + (to - from) * pos + offset;
    }
    case Noise: {
        // Uniform in [-amplitude, amplitude), the same for a given seed and sample index.
        const quint64 r = mix(seed * 0x100000001B3ull ^ mix(index));
        // The top 53 bits times 2^-53 give u in [0, 1) exactly, as a double holds 53 bits.
        const double u = static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
        return amplitude * (2 * u - 1) + offset;
    }
    }
    return 0;
}

namespace {
// Target of default-constructed SignalSteps, so next() needs no null test.
const Signal zeroSignal;
}

SignalSteps::SignalSteps()
    : m_signal(&zeroSignal)
{}

SignalSteps::SignalSteps(const Signal &signal, quint64 first, double dt, double shift)
    : m_signal(&signal)
    , m_index(first)
    , m_dt(dt)
    , m_shift(shift)
{
    if (signal.type != Signal::Sine)
        return;
    const double step = 2 * M_PI * signal.frequency * dt;
    m_stepSin = std::sin(step);
    m_stepCos = std::cos(step);
    // From the anchor at or before first, so every block sees the same values.
    m_index = first - first % anchorEvery;
    // For first = 70 this starts at 64 and discards six values; at most 31 are discarded.
    while (m_index != first)
        nextSine();
}

void SignalSteps::anchor()
{
    // The expression of Signal::value, so anchors give its values exactly.
    const double t = double(m_index) * m_dt + m_shift;
    const double arg = 2 * M_PI * m_signal->frequency * t + m_signal->phase;
    m_sin = std::sin(arg);
    m_cos = std::cos(arg);
}

double SignalSteps::nextSine()
{
    if (m_index % anchorEvery == 0)
        anchor();
    // Taken before the rotation, while m_sin still belongs to m_index.
    const double v = m_signal->amplitude * m_sin + m_signal->offset;
    // Sine and cosine of a sum of angles. The new sine waits in s because the cosine line needs
    // the old one.
    const double s = m_sin * m_stepCos + m_cos * m_stepSin;
    m_cos = m_cos * m_stepCos - m_sin * m_stepSin;
    m_sin = s;
    ++m_index;
    return v;
}

} // namespace HwSim
