#ifndef AXWTESTDB_H
#define AXWTESTDB_H

#include "db/dbconnection.h"
#include "db/dbconnectionparams.h"
#include "db/dbelement.h"
#include "db/dbelementserializer.h"
#include "db/dbqtsqlconnection.h"
#include "db/dbqtsqlquery.h"
#include "db/dbquery.h"
#include "db/dbtabledescr.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <functional>

namespace DbTest {

// Settings of the private test server (scripts/testdb.sh); empty when they are not set.
struct ServerSettings
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString adminUser;
    QString adminPassword;
    QString missing; // names of the variables that are not set
};
ServerSettings serverSettings();

// Parameters of the test user for the database.
DbConnectionParams mysqlParams(const QString &dbName);

// A TCP port on the loopback interface that nobody listens on now; 0 when none was found.
int freePort();
// The name of the user this process runs as (a server started by a test runs as that user).
QString currentUser();
// A MariaDB program from the Debian packages, or an empty string.
QString mariadbProgram(const QString &name);

// A plain Qt connection as the administrator ("another client"), registered under the name.
QSqlDatabase adminDb(const QString &name, const QString &dbName = QString());
void dropAdminDb(QSqlDatabase &db);

// Runs one statement as the administrator; the first column of the first row, or an invalid value.
QVariant adminValue(QSqlDatabase &db, const QString &sql);

// The statements a connection prepared, in order.
class RecordingQtConnection : public DbQtSqlConnection
{
public:
    explicit RecordingQtConnection(const QString &name)
        : DbQtSqlConnection(nullptr, name)
    {}
    DbQuery *createQuery() override;
    QStringList statements;
};

// A connection without server: records statements and answers with rows set by statement prefix.
class FakeConnection : public DbConnection
{
public:
    FakeConnection();
    bool isOpen() const override { return m_open; }
    DbQuery *createQuery() override;
    QString bindPlaceholder(int index) const override { return QStringLiteral(":%1").arg(index); }
    void close(AcqError &) override { m_open = false; }

    QStringList prepared;
    QStringList executed;
    QMap<QString, QList<QVariantList>> rows; // statement prefix -> result rows
    QStringList failExec;                    // statement prefixes whose execution fails
    QStringList failPrepare;                 // statement prefixes whose prepare fails
    int failPrepareCount = 1;                // how many prepares of those fail
    int failPrepareCode = 2006;              // the driver's code of a failed prepare (2006: server gone away)
    int failExecCode = 1146;                 // the driver's code of a failed execution
    int failExecCount = -1;                  // how many executions of those fail (-1: all)
    int opens = 0;
    bool failOpen = false;

protected:
    void protOpen(DbTypeAdapter *adapter, const DbConnectionParams &params, AcqError &err) override;

private:
    bool m_open = false;
};

// A small element: generated id, a name and a double value.
class ItemTable : public DbTableDescr
{
public:
    explicit ItemTable(const QString &name)
        : m_name(name)
    {}
    QString name() const override { return m_name; }
    void init() override;

private:
    QString m_name;
};

class ItemSerializer : public DbElementSerializer
{
public:
    explicit ItemSerializer(const QString &tableName);
    ~ItemSerializer() override;
    DbTableDescr *tableDescr() const override { return m_table; }
    QString whereText(DbConnection *con, DbElement *element) const override;
    void loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const override;
    void bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const override;
    void afterWrite(DbQuery *query, DbElement *element, AcqError &err) const override;

private:
    ItemTable *m_table;
};

class Item : public DbElement
{
    Q_OBJECT
public:
    explicit Item(ItemSerializer *serializer)
        : m_serializer(serializer)
    {}
    DbElementSerializer *serializer() const override { return m_serializer; }

    qint64 id = 0;
    QString name;
    double value = 0;

private:
    ItemSerializer *m_serializer;
};

} // namespace DbTest

// Fails the test (never skips) when the test server is not configured or cannot be reached.
#define DBTEST_REQUIRE_SERVER()                                                                                        \
    do {                                                                                                               \
        const DbTest::ServerSettings s_ = DbTest::serverSettings();                                                    \
        if (!s_.missing.isEmpty())                                                                                     \
            QFAIL(qPrintable(QStringLiteral("The test MariaDB server is not configured (missing %1); run the tests "   \
                                            "through scripts/test or source scripts/testdb.sh and call testdb_start")  \
                                 .arg(s_.missing)));                                                                   \
    } while (0)

#endif // AXWTESTDB_H
