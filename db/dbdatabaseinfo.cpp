/*
 * Keeps the structure version of a database and decides whether this program may use it. The
 * serializer and the table extend the standard id element by three columns; loadValues(),
 * bindValues() and init() must keep them in the same order, because values are matched by
 * position. setCurrentVersion() changes only the object, and a later save writes the row.
 */
#include "db/dbdatabaseinfo.h"

#include "db/dbquery.h"
#include "db/dbstderrors.h"

DbDatabaseInfo::DbDatabaseInfo()
    : DbStdIdElement(nullptr, 0)
{}

AcqError DbDatabaseInfo::checkVersion() const
{
    // With version() at 6, a stored 7 is refused and a stored 6 passes; a record not loaded yet
    // holds 0.
    if (m_dbCompatVersion > version())
        return DbStdErrors::unsupportedStructureVersion();
    return AcqError();
}

void DbDatabaseInfo::setCurrentVersion()
{
    if (m_dbVersion == version() && m_dbCompatVersion == compatVersion())
        return;
    m_dbVersion = version();
    m_dbCompatVersion = compatVersion();
    m_lastUpdateTime = QDateTime::currentDateTimeUtc();
    setModified();
}

void DbDatabaseInfoSerializer::loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const
{
    DbStdIdElementSerializer::loadValues(query, element, column, err);
    auto *info = static_cast<DbDatabaseInfo *>(element);
    info->m_dbVersion = query->valueInt(column++);
    info->m_dbCompatVersion = query->valueInt(column++);
    info->m_lastUpdateTime = query->valueDateTime(column++);
    // Changes the label and not the clock reading: 10:00 from the column becomes 10:00 UTC,
    // matching the UTC time setCurrentVersion() takes.
    info->m_lastUpdateTime.setTimeSpec(Qt::UTC);
}

void DbDatabaseInfoSerializer::bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const
{
    DbStdIdElementSerializer::bindValues(query, element, index, err);
    auto *info = static_cast<DbDatabaseInfo *>(element);
    query->bindValue(index++, info->m_dbVersion);
    query->bindValue(index++, info->m_dbCompatVersion);
    query->bindValue(index++, info->m_lastUpdateTime);
}

void DbDatabaseInfoTable::init()
{
    DbStdIdElementTable::init();
    addColumn(QStringLiteral("DbVersion"), DbDataType(DbDataType::Int32));
    addColumn(QStringLiteral("DbCompatVersion"), DbDataType(DbDataType::Int32));
    addColumn(QStringLiteral("LastUpdateTime"), DbDataType(DbDataType::DateTime));
}
