#ifndef DBDIALECT_H
#define DBDIALECT_H

#include <QList>

class DbQtSqlTypeConFiller;
class DbTypeAdapter;

// One database dialect of the layer: its statements and catalogue (a shared adapter), the Qt SQL driver and
// settings a connection to it uses, and whether a connection accepts its type key at all (a dialect can be
// there for its statements only). The table is fixed at build time; a new dialect is one row in dbdialect.cpp.
struct DbDialect
{
    DbTypeAdapter *adapter;
    DbQtSqlTypeConFiller *qtSql;
    bool opensConnections;

    // Every dialect, in the order connections look them up.
    static const QList<DbDialect> &all();
    // The row of adapter; null for an adapter of no row.
    static const DbDialect *find(const DbTypeAdapter *adapter);
};

#endif // DBDIALECT_H
