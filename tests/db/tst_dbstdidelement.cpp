/*
 * Checks how elements with a standard id get, report and write that id, and how the version record
 * decides that an update is due. The small Numbered table, serializer and element sit on the
 * standard-id base classes; the id mode passes from the serializer's constructor to its table,
 * whose init() builds the columns to match. Most checks run in memory or on a fake connection,
 * while idsOnServer saves elements to a real table to see which ids they receive.
 */
#include "db/dbdatabaseinfo.h"
#include "db/dbquery.h"
#include "db/dbtypeadaptermysql.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QSignalSpy>
#include <QSqlError>

using namespace DbTest;

namespace {
const QString idDb = QStringLiteral("axwtstdid");

// Takes the id mode as an argument, so one table class serves for all the modes under test.
class NumberedTable : public DbStdIdElementTable
{
public:
    explicit NumberedTable(int mode)
        : m_mode(mode)
    {}
    QString name() const override { return QStringLiteral("Numbered"); }
    int idMode() const override { return m_mode; }
    // The constructor does not call this, so the columns are missing until the user of the table
    // does: the serializer in its own constructor, idColumnByMode directly.
    void init() override
    {
        // Runs first so that ID, in the modes that have one, is the first column and Label follows
        // it.
        DbStdIdElementTable::init();
        addColumn(QStringLiteral("Label"), DbDataType(DbDataType::BoundedText, 32));
    }

private:
    int m_mode;
};

class NumberedSerializer : public DbStdIdElementSerializer
{
public:
    explicit NumberedSerializer(int mode)
        : m_table(mode)
    {
        m_table.init();
    }
    // The interface asks for a non-const pointer from a const method, hence the cast. The table is
    // a member of the serializer, so callers must not delete it or use it after the serializer is
    // gone.
    DbTableDescr *tableDescr() const override { return const_cast<NumberedTable *>(&m_table); }
    // index is passed by reference through both steps, so the base class takes the places it needs
    // and Label the next one. The order has to match the columns added in init().
    void bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const override
    {
        DbStdIdElementSerializer::bindValues(query, element, index, err);
        query->bindValue(index++, QStringLiteral("x"));
    }

private:
    NumberedTable m_table;
};

class Numbered : public DbStdIdElement
{
public:
    explicit Numbered(NumberedSerializer *serializer)
        : m_serializer(serializer)
    {}
    DbElementSerializer *serializer() const override { return m_serializer; }

private:
    // Not owned: the serializer must outlive the element.
    NumberedSerializer *m_serializer;
};

// Gives the version record fixed numbers to compare with. It has no serializer, which is enough
// here because the record is never saved.
class VersionInfo : public DbDatabaseInfo
{
public:
    int version() const override { return 9; }
    int compatVersion() const override { return 1; }
    DbElementSerializer *serializer() const override { return nullptr; }
};
} // namespace

// Ids of standard-id elements and the structure version record.
class TestDbStdIdElement : public QObject
{
    Q_OBJECT
private slots:
    void hasIdAndSetId()
    {
        NumberedSerializer serializer(DbStdIdElementTable::IdGenerated);
        Numbered e(&serializer);
        QSignalSpy changed(&e, &DbStdIdElement::idChanged);
        // Only positive ids count as set, so zero and negative values both mean that there is
        // none.
        for (const qint64 id : {qint64(0), qint64(-4)}) {
            e.setId(id);
            QVERIFY(!e.hasId());
        }
        e.setId(1);
        QVERIFY(e.hasId());
        e.setId(1);
        // The id starts at 0, so setId(0) is silent, -4 and the first 1 send a signal each, and
        // the repeated 1 is silent: two in all.
        QCOMPARE(changed.count(), 2);
        e.setId(42);
        FakeConnection con;
        QCOMPARE(serializer.whereText(&con, &e), QStringLiteral("WHERE ID = 42"));
    }

    void idColumnByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("columns");
        QTest::newRow("generated") << 0 << int(DbDataType::AutoId) << false << 2;
        QTest::newRow("next free") << 1 << int(DbDataType::Int64) << true << 2;
        QTest::newRow("by owner") << 2 << int(DbDataType::Int64) << true << 2;
        // Without an ID column only Label remains; the type -1 tells the test to stop after
        // counting.
        QTest::newRow("none") << 3 << -1 << false << 1;
    }
    void idColumnByMode()
    {
        QFETCH(int, mode);
        QFETCH(int, type);
        QFETCH(bool, writable);
        QFETCH(int, columns);
        NumberedTable table(mode);
        table.init();
        QCOMPARE(table.columns.size(), columns);
        if (type < 0)
            return;
        const DbColumnDescr *id = table.columns.first();
        QCOMPARE(id->name, QStringLiteral("ID"));
        QCOMPARE(id->type.id, type);
        // A generated id must not be written by the element; in the other two modes with an ID
        // column the program supplies the value.
        QCOMPARE(id->writable, writable);
        QCOMPARE(id->constraint, QStringLiteral("PRIMARY KEY"));
        QVERIFY(!id->nullable);
    }

    void versionChecks()
    {
        VersionInfo info;
        // A record that holds no version yet passes the check and still asks for an update.
        QVERIFY(info.checkVersion().isSuccess());
        QVERIFY(info.needsUpdate());
        info.setCurrentVersion();
        QCOMPARE(info.dbVersion(), 9);
        QCOMPARE(info.dbCompatVersion(), 1);
        QVERIFY(info.lastUpdateTime().isValid());
        QCOMPARE(info.lastUpdateTime().timeSpec(), Qt::UTC);
        QVERIFY(!info.needsUpdate());
        QSignalSpy modified(&info, &DbElement::modified);
        const QDateTime stamp = info.lastUpdateTime();
        // The versions already match, so this call must neither mark the record modified nor move
        // its time stamp.
        info.setCurrentVersion();
        QCOMPARE(modified.count(), 0);
        QCOMPARE(info.lastUpdateTime(), stamp);
    }

    // Ids produced against the server: the next free id and the generated one read back.
    void idsOnServer()
    {
        DBTEST_REQUIRE_SERVER();
        QSqlDatabase admin = adminDb(QStringLiteral("admin.stdid"));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(idDb));
        DbQtSqlConnection con(nullptr, QStringLiteral("StdId"));
        AcqError err;
        con.open(mysqlParams(idDb), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        NumberedSerializer next(DbStdIdElementTable::IdNextFree);
        DbTypeAdapterMySQL::instance()->createTable(&con, next.tableDescr(), DbCreateTableOptions(), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        Numbered first(&next);
        first.save(&con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(first.id(), qint64(1));
        // The ids are out of order and leave gaps on purpose. The next one must be 8, the highest
        // plus one, and not 2, the first gap, or 6, following the last row inserted. The admin
        // connection has selected no database, so the table name carries it.
        admin.exec(QStringLiteral("INSERT INTO %1.Numbered (ID, Label) VALUES (3, 'a'), (7, 'b'), (5, 'c')").arg(idDb));
        Numbered after(&next);
        after.save(&con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(after.id(), qint64(8));

        // Both serializers describe a table called Numbered, so the first has to go before the one
        // with a generated ID can be created.
        DbTypeAdapterMySQL::instance()->dropTable(&con, QStringLiteral("Numbered"), err);
        NumberedSerializer generated(DbStdIdElementTable::IdGenerated);
        DbTypeAdapterMySQL::instance()->createTable(&con, generated.tableDescr(), DbCreateTableOptions(), err);
        Numbered a(&generated);
        Numbered b(&generated);
        a.save(&con, err);
        b.save(&con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(a.hasId());
        // Two inserts in a row into the same table get neighbouring ids, which shows that each
        // element read back its own.
        QCOMPARE(b.id(), a.id() + 1);

        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(idDb));
        dropAdminDb(admin);
    }
};
AXW_TEST_CLASS(TestDbStdIdElement)

#include "tst_dbstdidelement.moc"
