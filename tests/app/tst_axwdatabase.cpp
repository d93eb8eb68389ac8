/*
 * Runs the application's database class against a live MySQL server, on one scratch database that
 * is dropped before every test. Two connections work side by side: the AXWDatabase under test
 * creates, saves and removes records, while m_admin reads the resulting rows, alters them behind
 * its back or locks them to make a save fail. The helpers savedScript and savedExperiment supply
 * stored records, the script first because experiments refer to it by foreign key. Most tests then
 * compare three things: the returned error, the record object in memory and the rows or
 * directories left behind.
 */
#include "app/axwdatabase.h"
#include "app/axwdatabaseinfo.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwdbtask.h"
#include "app/axwstderrors.h"
#include "db/dbqtsqlconnection.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace DbTest;

namespace {
// Admin statements spell this name out, as a table prefix or as TABLE_SCHEMA, so they do not
// depend on which database m_admin has selected.
const QString accessDb = QStringLiteral("axwtapp_access");

// Leaves a one-byte file at the path, replacing earlier content. The parent directory must exist
// already. A failed QVERIFY here leaves only this helper: the calling test runs on, though it is
// marked as failed.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}
} // namespace

// The script and experiment tables and the SQL of the application against the test server.
class TestAXWDatabase : public QObject
{
    Q_OBJECT
    QSqlDatabase m_admin;

    QVariant admin(const QString &sql) { return adminValue(m_admin, sql); }

    // The first call in a test meets no database, because init() dropped it, and so has to build
    // the structure; a later call in the same test opens what the first one built. A failure
    // returns from this helper only, not from the test.
    void openFresh(AXWDatabase &db)
    {
        AcqError err;
        db.open(mysqlParams(accessDb), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // The caller picks the GUID, so that a test can use awkward text and look for it later. Errors
    // are only logged: QVERIFY contains a plain return and cannot stand in a function that returns
    // a value. The record comes back even when saving failed.
    AXWDbExperimentScript *savedScript(AXWDatabase &db, const QString &name, const QString &guid)
    {
        AXWDbExperimentScript *s = db.createScript(name);
        s->setGuid(guid);
        AcqError err;
        db.saveScript(s, err);
        if (!err.isSuccess())
            qWarning("%s", qPrintable(err.text()));
        return s;
    }

    // The script must have been saved through the same database before, or the foreign key refuses
    // the row. As in savedScript, a failed save is logged and the caller's own checks have to
    // catch it.
    AXWDbExperiment *savedExperiment(AXWDatabase &db, AXWDbExperimentScript *s, qint64 number,
                                     const QString &dir = QString())
    {
        AXWDbExperiment *e = db.createExperiment(s, number);
        e->setName(QStringLiteral("Experiment %1").arg(number));
        e->setDataDir(dir);
        AcqError err;
        db.saveExperiment(e, err);
        if (!err.isSuccess())
            qWarning("%s", qPrintable(err.text()));
        return e;
    }

private slots:
    // Qt Test runs no test function when this one fails, so the tests use m_admin without checking
    // it again.
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        m_admin = adminDb(QStringLiteral("admin.access"));
        QVERIFY2(m_admin.isOpen(), qPrintable(m_admin.lastError().text()));
    }
    void cleanupTestCase()
    {
        // The DROP needs the admin connection, so it runs before that connection is handed to
        // dropAdminDb.
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(accessDb));
        dropAdminDb(m_admin);
    }
    // Called before each test function and each data row, which is why the tests can count all
    // rows of a table without a WHERE. IF EXISTS covers the first test, when there may be nothing
    // to drop.
    void init() { m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(accessDb)); }

    void openCreatesStructureOnce()
    {
        AXWDatabase db;
        openFresh(db);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = '%1' AND "
                                      "TABLE_NAME IN ('AXW_DatabaseInfo', 'AXW_Scripts', 'AXW_Experiments')")
                           .arg(accessDb))
                     .toInt(),
                 3);
        // INFORMATION_SCHEMA.STATISTICS has one row for each column of an index, not one for each
        // index, so three indexes give 4.
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA = '%1' "
                                      "AND INDEX_NAME LIKE 'AXW_IDX_%'")
                           .arg(accessDb))
                     .toInt(),
                 4); // two on the scripts, the two columns of the experiments' index
        QCOMPARE(admin(QStringLiteral("SELECT DELETE_RULE FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS WHERE "
                                      "CONSTRAINT_SCHEMA = '%1' AND CONSTRAINT_NAME = 'AXW_FK_ExperimentScript'")
                           .arg(accessDb))
                     .toString(),
                 QStringLiteral("CASCADE"));
        // Packs the info table into one comparable string. "1 9 1 2" reads as one row, DbVersion
        // 9, DbCompatVersion 1 and the first digit of the year in LastUpdateTime. A NULL in any
        // part would make the whole CONCAT NULL and fail the prefix check.
        const QString info = QStringLiteral("SELECT CONCAT(COUNT(*), ' ', MAX(DbVersion), ' ', MAX(DbCompatVersion), "
                                            "' ', MAX(LastUpdateTime)) FROM %1.AXW_DatabaseInfo")
                                 .arg(accessDb);
        const QString first = admin(info).toString();
        QVERIFY2(first.startsWith(QLatin1String("1 9 1 2")), qPrintable(first));
        QCOMPARE(db.info()->dbVersion(), 9);

        // Opens the finished database a second time while the first object still has it open. The
        // string must stay the same, update time included, and isModified() shows that no unsaved
        // change is left in the info record.
        AXWDatabase again;
        openFresh(again);
        QCOMPARE(admin(info).toString(), first);
        QVERIFY(!again.info()->isModified());
    }

    void tooNewDatabaseRefused()
    {
        {
            AXWDatabase db;
            openFresh(db);
        }
        // Version 8 is below the current 9 and would by itself call for an update; the
        // compatibility version 12 is above 9 and must win. The Description column dropped next is
        // the probe: an update that ran before the refusal would put it back.
        m_admin.exec(QStringLiteral("UPDATE %1.AXW_DatabaseInfo SET DbVersion = 8, DbCompatVersion = 12").arg(accessDb));
        m_admin.exec(QStringLiteral("ALTER TABLE %1.AXW_Scripts DROP COLUMN Description").arg(accessDb));
        AXWDatabase db;
        AcqError err;
        db.open(mysqlParams(accessDb), err);
        QCOMPARE(err.code(), -5);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QCOMPARE(err.text(), QStringLiteral("Database structure version is not supported! Update your software!"));
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = '%1' AND "
                                      "TABLE_NAME = 'AXW_Scripts' AND COLUMN_NAME = 'Description'")
                           .arg(accessDb))
                     .toInt(),
                 0);
        // The lock is server-wide: other test programs may hold it for a moment while they open their databases.
        QTRY_COMPARE_WITH_TIMEOUT(admin(QStringLiteral("SELECT IS_FREE_LOCK('axwdbupdate')")).toInt(), 1, 60000);
        QVERIFY(!db.connection()->hasSessionState());

        // An info table without rows is brought up to date like an empty database.
        m_admin.exec(QStringLiteral("DELETE FROM %1.AXW_DatabaseInfo").arg(accessDb));
        // The assignment inside the call empties err and passes that same object on, so the -5 of
        // the refused open cannot be taken for this result. The same AXWDatabase is used again, so
        // a refused open must leave it usable.
        db.open(mysqlParams(accessDb), err = AcqError());
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = '%1' AND "
                                      "TABLE_NAME = 'AXW_Scripts' AND COLUMN_NAME = 'Description'")
                           .arg(accessDb))
                     .toInt(),
                 1);
    }

    // A GUID reaches SQL only as a bound value: a crafted one touches its own rows alone.
    void craftedGuidStaysInItsRow()
    {
        AXWDatabase db;
        openFresh(db);
        AXWDbExperimentScript *plain = savedScript(db, QStringLiteral("Plain"), QStringLiteral("{plain}"));
        // The text is \' OR 1=1 -- x. If quotes were merely doubled, MySQL would read '\'' as a
        // complete string, apply OR 1=1 to all rows and skip the rest as a comment. The GUID it's
        // below covers the simpler case, where pasting the text unchanged ends the string early.
        AXWDbExperimentScript *crafted = savedScript(db, QStringLiteral("Crafted"), QStringLiteral("\\' OR 1=1 -- x"));
        AXWDbExperimentScript *quoted = savedScript(db, QStringLiteral("Quoted"), QStringLiteral("it's"));
        savedExperiment(db, plain, 1);
        savedExperiment(db, crafted, 1);
        savedExperiment(db, crafted, 2);

        QList<AXWDbExperiment *> list;
        AcqError err;
        db.loadExperiments(crafted, list, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1)->number(), qint64(2));
        // Compares pointers: the loaded experiments must refer to the script object passed in, not
        // to another object for the same row.
        QCOMPARE(list.at(0)->script(), crafted);
        // Emptied so that the next count comes from the second load alone. The script "Quoted" has
        // no experiments, so 0 is expected.
        list.clear();
        db.loadExperiments(quoted, list, err);
        QCOMPARE(list.size(), 0);

        // Three scripts are stored, so an UPDATE that matched too much would count 3 here instead
        // of 1.
        crafted->setDescription(QStringLiteral("changed"));
        db.saveScript(crafted, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts WHERE Description = 'changed'").arg(accessDb))
                     .toInt(),
                 1);
        db.removeScript(crafted, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(admin(QStringLiteral("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM %1.AXW_Scripts").arg(accessDb))
                     .toString(),
                 QStringLiteral("Plain,Quoted"));
        // The script's experiments went with it through the foreign key; the others stayed.
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(accessDb)).toInt(), 1);

        QList<AXWDbExperimentScript *> scripts;
        db.loadScripts(scripts, err);
        QCOMPARE(scripts.size(), 2);
        // The test does not depend on the order in which loadScripts returns the scripts, so the
        // GUIDs are sorted first; "it's" comes before "{plain}" because 'i' has the lower
        // character code.
        QStringList guids{scripts.at(0)->guid(), scripts.at(1)->guid()};
        guids.sort();
        QCOMPARE(guids, QStringList({"it's", "{plain}"}));
        QVERIFY(scripts.at(0)->creationTime().isValid());
        QCOMPARE(scripts.at(0)->creationTime().timeSpec(), Qt::UTC);
    }

    void dataDirInUse()
    {
        AXWDatabase db;
        openFresh(db);
        QTemporaryDir tmp;
        AXWDbExperimentScript *s = savedScript(db, QStringLiteral("S"), QStringLiteral("{s}"));
        savedExperiment(db, s, 1, tmp.path() + QStringLiteral("/run's 1"));

        // Three spellings of the directory stored with the experiment: as saved, with "./" and a
        // trailing slash, and through "x/..". Neither "x" nor the directory itself exists on disk,
        // so the refusal must come from comparing cleaned path text with the record, not from
        // asking the file system. The apostrophe also has to survive the query.
        const QStringList inUse{tmp.path() + QStringLiteral("/run's 1"), tmp.path() + QStringLiteral("/./run's 1/"),
                                tmp.path() + QStringLiteral("/x/../run's 1")};
        for (const QString &dir : inUse) {
            AcqError err;
            db.checkExperimentDataDir(dir, err);
            QCOMPARE(err.code(), -5);
            QCOMPARE(err.domain(), QStringLiteral("axw"));
        }
        AcqError err;
        // The parent "new" does not exist yet either, so a successful check has to create the
        // whole path.
        db.checkExperimentDataDir(tmp.path() + QStringLiteral("/new/run's 2"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // A free directory is claimed by making it: the next check finds it taken.
        QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/new/run's 2")).isDir());
        // No experiment record names this directory; its existence on disk alone is now enough for
        // the refusal.
        db.checkExperimentDataDir(tmp.path() + QStringLiteral("/new/run's 2"), err);
        QCOMPARE(err.code(), -5);
        // A directory that exists is not taken, empty or with foreign content.
        QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("foreign")));
        db.checkExperimentDataDir(tmp.path() + QStringLiteral("/foreign"), err = AcqError());
        QCOMPARE(err.code(), -5);
        // A dot file is left out of a plain directory listing, so this directory can look empty
        // although it is not. The answer must be the same -5.
        touch(tmp.path() + QStringLiteral("/foreign/.keep"));
        db.checkExperimentDataDir(tmp.path() + QStringLiteral("/foreign"), err = AcqError());
        QCOMPARE(err.code(), -5);
    }

    // Only a recording's directory (it holds the session information file) is removed with its experiment.
    void removeExperimentData_data()
    {
        QTest::addColumn<bool>("removeData");
        QTest::addColumn<bool>("sessionFile");
        QTest::addColumn<bool>("dirRemoved");
        // The directory goes only when both earlier columns are true: removal was asked for and
        // the session file is there. Each of the other two rows turns off one of these conditions.
        QTest::newRow("recording removed") << true << true << true;
        QTest::newRow("data kept on request") << false << true << false;
        QTest::newRow("foreign directory left") << true << false << false;
    }
    void removeExperimentData()
    {
        QFETCH(bool, removeData);
        QFETCH(bool, sessionFile);
        QFETCH(bool, dirRemoved);
        AXWDatabase db;
        openFresh(db);
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QStringLiteral("/rec");
        // Data in a subdirectory means the removal has to be recursive; removing just the top
        // directory would fail because it is not empty.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/ch1")));
        touch(dir + QStringLiteral("/ch1/data.raw"));
        if (sessionFile)
            touch(dir + QLatin1Char('/') + HLExecSessionInfo::fileName());
        AXWDbExperimentScript *s = savedScript(db, QStringLiteral("S"), QStringLiteral("{s}"));
        AXWDbExperiment *e = savedExperiment(db, s, 1, dir);
        AcqError err;
        db.removeExperiment(e, removeData, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The fate of the directory differs between the rows, but the experiment's row is gone in
        // all of them and leaving the directory is not reported as an error.
        QCOMPARE(QFileInfo::exists(dir), !dirRemoved);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(accessDb)).toInt(), 0);
    }

    // A removal whose DELETE the server refuses (another client holds the row) keeps the record; removing it again
    // deletes the row instead of reporting success with the record still stored.
    void failedRemovalIsRetried()
    {
        AXWDatabase db;
        openFresh(db);
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QStringLiteral("/rec");
        QVERIFY(QDir().mkpath(dir));
        touch(dir + QLatin1Char('/') + HLExecSessionInfo::fileName());
        AXWDbExperimentScript *s = savedScript(db, QStringLiteral("S"), QStringLiteral("{s}"));
        AXWDbExperiment *e = savedExperiment(db, s, 1, dir);
        AcqError err;
        {
            // The setting belongs to a session, so it must be sent through the connection under
            // test, not through m_admin. It makes the blocked DELETE give up after about one
            // second instead of the server's usual, much longer wait.
            QScopedPointer<DbQuery> q(db.connection()->createQuery());
            q->execQuery(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"), QString(), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(accessDb);
        // Without an open transaction, autocommit would release the FOR UPDATE lock as soon as the
        // SELECT ended, and the removal would succeed.
        QVERIFY(m_admin.transaction());
        QSqlQuery lock(m_admin);
        QVERIFY2(lock.exec(QStringLiteral("SELECT ID FROM %1.AXW_Experiments FOR UPDATE").arg(accessDb)),
                 qPrintable(lock.lastError().text()));
        db.removeExperiment(e, true, err);
        // Comes before the checks because a failing check returns at once and would leave the
        // transaction open on the shared admin connection. It also frees the row for the second
        // attempt.
        m_admin.rollback();
        QVERIFY(!err.isSuccess());
        // A record already marked as removed could make the second call return without sending the
        // DELETE, so the mark may be set only once the row is gone.
        QVERIFY(!e->isRemoved());
        QCOMPARE(admin(rows).toInt(), 1);

        err = AcqError();
        db.removeExperiment(e, true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(e->isRemoved());
        QCOMPARE(admin(rows).toInt(), 0);
    }

    // A moved recording whose record cannot be saved goes back; when something took its old place meanwhile, the
    // record names where the data is now and the error says it.
    void failedMoveBackKeepsTheNewPlace()
    {
        QTemporaryDir tmp;
        const QString src = tmp.path() + QStringLiteral("/src");
        const QString dest = tmp.path() + QStringLiteral("/dest");
        QVERIFY(QDir().mkpath(src));
        touch(src + QLatin1Char('/') + HLExecSessionInfo::fileName());
        // The database lives in the thread that runs the operation, as in the program's worker.
        QSemaphore ready;
        // The two semaphores fix the order: the worker stores its records and releases "ready",
        // this thread locks the row and releases "locked", and only then does the worker start the
        // move. The results are plain variables captured by reference, so this thread reads
        // setupErr after "ready" and the other two after wait().
        QSemaphore locked;
        AcqError setupErr;
        AcqError moveErr;
        QString dirAfter;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            AXWDatabase db;
            db.open(mysqlParams(accessDb), setupErr);
            AXWDbExperiment *e = nullptr;
            if (setupErr.isSuccess()) {
                e = savedExperiment(db, savedScript(db, QStringLiteral("S"), QStringLiteral("{s}")), 1, src);
                QScopedPointer<DbQuery> q(db.connection()->createQuery());
                // The two seconds are the window in which the save hangs on the locked row and
                // this thread has to notice the move and occupy the old path.
                q->execQuery(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2"), QString(), setupErr);
            }
            // Released after a failed setup too, so that the test reports the real error instead
            // of running into its 30-second limit.
            ready.release();
            if (!setupErr.isSuccess())
                return;
            locked.acquire();
            DbOpMoveExperimentData op(e, dest);
            op.exec(&db, moveErr);
            dirAfter = e->dataDir();
        }));
        worker->start();
        QVERIFY(ready.tryAcquire(1, 30000));
        // After a failed setup the worker is already on its way out. It must have ended before the
        // next check returns and destroys the QThread object, which may not happen while the
        // thread runs.
        if (!setupErr.isSuccess())
            worker->wait();
        QVERIFY2(setupErr.isSuccess(), qPrintable(setupErr.text()));
        QVERIFY(m_admin.transaction());
        QSqlQuery lock(m_admin);
        QVERIFY2(lock.exec(QStringLiteral("SELECT ID FROM %1.AXW_Experiments FOR UPDATE").arg(accessDb)),
                 qPrintable(lock.lastError().text()));
        // Released only once the row is locked; otherwise the save could get through before there
        // is anything to block it.
        locked.release();
        // While the save waits for the row, a file takes the old directory's place.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(src), 10000);
        // The directory has moved away, so this creates a plain file under its old name and the
        // recording can no longer be moved back.
        touch(src);
        // The row stays locked until the worker has finished. Rolling back earlier would let the
        // waiting save succeed, and there would be no failure to test.
        QVERIFY(worker->wait(60000));
        m_admin.rollback();

        QVERIFY(!moveErr.isSuccess());
        QVERIFY2(moveErr.text().contains(dest), qPrintable(moveErr.text()));
        // Memory and database differ on purpose here: the object names dest, where the files are,
        // while the stored row still says src because its update never went through.
        QCOMPARE(dirAfter, dest);
        QVERIFY(QFileInfo::exists(dest + QLatin1Char('/') + HLExecSessionInfo::fileName()));
        QCOMPARE(admin(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments").arg(accessDb)).toString(), src);
    }

    void recordSetters()
    {
        // The script is created without a database, so only the setters and their signal are
        // tested. Three of the five calls count as changes: the first name, stored trimmed, the
        // description, stored with its spaces, and the first config. Setting the same name or
        // config again must stay silent.
        AXWDbExperimentScript s;
        QSignalSpy modified(&s, &DbElement::modified);
        s.setName(QStringLiteral("  name  "));
        QCOMPARE(s.name(), QStringLiteral("name"));
        s.setName(QStringLiteral("name"));
        s.setDescription(QStringLiteral(" d "));
        QCOMPARE(s.description(), QStringLiteral(" d "));
        s.setConfig("{}");
        s.setConfig("{}");
        QCOMPARE(modified.count(), 3);
        s.generateGuid();
        const QString guid = s.guid();
        QVERIFY(AXWDbExperimentScript::isValidGuid(guid));
        s.generateGuid();
        QVERIFY(s.guid() != guid);
        // The last entry is a real GUID without its braces: 36 of its 38 characters. Saving does
        // not apply this check, as the tests above store "{plain}" and the crafted text without an
        // error.
        for (const QString &bad : {QStringLiteral("{plain}"), QStringLiteral("\\' OR 1=1 -- x"), guid.mid(1, 36)})
            QVERIFY(!AXWDbExperimentScript::isValidGuid(bad));

        AXWDbExperiment e(&s, 3);
        QSignalSpy experimentModified(&e, &DbElement::modified);
        // A new experiment starts out as not saved, so the first call is a change and the second,
        // which repeats it, must not signal again.
        e.setSaved();
        e.setSaved();
        QVERIFY(e.isSaved());
        QCOMPARE(experimentModified.count(), 1);
    }
};
// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestAXWDatabase)

#include "tst_axwdatabase.moc"
