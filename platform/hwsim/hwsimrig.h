#ifndef HWSIMRIG_H
#define HWSIMRIG_H

// Control of the simulated rig behind mbxapi and the module libraries: rig loading, clock, topology
// changes, input edges, fault injection and the call log. Every function is thread-safe.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace HwSim {

// Rig. Loading replaces the whole rig: open connections are lost, faults and the call log are
// cleared, simulated time restarts at 0. The demo rig is loaded on first use.
void useDemoRig();
bool loadRigFile(const QString &path, QString *error = nullptr);
bool loadRigJson(const QByteArray &json, QString *error = nullptr);
QByteArray demoRigJson();

// Clock. RealTime: data accrue with the wall clock and receives block up to their time-out.
// Fast: time moves only when asked; a receive advances it to the moment its words are there (at
// most its time-out) without waiting.
enum class Clock { RealTime, Fast };
void setClock(Clock clock);
Clock clock();
qint64 nowNs();
void advanceNs(qint64 ns);
inline void advanceMs(qint64 ms)
{
    advanceNs(ms * 1000000);
}

// Topology. A server is named "address:port", a crate by its serial, a module by crate serial and
// slot (1-based). Objects are given in the rig file's JSON form.
bool setServerOnline(const QString &server, bool online);
bool addCrate(const QString &server, const QJsonObject &crate, QString *error = nullptr);
bool removeCrate(const QString &serial);
bool setCrateState(const QString &serial, int state);
bool setCrateSlotCount(const QString &serial, int reported);
// Wall-clock time every later open of a crate ("serial") or module ("serial/slot") takes, also in Clock::Fast;
// the rig file's "openDelayMs". Opens wait without holding the rig, so opens of different objects overlap.
bool setOpenDelay(const QString &target, int ms);
bool addModule(const QString &crateSerial, const QJsonObject &module, QString *error = nullptr);
bool removeModule(const QString &crateSerial, int slot);
bool setModuleId(const QString &crateSerial, int slot, quint16 id);
bool setChannelSignal(const QString &crateSerial, int slot, int channel, const QJsonObject &signal,
                      QString *error = nullptr);

// Input edges: a crate's DIGIN1 / DIGIN2 (fires armed START marks and edge-driven SECOND marks),
// and a module's external start input.
bool digitalInputEdge(const QString &crateSerial, int input, bool rising);
bool moduleStartEdge(const QString &crateSerial, int slot, bool rising);

// Faults. A fault matches calls by library function name ("MBX_Recv", "MBX310_Open"...) and
// optionally by target ("address:port", "crate serial" or "crate serial/slot"; a crate target also
// matches its modules). It hits the nth matching call after injection, and every later one when
// repeat is set.
enum class FaultKind {
    Error,          // the call returns code (text, when given, becomes the code's error text)
    Timeout,        // the call waits delayMs (or its own time-out) and returns MBX_ERR_TIMEOUT, transfers 0 words
    ConnectionLost, // the call's connection is lost: MBX_ERR_CONN_LOST
    Partial,        // a transfer moves at most words words
    OversizeCount,  // counts reported by MBX_GetCratesEx / MBX_GetCrateStatistic grow by extra
};
struct Fault
{
    QString call;
    FaultKind kind = FaultKind::Error;
    int code = -1;
    QString text;
    int nth = 1;
    bool repeat = false;
    QString target;
    int words = 0;
    int extra = 0;
    int delayMs = -1;
};
int injectFault(const Fault &fault);
void removeFault(int id);
void clearFaults();
void setErrorText(int code, const QString &text);
// Drops every open connection to a server, crate or module now; blocked receives return
// MBX_ERR_CONN_LOST. The objects stay, so a later open works.
int loseConnections(const QString &target);

// Call log of every library call.
struct CallRecord
{
    QString call;
    QString target;
    QString args;
    int result = 0;
    qint64 timeNs = 0;
    QString line() const; // "call target args -> result"
};
QVector<CallRecord> callLog();
QStringList callLogLines(const QString &call = QString());
int callCount(const QString &call);
void clearCallLog();
void setCallLogLimit(int records);
// CPU time the calling threads spent inside library calls (generating and handing over the rig's data), summed
// while counting is on; off by default, as it reads a thread clock twice per call. Turning it on restarts the sum.
void setCallCpuCounting(bool on);
double callCpuSeconds();

// Inspection.
struct CrateSyncState
{
    bool configured = false;
    quint16 config[7] = {};
    int armedStartSource = 0; // waiting for this DIGIN edge source, 0 none
    bool secondRunning = false;
    int secondSource = 0;
    quint16 startCount = 0; // counters at the current time
    quint16 secondCount = 0;
};
CrateSyncState crateSyncState(const QString &serial);
int openConnectionCount();                             // open and not lost
// Receives of the crate libraries (every module's Recv, MBX380 frame waits included) blocked now waiting for
// their data; only a RealTime clock blocks. A test waits on it (QTRY_COMPARE) before it acts on a blocked receiver.
int waitingReceives();
qint64 serverParameter(const QString &server, int id); // -1 when never set
bool moduleRunning(const QString &crateSerial, int slot);
QVector<quint32> sentWords(const QString &crateSerial, int slot);

// The TEDS image an SP40 holds (basic TEDS, then actual sensitivity and output resistances at 10 and 2.86 mA).
QByteArray sp40TedsImage(int manufacturer, int model, quint32 serial, double sensitivity, double r10, double r286);

} // namespace HwSim

#endif // HWSIMRIG_H
