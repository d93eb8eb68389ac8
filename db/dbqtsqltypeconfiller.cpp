#include "db/dbqtsqltypeconfiller.h"

#include "db/dbconnectionparams.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// How long an open waits for the server, in seconds.
constexpr int connectTimeoutSeconds = 3;

class DbQtSqlTypeConFillerMySQL final : public DbQtSqlTypeConFiller
{
public:
    QString driverName() const override;
    void fill(QSqlDatabase &db, const DbConnectionParams &params) const override;
    void prepareSession(QSqlDatabase &db) const override;
};

class DbQtSqlTypeConFillerMSSQL final : public DbQtSqlTypeConFiller
{
public:
    QString driverName() const override;
    void fill(QSqlDatabase &db, const DbConnectionParams &params) const override;
};

// The host form on the PostgreSQL driver.
class DbQtSqlTypeConFillerPSQL final : public DbQtSqlTypeConFiller
{
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    void fill(QSqlDatabase &db, const DbConnectionParams &params) const override { fillHost(db, params); }
};
} // namespace

DbQtSqlTypeConFiller::~DbQtSqlTypeConFiller() = default;

void DbQtSqlTypeConFiller::prepareSession(QSqlDatabase &db) const
{
    Q_UNUSED(db)
}

void DbQtSqlTypeConFiller::fillHost(QSqlDatabase &db, const DbConnectionParams &params)
{
    db.setHostName(params.server());
    db.setDatabaseName(params.dbName());
    db.setPort(params.port());
    db.setUserName(params.user());
    db.setPassword(params.password());
}

QString DbQtSqlTypeConFillerMySQL::driverName() const
{
    return QStringLiteral("QMYSQL");
}

void DbQtSqlTypeConFillerMySQL::fill(QSqlDatabase &db, const DbConnectionParams &params) const
{
    fillHost(db, params);
    // Affected rows count the rows an UPDATE matched, also those it left as they were. A server that takes the
    // connection but never greets fails the open after the timeout instead of holding it for good.
    db.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS;MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(connectTimeoutSeconds));
}

void DbQtSqlTypeConFillerMySQL::prepareSession(QSqlDatabase &db) const
{
    // The driver picks 3-byte utf8 with the MariaDB client library: ask for the full character set. A server
    // without it keeps utf8, and its tables then refuse what they cannot store (DbTypeAdapter).
    QSqlQuery query(db);
    query.exec(QStringLiteral("SET NAMES utf8mb4"));
}

QString DbQtSqlTypeConFillerMSSQL::driverName() const
{
    return QStringLiteral("QODBC");
}

namespace {
// A value of an ODBC connection string: braced (with '}' doubled) when it could end the value or the attribute.
QString odbcValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')) &&
        value.trimmed() == value)
        return value;
    QString inner = value;
    inner.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}
} // namespace

void DbQtSqlTypeConFillerMSSQL::fill(QSqlDatabase &db, const DbConnectionParams &params) const
{
    QString connection = QStringLiteral("Driver={%1}; Server=%2; CharSet=UTF8; Database=%3")
                             .arg(QStringLiteral("SQL Server"), odbcValue(params.server()), odbcValue(params.dbName()));
    if (params.user().isEmpty())
        connection += QStringLiteral(";Trusted_Connection=yes");
    db.setDatabaseName(connection);
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_CONNECTION_TIMEOUT=%1;SQL_ATTR_LOGIN_TIMEOUT=%1").arg(connectTimeoutSeconds));
    db.setUserName(params.user());
    db.setPassword(params.password());
}

DbQtSqlTypeConFiller *DbQtSqlTypeConFiller::mysql()
{
    static DbQtSqlTypeConFillerMySQL filler;
    return &filler;
}

DbQtSqlTypeConFiller *DbQtSqlTypeConFiller::mssql()
{
    static DbQtSqlTypeConFillerMSSQL filler;
    return &filler;
}

DbQtSqlTypeConFiller *DbQtSqlTypeConFiller::psql()
{
    static DbQtSqlTypeConFillerPSQL filler;
    return &filler;
}
