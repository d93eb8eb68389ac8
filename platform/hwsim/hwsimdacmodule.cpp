/*
 * Models a DAC module whose output is worked out from timestamps whenever it is asked for.
 * update() turns the time since the last call into whole words, takes them from a queue or, in
 * ring mode, from a repeating cycle, and passes them to consume(), which records them and may copy
 * some to an echo queue. fill() hands out that echo as the module's received data. Mbx410Module
 * adds its channel count and configuration state.
 */
#include "platform/hwsim/hwsimdacmodule.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonValue>

#include <cmath>

namespace HwSim {

namespace {
constexpr size_t kConsumedKept = 1u << 20;
} // namespace

DacModule::DacModule(Crate *crate, int slot, quint16 id)
    : Module(crate, slot, id)
{}

bool DacModule::loadSink(const QJsonObject &json, QString *error)
{
    // A missing or non-numeric value keeps the current capacity.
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

// Drops the data and the echo together with the read position; the record of output words stays,
// so reset() clears that itself.
void DacModule::clearData()
{
    m_fifo.clear();
    m_cycle.clear();
    m_cyclePos = 0;
    m_echo.clear();
    m_echoTotal = 0;
    consumed = 0;
}

void DacModule::consume(quint32 w) const
{
    // With a stride of 4 and an offset of 1, words 1, 5 and 9 are echoed. The stride must not be 0
    // while echo is on.
    if (echo && (consumedTotal % quint64(echoStride)) == quint64(echoOffset)) {
        m_echo.push_back(w);
        ++m_echoTotal;
    }
    ++consumedTotal;
    consumedWords.push_back(w);
    // Trimming only at twice the kept length spreads the cost of the erase over many words.
    if (consumedWords.size() > 2 * kConsumedKept)
        consumedWords.erase(consumedWords.begin(), consumedWords.end() - std::ptrdiff_t(kConsumedKept));
}

void DacModule::update(qint64 now) const
{
    if (!running || wordRate <= 0 || now <= m_last) {
        // Idle time is skipped here, or it would later count as played.
        m_last = std::max(m_last, now);
        return;
    }
    // The fraction carries over: at 1000 words/s, 2.5 ms plays 2 words and leaves 0.5 for the next
    // call.
    const double exact = double(now - m_last) * 1e-9 * wordRate + m_frac;
    quint64 possible = quint64(std::floor(exact));
    m_frac = exact - double(possible);
    m_last = now;
    if (ringMode) {
        if (m_cycle.empty())
            return;
        for (quint64 i = 0; i < possible; ++i) {
            consume(m_cycle[m_cyclePos]);
            if (++m_cyclePos == m_cycle.size())
                m_cyclePos = 0;
        }
        return;
    }
    if (possible > m_fifo.size()) {
        possible = m_fifo.size();
        m_frac = 0; // the output stalls until new words come
    }
    for (quint64 i = 0; i < possible; ++i) {
        consume(m_fifo.front());
        m_fifo.pop_front();
    }
}

quint64 DacModule::accrued(qint64 now) const
{
    update(now);
    return m_echoTotal;
}

qint64 DacModule::timeForWords(quint64 total) const
{
    if (!running || wordRate <= 0 || !echo || total <= m_echoTotal)
        return total <= m_echoTotal ? m_last : kNever;
    // Each echoed word takes a whole stride of played words: 3 more at a stride of 4 need 12.
    const quint64 words = (total - m_echoTotal) * quint64(echoStride);
    if (!ringMode && words > m_fifo.size())
        return kNever;
    return m_last + qint64(std::ceil((double(words) - m_frac) / wordRate * 1e9));
}

int DacModule::room(qint64 now)
{
    update(now);
    if (ringMode)
        return cycleWords - int(m_cycle.size());
    // Negative when the capacity was lowered below what is already queued.
    return sinkWords - int(m_fifo.size());
}

qint64 DacModule::timeForRoom(int count) const
{
    if (ringMode || !running || wordRate <= 0)
        return kNever;
    // With a capacity of 1000, 900 queued and a count of 300, 200 words must play first.
    const qint64 missing = qint64(m_fifo.size()) + count - sinkWords;
    if (missing <= 0)
        return m_last;
    return m_last + qint64(std::ceil((double(missing) - m_frac) / wordRate * 1e9));
}

// Appends without a capacity check; room() tells the caller what fits.
void DacModule::push(const quint32 *words, int n)
{
    if (ringMode)
        m_cycle.insert(m_cycle.end(), words, words + n);
    else
        m_fifo.insert(m_fifo.end(), words, words + n);
}

// Queued words stay, so data pushed before the start is played first.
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

// The cycle is kept, and startDac() replays it from its beginning.
void DacModule::stopDac()
{
    stop();
    m_fifo.clear();
    m_echo.clear();
    m_echoTotal = 0;
}

void DacModule::fill(quint32 *words, quint64, int n)
{
    for (int i = 0; i < n; ++i) {
        // An echo that runs short is padded with zeros.
        words[i] = m_echo.empty() ? 0 : m_echo.front();
        if (!m_echo.empty())
            m_echo.pop_front();
    }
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

} // namespace HwSim
