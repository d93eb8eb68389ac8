#ifndef HLLISTEDITOR_H
#define HLLISTEDITOR_H

#include "hl/widgets/hlbasewidget.h"

#include <QAbstractItemModel>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <utility>

class HLConfigModificationOp;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class TableParamsModelIface;
class TableParamsView;

// The editor of a list of a configuration's items: a table (whole rows, one selected row) over the list's model,
// optionally in a titled box, with the list's actions (add, remove, move up and down, change) in the table's context
// menu and, once editing is enabled, on a side tool bar. Their keys ("Ctrl+A", "Del") act only while the focus is
// in this list, as several lists share a page. Adding, removing and moving run the operations the list makes;
// without edit rights nothing is run and the actions are disabled. A sensible row stays selected as items come and
// go, and every change of the selected item is announced (currentItemChanged), also a selection cleared without a
// signal. The table's header is kept in the list's UI-state group. A list derives HLListEditor<Item>. GUI thread
// only.
class HLListEditorBase : public HLBaseWidget
{
    Q_OBJECT
public:
    enum Action { Add, Remove, MoveUp, MoveDown, Configure };

    ~HLListEditorBase() override;

    // The row of the first selected index, -1 when none.
    int selectedRow() const;
    bool isEditEnabled() const { return m_editEnabled; }
    // A row out of range changes nothing.
    void selectRow(int row);

    TableParamsView *view() const { return m_view; }
    // Null for a list without a box.
    QGroupBox *groupBox() const { return m_box; }
    // Null until editing was enabled once.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    // Null for an action the list does not offer.
    QAction *action(Action action) const;

signals:
    void currentItemChanged();
    // A row was double-clicked.
    void accepted();

public slots:
    // The actions' enabled state after a change of rights, items or selection.
    virtual void updateActionsState();

protected:
    struct ActionForm
    {
        Action action;
        const char *name;
        QKeySequence keys = QKeySequence();
    };
    struct Form
    {
        // Also the object name.
        QString uiStateGroup;
        // The key of the table's header state.
        QString viewKey;
        QString viewName;
        // Resized to it when valid.
        QSize size = QSize();
        bool header = true;
        // Columns fit their contents but this one, which takes the rest (-1: the stored or default widths).
        int stretchColumn = -1;
        // Cells may be edited (names renamed in place).
        bool cellEdit = true;
        // The table's actions form its context menu (the list's own with ownMenu).
        bool viewMenu = true;
        bool ownMenu = false;
        bool focusOnView = false;
        bool rowChangeSelect = true;
        // The box's object name (none: the table alone, without margins) and its layout.
        QString box = QString();
        QString boxLayout = QStringLiteral("horizontalLayout");
        bool boxColumn = false;
        int boxMargins = -1;
        int boxSpacing = -1;
        QList<ActionForm> actions = {};
        Qt::Alignment toolBarSide = Qt::AlignLeft;
        // Removing stops at this many items.
        int keepAtLeast = 0;
    };
    HLListEditorBase(QWidget *parent, const Form &form);

    // Once, from the list's constructor: the model the table shows (owned by the list) and its header state.
    void setListModel(TableParamsModelIface *iface, QAbstractItemModel *model);
    // Saves the header state and stops following the model: from the destructor of a list whose model dies before
    // this object, while the model still exists; else this object's destructor does it.
    void saveViewState();
    // Edit rights; the first time they are given the tool bar comes up and the actions are connected.
    void setEditEnabled(bool editEnabled);
    // The item last announced.
    void setAnnounced(QObject *item) { m_announced = item; }
    QAbstractItemModel *listModel() const { return m_model; }

    // The item of the selected row, null when none.
    virtual QObject *currentObject() const = 0;
    // There is a list to add to.
    virtual bool canAdd() const { return true; }
    // The operations of the actions; null runs nothing.
    virtual HLConfigModificationOp *addOpAt(int position) const;
    virtual HLConfigModificationOp *removeOpOf(QObject *item) const;
    virtual HLConfigModificationOp *moveOpOf(QObject *item, int row) const;

    // Behind the actions, only while editing is enabled: add below the selected row, remove or move the selected
    // item, change it (nothing by default).
    virtual void addItem();
    virtual void removeItem();
    virtual void moveItemUp();
    virtual void moveItemDown();
    virtual void cfgItem() {}

private:
    void execute(HLConfigModificationOp *op);
    void onSelectionChanged();
    void onRowsGone();

    const Form m_form;
    QPointer<QAbstractItemModel> m_model;
    TableParamsView *m_view;
    QGroupBox *m_box = nullptr;
    QList<std::pair<Action, QAction *>> m_actions;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QPointer<QObject> m_announced;
    bool m_editEnabled = false;
    bool m_saved = false;
};

// The list editor of items of type Item (a QObject).
template <class Item> class HLListEditor : public HLListEditorBase
{
public:
    // The item of the selected row, null when none.
    virtual Item *currentItem() const = 0;

protected:
    using HLListEditorBase::HLListEditorBase;

    virtual HLConfigModificationOp *makeRemoveOp(Item *) const { return nullptr; }
    virtual HLConfigModificationOp *makeMoveOp(Item *, int) const { return nullptr; }

    QObject *currentObject() const final { return currentItem(); }
    HLConfigModificationOp *removeOpOf(QObject *item) const final { return makeRemoveOp(static_cast<Item *>(item)); }
    HLConfigModificationOp *moveOpOf(QObject *item, int row) const final
    {
        return makeMoveOp(static_cast<Item *>(item), row);
    }
};

#endif // HLLISTEDITOR_H
