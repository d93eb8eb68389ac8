/*
 * Tests how a connection to a MariaDB server opens, creates a missing database or schema, replaces
 * a lost session and reports errors. The tested connections do the work, while a separate admin
 * connection looks at the server from outside, kills sessions and competes for named locks.
 * initTestCase has to open that admin connection first. The databases made here share one name
 * prefix, by which they are dropped before and after the run. Small subclasses supply what the
 * plain driver does not: a dialect with schemas and a finish that fails. An error value keeps its
 * first error, so tests reset it after an expected failure.
 */
#include "db/dbstderrors.h"
#include "db/dbtypeadaptermysql.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QTcpServer>
#include <QThread>

#include <atomic>

using namespace DbTest;

namespace {
// Start of the names of all databases made here. noReconnectWhereOutcomeUnknown spells out
// axwtconn_unknown in its SQL, so a change of this text has to be made there too.
const QString prefix = QStringLiteral("axwtconn");

void dropDatabases(QSqlDatabase &admin, const QString &namePrefix)
{
    QSqlQuery list(admin);
    // LEFT compares the prefix as plain text; with LIKE, a % or _ in it would act as a wildcard
    // and could drop databases of others.
    list.prepare(QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE LEFT(SCHEMA_NAME, ?) = ?"));
    list.addBindValue(namePrefix.size());
    list.addBindValue(namePrefix);
    list.exec();
    QStringList names;
    while (list.next())
        names.append(list.value(0).toString());
    for (QString name : names) {
        QSqlQuery drop(admin);
        // Inside a quoted identifier a backtick is written twice. The name from databaseNames that
        // contains b`s goes out as b``s; unescaped, the backtick would end the name early and the
        // database would stay behind.
        drop.exec(QStringLiteral("DROP DATABASE `%1`").arg(name.replace(QLatin1Char('`'), QStringLiteral("``"))));
    }
}

// Gives the server's id of the session behind con, which the tests hand to KILL and compare
// afterwards to see whether a new session took over. The result is -1 when err holds an error or
// no row comes, so err should be clear on entry.
qint64 connectionId(DbConnection &con, AcqError &err)
{
    QScopedPointer<DbQuery> q(con.createQuery());
    q->execQuery(QStringLiteral("SELECT CONNECTION_ID()"), QStringLiteral("id"), err);
    return err.isSuccess() && q->next() ? q->valueInt64(0) : -1;
}

// MariaDB taken as a dialect with schemas: a schema is a database there, so the schema's catalogue statement runs
// on the test server (the SQL Server catalogue does not exist there).
class SchemaDialect final : public DbTypeAdapterMySQL
{
public:
    // The schema test sets this key as the type of its parameters, and that is how open comes to
    // choose this dialect.
    QString typeKey() const override { return QStringLiteral("MySQLSchemas"); }
    bool hasSchemas() const override { return true; }
    // The schema test sets no schema itself and expects this name in the connection's parameters
    // after open.
    QString defaultSchema() const override { return prefix + QStringLiteral("_schema"); }
    QString schemaExistsQuery(const DbConnection *con) const override
    {
        // The name stays a placeholder, number 0 in the connection's own notation, and is not
        // spliced into the text. A row in the result means that the schema exists.
        return QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = %1")
            .arg(con->bindPlaceholder(0));
    }
};

// Accepts only that dialect and opens it with the MariaDB driver.
class SchemaConnection final : public DbQtSqlConnection
{
public:
    SchemaConnection()
        : DbQtSqlConnection(nullptr, QStringLiteral("Schemas"))
    {}
    // Held by value and public, so that the test can compare typeAdapter() with its address. The
    // list from protAdapters only points to it, so nothing may delete it through that list.
    SchemaDialect dialect;

protected:
    QList<DbTypeAdapter *> protAdapters() const override { return {const_cast<SchemaDialect *>(&dialect)}; }
    void protOpen(DbTypeAdapter *, const DbConnectionParams &params, AcqError &err) override
    {
        // Only the opening itself is done with the plain MySQL adapter; typeAdapter() still gives
        // the SchemaDialect afterwards, which the schema test checks.
        DbQtSqlConnection::protOpen(DbTypeAdapterMySQL::instance(), params, err);
    }
};

// A query of the test server whose finish reports a failure (Qt SQL's finish cannot fail).
class FailingFinishQuery final : public DbQtSqlQuery
{
public:
    using DbQtSqlQuery::DbQtSqlQuery;

protected:
    int protFinish(QString &errorText) override
    {
        // The real finish runs first, so the statement is ended as usual; its result is then
        // replaced by a failure. The returned number becomes the error code, which is why the
        // finish row of firstErrorWins expects 2013.
        DbQtSqlQuery::protFinish(errorText);
        errorText = QStringLiteral("finish refused");
        return 2013;
    }
};

class FailingFinishConnection final : public DbQtSqlConnection
{
public:
    FailingFinishConnection()
        : DbQtSqlConnection(nullptr, QStringLiteral("FailingFinish"))
    {}
    // The caller owns the query; the tests hold it in a QScopedPointer. Prepare and execute work
    // as in the base class, only the finish differs.
    DbQuery *createQuery() override { return new FailingFinishQuery(this); }
};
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
        // When a check fails in initTestCase, Qt Test runs none of the test functions, so they can
        // rely on an open m_admin.
        QVERIFY2(m_admin.isOpen(), qPrintable(QStringLiteral("The test MariaDB server cannot be reached: ") +
                                              m_admin.lastError().text()));
        // Removes what an aborted earlier run left, since several tests need their database to be
        // missing at first.
        dropDatabases(m_admin, prefix);
    }
    void cleanupTestCase()
    {
        // This slot also runs after a failed initTestCase, hence the check. The databases have to
        // go before the admin connection that drops them.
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
        // A refused type leaves the connection without an adapter, unlike a missing schema, where
        // the chosen adapter stays set.
        QVERIFY(!con.typeAdapter());
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.SCHEMATA WHERE "
                                                    "SCHEMA_NAME = '%1'")
                                         .arg(name))
                     .toInt(),
                 0);

        // Starts from a clear error again, so that the code checked next can only come from this
        // open.
        err = AcqError();
        con.open(mysqlParams(name), false, err);
        QCOMPARE(err.code(), -2);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QCOMPARE(err.text(), QStringLiteral("Database %1 not exists").arg(name));
        QVERIFY(!con.isOpen());

        err = AcqError();
        // Same parameters as before; only the create flag turns the -2 into a new database. SELECT
        // DATABASE() then shows that the session is really inside it.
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

        // One character of four UTF-8 bytes. utf8mb4 has room for it, while MariaDB's older utf8
        // takes at most three bytes per character.
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        auto *adapter = DbTypeAdapterMySQL::instance();
        // Wide names no character set and so takes the utf8mb4 default of the database checked
        // above. Its INT column has no character set at all and must not count against the table.
        q->execQuery(QStringLiteral("CREATE TABLE Wide (A VARCHAR(8), N INT)"), QStringLiteral("wide"), err);
        // Both statements share err, which keeps the first failure, so the single check after them
        // covers both.
        q->execQuery(QStringLiteral("CREATE TABLE Narrow (A VARCHAR(8)) CHARACTER SET utf8"), QStringLiteral("narrow"),
                     err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(adapter->storesSupplementaryCharacters(&con, {QStringLiteral("Wide")}, err));
        // One narrow table in the list is enough for the answer false, even though Wide alone
        // gives true.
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
        // The opened name holds a single quote, a backtick, a backslash and a double quote, which
        // end or alter an SQL literal or identifier when spliced in unescaped.
        QTest::newRow("quotes and backslash") << prefix + "_q" << prefix + "_q'b`s\\\"x";
    }
    // Creates the first name, then asks for the second without the create flag. A lookup by LIKE
    // would take axwtconn_w_ld as a pattern, find axwtconn_wild and go on, where -2 is expected.
    // The second name is then created and read back to show that it reached the server unaltered.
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
        // What fails here is the login, not the way to the server. The create flag does not help,
        // as nothing can be created without a session.
        p.setPassword(QStringLiteral("wrong password"));
        AcqError err;
        con.open(p, true, err);
        QCOMPARE(err.code(), -4);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        // Only the start is compared, because the rest is the driver's own text.
        QVERIFY(err.text().startsWith(QStringLiteral("Cannot open database connection: ")));
        QVERIFY(!con.isOpen());
    }

    // A server that takes the connection but never sends its greeting (a wrong port) fails the open in time.
    void silentServer()
    {
        auto server = std::make_unique<QTcpServer>();
        // Without a port given, the system picks a free one, which serverPort() passes on below.
        QVERIFY(server->listen(QHostAddress::LocalHost));
        DbConnectionParams p = mysqlParams(prefix + QStringLiteral("_silent"));
        // The address is given in numbers because the MySQL client library takes the name
        // localhost as a wish for the Unix socket and would ignore the port.
        p.setServer(QStringLiteral("127.0.0.1"));
        p.setPort(server->serverPort());

        // The thread sets done last. Once the main thread reads true from this atomic, the plain
        // writes to err and open made before it are visible too.
        std::atomic<bool> done{false};
        AcqError err;
        bool open = true;
        // The connection is made, used and destroyed inside the thread, since Qt SQL allows a
        // connection to be used only in the thread that created it.
        std::unique_ptr<QThread> opener(QThread::create([&] {
            DbQtSqlConnection con(nullptr, QStringLiteral("Silent"));
            con.open(p, true, err);
            open = con.isOpen();
            done = true;
        }));
        // Closing the server ends a wait that would not end on its own, so that the thread can be joined.
        const auto join = qScopeGuard([&] {
            server.reset();
            opener->wait();
        });
        // The guard above already exists at this point. A failing check below returns from the
        // test, and the thread is still joined before err, open and done, which it writes by
        // reference, go out of scope.
        opener->start();
        // While it waits, this macro runs the event loop, which the QTcpServer needs to accept the
        // client.
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        // Shows that the client did get through, so the failure came from the silence and not from
        // a refused connection.
        QVERIFY(server->hasPendingConnections());
        QCOMPARE(err.code(), -4);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QVERIFY2(err.text().startsWith(QStringLiteral("Cannot open database connection: ")) &&
                     err.text().size() > QStringLiteral("Cannot open database connection: ").size(),
                 qPrintable(err.text()));
        QVERIFY(!open);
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
        // KILL ends the session on the server; con learns of it only when it next uses the
        // connection.
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(first)).lastError().type() == QSqlError::NoError);
        const qint64 second = connectionId(con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // A different id proves that a new session answered; err staying clear shows that the
        // caller saw nothing of the loss.
        QVERIFY(second > 0 && second != first);

        // Killed between prepare and execute: the statement is prepared again with its values.
        QScopedPointer<DbQuery> q(con.createQuery());
        q->setOperationName(QStringLiteral("probe"));
        // The row comes back only if both values survive the second prepare. 1099511627776 is 2 to
        // the power of 40, the same as the bound qint64(1) << 40; cut to 32 bits it would become 0
        // and no row would match.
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
        // The connection's own failures in these tests have negative codes, such as -2 for a
        // missing database, so a positive one comes from the driver.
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
        // A named lock belongs to the server session that took it. A quiet reconnect would give a
        // session without the lock, and the caller would go on believing it still had it.
        DbTypeAdapterMySQL::instance()->lock(&con, lock, 1000, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const qint64 first = connectionId(con, err);
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(first)).lastError().type() == QSqlError::NoError);
        connectionId(con, err);
        // 2006 and 2013 are the client library's codes for a server that has gone away and a
        // connection lost during a query; either can turn up, depending on when the loss is
        // noticed.
        QVERIFY2(err.code() == 2006 || err.code() == 2013, qPrintable(err.text()));
        // Nobody holds the lock now (the server ends a killed session on its own time): the failure was
        // reported instead of going on unlocked.
        QTRY_COMPARE_WITH_TIMEOUT(adminValue(m_admin, QStringLiteral("SELECT IS_FREE_LOCK('axwtconn_unknown')")).toInt(), 1,
                                  30000);
        // The unlock gets an error value of its own that is not checked, because the session that
        // held the lock is gone. What matters is that con no longer counts any session state,
        // which lets the next statement reconnect.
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
        // The same moment as the second kill in reconnectAfterKill. There a SELECT is simply run
        // again; an INSERT might already have taken effect, so it must not be.
        QVERIFY(m_admin.exec(QStringLiteral("KILL %1").arg(second)).lastError().type() == QSqlError::NoError);
        insert->exec(err);
        QVERIFY(!err.isSuccess());
        QVERIFY(err.code() == 2006 || err.code() == 2013);
        // A hidden second run would have left one row. The table is named with its database
        // because the admin session is not opened on this one.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM axwtconn_unknown.T")).toInt(), 0);
    }

    // A dialect with schemas checks its schema with its own catalogue statement, creates it only when asked to,
    // and reports it missing otherwise.
    void schemaOfADialectWithSchemas_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("code");
        // A missing schema has its own code, -3, apart from the -2 of a missing database.
        QTest::newRow("missing, not created") << false << false << -3;
        QTest::newRow("missing, created") << false << true << 0;
        QTest::newRow("present") << true << false << 0;
    }
    void schemaOfADialectWithSchemas()
    {
        QFETCH(bool, exists);
        QFETCH(bool, create);
        QFETCH(int, code);
        const QString schema = prefix + QStringLiteral("_schema");
        // All rows use the same schema name, and the row before may have created it, so each
        // starts by dropping it.
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(schema));
        if (exists)
            QVERIFY(m_admin.exec(QStringLiteral("CREATE DATABASE %1").arg(schema)).lastError().type() ==
                    QSqlError::NoError);
        const QString countSql =
            QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(schema);

        // The database itself exists: only the schema is looked for.
        const QString dbName = prefix + QStringLiteral("_withschema");
        m_admin.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(dbName));

        DbConnectionParams params = mysqlParams(dbName);
        params.setType(QStringLiteral("MySQLSchemas"));
        SchemaConnection con;
        AcqError err;
        con.open(params, create, err);

        // Checked before the error code, because the dialect and its default schema are expected
        // in each row, even where open reports the schema missing.
        QCOMPARE(con.typeAdapter(), &con.dialect);
        QCOMPARE(con.params().schema(), schema);
        QCOMPARE(err.code(), code);
        if (code != 0) {
            QCOMPARE(err.domain(), QStringLiteral("db"));
            QCOMPARE(err.text(), QStringLiteral("Database schema %1 not exists").arg(schema));
        }
        // The condition covers both flags: false and false expects 0, while a schema that was
        // there or was asked for expects 1. The first row thus also shows that a refused open
        // creates nothing.
        QCOMPARE(adminValue(m_admin, countSql).toInt(), exists || create ? 1 : 0);
    }

    // A statement that fails keeps an error the caller handed in (first error wins); the same statement with a
    // clear error value shows that it did fail.
    void firstErrorWins_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("code"); // of the failure with a clear error value
        // 1064 is the server's syntax error, caused by the word SELEC; 1062 is its duplicate-key
        // error, caused by a second 1 in T; 2013 is what FailingFinishQuery returns.
        QTest::newRow("prepare") << "prepare" << 1064;
        QTest::newRow("exec") << "exec" << 1062;
        QTest::newRow("finish") << "finish" << 2013;
    }
    void firstErrorWins()
    {
        QFETCH(QString, step);
        QFETCH(int, code);
        FailingFinishConnection con;
        AcqError err;
        con.open(mysqlParams(prefix + QStringLiteral("_first")), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QScopedPointer<DbQuery> setup(con.createQuery());
        // The three rows share this database, so the setup has to bear repetition: the table may
        // exist already and the 1 may be in it. Either way T holds the key 1 afterwards, which the
        // exec step needs for its conflict.
        setup->execQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS T (A INT PRIMARY KEY)"), QStringLiteral("create"),
                         err);
        setup->execQuery(QStringLiteral("INSERT IGNORE INTO T (A) VALUES (1)"), QStringLiteral("insert"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        const AcqError earlier(-5, QStringLiteral("earlier"), QStringLiteral("acq"));
        // Each step runs twice. With a clear value the failure's own code has to appear, which
        // proves that the step does fail; with the earlier error, -5 and its text have to come out
        // unchanged.
        for (const AcqError &entry : {AcqError(), earlier}) {
            QScopedPointer<DbQuery> q(con.createQuery());
            q->setOperationName(step);
            AcqError stepErr = entry;
            // The prepare that only sets the stage reports here; in stepErr its failure could hide
            // behind the earlier error.
            AcqError setupErr;
            if (step == QLatin1String("prepare")) {
                q->prepare(QStringLiteral("SELEC 1"), stepErr);
            } else {
                // A valid statement, so prepare succeeds; the key conflict shows up only on
                // execution. The finish step goes straight from prepare to finish, without
                // executing.
                q->prepare(QStringLiteral("INSERT INTO T (A) VALUES (1)"), setupErr);
                QVERIFY2(setupErr.isSuccess(), qPrintable(setupErr.text()));
                if (step == QLatin1String("exec"))
                    q->exec(stepErr);
                else
                    q->finish(stepErr);
            }
            if (entry.isSuccess()) {
                QCOMPARE(stepErr.code(), code);
                // The step is also the operation's name, so the message has to say, for example,
                // operation 'exec'.
                QVERIFY(stepErr.text().contains(QStringLiteral("operation '%1'").arg(step)));
            } else {
                QCOMPARE(stepErr.code(), -5);
                QCOMPARE(stepErr.domain(), QStringLiteral("acq"));
                QCOMPARE(stepErr.text(), QStringLiteral("earlier"));
            }
        }
    }

    void namedLockHeldElsewhere()
    {
        DbQtSqlConnection con(nullptr, QStringLiteral("Locker"));
        AcqError err;
        con.open(mysqlParams(prefix + QStringLiteral("_lock")), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const DbLockDescr lock{100, QStringLiteral("axwtconn_update")};
        auto *adapter = DbTypeAdapterMySQL::instance();

        // GET_LOCK gives 1 when the lock was taken and 0 when the time ran out; a time of 0 means
        // no waiting. The admin session now holds the lock, so the adapter's attempt has to time
        // out.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT GET_LOCK('axwtconn_update', 0)")).toInt(), 1);
        adapter->lock(&con, lock, 1000, err);
        QCOMPARE(err.code(), -1);
        QCOMPARE(err.domain(), QString());
        QCOMPARE(err.text(), QStringLiteral("Lock axwtconn_update acquire timeout"));

        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT RELEASE_LOCK('axwtconn_update')")).toInt(), 1);
        err = AcqError();
        adapter->lock(&con, lock, 1000, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Now the roles are swapped: 0 shows that the lock is really held on the server by con's
        // session.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT GET_LOCK('axwtconn_update', 0)")).toInt(), 0);
        adapter->unlock(&con, lock, err);
        QVERIFY(err.isSuccess());
        // Getting the lock again proves that unlock released it. The admin session then gives it
        // back, as it would otherwise keep it until it closes.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT GET_LOCK('axwtconn_update', 0)")).toInt(), 1);
        adminValue(m_admin, QStringLiteral("SELECT RELEASE_LOCK('axwtconn_update')"));
    }
};
AXW_TEST_CLASS(TestDbMySQLConnection)

#include "tst_dbconnection.moc"
