#ifndef DBQUERY_H
#define DBQUERY_H

#include "acq/core/acqerror.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class DbConnection;

// One statement on a connection: failures become error values. A statement that failed because the connection
// was lost is tried once more after reopening it, but only where that cannot change the outcome: never while the
// connection holds session state (a named lock, a transaction), and an execute only for a statement that reads.
// A connection found lost and not reopened then (a write, or the server still down) is reopened by the next
// statement's prepare, before anything of it reaches the server.
// A query belongs to the thread of its connection (a Qt SQL connection must be used from the thread that opened
// it) and lives for one statement: made by DbConnection::createQuery, deleted by the caller.
//
// A backend (DbQtSqlQuery) implements the virtuals below. All of them are called in the connection's thread with
// no lock held; none may reopen the connection (the base does that, and only between two driver calls).
// - bindValue: placeholder index (the connection's bindPlaceholder(index) in the text) -> value, kept for the
//   next protExec and again by protRetryPrepare; a later bind of the same index replaces the value.
// - value: the current row's column converted to the type; *isNull (when given) tells a NULL, which converts to
//   the type's default. Valid only after next() answered true.
// - lastInsertId: the id the last executed INSERT generated (or a result row of the dialect's
//   insertReturningText); false when there is none. May run the dialect's lastInsertIdQuery on the connection.
// - protPrepare / protExec / protFinish: 0 on success, else the backend's nonzero error code with its text in
//   errorText. They never touch an AcqError: prepare, exec and finish turn the code into one, first error wins.
// - next: moves to the next result row; false past the last one or without a result.
class DbQuery : public QObject
{
    Q_OBJECT
public:
    explicit DbQuery(DbConnection *connection);
    ~DbQuery() override;

    virtual void bindValue(int index, const QByteArray &value) = 0;
    virtual void bindValue(int index, const QDateTime &value) = 0;
    virtual void bindValue(int index, const QString &value) = 0;
    virtual void bindValue(int index, bool value) = 0;
    virtual void bindValue(int index, double value) = 0;
    virtual void bindValue(int index, int value) = 0;
    virtual void bindValue(int index, qint64 value) = 0;

    virtual void value(int column, QByteArray *result, bool *isNull = nullptr) = 0;
    virtual void value(int column, QDateTime *result, bool *isNull = nullptr) = 0;
    virtual void value(int column, QString *result, bool *isNull = nullptr) = 0;
    virtual void value(int column, bool *result, bool *isNull = nullptr) = 0;
    virtual void value(int column, double *result, bool *isNull = nullptr) = 0;
    virtual void value(int column, int *result, bool *isNull = nullptr) = 0;
    virtual void value(int column, qint64 *result, bool *isNull = nullptr) = 0;

    virtual bool lastInsertId(qint64 *id) = 0;

protected:
    // 0 on success, else the backend's error code with its text.
    virtual int protPrepare(const QString &sql, QString &errorText) = 0;
    virtual int protExec(QString &errorText) = 0;

public:
    virtual bool next() = 0;

protected:
    virtual int protFinish(QString &errorText) = 0;

public:
    // Rows changed by the last executed statement; -1 when the backend cannot tell.
    virtual int rowsAffected() = 0;

protected:
    // After a reconnect: prepare the last statement again on the new connection and bind the values bound so far.
    virtual int protRetryPrepare(QString &errorText);

public:
    DbConnection *connection() const { return m_connection; }
    bool retryOnReconnect() const { return m_retryOnReconnect; }
    void setRetryOnReconnect(bool retry) { m_retryOnReconnect = retry; }
    const QString &operationName() const { return m_operationName; }
    void setOperationName(const QString &name) { m_operationName = name; }
    const QString &sql() const { return m_sql; }

    // A failure is recorded in err only when err holds no error yet: the first error wins. execQuery skips the
    // execution whenever err holds an error after the prepare, also one passed in.
    void prepare(const QString &sql, AcqError &err);
    void exec(AcqError &err);
    void execQuery(const QString &sql, const QString &operationName, AcqError &err);
    void finish(AcqError &err);

    // True for a statement that only reads (SELECT, SHOW): running it again after a lost connection is harmless.
    static bool isReadOnlyStatement(const QString &sql);

    qint64 valueInt64(int column) { return valueOf<qint64>(column); }
    QDateTime valueDateTime(int column) { return valueOf<QDateTime>(column); }
    int valueInt(int column) { return valueOf<int>(column); }
    QString valueString(int column) { return valueOf<QString>(column); }

private:
    template <typename T> T valueOf(int column)
    {
        T v{};
        value(column, &v);
        return v;
    }
    bool reconnect(int code, bool executed);
    // The driver's text, or what it means when the driver gave none.
    QString failureText(const QString &driverText) const;

    DbConnection *m_connection;
    bool m_retryOnReconnect = true;
    QString m_operationName;
    QString m_sql;
};

#endif // DBQUERY_H
