/*
 * Produces two words per entry of the logical channel table: a marker carrying the entry's
 * position, then the signal as a signed code relative to the full scale of the entry's range. All
 * entries of one cycle see their signals at the same time. The table must be set before the stream
 * means anything, and reset empties it.
 */
#include "platform/hwsim/mbx/hwsimmbx370module.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace HwSim {

namespace {
// Full scales indexed by the range code of a table entry.
const double kVolts[MBX370_RANGES] = {10.0, 2.0, 0.4};
const double kOhms[MBX370_RANGES] = {400.0, 1200.0, 4000.0};
} // namespace

Mbx370Module::Mbx370Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX370)
{}

bool Mbx370Module::load(const QJsonObject &json, QString *error)
{
    for (const QJsonValue &v : json.value(QLatin1String("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= MBX370_CHANNELS) {
            *error = QStringLiteral("module: channel number out of 0..15");
            return false;
        }
        if (!Signal::fromJson(o, &signal[size_t(ch)], error))
            return false;
    }
    pldVersion = quint8(json.value(QLatin1String("pldVersion")).toInt(2));
    return true;
}

void Mbx370Module::reset()
{
    Module::reset();
    configured = false;
    calibrated = false;
    divider = 1;
    syncMode = MBX370_SYNC_INT;
    interval = 1;
    table.clear();
}

void Mbx370Module::fill(quint32 *words, quint64 first, int n)
{
    const quint64 wpf = quint64(table.size()) * 2;
    // An empty table would make the divisions below divide by zero, so the base class fills the
    // words.
    if (wpf == 0) {
        Module::fill(words, first, n);
        return;
    }
    const double cycle = double(interval) * divider / MBX370_BASE_CLOCK_HZ;
    for (int i = 0; i < n; ++i) {
        const quint64 w = first + quint64(i);
        // With three entries a cycle has 6 words: word 9 is in cycle 1, position 1, and being odd
        // it is the value word.
        const quint64 c = w / wpf;
        const int pos = int((w % wpf) / 2);
        if (w % 2 == 0) {
            words[i] = (quint32(pos) << 24) | 0x370u;
            continue;
        }
        const quint32 entry = table[size_t(pos)];
        const int ch = int(entry & 0xFF) % MBX370_CHANNELS;
        const int mode = int((entry >> 8) & 0xFF);
        // Range codes beyond the tables use the last range, as channel numbers wrap, so no entry
        // can index out of bounds.
        const int range = std::min<int>(int((entry >> 16) & 0xFF), MBX370_RANGES - 1);
        // Every mode other than voltage is scaled in ohms.
        const double full = mode == MBX370_LCH_VOLTAGE ? kVolts[range] : kOhms[range];
        const double v = signal[size_t(ch)].value(double(c) * cycle, c);
        // A signal of 1 V on the 2 V range gives half the full scale code; the limits keep the
        // result within 32 signed bits.
        const double code = std::max(-2147483647.0, std::min(2147483647.0, v / full * MBX370_FULL_SCALE_CODE));
        words[i] = quint32(qint32(std::lround(code)));
    }
}

} // namespace HwSim
