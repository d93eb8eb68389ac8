/*
 * Opens a recorded experiment for viewing and keeps the window's title and actions in step with
 * it. start reads the session file in the experiment's data directory, takes the configuration
 * from it, builds the views and starts the scheme that reads the channels; clear takes this down,
 * also when the experiment or its script is removed. A timer writes a changed view state back into
 * the session file, and stop does so once more. When the data directory of an uncompleted
 * experiment moves, the channel files are closed before and reopened after.
 */
#include "app/dataviewer/axwstoragedataviewer.h"

#include "app/axwdbcontrol.h"
#include "app/axwexperimentconfig.h"
#include "app/axwmainwindow.h"
#include "app/dataviewer/axwdataviewscheme.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storageui/export/hldataexportdialog.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlstorage.h"
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace {
const QString experimentMenuName = QStringLiteral("experiment");
const QString fileMenuName = QStringLiteral("file");
} // namespace

AXWStorageDataViewer::AXWStorageDataViewer(AXWMainWindow *mainWindow, AXWDbControl *db,
                                           AXWDbExperiment *experiment)
    : AXWModeExecution(mainWindow)
    , m_db(db)
    , m_experiment(experiment)
    , m_script(experiment ? experiment->script() : nullptr)
    , m_ui(this, mainWindow)
    , m_config(QSharedPointer<AXWExperimentConfig>::create())
{
    // The actions get no text here; retranslate supplies it. As children of the mode they are
    // deleted with it.
    const auto action = [this](const char *name, const char *icon) {
        auto *a = new QAction(QIcon(QString::fromLatin1(icon)), QString(), this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_executeAction = action("actionExecuteExperiment", ":/icons/experiment-mode.png");
    m_resumeAction = action("actionResumeExperiment", ":/icons/resume.png");
    m_exportAction = action("actionExportData", ":/icons/export.png");
    m_stateTimer.setInterval(1000);
    connect(&m_stateTimer, &QTimer::timeout, this, &AXWStorageDataViewer::saveState);
    if (m_db) {
        // Connected here and not in start, so that a removal before the start is noticed too:
        // m_experiment is then null and start returns false.
        connect(m_db, &AXWDbControl::experimentAboutToRemove, this, &AXWStorageDataViewer::onExperimentRemoved);
        connect(m_db, &AXWDbControl::scriptAboutToRemove, this, &AXWStorageDataViewer::onSriptRemoved);
    }
}

AXWStorageDataViewer::~AXWStorageDataViewer()
{
    // The scheme goes before the views and the configuration it uses. A viewer that never started leaves the
    // window alone: the mode that refused to close still owns its title and actions.
    if (m_started)
        clear();
}

QString AXWStorageDataViewer::staticModeId()
{
    static const QString id = QStringLiteral("data-view");
    return id;
}

QString AXWStorageDataViewer::modeId() const
{
    return staticModeId();
}

bool AXWStorageDataViewer::start()
{
    if (!m_experiment) {
        clear();
        return false;
    }
    const QString path = QDir(m_experiment->dataDir()).absoluteFilePath(HLExecSessionInfo::fileName());
    AcqError err;
    if (!loadStoredData(path, err)) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot load stored data info"), err);
        updateActionsState();
        clear();
        return false;
    }

    HLMenuToolBarCtl *actions = mainWindow()->toolActions();
    if (actions)
        actions->addAction(m_executeAction, experimentMenuName, true);
    // An uncompleted experiment can still be resumed, saved or dropped, so it gets a store
    // control. For a completed one none is created here, which is why the other methods check
    // m_store before using it.
    if (!m_experiment->isCompleted()) {
        if (actions)
            actions->addAction(m_resumeAction, experimentMenuName, true);
        m_store = new ExperimentStoreControl(this, m_db);
        // Needs the session that loadStoredData has just put into m_session.
        m_store->setCurrent(m_session.data(), m_experiment);
        if (actions) {
            actions->addSeparator(experimentMenuName, true);
            actions->addAction(m_store->saveAction(), experimentMenuName, true);
            if (!m_experiment->isSaved())
                actions->addAction(m_store->dropAction(), experimentMenuName, true);
        }
        connect(m_store, &ExperimentStoreControl::saved, this, &AXWStorageDataViewer::updateTitle);
        connect(m_store, &ExperimentStoreControl::saved, this, &AXWStorageDataViewer::updateActionsState);
        connect(m_store, &ExperimentStoreControl::nameChanged, this, &AXWStorageDataViewer::updateTitle);
        if (m_db) {
            // Files are closed before the move and reopened after it, whether it succeeded or
            // failed.
            connect(m_db, &AXWDbControl::experimentDataAboutToMove, this,
                    &AXWStorageDataViewer::onExperimentDataAboutToMove);
            connect(m_db, &AXWDbControl::experimentDataMoved, this, &AXWStorageDataViewer::onExperimentDataMoved);
            connect(m_db, &AXWDbControl::experimentDataMoveFailed, this,
                    &AXWStorageDataViewer::onExperimentDataMoveFailed);
        }
    }
    if (actions) {
        actions->addSeparator(fileMenuName, true);
        actions->addAction(m_exportAction, fileMenuName, true);
    }

    // The mode switches are queued: the switch deletes this mode and its actions.
    connect(m_executeAction, &QAction::triggered, this, &AXWStorageDataViewer::experimentExecute,
            Qt::QueuedConnection);
    connect(m_resumeAction, &QAction::triggered, this, &AXWStorageDataViewer::experimentResume,
            Qt::QueuedConnection);
    // Not queued like the two above: the export opens a dialog and switches no mode.
    connect(m_exportAction, &QAction::triggered, this, &AXWStorageDataViewer::exportData);

    updateTitle();
    m_stateTimer.start();
    // Runs after the actions were added and takes out those that do not apply. For an uncompleted,
    // unsaved experiment the resume action added above is disabled and removed here, while save
    // and drop stay.
    updateActionsState();
    // Set last, so that the destructor clears the window only for a start that went all the way.
    m_started = true;
    return true;
}

// Loads into local objects and hands them to the members after the last check, so that a failure
// leaves m_session, m_config and the views as they were.
bool AXWStorageDataViewer::loadStoredData(const QString &path, AcqError &err)
{
    auto session = QSharedPointer<HLExecSessionInfo>::create();
    session->loadFile(path, err);
    if (!err.isSuccess())
        return false;
    auto config = QSharedPointer<AXWExperimentConfig>::create();
    config->load(session->config(), err);
    if (!err.isSuccess())
        return false;
    // The recording is read where its session file was found, also when it was moved there by hand.
    const QString dir = QFileInfo(path).absolutePath();
    if (HLConfigStorage *storage = HLConfigStorage::fromRoot(config->config()))
        storage->setStoreDir(dir);
    session->setStorageDir(dir);

    auto *views = dynamic_cast<HLConfigDataviewCtl *>(config->config()->module(HLConfig::moduleDataview()));
    const HLConfigDataview *view = views ? views->execDataview() : nullptr;
    // Without a data view for execution there is nothing to build the views from, so the file is
    // rejected as a wrong format. A missing module ends here too, as the cast of null gives null.
    if (!view) {
        err = HLErrors::invalidConfigFormat();
        return false;
    }
    // The members must hold both objects before the scheme is made, because it works with bare
    // pointers to them and to m_ui.
    m_session = session;
    m_config = config;
    m_ui.buildUi(view, HLExecModes::dataView());
    m_ui.notifyUiBuilt();
    m_scheme = new AXWDataViewScheme(this, m_config.data(), &m_ui);
    m_scheme->start(m_session.data());
    m_sessionFile = path;
    return true;
}

// Takes the viewer down and leaves an empty mode behind. It can run more than once, for example on
// a removal and again in stop: the scheme is null by then and its part is skipped.
void AXWStorageDataViewer::clear()
{
    // Stopped first, so that no timed save meets half-removed views.
    m_stateTimer.stop();
    if (m_store)
        m_store->clear();
    // A scheme without a session has not been started and needs no ending. Otherwise each request
    // is followed by its wait, so that the work has ended before the scheme is deleted below.
    if (m_scheme && m_scheme->sessionInfo()) {
        m_scheme->finishRequest();
        m_scheme->finishWait();
        m_scheme->stopRequest();
        m_scheme->stopWait();
    }
    m_ui.clearUi();
    delete m_scheme;
    m_scheme = nullptr;
    // Marks the viewer as empty: saveState, the title and the actions all test this pointer.
    m_experiment = nullptr;
    mainWindow()->setModeTitle(QString());
}

bool AXWStorageDataViewer::close()
{
    // Without a store control there is nothing to ask about and closing is agreed to; otherwise
    // its answer decides.
    return m_store ? m_store->checkSave(true) : true;
}

void AXWStorageDataViewer::stop()
{
    // Must come before clear, which resets m_experiment and the views; after that saveState would
    // return without writing.
    saveState();
    clear();
}

void AXWStorageDataViewer::retranslate()
{
    m_executeAction->setText(tr("&Execute new experiment"));
    m_resumeAction->setText(tr("Resume experiment"));
    m_exportAction->setText(tr("Export data..."));
    updateTitle();
    if (m_store)
        m_store->retranslate();
    m_ui.retranslate();
}

void AXWStorageDataViewer::updateTitle()
{
    QString title;
    if (m_experiment)
        title = tr("Experiment '%1' (script '%2') data view")
                    .arg(m_experiment->name(), m_script ? m_script->name() : QString());
    mainWindow()->setModeTitle(title);
}

void AXWStorageDataViewer::updateActionsState()
{
    // Depends on the script alone, so a new experiment can still be started after the shown one
    // was removed.
    m_executeAction->setEnabled(m_script);
    m_exportAction->setEnabled(m_scheme);
    HLMenuToolBarCtl *actions = mainWindow()->toolActions();
    // An action that goes out of use leaves the menus and the tool bar for good.
    const auto apply = [actions](QAction *action, bool enabled) {
        // An unchanged state ends here, so repeated calls do not remove an action again.
        if (action->isEnabled() == enabled)
            return;
        action->setEnabled(enabled);
        if (!enabled && actions)
            actions->removeAction(action);
    };
    const bool known = m_experiment;
    const bool completed = known && m_experiment->isCompleted();
    const bool saved = known && m_experiment->isSaved();
    // Uncompleted and saved: resume and save apply, drop does not. Uncompleted and unsaved: save
    // and drop apply, resume does not. Completed: neither resume nor save.
    apply(m_resumeAction, known && !completed && saved);
    if (!m_store)
        return;
    apply(m_store->saveAction(), known && !completed);
    apply(m_store->dropAction(), known && !saved);
}

// Called by the timer every 1000 ms and once from stop. Does nothing before a session was loaded
// or after clear.
void AXWStorageDataViewer::saveState()
{
    if (!m_experiment || m_sessionFile.isEmpty() || !m_session)
        return;
    HLDataviewExecUIState *state = m_ui.uiState();
    // An unchanged view state ends here, which spares the file a write at every tick.
    if (!state || !state->isModified())
        return;
    state->storeToSession(m_session.data());
    AcqError err;
    m_session->saveFile(m_sessionFile, err);
    if (!err.isSuccess())
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot save session state"), err);
}

void AXWStorageDataViewer::onSriptRemoved(AXWDbExperimentScript *script)
{
    // The null test matters: with no script of its own the viewer would otherwise take a null
    // argument for a match and clear itself.
    if (!script || script != m_script)
        return;
    clear();
    // Reset before the update below, which then disables the execute action.
    m_script = nullptr;
    updateActionsState();
}

void AXWStorageDataViewer::onExperimentRemoved(AXWDbExperimentScript *, AXWDbExperiment *experiment)
{
    if (!experiment || experiment != m_experiment)
        return;
    // m_script stays, so the update below leaves the execute action enabled when there is a
    // script.
    clear();
    updateActionsState();
}

void AXWStorageDataViewer::onExperimentDataAboutToMove(AXWDbExperiment *experiment)
{
    if (!experiment || experiment != m_experiment || !m_scheme)
        return;
    // Some platforms refuse to move a directory while files in it are open. The scheme and the
    // views stay, ready for reopenChannels.
    if (HLStorage *storage = m_scheme->storageMember())
        storage->closeChannelFiles();
}

void AXWStorageDataViewer::onExperimentDataMoved(AXWDbExperiment *experiment, const QString &dest)
{
    if (!experiment || experiment != m_experiment || !m_scheme || !m_session)
        return;
    reopenChannels(QFileInfo(dest).absoluteFilePath());
}

void AXWStorageDataViewer::onExperimentDataMoveFailed(AXWDbExperiment *experiment)
{
    if (!experiment || experiment != m_experiment || !m_scheme || !m_session)
        return;
    // The record names where the data is: where it was read from, or the target when it could not go back.
    reopenChannels(QFileInfo(experiment->dataDir()).absoluteFilePath());
}

// Points session, configuration and session file path at the new directory, then starts the scheme
// again on the same session. The directories must be set before the start, which has to find the
// channel files there; with the old file path, saveState would go on writing to the former place.
void AXWStorageDataViewer::reopenChannels(const QString &dir)
{
    m_session->setStorageDir(dir);
    if (HLConfigStorage *storage = HLConfigStorage::fromRoot(m_config->config()))
        storage->setStoreDir(dir);
    m_sessionFile = QDir(dir).absoluteFilePath(HLExecSessionInfo::fileName());
    m_scheme->start(m_session.data());
}

void AXWStorageDataViewer::experimentExecute()
{
    // The call is queued, so the script may have been removed between the click and this point.
    if (!m_script)
        return;
    mainWindow()->startOperation(AXWMainWindow::StartExperiment, m_script.data(), nullptr);
}

void AXWStorageDataViewer::experimentResume()
{
    // The experiment may be gone by the time the queued call arrives.
    if (!m_experiment)
        return;
    mainWindow()->startOperation(AXWMainWindow::ResumeExperiment, nullptr, m_experiment.data());
}

void AXWStorageDataViewer::exportData()
{
    if (!m_scheme)
        return;
    // The scheme itself answers the dialog's questions about the stored data, and its channel
    // table names what can be exported.
    HLDataExportDialog dialog(mainWindow(), m_config->config(), m_scheme, m_scheme->channels());
    dialog.exec();
}
