/*
 * Turns a list item's custom name into the one-key JSON state of a rename and back, and applies it
 * through the list.
 */
#include "hl/edit/hllistitemop.h"

namespace {
const QString nameKey = QStringLiteral("name");
} // namespace

QJsonObject HLListItemName::state(const QString &name)
{
    return QJsonObject{{nameKey, name}};
}

QString HLListItemName::ofState(const QJsonObject &state)
{
    return state.value(nameKey).toString();
}

void HLListItemName::rename(HLConfigInstanceIDNamedObjectList *list, HLConfigInstanceIDNamedObject *item,
                            const QString &name, AcqError &err)
{
    // Tested before the list, so an unchanged name succeeds even without one.
    if (item->customName() == name)
        return;
    if (!list) {
        err.keepFirst(HLErrors::objectNotFound(item->customName()));
        return;
    }
    list->renameObject(item, name, err);
}
