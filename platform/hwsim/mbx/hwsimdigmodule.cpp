/*
 * Derives the digital input words from a deterministic pattern, so a word depends only on its
 * index and the settings and comes out the same whatever block size it is asked for in. The
 * pattern is read from the rig by load; fill evaluates it by sample index for the stream, while
 * readPort turns a time into an index first. Both mask it with the lines that are inputs.
 */
#include "platform/hwsim/mbx/hwsimdigmodule.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonValue>

#include <cmath>

namespace HwSim {

namespace {

// Keeps no state, so a random pattern can be evaluated at any index without running through the
// earlier ones.
quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

quint32 lineMask(int lines)
{
    // Shifting a 32-bit value by 32 is undefined, so the full mask is a case of its own; 16 lines
    // give 0xFFFF.
    return lines >= 32 ? 0xFFFFFFFFu : (1u << lines) - 1u;
}

} // namespace

bool BitPattern::fromJson(const QJsonObject &json, BitPattern *pattern, QString *error)
{
    // Parsed into a local copy, so the caller's pattern stays as it was when an error is returned.
    BitPattern p;
    const QString type = json.value(QLatin1String("type")).toString(QStringLiteral("counter"));
    if (type == QLatin1String("counter"))
        p.type = Counter;
    else if (type == QLatin1String("walking"))
        p.type = Walking;
    else if (type == QLatin1String("random"))
        p.type = Random;
    else {
        *error = QStringLiteral("pattern: unknown type \"%1\"").arg(type);
        return false;
    }
    p.start = quint32(json.value(QLatin1String("start")).toDouble(0));
    p.step = quint32(json.value(QLatin1String("step")).toDouble(1));
    p.seed = quint64(json.value(QLatin1String("seed")).toDouble(0));
    p.bits = json.value(QLatin1String("bits")).toInt(32);
    if (p.bits < 1 || p.bits > 32) {
        *error = QStringLiteral("pattern: \"bits\" out of 1..32");
        return false;
    }
    *pattern = p;
    return true;
}

quint32 BitPattern::value(quint64 index) const
{
    switch (type) {
    case Counter:
        // Wraps at 32 bits: start 0xFFFFFFFF with step 1 gives 0 at index 1.
        return quint32(start + quint64(step) * index);
    case Walking:
        // With bits 4, index 5 sets bit 1. The 1..32 check in fromJson keeps the divisor from
        // being zero and the shift below 32.
        return 1u << (index % quint64(bits));
    case Random:
        return quint32(mix(seed * 0x100000001B3ull + index) >> 16);
    }
    return 0;
}

int digDivider(double freq)
{
    // Zero, negative and NaN frequencies all take the largest divider.
    if (!(freq > 0) || std::isnan(freq))
        return 65535;
    const double d = std::round(kDigBaseHz / freq);
    // 30 kHz gives 66.67, rounded to 67; 1 MHz gives 2, raised to 20. Limiting comes before the
    // conversion, so a tiny frequency cannot overflow int.
    return int(std::max<double>(kDigMinDivider, std::min<double>(65535, d)));
}

DigModule::DigModule(Crate *crate, int slot, quint16 id)
    : Module(crate, slot, id)
{}

bool DigModule::load(const QJsonObject &json, QString *error)
{
    const QJsonValue p = json.value(QLatin1String("pattern"));
    if (p.isUndefined())
        return true;
    if (!p.isObject()) {
        *error = QStringLiteral("module: \"pattern\" is not an object");
        return false;
    }
    return BitPattern::fromJson(p.toObject(), &pattern, error);
}

void DigModule::reset()
{
    Module::reset();
    configured = false;
    for (quint8 &d : portOut)
        d = 0;
    divider = kDigMinDivider;
    portWord = 0;
    portWrites.clear();
}

int DigModule::lines() const
{
    return id == MBX_MODULE_MBX530 ? 32 : 16;
}

quint32 DigModule::inputMask() const
{
    if (id == MBX_MODULE_MBX520)
        return 0;
    if (id == MBX_MODULE_MBX510)
        return 0xFFFFu;
    quint32 mask = 0;
    // Each output port removes its eight lines: only portOut[1] set leaves 0xFFFF00FF.
    for (int p = 0; p < 4; ++p)
        if (!portOut[p])
            mask |= 0xFFu << (8 * p);
    return mask;
}

quint32 DigModule::readPort(qint64 now) const
{
    // With divider 20, 1002500 ns is 100.25 periods and reads index 100; times up to 0 read index
    // 0.
    const quint64 index = now > 0 ? quint64(double(now) * 1e-9 * kDigBaseHz / divider) : 0;
    const quint32 in = inputMask();
    // Output lines read back their bits of portWord.
    return ((pattern.value(index) & in) | (portWord & ~in)) & lineMask(lines());
}

void DigModule::fill(quint32 *words, quint64 first, int n)
{
    const quint32 in = inputMask() & lineMask(lines());
    const int wps = wordsPerSample();
    for (int i = 0; i < n; ++i) {
        const quint64 w = first + quint64(i);
        const quint32 v = pattern.value(w / quint64(wps)) & in;
        if (wps == 1)
            words[i] = v & 0xFFFFu;
        else if (w % 2 == 0)
            words[i] = v & 0xFFFFu;
        else
            words[i] = (v >> 16) | 0x10000u;
    }
}

} // namespace HwSim
