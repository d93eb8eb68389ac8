/*
 * Supplies the MariaDB and MySQL wording of the SQL the database layer needs, and runs the parts
 * that need a connection. Methods without an AcqError only return text or constants; those with
 * one run statements on the given connection and report through it. The class adds no fields, so
 * whatever lasts between calls, such as a held lock or the foreign key switch, lives in the
 * connection's session. Hence lock and unlock must get the same connection, and a caller looks at
 * err before relying on a result.
 */
#include "db/dbtypeadaptermysql.h"

#include "db/dbconnection.h"
#include "db/dbquery.h"

#include <memory>

// The function-local static is built once, on the first call, even with several threads calling.
// It is never deleted, so the pointer stays valid while other static objects are destroyed at
// exit.
DbTypeAdapterMySQL *DbTypeAdapterMySQL::instance()
{
    static DbTypeAdapterMySQL *adapter = new DbTypeAdapterMySQL;
    return adapter;
}

QString DbTypeAdapterMySQL::typeKey() const
{
    return QStringLiteral("MySQL");
}

QString DbTypeAdapterMySQL::displayName() const
{
    return tr("MariaDB/MySQL");
}

QString DbTypeAdapterMySQL::productKey() const
{
    return QStringLiteral("MariaDB");
}

bool DbTypeAdapterMySQL::hasSchemas() const
{
    return false;
}

// The null string goes with hasSchemas() returning false: there is no schema level below the
// database.
QString DbTypeAdapterMySQL::defaultSchema() const
{
    return QString();
}

bool DbTypeAdapterMySQL::flagSqlServer() const
{
    return false;
}

bool DbTypeAdapterMySQL::flagNotSqlServer() const
{
    return true;
}

int DbTypeAdapterMySQL::defaultPort() const
{
    return 3306;
}

QString DbTypeAdapterMySQL::serviceDbName() const
{
    return QStringLiteral("information_schema");
}

// A negative size means that none was given. Only the two time types append the precision text: id
// 9 with size 3 gives DATETIME(3), with size -1 plain DATETIME. An id outside the list gives a
// null string.
QString DbTypeAdapterMySQL::typeText(const DbDataType &type) const
{
    const QString precision = type.size >= 0 ? QStringLiteral("(%1)").arg(type.size) : QString();
    switch (type.id) {
    case 1:
        return QStringLiteral("smallint");
    case 2:
        return QStringLiteral("INT");
    case 3:
        return QStringLiteral("BIGINT");
    case 4:
        return QStringLiteral("FLOAT");
    case 5:
        return QStringLiteral("DOUBLE");
    case 6:
        // MySQL does not accept VARCHAR without a length, so a negative size falls back to 512,
        // while a size of 40 gives VARCHAR(40).
        return QStringLiteral("VARCHAR(%1)").arg(type.size < 0 ? 512 : type.size);
    case 7:
        return QStringLiteral("TEXT");
    case 8:
        return QStringLiteral("LONGTEXT");
    case 9:
        return QStringLiteral("DATETIME") + precision;
    case 10:
        return QStringLiteral("Date");
    case 11:
        return QStringLiteral("TIME") + precision;
    case 12:
        return QStringLiteral("BLOB");
    case 13:
        return QStringLiteral("BLOB");
    case 14:
        return QStringLiteral("INT");
    case 15:
        return QStringLiteral("BOOLEAN");
    case 16:
        // MySQL accepts an AUTO_INCREMENT column only if it is a key, and this text does not
        // declare one; the key has to come from the rest of the definition or already exist.
        return QStringLiteral("BIGINT AUTO_INCREMENT");
    default:
        return QString();
    }
}

bool DbTypeAdapterMySQL::typeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const
{
    return extendedTypeMatches(column, info);
}

QString DbTypeAdapterMySQL::datePartExpr(const QString &expr, DbDatePart part) const
{
    // The enum value is the index into this table, so the order here must follow the values of
    // DbDatePart. Value 3 with the expression t gives EXTRACT(year FROM t).
    static const char *const names[] = {"hour", "minute", "second", "year", "quarter", "month", "week", "day"};
    const QString name = (part >= 0 && part <= 7) ? QLatin1String(names[part]) : QString();
    return QStringLiteral("EXTRACT(") + name + QStringLiteral(" FROM ") + expr + QLatin1Char(')');
}

// LAST_INSERT_ID() is kept per connection, so the query has to run on the connection that did the
// insert.
QString DbTypeAdapterMySQL::lastInsertIdQuery() const
{
    return QStringLiteral("SELECT LAST_INSERT_ID();");
}

bool DbTypeAdapterMySQL::isConnectionLostError(int code) const
{
    // Client errors: server gone away, lost connection during a query, lost connection (extended).
    return code == 2006 || code == 2013 || code == 2055;
}

QString DbTypeAdapterMySQL::lockText(const QString &name, int timeoutMs)
{
    // GET_LOCK counts in whole seconds and the division drops the rest: 2500 ms waits 2 seconds,
    // and 999 ms becomes 0, which tries once without waiting.
    return QStringLiteral("SELECT GET_LOCK('%1',%2);").arg(name).arg(timeoutMs / 1000);
}

// A statement that succeeds does not yet mean a held lock, so the returned row is read as well.
// The session state begins only once the lock is granted; after any failure err is set and there
// is nothing to unlock.
void DbTypeAdapterMySQL::lock(DbConnection *con, const DbLockDescr &lock, int timeoutMs, AcqError &err)
{
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->execQuery(lockText(lock.name, timeoutMs), tr("Lock %1 acquire").arg(lock.name), err);
    if (!err.isSuccess())
        return;
    // 1: granted; 0: the wait timed out; NULL: an error. Only 1 holds the lock.
    bool isNull = true;
    int granted = 0;
    // With no row, isNull keeps its initial true, so a missing answer counts as not granted.
    if (query->next())
        query->value(0, &granted, &isNull);
    if (isNull || granted != 1)
        err = AcqError(-1, tr("Lock %1 acquire timeout").arg(lock.name), QString());
    else
        con->beginSessionState();
}

// The lock belongs to the server session, so con must be the connection that took it. The session
// state ends whether or not the release succeeded, so call this only after a lock() that
// succeeded, or begin and end no longer pair up.
void DbTypeAdapterMySQL::unlock(DbConnection *con, const DbLockDescr &lock, AcqError &err)
{
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->execQuery(QStringLiteral("SELECT RELEASE_LOCK('%1');").arg(lock.name), tr("Lock %1 release").arg(lock.name),
                     err);
    con->endSessionState();
}

// The caller binds the database name at index 0; a returned row means that the database exists.
QString DbTypeAdapterMySQL::dbExistsQuery(const DbConnection *con) const
{
    // An exact comparison: '_' and '%' in a database name are no wildcards.
    return QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = %1")
        .arg(con->bindPlaceholder(0));
}

QString DbTypeAdapterMySQL::schemaExistsQuery(const DbConnection *con) const
{
    Q_UNUSED(con)
    return QString();
}

QString DbTypeAdapterMySQL::createDatabaseText(const QString &dbName) const
{
    return QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4;").arg(quoteIdentifier(dbName));
}

// One query fetches both facts: the connection's character set and the number of text columns in
// other sets. False is also the answer when the query fails or gives no row, so only err tells a
// failure from a real no.
bool DbTypeAdapterMySQL::storesSupplementaryCharacters(DbConnection *con, const QStringList &tables, AcqError &err)
{
    QStringList placeholders;
    // Index 0 is kept for the database name, so table i takes placeholder i + 1: two tables use 1
    // and 2. The binding loop below must keep the same shift.
    for (int i = 0; i < tables.size(); ++i)
        placeholders.append(QStringLiteral("LOWER(%1)").arg(con->bindPlaceholder(i + 1)));
    // IN () is a syntax error in MySQL. IN (NULL) matches no row, so with no tables the count is 0
    // and the connection's character set alone decides.
    if (placeholders.isEmpty())
        placeholders.append(QStringLiteral("NULL"));
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->setOperationName(tr("Obtaining character sets of tables"));
    // Both sides are lowered because the case of stored table names depends on the server's
    // settings. Columns that hold no text have a NULL character set and are not counted. The
    // two-argument arg() fills both markers in one pass, so a percent sign in a placeholder is not
    // taken for a marker.
    query->prepare(QStringLiteral("SELECT @@character_set_connection, (SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS "
                                  "WHERE LOWER(TABLE_SCHEMA) = LOWER(%1) AND LOWER(TABLE_NAME) IN (%2) AND "
                                  "CHARACTER_SET_NAME IS NOT NULL AND CHARACTER_SET_NAME <> 'utf8mb4')")
                       .arg(con->bindPlaceholder(0), placeholders.join(QStringLiteral(", "))),
                   err);
    if (!err.isSuccess())
        return false;
    query->bindValue(0, schemaName(con->params()));
    for (int i = 0; i < tables.size(); ++i)
        query->bindValue(i + 1, tables.at(i));
    query->exec(err);
    if (!err.isSuccess() || !query->next())
        return false;
    // A single column in another set is enough for a no: a utf8mb4 connection with a count of 1
    // gives false.
    return query->valueString(0) == QLatin1String("utf8mb4") && query->valueInt64(1) == 0;
}

void DbTypeAdapterMySQL::addColumns(DbConnection *con, const QString &table,
                                    const QList<const DbColumnDescr *> &columns, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    QStringList defs;
    for (const DbColumnDescr *c : columns)
        defs.append(columnDefinition(con->params(), *c));
    // All columns go into one statement, as in ADD (def1, def2), so columns must not be empty. The
    // definitions are joined with + after arg() has run, so a percent sign in a default value is
    // not taken for a marker.
    execBound(con, QStringLiteral("ALTER TABLE %1 ADD (").arg(fullName) + defs.join(QStringLiteral(", ")) + QLatin1String(");"), {},
              tr("Addition columns to table %1").arg(fullName), err);
}

// Constraints are removed column by column, and the columns then go together in one ALTER. If
// removing a constraint fails, no column is dropped, but constraints already removed stay removed,
// as MySQL commits each such statement at once. An error already in err on entry stops everything.
void DbTypeAdapterMySQL::dropColumns(DbConnection *con, const QString &table, const QStringList &columns, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    QStringList parts;
    for (const QString &column : columns) {
        if (!err.isSuccess())
            break;
        dropColumnConstraints(con, table, column, err);
        if (err.isSuccess())
            parts.append(QStringLiteral("DROP COLUMN %1").arg(identifierText(column)));
    }
    if (!err.isSuccess())
        return;
    execBound(con, QStringLiteral("ALTER TABLE %1 ").arg(fullName) + parts.join(QStringLiteral(", ")) + QLatin1Char(';'), {},
              tr("Removal columns from table %1").arg(fullName), err);
}

// Only name and type are filled in; the other fields keep the defaults of DbColumnDescr. Call
// retypeColumn with the full description where the column's DEFAULT and NOT NULL must go into the
// statement.
void DbTypeAdapterMySQL::changeColumnType(DbConnection *con, const QString &table, const QString &column,
                                          const DbDataType &type, AcqError &err)
{
    DbColumnDescr descr;
    descr.name = column;
    descr.type = type;
    retypeColumn(con, table, descr, err);
}

void DbTypeAdapterMySQL::retypeColumn(DbConnection *con, const QString &table, const DbColumnDescr &column,
                                      AcqError &err)
{
    // MySQL refuses to change the type of a column used in a foreign key while the checks are on,
    // so they are switched off around the change to an auto id. The switch is a session variable
    // and affects later statements on this connection until it is set back.
    const bool autoId = column.type.id == DbDataType::AutoId;
    if (autoId)
        execBound(con, QStringLiteral("set foreign_key_checks = 0;"), {},
                  tr("Disable foreing key for auto id column %1").arg(column.name), err);
    QString definition = typeText(column.type);
    // The default is inserted as it stands, so it must already be SQL text, with quotes if it is a
    // string. Type id 2 with default 0 and not nullable gives INT DEFAULT 0 NOT NULL.
    if (!column.defaultValue.isEmpty())
        definition += QStringLiteral(" DEFAULT %1").arg(column.defaultValue);
    if (!column.nullable)
        definition += QStringLiteral(" NOT NULL");
    // CHANGE expects the old and the new name; giving the same one twice keeps the name and
    // replaces only the definition.
    if (err.isSuccess())
        execBound(con,
                  QStringLiteral("ALTER TABLE %1 CHANGE %2 %2 %3;")
                      .arg(con->fullTableName(table), identifierText(column.name), definition),
                  {}, tr("Change column %2 type of table %1").arg(table, column.name), err);
    // The checks come back on even if the change failed. A separate error object keeps this
    // statement from overwriting the earlier failure; keepFirst then merges the two.
    if (autoId) {
        AcqError enableErr;
        execBound(con, QStringLiteral("set foreign_key_checks = 1;"), {},
                  tr("Enable foreing key for auto id column %1").arg(column.name), enableErr);
        err.keepFirst(enableErr);
    }
}

// The description must already carry the column under its new name, because CHANGE needs the whole
// definition and it is looked up by newName.
void DbTypeAdapterMySQL::renameColumn(DbConnection *con, DbTableDescr *table, const QString &oldName,
                                      const QString &newName, AcqError &err)
{
    const DbColumnDescr *column = table->findColumn(newName);
    if (!column) {
        // The new definition comes from the description; without it the statement cannot be written.
        err = AcqError(-1, tr("Column %1 is not described in table %2").arg(newName, table->name()), QString());
        return;
    }
    execBound(con,
              QStringLiteral("ALTER TABLE %1 CHANGE %2 %3")
                  .arg(con->fullTableName(table->name()), oldName, columnDefinition(con->params(), *column)),
              {}, tr("Column %1 rename").arg(oldName), err);
}

// Pass both names unquoted and without a database prefix, since each is wrapped as a single
// identifier.
void DbTypeAdapterMySQL::renameTable(DbConnection *con, const QString &oldName, const QString &newName, AcqError &err)
{
    execBound(con, QStringLiteral("RENAME TABLE  %1 TO  %2").arg(quoteIdentifier(oldName), quoteIdentifier(newName)),
              {}, tr("Rename table from %1 to %2").arg(oldName, newName), err);
}

// Backticks, because MySQL reads double quotes as string quotes unless ANSI_QUOTES is on.
QString DbTypeAdapterMySQL::quoteIdentifier(const QString &name) const
{
    return quoted(name, QLatin1Char('`'), QLatin1Char('`'));
}
