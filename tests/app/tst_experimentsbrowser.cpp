/*
 * Exercises the experiments browser widget inside the test process, against a real database and
 * real directories. Helpers lay out the starting state: stored experiments with a directory each,
 * or a recording that the database does not know. A test then triggers an action or an import and
 * compares the widget, the table rows, the files on disk and the errors that were signalled.
 * Message boxes and the finish dialog block their caller, so the objects that answer them, like
 * the signal spies, are created before the call. The database fixture is set up and cleaned up
 * around each test, while the temporary directory is shared by them all.
 */
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/experimentinfowidget.h"
#include "app/experimentscontrolwidget.h"
#include "app/recording/experimentfinishdialog.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/widgets/edits/hllineedit.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlError>
#include <QTextEdit>
#include <QTimer>
#include <QTemporaryDir>

#include <memory>

using namespace DbTest;

namespace {
const QString experimentsDb = QStringLiteral("axwtapp_experimentsbrowser");
}

// The experiments browser over the test server.
class TestExperimentsBrowser : public QObject
{
    Q_OBJECT
    AppTest::DbFixture m_db{experimentsDb};
    // Lives as long as the test object, so directories of earlier tests are still there; the
    // helpers overwrite the files they need.
    QTemporaryDir m_tmp;

    // Adds a saved experiment with its own directory, named after script and experiment: "Gone" of
    // script "S" gets S_Gone. The record belongs to the control, so the pointer must not be used
    // after reopen().
    AXWDbExperiment *experiment(AXWDbExperimentScript *s, const QString &name)
    {
        AcqError err;
        AXWDbExperiment *e = m_db.control->addExperiment(s);
        e->setName(name);
        e->setDescription(name + " text");
        const QString dir = m_tmp.filePath(s->name() + "_" + name);
        QDir().mkpath(dir);
        QFile f(dir + "/storesession.hlinfo");
        if (f.open(QIODevice::WriteOnly))
            f.write("{}");
        e->setDataDir(dir);
        m_db.control->saveExperiment(e, err);
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer; a failed save is only logged.
        if (!err.isSuccess())
            qWarning("%s", qPrintable(err.text()));
        return e;
    }

    // A recording made elsewhere: its session file (script GUID guid) and a data file.
    QString foreignRecording(const QString &guid, const QString &dirName = QStringLiteral("foreign"))
    {
        // Returns the path of the session file, which is what the import takes; callers get the
        // directory back from it with QFileInfo. An empty guid gives a session whose script cannot
        // be identified.
        const QString dir = m_tmp.filePath(dirName);
        QDir().mkpath(dir + QStringLiteral("/chs/a"));
        // These bytes are a witness: tests look for this file after a cancelled or refused import
        // to see that the recording was left alone.
        QFile data(dir + QStringLiteral("/chs/a/segdata.dat"));
        if (data.open(QIODevice::WriteOnly))
            data.write("12345678");
        // The script's GUID and name travel inside the session's configuration, and the import
        // finds or creates the script from there.
        AXWExperimentConfig doc;
        doc.info()->setGuid(guid);
        doc.info()->setName(QStringLiteral("Field script"));
        QJsonObject json;
        doc.save(json);
        HLExecSessionInfo session;
        session.setNumber(7);
        session.setName(QStringLiteral("Field run"));
        session.setStorageEnable(true);
        session.setConfig(json);
        // The directory must be set before saveToStorageDir, which writes the session file into
        // it.
        session.setStorageDir(dir);
        AcqError err;
        session.saveToStorageDir(err);
        if (!err.isSuccess())
            qWarning("%s", qPrintable(err.text()));
        return dir + QStringLiteral("/storesession.hlinfo");
    }
    int experimentRows()
    {
        // Counts in the database itself, past the control's own list, so a record that exists only
        // in memory is not counted.
        return m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(experimentsDb)).toInt();
    }

    void reopen()
    {
        // Replaces the control, so that the following checks work on what the database holds.
        // Script and experiment pointers taken from the old control are invalid afterwards and
        // have to be fetched again.
        AppTest::closeControl(m_db.control);
        AcqError err;
        m_db.control = AppTest::openControl(m_db.launcher.get(), m_db.dbName, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init()
    {
        HLUiStateSettings::instance().remove(QString());
        m_db.init();
    }
    void cleanup() { m_db.cleanup(); }

    void scriptsAndActions()
    {
        AcqError err;
        AXWDbExperimentScript *s = AppTest::newScript(m_db.control.get(), "S", err);
        AXWDbExperimentScript *t = AppTest::newScript(m_db.control.get(), "T", err);
        experiment(s, "done");
        experiment(s, "running");
        experiment(t, "other");
        // The flag is set directly in the table, without the control knowing; the reopen below is
        // what makes it visible. The column name must be written exactly as the table has it.
        m_db.admin.exec(QString("UPDATE %1.AXW_Experiments SET IsComplted = 1 WHERE Name IN ('done', 'other')")
                         .arg(experimentsDb));
        reopen();
        s = m_db.control->scriptByName("S");
        t = m_db.control->scriptByName("T");
        m_db.control->loadExperiments(s, err);
        m_db.control->loadExperiments(t, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The experiments come back in the order in which they were added, and the row checks
        // below rely on that too.
        AXWDbExperiment *done = m_db.control->experiments(s).at(0);
        AXWDbExperiment *running = m_db.control->experiments(s).at(1);
        AXWDbExperiment *other = m_db.control->experiments(t).at(0);

        ExperimentsControlWidget w;
        // Attached before init so that it watches all later changes of the model; an inconsistent
        // row count or signal then fails the test.
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.init(m_db.control.get(), nullptr);
        QCOMPARE(w.title(), QString("Complted experiments for selected script"));
        // Without a script there is nothing to act on, so all four actions start disabled.
        for (QAction *a : {w.startAction(), w.viewAction(), w.resumeAction(), w.removeAction()})
            QVERIFY(!a->isEnabled());

        QSignalSpy scriptChanged(&w, &ExperimentsControlWidget::currentScriptChanged);
        w.setScript(s);
        QCOMPARE(w.title(), QString("Complted experiments for script 'S'"));
        QCOMPARE(w.model()->rowCount(), 2);
        // Row 0 is "done", flagged above, and row 1 is "running", which was left as created.
        QCOMPARE(w.model()->data(w.model()->index(0, 3)).toString(), QString("Yes"));
        QCOMPARE(w.model()->data(w.model()->index(1, 3)).toString(), QString("No"));
        QCOMPARE(w.model()->data(w.model()->index(0, 4), Qt::ToolTipRole).toString(), done->dataDir());
        QCOMPARE(w.model()->headerData(3, Qt::Horizontal).toString(), QString("Completed"));
        QVERIFY(w.startAction()->isEnabled());
        // Choosing a script for the first time selects none of its experiments, yet a new run can
        // already be started.
        QCOMPARE(w.currentExperiment(), nullptr);
        // Setting the same script again must not signal a change, so the count stays at 1.
        w.setScript(s);
        QCOMPARE(scriptChanged.count(), 1);

        w.selectExperiment(done);
        // A completed experiment can be viewed but not resumed; only the incomplete one enables
        // the resume action.
        QVERIFY(w.viewAction()->isEnabled());
        QVERIFY(!w.resumeAction()->isEnabled());
        w.selectExperiment(running);
        QVERIFY(w.resumeAction()->isEnabled());
        QSignalSpy resume(&w, &ExperimentsControlWidget::resumeExperimentRequest);
        w.resumeAction()->trigger();
        QCOMPARE(resume.count(), 1);

        // Another script's experiment selects its script; the remembered one comes back with it.
        w.selectExperiment(other);
        QCOMPARE(w.currentScript(), t);
        QCOMPARE(w.currentExperiment(), other);
        w.setScript(s);
        QCOMPARE(w.currentExperiment(), running);

        // A record appended to the current script shows at its place; other scripts' do not.
        AXWDbExperiment *added = m_db.control->addExperiment(s);
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.model()->items.last(), added);
        m_db.control->addExperiment(t);
        QCOMPARE(w.model()->rowCount(), 3);
    }

    void removeAsks()
    {
        AcqError err;
        AXWDbExperimentScript *s = AppTest::newScript(m_db.control.get(), "S", err);
        AXWDbExperiment *e = experiment(s, "Gone");
        // Copied now, because the directory is checked after the record has been removed.
        const QString dir = e->dataDir();
        ExperimentsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        w.selectExperiment(e);
        {
            // The inner scope ends this answerer before the one that says Yes takes over.
            MessageBoxAnswerer no(QMessageBox::No);
            w.removeAction()->trigger();
            QCOMPARE(no.boxes.size(), 1);
            QCOMPARE(no.boxes.at(0).text,
                     QString("Do your really want to remove experiment 'Gone' results?\nAll experiments data will be lost!"));
            QCOMPARE(no.boxes.at(0).defaultButton, QMessageBox::Yes);
            // After a No the row is still listed.
            QCOMPARE(w.model()->rowCount(), 1);
        }
        MessageBoxAnswerer yes(QMessageBox::Yes);
        w.removeAction()->trigger();
        QCOMPARE(w.model()->rowCount(), 0);
        QCOMPARE(w.currentExperiment(), nullptr);
        // Removal reaches further than the list: the directory with the recording is deleted as
        // well as the table row.
        QVERIFY(!QDir(dir).exists());
        QCOMPARE(m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(experimentsDb)).toInt(), 0);
    }

    void description()
    {
        AcqError err;
        AXWDbExperimentScript *s = AppTest::newScript(m_db.control.get(), "S", err);
        ExperimentInfoWidget info;
        // The helper makes the description from the name, "E" giving "E text"; a null experiment
        // must clear the text again.
        info.setExperiment(experiment(s, "E"));
        QCOMPARE(info.text(), QString("E text"));
        info.setExperiment(nullptr);
        QCOMPARE(info.text(), QString());
    }

    // A recording of an unknown script brings its script along when the user agrees; the finish dialog names it.
    void importAddsTheExperimentAndItsScript()
    {
        // A GUID that no stored script has, so the first import meets an unknown script.
        const QString guid = QStringLiteral("{6f1c2d3e-4b5a-4c6d-8e7f-0123456789ab}");
        const QString file = foreignRecording(guid);
        ExperimentsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        QVERIFY(w.importAction()->isEnabled());
        {
            MessageBoxAnswerer yes(QMessageBox::Yes);
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) {
                QCOMPARE(d->nameEdit()->text(), QStringLiteral("Field run"));
                d->nameEdit()->setText(QStringLiteral("Imported run"));
                d->accept();
            });
            // Returns only after both dialogs have been answered, so the results can be checked
            // right away.
            w.importExperimentFile(file);
            QCOMPARE(finish.seen, 1);
            QCOMPARE(yes.boxes.at(0).title, QStringLiteral("New script import"));
            QCOMPARE(yes.boxes.at(0).text, QStringLiteral("No script found in database that correspond to imported "
                                                          "experiment!\nImport new script to database?"));
            AXWDbExperimentScript *script = m_db.control->scriptByGuid(guid);
            QVERIFY(script);
            QCOMPARE(script->name(), QStringLiteral("Field script"));
            QCOMPARE(w.currentScript(), script);
            QVERIFY(w.currentExperiment());
            // The name typed into the dialog wins over "Field run" from the session file.
            QCOMPARE(w.currentExperiment()->name(), QStringLiteral("Imported run"));
            // The recording stays where it was: the new record points at the foreign directory
            // instead of a copy.
            QCOMPARE(QDir::cleanPath(w.currentExperiment()->dataDir()), QFileInfo(file).absolutePath());
            QCOMPARE(experimentRows(), 1);
            QCOMPARE(m_db.adminValue(QString("SELECT IsSaved FROM %1.AXW_Experiments").arg(experimentsDb)).toInt(), 1);
        }

        // Another recording of the script, known now: no question, Cancel in the dialog adds nothing.
        const QString other = foreignRecording(guid, QStringLiteral("foreign2"));
        {
            MessageBoxAnswerer any(QMessageBox::Yes);
            ModalAnswerer<ExperimentFinishDialog> cancel([](ExperimentFinishDialog *d) { d->reject(); });
            w.importExperimentFile(other);
            QCOMPARE(cancel.seen, 1);
            QCOMPARE(any.boxes.size(), 0);
            QCOMPARE(experimentRows(), 1);
            // Cancel must not treat the recording as a removed experiment; its data has to
            // survive.
            QVERIFY(QFileInfo::exists(QFileInfo(other).absolutePath() + QStringLiteral("/chs/a/segdata.dat")));
        }

        // The same recording again is refused: two records would share one directory.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        MessageBoxAnswerer any(QMessageBox::Ok);
        // Would accept under a free name if it were ever shown. That it is not shown proves that
        // the directory is checked before the dialog, and that a clash of names is not the reason
        // for the refusal.
        ModalAnswerer<ExperimentFinishDialog> rename([](ExperimentFinishDialog *d) {
            d->nameEdit()->setText(QStringLiteral("Imported again"));
            d->accept();
        });
        w.importExperimentFile(file);
        QCOMPARE(rename.seen, 0);
        QCOMPARE(shown.size(), 1);
        // The signal's first argument is a shared pointer to the description: message() is the
        // heading, error() the cause.
        const auto shownError = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(shownError->message(), QStringLiteral("Import experiment error"));
        QCOMPARE(shownError->error().text(), QStringLiteral("Experiment data directory is already in use!"));
        QCOMPARE(experimentRows(), 1);
        QCOMPARE(w.currentExperiment()->name(), QStringLiteral("Imported run"));
    }

    // The session file of an experiment already in the database (its path written in another form), or one whose
    // directory holds or lies inside a stored experiment's directory, is refused under any script before anything is
    // added: removing either record would take the other's recording with it.
    void importOfAStoredExperimentsFileIsRefused_data()
    {
        QTest::addColumn<QString>("dirName");
        QTest::addColumn<QString>("storedSuffix");
        // The suffix is appended to the import's directory to form the stored one. "foreign" with
        // "/chs/../" is "foreign" again in another notation; "outer/foreign" with "/.." is
        // "outer", which holds the import; "foreign" with "/chs/a" lies inside it.
        QTest::newRow("same directory") << QStringLiteral("foreign") << QStringLiteral("/chs/../");
        QTest::newRow("stored holds the import") << QStringLiteral("outer/foreign") << QStringLiteral("/..");
        QTest::newRow("stored inside the import") << QStringLiteral("foreign") << QStringLiteral("/chs/a");
    }
    void importOfAStoredExperimentsFileIsRefused()
    {
        QFETCH(QString, dirName);
        QFETCH(QString, storedSuffix);
        const QString guid = QStringLiteral("{6f1c2d3e-4b5a-4c6d-8e7f-0123456789ad}");
        const QString file = foreignRecording(guid, dirName);
        const QString dir = QFileInfo(file).absolutePath();
        AcqError err;
        // The stored record sits under a script with another GUID, so the clash must be found
        // across all scripts and not just the imported one.
        AXWDbExperimentScript *s = AppTest::newScript(m_db.control.get(), "Other", err);
        AXWDbExperiment *stored = m_db.control->addExperiment(s);
        stored->setName(QStringLiteral("Stored run"));
        stored->setDataDir(dir + storedSuffix);
        m_db.control->saveExperiment(stored, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The widget now sees the stored path as it comes from the database; s and stored are not
        // used after this.
        reopen();

        ExperimentsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        MessageBoxAnswerer yes(QMessageBox::Yes);
        // Both answerers would agree to everything, so only the refusal itself can keep the import
        // out.
        ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
        w.importExperimentFile(file);
        QCOMPARE(finish.seen, 0);
        // The script of the import is unknown here, yet no question appears: the directory check
        // comes before the offer to import the script.
        QCOMPARE(yes.boxes.size(), 0);
        QCOMPARE(shown.size(), 1);
        const auto shownError = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(shownError->message(), QStringLiteral("Import experiment error"));
        QCOMPARE(shownError->error().text(), QStringLiteral("Experiment data directory is already in use!"));
        QCOMPARE(experimentRows(), 1);
        // Only "Other" is there, so the imported script was not added before the refusal.
        QCOMPARE(m_db.control->scripts().size(), 1);
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/chs/a/segdata.dat")));
    }

    // A name the script already has is refused in the finish dialog: it comes back with what the user typed, and
    // another name then stores the import.
    void importUnderATakenNameKeepsTheDialog()
    {
        const QString guid = QStringLiteral("{6f1c2d3e-4b5a-4c6d-8e7f-0123456789ac}");
        const QString file = foreignRecording(guid);
        AcqError err;
        AXWDbExperimentScript *s = m_db.control->addScript(QStringLiteral("Field script"));
        QVERIFY(s);
        // With the recording's GUID the script counts as known, so the import goes straight to the
        // finish dialog. "Field run" is then taken under it, which makes the dialog's proposed
        // name clash.
        s->setGuid(guid);
        m_db.control->saveScript(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        experiment(s, "Field run");
        QCOMPARE(experimentRows(), 1);

        ExperimentsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        MessageBoxAnswerer any(QMessageBox::Ok);
        // The refused dialog comes back at once (no message box here): the second showing is waited for.
        QStringList seenDescriptions;
        // The answerer handles the first showing; this timer handles the second. It fires inside
        // the dialog's own event loop, polling every 5 ms.
        QTimer again;
        again.setInterval(5);
        // Becomes null if the dialog is deleted, so the timer never touches a dead object.
        QPointer<ExperimentFinishDialog> shownDialog;
        connect(&again, &QTimer::timeout, this, [&] {
            // The result stays Accepted from the first accept until the dialog is executed again.
            // Only a visible dialog with a fresh result is the second showing; acting earlier
            // would hit the refused one.
            if (!shownDialog || !shownDialog->isVisible() || shownDialog->result() == QDialog::Accepted)
                return;
            // Stopped first, so that the second showing is answered once.
            again.stop();
            seenDescriptions << shownDialog->descriptionEdit()->toPlainText();
            QCOMPARE(shownDialog->nameEdit()->text(), QStringLiteral("Field run"));
            shownDialog->nameEdit()->setText(QStringLiteral("Field run 2"));
            shownDialog->accept();
        });
        ModalAnswerer<ExperimentFinishDialog> finish([&](ExperimentFinishDialog *d) {
            seenDescriptions << d->descriptionEdit()->toPlainText();
            QCOMPARE(d->nameEdit()->text(), QStringLiteral("Field run"));
            // Typed in the first showing and read back in the second: the refusal must not lose
            // what the user entered.
            d->descriptionEdit()->setPlainText(QStringLiteral("Notes of the field"));
            shownDialog = d;
            d->accept();
            // exec() sets the result again when it shows the dialog once more.
            again.start();
        });
        w.importExperimentFile(file);
        QCOMPARE(finish.seen, 1);
        // One entry for each showing; the second has to be the text typed in the first.
        QCOMPARE(seenDescriptions.size(), 2);
        QCOMPARE(seenDescriptions.at(1), QStringLiteral("Notes of the field"));
        // Only the first attempt, under the taken name, is reported; the second one succeeds.
        QCOMPARE(shown.size(), 1);
        const auto shownError = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(shownError->message(), QStringLiteral("Cannot save experiment results to database!"));
        QCOMPARE(shownError->error().text(),
                 QStringLiteral("Script Field script already has experiment with name 'Field run'!"));
        // The prepared experiment and the import.
        QCOMPARE(experimentRows(), 2);
        QVERIFY(w.currentExperiment());
        QCOMPARE(w.currentExperiment()->name(), QStringLiteral("Field run 2"));
        QCOMPARE(w.currentExperiment()->description(), QStringLiteral("Notes of the field"));
        // The refused attempt left no extra record in the control's list either.
        QCOMPARE(m_db.control->experiments(s).size(), 2);
    }

    // A session file that cannot be read, or one without its script's GUID, adds nothing.
    void importOfAnUnusableFileAddsNothing_data()
    {
        QTest::addColumn<bool>("garbled");
        QTest::addColumn<QString>("error");
        // An empty error means that the text is not compared, only that some error was reported;
        // for a broken file the wording is left open.
        QTest::newRow("garbled") << true << QString();
        QTest::newRow("no GUID") << false << QStringLiteral("Script global identificator (GUID) connot be empty!");
    }
    void importOfAnUnusableFileAddsNothing()
    {
        QFETCH(bool, garbled);
        QFETCH(QString, error);
        // An empty GUID already makes the "no GUID" case; the garbled case then overwrites the
        // same file.
        const QString file = foreignRecording(QString());
        if (garbled) {
            QFile f(file);
            // Truncated first, so that nothing of the valid session remains behind the broken
            // text.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("{ not json");
        }
        ExperimentsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        MessageBoxAnswerer none(QMessageBox::Cancel);
        w.importExperimentFile(file);
        QCOMPARE(none.boxes.size(), 0);
        QCOMPARE(shown.size(), 1);
        const auto shownError = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        // Both cases fail while the configuration is being loaded, before any question could be
        // asked.
        QCOMPARE(shownError->message(), QStringLiteral("Load experiment configuration error"));
        QVERIFY(!shownError->error().isSuccess());
        if (!error.isEmpty())
            QCOMPARE(shownError->error().text(), error);
        // Neither an experiment row nor a script may remain from the failed import.
        QCOMPARE(experimentRows(), 0);
        QCOMPARE(m_db.control->scripts().size(), 0);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestExperimentsBrowser)
#include "tst_experimentsbrowser.moc"
