/*
 * Produces frames of sixteen words, one per channel position, each holding the position and a
 * signed 24-bit code. The channel's signal is converted with the calibration values of the
 * mezzanine serving that pair of positions, both of which load takes from the rig. The divider
 * sets the time between frames.
 */
#include "platform/hwsim/mbx/hwsimmbx360module.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace HwSim {

Mbx360Module::Mbx360Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX360)
{}

bool Mbx360Module::load(const QJsonObject &json, QString *error)
{
    for (const QJsonValue &v : json.value(QLatin1String("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= MBX360_CHANNELS) {
            *error = QStringLiteral("module: channel number out of 0..15");
            return false;
        }
        // Entries are stored as they are read, so a load that fails later leaves the earlier ones
        // in place.
        if (!Signal::fromJson(o, &signal[size_t(ch)], error))
            return false;
    }
    for (const QJsonValue &v : json.value(QLatin1String("mezzanines")).toArray()) {
        const QJsonObject o = v.toObject();
        const int s = o.value(QLatin1String("slot")).toInt(-1);
        if (s < 0 || s >= MBX360_SLOTS) {
            *error = QStringLiteral("module: mezzanine slot out of 0..7");
            return false;
        }
        Mezzanine &m = mezzanines[size_t(s)];
        m.present = true;
        m.name = o.value(QLatin1String("name")).toString();
        m.serial = o.value(QLatin1String("serial")).toString();
        const QString rev = o.value(QLatin1String("revision")).toString(QStringLiteral("A"));
        // Only the first character counts; an empty text falls back to 'A'.
        m.revision = rev.isEmpty() ? 'A' : char(rev.at(0).toLatin1());
        const QJsonArray values = o.value(QLatin1String("values")).toArray();
        for (int i = 0; i < 4 && i < values.size(); ++i)
            m.values[i] = values.at(i).toDouble();
        // fill divides by this value, so zero is refused here; an absent one keeps the default
        // 1e-6.
        if (m.values[0] == 0) {
            *error = QStringLiteral("module: mezzanine scale value 0");
            return false;
        }
    }
    // Read as a double because an unsigned 32-bit value can exceed the range of toInt.
    mcu32 = quint32(json.value(QLatin1String("mcu32")).toDouble(0x01000000));
    pldVersion = quint8(json.value(QLatin1String("pldVersion")).toInt(1));
    return true;
}

void Mbx360Module::reset()
{
    Module::reset();
    configured = false;
    divider = 100;
}

void Mbx360Module::fill(quint32 *words, quint64 first, int n)
{
    const double period = double(divider) / MBX360_BASE_CLOCK_HZ;
    for (int i = 0; i < n; ++i) {
        const quint64 w = first + quint64(i);
        // Word 37 is position 5 of frame 2 and belongs to mezzanine 2.
        const int pos = int(w % MBX360_CHANNELS);
        const quint64 frame = w / MBX360_CHANNELS;
        const Mezzanine &m = mezzanines[size_t(pos / 2)];
        double code = 0;
        // Inverts value = code * values[0] + values[1]: with 1e-6 and 0, a signal of 0.5 becomes
        // 500000. Without a mezzanine the code stays 0.
        if (m.present)
            code = (signal[size_t(pos)].value(double(frame) * period, frame) - m.values[1]) / m.values[0];
        // Limited to 24 signed bits before packing, so a code never wraps; -1 at position 5 is
        // sent as 0x05FFFFFF.
        const long q = std::lround(std::max(-8388608.0, std::min(8388607.0, code)));
        words[i] = (quint32(pos) << 24) | (quint32(q) & 0xFFFFFFu);
    }
}

} // namespace HwSim
