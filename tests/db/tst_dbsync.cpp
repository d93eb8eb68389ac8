/*
 * Checks that tables are created from their descriptions and that tables which have drifted are
 * altered back without losing rows. The test functions build two descriptions, pass them through
 * syncAll and, in most cases, change the stored tables over the admin connection before
 * synchronising again. The recording connection shows which statements the adapter sent, and
 * INFORMATION_SCHEMA shows what the server made of them. init() drops both tables before each test
 * function, so every one starts from nothing.
 */
#include "db/dbtypeadaptermysql.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QSqlError>

#include <functional>

using namespace DbTest;

namespace {
const QString syncDb = QStringLiteral("axwtsync");

// A table described by the test.
class SpecTable : public DbTableDescr
{
public:
    // fill runs inside the constructor, so the description is complete at once and needs no
    // separate init(). The name is set before that, and fill itself is not kept.
    SpecTable(const QString &name, const std::function<void(SpecTable &)> &fill)
        : m_name(name)
    {
        fill(*this);
    }
    QString name() const override { return m_name; }

private:
    QString m_name;
};

void fillScripts(SpecTable &t)
{
    // The arguments after the type are nullability, default and constraint; here they become NOT
    // NULL PRIMARY KEY without a default.
    t.addColumn(QStringLiteral("GUID"), DbDataType(DbDataType::BoundedText, 64), false, QString(),
                QStringLiteral("PRIMARY KEY"));
    // No length is given, so the adapter's own applies: the expected statement has VARCHAR(512).
    t.addColumn(QStringLiteral("Name"), DbDataType(DbDataType::BoundedText));
    t.addColumn(QStringLiteral("Locked"), DbDataType(DbDataType::Bool), false, QStringLiteral("0"));
    t.addColumn(QStringLiteral("Created"), DbDataType(DbDataType::DateTime));
}

// Builds variants of the same table, so that a later description can lack a column the stored
// table still has.
void fillRuns(SpecTable &t, bool withScript, bool withNote)
{
    t.addColumn(QStringLiteral("ID"), DbDataType(DbDataType::AutoId), false, QString(), QStringLiteral("PRIMARY KEY"),
                false);
    // The column and its foreign key come and go together, as the key cannot exist without the
    // column.
    if (withScript) {
        t.addColumn(QStringLiteral("Script"), DbDataType(DbDataType::BoundedText, 64), false);
        t.addForeignKey(QStringLiteral("AXWT_FK_RunScript"), QStringLiteral("Script"), QStringLiteral("Scripts"),
                        QStringLiteral("GUID"), QStringLiteral("ON DELETE CASCADE"));
    }
    t.addColumn(QStringLiteral("Number"), DbDataType(DbDataType::Int32));
    if (withNote)
        t.addColumn(QStringLiteral("Note"), DbDataType(DbDataType::Text));
    t.addIndex(QStringLiteral("AXWT_IX_RunNumber"), QString(), {QStringLiteral("Number")});
}

// Drops only the SELECTs and keeps everything else, so an unexpected statement of any kind shows
// up in the comparison. An empty result means that the synchronisation changed nothing.
QStringList ddl(const QStringList &statements)
{
    QStringList result;
    for (const QString &s : statements) {
        if (!s.startsWith(QLatin1String("SELECT")))
            result.append(s);
    }
    return result;
}
} // namespace

// Tables created from their descriptions and brought back to them.
class TestDbMySQLSync : public QObject
{
    Q_OBJECT
    QSqlDatabase m_admin;
    RecordingQtConnection *m_con = nullptr;
    // The shared instance of the adapter; it is not created here and must not be deleted here.
    DbTypeAdapter *m_adapter = DbTypeAdapterMySQL::instance();

    // Column name -> data type (with "+auto" for a generated column), in table order.
    QStringList catalogue(const QString &table)
    {
        QSqlQuery q(m_admin);
        q.prepare(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, IS_NULLABLE, EXTRA FROM INFORMATION_SCHEMA.COLUMNS "
                                 "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"));
        // INFORMATION_SCHEMA covers all databases of the server, so the schema name is needed to
        // leave out tables of the same name elsewhere.
        q.addBindValue(syncDb);
        q.addBindValue(table);
        q.exec();
        QStringList result;
        while (q.next()) {
            QString entry = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
            // The suffixes are added in a fixed order that the expected texts rely on: ID, bigint,
            // NO and auto_increment give "ID bigint not null auto".
            if (q.value(2).toString() == QLatin1String("NO"))
                entry += QStringLiteral(" not null");
            if (q.value(3).toString().contains(QLatin1String("auto_increment")))
                entry += QStringLiteral(" auto");
            result.append(entry);
        }
        return result;
    }

    // Scripts comes before Runs because the foreign key of Runs refers to it. The table list is
    // read once for both, and each step runs only if the one before succeeded, so err keeps the
    // first failure.
    void syncAll(SpecTable &scripts, SpecTable &runs, AcqError &err)
    {
        QStringList tables;
        m_adapter->tableList(m_con, tables, err);
        if (err.isSuccess())
            m_adapter->syncTable(m_con, &scripts, tables, err);
        if (err.isSuccess())
            m_adapter->syncTable(m_con, &runs, tables, err);
    }

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        m_admin = adminDb(QStringLiteral("admin.sync"));
        QVERIFY2(m_admin.isOpen(), qPrintable(QStringLiteral("The test MariaDB server cannot be reached: ") +
                                              m_admin.lastError().text()));
        // Clears away what an interrupted run may have left, so that the tables found later are
        // those of this run.
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(syncDb));
        m_con = new RecordingQtConnection(QStringLiteral("Sync"));
        AcqError err;
        m_con->open(mysqlParams(syncDb), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_admin.exec(QStringLiteral("USE %1").arg(syncDb));
    }
    void cleanupTestCase()
    {
        delete m_con;
        if (m_admin.isOpen())
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(syncDb));
        dropAdminDb(m_admin);
    }
    // Qt Test calls this before each test function and before each data row, so the rows do not
    // see each other's altered tables.
    void init()
    {
        // Runs goes first: the server refuses to drop Scripts while a foreign key refers to it.
        m_admin.exec(QStringLiteral("DROP TABLE IF EXISTS Runs"));
        m_admin.exec(QStringLiteral("DROP TABLE IF EXISTS Scripts"));
        m_con->statements.clear();
    }

    void createsDescribedTables()
    {
        SpecTable scripts(QStringLiteral("Scripts"), fillScripts);
        SpecTable runs(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, true, true); });
        AcqError err;
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The table with the foreign key follows the one it refers to, and the index has a
        // statement of its own after its table exists.
        QCOMPARE(
            ddl(m_con->statements),
            QStringList({"CREATE TABLE Scripts (GUID VARCHAR(64) NOT NULL PRIMARY KEY, Name VARCHAR(512) NULL, "
                         "Locked BOOLEAN DEFAULT 0 NOT NULL, Created DATETIME NULL);",
                         "CREATE TABLE Runs (ID BIGINT AUTO_INCREMENT NOT NULL PRIMARY KEY, Script VARCHAR(64) NOT "
                         "NULL, Number INT NULL, Note TEXT NULL, CONSTRAINT AXWT_FK_RunScript FOREIGN KEY (Script) "
                         "REFERENCES Scripts(GUID) ON DELETE CASCADE );",
                         "CREATE  INDEX AXWT_IX_RunNumber ON Runs (Number);"}));

        // The server stores BOOLEAN as tinyint. The synchronisation has to accept the two as
        // equal, or the repeated run below would alter Locked each time.
        QCOMPARE(catalogue(QStringLiteral("Scripts")),
                 QStringList({"GUID varchar not null", "Name varchar", "Locked tinyint not null", "Created datetime"}));
        QCOMPARE(catalogue(QStringLiteral("Runs")),
                 QStringList({"ID bigint not null auto", "Script varchar not null", "Number int", "Note text"}));
        QCOMPARE(
            adminValue(m_admin, QStringLiteral("SELECT DELETE_RULE FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS "
                                               "WHERE CONSTRAINT_SCHEMA = 'axwtsync' AND "
                                               "CONSTRAINT_NAME = 'AXWT_FK_RunScript'"))
                .toString(),
            QStringLiteral("CASCADE"));
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.STATISTICS WHERE "
                                                    "TABLE_SCHEMA = 'axwtsync' AND INDEX_NAME = 'AXWT_IX_RunNumber'"))
                     .toInt(),
                 1);

        QStringList tables;
        m_adapter->tableList(m_con, tables, err);
        // The order in which the adapter lists the tables does not matter here.
        tables.sort();
        QCOMPARE(tables, QStringList({"Runs", "Scripts"}));

        // Synchronising tables that match their descriptions changes nothing.
        m_con->statements.clear();
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(ddl(m_con->statements), QStringList());

        // A table known in other letter case is updated, not created.
        m_adapter->syncTable(m_con, &runs, {QStringLiteral("runs")}, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(ddl(m_con->statements), QStringList());
    }

    void extraAndMissingColumns()
    {
        SpecTable scripts(QStringLiteral("Scripts"), fillScripts);
        SpecTable runs(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, true, true); });
        AcqError err;
        syncAll(scripts, runs, err);
        QVERIFY(err.isSuccess());
        // Makes the stored table differ in both directions: one column too many and one too few.
        m_admin.exec(QStringLiteral("ALTER TABLE Runs ADD Old INT, DROP COLUMN Note"));
        // The script row has to exist before the run that refers to it by its key.
        m_admin.exec(QStringLiteral("INSERT INTO Scripts (GUID, Name) VALUES ('g1', 'kept')"));
        m_admin.exec(QStringLiteral("INSERT INTO Runs (Script, Number, Old) VALUES ('g1', 7, 1)"));

        m_con->statements.clear();
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Old is dropped before Note is added, each in its own statement. Number and Script are
        // not touched.
        QCOMPARE(ddl(m_con->statements),
                 QStringList({"ALTER TABLE Runs DROP COLUMN Old;", "ALTER TABLE Runs ADD (Note TEXT NULL);"}));
        QCOMPARE(catalogue(QStringLiteral("Runs")),
                 QStringList({"ID bigint not null auto", "Script varchar not null", "Number int", "Note text"}));
        // The row survives, so the table was altered and not dropped and created anew.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT Number FROM Runs WHERE Script = 'g1'")).toInt(), 7);
    }

    // Names read from the catalogue go into the statements only as identifiers.
    void hostileColumnNameQuoted()
    {
        SpecTable scripts(QStringLiteral("Scripts"), fillScripts);
        SpecTable runs(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, true, true); });
        AcqError err;
        syncAll(scripts, runs, err);
        QVERIFY(err.isSuccess());
        // Inside backticks a doubled backtick stands for one, so the second column is really named
        // a`b. The adapter reads that name from the catalogue and has to double the backtick
        // again.
        QVERIFY(m_admin.exec(QStringLiteral("ALTER TABLE Runs ADD `Old; DROP TABLE Scripts` INT, ADD `a``b` INT"))
                    .lastError()
                    .type() == QSqlError::NoError);

        m_con->statements.clear();
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Both surplus columns go in a single statement, and each name stays within its own
        // backticks.
        QCOMPARE(ddl(m_con->statements),
                 QStringList({"ALTER TABLE Runs DROP COLUMN `Old; DROP TABLE Scripts`, DROP COLUMN `a``b`;"}));
        QCOMPARE(catalogue(QStringLiteral("Runs")),
                 QStringList({"ID bigint not null auto", "Script varchar not null", "Number int", "Note text"}));
        // Scripts still being there shows that the text in the column name was not run as a
        // statement.
        QCOMPARE(catalogue(QStringLiteral("Scripts")),
                 QStringList({"GUID varchar not null", "Name varchar", "Locked tinyint not null", "Created datetime"}));
    }

    void retypedColumn()
    {
        SpecTable scripts(QStringLiteral("Scripts"), fillScripts);
        SpecTable runs(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, true, true); });
        AcqError err;
        syncAll(scripts, runs, err);
        m_admin.exec(QStringLiteral("ALTER TABLE Runs MODIFY Number VARCHAR(10)"));

        m_con->statements.clear();
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // CHANGE takes the old and the new name, so a column that only changes its type is named
        // twice.
        QCOMPARE(ddl(m_con->statements), QStringList({"ALTER TABLE Runs CHANGE Number Number INT;"}));
        // Index 2 is Number, after ID and Script: the column also keeps its place.
        QCOMPARE(catalogue(QStringLiteral("Runs")).at(2), QStringLiteral("Number int"));
    }

    // A retyped column keeps the nullability and the default of its description.
    void retypedColumnKeepsNullAndDefault_data()
    {
        QTest::addColumn<QString>("older"); // the column as an older database holds it
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("nullable");
        QTest::addColumn<QString>("defaultValue"); // a null text: COLUMN_DEFAULT is NULL
        QTest::newRow("not null with default")
            << "ALTER TABLE Scripts MODIFY Locked INT NOT NULL DEFAULT 0"
            << "Scripts"
            << "Locked" << QStringList({"ALTER TABLE Scripts CHANGE Locked Locked BOOLEAN DEFAULT 0 NOT NULL;"}) << "NO"
            << "0";
        // The key stays as it is: the statement does not repeat it.
        QTest::newRow("not null key without default")
            << "ALTER TABLE Runs MODIFY ID INT NOT NULL AUTO_INCREMENT"
            << "Runs"
            << "ID"
            << QStringList({"set foreign_key_checks = 0;",
                            "ALTER TABLE Runs CHANGE ID ID BIGINT AUTO_INCREMENT NOT NULL;",
                            "set foreign_key_checks = 1;"})
            << "NO" << QString();
        // NULLs stored in a column described NOT NULL are kept: the column stays nullable.
        QTest::newRow("stored nullable, described not null")
            << "ALTER TABLE Scripts MODIFY Locked INT NULL"
            << "Scripts"
            << "Locked" << QStringList({"ALTER TABLE Scripts CHANGE Locked Locked BOOLEAN DEFAULT 0;"}) << "YES"
            << "0";
        // The stored NOT NULL and the default '1' both have to go. MariaDB reports a nullable
        // column without a default as the text NULL, whereas a NOT NULL column without one has a
        // real NULL there, hence the different expectations.
        QTest::newRow("nullable") << "ALTER TABLE Runs MODIFY Number VARCHAR(10) NOT NULL DEFAULT '1'"
                                  << "Runs"
                                  << "Number" << QStringList({"ALTER TABLE Runs CHANGE Number Number INT;"}) << "YES"
                                  << "NULL";
    }
    // Creates the described tables, turns one column into its older form, adds rows, synchronises
    // and then compares the column, the data and the statements.
    void retypedColumnKeepsNullAndDefault()
    {
        QFETCH(QString, older);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, statements);
        QFETCH(QString, nullable);
        QFETCH(QString, defaultValue);
        SpecTable scripts(QStringLiteral("Scripts"), fillScripts);
        SpecTable runs(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, true, true); });
        AcqError err;
        syncAll(scripts, runs, err);
        QVERIFY(err.isSuccess());
        // The altered column can be part of a key, so the admin session does without the checks
        // for this one statement.
        m_admin.exec(QStringLiteral("SET foreign_key_checks = 0"));
        // The error is taken before the next statement and tested only after the checks are back
        // on, so a failure does not leave them off for later tests.
        const QSqlError alterError = m_admin.exec(older).lastError();
        m_admin.exec(QStringLiteral("SET foreign_key_checks = 1"));
        QVERIFY2(alterError.type() == QSqlError::NoError, qPrintable(alterError.text()));
        // Locked is not given, so it takes its default, 0. In the row that made it nullable it has
        // none and becomes NULL, which the retyping must cope with.
        m_admin.exec(QStringLiteral("INSERT INTO Scripts (GUID, Name) VALUES ('g1', 'kept')"));
        m_admin.exec(QStringLiteral("INSERT INTO Runs (Script, Number) VALUES ('g1', 7)"));

        m_con->statements.clear();
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QSqlQuery q(m_admin);
        q.prepare(QStringLiteral("SELECT IS_NULLABLE, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS "
                                 "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
        q.addBindValue(syncDb);
        q.addBindValue(table);
        q.addBindValue(column);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toString(), nullable);
        // Compared separately because a null and an empty QString are equal, so the text alone
        // could not tell a missing default from an empty one.
        QCOMPARE(q.value(1).isNull(), defaultValue.isNull());
        QCOMPARE(q.value(1).toString(), defaultValue);
        // Where Number was made a VARCHAR, the 7 was stored as text and has to come back as a
        // number.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT Number FROM Runs WHERE Script = 'g1'")).toInt(), 7);
        QCOMPARE(ddl(m_con->statements), statements);
        QCOMPARE(catalogue(QStringLiteral("Runs")).at(0), QStringLiteral("ID bigint not null auto"));
        // The statement that retypes ID leaves out PRIMARY KEY, so this checks that the key is
        // still there and still on ID.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.STATISTICS WHERE "
                                                    "TABLE_SCHEMA = 'axwtsync' AND TABLE_NAME = 'Runs' AND "
                                                    "INDEX_NAME = 'PRIMARY'"))
                     .toString(),
                 QStringLiteral("ID"));

        // The stored table now matches its description: another synchronisation changes nothing.
        m_con->statements.clear();
        syncAll(scripts, runs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(ddl(m_con->statements), QStringList());
    }

    void droppedColumnLosesItsForeignKey()
    {
        SpecTable scripts(QStringLiteral("Scripts"), fillScripts);
        SpecTable runs(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, true, true); });
        AcqError err;
        syncAll(scripts, runs, err);
        QVERIFY(err.isSuccess());

        // Describes the same table without Script and its foreign key, so the stored table now has
        // both too many.
        SpecTable runsWithoutScript(QStringLiteral("Runs"), [](SpecTable &t) { fillRuns(t, false, true); });
        m_con->statements.clear();
        syncAll(scripts, runsWithoutScript, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The constraint has to go first, because the server refuses to drop a column that a
        // foreign key still uses.
        QCOMPARE(ddl(m_con->statements), QStringList({"ALTER TABLE Runs DROP CONSTRAINT AXWT_FK_RunScript;",
                                                      "ALTER TABLE Runs DROP COLUMN Script;"}));
        QCOMPARE(catalogue(QStringLiteral("Runs")),
                 QStringList({"ID bigint not null auto", "Number int", "Note text"}));
    }
};
AXW_TEST_CLASS(TestDbMySQLSync)

#include "tst_dbsync.moc"
