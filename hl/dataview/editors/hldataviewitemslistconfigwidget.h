#ifndef HLDATAVIEWITEMSLISTCONFIGWIDGET_H
#define HLDATAVIEWITEMSLISTCONFIGWIDGET_H

#include "hl/widgets/tables/hllisteditor.h"

// An ordered list of a data view's items (windows, a window's pages): one row per item, titled by the item, with
// add, remove, move up and move down (a tool bar below the table and the table's context menu, only when editing is
// enabled); the last item cannot be removed. With editing disabled the titles are read-only too. A kind of item's
// list derives it. GUI thread only.
class HLDataviewItemsListConfigWidget : public HLListEditor<QObject>
{
    Q_OBJECT
public:
    QAction *moveUpAction() const { return action(MoveUp); }
    QAction *moveDownAction() const { return action(MoveDown); }

protected:
    struct Names
    {
        // Also the object name.
        QString uiStateGroup;
        QString viewKey;
        QString viewName;
        int width;
        const char *addAction;
        const char *removeAction;
        const char *upAction;
        const char *downAction;
    };
    // model (with iface, the same object) is owned by the list.
    HLDataviewItemsListConfigWidget(QWidget *parent, const Names &names, QAbstractItemModel *model,
                                    TableParamsModelIface *iface);

    // Once, from the kind's init: edit rights and the tool bar.
    void initList(bool editEnabled);

    // Emits the kind's current item signal.
    virtual void announce(QObject *item) = 0;
    virtual void setModelReadOnly(bool readOnly) = 0;
    virtual HLConfigModificationOp *makeAddOp(int position) const = 0;
    HLConfigModificationOp *addOpAt(int position) const override { return makeAddOp(position); }

    QAction *addItemAction() const { return action(Add); }
    QAction *removeItemAction() const { return action(Remove); }
};

// The list of a kind of item from its parts: the model (one row per Item, made by the list) and the remove (item)
// and move (item, row) operations.
template <class Item, class Model, class RemoveOp, class MoveOp>
class HLDataviewItemsListOf : public HLDataviewItemsListConfigWidget
{
public:
    Model *model() const { return static_cast<Model *>(listModel()); }
    QObject *currentItem() const final { return model()->items.value(selectedRow()); }

protected:
    HLDataviewItemsListOf(QWidget *parent, const Names &names, Model *model = new Model(nullptr))
        : HLDataviewItemsListConfigWidget(parent, names, model, model)
    {}

    void setModelReadOnly(bool readOnly) final { model()->setReadOnly(readOnly); }
    HLConfigModificationOp *makeRemoveOp(QObject *item) const final { return new RemoveOp(static_cast<Item *>(item)); }
    HLConfigModificationOp *makeMoveOp(QObject *item, int row) const final
    {
        return new MoveOp(static_cast<Item *>(item), row);
    }
};

#endif // HLDATAVIEWITEMSLISTCONFIGWIDGET_H
