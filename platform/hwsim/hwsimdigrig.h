#ifndef HWSIMDIGRIG_H
#define HWSIMDIGRIG_H

// Control and inspection of the digital modules (MBX510, MBX520, MBX530) of the simulated rig; modules are
// named by crate serial and slot as in hwsimrig.h. Every function is thread-safe.

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace HwSim {

// Replaces the input pattern of a digital module ({"type": "counter", "start", "step"}, {"type": "walking",
// "bits"} or {"type": "random", "seed"}).
bool setDigPattern(const QString &crateSerial, int slot, const QJsonObject &pattern, QString *error = nullptr);
// The pattern's value for a sample index, as the module's inputs would show it with all lines inputs.
quint32 digPatternValue(const QString &crateSerial, int slot, quint64 index);
// Every word written to the port since the module was opened.
QVector<quint32> digPortWrites(const QString &crateSerial, int slot);
// Port directions written by _Config, bit p set for an output port; -1 for no digital module.
int digPortOutMask(const QString &crateSerial, int slot);
// Stream frequency written by _Config (Hz); 0 for no digital module.
double digStreamFreq(const QString &crateSerial, int slot);

} // namespace HwSim

#endif // HWSIMDIGRIG_H
