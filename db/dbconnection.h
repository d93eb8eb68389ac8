#ifndef DBCONNECTION_H
#define DBCONNECTION_H

#include "acq/core/acqerror.h"
#include "db/dbconnectionparams.h"

#include <QObject>

class DbQuery;
class DbTypeAdapter;

// A connection to one database: picks the dialect by the parameters' type key, opens the database and creates
// the database and its schema when they are missing (asking the dialect's dbExistsQuery / schemaExistsQuery).
//
// A backend (DbQtSqlConnection) implements the virtuals. All are called in the connection's thread (a connection
// and its queries stay in the thread that opened it) and take no lock:
// - isOpen: the backend connection is open now; asked by open() before it reopens.
// - createQuery: a new query of this connection, owned (and deleted) by the caller.
// - bindPlaceholder: the text that stands for placeholder number index in a statement (":0" on Qt SQL); the
//   dialects build their statements with it.
// - close: closes the backend connection; an error is reported in err but open() and reopen() drop it.
// - protOpen, protAdapters: below.
class DbConnection : public QObject
{
    Q_OBJECT
public:
    explicit DbConnection(QObject *parent = nullptr);
    ~DbConnection() override;

    virtual bool isOpen() const = 0;
    virtual DbQuery *createQuery() = 0;
    virtual QString bindPlaceholder(int index) const = 0;

protected:
    // Opens the backend connection for params with the dialect open() chose. Called by open() (again for the
    // server's service database when the database has to be checked or created, so more than once per open),
    // and through open() by reopen() and a query's retry, in the connection's thread. Must not call open() or
    // reopen().
    virtual void protOpen(DbTypeAdapter *adapter, const DbConnectionParams &params, AcqError &err) = 0;
    // The dialects this connection accepts, looked up by open() in this order; the default is adapters().
    // Called in the connection's thread; must answer at once.
    virtual QList<DbTypeAdapter *> protAdapters() const;

public:
    virtual void close(AcqError &err) = 0;

    void open(const DbConnectionParams &params, bool createIfMissing, AcqError &err);
    void reopen(AcqError &err);

    // The backend's error code says the connection to the server is gone (asks the dialect).
    bool isConnectionLost(int code) const;
    // Session state that a reconnect would silently drop (named locks, transactions): counted up when taken,
    // down when released; a new or reopened connection holds none. Queries do not reconnect while it is held.
    void beginSessionState() { ++m_sessionState; }
    void endSessionState()
    {
        if (m_sessionState > 0)
            --m_sessionState;
    }
    bool hasSessionState() const { return m_sessionState > 0; }
    // A statement found the connection to the server lost (DbQuery sets it); a successful open clears it. While it
    // is set, the next statement opens the connection again before it runs (unless session state is held).
    bool isLost() const { return m_lost; }
    void setLost() { m_lost = true; }

    QString fullTableName(const QString &tableName) const;
    DbTypeAdapter *typeAdapter() const { return m_adapter; }
    const DbConnectionParams &params() const { return m_params; }
    bool createIfMissing() const { return m_createIfMissing; }

    // The dialects a connection accepts, in the order they are looked up.
    static QList<DbTypeAdapter *> adapters();

private:
    void ensureDatabase(const DbConnectionParams &params, bool createIfMissing, AcqError &err);
    void ensureSchema(bool createIfMissing, AcqError &err);

    DbTypeAdapter *m_adapter = nullptr;
    DbConnectionParams m_params;
    bool m_createIfMissing = false;
    int m_sessionState = 0;
    bool m_lost = false;
};

#endif // DBCONNECTION_H
