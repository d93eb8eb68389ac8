#ifndef HWSIMSIGNAL_H
#define HWSIMSIGNAL_H

#include <QJsonObject>
#include <QString>

namespace HwSim {

// Deterministic input signal of one channel: a function of the time since the acquisition started
// and of the sample index (for noise).
class Signal
{
public:
    enum Type { Const, Sine, Ramp, Noise };

    static bool fromJson(const QJsonObject &json, Signal *signal, QString *error);
    static Signal constant(double value);

    double value(double t, quint64 index) const;

    Type type = Const;
    double level = 0;     // Const
    double amplitude = 0; // Sine, Noise
    double frequency = 0; // Sine, Hz
    double phase = 0;     // Sine, radians
    double from = 0;      // Ramp
    double to = 0;        // Ramp
    double period = 1;    // Ramp, s
    double offset = 0;    // added to every type
    quint64 seed = 0;     // Noise
};

// The values of a signal at the indices first, first + 1, ..., index n at n * dt + shift seconds: what
// value(n * dt + shift, n) gives. A sine turns its phase by one fixed rotation per index from an anchor taken with
// std::sin and std::cos at every 32nd index, so it stays within about 1e-14 of the amplitude from std::sin and a
// value does not depend on where a block of them starts.
class SignalSteps
{
public:
    SignalSteps(); // zeros
    SignalSteps(const Signal &signal, quint64 first, double dt, double shift);

    double next()
    {
        if (m_signal->type != Signal::Sine) {
            const double v = m_signal->value(double(m_index) * m_dt + m_shift, m_index);
            ++m_index;
            return v;
        }
        return nextSine();
    }

    static constexpr quint64 anchorEvery = 32;

private:
    double nextSine();
    void anchor();

    const Signal *m_signal;
    quint64 m_index = 0;
    double m_dt = 0;
    double m_shift = 0;
    double m_sin = 0; // of the phase at m_index
    double m_cos = 1;
    double m_stepSin = 0; // of the phase step
    double m_stepCos = 1;
};

} // namespace HwSim

#endif // HWSIMSIGNAL_H
