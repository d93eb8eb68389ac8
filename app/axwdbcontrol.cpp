/*
 * Runs database operations in a background task while the caller waits in a local event loop, and
 * holds the loaded scripts with their experiments. A method builds an operation, run() passes it
 * to the task by a queued signal, and onOpDone() takes the result and ends the wait. Other events
 * are handled meanwhile, so the list can change during any run(): an entry must be looked up again
 * afterwards. A request made from within such a wait is refused as busy. setTaskLauncher() has to
 * come before the first operation.
 */
#include "app/axwdbcontrol.h"

#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwlog.h"
#include "app/axwstderrors.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/edit/hlopprogressindication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
const QString &opId()
{
    static const QString id = QStringLiteral("axw_dbcontrol");
    return id;
}

} // namespace

AXWDbControl::AXWDbControl(QObject *parent)
    : QObject(parent)
{
    // Queued signals copy their arguments by registered type name; without these registrations
    // requests and completions would not be delivered.
    qRegisterMetaType<AcqError>("AcqError");
    qRegisterMetaType<AXWDbTask::DbOp *>("AXWDbTask::DbOp*");
    qRegisterMetaType<const AXWDbTask::DbOp *>("const AXWDbTask::DbOp*");
}

AXWDbControl::~AXWDbControl()
{
    releaseAll();
}

// Call it once: with a second task connected, both would receive each request. The connections are
// queued both ways, so execOp runs in the task's thread and onOpDone in this object's, and they
// are made before the task starts.
void AXWDbControl::setTaskLauncher(HLBgTaskLauncher *launcher)
{
    m_task = new AXWDbTask;
    connect(this, &AXWDbControl::opRequest, m_task, &AXWDbTask::execOp, Qt::QueuedConnection);
    connect(m_task, &AXWDbTask::opDone, this, &AXWDbControl::onOpDone, Qt::QueuedConnection);
    launcher->startTask(m_task, false);
}

// Returns false only when refused as busy; true means the operation was handed over, so callers
// must look at err as well. A negative timeoutMs waits without limit. With a limit, op must
// outlive this call, because the worker may still be using it after the wait is given up.
bool AXWDbControl::run(AXWDbTask::DbOp *op, AcqError &err, int timeoutMs, bool *timedOut)
{
    if (m_current) {
        // Asked from an event handled while another request is waited for.
        err.keepFirst(AXWStdErrors::databaseBusy());
        return false;
    }
    // Set before the request goes out: it marks the control as busy, and onOpDone accepts a
    // completion only for this pointer.
    m_current = op;
    m_opErr = AcqError();
    HLOpProgressIndication::instance()->showOpStart(HLOpInfo(op->descr(), opId()));
    QEventLoop wait;
    m_wait = &wait;
    bool expired = false;
    QTimer limit;
    if (timeoutMs >= 0) {
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &wait, [&expired, &wait] {
            expired = true;
            wait.quit();
        });
        limit.start(timeoutMs);
    }
    emit opRequest(op);
    // onOpDone ends the loop. So does the application's quit, after which a loop no longer runs at all: the
    // worker still holds op, so events are then taken one by one until it is done. A limit, where one is given,
    // ends the wait too.
    while (m_current == op && !expired) {
        if (wait.exec() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The loop lives on this stack frame, so no later completion may reach it.
    m_wait = nullptr;
    if (m_current == op) {
        // Given up: its completion, should it come, is ignored.
        qCWarning(lcAxw, "database operation \"%s\" still running after %d ms, not waited for",
                  qUtf8Printable(op->descr()->name()), timeoutMs);
        m_current = nullptr;
        // Reported in whole seconds: 2500 ms becomes 2.
        const AcqError notAnswering = AXWStdErrors::databaseNotAnswering(timeoutMs / 1000);
        HLOpProgressIndication::instance()->showOpFinish(opId(), HLFinishState(notAnswering, false));
        err.keepFirst(notAnswering);
        if (timedOut)
            *timedOut = true;
        return true;
    }
    err.keepFirst(m_opErr);
    return true;
}

// Runs in this object's thread from the queued signal, normally inside the loop of run(). Clearing
// m_current is what lets run() leave its wait; quitting the loop alone would only make it wait
// again.
void AXWDbControl::onOpDone(const AXWDbTask::DbOp *op, AcqError err)
{
    if (op != m_current)
        return;
    m_current = nullptr;
    m_opErr = err;
    HLOpProgressIndication::instance()->showOpFinish(opId(), HLFinishState(err, false));
    if (m_wait)
        m_wait->quit();
}

// Returns -1 for a script that is not held, so it also serves to ask whether a script is still
// there after a wait.
int AXWDbControl::entryIndex(const AXWDbExperimentScript *script) const
{
    for (int i = 0; i < m_loaded.size(); ++i) {
        if (m_loaded.at(i).script == script)
            return i;
    }
    return -1;
}

// Deletion is only scheduled, and the entry is emptied at once, so releasing it again does
// nothing.
void AXWDbControl::releaseEntry(Entry &entry)
{
    // Made in the worker thread: deleted there.
    for (AXWDbExperiment *experiment : qAsConst(entry.experiments))
        experiment->deleteLater();
    entry.experiments.clear();
    if (entry.script)
        entry.script->deleteLater();
    entry.script = nullptr;
}

void AXWDbControl::releaseAll()
{
    for (Entry &entry : m_loaded)
        releaseEntry(entry);
    m_loaded.clear();
}

// The flag changes only after a successful open; after a failure it keeps its earlier value.
void AXWDbControl::open(const DbConnectionParams &params, AcqError &err)
{
    DbOpOpen op(params);
    if (run(&op, err) && err.isSuccess())
        m_storesSupplementary = op.storesSupplementaryCharacters;
}

namespace {
// UTF-16 writes a character outside the Basic Multilingual Plane as two surrogates, so finding one
// is enough: U+1F600 is D83D DE00.
bool hasSupplementaryCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}
} // namespace

// The length is counted in code points, not in QChar units: U+1F600 counts as 1, though it takes 2
// units in the string.
void AXWDbControl::checkName(const QString &name, AcqError &err) const
{
    const int length = name.toUcs4().size();
    if (length > AXWDbExperimentScript::maxNameLength())
        err.keepFirst(AXWStdErrors::nameTooLong(length, AXWDbExperimentScript::maxNameLength()));
    checkText(name, tr("Name '%1'").arg(name), err);
}

void AXWDbControl::checkText(const QString &text, const QString &what, AcqError &err) const
{
    if (!m_storesSupplementary && hasSupplementaryCharacters(text))
        err.keepFirst(AXWStdErrors::unsupportedCharacters(what));
}

// Returns false only when the time ran out. A close that failed or was refused as busy also
// returns true, with the reason in err. The entries are released in each case, so pointers to
// scripts and experiments must not be used after the call.
bool AXWDbControl::close(AcqError &err, int timeoutMs)
{
    releaseAll();
    // The close operation is static: it outlives a wait given up.
    bool timedOut = false;
    run(AXWDbTask::opClose(), err, timeoutMs, &timedOut);
    return !timedOut;
}

void AXWDbControl::loadScripts(AcqError &err)
{
    DbOpLoadScripts op;
    if (!run(&op, err) || !err.isSuccess())
        return;
    // The old entries go only once the new ones have arrived; a failed load leaves the list as it
    // was.
    releaseAll();
    for (AXWDbExperimentScript *script : qAsConst(op.scripts)) {
        Entry entry;
        entry.script = script;
        m_loaded.append(entry);
        // Sent after the entry is in the list, so a receiver can already find the script there.
        emit scriptAppend(script, m_loaded.size() - 1);
    }
}

QList<AXWDbExperimentScript *> AXWDbControl::scripts() const
{
    QList<AXWDbExperimentScript *> list;
    for (const Entry &entry : m_loaded)
        list.append(entry.script);
    return list;
}

QStringList AXWDbControl::scriptNames() const
{
    QStringList names;
    for (const Entry &entry : m_loaded)
        names.append(entry.script->name());
    return names;
}

AXWDbExperimentScript *AXWDbControl::scriptByGuid(const QString &guid) const
{
    for (const Entry &entry : m_loaded) {
        if (entry.script->guid() == guid)
            return entry.script;
    }
    return nullptr;
}

// An exact, case-sensitive comparison; null when no loaded script has the name.
AXWDbExperimentScript *AXWDbControl::scriptByName(const QString &name) const
{
    for (const Entry &entry : m_loaded) {
        if (entry.script->name() == name)
            return entry.script;
    }
    return nullptr;
}

AXWDbExperimentScript *AXWDbControl::addScript(const QString &name)
{
    DbOpAddScripts op(name);
    AcqError err;
    if (!run(&op, err) || !err.isSuccess() || !op.script)
        return nullptr;
    Entry entry;
    entry.script = op.script;
    m_loaded.append(entry);
    emit scriptAppend(op.script, m_loaded.size() - 1);
    return op.script;
}

// Takes scripts that are not in the list yet as well: they join it after their first successful
// save. All checks come before the database is asked, so a refused script causes no request.
void AXWDbControl::saveScript(AXWDbExperimentScript *script, AcqError &err)
{
    if (script->name().isEmpty()) {
        err.keepFirst(AXWStdErrors::emptyScriptName());
    } else {
        // Compares with the loaded scripts only; the script itself is skipped by pointer, so it
        // can be saved again under its own name.
        for (const Entry &entry : qAsConst(m_loaded)) {
            if (entry.script != script && entry.script->name() == script->name()) {
                err.keepFirst(AXWStdErrors::scriptNameDuplicate(script->name()));
                break;
            }
        }
    }
    if (err.isSuccess()) {
        checkName(script->name(), err);
        checkText(script->description(), tr("Description of script '%1'").arg(script->name()), err);
        checkText(QString::fromUtf8(script->config()), tr("Configuration of script '%1'").arg(script->name()), err);
    }
    // The GUID is the row's key and may come from an imported file: only a braced UUID is stored.
    if (script->guid().isEmpty())
        err.keepFirst(AXWStdErrors::emptyScriptGuid());
    else if (!AXWDbExperimentScript::isValidGuid(script->guid()))
        err.keepFirst(AXWStdErrors::invalidScriptGuid(script->guid()));
    if (!err.isSuccess())
        return;
    DbOpSaveScript op(script);
    if (!run(&op, err) || !err.isSuccess())
        return;
    // Looked up after the wait, so a script that is already held is not listed twice.
    if (entryIndex(script) < 0) {
        Entry entry;
        entry.script = script;
        m_loaded.append(entry);
        emit scriptAppend(script, m_loaded.size() - 1);
    }
}

// Works in four steps: load the experiments, announce the removal, run the operation, then bring
// the list in line with what was really removed. A script that is not held is ignored without an
// error.
void AXWDbControl::removeScript(AXWDbExperimentScript *script, AcqError &err)
{
    if (entryIndex(script) < 0)
        return;
    // Deleting the row takes every experiment row with it: their data goes first, so the list must be whole.
    AcqError loadErr;
    loadExperiments(script, loadErr);
    err.keepFirst(loadErr);
    const int pos = entryIndex(script);
    if (!loadErr.isSuccess() || pos < 0 || !m_loaded.at(pos).experimentsLoaded)
        return;
    // A copy, because m_loaded may change while the operation runs and both the operation and the
    // signals below need the full list.
    const QList<AXWDbExperiment *> experiments = m_loaded.at(pos).experiments;
    // Only an announcement: if the operation fails, no scriptRemoved follows, so receivers must
    // cope with the script staying.
    emit scriptAboutToRemove(script);
    for (AXWDbExperiment *experiment : experiments)
        emit experimentAboutToRemove(script, experiment);
    DbOpRemoveScript op(script, experiments);
    // An error object of its own separates this operation's outcome from anything err already
    // holds.
    AcqError opErr;
    const bool ran = run(&op, opErr);
    err.keepFirst(opErr);
    if (!ran)
        return;
    // The list may have changed while the request was waited for; a close releases every entry.
    const int at = entryIndex(script);
    if (at < 0)
        return;
    if (!opErr.isSuccess()) {
        // Those removed before the failure are gone with their data and rows: they leave the list.
        for (AXWDbExperiment *experiment : qAsConst(op.removed))
            takeExperiment(script, experiment);
        return;
    }
    // Taken out of the list before the signals, so receivers see it without the script, while the
    // objects stay alive until releaseEntry.
    Entry entry = m_loaded.takeAt(at);
    emit scriptRemoved(script, pos);
    for (int n = 0; n < experiments.size(); ++n)
        emit experimentRemoved(script, experiments.at(n), n);
    releaseEntry(entry);
}

// Loads a script's experiments once. The experimentsLoaded flag tells a script without experiments
// from one not asked for yet; a loaded or unknown script returns at once without an error.
void AXWDbControl::loadExperiments(AXWDbExperimentScript *script, AcqError &err)
{
    const int pos = entryIndex(script);
    if (pos < 0 || m_loaded.at(pos).experimentsLoaded)
        return;
    DbOpLoadExperiments op(script);
    if (!run(&op, err) || !err.isSuccess())
        return;
    const int at = entryIndex(script);
    // The script was released during the wait, so no entry will own the new objects and they are
    // given up here.
    if (at < 0) {
        for (AXWDbExperiment *experiment : qAsConst(op.experiments))
            experiment->deleteLater();
        return;
    }
    m_loaded[at].experiments = op.experiments;
    m_loaded[at].experimentsLoaded = true;
}

// May wait for the database on first use. An empty list can mean no experiments, a failed load or
// a script that is not held.
QList<AXWDbExperiment *> AXWDbControl::experiments(AXWDbExperimentScript *script)
{
    AcqError err;
    loadExperiments(script, err);
    const int pos = entryIndex(script);
    if (pos < 0 || !m_loaded.at(pos).experimentsLoaded)
        return {};
    return m_loaded.at(pos).experiments;
}

// Gives all or nothing: one failed load returns an empty list with err set. It walks a copy of the
// script list, since the entries may change during each load.
QList<AXWDbExperiment *> AXWDbControl::allExperiments(AcqError &err)
{
    QList<AXWDbExperiment *> all;
    const QList<AXWDbExperimentScript *> held = scripts();
    for (AXWDbExperimentScript *script : held) {
        loadExperiments(script, err);
        if (!err.isSuccess())
            return {};
        // Already loaded by the call above, so this normally makes no further request.
        all += experiments(script);
    }
    return all;
}

AXWDbExperiment *AXWDbControl::addExperiment(AXWDbExperimentScript *script)
{
    AcqError err;
    return addExperiment(script, err);
}

// Returns null on failure, and also, without an error, when the script is not held or is released
// during the wait.
AXWDbExperiment *AXWDbControl::addExperiment(AXWDbExperimentScript *script, AcqError &err)
{
    if (entryIndex(script) < 0)
        return nullptr;
    loadExperiments(script, err);
    int pos = entryIndex(script);
    if (!err.isSuccess() || pos < 0 || !m_loaded.at(pos).experimentsLoaded)
        return nullptr;
    // Refers into m_loaded, so it may be used only until the next run().
    const QList<AXWDbExperiment *> &list = m_loaded.at(pos).experiments;
    // The operation raises it past the numbers other instances stored since the list was loaded.
    const qint64 number = list.isEmpty() ? 1 : list.last()->number() + 1;
    DbOpAddExperiment op(script, number);
    if (!run(&op, err) || !err.isSuccess() || !op.experiment)
        return nullptr;
    pos = entryIndex(script);
    if (pos < 0) {
        op.experiment->deleteLater();
        return nullptr;
    }
    m_loaded[pos].experiments.append(op.experiment);
    emit experimentAppend(script, op.experiment, m_loaded.at(pos).experiments.size() - 1);
    return op.experiment;
}

// The name is checked first because the later messages quote it. An experiment whose script is not
// held is skipped without an error.
void AXWDbControl::saveExperiment(AXWDbExperiment *experiment, AcqError &err)
{
    if (entryIndex(experiment->script()) < 0)
        return;
    checkExperimentName(experiment, experiment->name(), err);
    if (!err.isSuccess())
        return;
    checkText(experiment->description(), tr("Description of experiment '%1'").arg(experiment->name()), err);
    checkText(experiment->dataDir(), tr("Data directory of experiment '%1'").arg(experiment->name()), err);
    if (!err.isSuccess())
        return;
    DbOpSaveExperiment op(experiment);
    run(&op, err);
}

// The name is passed separately, so a new one can be tried before it is set on the experiment.
// Names must differ only within one script; the same name under two scripts is accepted.
void AXWDbControl::checkExperimentName(const AXWDbExperiment *experiment, const QString &name, AcqError &err) const
{
    const int pos = entryIndex(experiment->script());
    if (pos < 0)
        return;
    for (const AXWDbExperiment *other : m_loaded.at(pos).experiments) {
        if (other != experiment && other->name() == name) {
            err.keepFirst(AXWStdErrors::experimentNameDuplicate(experiment->script()->name(), name));
            return;
        }
    }
    checkName(name, err);
}

// The experiment leaves the list only after the operation succeeded; on failure the announcement
// has no experimentRemoved after it.
void AXWDbControl::removeExperiment(AXWDbExperiment *experiment, bool removeData, AcqError &err)
{
    AXWDbExperimentScript *script = experiment->script();
    if (entryIndex(script) < 0)
        return;
    emit experimentAboutToRemove(script, experiment);
    DbOpRemoveExperiment op(experiment, removeData);
    if (run(&op, err) && err.isSuccess())
        takeExperiment(script, experiment);
}

// Shared by single removal and by a script removal that failed halfway. The signal carries the
// position held just before removal, and the object is still alive while directly connected
// receivers run. An experiment no longer in the list is ignored.
void AXWDbControl::takeExperiment(AXWDbExperimentScript *script, AXWDbExperiment *experiment)
{
    const int at = entryIndex(script);
    if (at < 0)
        return;
    const int pos = m_loaded.at(at).experiments.indexOf(experiment);
    if (pos < 0)
        return;
    m_loaded[at].experiments.removeAt(pos);
    emit experimentRemoved(script, experiment, pos);
    experiment->deleteLater();
}

void AXWDbControl::checkExperimentDataDir(const QString &dir, AcqError &err)
{
    DbOpCheckExperimentDataDir op(dir);
    run(&op, err);
}

// The announcement is followed by exactly one of the other two signals, also when the request is
// refused as busy, so a receiver can undo in the failure case whatever it prepared for the move.
void AXWDbControl::moveExperimentData(AXWDbExperiment *experiment, const QString &dest, AcqError &err)
{
    emit experimentDataAboutToMove(experiment, dest);
    DbOpMoveExperimentData op(experiment, dest);
    if (run(&op, err) && err.isSuccess())
        emit experimentDataMoved(experiment, dest);
    else
        emit experimentDataMoveFailed(experiment, dest);
}
