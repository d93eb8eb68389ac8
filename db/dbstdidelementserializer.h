#ifndef DBSTDIDELEMENTSERIALIZER_H
#define DBSTDIDELEMENTSERIALIZER_H

#include "db/dbelementserializer.h"

class DbStdIdElementTable;

// Reads, binds and produces the id of a DbStdIdElement as its table's id mode says. Subclasses read and bind
// their own columns after calling these.
class DbStdIdElementSerializer : public DbElementSerializer
{
    Q_OBJECT
public:
    DbStdIdElementTable *idTable() const;

    QString whereText(DbConnection *con, DbElement *element) const override;
    void loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const override;
    void bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const override;
    void beforeWrite(DbConnection *con, DbElement *element, QString &sql, AcqError &err) const override;
    void afterWrite(DbQuery *query, DbElement *element, AcqError &err) const override;
};

#endif // DBSTDIDELEMENTSERIALIZER_H
