#ifndef DBQTSQLTYPECONFILLER_H
#define DBQTSQLTYPECONFILLER_H

#include <QList>
#include <QString>

class DbConnectionParams;
class DbTypeAdapter;
class QSqlDatabase;

// Maps a dialect to its Qt SQL driver and writes the connection settings into a database handle.
class DbQtSqlTypeConFiller
{
public:
    virtual ~DbQtSqlTypeConFiller();

    virtual DbTypeAdapter *adapter() const = 0;
    virtual QString driverName() const = 0;
    virtual void fill(QSqlDatabase &db, const DbConnectionParams &params) const = 0;
    // Right after the handle opened, in the connection's thread: settings of the new session (the default: none).
    virtual void prepareSession(QSqlDatabase &db) const;

    static DbQtSqlTypeConFiller *mysql();
    static DbQtSqlTypeConFiller *mssql();
    static DbQtSqlTypeConFiller *psql();
    // All fillers: mysql, mssql, psql.
    static const QList<DbQtSqlTypeConFiller *> &list();

protected:
    // Host, database, port, user and password.
    static void fillHost(QSqlDatabase &db, const DbConnectionParams &params);
};

#endif // DBQTSQLTYPECONFILLER_H
