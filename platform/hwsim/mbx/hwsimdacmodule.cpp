/*
 * Simulates output modules whose words are played out at a fixed rate, without a thread of its
 * own: update() works out from the elapsed time how many words have left the FIFO or the ring and
 * hands them to consume(). consume() records them and, with echo on, queues a selection with its
 * times as the module's input stream, which fill() later pops. sendToDac() is the feeding side: it
 * pushes as much as room() allows and sleeps until timeForRoom(). The MBX420 model can instead
 * stream its digital inputs, bypassing the echo queue.
 */
#include "platform/hwsim/mbx/hwsimdacmodule.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace HwSim {

namespace {
// The history is cut back to this many words only once it has doubled, so the costly erase at the
// front is rare.
constexpr size_t kConsumedKept = 1u << 20;
} // namespace

DacModule::DacModule(Crate *crate, int slot, quint16 id)
    : Module(crate, slot, id)
{}

// sinkWords is the FIFO capacity that room() works with; a missing key keeps the current value.
bool DacModule::loadSink(const QJsonObject &json, QString *error)
{
    sinkWords = json.value(QLatin1String("sinkWords")).toInt(sinkWords);
    if (sinkWords < 1) {
        *error = QStringLiteral("module: \"sinkWords\" must be positive");
        return false;
    }
    return true;
}

void DacModule::reset()
{
    Module::reset();
    ringMode = false;
    echo = false;
    wordRate = 0;
    clearData();
    consumedTotal = 0;
    consumedWords.clear();
}

// The echo queue and the base class's consumed counter have to restart together: sampleTime() and
// firstWordAtOrAfter() take the front of m_echo to be word number consumed.
void DacModule::clearData()
{
    m_fifo.clear();
    m_fifoPos = 0;
    m_cycle.clear();
    m_cyclePos = 0;
    m_echo.clear();
    m_echoTime.clear();
    m_echoTotal = 0;
    consumed = 0;
}

// Takes words that have just been played, in order. playing.done carries on between calls, so the
// times stay right when update() plays a ring in several pieces.
void DacModule::consume(const quint32 *words, size_t n, Playing &playing) const
{
    if (echo) {
        for (size_t i = 0; i < n; ++i) {
            // One word in echoStride comes back, counted over everything played: stride 4 with
            // offset 1 echoes words 1, 5, 9 and so on.
            if ((consumedTotal + i) % quint64(echoStride) == quint64(echoOffset)) {
                // Part of the first word, playing.frac, had already elapsed at playing.from. At
                // 1000 words/s and a fraction of 0.25 the first word completes 0.75 ms later.
                // Rounding up could pass the current time, hence the min() below.
                const double after = std::ceil((double(playing.done + i + 1) - playing.frac) * 1e9 / wordRate);
                m_echo.push_back(words[i]);
                m_echoTime.push_back(std::min(playing.now, playing.from + qint64(after)));
                ++m_echoTotal;
            }
        }
    }
    playing.done += n;
    consumedTotal += n;
    consumedWords.insert(consumedWords.end(), words, words + n);
    if (consumedWords.size() > 2 * kConsumedKept)
        consumedWords.erase(consumedWords.begin(), consumedWords.end() - std::ptrdiff_t(kConsumedKept));
}

// Brings playback up to now. It is const, with the playback state mutable, so that queries such as
// accrued() can call it.
void DacModule::update(qint64 now) const
{
    if (!running || wordRate <= 0 || now <= m_last) {
        // Time still moves on while stopped, so an idle stretch is not later played as if it had
        // been running. It never moves back.
        m_last = std::max(m_last, now);
        return;
    }
    Playing playing{m_last, m_frac, now};
    // The unplayed fraction of a word is carried over, otherwise frequent calls would slow the
    // output. At 1000 words/s, 2.5 ms plus a carried 0.7 makes 3.2: three words are played and 0.2
    // is kept.
    const double exact = double(now - m_last) * 1e-9 * wordRate + m_frac;
    quint64 possible = quint64(std::floor(exact));
    m_frac = exact - double(possible);
    m_last = now;
    if (ringMode) {
        if (m_cycle.empty())
            return;
        while (possible > 0) {
            // Plays at most up to the ring's end, then wraps. In a ring of 100 words at position
            // 90, 25 words go out as 10 and then 15.
            const size_t n = size_t(std::min<quint64>(possible, m_cycle.size() - m_cyclePos));
            consume(m_cycle.data() + m_cyclePos, n, playing);
            m_cyclePos = (m_cyclePos + n) % m_cycle.size();
            possible -= n;
        }
        return;
    }
    const size_t waiting = m_fifo.size() - m_fifoPos;
    if (possible >= waiting) {
        possible = waiting;
        m_frac = 0; // the output stalls until new words come
    }
    consume(m_fifo.data() + m_fifoPos, size_t(possible), playing);
    m_fifoPos += size_t(possible);
}

// Returns the running total of echoed words, including those already read, since fill() does not
// lower m_echoTotal.
quint64 DacModule::accrued(qint64 now) const
{
    update(now);
    return m_echoTotal;
}

// Uses the state left by the last update() and does not advance it.
qint64 DacModule::timeForWords(quint64 total) const
{
    if (!running || wordRate <= 0 || !echo || total <= m_echoTotal)
        return total <= m_echoTotal ? m_last : kNever;
    // Assumes a full stride for each missing echo word. This is an upper bound, as any echoStride
    // consecutive words contain exactly one echoed word.
    const quint64 words = (total - m_echoTotal) * quint64(echoStride);
    if (!ringMode && words > m_fifo.size() - m_fifoPos)
        return kNever;
    return m_last + qint64(std::ceil((double(words) - m_frac) / wordRate * 1e9));
}

int DacModule::room(qint64 now)
{
    update(now);
    // A ring is loaded once and replayed, so playing frees no space in it.
    if (ringMode)
        return cycleWords - int(m_cycle.size());
    return sinkWords - int(m_fifo.size() - m_fifoPos);
}

qint64 DacModule::timeForRoom(int count) const
{
    if (ringMode || !running || wordRate <= 0)
        return kNever;
    // The words that must be played first: with a capacity of 1000, 900 waiting and 300 to add,
    // 200 have to leave. A count above sinkWords could not fit even in an empty FIFO, so callers
    // have to cap it.
    const qint64 missing = qint64(m_fifo.size() - m_fifoPos) + count - sinkWords;
    if (missing <= 0)
        return m_last;
    return m_last + qint64(std::ceil((double(missing) - m_frac) / wordRate * 1e9));
}

// Does not check for space; the caller limits n by room().
void DacModule::push(const quint32 *words, int n)
{
    if (ringMode)
        m_cycle.insert(m_cycle.end(), words, words + n);
    else {
        // Played words are removed only when they make up at least half of the vector, so an erase
        // moves no more words than it drops.
        if (m_fifoPos > 0 && m_fifoPos >= m_fifo.size() / 2) {
            m_fifo.erase(m_fifo.begin(), m_fifo.begin() + std::ptrdiff_t(m_fifoPos));
            m_fifoPos = 0;
        }
        m_fifo.insert(m_fifo.end(), words, words + n);
    }
}

// Words pushed before the start are kept and play from here on. Setting m_last to now excludes the
// time before the start, and the ring begins at its first word.
void DacModule::startDac(qint64 now, double rate)
{
    wordRate = rate;
    running = true;
    overflow = false;
    m_last = now;
    m_frac = 0;
    m_cyclePos = 0;
    bufferWords = crate->server->recvBufferWords();
}

// Discards the waiting FIFO words and the unread echo, but keeps the ring, which a new startDac()
// replays from the beginning.
void DacModule::stopDac()
{
    stop();
    m_fifo.clear();
    m_fifoPos = 0;
    m_echo.clear();
    m_echoTime.clear();
    m_echoTotal = 0;
}

// Reading is destructive and sequential, so the start index is not needed. The echo and time
// queues are popped together to stay aligned; once they are empty, zeros are delivered.
void DacModule::fill(quint32 *words, quint64, int n)
{
    for (int i = 0; i < n; ++i) {
        words[i] = m_echo.empty() ? 0 : m_echo.front();
        if (!m_echo.empty()) {
            m_echo.pop_front();
            m_echoTime.pop_front();
        }
    }
}

qint64 DacModule::sampleTime(quint64 index) const
{
    if (!echo)
        return Module::sampleTime(index);
    // m_echo starts at the next word to read.
    const quint64 k = index - consumed;
    // With consumed at 100, word 103 is entry 3. An index below consumed wraps to a huge number
    // and, like one beyond the queue, gives the time of the last update.
    return k < m_echoTime.size() ? m_echoTime[size_t(k)] : m_last;
}

quint64 DacModule::firstWordAtOrAfter(qint64 t) const
{
    if (!echo)
        return Module::firstWordAtOrAfter(t);
    if (t == kNever)
        return ~0ull;
    // The binary search relies on consume() appending times in ascending order. If t is later than
    // the queued times, the result is the index of the next word to be echoed.
    return consumed + quint64(std::lower_bound(m_echoTime.begin(), m_echoTime.end(), t) - m_echoTime.begin());
}

Mbx410Module::Mbx410Module(Crate *crate, int slot)
    : DacModule(crate, slot, MBX_MODULE_MBX410)
{}

bool Mbx410Module::load(const QJsonObject &json, QString *error)
{
    dacCount = json.value(QLatin1String("dacChannels")).toInt(8);
    if (dacCount != 8 && dacCount != 4) {
        *error = QStringLiteral("module: \"dacChannels\" of an MBX410 must be 8 or 4");
        return false;
    }
    fpga = json.value(QLatin1String("fpga")).toString(fpga);
    return loadSink(json, error);
}

void Mbx410Module::reset()
{
    DacModule::reset();
    configured = false;
    divisor = 0;
    table.clear();
    extStart = false;
}

Mbx420Module::Mbx420Module(Crate *crate, int slot)
    : DacModule(crate, slot, MBX_MODULE_MBX420)
{
    // Default patterns of the two digital inputs, used unless the "di" array in load() replaces
    // them.
    di[0].type = BitPattern::Walking;
    di[0].bits = 3;
    di[1].type = BitPattern::Counter;
}

bool Mbx420Module::load(const QJsonObject &json, QString *error)
{
    modification = json.value(QLatin1String("modification")).toInt(1);
    // Modification 3 has no DAC channels unless the JSON says otherwise, which is why 0 is
    // accepted here but not for the MBX410.
    dacCount = json.value(QLatin1String("dacChannels")).toInt(modification == 3 ? 0 : 8);
    if (modification < 1 || modification > 3 || (dacCount != 8 && dacCount != 4 && dacCount != 0)) {
        *error = QStringLiteral("module: bad MBX420 \"modification\" or \"dacChannels\"");
        return false;
    }
    fpgaVersion = json.value(QLatin1String("fpgaVersion")).toInt(fpgaVersion);
    pldVersion = json.value(QLatin1String("pldVersion")).toInt(pldVersion);
    startPending = json.value(QLatin1String("startPending")).toInt(0);
    const QJsonArray dis = json.value(QLatin1String("di")).toArray();
    for (int i = 0; i < 2 && i < dis.size(); ++i)
        if (!BitPattern::fromJson(dis.at(i).toObject(), &di[i], error))
            return false;
    return loadSink(json, error);
}

// Clears what a program has configured; versions, modification and input patterns come from load()
// and stay.
void Mbx420Module::reset()
{
    DacModule::reset();
    configured = false;
    config = MBX420_CONFIG();
    for (int i = 0; i < MBX420_MAX_DAC; ++i)
        arithAmp[i] = arithOffset[i] = 0;
    pendingLeft = 0;
    startRequested = false;
    wordsPerPoint = 1;
}

// In digital input mode the words come at the base class's stream rate rather than from playback.
// timeForWords() and fill() branch on the same condition, and the three must agree.
quint64 Mbx420Module::accrued(qint64 now) const
{
    if (config.inMode == MBX420_IN_DI)
        return Module::accrued(now);
    return DacModule::accrued(now);
}

qint64 Mbx420Module::timeForWords(quint64 total) const
{
    if (config.inMode == MBX420_IN_DI)
        return Module::timeForWords(total);
    return DacModule::timeForWords(total);
}

// Mode 3 shares the 24 bits between both inputs, 12 samples each; otherwise one input fills them.
int Mbx420Module::samplesPerDiWord() const
{
    return config.diMode == 3 ? 12 : 24;
}

quint8 Mbx420Module::diNow(qint64 now) const
{
    // A divisor of 0 selects a fixed rate and also avoids dividing by zero.
    const double diFreq = config.diDivisor ? double(MBX420_DI_BASE_HZ) / config.diDivisor : 9216000.0;
    const quint64 k = now > 0 ? quint64(double(now) * 1e-9 * diFreq) : 0;
    // Sample 70 is bit 6 of pattern value 2. Input 0 is returned in bit 0 and input 1 in bit 1.
    return quint8(((di[0].value(k >> 5) >> (k & 31)) & 1u) | (((di[1].value(k >> 5) >> (k & 31)) & 1u) << 1));
}

double Mbx420Module::arithValue(int ch, quint64 n) const
{
    if (ch < 0 || ch >= MBX420_MAX_DAC || config.dacSource[ch] == 0)
        return 0;
    // Source 0 is off; sources 1 and 2 are the sine and cosine of generator 0, 3 and 4 those of
    // generator 1.
    const int g = (config.dacSource[ch] - 1) / 2;
    const bool cosine = config.dacSource[ch] % 2 == 0;
    // A full turn is 2^32, so cutting the sum to 32 bits wraps the phase without loss of accuracy
    // at large n. With a step of 0x40000000, sample 5 lands on a quarter turn.
    const quint32 phase = quint32(config.arithInitPhase[g] + quint64(config.arithPhaseStep[g]) * n);
    const double rad = double(phase) / 4294967296.0 * 2 * M_PI;
    return arithOffset[ch] + arithAmp[ch] * (cosine ? std::cos(rad) : std::sin(rad));
}

void Mbx420Module::fill(quint32 *words, quint64 first, int n)
{
    if (config.inMode != MBX420_IN_DI) {
        DacModule::fill(words, first, n);
        return;
    }
    // Sample k of an input is bit k % 32 of its pattern's value k / 32; a word holds its first sample in its
    // highest bit of each group.
    static const std::vector<quint16> rev12 = [] {
        // Table of 12-bit values with their bit order reversed, 0x001 becoming 0x800, because
        // samples are gathered lowest bit first but sent highest bit first.
        std::vector<quint16> t(4096);
        for (quint32 v = 0; v < 4096; ++v) {
            quint32 r = 0;
            for (int b = 0; b < 12; ++b)
                r |= ((v >> b) & 1u) << (11 - b);
            t[v] = quint16(r);
        }
        return t;
    }();
    quint64 cachedIndex[2] = {~0ull, ~0ull};
    quint64 cachedValue[2] = {0, 0};
    // 12 samples of an input from sample k on, sample k in bit 0.
    auto bits12 = [&](int in, quint64 k) {
        const quint64 index = k >> 5;
        if (cachedIndex[in] != index) {
            cachedIndex[in] = index;
            // Two neighbouring pattern values are joined so that a window may cross a 32-bit
            // boundary: from sample 28 it takes 4 bits of value 0 and 8 bits of value 1. Caching
            // avoids recomputing them for nearby samples.
            cachedValue[in] = quint64(di[in].value(index)) | (quint64(di[in].value(index + 1)) << 32);
        }
        return quint32(cachedValue[in] >> (k & 31)) & 0xFFFu;
    };
    const int spw = samplesPerDiWord();
    for (int i = 0; i < n; ++i) {
        const quint64 k0 = (first + quint64(i)) * quint64(spw);
        if (config.diMode == 3) {
            // Input 0 occupies bits 0 to 11 and input 1 bits 12 to 23, both covering the same 12
            // sample times.
            words[i] = rev12[bits12(0, k0)] | (quint32(rev12[bits12(1, k0)]) << 12);
        } else {
            const int in = config.diMode == 2 ? 1 : 0;
            // The earlier 12 samples go into the upper half, so sample k0 ends up in bit 23 and k0
            // + 23 in bit 0.
            words[i] = (quint32(rev12[bits12(in, k0)]) << 12) | rev12[bits12(in, k0 + 12)];
        }
    }
}

// Returns the number of words accepted, which is below count on a timeout or a partial-transfer
// fault, or an error code.
int sendToDac(Call &call, const MBX_CHANNEL *ch, const quint32 *words, int count, int timeoutMs)
{
    State &s = call.s;
    call.args = QStringLiteral("count=%1 timeout=%2").arg(count).arg(timeoutMs);
    Connection *c = nullptr;
    int code = 0;
    if (call.stopsTransfer(ch, &c, count, words, timeoutMs, &code))
        return code;
    int want = count;
    if (call.fault.hit && call.fault.fault.kind == FaultKind::Partial)
        want = std::min(want, std::max(0, call.fault.fault.words));
    const quint32 id = c->id;
    const qint64 deadline = s.now() + qint64(timeoutMs) * 1000000;
    int n = 0;
    for (;;) {
        // The connection and module are looked up again on each pass, as pointers from before the
        // wait may no longer be valid.
        c = s.connectionById(id);
        if (!c)
            return MBX_ERR_NOT_OPEN;
        if (c->lost)
            return MBX_ERR_CONN_LOST;
        auto *m = dynamic_cast<DacModule *>(c->module);
        if (!m)
            return MBX_ERR_PARAM;
        const qint64 now = s.now();
        const int take = std::max(0, std::min(m->room(now), want - n));
        m->push(words + n, take);
        m->sent.insert(m->sent.end(), words + n, words + n + take);
        constexpr size_t kKept = 1u << 20;
        if (m->sent.size() > 2 * kKept)
            m->sent.erase(m->sent.begin(), m->sent.end() - std::ptrdiff_t(kKept));
        n += take;
        // Checked after the push, so a zero timeout still sends what fits at once: with room for
        // 300 of 1000 words it returns 300.
        if (n >= want || now >= deadline)
            break;
        // The request is capped at sinkWords because a larger block could never fit; longer
        // transfers go through in several passes.
        s.waitUntil(call.lock, std::min(deadline, m->timeForRoom(std::min(want - n, m->sinkWords))));
    }
    return n;
}

} // namespace HwSim
