#ifndef HWSIMDACRIG_H
#define HWSIMDACRIG_H

// Control and inspection of the DAC modules (MBX410, MBX420) of the simulated rig; modules are named by crate
// serial and slot as in hwsimrig.h. Every function is thread-safe.

#include <QString>
#include <QVector>

namespace HwSim {

// Capacity of the module's stream buffer in words (from the next send on).
bool setDacSinkWords(const QString &crateSerial, int slot, int words);
// Words the DAC has output: the total since the module was opened and the latest ones (up to a million).
quint64 dacConsumedTotal(const QString &crateSerial, int slot);
QVector<quint32> dacConsumedWords(const QString &crateSerial, int slot);
bool dacRunning(const QString &crateSerial, int slot);
// MBX420: the value (volts) a generator-driven DAC channel outputs at point n of its output clock; 0 for a
// channel that plays data.
double mbx420ArithValue(const QString &crateSerial, int slot, int ch, quint64 n);
// MBX420: output clock (Hz) and the written input mode as MBX420_Configure took them.
double mbx420OutFreq(const QString &crateSerial, int slot);

} // namespace HwSim

#endif // HWSIMDACRIG_H
