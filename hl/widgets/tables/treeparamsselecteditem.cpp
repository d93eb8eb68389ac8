/*
 * Keeps check states consistent in a tree: a state set on an item spreads down to its children,
 * and a parent's state is worked out from its enabled children. setChecked does both, first down
 * and then up, so the ancestors see the finished subtree. Children of another item type are
 * skipped.
 */
#include "hl/widgets/tables/treeparamsselecteditem.h"

TreeParamsSelectedItem::TreeParamsSelectedItem(Qt::CheckState checkState, bool enabled)
    : m_checkState(checkState)
    , m_enabled(enabled)
{}

TreeParamsSelectedItem *TreeParamsSelectedItem::selectedParent() const
{
    return dynamic_cast<TreeParamsSelectedItem *>(parentItem());
}

void TreeParamsSelectedItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit checkStateChanged();
    // The parent counts enabled children only, so its summary may change although no check state
    // did.
    if (TreeParamsSelectedItem *parent = selectedParent())
        parent->updateCheckState();
}

void TreeParamsSelectedItem::setCheckState(Qt::CheckState state, bool toChildren, bool notify)
{
    if (state == m_checkState || !canSetCheckState(state))
        return;
    m_checkState = state;
    if (notify)
        emit checkStateChanged();
    // A partial state sums up differing children, so there is nothing to hand down.
    if (!toChildren || state == Qt::PartiallyChecked)
        return;
    for (int i = 0; i < childCount(); ++i)
        if (auto *child = dynamic_cast<TreeParamsSelectedItem *>(childItem(i)))
            child->setCheckState(state, true, true);
}

void TreeParamsSelectedItem::setChecked(bool checked)
{
    setCheckState(checked ? Qt::Checked : Qt::Unchecked, true, true);
    if (TreeParamsSelectedItem *parent = selectedParent())
        parent->updateCheckState();
}

void TreeParamsSelectedItem::updateCheckState()
{
    bool counted = false;
    int candidate = Qt::Unchecked;
    for (int i = 0; i < childCount(); ++i) {
        auto *child = dynamic_cast<TreeParamsSelectedItem *>(childItem(i));
        if (!child || !child->isEnabled())
            continue;
        if (!counted) {
            candidate = child->m_checkState;
            counted = true;
        } else if (child->m_checkState != candidate) {
            // Checked and unchecked children give partial, and a later child cannot undo that: it
            // either equals partial or differs and sets it again.
            candidate = Qt::PartiallyChecked;
        }
    }
    // Without an enabled child the item keeps its state. An unchanged state also ends the climb,
    // as the ancestors have nothing new to count.
    if (!counted || candidate == m_checkState)
        return;
    if (canSetCheckState(Qt::CheckState(candidate))) {
        m_checkState = candidate;
        emit checkStateChanged();
    }
    if (TreeParamsSelectedItem *parent = selectedParent())
        parent->updateCheckState();
}
