/*
 * Supplies the default behaviour of an undoable operation and the steps it runs through. Undo and
 * redo share runAction, which puts the UI work around the change and stops at the first error,
 * while execution goes straight to processAction. An action object travels through the steps and
 * tells them which of the three is under way. By default an operation counts as having an effect,
 * cannot be merged and is redone by executing it again.
 */
#include "hl/edit/hlconfigmodificationop.h"

#include <QCoreApplication>

namespace {
class HLConfigModificationOpActionExec : public HLConfigModificationOpAction
{
public:
    // Actions are compared by id, so the three ids must differ for processAction to pick the right
    // branch.
    QString id() const override { return QStringLiteral("opact_exec"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLConfigModificationOpActions", "Execute");
    }
    bool isUndo() const override { return false; }
    // With false here, beforeAction and afterAction skip their UI work for this action even when
    // uiUpdate is set.
    bool needsUiUpdate() const override { return false; }
};

class HLConfigModificationOpActionUndo : public HLConfigModificationOpAction
{
public:
    QString id() const override { return QStringLiteral("opact_undo"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLConfigModificationOpActions", "Undo");
    }
    bool isUndo() const override { return true; }
    bool needsUiUpdate() const override { return true; }
};

class HLConfigModificationOpActionRedo : public HLConfigModificationOpAction
{
public:
    QString id() const override { return QStringLiteral("opact_redo"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLConfigModificationOpActions", "Redo");
    }
    // False as for an execution, so isUndo alone cannot tell the two apart; needsUiUpdate and the
    // id can.
    bool isUndo() const override { return false; }
    bool needsUiUpdate() const override { return true; }
};
} // namespace

const HLConfigModificationOpAction &HLConfigModificationOpActions::exec()
{
    // Created on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const HLConfigModificationOpActionExec action;
    return action;
}

const HLConfigModificationOpAction &HLConfigModificationOpActions::undo()
{
    static const HLConfigModificationOpActionUndo action;
    return action;
}

const HLConfigModificationOpAction &HLConfigModificationOpActions::redo()
{
    static const HLConfigModificationOpActionRedo action;
    return action;
}

HLModificationOpBgFinishTracker::~HLModificationOpBgFinishTracker() = default;

HLConfigModificationOp::~HLConfigModificationOp()
{
    // These are the clones made by addFinishTracker, which belong to this operation.
    qDeleteAll(m_finishTrackers);
}

QString HLConfigModificationOp::mergeKey() const
{
    // An empty key makes the default canMergeWith refuse.
    return QString();
}

bool HLConfigModificationOp::hasEffect() const
{
    return true;
}

int HLConfigModificationOp::mergeWindowMs() const
{
    // An edit 300 ms after the previous one falls within this window and one after 700 ms does
    // not. It matters only to operations that can be merged at all.
    return 500;
}

bool HLConfigModificationOp::isMergeable() const
{
    return false;
}

bool HLConfigModificationOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    // Only this operation is asked whether it is mergeable; previous just has to have the same
    // key.
    if (!previous || !isMergeable())
        return false;
    const QString key = mergeKey();
    // Two empty keys would compare equal, so without the first test unrelated operations that
    // define no key would pass as one edit.
    return !key.isEmpty() && key == previous->mergeKey();
}

bool HLConfigModificationOp::mergeWith(HLConfigModificationOp *)
{
    // Reports that nothing was merged, so a subclass that returns true from isMergeable has to
    // override this too.
    return false;
}

void HLConfigModificationOp::processAction(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err)
{
    // An action with any other id changes nothing and leaves err as it was.
    if (action == HLConfigModificationOpActions::exec())
        exec(target, err);
    else if (action == HLConfigModificationOpActions::undo())
        undo(target, err);
    else if (action == HLConfigModificationOpActions::redo())
        redo(target, err);
}

void HLConfigModificationOp::beforeAction(HLConfig *target, const HLConfigModificationOpAction &action, bool uiUpdate,
                                          AcqError &err)
{
    // Both are needed: the caller asks for UI work and the action calls for it.
    if (uiUpdate && action.needsUiUpdate())
        uiUpdatePrepare(target, action, err);
}

void HLConfigModificationOp::afterAction(HLConfig *target, const HLConfigModificationOpAction &action, bool uiUpdate,
                                         AcqError &err)
{
    if (uiUpdate && action.needsUiUpdate())
        notifyFinishTrackers(target, action, err);
}

void HLConfigModificationOp::exec(HLConfig *, AcqError &) {}

void HLConfigModificationOp::undo(HLConfig *, AcqError &) {}

void HLConfigModificationOp::redo(HLConfig *target, AcqError &err)
{
    // The whole of exec runs again, so state that it captures for a later undo is captured anew.
    exec(target, err);
}

void HLConfigModificationOp::uiUpdatePrepare(HLConfig *, const HLConfigModificationOpAction &, AcqError &) {}

void HLConfigModificationOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action,
                                                  AcqError &)
{
    // The const view keeps the loop from detaching the list and copying it.
    for (HLModificationOpBgFinishTracker *tracker : qAsConst(m_finishTrackers))
        tracker->opFinished(target, this, action);
}

void HLConfigModificationOp::addFinishTracker(const HLModificationOpBgFinishTracker &tracker)
{
    // Since a clone is stored, the caller may pass a temporary.
    m_finishTrackers.append(tracker.clone());
}

void HLConfigModificationOp::runExec(HLConfig *target, AcqError &err)
{
    processAction(target, HLConfigModificationOpActions::exec(), err);
}

void HLConfigModificationOp::runRedo(HLConfig *target, bool uiUpdate, AcqError &err)
{
    runAction(target, HLConfigModificationOpActions::redo(), uiUpdate, err);
}

void HLConfigModificationOp::runUndo(HLConfig *target, bool uiUpdate, AcqError &err)
{
    runAction(target, HLConfigModificationOpActions::undo(), uiUpdate, err);
}

void HLConfigModificationOp::runAction(HLConfig *target, const HLConfigModificationOpAction &action, bool uiUpdate,
                                       AcqError &err)
{
    beforeAction(target, action, uiUpdate, err);
    // An error already in err on entry also ends the run here, before the change is applied, so
    // callers must pass a clean one.
    if (!err.isSuccess())
        return;
    processAction(target, action, err);
    // After a failed change the finish trackers are not told that the operation has finished.
    if (!err.isSuccess())
        return;
    afterAction(target, action, uiUpdate, err);
}
