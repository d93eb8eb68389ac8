#ifndef DBQTSQLTYPECONFILLER_H
#define DBQTSQLTYPECONFILLER_H

#include <QString>

class DbConnectionParams;
class QSqlDatabase;

// A dialect's Qt SQL driver and the connection settings it writes into a database handle (paired with its
// adapter in DbDialect::all()).
class DbQtSqlTypeConFiller
{
public:
    virtual ~DbQtSqlTypeConFiller();

    virtual QString driverName() const = 0;
    virtual void fill(QSqlDatabase &db, const DbConnectionParams &params) const = 0;
    // Right after the handle opened, in the connection's thread: settings of the new session (the default: none).
    virtual void prepareSession(QSqlDatabase &db) const;

    static DbQtSqlTypeConFiller *mysql();
    static DbQtSqlTypeConFiller *mssql();
    static DbQtSqlTypeConFiller *psql();

protected:
    // Host, database, port, user and password.
    static void fillHost(QSqlDatabase &db, const DbConnectionParams &params);
};

#endif // DBQTSQLTYPECONFILLER_H
