/*
 * Turns a table description into SELECT, INSERT, UPDATE and DELETE statements and runs the writing
 * ones. save() builds the text, lets beforeWrite() alter it, then binds the element's values
 * followed by those of the WHERE clause, with one index running through both. Subclasses supply
 * the table, the value binding and the row condition; the base checks that an UPDATE or DELETE
 * really met a row.
 */
#include "db/dbelementserializer.h"

#include "db/dbconnection.h"
#include "db/dbelement.h"
#include "db/dbquery.h"
#include "db/dbstderrors.h"
#include "db/dbtabledescr.h"

#include <memory>

DbElementSerializer::DbElementSerializer()
    : QObject(nullptr)
{}

DbElementSerializer::~DbElementSerializer() = default;

QString DbElementSerializer::selectText(DbConnection *con, DbTableDescr *table, const QStringList &columns)
{
    QStringList names = columns;
    // An empty list stands for every column, in the order of the table description.
    if (names.isEmpty()) {
        for (const DbColumnDescr *c : qAsConst(table->columns))
            names.append(c->name);
    }
    // The closing space lets a caller append a WHERE clause directly.
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           con->fullTableName(table->name()) + QLatin1Char(' ');
}

QString DbElementSerializer::selectAllText(DbConnection *con) const
{
    return selectText(con, tableDescr(), QStringList());
}

QString DbElementSerializer::writeText(DbConnection *con, DbElement *element, const QStringList &columns) const
{
    const QString table = fullTableName(con);
    if (element->storeState() == DbElement::New) {
        QStringList placeholders;
        for (int i = 0; i < columns.size(); ++i)
            placeholders.append(con->bindPlaceholder(i));
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + placeholders.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i)
        sets.append(columns.at(i) + QStringLiteral(" = ") + con->bindPlaceholder(i));
    // With columns A and B on Qt SQL this gives "SET A = :0, B = :1", and the condition's own
    // placeholders start at 2.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
           QLatin1Char(' ') + boundWhereText(con, element, columns.size()) + QLatin1Char(';');
}

QString DbElementSerializer::boundWhereText(DbConnection *con, DbElement *element, int firstIndex) const
{
    // The base uses whereText() as it is, and bindWhereValues() binds nothing. A subclass that
    // puts placeholders into the condition, numbered from firstIndex, must override both.
    Q_UNUSED(firstIndex)
    return whereText(con, element);
}

void DbElementSerializer::bindWhereValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const
{
    Q_UNUSED(query)
    Q_UNUSED(element)
    Q_UNUSED(index)
    Q_UNUSED(err)
}

QStringList DbElementSerializer::writeColumns() const
{
    QStringList names;
    for (const DbColumnDescr *c : qAsConst(tableDescr()->columns)) {
        // Columns left out here get no placeholder, so bindValues() must not bind them either.
        if (c->writable)
            names.append(c->name);
    }
    return names;
}

void DbElementSerializer::beforeWrite(DbConnection *con, DbElement *element, QString &sql, AcqError &err) const
{
    Q_UNUSED(con)
    Q_UNUSED(element)
    Q_UNUSED(sql)
    Q_UNUSED(err)
}

void DbElementSerializer::afterWrite(DbQuery *query, DbElement *element, AcqError &err) const
{
    Q_UNUSED(query)
    Q_UNUSED(element)
    Q_UNUSED(err)
}

QString DbElementSerializer::fullTableName(DbConnection *con) const
{
    return con->fullTableName(tableDescr()->name());
}

void DbElementSerializer::save(DbConnection *con, DbElement *element, AcqError &err) const
{
    save(con, element, writeColumns(), err);
}

// columns must agree in number and order with what bindValues() binds, since bindValues() is not
// told which columns were chosen.
void DbElementSerializer::save(DbConnection *con, DbElement *element, const QStringList &columns, AcqError &err) const
{
    const bool update = element->storeState() != DbElement::New;
    QString sql = writeText(con, element, columns);
    // The hook can change the statement or stop the write by setting err; no query exists yet.
    beforeWrite(con, element, sql, err);
    if (!err.isSuccess())
        return;
    const QString table = fullTableName(con);
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->setOperationName(tr("Save elements to database %1").arg(table));
    query->prepare(sql, err);
    // Placeholder numbers start at 0, and bindValues() moves index on: after two columns it is 2,
    // where the WHERE values of an UPDATE begin.
    int index = 0;
    if (err.isSuccess())
        bindValues(query.get(), element, index, err);
    if (err.isSuccess() && update)
        bindWhereValues(query.get(), element, index, err);
    if (err.isSuccess())
        query->exec(err);
    // An update that matched no row saved nothing: the row was removed meanwhile.
    if (err.isSuccess() && update && query->rowsAffected() == 0)
        err = DbStdErrors::recordNotExists(table);
    // Runs while the query still exists and, when called from DbElement::save(), before the
    // element's state becomes Stored.
    if (err.isSuccess())
        afterWrite(query.get(), element, err);
}

void DbElementSerializer::remove(DbConnection *con, DbElement *element, AcqError &err) const
{
    const QString table = fullTableName(con);
    std::unique_ptr<DbQuery> query(con->createQuery());
    const bool hadError = !err.isSuccess();
    query->setOperationName(tr("Element deletion from table %1").arg(table));
    // A DELETE writes no columns, so the condition's placeholders start at 0.
    query->prepare(QStringLiteral("DELETE FROM %1 %2;").arg(table, boundWhereText(con, element, 0)), err);
    int index = 0;
    if (err.isSuccess())
        bindWhereValues(query.get(), element, index, err);
    if (err.isSuccess())
        query->exec(err);
    // DbElement::remove() recognises this code and counts a row that was already gone as removed.
    if (!hadError && err.isSuccess() && query->rowsAffected() == 0)
        err = DbStdErrors::recordNotExists(table);
}
