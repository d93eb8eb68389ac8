/*
 * Runs the main window: it opens the script database, lets the user choose an operation and hosts
 * one program mode at a time. init goes from the connection through loading the scripts to the
 * selection dialog; the answer passes through startOperation and startMode to createMode, and
 * setMode exchanges the running mode for the new one. The modes work on the window's own database
 * facade, so on closing the mode is left first and shutdown ends the facade and the background
 * work after it.
 */
#include "app/mainwindow.h"

#include "app/axwdbconparams.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwlog.h"
#include "app/axwmodeexecution.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/dbconparamsconfigdialog.h"
#include "app/opselectiondialog.h"
#include "db/dbconnectionparams.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/qtranslationswitchactions.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QToolBar>

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("AXWMainWindow");
    return group;
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : AXWMainWindow(parent)
{
    // Comes first, because the tool controller below is handed the menus and the tool bar built
    // here.
    setupUi();
    m_browser.start();

    m_toolActions.setMenuBar(menuBar(), m_menuLanguage->menuAction());
    m_toolActions.setToolBar(m_toolBar);
    m_toolActions.registerMenu(new HLMenuToolBarCtl::MenuEntry(QStringLiteral("file"), m_menuFile, m_actionExit));
    m_toolActions.registerMenu(new HLMenuToolBarCtl::MenuEntry(QStringLiteral("experiment"), m_menuExperiment));

    QTranslationSwitch *sw = QTranslationSwitch::instance();
    // The switch lives for the process: its modules are registered by the first window only.
    if (sw->translationsDir().isEmpty()) {
        sw->setTranslationsDir(QStringLiteral("translations"));
        for (const char *module : {"acq", "acqhl", "qdbhelpers", "axw"})
            sw->addModule(QString::fromLatin1(module));
    }
    m_menuLanguage->addActions(QTranslationSwitchActions::instance()->actions());
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        // closeEvent writes the language under the same group and key.
        sw->setLanguage(settings.value(HLUiStateKeys::language(), QString()).toString());
    }

    connect(m_actionSelectOperation, &QAction::triggered, this, &MainWindow::selectOperation);
    connect(m_actionExit, &QAction::triggered, this, &QWidget::close);

    // The destructor takes the window off again; message boxes use the tracker's top window as
    // their parent, so an entry must not outlast its window.
    HLMainWindowTracker::instance()->pushWindow(this);
    new HLErrorMsgBoxIndicator({HLErrorIndication::msgBoxIndication()}, this);
    HLOpProgressIndication::instance()->setEnabled(true);
}

MainWindow::~MainWindow()
{
    HLMainWindowTracker::instance()->popWindow(this);
    // A window that never shut down (it was never closed) still ends its device browsing.
    if (!m_shutDown) {
        m_browser.stopRequest();
        m_browser.stopWait();
    }
    // A mode still held (the window was never closed) goes before the controller its actions are filed with.
    delete m_mode;
    m_mode = nullptr;
}

void MainWindow::setupUi()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(956, 638);
    // Turns off QMainWindow's built-in context menu, through which the tool bar could be hidden.
    setContextMenuPolicy(Qt::NoContextMenu);

    m_actionSelectOperation = new QAction(this);
    m_actionSelectOperation->setObjectName(QStringLiteral("actionSelectOperation"));
    m_actionSelectOperation->setIcon(QIcon(QStringLiteral(":/icons/select-op.png")));
    m_actionExit = new QAction(this);
    m_actionExit->setObjectName(QStringLiteral("actionExit"));
    m_actionExit->setIcon(QIcon(QStringLiteral(":/icons/exit.png")));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    QMainWindow::setCentralWidget(central);

    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));
    m_menuFile = new QMenu(bar);
    m_menuFile->setObjectName(QStringLiteral("menuFile"));
    m_menuExperiment = new QMenu(bar);
    m_menuExperiment->setObjectName(QStringLiteral("menuExperiment"));
    m_menuLanguage = new QMenu(bar);
    m_menuLanguage->setObjectName(QStringLiteral("menuLanguage"));
    bar->addAction(m_menuFile->menuAction());
    bar->addAction(m_menuExperiment->menuAction());
    bar->addAction(m_menuLanguage->menuAction());
    m_menuFile->addAction(m_actionSelectOperation);
    m_menuFile->addAction(m_actionExit);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setContextMenuPolicy(Qt::ActionsContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_toolBar->addAction(m_actionSelectOperation);
    m_toolBar->addSeparator();

    // Called last, since it writes to the actions, menus and tool bar created above. changeEvent
    // calls it again when the language changes.
    retranslateUi();
}

void MainWindow::retranslateUi()
{
    m_actionSelectOperation->setText(tr("Select operation..."));
    m_actionExit->setText(tr("Exit"));
    m_menuFile->setTitle(tr("&File"));
    m_menuExperiment->setTitle(tr("&Experiment"));
    m_menuLanguage->setTitle(tr("&Language"));
    m_toolBar->setWindowTitle(tr("Toolbar"));
}

// True means the event loop may start. Each path that returns false has already run shutdown, so
// the caller only has to let the window go.
bool MainWindow::init()
{
    setModeTitle(QString());
    restoreUiState();
    m_db.setTaskLauncher(HLBgTaskLauncher::instance());
    // From here on shutdown has to close the facade as well, even if no connection is ever opened.
    m_dbStarted = true;

    DbConnectionParams params;
    {
        // A missing or unreadable file leaves the defaults; that is no error to show.
        AcqError fileErr;
        readDbConParams(params, fileErr);
    }
    // Repeats until a connection opens or the dialog is cancelled. The error object is new in each
    // round, so an earlier failure cannot pass for the result of the next attempt.
    for (;;) {
        AcqError err;
        m_db.open(params, err);
        if (err.isSuccess())
            break;
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot connect to script database"), err);
        DbConParamsConfigDialog dialog(this, params);
        // While the dialog runs it is the tracker's top window, the one message boxes take as
        // parent. It must be popped before this local object is destroyed.
        HLMainWindowTracker::instance()->pushWindow(&dialog);
        const int answer = dialog.exec();
        HLMainWindowTracker::instance()->popWindow(&dialog);
        if (answer != QDialog::Accepted) {
            shutdown();
            return false;
        }
        // The edited values replace the failed ones, so both the next attempt and a further dialog
        // start from them.
        params = dialog.params();
        AcqError writeErr;
        writeDbConParams(params, writeErr);
        // The connection is tried all the same; the parameters are then asked for again at the next start.
        if (!writeErr.isSuccess()) {
            HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot save database connection parameters"),
                                                                writeErr);
        }
    }

    bool result = false;
    AcqError err;
    m_db.loadScripts(err);
    if (err.isSuccess())
        result = selectOperation();
    else
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot load data from script database"), err);
    if (!result)
        shutdown();
    return result;
}

void MainWindow::shutdown()
{
    // m_shuttingDown turns away a second call that arrives while the waits below handle events,
    // and m_shutDown turns away calls after the work is done.
    if (m_shuttingDown || m_shutDown)
        return;
    m_shuttingDown = true;
    // Nothing new starts on a database being closed.
    m_actionSelectOperation->setEnabled(false);
    // Every wait below is bounded: a thread stuck in a driver or a server call must not keep the program open.
    // The facade can only be asked once it has its task (a window closed without init never handed it one).
    if (m_dbStarted) {
        AcqError err;
        // Whatever does not end in time is named in m_leftRunning, and main ends the process at
        // once if that list is not empty. The limit applies to each wait separately: with 1000 ms,
        // the four waits can add up to about four seconds.
        if (!m_db.close(err, m_shutdownWaitMs))
            m_leftRunning << QStringLiteral("database task");
    }
    // The browser and the launcher are asked to stop here but waited for further down, so they can
    // finish while the devices monitor is being stopped.
    m_browser.stopRequest();
    HLBgTaskLauncher *launcher = HLBgTaskLauncher::instance();
    launcher->stopAll();
    if (!HLDevicesMonitor::instance()->stop(m_shutdownWaitMs))
        m_leftRunning << QStringLiteral("devices monitor");
    // Events keep flowing meanwhile; a close request arriving now is ignored.
    if (!launcher->waitAll(m_shutdownWaitMs))
        m_leftRunning << QStringLiteral("background tasks");
    if (!m_browser.stopWait(m_shutdownWaitMs))
        m_leftRunning << QStringLiteral("network browsing");
    if (!m_leftRunning.isEmpty())
        qCWarning(lcAxw, "shutdown did not wait longer for: %s",
                  qUtf8Printable(m_leftRunning.join(QStringLiteral(", "))));
    m_shuttingDown = false;
    m_shutDown = true;
}

// For the name App, version 1.0 and mode title Run the result is "App - 1.0. Run"; without a mode
// title it is "App - 1.0".
void MainWindow::updateTitle()
{
    QString title =
        QCoreApplication::applicationName() + QStringLiteral(" - ") + QCoreApplication::applicationVersion();
    if (!m_modeTitle.isEmpty())
        title += QStringLiteral(". ") + m_modeTitle;
    setWindowTitle(title);
}

QAction *MainWindow::addToolWidget(QWidget *widget)
{
    return m_toolActions.addToolBarWidget(widget);
}

void MainWindow::saveUiState()
{
    // A hidden or minimised window says nothing useful about its normal size and place, so the
    // stored state is left as it was.
    if (!isVisible() || isMinimized())
        return;
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveMainWindow(this, settings);
}

void MainWindow::restoreUiState()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreMainWindow(this, settings, QPoint(100, 100), QSize(800, 600), Qt::WindowMaximized);
}

// Takes over the new mode whatever the outcome: it becomes m_mode or is deleted here, so a caller
// must not use the pointer after false. Null leaves the current mode without starting another.
bool MainWindow::setMode(AXWModeExecution *mode)
{
    if (m_mode) {
        // The mode's question or save keeps events flowing: a close request handled meanwhile is refused.
        QScopedValueRollback<bool> switching(m_switching, true);
        // The running mode may refuse. It then stays current, and the new mode, not yet started,
        // is discarded.
        if (!m_mode->close()) {
            delete mode;
            return false;
        }
        // The menus and tool bar are cleared while the old mode still exists, because its actions
        // are filed with the controller.
        m_toolActions.removeAll();
        AXWModeExecution *old = m_mode;
        // Cleared before stop(), so that code run during the stop finds no current mode and cannot
        // reach one that is ending.
        m_mode = nullptr;
        old->stop();
        delete old;
        setModeTitle(QString());
    } else {
        // The window's state is saved only while no mode is running, and it is read back when a
        // mode is left for none.
        saveUiState();
    }

    if (!mode) {
        restoreUiState();
        return true;
    }
    if (mode->parent() != this)
        mode->setParent(this);
    // By now the old mode is gone, so a failed start leaves the window without a mode. Entries the
    // new mode may already have added are removed before it is deleted.
    if (!mode->start()) {
        m_toolActions.removeAll();
        delete mode;
        return false;
    }
    mode->retranslate();
    // Only a started mode becomes current, so changeEvent and startOperation never meet one that
    // is half set up.
    m_mode = mode;
    return true;
}

// Blocks the exit action together with the selection. Closing the window by its frame is not
// affected and still goes through closeEvent.
void MainWindow::setOperationSelectionEnabled(bool enabled)
{
    m_actionSelectOperation->setEnabled(enabled);
    m_actionExit->setEnabled(enabled);
}

void MainWindow::setCentralWidget(QWidget *widget)
{
    // Qt takes ownership and deletes the central widget that was there before, so a mode must not
    // keep using a widget it has replaced.
    QMainWindow::setCentralWidget(widget);
}

void MainWindow::setModeTitle(const QString &title)
{
    m_modeTitle = title;
    updateTitle();
}

bool MainWindow::selectOperation()
{
    int operation = 0;
    AXWDbExperimentScript *script = nullptr;
    AXWDbExperiment *experiment = nullptr;
    {
        OpSelectionDialog dialog(this, &m_db, m_mode);
        HLMainWindowTracker::instance()->pushWindow(&dialog);
        const int answer = dialog.exec();
        HLMainWindowTracker::instance()->popWindow(&dialog);
        if (answer != QDialog::Accepted)
            return false;
        // The answers are copied out because the dialog ends with this scope, before a mode is
        // closed or started.
        operation = dialog.operation();
        script = dialog.selectedScript();
        experiment = dialog.selectedExperiment();
    }
    // The dialog gives a plain int, so its range is checked before the cast. A value outside it
    // starts nothing, yet the method still returns true: the result tells that the dialog was
    // accepted, not that a mode is running.
    if (operation >= ConfigureScript && operation <= ResumeExperiment)
        startOperation(Operation(operation), script, experiment);
    return true;
}

void MainWindow::startOperation(Operation operation, AXWDbExperimentScript *script, AXWDbExperiment *experiment)
{
    switch (operation) {
    case ConfigureScript:
        // Choosing what already runs on the same script does nothing, which spares the user
        // closing and reopening the mode.
        if (m_mode && m_mode->modeId() == QLatin1String("configurator") && m_mode->script() == script)
            return;
        startMode(ConfigureScript, script, nullptr);
        // Has to follow startMode, since only then is it known whether the configurator took the
        // script.
        forgetUnsavedScript(script);
        return;
    case StartExperiment:
        if (m_mode && m_mode->modeId() == QLatin1String("experiment-exec") && m_mode->script() == script)
            return;
        startMode(StartExperiment, script, nullptr);
        return;
    case ViewExperimentData:
        if (m_mode && m_mode->modeId() == QLatin1String("data-view") && m_mode->experiment() == experiment)
            return;
        startMode(ViewExperimentData, nullptr, experiment);
        return;
    case ResumeExperiment:
        // Compared with nothing beforehand: a resume goes through setMode each time, which first
        // asks the running mode to close.
        startMode(ResumeExperiment, nullptr, experiment);
        return;
    }
}

void MainWindow::startMode(Operation operation, AXWDbExperimentScript *script, AXWDbExperiment *experiment)
{
    // Null means that the operation has no mode. The name below is then needed only for the
    // message to the user.
    if (AXWModeExecution *mode = createMode(operation, script, experiment)) {
        setMode(mode);
        return;
    }
    QString name;
    switch (operation) {
    case ConfigureScript:
        name = tr("Configure script");
        break;
    case StartExperiment:
        name = tr("Start new experiment");
        break;
    case ViewExperimentData:
        name = tr("View experiment data");
        break;
    case ResumeExperiment:
        name = tr("Resume experiment");
        break;
    }
    HLMessageBox::information(HLMainWindowTracker::instance()->topWindow(), name,
                              tr("\"%1\" is not available in this build.").arg(name));
}

// Drops a script that was created but not stored if the configurator did not open on it, for
// example because the running mode refused to close. Stored scripts and the one being configured
// are left alone.
void MainWindow::forgetUnsavedScript(AXWDbExperimentScript *script)
{
    if (!script || script->storeState() != DbElement::New || !m_db.scripts().contains(script))
        return;
    if (m_mode && m_mode->modeId() == QLatin1String("configurator") && m_mode->script() == script)
        return;
    // Never written: nothing reaches the database, the record only leaves the list.
    AcqError err;
    m_db.removeScript(script, err);
}

// This and the three methods below go through startOperation, so its checks for a mode already
// running apply to them too.
void MainWindow::startConfigurator(AXWDbExperimentScript *script)
{
    startOperation(ConfigureScript, script, nullptr);
}

void MainWindow::startExperimentMode(AXWDbExperimentScript *script)
{
    startOperation(StartExperiment, script, nullptr);
}

void MainWindow::startDataViewMode(AXWDbExperiment *experiment)
{
    startOperation(ViewExperimentData, nullptr, experiment);
}

void MainWindow::startExperimentResume(AXWDbExperiment *experiment)
{
    startOperation(ResumeExperiment, nullptr, experiment);
}

// Only builds the mode; setMode starts it and takes over its ownership.
AXWModeExecution *MainWindow::createMode(Operation operation, AXWDbExperimentScript *script,
                                         AXWDbExperiment *experiment)
{
    if (operation == ConfigureScript)
        return new AXWConfiguratorMode(this, &m_db, script);
    if (operation == StartExperiment)
        return new AXWExperimentExecution(this, &m_db, script);
    // The same class serves new and resumed runs: the constructor is chosen by the last argument,
    // a script for a new run and an experiment for a resumed one.
    if (operation == ResumeExperiment)
        return new AXWExperimentExecution(this, &m_db, experiment);
    if (operation == ViewExperimentData)
        return new AXWStorageDataViewer(this, &m_db, experiment);
    qCInfo(lcAxw) << "operation" << int(operation) << "has no program mode in this build";
    return nullptr;
}

void MainWindow::processOtherAppMsg(const QString &msg)
{
    // This is the word main sends when a second start finds this instance running; other messages
    // are ignored.
    if (msg != QLatin1String("activate"))
        return;
    activateWindow();
    show();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    {
        // The language is stored before the checks below, so it is kept even when the close is
        // then refused.
        HLUiStateWidgetSettings settings(uiStateGroup());
        settings.setValue(HLUiStateKeys::language(), QTranslationSwitch::instance()->language());
    }
    // Refused as a mode refuses it while the mode is being left or a long operation (a database request, before
    // its progress dialog shows) is waited for: the code waiting further down still uses the mode and the database.
    if (m_switching || HLOpProgressIndication::instance()->currentOp().type) {
        event->ignore();
        return;
    }
    if (!m_mode)
        saveUiState();
    // The mode is asked first, and shutdown follows only once it has been left, so a mode that
    // refuses keeps its database open. A close request handled during a running shutdown is
    // ignored because of the flag.
    if (setMode(nullptr) && !m_shuttingDown) {
        shutdown();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The window's own texts, the
    // controller's and the mode's are renewed in turn, and there may be no mode.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_toolActions.retranslate();
        if (m_mode)
            m_mode->retranslate();
    }
    AXWMainWindow::changeEvent(event);
}
