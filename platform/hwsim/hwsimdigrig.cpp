/*
 * Sets the input pattern of the rig's digital modules and reports their port and stream settings.
 * The exported functions lock the state's mutex before digModule() looks the module up, and use
 * the pointer only while they hold it.
 */
#include "platform/hwsim/hwsimdigrig.h"

#include "platform/hwsim/mbx/hwsimdigmodule.h"
#include "platform/hwsim/hwsimstate.h"

namespace HwSim {

namespace {

using Lock = std::lock_guard<std::mutex>;

// Null for an empty slot or a module of another kind.
DigModule *digModule(State &s, const QString &crateSerial, int slot)
{
    return dynamic_cast<DigModule *>(s.findModule(crateSerial, slot));
}

} // namespace

bool setDigPattern(const QString &crateSerial, int slot, const QJsonObject &pattern, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    DigModule *m = digModule(s, crateSerial, slot);
    if (!m) {
        if (error)
            *error = QStringLiteral("no digital module in %1 slot %2").arg(crateSerial).arg(slot);
        return false;
    }
    // Parsing into a local leaves the module's present pattern untouched when the JSON is refused;
    // the local text is needed because error may be null.
    BitPattern p;
    QString e;
    if (!BitPattern::fromJson(pattern, &p, &e)) {
        if (error)
            *error = e;
        return false;
    }
    m->pattern = p;
    return true;
}

quint32 digPatternValue(const QString &crateSerial, int slot, quint64 index)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DigModule *m = digModule(s, crateSerial, slot);
    return m ? m->pattern.value(index) : 0;
}

QVector<quint32> digPortWrites(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DigModule *m = digModule(s, crateSerial, slot);
    return m ? QVector<quint32>(m->portWrites.begin(), m->portWrites.end()) : QVector<quint32>();
}

int digPortOutMask(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DigModule *m = digModule(s, crateSerial, slot);
    if (!m)
        return -1;
    // Outputs on ports 0 and 2 give 1 + 4 = 5.
    int mask = 0;
    for (int p = 0; p < 4; ++p)
        if (m->portOut[p])
            mask |= 1 << p;
    return mask;
}

double digStreamFreq(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const DigModule *m = digModule(s, crateSerial, slot);
    // A divider of 4 gives a quarter of kDigBaseHz.
    return m ? kDigBaseHz / m->divider : 0;
}

} // namespace HwSim
