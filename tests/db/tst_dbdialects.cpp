/*
 * Checks the SQL dialect adapters for MySQL, SQL Server and PostgreSQL, and the connection and
 * query code above them, without a database server. Tests of plain text call an adapter and
 * compare the string it returns. Tests of behaviour pass in a FakeConnection, which answers from
 * replies and failures set beforehand and records what was prepared, what was executed and how
 * often it was opened. Such a test therefore sets up rows and failures first, then makes the call,
 * then reads the recorded lists, clearing them between steps where earlier statements must not
 * count. Qt Test runs a slot once for each row its "_data" partner adds.
 */
#include "db/dbdialect.h"
#include "db/dbqtsqltypeconfiller.h"
#include "db/dbstderrors.h"
#include "db/dbtypeadaptermssql.h"
#include "db/dbtypeadaptermysql.h"
#include "db/dbtypeadapterpostgresql.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QSignalSpy>

using namespace DbTest;

// The SQL texts each dialect writes.
class TestDbDialectTexts : public QObject
{
    Q_OBJECT
public:
    // The numeric order matters: rows() reads the expected text with expected.at(d), and the
    // QuoteIdentifier case picks its input with at(dialect). Changing the order here means
    // reordering those lists too.
    enum Dialect { MySQL, MSSQL, PostgreSQL };
    // Q_ENUM gives name() its key lookup and also registers the enum as a metatype, which
    // addColumn and QFETCH need.
    Q_ENUM(Dialect)
    enum Text {
        FullTableName,
        Limit,
        InsertReturning,
        LastInsertId,
        QuoteIdentifier,
        DatePartWeek,
        DatePartOutside,
        BoolLiteral,
        AddSeconds,
        DbExists,
        SchemaExists,
    };
    Q_ENUM(Text)

private:
    // PostgreSQL leaves the switch and shares the final return, so any value outside the enum
    // would also give the PostgreSQL adapter.
    static DbTypeAdapter *adapter(Dialect dialect)
    {
        switch (dialect) {
        case MySQL:
            return DbTypeAdapterMySQL::instance();
        case MSSQL:
            return DbTypeAdapterMSSQL::instance();
        case PostgreSQL:
            break;
        }
        return DbTypeAdapterPostgreSQL::instance();
    }
    static const char *name(Dialect dialect) { return QMetaEnum::fromType<Dialect>().valueToKey(dialect); }

    // One row for each dialect, with its expected text.
    template <typename... Inputs> static void rows(const char *what, const QStringList &expected, Inputs... inputs)
    {
        // The values go in as dialect, then the inputs in order, then the expected text, so a data
        // slot using this helper must declare its columns in that order. For example, rows("bool
        // literal", {"true", "1", "true"}, BoolLiteral) adds a row "MSSQL bool literal" holding
        // MSSQL, BoolLiteral and "1".
        for (Dialect d : {MySQL, MSSQL, PostgreSQL}) {
            QTestData &row = QTest::addRow("%s %s", name(d), what) << d;
            ((row << inputs), ...);
            // The list needs one text per dialect, because at() asserts on an index past the end.
            row << expected.at(d);
        }
    }

private slots:
    void typeText_data()
    {
        QTest::addColumn<Dialect>("dialect");
        // Qt Test checks each streamed value against the type of its column, so the rows below
        // cast their enum values to int.
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");
        // A size of -1 stands for no size. Bounded text then falls back to 512 in all three
        // dialects, while the date and time types further down drop the parentheses.
        rows("bounded text no size", {"VARCHAR(512)", "NVARCHAR(512)", "character varying(512)"},
             int(DbDataType::BoundedText), -1);
        rows("bounded text size 64", {"VARCHAR(64)", "NVARCHAR(64)", "character varying(64)"},
             int(DbDataType::BoundedText), 64);
        rows("date time no size", {"DATETIME", "DATETIME2", "timestamp"}, int(DbDataType::DateTime), -1);
        rows("date time size 3", {"DATETIME(3)", "DATETIME2(3)", "timestamp(3)"}, int(DbDataType::DateTime), 3);
        // Zero counts as a real size, unlike -1, so the parentheses must appear.
        rows("time size 0", {"TIME(0)", "TIME(0)", "time(0)"}, int(DbDataType::Time), 0);
        rows("int16", {"smallint", "SMALLINT", "smallint"}, int(DbDataType::Int16), -1);
        rows("double", {"DOUBLE", "FLOAT", "double precision"}, int(DbDataType::Double), -1);
        rows("date", {"Date", "Date", "date"}, int(DbDataType::Date), -1);
        rows("bool", {"BOOLEAN", "BIT", "boolean"}, int(DbDataType::Bool), -1);
        rows("auto id", {"BIGINT AUTO_INCREMENT", "BIGINT IDENTITY(1,1)", "bigserial"}, int(DbDataType::AutoId), -1);
        // Type ids on either side of the list must give an empty text rather than the text of a
        // neighbouring type.
        rows("no type", {"", "", ""}, 0, -1);
        rows("type after the list", {"", "", ""}, int(DbDataType::AutoId) + 1, -1);
    }
    void typeText()
    {
        QFETCH(Dialect, dialect);
        QFETCH(int, typeId);
        QFETCH(int, size);
        QFETCH(QString, expected);
        QCOMPARE(adapter(dialect)->typeText(DbDataType(typeId, size)), expected);
    }

    void texts_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<Text>("text");
        QTest::addColumn<QString>("expected");
        // MSSQL puts its limit right after SELECT instead of at the end. The comparison is exact,
        // so the two spaces after "TOP 1" are part of the expected text.
        rows("limit", {"SELECT ID FROM T LIMIT 1", "SELECT TOP 1  ID FROM T", "SELECT ID FROM T LIMIT 1"}, Limit);
        // Only PostgreSQL changes the statement, and its clause has to go in front of the closing
        // semicolon. The other two return the text as given and read the new id with a second
        // query, checked in the next rows.
        rows("insert returning",
             {"INSERT INTO T (A) VALUES (:0);", "INSERT INTO T (A) VALUES (:0);",
              "INSERT INTO T (A) VALUES (:0) RETURNING ID;"},
             InsertReturning);
        // PostgreSQL has no such query, because its insert already returns the id.
        rows("last insert id", {"SELECT LAST_INSERT_ID();", "SELECT SCOPE_IDENTITY() AS [SCOPE_IDENTITY];", ""},
             LastInsertId);
        // Each dialect is given a name containing its own closing quote, which must be doubled
        // inside the quotes: MySQL turns a`b into `a``b`, and MSSQL turns a]b into [a]]b].
        rows("identifier quotes", {"`a``b`", "[a]]b]", "\"a\"\"b\""}, QuoteIdentifier);
        rows("date part week", {"EXTRACT(week FROM D)", "DATEPART(ISO_WEEK, D)", "EXTRACT(week FROM D)"}, DatePartWeek);
        rows("date part outside", {"EXTRACT( FROM D)", "DATEPART(, D)", "EXTRACT( FROM D)"}, DatePartOutside);
        rows("bool literal", {"true", "1", "true"}, BoolLiteral);
        // The name being looked for stays a bound value, :0, and is not written into the text.
        rows("exists",
             {"SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = :0",
              "SELECT name FROM sys.databases WHERE sys.databases.name = :0",
              "SELECT datname FROM pg_database WHERE datname = :0"},
             DbExists);
        // These texts are checked for some dialects only, so they are added one by one instead of
        // through rows(). The MSSQL table name depends on a reply from the server and has its own
        // test, mssqlFullTableName.
        QTest::newRow("MySQL full table name") << MySQL << FullTableName << "AXW_Scripts";
        QTest::newRow("MySQL add seconds") << MySQL << AddSeconds << "DATE_ADD(T0, INTERVAL 5 SECOND)";
        QTest::newRow("MSSQL add seconds") << MSSQL << AddSeconds << "DATEADD(ss,5,T0)";
        QTest::newRow("MSSQL schema exists")
            << MSSQL << SchemaExists << "SELECT name FROM sys.schemas WHERE sys.schemas.name = :0";
    }
    void texts()
    {
        QFETCH(Dialect, dialect);
        QFETCH(Text, text);
        QFETCH(QString, expected);
        DbTypeAdapter *a = adapter(dialect);
        FakeConnection con;
        DbConnectionParams p;
        // A new Text value needs its own case below. Without one this string stays null, and since
        // QString treats null and empty as equal, a row expecting an empty text would pass without
        // calling the adapter.
        QString actual;
        switch (text) {
        case FullTableName:
            actual = a->fullTableName(p, QStringLiteral("AXW_Scripts"));
            break;
        case Limit:
            actual = a->limitText(QStringLiteral("SELECT ID FROM T"), 1);
            break;
        case InsertReturning:
            actual = a->insertReturningText(QStringLiteral("INSERT INTO T (A) VALUES (:0);"), QStringLiteral("ID"));
            break;
        case LastInsertId:
            actual = a->lastInsertIdQuery();
            break;
        case QuoteIdentifier:
            // The index is the dialect's enum value, so MySQL (0) gets the backtick, MSSQL (1) the
            // bracket and PostgreSQL (2) the double quote.
            actual = a->quoteIdentifier(QStringList{"a`b", "a]b", "a\"b"}.at(dialect));
            break;
        case DatePartWeek:
            actual = a->datePartExpr(QStringLiteral("D"), DbDatePartWeek);
            break;
        case DatePartOutside:
            actual = a->datePartExpr(QStringLiteral("D"), DbDatePart(9));
            break;
        case BoolLiteral:
            actual = a->boolLiteral(true);
            break;
        case AddSeconds:
            actual = a->addSecondsExpr(QStringLiteral("T0"), 5);
            break;
        case DbExists:
            actual = a->dbExistsQuery(&con);
            break;
        case SchemaExists:
            actual = a->schemaExistsQuery(&con);
            break;
        }
        QCOMPARE(actual, expected);
    }

    // A connection to MSSQL names its tables with the schema the server reports as the default one.
    void mssqlFullTableName()
    {
        FakeConnection con;
        // The key is just the start of the statement. The reply is set before open() so that it is
        // there whenever the connection asks for the schema.
        con.rows.insert(QStringLiteral("SELECT name FROM sys.schemas"), {{QStringLiteral("dbo")}});
        DbConnectionParams p;
        p.setType(QStringLiteral("MSSQL"));
        AcqError err;
        con.open(p, false, err);
        QCOMPARE(con.fullTableName(QStringLiteral("AXW_Scripts")), QStringLiteral("dbo.AXW_Scripts"));
    }

    // The timeout is passed in milliseconds but GET_LOCK takes seconds, so 5000 must be written as
    // 5.
    void mysqlLockText()
    {
        QCOMPARE(DbTypeAdapterMySQL::lockText(QStringLiteral("axwdbupdate"), 5000),
                 QStringLiteral("SELECT GET_LOCK('axwdbupdate',5);"));
    }
};
AXW_TEST_CLASS(TestDbDialectTexts)

// Column type against a catalogue row, as the structure synchronisation compares them.
class TestDbTypeMatches : public QObject
{
    Q_OBJECT
private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("match");
        // An auto id needs both the integer type and the auto_increment mark; the next row has the
        // type alone and must not match. Upper-case BIGINT here and lower-case varchar below are
        // both accepted, so the letter case of the catalogue does not decide.
        QTest::newRow("auto id with auto_increment") << "MySQL" << 16 << "BIGINT"
                                                     << "auto_increment" << true;
        QTest::newRow("auto id without extra") << "MySQL" << 16 << "bigint"
                                               << "" << false;
        // MySQL stores BOOLEAN as tinyint and reports it that way, so this has to match or the
        // column would look changed on every comparison. MSSQL has a BIT type of its own, so
        // tinyint is a real difference there.
        QTest::newRow("bool as tinyint") << "MySQL" << 15 << "tinyint"
                                         << "" << true;
        QTest::newRow("bounded text") << "MySQL" << 6 << "varchar"
                                      << "" << true;
        // A larger type of the same family is still a mismatch, as is longtext for a text column
        // in the row after it.
        QTest::newRow("int against bigint") << "MySQL" << 2 << "bigint"
                                            << "" << false;
        QTest::newRow("text against longtext") << "MySQL" << 7 << "longtext"
                                               << "" << false;
        QTest::newRow("MSSQL nvarchar") << "MSSQL" << 6 << "nvarchar"
                                        << "" << true;
        QTest::newRow("MSSQL bool is no tinyint") << "MSSQL" << 15 << "tinyint"
                                                  << "" << false;
        QTest::newRow("PostgreSQL varying") << "PostgreSQL" << 6 << "character varying"
                                            << "" << true;
    }
    void matches()
    {
        QFETCH(QString, dialect);
        QFETCH(int, typeId);
        QFETCH(QString, dataType);
        QFETCH(QString, extra);
        QFETCH(bool, match);
        // The casts give the arms of the conditional one common pointer type, which two different
        // adapter classes do not have by themselves. Any name other than the first two selects
        // PostgreSQL.
        DbTypeAdapter *a =
            dialect == QLatin1String("MySQL")   ? static_cast<DbTypeAdapter *>(DbTypeAdapterMySQL::instance())
            : dialect == QLatin1String("MSSQL") ? static_cast<DbTypeAdapter *>(DbTypeAdapterMSSQL::instance())
                                                : DbTypeAdapterPostgreSQL::instance();
        // Both sides carry the same column name, so the type and the extra text alone decide the
        // result.
        DbColumnDescr column;
        column.name = QStringLiteral("C");
        column.type = DbDataType(typeId);
        DbColumnInfo info;
        info.name = QStringLiteral("C");
        info.dataType = dataType;
        info.extra = extra;
        QCOMPARE(a->typeMatches(column, info), match);
    }

    void containsNameIgnoresCase()
    {
        auto a = DbTypeAdapterMySQL::instance();
        QVERIFY(a->containsName(QStringLiteral("axw_scripts"), {QStringLiteral("X"), QStringLiteral("AXW_Scripts")}));
        // The whole name is compared: a name lacking just the last letter is not found.
        QVERIFY(!a->containsName(QStringLiteral("axw_script"), {QStringLiteral("AXW_Scripts")}));
    }
};
AXW_TEST_CLASS(TestDbTypeMatches)

namespace {
// A small table with a primary key, a sized column with a default, a foreign key and an index over
// two columns. The columns are added in init(), so a test has to call it before using the table.
class TwoColumnTable : public DbTableDescr
{
public:
    QString name() const override { return QStringLiteral("T"); }
    void init() override
    {
        // The third argument says whether NULL is allowed: false is written as NOT NULL here, and
        // true as NULL for B. The last argument is appended to the column text as it stands.
        addColumn(QStringLiteral("A"), DbDataType(DbDataType::Int32), false, QString(), QStringLiteral("PRIMARY KEY"));
        // The default is given as SQL text, so a string carries its own quotes.
        addColumn(QStringLiteral("B"), DbDataType(DbDataType::BoundedText, 16), true, QStringLiteral("'x'"));
        addForeignKey(QStringLiteral("FK_B"), QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("K"),
                      QStringLiteral("ON DELETE CASCADE"));
        // The index names B before A, against the column order, so the expected statement shows
        // that the given order is kept.
        addIndex(QStringLiteral("IX_B"), QString(), {QStringLiteral("B"), QStringLiteral("A")});
    }
};

// The start of the MSSQL constraint lookup, used both to recognise the statement and to make it
// fail.
const QString constraintQuery = QStringLiteral("SELECT KCU.CONSTRAINT_NAME");
} // namespace

// Statement sequences of the dialects, recorded on a connection without server.
class TestDbDialectStatements : public QObject
{
    Q_OBJECT
private slots:
    void mssqlDropColumnsIsOneStatement()
    {
        FakeConnection con;
        con.rows.insert(QStringLiteral("SELECT name FROM sys.schemas"), {{QStringLiteral("dbo")}});
        DbConnectionParams p;
        p.setType(QStringLiteral("MSSQL"));
        AcqError err;
        con.open(p, false, err);
        QVERIFY(err.isSuccess());
        // Opening may have prepared statements of its own, and these must not count towards the
        // three expected below.
        con.prepared.clear();

        DbTypeAdapterMSSQL::instance()->dropColumns(&con, QStringLiteral("T"), {"A", "B"}, err);
        QVERIFY(err.isSuccess());
        // Two columns give three statements, of which the first looks up constraints and the last
        // drops both columns together. The table is passed as T but must be written with its
        // schema, dbo.T.
        QCOMPARE(con.prepared.size(), 3);
        QVERIFY(con.prepared.at(0).startsWith(constraintQuery));
        QCOMPARE(con.prepared.last(), QStringLiteral("ALTER TABLE dbo.T DROP COLUMN A, B;"));

        // The first constraint step fails: nothing is dropped.
        con.prepared.clear();
        con.failExec = QStringList{constraintQuery};
        DbTypeAdapterMSSQL::instance()->dropColumns(&con, QStringLiteral("T"), {"A", "B"}, err);
        // The code comes from the fake connection, which was given no failure code of its own
        // here, and must reach the caller unchanged.
        QCOMPARE(err.code(), 1146);
        QVERIFY(con.prepared.filter(QStringLiteral("DROP COLUMN")).isEmpty());
    }

    void postgresqlColumnStatements()
    {
        // PostgreSQL is refused by a connection; its statements still run on any connection given to it.
        FakeConnection con;
        auto pg = DbTypeAdapterPostgreSQL::instance();
        AcqError err;
        pg->dropColumns(&con, QStringLiteral("T"), {"A", "B"}, err);
        QVERIFY(err.isSuccess());
        // PostgreSQL drops the columns one statement at a time, in the order given, unlike the
        // single MSSQL statement.
        QCOMPARE(con.executed.filter(QStringLiteral("DROP COLUMN")),
                 QStringList({"ALTER TABLE T DROP COLUMN A CASCADE;", "ALTER TABLE T DROP COLUMN B CASCADE;"}));

        con.executed.clear();
        con.failExec = QStringList{QStringLiteral("ALTER TABLE T DROP COLUMN A")};
        pg->dropColumns(&con, QStringLiteral("T"), {"A", "B"}, err);
        QVERIFY(!err.isSuccess());
        // The fake records a statement even when it fails, so the one entry is the failed drop of
        // A, and B was not tried.
        QCOMPARE(con.executed.filter(QStringLiteral("DROP COLUMN")).size(), 1);

        TwoColumnTable t;
        t.init();
        con.executed.clear();
        con.failExec = QStringList{QStringLiteral("ALTER TABLE T ADD COLUMN A")};
        // The failed drop left an error in err. It is cleared so that addColumns starts clean and
        // the failure seen below is its own.
        err = AcqError();
        pg->addColumns(&con, QStringLiteral("T"), {t.columns.at(0), t.columns.at(1)}, err);
        QVERIFY(!err.isSuccess());
        // The complete list is compared: after A fails, there must be no statement for B.
        QCOMPARE(con.executed, QStringList({"ALTER TABLE T ADD COLUMN A integer NOT NULL PRIMARY KEY;"}));
    }

    void createTableText()
    {
        FakeConnection con;
        DbConnectionParams p;
        p.setType(QStringLiteral("MySQL"));
        AcqError err;
        con.open(p, false, err);
        TwoColumnTable t;
        t.init();
        auto my = DbTypeAdapterMySQL::instance();
        my->createTable(&con, &t, DbCreateTableOptions(), err);
        QVERIFY(err.isSuccess());
        // Foreign keys are written inside CREATE TABLE, while the index follows as its own
        // statement because it needs the table to exist. The list is not cleared after open(), so
        // the test also requires that opening a MySQL connection executes nothing.
        QCOMPARE(con.executed,
                 QStringList({"CREATE TABLE T (A INT NOT NULL PRIMARY KEY, B VARCHAR(16) DEFAULT 'x' NULL, CONSTRAINT "
                              "FK_B FOREIGN KEY (B) REFERENCES R(K) ON DELETE CASCADE );",
                              "CREATE  INDEX IX_B ON T (B, A);"}));

        con.executed.clear();
        // With both options set, the constraint disappears from the table text and no index
        // statement follows.
        DbCreateTableOptions options;
        options.noForeignKeys = true;
        options.noIndexes = true;
        my->createTable(&con, &t, options, err);
        QCOMPARE(con.executed,
                 QStringList({"CREATE TABLE T (A INT NOT NULL PRIMARY KEY, B VARCHAR(16) DEFAULT 'x' NULL);"}));

        // A failed creation creates no index.
        con.executed.clear();
        con.failExec = QStringList{QStringLiteral("CREATE TABLE")};
        my->createTable(&con, &t, DbCreateTableOptions(), err);
        QVERIFY(!err.isSuccess());
        QVERIFY(con.executed.filter(QStringLiteral("INDEX")).isEmpty());
    }

    // The key check setting belongs to the session, so leaving it off after a failed ALTER would
    // affect later statements on the same connection. The closing statement must therefore run
    // although err already holds an error, and it must not replace that error: the code is still
    // the one from the ALTER.
    void mysqlAutoIdRetypeRestoresKeyChecks()
    {
        FakeConnection con;
        con.failExec = QStringList{QStringLiteral("ALTER TABLE")};
        AcqError err;
        DbTypeAdapterMySQL::instance()->changeColumnType(&con, QStringLiteral("T"), QStringLiteral("ID"),
                                                         DbDataType(DbDataType::AutoId), err);
        QCOMPARE(err.code(), 1146);
        QCOMPARE(con.executed,
                 QStringList({"set foreign_key_checks = 0;", "ALTER TABLE T CHANGE ID ID BIGINT AUTO_INCREMENT;",
                              "set foreign_key_checks = 1;"}));
    }

    // The lock statement runs fine either way: only its result tells whether the lock was granted.
    void lockReadsItsResult_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantList>("row"); // empty: the statement gave no row
        QTest::addColumn<bool>("granted");
        // The two servers report success differently. MySQL grants with 1 and times out with 0,
        // whereas MSSQL grants with 0 or 1 and fails with negative values, so 0 means opposite
        // things.
        QTest::newRow("MySQL granted") << "MySQL" << QVariantList{1} << true;
        QTest::newRow("MySQL timed out") << "MySQL" << QVariantList{0} << false;
        QTest::newRow("MySQL error gives NULL") << "MySQL" << QVariantList{QVariant()} << false;
        QTest::newRow("MySQL no row") << "MySQL" << QVariantList{} << false;
        QTest::newRow("MSSQL granted at once") << "MSSQL" << QVariantList{0} << true;
        QTest::newRow("MSSQL granted after waiting") << "MSSQL" << QVariantList{1} << true;
        QTest::newRow("MSSQL timed out") << "MSSQL" << QVariantList{-1} << false;
        QTest::newRow("MSSQL deadlock victim") << "MSSQL" << QVariantList{-3} << false;
        QTest::newRow("MSSQL call error") << "MSSQL" << QVariantList{-999} << false;
        // A NULL variant converts to the integer 0, which MSSQL uses for a granted lock. NULL and
        // a missing row therefore have to be told apart from a real 0.
        QTest::newRow("MSSQL NULL") << "MSSQL" << QVariantList{QVariant()} << false;
        QTest::newRow("MSSQL no row") << "MSSQL" << QVariantList{} << false;
    }
    void lockReadsItsResult()
    {
        QFETCH(QString, type);
        QFETCH(QVariantList, row);
        QFETCH(bool, granted);
        const bool mysql = type == QLatin1String("MySQL");
        DbTypeAdapter *adapter = mysql ? static_cast<DbTypeAdapter *>(DbTypeAdapterMySQL::instance())
                                       : static_cast<DbTypeAdapter *>(DbTypeAdapterMSSQL::instance());
        FakeConnection con;
        if (!row.isEmpty())
            con.rows.insert(mysql ? QStringLiteral("SELECT GET_LOCK") : QStringLiteral("SET NOCOUNT ON; DECLARE @res INT"),
                            {row});
        AcqError err;
        adapter->lock(&con, DbLockDescr{7, QStringLiteral("axwdbupdate")}, 5000, err);
        // This is counted before unlock() below can add a statement of its own.
        QCOMPARE(con.executed.size(), 1);
        // Only a granted lock is session state that a reconnect must not drop; unlock gives it up.
        QCOMPARE(con.hasSessionState(), granted);
        if (granted) {
            // Unlocking gets its own error object, so that err still shows the outcome of lock()
            // when it is checked afterwards.
            AcqError unlockErr;
            adapter->unlock(&con, DbLockDescr{7, QStringLiteral("axwdbupdate")}, unlockErr);
            QVERIFY(!con.hasSessionState());
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        } else {
            // A refused lock is reported with the same error whatever the reason: timeout, NULL,
            // deadlock or no row.
            QCOMPARE(err.code(), -1);
            QCOMPARE(err.domain(), QString());
            QCOMPARE(err.text(), QStringLiteral("Lock axwdbupdate acquire timeout"));
        }
    }
};
AXW_TEST_CLASS(TestDbDialectStatements)

// Connection and query behaviour that needs no server.
class TestDbConnectionBasics : public QObject
{
    Q_OBJECT
private slots:
    void params()
    {
        DbConnectionParams p;
        QSignalSpy spy(&p, &DbConnectionParams::modified);
        p.setServer(QStringLiteral("localhost"));
        p.setServer(QStringLiteral("localhost"));
        p.setPort(0);
        // Only the first call changes anything. The second repeats the value and port 0 is already
        // the default, so neither may emit the signal.
        QCOMPARE(spy.count(), 1);
        QVERIFY(p.isLocal());
        p.setServer(QStringLiteral("127.0.0.1"));
        // Only the exact text "localhost" counts as local; the loopback address and other letter
        // case do not.
        QVERIFY(!p.isLocal());
        p.setServer(QStringLiteral("LOCALHOST"));
        QVERIFY(!p.isLocal());

        p.setType(QStringLiteral("MySQL"));
        // Server and type are not enough: the parameters become valid only once a password is set.
        QVERIFY(!p.isValid());
        p.setPassword(QStringLiteral("x"));
        QVERIFY(p.isValid());

        DbConnectionParams copy(p);
        QCOMPARE(copy.server(), p.server());
        QCOMPARE(copy.password(), p.password());
        const DbConnectionParams &same = copy;
        // Through the reference this assigns the object to itself, and its values must survive
        // that.
        copy = same;
        QCOMPARE(copy.type(), QStringLiteral("MySQL"));
    }

    void refusedTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("PostgreSQL") << "PostgreSQL";
        // Type keys are compared with their letter case, so "mysql" does not find MySQL.
        QTest::newRow("case differs") << "mysql";
        QTest::newRow("empty") << "";
    }
    void refusedTypes()
    {
        QFETCH(QString, type);
        FakeConnection con;
        DbConnectionParams p;
        p.setType(type);
        AcqError err;
        con.open(p, true, err);
        QCOMPARE(err.code(), -1);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QCOMPARE(err.text(), QStringLiteral("Not supported database type: %1").arg(type));
        // The type is refused before any attempt to connect, so no adapter is chosen and the open
        // count stays at zero.
        QVERIFY(!con.typeAdapter());
        QCOMPARE(con.opens, 0);
    }

    // Each dialect pairs its adapter with its own Qt SQL driver; connections accept only the ones marked so.
    void dialectTable_data()
    {
        QTest::addColumn<QString>("typeKey");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("opens");
        QTest::newRow("MySQL") << "MySQL" << "QMYSQL" << true;
        QTest::newRow("MSSQL") << "MSSQL" << "QODBC" << true;
        QTest::newRow("PostgreSQL") << "PostgreSQL" << "QPSQL" << false;
    }
    void dialectTable()
    {
        QFETCH(QString, typeKey);
        QFETCH(QString, driver);
        QFETCH(bool, opens);
        // The pointer is used after the loop and compared with the result of find(), so all() and
        // find() must refer to the same lasting objects and not to copies.
        const DbDialect *row = nullptr;
        for (const DbDialect &dialect : DbDialect::all()) {
            if (dialect.adapter->typeKey() == typeKey) {
                QVERIFY2(!row, "two rows of one type key");
                row = &dialect;
            }
        }
        QVERIFY(row);
        QCOMPARE(DbDialect::find(row->adapter), row);
        QCOMPARE(row->qtSql->driverName(), driver);
        QCOMPARE(row->opensConnections, opens);
        // The list of usable adapters has to agree with the flag in the table, so a dialect marked
        // as not opening must be missing from it.
        QCOMPARE(DbConnection::adapters().contains(row->adapter), opens);
        if (opens) {
            FakeConnection con;
            DbConnectionParams p;
            p.setType(typeKey);
            AcqError err;
            con.open(p, false, err);
            QCOMPARE(con.typeAdapter(), row->adapter);
        }
    }

    void prepareRetriedAfterReconnect()
    {
        FakeConnection con;
        DbConnectionParams p;
        p.setType(QStringLiteral("MySQL"));
        AcqError err;
        con.open(p, false, err);
        con.failPrepare = QStringList{QStringLiteral("SELECT 1")};
        // One refusal only: the first prepare fails, the connection is opened a second time, and
        // the repeated prepare succeeds. That makes two opens in all.
        con.failPrepareCount = 1;
        QScopedPointer<DbQuery> q(con.createQuery());
        q->prepare(QStringLiteral("SELECT 1"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(con.opens, 2);

        // Failing again after the reconnect: the error names the operation and the statement.
        con.failPrepareCount = 2;
        q->setOperationName(QStringLiteral("Probe"));
        q->prepare(QStringLiteral("SELECT 1"), err);
        QCOMPARE(err.code(), 2006);
        QCOMPARE(err.domain(), QString());
        QCOMPARE(err.text(),
                 QStringLiteral("Cannot prepare operation 'Probe'! Database error: prepare refused. Query: SELECT 1"));

        // Without retry no reconnect happens.
        const int opens = con.opens;
        con.failPrepareCount = 1;
        q->setRetryOnReconnect(false);
        // The previous step left its error here; without a fresh object the check below would pass
        // even if this prepare succeeded.
        err = AcqError();
        q->prepare(QStringLiteral("SELECT 1"), err);
        QVERIFY(!err.isSuccess());
        QCOMPARE(con.opens, opens);
    }

    // A statement runs again on a new connection only where that cannot change what happened: the connection was
    // lost, no lock or transaction lives on it, and an execution that reached the server only reads.
    void retryOnlyWhereOutcomeKnown_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("failAtExec");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("lockHeld");
        QTest::addColumn<bool>("retried");
        // A prepare that fails has not run the statement, so even an INSERT may be repeated after
        // a lost connection.
        QTest::newRow("prepare, lost") << "INSERT INTO T (A) VALUES (:0)" << false << 2006 << false << true;
        // A syntax error is not a lost connection, so reconnecting would not help and the error is
        // passed on.
        QTest::newRow("prepare, syntax error") << "SELECT 1" << false << 1064 << false << false;
        // The lock belongs to the old session. Reconnecting would lose it while the caller still
        // relies on holding it.
        QTest::newRow("prepare, lost, lock held") << "SELECT 1" << false << 2006 << true << false;
        QTest::newRow("select, lost during the query") << "SELECT 1" << true << 2013 << false << true;
        QTest::newRow("select, lost, lock held") << "SELECT 1" << true << 2013 << true << false;
        // The server may have inserted the row before the connection broke, so a second run could
        // add it twice. The SELECT above has no such effect and is repeated.
        QTest::newRow("insert, lost during the query") << "INSERT INTO T (A) VALUES (:0)" << true << 2013 << false
                                                       << false;
        QTest::newRow("update, gone away") << "UPDATE T SET A = :0" << true << 2006 << false << false;
        QTest::newRow("select, table missing") << "SELECT 1" << true << 1146 << false << false;
    }
    void retryOnlyWhereOutcomeKnown()
    {
        QFETCH(QString, sql);
        QFETCH(bool, failAtExec);
        QFETCH(int, code);
        QFETCH(bool, lockHeld);
        QFETCH(bool, retried);
        FakeConnection con;
        DbConnectionParams p;
        p.setType(QStringLiteral("MySQL"));
        AcqError err;
        con.open(p, false, err);
        if (lockHeld) {
            // The reply 1 grants the lock, which marks the connection as having session state.
            con.rows.insert(QStringLiteral("SELECT GET_LOCK"), {{1}});
            DbTypeAdapterMySQL::instance()->lock(&con, DbLockDescr{100, QStringLiteral("axwdbupdate")}, 5000, err);
            QVERIFY(err.isSuccess());
        }
        if (failAtExec) {
            con.failExec = QStringList{sql};
            con.failExecCode = code;
            con.failExecCount = 1;
        } else {
            con.failPrepare = QStringList{sql};
            con.failPrepareCode = code;
            con.failPrepareCount = 1;
        }
        // The count is taken after the setup, so the difference below is due to the query alone.
        const int opens = con.opens;
        QScopedPointer<DbQuery> q(con.createQuery());
        q->execQuery(sql, QStringLiteral("Probe"), err);
        QCOMPARE(con.opens, opens + (retried ? 1 : 0));
        QCOMPARE(err.isSuccess(), retried);
        if (!retried)
            QCOMPARE(err.code(), code);
        // A failed execution is recorded as well. With the failure at execution, the statement
        // appears twice if retried and once if not; with the failure at prepare, it appears once
        // if retried and not at all otherwise.
        QCOMPARE(con.executed.count(sql), failAtExec && retried ? 2 : (failAtExec || retried ? 1 : 0));
    }

    // The ODBC connection string of SQL Server: a value cannot add or replace attributes.
    void mssqlConnectionString_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("dbName");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        const QString head = QStringLiteral("Driver={SQL Server}; Server=");
        QTest::newRow("plain") << "srv\\inst"
                               << "Axw"
                               << "sa" << head + "srv\\inst; CharSet=UTF8; Database=Axw";
        // Without a user the string asks for a trusted connection. With a user no such attribute
        // is added, and the name is set on the database object instead.
        QTest::newRow("empty user: Windows authentication")
            << "srv"
            << "Axw"
            << "" << head + "srv; CharSet=UTF8; Database=Axw;Trusted_Connection=yes";
        // A semicolon would end the attribute, so the value is enclosed in braces and the text
        // after it remains part of the database name.
        QTest::newRow("semicolon in the database name")
            << "srv"
            << "a;Trusted_Connection=yes"
            << "sa" << head + "srv; CharSet=UTF8; Database={a;Trusted_Connection=yes}";
        // Inside the braces only a closing brace is doubled: s{x} becomes s{x}} and, once
        // enclosed, {s{x}}}.
        QTest::newRow("braces in the server name") << "s{x}"
                                                   << "Axw"
                                                   << "sa" << head + "{s{x}}}; CharSet=UTF8; Database=Axw";
    }
    void mssqlConnectionString()
    {
        QFETCH(QString, server);
        QFETCH(QString, dbName);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        const QString name = QStringLiteral("test.odbc");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            QVERIFY2(db.isValid(), "the Qt ODBC driver (libqt5sql5-odbc) is not installed");
            DbConnectionParams p;
            p.setServer(server);
            p.setDbName(dbName);
            p.setUser(user);
            // This only fills in the settings. The database is not opened, so the driver is needed
            // but no server.
            DbQtSqlTypeConFiller::mssql()->fill(db, p);
            QCOMPARE(db.databaseName(), expected);
            QCOMPARE(db.userName(), user);
        }
        QSqlDatabase::removeDatabase(name);
    }

    // A caller can pass one error object through several calls: once it holds an error, the
    // statement is still prepared but not executed, and the first error is kept.
    void execQueryKeepsEarlierError()
    {
        FakeConnection con;
        AcqError err(-7, QStringLiteral("earlier"), QStringLiteral("x"));
        QScopedPointer<DbQuery> q(con.createQuery());
        q->execQuery(QStringLiteral("DELETE FROM T"), QStringLiteral("Delete"), err);
        QCOMPARE(con.prepared, QStringList{"DELETE FROM T"});
        QVERIFY(con.executed.isEmpty());
        QCOMPARE(err.code(), -7);
    }
};
AXW_TEST_CLASS(TestDbConnectionBasics)

#include "tst_dbdialects.moc"
