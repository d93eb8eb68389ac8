/*
 * Maps the id of a DbStdIdElement to and from SQL, guided by the table's idMode(). For a new
 * element, beforeWrite picks the next number or extends the INSERT to return the id, bindValues
 * passes on an id the program supplies, and afterWrite stores a generated one. beforeWrite has to
 * come before bindValues, which reads the id it sets.
 */
#include "db/dbstdidelementserializer.h"

#include "db/dbconnection.h"
#include "db/dbquery.h"
#include "db/dbstdidelement.h"
#include "db/dbtypeadapter.h"

#include <memory>

DbStdIdElementTable *DbStdIdElementSerializer::idTable() const
{
    return static_cast<DbStdIdElementTable *>(tableDescr());
}

QString DbStdIdElementSerializer::whereText(DbConnection *con, DbElement *element) const
{
    Q_UNUSED(con)
    return QStringLiteral("WHERE ") + idTable()->idColumnName() + QStringLiteral(" = ") +
           QString::number(static_cast<DbStdIdElement *>(element)->id());
}

void DbStdIdElementSerializer::loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const
{
    Q_UNUSED(err)
    if (idTable()->idMode() == DbStdIdElementTable::NoId)
        return;
    static_cast<DbStdIdElement *>(element)->setId(query->valueInt64(column));
    ++column;
}

void DbStdIdElementSerializer::bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const
{
    Q_UNUSED(err)
    const int mode = idTable()->idMode();
    // NoId has no id column and IdGenerated leaves the number to the database; neither uses a
    // placeholder, so index stays as it is.
    if (mode != DbStdIdElementTable::IdNextFree && mode != DbStdIdElementTable::IdByOwner)
        return;
    query->bindValue(index, static_cast<DbStdIdElement *>(element)->id());
    ++index;
}

void DbStdIdElementSerializer::beforeWrite(DbConnection *con, DbElement *element, QString &sql, AcqError &err) const
{
    if (element->storeState() != DbElement::New)
        return;
    const int mode = idTable()->idMode();
    if (mode == DbStdIdElementTable::IdNextFree) {
        const QString table = fullTableName(con);
        const QString select =
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC").arg(idTable()->idColumnName(), table);
        std::unique_ptr<DbQuery> query(con->createQuery());
        query->execQuery(con->typeAdapter()->limitText(select, 1),
                         tr("Getting last element id from table %1").arg(table), err);
        if (!err.isSuccess())
            return;
        // The descending order puts the highest id first: 41 leads to 42, an empty table to 1.
        const qint64 last = query->next() ? query->valueInt64(0) : 0;
        static_cast<DbStdIdElement *>(element)->setId(last + 1);
    } else if (mode == DbStdIdElementTable::IdGenerated) {
        // Where the dialect's text returns a row, DbQtSqlQuery::lastInsertId reads the id from it.
        sql = con->typeAdapter()->insertReturningText(sql, idTable()->idColumnName());
    }
}

void DbStdIdElementSerializer::afterWrite(DbQuery *query, DbElement *element, AcqError &err) const
{
    // Depends on storeState() still being New; updates and the other modes keep the id they have.
    if (element->storeState() != DbElement::New || idTable()->idMode() != DbStdIdElementTable::IdGenerated)
        return;
    qint64 id = 0;
    if (query->lastInsertId(&id))
        static_cast<DbStdIdElement *>(element)->setId(id);
    else
        err = AcqError(-1, tr("Cannot get last record inserted id"), QString());
}
