/*
 * Controls and inspects the rig's DAC modules under the state's mutex, which the exported
 * functions hold until they return. The general calls reach the module through dacModule(), while
 * the MBX420 queries look it up themselves and read it as it stands. A slot without a module of
 * the wanted type yields false, 0 or an empty list.
 */
#include "platform/hwsim/hwsimdacrig.h"

#include "platform/hwsim/mbx/hwsimdacmodule.h"
#include "platform/hwsim/hwsimstate.h"

namespace HwSim {

namespace {

using Lock = std::lock_guard<std::mutex>;

// The module brought up to the current time.
DacModule *dacModule(State &s, const QString &crateSerial, int slot)
{
    auto *m = dynamic_cast<DacModule *>(s.findModule(crateSerial, slot));
    // Output advances only when asked for, so without this the totals would lag behind the clock.
    // The caller must hold the mutex.
    if (m)
        m->update(s.now());
    return m;
}

} // namespace

bool setDacSinkWords(const QString &crateSerial, int slot, int words)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    DacModule *m = dacModule(s, crateSerial, slot);
    if (!m || words < 1)
        return false;
    m->sinkWords = words;
    return true;
}

quint64 dacConsumedTotal(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DacModule *m = dacModule(s, crateSerial, slot);
    return m ? m->consumedTotal : 0;
}

QVector<quint32> dacConsumedWords(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DacModule *m = dacModule(s, crateSerial, slot);
    // Copied under the lock, since later updates append to the record and trim it.
    return m ? QVector<quint32>(m->consumedWords.begin(), m->consumedWords.end()) : QVector<quint32>();
}

bool dacRunning(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DacModule *m = dacModule(s, crateSerial, slot);
    return m && m->running;
}

double mbx420ArithValue(const QString &crateSerial, int slot, int ch, quint64 n)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const auto *m = dynamic_cast<const Mbx420Module *>(s.findModule(crateSerial, slot));
    return m ? m->arithValue(ch, n) : 0;
}

double mbx420OutFreq(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const auto *m = dynamic_cast<const Mbx420Module *>(s.findModule(crateSerial, slot));
    // A divisor of 0 gives 0 instead of a division by zero.
    return m && m->config.outDivisor ? double(MBX420_OUT_BASE_HZ) / m->config.outDivisor : 0;
}

} // namespace HwSim
