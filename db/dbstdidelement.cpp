/*
 * Holds an element's id and builds the id column of its table from idMode(); with NoId, init adds
 * no column.
 */
#include "db/dbstdidelement.h"

DbStdIdElement::DbStdIdElement(QObject *parent, qint64 id)
    : DbElement(parent)
    , m_id(id)
{}

void DbStdIdElement::setId(qint64 id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged();
}

QString DbStdIdElementTable::idColumnName() const
{
    return QStringLiteral("ID");
}

DbDataType DbStdIdElementTable::idColumnType() const
{
    return DbDataType(idMode() == IdGenerated ? DbDataType::AutoId : DbDataType::Int64);
}

DbDataType DbStdIdElementTable::idReferenceType() const
{
    return DbDataType(DbDataType::Int64);
}

void DbStdIdElementTable::init()
{
    const int mode = idMode();
    if (mode == NoId)
        return;
    // The last argument is true just for the two modes in which DbStdIdElementSerializer binds the
    // id itself.
    addColumn(idColumnName(), idColumnType(), false, QString(), QStringLiteral("PRIMARY KEY"),
              mode == IdNextFree || mode == IdByOwner);
}
