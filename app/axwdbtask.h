/*
 * Declares the database worker and its requests. A caller constructs an operation with its inputs,
 * hands it to execOp, waits for opDone with the same pointer and then reads the public result
 * fields. Scripts and experiments are held as plain pointers that no operation deletes, so they
 * have to stay alive, and be left alone by other threads, until opDone arrives.
 */
#ifndef AXWDBTASK_H
#define AXWDBTASK_H

#include "acq/core/acqerror.h"
#include "db/dbconnectionparams.h"
#include "hl/core/hlbgtask.h"

#include <QList>
#include <QMetaType>
#include <QString>

class AXWDatabase;
class AXWDbExperiment;
class AXWDbExperimentScript;
class HLOpTypeDescription;

// The database worker: runs one operation at a time, on the launcher's shared worker thread, with the database
// access object it owns.
class AXWDbTask : public HLBgTask
{
    Q_OBJECT
public:
    // One database request. The facade makes it on its own stack; exec fills its results in the worker thread
    // while the facade waits, so results need no lock.
    class DbOp
    {
    public:
        virtual ~DbOp();
        // The description shown by the progress indication (one object per operation class).
        virtual const HLOpTypeDescription *descr() const = 0;
        // Runs in the worker thread with the task's database; err comes in as success.
        virtual void exec(AXWDatabase *db, AcqError &err) = 0;
    };

    explicit AXWDbTask(QObject *parent = nullptr);
    ~AXWDbTask() override;

    bool isAutoDelete() const override { return true; }
    // The object is in use by the worker while an operation runs, so calls to it from another
    // thread must not overlap one.
    AXWDatabase *database() const { return m_database; }

    // A shared static object: it must not be deleted.
    static DbOp *opClose();

signals:
    // op identifies the request that ended. It is const for the receiver, which reads results
    // through its own operation object.
    void opDone(const AXWDbTask::DbOp *op, AcqError err);

public slots:
    // Runs op in the calling thread, so from elsewhere it has to be reached through a queued
    // connection; a direct call would use the database outside the worker.
    void execOp(AXWDbTask::DbOp *op);

protected:
    // A stop request does not interrupt a running operation; the connection is dealt with later,
    // in protStop.
    void onStopRequest() override {}
    // Starting does not open the database; that waits for a DbOpOpen, which brings the connection
    // parameters.
    bool protStart() override { return true; }
    // Closes an open connection.
    void protStop() override;

private:
    AXWDatabase *m_database;
};

// Queued signals can carry only types known to the meta-object system. The const and non-const
// pointers count as two types: opRequest and execOp use the first, opDone the second.
Q_DECLARE_METATYPE(AXWDbTask::DbOp *)
Q_DECLARE_METATYPE(const AXWDbTask::DbOp *)

class DbOpOpen : public AXWDbTask::DbOp
{
public:
    explicit DbOpOpen(const DbConnectionParams &params)
        : m_params(params)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
    // The opened tables store characters outside the Basic Multilingual Plane.
    bool storesSupplementaryCharacters = true;

private:
    // A copy, so the worker does not read the caller's object.
    DbConnectionParams m_params;
};

class DbOpLoadScripts : public AXWDbTask::DbOp
{
public:
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
    // Destroying the operation leaves these objects alive; the reader of the list has to take
    // charge of them.
    QList<AXWDbExperimentScript *> scripts;
};

class DbOpAddScripts : public AXWDbTask::DbOp
{
public:
    explicit DbOpAddScripts(const QString &name)
        : m_name(name)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
    // Null until exec has run.
    AXWDbExperimentScript *script = nullptr;

private:
    QString m_name;
};

class DbOpSaveScript : public AXWDbTask::DbOp
{
public:
    explicit DbOpSaveScript(AXWDbExperimentScript *script)
        : m_script(script)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;

private:
    AXWDbExperimentScript *m_script;
};

class DbOpRemoveScript : public AXWDbTask::DbOp
{
public:
    DbOpRemoveScript(AXWDbExperimentScript *script, const QList<AXWDbExperiment *> &experiments)
        : m_script(script)
        , m_experiments(experiments)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
    // The experiments whose removal succeeded. It can be filled even when the operation fails, so
    // the caller has to drop these in either case.
    QList<AXWDbExperiment *> removed;

private:
    AXWDbExperimentScript *m_script;
    // Should hold all experiments of the script: one left out would lose its row through the
    // cascade while its data is not removed.
    QList<AXWDbExperiment *> m_experiments;
};

class DbOpLoadExperiments : public AXWDbTask::DbOp
{
public:
    explicit DbOpLoadExperiments(AXWDbExperimentScript *script)
        : m_script(script)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
    QList<AXWDbExperiment *> experiments;

private:
    AXWDbExperimentScript *m_script;
};

class DbOpAddExperiment : public AXWDbTask::DbOp
{
public:
    DbOpAddExperiment(AXWDbExperimentScript *script, qint64 number)
        : m_script(script)
        , m_number(number)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
    // Its number can be higher than the one requested, so it has to be read from here.
    AXWDbExperiment *experiment = nullptr;

private:
    AXWDbExperimentScript *m_script;
    // The lowest number to give; exec raises it when the database already holds an equal or higher
    // one.
    qint64 m_number;
};

class DbOpSaveExperiment : public AXWDbTask::DbOp
{
public:
    explicit DbOpSaveExperiment(AXWDbExperiment *experiment)
        : m_experiment(experiment)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;

private:
    AXWDbExperiment *m_experiment;
};

class DbOpRemoveExperiment : public AXWDbTask::DbOp
{
public:
    DbOpRemoveExperiment(AXWDbExperiment *experiment, bool removeData)
        : m_experiment(experiment)
        , m_removeData(removeData)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;

private:
    AXWDbExperiment *m_experiment;
    // Passed on to the database call; removing a whole script always asks for the data to go too.
    bool m_removeData;
};

// Has no result field: the answer is err alone.
class DbOpCheckExperimentDataDir : public AXWDbTask::DbOp
{
public:
    explicit DbOpCheckExperimentDataDir(const QString &dir)
        : m_dir(dir)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;

private:
    QString m_dir;
};

class DbOpMoveExperimentData : public AXWDbTask::DbOp
{
public:
    DbOpMoveExperimentData(AXWDbExperiment *experiment, const QString &dest)
        : m_experiment(experiment)
        , m_dest(dest)
    {}
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;

private:
    // exec changes this object's data directory from the worker thread, and may leave it at the
    // destination even on failure, so the path has to be read again afterwards.
    AXWDbExperiment *m_experiment;
    // Cleared before the move, so it must not be a directory whose contents are still needed.
    QString m_dest;
};

// Holds no data, which is why one static object can serve every close.
class DbOClose : public AXWDbTask::DbOp
{
public:
    const HLOpTypeDescription *descr() const override;
    void exec(AXWDatabase *db, AcqError &err) override;
};

#endif // AXWDBTASK_H
