/*
 * Produces the word stream of the simulated MBX395 and computes the frequency, notch and rejection
 * figures of its filters. load() takes the channel signals and the FPGA version from JSON, while
 * reset() clears the configuration and cycle length but leaves the signals and the stored module
 * record alone. fill() places each word by its index in the stream, working from cfg, cycleLength
 * and the tare records in info. While cycleLength is 0 it hands over to the base class.
 */
#include "platform/hwsim/mbx/hwsimmbx395module.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace HwSim {

namespace {
const double kOdr[MBX395_ODR_CODES] = {250000, 125000, 62500, 31250, 15625, 10000, 5000, 2500, 1000, 500, 100, 50, 10};
const double kRangeVolts[MBX395_RANGES] = {0.035, 0.070};
} // namespace

double mbx395FilterFreq(int singleCh, int type, int odr)
{
    if (type == MBX395_FILTER_EH50HZ)
        return 27.27;
    const double f = kOdr[std::max(0, std::min(MBX395_ODR_CODES - 1, odr))];
    // With singleCh zero a sinc3 filter gives a third of its rate: code 0 yields 250000 / 3, about
    // 83333 Hz.
    return type == MBX395_FILTER_SINC3 && !singleCh ? f / 3 : f;
}

double mbx395FilterNotch(int type, int odr)
{
    // A sinc filter's first notch lies at its rate of continuous conversion.
    return type == MBX395_FILTER_EH50HZ ? 50.0 : mbx395FilterFreq(1, type, odr);
}

double mbx395FilterRejectionDb(int type, int odr)
{
    if (type != MBX395_FILTER_EH50HZ)
        return 0;
    // Simultaneous 50/60 Hz rejection of the enhanced filter by its rate code (27.27, 25, 20, 16.67 Hz).
    switch (odr) {
    case 3:
        return 62;
    case 5:
        return 85;
    case 6:
        return 90;
    default:
        return 47;
    }
}

Mbx395Module::Mbx395Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX395)
{
    MBX395_InitDefaultModuleInfo(&info);
    info.isrc.gain = 1.002;
}

bool Mbx395Module::load(const QJsonObject &json, QString *error)
{
    for (const QJsonValue &v : json.value(QLatin1String("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= MBX395_CHANNELS) {
            *error = QStringLiteral("module: channel number out of 0..15");
            return false;
        }
        if (!Signal::fromJson(o, &signal[size_t(ch)], error))
            return false;
    }
    info.fpgaVersion = quint16(json.value(QLatin1String("fpgaVersion")).toInt(0x0203));
    return true;
}

void Mbx395Module::reset()
{
    Module::reset();
    configured = false;
    measParams = false;
    cfg = MBX395_CONFIG();
    cycleLength = 0;
}

void Mbx395Module::fill(quint32 *words, quint64 first, int n)
{
    const quint64 wpc = quint64(cycleLength) * 2;
    if (wpc == 0) {
        Module::fill(words, first, n);
        return;
    }
    const double cycleSeconds = 2.0 * double(cycleLength) * periodSeconds();
    for (int i = 0; i < n; ++i) {
        // With cycleLength 4 a cycle is 8 words, so word 13 falls in cycle 1, slot 2, and being
        // odd it is the data half of the slot's pair.
        const quint64 w = first + quint64(i);
        const quint64 c = w / wpc;
        const int s = int((w % wpc) / 2);
        const bool bg = quint32(s) >= cfg.lchCount;
        if (w % 2 == 0) {
            words[i] = (quint32(s) << 24) | (bg ? (1u << 29) : 0u) | 0x395u;
            continue;
        }
        if (bg) {
            words[i] = 0;
            continue;
        }
        const MBX395_LCH &l = cfg.lch[s];
        const int ch = l.channel % MBX395_CHANNELS;
        double v = signal[size_t(ch)].value(double(c) * cycleSeconds, c);
        // The offset is in unscaled volts, so it has to come off before the scale is applied; each
        // part counts only if marked valid.
        if (cfg.tareEnabled) {
            const MBX395_TARE_INFO &t = info.tare[ch];
            if (t.offsetValid)
                v -= t.offset;
            if (t.scaleValid)
                v *= t.scale;
        }
        // 0.0175 V in range 1 is a quarter of full scale, code 2097152 after rounding. Larger
        // inputs saturate at +-8388607, and a range past the table uses the last one.
        const double code = v / kRangeVolts[std::min<int>(l.range, MBX395_RANGES - 1)] * 8388607.0;
        words[i] = quint32(qint32(std::lround(std::max(-8388607.0, std::min(8388607.0, code)))));
    }
}

} // namespace HwSim
