/*
 * Builds the rig's module objects from a table of models and implements the stream clock they
 * share, together with the simulated scan of the MBX310. A started stream exists only as a time
 * origin and a rate: accrued() derives the words due from the elapsed time, while timeForWords()
 * and sampleTime() go from words back to time. start() sets the origin, and startEdge() moves it
 * when the stream waits for an edge. read() then delivers words from the position consumed
 * onwards, taking their values from fill().
 */
#include "platform/hwsim/hwsimmodule.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/mbx/hwsimdacmodule.h"
#include "platform/hwsim/mbx/hwsimdigmodule.h"
#include "platform/hwsim/hwsimstate.h"
#include "platform/hwsim/mbx/hwsimmbx360module.h"
#include "platform/hwsim/mbx/hwsimmbx370module.h"
#include "platform/hwsim/mbx/hwsimmbx380module.h"
#include "platform/hwsim/mbx/hwsimmbx390module.h"
#include "platform/hwsim/mbx/hwsimmbx395module.h"
#include "platform/hwsim/mbx/mbx310api.h"
#include "platform/hwsim/mbx/mbx340api.h"
#include "platform/hwsim/mbx/mbx350api.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace HwSim {

namespace {

// A model's rig module loaded from its JSON; null when the JSON is refused.
template <class M> std::unique_ptr<Module> loaded(std::unique_ptr<M> m, const QJsonObject &json, QString *error)
{
    if (!m->load(json, error))
        return nullptr;
    return m;
}

template <class M>
std::unique_ptr<Module> make(Crate *crate, int slot, quint16 id, const QJsonObject &json, QString *error)
{
    // Classes that accept an identifier get it; those that set their own, such as Mbx310Module,
    // are built without it. The branch that doesn't fit must not be compiled, hence if constexpr.
    if constexpr (std::is_constructible<M, Crate *, int, quint16>::value)
        return loaded(std::make_unique<M>(crate, slot, id), json, error);
    else
        return loaded(std::make_unique<M>(crate, slot), json, error);
}

// The channel count is a template argument so that the function still matches the create pointer
// of Model.
template <int Channels>
std::unique_ptr<Module> makeIcp(Crate *crate, int slot, quint16 id, const QJsonObject &json, QString *error)
{
    return loaded(std::make_unique<IcpModule>(crate, slot, id, Channels), json, error);
}

struct Model
{
    quint16 id;
    const char *name;
    std::unique_ptr<Module> (*create)(Crate *crate, int slot, quint16 id, const QJsonObject &json, QString *error);
};

// Every crate module model the rig knows: its identifier, name and rig module.
const Model kModels[] = {
    {MBX_MODULE_MBX310, "MBX310", &make<Mbx310Module>},
    {MBX_MODULE_MBX320, "MBX320", &make<Mbx320Module>},
    {MBX_MODULE_MBX330, "MBX330", &make<Mbx330Module>},
    {MBX_MODULE_MBX340, "MBX340", &makeIcp<MBX340_CHANNELS>},
    {MBX_MODULE_MBX350, "MBX350", &makeIcp<MBX350_CHANNELS>},
    {MBX_MODULE_MBX360, "MBX360", &make<Mbx360Module>},
    {MBX_MODULE_MBX370, "MBX370", &make<Mbx370Module>},
    {MBX_MODULE_MBX380, "MBX380", &make<Mbx380Module>},
    {MBX_MODULE_MBX390, "MBX390", &make<Mbx390Module>},
    {MBX_MODULE_MBX395, "MBX395", &make<Mbx395Module>},
    {MBX_MODULE_MBX410, "MBX410", &make<Mbx410Module>},
    {MBX_MODULE_MBX420, "MBX420", &make<Mbx420Module>},
    {MBX_MODULE_MBX510, "MBX510", &make<DigModule>},
    {MBX_MODULE_MBX520, "MBX520", &make<DigModule>},
    {MBX_MODULE_MBX530, "MBX530", &make<DigModule>},
    {MBX_MODULE_MBX610, "MBX610", &make<Mbx610Module>},
};

// Indexed by the range code, the top two bits of an MBX310 table entry.
const double kRangeVolts[4] = {10.0, 2.5, 0.625, 0.156};

using Wide = __int128;

} // namespace

Module::Module(Crate *crate, int slot, quint16 id)
    : crate(crate)
    , slot(slot)
    , id(id)
{}

const char *Module::typeName(quint16 id)
{
    for (const Model &m : kModels)
        if (m.id == id)
            return m.name;
    return nullptr;
}

// The name must match exactly, including case; 0 stands for an unknown one.
quint16 Module::typeId(const QString &name)
{
    for (const Model &m : kModels)
        if (name == QLatin1String(m.name))
            return m.id;
    return 0;
}

std::unique_ptr<Module> Module::create(Crate *crate, int slot, quint16 id, const QJsonObject &json, QString *error)
{
    for (const Model &m : kModels)
        if (m.id == id)
            return m.create(crate, slot, id, json, error);
    // An unknown identifier still gets a plain module, which streams zeros and ignores the JSON.
    return std::make_unique<Module>(crate, slot, id);
}

void Module::reset()
{
    stop();
    sent.clear();
}

void Module::start(qint64 now, Rate rate, int startEdge, quint64 buffer)
{
    running = true;
    overflow = false;
    consumed = 0;
    bufferWords = buffer;
    m_rate = rate;
    // 0 runs at once, 1 waits for a rising edge and 2 for a falling one; until that edge no words
    // accrue.
    m_waitEdge = startEdge;
    m_t0 = now;
    // Discards the cached time word, which belongs to the previous origin.
    m_timeEpoch = ~0ull;
}

void Module::stop()
{
    running = false;
    overflow = false;
    consumed = 0;
    m_waitEdge = 0;
    m_timeEpoch = ~0ull;
}

bool Module::startEdge(qint64 now, bool rising)
{
    if (!running || m_waitEdge != (rising ? 1 : 2))
        return false;
    // Later edges are ignored, so the origin moves only once per start.
    m_waitEdge = 0;
    m_t0 = now;
    return true;
}

quint64 Module::accrued(qint64 now) const
{
    if (!running || m_waitEdge || m_rate.num <= 0 || now <= m_t0)
        return 0;
    // The rate means num nanoseconds per den words: with 1000 and 4 a word takes 250 ns, and 999
    // ns give 3 words. The product is formed in 128 bits so that long runs don't overflow.
    return quint64(Wide(now - m_t0) * m_rate.den / m_rate.num);
}

qint64 Module::timeForWords(quint64 total) const
{
    if (!running || m_waitEdge || m_rate.num <= 0)
        return kNever;
    // Rounds up to the first nanosecond at which accrued() reaches the total: for 1000 ns per 3
    // words, 2 words are due at 667 ns, not at 666.
    const Wide t = (Wide(total) * m_rate.num + m_rate.den - 1) / m_rate.den + m_t0;
    return t >= Wide(kNever) ? kNever : qint64(t);
}

// Word i is converted at the end of its period.
qint64 Module::sampleTime(quint64 index) const
{
    const Wide t = Wide(index + 1) * m_rate.num / m_rate.den + m_t0;
    return t >= Wide(kNever) ? kNever : qint64(t);
}

// Inverse of sampleTime(). At 250 ns per word, t = 500 after the origin gives index 1, converted
// exactly then, and t = 501 gives index 2.
quint64 Module::firstWordAtOrAfter(qint64 t) const
{
    if (t == kNever || m_rate.num <= 0)
        return ~0ull;
    const Wide x = Wide(t) - m_t0;
    if (x <= 0)
        return 0;
    const Wide n = (x * m_rate.den + m_rate.num - 1) / m_rate.num; // words converted by t, rounded up
    return n > 0 ? quint64(n - 1) : 0;
}

void Module::read(quint32 *words, quint32 *time, int n)
{
    if (n <= 0)
        return;
    // Time words first: a model's fill may drop what they are taken from.
    if (time) {
        for (int i = 0; i < n; ++i) {
            const quint64 index = consumed + quint64(i);
            // The counters are asked again only when the crate's epoch changes or the index
            // reaches m_timeUntil, the first word at or after the time returned in next. Words in
            // between share one value.
            if (m_timeEpoch != crate->epoch || index >= m_timeUntil) {
                qint64 next = kNever;
                m_timeValue = crate->counters(sampleTime(index), &next);
                // At least the current word is covered, even if rounding puts the limit at or
                // before it.
                m_timeUntil = std::max(firstWordAtOrAfter(next), index + 1);
                m_timeEpoch = crate->epoch;
            }
            time[i] = m_timeValue;
        }
    }
    fill(words, consumed, n);
    consumed += quint64(n);
}

void Module::fill(quint32 *words, quint64, int n)
{
    std::fill(words, words + n, 0u);
}

Mbx310Module::Mbx310Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX310)
{}

bool Mbx310Module::load(const QJsonObject &json, QString *error)
{
    const QJsonValue channels = json.value(QLatin1String("channels"));
    if (!channels.isUndefined() && !channels.isArray()) {
        *error = QStringLiteral("module: \"channels\" is not an array");
        return false;
    }
    for (const QJsonValue &v : channels.toArray()) {
        const QJsonObject o = v.toObject();
        // A missing number becomes -1 and is refused by the range check.
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= MBX310_CHANNELS) {
            *error = QStringLiteral("module: channel number out of 0..31");
            return false;
        }
        if (!Signal::fromJson(o, &signal[size_t(ch)], error))
            return false;
    }
    const QJsonObject cal = json.value(QLatin1String("calibration")).toObject();
    const QJsonArray offsets = cal.value(QLatin1String("offset")).toArray();
    const QJsonArray gains = cal.value(QLatin1String("gain")).toArray();
    // Ranges beyond the end of a short array keep their present calibration.
    for (int r = 0; r < 4; ++r) {
        if (r < offsets.size())
            calOffset[r] = offsets.at(r).toDouble();
        if (r < gains.size())
            calGain[r] = gains.at(r).toDouble(1.0);
        // Written as a negation so that NaN is refused too.
        if (!(calGain[r] > 0)) {
            *error = QStringLiteral("module: calibration gain must be positive");
            return false;
        }
    }
    return true;
}

void Mbx310Module::reset()
{
    Module::reset();
    configured = false;
    startMode = 0;
    convMode = 2;
    adcMode = 0;
    prescaler = 0;
    divider = 0;
    // With an empty table fill() returns zeros.
    table.clear();
}

void Mbx310Module::fill(quint32 *words, quint64 first, int n)
{
    const size_t count = table.size();
    if (count == 0) {
        Module::fill(words, first, n);
        return;
    }
    const double period = periodSeconds();
    // The table is scanned cyclically, so any start position can be resumed: with 4 entries, word
    // 10 is entry 2 of scan 2.
    size_t pos = size_t(first % count);
    quint64 scan = first / count;
    for (int i = 0; i < n; ++i) {
        const quint8 entry = table[pos];
        // The low six bits select the source and the top two the range: 0x45 is source 5 in range
        // 1, 2.5 V.
        const int source = entry & 0x3F;
        const int range = entry >> 6;
        const double t = double(first + quint64(i)) * period;
        double v = 0;
        // Sources 0 to 31 are single channels. Sources 32 to 47 are differences of channels 16
        // apart, so 33 is channel 1 minus channel 17. Higher ones read 0 V.
        if (source < 32)
            v = signal[size_t(source)].value(t, scan);
        else if (source < 48)
            v = signal[size_t(source - 32)].value(t, scan) - signal[size_t(source - 16)].value(t, scan);
        const double code = v / kRangeVolts[range] * MBX310_FULL_SCALE_CODE * calGain[range] + calOffset[range];
        // Clamped before rounding, so an overdriven input saturates at the code limits instead of
        // wrapping.
        const long c = std::lround(std::max(-8192.0, std::min(8191.0, code)));
        // The table position goes above the 16-bit two's complement code: entry 3 with code -1
        // gives 0x0003FFFF.
        words[i] = (quint32(pos) << 16) | (quint32(c) & 0xFFFFu);
        if (++pos == count) {
            pos = 0;
            ++scan;
        }
    }
}

} // namespace HwSim
