/*
 * Keeps just a weak reference to the QAction it hands out, so the last owner's release deletes it
 * and retranslate() then has nothing to update.
 */
#include "hl/widgets/hlsharedaction.h"

QSharedPointer<QAction> HLSharedAction::action()
{
    if (QSharedPointer<QAction> live = m_action.toStrongRef())
        return live;
    QSharedPointer<QAction> created(new QAction(nullptr));
    created->setText(actionText());
    initAction(created.data());
    m_action = created;
    return created;
}

void HLSharedAction::retranslate()
{
    if (QSharedPointer<QAction> live = m_action.toStrongRef())
        live->setText(actionText());
}
