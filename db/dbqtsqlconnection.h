#ifndef DBQTSQLCONNECTION_H
#define DBQTSQLCONNECTION_H

#include "db/dbconnection.h"

#include <QHash>
#include <QSqlDatabase>

// The connection on Qt SQL: one registered Qt connection per driver it has used.
class DbQtSqlConnection : public DbConnection
{
    Q_OBJECT
public:
    DbQtSqlConnection(QObject *parent, const QString &connectionName);
    ~DbQtSqlConnection() override;

    bool isOpen() const override;
    DbQuery *createQuery() override;
    QString bindPlaceholder(int index) const override;
    void close(AcqError &err) override;

    const QString &connectionName() const { return m_connectionName; }
    QSqlDatabase database() const { return m_database; }
    // The name under which the handle of a driver is registered with Qt; empty before its first use.
    QString registeredName(const QString &driver) const;

protected:
    void protOpen(DbTypeAdapter *adapter, const DbConnectionParams &params, AcqError &err) override;

private:
    QSqlDatabase m_database;
    QString m_connectionName;
    QHash<QString, QSqlDatabase> m_databasesByDriver;
};

#endif // DBQTSQLCONNECTION_H
