#ifndef AXWDBCONTROL_H
#define AXWDBCONTROL_H

#include "acq/core/acqerror.h"
#include "app/axwdbtask.h"

#include <QList>
#include <QObject>
#include <QStringList>

class AXWDbExperiment;
class AXWDbExperimentScript;
class DbConnectionParams;
class QEventLoop;
class HLBgTaskLauncher;

// The GUI side of the script database: keeps the loaded scripts (and their experiments once asked for), checks
// names, and runs every request as one operation of the database task, waiting for it while the GUI thread keeps
// processing events. GUI thread only. A request made while another one is waited for is not run: it fails with
// "database busy".
class AXWDbControl : public QObject
{
    Q_OBJECT
public:
    explicit AXWDbControl(QObject *parent = nullptr);
    ~AXWDbControl() override;

    // Once at start-up: starts the database task on the launcher's shared worker thread.
    void setTaskLauncher(HLBgTaskLauncher *launcher);

    void open(const DbConnectionParams &params, AcqError &err);
    // With a limit (ms, at shutdown): false when the database task did not answer in time; it is logged and not
    // waited for any longer.
    bool close(AcqError &err, int timeoutMs = -1);

    void loadScripts(AcqError &err);
    QList<AXWDbExperimentScript *> scripts() const;
    QStringList scriptNames() const;
    AXWDbExperimentScript *scriptByGuid(const QString &guid) const;
    AXWDbExperimentScript *scriptByName(const QString &name) const;
    AXWDbExperimentScript *addScript(const QString &name);
    void saveScript(AXWDbExperimentScript *script, AcqError &err);
    void removeScript(AXWDbExperimentScript *script, AcqError &err);

    void loadExperiments(AXWDbExperimentScript *script, AcqError &err);
    QList<AXWDbExperiment *> experiments(AXWDbExperimentScript *script);
    // The experiments of every script, loading those not loaded yet; err tells why a script's could not be.
    QList<AXWDbExperiment *> allExperiments(AcqError &err);
    AXWDbExperiment *addExperiment(AXWDbExperimentScript *script);
    // The same; err tells why no record was added (it stays success for a script the facade does not hold).
    AXWDbExperiment *addExperiment(AXWDbExperimentScript *script, AcqError &err);
    void saveExperiment(AXWDbExperiment *experiment, AcqError &err);
    // What saveExperiment refuses of a name for the experiment: one that another experiment of its script has, or
    // one the tables cannot take.
    void checkExperimentName(const AXWDbExperiment *experiment, const QString &name, AcqError &err) const;
    void removeExperiment(AXWDbExperiment *experiment, bool removeData, AcqError &err);
    void checkExperimentDataDir(const QString &dir, AcqError &err);
    void moveExperimentData(AXWDbExperiment *experiment, const QString &dest, AcqError &err);

signals:
    void scriptAppend(AXWDbExperimentScript *script, int pos);
    void scriptRemoved(AXWDbExperimentScript *script, int pos = 0);
    void scriptAboutToRemove(AXWDbExperimentScript *script);
    void scriptMoved(AXWDbExperimentScript *script, int from = 0, int to = 0);
    void experimentAppend(AXWDbExperimentScript *script, AXWDbExperiment *experiment, int pos);
    void experimentRemoved(AXWDbExperimentScript *script, AXWDbExperiment *experiment, int pos = 0);
    void experimentAboutToRemove(AXWDbExperimentScript *script, AXWDbExperiment *experiment);
    void experimentDataAboutToMove(AXWDbExperiment *experiment, QString dest);
    void experimentDataMoved(AXWDbExperiment *experiment, QString dest);
    // The move announced by experimentDataAboutToMove did not happen: the data is still in the experiment's
    // data directory.
    void experimentDataMoveFailed(AXWDbExperiment *experiment, QString dest);
    void opRequest(AXWDbTask::DbOp *op);

public slots:
    void onOpDone(const AXWDbTask::DbOp *op, AcqError err);

private:
    struct Entry
    {
        AXWDbExperimentScript *script = nullptr;
        bool experimentsLoaded = false;
        QList<AXWDbExperiment *> experiments;
    };

    // Runs the operation and waits for it; false when it was not run (another one is current). With a limit the
    // wait may be given up (timedOut set, err -11); only an operation that outlives the caller (the close) may be
    // given one.
    bool run(AXWDbTask::DbOp *op, AcqError &err, int timeoutMs = -1, bool *timedOut = nullptr);
    int entryIndex(const AXWDbExperimentScript *script) const;
    // An experiment whose removal succeeded leaves its script's entry: experimentRemoved, then deleteLater.
    void takeExperiment(AXWDbExperimentScript *script, AXWDbExperiment *experiment);
    // What the tables cannot take: a name longer than its column, characters the database cannot store.
    void checkName(const QString &name, AcqError &err) const;
    void checkText(const QString &text, const QString &what, AcqError &err) const;
    static void releaseEntry(Entry &entry);
    void releaseAll();

    AXWDbTask::DbOp *m_current = nullptr;
    AcqError m_opErr; // of the operation that ended last
    QEventLoop *m_wait = nullptr;
    AXWDbTask *m_task = nullptr;
    QList<Entry> m_loaded;
    bool m_storesSupplementary = true;
};

#endif // AXWDBCONTROL_H
