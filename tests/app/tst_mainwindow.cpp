/*
 * Drives the main window in-process through mode changes, closing, shutdown and start-up, and
 * checks menus, title, dialogs and stored data afterwards. Tests that need no database put a
 * TestMode into the window, directly or through the factory of ModeWindow. Tests that call init()
 * on a window each work on a database of their own, and create the answerers first, because a
 * modal dialog blocks until something answers it. The stored language, the connection parameters
 * file and singletons such as the task launcher outlive a window, so tests reset or remove what
 * they change, and the start-up test has to stay first.
 */
#include "app/axwdbconparams.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "app/configurator/axwscriptinfoconfigpage.h"
#include "app/dbconparamsconfigdialog.h"
#include "app/mainwindow.h"
#include "app/opselectiondialog.h"
#include "app/scriptscontrolwidget.h"
#include "app/scriptsmodel.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/widgets/edits/hllineedit.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apptestmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"
#include "tests/common/axwtestdb.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestthreads.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include <functional>

using AppTest::TestMode;

namespace {
// A window whose operations make test modes.
class ModeWindow final : public MainWindow
{
public:
    // Left empty, it makes createMode() return null, which is how a test gets a window that has no
    // mode for an operation.
    std::function<AXWModeExecution *(ModeWindow *, Operation, AXWDbExperimentScript *, AXWDbExperiment *)> factory;
    // Filled before the factory runs, so a request that ends without a mode is recorded too. A
    // size of 0 proves that the window settled the operation without asking for a mode.
    QList<Operation> asked;

protected:
    AXWModeExecution *createMode(Operation operation, AXWDbExperimentScript *script,
                                 AXWDbExperiment *experiment) override
    {
        asked.append(operation);
        return factory ? factory(this, operation, script, experiment) : nullptr;
    }
};

// The title of a window without a mode. A mode's title follows it after a full stop and a space,
// as in ". Running".
QString bareTitle()
{
    return QCoreApplication::applicationName() + QStringLiteral(" - ") + QCoreApplication::applicationVersion();
}

// Gives object names rather than the visible texts, so the expected lists hold in whatever
// language is active. A separator becomes "|".
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *a : actions)
        texts << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return texts;
}

// Reads the stored value afresh, in the same settings group that init() clears, so it shows what
// the window has written and not the language in use.
QString storedLanguage()
{
    HLUiStateWidgetSettings settings(QStringLiteral("AXWMainWindow"));
    return settings.value(HLUiStateKeys::language()).toString();
}

} // namespace

// The main window's modes, menus, title, language and start-up, in-process with test modes.
class MainWindowModes : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and data row. Both the active and the stored
    // language are cleared, because a window applies the stored one when it is constructed and one
    // of the tests leaves "en" there.
    void init()
    {
        QTranslationSwitch::instance()->setLanguage(QString());
        HLUiStateWidgetSettings(QStringLiteral("AXWMainWindow")).setValue(HLUiStateKeys::language(), QString());
    }

    // First: the devices monitor stops for good with the first shutdown of the process.
    void startUpConnectsAndShutdownEndsEveryWorker()
    {
        DBTEST_REQUIRE_SERVER();
        QSqlDatabase admin = DbTest::adminDb(QStringLiteral("admin.mainwindow"));
        // A run that broke off may have left the database behind; dropping it first lets the
        // window start from nothing.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow"));
        AcqError err;
        writeDbConParams(DbTest::mysqlParams(QStringLiteral("axwtapp_mainwindow")), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        {
            MainWindow window;
            window.show();
            // Besides answering message boxes it keeps their texts, so a failed init() below can
            // report the first box as its reason.
            MessageBoxAnswerer boxes;
            // Accepting the selection without an operation leaves the window running without a mode.
            ModalAnswerer<OpSelectionDialog> selection([](OpSelectionDialog *d) { d->accept(); });
            // A failed connection asks for parameters: the test ends with the error instead of waiting for them.
            ModalAnswerer<DbConParamsConfigDialog> parameters([](DbConParamsConfigDialog *d) { d->reject(); });
            const bool started = window.init();
            QVERIFY2(started, qPrintable(boxes.boxes.isEmpty() ? QString() : boxes.boxes.first().text));
            QCOMPARE(selection.seen, 1);
            QCOMPARE(boxes.boxes.size(), 0);
            // The launcher's worker, the devices monitor and the network browsing run; none of them after the exit.
            const QStringList workers = {QStringLiteral("axw-worker"), QStringLiteral("axw-devmon"),
                                         QStringLiteral("axw-netbrowse")};
            // Asks for the singleton before its thread is looked for, so that the check does not
            // depend on the window having done so.
            HLDevicesMonitor::instance();
            // A new thread takes its name when it runs.
            for (const QString &name : workers)
                QTRY_VERIFY2_WITH_TIMEOUT(AxwTest::osThreadNames().contains(name), qPrintable(name), 30000);
            // The window is closed but not yet destroyed: the workers have to end through the
            // shutdown, not through the destructor, and the browser is still read below.
            QVERIFY(window.close());
            QVERIFY(window.isShutDown());
            // A finished QThread's system thread leaves the process's task list a moment after wait() returns.
            for (const QString &name : workers)
                QTRY_VERIFY2_WITH_TIMEOUT(!AxwTest::osThreadNames().contains(name), qPrintable(name), 30000);
            QVERIFY(window.networkBrowser()->browsers().size() > 0);
        }
        // Without this a later window in the process would find parameters that point to a dropped
        // database.
        QFile::remove(dbConParamsFilePath());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow"));
        DbTest::dropAdminDb(admin);
    }

    void refusedCloseKeepsModeMenusAndTitleAndStoresTheLanguage()
    {
        // Becomes null when the mode is deleted, which is how the end of the test sees that the
        // window disposed of it.
        QPointer<TestMode> mode;
        {
            ModeWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The window is the parent, not the mode, so the action's lifetime does not depend on
            // when the mode goes.
            auto *probe = new QAction(QStringLiteral("Probe"), &window);
            probe->setObjectName(QStringLiteral("probe"));
            mode = new TestMode(&window, QStringLiteral("experiment-exec"));
            mode->title = QStringLiteral("Running");
            // Called while setMode() starts the mode. The action goes to the File menu and,
            // because of the last argument, to the toolbar as well; both places are checked after
            // the refused close.
            mode->onStart = [probe](TestMode *m) {
                m->mainWindow()->toolActions()->addAction(probe, QStringLiteral("file"), true);
            };
            QVERIFY(window.setMode(mode));
            QCOMPARE(window.windowTitle(), bareTitle() + QStringLiteral(". Running"));

            auto *language = window.findChild<QMenu *>(QStringLiteral("menuLanguage"));
            QVERIFY(language);
            QAction *english = nullptr;
            // The entry is found by its language code in data(), which does not change when the
            // menu texts are translated.
            for (QAction *a : language->actions()) {
                if (a->data().toString() == QLatin1String("en"))
                    english = a;
            }
            QVERIFY(english);
            english->trigger();
            QCOMPARE(QTranslationSwitch::instance()->language(), QStringLiteral("en"));

            // From here the mode refuses to be closed. The window has to ask it before taking
            // anything apart, since everything checked below must still be in place.
            mode->closeResult = false;
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
            QCOMPARE(window.mode(), mode.data());
            QCOMPARE(window.windowTitle(), bareTitle() + QStringLiteral(". Running"));
            auto *file = window.findChild<QMenu *>(QStringLiteral("menuFile"));
            // The mode's entry stands between the window's own two, so "actionExit" stays last.
            QCOMPARE(actionTexts(file->actions()),
                     QStringList({QStringLiteral("actionSelectOperation"), QStringLiteral("probe"),
                                  QStringLiteral("actionExit")}));
            QVERIFY(window.findChild<QToolBar *>(QStringLiteral("toolBar"))->actions().contains(probe));
            // Asking the mode whether it may close must not stop it already.
            QCOMPARE(mode->stops, 0);
            QVERIFY(!window.isShutDown());
            // Written even though the close was refused.
            QCOMPARE(storedLanguage(), QStringLiteral("en"));

            mode->closeResult = true;
            QVERIFY(window.close());
            QVERIFY(window.isShutDown());
            // The window owns the mode it was given: an accepted close deletes it, before the
            // window itself is destroyed.
            QVERIFY(!mode);
        }
        // Applied at the next start.
        QTranslationSwitch::instance()->setLanguage(QString());
        // The constructor alone has to apply the stored language; neither show() nor init() is
        // called. The active language was cleared just above, so "en" can only come from the
        // settings.
        MainWindow next;
        QCOMPARE(QTranslationSwitch::instance()->language(), QStringLiteral("en"));
    }

    // Covers a replacement whose start fails. The earlier mode is already gone by then and is not
    // brought back, so the window ends with no mode at all and must also take back what the failed
    // mode had added.
    void failedStartLeavesNoModeAndOnlyTheWindowsOwnEntries()
    {
        ModeWindow window;
        window.show();
        QPointer<TestMode> first = new TestMode(&window);
        first->title = QStringLiteral("First");
        QVERIFY(window.setMode(first));

        // Owned by the window, so it survives the failed mode. Its absence from the menu and
        // toolbar therefore shows that the window removed it, not that deleting the action did.
        auto *left = new QAction(QStringLiteral("Left over"), &window);
        QPointer<TestMode> failing = new TestMode(&window, QStringLiteral("data-view"));
        failing->title = QStringLiteral("Failing");
        failing->startResult = false;
        failing->onStart = [left](TestMode *m) {
            m->mainWindow()->toolActions()->addAction(left, QStringLiteral("experiment"), true);
        };
        QVERIFY(!window.setMode(failing));
        QVERIFY(!failing);
        QVERIFY(!first);
        QCOMPARE(window.mode(), nullptr);
        QCOMPARE(window.windowTitle(), bareTitle());
        QCOMPARE(actionTexts(window.findChild<QMenu *>(QStringLiteral("menuFile"))->actions()),
                 QStringList({QStringLiteral("actionSelectOperation"), QStringLiteral("actionExit")}));
        // The Experiment menu has no entries of its own, so one entry left here would come from
        // the failed mode.
        QVERIFY(window.findChild<QMenu *>(QStringLiteral("menuExperiment"))->actions().isEmpty());
        // The separator belongs to the window and stays when no mode entries follow it.
        QCOMPARE(actionTexts(window.findChild<QToolBar *>(QStringLiteral("toolBar"))->actions()),
                 QStringList({QStringLiteral("actionSelectOperation"), QStringLiteral("|")}));
    }

    // Each row runs the test once. The current mode always works on script A and experiment A, and
    // sameTarget tells whether the operation asks for those or for B. The rows expect a mode to be
    // kept when it already does the requested operation on the same target, with resuming as the
    // exception.
    void operationKeepsOrReplacesTheMode_data()
    {
        QTest::addColumn<QString>("currentId");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("sameTarget");
        QTest::addColumn<bool>("replaced");
        // Asked by the current mode through the window's interface rather than by a start slot.
        QTest::addColumn<bool>("byMode");
        QTest::newRow("configure same script")
            << "configurator" << int(MainWindow::ConfigureScript) << true << false << false;
        QTest::newRow("configure other script")
            << "configurator" << int(MainWindow::ConfigureScript) << false << true << false;
        QTest::newRow("experiment same script")
            << "experiment-exec" << int(MainWindow::StartExperiment) << true << false << false;
        QTest::newRow("experiment from configurator")
            << "configurator" << int(MainWindow::StartExperiment) << true << true << false;
        QTest::newRow("view same experiment")
            << "data-view" << int(MainWindow::ViewExperimentData) << true << false << false;
        QTest::newRow("view other experiment")
            << "data-view" << int(MainWindow::ViewExperimentData) << false << true << false;
        // Resuming replaces the mode even though the current one has the same id and the same
        // experiment, unlike starting an experiment on the same script.
        QTest::newRow("resume same experiment")
            << "experiment-exec" << int(MainWindow::ResumeExperiment) << true << true << false;
        QTest::newRow("configurator asks for an experiment")
            << "configurator" << int(MainWindow::StartExperiment) << true << true << true;
        QTest::newRow("experiment asks for the configurator")
            << "experiment-exec" << int(MainWindow::ConfigureScript) << true << true << true;
        QTest::newRow("experiment asks for its data view")
            << "experiment-exec" << int(MainWindow::ViewExperimentData) << true << true << true;
        QTest::newRow("data view asks for a resume")
            << "data-view" << int(MainWindow::ResumeExperiment) << true << true << true;
        QTest::newRow("data view asks for itself")
            << "data-view" << int(MainWindow::ViewExperimentData) << true << false << true;
    }

    void operationKeepsOrReplacesTheMode()
    {
        QFETCH(QString, currentId);
        QFETCH(int, operation);
        QFETCH(bool, sameTarget);
        QFETCH(bool, replaced);
        QFETCH(bool, byMode);

        // Declared before the window and so destroyed after it, because the modes hold plain
        // pointers to these objects.
        AXWDbExperimentScript scriptA;
        AXWDbExperimentScript scriptB;
        AXWDbExperiment experimentA(&scriptA, 1);
        // It belongs to script A as well, so "view other experiment" must be told apart by the
        // experiment and not by its script.
        AXWDbExperiment experimentB(&scriptA, 2);

        ModeWindow window;
        window.factory = [](ModeWindow *w, MainWindow::Operation op, AXWDbExperimentScript *s, AXWDbExperiment *e) {
            // Indexed by the value of the operation, so the order has to follow the enum: a new or
            // moved operation needs a change here too. Starting and resuming both give
            // "experiment-exec".
            static const char *ids[] = {"", "configurator", "experiment-exec", "data-view", "experiment-exec"};
            auto *m = new TestMode(w, QString::fromLatin1(ids[op]));
            m->m_script = s;
            m->m_experiment = e;
            return m;
        };
        QPointer<TestMode> current = new TestMode(&window, currentId);
        current->m_script = &scriptA;
        current->m_experiment = &experimentA;
        QVERIFY(window.setMode(current));

        AXWDbExperimentScript *script = sameTarget ? &scriptA : &scriptB;
        AXWDbExperiment *experiment = sameTarget ? &experimentA : &experimentB;
        // Two of the operations take a script and the other two an experiment. The mode's own
        // request passes null for the target that does not apply.
        const bool byScript = operation == MainWindow::ConfigureScript || operation == MainWindow::StartExperiment;
        if (byMode) {
            current->mainWindow()->startOperation(AXWMainWindow::Operation(operation), byScript ? script : nullptr,
                                                  byScript ? nullptr : experiment);
        } else {
            switch (operation) {
            case MainWindow::ConfigureScript:
                window.startConfigurator(script);
                break;
            case MainWindow::StartExperiment:
                window.startExperimentMode(script);
                break;
            case MainWindow::ViewExperimentData:
                window.startDataViewMode(experiment);
                break;
            default:
                window.startExperimentResume(experiment);
                break;
            }
        }
        // The pointer is already null when the call returns if the mode was replaced, so deletion
        // is not put off to the event loop. For "configure same script" the mode survives and the
        // factory is asked 0 times; for "configure other script" it is gone after 1 request.
        QCOMPARE(!current, replaced);
        QCOMPARE(window.asked.size(), replaced ? 1 : 0);
        QVERIFY(window.mode());
        if (replaced) {
            auto *now = static_cast<TestMode *>(window.mode());
            QCOMPARE(int(window.asked.first()), operation);
            // Only one of the two targets belongs to the operation, so one match is enough.
            QVERIFY(now->m_script == script || now->m_experiment == experiment);
            // The window has a new mode set its texts once, no more, when it takes it over.
            QCOMPARE(now->retranslations, 1);
        }
    }

    // A worker that does not end holds up the shutdown no longer than its limit, and the log names what was left.
    void shutdownGivesUpOnAStuckWorker()
    {
        // The task uses both semaphores by reference, so this function has to stay until the task
        // is done with them.
        QSemaphore started;
        QSemaphore release;
        HLBgTaskLauncher *launcher = HLBgTaskLauncher::instance();
        // Blocks until released (a minute at most), whatever stop is asked.
        launcher->startTask(new FnTask([&started, &release](FnTask *, AcqError &) {
                                started.release();
                                release.tryAcquire(1, 60000);
                            }),
                            true, QStringLiteral("axw-stuck"));
        // Waits until the task's body is running; otherwise the window could shut down before
        // there is anything stuck.
        QVERIFY(started.tryAcquire(1, 30000));
        {
            MainWindow window;
            // Keeps the test short. The same 300 appears in the expected warning, so the two
            // change together.
            window.setShutdownWaitLimit(300);
            // Has to be registered before the close that logs the warning. Qt Test also fails the
            // test if an expected message never arrives, so these two calls are checks and not
            // just filters.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("still running after 300 ms, not waited for: axw-stuck"));
            QTest::ignoreMessage(QtWarningMsg, "shutdown did not wait longer for: background tasks");
            QElapsedTimer elapsed;
            elapsed.start();
            window.show();
            QVERIFY(window.close());
            QVERIFY(window.isShutDown());
            QCOMPARE(window.leftRunning(), QStringList{"background tasks"});
            // The bound is generous for slow machines but well below the 60 s the task can block,
            // so passing it shows that the close did not wait for the task.
            QVERIFY2(elapsed.elapsed() < 20000, qPrintable(QString::number(elapsed.elapsed())));
        }
        // Ends the stuck task and waits for it, so the launcher is empty for the following tests.
        release.release();
        QVERIFY(launcher->waitAll(30000));
    }

    // An operation this build has no mode for says so and changes nothing.
    void operationWithoutModeSaysSoAndKeepsTheMode()
    {
        AXWDbExperimentScript script;
        AXWDbExperiment experiment(&script, 1);
        ModeWindow window; // its operations have no mode
        window.show();
        QPointer<TestMode> current = new TestMode(&window, QStringLiteral("experiment-exec"));
        current->title = QStringLiteral("Run");
        QVERIFY(window.setMode(current));
        MessageBoxAnswerer boxes;
        window.startDataViewMode(&experiment);
        // The window must ask for the new mode before it stops the current one: when null comes
        // back the old mode is still there with 0 stops. A mode that is created but fails to start
        // is different, as it costs the current one.
        QCOMPARE(window.mode(), current.data());
        QCOMPARE(current->stops, 0);
        QCOMPARE(window.windowTitle(), bareTitle() + QStringLiteral(". Run"));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("View experiment data"));
        QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("\"View experiment data\" is not available in this build."));
        QCOMPARE(boxes.boxes.at(0).parent, &window);
    }

    // At start a new script is configured: without a configurator the user is told so, and the script that was
    // never saved is not listed as if it were stored.
    void unavailableOperationForgetsTheUnsavedScript()
    {
        DBTEST_REQUIRE_SERVER();
        QSqlDatabase admin = DbTest::adminDb(QStringLiteral("admin.mainwindow_u"));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow_u"));
        AcqError err;
        writeDbConParams(DbTest::mysqlParams(QStringLiteral("axwtapp_mainwindow_u")), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        {
            ModeWindow window; // its operations have no mode
            window.show();
            MessageBoxAnswerer boxes;
            ModalAnswerer<OpSelectionDialog> selection([](OpSelectionDialog *d) {
                d->findChild<ScriptsControlWidget *>()->addAction()->trigger(); // asks to configure the new script
            });
            // The start still counts as successful: the window stays open without a mode, and the
            // user can choose another operation.
            QVERIFY(window.init());
            QCOMPARE(selection.seen, 1);
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Configure script"));
            QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("\"Configure script\" is not available in this build."));
            QCOMPARE(window.mode(), nullptr);
            // Looks at the list the window works with; the count after the close looks at the
            // table itself, through a separate connection.
            QCOMPARE(window.dbControl()->scriptNames(), QStringList());
            QVERIFY(window.close());
        }
        QCOMPARE(
            DbTest::adminValue(admin, QStringLiteral("SELECT COUNT(*) FROM axwtapp_mainwindow_u.AXW_Scripts")).toInt(),
            0);
        QFile::remove(dbConParamsFilePath());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow_u"));
        DbTest::dropAdminDb(admin);
    }

    // A close request that arrives while the mode is being left (its question open, or a database request of the
    // facade in flight) is refused: the mode and the database stay as they were and the user can close again.
    void closeWhileTheModeIsBusyIsRefused_data()
    {
        QTest::addColumn<bool>("duringSave");
        QTest::newRow("while the configurator asks about its changes") << false;
        QTest::newRow("while the configurator saves") << true;
    }
    void closeWhileTheModeIsBusyIsRefused()
    {
        QFETCH(bool, duringSave);
        DBTEST_REQUIRE_SERVER();
        QSqlDatabase admin = DbTest::adminDb(QStringLiteral("admin.mainwindow_c"));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow_c"));
        AcqError err;
        writeDbConParams(DbTest::mysqlParams(QStringLiteral("axwtapp_mainwindow_c")), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        {
            MainWindow window;
            window.show();
            {
                // The answerer lives only for the start-up, in a block of its own, since no
                // further selection dialog is expected.
                ModalAnswerer<OpSelectionDialog> selection([](OpSelectionDialog *d) { d->accept(); });
                QVERIFY(window.init());
            }
            AXWDbControl *db = window.dbControl();
            AXWDbExperimentScript *a = AppTest::newScript(db, QStringLiteral("A"), err);
            AXWDbExperimentScript *b = AppTest::newScript(db, QStringLiteral("B"), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            window.startConfigurator(a);
            auto *mode = qobject_cast<AXWConfiguratorMode *>(window.mode());
            QVERIFY(mode);
            HLLineEdit *name = mode->widget()->scriptInfoPage()->nameEdit();
            // Moves the cursor to the end without selecting, so the typed "x" is appended and "A"
            // becomes "Ax" instead of being replaced.
            name->end(false);
            QTest::keyClicks(name, QStringLiteral("x"));
            QVERIFY(mode->widget()->saveAction()->isEnabled());

            // The close comes from inside the nested loop of the running request, as a desktop logout does.
            int closes = 0;
            bool closed = false;
            // Counts the attempts as well as keeping the result, so the test can tell a refused
            // close from one that was never tried.
            auto closeNow = [&window, &closes, &closed] {
                ++closes;
                closed = window.close();
            };
            // Yes answers the question about unsaved changes and makes the configurator store
            // them. While saving no question is expected, and No would keep an unexpected one from
            // storing anything.
            MessageBoxAnswerer boxes(duringSave ? QMessageBox::No : QMessageBox::Yes);
            QList<MessageBoxAnswerer::Box> asked;
            if (duringSave) {
                // Ends the connection with this block, so the requests made by the later, real
                // close no longer reach the lambda and the locals it refers to.
                QObject context;
                QObject::connect(db, &AXWDbControl::opRequest, &context, [&closeNow, &closes, &asked] {
                    // The signal can come more than once, also from within the close itself; only
                    // the first one may try to close.
                    if (closes)
                        return;
                    // A question the refused close might ask is answered from its own loop.
                    MessageBoxAnswerer inner(QMessageBox::No);
                    closeNow();
                    asked = inner.boxes;
                });
                mode->widget()->saveAction()->trigger();
                QCOMPARE(closes, 1);
                // The save has run to its end in spite of the close in the middle: nothing is left
                // to save and the new name is in place.
                QVERIFY(!mode->widget()->saveAction()->isEnabled());
                QCOMPARE(a->name(), QStringLiteral("Ax"));
            } else {
                // Runs when the question is on screen, so the close arrives while
                // startConfigurator() is still waiting for the answer.
                boxes.onShown = [&closeNow, &closes, &asked](QMessageBox *) {
                    if (closes)
                        return;
                    MessageBoxAnswerer inner(QMessageBox::No);
                    closeNow();
                    asked = inner.boxes;
                };
                window.startConfigurator(b);
                QCOMPARE(closes, 1);
                QCOMPARE(boxes.boxes.size(), 1);
                QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Unsaved changes"));
                // The question was answered Yes: the changes of A are stored and B is configured.
                QCOMPARE(a->name(), QStringLiteral("Ax"));
                // Script B brings a new mode and the one for A is deleted, so the old pointer must
                // not be used in the checks below.
                mode = qobject_cast<AXWConfiguratorMode *>(window.mode());
                QVERIFY(mode);
                QCOMPARE(mode->script(), b);
            }
            // The refusal has to be silent: close() returns false and no second question appears
            // on top of the one already open.
            QVERIFY(!closed);
            QCOMPARE(asked.size(), 0);
            QVERIFY(window.isVisible());
            QVERIFY(!window.isShutDown());
            QCOMPARE(window.mode(), mode);
            // Reading the names also shows that the database connection was not taken away by the
            // refused close.
            QCOMPARE(db->scriptNames(), QStringList({QStringLiteral("Ax"), QStringLiteral("B")}));

            // Once the mode is done, the close goes through; nothing new can be started on the closed database.
            QVERIFY(window.close());
            QVERIFY(window.isShutDown());
            QVERIFY(!window.findChild<QAction *>(QStringLiteral("actionSelectOperation"))->isEnabled());
        }
        // Ordering inside the GROUP_CONCAT makes the result one fixed string, whatever order the
        // rows are stored in.
        QCOMPARE(DbTest::adminValue(admin, QStringLiteral("SELECT GROUP_CONCAT(Name ORDER BY Name) "
                                                          "FROM axwtapp_mainwindow_c.AXW_Scripts"))
                     .toString(),
                 QStringLiteral("Ax,B"));
        QFile::remove(dbConParamsFilePath());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow_c"));
        DbTest::dropAdminDb(admin);
    }

    // Another instance's message shows the hidden window only if it is "activate"; other text
    // leaves it hidden. Becoming active is up to the window system and comes later, hence the
    // wait.
    void onlyActivateBringsTheWindowBack()
    {
        MainWindow window;
        QVERIFY(!window.isVisible());
        window.processOtherAppMsg(QStringLiteral("hello"));
        QVERIFY(!window.isVisible());
        window.processOtherAppMsg(QStringLiteral("activate"));
        QVERIFY(window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 30000);
    }

    // Follows one start through two failures: the connection with the defaults fails, the user
    // enters good parameters, storing them fails, and the connection is tried with them all the
    // same. That the operation selection appears is the proof that the second attempt worked.
    void failedParametersWriteIsShownAndTheConnectionRetried()
    {
        DBTEST_REQUIRE_SERVER();
        // The file cannot be written: a directory stands where it belongs.
        const QString path = dbConParamsFilePath();
        // A directory cannot be made where a file of that name exists, so a leftover file goes
        // first.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        {
            // The defaults never reach a server: a password no server has.
            QSettings settings;
            settings.setValue(QStringLiteral("AXWDbConParams/DefaultPassword"), QStringLiteral("no such password"));
        }
        const DbConnectionParams good = DbTest::mysqlParams(QStringLiteral("axwtapp_mainwindow_w"));
        {
            MainWindow window;
            window.show();
            MessageBoxAnswerer boxes;
            ModalAnswerer<DbConParamsConfigDialog> parameters([&good](DbConParamsConfigDialog *d) {
                d->findChild<QLineEdit *>(QStringLiteral("host"))->setText(good.server());
                d->findChild<QSpinBox *>(QStringLiteral("port"))->setValue(good.port());
                d->findChild<QLineEdit *>(QStringLiteral("user"))->setText(good.user());
                d->findChild<QLineEdit *>(QStringLiteral("passwd"))->setText(good.password());
                d->findChild<QLineEdit *>(QStringLiteral("dbname"))->setText(good.dbName());
                // Clicks the real OK button instead of calling accept(), so the values pass
                // through whatever the dialog does on OK.
                d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
            });
            // Rejecting the selection ends the start: init() returns false and the window is shut
            // down. Accepting it without an operation, as other tests do, keeps the window
            // running.
            ModalAnswerer<OpSelectionDialog> selection([](OpSelectionDialog *d) { d->reject(); });
            QVERIFY(!window.init());
            QVERIFY(window.isShutDown());
            // Asked once only: failing to store the parameters must not bring the dialog back.
            QCOMPARE(parameters.seen, 1);
            QCOMPARE(selection.seen, 1);
            QCOMPARE(boxes.boxes.size(), 2);
            QVERIFY2(boxes.boxes.at(0).text.contains(QStringLiteral("Cannot connect to script database")),
                     qPrintable(boxes.boxes.at(0).text));
            QVERIFY2(boxes.boxes.at(1).text.contains(QStringLiteral("Cannot save database connection parameters")),
                     qPrintable(boxes.boxes.at(1).text));
            // The box has to give the cause with the path as well, not only say that saving
            // failed.
            QVERIFY2(boxes.boxes.at(1).text.contains(AXWDbErrors::cannotCreateFile(path).text()),
                     qPrintable(boxes.boxes.at(1).text));
        }
        // Removes the whole settings group, so the unusable default password does not reach later
        // connections.
        QSettings().remove(QStringLiteral("AXWDbConParams"));
        // The path is a directory in this test, which QFile::remove(), used by the other tests,
        // would not delete.
        QDir(path).removeRecursively();
        QSqlDatabase admin = DbTest::adminDb(QStringLiteral("admin.mainwindow_w"));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS axwtapp_mainwindow_w"));
        DbTest::dropAdminDb(admin);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
// The class is declared in a source file, so its generated moc code has to be included after it.
AXW_TEST_CLASS(MainWindowModes)
#include "tst_mainwindow.moc"
