/*
 * Keeps experiment scripts and experiments in a database and looks after the data directories that
 * experiments refer to. Opening connects, then checks the stored version and updates the tables
 * under a lock shared between program instances. The load methods and lastExperimentNumber reopen
 * a closed connection with the remembered parameters, so open must have been called first.
 * Removing an experiment deals with its files before its record.
 */
#include "app/axwdatabase.h"

#include "acq/core/acqlog.h"
#include "app/axwdatabaseinfo.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwdirectory.h"
#include "app/axwlog.h"
#include "app/axwstderrors.h"
#include "db/dbqtsqlconnection.h"
#include "db/dbquery.h"
#include "db/dbtypeadapter.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {
// Instances exclude each other only while they use the same number and name, so changing either
// would let an older and a newer program update the tables at once.
const DbLockDescr &updateLock()
{
    static const DbLockDescr lock{100, QStringLiteral("axwdbupdate")};
    return lock;
}
constexpr int updateLockTimeoutMs = 5000;
} // namespace

AXWDatabase::AXWDatabase(QObject *parent)
    : QObject(parent)
    , m_connection(new DbQtSqlConnection(this, QStringLiteral("Default")))
{}

// The connection is deleted here, ahead of the other children. Scripts still parented to this
// object are deleted later by the QObject destructor, when the connection no longer exists.
AXWDatabase::~AXWDatabase()
{
    m_info.reset();
    delete m_connection;
}

// Trims, makes absolute and cleans the path, so different spellings compare equal: with /home/lab
// as current directory, " data/../runs/ " becomes /home/lab/runs. Symbolic links and letter case
// are left as they are.
QString AXWDatabase::normalizedDataDir(const QString &dir)
{
    return QDir::cleanPath(QDir(dir.trimmed()).absolutePath());
}

// The parameters are stored before anything can fail, so a later reopenIfClosed can try again with
// them.
void AXWDatabase::open(const DbConnectionParams &params, AcqError &err)
{
    m_params = params;
    m_info.reset(new AXWDatabaseInfo);
    m_connection->open(params, true, err);
    if (!err.isSuccess())
        return;
    // The lock is taken before the version is read. Otherwise two instances could both see an old
    // version and both start updating.
    DbTypeAdapter *adapter = m_connection->typeAdapter();
    adapter->lock(m_connection, updateLock(), updateLockTimeoutMs, err);
    if (!err.isSuccess())
        return;

    // In a new database the info table is absent from this list, so nothing is loaded and the
    // version checks below work on the freshly constructed info.
    QStringList tables;
    adapter->tableList(m_connection, tables, err);
    DbElementSerializer *infoSerializer = m_info->serializer();
    if (err.isSuccess() && adapter->containsName(infoSerializer->tableDescr()->name(), tables)) {
        std::unique_ptr<DbQuery> query(m_connection->createQuery());
        query->execQuery(infoSerializer->selectAllText(m_connection), tr("Update database info"), err);
        if (err.isSuccess() && query->next())
            m_info->load(query.get(), err);
    }
    if (err.isSuccess())
        err = m_info->checkVersion();
    if (err.isSuccess() && m_info->needsUpdate()) {
        // The info table is included because the new version is saved into it right after this
        // loop.
        const QList<DbTableDescr *> descrs{infoSerializer->tableDescr(),
                                           AXWDbExperimentScriptSerializer::instance()->tableDescr(),
                                           AXWDbExperimentSerializer::instance()->tableDescr()};
        for (DbTableDescr *descr : descrs) {
            adapter->syncTable(m_connection, descr, tables, err);
            if (!err.isSuccess())
                break;
        }
        // The version is written last. If a table fails to synchronise, the old version stays and
        // the next open repeats the update.
        if (err.isSuccess()) {
            m_info->setCurrentVersion();
            m_info->save(m_connection, err);
        }
    }
    // Asked after the update, when the script and experiment tables exist. Supplementary
    // characters are those above U+FFFF, which some database character sets cannot store.
    if (err.isSuccess()) {
        m_storesSupplementary =
            adapter->storesSupplementaryCharacters(m_connection,
                                                   {AXWDbExperimentScriptSerializer::instance()->tableDescr()->name(),
                                                    AXWDbExperimentSerializer::instance()->tableDescr()->name()},
                                                   err);
    }
    // No path returns between lock and unlock, so the lock is released after a failure too. The
    // separate error object keeps the unlock result from overwriting that earlier failure.
    AcqError unlockErr;
    adapter->unlock(m_connection, updateLock(), unlockErr);
    err.keepFirst(unlockErr);
}

void AXWDatabase::close(AcqError &err)
{
    m_connection->close(err);
}

bool AXWDatabase::isOpen() const
{
    return m_connection->isOpen();
}

// Runs the whole of open again, including lock and version check. This replaces m_info, so
// pointers to the old info become invalid.
void AXWDatabase::reopenIfClosed(AcqError &err)
{
    if (!m_connection->isOpen())
        open(m_params, err);
}

// Appends to list without clearing it, oldest script first. Each call makes new objects with this
// database as parent.
void AXWDatabase::loadScripts(QList<AXWDbExperimentScript *> &list, AcqError &err)
{
    reopenIfClosed(err);
    if (!err.isSuccess())
        return;
    std::unique_ptr<DbQuery> query(m_connection->createQuery());
    query->execQuery(QStringLiteral("%1 ORDER BY %2 ASC")
                         .arg(AXWDbExperimentScriptSerializer::instance()->selectAllText(m_connection),
                              QStringLiteral("CreationTime")),
                     tr("Obtaining experiment scripts from database"), err);
    if (!err.isSuccess())
        return;
    while (query->next()) {
        auto *script = new AXWDbExperimentScript(this);
        // A row that cannot be loaded is dropped and its error stays local, so one damaged record
        // does not hide the others.
        AcqError loadErr;
        script->load(query.get(), loadErr);
        if (loadErr.isSuccess())
            list.append(script);
        else
            delete script;
    }
}

// Appends the script's experiments by ascending number; unreadable rows are skipped as in
// loadScripts.
void AXWDatabase::loadExperiments(AXWDbExperimentScript *script, QList<AXWDbExperiment *> &list, AcqError &err)
{
    reopenIfClosed(err);
    if (!err.isSuccess())
        return;
    std::unique_ptr<DbQuery> query(m_connection->createQuery());
    query->setOperationName(tr("Obtaining experiments of script %1 from database").arg(script->name()));
    query->prepare(QStringLiteral("%1 WHERE Script = %2 ORDER BY Number ASC")
                       .arg(AXWDbExperimentSerializer::instance()->selectAllText(m_connection),
                            m_connection->bindPlaceholder(0)),
                   err);
    if (!err.isSuccess())
        return;
    // The guid travels as a bound value, so it needs no quoting in the SQL text.
    query->bindValue(0, script->guid());
    query->exec(err);
    if (!err.isSuccess())
        return;
    while (query->next()) {
        auto *experiment = new AXWDbExperiment(script, -1);
        AcqError loadErr;
        experiment->load(query.get(), loadErr);
        if (loadErr.isSuccess())
            list.append(experiment);
        else
            delete experiment;
    }
}

// Returns the highest number, not the count: 1, 2 and 5 give 5. A result of 0 means no experiments
// or a failure, and err tells which.
qint64 AXWDatabase::lastExperimentNumber(AXWDbExperimentScript *script, AcqError &err)
{
    reopenIfClosed(err);
    if (!err.isSuccess())
        return 0;
    std::unique_ptr<DbQuery> query(m_connection->createQuery());
    query->setOperationName(tr("Obtaining experiments of script %1 from database").arg(script->name()));
    query->prepare(
        QStringLiteral("SELECT MAX(Number) FROM %1 WHERE Script = %2")
            .arg(AXWDbExperimentSerializer::instance()->fullTableName(m_connection), m_connection->bindPlaceholder(0)),
        err);
    if (!err.isSuccess())
        return 0;
    query->bindValue(0, script->guid());
    query->exec(err);
    if (!err.isSuccess() || !query->next())
        return 0;
    qint64 number = 0;
    // MAX over no rows still returns one row, holding NULL, which is turned into 0.
    bool isNull = false;
    query->value(0, &number, &isNull);
    return isNull ? 0 : number;
}

// Success normally leaves the directory created, so a second call with the same path reports it as
// in use. QDir::mkdir returns false for an existing directory, so of two instances only one can
// claim it.
void AXWDatabase::checkExperimentDataDir(const QString &dir, AcqError &err)
{
    const QString path = normalizedDataDir(dir);
    std::unique_ptr<DbQuery> query(m_connection->createQuery());
    // Stored paths may be written in another form: every one is compared normalised.
    query->execQuery(QStringLiteral("SELECT DataDir FROM %1 WHERE DataDir IS NOT NULL")
                         .arg(AXWDbExperimentSerializer::instance()->fullTableName(m_connection)),
                     tr("Check experiment data directory in database"), err);
    if (!err.isSuccess())
        return;
    while (query->next()) {
        const QString stored = query->valueString(0);
        // Blank entries are skipped because normalising one would give the current directory and
        // could match by accident.
        if (!stored.trimmed().isEmpty() && normalizedDataDir(stored) == path) {
            err = AXWStdErrors::dataDirInUse();
            return;
        }
    }
    // The directory is claimed by making it: another instance choosing before this one's record is saved finds it
    // made. One that exists already, empty or not, may be someone else's. One that cannot be made is nobody's: the
    // storage reports it when the run starts.
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && QDir().mkdir(path))
        return;
    // A link whose target is missing does not count as existing, hence the extra isSymLink test.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        err = AXWStdErrors::dataDirInUse();
}

// Nothing is stored until saveScript is called.
AXWDbExperimentScript *AXWDatabase::createScript(const QString &name)
{
    auto *script = new AXWDbExperimentScript(this);
    script->setName(name);
    return script;
}

AXWDbExperiment *AXWDatabase::createExperiment(AXWDbExperimentScript *script, qint64 number)
{
    return new AXWDbExperiment(script, number);
}

void AXWDatabase::saveScript(AXWDbExperimentScript *script, AcqError &err)
{
    script->save(m_connection, err);
    // A stored script becomes a child of the database and is deleted with it; after a failed save
    // it keeps its former parent.
    if (err.isSuccess())
        script->setParent(this);
}

void AXWDatabase::saveExperiment(AXWDbExperiment *experiment, AcqError &err)
{
    experiment->save(m_connection, err);
}

// Files go first and the record last, so a failed directory removal keeps the record and the user
// can try again. err must be a success on entry, or the record stays.
void AXWDatabase::removeExperiment(AXWDbExperiment *experiment, bool removeData, AcqError &err)
{
    if (removeData && !experiment->dataDir().isEmpty()) {
        QDir dir(experiment->dataDir());
        if (dir.exists()) {
            // Hidden and system entries are counted, so a directory holding nothing but dot files
            // does not pass as empty.
            const bool empty =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
            // Only a recording's directory (it holds the session file) is removed with its experiment.
            if (empty || QFileInfo::exists(dir.filePath(HLExecSessionInfo::fileName()))) {
                // The session file last: a removal that fails part-way leaves the directory known as a
                // recording's, for the next removal to complete.
                if (!AXWDirectory::remove(dir.path(), HLExecSessionInfo::fileName())) {
                    err = AXWStdErrors::cannotRemoveDataDir();
                    return;
                }
            } else {
                // Not a recording's directory: it is left alone.
                Acq::Log::instance()->warning(
                    tr("Experiment data directory %1 holds no recorded data and was not removed")
                        .arg(dir.absolutePath()));
            }
        }
    }
    if (err.isSuccess())
        experiment->remove(m_connection, err);
}

// Has no directory step of its own, unlike removeExperiment.
void AXWDatabase::removeScript(AXWDbExperimentScript *script, AcqError &err)
{
    script->remove(m_connection, err);
}
