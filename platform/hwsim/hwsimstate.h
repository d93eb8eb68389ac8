#ifndef HWSIMSTATE_H
#define HWSIMSTATE_H

// Inner state of the simulated rig, shared by the library entry points and the control API.

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class QTextCodec;

namespace HwSim {

constexpr qint64 kSecondNs = 1000000000;
constexpr qint64 kNever = std::numeric_limits<qint64>::max();

class Server;

class Crate
{
public:
    Server *server = nullptr;
    QString serial;
    int type = 30;
    int iface = MBX_IFACE_USB;
    int state = MBX_CRATE_STATE_READY;
    int slotCount = 16; // reported; slots beyond MBX_MAX_SLOTS do not exist
    QString firmware, fpga, bootloader, boardRev;
    int openDelayMs = 0; // wall-clock time an open of the crate control connection takes
    std::array<std::unique_ptr<Module>, MBX_MAX_SLOTS> modules;

    // Synchronisation.
    bool configured = false;
    std::array<quint16, 7> config = {};
    int armedStart = 0;
    bool secondRunning = false;
    int secondSource = 0;
    std::vector<qint64> startEvents;
    std::vector<qint64> secondEvents;
    struct Timer
    {
        qint64 begin;
        qint64 end;
    };
    std::vector<Timer> secondTimers;
    quint64 epoch = 0; // changes whenever the mark history changes

    static int defaultSlotCount(int type);
    bool generatesMarks() const;
    int physicalSlots() const;
    // START counter in the upper, SECOND counter in the lower half, at time t; next: the next time
    // either changes (kNever when none is known).
    quint32 counters(qint64 t, qint64 *next) const;
    void edge(qint64 now, int source);
};

class Server
{
public:
    quint32 address = 0x7F000001;
    quint16 port = MBX_DEFAULT_PORT;
    quint32 version = 0x02000000;
    bool online = true;
    std::vector<std::unique_ptr<Crate>> crates;
    std::map<int, qint64> params;

    QString key() const;
    Crate *crate(const QString &serial) const;
    quint64 recvBufferWords() const;
};

struct Connection
{
    enum Kind { Service, CrateControl, ModuleData };
    quint32 id = 0;
    Kind kind = Service;
    Server *server = nullptr;
    Crate *crate = nullptr;
    Module *module = nullptr;
    QString path; // "address:port[/serial[/slot]]"
    bool lost = false;
};

struct FaultHit
{
    bool hit = false;
    Fault fault;
};

class State
{
public:
    static State &instance();

    std::mutex mutex;
    std::condition_variable cv;

    // Everything below is used under the mutex.

    qint64 now() const;
    void setClock(Clock c);
    Clock clock() const { return m_clock; }
    void advance(qint64 ns);
    // Waits (RealTime) or moves the clock (Fast) up to simulated time t; may return early on a
    // notification.
    void waitUntil(std::unique_lock<std::mutex> &lock, qint64 t);
    void sleepFor(std::unique_lock<std::mutex> &lock, qint64 ns);
    // waitUntil for a receive that waits for its data: counted in waitingReceives() while it blocks.
    void waitForData(std::unique_lock<std::mutex> &lock, qint64 t);
    int waitingReceives() const { return m_waitingReceives; }

    bool loadJson(const QByteArray &json, QString *error);
    std::unique_ptr<Crate> parseCrate(Server *server, const QJsonObject &json, QString *error) const;
    std::unique_ptr<Module> parseModule(Crate *crate, const QJsonObject &json, QString *error) const;
    Server *server(quint32 address, quint16 port) const;
    Server *serverByKey(const QString &key) const;
    Crate *findCrate(const QString &serial) const;
    Module *findModule(const QString &serial, int slot) const;

    Connection *connection(const MBX_CHANNEL *ch);
    Connection *connectionById(quint32 id);
    quint32 open(Connection c);
    void close(quint32 id);
    void lose(Connection &c);
    int loseMatching(const QString &target);
    int openCount() const;

    FaultHit matchFault(const char *call, const QString &target);
    int addFault(const Fault &f);
    void removeFault(int id);
    void clearFaults() { m_faults.clear(); }
    static bool targetMatches(const QString &path, const QString &target);

    void record(const char *call, const QString &target, const QString &args, int result);
    QVector<CallRecord> log() const { return QVector<CallRecord>(m_log.begin(), m_log.end()); }
    int count(const QString &call) const;
    void clearLog();
    void setLogLimit(int n);

    const char *errorString(int code);
    void setErrorText(int code, const QString &text);

    // Windows-1251 texts.
    QByteArray encode(const QString &text) const;
    QString decode(const char *text, int maxLen) const;
    bool encodable(const QString &text, int maxBytes) const;

    std::vector<std::unique_ptr<Server>> servers;

private:
    State();
    void resetConnections();

    QTextCodec *m_codec;
    Clock m_clock = Clock::RealTime;
    qint64 m_fastNow = 0;
    qint64 m_realBase = 0;
    int m_waitingReceives = 0;
    std::chrono::steady_clock::time_point m_epoch;

    std::map<quint32, Connection> m_conns;
    quint32 m_nextConn = 1;

    struct FaultEntry
    {
        int id;
        Fault fault;
        int seen;
    };
    std::vector<FaultEntry> m_faults;
    int m_nextFault = 1;

    std::deque<CallRecord> m_log;
    int m_logLimit = 20000;
    std::map<QString, int> m_counts;

    std::map<int, const char *> m_texts;
    std::set<std::string> m_textPool; // texts handed out stay valid for the whole run
};

// One library call: holds the lock, then records the call with its result.
class Call
{
public:
    explicit Call(const char *name);
    ~Call();
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    qint64 cpuStartNs; // the thread's CPU clock at the start, -1 when not counted
    State &s;
    std::unique_lock<std::mutex> lock;
    const char *name;
    QString target;
    QString args;
    FaultHit fault;

    // Matches the faults once target is known.
    void check() { fault = s.matchFault(name, target); }
    int ret(int code)
    {
        s.record(name, target, args, code);
        return code;
    }
    // Applies an Error, Timeout or ConnectionLost hit; true when the call must return *code.
    bool failed(int *code, Connection *c = nullptr, int ownTimeoutMs = 0, bool transfer = false);
    // Resolves the record's connection and sets the target (its path plus suffix); 0 when usable,
    // else the code to return.
    int use(const MBX_CHANNEL *ch, Connection **c, const QString &suffix = QString());
    // use() for a transfer of count words on a module data connection, then checks the arguments and applies a
    // failure hit; true when the call must return *code (0 words after a time-out hit).
    bool stopsTransfer(const MBX_CHANNEL *ch, Connection **c, int count, const void *words, int timeoutMs, int *code);
};

// Waits ms of wall-clock time with the call's lock released (an open that takes its time); whatever the rig
// holds may have changed when it returns.
void sleepUnlocked(Call &call, int ms);
// Reads a rig file's "openDelayMs" (0 when absent); false when it is negative or not a number.
bool parseOpenDelay(const QJsonObject &json, int *ms);

// Opens a crate control or module data connection on the record (slot 0: the crate).
int openOnRecord(Call &call, MBX_CHANNEL *ch, quint32 address, quint16 port, int iface, const char *serial, int slot,
                 quint16 moduleId);
// Module data transfers shared by the libraries.
int receiveWords(Call &call, const MBX_CHANNEL *ch, quint32 *words, quint32 *time, int count, int timeoutMs);

QString addressText(quint32 address);
// "a.b.c.d" in host order; false for anything else.
bool parseAddress(const QString &text, quint32 *address);
QString hexBytes(const quint8 *data, int n);

// text into a zero-terminated field of size bytes, cut to size - 1, the rest zero.
void putText(char *dest, size_t size, const QByteArray &text);
template <size_t N> void putText(char (&dest)[N], const QByteArray &text)
{
    putText(dest, N, text);
}

} // namespace HwSim

#endif // HWSIMSTATE_H
