/*
 * Holds the simulated rig and carries out library calls on it: the tree of servers, crates and
 * modules, the clock, the open connections, faults, the call log and the error texts. A library
 * call works through a Call, which keeps the State mutex locked for its lifetime except while it
 * waits or sleeps. Connections are found by the id stored in the channel's handle, and point into
 * the tree with plain pointers, so they must be lost before what they point to is destroyed. After
 * any wait the lock has been released in between, so connections and rig objects have to be looked
 * up again.
 */
#include "platform/hwsim/hwsimstate.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/z780/hwsimz780device.h"
#include "platform/hwsim/mbx/mbx310api.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextCodec>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <time.h>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside HwSim. The
// static local makes the registration run once, even with several threads.
static void initHwSimResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(hwsim);
        return true;
    }();
    Q_UNUSED(done);
}

namespace HwSim {

namespace {

struct ErrorText
{
    int code;
    const char *utf8;
};

const ErrorText kErrorTexts[] = {
    {MBX_OK, "Нет ошибки"},
    {MBX_ERR_FAILED, "Ошибка выполнения операции"},
    {MBX_ERR_PARAM, "Неверный параметр"},
    {MBX_ERR_NOT_OPEN, "Соединение не открыто"},
    {MBX_ERR_NO_SERVER, "Сервер mbxd недоступен"},
    {MBX_ERR_NO_CRATE, "Крейт не найден"},
    {MBX_ERR_NO_MODULE, "Модуль в слоте не найден"},
    {MBX_ERR_TIMEOUT, "Превышено время ожидания ответа"},
    {MBX_ERR_BUSY, "Модуль занят другим соединением"},
    {MBX_ERR_NOT_SUPPORTED, "Операция не поддерживается"},
    {MBX_ERR_CONN_LOST, "Соединение с сервером потеряно"},
    {MBX_ERR_OVERFLOW, "Переполнение буфера приёма модуля"},
    {MBX_ERR_STATE, "Операция недопустима в текущем состоянии"},
    {MBX310_ERR_NO_CHANNELS, "Неверная таблица логических каналов"},
    {MBX310_ERR_RATE, "Неверные параметры частоты АЦП"},
    {MBX310_ERR_DATA, "Нарушен порядок отсчётов в данных"},
};

} // namespace

bool parseAddress(const QString &text, quint32 *address)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 a = 0;
    for (const QString &p : parts) {
        bool ok = false;
        const uint n = p.toUInt(&ok);
        if (!ok || n > 255 || p.isEmpty() || p.size() > 3)
            return false;
        a = (a << 8) | n;
    }
    *address = a;
    return true;
}

namespace {

bool parseVersion(const QString &text, quint32 *version)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 v = 0;
    for (const QString &p : parts) {
        bool ok = false;
        const uint n = p.toUInt(&ok);
        if (!ok || n > 255)
            return false;
        v = (v << 8) | n;
    }
    *version = v;
    return true;
}

} // namespace

// Crate --------------------------------------------------------------------------------------------

int Crate::defaultSlotCount(int type)
{
    switch (type) {
    case 31:
        return 2;
    case 40:
    case 41:
    case 21:
        return 1;
    default:
        return 16;
    }
}

bool Crate::generatesMarks() const
{
    return type != 10 && type != 21;
}

int Crate::physicalSlots() const
{
    // The reported slot count may be larger than the module array, so code that indexes modules
    // uses this limited value.
    return std::max(0, std::min(slotCount, int(MBX_MAX_SLOTS)));
}

// Gives the mark counters at time t, START in the upper half and SECOND in the lower, and through
// next the first later time at which they change, or kNever. The binary searches need both event
// lists in ascending time order.
quint32 Crate::counters(qint64 t, qint64 *next) const
{
    qint64 nextChange = kNever;
    // upper_bound steps past events at exactly t, so a mark counts from its own moment on.
    const auto s = std::upper_bound(startEvents.begin(), startEvents.end(), t);
    quint64 start = quint64(s - startEvents.begin());
    if (s != startEvents.end())
        nextChange = std::min(nextChange, *s);
    const auto e = std::upper_bound(secondEvents.begin(), secondEvents.end(), t);
    quint64 second = quint64(e - secondEvents.begin());
    if (e != secondEvents.end())
        nextChange = std::min(nextChange, *e);
    // A periodic timer marks every whole second after its start, up to its end.
    for (const Timer &tm : secondTimers) {
        qint64 ticks = 0;
        if (t >= tm.begin) {
            // Measured in units of kSecondNs, a timer from 0 to 5 has 2 ticks at t = 2.5 and its
            // next one at 3. For a timer that ended at 2.5, t = 4 still gives 2 ticks and no next
            // one.
            ticks = (std::min(t, tm.end) - tm.begin) / kSecondNs;
            second += quint64(ticks);
        }
        if (tm.end - tm.begin >= (ticks + 1) * kSecondNs) {
            const qint64 tick = tm.begin + (ticks + 1) * kSecondNs;
            if (tick > t)
                nextChange = std::min(nextChange, tick);
        }
    }
    if (next)
        *next = nextChange;
    // Each counter wraps at 65536 without touching the other: 3 starts and 65537 seconds give
    // 0x00030001.
    return quint32((start & 0xFFFF) << 16) | quint32(second & 0xFFFF);
}

void Crate::edge(qint64 now, int source)
{
    // START fires once per arming, SECOND on each matching edge while it runs. One edge can do
    // both when the two wait for the same source.
    if (armedStart == source) {
        startEvents.push_back(now);
        armedStart = 0;
        // Changes with each added event, so counter values worked out earlier can be recognised as
        // outdated.
        ++epoch;
    }
    if (secondRunning && secondSource == source) {
        secondEvents.push_back(now);
        ++epoch;
    }
}

// Server -------------------------------------------------------------------------------------------

QString Server::key() const
{
    // Text form of address and port. Connection paths and fault targets begin with it, so its
    // format has to match theirs.
    return QStringLiteral("%1:%2").arg(addressText(address)).arg(port);
}

Crate *Server::crate(const QString &serial) const
{
    for (const auto &c : crates)
        if (c->serial == serial)
            return c.get();
    return nullptr;
}

quint64 Server::recvBufferWords() const
{
    const auto it = params.find(MBX_PARAM_MODULE_RECV_BUF);
    // A parameter that is missing, zero or negative falls back to 2^20 words.
    return it != params.end() && it->second > 0 ? quint64(it->second) : 1048576u;
}

// State --------------------------------------------------------------------------------------------

State &State::instance()
{
    // Built on first use, which also loads the demo rig. Construction happens before the caller
    // can lock the mutex, and the language makes other threads wait for it.
    static State state;
    return state;
}

State::State()
    : m_codec(QTextCodec::codecForName("Windows-1251"))
    , m_epoch(std::chrono::steady_clock::now())
{
    for (const ErrorText &t : kErrorTexts)
        setErrorText(t.code, QString::fromUtf8(t.utf8));
    // Set after the common texts, so a model's text wins where both define the same code.
    for (const ModelErrorText &t : modelErrorTexts())
        setErrorText(t.code, QString::fromUtf8(t.utf8));
    QString error;
    loadJson(demoRigJson(), &error);
    Q_ASSERT(error.isEmpty());
}

// Fast time is a stored number. Real time is a base plus the steady clock's progress since
// m_epoch, so changes of the system date do not affect it.
qint64 State::now() const
{
    if (m_clock == Clock::Fast)
        return m_fastNow;
    return m_realBase +
           std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_epoch).count();
}

void State::setClock(Clock c)
{
    if (c == m_clock)
        return;
    // Read while the old mode is still in force. Both time bases are then set to it, so simulated
    // time continues from the same value in either mode.
    const qint64 t = now();
    m_clock = c;
    m_fastNow = t;
    m_realBase = t;
    m_epoch = std::chrono::steady_clock::now();
    // Waiting threads must work out their remaining time again under the new clock.
    cv.notify_all();
}

void State::advance(qint64 ns)
{
    // Simulated time does not run backwards through this call; zero and negative steps are
    // ignored.
    if (ns <= 0)
        return;
    if (m_clock == Clock::Fast)
        m_fastNow += ns;
    else
        m_realBase += ns;
    cv.notify_all();
}

// Waits once, towards time t. In Fast mode it moves the clock to t, or leaves it when t has
// passed, and returns at once. In RealTime mode it releases the lock and may return early on any
// notification, so callers check their condition again in a loop.
void State::waitUntil(std::unique_lock<std::mutex> &lock, qint64 t)
{
    if (m_clock == Clock::Fast) {
        m_fastNow = std::max(m_fastNow, t);
        return;
    }
    const qint64 wait = t - now();
    if (wait > 0)
        cv.wait_for(lock, std::chrono::nanoseconds(wait));
}

void State::waitForData(std::unique_lock<std::mutex> &lock, qint64 t)
{
    // Only a real-time wait blocks; the count changes under the lock, so a reader never sees the moment
    // between two waits of one receive.
    const bool blocks = m_clock == Clock::RealTime && t > now();
    if (blocks)
        ++m_waitingReceives;
    waitUntil(lock, t);
    if (blocks)
        --m_waitingReceives;
}

void State::sleepFor(std::unique_lock<std::mutex> &lock, qint64 ns)
{
    const qint64 until = now() + std::max<qint64>(0, ns);
    while (now() < until) {
        // Read before the wait, as another thread may switch the clock while the lock is released.
        // After a Fast wait the time has already been reached.
        const Clock c = m_clock;
        waitUntil(lock, until);
        if (c == Clock::Fast)
            break;
    }
}

std::unique_ptr<Module> State::parseModule(Crate *crate, const QJsonObject &json, QString *error) const
{
    // A missing or non-numeric slot becomes 0 and fails the range test. The crate's slot count
    // must therefore be set before its modules are parsed.
    const int slot = json.value(QLatin1String("slot")).toInt(0);
    if (slot < 1 || slot > crate->physicalSlots()) {
        *error = QStringLiteral("module: slot %1 out of 1..%2").arg(slot).arg(crate->physicalSlots());
        return nullptr;
    }
    quint16 id = 0;
    // A numeric "id" takes precedence over "type", which is then not looked at.
    if (json.contains(QLatin1String("id"))) {
        const int v = json.value(QLatin1String("id")).toInt(-1);
        if (v <= 0 || v >= 0xFFFF) {
            *error = QStringLiteral("module: bad \"id\"");
            return nullptr;
        }
        id = quint16(v);
    } else {
        const QString type = json.value(QLatin1String("type")).toString();
        id = Module::typeId(type);
        if (!id) {
            *error = QStringLiteral("module: unknown type \"%1\"").arg(type);
            return nullptr;
        }
    }
    std::unique_ptr<Module> m = Module::create(crate, slot, id, json, error);
    if (!m)
        return nullptr;
    m->serial = json.value(QLatin1String("serial")).toString();
    // One byte of the serial field is kept for the terminator. Unlike a crate's serial, a module's
    // may be empty.
    if (!encodable(m->serial, MBX_SERIAL_SIZE - 1)) {
        *error = QStringLiteral("module: serial \"%1\" does not fit 15 Windows-1251 bytes").arg(m->serial);
        return nullptr;
    }
    m->mcuVersion = quint16(json.value(QLatin1String("mcuVersion")).toInt(0x0100));
    m->extClockHz = json.value(QLatin1String("extClockHz")).toDouble(0);
    if (!parseOpenDelay(json, &m->openDelayMs)) {
        *error = QStringLiteral("module: bad \"openDelayMs\"");
        return nullptr;
    }
    return m;
}

// Builds a crate with its modules without adding it to the server. Whether the serial is already
// taken is left to the callers, since only they know the other crates.
std::unique_ptr<Crate> State::parseCrate(Server *server, const QJsonObject &json, QString *error) const
{
    auto c = std::make_unique<Crate>();
    c->server = server;
    c->serial = json.value(QLatin1String("serial")).toString();
    if (c->serial.isEmpty() || !encodable(c->serial, MBX_SERIAL_SIZE - 1)) {
        *error = QStringLiteral("crate: serial \"%1\" empty or longer than 15 Windows-1251 bytes").arg(c->serial);
        return nullptr;
    }
    c->type = json.value(QLatin1String("type")).toInt(30);
    if (c->type < 0 || c->type > 255) {
        *error = QStringLiteral("crate %1: type code out of 0..255").arg(c->serial);
        return nullptr;
    }
    const QString iface = json.value(QLatin1String("interface")).toString(QStringLiteral("usb"));
    if (iface == QLatin1String("usb"))
        c->iface = MBX_IFACE_USB;
    else if (iface == QLatin1String("eth"))
        c->iface = MBX_IFACE_ETH;
    else {
        *error = QStringLiteral("crate %1: interface must be \"usb\" or \"eth\"").arg(c->serial);
        return nullptr;
    }
    c->state = json.value(QLatin1String("state")).toInt(MBX_CRATE_STATE_READY);
    // Without a "slotCount" the number follows from the crate type, so the type has to be read
    // first.
    c->slotCount = json.value(QLatin1String("slotCount")).toInt(Crate::defaultSlotCount(c->type));
    if (c->slotCount < 0 || c->slotCount > 0xFFFF) {
        *error = QStringLiteral("crate %1: bad slot count").arg(c->serial);
        return nullptr;
    }
    c->firmware = json.value(QLatin1String("firmware")).toString(QStringLiteral("1.0.0"));
    c->fpga = json.value(QLatin1String("fpga")).toString(QStringLiteral("1.0"));
    c->bootloader = json.value(QLatin1String("bootloader")).toString(QStringLiteral("1.0"));
    c->boardRev = json.value(QLatin1String("boardRev")).toString(QStringLiteral("A"));
    if (!parseOpenDelay(json, &c->openDelayMs)) {
        *error = QStringLiteral("crate %1: bad \"openDelayMs\"").arg(c->serial);
        return nullptr;
    }
    for (const QString *t : {&c->firmware, &c->fpga, &c->bootloader, &c->boardRev})
        if (!encodable(*t, 31)) {
            *error = QStringLiteral("crate %1: descriptor text too long").arg(c->serial);
            return nullptr;
        }
    for (const QJsonValue &v : json.value(QLatin1String("modules")).toArray()) {
        std::unique_ptr<Module> m = parseModule(c.get(), v.toObject(), error);
        // One bad module rejects the whole crate; the modules parsed so far are freed with it.
        if (!m)
            return nullptr;
        auto &place = c->modules[size_t(m->slot - 1)];
        if (place) {
            *error = QStringLiteral("crate %1: slot %2 given twice").arg(c->serial).arg(m->slot);
            return nullptr;
        }
        place = std::move(m);
    }
    return c;
}

// Parses the whole rig into locals and replaces the running one only when every part was accepted,
// so a failed load leaves the rig, its connections and the clock as they were. The clock mode and
// the error texts also survive a successful load. An object without "servers" is valid and gives a
// rig with none.
bool State::loadJson(const QByteArray &json, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("rig: %1").arg(pe.error != QJsonParseError::NoError ? pe.errorString()
                                                                                    : QStringLiteral("not an object"));
        return false;
    }
    std::vector<std::unique_ptr<Server>> loaded;
    QStringList serials;
    for (const QJsonValue &sv : doc.object().value(QLatin1String("servers")).toArray()) {
        const QJsonObject so = sv.toObject();
        auto srv = std::make_unique<Server>();
        const QString addr = so.value(QLatin1String("address")).toString(QStringLiteral("127.0.0.1"));
        if (!parseAddress(addr, &srv->address)) {
            *error = QStringLiteral("server: bad address \"%1\"").arg(addr);
            return false;
        }
        const int port = so.value(QLatin1String("port")).toInt(MBX_DEFAULT_PORT);
        if (port <= 0 || port > 0xFFFF) {
            *error = QStringLiteral("server %1: bad port").arg(addr);
            return false;
        }
        srv->port = quint16(port);
        const QString version = so.value(QLatin1String("version")).toString(QStringLiteral("2.0.0.0"));
        if (!parseVersion(version, &srv->version)) {
            *error = QStringLiteral("server %1: bad version \"%2\"").arg(addr, version);
            return false;
        }
        srv->online = so.value(QLatin1String("online")).toBool(true);
        for (const auto &other : loaded)
            if (other->key() == srv->key()) {
                *error = QStringLiteral("server %1 given twice").arg(srv->key());
                return false;
            }
        for (const QJsonValue &cv : so.value(QLatin1String("crates")).toArray()) {
            // The crate keeps the plain server pointer. Moving the unique_ptr into the list later
            // does not move the Server itself, so the pointer stays valid.
            std::unique_ptr<Crate> c = parseCrate(srv.get(), cv.toObject(), error);
            if (!c)
                return false;
            // Checked across all servers, because findCrate() returns the first crate with a given
            // serial.
            if (serials.contains(c->serial)) {
                *error = QStringLiteral("crate %1 given twice").arg(c->serial);
                return false;
            }
            serials << c->serial;
            srv->crates.push_back(std::move(c));
        }
        loaded.push_back(std::move(srv));
    }
    std::shared_ptr<Z780Rig> z780 = z780ParseRig(doc.object(), error);
    if (!z780)
        return false;
    // Must precede the replacement of servers: losing a connection stops its module, which has to
    // be alive for that.
    resetConnections();
    servers = std::move(loaded);
    z780InstallRig(std::move(z780));
    m_faults.clear();
    clearLog();
    m_fastNow = 0;
    m_realBase = 0;
    m_epoch = std::chrono::steady_clock::now();
    // Receives blocked on the old rig wake up and find their connection lost.
    cv.notify_all();
    return true;
}

Server *State::server(quint32 address, quint16 port) const
{
    for (const auto &s : servers)
        if (s->address == address && s->port == port)
            return s.get();
    return nullptr;
}

Server *State::serverByKey(const QString &key) const
{
    for (const auto &s : servers)
        if (s->key() == key)
            return s.get();
    return nullptr;
}

Crate *State::findCrate(const QString &serial) const
{
    for (const auto &s : servers)
        if (Crate *c = s->crate(serial))
            return c;
    return nullptr;
}

// Null covers an unknown crate, a slot out of range and an empty slot alike.
Module *State::findModule(const QString &serial, int slot) const
{
    Crate *c = findCrate(serial);
    if (!c || slot < 1 || slot > MBX_MAX_SLOTS)
        return nullptr;
    return c->modules[size_t(slot - 1)].get();
}

Connection *State::connection(const MBX_CHANNEL *ch)
{
    // A null channel and an unknown handle both give null, which Call::use() reports as
    // MBX_ERR_NOT_OPEN.
    return ch ? connectionById(ch->handle) : nullptr;
}

Connection *State::connectionById(quint32 id)
{
    const auto it = m_conns.find(id);
    return it == m_conns.end() ? nullptr : &it->second;
}

quint32 State::open(Connection c)
{
    c.id = m_nextConn++;
    // Id 0 is skipped on wrap-around: it stands for "no connection" in a handle and for "free" in
    // openBy.
    if (!m_nextConn)
        m_nextConn = 1;
    if (c.module)
        c.module->openBy = c.id;
    const quint32 id = c.id;
    m_conns[id] = c;
    return id;
}

void State::close(quint32 id)
{
    const auto it = m_conns.find(id);
    if (it == m_conns.end())
        return;
    // A lost connection has given up its module already, and another connection may hold it by
    // now, so only a live one frees and stops it.
    if (!it->second.lost && it->second.module) {
        it->second.module->openBy = 0;
        it->second.module->stop();
    }
    m_conns.erase(it);
    cv.notify_all();
}

// Marks a connection as lost but keeps its entry, so later calls with its handle get
// MBX_ERR_CONN_LOST rather than MBX_ERR_NOT_OPEN until the holder closes it.
void State::lose(Connection &c)
{
    if (c.lost)
        return;
    c.lost = true;
    if (c.module && c.module->openBy == c.id) {
        c.module->openBy = 0;
        c.module->stop();
    }
    // Cleared because the caller may destroy these objects next.
    c.server = nullptr;
    c.crate = nullptr;
    c.module = nullptr;
    cv.notify_all();
}

int State::loseMatching(const QString &target)
{
    int n = 0;
    for (auto &it : m_conns)
        if (!it.second.lost && targetMatches(it.second.path, target)) {
            // lose() does not erase entries, so the loop's iterator stays valid.
            lose(it.second);
            ++n;
        }
    return n;
}

int State::openCount() const
{
    return int(std::count_if(m_conns.begin(), m_conns.end(), [](const auto &it) { return !it.second.lost; }));
}

void State::resetConnections()
{
    for (auto &it : m_conns)
        lose(it.second);
}

bool State::targetMatches(const QString &path, const QString &target)
{
    if (target.isEmpty())
        return true;
    const auto prefix = [&target](const QString &p) {
        return p == target || (p.startsWith(target) && p.at(target.size()) == QLatin1Char('/'));
    };
    const int slash = path.indexOf(QLatin1Char('/'));
    return prefix(path) || (slash >= 0 && prefix(path.mid(slash + 1)));
}

FaultHit State::matchFault(const char *call, const QString &target)
{
    FaultHit hit;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        if (it->fault.call != QLatin1String(call) || !targetMatches(target, it->fault.target)) {
            ++it;
            continue;
        }
        // Each matching fault counts the call, even when an earlier one has already hit. Of two
        // faults with nth = 1 for the same call, the first hits call 1 and is erased; the second
        // has seen 1 by then and hits call 2.
        ++it->seen;
        if (it->seen >= it->fault.nth && !hit.hit) {
            hit.hit = true;
            hit.fault = it->fault;
            if (!it->fault.repeat) {
                it = m_faults.erase(it);
                continue;
            }
        }
        ++it;
    }
    return hit;
}

int State::addFault(const Fault &f)
{
    // The text replaces the code's entry for good; removing the fault does not bring the old text
    // back.
    if (f.kind == FaultKind::Error && !f.text.isEmpty())
        setErrorText(f.code, f.text);
    m_faults.push_back({m_nextFault, f, 0});
    return m_nextFault++;
}

void State::removeFault(int id)
{
    m_faults.erase(std::remove_if(m_faults.begin(), m_faults.end(), [id](const FaultEntry &e) { return e.id == id; }),
                   m_faults.end());
}

void State::record(const char *call, const QString &target, const QString &args, int result)
{
    const QString name = QString::fromLatin1(call);
    // Counted before the limit is looked at, so count() works even with logging turned off by a
    // limit of 0.
    ++m_counts[name];
    if (m_logLimit <= 0)
        return;
    CallRecord r;
    r.call = name;
    r.target = target;
    r.args = args;
    r.result = result;
    r.timeNs = now();
    m_log.push_back(std::move(r));
    // The oldest records go first.
    while (int(m_log.size()) > m_logLimit)
        m_log.pop_front();
}

int State::count(const QString &call) const
{
    const auto it = m_counts.find(call);
    return it == m_counts.end() ? 0 : it->second;
}

void State::clearLog()
{
    m_log.clear();
    m_counts.clear();
}

void State::setLogLimit(int n)
{
    m_logLimit = std::max(0, n);
    while (int(m_log.size()) > m_logLimit)
        m_log.pop_front();
}

// Returns the Windows-1251 text of a code. The pointer leads into m_textPool, from which neither
// this method nor setErrorText() removes anything, so a caller's pointer outlives a later change
// of the text. An unknown code gets a generic text with its number.
const char *State::errorString(int code)
{
    const auto it = m_texts.find(code);
    if (it != m_texts.end())
        return it->second;
    const QByteArray text = encode(QString::fromUtf8("Неизвестная ошибка (код %1)").arg(code));
    return m_textPool.insert(std::string(text.constData(), size_t(text.size()))).first->c_str();
}

void State::setErrorText(int code, const QString &text)
{
    const QByteArray bytes = encode(text);
    m_texts[code] = m_textPool.insert(std::string(bytes.constData(), size_t(bytes.size()))).first->c_str();
}

QByteArray State::encode(const QString &text) const
{
    return m_codec->fromUnicode(text);
}

QString State::decode(const char *text, int maxLen) const
{
    if (!text)
        return QString();
    int n = 0;
    // Stops at maxLen, so a fixed-size field that is full and has no terminator is not read past
    // its end.
    while (n < maxLen && text[n])
        ++n;
    return m_codec->toUnicode(text, n);
}

bool State::encodable(const QString &text, int maxBytes) const
{
    // canEncode() comes first because fromUnicode() would put a substitute for characters outside
    // the code page, and the size alone would not show it.
    return m_codec->canEncode(text) && encode(text).size() <= maxBytes;
}

// Call ---------------------------------------------------------------------------------------------

namespace {
std::atomic<bool> callCpuCounting{false};
std::atomic<qint64> callCpuNs{0};

// CPU time of the calling thread, so time spent blocked in a wait does not count.
qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

void setCallCpuCounting(bool on)
{
    // Zeroed when switching off as well, so callCpuSeconds() has to be read before that.
    callCpuNs.store(0);
    callCpuCounting.store(on);
}

double callCpuSeconds()
{
    return double(callCpuNs.load()) * 1e-9;
}

// Takes the State mutex for the whole call. A start value of -1 means counting was off at that
// point; such a call adds nothing, even if counting is turned on before it ends.
Call::Call(const char *name)
    : cpuStartNs(callCpuCounting.load(std::memory_order_relaxed) ? threadCpuNs() : -1)
    , s(State::instance())
    , lock(s.mutex)
    , name(name)
{}

Call::~Call()
{
    if (cpuStartNs >= 0)
        callCpuNs.fetch_add(threadCpuNs() - cpuStartNs, std::memory_order_relaxed);
}

// Applies the fault chosen for this call. True means the call ends now with *code. Partial and
// OversizeCount return false, as the functions they concern apply them to their own counts.
bool Call::failed(int *code, Connection *c, int ownTimeoutMs, bool transfer)
{
    if (!fault.hit)
        return false;
    switch (fault.fault.kind) {
    case FaultKind::Error:
        // Code 0 is success: a transfer moves nothing, any other call runs as usual and fills its outputs.
        if (fault.fault.code == 0 && !transfer)
            return false;
        *code = fault.fault.code;
        return true;
    case FaultKind::Timeout:
        // The fault's delay, when not negative, replaces the call's own time-out. In Fast mode
        // this only moves the simulated time.
        s.sleepFor(lock, qint64(fault.fault.delayMs >= 0 ? fault.fault.delayMs : ownTimeoutMs) * 1000000);
        *code = transfer ? 0 : MBX_ERR_TIMEOUT;
        return true;
    case FaultKind::ConnectionLost:
        if (c)
            s.lose(*c);
        *code = MBX_ERR_CONN_LOST;
        return true;
    case FaultKind::Partial:
    case FaultKind::OversizeCount:
        break;
    }
    return false;
}

int Call::use(const MBX_CHANNEL *ch, Connection **c, const QString &suffix)
{
    *c = s.connection(ch);
    // Filled in before check() and before the error returns, so a call on a lost connection still
    // carries its target.
    if (*c)
        target = (*c)->path + suffix;
    check();
    if (!*c)
        return MBX_ERR_NOT_OPEN;
    if ((*c)->lost)
        return MBX_ERR_CONN_LOST;
    return 0;
}

// Common start of the data transfers. True means the transfer ends here with *code, which need not
// be an error: a time-out fault gives 0 words. Connection errors come first, then bad arguments,
// then an injected fault.
bool Call::stopsTransfer(const MBX_CHANNEL *ch, Connection **c, int count, const void *words, int timeoutMs, int *code)
{
    *code = use(ch, c);
    if (*code)
        return true;
    // A null buffer is accepted for a count of 0. Crate control connections carry no module data
    // and are refused.
    if ((*c)->kind != Connection::ModuleData || count < 0 || (count > 0 && !words) || timeoutMs < 0) {
        *code = MBX_ERR_PARAM;
        return true;
    }
    return failed(code, *c, timeoutMs, true);
}

// Returns the words received, which may be fewer than count once the time-out has passed, or a
// negative-style error code through call.ret(). Each round looks at the module again and then
// sleeps until the wanted words are due or the deadline comes, whichever is earlier.
int receiveWords(Call &call, const MBX_CHANNEL *ch, quint32 *words, quint32 *time, int count, int timeoutMs)
{
    State &s = call.s;
    call.args = QStringLiteral("count=%1 timeout=%2%3").arg(count).arg(timeoutMs).arg(time ? QStringLiteral(" time") : QString());
    Connection *c = nullptr;
    int code = 0;
    if (call.stopsTransfer(ch, &c, count, words, timeoutMs, &code))
        return call.ret(code);
    quint64 want = quint64(count);
    if (call.fault.hit && call.fault.fault.kind == FaultKind::Partial)
        want = std::min<quint64>(want, quint64(std::max(0, call.fault.fault.words)));
    // The id is kept rather than the pointer, because another thread may close the connection
    // while the wait releases the lock.
    const quint32 id = c->id;
    const qint64 deadline = s.now() + qint64(timeoutMs) * 1000000;
    quint64 avail = 0;
    for (bool waited = false;; waited = true) {
        c = s.connectionById(id);
        if (!c)
            return call.ret(MBX_ERR_NOT_OPEN);
        if (c->lost)
            return call.ret(MBX_ERR_CONN_LOST);
        Module *m = c->module;
        const qint64 now = s.now();
        const quint64 acc = m->accrued(now);
        // The server buffer holds what came before the receive; while it waits it takes the words as they come.
        if (!waited && m->running && acc - m->consumed > m->bufferWords)
            m->overflow = true;
        if (m->overflow)
            return call.ret(MBX_ERR_OVERFLOW);
        avail = acc - m->consumed;
        if (avail >= want || now >= deadline)
            break;
        // timeForWords() gives INT64_MAX when no word will come; the deadline then limits the
        // wait.
        s.waitForData(call.lock, std::min(deadline, m->timeForWords(m->consumed + want)));
    }
    const int n = int(std::min(avail, want));
    c->module->read(words, time, n);
    return call.ret(n);
}

QString addressText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// Clears the whole field and copies at most size - 1 bytes, so the text is always terminated and
// longer text is cut. The size must be at least 1.
void putText(char *dest, size_t size, const QByteArray &text)
{
    std::memset(dest, 0, size);
    std::memcpy(dest, text.constData(), std::min(size_t(text.size()), size - 1));
}

// Bytes 0x0A and 0xFF give "0a,ff"; n = 0 gives an empty string.
QString hexBytes(const quint8 *data, int n)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QStringLiteral("%1").arg(data[i], 2, 16, QLatin1Char('0'));
    }
    return s;
}

QByteArray demoRigJson()
{
    // The resource has to be registered before the path below can be opened. Should the open fail,
    // the empty result is refused by loadJson() as not being an object.
    initHwSimResources();
    QFile f(QStringLiteral(":/hwsim/demo-rig.json"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace HwSim

namespace HwSim {

// Opens a crate (slot 0) or a module and fills the channel. The target is set before the arguments
// are checked, so a refused open carries it too.
int openOnRecord(Call &call, MBX_CHANNEL *ch, quint32 address, quint16 port, int iface, const char *serial, int slot,
                 quint16 moduleId)
{
    State &s = call.s;
    const QString serialText = s.decode(serial, MBX_SERIAL_SIZE);
    call.target = QStringLiteral("%1:%2/%3").arg(addressText(address)).arg(port).arg(serialText);
    if (slot)
        call.target += QStringLiteral("/%1").arg(slot);
    call.check();
    if (!ch || !serial)
        return MBX_ERR_PARAM;
    // A channel whose connection is still alive must be closed first. One that was lost may be
    // reused directly, and its old entry is cleaned up here.
    if (Connection *old = s.connection(ch)) {
        if (!old->lost)
            return MBX_ERR_STATE;
        s.close(old->id);
        ch->handle = 0;
    }
    int code = 0;
    if (call.failed(&code))
        return code;
    // The open's own delay runs without the lock; the rig is looked at again afterwards.
    for (bool delayed = false;; delayed = true) {
        Server *srv = s.server(address, port);
        if (!srv || !srv->online)
            return MBX_ERR_NO_SERVER;
        Crate *crate = srv->crate(serialText);
        if (!crate || (iface != MBX_IFACE_ANY && iface != crate->iface))
            return MBX_ERR_NO_CRATE;
        if (crate->state != MBX_CRATE_STATE_READY)
            return MBX_ERR_STATE;
        Module *m = nullptr;
        if (slot) {
            if (slot < 1 || slot > crate->physicalSlots())
                return MBX_ERR_PARAM;
            m = crate->modules[size_t(slot - 1)].get();
            if (!m || m->id != moduleId)
                return MBX_ERR_NO_MODULE;
            if (m->openBy)
                return MBX_ERR_BUSY;
        }
        const int delayMs = m ? m->openDelayMs : crate->openDelayMs;
        if (!delayed && delayMs > 0) {
            // The continue runs the loop's step, which sets delayed, so the second round repeats
            // all checks but does not sleep again. Of two opens that waited for the same module,
            // the later one then finds it held and gets MBX_ERR_BUSY.
            sleepUnlocked(call, delayMs);
            continue;
        }
        Connection c;
        c.server = srv;
        c.crate = crate;
        c.path = call.target;
        if (m) {
            // Each open starts from the module's power-on state, so settings of an earlier
            // connection do not carry over.
            m->reset();
            c.kind = Connection::ModuleData;
            c.module = m;
        } else {
            c.kind = Connection::CrateControl;
        }
        ch->handle = s.open(c);
        ch->address = address;
        ch->port = port;
        putText(ch->crateSerial, s.encode(serialText));
        return MBX_OK;
    }
}

// Sleeps in wall-clock time with the rig unlocked, in either clock mode. Pointers to rig objects
// taken before the call may be stale afterwards.
void sleepUnlocked(Call &call, int ms)
{
    call.lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    call.lock.lock();
}

bool parseOpenDelay(const QJsonObject &json, int *ms)
{
    const QJsonValue v = json.value(QLatin1String("openDelayMs"));
    *ms = v.isUndefined() ? 0 : v.toInt(-1);
    return *ms >= 0;
}

} // namespace HwSim
