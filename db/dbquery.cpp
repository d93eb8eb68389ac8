#include "db/dbquery.h"

#include "db/dbconnection.h"

DbQuery::DbQuery(DbConnection *connection)
    : QObject(connection)
    , m_connection(connection)
{}

DbQuery::~DbQuery() = default;

int DbQuery::protRetryPrepare(QString &errorText)
{
    return protPrepare(m_sql, errorText);
}

bool DbQuery::reconnect()
{
    if (!m_retryOnReconnect || !m_connection)
        return false;
    AcqError reopenErr;
    m_connection->reopen(reopenErr);
    return reopenErr.isSuccess();
}

void DbQuery::prepare(const QString &sql, AcqError &err)
{
    m_sql = sql;
    QString text;
    int code = protPrepare(sql, text);
    if (code != 0 && reconnect()) {
        QString retryText;
        const int retryCode = protPrepare(sql, retryText);
        if (retryCode == 0)
            code = 0;
        else
            text = retryText;
    }
    if (code != 0)
        err = AcqError(
            code, tr("Cannot prepare operation '%1'! Database error: %2. Query: %3").arg(m_operationName, text, sql),
            QString());
}

void DbQuery::exec(AcqError &err)
{
    QString text;
    int code = protExec(text);
    if (code != 0 && reconnect()) {
        // The statement was prepared on the lost connection: prepare it anew before running it again.
        QString retryText;
        int retryCode = protRetryPrepare(retryText);
        if (retryCode == 0)
            retryCode = protExec(retryText);
        if (retryCode == 0)
            code = 0;
        else
            text = retryText;
    }
    if (code != 0)
        err = AcqError(code, tr("Cannot execute operation '%1'! Database error: %2").arg(m_operationName, text),
                       QString());
}

void DbQuery::execQuery(const QString &sql, const QString &operationName, AcqError &err)
{
    m_operationName = operationName;
    prepare(sql, err);
    if (err.isSuccess())
        exec(err);
}

void DbQuery::finish(AcqError &err)
{
    QString text;
    const int code = protFinish(text);
    if (code != 0)
        err = AcqError(code, tr("Cannot finish operation '%1'! Database error: %2").arg(m_operationName, text),
                       QString());
}
