/*
 * Carries out the changes of embedded editors, as snapshot operations or at once without a history
 * entry, and moves the state of the edited part in and out of JSON. The operation looks the part
 * up from the root for each save and load. A failed lookup leaves its reason in err and gives a
 * null part, on which saving and loading do nothing.
 */
#include "hl/edit/hlembeddededit.h"

#include "hl/config/hlconfigref.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlstoreditem.h"
#include "hl/edit/hlconfigmodificationtracker.h"

void HLEmbeddedPart::saveState(QJsonObject &state) const
{
    if (item)
        item->save(state);
    else if (save)
        save(state);
}

void HLEmbeddedPart::loadState(const QJsonObject &state, AcqError &err) const
{
    if (item)
        item->load(state, err);
    else if (load)
        load(state, err);
}

bool hlEmbeddedApplyNow(const std::function<void(AcqError &err)> &apply)
{
    AcqError err = AcqError::success();
    apply(err);
    if (!err.isSuccess())
        HLConfigModificationTracker::showExecError(QString(), err);
    return err.isSuccess();
}

void hlEmbeddedMarkUnsaved(const QObject *value)
{
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    // The nearest HLConfigRef on the way up from value decides alone: one with another root ends
    // the walk with nothing marked. A null value or a tracker without a configuration marks
    // nothing either.
    for (const QObject *o = value; o && tracker->config(); o = o->parent()) {
        if (const auto *ref = dynamic_cast<const HLConfigRef *>(o)) {
            if (ref->root() == tracker->config())
                tracker->markUnsaved();
            return;
        }
    }
}

bool hlEmbeddedExecute(HLSnapshotOp *op)
{
    return HLConfigModificationTracker::instance()->execute(op);
}

HLEmbeddedSnapshotOp::HLEmbeddedSnapshotOp(HLEditFocusKey focus, Find find, Apply apply, Describe describe,
                                           std::any from, Show show, bool mergeable, int mergeWindowMs)
    : HLSnapshotOp(HLSnapshotOp::Describe(), std::move(focus))
    , m_find(std::move(find))
    , m_apply(std::move(apply))
    , m_describeFrom(std::move(describe))
    , m_from(std::move(from))
    , m_showUndo(show)
    , m_showRedo(std::move(show))
    , m_mergeWindowMs(mergeWindowMs)
{
    setMergeable(mergeable);
    // Reads m_from when the text is made, so a merge that replaces m_from changes the text too: 1
    // to 2 merged with 2 to 3 reads as 1 to 3.
    setDescribe([this] { return m_describeFrom ? m_describeFrom(m_from) : QString(); });
}

int HLEmbeddedSnapshotOp::mergeWindowMs() const
{
    // Zero counts as a window of its own; only negative values fall back to the base class.
    return m_mergeWindowMs >= 0 ? m_mergeWindowMs : HLSnapshotOp::mergeWindowMs();
}

bool HLEmbeddedSnapshotOp::mergeWith(HLConfigModificationOp *previous)
{
    if (!HLSnapshotOp::mergeWith(previous))
        return false;
    // The cast is unchecked, so it must come after the base class has accepted previous.
    // m_showRedo stays this edit's own.
    const auto *other = static_cast<const HLEmbeddedSnapshotOp *>(previous);
    m_from = other->m_from;
    m_showUndo = other->m_showUndo;
    return true;
}

void HLEmbeddedSnapshotOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action,
                                                AcqError &err)
{
    HLSnapshotOp::notifyFinishTrackers(target, action, err);
    const Show &show = action.isUndo() ? m_showUndo : m_showRedo;
    if (show)
        show(target, action);
}

HLEmbeddedPart HLEmbeddedSnapshotOp::find(HLConfig *target, AcqError &err) const
{
    // A separate error keeps an earlier failure in err from discarding a part that was found.
    AcqError findErr = AcqError::success();
    HLEmbeddedPart part = target && m_find ? m_find(target, findErr) : HLEmbeddedPart();
    if (!findErr.isSuccess())
        err.keepFirst(findErr);
    else if (part.isNull())
        err.keepFirst(HLErrors::objectNotFound());
    return findErr.isSuccess() ? part : HLEmbeddedPart();
}

void HLEmbeddedSnapshotOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    find(target, err).saveState(state);
}

void HLEmbeddedSnapshotOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    find(target, err).loadState(state, err);
}

void HLEmbeddedSnapshotOp::apply(HLConfig *target, AcqError &err)
{
    m_apply(target, err);
}
