/*
 * Carries out the database requests in the worker thread. execOp gives an operation the task's
 * AXWDatabase and a fresh error, then emits opDone whatever the outcome; results stay in the
 * operation's public fields. Several operations just forward to one database call, while removing
 * a script, adding an experiment and moving data combine steps and decide what holds after a
 * partial failure. Stopping the task sends the close through the same path.
 */
#include "app/axwdbtask.h"

#include "app/axwdatabase.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwdirectory.h"
#include "hl/edit/hlopprogressindication.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {
// The title of one operation class; no success or error message (the facade's callers report errors).
class DbOpDescr final : public HLOpTypeDescription
{
public:
    // Only the pointers are kept, so both strings have to outlive the description; the macro below
    // passes literals.
    DbOpDescr(const char *context, const char *title)
        : m_context(context)
        , m_title(title)
    {}
    // Translated on each call, so the title follows the translators installed at that moment.
    QString name() const override { return QCoreApplication::translate(m_context, m_title); }

private:
    const char *m_context;
    const char *m_title;
};
} // namespace

// The local static gives each operation class one description whose address stays valid after the
// operation itself is gone.
#define AXW_DB_OP_DESCR(Op, context, title)                                                                          \
    const HLOpTypeDescription *Op::descr() const                                                                     \
    {                                                                                                                \
        static const DbOpDescr description(context, title);                                                          \
        return &description;                                                                                         \
    }

// QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens in DbOpDescr::name.
// Both contexts on a line have to agree, and the text is the lookup key, spelling included, so
// changing either loses the existing translation.
AXW_DB_OP_DESCR(DbOpOpen, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Open database connection"))
AXW_DB_OP_DESCR(DbOpLoadScripts, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Load scripts from database"))
AXW_DB_OP_DESCR(DbOpAddScripts, "AXWDbControl",
                QT_TRANSLATE_NOOP("AXWDbControl", "New scripts addtition to database"))
AXW_DB_OP_DESCR(DbOpSaveScript, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Save script in database"))
AXW_DB_OP_DESCR(DbOpRemoveScript, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Remove script from database"))
AXW_DB_OP_DESCR(DbOpLoadExperiments, "AXWDbControl",
                QT_TRANSLATE_NOOP("AXWDbControl", "Load script experiments from database"))
AXW_DB_OP_DESCR(DbOpAddExperiment, "AXWDbControl",
                QT_TRANSLATE_NOOP("AXWDbControl", "New experiment addtition to database"))
AXW_DB_OP_DESCR(DbOpSaveExperiment, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Save experiment to database"))
AXW_DB_OP_DESCR(DbOpRemoveExperiment, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Remove experiment"))
AXW_DB_OP_DESCR(DbOpCheckExperimentDataDir, "AXWDbControl",
                QT_TRANSLATE_NOOP("AXWDbControl", "Check experiment data directory"))
AXW_DB_OP_DESCR(DbOpMoveExperimentData, "AXWDbControl", QT_TRANSLATE_NOOP("AXWDbControl", "Move experiment data"))
AXW_DB_OP_DESCR(DbOClose, "AXWDbTask", QT_TRANSLATE_NOOP("AXWDbTask", "Close database connection"))

AXWDbTask::DbOp::~DbOp() = default;

AXWDbTask::AXWDbTask(QObject *parent)
    : HLBgTask(parent)
    , m_database(new AXWDatabase(this))
{}

AXWDbTask::~AXWDbTask() = default;

AXWDbTask::DbOp *AXWDbTask::opClose()
{
    // Static because protStop has no waiting caller whose stack could hold the operation, and the
    // pointer sent with opDone has to stay valid until it is delivered.
    static DbOClose op;
    return &op;
}

void AXWDbTask::execOp(AXWDbTask::DbOp *op)
{
    AcqError err;
    op->exec(m_database, err);
    // Emitted on failure as well, since the waiting side depends on it. From here on op must not
    // be touched: its owner may already have returned and destroyed it.
    emit opDone(op, err);
}

void AXWDbTask::protStop()
{
    // After an explicit close there is nothing left to do, and no second opDone is sent.
    if (m_database->isOpen())
        execOp(opClose());
}

void DbOpOpen::exec(AXWDatabase *db, AcqError &err)
{
    db->open(m_params, err);
    // Read after open because the answer depends on the tables just opened.
    storesSupplementaryCharacters = db->storesSupplementaryCharacters();
}

void DbOpLoadScripts::exec(AXWDatabase *db, AcqError &err)
{
    db->loadScripts(scripts, err);
}

void DbOpAddScripts::exec(AXWDatabase *db, AcqError &err)
{
    // createScript reports no error, so the result is to be judged by script, not by err.
    Q_UNUSED(err)
    script = db->createScript(m_name);
}

void DbOpSaveScript::exec(AXWDatabase *db, AcqError &err)
{
    db->saveScript(m_script, err);
}

// Each experiment gets its own error, so one failure does not stop the rest. If the second of
// three fails, removed holds the first and third, and the script stays.
void DbOpRemoveScript::exec(AXWDatabase *db, AcqError &err)
{
    for (AXWDbExperiment *experiment : qAsConst(m_experiments)) {
        AcqError experimentErr;
        db->removeExperiment(experiment, true, experimentErr);
        if (experimentErr.isSuccess())
            removed.append(experiment);
        err.keepFirst(experimentErr);
    }
    // Deleting the script row would cascade to the rows of experiments that could not be removed,
    // losing the record of where their data is.
    if (err.isSuccess())
        db->removeScript(m_script, err);
}

void DbOpLoadExperiments::exec(AXWDatabase *db, AcqError &err)
{
    db->loadExperiments(m_script, experiments, err);
}

void DbOpAddExperiment::exec(AXWDatabase *db, AcqError &err)
{
    Q_UNUSED(err)
    // Another instance on the same database may have stored numbers after the ones loaded here. Where the database
    // cannot tell, the loaded ones count: what comes next (the save, the directory check) reports its trouble.
    AcqError lastErr;
    const qint64 stored = db->lastExperimentNumber(m_script, lastErr);
    // With 5 asked for and 7 stored the number is 8; with 3 stored it stays 5, and also when the
    // query fails.
    experiment = db->createExperiment(m_script, lastErr.isSuccess() ? std::max(m_number, stored + 1) : m_number);
}

void DbOpSaveExperiment::exec(AXWDatabase *db, AcqError &err)
{
    db->saveExperiment(m_experiment, err);
}

void DbOpRemoveExperiment::exec(AXWDatabase *db, AcqError &err)
{
    db->removeExperiment(m_experiment, m_removeData, err);
}

void DbOpCheckExperimentDataDir::exec(AXWDatabase *db, AcqError &err)
{
    db->checkExperimentDataDir(m_dir, err);
}

void DbOpMoveExperimentData::exec(AXWDatabase *db, AcqError &err)
{
    // A copy, because setDataDir below replaces the old path, which is still needed to move the
    // data back.
    const QString source = m_experiment->dataDir();
    err = AXWDirectory::clear(m_dest);
    // Up to the end of the move the record is unchanged, so an early return leaves it naming the
    // source.
    if (!err.isSuccess())
        return;
    err = AXWDirectory::move(source, m_dest);
    if (!err.isSuccess())
        return;
    m_experiment->setDataDir(m_dest);
    db->saveExperiment(m_experiment, err);
    if (!err.isSuccess()) {
        // The record still names the old place: put the data back there.
        const AcqError backErr = AXWDirectory::move(m_dest, source);
        if (backErr.isSuccess()) {
            m_experiment->setDataDir(source);
        } else {
            // The data stays at the destination: the record in memory names it and the user is told where.
            err = AcqError(err.code(),
                           err.texts() + backErr.texts() +
                               QStringList{AXWDbTask::tr("Experiment data could not be moved back and is now in %1")
                                               .arg(QDir::toNativeSeparators(m_dest))},
                           err.domain());
        }
    }
}

void DbOClose::exec(AXWDatabase *db, AcqError &err)
{
    db->close(err);
}
