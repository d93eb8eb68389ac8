/*
 * Builds the fixed table of dialects and finds an adapter's row in it by pointer identity.
 */
#include "db/dbdialect.h"

#include "db/dbqtsqltypeconfiller.h"
#include "db/dbtypeadaptermssql.h"
#include "db/dbtypeadaptermysql.h"
#include "db/dbtypeadapterpostgresql.h"

const QList<DbDialect> &DbDialect::all()
{
    // Built on the first call and kept until the program ends, so the row pointers find() returns
    // stay valid.
    static const QList<DbDialect> dialects{
        {DbTypeAdapterMySQL::instance(), DbQtSqlTypeConFiller::mysql(), true},
        {DbTypeAdapterMSSQL::instance(), DbQtSqlTypeConFiller::mssql(), true},
        // Statements only: a connection refuses its type key.
        {DbTypeAdapterPostgreSQL::instance(), DbQtSqlTypeConFiller::psql(), false},
    };
    return dialects;
}

const DbDialect *DbDialect::find(const DbTypeAdapter *adapter)
{
    for (const DbDialect &dialect : all()) {
        if (dialect.adapter == adapter)
            return &dialect;
    }
    return nullptr;
}
