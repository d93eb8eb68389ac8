/*
 * Runs one statement at a time through QSqlQuery and turns Qt's results into the codes and values
 * DbQuery expects. Bound values go both to the driver and to m_bound, so that after a reconnect
 * protRetryPrepare can bind them again to a freshly prepared statement. The order is prepare,
 * bind, execute, then read rows, since preparing drops earlier bindings.
 */
#include "db/dbqtsqlquery.h"

#include "db/dbqtsqlconnection.h"
#include "db/dbtypeadapter.h"

#include <QSqlError>

#include <cmath>

DbQtSqlQuery::DbQtSqlQuery(DbQtSqlConnection *connection)
    : DbQuery(connection)
    , m_qtConnection(connection)
    , m_sqlQuery(connection->database())
{
    m_sqlQuery.setForwardOnly(true);
}

void DbQtSqlQuery::bind(int index, const QVariant &value)
{
    // Kept for protRetryPrepare; binding the same index again replaces the stored value.
    m_bound.insert(index, value);
    m_sqlQuery.bindValue(index, value, QSql::In);
}

void DbQtSqlQuery::bindValue(int index, const QByteArray &value)
{
    bind(index, QVariant(value));
}

void DbQtSqlQuery::bindValue(int index, const QDateTime &value)
{
    bind(index, QVariant(value));
}

void DbQtSqlQuery::bindValue(int index, const QString &value)
{
    bind(index, QVariant(value));
}

void DbQtSqlQuery::bindValue(int index, bool value)
{
    bind(index, QVariant(value));
}

void DbQtSqlQuery::bindValue(int index, double value)
{
    // Full precision; infinity and NaN have no SQL value and are stored as NULL.
    if (std::isfinite(value))
        bind(index, QVariant(value));
    else
        bind(index, QVariant(QVariant::Double));
}

void DbQtSqlQuery::bindValue(int index, int value)
{
    bind(index, QVariant(value));
}

void DbQtSqlQuery::bindValue(int index, qint64 value)
{
    bind(index, QVariant(value));
}

QVariant DbQtSqlQuery::fetch(int column, bool *isNull)
{
    // A column that does not exist or a missing row gives an invalid QVariant, which counts as
    // null too; the callers' conversions then yield 0, false or an empty value.
    const QVariant v = m_sqlQuery.value(column);
    if (isNull)
        *isNull = v.isNull();
    return v;
}

void DbQtSqlQuery::value(int column, QByteArray *result, bool *isNull)
{
    *result = fetch(column, isNull).toByteArray();
}

void DbQtSqlQuery::value(int column, QDateTime *result, bool *isNull)
{
    *result = fetch(column, isNull).toDateTime();
}

void DbQtSqlQuery::value(int column, QString *result, bool *isNull)
{
    *result = fetch(column, isNull).toString();
}

void DbQtSqlQuery::value(int column, bool *result, bool *isNull)
{
    *result = fetch(column, isNull).toBool();
}

void DbQtSqlQuery::value(int column, double *result, bool *isNull)
{
    *result = fetch(column, isNull).toDouble();
}

void DbQtSqlQuery::value(int column, int *result, bool *isNull)
{
    *result = fetch(column, isNull).toInt();
}

void DbQtSqlQuery::value(int column, qint64 *result, bool *isNull)
{
    *result = fetch(column, isNull).toLongLong();
}

bool DbQtSqlQuery::lastInsertId(qint64 *id)
{
    *id = 0;
    // An INSERT built with insertReturningText yields the id as a result row, so that source comes
    // first.
    if (m_sqlQuery.next()) {
        *id = m_sqlQuery.value(0).toLongLong();
        return true;
    }
    // The driver forgets the id once the query is finished: read it first.
    const qint64 driverId = m_sqlQuery.lastInsertId().toLongLong();
    m_sqlQuery.finish();
    if (driverId != 0) {
        *id = driverId;
        return true;
    }
    // Last resort: ask the server with the dialect's own query. It runs on m_sqlQuery and so
    // replaces the INSERT prepared there.
    DbTypeAdapter *adapter = m_qtConnection->typeAdapter();
    const QString sql = adapter ? adapter->lastInsertIdQuery() : QString();
    if (sql.isEmpty() || !m_sqlQuery.exec(sql) || !m_sqlQuery.next())
        return false;
    *id = m_sqlQuery.value(0).toLongLong();
    return true;
}

bool DbQtSqlQuery::next()
{
    return m_sqlQuery.next();
}

// Read this before finish or lastInsertId, which may finish the query: Qt answers -1 once it is
// inactive.
int DbQtSqlQuery::rowsAffected()
{
    return m_sqlQuery.numRowsAffected();
}

int DbQtSqlQuery::errorCode(QString &errorText) const
{
    const QSqlError error = m_sqlQuery.lastError();
    errorText = error.databaseText();
    if (errorText.isEmpty())
        errorText = error.driverText();
    // A zero, empty or non-numeric native code becomes -1, because the callers take 0 for success:
    // 1205 stays 1205, an empty code gives -1.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && code != 0 ? code : -1;
}

int DbQtSqlQuery::protPrepare(const QString &sql, QString &errorText)
{
    // A new statement on the connection's current handle, which is a new one after a reconnect.
    m_bound.clear();
    m_sqlQuery = QSqlQuery(m_qtConnection->database());
    // The setting belonged to the replaced query object, so it has to be made again, before
    // execution.
    m_sqlQuery.setForwardOnly(true);
    if (m_sqlQuery.prepare(sql))
        return 0;
    return errorCode(errorText);
}

int DbQtSqlQuery::protRetryPrepare(QString &errorText)
{
    // A copy, because protPrepare clears m_bound and bind fills it again during the loop.
    const QMap<int, QVariant> bound = m_bound;
    const int code = protPrepare(sql(), errorText);
    if (code == 0) {
        for (auto it = bound.constBegin(); it != bound.constEnd(); ++it)
            bind(it.key(), it.value());
    }
    return code;
}

int DbQtSqlQuery::protExec(QString &errorText)
{
    if (m_sqlQuery.exec())
        return 0;
    return errorCode(errorText);
}

int DbQtSqlQuery::protFinish(QString &errorText)
{
    Q_UNUSED(errorText)
    m_sqlQuery.finish();
    return 0;
}
