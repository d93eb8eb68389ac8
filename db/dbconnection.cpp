/*
 * Opens a database connection for a set of parameters and can create the database and schema on
 * the way. open() picks the dialect by type key and calls the backend's protOpen(); only when that
 * fails does ensureDatabase() ask the server's service database whether the target exists.
 * ensureSchema() follows once the connection stands. The chosen adapter, the parameters and the
 * create flag stay in the object for reopen() and the calls that ask the dialect.
 */
#include "db/dbconnection.h"

#include "db/dbdialect.h"
#include "db/dbquery.h"
#include "db/dbstderrors.h"
#include "db/dbtypeadapter.h"

#include <memory>

DbConnection::DbConnection(QObject *parent)
    : QObject(parent)
{}

DbConnection::~DbConnection() = default;

QList<DbTypeAdapter *> DbConnection::adapters()
{
    QList<DbTypeAdapter *> list;
    for (const DbDialect &dialect : DbDialect::all()) {
        // The default list leaves out dialects kept for their statements only, so with it open()
        // answers their type key with notSupportedType.
        if (dialect.opensConnections)
            list.append(dialect.adapter);
    }
    return list;
}

QList<DbTypeAdapter *> DbConnection::protAdapters() const
{
    return adapters();
}

void DbConnection::open(const DbConnectionParams &params, bool createIfMissing, AcqError &err)
{
    if (isOpen()) {
        AcqError closeErr;
        close(closeErr);
    }

    // Cleared first so that an unknown type key leaves no adapter of the previous connection
    // behind; isConnectionLost() then answers false and fullTableName() returns the bare name.
    m_adapter = nullptr;
    m_sessionState = 0;
    const QList<DbTypeAdapter *> list = protAdapters();
    for (DbTypeAdapter *adapter : list) {
        if (adapter->typeKey() == params.type()) {
            m_adapter = adapter;
            break;
        }
    }
    m_params = params;
    // A dialect with schemas needs one: without a schema in the parameters the dialect's default is used.
    if (m_adapter && m_adapter->hasSchemas() && m_params.m_schema.isEmpty())
        m_params.m_schema = m_adapter->defaultSchema();
    m_createIfMissing = createIfMissing;

    if (!m_adapter) {
        err = DbStdErrors::notSupportedType(params.type());
        return;
    }

    protOpen(m_adapter, m_params, err);
    if (!err.isSuccess())
        ensureDatabase(m_params, createIfMissing, err);

    if (err.isSuccess() && m_adapter->hasSchemas())
        ensureSchema(createIfMissing, err);
    // Cleared only when the schema check passed too; otherwise a lost connection stays marked as
    // lost.
    if (err.isSuccess())
        m_lost = false;
}

void DbConnection::ensureDatabase(const DbConnectionParams &params, bool createIfMissing, AcqError &err)
{
    // err already holds the failure of the first open, so trouble on the service connection goes
    // to scratch: if that cannot be opened, or the database turns out to exist, the caller gets
    // the original error.
    DbConnectionParams service(params);
    service.m_dbName = m_adapter->serviceDbName();
    AcqError scratch;
    protOpen(m_adapter, service, scratch);
    if (!scratch.isSuccess())
        return;

    std::unique_ptr<DbQuery> query(createQuery());
    // A retry would go through reopen() into open(), which is still running here.
    query->setRetryOnReconnect(false);
    query->setOperationName(tr("Obtaining databases list"));
    query->prepare(m_adapter->dbExistsQuery(this), scratch);
    if (scratch.isSuccess()) {
        query->bindValue(0, params.dbName());
        query->exec(scratch);
    }
    if (scratch.isSuccess() && !query->next()) {
        if (createIfMissing) {
            query->execQuery(m_adapter->createDatabaseText(params.dbName()),
                             tr("Database %1 creation").arg(params.dbName()), scratch);
            // Replaces the first open's error, also with success: a successful creation is what
            // leads to the second protOpen() below.
            err = scratch;
        } else {
            err = DbStdErrors::dbNotExists(params.dbName());
        }
    }
    AcqError closeErr;
    close(closeErr);
    query.reset();

    if (err.isSuccess())
        protOpen(m_adapter, params, err);
}

void DbConnection::ensureSchema(bool createIfMissing, AcqError &err)
{
    // The dialect's own catalogue statement; a dialect with schemas that has none cannot check them.
    const QString existsQuery = m_adapter->schemaExistsQuery(this);
    if (existsQuery.isEmpty())
        return;
    std::unique_ptr<DbQuery> query(createQuery());
    query->setRetryOnReconnect(false);
    query->setOperationName(tr("Obtaining database schemas list"));
    query->prepare(existsQuery, err);
    if (!err.isSuccess())
        return;
    query->bindValue(0, m_params.schema());
    query->exec(err);
    if (err.isSuccess() && !query->next()) {
        if (createIfMissing)
            query->execQuery(QStringLiteral("CREATE SCHEMA %1;").arg(m_adapter->quoteIdentifier(m_params.schema())),
                             tr("Database schema %1 creation").arg(m_params.schema()), err);
        else
            err.keepFirst(DbStdErrors::schemaNotExists(m_params.schema()));
    }
}

void DbConnection::reopen(AcqError &err)
{
    close(err);
    // open() writes to m_params while its argument is still in use, so it gets a copy and not a
    // reference to the member.
    const DbConnectionParams params(m_params);
    open(params, m_createIfMissing, err);
}

bool DbConnection::isConnectionLost(int code) const
{
    return m_adapter && m_adapter->isConnectionLostError(code);
}

QString DbConnection::fullTableName(const QString &tableName) const
{
    if (!m_adapter)
        return tableName;
    return m_adapter->fullTableName(m_params, tableName);
}
