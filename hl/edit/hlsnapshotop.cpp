/*
 * Implements undo by stored states: an edit keeps its object's saved form from before and after
 * the change, and undo and redo load one or the other. The change arrives in one of two ways.
 * Either exec saves, calls apply and saves again, or a scope calls recordBefore, lets its caller
 * change the object, then calls recordAfter and passes the operation to the tracker, where the
 * first exec has nothing left to do.
 */
#include "hl/edit/hlsnapshotop.h"

#include "hl/edit/hlconfigmodificationtracker.h"

#include <typeinfo>

HLSnapshotOp::HLSnapshotOp(Describe describe, HLEditFocusKey focus)
    : m_describe(std::move(describe))
    , m_focus(std::move(focus))
{}

QString HLSnapshotOp::description() const
{
    return m_describe ? m_describe() : QString();
}

bool HLSnapshotOp::hasEffect() const
{
    if (m_unchanged)
        return false;
    return !m_executed || m_before != m_after;
}

QString HLSnapshotOp::mergeKey() const
{
    if (!m_mergeable)
        return QString();
    // All three parts go into one arg call, so a percent sign with a digit inside a part is not
    // taken for a placeholder.
    return QStringLiteral("snapshot/%1/%2/%3").arg(m_focus.page, m_focus.object, m_focus.field);
}

bool HLSnapshotOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    // The exact type match lets sameObject in a subclass cast previous without a check of its own.
    if (!HLConfigModificationOp::canMergeWith(previous) || typeid(*previous) != typeid(*this))
        return false;
    const auto *other = static_cast<const HLSnapshotOp *>(previous);
    return other->m_executed && other->m_focus == m_focus && sameObject(*other);
}

bool HLSnapshotOp::mergeWith(HLConfigModificationOp *previous)
{
    auto *other = dynamic_cast<HLSnapshotOp *>(previous);
    if (!other || !canMergeWith(other))
        return false;
    // An edit from 1 to 2 followed by one from 2 to 3 becomes a single edit from 1 to 3.
    m_before = other->m_before;
    return true;
}

void HLSnapshotOp::exec(HLConfig *target, AcqError &err)
{
    // The change was already made and recorded, so this one call is skipped; a later exec loads
    // the after state.
    if (m_recorded) {
        m_recorded = false;
        return;
    }
    if (m_executed) {
        loadState(target, m_after, err);
        return;
    }
    QJsonObject before;
    saveState(target, before, err);
    if (!err.isSuccess())
        return;
    apply(target, err);
    if (!err.isSuccess()) {
        // A failed change leaves the object as it was; one that changed nothing is not loaded again.
        AcqError restoreErr;
        // Restoring reports into its own error, so err keeps the reason apply gave.
        QJsonObject now;
        saveState(target, now, restoreErr);
        if (now != before)
            loadState(target, before, restoreErr);
        return;
    }
    m_before = before;
    m_after = QJsonObject();
    saveState(target, m_after, err);
    m_executed = err.isSuccess();
}

void HLSnapshotOp::undo(HLConfig *target, AcqError &err)
{
    loadState(target, m_before, err);
}

void HLSnapshotOp::redo(HLConfig *target, AcqError &err)
{
    loadState(target, m_after, err);
}

void HLSnapshotOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err)
{
    HLConfigModificationOp::notifyFinishTrackers(target, action, err);
    showEdited(target);
}

void HLSnapshotOp::recordBefore(HLConfig *target, AcqError &err)
{
    m_before = QJsonObject();
    saveState(target, m_before, err);
}

void HLSnapshotOp::recordAfter(HLConfig *target, AcqError &err)
{
    m_after = QJsonObject();
    saveState(target, m_after, err);
    m_executed = err.isSuccess();
    m_recorded = m_executed;
}

void HLSnapshotOp::apply(HLConfig *, AcqError &) {}

void HLSnapshotOp::showEdited(HLConfig *) {}

// --- scope

HLSnapshotEditScope::HLSnapshotEditScope(HLSnapshotOp *op, HLConfigModificationTracker *tracker)
    : m_op(op)
    , m_tracker(tracker ? tracker : HLConfigModificationTracker::instance())
{
    AcqError err = AcqError::success();
    if (m_op && m_tracker->config())
        m_op->recordBefore(m_tracker->config(), err);
    // Without a configuration the operation is dropped silently; the message appears only when
    // saving failed.
    if (!m_tracker->config() || !err.isSuccess()) {
        if (m_op && !err.isSuccess())
            HLConfigModificationTracker::showExecError(m_op->description(), err);
        delete m_op;
        m_op = nullptr;
    }
}

HLSnapshotEditScope::~HLSnapshotEditScope()
{
    commit();
}

bool HLSnapshotEditScope::commit()
{
    HLSnapshotOp *op = m_op;
    // Cleared first, so the destructor finds nothing to do after an explicit commit.
    m_op = nullptr;
    if (!op)
        return true;
    AcqError err = AcqError::success();
    op->recordAfter(m_tracker->config(), err);
    if (!err.isSuccess()) {
        HLConfigModificationTracker::showExecError(op->description(), err);
        delete op;
        return false;
    }
    return m_tracker->execute(op);
}
