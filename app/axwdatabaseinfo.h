/*
 * Gives the generic database info classes this application's version numbers and table name; the
 * record leads to its serializer, and the serializer to the table description.
 */
#ifndef AXWDATABASEINFO_H
#define AXWDATABASEINFO_H

#include "db/dbdatabaseinfo.h"

// The application's structure version record, table "AXW_DatabaseInfo".
class AXWDatabaseInfo : public DbDatabaseInfo
{
    Q_OBJECT
public:
    int version() const override { return 9; }
    int compatVersion() const override { return 1; }
    DbElementSerializer *serializer() const override;
};

class AXWDatabaseInfoSerializer : public DbDatabaseInfoSerializer
{
    Q_OBJECT
public:
    // The one shared instance, which AXWDatabaseInfo::serializer() returns for each record.
    static AXWDatabaseInfoSerializer *instance();
    DbTableDescr *tableDescr() const override;
};

class AXWDatabaseInfoTable : public DbDatabaseInfoTable
{
public:
    QString name() const override { return QStringLiteral("AXW_DatabaseInfo"); }
};

#endif // AXWDATABASEINFO_H
