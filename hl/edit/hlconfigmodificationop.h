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

// One undoable change of a configuration, run by HLConfigModificationTracker.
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
