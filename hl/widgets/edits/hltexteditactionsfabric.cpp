/*
 * Builds the standard edit actions and combines them into a context menu that fits the state of a
 * text widget. The caller describes the widget in an EditState, gets back the menu and pointers to
 * its actions, connects these and then has the menu shown. The actions are children of the menu
 * and are deleted with it.
 */
#include "hl/widgets/edits/hltexteditactionsfabric.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

namespace {
QAction *makeAction(QObject *parent, const char *text, QKeySequence::StandardKey key, const char *themeIcon)
{
    // The texts are looked up in the "QLineEdit" context, where Qt's own translations keep these
    // entries.
    auto *action = new QAction(QCoreApplication::translate("QLineEdit", text), parent);
    action->setShortcut(key);
    if (themeIcon) {
        const QIcon icon = QIcon::fromTheme(QLatin1String(themeIcon));
        // A theme that lacks the icon gives a null one; the action then shows its text alone.
        if (!icon.isNull())
            action->setIcon(icon);
    }
    return action;
}
} // namespace

HLTextEditActionsFabric *HLTextEditActionsFabric::instance()
{
    // Built on the first call and shared by later callers.
    static HLTextEditActionsFabric fabric;
    return &fabric;
}

QAction *HLTextEditActionsFabric::createCutAction(QObject *parent) const
{
    return makeAction(parent, QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), QKeySequence::Cut, "edit-cut");
}

QAction *HLTextEditActionsFabric::createCopyAction(QObject *parent) const
{
    return makeAction(parent, QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), QKeySequence::Copy, "edit-copy");
}

QAction *HLTextEditActionsFabric::createPasteAction(QObject *parent) const
{
    return makeAction(parent, QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), QKeySequence::Paste, "edit-paste");
}

QAction *HLTextEditActionsFabric::createDeleteAction(QObject *parent) const
{
    return makeAction(parent, QT_TRANSLATE_NOOP("QLineEdit", "Delete"), QKeySequence::Delete, "edit-delete");
}

QAction *HLTextEditActionsFabric::createSelectAllAction(QObject *parent) const
{
    return makeAction(parent, QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll, nullptr);
}

QMenu *HLTextEditActionsFabric::createContextMenu(QWidget *widget, const EditState &state, MenuActions &actions) const
{
    auto *menu = new QMenu(widget);
    // Clears pointers left from an earlier menu, so that entries skipped below read as null.
    actions = MenuActions();
    if (!state.readOnly) {
        actions.cut = createCutAction(menu);
        actions.cut->setEnabled(state.hasSelection);
    }
    if (state.selectable) {
        actions.copy = createCopyAction(menu);
        actions.copy->setEnabled(state.copyAllowed && state.hasSelection);
    }
    if (!state.readOnly) {
        actions.paste = createPasteAction(menu);
        // The clipboard is read once, while the menu is built; content without text leaves Paste
        // disabled.
        actions.paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
        actions.del = createDeleteAction(menu);
        actions.del->setEnabled(state.hasSelection);
    }
    // Sets the order cut, copy, paste, delete, whichever of them were created.
    for (QAction *action : {actions.cut, actions.copy, actions.paste, actions.del})
        if (action)
            menu->addAction(action);
    // A read-only widget without selectable text has no entries, and then no separator either.
    if (!menu->isEmpty())
        menu->addSeparator();
    if (state.selectable) {
        actions.selectAll = createSelectAllAction(menu);
        actions.selectAll->setEnabled(!state.allSelected);
        menu->addAction(actions.selectAll);
    }
    return menu;
}

void HLTextEditActionsFabric::showContextMenu(QMenu *menu, QContextMenuEvent *event) const
{
    // popup() returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
