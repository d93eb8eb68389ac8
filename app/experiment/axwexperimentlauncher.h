#ifndef AXWEXPERIMENTLAUNCHER_H
#define AXWEXPERIMENTLAUNCHER_H

#include "hl/exec/views/hlexecsessioninfo.h"

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <climits>

class AXWExperimentConfig;
class AXWExperimentExecScheme;
class HLDataviewExecUI;
class HLErrorStdTracker;

// Runs the life of an experiment's scheme on a thread of its own ("axw-launcher"): creation, device
// initialisation, the start in phases, the stop and the cleanup. The GUI thread constructs it, calls setup and
// the request slots, and deletes it once its thread has ended; everything else runs on the launcher's thread.
// Requests and reports are queued signals.
class AXWExperimentLauncher : public QObject
{
    Q_OBJECT
public:
    enum State {
        Initializing = 1,
        Ready = 2,
        Starting = 3,
        Started = 4,
        Running = 5,
        Stopping = 6,
        Stopped = 7,
        InitFailed = 8,
    };

    AXWExperimentLauncher();
    ~AXWExperimentLauncher() override;

    // Once, from the GUI thread, right after construction: starts the thread and the initialisation.
    // config and ui outlive the launcher's thread.
    void setup(const QSharedPointer<AXWExperimentConfig> &config, HLDataviewExecUI *ui);
    // Waits for the launcher's thread to end; true when it has ended.
    bool waitThread(unsigned long ms = ULONG_MAX);

    // The last state set on the launcher's thread (0 before the first initialisation); any thread.
    int state() const { return m_state.load(); }
    HLErrorStdTracker *errorTracker() const { return m_errorTracker; }
    QThread *thread() { return &m_thread; }
    // The scheme on the launcher's thread; null when none exists.
    AXWExperimentExecScheme *scheme() const { return m_scheme; }

signals:
    void startInitialization();
    void stateChanged(AXWExperimentLauncher::State state);
    void initRequested();
    void cleanupRequested();
    void startRequested(QSharedPointer<HLExecSessionInfo> session);
    void stopRequested();
    void processStarted();
    void processStopped();

public slots:
    // Any thread.
    void cleanupRequest();
    void startRequest(QSharedPointer<HLExecSessionInfo> session);
    void stopRequest();

    // The launcher's thread.
    void initProcess();
    void cleanupProcess();
    void startProcess(QSharedPointer<HLExecSessionInfo> session);
    void stopProcess();
    void finishProcess();

private:
    void setState(State state);
    void deleteScheme();

    std::atomic<int> m_state{0};
    HLDataviewExecUI *m_ui = nullptr;
    AXWExperimentExecScheme *m_scheme = nullptr;
    QSharedPointer<AXWExperimentConfig> m_config;
    QSharedPointer<HLExecSessionInfo> m_session;
    HLErrorStdTracker *m_errorTracker;
    QThread m_thread;
    // Steps running (a wait inside a step handles requests); a cleanup asked meanwhile runs after the outermost.
    int m_busy = 0;
    bool m_cleanupPending = false;
    bool m_finishing = false;
    bool m_ended = false;
};

Q_DECLARE_METATYPE(AXWExperimentLauncher::State)

#endif // AXWEXPERIMENTLAUNCHER_H
