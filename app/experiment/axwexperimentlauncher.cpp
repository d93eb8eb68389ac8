/*
 * Carries an experiment run through device initialisation, start, stop and cleanup as a state
 * machine. The request methods only emit signals, which take the work to the launcher's own
 * thread. There initProcess builds the scheme and readies its devices, startProcess sets them
 * going, and both a requested stop and the scheme's own end pass through finishProcess. Waits
 * inside these steps let further requests in, so the state, a busy count and a few flags decide
 * what is dropped or put off.
 */
#include "app/experiment/axwexperimentlauncher.h"

#include "app/axwexperimentconfig.h"
#include "app/axwlog.h"
#include "app/experiment/axwexperimentexecscheme.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/devices/hlexecinitdevicestask.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
class DevicesInitOpType final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("AXWExperimentLauncher", "Devices configuration");
    }
};

const HLOpTypeDescription *devicesInitOpType()
{
    static const DevicesInitOpType type;
    return &type;
}
} // namespace

// Counts a running step; a cleanup that came while it waited ends the thread once the outermost step returns.
class AXWExperimentLauncherStep
{
public:
    explicit AXWExperimentLauncherStep(AXWExperimentLauncher *launcher, int &busy, bool &cleanupPending)
        : m_launcher(launcher)
        , m_busy(busy)
        , m_cleanupPending(cleanupPending)
    {
        ++m_busy;
    }
    ~AXWExperimentLauncherStep()
    {
        // Steps nest: when startProcess calls initProcess the count is 2, so a cleanup asked
        // during the device wait stays pending at 1 and runs at 0. The count drops first because
        // cleanupProcess puts itself off while it is above 0.
        if (--m_busy == 0 && m_cleanupPending)
            m_launcher->cleanupProcess();
    }

private:
    AXWExperimentLauncher *m_launcher;
    int &m_busy;
    bool &m_cleanupPending;
};

AXWExperimentLauncher::AXWExperimentLauncher()
    : m_errorTracker(new HLErrorStdTracker(this, HLErrorIndication::bgIndication()))
{
    static const bool registered = [] {
        // Queued signals copy their arguments through the meta-type system, so both types are
        // registered before the first request or report; the static makes this happen once per
        // process.
        qRegisterMetaType<AXWExperimentLauncher::State>("AXWExperimentLauncher::State");
        qRegisterMetaType<QSharedPointer<HLExecSessionInfo>>("QSharedPointer<HLExecSessionInfo>");
        return true;
    }();
    Q_UNUSED(registered)
    // The progress of the device initialisation is shown by the GUI thread's indication: made here, in that thread.
    HLOpProgressIndication::instance();
    m_thread.setObjectName(QStringLiteral("axw-launcher"));
}

AXWExperimentLauncher::~AXWExperimentLauncher()
{
    // A launcher that was never set up, or one deleted without its cleanup, still ends its thread.
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
    // The schemes (one may wait for its deferred deletion) go before the configuration they were built from.
    delete m_scheme;
    m_scheme = nullptr;
    qDeleteAll(findChildren<AXWExperimentExecScheme *>(QString(), Qt::FindDirectChildrenOnly));
    m_session.reset();
    m_config.reset();
}

void AXWExperimentLauncher::setup(const QSharedPointer<AXWExperimentConfig> &config, HLDataviewExecUI *ui)
{
    m_config = config;
    m_ui = ui;
    m_thread.start(QThread::HighPriority);
    // Default connections pick the thread when a signal is emitted, so after this move a request
    // from the GUI thread is queued to the launcher's thread.
    moveToThread(&m_thread);
    connect(this, &AXWExperimentLauncher::initRequested, this, &AXWExperimentLauncher::initProcess);
    connect(this, &AXWExperimentLauncher::cleanupRequested, this, &AXWExperimentLauncher::cleanupProcess);
    connect(this, &AXWExperimentLauncher::startRequested, this, &AXWExperimentLauncher::startProcess);
    connect(this, &AXWExperimentLauncher::stopRequested, this, &AXWExperimentLauncher::stopProcess);
    emit initRequested();
}

// With the default limit this returns only once the thread has ended, so cleanupRequest has to
// come first.
bool AXWExperimentLauncher::waitThread(unsigned long ms)
{
    return m_thread.wait(ms);
}

void AXWExperimentLauncher::cleanupRequest()
{
    emit cleanupRequested();
}

void AXWExperimentLauncher::startRequest(QSharedPointer<HLExecSessionInfo> session)
{
    emit startRequested(session);
}

void AXWExperimentLauncher::stopRequest()
{
    emit stopRequested();
}

void AXWExperimentLauncher::setState(State state)
{
    // Setting the same state again emits nothing. A new one is stored before the signal, so
    // state() is already current for its receivers.
    if (m_state.load() == state)
        return;
    m_state.store(state);
    emit stateChanged(state);
}

void AXWExperimentLauncher::deleteScheme()
{
    delete m_scheme;
    m_scheme = nullptr;
}

void AXWExperimentLauncher::initProcess()
{
    if (m_ended)
        return;
    AXWExperimentLauncherStep step(this, m_busy, m_cleanupPending);
    setState(Initializing);
    emit startInitialization();
    deleteScheme();
    m_scheme = new AXWExperimentExecScheme(this, m_config.data(), m_ui, m_errorTracker);
    connect(m_scheme, &HLExecScheme::finishRequested, this, &AXWExperimentLauncher::finishProcess);

    QElapsedTimer timer;
    timer.start();
    auto *task = new HLExecInitDevicesTask(m_scheme->deviceContexts(), m_errorTracker);
    // Told of the finish before the wait is, so it is done with the task when the wait ends.
    HLOpTaskProgressTracker progress(devicesInitOpType(), QStringLiteral("hl_devs_init"), false);
    task->addTracker(&progress);
    HLBgMultiTaskWait wait;
    wait.addTask(task, QStringLiteral("init"));
    HLBgTaskLauncher::instance()->startTask(task, true, QStringLiteral("axw-devices"));
    wait.wait();
    qCDebug(lcAxw) << "init time" << timer.elapsed();

    // A missing status counts as a failure too.
    const std::optional<HLBgTaskStatus> status = wait.taskError(QStringLiteral("init"));
    setState(status && status->error.isSuccess() ? Ready : InitFailed);
}

void AXWExperimentLauncher::startProcess(QSharedPointer<HLExecSessionInfo> session)
{
    if (m_ended || !session)
        return;
    AXWExperimentLauncherStep step(this, m_busy, m_cleanupPending);
    // A scheme serves one run: from Stopped or InitFailed the start first goes through
    // Initializing to Ready with a new scheme, while the first start after a good initialisation
    // uses the one already there.
    if (m_state.load() == Stopped || m_state.load() == InitFailed) {
        deleteScheme();
        initProcess();
    }
    // A cleanup that came during the initialisation ends the thread instead.
    if ((m_state.load() != Ready && m_state.load() != Stopped) || m_cleanupPending || !m_scheme)
        return;
    setState(Starting);
    // Held here because the scheme is given only a raw pointer to the session.
    m_session = session;
    HLExecDeviceCtx::startAll(m_scheme->deviceContexts(), [this] {
        setState(Started);
        emit processStarted();
        m_scheme->start(m_session.data());
    });
    setState(Running);
}

void AXWExperimentLauncher::stopProcess()
{
    // A stop asked in another state, such as Starting or Stopped, is dropped.
    if (m_ended || m_state.load() != Running)
        return;
    AXWExperimentLauncherStep step(this, m_busy, m_cleanupPending);
    setState(Stopping);
    // Runs finishProcess at once: the scheme lives on this thread.
    m_scheme->finishRequest();
}

void AXWExperimentLauncher::finishProcess()
{
    if (m_ended || m_finishing)
        return;
    // Still Running means the scheme ended by itself; stopProcess and cleanupProcess set Stopping
    // before they ask it to finish.
    if (m_state.load() == Running)
        setState(Stopping);
    if (m_state.load() != Stopping || !m_scheme)
        return;
    AXWExperimentLauncherStep step(this, m_busy, m_cleanupPending);
    // Drops a second finish request that arrives during the waits below.
    m_finishing = true;
    m_scheme->finishWait();
    HLExecDeviceCtx::stopAll(m_scheme->deviceContexts());
    m_scheme->stopRequest();
    m_scheme->stopWait();
    m_finishing = false;
    setState(Stopped);
    emit processStopped();
}

void AXWExperimentLauncher::cleanupProcess()
{
    if (m_ended)
        return;
    if (m_busy > 0) {
        m_cleanupPending = true;
        return;
    }
    m_cleanupPending = false;
    if (m_state.load() == Running) {
        AXWExperimentLauncherStep step(this, m_busy, m_cleanupPending);
        setState(Stopping);
        m_scheme->finishRequest();
    }
    // Set first, so requests that still arrive do nothing. quit only tells the event loop to end,
    // and the rest of this method still runs on the launcher's thread, which the move needs. The
    // scheme, a child, moves along; deleteLater comes after that, so its deletion is posted to the
    // main thread's loop and not to the one that is ending.
    m_ended = true;
    m_thread.quit();
    moveToThread(QCoreApplication::instance()->thread());
    if (m_scheme)
        m_scheme->deleteLater();
    m_scheme = nullptr;
}
