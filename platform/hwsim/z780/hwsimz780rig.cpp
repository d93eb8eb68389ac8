/*
 * Changes and inspects the simulated devices from outside the device libraries. Each public
 * function takes the rig's mutex, finds the device by serial in the list held by z() and finishes
 * with it before the lock goes, so a caller must not already hold that mutex. The functions that
 * change the device list or network presence also wake threads waiting on the state's condition
 * variable, among them a service browse in u780api.cpp. An unknown serial gives false, zero or an
 * empty result.
 */
#include "platform/hwsim/z780/hwsimz780rig.h"

#include "platform/hwsim/z780/hwsimz780device.h"

#include <algorithm>

namespace HwSim {

using namespace Z780;

namespace {
using Lock = std::lock_guard<std::mutex>;

QString macText(const std::array<quint8, 6> &mac)
{
    return hexBytes(mac.data(), 6).replace(QLatin1Char(','), QLatin1Char(':'));
}
} // namespace

bool z780AddDevice(const QJsonObject &device, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    QString e;
    std::unique_ptr<Dev> d = parseDev(device, &e);
    // A taken serial ends like a parse error: e is set, and the new device is dropped on return
    // without using up an id.
    if (d && devBySerial(d->serial))
        e = QStringLiteral("z780 %1 given twice").arg(d->serial);
    if (!e.isEmpty()) {
        if (error)
            *error = e;
        return false;
    }
    // The counter only goes up, so a device added again under its old serial gets another id than
    // the one that open handles and service records still name.
    d->id = z().nextId++;
    z().rig->devs.push_back(std::move(d));
    s.cv.notify_all();
    return true;
}

bool z780RemoveDevice(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    auto &devs = z().rig->devs;
    const auto it = std::find_if(devs.begin(), devs.end(), [&](const auto &d) { return d->serial == serial; });
    if (it == devs.end())
        return false;
    // Erasing destroys the Dev. Handles name their device by id and hold no pointer to it.
    devs.erase(it);
    s.cv.notify_all();
    return true;
}

bool z780SetBusPresent(const QString &serial, bool present)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d)
        d->busPresent = present;
    return d;
}

bool z780SetOpenDelay(const QString &serial, int ms)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    // A negative delay is refused and leaves the earlier one in place.
    if (d && ms >= 0)
        d->openDelayMs = ms;
    return d && ms >= 0;
}

bool z780SetNetPresent(const QString &serial, bool present)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d) {
        d->netPresent = present;
        s.cv.notify_all();
    }
    return d;
}

bool z780SetChannelSignal(const QString &serial, int channel, const QJsonObject &signal, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (!d || channel < 0 || channel >= 32) {
        if (error)
            *error = QStringLiteral("z780: no device %1 or channel %2").arg(serial).arg(channel);
        return false;
    }
    QString e;
    // Parsed into a local first, so a bad signal leaves the channel's present one untouched.
    Signal sig;
    if (!Signal::fromJson(signal, &sig, &e)) {
        if (error)
            *error = e;
        return false;
    }
    d->inputs[size_t(channel)] = sig;
    return true;
}

bool z780SetDigitalInputs(const QString &serial, quint32 value)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d)
        d->din = value;
    return d;
}

bool z780IsOpened(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    return d && d->openBy;
}

QJsonObject z780EthSettings(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    QJsonObject o;
    Dev *d = devBySerial(serial);
    if (!d)
        return o;
    o[QLatin1String("enabled")] = d->eth.enabled;
    o[QLatin1String("instance")] = d->eth.instance;
    o[QLatin1String("address")] = addressText(d->eth.ip);
    o[QLatin1String("mask")] = addressText(d->eth.mask);
    o[QLatin1String("gateway")] = addressText(d->eth.gate);
    o[QLatin1String("autoIp")] = d->eth.autoIp;
    o[QLatin1String("userMacEnabled")] = d->eth.userMacEn;
    o[QLatin1String("userMac")] = macText(d->eth.userMac);
    o[QLatin1String("mac")] = macText(d->eth.factoryMac);
    o[QLatin1String("cmdPort")] = d->eth.cmdPort;
    o[QLatin1String("dataPort")] = d->eth.dataPort;
    o[QLatin1String("password")] = d->eth.password;
    return o;
}

QVector<quint32> z780PlayedWords(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (!d)
        return {};
    // Brings the output up to the present simulated time; without this, points due since the last
    // update would be absent from the copy.
    playOutput(d, s.now());
    return QVector<quint32>(d->played.begin(), d->played.end());
}

quint32 z780AsyncDigOut(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    return d ? d->asyncDout : 0;
}

double z780AsyncDac(const QString &serial, int channel)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    // Zero also stands for an unknown serial or a channel other than 0 and 1, so it does not prove
    // that the output was set to zero.
    return d && channel >= 0 && channel < 2 ? d->asyncDac[size_t(channel)] : 0.0;
}

} // namespace HwSim
