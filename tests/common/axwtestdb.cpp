/*
 * Serves database tests in two ways: against a real MySQL server described by environment
 * variables, and against a connection that answers from memory. The in-memory query logs each
 * prepared and executed statement in its connection, refuses those whose prefix the test listed,
 * and returns rows the test stored there. A recording variant of the Qt connection logs statements
 * and still passes them on. The item table and serializer give both kinds a small element to
 * store; their column order must agree, as values are read and bound by position.
 */
#include "tests/common/axwtestdb.h"

#include "db/dbtypeadapter.h"

#include <QHostAddress>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QStandardPaths>
#include <QTcpServer>

#include <pwd.h>
#include <unistd.h>

namespace DbTest {

ServerSettings serverSettings()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    ServerSettings s;
    QStringList missing;
    auto read = [&](const char *name) {
        const QString key = QString::fromLatin1(name);
        // A variable set to an empty text counts as missing. The names are collected rather than
        // stopping at the first, so with host and user unset, missing reads "AXW_TEST_MYSQL_HOST,
        // AXW_TEST_MYSQL_USER".
        if (!env.contains(key) || env.value(key).isEmpty())
            missing.append(key);
        return env.value(key);
    };
    s.host = read("AXW_TEST_MYSQL_HOST");
    // A text that is not a number gives port 0 and is not listed as missing.
    s.port = read("AXW_TEST_MYSQL_PORT").toInt();
    s.user = read("AXW_TEST_MYSQL_USER");
    s.password = read("AXW_TEST_MYSQL_PASSWORD");
    s.adminUser = read("AXW_TEST_MYSQL_ADMIN_USER");
    s.adminPassword = read("AXW_TEST_MYSQL_ADMIN_PASSWORD");
    s.missing = missing.join(QStringLiteral(", "));
    return s;
}

DbConnectionParams mysqlParams(const QString &dbName)
{
    const ServerSettings s = serverSettings();
    DbConnectionParams p;
    p.setType(QStringLiteral("MySQL"));
    p.setServer(s.host);
    p.setPort(s.port);
    p.setUser(s.user);
    p.setPassword(s.password);
    p.setDbName(dbName);
    return p;
}

int freePort()
{
    QTcpServer server;
    // Port 0 asks the system to pick a free one. The listener closes on return, so the caller can
    // bind the port but nothing reserves it meanwhile; a result of 0 means that listening failed.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

QString currentUser()
{
    const passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

QString mariadbProgram(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    // The search path is tried first; server programs often sit in /usr/sbin, which an ordinary
    // user's path may lack.
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return path;
}

QSqlDatabase adminDb(const QString &name, const QString &dbName)
{
    const ServerSettings s = serverSettings();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setUserName(s.adminUser);
    db.setPassword(s.adminPassword);
    db.setDatabaseName(dbName);
    // A failed open only warns, and the connection is returned all the same, so callers check
    // isOpen(). It stays registered under its name until dropAdminDb.
    if (!db.open())
        qWarning("admin connection failed: %s", qPrintable(db.lastError().text()));
    return db;
}

void dropAdminDb(QSqlDatabase &db)
{
    // The name is read first because the handle loses it below. Assigning an empty handle releases
    // this reference before removeDatabase, which warns about a connection still in use; other
    // copies and queries on it must be gone too.
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QVariant adminValue(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("admin statement failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return QVariant();
    }
    // Only the first column of the first row is returned. A statement without rows gives the same
    // invalid value as a failed one, but without the warning.
    return q.next() ? q.value(0) : QVariant();
}

namespace {
class RecordingQuery : public DbQtSqlQuery
{
public:
    explicit RecordingQuery(RecordingQtConnection *con)
        : DbQtSqlQuery(con)
        , m_con(con)
    {}

protected:
    int protPrepare(const QString &sql, QString &errorText) override
    {
        // Logged before the real prepare, so a statement the server rejects is in the list as
        // well.
        m_con->statements.append(sql);
        return DbQtSqlQuery::protPrepare(sql, errorText);
    }

private:
    RecordingQtConnection *m_con;
};

bool startsWithAny(const QString &sql, const QStringList &prefixes)
{
    for (const QString &p : prefixes) {
        if (sql.startsWith(p))
            return true;
    }
    return false;
}

class FakeQuery : public DbQuery
{
public:
    explicit FakeQuery(FakeConnection *con)
        : DbQuery(con)
        , m_con(con)
    {}

    void bindValue(int index, const QByteArray &v) override { m_binds[index] = v; }
    void bindValue(int index, const QDateTime &v) override { m_binds[index] = v; }
    void bindValue(int index, const QString &v) override { m_binds[index] = v; }
    void bindValue(int index, bool v) override { m_binds[index] = v; }
    void bindValue(int index, double v) override { m_binds[index] = v; }
    void bindValue(int index, int v) override { m_binds[index] = v; }
    void bindValue(int index, qint64 v) override { m_binds[index] = v; }

    void value(int c, QByteArray *r, bool *n) override { *r = cell(c, n).toByteArray(); }
    void value(int c, QDateTime *r, bool *n) override { *r = cell(c, n).toDateTime(); }
    void value(int c, QString *r, bool *n) override { *r = cell(c, n).toString(); }
    void value(int c, bool *r, bool *n) override { *r = cell(c, n).toBool(); }
    void value(int c, double *r, bool *n) override { *r = cell(c, n).toDouble(); }
    void value(int c, int *r, bool *n) override { *r = cell(c, n).toInt(); }
    void value(int c, qint64 *r, bool *n) override { *r = cell(c, n).toLongLong(); }

    bool lastInsertId(qint64 *id) override
    {
        *id = 0;
        // No id is ever supplied, so ItemSerializer::afterWrite reports its "no id" error for a
        // new item written through this query.
        return false;
    }
    // The row index starts at -1, so the first call moves to row 0. With two rows the calls return
    // true, true, false.
    bool next() override { return ++m_row < m_rows.size(); }
    int rowsAffected() override { return 1; }

protected:
    int protPrepare(const QString &sql, QString &errorText) override
    {
        m_con->prepared.append(sql);
        m_sql = sql;
        // The count limits the refusals: with 2, the first two matching prepares fail and the
        // third succeeds. Refused statements are still logged above.
        if (startsWithAny(sql, m_con->failPrepare) && m_con->failPrepareCount > 0) {
            --m_con->failPrepareCount;
            errorText = QStringLiteral("prepare refused");
            return m_con->failPrepareCode;
        }
        return 0;
    }
    int protExec(QString &errorText) override
    {
        m_con->executed.append(m_sql);
        // Unlike the prepare count, a negative value here refuses matching statements without end,
        // because only positive counts are decremented; 0 refuses none.
        if (startsWithAny(m_sql, m_con->failExec) && m_con->failExecCount != 0) {
            if (m_con->failExecCount > 0)
                --m_con->failExecCount;
            errorText = QStringLiteral("execution refused");
            return m_con->failExecCode;
        }
        m_rows.clear();
        m_row = -1;
        // The keys are statement prefixes. The loop does not stop at a match, so when several fit,
        // the last in iteration order supplies the rows; with no match the result is empty.
        for (auto it = m_con->rows.constBegin(); it != m_con->rows.constEnd(); ++it) {
            if (m_sql.startsWith(it.key()))
                m_rows = it.value();
        }
        return 0;
    }
    int protFinish(QString &) override
    {
        m_rows.clear();
        m_row = -1;
        return 0;
    }

private:
    QVariant cell(int column, bool *isNull)
    {
        // Reading before next(), past the last row or beyond a row's length gives an invalid
        // value, which counts as NULL and converts to the type's default, such as 0 or an empty
        // text.
        const QVariant v = (m_row >= 0 && m_row < m_rows.size()) ? m_rows.at(m_row).value(column) : QVariant();
        if (isNull)
            *isNull = v.isNull();
        return v;
    }

    FakeConnection *m_con;
    QString m_sql;
    QMap<int, QVariant> m_binds;
    QList<QVariantList> m_rows;
    int m_row = -1;
};
} // namespace

DbQuery *RecordingQtConnection::createQuery()
{
    return new RecordingQuery(this);
}

FakeConnection::FakeConnection()
    : DbConnection(nullptr)
{}

DbQuery *FakeConnection::createQuery()
{
    return new FakeQuery(this);
}

void FakeConnection::protOpen(DbTypeAdapter *, const DbConnectionParams &, AcqError &err)
{
    // Counts attempts, so refused opens are included.
    ++opens;
    if (failOpen) {
        err = AcqError(-4, QStringLiteral("refused"), QStringLiteral("db"));
        return;
    }
    m_open = true;
}

void ItemTable::init()
{
    // ID, Name, Value is the order in which loadValues reads the columns; change both together.
    addColumn(QStringLiteral("ID"), DbDataType(DbDataType::AutoId), false, QString(), QStringLiteral("PRIMARY KEY"),
              false);
    addColumn(QStringLiteral("Name"), DbDataType(DbDataType::BoundedText, 200));
    addColumn(QStringLiteral("Value"), DbDataType(DbDataType::Double));
}

ItemSerializer::ItemSerializer(const QString &tableName)
    : m_table(new ItemTable(tableName))
{
    m_table->init();
}

ItemSerializer::~ItemSerializer()
{
    delete m_table;
}

QString ItemSerializer::whereText(DbConnection *, DbElement *element) const
{
    return QStringLiteral("WHERE ID = %1").arg(static_cast<Item *>(element)->id);
}

void ItemSerializer::loadValues(DbQuery *query, DbElement *element, int &column, AcqError &) const
{
    auto *item = static_cast<Item *>(element);
    // The column counter is the caller's and moves on by three, so further values can be read
    // after the item. A NULL Value becomes NaN, which keeps it distinct from a stored 0.
    item->id = query->valueInt64(column++);
    query->value(column++, &item->name);
    bool isNull = false;
    query->value(column++, &item->value, &isNull);
    if (isNull)
        item->value = std::nan("");
}

void ItemSerializer::bindValues(DbQuery *query, DbElement *element, int &index, AcqError &) const
{
    auto *item = static_cast<Item *>(element);
    // The ID is not bound: a new row gets it from the database, and for an existing one whereText
    // writes it into the condition.
    query->bindValue(index++, item->name);
    query->bindValue(index++, item->value);
}

void ItemSerializer::afterWrite(DbQuery *query, DbElement *element, AcqError &err) const
{
    auto *item = static_cast<Item *>(element);
    // Only a new item takes over the generated id; an updated one keeps its own. The store state
    // must therefore still be New when this runs.
    if (item->storeState() != DbElement::New)
        return;
    if (!query->lastInsertId(&item->id))
        err = AcqError(-1, QStringLiteral("no id"), QString());
}

} // namespace DbTest
