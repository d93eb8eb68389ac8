/*
 * Creates an action owned by the given parent, its text still empty.
 */
#include "hl/widgets/hlactions.h"

#include <QAction>
#include <QIcon>

QAction *HLActions::make(QObject *parent, const char *name, const QString &icon, const QKeySequence &shortcut,
                         Qt::ShortcutContext context)
{
    auto *action = new QAction(QIcon(icon), QString(), parent);
    action->setObjectName(QLatin1String(name));
    // The default, empty key sequence leaves the action without a shortcut.
    action->setShortcut(shortcut);
    action->setShortcutContext(context);
    return action;
}
