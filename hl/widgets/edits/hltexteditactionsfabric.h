#ifndef HLTEXTEDITACTIONSFABRIC_H
#define HLTEXTEDITACTIONSFABRIC_H

#include <QObject>

class QAction;
class QContextMenuEvent;
class QMenu;
class QWidget;

// The standard edit actions and the context menu of the text widgets.
class HLTextEditActionsFabric : public QObject
{
    Q_OBJECT
public:
    struct EditState
    {
        bool readOnly = false;
        bool copyAllowed = true;
        bool selectable = true;
        bool hasSelection = false;
        bool allSelected = false;
    };
    // The actions a menu holds; null for those left out.
    struct MenuActions
    {
        QAction *cut = nullptr;
        QAction *copy = nullptr;
        QAction *paste = nullptr;
        QAction *del = nullptr;
        QAction *selectAll = nullptr;
    };

    static HLTextEditActionsFabric *instance();

    QAction *createCutAction(QObject *parent) const;
    QAction *createCopyAction(QObject *parent) const;
    QAction *createPasteAction(QObject *parent) const;
    QAction *createDeleteAction(QObject *parent) const;
    QAction *createSelectAllAction(QObject *parent) const;

    // A menu with the widget as parent; the caller connects the actions.
    QMenu *createContextMenu(QWidget *widget, const EditState &state, MenuActions &actions) const;
    // Pops the menu up at the event's position; the menu deletes itself when it closes.
    void showContextMenu(QMenu *menu, QContextMenuEvent *event) const;

private:
    HLTextEditActionsFabric() = default;
};

#endif // HLTEXTEDITACTIONSFABRIC_H
