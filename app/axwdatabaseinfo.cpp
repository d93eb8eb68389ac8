/*
 * Ties the version record to its table through one serializer and one table description, both
 * built on first use and kept for the rest of the process.
 */
#include "app/axwdatabaseinfo.h"

DbElementSerializer *AXWDatabaseInfo::serializer() const
{
    return AXWDatabaseInfoSerializer::instance();
}

AXWDatabaseInfoSerializer *AXWDatabaseInfoSerializer::instance()
{
    static AXWDatabaseInfoSerializer *serializer = new AXWDatabaseInfoSerializer;
    return serializer;
}

DbTableDescr *AXWDatabaseInfoSerializer::tableDescr() const
{
    static AXWDatabaseInfoTable *table = [] {
        auto *t = new AXWDatabaseInfoTable;
        t->init();
        return t;
    }();
    return table;
}
