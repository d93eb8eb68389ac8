/*
 * Checks the script configurator at two levels: the Information page on its own, and the whole
 * mode in the main window against a test database. Tests type into the edits or trigger actions,
 * then compare the document, the undo history, the window title and the stored row, which is read
 * over a separate admin connection. The modification tracker is one object for the process, so
 * cleanup detaches it from the document or leaves the mode. A MessageBoxAnswerer has to exist
 * before the call that opens a box, as it gives the answer and records the box.
 */
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/z780/acqz780typeinfo.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwconfiguratorprocessdatapage.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "app/configurator/axwgeneralconfigpanel.h"
#include "app/configurator/axwscriptinfoconfigpage.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/mainwindow.h"
#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlprocchmodulesops.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/chui/hlprocesschannelsmodulelistmodel.h"
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/devui/hlseqadcfreqconfigops.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/storageui/pages/hlstoragegroupsconfigpage.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremotectlconfigpanel.h"
#include "hl/storageui/remote/hlremoteudpdestpointsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpsendconfigwidget.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlinputconnectionconfigwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextedit.h"
#include "hl/widgets/hlmenutoolbarctl.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/panels/hlexecctlconfigpanel.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <memory>
#include <vector>

namespace {
// The same object serves both test classes. On the page alone the test attaches it to a
// configuration itself; with the whole mode, starting the configurator does that.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// The title of the main window when no script is being edited.
QString bareTitle()
{
    return QCoreApplication::applicationName() + QStringLiteral(" - ") + QCoreApplication::applicationVersion();
}

// The name is the one in the edited document, so the title changes with each typed letter and
// before anything is saved.
QString configureTitle(const QString &name)
{
    return bareTitle() + QStringLiteral(". Configure script '%1'").arg(name);
}

// Waits until a new keystroke can no longer merge into the step before it.
void pauseTyping()
{
    // The waiting macro keeps the event loop running, so timers go on during the pause. It ends
    // soon after 550 ms; the 60 s are just the point at which it gives up.
    QElapsedTimer timer;
    timer.start();
    QTRY_VERIFY_WITH_TIMEOUT(timer.elapsed() > 550, 60000);
}

// Compared letter for letter in several tests, so it has to follow the wording of the question
// exactly.
const QString unsavedText = QStringLiteral("There is unsaved changes in script configuration!\n"
                                           "They would be lost if you proceed!\nDo you want save them?");
} // namespace

// The Information page on its own: typing, the edit flag and a tracker without the information extension.
class ScriptInfoPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AXWExperimentConfig> m_doc;
    // Works on m_doc, so it is declared after it and reset before it.
    std::unique_ptr<AXWScriptInfoConfigPage> m_page;

    AXWExperimentInfoConfig *info() const { return m_doc->info(); }

private slots:
    void init()
    {
        m_doc = std::make_unique<AXWExperimentConfig>();
        info()->setGuid(QStringLiteral("{00000000-0000-0000-0000-0000000000a1}"));
        info()->setName(QStringLiteral("A"));
        info()->setDescription(QStringLiteral("d"));
        // The starting values are set before the tracker gets the configuration, so the history
        // begins empty. Each test then calls the page's setConfig() itself, because the edit flag
        // differs.
        tracker()->setConfig(m_doc->config());
        m_page = std::make_unique<AXWScriptInfoConfigPage>();
        m_page->show();
    }
    void cleanup()
    {
        // The tracker lets go of the configuration first, then the page, and last the document
        // that both of them worked on.
        tracker()->clear();
        m_page.reset();
        m_doc.reset();
    }

    void typingMergesUntilAPause()
    {
        m_page->setConfig(m_doc.get(), true);
        QCOMPARE(m_page->guidEdit()->text(), info()->guid());
        HLLineEdit *name = m_page->nameEdit();
        // Puts the cursor behind the "A", so that typing "bc" gives "Abc".
        name->setCursorPosition(1);
        QTest::keyClicks(name, QStringLiteral("bc"));
        QCOMPARE(info()->name(), QStringLiteral("Abc"));
        // Two keystrokes make one step, and its text runs from the name before the first one to
        // the name after the last one.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change experiment script name from 'A' to 'Abc'"));

        pauseTyping();
        QTest::keyClicks(name, QStringLiteral("d"));
        // The pause starts a new step, "Abc" to "Abcd". Undo takes back that step alone, in the
        // document and in the edit.
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(tracker()->undo());
        QCOMPARE(info()->name(), QStringLiteral("Abc"));
        QCOMPARE(name->text(), QStringLiteral("Abc"));

        HLTextEdit *description = m_page->descriptionEdit();
        description->moveCursor(QTextCursor::End);
        QTest::keyClicks(description, QStringLiteral("ef"));
        QCOMPARE(info()->description(), QStringLiteral("def"));
        // Still two: typing here discards the undone "d" step, and the two letters of the
        // description merge into one. Without the discarding there would be three.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: Change expriment script description"));
        QVERIFY(tracker()->undo());
        QCOMPARE(info()->description(), QStringLiteral("d"));
        QCOMPARE(description->toPlainText(), QStringLiteral("d"));
    }

    // Without the edit flag nothing can be typed and nothing is recorded.
    void readOnlyRecordsNothing()
    {
        m_page->setConfig(m_doc.get(), false);
        QVERIFY(!m_page->guidEdit()->isEnabled());
        QVERIFY(m_page->nameEdit()->isReadOnly());
        QVERIFY(m_page->descriptionEdit()->isReadOnly());
        // The keys are sent straight to the edits, so the read-only state itself has to stop them.
        // Text, document and history are all checked, as each could change without the others.
        QTest::keyClicks(m_page->nameEdit(), QStringLiteral("x"));
        QTest::keyClicks(m_page->descriptionEdit(), QStringLiteral("y"));
        QCOMPARE(m_page->nameEdit()->text(), QStringLiteral("A"));
        QCOMPARE(m_page->descriptionEdit()->toPlainText(), QStringLiteral("d"));
        QCOMPARE(info()->name(), QStringLiteral("A"));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(!tracker()->isModified());
    }

    void nameStopsAtItsLimit()
    {
        // One below the limit: of "xyz" just the "x" still fits, which makes 512 characters.
        info()->setName(QString(511, QLatin1Char('n')));
        m_page->setConfig(m_doc.get(), true);
        // Moves to the end without selecting, so the typed letters are added and do not replace
        // the long name.
        m_page->nameEdit()->end(false);
        QTest::keyClicks(m_page->nameEdit(), QStringLiteral("xyz"));
        QCOMPARE(info()->name(), QString(511, QLatin1Char('n')) + QLatin1Char('x'));
    }

    // A tracker working on a configuration without the script information: the operations change nothing there
    // and report nothing.
    void operationsWithoutTheExtensionChangeNothing()
    {
        HLConfig bare;
        // The page shows one document while the tracker works on another that has no script
        // information. An operation from the page therefore reaches a configuration it cannot
        // change.
        tracker()->setConfig(&bare);
        m_page->setConfig(m_doc.get(), true);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QTest::keyClicks(m_page->nameEdit(), QStringLiteral("x"));
        QCOMPARE(info()->name(), QStringLiteral("A"));
        // The step was recorded although it changed nothing, and undoing it succeeds without an
        // error box.
        QVERIFY(tracker()->undo());
        QCOMPARE(info()->name(), QStringLiteral("A"));
        QCOMPARE(shown.count(), 0);
        // bare is destroyed at the end of this function, before cleanup() runs, so the tracker has
        // to let go of it here.
        tracker()->clear();
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(ScriptInfoPage)

// The configurator mode in the real main window against the test server.
class ConfiguratorMode : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_configurator")};
    // Declared before the window, which is given a pointer to it, so that it is also destroyed
    // later.
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;

    // The helpers ask the window each time and keep no pointer, because modes and their widgets
    // come and go during a test.
    AXWDbControl *db() const { return m_window->dbControl(); }
    // Null without a mode, and also while another mode such as the running experiment is active.
    AXWConfiguratorMode *mode() const { return qobject_cast<AXWConfiguratorMode *>(m_window->mode()); }
    // Null without a configurator, and also when its script was removed and the mode was emptied.
    // infoPage() does not test for this and needs an open configurator.
    AXWConfiguratorWidget *widget() const { return mode() ? mode()->widget() : nullptr; }
    AXWScriptInfoConfigPage *infoPage() const { return widget()->scriptInfoPage(); }

    // A script that already has its row in the database, unlike one from addScript(). Null means
    // that it could not be made.
    AXWDbExperimentScript *stored(const QString &name)
    {
        AcqError err;
        AXWDbExperimentScript *script = AppTest::newScript(db(), name, err);
        return err.isSuccess() ? script : nullptr;
    }
    // Reads the row over the admin connection, so it shows what was really written and not what
    // the program holds in memory. The name goes into the statement as it is and must be a column
    // of the table.
    QVariant column(const QString &name, AXWDbExperimentScript *script)
    {
        return m_db.adminValue(QStringLiteral("SELECT %1 FROM %2.AXW_Scripts WHERE GUID = '%3'")
                                   .arg(name, m_db.dbName, script->guid()));
    }
    // Focus and shortcuts need the active window; a progress window of a slow database request may have taken it.
    bool activate()
    {
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }
    // Ctrl+S on the Information page while the database takes 1.5 s over each update of a script row; meanwhile
    // runs once from a 0 ms timer, inside the save's wait and before its progress window shows. False when the
    // trigger could not be made or meanwhile did not run.
    bool saveSlowly(const std::function<void()> &meanwhile)
    {
        // The trigger sleeps inside the UPDATE, so the save's request really takes that long. The
        // result of SLEEP goes into a variable because a trigger may not return a result.
        // cleanup() removes the trigger, and until then it slows the test's later saves as well.
        QSqlQuery slow(m_db.admin);
        if (!slow.exec(QStringLiteral("CREATE TRIGGER %1.axw_slow_save BEFORE UPDATE ON %1.AXW_Scripts FOR EACH ROW "
                                      "SET @axw_slept = SLEEP(1.5)")
                           .arg(m_db.dbName))) {
            qWarning("%s", qPrintable(slow.lastError().text()));
            return false;
        }
        bool ran = false;
        // Started before the key is sent, but it can fire only once the save runs an event loop.
        // If the save did not wait in one, ran would stay false and the caller's check would fail.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&] {
            ran = true;
            meanwhile();
        });
        timer.start();
        // Returns after the save has ended, so the callback and the variables it refers to are
        // still alive whenever the timer fires.
        QTest::keyClick(infoPage()->nameEdit(), Qt::Key_S, Qt::ControlModifier);
        return ran;
    }
    static void setStoredTab(const QString &group, const QVariant &value)
    {
        // An invalid value removes the entry, which is the state of a user who has not opened the
        // widget yet. The group is the class name of the widget concerned.
        HLUiStateWidgetSettings settings(group);
        if (value.isValid())
            settings.setValue(QStringLiteral("PageNum"), value);
        else
            settings.settings()->remove(QStringLiteral("PageNum"));
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }

    void init()
    {
        // The launcher comes first because opening the main window needs it.
        m_launcher = std::make_unique<HLBgTaskLauncher>();
        AcqError err;
        m_window = AppTest::openMainWindow(m_db, m_launcher.get(), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    void cleanup()
    {
        // Dropped first, so that nothing later is slowed down. Most tests do not create it, hence
        // IF EXISTS.
        m_db.admin.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1.axw_slow_save").arg(m_db.dbName));
        // There is no usable window if opening it failed in init().
        if (m_window) {
            {
                // Answers the question about unsaved changes, so a test may end with an edited
                // document and still be left without a user.
                MessageBoxAnswerer no(QMessageBox::No);
                m_window->setMode(nullptr);
            }
            AcqError err;
            // The control is reached through the window, so the database is closed before the
            // window goes.
            db()->close(err);
            m_window.reset();
        }
        if (m_launcher) {
            // Background work is told to stop and waited for before the launcher is destroyed.
            m_launcher->stopAll();
            m_launcher->waitAll();
        }
        m_launcher.reset();
    }

    void typingIsOneStepAndUndoBringsTheNameBack()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        QVERIFY(mode());
        QCOMPARE(m_window->windowTitle(), configureTitle(QStringLiteral("A")));
        QVERIFY(activate());

        HLLineEdit *name = infoPage()->nameEdit();
        widget()->showPage(infoPage());
        name->setFocus();
        name->setCursorPosition(1);
        QTest::keyClicks(name, QStringLiteral("bc"));
        QCOMPARE(m_window->windowTitle(), configureTitle(QStringLiteral("Abc")));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change experiment script name from 'A' to 'Abc'"));

        // From another tab and another sub-tab.
        widget()->generalPanel()->pages()->setCurrentIndex(1);
        // Tab, sub-tab and focus are all moved away from the name edit, so the checks after the
        // undo prove that it brings each of them back.
        widget()->tabs()->setCurrentIndex(4);
        widget()->tabs()->setFocus();
        tracker()->undoAction()->trigger();
        QCOMPARE(name->text(), QStringLiteral("A"));
        QCOMPARE(m_window->windowTitle(), configureTitle(QStringLiteral("A")));
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->generalPanel());
        QCOMPARE(widget()->generalPanel()->pages()->currentWidget(), infoPage());
        QCOMPARE(QApplication::focusWidget(), name);
        // Undo puts the cursor where it was before the first letter, at 1. Redo below puts it
        // behind the last one, at 3.
        QCOMPARE(name->cursorPosition(), 1);

        widget()->tabs()->setCurrentIndex(2);
        tracker()->redoAction()->trigger();
        QCOMPARE(name->text(), QStringLiteral("Abc"));
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->generalPanel());
        QCOMPARE(name->cursorPosition(), 3);

        pauseTyping();
        QTest::keyClicks(name, QStringLiteral("d"));
        // The letter after the pause is a step of its own even though undo and redo ran in
        // between.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(m_window->windowTitle(), configureTitle(QStringLiteral("Abcd")));
    }

    void saveWritesTheRecordAndFollowsTheSavedState()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        // The time is moved far into the past because a save in the same second as the creation
        // could not be told from no change at all.
        m_db.admin.exec(QStringLiteral("UPDATE %1.AXW_Scripts SET ModifyTime = '2001-02-03 04:05:06'").arg(m_db.dbName));
        const QVariant created = column(QStringLiteral("CreationTime"), script);
        const QString guid = script->guid();
        m_window->startConfigurator(script);
        QVERIFY(activate());
        QAction *save = widget()->saveAction();
        // A stored script opens as unchanged, so there is nothing to save.
        QVERIFY(!save->isEnabled());

        HLLineEdit *name = infoPage()->nameEdit();
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("bc"));
        QVERIFY(save->isEnabled());
        // Undoing back to the stored state turns Save off without a save, and redoing turns it on
        // again. The action follows the position in the history, not the mere fact that something
        // was typed.
        tracker()->undo();
        QVERIFY(!save->isEnabled());
        tracker()->redo();
        QVERIFY(save->isEnabled());
        infoPage()->descriptionEdit()->setFocus();
        QTest::keyClicks(infoPage()->descriptionEdit(), QStringLiteral("About"));

        // Sent to the description edit, so the shortcut has to work from a multi-line edit that
        // handles keys itself.
        QTest::keyClick(infoPage()->descriptionEdit(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!save->isEnabled());
        QCOMPARE(column(QStringLiteral("Name"), script).toString(), QStringLiteral("Abc"));
        QCOMPARE(column(QStringLiteral("Description"), script).toString(), QStringLiteral("About"));
        // The name is stored twice, in its own column and inside the configuration, and both have
        // to carry the new value.
        const QJsonObject stored =
            QJsonDocument::fromJson(column(QStringLiteral("Config"), script).toByteArray()).object();
        const QJsonObject storedInfo = stored.value(QStringLiteral("AXWExperimentConfig"))
                                           .toObject()
                                           .value(HLConfig::keyExtensions())
                                           .toObject()
                                           .value(AXWExperimentInfoConfig::extensionKey())
                                           .toObject();
        QCOMPARE(storedInfo.value(QStringLiteral("Name")).toString(), QStringLiteral("Abc"));
        // Saving updates the existing row: identity and creation time stay, and just the
        // modification time moves on.
        QCOMPARE(column(QStringLiteral("GUID"), script).toString(), guid);
        QCOMPARE(column(QStringLiteral("CreationTime"), script), created);
        QVERIFY(column(QStringLiteral("ModifyTime"), script).toDateTime().date().year() > 2001);

        // Back and forth around the saved state.
        tracker()->undo();
        // The saved state is now the one after the description was typed. Undo leaves it, which
        // turns Save on; redo returns to it and turns Save off.
        QVERIFY(save->isEnabled());
        tracker()->redo();
        QVERIFY(!save->isEnabled());
        pauseTyping();
        QTest::keyClicks(name, QStringLiteral("d"));
        QVERIFY(save->isEnabled());
    }

    // Each row gives a name that the save refuses, and the part of the message that says why.
    void failedSaveKeepsTheRecordAndCloseAsks_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << "Script name cannot be empty!";
        QTest::newRow("duplicate") << "B" << "Script with name 'B' already exist!";
    }
    void failedSaveKeepsTheRecordAndCloseAsks()
    {
        QFETCH(QString, newName);
        QFETCH(QString, error);
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        QVERIFY(stored(QStringLiteral("B")));
        m_window->startConfigurator(script);
        HLLineEdit *name = infoPage()->nameEdit();
        // The edit is emptied first. The empty row types nothing more, so the name stays empty;
        // the other row types "B", which is taken.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, newName);
        QCOMPARE(mode()->config()->info()->name(), newName);
        // Kept to show that answering Cancel later loses no step.
        const int history = tracker()->historySize();

        {
            MessageBoxAnswerer ok;
            widget()->saveAction()->trigger();
            QCOMPARE(ok.boxes.size(), 1);
            QVERIFY(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot save script configuration changes to database")));
            QVERIFY2(ok.boxes.at(0).text.contains(error), qPrintable(ok.boxes.at(0).text));
        }
        // After the refused save the changes still count as unsaved, while the record in memory
        // and the row both keep the old name.
        QVERIFY(widget()->saveAction()->isEnabled());
        QCOMPARE(script->name(), QStringLiteral("A"));
        QCOMPARE(column(QStringLiteral("Name"), script).toString(), QStringLiteral("A"));

        {
            // Cancel: setMode() reports false, the configurator stays, and the history is as long
            // as before.
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(!m_window->setMode(nullptr));
            QCOMPARE(cancel.boxes.size(), 1);
            const MessageBoxAnswerer::Box &box = cancel.boxes.at(0);
            QCOMPARE(box.title, QStringLiteral("Unsaved changes"));
            QCOMPARE(box.text, unsavedText);
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(box.defaultButton, QMessageBox::Cancel);
        }
        QVERIFY(mode());
        QCOMPARE(tracker()->historySize(), history);
        {
            // Two boxes: the question, then the error of the save that "Yes" starts. The failed
            // save stops the leaving, so the user's text is not lost.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            QVERIFY(!m_window->setMode(nullptr));
            QCOMPARE(yes.boxes.size(), 2);
        }
        QVERIFY(mode());
        {
            // No: one question, the changes are dropped and the mode ends. The record was not
            // touched.
            MessageBoxAnswerer no(QMessageBox::No);
            QVERIFY(m_window->setMode(nullptr));
            QCOMPARE(no.boxes.size(), 1);
        }
        QVERIFY(!m_window->mode());
        QCOMPARE(script->name(), QStringLiteral("A"));
        // The widget is the pages control, so nothing must be registered after it has gone.
        QCOMPARE(HLConfiguratorPagesControl::instance(), nullptr);
    }

    // The configurator stays usable while its save waits for the database: it cannot be left meanwhile (its widget
    // is still on the stack), and a second save is not started; the first one goes on quietly.
    void saveWaitKeepsTheConfigurator_data()
    {
        QTest::addColumn<QString>("meanwhile");
        // The button that would be pressed if a question came after all. It is one that lets the
        // action go ahead, No for executing and Yes for leaving, so a question shown by mistake
        // would do visible harm. The test expects no box.
        QTest::addColumn<int>("answer");
        QTest::newRow("execute, no") << "execute" << int(QMessageBox::No);
        QTest::newRow("leave, yes") << "leave" << int(QMessageBox::Yes);
        QTest::newRow("save again") << "save" << int(QMessageBox::Ok);
    }
    void saveWaitKeepsTheConfigurator()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, answer);
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        QVERIFY(activate());
        // Guarded pointers, because the failure looked for is the destruction of these objects
        // during the wait. They would then be null.
        const QPointer<AXWConfiguratorMode> configurator = mode();
        const QPointer<AXWConfiguratorWidget> shown = widget();
        HLLineEdit *name = infoPage()->nameEdit();
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("b"));

        // Lives until the end of the test, so that it also counts boxes from the last setMode().
        MessageBoxAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        bool left = false;
        bool saved = false;
        // left and saved stay false when the request is refused during the wait. Executing returns
        // nothing and is judged by the mode still being the same one afterwards.
        QVERIFY(saveSlowly([&] {
            if (meanwhile == QLatin1String("execute"))
                configurator->experimentExecute();
            else if (meanwhile == QLatin1String("leave"))
                left = m_window->setMode(nullptr);
            else
                saved = shown->saveChanges();
        }));
        QVERIFY(!left);
        QVERIFY(!saved);
        QCOMPARE(answerer.boxes.size(), 0);
        QVERIFY(configurator);
        QVERIFY(shown);
        QCOMPARE(m_window->mode(), configurator.data());
        // The first save was not disturbed: "Ab" is written and the document counts as saved, so
        // the mode can then be left without a question.
        QCOMPARE(column(QStringLiteral("Name"), script).toString(), QStringLiteral("Ab"));
        QVERIFY(!mode()->hasUnsavedChanges());
        QVERIFY(!widget()->saveAction()->isEnabled());
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(answerer.boxes.size(), 0);
    }

    // A change made while the save waits (a keystroke merging into the saved step, or an undo) is not what was
    // written: it stays unsaved and leaving asks about it.
    void editDuringTheSaveStaysUnsaved_data()
    {
        // The save writes "Ab" in both rows. A "c" typed meanwhile merges into the same step and
        // gives "Abc"; an undo goes back to "A".
        QTest::addColumn<bool>("undo");
        QTest::addColumn<QString>("edited");
        QTest::newRow("typing") << false << "Abc";
        QTest::newRow("undo") << true << "A";
    }
    void editDuringTheSaveStaysUnsaved()
    {
        QFETCH(bool, undo);
        QFETCH(QString, edited);
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        QVERIFY(activate());
        HLLineEdit *name = infoPage()->nameEdit();
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("b"));
        // The position at which the save starts, to compare with the one after the change.
        const int position = tracker()->position();

        QVERIFY(saveSlowly([&] {
            if (undo)
                tracker()->undoAction()->trigger();
            else
                QTest::keyClicks(name, QStringLiteral("c"));
        }));
        // While typing the position does not move, because the letter merged into the step that
        // was being saved. Comparing positions is therefore not enough to tell whether the
        // document is the saved one.
        QCOMPARE(tracker()->position(), undo ? position - 1 : position);
        QCOMPARE(mode()->config()->info()->name(), edited);
        // The row holds the state from the start of the save, not the later edit.
        QCOMPARE(column(QStringLiteral("Name"), script).toString(), QStringLiteral("Ab"));
        QVERIFY(mode()->hasUnsavedChanges());
        QVERIFY(widget()->saveAction()->isEnabled());
        {
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(!m_window->setMode(nullptr));
            QCOMPARE(cancel.boxes.size(), 1);
            QCOMPARE(cancel.boxes.at(0).text, unsavedText);
        }
        {
            // This time the save succeeds, so one question is all there is and the later edit
            // reaches the database.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            QVERIFY(m_window->setMode(nullptr));
            QCOMPARE(yes.boxes.size(), 1);
        }
        QCOMPARE(column(QStringLiteral("Name"), script).toString(), edited);
    }

    void newScriptOpensOnInformationAndNoDropsIt()
    {
        // Other tabs are stored on purpose. A new script must ignore them and open where its name
        // is entered.
        setStoredTab(QStringLiteral("AXWConfiguratorWidget"), 4);
        setStoredTab(QStringLiteral("AXWGeneralConfigPanel"), 2);
        // Adds a record without writing it, so the script exists just in the control's list until
        // it is saved.
        AXWDbExperimentScript *script = db()->addScript(QStringLiteral("New script"));
        QVERIFY(script);
        script->generateGuid();
        m_window->startConfigurator(script);
        QVERIFY(mode());
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->generalPanel());
        QCOMPARE(widget()->generalPanel()->pages()->currentWidget(), infoPage());
        // Save is offered with an empty history: the script counts as unsaved because it has no
        // row yet, not because of an edit.
        QVERIFY(widget()->saveAction()->isEnabled());
        QCOMPARE(tracker()->historySize(), 0);

        MessageBoxAnswerer no(QMessageBox::No);
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(no.boxes.size(), 1);
        QCOMPARE(no.boxes.at(0).text, unsavedText);
        // "No" removes the new record as well, so no entry remains that was never stored.
        QVERIFY(db()->scripts().isEmpty());
    }

    void importKeepsTheGuidAndCountsAsUnsaved()
    {
        QTemporaryDir dir;
        AXWDbExperimentScript *edited = stored(QStringLiteral("A"));
        AXWDbExperimentScript *other = stored(QStringLiteral("B"));
        QVERIFY(edited && other);
        const QString otherFile = dir.filePath(QStringLiteral("b.axwcfg"));
        {
            // The file gets a description and a module that the stored B does not have, so values
            // seen after the import can only come from the file.
            AXWExperimentConfig doc;
            AcqError err;
            doc.loadFromScript(other, err);
            doc.info()->setDescription(QStringLiteral("From B"));
            HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(doc.config());
            modules->insertObject(
                HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::avgId())->createConfig(doc.config()), err);
            QVERIFY(err.isSuccess());
            QVERIFY(AXWExperimentConfigFileSaver::exportToFile(&doc, otherFile));
        }
        m_window->startConfigurator(edited);
        // One step before the import, to show that the import clears it away.
        QTest::keyClicks(infoPage()->nameEdit(), QStringLiteral("x"));
        QCOMPARE(tracker()->historySize(), 1);

        QVERIFY(widget()->importFile(otherFile));
        AXWExperimentInfoConfig *info = mode()->config()->info();
        // The file carries the GUID of B. The edited script keeps its own, so that the next save
        // goes to its own row and not to that of B.
        QCOMPARE(info->guid(), edited->guid());
        QCOMPARE(info->name(), QStringLiteral("B"));
        QCOMPARE(infoPage()->nameEdit()->text(), QStringLiteral("B"));
        QCOMPARE(infoPage()->descriptionEdit()->toPlainText(), QStringLiteral("From B"));
        QCOMPARE(infoPage()->guidEdit()->text(), edited->guid());
        // The Process Modules page shows the imported modules.
        HLProcessChannelsPanel *modulesPage = widget()->processDataPage()->procChannelsPanel();
        // The page must have moved on to the module list of the imported configuration, with its
        // one module selected.
        QCOMPARE(modulesPage->moduleList(), HLConfigProcChModuleCtl::fromRoot(mode()->config()->config()));
        QCOMPARE(modulesPage->modulesList()->model()->rowCount(), 1);
        QCOMPARE(modulesPage->modulesList()->currentModule(), modulesPage->moduleList()->modules().value(0));
        QCOMPARE(m_window->windowTitle(), configureTitle(QStringLiteral("B")));
        QVERIFY(widget()->saveAction()->isEnabled());
        // Nothing can be undone right after an import, because the earlier step belongs to content
        // that is no longer there. The document is unsaved all the same.
        QVERIFY(!tracker()->undoAction()->isEnabled());
        QCOMPARE(tracker()->historySize(), 0);
        // Typing after the import still runs on the document.
        QTest::keyClicks(infoPage()->nameEdit(), QStringLiteral("2"));
        QCOMPARE(info->name(), QStringLiteral("B2"));

        // Export writes the current, unsaved state.
        const QString out = dir.filePath(QStringLiteral("out.axwcfg"));
        QVERIFY(widget()->exportFile(out));
        AXWExperimentConfig back;
        QVERIFY(AXWExperimentConfigFileSaver::importFromFile(&back, out));
        // The exported file has the GUID of the edited script together with the imported name and
        // the "2" typed afterwards.
        QCOMPARE(back.info()->guid(), edited->guid());
        QCOMPARE(back.info()->name(), QStringLiteral("B2"));

        // Undone back to the import, the document is still not the stored one.
        tracker()->undo();
        QVERIFY(tracker()->isModified());
        {
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(!m_window->setMode(nullptr));
            QCOMPARE(cancel.boxes.size(), 1);
        }
        QVERIFY(mode());
    }

    void storedScriptOpensOnTheLastTab_data()
    {
        // The same index is stored for the tabs and for the sub-tabs of General and Data Processing.
        QTest::addColumn<QVariant>("stored");
        // An index that a widget does not have falls back to its first tab. So 3 and 5 are good
        // for the six main tabs but give 0 for both sets of sub-tabs, and 6 and -1 give 0
        // everywhere.
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("generalShown");
        QTest::addColumn<int>("processShown");
        QTest::newRow("none") << QVariant() << 0 << 0 << 0;
        QTest::newRow("second") << QVariant(1) << 1 << 1 << 1;
        QTest::newRow("visualization") << QVariant(3) << 3 << 0 << 0;
        QTest::newRow("last") << QVariant(5) << 5 << 0 << 0;
        QTest::newRow("past the end") << QVariant(6) << 0 << 0 << 0;
        QTest::newRow("negative") << QVariant(-1) << 0 << 0 << 0;
    }
    void storedScriptOpensOnTheLastTab()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        QFETCH(int, generalShown);
        QFETCH(int, processShown);
        // The same value goes to the three groups, so one row shows how each widget judges it.
        setStoredTab(QStringLiteral("AXWConfiguratorWidget"), stored);
        setStoredTab(QStringLiteral("AXWGeneralConfigPanel"), stored);
        setStoredTab(QStringLiteral("AXWConfiguratorProcessDataPage"), stored);
        // this-> is needed because the fetched column of the same name hides the method.
        AXWDbExperimentScript *script = this->stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        QCOMPARE(widget()->tabs()->currentIndex(), shown);
        QCOMPARE(widget()->generalPanel()->pages()->currentIndex(), generalShown);
        QCOMPARE(widget()->processDataPage()->pages()->currentIndex(), processShown);

        // The current tab is written when the mode is left, and the settings are read back after
        // that.
        widget()->tabs()->setCurrentIndex(2);
        QVERIFY(m_window->setMode(nullptr));
        HLUiStateWidgetSettings settings(QStringLiteral("AXWConfiguratorWidget"));
        QCOMPARE(settings.value(QStringLiteral("PageNum")).toInt(), 2);
    }

    // The pages control: the missing panels answer null, showPage finds sub-pages and tabs.
    void pagesControl()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        HLConfiguratorPagesControl *control = HLConfiguratorPagesControl::instance();
        // The cast makes both sides the same pointer type before they are compared; the widget
        // itself is the registered control.
        QCOMPARE(control, static_cast<HLConfiguratorPagesControl *>(widget()));
        QCOMPARE(control->dictionariesPage(), widget()->findChild<QWidget *>(QStringLiteral("pageDict")));
        QCOMPARE(control->execCtlPage(), widget()->findChild<QWidget *>(QStringLiteral("pageExecCtl")));
        QVERIFY(qobject_cast<HLDictionariesConfigPanel *>(control->dictionariesPage()));
        QVERIFY(qobject_cast<HLExecCtlConfigPanel *>(control->execCtlPage()));
        auto *devices = qobject_cast<HLDevicesConfigPanel *>(control->devicesPage());
        QVERIFY(devices);
        QCOMPARE(devices, widget()->devicesPanel());
        // The page has to work on the section of the opened document, not on one of its own. The
        // other pages are checked in the same way below.
        QCOMPARE(devices->model()->devicesCtl(), HLConfigDevicesCtl::fromRoot(mode()->config()->config()));
        QVERIFY(devices->toolBar());
        auto *modules = qobject_cast<HLProcessChannelsPanel *>(control->procModulesPage());
        QVERIFY(modules);
        QCOMPARE(modules, widget()->processDataPage()->procChannelsPanel());
        QCOMPARE(modules->objectName(), QStringLiteral("cfgPageProcessCh"));
        QCOMPARE(modules->moduleList(), HLConfigProcChModuleCtl::fromRoot(mode()->config()->config()));
        QVERIFY(modules->toolBar());
        auto *frames = qobject_cast<HLFrameSelectorsPanel *>(control->frameSelectorsPage());
        QVERIFY(frames);
        QCOMPARE(frames, widget()->processDataPage()->frameSelectorsPanel());
        QCOMPARE(frames->objectName(), QStringLiteral("cfgPageFrames"));
        QCOMPARE(frames->selectorList(), HLConfigFrameSelectorsCtl::fromRoot(mode()->config()->config()));
        QVERIFY(frames->toolBar());
        auto *dataviews = qobject_cast<HLDataviewConfigPanel *>(control->dataviewsPage());
        QVERIFY(dataviews);
        QCOMPARE(dataviews, widget()->dataviewPanel());
        QVERIFY(dataviews->dataview());
        QCOMPARE(dataviews->dataview()->root(), mode()->config()->config());
        QVERIFY(dataviews->windowsList()->toolBar());
        auto *storage = qobject_cast<HLStorageConfigPanel *>(control->storagePage());
        QVERIFY(storage);
        QCOMPARE(storage, widget()->storagePanel());
        QCOMPARE(storage->objectName(), QStringLiteral("cfgPageStorage"));
        QCOMPARE(storage->groupsPage()->groups(), HLConfigStorage::fromRoot(mode()->config()->config())->groups());
        QVERIFY(storage->groupsPage()->toolBar());
        auto *remote = qobject_cast<HLRemoteCtlConfigPanel *>(control->remoteCtlPage());
        QVERIFY(remote);
        QCOMPARE(remote->objectName(), QStringLiteral("cfgPageRemoteCtl"));
        HLRemoteUdpSendConfigWidget *sending = remote->udpPage()->sendWidget();
        QCOMPARE(sending->sendConfig(), HLConfigRemoteUdp::fromRoot(mode()->config()->config())->send());
        QVERIFY(sending->enabledBox()->isEnabled());
        QVERIFY(sending->destPointsWidget()->toolBar());

        QStringList tabs;
        for (int i = 0; i < widget()->tabs()->count(); ++i)
            tabs << widget()->tabs()->widget(i)->objectName() + QLatin1Char(':') + widget()->tabs()->tabText(i);
        // Fixes the order of the tabs as well as their names. The numeric indexes in these tests
        // rely on it, for example 4 for Storage.
        QCOMPARE(tabs, QStringList({"cfgPageGeneral:General", "cfgPageDevices:Devices",
                                    "cfgPageProcessData:Data Processing", "cfgPagaDataview:Visualization",
                                    "cfgPageStorage:Storage", "cfgPageRemoteCtl:Remote Control"}));

        widget()->tabs()->setCurrentIndex(0);
        // A page nested in a tab needs two switches: the main tab that holds it and the sub-tab
        // inside that one.
        control->showPage(widget()->findChild<QWidget *>(QStringLiteral("cfgPageProcessCh")));
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->processDataPage());
        QCOMPARE(widget()->processDataPage()->pages()->currentIndex(), 1);
        control->showPage(frames);
        QCOMPARE(widget()->processDataPage()->pages()->currentIndex(), 0);
        // Works for a page found by its object name too, and switches back from another main tab.
        control->showPage(widget()->findChild<QWidget *>(QStringLiteral("pageExecCtl")));
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->generalPanel());
        QCOMPARE(widget()->generalPanel()->pages()->currentIndex(), 2);
        control->showPage(widget()->findChild<QWidget *>(QStringLiteral("cfgPageStorage")));
        QCOMPARE(widget()->tabs()->currentIndex(), 4);

        // The execution control page edits the document, and its undo comes back through the pages control.
        auto *execCtl = static_cast<HLExecCtlConfigPanel *>(control->execCtlPage());
        HLConfigExecCtl *module = HLConfigExecCtl::fromRoot(mode()->config()->config());
        // Read beforehand, so the checks hold whatever the default is.
        const bool before = module->sysEvents()->sessionRunEventEnabled();
        execCtl->sessionRunCheckBox()->click();
        QCOMPARE(module->sysEvents()->sessionRunEventEnabled(), !before);
        QVERIFY(widget()->saveAction()->isEnabled());
        // Another tab is brought to the front first; otherwise the page would be in front already
        // and the undo would prove nothing. The blocks below do the same.
        widget()->tabs()->setCurrentIndex(3);
        QVERIFY(tracker()->undo());
        QCOMPARE(module->sysEvents()->sessionRunEventEnabled(), before);
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->generalPanel());
        QCOMPARE(widget()->generalPanel()->pages()->currentWidget(), execCtl);

        // A device added on the Devices page is selected there; its undo brings the page back to the front.
        const std::unique_ptr<Acq::DeviceRef> board(
            new Acq::DeviceRef(Acq::DeviceInfo(&Acq::P780TypeInfo::defaultTypeInfo(), QStringLiteral("1P000777")),
                               Acq::DeviceInterfaces::pcie(), Acq::DeviceRefMethods::serialNumber()));
        AcqError err;
        devices->addDeviceRef(*board, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The device list was empty, so the new device is its first entry and must also be the
        // selected one.
        QCOMPARE(devices->selectedDevice(), devices->model()->devicesCtl()->allDevices().value(0));
        widget()->tabs()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(widget()->tabs()->currentWidget(), devices);
        QVERIFY(devices->model()->devicesCtl()->allDevices().isEmpty());

        // A window added on the Visualization page: its undo brings that page back to the front.
        dataviews->windowsList()->addWindowAction()->trigger();
        // A document starts with one window, so adding gives two and the undo gives one again.
        QCOMPARE(dataviews->dataview()->windows().size(), 2);
        widget()->tabs()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(widget()->tabs()->currentWidget(), dataviews);
        QCOMPARE(dataviews->dataview()->windows().size(), 1);

        // A processing module added on the Process Modules page: its undo brings that page back to the front.
        QVERIFY(tracker()->execute(
            new HLProcChModuleAddOp(HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::avgId()), -1)));
        QCOMPARE(modules->moduleList()->count(), 1);
        widget()->tabs()->setCurrentIndex(0);
        // The page is a sub-tab, so both levels are moved away before the undo.
        widget()->processDataPage()->pages()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(widget()->tabs()->currentWidget(), widget()->processDataPage());
        QCOMPARE(widget()->processDataPage()->pages()->currentWidget(), modules);
        QCOMPARE(modules->moduleList()->count(), 0);

        // Sending ticked on the Remote Control page: its undo brings that page back to the front.
        sending->enabledBox()->click();
        QVERIFY(sending->sendConfig()->isEnabled());
        widget()->tabs()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        // The undo is checked in three places: the page in front, the setting in the document and
        // the tick box that shows it.
        QCOMPARE(widget()->tabs()->currentWidget(), remote);
        QVERIFY(!sending->sendConfig()->isEnabled());
        QVERIFY(!sending->enabledBox()->isChecked());
    }

    void removedScriptEmptiesTheMode()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        QTest::keyClicks(infoPage()->nameEdit(), QStringLiteral("x"));
        QVERIFY(tracker()->isModified());

        AcqError err;
        // The script is removed while its configurator is open with an unsaved change.
        db()->removeScript(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The mode object stays but is empty: no widget, script or document, a bare title and no
        // history. Code that asks the mode must be ready for nulls.
        QVERIFY(mode());
        QVERIFY(!widget());
        QCOMPARE(mode()->script(), nullptr);
        QCOMPARE(mode()->config(), nullptr);
        QCOMPARE(m_window->windowTitle(), bareTitle());
        QCOMPARE(HLConfiguratorPagesControl::instance(), nullptr);
        QCOMPARE(tracker()->historySize(), 0);

        // The change has no script left to be saved to, so leaving asks nothing.
        MessageBoxAnswerer any(QMessageBox::Cancel);
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(any.boxes.size(), 0);
    }

    // A document that cannot be read, also one of a newer program, starts no configurator and is not written.
    void unreadableScriptDoesNotStart_data()
    {
        // One text is cut off; the other is well formed but one version too new, with a key this
        // program does not know.
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("not a document") << QByteArray("{\"AXWExperimentConfig\":");
        QTest::newRow("newer version")
            << QJsonDocument(QJsonObject{{"AXWExperimentConfig",
                                          QJsonObject{{"Version", HLConfig::currentVersion + 1}, {"Future", 1}}}})
                   .toJson(QJsonDocument::Compact);
    }
    void unreadableScriptDoesNotStart()
    {
        QFETCH(QByteArray, config);
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        // The bytes are put into the record by hand. saveScript() stores them unread, so the
        // damage shows only when the configurator starts.
        script->setConfig(config);
        AcqError err;
        db()->saveScript(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Taken after that save, so an equal time at the end means that the failed start wrote
        // nothing.
        const QVariant modified = column(QStringLiteral("ModifyTime"), script);

        MessageBoxAnswerer ok;
        m_window->startConfigurator(script);
        // One box tells the reason and no mode remains, so an empty document cannot be saved over
        // the unreadable one.
        QVERIFY(!m_window->mode());
        QCOMPARE(ok.boxes.size(), 1);
        QVERIFY(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot parse script configuration")));
        QCOMPARE(m_window->windowTitle(), bareTitle());
        QCOMPARE(HLConfiguratorPagesControl::instance(), nullptr);
        QCOMPARE(column(QStringLiteral("Config"), script).toByteArray(), config);
        QCOMPARE(column(QStringLiteral("ModifyTime"), script), modified);
        // The record in memory keeps its bytes too, so a later save would not lose them either.
        QCOMPARE(script->config(), config);
    }

    void actionsAreFiledWithTheirIcons()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        HLMenuToolBarCtl *filed = m_window->toolActions();
        QMenu *edit = filed->menu(QStringLiteral("config-edit"));
        QVERIFY(edit);
        QCOMPARE(edit->title(), QStringLiteral("Edit"));
        // Compares the whole list, so the order counts and a further entry would fail.
        QCOMPARE(edit->actions(),
                 QList<QAction *>({widget()->saveAction(), tracker()->undoAction(), tracker()->redoAction()}));
        QCOMPARE(widget()->saveAction()->text(), QStringLiteral("Save changes"));
        QCOMPARE(widget()->saveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(filed->menu(QStringLiteral("experiment"))->actions().contains(mode()->executeAction()));
        QCOMPARE(mode()->executeAction()->text(), QStringLiteral("&Execute new experiment"));
        const QList<QAction *> file = filed->menu(QStringLiteral("file"))->actions();
        QVERIFY(file.contains(widget()->exportAction()) && file.contains(widget()->importAction()));

        // A missing icon resource does not fail by itself but gives an empty pixmap, so each icon
        // is drawn once at a small size.
        for (QAction *action : {mode()->executeAction(), widget()->saveAction(), widget()->exportAction(),
                                widget()->importAction(), tracker()->undoAction(), tracker()->redoAction(),
                                tracker()->restoreAction()})
            QVERIFY2(!action->icon().pixmap(16, 16).isNull(), qPrintable(action->text()));

        // Leaving the mode takes every entry away.
        QVERIFY(m_window->setMode(nullptr));
        // The two menus end differently: the Edit menu goes with the mode, while the Experiment
        // menu stays and is empty.
        QVERIFY(!filed->menu(QStringLiteral("config-edit")));
        QVERIFY(filed->menu(QStringLiteral("experiment"))->actions().isEmpty());
    }

    // "&Execute new experiment" settles unsaved changes first, then runs the script; the experiment mode leads back.
    // An ADC frequency change reaches every table that shows the channels' frequency, at once.
    void channelFrequencyFollowsTheAdc()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        {
            // Devices and module are put into the stored script before the configurator opens it,
            // so the pages are built with them from the start.
            AXWExperimentConfig doc;
            AcqError err;
            doc.loadFromScript(script, err);
            AppTest::addDemoDevices(doc.config(), err);
            auto *linear = qobject_cast<HLConfigProcChModuleInstPerCh *>(
                HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::linearTransfId())->createConfig(doc.config()));
            QVERIFY(linear);
            HLConfigProcChModuleCtl::fromRoot(doc.config())->insertObject(linear, err);
            // "All" connects the module to each channel it is offered, which here are the two
            // channels of the demo devices.
            linear->input()->setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(
                linear->input()->candidatesRef(), {{QStringLiteral("TypeKey"), QStringLiteral("All")}}, err));
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(linear->input()->channels().size(), 2);
            doc.saveToScript(script);
            // The changed record has to be written as well, because saveToScript() fills it in
            // memory.
            db()->saveScript(script, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        m_window->startConfigurator(script);
        QVERIFY(mode());
        // The demo devices may include more than the one whose frequency is set, so it is looked
        // up by its type.
        HLConfigDevice *adc = nullptr;
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(mode()->config()->config())->allDevices()) {
            if (device->plugin()->typeId() == QLatin1String("MBX310"))
                adc = device;
        }
        QVERIFY(adc);

        // The parameter widget with the inputs table belongs to the selected module, so its page
        // is brought to the front first.
        widget()->tabs()->setCurrentWidget(widget()->processDataPage());
        HLProcessChannelsPanel *modules = widget()->processDataPage()->procChannelsPanel();
        widget()->processDataPage()->pages()->setCurrentWidget(modules);
        QVERIFY(modules->currentParamWidget());
        auto *inputs = modules->currentParamWidget()->findChild<HLInputConnectionConfigWidget *>();
        QVERIFY(inputs);
        QAbstractItemModel *inputTable = inputs->model();
        // This table sits on a tab that is not in front. It has to follow the change too, or the
        // user would find old values when opening the tab.
        QAbstractItemModel *storageTable = widget()->storagePanel()->channelsPage()->model();
        // What a view shows: the text of the frequency column, and the rows it was told to repaint there.
        const auto freqColumn = [](QAbstractItemModel *table) {
            // The column is found by its heading, so the test does not depend on the column order.
            // -1 stands for no such column and is refused below.
            for (int column = 0; column < table->columnCount(); ++column) {
                if (table->headerData(column, Qt::Horizontal).toString() == QLatin1String("Frequency"))
                    return column;
            }
            return -1;
        };
        struct Shown
        {
            QAbstractItemModel *table;
            int column;
            QSet<int> repainted;
        };
        // Filled completely before the connections are made: they keep references to the elements,
        // which would dangle if the vector grew later.
        std::vector<Shown> tables{{inputTable, freqColumn(inputTable), {}}, {storageTable, freqColumn(storageTable), {}}};
        for (Shown &shown : tables) {
            QVERIFY(shown.column >= 0);
            // One signal can cover a block of cells. A row is noted when the block spans the
            // frequency column, so a signal for other columns alone does not count.
            connect(shown.table, &QAbstractItemModel::dataChanged, this,
                    [&shown](const QModelIndex &from, const QModelIndex &to) {
                        if (from.column() <= shown.column && shown.column <= to.column()) {
                            for (int row = from.row(); row <= to.row(); ++row)
                                shown.repainted.insert(row);
                        }
                    });
        }
        // Empty when every row shows freq and was repainted; else the first row that does not.
        const auto check = [&tables](const QString &freq) {
            for (size_t i = 0; i < tables.size(); ++i) {
                Shown &shown = tables.at(i);
                for (int row = 0; row < shown.table->rowCount(); ++row) {
                    const QString text = shown.table->index(row, shown.column).data().toString();
                    // The right text is not enough. Without the signal for its cell, a view would
                    // go on showing the old frequency.
                    if (text != freq || !shown.repainted.contains(row))
                        return QStringLiteral("table %1 row %2: %3%4")
                            .arg(i)
                            .arg(row)
                            .arg(text, shown.repainted.contains(row) ? QString() : QStringLiteral(", not repainted"));
                }
                // Forgets the rows, so the next check demands new signals and does not accept
                // those of the change before.
                shown.repainted.clear();
            }
            return QString();
        };
        // The storage table lists the two device channels and the module's two outputs, which keep their step.
        QCOMPARE(inputTable->rowCount(), 2);
        QCOMPARE(storageTable->rowCount(), 4);
        QCOMPARE(inputTable->index(1, tables.at(0).column).data().toString(), QStringLiteral("1 kHz"));
        QCOMPARE(storageTable->index(3, tables.at(1).column).data().toString(), QStringLiteral("1 kHz"));
        // The two channels share the set frequency, so each shows half of it: 4000 gives 2 kHz and
        // 1000 gives 500 Hz.
        QVERIFY(tracker()->execute(new HLSeqAdcFreqConfigOpSetFreq(*adc, 4000)));
        QCOMPARE(check(QStringLiteral("2 kHz")), QString());
        QVERIFY(tracker()->execute(new HLSeqAdcFreqConfigOpSetFreq(*adc, 1000)));
        QCOMPARE(check(QStringLiteral("500 Hz")), QString());
        // Takes back the change to 1000 and no more, so the tables show the result of 4000 again.
        QVERIFY(tracker()->undo());
        QCOMPARE(check(QStringLiteral("2 kHz")), QString());
        // The test object is the receiver and outlives the local vector, so a signal after this
        // function would use elements that are gone.
        for (Shown &shown : tables)
            disconnect(shown.table, &QAbstractItemModel::dataChanged, this, nullptr);
    }

    void executeSwitchesToANewExperiment()
    {
        AXWDbExperimentScript *script = stored(QStringLiteral("A"));
        QVERIFY(script);
        m_window->startConfigurator(script);
        QVERIFY(mode()->executeAction()->isEnabled());
        // Gives the script an unsaved change, so that executing has to ask first.
        QTest::keyClicks(infoPage()->nameEdit(), QStringLiteral("x"));
        {
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            mode()->executeAction()->trigger();
            // The test waits for the box because it need not be open yet when trigger() returns.
            // The answerer has to live through this wait.
            QTRY_COMPARE_WITH_TIMEOUT(cancel.boxes.size(), 1, 60000);
            QCOMPARE(cancel.boxes.at(0).text, unsavedText);
        }
        QVERIFY(mode());
        // Cancel keeps both the configurator and the step that was typed.
        QCOMPARE(tracker()->historySize(), 1);
        {
            MessageBoxAnswerer no(QMessageBox::No);
            mode()->executeAction()->trigger();
            // The switch also happens later than the click, so the mode is looked at again and
            // again, including the moment when there is none.
            QTRY_VERIFY_WITH_TIMEOUT(m_window->mode() && m_window->mode()->modeId() == QLatin1String("experiment-exec"),
                                     60000);
        }
        auto *execution = qobject_cast<AXWExperimentExecution *>(m_window->mode());
        QVERIFY(execution);
        QCOMPARE(execution->script(), script);
        // "No" dropped the typed letter, so the experiment runs the script as it was stored.
        QCOMPARE(script->name(), QStringLiteral("A"));
        // The action that leads back is checked and used only once the experiment has reached this
        // state.
        QTRY_COMPARE_WITH_TIMEOUT(execution->state(), 2, 60000);
        QVERIFY(execution->configurationAction()->isEnabled());
        execution->configurationAction()->trigger();
        // mode() gives null for the experiment mode, so a result here means that the configurator
        // is back, and on the same script.
        QTRY_VERIFY_WITH_TIMEOUT(mode(), 60000);
        QCOMPARE(mode()->script(), script);
    }

    // A never saved script dropped at the switch ("No" to the unsaved changes) has nothing to execute: the user is
    // told so and left without a mode, as after any start that fails.
    void executeOfADroppedNewScriptSaysWhy()
    {
        // Not written to the database, so dropping it leaves nothing that the experiment could
        // load.
        AXWDbExperimentScript *script = db()->addScript(QStringLiteral("New script"));
        QVERIFY(script);
        script->generateGuid();
        m_window->startConfigurator(script);
        QVERIFY(mode());
        MessageBoxAnswerer no(QMessageBox::No);
        mode()->executeAction()->trigger();
        // One answerer meets both boxes in order: first the question, where "No" drops the script,
        // then the message that there is nothing to execute.
        QTRY_COMPARE_WITH_TIMEOUT(no.boxes.size(), 2, 60000);
        QCOMPARE(no.boxes.at(0).text, unsavedText);
        QCOMPARE(no.boxes.at(1).text, QStringLiteral("Cannot execute experiment: the script was not saved"));
        QCOMPARE(m_window->mode(), nullptr);
        // The dropped record is gone from the list, and the window is back to its bare title
        // without a mode.
        QVERIFY(db()->scripts().isEmpty());
        QCOMPARE(m_window->windowTitle(), bareTitle());
    }
};

AXW_TEST_CLASS(ConfiguratorMode)
#include "tst_configurator.moc"
