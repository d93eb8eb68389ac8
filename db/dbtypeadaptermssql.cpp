/*
 * Writes the SQL Server dialect: type names, date functions and row limits in T-SQL, and the
 * statements that alter tables. Table creation and comparison stay in DbTypeAdapter, which calls
 * back into typeText, addColumns, dropColumns and changeColumnType. Named locks belong to the
 * server session, so lock and unlock also switch the session state of the connection and must be
 * used as a pair on the same one.
 */
#include "db/dbtypeadaptermssql.h"

#include "db/dbconnection.h"
#include "db/dbquery.h"

#include <memory>

// C++ initialises the static once even when threads race for it. The object is never deleted, so
// connections can use it until the process ends.
DbTypeAdapterMSSQL *DbTypeAdapterMSSQL::instance()
{
    static DbTypeAdapterMSSQL *adapter = new DbTypeAdapterMSSQL;
    return adapter;
}

QString DbTypeAdapterMSSQL::typeKey() const
{
    return QStringLiteral("MSSQL");
}

QString DbTypeAdapterMSSQL::displayName() const
{
    return tr("Microsoft SQL Server");
}

QString DbTypeAdapterMSSQL::productKey() const
{
    return QStringLiteral("MSSQL");
}

// Makes the base class put the schema before table names and look up the catalogue by schema
// instead of by database name.
bool DbTypeAdapterMSSQL::hasSchemas() const
{
    return true;
}

QString DbTypeAdapterMSSQL::defaultSchema() const
{
    return QStringLiteral("dbo");
}

bool DbTypeAdapterMSSQL::flagSqlServer() const
{
    return true;
}

bool DbTypeAdapterMSSQL::flagNotSqlServer() const
{
    return false;
}

int DbTypeAdapterMSSQL::defaultPort() const
{
    return 1433;
}

// tempdb exists on every SQL Server instance, so it can be named before the program's own database
// has been created.
QString DbTypeAdapterMSSQL::serviceDbName() const
{
    return QStringLiteral("tempdb");
}

// T-SQL has no true and false literals; a BIT value is written as a number.
QString DbTypeAdapterMSSQL::boolLiteral(bool value) const
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The case numbers are the values of DbDataType::Id, and an unknown id gives an empty text. The
// size is used only by bounded text and as the precision of DATETIME2 and TIME: size 3 gives
// DATETIME2(3), size -1 plain DATETIME2.
QString DbTypeAdapterMSSQL::typeText(const DbDataType &type) const
{
    const QString precision = type.size >= 0 ? QStringLiteral("(%1)").arg(type.size) : QString();
    switch (type.id) {
    case 1:
        return QStringLiteral("SMALLINT");
    case 2:
        return QStringLiteral("INT");
    case 3:
        return QStringLiteral("BIGINT");
    case 4:
        return QStringLiteral("REAL");
    case 5:
        return QStringLiteral("FLOAT");
    case 6:
        // A bounded text without a size gets 512 characters.
        return QStringLiteral("NVARCHAR") + QStringLiteral("(%1)").arg(type.size < 0 ? 512 : type.size);
    case 7:
        return QStringLiteral("NVARCHAR(max)");
    case 8:
        return QStringLiteral("NVARCHAR(max)");
    case 9:
        return QStringLiteral("DATETIME2") + precision;
    case 10:
        return QStringLiteral("Date");
    case 11:
        return QStringLiteral("TIME") + precision;
    case 12:
        return QStringLiteral("VARBINARY(MAX)");
    case 13:
        return QStringLiteral("VARBINARY(MAX)");
    case 14:
        return QStringLiteral("INT");
    case 15:
        return QStringLiteral("BIT");
    case 16:
        // IDENTITY(1,1) numbers the rows from 1 in steps of 1.
        return QStringLiteral("BIGINT IDENTITY(1,1)");
    default:
        return QString();
    }
}

// expr is substituted last, so a marker such as %1 inside it stays as it is.
QString DbTypeAdapterMSSQL::addSecondsExpr(const QString &expr, int seconds) const
{
    return QStringLiteral("DATEADD(ss,%1,%2)").arg(seconds).arg(expr);
}

QString DbTypeAdapterMSSQL::datePartExpr(const QString &expr, DbDatePart part) const
{
    // Indexed by DbDatePart, so the order must follow the enum: 3 is year, 6 is ISO_WEEK. ISO_WEEK
    // counts weeks from Monday whatever the DATEFIRST setting of the session.
    static const char *const names[] = {"hour", "minute", "second", "year", "quarter", "month", "ISO_WEEK", "day"};
    const QString name = (part >= 0 && part <= 7) ? QLatin1String(names[part]) : QString();
    return QStringLiteral("DATEPART(%1, %2)").arg(name, expr);
}

// T-SQL puts the limit behind SELECT and not at the end: with count 5, "SELECT a FROM t" becomes
// "SELECT TOP 5  a FROM t". The search is case-sensitive and takes the first match; a statement
// without upper-case SELECT comes back unlimited.
QString DbTypeAdapterMSSQL::limitText(const QString &statement, int count) const
{
    const QString select = QStringLiteral("SELECT");
    const int pos = statement.indexOf(select);
    if (pos < 0)
        return statement;
    QString result = statement;
    result.insert(pos + select.size(), QStringLiteral(" TOP %1 ").arg(count));
    return result;
}

// SCOPE_IDENTITY covers only the current session and scope, so an id generated by a trigger on the
// table is not returned in place of the inserted one.
QString DbTypeAdapterMSSQL::lastInsertIdQuery() const
{
    return QStringLiteral("SELECT SCOPE_IDENTITY() AS [SCOPE_IDENTITY];");
}

void DbTypeAdapterMSSQL::lock(DbConnection *con, const DbLockDescr &lock, int timeoutMs, AcqError &err)
{
    // The procedure's result tells whether the lock was granted (0 or 1) or not (negative).
    std::unique_ptr<DbQuery> query(con->createQuery());
    // NOCOUNT keeps row counts from coming ahead of the result of the final SELECT. With owner
    // Session the lock outlives transactions and is held until it is released or the session ends.
    query->execQuery(QStringLiteral("SET NOCOUNT ON; DECLARE @res INT; EXEC @res = sp_getapplock '%1', 'Exclusive', 'Session', '%2'; "
                                    "SELECT @res;")
                         .arg(lock.name)
                         .arg(timeoutMs),
                     tr("Lock %1 acquire").arg(lock.name), err);
    if (!err.isSuccess())
        return;
    // These start values mean "not granted", so a missing row or a NULL is treated as a failure.
    bool isNull = true;
    int result = -1;
    if (query->next())
        query->value(0, &result, &isNull);
    // Every negative result, not just a timeout, is reported with the timeout text. 1 means
    // granted after waiting and counts as success, like 0.
    if (isNull || result < 0)
        err = AcqError(-1, tr("Lock %1 acquire timeout").arg(lock.name), QString());
    else
        con->beginSessionState();
}

void DbTypeAdapterMSSQL::unlock(DbConnection *con, const DbLockDescr &lock, AcqError &err)
{
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->execQuery(QStringLiteral("EXEC sp_releaseapplock '%1', 'Session'").arg(lock.name),
                     tr("Lock %1 release").arg(lock.name), err);
    // Runs even if the release failed, so the connection does not stay marked as holding session
    // state.
    con->endSessionState();
}

QString DbTypeAdapterMSSQL::dbExistsQuery(const DbConnection *con) const
{
    return QStringLiteral("SELECT name FROM sys.databases WHERE sys.databases.name = %1").arg(con->bindPlaceholder(0));
}

// sys.schemas lists the schemas of the current database only, so the connection must already be in
// the database in question.
QString DbTypeAdapterMSSQL::schemaExistsQuery(const DbConnection *con) const
{
    return QStringLiteral("SELECT name FROM sys.schemas WHERE sys.schemas.name = %1").arg(con->bindPlaceholder(0));
}

// T-SQL takes ADD once, followed by all definitions separated by commas. The list must not be
// empty.
void DbTypeAdapterMSSQL::addColumns(DbConnection *con, const QString &table,
                                    const QList<const DbColumnDescr *> &columns, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    QStringList defs;
    for (const DbColumnDescr *c : columns)
        defs.append(columnDefinition(con->params(), *c));
    execBound(con, QStringLiteral("ALTER TABLE %1 ADD ").arg(fullName) + defs.join(QStringLiteral(", ")) + QLatin1Char(';'), {},
              tr("Addition column to table %1").arg(fullName), err);
}

// Foreign keys on the columns go first, because SQL Server refuses to drop a column that a
// constraint uses. If that fails for one column, no column is dropped, but the keys already
// removed stay removed.
void DbTypeAdapterMSSQL::dropColumns(DbConnection *con, const QString &table, const QStringList &columns, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    QStringList names;
    for (const QString &column : columns) {
        if (!err.isSuccess())
            break;
        dropColumnConstraints(con, table, column, err);
        if (err.isSuccess())
            names.append(identifierText(column));
    }
    if (!err.isSuccess())
        return;
    execBound(con, QStringLiteral("ALTER TABLE %1 DROP COLUMN ").arg(fullName) + names.join(QStringLiteral(", ")) + QLatin1Char(';'),
              {}, tr("Columns removal from table %1").arg(fullName), err);
}

void DbTypeAdapterMSSQL::changeColumnType(DbConnection *con, const QString &table, const QString &column,
                                          const DbDataType &type, AcqError &err)
{
    execBound(
        con,
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3;")
            .arg(con->fullTableName(table), identifierText(column), typeText(type)), {},
        tr("Change column %2 type of table %1").arg(table, column), err);
}

// sp_rename takes the old name qualified by its table, but the new one bare: it is stored
// literally, so a table prefix or brackets would become part of the name.
void DbTypeAdapterMSSQL::renameColumn(DbConnection *con, DbTableDescr *table, const QString &oldName,
                                      const QString &newName, AcqError &err)
{
    execBound(con,
              QStringLiteral("EXEC sp_RENAME '%1.%2' , '%3', 'COLUMN'")
                  .arg(con->fullTableName(table->name()), oldName, newName),
              {}, tr("Column %1 rename from table %2").arg(oldName, table->name()), err);
}

// As with columns, only the old name is qualified; the table stays in its schema.
void DbTypeAdapterMSSQL::renameTable(DbConnection *con, const QString &oldName, const QString &newName, AcqError &err)
{
    execBound(con, QStringLiteral("EXEC sp_RENAME '%1' , '%2'").arg(con->fullTableName(oldName), newName), {},
              tr("Table %1 rename to %2").arg(oldName, newName), err);
}

// Only the closing bracket needs doubling; an opening one inside the name has no special meaning.
QString DbTypeAdapterMSSQL::quoteIdentifier(const QString &name) const
{
    return quoted(name, QLatin1Char('['), QLatin1Char(']'));
}
