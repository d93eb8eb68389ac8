/*
 * Describes a table independently of the server: columns, foreign keys and indexes are plain
 * records that a subclass of DbTableDescr collects under its name. A dialect later turns the
 * records into SQL, so several text fields hold SQL fragments.
 */
#ifndef DBTABLEDESCR_H
#define DBTABLEDESCR_H

#include <QList>
#include <QString>
#include <QStringList>

// Kind of a column and its length or precision (-1 for none).
struct DbDataType
{
    // MSSQL's typeText switches on the bare numbers, so a changed value here must be changed there
    // as well.
    enum Id {
        Int16 = 1,
        Int32 = 2,
        Int64 = 3,
        Float = 4,
        Double = 5,
        BoundedText = 6,
        Text = 7,
        LongText = 8,
        DateTime = 9,
        Date = 10,
        Time = 11,
        Bytes = 12,
        Blob = 13,
        Integer = 14,
        Bool = 15,
        AutoId = 16,
    };

    DbDataType() = default;
    // Not explicit, so a bare Id can be passed as a type: DbDataType::Int64 becomes id 3, size -1.
    DbDataType(int typeId, int typeSize = -1)
        : id(typeId)
        , size(typeSize)
    {}

    int id = 0;
    int size = -1;
};

struct DbColumnDescr
{
    QString name;
    DbDataType type;
    bool nullable = true;
    // SQL text put unquoted after DEFAULT; empty means no default.
    QString defaultValue;
    QString constraint;
    bool writable = true;
};

struct DbForeignKeyDescr
{
    QString name;
    QString column;
    QString refTable;
    QString refColumn;
    // Ends the foreign key clause, for example ON DELETE CASCADE; may be empty.
    QString action;
};

struct DbIndexDescr
{
    QString name;
    QString kind;
    QStringList columns;
};

// What one table looks like. Owns its records.
class DbTableDescr
{
public:
    DbTableDescr() = default;
    // A copy would share the record pointers, and both destructors would delete them.
    DbTableDescr(const DbTableDescr &) = delete;
    DbTableDescr &operator=(const DbTableDescr &) = delete;
    virtual ~DbTableDescr();

    virtual QString name() const = 0;
    virtual QString altName() const;
    virtual void init();

    DbColumnDescr *findColumn(const QString &name) const;

    // Helpers for init: append a record and return it.
    DbColumnDescr *addColumn(const QString &name, const DbDataType &type, bool nullable = true,
                             const QString &defaultValue = QString(), const QString &constraint = QString(),
                             bool writable = true);
    DbForeignKeyDescr *addForeignKey(const QString &name, const QString &column, const QString &refTable,
                                     const QString &refColumn, const QString &action = QString());
    DbIndexDescr *addIndex(const QString &name, const QString &kind, const QStringList &columns);

    // The order here is the column order in CREATE TABLE.
    QList<DbColumnDescr *> columns;
    QList<DbForeignKeyDescr *> foreignKeys;
    QList<DbIndexDescr *> indexes;
};

#endif // DBTABLEDESCR_H
