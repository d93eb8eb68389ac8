#ifndef DBTYPEADAPTERMYSQL_H
#define DBTYPEADAPTERMYSQL_H

#include "db/dbtypeadapter.h"

// MariaDB and MySQL.
class DbTypeAdapterMySQL : public DbTypeAdapter
{
    Q_OBJECT
public:
    static DbTypeAdapterMySQL *instance();

    QString typeKey() const override;
    QString displayName() const override;
    QString productKey() const override;
    bool hasSchemas() const override;
    QString defaultSchema() const override;
    bool flagSqlServer() const override;
    bool flagNotSqlServer() const override;
    int defaultPort() const override;
    QString serviceDbName() const override;
    QString typeText(const DbDataType &type) const override;
    bool typeMatches(const DbColumnDescr &column, const DbColumnInfo &info) const override;
    QString datePartExpr(const QString &expr, DbDatePart part) const override;
    QString lastInsertIdQuery() const override;
    bool isConnectionLostError(int code) const override;
    void lock(DbConnection *con, const DbLockDescr &lock, int timeoutMs, AcqError &err) override;
    void unlock(DbConnection *con, const DbLockDescr &lock, AcqError &err) override;
    QString dbExistsQuery(const DbConnection *con) const override;
    QString schemaExistsQuery(const DbConnection *con) const override;
    // utf8mb4: a database the program creates stores every character, and so do the tables made in it (they take
    // its character set; the keys of the schema fit the index limits with four bytes per character).
    QString createDatabaseText(const QString &dbName) const override;
    // Asks the catalogue: the connection and the tables' text columns must all be utf8mb4.
    bool storesSupplementaryCharacters(DbConnection *con, const QStringList &tables, AcqError &err) override;
    void addColumns(DbConnection *con, const QString &table, const QList<const DbColumnDescr *> &columns,
                    AcqError &err) override;
    void dropColumns(DbConnection *con, const QString &table, const QStringList &columns, AcqError &err) override;
    void changeColumnType(DbConnection *con, const QString &table, const QString &column, const DbDataType &type,
                          AcqError &err) override;
    // CHANGE replaces the whole definition: the statement carries the description's DEFAULT and NOT NULL too
    // (not its key constraint, which the column keeps and which cannot be declared twice).
    void retypeColumn(DbConnection *con, const QString &table, const DbColumnDescr &column, AcqError &err) override;
    void renameColumn(DbConnection *con, DbTableDescr *table, const QString &oldName, const QString &newName,
                      AcqError &err) override;
    void renameTable(DbConnection *con, const QString &oldName, const QString &newName, AcqError &err) override;
    QString quoteIdentifier(const QString &name) const override;

    // The lock statement for a timeout in milliseconds.
    static QString lockText(const QString &name, int timeoutMs);

protected:
    // One shared object (instance()); a derived dialect reuses the MariaDB statements.
    DbTypeAdapterMySQL() = default;
};

#endif // DBTYPEADAPTERMYSQL_H
