#ifndef HWSIMZ780RIG_H
#define HWSIMZ780RIG_H

// Control of the simulated Z780 family devices behind z780api, u780api and p780api: presence on the bus
// and on the network, input signals, and what the devices output. Every function is thread-safe.

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace HwSim {

// Adds a device in the rig file's form ("z780" entries); refused when its serial is taken.
bool z780AddDevice(const QJsonObject &device, QString *error = nullptr);
// Removes a device; its open handles answer Z780_ERR_CONN_LOST until closed.
bool z780RemoveDevice(const QString &serial);
// Presence on USB / PCI Express, and whether it announces its network service.
bool z780SetBusPresent(const QString &serial, bool present);
bool z780SetNetPresent(const QString &serial, bool present);
// Wall-clock time every later open takes, also in Clock::Fast (the rig file's "openDelayMs"); opens wait
// without holding the rig, so opens of different devices overlap.
bool z780SetOpenDelay(const QString &serial, int ms);
bool z780SetChannelSignal(const QString &serial, int channel, const QJsonObject &signal, QString *error = nullptr);
bool z780SetDigitalInputs(const QString &serial, quint32 value);

// State for inspection.
bool z780IsOpened(const QString &serial);
// The Ethernet settings the device holds, in the rig file's "eth" form (with "password").
QJsonObject z780EthSettings(const QString &serial);
// Output words the device has played since its streams started (stream in bits 24-26, as z780api.h),
// the latest 1048576 at most.
QVector<quint32> z780PlayedWords(const QString &serial);
quint32 z780AsyncDigOut(const QString &serial);
double z780AsyncDac(const QString &serial, int channel);

} // namespace HwSim

#endif // HWSIMZ780RIG_H
