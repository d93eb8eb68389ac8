/*
 * Checks the table model that lists a facade's scripts: its cells, headers and flags, the way it
 * follows the facade's signals, and the name it shows for a script open in an editor. Before each
 * test init() stores the scripts A, B and C in that order, so rows 0 to 2 are known and the next
 * script lands in row 3. Most comparisons go through names(), which reads column 0 from top to
 * bottom. The models are locals of the tests and use the fixture's facade through a raw pointer,
 * so they are gone before cleanup() runs.
 */
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/scriptsmodel.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apptestmode.h"
#include "tests/common/axwtest.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlError>

#include <memory>

using namespace DbTest;

namespace {
const QString modelDb = QStringLiteral("axwtapp_scriptsmodel");
}

// The scripts table over the facade of the test server.
class TestScriptsModel : public QObject
{
    Q_OBJECT
    AppTest::DbFixture m_db{modelDb};

    // Reads through rowCount(), index() and data() as a view does, not from the facade, so a
    // comparison also fails when the model has lost step with the facade.
    QStringList names(const ScriptsModel &model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row, 0)).toString();
        return list;
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init()
    {
        m_db.init();
        AcqError err;
        // A failed check in init() makes Qt Test skip the test function, so no test runs on a
        // partly filled list.
        for (const char *name : {"A", "B", "C"}) {
            AppTest::newScript(m_db.control.get(), QString::fromLatin1(name), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
    }
    void cleanup() { m_db.cleanup(); }

    void columnsAndCells()
    {
        ScriptsModel model;
        // The tester checks the model's consistency at each of its signals and reports a violation
        // as a test failure. It is attached before init() so that the filling is watched too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.init(m_db.control.get(), nullptr);
        QCOMPARE(names(model), (QStringList{"A", "B", "C"}));
        QCOMPARE(model.columnCount(), 3);
        const QStringList headers{"Name", "Creation time", "Modify time"};
        const QList<int> widths{200, 150, 150};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), headers.at(c));
            QCOMPARE(model.columnDefaultWidth(c), widths.at(c));
            for (int row = 0; row < 3; ++row) {
                const QModelIndex idx = model.index(row, c);
                // An exact comparison: one more flag, such as Qt::ItemIsEditable, fails here.
                QCOMPARE(model.flags(idx), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                // The return value alone does not show that the text was dropped; the comparison
                // of the names after the loop does.
                QVERIFY(!model.setData(idx, "changed"));
                QVERIFY(!model.data(idx, Qt::EditRole).isValid());
                QVERIFY(!model.data(idx, Qt::ToolTipRole).isValid());
                QVERIFY(!model.data(idx, Qt::BackgroundRole).isValid());
            }
        }
        QCOMPARE(names(model), (QStringList{"A", "B", "C"}));

        // Times in UTC show in local time.
        AXWDbExperimentScript *a = m_db.control->scripts().at(0);
        const QDateTime created = a->creationTime();
        QVERIFY(created.isValid());
        QCOMPARE(created.timeSpec(), Qt::UTC);
        QCOMPARE(model.data(model.index(0, 1)).toString(), created.toLocalTime().toString("HH:mm dd.MM.yyyy"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), a->modifyTime().toLocalTime().toString("HH:mm dd.MM.yyyy"));

        // A script not yet stored has no times: empty cells.
        AXWDbExperimentScript *fresh = m_db.control->addScript("D");
        QCOMPARE(model.data(model.index(3, 1)).toString(), QString());
        QCOMPARE(fresh->name(), QString("D"));

        ScriptsModel empty;
        // Without a facade the columns stay and only the rows are missing.
        empty.init(nullptr, nullptr);
        QCOMPARE(empty.columnCount(), 3);
        QCOMPARE(empty.rowCount(), 0);
    }

    void followsFacade()
    {
        ScriptsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.init(m_db.control.get(), nullptr);
        // The spies start after init(), so the loading of A, B and C is not counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

        AcqError err;
        AppTest::newScript(m_db.control.get(), "D", err);
        QVERIFY(err.isSuccess());
        QCOMPARE(inserted.count(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row: 3 and 3 mean one row
        // appended below A, B and C.
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);
        QCOMPARE(names(model), (QStringList{"A", "B", "C", "D"}));

        // Moves and removals of scripts already in place or unknown announce nothing.
        AXWDbExperimentScript stranger;
        AXWDbExperimentScript *b = m_db.control->scripts().at(1);
        // The signals are emitted by hand while the facade's own list stays as it is, so the model
        // has to recognise by itself that there is nothing to do.
        emit m_db.control->scriptMoved(b, 1, 1);
        emit m_db.control->scriptMoved(&stranger, 0, 1);
        emit m_db.control->scriptRemoved(&stranger, 0);
        model.addScript(&stranger);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(inserted.count(), 1);

        m_db.control->removeScript(b, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The row may go only after removeScript() has returned, so this waits with the event loop
        // running.
        QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 60000);
        QCOMPARE(names(model), (QStringList{"A", "C", "D"}));
    }

    void editedName()
    {
        AppTest::TestMainWindow window;
        auto *mode = new AppTest::TestMode(&window);
        AXWExperimentConfig doc;
        AXWDbExperimentScript *b = m_db.control->scripts().at(1);
        AcqError err;
        doc.loadFromScript(b, err);
        // The new name exists only in doc, which is not saved back: the facade still has "B".
        doc.info()->setName("B edited");
        mode->m_script = b;

        ScriptsModel model;
        model.init(m_db.control.get(), mode);
        QCOMPARE(names(model), (QStringList{"A", "B", "C"})); // no document: stored names
        // No signal goes with this assignment. The new name shows because the model looks at the
        // mode's document when a cell is read.
        mode->m_config = &doc;
        QCOMPARE(names(model), (QStringList{"A", "B edited", "C"}));
        mode->m_config = nullptr;
        QCOMPARE(names(model), (QStringList{"A", "B", "C"}));

        // The main window deletes a mode it replaces: the stored names come back.
        mode->m_config = &doc;
        // m_config is still set here, so the model has to notice the end of the mode itself and
        // must not read the document through the old pointer.
        delete mode;
        QCOMPARE(names(model), (QStringList{"A", "B", "C"}));
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestScriptsModel)
#include "tst_scriptsmodel.moc"
