/*
 * Produces two words per table entry for every sample: a marker with the entry's position, then
 * the signal as a signed code relative to the entry's scale. sampleRate derives the rate from the
 * acquisition mode, and fill uses it to place each sample in time. reset empties the table but
 * does not touch the calibration set by the constructor.
 */
#include "platform/hwsim/mbx/hwsimmbx390module.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace HwSim {

namespace {
// Full scale in volts by the three-bit scale code; codes 4 to 7 repeat the values of 0 to 3.
const double kScaleVolts[8] = {0.010, 0.020, 0.040, 0.080, 0.010, 0.020, 0.040, 0.080};
} // namespace

Mbx390Module::Mbx390Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX390)
{
    for (int ch = 0; ch < MBX390_CHANNELS; ++ch) {
        clb.offset[ch] = MBX390_OFFSET_ZERO;
        clb.scale[ch] = MBX390_SCALE_UNITY;
        clb.dac[ch] = MBX390_DAC_ZERO;
    }
}

bool Mbx390Module::load(const QJsonObject &json, QString *error)
{
    for (const QJsonValue &v : json.value(QLatin1String("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= MBX390_CHANNELS) {
            *error = QStringLiteral("module: channel number out of 0..7");
            return false;
        }
        if (!Signal::fromJson(o, &signal[size_t(ch)], error))
            return false;
    }
    moduleType = json.value(QLatin1String("moduleType")).toInt(MBX390_TYPE_M1);
    // A missing key keeps the value the member already has.
    biosVersion = json.value(QLatin1String("biosVersion")).toString(biosVersion);
    partialMask = json.value(QLatin1String("partialCalibrationMask")).toInt(-1);
    return true;
}

void Mbx390Module::reset()
{
    Module::reset();
    configured = false;
    acqMode = 0;
    decimation = 1;
    table.clear();
}

// Gives samples per second as a fraction, which keeps rates such as 150.15 and 3.4 in integers.
// The decimation acts only in the default case, where 0 counts as 1.
void Mbx390Module::sampleRate(qint64 *num, qint64 *den) const
{
    switch (acqMode) {
    case MBX390_ACQ_HIGH4CH:
        *num = 15015;
        *den = 100;
        break;
    case MBX390_ACQ_HIGH8CH:
        *num = 34;
        *den = 10;
        break;
    default:
        *num = 7680;
        *den = std::max(1, decimation);
        break;
    }
}

void Mbx390Module::fill(quint32 *words, quint64 first, int n)
{
    const quint64 wps = quint64(table.size()) * 2;
    // An empty table leaves nothing to divide by, so the base class fills the words.
    if (wps == 0) {
        Module::fill(words, first, n);
        return;
    }
    qint64 num = 1, den = 1;
    sampleRate(&num, &den);
    for (int i = 0; i < n; ++i) {
        const quint64 w = first + quint64(i);
        // With four entries a sample has 8 words: word 21 is in sample 2, position 2, and being
        // odd it is the value word.
        const quint64 sample = w / wps;
        const int pos = int((w % wps) / 2);
        if (w % 2 == 0) {
            words[i] = (quint32(pos) << 24) | 0x390u;
            continue;
        }
        const quint32 e = table[size_t(pos)];
        // Channels count from 1 in an entry: 0x23 is channel index 2 with scale code 2, or 0.040
        // V.
        const int ch = int(e & 0xF) - 1;
        const int scale = int((e >> 4) & 7);
        // Channel number 0 is read as the first channel and numbers past the last one wrap. den /
        // num is the sample period in seconds.
        const double v = signal[size_t(std::max(0, ch) % MBX390_CHANNELS)].value(double(sample) * den / num, sample);
        // Half of the scale's volts gives half of 8388607; larger signals stay at the limit.
        const double code = std::max(-8388607.0, std::min(8388607.0, v / kScaleVolts[scale] * 8388607.0));
        words[i] = quint32(qint32(std::lround(code)));
    }
}

} // namespace HwSim
