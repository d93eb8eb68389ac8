#ifndef HLCONFIGMODIFICATIONOP_H
#define HLCONFIGMODIFICATIONOP_H

#include "acq/core/acqerror.h"
#include "acq/core/acqunit.h"

#include <QList>
#include <QString>

class HLConfig;
class HLConfigModificationOp;

// What is being done with an operation: executed the first time, undone or redone.
class HLConfigModificationOpAction : public Acq::EnumNamedValue<QString>
{
public:
    virtual bool isUndo() const = 0;
    virtual bool needsUiUpdate() const = 0;

    bool operator==(const HLConfigModificationOpAction &other) const { return id() == other.id(); }
    bool operator!=(const HLConfigModificationOpAction &other) const { return !(*this == other); }
};

class HLConfigModificationOpActions
{
public:
    static const HLConfigModificationOpAction &exec();
    static const HLConfigModificationOpAction &undo();
    static const HLConfigModificationOpAction &redo();
};

// Brings the edited part of the UI up to date after an undo or a redo.
class HLModificationOpBgFinishTracker
{
public:
    virtual ~HLModificationOpBgFinishTracker();
    virtual HLModificationOpBgFinishTracker *clone() const = 0;
    virtual void opFinished(HLConfig *target, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) = 0;
};

// One undoable change of a configuration, run by HLConfigModificationTracker, which owns it from exec on.
//
// Thread: the GUI thread only, like the configuration it changes.
// Call order: the tracker asks hasEffect, then runExec -> processAction -> exec (no UI hooks); asks hasEffect again
// and, within mergeWindowMs of the previous entry, canMergeWith / mergeWith it. Undo is runUndo -> beforeAction
// (uiUpdatePrepare) -> processAction -> undo -> afterAction (notifyFinishTrackers, where the edited part of the UI is
// brought up to date); redo the same with redo. A failure in err stops the sequence and leaves the history as it
// was; an operation must then leave the configuration unchanged.
// A subclass must: give description, and exec and undo (find the edited object again from target on every call,
// never keep a pointer to it). It may: override redo (exec by default), hasEffect, the merge rule (mergeKey,
// isMergeable, mergeWindowMs, canMergeWith, mergeWith), uiUpdatePrepare and notifyFinishTrackers (calling the
// base, which runs the attached finish trackers), or attach finish trackers; processAction only to find one object
// for exec, undo and redo alike before dispatching on the action. It must not override beforeAction or afterAction
// (runExec, runUndo and runRedo are not virtual), which keep this order, nor run UI hooks from exec.
// A settings edit is an HLSnapshotOp (hlsnapshotop.h) over a declared HLEditProperty, not a new subclass of this.
class HLConfigModificationOp
{
public:
    HLConfigModificationOp() = default;
    HLConfigModificationOp(const HLConfigModificationOp &) = delete;
    HLConfigModificationOp &operator=(const HLConfigModificationOp &) = delete;
    virtual ~HLConfigModificationOp();

    virtual QString mergeKey() const;
    virtual QString description() const = 0;
    virtual bool hasEffect() const;
    // How soon after the previous execution this operation may be merged into it; negative: never.
    virtual int mergeWindowMs() const;
    virtual bool isMergeable() const;
    virtual bool canMergeWith(const HLConfigModificationOp *previous) const;
    // Takes over the state before previous; true when merged.
    virtual bool mergeWith(HLConfigModificationOp *previous);
    virtual void processAction(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err);
    virtual void beforeAction(HLConfig *target, const HLConfigModificationOpAction &action, bool uiUpdate,
                              AcqError &err);
    virtual void afterAction(HLConfig *target, const HLConfigModificationOpAction &action, bool uiUpdate,
                             AcqError &err);
    virtual void exec(HLConfig *target, AcqError &err);
    virtual void undo(HLConfig *target, AcqError &err);
    virtual void redo(HLConfig *target, AcqError &err);
    virtual void uiUpdatePrepare(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err);
    virtual void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err);

    // Attaches a copy of tracker.
    void addFinishTracker(const HLModificationOpBgFinishTracker &tracker);
    const QList<HLModificationOpBgFinishTracker *> &finishTrackers() const { return m_finishTrackers; }

    // Execution never runs the UI hooks.
    void runExec(HLConfig *target, AcqError &err);
    void runRedo(HLConfig *target, bool uiUpdate, AcqError &err);
    void runUndo(HLConfig *target, bool uiUpdate, AcqError &err);

private:
    void runAction(HLConfig *target, const HLConfigModificationOpAction &action, bool uiUpdate, AcqError &err);

    QList<HLModificationOpBgFinishTracker *> m_finishTrackers;
};

#endif // HLCONFIGMODIFICATIONOP_H
