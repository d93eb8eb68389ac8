/*
 * Holds the list handling of a table description: the add helpers allocate a record on the heap,
 * append it to its list and hand back the same pointer, which stays valid only while the
 * description lives.
 */
#include "db/dbtabledescr.h"

DbTableDescr::~DbTableDescr()
{
    qDeleteAll(columns);
    qDeleteAll(foreignKeys);
    qDeleteAll(indexes);
}

QString DbTableDescr::altName() const
{
    return name();
}

void DbTableDescr::init() {}

// Compares case-sensitively, unlike DbTypeAdapter::syncTable, which ignores case in column names.
DbColumnDescr *DbTableDescr::findColumn(const QString &name) const
{
    for (DbColumnDescr *c : columns) {
        if (c->name == name)
            return c;
    }
    return nullptr;
}

DbColumnDescr *DbTableDescr::addColumn(const QString &name, const DbDataType &type, bool nullable,
                                       const QString &defaultValue, const QString &constraint, bool writable)
{
    // The braces fill the fields in declaration order, so reordering DbColumnDescr means changing
    // this line too.
    auto *c = new DbColumnDescr{name, type, nullable, defaultValue, constraint, writable};
    columns.append(c);
    return c;
}

DbForeignKeyDescr *DbTableDescr::addForeignKey(const QString &name, const QString &column, const QString &refTable,
                                               const QString &refColumn, const QString &action)
{
    auto *k = new DbForeignKeyDescr{name, column, refTable, refColumn, action};
    foreignKeys.append(k);
    return k;
}

DbIndexDescr *DbTableDescr::addIndex(const QString &name, const QString &kind, const QStringList &columns)
{
    auto *i = new DbIndexDescr{name, kind, columns};
    indexes.append(i);
    return i;
}
