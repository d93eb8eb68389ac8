/*
 * Drives the script list widget, its neighbouring panes and the routine that stores an imported
 * script, against a real database. A test case prepares records with stored() or a file's bytes
 * with docBytes(), puts answerers in place for the modal dialogs it expects, and then triggers an
 * action or calls storeDoc(). Results are checked in the objects held by the control and, in
 * several cases, by SQL over a separate administrative query. Remembered selections and the
 * database are set up afresh before each case. Answerers must be created before the call that
 * opens a dialog, since that call blocks until the dialog closes.
 */
#include "app/axwdbexperiment.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwexperimentremainer.h"
#include "app/axwscriptsuictl.h"
#include "app/experimentscontrolwidget.h"
#include "app/opselectiondialog.h"
#include "app/scriptinfowidget.h"
#include "app/scriptrenamedialog.h"
#include "app/scriptscontrolwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apptestmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

using namespace DbTest;

namespace {
// Also put into the SQL of the administrative queries as the database name, so those queries and
// the fixture look at the same tables.
const QString browserDb = QStringLiteral("axwtapp_scriptsbrowser");

// Answers the rename questions in turn: a name accepts, an empty entry in the list rejects.
class RenameAnswerer
{
public:
    // Starts polling at once. The dialog's nested event loop keeps the timer firing while the code
    // under test is blocked, which is how the answer gets in. The lambda holds this, but the timer
    // is a member, so polling ends with the object.
    explicit RenameAnswerer(QStringList answers)
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    // One entry per dialog answered, in order of appearance, so the size tells how many times a
    // name was asked for.
    QStringList messages;
    QList<Qt::TextFormat> formats;

private:
    void poll()
    {
        // The cast gives null for no widget or for a modal widget of another type, so message
        // boxes are left to a MessageBoxAnswerer working at the same time.
        auto *dlg = qobject_cast<ScriptRenameDialog *>(QApplication::activeModalWidget());
        // A dialog that is not visible yet, or that was answered on an earlier tick, is left
        // alone; otherwise one dialog could use up several answers.
        if (!dlg || !dlg->isVisible() || dlg == m_last)
            return;
        m_last = dlg;
        messages << dlg->findChild<QLabel *>("msg")->text();
        formats << dlg->findChild<QLabel *>("msg")->textFormat();
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        // The test is for null, not for empty: QString() rejects, while "" is non-null and is
        // accepted as an empty name. A used-up list also gives null, so an unexpected further
        // dialog is rejected and does not block the test.
        if (answer.isNull()) {
            dlg->reject();
        } else {
            dlg->nameEdit()->setText(answer);
            dlg->accept();
        }
    }
    QStringList m_answers;
    QTimer m_timer;
    // A QPointer turns null when the dialog is deleted. With a raw pointer, a later dialog placed
    // at the same address would be taken for one already answered.
    QPointer<ScriptRenameDialog> m_last;
};
} // namespace

// The scripts browser, the store routine and the last-selection memory, over the test server.
class TestScriptsBrowser : public QObject
{
    Q_OBJECT
    AppTest::DbFixture m_db{browserDb};

    // Creates a script record for a test to work on. A failure is logged with the error's text,
    // and the pointer is returned as newScript() gave it.
    AXWDbExperimentScript *stored(const QString &name)
    {
        AcqError err;
        AXWDbExperimentScript *s = AppTest::newScript(m_db.control.get(), name, err);
        if (!err.isSuccess())
            qWarning("%s", qPrintable(err.text()));
        return s;
    }

    // Builds the content of a configuration file in memory. A null guid stands for a file that
    // carries no GUID.
    QByteArray docBytes(const QString &guid, const QString &name, const QString &description = "from file")
    {
        AXWExperimentConfig doc;
        doc.info()->setGuid(guid);
        doc.info()->setName(name);
        doc.info()->setDescription(description);
        return doc.toJson();
    }

    // Parses and stores as two steps, stopping at a parse error. A null result has two meanings:
    // with err failed the document was refused, with err successful the user cancelled a question.
    // Callers therefore check both.
    AXWDbExperimentScript *storeDoc(const QByteArray &bytes, AcqError &err)
    {
        AXWExperimentConfig doc;
        doc.parse(bytes, err);
        if (!err.isSuccess())
            return nullptr;
        return AXWScriptsUiCtl::storeScriptConfig(m_db.control.get(), &doc, err);
    }


private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init()
    {
        // Without this a selection remembered by an earlier case would be restored, and
        // remembersSelection() expects to start with none.
        HLUiStateSettings::instance().remove(QString());
        m_db.init();
    }
    void cleanup() { m_db.cleanup(); }

    void addNewScriptNames_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("added");
        // The number rises until the name is free: with "New script" and "New script 2" taken, the
        // next is "New script 3". The second row shows that letter case counts, as "new script"
        // does not block "New script".
        QTest::newRow("two taken") << QStringList{"New script", "New script 2"} << "New script 3";
        QTest::newRow("other case") << QStringList{"new script"} << "New script";
        QTest::newRow("none") << QStringList{} << "New script";
    }
    void addNewScriptNames()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QString, added);
        for (const QString &name : loaded)
            QVERIFY(stored(name));
        ScriptsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        QSignalSpy configure(&w, &ScriptsControlWidget::configurationRequest);
        w.addAction()->trigger();
        QCOMPARE(m_db.control->scripts().size(), loaded.size() + 1);
        AXWDbExperimentScript *s = m_db.control->scripts().last();
        QCOMPARE(s->name(), added);
        QVERIFY(AXWDbExperimentScript::isValidGuid(s->guid()));
        QCOMPARE(w.currentScript(), s);
        QCOMPARE(configure.count(), 1);
        QVERIFY(w.configureAction()->isEnabled());
    }

    void remembersSelection()
    {
        AXWDbExperimentScript *a = stored("A");
        AXWDbExperimentScript *b = stored("B");
        {
            ScriptsControlWidget w;
            // Connected before init(), so a change announced while the widget loads would be
            // counted too.
            QSignalSpy changed(&w, &ScriptsControlWidget::currentScriptChanged);
            w.init(m_db.control.get(), nullptr);
            QCOMPARE(w.currentScript(), nullptr); // nothing stored yet
            QCOMPARE(changed.count(), 0);
            QVERIFY(!w.removeAction()->isEnabled());
            w.selectScript(b);
            QCOMPARE(w.currentScript(), b);
            QCOMPARE(changed.count(), 1);
        }
        {
            ScriptsControlWidget w;
            w.init(m_db.control.get(), nullptr);
            QCOMPARE(w.currentScript(), b);
            QVERIFY(w.exportAction()->isEnabled());
        }
        {
            // A mode's script wins over the remembered one.
            AppTest::TestMainWindow window;
            auto *mode = new AppTest::TestMode(&window);
            mode->m_script = a;
            ScriptsControlWidget w;
            w.init(m_db.control.get(), mode);
            QCOMPARE(w.currentScript(), a);
        }
        AcqError err;
        m_db.control->removeScript(a, err);
        QVERIFY(err.isSuccess());
        {
            ScriptsControlWidget w;
            w.init(m_db.control.get(), nullptr);
            // B is still in the database here, so a null selection shows that the widget does not
            // fall back to another script once A is gone.
            QCOMPARE(w.currentScript(), nullptr);
            for (QAction *act : {w.removeAction(), w.exportAction(), w.cloneAction(), w.configureAction()})
                QVERIFY(!act->isEnabled());
        }

        // Remembered experiments are kept per script GUID.
        AXWExperimentRemainer &r = AXWExperimentRemainer::instance();
        AXWDbExperiment *e1 = m_db.control->addExperiment(b);
        AXWDbExperiment *e2 = m_db.control->addExperiment(b);
        r.setLastExperiment(e2);
        QCOMPARE(AXWExperimentRemainer::experimentKey(b), "script_" + b->guid() + "_LastExperimentNum");
        QCOMPARE(r.lastExperiment(b, {e1, e2}), e2);
        AXWDbExperimentScript *c = stored("C");
        AXWDbExperiment *c2 = m_db.control->addExperiment(c);
        // C gets two experiments so that c2 is the second of its script, as e2 is of B, and their
        // numbers are equal. Finding nothing remembered for C then proves that the number alone
        // does not decide; the script's GUID is part of the key.
        c2 = m_db.control->addExperiment(c);
        QCOMPARE(c2->number(), e2->number());
        QCOMPARE(r.lastExperiment(c, {c2}), nullptr);
    }

    void removeAsks()
    {
        AXWDbExperimentScript *s = stored("Doomed");
        stored("Kept");
        QTemporaryDir tmp;
        QStringList dirs;
        AcqError err;
        // Eleven is one more than the question names. It must list E1 to E10, give the total of 11
        // and end with dots.
        for (int n = 1; n <= 11; ++n) {
            AXWDbExperiment *e = m_db.control->addExperiment(s);
            e->setName(QString("E%1").arg(n));
            const QString dir = tmp.filePath(QString::number(n));
            // Each experiment gets a real folder with a file in it, so the last loop can check
            // that removing the script deletes folders that are not empty.
            QVERIFY(QDir().mkpath(dir));
            QFile f(dir + "/storesession.hlinfo");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{}");
            f.close();
            e->setDataDir(dir);
            dirs << dir;
            m_db.control->saveExperiment(e, err);
        }
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        ScriptsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        w.selectScript(s);
        // Two signals from different objects write into one list, which makes their relative order
        // visible.
        QStringList order;
        connect(&w, &ScriptsControlWidget::currentScriptChanged, this,
                [&](AXWDbExperimentScript *cur) { order << (cur ? cur->name() : "null"); });
        connect(m_db.control.get(), &AXWDbControl::scriptRemoved, this, [&] { order << "removed"; });
        {
            MessageBoxAnswerer no(QMessageBox::No);
            w.removeAction()->trigger();
            QCOMPARE(no.boxes.size(), 1);
            QString expected = "Do your really want to remove script 'Doomed'?\n\nAll script experiments data will be "
                               "lost!\nTotal 11 experiments will be removed:\n";
            for (int n = 1; n <= 10; ++n)
                expected += QString("\n    E%1").arg(n);
            expected += "\n    ...";
            QCOMPARE(no.boxes.at(0).text, expected);
            QCOMPARE(no.boxes.at(0).title, QString("Script remove"));
            QCOMPARE(no.boxes.at(0).defaultButton, QMessageBox::No);
            QCOMPARE(m_db.control->scripts().size(), 2);
        }
        MessageBoxAnswerer yes(QMessageBox::Yes);
        w.removeAction()->trigger();
        // The selection must become null before the removal is announced, so that listeners have
        // let go of the script by then. Entries after the first two are not compared, as another
        // selection may follow.
        QCOMPARE(order.mid(0, 2), (QStringList{"null", "removed"}));
        QCOMPARE(m_db.control->scriptNames(), QStringList{"Kept"});
        QCOMPARE(w.model()->rowCount(), 1);
        // Read from the tables themselves, as the lists checked above live in memory. "Kept" has
        // no experiments, so none may remain at all.
        QCOMPARE(m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(browserDb)).toInt(), 1);
        QCOMPARE(m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(browserDb)).toInt(), 0);
        for (const QString &dir : dirs)
            QVERIFY2(!QDir(dir).exists(), qPrintable(dir));
    }

    // A name is never read as markup: every question that names a script or an experiment shows it as typed.
    void namesWithMarkupShowAsTyped()
    {
        const QString name = "Run <b>1</b>";
        AXWDbExperimentScript *s = stored(name);
        AXWDbExperiment *e = m_db.control->addExperiment(s);
        e->setName(name);
        AcqError err;
        m_db.control->saveExperiment(e, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        // Answers both removal questions, so nothing is removed and two boxes are collected. A
        // QMessageBox guesses the format by default and could render the tags; the check below
        // therefore wants plain text set.
        MessageBoxAnswerer no(QMessageBox::No);
        ScriptsControlWidget scripts;
        scripts.init(m_db.control.get(), nullptr);
        scripts.selectScript(s);
        scripts.removeAction()->trigger();
        ExperimentsControlWidget experiments;
        experiments.init(m_db.control.get(), nullptr);
        experiments.setScript(s);
        experiments.selectExperiment(e);
        experiments.removeAction()->trigger();
        QCOMPARE(no.boxes.size(), 2);
        for (const MessageBoxAnswerer::Box &box : qAsConst(no.boxes)) {
            QVERIFY2(box.text.contains("'" + name + "'"), qPrintable(box.text));
            QCOMPARE(box.format, Qt::PlainText);
        }

        // The null entry rejects the dialog. The document has no GUID, so its taken name is what
        // leads to a question, and refusing it stores nothing.
        RenameAnswerer rename({QString()});
        QVERIFY(!storeDoc(docBytes(QString(), name), err));
        QCOMPARE(rename.messages.size(), 1);
        QVERIFY2(rename.messages.at(0).contains("'" + name + "'"), qPrintable(rename.messages.at(0)));
        QCOMPARE(rename.formats.at(0), Qt::PlainText);
    }

    // The name field takes no more than the Name column holds, typed or given.
    void renameFieldHoldsWhatTheColumnHolds()
    {
        // Text given to the constructor and text typed by key are cut alike: of 600 characters 512
        // stay and 88 are dropped.
        ScriptRenameDialog dialog(nullptr, QString(600, 'x'), "Rename");
        QCOMPARE(dialog.newName(), QString(512, 'x'));
        dialog.nameEdit()->clear();
        QTest::keyClicks(dialog.nameEdit(), QString(600, 'y'));
        QCOMPARE(dialog.newName(), QString(512, 'y'));
    }

    void storeSameGuid()
    {
        AXWDbExperimentScript *s = stored("Stored");
        s->setDescription("old");
        AcqError err;
        m_db.control->saveScript(s, err);
        const QString guid = s->guid();
        const QByteArray file = docBytes(guid, "From file");

        {
            // Cancel is a decision and not an error: nothing is stored and err stays successful.
            // Cancel is also the default button.
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(!storeDoc(file, err));
            QVERIFY(err.isSuccess());
            QCOMPARE(cancel.boxes.size(), 1);
            QCOMPARE(cancel.boxes.at(0).defaultButton, QMessageBox::Cancel);
            QCOMPARE(cancel.boxes.at(0).text,
                     QString("Database has script 'Stored' with same identificator!\nDo your want to update "
                             "configuration of this script from file?\n    Press 'Yes' to update existing script "
                             "configuration.\n    Press 'No' to create new script with imported configuration.\n"
                             "    Press 'Cancel' to abort import.\n"));
            QCOMPARE(m_db.control->scriptNames(), QStringList{"Stored"});
        }
        {
            MessageBoxAnswerer yes(QMessageBox::Yes);
            QCOMPARE(storeDoc(file, err), s);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(s->guid(), guid);
            QCOMPARE(s->name(), QString("From file"));
            QCOMPARE(s->description(), QString("from file"));
            QCOMPARE(m_db.adminValue(QString("SELECT Name FROM %1.AXW_Scripts").arg(browserDb)).toString(), "From file");
        }
        {
            // This block builds on the one before, where the record took the name "From file". The
            // new record would have the same name, so a rename is asked for, and it must get a
            // GUID of its own.
            MessageBoxAnswerer no(QMessageBox::No);
            RenameAnswerer rename({"Second"});
            AXWDbExperimentScript *added = storeDoc(file, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QVERIFY(added && added != s);
            QVERIFY(AXWDbExperimentScript::isValidGuid(added->guid()));
            QVERIFY(added->guid() != guid);
            QCOMPARE(rename.messages,
                     QStringList{"Script with name 'From file' already exist!\nPlease enter new name for imported script!"});
            QCOMPARE(m_db.control->scriptNames(), (QStringList{"From file", "Second"}));
        }
        {
            // Yes, then the rename refused: the record keeps what the database holds.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            // "Second" belongs to the script added above, so the update runs into a taken name.
            // Refusing the rename must leave both the name and the description of the record as
            // they were, although the file brought "changed".
            RenameAnswerer rename({QString()});
            QVERIFY(!storeDoc(docBytes(guid, "Second", "changed"), err));
            QVERIFY(err.isSuccess());
            QCOMPARE(s->name(), QString("From file"));
            QCOMPARE(s->description(), QString("from file"));
            QCOMPARE(m_db.control->scriptNames(), (QStringList{"From file", "Second"}));
        }
    }

    // An import that updates the selected script shows the file's name and description in every pane at once.
    void importUpdatesSelected()
    {
        AXWDbExperimentScript *s = stored("A");
        QVERIFY(stored("B"));
        s->setDescription("old");
        AcqError err;
        m_db.control->saveScript(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QTemporaryDir dir;
        const QString path = dir.filePath("a.axwcfg");
        {
            // The inner scope closes the file, so its content is written out before the import
            // reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(docBytes(s->guid(), "A2", "new"));
        }

        OpSelectionDialog dialog(nullptr, m_db.control.get(), nullptr);
        ScriptsControlWidget *scripts = dialog.scriptsCtl();
        scripts->selectScript(s);
        QCOMPARE(scripts->currentScript(), s);
        QCOMPARE(dialog.scriptInfo()->text(), QString("old"));
        QCOMPARE(dialog.experimentsCtl()->title(), QString("Complted experiments for script 'A'"));
        ScriptsModel *model = scripts->model();
        const int row = model->itemRow(s);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        {
            ModalAnswerer<QFileDialog> chooser([&](QFileDialog *f) {
                f->setDirectory(dir.path());
                f->selectFile(QFileInfo(path).fileName());
                // accept() is protected in QFileDialog but public in QDialog, hence the cast. The
                // function is virtual, so the file dialog's own version still runs.
                static_cast<QDialog *>(f)->accept();
            });
            MessageBoxAnswerer yes(QMessageBox::Yes);
            scripts->importAction()->trigger();
            QCOMPARE(chooser.seen, 1);
            // The same answerer handles both boxes: first the question about the known GUID, then
            // the notice of success, which is the one at index 1.
            QCOMPARE(yes.boxes.size(), 2);
            QCOMPARE(yes.boxes.at(1).text, QString("Script was imported successfully"));
        }
        QCOMPARE(s->name(), QString("A2"));
        QCOMPARE(scripts->currentScript(), s);
        QCOMPARE(dialog.scriptInfo()->text(), QString("new"));
        QCOMPARE(dialog.experimentsCtl()->title(), QString("Complted experiments for script 'A2'"));
        QCOMPARE(model->data(model->index(row, 0)).toString(), QString("A2"));
        bool nameCell = false;
        for (const QList<QVariant> &args : qAsConst(changed)) {
            const auto from = args.at(0).value<QModelIndex>();
            const auto to = args.at(1).value<QModelIndex>();
            // A change counts when its row range includes the script and starts at the name
            // column. For row 0, a range from row 0 to row 1 beginning at column 0 does; one
            // beginning at column 1 does not.
            nameCell = nameCell || (from.row() <= row && row <= to.row() && from.column() == 0);
        }
        QVERIFY(nameCell);
    }

    // The record trims the file's name: a name taken once trimmed, or an empty one, is asked for again.
    void storeUntrimmedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("names");
        const QString taken = "Script with name 'Test' already exist!\nPlease enter new name for imported script!";
        const QString enter = "Please enter new name for imported script!";
        // With No the file becomes a third record, so "Other" stays and "Second" is added. With
        // Yes the record "Other" is itself renamed to "Second", which leaves two.
        const QStringList added{"Test", "Other", "Second"};
        const QStringList updated{"Test", "Second"};
        QTest::newRow("trailing space, new") << "Test " << int(QMessageBox::No) << taken << added;
        QTest::newRow("leading space, new") << " Test" << int(QMessageBox::No) << taken << added;
        QTest::newRow("empty, new") << "" << int(QMessageBox::No) << enter << added;
        QTest::newRow("trailing space, update") << "Test " << int(QMessageBox::Yes) << taken << updated;
        QTest::newRow("empty, update") << "" << int(QMessageBox::Yes) << enter << updated;
    }
    void storeUntrimmedName()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, names);
        QVERIFY(stored("Test"));
        AXWDbExperimentScript *other = stored("Other");
        QVERIFY(other);
        const QString guid = other->guid();

        MessageBoxAnswerer box(static_cast<QMessageBox::StandardButton>(answer));
        RenameAnswerer rename({"Second"});
        AcqError err;
        // The document carries the GUID of "Other", so every row first meets the question about a
        // known GUID. "Test " becomes "Test" when trimmed, which the first script already holds,
        // and so leads to the rename.
        AXWDbExperimentScript *s = storeDoc(docBytes(guid, name), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(s);
        QCOMPARE(box.boxes.size(), 1);
        QCOMPARE(rename.messages, QStringList{message});
        QCOMPARE(s->name(), QString("Second"));
        QCOMPARE(s == other, answer == QMessageBox::Yes);
        QCOMPARE(m_db.control->scriptNames(), names);
        QCOMPARE(m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Scripts WHERE Name = 'Second'").arg(browserDb))
                     .toInt(),
                 1);
    }

    void storeRefusals()
    {
        stored("Taken");
        AcqError err;
        {
            // A file without GUID gets a fresh one; an empty new name fails and the record leaves again.
            RenameAnswerer rename({""});
            // The "" entry accepts the dialog with an empty name, unlike a null one, which
            // cancels. That is why err must report a failure here, where a cancelled import leaves
            // it successful.
            QVERIFY(!storeDoc(docBytes(QString(), "Taken"), err));
            QVERIFY(!err.isSuccess());
            QCOMPARE(m_db.control->scriptNames(), QStringList{"Taken"});
        }
        {
            err = AcqError();
            AXWDbExperimentScript *s = storeDoc(docBytes(QString(), "Fresh"), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QVERIFY(AXWDbExperimentScript::isValidGuid(s->guid()));
        }
        {
            // An imported GUID is data, never SQL.
            err = AcqError();
            QVERIFY(!storeDoc(docBytes("\\' OR 1=1 -- x", "Evil"), err));
            QVERIFY(!err.isSuccess());
            QCOMPARE(m_db.control->scriptNames(), (QStringList{"Taken", "Fresh"}));
            // Two rows in total and one still named "Taken" show that the refused import neither
            // added a row nor renamed the existing ones.
            QCOMPARE(m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(browserDb)).toInt(), 2);
            QCOMPARE(m_db.adminValue(QString("SELECT COUNT(*) FROM %1.AXW_Scripts WHERE Name = 'Taken'").arg(browserDb)).toInt(), 1);
        }
        {
            // A document of a newer program is never stored.
            err = AcqError();
            AXWExperimentConfig doc;
            doc.parse(R"({"AXWExperimentConfig":{"Version":99}})", err);
            QVERIFY(!err.isSuccess());
            err = AcqError();
            // The error is cleared and a usable name is set, so the refusal has to come from the
            // document itself. storeDoc() would stop at the parse error, so the store routine is
            // called directly.
            doc.info()->setName("Newer");
            QVERIFY(!AXWScriptsUiCtl::storeScriptConfig(m_db.control.get(), &doc, err));
            QVERIFY(!err.isSuccess());
            QCOMPARE(m_db.control->scriptNames(), (QStringList{"Taken", "Fresh"}));
        }
    }

    void cloneAsksName()
    {
        AXWDbExperimentScript *s = stored("Source");
        AXWExperimentConfig doc;
        AcqError err;
        // Loading the script into a document and saving it back gives the record a configuration,
        // which saveScript() then writes to the database as the source for cloning.
        doc.loadFromScript(s, err);
        doc.saveToScript(s);
        m_db.control->saveScript(s, err);
        QVERIFY(err.isSuccess());

        ScriptsControlWidget w;
        w.init(m_db.control.get(), nullptr);
        w.selectScript(s);
        {
            RenameAnswerer rename({QString()});
            w.cloneAction()->trigger();
            QCOMPARE(rename.messages.size(), 1);
            QCOMPARE(m_db.control->scriptNames(), QStringList{"Source"});
            QCOMPARE(w.model()->rowCount(), 1);
        }
        RenameAnswerer rename({"Copy"});
        // Works side by side with the rename answerer: that one takes the name dialog, this one
        // the notice of success.
        MessageBoxAnswerer ok;
        // The row comes in under the file's name; the name given after it is announced.
        QSignalSpy changed(w.model(), &QAbstractItemModel::dataChanged);
        w.cloneAction()->trigger();
        QCOMPARE(m_db.control->scriptNames(), (QStringList{"Source", "Copy"}));
        QCOMPARE(w.currentScript()->name(), QString("Copy"));
        // Exactly one change is expected, for the new row. "Source" is at row 0, so the copy is at
        // row 1.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), w.model()->index(1, 0));
        QVERIFY(w.currentScript()->guid() != s->guid());
        QCOMPARE(ok.boxes.size(), 1);
        QCOMPARE(ok.boxes.at(0).text, QString("Script was cloned successfully"));
    }

    void descriptionView()
    {
        AXWDbExperimentScript *s = stored("S");
        s->setDescription("stored text");
        AppTest::TestMainWindow window;
        auto *mode = new AppTest::TestMode(&window);
        AXWExperimentConfig doc;
        doc.info()->setDescription("edited text");
        ScriptInfoWidget info;
        info.setScript(s);
        QCOMPARE(info.text(), QString("stored text"));
        info.setMode(mode);
        mode->m_script = s;
        mode->m_config = &doc;
        // The fields of the mode were set directly, which announces nothing, so the same script is
        // set again to make the widget read its text anew. The mode now has this script open, and
        // its edited description wins over the stored one.
        info.setScript(s);
        QCOMPARE(info.text(), QString("edited text"));
        info.setScript(nullptr);
        QCOMPARE(info.text(), QString());
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestScriptsBrowser)
#include "tst_scriptsbrowser.moc"
