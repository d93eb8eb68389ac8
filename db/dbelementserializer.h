#ifndef DBELEMENTSERIALIZER_H
#define DBELEMENTSERIALIZER_H

#include "acq/core/acqerror.h"

#include <QObject>
#include <QStringList>

class DbConnection;
class DbElement;
class DbQuery;
class DbTableDescr;

// Turns elements of one type into SQL and back. One object per type, without state of its own.
class DbElementSerializer : public QObject
{
    Q_OBJECT
public:
    DbElementSerializer();
    ~DbElementSerializer() override;

    virtual DbTableDescr *tableDescr() const = 0;
    virtual QString selectAllText(DbConnection *con) const;
    virtual QString writeText(DbConnection *con, DbElement *element, const QStringList &columns) const;
    virtual QString whereText(DbConnection *con, DbElement *element) const = 0;
    // The where clause of an update or delete. A key that is outside input goes in as bound values: this text
    // then holds their placeholders numbered from firstIndex, and bindWhereValues binds them from there. The
    // default is whereText with nothing bound.
    virtual QString boundWhereText(DbConnection *con, DbElement *element, int firstIndex) const;
    virtual void bindWhereValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const;
    virtual QStringList writeColumns() const;
    virtual void loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const = 0;
    virtual void bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const = 0;
    virtual void beforeWrite(DbConnection *con, DbElement *element, QString &sql, AcqError &err) const;
    virtual void afterWrite(DbQuery *query, DbElement *element, AcqError &err) const;

    QString fullTableName(DbConnection *con) const;
    static QString selectText(DbConnection *con, DbTableDescr *table, const QStringList &columns);
    void save(DbConnection *con, DbElement *element, AcqError &err) const;
    void save(DbConnection *con, DbElement *element, const QStringList &columns, AcqError &err) const;
    void remove(DbConnection *con, DbElement *element, AcqError &err) const;
};

#endif // DBELEMENTSERIALIZER_H
