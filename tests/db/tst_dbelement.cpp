/*
 * Saves, loads and removes elements against a real MariaDB table, and checks element states and
 * signals without a server. In the first class a recording connection lists the statements the
 * element code sends, while a separate admin connection reads the table independently, so neither
 * side confirms itself. Its test functions share the connections and the serializer that
 * initTestCase creates, together with the Items table. The tests of the second class build their
 * own serializers and, where one is needed, a fake connection that returns prepared rows.
 */
#include "db/dbstderrors.h"
#include "db/dbtypeadaptermysql.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <limits>

using namespace DbTest;

namespace {
// Dropped before and after the run, so this must never name a database whose content matters.
const QString elemDb = QStringLiteral("axwtelem");

// Keeps the row-changing statements in the order they were sent, so expectations do not depend on
// the SELECTs around them. The match is case-sensitive and at the start of the text: {"SELECT 1",
// "DELETE FROM Items"} gives only the second entry.
QStringList writes(const QStringList &statements)
{
    QStringList result;
    for (const QString &s : statements) {
        if (s.startsWith(QLatin1String("INSERT")) || s.startsWith(QLatin1String("UPDATE")) ||
            s.startsWith(QLatin1String("DELETE")))
            result.append(s);
    }
    return result;
}
} // namespace

// Elements written to and read from a real table.
class TestDbMySQLElements : public QObject
{
    Q_OBJECT
    QSqlDatabase m_admin;
    RecordingQtConnection *m_con = nullptr;
    // Handed as a raw pointer to the items of this class, so it has to outlive them;
    // cleanupTestCase deletes it after the last test function.
    ItemSerializer *m_serializer = nullptr;

    // Reads one row through the connection under test. False means either a failed statement or a
    // missing row; for a missing row err stays successful and its text says nothing about the
    // cause.
    bool loadItem(qint64 id, Item &item, AcqError &err)
    {
        QScopedPointer<DbQuery> q(m_con->createQuery());
        // The select text ends with a space, so the WHERE clause can be appended directly.
        q->prepare(m_serializer->selectAllText(m_con) + QStringLiteral("WHERE ID = :0"), err);
        q->bindValue(0, id);
        q->exec(err);
        // The error is tested first, so next() is not called on a query that failed to run.
        if (!err.isSuccess() || !q->next())
            return false;
        item.load(q.data(), err);
        return err.isSuccess();
    }

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        m_admin = adminDb(QStringLiteral("admin.elements"));
        QVERIFY2(m_admin.isOpen(), qPrintable(QStringLiteral("The test MariaDB server cannot be reached: ") +
                                              m_admin.lastError().text()));
        // Removes what an interrupted run may have left; otherwise createTable below would meet an
        // existing Items table.
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(elemDb));
        m_con = new RecordingQtConnection(QStringLiteral("Elements"));
        m_serializer = new ItemSerializer(QStringLiteral("Items"));
        AcqError err;
        m_con->open(mysqlParams(elemDb), true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        DbTypeAdapterMySQL::instance()->createTable(m_con, m_serializer->tableDescr(), DbCreateTableOptions(), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Possible only after the open above, because the database was dropped before it. From
        // here on the admin statements can name Items without a database prefix.
        m_admin.exec(QStringLiteral("USE %1").arg(elemDb));
    }
    void cleanupTestCase()
    {
        // Both pointers are still null if initTestCase ended before creating them, and deleting
        // null does nothing.
        delete m_con;
        delete m_serializer;
        if (m_admin.isOpen())
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(elemDb));
        dropAdminDb(m_admin);
    }

    // Takes one item through its life: insert, a save with nothing to do, update, an update with
    // equal values, and a save that only concerns a child.
    void writesOnlyWhatChanged()
    {
        Item item(m_serializer);
        item.name = QStringLiteral("first");
        item.value = 1.5;
        AcqError err;
        // The list keeps growing with each call, so it is cleared right before the call whose
        // statements are compared.
        m_con->statements.clear();
        item.save(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(item.storeState(), int(DbElement::Stored));
        // ID is not among the columns: the server generates it and save() brings it back into
        // item.id. The highest ID in the table must therefore be the item's own.
        QCOMPARE(writes(m_con->statements), QStringList{"INSERT INTO Items (Name, Value) VALUES (:0, :1);"});
        QVERIFY(item.id > 0);
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT MAX(ID) FROM Items")).toLongLong(), item.id);

        m_con->statements.clear();
        item.save(m_con, err);
        // Tests the whole list rather than writes(): saving an unmodified stored element must not
        // even send a SELECT.
        QVERIFY(m_con->statements.isEmpty());

        item.name = QStringLiteral("second");
        // Assigning the field does not change the element's state. Without this call the save
        // would send nothing, like the one before.
        item.setModified();
        item.save(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Changes are tracked for the element, not for the column: Value is written again although
        // only Name differs. The ID stands in the text itself and is not bound.
        QCOMPARE(writes(m_con->statements),
                 QStringList{QStringLiteral("UPDATE Items SET Name = :0, Value = :1 WHERE ID = %1;").arg(item.id)});
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT Name FROM Items WHERE ID = %1").arg(item.id)).toString(),
                 QStringLiteral("second"));

        // An unchanged row still counts as found.
        item.setModified();
        // The values equal the stored ones, so a count of changed rows would be 0. The save must
        // tell this from a missing row, which goneRowIsReported expects as an error.
        item.save(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        // A stored parent writes nothing itself; its new child is inserted.
        Item child(m_serializer);
        child.name = QStringLiteral("child");
        item.children.append(&child);
        m_con->statements.clear();
        item.save(m_con, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(writes(m_con->statements), QStringList{"INSERT INTO Items (Name, Value) VALUES (:0, :1);"});
        // The child is inserted after its parent, so its generated ID is the higher one.
        QVERIFY(child.id > item.id);
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        QTest::newRow("quotes") << "it's \"quoted\"" << 0.1;
        // One third has no finite binary or decimal form, so any rounding on the way to the server
        // and back shows up.
        QTest::newRow("backslashes") << "C:\\data\\new\\'x" << 1.0 / 3.0;
        QTest::newRow("percent and underscore") << "100% _x_" << -1e300;
        // Would close the string literal and start a second statement if the name were pasted into
        // the SQL text.
        QTest::newRow("statement text") << "'); DROP TABLE Items; --" << 2.5;
        // This value and infinity have no counterpart in a DOUBLE column; the test expects NULL in
        // the table for both.
        QTest::newRow("NaN") << "nan" << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << "inf" << std::numeric_limits<double>::infinity();
    }
    // Reads each saved row twice: through the element code into a second item, and through the
    // admin connection. An error made both in writing and in reading would cancel out in the first
    // check but not in the second.
    void valuesRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(double, value);
        Item item(m_serializer);
        item.name = name;
        item.value = value;
        AcqError err;
        item.save(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        Item loaded(m_serializer);
        QVERIFY2(loadItem(item.id, loaded, err), qPrintable(err.text()));
        QCOMPARE(loaded.storeState(), int(DbElement::Stored));
        QCOMPARE(loaded.name, name);
        // Stored as it is, not escaped twice and read back through the same mistake.
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT Name FROM Items WHERE ID = %1").arg(item.id)).toString(),
                 name);
        const bool isNull =
            adminValue(m_admin, QStringLiteral("SELECT Value IS NULL FROM Items WHERE ID = %1").arg(item.id)).toInt();
        if (std::isfinite(value)) {
            QVERIFY(!isNull);
            // Compared with == because QCOMPARE accepts doubles that are nearly equal, which would
            // hide a lost last digit. The message prints 17 significant digits, enough to tell any
            // two doubles apart.
            QVERIFY2(loaded.value == value, qPrintable(QString::number(loaded.value, 'g', 17)));
        } else {
            QVERIFY(isNull);
            // NULL loads as NaN, so an infinity does not come back as itself.
            QVERIFY(std::isnan(loaded.value));
        }
    }

    void goneRowIsReported()
    {
        Item item(m_serializer);
        item.name = QStringLiteral("doomed");
        AcqError err;
        item.save(m_con, err);
        QVERIFY(err.isSuccess());
        // Deletes the row behind the element's back; the element still believes it is stored.
        m_admin.exec(QStringLiteral("DELETE FROM Items WHERE ID = %1").arg(item.id));

        item.setModified();
        item.save(m_con, err);
        QCOMPARE(err.code(), -6);
        QCOMPARE(err.domain(), QStringLiteral("db"));
        QCOMPARE(err.text(), QStringLiteral("Record no longer exists in table Items"));
        // The element stays Modified after the failed save, so its change is not taken for
        // written.
        QCOMPARE(item.storeState(), int(DbElement::Modified));

        QSignalSpy deleted(&item, &DbElement::dbDeleted);
        // err still holds -6 from the save. Without the reset the next check could pass even if
        // remove() reported nothing.
        err = AcqError();
        item.remove(m_con, err);
        QCOMPARE(err.code(), -6);
        QCOMPARE(deleted.count(), 0);
        // The row is gone, so the element counts as removed in spite of the error. dbDeleted stays
        // silent because this call deleted no row.
        QVERIFY(item.isRemoved());
    }

    void removeDeletesRow()
    {
        Item item(m_serializer);
        AcqError err;
        item.save(m_con, err);
        QSignalSpy deleted(&item, &DbElement::dbDeleted);
        m_con->statements.clear();
        item.remove(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(writes(m_con->statements),
                 QStringList{QStringLiteral("DELETE FROM Items WHERE ID = %1;").arg(item.id)});
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM Items WHERE ID = %1").arg(item.id)).toInt(),
                 0);

        // Removed once: a second removal runs nothing.
        m_con->statements.clear();
        item.remove(m_con, err);
        QVERIFY(m_con->statements.isEmpty());
        QCOMPARE(deleted.count(), 1);
    }

    // A DELETE the server refuses (another client holds the row) leaves the element not removed: the next removal
    // runs the DELETE again instead of reporting success with the row still there.
    void failedRemoveCanBeRetried()
    {
        Item item(m_serializer);
        item.name = QStringLiteral("locked");
        AcqError err;
        item.save(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        {
            QScopedPointer<DbQuery> q(m_con->createQuery());
            // InnoDB waits 50 seconds for a row lock by default; one second lets the refused
            // DELETE fail quickly. The setting affects only the session of m_con and stays in
            // force there.
            q->execQuery(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"), QString(), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        // The FOR UPDATE lock lasts as long as its transaction. Without one, autocommit would
        // release it at once and the DELETE would succeed.
        QVERIFY(m_admin.transaction());
        QSqlQuery lock(m_admin);
        QVERIFY2(lock.exec(QStringLiteral("SELECT ID FROM Items WHERE ID = %1 FOR UPDATE").arg(item.id)),
                 qPrintable(lock.lastError().text()));

        QSignalSpy deleted(&item, &DbElement::dbDeleted);
        item.remove(m_con, err);
        // Releases the lock before the checks: a failing QVERIFY leaves the function at once and
        // would keep the row locked for whatever runs next.
        m_admin.rollback();
        QVERIFY(!err.isSuccess());
        QCOMPARE(deleted.count(), 0);
        QVERIFY(!item.isRemoved());
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM Items WHERE ID = %1").arg(item.id)).toInt(),
                 1);

        // Clears the lock error, so that the check below judges the second attempt alone.
        err = AcqError();
        m_con->statements.clear();
        item.remove(m_con, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(writes(m_con->statements),
                 QStringList{QStringLiteral("DELETE FROM Items WHERE ID = %1;").arg(item.id)});
        QCOMPARE(deleted.count(), 1);
        QVERIFY(item.isRemoved());
        QCOMPARE(adminValue(m_admin, QStringLiteral("SELECT COUNT(*) FROM Items WHERE ID = %1").arg(item.id)).toInt(),
                 0);
    }
};
AXW_TEST_CLASS(TestDbMySQLElements)

// Element states and signals, on a connection without server.
class TestDbElementStates : public QObject
{
    Q_OBJECT
private slots:
    void statements()
    {
        ItemSerializer serializer(QStringLiteral("T"));
        FakeConnection con;
        DbConnectionParams p;
        p.setType(QStringLiteral("MySQL"));
        AcqError err;
        con.open(p, false, err);
        Item item(&serializer);
        QCOMPARE(serializer.selectAllText(&con), QStringLiteral("SELECT ID, Name, Value FROM T "));
        QCOMPARE(DbElementSerializer::selectText(&con, serializer.tableDescr(), {"Name"}),
                 QStringLiteral("SELECT Name FROM T "));
        // ID is read but not written, because the server generates it.
        QCOMPARE(serializer.writeColumns(), QStringList({"Name", "Value"}));
        // The item is new, so the text is an INSERT. The columns come from the caller and need not
        // exist in the table; placeholders are numbered by their position.
        QCOMPARE(serializer.writeText(&con, &item, {"A", "B"}),
                 QStringLiteral("INSERT INTO T (A, B) VALUES (:0, :1);"));
        // The fake connection finds its rows by statement text. The values follow the select order
        // ID, Name, Value.
        con.rows.insert(QStringLiteral("SELECT"), {{3, QStringLiteral("n"), 1.0}});
        QScopedPointer<DbQuery> q(con.createQuery());
        q->execQuery(QStringLiteral("SELECT"), QString(), err);
        QVERIFY(q->next());
        // Loading turns the item into a stored one with ID 3, so the same writeText call now
        // yields an UPDATE.
        item.load(q.data(), err);
        QCOMPARE(item.id, qint64(3));
        QCOMPARE(serializer.writeText(&con, &item, {"A", "B"}),
                 QStringLiteral("UPDATE T SET A = :0, B = :1 WHERE ID = 3;"));
    }

    void modifiedSignals()
    {
        ItemSerializer serializer(QStringLiteral("T"));
        Item item(&serializer);
        QSignalSpy modified(&item, &DbElement::modified);
        QSignalSpy stateChanged(&item, &DbElement::modifyStateChanged);
        // A new element reports the change but stays New, because its first save still has to be
        // an INSERT. Hence modified is sent and modifyStateChanged is not.
        item.setModified();
        QCOMPARE(modified.count(), 1);
        QCOMPARE(stateChanged.count(), 0);
        QCOMPARE(item.storeState(), int(DbElement::New));
        QVERIFY(item.isModified());
    }

    void removingNewElements()
    {
        ItemSerializer serializer(QStringLiteral("T"));
        FakeConnection con;
        Item parent(&serializer);
        Item child(&serializer);
        parent.children.append(&child);
        QSignalSpy about(&parent, &DbElement::dbAbautToBeRemoved);
        QSignalSpy removed(&parent, &DbElement::dbRemoved);
        QSignalSpy deleted(&parent, &DbElement::dbDeleted);
        QSignalSpy childRemoved(&child, &DbElement::dbRemoved);
        AcqError err;
        // Neither element was ever stored, so nothing is prepared and dbDeleted stays silent.
        // dbRemoved is still sent for the parent and for its child, and the parent lets go of the
        // child.
        parent.remove(&con, err);
        QVERIFY(err.isSuccess());
        QVERIFY(con.prepared.isEmpty());
        QCOMPARE(about.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(childRemoved.count(), 1);
        QVERIFY(parent.children.isEmpty());
        QVERIFY(!parent.isModified());

        parent.remove(&con, err);
        QCOMPARE(removed.count(), 1);

        // A removal list gathers the elements instead of deleting them.
        Item other(&serializer);
        DbElementRemovalList list;
        other.remove(&con, &list, err);
        QCOMPARE(list.elements, QList<DbElement *>{&other});
        QVERIFY(other.isRemoved());
        QVERIFY(con.prepared.isEmpty());

        // A removed element is still modified while a child is.
        Item withChild(&serializer);
        Item modifiedChild(&serializer);
        // Removal comes first because it empties the list of children, as shown for parent above;
        // a child appended earlier would be gone before the check.
        withChild.remove(&con, err);
        withChild.children.append(&modifiedChild);
        QVERIFY(withChild.isModified());
    }
};
AXW_TEST_CLASS(TestDbElementStates)

#include "tst_dbelement.moc"
