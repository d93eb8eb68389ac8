/*
 * Keeps a record of each action, separator and sub-menu it files, so that it can take them out
 * again. Menus are looked up by name in m_menus, and m_actionMenus remembers the menu an action
 * went into. Added and inserted actions are listed apart, so removeInserted() can drop one group
 * while removeAll() clears both and the created sub-menus. Registered menus stay until
 * destruction. The tool bar, menu bar and registered menus have to be set before actions are
 * filed, as a missing target is skipped silently.
 */
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

HLMenuToolBarCtl::MenuEntry::MenuEntry(const QString &menuName, QMenu *m, QAction *before)
    : name(menuName)
    , menu(m)
    , insertBefore(before)
{}

HLMenuToolBarCtl::MenuEntry::MenuEntry(HLMenuDescription *desc)
    : name(desc->name())
    , description(desc)
    , menu(new QMenu(desc->title()))
{}

// Registered menus are deleted here too, not just created ones. A menu that its parent has already
// deleted reads as null, and deleting null does nothing.
HLMenuToolBarCtl::MenuEntry::~MenuEntry()
{
    delete menu.data();
}

HLMenuToolBarCtl::~HLMenuToolBarCtl()
{
    qDeleteAll(m_createdMenus);
    qDeleteAll(m_registeredMenus);
}

void HLMenuToolBarCtl::setMenuBar(QWidget *menuBar, QAction *insertBefore)
{
    m_menuBar = menuBar;
    m_menuBarInsertBefore = insertBefore;
}

void HLMenuToolBarCtl::setToolBar(QToolBar *toolBar)
{
    m_toolBar = toolBar;
}

void HLMenuToolBarCtl::setToolBarInsertPos(QAction *action)
{
    m_toolBarInsertBefore = action;
}

void HLMenuToolBarCtl::registerMenu(MenuEntry *entry)
{
    m_menus.insert(entry->name, entry);
    m_registeredMenus.append(entry);
}

void HLMenuToolBarCtl::fileIntoMenu(QAction *action, const QString &menuName)
{
    MenuEntry *entry = m_menus.value(menuName);
    if (!entry || !entry->menu)
        return;
    // A null insertBefore appends. Each action has one slot in m_actionMenus, so an action belongs
    // in one menu at a time.
    entry->menu->insertAction(entry->insertBefore, action);
    m_actionMenus.insert(action, entry);
}

void HLMenuToolBarCtl::addAction(QAction *action, const QString &menuName, bool toToolBar)
{
    if (toToolBar && m_toolBar)
        m_toolBar->addAction(action);
    fileIntoMenu(action, menuName);
    m_addedActions.append(action);
}

void HLMenuToolBarCtl::insertAction(QAction *action, const QString &menuName, bool toToolBar)
{
    if (toToolBar && m_toolBar)
        m_toolBar->insertAction(m_toolBarInsertBefore, action);
    fileIntoMenu(action, menuName);
    m_insertedActions.append(action);
}

void HLMenuToolBarCtl::addSeparator(const QString &menuName, bool toToolBar)
{
    // The tool bar and the menu each make their own separator action, so one call can add two
    // records to m_addedActions.
    if (toToolBar && m_toolBar)
        m_addedActions.append(m_toolBar->addSeparator());
    MenuEntry *entry = m_menus.value(menuName);
    if (entry && entry->menu) {
        QAction *separator = entry->menu->insertSeparator(entry->insertBefore);
        m_actionMenus.insert(separator, entry);
        m_addedActions.append(separator);
    }
}

QMenu *HLMenuToolBarCtl::addMenu(HLMenuDescription *description, const QString &parentName)
{
    MenuEntry *parent = m_menus.value(parentName);
    auto *entry = new MenuEntry(description);
    // insertMenu() does not take ownership: the entry keeps the new menu. An unknown parent name
    // puts the menu on the menu bar.
    if (parent && parent->menu)
        parent->menu->insertMenu(parent->insertBefore, entry->menu);
    else if (m_menuBar)
        m_menuBar->insertAction(m_menuBarInsertBefore, entry->menu->menuAction());
    m_menus.insert(entry->name, entry);
    m_createdMenus.append(entry);
    return entry->menu;
}

QAction *HLMenuToolBarCtl::addToolBarWidget(QWidget *widget)
{
    if (!m_toolBar)
        return nullptr;
    // The tool bar takes ownership of the widget; on the null return above it stays with the
    // caller.
    QAction *action = m_toolBar->addWidget(widget);
    m_addedActions.append(action);
    return action;
}

void HLMenuToolBarCtl::removeAction(QAction *action)
{
    m_addedActions.removeAll(action);
    m_insertedActions.removeAll(action);
    if (m_toolBar)
        m_toolBar->removeAction(action);
    if (MenuEntry *entry = m_actionMenus.value(action)) {
        if (entry->menu)
            entry->menu->removeAction(action);
        m_actionMenus.remove(action);
    }
}

void HLMenuToolBarCtl::removeInserted()
{
    // Iterates over a copy because removeAction() takes entries out of m_insertedActions.
    const QList<QAction *> inserted = m_insertedActions;
    for (QAction *action : inserted)
        removeAction(action);
}

void HLMenuToolBarCtl::removeAll()
{
    removeInserted();
    const QList<QAction *> added = m_addedActions;
    for (QAction *action : added)
        removeAction(action);
    const QList<MenuEntry *> created = m_createdMenus;
    m_createdMenus.clear();
    for (MenuEntry *entry : created) {
        // Must come before the delete, or both hashes would keep pointers to a dead entry.
        unregister(entry);
        delete entry;
    }
}

void HLMenuToolBarCtl::unregister(MenuEntry *entry)
{
    for (auto it = m_menus.begin(); it != m_menus.end();) {
        if (it.key() == entry->name)
            it = m_menus.erase(it);
        else
            ++it;
    }
    for (auto it = m_actionMenus.begin(); it != m_actionMenus.end();) {
        if (it.value() == entry)
            it = m_actionMenus.erase(it);
        else
            ++it;
    }
}

void HLMenuToolBarCtl::retranslate()
{
    // Registered entries have no description, so their titles are left alone.
    for (MenuEntry *entry : qAsConst(m_createdMenus))
        if (entry->description && entry->menu)
            entry->menu->setTitle(entry->description->title());
}

QMenu *HLMenuToolBarCtl::menu(const QString &name) const
{
    MenuEntry *entry = m_menus.value(name);
    return entry ? entry->menu.data() : nullptr;
}
