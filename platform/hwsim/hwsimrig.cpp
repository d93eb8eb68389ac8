/*
 * Serves as the control surface of the simulated rig: free functions that lock the one State
 * object, look up a server, crate or module in it, and then change or report it. The State mutex
 * is not recursive, so a function that builds on another one here, such as loadRigFile() or
 * callLogLines(), must not hold the lock itself. Functions that take a crate or module away first
 * drop the connections to it through loseMatching(), because a connection holds plain pointers to
 * these objects. Lookups that fail give false, -1 or an empty result.
 */
#include "platform/hwsim/hwsimrig.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/hwsimstate.h"

#include <QFile>

namespace HwSim {

namespace {

using Lock = std::lock_guard<std::mutex>;

// Lets callers pass null when they do not want the text.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

void useDemoRig()
{
    QString error;
    // The local error text is dropped, so a caller learns nothing about a failure here; a failed
    // load leaves the previous rig in place.
    loadRigJson(demoRigJson(), &error);
}

// A file that cannot be read is reported before State is touched. The lock is taken inside
// loadRigJson(), after the file has been read.
bool loadRigFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("rig: cannot read %1: %2").arg(path, f.errorString()));
        return false;
    }
    return loadRigJson(f.readAll(), error);
}

bool loadRigJson(const QByteArray &json, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    QString e;
    const bool ok = s.loadJson(json, &e);
    // Written on success as well, so a text left in the caller's string from an earlier call is
    // replaced.
    setError(error, e);
    return ok;
}

void setClock(Clock clock)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.setClock(clock);
}

// State::setClock() carries the simulated time over to the new mode, so switching does not make it
// jump.
Clock clock()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    return s.clock();
}

qint64 nowNs()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    return s.now();
}

void advanceNs(qint64 ns)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.advance(ns);
}

// Going offline also drops the connections to the server, its crates and its modules. Coming back
// online does not revive them; their holders must open again.
bool setServerOnline(const QString &server, bool online)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Server *srv = s.serverByKey(server);
    if (!srv)
        return false;
    srv->online = online;
    if (!online)
        s.loseMatching(srv->key());
    return true;
}

bool addCrate(const QString &server, const QJsonObject &crate, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Server *srv = s.serverByKey(server);
    if (!srv) {
        setError(error, QStringLiteral("no server %1").arg(server));
        return false;
    }
    QString e;
    std::unique_ptr<Crate> c = s.parseCrate(srv, crate, &e);
    // Crate serials are unique over the whole rig, not per server, since findCrate() looks them up
    // by serial alone.
    if (c && s.findCrate(c->serial))
        e = QStringLiteral("crate %1 exists").arg(c->serial);
    // The text doubles as the failure flag, covering both a parse error and the duplicate found
    // above.
    if (!e.isEmpty()) {
        setError(error, e);
        return false;
    }
    srv->crates.push_back(std::move(c));
    return true;
}

bool removeCrate(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(serial);
    if (!c)
        return false;
    // Has to come before the erase: lose() stops the modules through the connections' pointers and
    // then clears those pointers.
    s.loseMatching(c->server->key() + QLatin1Char('/') + serial);
    auto &list = c->server->crates;
    list.erase(std::find_if(list.begin(), list.end(), [c](const auto &p) { return p.get() == c; }));
    return true;
}

bool setCrateState(const QString &serial, int state)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(serial);
    if (!c)
        return false;
    c->state = state;
    // Any state but ready cuts existing connections, and openOnRecord() refuses new ones with
    // MBX_ERR_STATE until the state is ready again.
    if (state != MBX_CRATE_STATE_READY)
        s.loseMatching(c->server->key() + QLatin1Char('/') + serial);
    return true;
}

bool setOpenDelay(const QString &target, int ms)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    // Without a slash the target is a crate. "C1/3" has its separator at 2, which gives crate "C1"
    // and slot 3.
    const int sep = target.indexOf(QLatin1Char('/'));
    Crate *c = s.findCrate(sep < 0 ? target : target.left(sep));
    if (!c || ms < 0)
        return false;
    if (sep < 0) {
        c->openDelayMs = ms;
        return true;
    }
    bool ok = false;
    const int slot = target.mid(sep + 1).toInt(&ok);
    // A module target must name an occupied slot; text that is not a number fails through ok.
    if (!ok || slot < 1 || slot > MBX_MAX_SLOTS || !c->modules[size_t(slot - 1)])
        return false;
    c->modules[size_t(slot - 1)]->openDelayMs = ms;
    return true;
}

// The reported count may exceed what the rig can hold, up to 0xFFFF, while physicalSlots() limits
// the slots really used. Shrinking the count removes modules for good: raising it again brings
// back empty slots.
bool setCrateSlotCount(const QString &serial, int reported)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(serial);
    if (!c || reported < 0 || reported > 0xFFFF)
        return false;
    c->slotCount = reported;
    // Modules beyond the slots that remain are pulled out.
    for (int i = c->physicalSlots(); i < MBX_MAX_SLOTS; ++i)
        if (c->modules[size_t(i)]) {
            // Slots are numbered from 1 and array places from 0, hence i + 1. The connection goes
            // first, while the module it points to still exists.
            s.loseMatching(QStringLiteral("%1/%2/%3").arg(c->server->key(), serial).arg(i + 1));
            c->modules[size_t(i)].reset();
        }
    return true;
}

bool addModule(const QString &crateSerial, const QJsonObject &module, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(crateSerial);
    if (!c) {
        setError(error, QStringLiteral("no crate %1").arg(crateSerial));
        return false;
    }
    QString e;
    std::unique_ptr<Module> m = s.parseModule(c, module, &e);
    // parseModule() checks that the slot is within the crate but not that it is free, so that test
    // is made here.
    if (m && c->modules[size_t(m->slot - 1)])
        e = QStringLiteral("slot %1 is occupied").arg(m->slot);
    if (!e.isEmpty()) {
        setError(error, e);
        return false;
    }
    // The index is read out before the move, after which m is empty.
    const size_t index = size_t(m->slot - 1);
    c->modules[index] = std::move(m);
    return true;
}

bool removeModule(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(crateSerial);
    if (!c || slot < 1 || slot > MBX_MAX_SLOTS || !c->modules[size_t(slot - 1)])
        return false;
    // Connections go before the module is destroyed, as lose() still calls stop() on it.
    s.loseMatching(QStringLiteral("%1/%2/%3").arg(c->server->key(), crateSerial).arg(slot));
    c->modules[size_t(slot - 1)].reset();
    return true;
}

bool setModuleId(const QString &crateSerial, int slot, quint16 id)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(crateSerial);
    // 0 and 0xFFFF are refused as identifiers, the same range that parseModule() accepts.
    if (!c || slot < 1 || slot > MBX_MAX_SLOTS || !c->modules[size_t(slot - 1)] || id == 0 || id == 0xFFFF)
        return false;
    auto &place = c->modules[size_t(slot - 1)];
    // Setting the identifier it already has changes nothing: connections and a running acquisition
    // continue.
    if (place->id == id)
        return true;
    // Another model is a module of its own: the old one's connections are gone.
    s.loseMatching(QStringLiteral("%1/%2/%3").arg(c->server->key(), crateSerial).arg(slot));
    // Serial and open delay belong to the slot's occupant as the test set it up, so they are
    // carried over. The other settings start from an empty JSON object.
    const QString serial = place->serial;
    const int openDelayMs = place->openDelayMs;
    QString e;
    place = Module::create(c, slot, id, QJsonObject(), &e);
    place->serial = serial;
    place->openDelayMs = openDelayMs;
    return true;
}

bool setChannelSignal(const QString &crateSerial, int slot, int channel, const QJsonObject &signal, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Module *found = s.findModule(crateSerial, slot);
    // A cast of null or of another model gives null. With both casts null the count is 0 and no
    // channel passes the test below, so one error covers a missing module, a model without signals
    // and a bad channel.
    auto *m = dynamic_cast<Mbx310Module *>(found);
    auto *scan = dynamic_cast<ScanModule *>(found);
    const int count = m ? int(m->signal.size()) : scan ? int(scan->signal.size()) : 0;
    if (channel < 0 || channel >= count) {
        setError(error, QStringLiteral("no signal channel %1 in %2 slot %3").arg(channel).arg(crateSerial).arg(slot));
        return false;
    }
    // Parsed into a local first, so a bad description leaves the channel's present signal as it
    // was.
    Signal sig;
    QString e;
    if (!Signal::fromJson(signal, &sig, &e)) {
        setError(error, e);
        return false;
    }
    if (m)
        m->signal[size_t(channel)] = sig;
    else
        scan->signal[size_t(channel)] = sig;
    return true;
}

bool digitalInputEdge(const QString &crateSerial, int input, bool rising)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Crate *c = s.findCrate(crateSerial);
    if (!c || (input != 1 && input != 2))
        return false;
    // Turns input number and direction into the mark source that Crate::edge() compares with the
    // armed START and the running SECOND source.
    const int source = input == 1 ? (rising ? MBX_MARK_DIGIN1_RISE : MBX_MARK_DIGIN1_FALL)
                                  : (rising ? MBX_MARK_DIGIN2_RISE : MBX_MARK_DIGIN2_FALL);
    c->edge(s.now(), source);
    // True means the crate and input exist, not that the edge produced a mark.
    return true;
}

bool moduleStartEdge(const QString &crateSerial, int slot, bool rising)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Module *m = s.findModule(crateSerial, slot);
    if (!m || !m->startEdge(s.now(), rising))
        return false;
    // A receive that is already blocked worked out its wake-up time before this start. Waking it
    // makes it ask timeForWords() again.
    s.cv.notify_all();
    return true;
}

int injectFault(const Fault &fault)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    // The returned id is what removeFault() takes.
    return s.addFault(fault);
}

void removeFault(int id)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.removeFault(id);
}

void clearFaults()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.clearFaults();
}

void setErrorText(int code, const QString &text)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.setErrorText(code, text);
}

int loseConnections(const QString &target)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    // Gives the number of connections dropped; an empty target matches all of them.
    return s.loseMatching(target);
}

QString CallRecord::line() const
{
    QString l = call;
    if (!target.isEmpty())
        l += QLatin1Char(' ') + target;
    if (!args.isEmpty())
        l += QLatin1Char(' ') + args;
    return l + QStringLiteral(" -> %1").arg(result);
}

QVector<CallRecord> callLog()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    return s.log();
}

QStringList callLogLines(const QString &call)
{
    QStringList lines;
    // callLog() takes the lock and returns a copy, so the lines are formatted without holding the
    // rig.
    for (const CallRecord &r : callLog())
        if (call.isEmpty() || r.call == call)
            lines << r.line();
    return lines;
}

int callCount(const QString &call)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    // Counted apart from the log records, so the number stays right when the log limit has
    // discarded some of them.
    return s.count(call);
}

void clearCallLog()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.clearLog();
}

void setCallLogLimit(int records)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    s.setLogLimit(records);
}

CrateSyncState crateSyncState(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    CrateSyncState st;
    const Crate *c = s.findCrate(serial);
    // An unknown crate gives the default state, which looks the same as a crate that was not
    // configured.
    if (!c)
        return st;
    st.configured = c->configured;
    std::copy(c->config.begin(), c->config.end(), st.config);
    st.armedStartSource = c->armedStart;
    st.secondRunning = c->secondRunning;
    st.secondSource = c->secondSource;
    // One word carries both counters, START in the upper 16 bits and SECOND in the lower:
    // 0x00030005 is 3 starts and 5 seconds.
    const quint32 counters = c->counters(s.now(), nullptr);
    st.startCount = quint16(counters >> 16);
    st.secondCount = quint16(counters & 0xFFFF);
    return st;
}

int openConnectionCount()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    return s.openCount();
}

int waitingReceives()
{
    State &s = State::instance();
    Lock lock(s.mutex);
    return s.waitingReceives();
}

qint64 serverParameter(const QString &server, int id)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const Server *srv = s.serverByKey(server);
    if (!srv)
        return -1;
    const auto it = srv->params.find(id);
    // A parameter that was set to -1 cannot be told from one that was not set.
    return it == srv->params.end() ? -1 : it->second;
}

bool moduleRunning(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const Module *m = s.findModule(crateSerial, slot);
    return m && m->running;
}

QVector<quint32> sentWords(const QString &crateSerial, int slot)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    const Module *m = s.findModule(crateSerial, slot);
    // Copied under the lock, so the result does not change when the module sends more.
    return m ? QVector<quint32>(m->sent.begin(), m->sent.end()) : QVector<quint32>();
}

} // namespace HwSim
