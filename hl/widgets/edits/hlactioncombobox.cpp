/*
 * Mirrors an action group in a combo box and keeps the two in step in both directions. Each item
 * holds the pointer to its action as user data, which is how a selection finds its action and an
 * action its item. m_updating is raised while one side changes the other, so that the answering
 * signal is dropped instead of going round.
 */
#include "hl/widgets/edits/hlactioncombobox.h"

#include <QAction>
#include <QActionGroup>

HLActionComboBox::HLActionComboBox(QWidget *parent)
    : HLComboBox(parent)
{}

void HLActionComboBox::setActionGroup(QActionGroup *group)
{
    m_group = group;
    m_updating = true;
    int current = -1;
    const QList<QAction *> actions = group->actions();
    for (QAction *action : actions) {
        addItem(action->icon(), action->text(), QVariant::fromValue(action));
        if (action->isChecked())
            current = count() - 1;
    }
    // Adding the first item to an empty box selects it, so -1 is set explicitly when no action is
    // checked. The signals are connected only afterwards, so filling the box triggers no action.
    setCurrentIndex(current);
    m_updating = false;
    connect(group, &QActionGroup::triggered, this, &HLActionComboBox::onActionChanged);
    connect(this, &HLComboBox::currentItemChanged, this, &HLActionComboBox::onSelectionChanged);
    adjustSize();
}

void HLActionComboBox::updateItems()
{
    for (int i = 0; i < count(); ++i)
        if (auto *action = itemData(i).value<QAction *>())
            setItemText(i, action->text());
    adjustSize();
}

void HLActionComboBox::onActionChanged(QAction *action)
{
    if (m_updating)
        return;
    m_updating = true;
    // An action without an item leaves -1, which clears the selection.
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).value<QAction *>() == action)
            found = i;
    setCurrentIndex(found);
    m_updating = false;
}

void HLActionComboBox::onSelectionChanged()
{
    if (m_updating)
        return;
    auto *action = currentData().value<QAction *>();
    if (!action)
        return;
    // Triggering makes the group emit triggered, which would call onActionChanged while this
    // selection is still being handled.
    m_updating = true;
    action->setChecked(true);
    action->activate(QAction::Trigger);
    m_updating = false;
}
