/*
 * Carries the settings of one connection as plain values, with a signal for edits made through the
 * setters. The schema can be read but has no setter: DbConnection fills in the dialect's default.
 */
#ifndef DBCONNECTIONPARAMS_H
#define DBCONNECTIONPARAMS_H

#include <QObject>
#include <QString>

// What a connection needs to reach its database.
class DbConnectionParams : public QObject
{
    Q_OBJECT
public:
    DbConnectionParams() = default;
    DbConnectionParams(const DbConnectionParams &other);
    DbConnectionParams &operator=(const DbConnectionParams &other);

    const QString &type() const { return m_type; }
    const QString &server() const { return m_server; }
    const QString &dbName() const { return m_dbName; }
    const QString &schema() const { return m_schema; }
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }
    int port() const { return m_port; }

    void setType(const QString &type);
    void setServer(const QString &server);
    void setDbName(const QString &dbName);
    void setUser(const QString &user);
    void setPassword(const QString &password);
    void setPort(int port);

    bool isLocal() const;
    bool isValid() const;

signals:
    // Emitted after the new value is stored, so a directly connected slot already reads it.
    void modified();

private:
    // DbConnection sets m_schema, and m_dbName for the service database, on its own copies without
    // emitting modified().
    friend class DbConnection;

    QString m_type;
    QString m_server;
    QString m_dbName;
    QString m_schema;
    QString m_user;
    QString m_password;
    int m_port = 0;
};

#endif // DBCONNECTIONPARAMS_H
