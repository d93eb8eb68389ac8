/*
 * Supplies the PostgreSQL wording of the SQL the database layer needs, and runs the schema changes
 * and locks on a given connection. Text methods return strings to be run elsewhere, while methods
 * with an AcqError run their statements and report through it. Generated ids take a path of their
 * own: a new column gets bigserial, an existing one gets a sequence built by hand, and an insert
 * returns its id through a RETURNING clause. Locks are tied to the server session, so lock and
 * unlock must get the same connection.
 */
#include "db/dbtypeadapterpostgresql.h"

#include "db/dbconnection.h"
#include "db/dbquery.h"

#include <memory>

// Built on the first call and never deleted, so the pointer stays usable until the process ends.
DbTypeAdapterPostgreSQL *DbTypeAdapterPostgreSQL::instance()
{
    static DbTypeAdapterPostgreSQL *adapter = new DbTypeAdapterPostgreSQL;
    return adapter;
}

QString DbTypeAdapterPostgreSQL::typeKey() const
{
    return QStringLiteral("PostgreSQL");
}

QString DbTypeAdapterPostgreSQL::displayName() const
{
    return tr("PostgreSQL");
}

QString DbTypeAdapterPostgreSQL::productKey() const
{
    return QStringLiteral("PostgreSQL");
}

bool DbTypeAdapterPostgreSQL::hasSchemas() const
{
    return true;
}

QString DbTypeAdapterPostgreSQL::defaultSchema() const
{
    // A new PostgreSQL database normally has this schema from the start.
    return QStringLiteral("public");
}

bool DbTypeAdapterPostgreSQL::flagSqlServer() const
{
    return false;
}

bool DbTypeAdapterPostgreSQL::flagNotSqlServer() const
{
    return true;
}

int DbTypeAdapterPostgreSQL::defaultPort() const
{
    return 5432;
}

// A PostgreSQL connection is always to one database, and this one is normally present on a server,
// so it can be used before another has been created.
QString DbTypeAdapterPostgreSQL::serviceDbName() const
{
    return QStringLiteral("postgres");
}

// A size of 0 or more becomes a precision on the two time types only: id 11 with size 0 gives
// time(0), with size -1 plain time. An id outside the list gives a null string.
QString DbTypeAdapterPostgreSQL::typeText(const DbDataType &type) const
{
    const QString precision = type.size >= 0 ? QStringLiteral("(%1)").arg(type.size) : QString();
    switch (type.id) {
    case 1:
        return QStringLiteral("smallint");
    case 2:
        return QStringLiteral("integer");
    case 3:
        return QStringLiteral("bigint");
    case 4:
        return QStringLiteral("real");
    case 5:
        return QStringLiteral("double precision");
    case 6:
        return QStringLiteral("character varying(%1)").arg(type.size < 0 ? 512 : type.size);
    case 7:
        // Without a length, character varying has no declared limit, so this differs from text in
        // the type's name rather than in what it can hold.
        return QStringLiteral("character varying");
    case 8:
        return QStringLiteral("text");
    case 9:
        return QStringLiteral("timestamp") + precision;
    case 10:
        return QStringLiteral("date");
    case 11:
        return QStringLiteral("time") + precision;
    case 12:
        return QStringLiteral("bytea");
    case 13:
        return QStringLiteral("bytea");
    case 14:
        return QStringLiteral("integer");
    case 15:
        return QStringLiteral("boolean");
    case 16:
        // bigserial is shorthand for a bigint column with its own sequence, and works only where a
        // column is created. ALTER COLUMN does not accept it, which is why changeColumnType spells
        // out the steps.
        return QStringLiteral("bigserial");
    default:
        return QString();
    }
}

bool DbTypeAdapterPostgreSQL::typeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const
{
    return extendedTypeMatches(column, info);
}

QString DbTypeAdapterPostgreSQL::datePartExpr(const QString &expr, DbDatePart part) const
{
    // The enum value is the index, so the order must follow DbDatePart. Value 4 with the
    // expression t gives EXTRACT(quarter FROM t).
    static const char *const names[] = {"hour", "minute", "second", "year", "quarter", "month", "week", "day"};
    const QString name = (part >= 0 && part <= 7) ? QLatin1String(names[part]) : QString();
    return QStringLiteral("EXTRACT(") + name + QStringLiteral(" FROM ") + expr + QLatin1Char(')');
}

// RETURNING must stand inside the statement, so one closing semicolon is cut off first: INSERT
// INTO t(a) VALUES(1); with column id becomes INSERT INTO t(a) VALUES(1) RETURNING id; and the new
// id arrives as a result row. The semicolon must be the very last character to be found.
QString DbTypeAdapterPostgreSQL::insertReturningText(const QString &statement, const QString &idColumn) const
{
    QString sql = statement;
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql + QStringLiteral(" RETURNING %1;").arg(idColumn);
}

// There is no follow-up query, as insertReturningText makes the insert itself deliver the id.
QString DbTypeAdapterPostgreSQL::lastInsertIdQuery() const
{
    return QString();
}

// The number lock.id identifies the lock; the name serves only the messages. pg_advisory_lock
// waits until the lock is free and returns no status, so a statement that succeeds means the lock
// is held.
void DbTypeAdapterPostgreSQL::lock(DbConnection *con, const DbLockDescr &lock, int timeoutMs, AcqError &err)
{
    Q_UNUSED(timeoutMs)
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->execQuery(QStringLiteral("SELECT pg_advisory_lock(%1);").arg(lock.id), tr("Lock %1 acquire").arg(lock.name),
                     err);
    if (err.isSuccess())
        con->beginSessionState();
}

// PostgreSQL counts repeated advisory locks within a session, so each successful lock() needs its
// own unlock() on the same connection. The session state ends even if the release reported an
// error.
void DbTypeAdapterPostgreSQL::unlock(DbConnection *con, const DbLockDescr &lock, AcqError &err)
{
    std::unique_ptr<DbQuery> query(con->createQuery());
    query->execQuery(QStringLiteral("SELECT pg_advisory_unlock(%1);").arg(lock.id),
                     tr("Lock %1 release").arg(lock.name), err);
    con->endSessionState();
}

QString DbTypeAdapterPostgreSQL::dbExistsQuery(const DbConnection *con) const
{
    // pg_database is shared by the whole server, so the connection may be to any of its databases.
    // The caller binds the name at index 0.
    return QStringLiteral("SELECT datname FROM pg_database WHERE datname = %1").arg(con->bindPlaceholder(0));
}

QString DbTypeAdapterPostgreSQL::schemaExistsQuery(const DbConnection *con) const
{
    // pg_namespace belongs to one database, so only schemas of the connected database are found.
    return QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname = %1").arg(con->bindPlaceholder(0));
}

void DbTypeAdapterPostgreSQL::addColumns(DbConnection *con, const QString &table,
                                         const QList<const DbColumnDescr *> &columns, AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    // Each column gets its own statement. The first failure ends the loop, and columns added
    // before it stay unless the caller rolls back a transaction.
    for (const DbColumnDescr *c : columns) {
        execBound(con,
                  QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;").arg(fullName, columnDefinition(con->params(), *c)),
                  {}, tr("Addition column to table %1").arg(fullName), err);
        if (!err.isSuccess())
            break;
    }
}

// Each column loses its constraints first and is then dropped before the next one is looked at. A
// failure stops there, with earlier columns already gone unless a transaction is rolled back.
// CASCADE also removes objects that depend on the column, such as views.
void DbTypeAdapterPostgreSQL::dropColumns(DbConnection *con, const QString &table, const QStringList &columns,
                                          AcqError &err)
{
    const QString fullName = con->fullTableName(table);
    for (const QString &column : columns) {
        if (!err.isSuccess())
            break;
        dropColumnConstraints(con, table, column, err);
        if (err.isSuccess())
            execBound(con, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2 CASCADE;").arg(fullName, identifierText(column)), {},
                      tr("Removal column %2 from table %1").arg(table, column), err);
    }
}

// An ordinary type needs one ALTER. For an auto id, further statements are appended to the same
// string to give an existing column what bigserial gives a new one. Schema public, table t and
// column id lead to a sequence t_id_seq in that schema.
void DbTypeAdapterPostgreSQL::changeColumnType(DbConnection *con, const QString &table, const QString &column,
                                               const DbDataType &type, AcqError &err)
{
    const bool autoId = type.id == DbDataType::AutoId;
    const QString fullName = con->fullTableName(table);
    QString sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DATA TYPE %3;")
                      .arg(fullName, identifierText(column), autoId ? QStringLiteral("bigint") : typeText(type));
    if (autoId) {
        // The sequence name holds the schema from the parameters: quoted as an identifier, and as a literal
        // where it stands between single quotes.
        const QString sequence =
            QStringLiteral("%1.%2_%3_seq").arg(identifierText(con->params().schema()), table, column);
        QString sequenceLiteral = sequence;
        sequenceLiteral.replace(QLatin1Char('\''), QStringLiteral("''"));
        // The sequence has to come first: PostgreSQL resolves the name inside nextval('...') when
        // the default is set, and an unknown one fails.
        sql += QStringLiteral("CREATE SEQUENCE %1;").arg(sequence);
        sql += QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT nextval('%3');")
                   .arg(fullName, column, sequenceLiteral);
        // This checks the existing rows and fails if one holds NULL in the column.
        sql += QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL;").arg(fullName, column);
        // Ownership makes the sequence disappear together with the column. PostgreSQL requires
        // both to be in the same schema.
        sql += QStringLiteral("ALTER SEQUENCE %1 OWNED BY %2.%3;").arg(sequence, fullName, column);
        // Moves the sequence past the ids in use: with a highest id of 41 the next insert gets 42.
        // In an empty table MAX is NULL, setval then does nothing, and numbering starts at 1.
        sql += QStringLiteral("SELECT setval('%1', (SELECT MAX(%2) FROM %3));").arg(sequenceLiteral, column, fullName);
    }
    execBound(con, sql, {}, tr("Change column %2 type of table %1").arg(table, column), err);
}

// PostgreSQL renames without a column definition, so the description serves only for the table
// name. Both column names go in as given, and the server folds unquoted letters to lower case.
void DbTypeAdapterPostgreSQL::renameColumn(DbConnection *con, DbTableDescr *table, const QString &oldName,
                                           const QString &newName, AcqError &err)
{
    execBound(con,
              QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                  .arg(con->fullTableName(table->name()), oldName, newName),
              {}, tr("Column %1 rename").arg(oldName), err);
}

// RENAME TO takes a bare table name, so newName must not have a schema in front; the table stays
// in its schema.
void DbTypeAdapterPostgreSQL::renameTable(DbConnection *con, const QString &oldName, const QString &newName,
                                          AcqError &err)
{
    execBound(con, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(oldName, newName), {},
              tr("Rename table from %1 to %2").arg(oldName, newName), err);
}

QString DbTypeAdapterPostgreSQL::quoteIdentifier(const QString &name) const
{
    // Double quotes keep the case of the letters, which PostgreSQL would otherwise fold to lower
    // case.
    return quoted(name, QLatin1Char('"'), QLatin1Char('"'));
}
