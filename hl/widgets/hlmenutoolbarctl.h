#ifndef HLMENUTOOLBARCTL_H
#define HLMENUTOOLBARCTL_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

// The description of a sub-menu that HLMenuToolBarCtl creates.
class HLMenuDescription
{
public:
    virtual ~HLMenuDescription() = default;
    // The name actions are filed under.
    virtual QString name() const = 0;
    // The translated title; asked again on every language change.
    virtual QString title() const = 0;
};

// Files the actions, separators and sub-menus of modes and data views into the main window's menus (by
// name) and tool bar, and removes exactly what it filed. Never deletes an action. GUI thread only.
class HLMenuToolBarCtl
{
public:
    class MenuEntry
    {
    public:
        // A registered menu of the window.
        MenuEntry(const QString &name, QMenu *menu, QAction *insertBefore = nullptr);
        // A created sub-menu; takes ownership of the description.
        explicit MenuEntry(HLMenuDescription *description);
        ~MenuEntry();
        MenuEntry(const MenuEntry &) = delete;
        MenuEntry &operator=(const MenuEntry &) = delete;

        QString name;
        std::unique_ptr<HLMenuDescription> description;
        QPointer<QMenu> menu;
        QAction *insertBefore = nullptr;
    };

    HLMenuToolBarCtl() = default;
    ~HLMenuToolBarCtl();
    HLMenuToolBarCtl(const HLMenuToolBarCtl &) = delete;
    HLMenuToolBarCtl &operator=(const HLMenuToolBarCtl &) = delete;

    void setMenuBar(QWidget *menuBar, QAction *insertBefore = nullptr);
    void setToolBar(QToolBar *toolBar);
    void setToolBarInsertPos(QAction *action);
    // Takes ownership.
    void registerMenu(MenuEntry *entry);

    void addAction(QAction *action, const QString &menuName, bool toToolBar);
    void insertAction(QAction *action, const QString &menuName, bool toToolBar);
    void addSeparator(const QString &menuName, bool toToolBar);
    // Takes ownership of the description; returns the new menu.
    QMenu *addMenu(HLMenuDescription *description, const QString &parentName);
    QAction *addToolBarWidget(QWidget *widget);

    void removeAction(QAction *action);
    void removeInserted();
    void removeAll();
    void retranslate();

    // The menu filed under a name, or null.
    QMenu *menu(const QString &name) const;

private:
    void fileIntoMenu(QAction *action, const QString &menuName);
    void unregister(MenuEntry *entry);

    QWidget *m_menuBar = nullptr;
    QAction *m_menuBarInsertBefore = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_toolBarInsertBefore = nullptr;
    QHash<QString, MenuEntry *> m_menus;
    QList<MenuEntry *> m_registeredMenus;
    QList<QAction *> m_addedActions;
    QList<MenuEntry *> m_createdMenus;
    QList<QAction *> m_insertedActions;
    QHash<QAction *, MenuEntry *> m_actionMenus;
};

#endif // HLMENUTOOLBARCTL_H
