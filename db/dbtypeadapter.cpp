/*
 * Supplies the defaults that server dialects share: small SQL texts, catalogue queries on
 * INFORMATION_SCHEMA, and the steps that bring a stored table to its description. syncTable ties
 * them together: it creates a missing table through createTable, otherwise compares the stored
 * columns with the described ones and hands the differences to dropColumns, addColumns and
 * retypeColumn, which a dialect implements or overrides. Single statements mostly go through
 * execBound, which gives each its own query. Errors travel in the caller's AcqError, and syncTable
 * starts a further change only while it reports success.
 */
#include "db/dbtypeadapter.h"

#include "db/dbconnection.h"
#include "db/dbquery.h"

#include <memory>

DbTypeAdapter::DbTypeAdapter(QObject *parent)
    : QObject(parent)
{}

// In these Qt format strings HH is the 24-hour clock, mm the minute and MM the month, so case
// matters.
QString DbTypeAdapter::timeFormat() const
{
    return QStringLiteral("HH:mm:ss");
}

QString DbTypeAdapter::dateFormat() const
{
    return QStringLiteral("yyyy-MM-dd");
}

QString DbTypeAdapter::dateTimeFormat() const
{
    return QStringLiteral("yyyy-MM-ddTHH:mm:ss");
}

QString DbTypeAdapter::boolLiteral(bool value) const
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Reduces a type text to its lower-case base name by cutting at the first parenthesis:
// NVARCHAR(512) becomes nvarchar.
QString DbTypeAdapter::cutType(const QString &typeText)
{
    const QString lower = typeText.toLower();
    const int paren = lower.indexOf(QLatin1Char('('));
    return paren < 0 ? lower : lower.left(paren);
}

// A prefix test on the base name, because the catalogue may report a longer name: TIMESTAMP(3) is
// cut to timestamp and matches "timestamp without time zone". Length and precision are not
// compared, so a change from 100 to 200 characters alone does not count as a different type.
bool DbTypeAdapter::baseTypeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const
{
    return info.dataType.toLower().startsWith(cutType(typeText(column.type)));
}

bool DbTypeAdapter::extendedTypeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const
{
    const QString dataType = info.dataType.toLower();
    // The data type alone cannot tell an automatic id from an ordinary bigint; the extra column of
    // the catalogue does.
    if (column.type.id == DbDataType::AutoId)
        return dataType == QLatin1String("bigint") && info.extra.toLower().contains(QLatin1String("auto_increment"));
    // MySQL keeps BOOL as TINYINT, so the catalogue never reports the name that was declared.
    if (column.type.id == DbDataType::Bool && dataType == QLatin1String("tinyint"))
        return true;
    return baseTypeMatches(column, info);
}

bool DbTypeAdapter::typeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const
{
    return baseTypeMatches(column, info);
}

// MySQL syntax; a dialect with another date function overrides it. A negative count moves the time
// back.
QString DbTypeAdapter::addSecondsExpr(const QString &expr, int seconds) const
{
    return QStringLiteral("DATE_ADD(%1, INTERVAL %2 SECOND)").arg(expr).arg(seconds);
}

// The clause goes at the very end, so the statement must come without a closing semicolon.
QString DbTypeAdapter::limitText(const QString &statement, int count) const
{
    return statement + QStringLiteral(" LIMIT %1").arg(count);
}

bool DbTypeAdapter::isConnectionLostError(int code) const
{
    Q_UNUSED(code)
    return false;
}

// By default the insert returns no id, and the caller has to obtain it otherwise, for example with
// lastInsertIdQuery.
QString DbTypeAdapter::insertReturningText(const QString &statement, const QString &idColumn) const
{
    Q_UNUSED(idColumn)
    return statement;
}

QString DbTypeAdapter::createDatabaseText(const QString &dbName) const
{
    return QStringLiteral("CREATE DATABASE %1;").arg(quoteIdentifier(dbName));
}

bool DbTypeAdapter::storesSupplementaryCharacters(DbConnection *con, const QStringList &tables, AcqError &err)
{
    Q_UNUSED(con)
    Q_UNUSED(tables)
    Q_UNUSED(err)
    return true;
}

// Ignores case, since a server may report a table name in another case than the program uses.
// syncTable relies on this to avoid creating a table that already exists.
bool DbTypeAdapter::containsName(const QString &name, const QStringList &names) const
{
    const QString lower = name.toLower();
    for (const QString &n : names) {
        if (n.toLower() == lower)
            return true;
    }
    return false;
}

// Only the schema is quoted where needed; the table name goes in as it is. Schema dbo and table
// items give dbo.items, schema my-app gives the quoted schema, a dot and items.
QString DbTypeAdapter::fullTableName(const DbConnectionParams &params, const QString &table) const
{
    if (!hasSchemas())
        return table;
    return identifierText(params.schema()) + QLatin1Char('.') + table;
}

// The value to compare with TABLE_SCHEMA in the catalogue. A server without schemas, such as
// MySQL, lists the database name there.
QString DbTypeAdapter::schemaName(const DbConnectionParams &params) const
{
    return hasSchemas() ? params.schema() : params.dbName();
}

// Doubles the closing quote inside the name, so that it cannot end the identifier early: with
// square brackets, a]b becomes [a]]b].
QString DbTypeAdapter::quoted(const QString &name, QChar open, QChar close)
{
    QString inner = name;
    inner.replace(close, QString(2, close));
    return open + inner + close;
}

QString DbTypeAdapter::identifierText(const QString &name) const
{
    bool plain = !name.isEmpty() && !name.at(0).isDigit();
    for (const QChar c : name) {
        // The check for ASCII is needed because isLetterOrNumber also accepts letters of other
        // alphabets, and those names are to be quoted. An empty name is quoted too.
        if (!(c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetterOrNumber()))) {
            plain = false;
            break;
        }
    }
    return plain ? name : quoteIdentifier(name);
}

// values.at(i) belongs to placeholder i, so the list must follow the placeholder numbers in sql.
// The query is owned here and destroyed on return, which is why results have to be copied out
// through firstColumn.
void DbTypeAdapter::execBound(DbConnection *con, const QString &sql, const QStringList &values,
                              const QString &operationName, AcqError &err, QStringList *firstColumn)
{
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->setOperationName(operationName);
    query->prepare(sql, err);
    if (!err.isSuccess())
        return;
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    query->exec(err);
    // Rows are appended to whatever the list already holds; tableList clears its list first for
    // this reason. Without firstColumn any rows are left unread.
    if (err.isSuccess() && firstColumn) {
        while (query->next())
            firstColumn->append(query->valueString(0));
    }
}

void DbTypeAdapter::tableList(DbConnection *con, QStringList &result, AcqError &err)
{
    result.clear();
    execBound(con,
              QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = %1")
                  .arg(con->bindPlaceholder(0)),
              {schemaName(con->params())}, tr("Obtaining database table list"), err, &result);
}

// Makes the stored columns equal the described ones by name and type. If a INT and b BIGINT are
// described and the table holds a int and c int, c is dropped and b added; if it holds b as int, b
// is retyped. A column renamed only in the description is therefore dropped with its data and
// added anew, so renameColumn has to run first. Changed defaults, constraints, foreign keys and
// indexes of an existing table are not noticed.
void DbTypeAdapter::syncTable(DbConnection *con, DbTableDescr *table, const QStringList &existingTables, AcqError &err)
{
    if (!containsName(table->name(), existingTables)) {
        createTable(con, table, DbCreateTableOptions(), err);
        return;
    }

    const QString fullName = con->fullTableName(table->name());
    // The rows are copied out and the query is destroyed at the end of the block, before any ALTER
    // TABLE runs on the same connection.
    QList<DbColumnInfo> rows;
    {
        std::unique_ptr<DbQuery> query(con->createQuery());
        // The inner arg call builds the list of seven columns, whose order the valueString indexes
        // below depend on. Table name and schema are bound as 0 and 1, and LOWER on both sides
        // makes the match independent of case.
        const QString sql =
            QStringLiteral(
                "SELECT %1 FROM INFORMATION_SCHEMA.COLUMNS WHERE LOWER(%2) = LOWER(%4) AND LOWER(%3)=LOWER(%5);")
                .arg(QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                         .arg(QStringLiteral("table_schema"), QStringLiteral("table_name"),
                              QStringLiteral("column_name"), QStringLiteral("column_default"),
                              QStringLiteral("data_type"), QStringLiteral("extra"), QStringLiteral("is_nullable")),
                     QStringLiteral("table_name"), QStringLiteral("table_schema"), con->bindPlaceholder(0),
                     con->bindPlaceholder(1));
        query->setOperationName(tr("Obtaining column list of table %1").arg(fullName));
        query->prepare(sql, err);
        if (!err.isSuccess())
            return;
        query->bindValue(0, table->name());
        query->bindValue(1, schemaName(con->params()));
        query->exec(err);
        if (!err.isSuccess())
            return;
        while (query->next()) {
            DbColumnInfo info;
            info.schema = query->valueString(0);
            info.table = query->valueString(1);
            info.name = query->valueString(2);
            info.defaultValue = query->valueString(3);
            info.dataType = query->valueString(4);
            info.extra = query->valueString(5);
            // Anything but NO counts as nullable, so an unexpected answer never leads to a
            // stricter column.
            info.nullable = query->valueString(6).compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
            rows.append(info);
        }
    }

    QStringList toDrop;
    // Holds copies, because nullable may be altered for this table without touching the shared
    // description.
    QList<DbColumnDescr> toRetype;
    for (const DbColumnInfo &row : qAsConst(rows)) {
        const DbColumnDescr *found = nullptr;
        for (const DbColumnDescr *c : qAsConst(table->columns)) {
            if (c->name.compare(row.name, Qt::CaseInsensitive) == 0) {
                found = c;
                break;
            }
        }
        if (!found)
            toDrop.append(row.name);
        else if (!typeMatches(*found, row)) {
            // A column the stored table allows NULL in stays so: it may hold NULLs.
            DbColumnDescr retyped = *found;
            retyped.nullable = retyped.nullable || row.nullable;
            toRetype.append(retyped);
        }
    }
    // Second pass in the other direction: described columns that no catalogue row names.
    QList<const DbColumnDescr *> toAdd;
    for (const DbColumnDescr *c : qAsConst(table->columns)) {
        bool present = false;
        for (const DbColumnInfo &row : qAsConst(rows)) {
            if (c->name.compare(row.name, Qt::CaseInsensitive) == 0) {
                present = true;
                break;
            }
        }
        if (!present)
            toAdd.append(c);
    }

    // Drops come first, then additions, then type changes. Each stage needs the previous one to
    // have succeeded, and the lists are checked for being empty because addColumns and dropColumns
    // would otherwise build a statement without any column.
    if (!toDrop.isEmpty())
        dropColumns(con, table->name(), toDrop, err);
    if (err.isSuccess() && !toAdd.isEmpty())
        addColumns(con, table->name(), toAdd, err);
    for (const DbColumnDescr &c : qAsConst(toRetype)) {
        if (!err.isSuccess())
            break;
        retypeColumn(con, table->name(), c, err);
    }
}

// Of the description only name and type are used here; nullable, default and constraint are
// ignored.
void DbTypeAdapter::retypeColumn(DbConnection *con, const QString &table, const DbColumnDescr &column, AcqError &err)
{
    changeColumnType(con, table, column.name, column.type, err);
}

// Columns and foreign keys go into one CREATE TABLE statement, and each index follows as a
// statement of its own. A failing index stops the rest but leaves the table in place, as nothing
// is rolled back here.
void DbTypeAdapter::createTable(DbConnection *con, DbTableDescr *table, const DbCreateTableOptions &options,
                                AcqError &err)
{
    const QString fullName = con->fullTableName(table->name());
    QStringList defs;
    for (const DbColumnDescr *c : qAsConst(table->columns))
        defs.append(columnDefinition(con->params(), *c));
    QString sql = QStringLiteral("CREATE TABLE %1 (").arg(fullName) + defs.join(QStringLiteral(", "));
    // The keys are part of the statement, so the server needs the referenced tables to exist
    // already. For tables that refer to each other, noForeignKeys allows creating them first and
    // adding the keys with addForeignKey.
    if (!options.noForeignKeys) {
        for (const DbForeignKeyDescr *k : qAsConst(table->foreignKeys))
            sql += QStringLiteral(", CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3(%4) %5 ")
                       .arg(k->name, k->column, con->fullTableName(k->refTable), k->refColumn, k->action);
    }
    sql += QStringLiteral(");");
    execBound(con, sql, {}, tr("Table creation %1").arg(fullName), err);
    if (err.isSuccess() && !options.noIndexes) {
        for (const DbIndexDescr *i : qAsConst(table->indexes)) {
            if (!err.isSuccess())
                break;
            createIndex(con, table->name(), *i, err);
        }
    }
}

void DbTypeAdapter::dropTable(DbConnection *con, const QString &table, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    execBound(con, QStringLiteral("DROP TABLE %1;").arg(fullName), {}, tr("Table deletion %1").arg(fullName), err);
}

// Builds name, type, default, nullability and constraint in that order. On SQL Server, column n of
// type Int32, not nullable, with default 0 gives "n INT DEFAULT 0 NOT NULL".
QString DbTypeAdapter::columnDefinition(const DbConnectionParams &params, const DbColumnDescr &column) const
{
    Q_UNUSED(params)
    QString def = identifierText(column.name) + QLatin1Char(' ') + typeText(column.type);
    // The default is spliced in as SQL, so a text default must carry its own quotes.
    if (!column.defaultValue.isEmpty())
        def += QStringLiteral(" DEFAULT %1").arg(column.defaultValue);
    def += column.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (!column.constraint.isEmpty())
        def += QLatin1Char(' ') + column.constraint;
    return def;
}

// Removes the foreign keys that the column takes part in, since a server may refuse to drop a
// column that a constraint still uses. The join with REFERENTIAL_CONSTRAINTS leaves primary and
// unique keys out of the result.
void DbTypeAdapter::dropColumnConstraints(DbConnection *con, const QString &table, const QString &column, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    std::unique_ptr<DbQuery> query(con->createQuery());
    const QString sql =
        QStringLiteral("SELECT KCU.CONSTRAINT_NAME FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS AS RC "
                       "                        INNER JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE AS KCU "
                       "                        ON KCU.CONSTRAINT_CATALOG = RC.CONSTRAINT_CATALOG "
                       "                          AND KCU.CONSTRAINT_SCHEMA = RC.CONSTRAINT_SCHEMA "
                       "                         AND KCU.CONSTRAINT_NAME = RC.CONSTRAINT_NAME "
                       "                    WHERE "
                       "                        KCU.TABLE_SCHEMA = %1 AND "
                       "                        KCU.TABLE_NAME = %2 AND "
                       "                         KCU.COLUMN_NAME = %3;")
            .arg(con->bindPlaceholder(0), con->bindPlaceholder(1), con->bindPlaceholder(2));
    query->setOperationName(tr("Obtaining column %2 of table %1 constrains").arg(fullName, column));
    query->prepare(sql, err);
    if (!err.isSuccess())
        return;
    query->bindValue(0, schemaName(con->params()));
    // The catalogue holds the bare table name, so table is bound here and not fullName.
    query->bindValue(1, table);
    query->bindValue(2, column);
    query->exec(err);
    if (!err.isSuccess())
        return;
    // All names are read before finish, because the same query object then runs the DROP
    // statements and its result is gone.
    QStringList constraints;
    while (query->next())
        constraints.append(query->valueString(0));
    query->finish(err);
    for (const QString &constraint : qAsConst(constraints)) {
        // Each drop gets a fresh error, so one failure does not keep the other constraints from
        // being tried; keepFirst then passes the first failure on to the caller.
        AcqError dropErr;
        // The name comes from the server's catalogue: spliced only as an identifier.
        query->execQuery(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2;").arg(fullName, identifierText(constraint)),
                         tr("Removal constrain %2 from table %1").arg(fullName, constraint), dropErr);
        err.keepFirst(dropErr);
    }
}

void DbTypeAdapter::addForeignKey(DbConnection *con, const QString &table, const DbForeignKeyDescr &key, AcqError &err)
{
    execBound(con,
              QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4(%5) %6;")
                  .arg(con->fullTableName(table), key.name, key.column, key.refTable, key.refColumn, key.action),
              {}, tr("Create foreign key %1").arg(key.name), err);
}

void DbTypeAdapter::dropForeignKey(DbConnection *con, const QString &table, const QString &constraint, AcqError &err)
{
    execBound(con,
              QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2;").arg(con->fullTableName(table), identifierText(constraint)),
              {},
              tr("Drop foreign key %1").arg(constraint), err);
}

// kind stands before the word INDEX, for example UNIQUE; when empty, a plain index results. The
// column names are joined as they are, in the order of the key.
void DbTypeAdapter::createIndex(DbConnection *con, const QString &table, const DbIndexDescr &index, AcqError &err)
{
    execBound(con,
              QStringLiteral("CREATE %1 INDEX %2 ON %3 (%4);")
                  .arg(index.kind, index.name, con->fullTableName(table), index.columns.join(QStringLiteral(", "))),
              {}, tr("Create index %1 on table %2").arg(index.name, table), err);
}
