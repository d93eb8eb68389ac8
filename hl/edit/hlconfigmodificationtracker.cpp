/*
 * Keeps executed operations in one list split by m_position: entries below it can be undone,
 * entries from it onwards can be redone. m_savedPosition is the position that matches the saved
 * configuration, or -1 when none does. An edit runs first, then cuts off the redo part and is
 * merged into the last entry or appended. Undo, redo and restore move the position one entry at a
 * time, and updateActions then derives the action states and the modified flag from the two
 * positions.
 */
#include "hl/edit/hlconfigmodificationtracker.h"

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/core/hlerrorindication.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace {
// Counts a running operation for the lifetime of the guard (nested ones too).
class RunningGuard
{
public:
    explicit RunningGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~RunningGuard() { --m_depth; }
    // A copy would decrement the shared counter a second time.
    RunningGuard(const RunningGuard &) = delete;
    RunningGuard &operator=(const RunningGuard &) = delete;

private:
    int &m_depth;
};
} // namespace

// The actions start without text; updateActions supplies it and disables them while the history is
// empty.
HLConfigModificationTracker::HLConfigModificationTracker(QObject *parent)
    : QObject(parent)
    , m_undoAction(new QAction(QIcon(QStringLiteral(":/hlicons/undo.png")), QString(), this))
    , m_redoAction(new QAction(QIcon(QStringLiteral(":/hlicons/redo.png")), QString(), this))
    , m_restoreAction(new QAction(QIcon(QStringLiteral(":/hlicons/restore.png")), QString(), this))
{
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction->setShortcut(QKeySequence::Redo);
    connect(m_undoAction, &QAction::triggered, this, &HLConfigModificationTracker::undo);
    connect(m_redoAction, &QAction::triggered, this, &HLConfigModificationTracker::redo);
    connect(m_restoreAction, &QAction::triggered, this, &HLConfigModificationTracker::restore);
    updateActions();
}

HLConfigModificationTracker::~HLConfigModificationTracker()
{
    qDeleteAll(m_history);
}

HLConfigModificationTracker *HLConfigModificationTracker::instance()
{
    static HLConfigModificationTracker tracker;
    return &tracker;
}

void HLConfigModificationTracker::showExecError(const QString &description, const AcqError &err)
{
    const QString msg =
        description.isEmpty() ? tr("Cannot execute operation") : tr("Cannot execute operation '%1'").arg(description);
    HLErrorIndication::msgBoxIndication()->showErrorMsg(msg, err);
}

void HLConfigModificationTracker::setConfig(HLConfig *config)
{
    // Must come before the assignment, because clear also resets m_target to null.
    clear();
    m_target = config;
}

void HLConfigModificationTracker::exec(HLConfigModificationOp *op, AcqError &err)
{
    if (!op)
        return;
    if (!m_target || !op->hasEffect()) {
        delete op;
        return;
    }
    {
        // The scope ends before any error is shown, so isRunning is already false while the
        // message is displayed.
        const RunningGuard running(m_running);
        op->runExec(m_target, err);
    }
    // A failed operation is deleted before the history is touched, so the existing redo entries
    // survive it.
    if (!err.isSuccess()) {
        showExecError(op->description(), err);
        delete op;
        return;
    }
    // An operation that learns only by running that it changed nothing leaves no entry.
    if (!op->hasEffect()) {
        delete op;
        return;
    }

    // A new edit makes the undone entries unreachable. With 5 entries and position 3, the last two
    // are deleted.
    while (m_history.size() > m_position)
        delete m_history.takeLast();
    // The saved state lay among the deleted entries, so no undo or redo can reach it any more.
    if (m_savedPosition > m_position)
        m_savedPosition = -1;

    const int window = op->mergeWindowMs();
    HLConfigModificationOp *last = m_position > 0 ? m_history.at(m_position - 1) : nullptr;
    // Merging needs a running timer and less than the operation's window since the last recorded
    // edit; a window of 0 or below therefore never merges. canMergeWith is asked first because
    // mergeWith lets the new operation absorb the old one's starting value.
    if (last && window >= 0 && m_mergeTimer.isValid() && qint64(m_mergeTimer.elapsed()) < qint64(window) &&
        op->canMergeWith(last) && op->mergeWith(last)) {
        // The saved state was the one after the entry being replaced, and the merged entry skips
        // over it.
        if (m_savedPosition == m_position)
            m_savedPosition = -1;
        delete m_history.takeLast();
        // Merged edits may cancel out, such as 1 to 2 followed by 2 to 1. Both entries then vanish
        // and the position steps back.
        if (op->hasEffect()) {
            m_history.append(op);
        } else {
            --m_position;
            delete op;
        }
    } else {
        ++m_position;
        // The position already counts the new entry, which is appended only after trimming. With a
        // limit of 2 lowered from 5 and 5 entries held, position is 6, so 4 are dropped from the
        // front and the append leaves 2. A limit of 0 or less means no trimming.
        if (m_maxOpCount > 0 && m_position > m_maxOpCount) {
            const int n = m_position - m_maxOpCount;
            for (int i = 0; i < n; ++i)
                delete m_history.takeFirst();
            m_position -= n;
            // Saved position shifts with the removed entries; if it falls below 0, the saved state
            // is out of reach.
            m_savedPosition -= n;
            if (m_savedPosition < 0)
                m_savedPosition = -1;
        }
        m_history.append(op);
    }

    // Restarted by each recorded edit, so the window measures the gap between neighbouring edits,
    // not the length of the whole run.
    m_mergeTimer.start();
    updateActions();
}

bool HLConfigModificationTracker::execute(HLConfigModificationOp *op)
{
    AcqError err = AcqError::success();
    exec(op, err);
    return err.isSuccess();
}

void HLConfigModificationTracker::retranslate()
{
    // The action texts are translated inside updateActions, so running it again applies the new
    // language.
    updateActions();
}

void HLConfigModificationTracker::clear()
{
    qDeleteAll(m_history);
    m_history.clear();
    m_target = nullptr;
    m_position = 0;
    m_savedPosition = 0;
    if (m_modified) {
        m_modified = false;
        emit modifyStateChanged(false);
    }
    updateActions();
}

void HLConfigModificationTracker::saveDone()
{
    m_savedPosition = m_position;
    updateActions();
}

void HLConfigModificationTracker::markUnsaved()
{
    // The position is never negative, so -1 always compares as modified.
    m_savedPosition = -1;
    updateActions();
}

void HLConfigModificationTracker::undoOne(bool uiUpdate, AcqError &err)
{
    if (m_position == 0)
        return;
    HLConfigModificationOp *op = m_history.at(m_position - 1);
    // Moved before the operation runs and put back on failure, so the entry stays available for
    // another try.
    --m_position;
    {
        const RunningGuard running(m_running);
        op->runUndo(m_target, uiUpdate, err);
    }
    if (!err.isSuccess()) {
        ++m_position;
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot undo operation '%1'").arg(op->description()),
                                                            err);
        return;
    }
    // The next edit follows another entry than the one just run: it starts a merge run of its own.
    m_mergeTimer.invalidate();
}

void HLConfigModificationTracker::redoOne(bool uiUpdate, AcqError &err)
{
    if (m_position == m_history.size())
        return;
    HLConfigModificationOp *op = m_history.at(m_position);
    ++m_position;
    {
        const RunningGuard running(m_running);
        op->runRedo(m_target, uiUpdate, err);
    }
    if (!err.isSuccess()) {
        --m_position;
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot redo operation '%1'").arg(op->description()),
                                                            err);
        return;
    }
    m_mergeTimer.invalidate();
}

bool HLConfigModificationTracker::undo()
{
    // With nothing to undo, err stays successful and the result is true.
    AcqError err = AcqError::success();
    undoOne(m_uiUpdateEnabled, err);
    updateActions();
    return err.isSuccess();
}

bool HLConfigModificationTracker::redo()
{
    AcqError err = AcqError::success();
    redoOne(m_uiUpdateEnabled, err);
    updateActions();
    return err.isSuccess();
}

bool HLConfigModificationTracker::restore()
{
    AcqError err = AcqError::success();
    // Without a reachable saved state nothing runs and the result is true. Otherwise one of the
    // loops walks to it and stops at the first failure.
    if (m_savedPosition >= 0) {
        while (m_position < m_savedPosition && err.isSuccess())
            redoOne(m_uiUpdateEnabled && m_savedPosition == m_position + 1, err);
        // Only the final step may update the UI. From position 5 to saved position 3, the undo at
        // 5 is silent and the one at 4 updates.
        while (m_position > m_savedPosition && err.isSuccess())
            undoOne(m_uiUpdateEnabled && m_position == m_savedPosition + 1, err);
    }
    updateActions();
    return err.isSuccess();
}

void HLConfigModificationTracker::setMaxOpCount(int max_ops)
{
    // Existing entries stay until the next appended edit trims them.
    m_maxOpCount = max_ops;
}

void HLConfigModificationTracker::setBgOpUiUpdateEn(bool en)
{
    m_uiUpdateEnabled = en;
}

void HLConfigModificationTracker::updateActions()
{
    HLConfigModificationOp *undoOp = m_position > 0 ? m_history.at(m_position - 1) : nullptr;
    HLConfigModificationOp *redoOp = m_position < m_history.size() ? m_history.at(m_position) : nullptr;

    m_undoAction->setEnabled(undoOp != nullptr);
    m_undoAction->setText(undoOp ? tr("Undo") + QStringLiteral(": ") + undoOp->description() : tr("Undo"));
    m_redoAction->setEnabled(redoOp != nullptr);
    m_redoAction->setText(redoOp ? tr("Redo") + QStringLiteral(": ") + redoOp->description() : tr("Redo"));
    m_restoreAction->setEnabled(m_savedPosition >= 0 && m_savedPosition != m_position);
    m_restoreAction->setText(tr("Restore last saved configuration"));

    const bool modified = m_savedPosition != m_position;
    if (modified != m_modified) {
        // Stored before the signal, so a slot that reads isModified gets the new value.
        m_modified = modified;
        emit modifyStateChanged(modified);
    }
}
