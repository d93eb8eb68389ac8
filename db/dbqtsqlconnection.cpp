/*
 * Opens and holds database connections through Qt SQL, reusing one registered handle for each
 * driver. protOpen looks up the adapter's dialect, lets its filler write the settings and opens
 * the handle; queries from createQuery then work on whichever handle is current in m_database.
 */
#include "db/dbqtsqlconnection.h"

#include "db/dbdialect.h"
#include "db/dbqtsqlquery.h"
#include "db/dbqtsqltypeconfiller.h"
#include "db/dbstderrors.h"
#include "db/dbtypeadapter.h"

#include <QSqlError>

DbQtSqlConnection::DbQtSqlConnection(QObject *parent, const QString &connectionName)
    : DbConnection(parent)
    , m_connectionName(connectionName)
{}

DbQtSqlConnection::~DbQtSqlConnection()
{
    // The server connections (and the named locks they hold) end with this object.
    for (QSqlDatabase &db : m_databasesByDriver)
        db.close();
}

bool DbQtSqlConnection::isOpen() const
{
    return m_database.isOpen();
}

DbQuery *DbQtSqlConnection::createQuery()
{
    return new DbQtSqlQuery(this);
}

// Index 3 gives :3. DbQtSqlQuery binds by position, so the numbers have to follow the order of the
// placeholders in the text.
QString DbQtSqlConnection::bindPlaceholder(int index) const
{
    return QStringLiteral(":%1").arg(index);
}

// Closes the current handle only; handles of other drivers used earlier stay open until the
// destructor.
void DbQtSqlConnection::close(AcqError &err)
{
    Q_UNUSED(err)
    m_database.close();
}

QString DbQtSqlConnection::registeredName(const QString &driver) const
{
    const auto it = m_databasesByDriver.constFind(driver);
    return it == m_databasesByDriver.constEnd() ? QString() : it->connectionName();
}

void DbQtSqlConnection::protOpen(DbTypeAdapter *adapter, const DbConnectionParams &params, AcqError &err)
{
    const DbDialect *dialect = DbDialect::find(adapter);
    DbQtSqlTypeConFiller *filler = dialect ? dialect->qtSql : nullptr;
    if (!filler) {
        err = DbStdErrors::notSupportedType(adapter ? adapter->typeKey() : QString());
        return;
    }

    const QString driver = filler->driverName();
    if (!m_databasesByDriver.contains(driver)) {
        // Another connection object of the same name keeps its own registration.
        const QString base = QStringLiteral("%1.%2").arg(m_connectionName, driver);
        QString name = base;
        // With main.QMYSQL already taken, the loop tries main.QMYSQL#2, then #3; addDatabase under
        // a taken name would replace that connection.
        for (int n = 2; QSqlDatabase::contains(name); ++n)
            name = QStringLiteral("%1#%2").arg(base).arg(n);
        m_databasesByDriver.insert(driver, QSqlDatabase::addDatabase(driver, name));
    }
    // Copies of a QSqlDatabase share one connection, so filling and opening m_database also
    // changes the handle kept in the hash.
    m_database = m_databasesByDriver.value(driver);
    filler->fill(m_database, params);
    if (!m_database.open())
        err = DbStdErrors::cannotOpenConnection(m_database.lastError().databaseText());
    else
        filler->prepareSession(m_database);
}
