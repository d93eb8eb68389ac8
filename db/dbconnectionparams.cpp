/*
 * Copies, changes and checks connection parameters. The setters go through setField(), which emits
 * modified() only for a real change; copying assigns the fields directly and emits nothing.
 */
#include "db/dbconnectionparams.h"

// QObject cannot be copied, so the copy starts as a new one without parent or signal connections
// and takes only the fields.
DbConnectionParams::DbConnectionParams(const DbConnectionParams &other)
    : QObject()
{
    *this = other;
}

DbConnectionParams &DbConnectionParams::operator=(const DbConnectionParams &other)
{
    if (&other == this)
        return *this;
    m_type = other.m_type;
    m_server = other.m_server;
    m_dbName = other.m_dbName;
    m_schema = other.m_schema;
    m_user = other.m_user;
    m_password = other.m_password;
    m_port = other.m_port;
    return *this;
}

namespace {
template <typename T> void setField(DbConnectionParams *params, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit params->modified();
}
} // namespace

void DbConnectionParams::setType(const QString &type)
{
    setField(this, m_type, type);
}

void DbConnectionParams::setServer(const QString &server)
{
    setField(this, m_server, server);
}

void DbConnectionParams::setDbName(const QString &dbName)
{
    setField(this, m_dbName, dbName);
}

void DbConnectionParams::setUser(const QString &user)
{
    setField(this, m_user, user);
}

void DbConnectionParams::setPassword(const QString &password)
{
    setField(this, m_password, password);
}

void DbConnectionParams::setPort(int port)
{
    setField(this, m_port, port);
}

bool DbConnectionParams::isLocal() const
{
    // An exact, case-sensitive match: "LOCALHOST" or a numeric loopback address does not count as
    // local.
    return m_server == QLatin1String("localhost");
}

bool DbConnectionParams::isValid() const
{
    // An empty password fails the check; user, database name and port are not looked at.
    return !m_type.isEmpty() && !m_server.isEmpty() && !m_password.isEmpty();
}
