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

} // namespace HwSim

#endif // HWSIMSIGNAL_H
