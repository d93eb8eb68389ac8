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

bool DbQuery::isReadOnlyStatement(const QString &sql)
{
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return head == QLatin1String("SELECT") || head == QLatin1String("SHOW");
}

bool DbQuery::reconnect(int code, bool executed)
{
    if (!m_connection || !m_connection->isConnectionLost(code))
        return false;
    // Whether or not this statement runs again, the connection is not to be used as it is any more.
    m_connection->setLost();
    if (!m_retryOnReconnect)
        return false;
    // A new connection has lost the locks and settings of the old one; and a statement that reached the server
    // may have been carried out there, so only a read runs again.
    if (m_connection->hasSessionState() || (executed && !isReadOnlyStatement(m_sql)))
        return false;
    AcqError reopenErr;
    m_connection->reopen(reopenErr);
    return reopenErr.isSuccess();
}

QString DbQuery::failureText(const QString &driverText) const
{
    if (!driverText.isEmpty())
        return driverText;
    if (m_connection && !m_connection->isOpen())
        return tr("the connection to the database server is lost");
    return tr("the database driver gave no reason");
}

void DbQuery::prepare(const QString &sql, AcqError &err)
{
    m_sql = sql;
    // An earlier statement lost the connection: open it again first. Nothing of this statement has reached the
    // server yet, so this cannot change any outcome.
    if (m_connection && m_connection->isLost() && m_retryOnReconnect && !m_connection->hasSessionState()) {
        AcqError reopenErr;
        m_connection->reopen(reopenErr);
        if (!reopenErr.isSuccess()) {
            err.keepFirst(AcqError(reopenErr.code(),
                                   tr("Cannot prepare operation '%1'! The connection to the database server is lost: "
                                      "%2")
                                       .arg(m_operationName, reopenErr.text()),
                                   QString()));
            return;
        }
    }
    QString text;
    int code = protPrepare(sql, text);
    if (code != 0 && reconnect(code, false)) {
        QString retryText;
        const int retryCode = protPrepare(sql, retryText);
        if (retryCode == 0)
            code = 0;
        else
            text = retryText;
    }
    if (code != 0)
        err.keepFirst(AcqError(code,
                               tr("Cannot prepare operation '%1'! Database error: %2. Query: %3")
                                   .arg(m_operationName, failureText(text), sql),
                               QString()));
}

void DbQuery::exec(AcqError &err)
{
    QString text;
    int code = protExec(text);
    if (code != 0 && reconnect(code, true)) {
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
        err.keepFirst(AcqError(
            code, tr("Cannot execute operation '%1'! Database error: %2").arg(m_operationName, failureText(text)),
            QString()));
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
        err.keepFirst(AcqError(
            code, tr("Cannot finish operation '%1'! Database error: %2").arg(m_operationName, failureText(text)),
            QString()));
}
