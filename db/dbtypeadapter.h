#ifndef DBTYPEADAPTER_H
#define DBTYPEADAPTER_H

#include "acq/core/acqerror.h"
#include "db/dbtabledescr.h"

#include <QObject>
#include <QStringList>

class DbConnection;
class DbConnectionParams;
class DbQuery;

// A server-wide named lock.
struct DbLockDescr
{
    int id = 0;   // key of the PostgreSQL advisory lock
    QString name; // MySQL and SQL Server lock name
};

// Fixed to int: a value outside the list is a valid DbDatePart (it gives an empty part name).
enum DbDatePart : int {
    DbDatePartHour = 0,
    DbDatePartMinute = 1,
    DbDatePartSecond = 2,
    DbDatePartYear = 3,
    DbDatePartQuarter = 4,
    DbDatePartMonth = 5,
    DbDatePartWeek = 6,
    DbDatePartDay = 7,
};

struct DbCreateTableOptions
{
    bool noForeignKeys = false;
    bool noIndexes = false;
};

// One row of the column catalogue.
struct DbColumnInfo
{
    QString schema;
    QString table;
    QString name;
    QString defaultValue;
    QString dataType;
    QString extra;
    bool nullable = true;
};

// Everything of the database layer that differs between servers. Each dialect is one shared object, used by
// every connection in every thread: it keeps no state of its own. The virtuals are called by the connection
// code and the layers above in the thread of the connection they are given, and run their statements through
// that connection only, reporting failures in err.
// - Texts (typeKey to lastInsertIdQuery, the existence queries, fullTableName, schemaName, quoteIdentifier,
//   columnDefinition): constants or functions of their arguments; they run no statement. A name from the
//   connection parameters goes into SQL only bound or through quoteIdentifier; the program's own table and column
//   names go in as they are.
// - Existence queries: the name is bound to the connection's placeholder 0; a dialect without such objects (MySQL
//   schemas) answers an empty text. DbConnection::open runs them without reconnecting.
// - Statements (lock to createIndex): run on new queries of con, in con's thread, and record the first error in
//   err; a step after a failed one is skipped. lock marks con as holding session state once granted
//   (DbConnection::beginSessionState) and unlock clears it, so that no query reconnects under a held lock.
// A new dialect derives this class (one instance(), no state) and is one row of DbDialect::all().
class DbTypeAdapter : public QObject
{
    Q_OBJECT
public:
    virtual QString typeKey() const = 0;
    virtual QString displayName() const = 0;
    virtual QString productKey() const = 0;
    virtual bool hasSchemas() const = 0;
    virtual QString defaultSchema() const = 0;
    virtual bool flagSqlServer() const = 0;
    virtual bool flagNotSqlServer() const = 0;
    virtual int defaultPort() const = 0;
    virtual QString serviceDbName() const = 0;
    virtual QString timeFormat() const;
    virtual QString dateFormat() const;
    virtual QString dateTimeFormat() const;
    virtual QString boolLiteral(bool value) const;
    virtual QString typeText(const DbDataType &type) const = 0;
    virtual bool typeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const;
    virtual QString addSecondsExpr(const QString &expr, int seconds) const;
    virtual QString datePartExpr(const QString &expr, DbDatePart part) const = 0;
    virtual QString limitText(const QString &statement, int count) const;
    virtual QString insertReturningText(const QString &statement, const QString &idColumn) const;
    virtual QString lastInsertIdQuery() const = 0;
    // The backend's error code means the connection to the server was lost (the default knows none).
    virtual bool isConnectionLostError(int code) const;
    // A granted lock marks the connection as holding session state until unlock (DbConnection::beginSessionState).
    virtual void lock(DbConnection *con, const DbLockDescr &lock, int timeoutMs, AcqError &err) = 0;
    virtual void unlock(DbConnection *con, const DbLockDescr &lock, AcqError &err) = 0;
    // Existence checks: the name is bound to the connection's placeholder 0.
    virtual QString dbExistsQuery(const DbConnection *con) const = 0;
    virtual QString schemaExistsQuery(const DbConnection *con) const = 0;
    // The statement that creates a database of the given name (the name is quoted here).
    virtual QString createDatabaseText(const QString &dbName) const;
    // Whether the connection and every text column of the tables store characters outside the Basic Multilingual
    // Plane (four bytes in UTF-8, emoji for one). The default: they do.
    virtual bool storesSupplementaryCharacters(DbConnection *con, const QStringList &tables, AcqError &err);
    virtual bool containsName(const QString &name, const QStringList &names) const;
    virtual QString fullTableName(const DbConnectionParams &params, const QString &table) const;
    virtual QString schemaName(const DbConnectionParams &params) const;
    virtual void tableList(DbConnection *con, QStringList &result, AcqError &err);
    virtual void syncTable(DbConnection *con, DbTableDescr *table, const QStringList &existingTables, AcqError &err);
    virtual void createTable(DbConnection *con, DbTableDescr *table, const DbCreateTableOptions &options,
                             AcqError &err);
    virtual void dropTable(DbConnection *con, const QString &table, AcqError &err);
    virtual QString columnDefinition(const DbConnectionParams &params, const DbColumnDescr &column) const;
    virtual void addColumns(DbConnection *con, const QString &table, const QList<const DbColumnDescr *> &columns,
                            AcqError &err) = 0;
    virtual void dropColumns(DbConnection *con, const QString &table, const QStringList &columns, AcqError &err) = 0;
    virtual void dropColumnConstraints(DbConnection *con, const QString &table, const QString &column, AcqError &err);
    virtual void changeColumnType(DbConnection *con, const QString &table, const QString &column,
                                  const DbDataType &type, AcqError &err) = 0;
    // Brings a stored column to the type of its description (syncTable; nullable there when the stored column is).
    // The default changes the type only; a dialect whose statement replaces the whole column definition writes the
    // rest of the description too.
    virtual void retypeColumn(DbConnection *con, const QString &table, const DbColumnDescr &column, AcqError &err);
    virtual void renameColumn(DbConnection *con, DbTableDescr *table, const QString &oldName, const QString &newName,
                              AcqError &err) = 0;
    virtual void renameTable(DbConnection *con, const QString &oldName, const QString &newName, AcqError &err) = 0;
    virtual void addForeignKey(DbConnection *con, const QString &table, const DbForeignKeyDescr &key, AcqError &err);
    virtual void dropForeignKey(DbConnection *con, const QString &table, const QString &constraint, AcqError &err);
    virtual void createIndex(DbConnection *con, const QString &table, const DbIndexDescr &index, AcqError &err);
    // A name from the connection parameters written as an identifier, in the dialect's identifier quotes.
    virtual QString quoteIdentifier(const QString &name) const = 0;

    // The identifier as it is when it needs no quotes (letters, digits, '_', not beginning with a digit),
    // otherwise quoted.
    QString identifierText(const QString &name) const;

protected:
    explicit DbTypeAdapter(QObject *parent = nullptr);

    // Runs one statement on a new query of the connection, binding the texts to placeholders 0, 1...
    static void execBound(DbConnection *con, const QString &sql, const QStringList &values,
                          const QString &operationName, AcqError &err, QStringList *firstColumn = nullptr);
    static QString quoted(const QString &name, QChar open, QChar close);
    static QString cutType(const QString &typeText);
    bool baseTypeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const;
    bool extendedTypeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const;
};

#endif // DBTYPEADAPTER_H
