/*
 * Runs an experiment from a script, or resumes a recorded one, and keeps actions, title and views
 * in step with the launcher. reloadConfig() builds configuration, views and launcher;
 * startExperiment() prepares session and database record and sends the start request; the launcher
 * answers through signals that end in applyState() and onExperimentStopped(). A run that recorded
 * data is passed on to the data viewer, an empty one is dropped and the launcher rebuilt.
 * cleanupLauncher() is the common way to end a launcher, and the counters m_generation and
 * m_afterRun make late signals and delayed steps harmless.
 */
#include "app/experiment/axwexperimentexecution.h"

#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwmainwindow.h"
#include "app/axwstderrors.h"
#include "app/experiment/axwexperimentmode.h"
#include "app/experiment/experimentmodeselectionwidget.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlopinfo.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/edit/hlbgerrorsviewctl.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QJsonObject>
#include <QMessageBox>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace {
const QString experimentMenuName = QStringLiteral("experiment");
const QString modeMenuName = QStringLiteral("experiment-exec-mode");

class ExperimentStopOp final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("AXWExperimentExecution", "Experiment stopping...");
    }
};

const HLOpTypeDescription *experimentStopOp()
{
    static const ExperimentStopOp type;
    return &type;
}

const QString &experimentStopOpId()
{
    static const QString id = QStringLiteral("axw_experiment_stop");
    return id;
}

class ExperimentModeMenu final : public HLMenuDescription
{
public:
    QString name() const override { return modeMenuName; }
    QString title() const override { return QCoreApplication::translate("AXWExperimentExecution", "Mode"); }
};

// Takes an int because 0, set by cleanupLauncher() when no launcher is left, is used beside the
// launcher's own states.
bool isIdle(int state)
{
    return state == 0 || state == AXWExperimentLauncher::Ready || state == AXWExperimentLauncher::Stopped ||
           state == AXWExperimentLauncher::InitFailed;
}

// Compares only code and domain, so two errors match whatever other details they carry.
bool sameError(const AcqError &a, const AcqError &b)
{
    return a.code() == b.code() && a.domain() == b.domain();
}
} // namespace

AXWExperimentExecution::AXWExperimentExecution(AXWMainWindow *mainWindow, AXWDbControl *db,
                                               AXWDbExperimentScript *script)
    : AXWModeExecution(mainWindow)
    , m_db(db)
    , m_script(script)
    , m_ui(this, mainWindow)
{
    createActions();
}

// The resume form: m_resume makes reloadConfig() read the recorded session and startExperiment()
// go on with the same record. A null experiment gives a null script, which start() refuses.
AXWExperimentExecution::AXWExperimentExecution(AXWMainWindow *mainWindow, AXWDbControl *db,
                                               AXWDbExperiment *experiment)
    : AXWModeExecution(mainWindow)
    , m_db(db)
    , m_script(experiment ? experiment->script() : nullptr)
    , m_experiment(experiment)
    , m_resume(true)
    , m_ui(this, mainWindow)
{
    createActions();
}

AXWExperimentExecution::~AXWExperimentExecution()
{
    // A mode deleted without stop still ends its launcher before the views go.
    cleanupLauncher();
    // Made without a parent in start(), so the mode deletes it itself.
    delete m_modeSelection;
    m_session.reset();
}

QString AXWExperimentExecution::staticModeId()
{
    static const QString id = QStringLiteral("experiment-exec");
    return id;
}

QString AXWExperimentExecution::modeId() const
{
    return staticModeId();
}

// Called from both constructors. The actions get no text here, that is retranslate()'s part, and
// they are connected only in start(). The store has to exist before updateActionsState(), which
// uses it.
void AXWExperimentExecution::createActions()
{
    m_store = new ExperimentStoreControl(this, m_db);
    const auto action = [this](const char *name, const char *icon) {
        auto *a = new QAction(QIcon(QString::fromLatin1(icon)), QString(), this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_configAction = action("actionExperimentConfiguration", ":/icons/script-config.png");
    m_viewAction = action("actionViewExperimentData", ":/icons/dataview.png");
    m_reloadAction = action("actionReloadConfig", ":/icons/refresh.png");
    m_errorsAction = action("actionExperimentErrorsView", ":/icons/errorsview.png");
    m_startAction = action("actionStartExperiment", ":/icons/start.png");
    m_stopAction = action("actionStopExperiment", ":/icons/stop.png");
    if (m_db) {
        connect(m_db, &AXWDbControl::scriptAboutToRemove, this, &AXWExperimentExecution::onScriptRemoved);
        connect(m_db, &AXWDbControl::experimentAboutToRemove, this, &AXWExperimentExecution::onExperimentRemoved);
        connect(m_db, &AXWDbControl::experimentDataAboutToMove, this,
                &AXWExperimentExecution::onExperimentDataAboutToMode);
    }
    connect(m_store, &ExperimentStoreControl::saved, this, &AXWExperimentExecution::updateTitle);
    connect(m_store, &ExperimentStoreControl::nameChanged, this, &AXWExperimentExecution::updateTitle);
    updateActionsState();
    // updateActionsState() leaves this action alone; it follows the error count through
    // updateErrorsViewAction().
    m_errorsAction->setEnabled(false);
}

bool AXWExperimentExecution::start()
{
    if (!m_script) {
        // The never saved script was dropped by the mode left for this one.
        HLMessageBox::critical(mainWindow(), tr("Error"), tr("Cannot execute experiment: the script was not saved"),
                               QMessageBox::Ok);
        return false;
    }
    // Needed before reloadConfig(), whose launcher has the list cleared when its initialization
    // begins.
    m_errorsView = new HLBgErrorsViewCtl({HLErrorIndication::bgIndication()}, this);
    connect(m_errorsView, &HLBgErrorsViewCtl::errorsCountChanged, this,
            &AXWExperimentExecution::updateErrorsViewAction);
    if (!reloadConfig()) {
        cleanupLauncher();
        return false;
    }
    updateTitle();

    m_modeSelection = new ExperimentModeSelectionWidget;
    if (HLMenuToolBarCtl *actions = mainWindow()->toolActions()) {
        const QList<QAction *> rows{m_configAction, m_viewAction, m_reloadAction,
                                    m_errorsAction, m_startAction, m_stopAction};
        // Groups the actions in pairs: i = 1, 3 and 5 put a separator after view, errors and stop.
        for (int i = 0; i < rows.size(); ++i) {
            actions->addAction(rows.at(i), experimentMenuName, true);
            if (i % 2 == 1)
                actions->addSeparator(experimentMenuName, true);
        }
        QAction *widgetAction = mainWindow()->addToolWidget(m_modeSelection);
        actions->addMenu(new ExperimentModeMenu, experimentMenuName);
        for (QAction *a : m_modeSelection->actions())
            actions->addAction(a, modeMenuName, false);
        // What the data views add later goes before the mode selection.
        actions->setToolBarInsertPos(widgetAction);
    }

    // The mode switches are queued: the switch deletes this mode and its actions.
    connect(m_configAction, &QAction::triggered, this, &AXWExperimentExecution::startConfiguration,
            Qt::QueuedConnection);
    connect(m_viewAction, &QAction::triggered, this, &AXWExperimentExecution::startDataview, Qt::QueuedConnection);
    // These slots stay within this mode, so unlike the two switches above they are connected
    // without forcing a queue.
    connect(m_reloadAction, &QAction::triggered, this, &AXWExperimentExecution::reloadConfig);
    connect(m_errorsAction, &QAction::triggered, this, &AXWExperimentExecution::viewErrors);
    connect(m_startAction, &QAction::triggered, this, &AXWExperimentExecution::startExperiment);
    connect(m_stopAction, &QAction::triggered, this, &AXWExperimentExecution::stopExperiment);
    // Repeated now that m_modeSelection exists, so that its actions get their state as well.
    updateActionsState();
    updateErrorsViewAction();
    return true;
}

// Refuses while a start is being prepared or a run is not at rest; otherwise the answer of the
// store's question about unsaved results decides whether the mode may be left.
bool AXWExperimentExecution::close()
{
    if (idle())
        return m_store->checkSave(true);
    HLMessageBox::critical(mainWindow(), tr("Error"),
                          tr("Experiment is executing. Your must stop experiment before exit or change programm mode!"),
                          QMessageBox::Ok);
    return false;
}

void AXWExperimentExecution::stop()
{
    cleanupLauncher();
}

void AXWExperimentExecution::retranslate()
{
    updateTitle();
    m_configAction->setText(tr("&Experiment configuration..."));
    m_viewAction->setText(tr("&View experiment data"));
    m_reloadAction->setText(tr("Reload config and detect devices"));
    m_errorsAction->setText(tr("Experiment errors view..."));
    m_startAction->setText(tr("&Start Experiment"));
    m_stopAction->setText(tr("St&op Experiment"));
    m_store->retranslate();
    m_ui.retranslate();
}

// Replaces the launcher and the views by new ones made from the script, or from the recorded
// session when resuming. Returns false after a failure or when the store's question about unsaved
// results is not settled; start() then gives up the mode.
bool AXWExperimentExecution::reloadConfig()
{
    if (!m_script)
        return false;
    // The new launcher replaces the held results: they are settled first.
    if (!m_store->checkSave(true))
        return false;
    QSharedPointer<AXWExperimentLauncher> launcher(new AXWExperimentLauncher);
    auto config = QSharedPointer<AXWExperimentConfig>::create();
    AcqError err;
    config->loadFromScript(m_script, err);
    if (!err.isSuccess()) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot parse script configuration"), err);
        return false;
    }
    // Up to here a failure leaves the present launcher and views in place. After this a failure
    // leaves the mode without a launcher, and Start stays disabled until a reload succeeds.
    cleanupLauncher();
    m_config = config;
    if (!m_session)
        m_session = QSharedPointer<HLExecSessionInfo>::create();

    // When resuming, the configuration kept in the session file is loaded over the script's, so
    // the run continues with the settings it was recorded with even if the script has changed
    // since.
    if (m_resume && m_experiment) {
        const QString file = QDir(m_experiment->dataDir()).absoluteFilePath(HLExecSessionInfo::fileName());
        m_session->loadFile(file, err);
        if (err.isSuccess()) {
            // The run goes on where the session file was found, whatever folder the file names.
            const QString dir = QFileInfo(file).absolutePath();
            m_session->setStorageDir(dir);
            m_config->load(m_session->config(), err);
            if (HLConfigStorage *storage = HLConfigStorage::fromRoot(m_config->config()))
                storage->setStoreDir(dir);
        }
        if (!err.isSuccess()) {
            HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot resume experiment"), err);
            return false;
        }
    }

    // A configuration whose data views could not be loaded has none to build: it does not run.
    auto *views = dynamic_cast<HLConfigDataviewCtl *>(m_config->config()->module(HLConfig::moduleDataview()));
    const HLConfigDataview *view = views ? views->execDataview() : nullptr;
    if (!view) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot parse script configuration"),
                                                            HLErrors::invalidConfigFormat());
        return false;
    }
    m_ui.buildUi(view, HLExecModes::devAcq());
    m_ui.notifyUiBuilt();

    m_launcher = launcher;
    // Marks the signals of this launcher. Disconnecting does not take back calls already queued,
    // so the handlers compare numbers: if this launcher gets 5, cleanupLauncher() raises the
    // counter to 6, and a late stateChanged carrying 5 is ignored instead of changing the state of
    // its successor.
    const int generation = ++m_generation;
    connect(launcher.data(), &AXWExperimentLauncher::stateChanged, this,
            [this, generation](AXWExperimentLauncher::State state) {
                if (generation == m_generation)
                    setState(state);
            });
    connect(launcher.data(), &AXWExperimentLauncher::processStopped, this, [this, generation] {
        if (generation == m_generation)
            onExperimentStopped();
    });
    connect(launcher.data(), &AXWExperimentLauncher::startInitialization, this, [this, generation] {
        if (generation == m_generation && m_errorsView)
            m_errorsView->clearErrors();
    });
    launcher->setup(m_config, &m_ui);
    return true;
}

// Ends the launcher and returns the mode to state 0. Without a launcher it does nothing at all,
// neither clearing the store nor touching the state, so repeated calls are harmless. It asks no
// question about unsaved results: callers that want them kept settle that first.
void AXWExperimentExecution::cleanupLauncher()
{
    if (!m_launcher)
        return;
    m_store->clear();
    // Cancels a step still waiting in afterNestedLoops(), which belongs to the launcher now
    // ending.
    ++m_afterRun;
    m_launcher->cleanupRequest();
    // Blocks without a practical time limit: the views and the configuration given to the launcher
    // must not go while its thread still works.
    m_launcher->waitThread(ULONG_MAX);
    ++m_generation;
    disconnect(m_launcher.data(), nullptr, this, nullptr);
    // What the ended thread still had queued for the views arrives now, while its scheme exists.
    QCoreApplication::sendPostedEvents(&m_ui, QEvent::MetaCall);
    // The order matters: the views are cleared while launcher and configuration exist, and the
    // configuration goes after the launcher that received it in setup(). applyState() comes last,
    // so that the actions are updated with no launcher left.
    m_ui.clearUi();
    m_launcher.reset();
    m_config.reset();
    applyState(0);
}

void AXWExperimentExecution::startConfiguration()
{
    if (!m_script || !idle())
        return;
    mainWindow()->startOperation(AXWMainWindow::ConfigureScript, m_script, nullptr);
}

void AXWExperimentExecution::startDataview()
{
    if (!m_experiment || !m_session)
        return;
    // The session file has to be current before the switch, as the viewer reads the recording from
    // it. If writing fails, the mode stays with its launcher and results untouched.
    if (m_store->hasUnsavedResults()) {
        m_experiment->setSessionInfo(*m_session);
        if (!saveSessionFile())
            return;
    }
    // The viewer takes the results over: leaving this mode then asks nothing.
    cleanupLauncher();
    // Has to stay the last statement: the switch deletes this mode, so no member may be used after
    // it.
    mainWindow()->startOperation(AXWMainWindow::ViewExperimentData, nullptr, m_experiment);
}

bool AXWExperimentExecution::saveSessionFile()
{
    AcqError err;
    m_session->saveToStorageDir(err);
    if (err.isSuccess())
        return true;
    HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot save session info to disk"), err);
    return false;
}

// Prepares a run and only asks the launcher to begin; progress comes back through stateChanged. A
// resumed experiment keeps its session and record, any other run gets a new session and, if the
// chosen mode asks for it, a new record.
void AXWExperimentExecution::startExperiment()
{
    if (m_starting || !m_launcher ||
        (m_state != AXWExperimentLauncher::Ready && m_state != AXWExperimentLauncher::Stopped))
        return;
    // The reference for afterNestedLoops(): steps after the run wait until the event loops are no
    // deeper than here.
    m_runLoopLevel = QThread::currentThread()->loopLevel();
    // Drops a delayed step of the run before, which could otherwise switch to the viewer in the
    // middle of this one.
    ++m_afterRun;
    // The database calls below wait in event loops: until this returns, the window takes no second start and the
    // mode cannot be left.
    m_starting = true;
    updateActionsState();
    // Covers the early return below too, so the actions are released on whichever path the method
    // is left.
    const auto started = qScopeGuard([this] {
        m_starting = false;
        updateActionsState();
    });
    bool ok = true;
    // Names the record made by this start until the launcher reports Started. It stays null when
    // resuming, so a failed initialization cannot drop an experiment that already holds data.
    m_startRecord = nullptr;
    if (m_resume && m_experiment) {
        m_store->setCurrent(m_session.data(), m_experiment);
    } else {
        if (!m_store->checkSave(true)) {
            updateTitle();
            return;
        }
        m_store->clear();
        m_session = QSharedPointer<HLExecSessionInfo>::create();
        const AXWExperimentMode &mode =
            m_modeSelection ? m_modeSelection->currentMode() : AXWExperimentMode::execMode();
        m_session->setStorageEnable(mode.storageEnabled());
        if (mode.createsExperiment()) {
            ok = createExperiment();
            m_startRecord = ok ? m_experiment : nullptr;
        } else {
            // A run without a record: onExperimentStopped() then has nothing to store and opens no
            // viewer.
            m_experiment = nullptr;
        }
    }
    // m_launcher is tested again because the script can be removed during the waits above, and
    // onScriptRemoved() ends the launcher.
    if (ok && m_launcher) {
        m_ui.clearSession();
        m_launcher->startRequest(m_session);
    }
    updateTitle();
}

// Adds the database record for the new session: it picks a name and a free data directory, puts
// the configuration into the session and saves the record. m_session must already be the new
// run's. On failure m_experiment stays null and startExperiment() sends no start request.
bool AXWExperimentExecution::createExperiment()
{
    // The mode holds the record only once it is created: a start that fails on the way shows none.
    m_experiment = nullptr;
    HLErrorIndication *errors = HLErrorIndication::msgBoxIndication();
    AcqError err;
    // Loaded first so that the names collected below cover the script's experiments in the
    // database. They are collected before addExperiment(), which keeps the new record out of the
    // comparison.
    m_db->loadExperiments(m_script, err);
    if (!err.isSuccess()) {
        errors->showErrorMsg(tr("Cannot load script configuration from database"), err);
        return false;
    }
    QStringList names;
    for (const AXWDbExperiment *other : m_db->experiments(m_script))
        names << other->name();
    AXWDbExperiment *record = m_db->addExperiment(m_script, err);
    if (!record) {
        errors->showErrorMsg(tr("Cannot save experiment in database"), err);
        return false;
    }
    // Another experiment may have been renamed to this number's name: the new one then takes a suffix.
    const QString base = tr("Experiment %1").arg(record->number());
    record->setName(HLConfigInstanceIDNamedObjectList::makeUniqueName(names, base, QString(), 1,
                                                                      QStringLiteral(" "), QString()));
    // Comes after the naming and before the directory search, which works from the session's data.
    record->fillSessionInfo(*m_session);

    HLConfigStorage *storage = HLConfigStorage::fromRoot(m_config->config());
    QString dir;
    QString previous;
    // Tries directories until one is free. If attempt 0 gives A and A is in use, attempt 1 may
    // give B, and a free B is taken. If attempt 1 gives A again, the number has no effect on the
    // path, and the search ends with the in-use error instead of looping forever. An error other
    // than in-use ends it at once.
    for (int attempt = 0; storage; ++attempt) {
        const QString candidate = storage->experimentStoreDir(*m_session, attempt);
        AcqError check;
        // A candidate that no attempt changes cannot become free.
        if (candidate == previous)
            check = AXWStdErrors::dataDirInUse();
        else
            m_db->checkExperimentDataDir(candidate, check);
        if (check.isSuccess()) {
            dir = candidate;
            break;
        }
        if (!sameError(check, AXWStdErrors::dataDirInUse()) || candidate == previous) {
            errors->showErrorMsg(tr("Cannot check experiment data directory in database"), check);
            return false;
        }
        previous = candidate;
    }
    if (dir.isEmpty())
        return false;
    m_session->setStorageDir(dir);
    record->setDataDir(dir);

    // The snapshot goes into the session after its directory is set. This is the configuration
    // reloadConfig() reads back when the experiment is resumed.
    QJsonObject snapshot;
    m_config->save(snapshot);
    m_session->setConfig(snapshot);
    record->start();
    m_db->saveExperiment(record, err);
    if (!err.isSuccess()) {
        errors->showErrorMsg(tr("Cannot save experiment in database"), err);
        // The directory claimed above is still empty.
        QDir().rmdir(dir);
        AcqError removeErr;
        // m_experiment is still null at this point, so a removal signal for this record passes
        // onExperimentRemoved() without effect.
        m_db->removeExperiment(record, false, removeErr);
        return false;
    }
    m_experiment = record;
    m_store->setCurrent(m_session.data(), record);
    return true;
}

// Only sends the request and returns. The work after the run starts when the launcher reports
// processStopped.
void AXWExperimentExecution::stopExperiment()
{
    if (m_launcher)
        emit m_launcher->stopRequested();
}

void AXWExperimentExecution::setState(AXWExperimentLauncher::State state)
{
    applyState(state);
}

// Sets m_state before anything else, since the calls below read it through idle() and
// updateActionsState(). Started ends the time in which a failure may drop the new record;
// InitFailed uses it.
void AXWExperimentExecution::applyState(int state)
{
    m_state = state;
    if (state == AXWExperimentLauncher::Started)
        m_startRecord = nullptr;
    else if (state == AXWExperimentLauncher::InitFailed)
        dropUnstartedExperiment();
    updateActionsState();
    if (state == AXWExperimentLauncher::Stopping)
        onExperimentStopRequested();
}

bool AXWExperimentExecution::idle() const
{
    return !m_starting && isIdle(m_state);
}

// Removes the record of a start that failed in initialization. m_startRecord is cleared before any
// check, so a second InitFailed finds nothing to drop. The record is kept if it is no longer the
// current one, if the store holds no unsaved results, or if the session already has a recorded
// length above zero.
void AXWExperimentExecution::dropUnstartedExperiment()
{
    AXWDbExperiment *record = m_startRecord;
    m_startRecord = nullptr;
    if (!record || record != m_experiment || !m_store->hasUnsavedResults() || !m_session ||
        m_session->timeResolver().totalLength() > HLRelTime(0))
        return;
    // As for a run that recorded nothing: the record and its directory go.
    m_ui.clearSession();
    m_store->dropExperiment(true);
    updateTitle();
}

// Derives the enabled states from m_state, m_starting and the objects at hand, so it is to be
// called after a change to one of them. While the mode is not idle, switching to another mode is
// locked as well.
void AXWExperimentExecution::updateActionsState()
{
    const bool canAct = idle();
    m_store->updateActionsState(canAct);
    if (m_modeSelection)
        m_modeSelection->setActionsEnabled(canAct);
    m_reloadAction->setEnabled(canAct && m_script);
    mainWindow()->setOperationSelectionEnabled(canAct);
    m_configAction->setEnabled(canAct && m_script);
    m_viewAction->setEnabled(canAct && m_experiment);
    // Narrower than idle(): state 0 and InitFailed are idle too, but offer no launcher ready to
    // start.
    m_startAction->setEnabled(!m_starting && m_launcher &&
                              (m_state == AXWExperimentLauncher::Ready || m_state == AXWExperimentLauncher::Stopped));
    // Stopping is left out, so the action is disabled once the stop is under way.
    m_stopAction->setEnabled(m_state == AXWExperimentLauncher::Starting ||
                             m_state == AXWExperimentLauncher::Started || m_state == AXWExperimentLauncher::Running);
}

void AXWExperimentExecution::updateErrorsViewAction()
{
    m_errorsAction->setEnabled(m_errorsView && m_errorsView->errorsCount() > 0);
}

void AXWExperimentExecution::updateTitle()
{
    // Stays empty without a script. With unsaved results, an experiment 'Run 3' of script 'Ramp'
    // gives "Experiment 'Run 3'* (script 'Ramp') execution". The three texts go into one arg()
    // call, so a "%1" inside a name is not replaced.
    QString title;
    if (m_script && !m_experiment)
        title = tr("Experiment execution for script '%1'").arg(m_script->name());
    else if (m_script)
        title = tr("Experiment '%1'%2 (script '%3') execution")
                    .arg(m_experiment->name(), m_store->hasUnsavedResults() ? QStringLiteral("*") : QString(),
                         m_script->name());
    mainWindow()->setModeTitle(title);
}

void AXWExperimentExecution::viewErrors()
{
    if (m_errorsView)
        m_errorsView->startView();
}

void AXWExperimentExecution::onExperimentStopRequested()
{
    HLOpProgressIndication::instance()->showOpStart(HLOpInfo(experimentStopOp(), experimentStopOpId()));
}

// Settles a finished run. Without a record nothing follows; a zero length drops the record and
// reloads the configuration; otherwise the view state is stored, the session file written and the
// viewer opened. The progress display is closed before these cases part, so it ends for runs
// without a record too.
void AXWExperimentExecution::onExperimentStopped()
{
    HLOpProgressIndication::instance()->showOpFinish(experimentStopOpId(), HLFinishState());
    if (!m_experiment || !m_session)
        return;
    if (m_session->timeResolver().totalLength() <= HLRelTime(0)) {
        // Nothing was recorded: the record and its directory go, the devices are made ready again.
        m_ui.clearSession();
        m_store->dropExperiment(true);
        afterNestedLoops([this] { reloadConfig(); });
        return;
    }
    // The view state has to be in the session before it is handed to the record and written to the
    // file below.
    if (HLDataviewExecUIState *uiState = m_ui.uiState())
        uiState->storeToSession(m_session.data());
    m_experiment->setSessionInfo(*m_session);
    // The view state is no change of the session's own: written here, so the recording keeps it.
    saveSessionFile();
    updateActionsState();
    updateTitle();
    afterNestedLoops([this] { startDataview(); });
}

// Runs step once the event loops are back at the level of the start. If the run began at level 1
// and a message box holds level 2, the step is tried again every 50 ms until the box is closed;
// otherwise a switch could delete this mode beneath a loop still running in it. Raising m_afterRun
// elsewhere cancels the wait, and so does deleting the mode, the timer's context.
void AXWExperimentExecution::afterNestedLoops(const std::function<void()> &step)
{
    if (QThread::currentThread()->loopLevel() <= m_runLoopLevel) {
        step();
        return;
    }
    const int pending = ++m_afterRun;
    // Captures step by value, as the caller's function object may be gone when the timer fires.
    QTimer::singleShot(50, this, [this, step, pending] {
        if (pending == m_afterRun)
            afterNestedLoops(step);
    });
}

void AXWExperimentExecution::onScriptRemoved(AXWDbExperimentScript *script)
{
    if (!script || script != m_script)
        return;
    // Both pointers are cleared before the cleanup, whose applyState() then disables the actions
    // that need a script or an experiment.
    m_script = nullptr;
    m_experiment = nullptr;
    cleanupLauncher();
    updateTitle();
}

void AXWExperimentExecution::onExperimentRemoved(AXWDbExperimentScript *, AXWDbExperiment *experiment)
{
    if (!experiment || experiment != m_experiment)
        return;
    // The launcher is kept: only the results and the session display tied to the removed record
    // go, and the title falls back to the script.
    m_store->clear();
    m_experiment = nullptr;
    m_ui.clearSession();
    updateTitle();
}

void AXWExperimentExecution::onExperimentDataAboutToMode(AXWDbExperiment *) {}
