#include "db/dbstderrors.h"
#include "db/dbtypeadaptermysql.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QSqlError>

using namespace DbTest;

namespace {
const QString prefix = QStringLiteral("axwtconn");

void dropDatabases(QSqlDatabase &admin, const QString &namePrefix)
{
    QSqlQuery list(admin);
    list.prepare(QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE LEFT(SCHEMA_NAME, ?) = ?"));
    list.addBindValue(namePrefix.size());
    list.addBindValue(namePrefix);
    list.exec();
    QStringList names;
    while (list.next())
        names.append(list.value(0).toString());
    for (QString name : names) {
        QSqlQuery drop(admin);
        drop.exec(QStringLiteral("DROP DATABASE `%1`").arg(name.replace(QLatin1Char('`'), QStringLiteral("``"))));
    }
}

qint64 connectionId(DbConnection &con, AcqError &err)
{
    QScopedPointer<DbQuery> q(con.createQuery());
    q->execQuery(QStringLiteral("SELECT CONNECTION_ID()"), QStringLiteral("id"), err);
    return err.isSuccess() && q->next() ? q->valueInt64(0) : -1;
}
} // namespace

// Opening, creating and reconnecting against the test server.
class TestDbMySQLConnection : public QObject
{
    Q_OBJECT
    QSqlDatabase m_admin;

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        m_admin = adminDb(QStringLiteral("admin.connection"));
        QVERIFY2(m_admin.isOpen(), qPrintable(QStringLiteral("The test MariaDB server cannot be reached: ") +
                                              m_admin.lastError().text()));
        dropDatabases(m_admin, prefix);
    }
    void cleanupTestCase()
    {
        if (m_admin.isOpen())
            dropDatabases(m_admin, prefix);
        dropAdminDb(m_admin);
    }

    void openMissingDatabase()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Default"));
        const QString name = prefix + QStringLiteral("_new");
        AcqError err;

        // The PostgreSQL dialect is refused even with a reachable server and the create flag: nothing is created.
        DbConnectionParams pg = mysqlParams(name);
        pg.setType(QStringLiteral("PostgreSQL"));
        con.open(pg, true, err);
        QCOMPARE(err.code(), -1);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QCOMPARE(err.text(), QStringLiteral("Not supported database type: PostgreSQL"));
        QVERIFY(!con.isOpen());
        QVERIFY(!con.typeAdapter());
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.SCHEMATA WHERE "
                                                    "SCHEMA_NAME = '%1'")
                                         .arg(name))
                     .toInt(),
                 0);

        err = AcqError();
        con.open(mysqlParams(name), false, err);
        QCOMPARE(err.code(), -2);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QCOMPARE(err.text(), QStringLiteral("Database %1 not exists").arg(name));
        QVERIFY(!con.isOpen());

        err = AcqError();
        con.open(mysqlParams(name), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(con.isOpen());
        QCOMPARE(con.typeAdapter(), DbTypeAdapterMySQL::instance());
        QScopedPointer<DbQuery> q(con.createQuery());
        q->execQuery(QStringLiteral("SELECT DATABASE()"), QStringLiteral("current"), err);
        QVERIFY(err.isSuccess() && q->next());
        QCOMPARE(q->valueString(0), name);

        // Opening again reuses the one Qt connection of the driver.
        const QString registered = con.registeredName(QStringLiteral("QMYSQL"));
        con.open(mysqlParams(name), false, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(con.registeredName(QStringLiteral("QMYSQL")), registered);
        QCOMPARE(QSqlDatabase::connectionNames().count(registered), 1);
    }

    // The session and a database the connection creates take every character (utf8mb4); tables of another
    // character set are reported as not storing characters beyond the Basic Multilingual Plane.
    void fullCharacterSet()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Charset"));
        const QString name = prefix + QStringLiteral("_charset");
        AcqError err;
        con.open(mysqlParams(name), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(
            adminValue(m_admin, QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM INFORMATION_SCHEMA.SCHEMATA "
                                               "WHERE SCHEMA_NAME = '%1'")
                                    .arg(name))
                .toString(),
            QStringLiteral("utf8mb4"));
        QScopedPointer<DbQuery> q(con.createQuery());
        q->execQuery(QStringLiteral("SELECT @@character_set_connection"), QStringLiteral("charset"), err);
        QVERIFY(err.isSuccess() && q->next());
        QCOMPARE(q->valueString(0), QStringLiteral("utf8mb4"));

        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        auto *adapter = DbTypeAdapterMySQL::instance();
        q->execQuery(QStringLiteral("CREATE TABLE Wide (A VARCHAR(8), N INT)"), QStringLiteral("wide"), err);
        q->execQuery(QStringLiteral("CREATE TABLE Narrow (A VARCHAR(8)) CHARACTER SET utf8"), QStringLiteral("narrow"),
                     err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(adapter->storesSupplementaryCharacters(&con, {QStringLiteral("Wide")}, err));
        QVERIFY(!adapter->storesSupplementaryCharacters(&con, {QStringLiteral("Wide"), QStringLiteral("Narrow")}, err));
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        q->prepare(QStringLiteral("INSERT INTO Wide (A) VALUES (:0)"), err);
        q->bindValue(0, smile);
        q->exec(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        q->execQuery(QStringLiteral("SELECT A FROM Wide"), QStringLiteral("read"), err);
        QVERIFY(err.isSuccess() && q->next());
        QCOMPARE(q->valueString(0), smile);
    }

    // Names that a pattern match or a spliced text would get wrong.
    void databaseNames_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("opened");
        QTest::newRow("underscore is no wildcard") << prefix + "_wild" << prefix + "_w_ld";
        QTest::newRow("percent is no wildcard") << prefix + "_pct" << prefix + "_p%";
        QTest::newRow("quotes and backslash") << prefix + "_q" << prefix + "_q'b`s\\\"x";
    }
    void databaseNames()
    {
        QFETCH(QString, existing);
        QFETCH(QString, opened);
        DbQtSqlConnection con(nullptr, QStringLiteral("Names"));
        AcqError err;
        con.open(mysqlParams(existing), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        con.open(mysqlParams(opened), false, err);
        QCOMPARE(err.code(), -2);
        QCOMPARE(err.text(), QStringLiteral("Database %1 not exists").arg(opened));

        err = AcqError();
        con.open(mysqlParams(opened), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QScopedPointer<DbQuery> q(con.createQuery());
        q->execQuery(QStringLiteral("SELECT DATABASE()"), QStringLiteral("current"), err);
        QVERIFY(err.isSuccess() && q->next());
        QCOMPARE(q->valueString(0), opened);
    }

    void unreachableServer()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Unreachable"));
        DbConnectionParams p = mysqlParams(prefix + QStringLiteral("_x"));
        p.setPassword(QStringLiteral("wrong password"));
        AcqError err;
        con.open(p, true, err);
        QCOMPARE(err.code(), -4);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QVERIFY(err.text().startsWith(QStringLiteral("Cannot open database connection: ")));
        QVERIFY(!con.isOpen());
    }

    void reconnectAfterKill()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Killed"));
        AcqError err;
        con.open(mysqlParams(prefix + QStringLiteral("_kill")), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        // Killed before the next statement: its prepare fails and runs again on a new connection.
        const qint64 first = connectionId(con, err);
        QVERIFY(first > 0);
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(first)).lastError().type() == QSqlError::NoError);
        const qint64 second = connectionId(con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(second > 0 && second != first);

        // Killed between prepare and execute: the statement is prepared again with its values.
        QScopedPointer<DbQuery> q(con.createQuery());
        q->setOperationName(QStringLiteral("probe"));
        q->prepare(QStringLiteral("SELECT CONNECTION_ID() FROM DUAL WHERE :0 = 'kept' AND :1 = 1099511627776"), err);
        QVERIFY(err.isSuccess());
        q->bindValue(0, QStringLiteral("kept"));
        q->bindValue(1, qint64(1) << 40);
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(second)).lastError().type() == QSqlError::NoError);
        q->exec(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(q->next());
        QVERIFY(q->valueInt64(0) != second);

        // Without the retry a lost connection is an error with the driver's code.
        const qint64 third = connectionId(con, err);
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(third)).lastError().type() == QSqlError::NoError);
        QScopedPointer<DbQuery> noRetry(con.createQuery());
        noRetry->setRetryOnReconnect(false);
        noRetry->execQuery(QStringLiteral("SELECT 1"), QStringLiteral("Probe"), err);
        QVERIFY(!err.isSuccess());
        QVERIFY(err.code() > 0);
        QVERIFY(err.text().startsWith(QStringLiteral("Cannot prepare operation 'Probe'! Database error: ")));
    }

    // A lost connection is not silently replaced while a named lock lives on it, and a write whose outcome is
    // unknown is reported, not run twice.
    void noReconnectWhereOutcomeUnknown()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Unknown"));
        AcqError err;
        con.open(mysqlParams(prefix + QStringLiteral("_unknown")), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QScopedPointer<DbQuery> create(con.createQuery());
        create->execQuery(QStringLiteral("CREATE TABLE T (A INT)"), QStringLiteral("create"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        const DbLockDescr lock{100, QStringLiteral("axwtconn_unknown")};
        DbTypeAdapterMySQL::instance()->lock(&con, lock, 1000, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const qint64 first = connectionId(con, err);
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(first)).lastError().type() == QSqlError::NoError);
        connectionId(con, err);
        QVERIFY2(err.code() == 2006 || err.code() == 2013, qPrintable(err.text()));
        // Nobody holds the lock now (the server ends a killed session on its own time): the failure was
        // reported instead of going on unlocked.
        QTRY_COMPARE_WITH_TIMEOUT(adminValue(m_admin, QStringLiteral("SELECT IS_FREE_LOCK('axwtconn_unknown')")).toInt(), 1,
                                  30000);
        AcqError unlockErr;
        DbTypeAdapterMySQL::instance()->unlock(&con, lock, unlockErr);
        QVERIFY(!con.hasSessionState());

        // Without a lock the next statement reconnects; an insert lost between prepare and execute is reported.
        err = AcqError();
        const qint64 second = connectionId(con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QScopedPointer<DbQuery> insert(con.createQuery());
        insert->setOperationName(QStringLiteral("insert"));
        insert->prepare(QStringLiteral("INSERT INTO T (A) VALUES (:0)"), err);
        QVERIFY(err.isSuccess());
        insert->bindValue(0, 5);
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(second)).lastError().type() == QSqlError::NoError);
        insert->exec(err);
        QVERIFY(!err.isSuccess());
        QVERIFY(err.code() == 2006 || err.code() == 2013);
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM axwtconn_unknown.T")).toInt(), 0);
    }

    void namedLockHeldElsewhere()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Locker"));
        AcqError err;
        con.open(mysqlParams(prefix + QStringLiteral("_lock")), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const DbLockDescr lock{100, QStringLiteral("axwtconn_update")};
        auto *adapter = DbTypeAdapterMySQL::instance();

        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT GET_LOCK('axwtconn_update', 0)")).toInt(), 1);
        adapter->lock(&con, lock, 1000, err);
        QCOMPARE(err.code(), -1);
        QCOMPARE(err.domain(), QString());
        QCOMPARE(err.text(), QStringLiteral("Lock axwtconn_update acquire timeout"));

        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT RELEASE_LOCK('axwtconn_update')")).toInt(), 1);
        err = AcqError();
        adapter->lock(&con, lock, 1000, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT GET_LOCK('axwtconn_update', 0)")).toInt(), 0);
        adapter->unlock(&con, lock, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT GET_LOCK('axwtconn_update', 0)")).toInt(), 1);
        adminValue(m_admin, QStringLiteral("SELECT RELEASE_LOCK('axwtconn_update')"));
    }
};
AXW_TEST_CLASS(TestDbMySQLConnection)

#include "tst_dbconnection.moc"
