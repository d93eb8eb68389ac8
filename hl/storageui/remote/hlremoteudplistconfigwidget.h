#ifndef HLREMOTEUDPLISTCONFIGWIDGET_H
#define HLREMOTEUDPLISTCONFIGWIDGET_H

#include "hl/core/hlstoreditem.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/widgets/tables/hllisteditor.h"

#include <QCoreApplication>
#include <QPointer>

// A read-only column of a remote-control list: its header (text translated in context), width and shown value.
template <class Item> class HLRemoteUdpListColumn : public TableParameter<Item *>
{
public:
    using Shown = QVariant (*)(const Item *item);

    HLRemoteUdpListColumn(const char *context, const char *header, int width, Shown shown)
        : m_context(context)
        , m_header(header)
        , m_width(width)
        , m_shown(shown)
    {}

    QString name() const override { return QCoreApplication::translate(m_context, m_header); }
    int defaultWidth() const override { return m_width; }
    bool isReadOnly(Item *) const override { return true; }
    QVariant value(Item *item, int role) const override { return role == Qt::DisplayRole ? m_shown(item) : QVariant(); }

private:
    const char *m_context;
    const char *m_header;
    int m_width;
    Shown m_shown;
};

// Base of the remote-control lists' models: one read-only row per Item of an owner's list, repainted when the
// item changes. GUI thread only.
template <class Item> class HLRemoteUdpListModel : public TableParamsModel<Item>
{
public:
    explicit HLRemoteUdpListModel(QObject *parent)
        : TableParamsModel<Item>(parent)
    {}
    ~HLRemoteUdpListModel() override { this->clearItems(); }

    // Null outside the rows.
    Item *itemAt(int row) const { return row >= 0 && row < this->items.size() ? this->items.at(row) : nullptr; }

protected:
    // Shows owner's list (not owned, kept in bound; null empties the table) and follows its appends and removals
    // through the model's slots add and remove. The rows go with the owner; its items are still whole while it is
    // destroyed.
    template <class Owner, class List, class Model>
    void mirror(QPointer<Owner> &bound, Owner *owner, List (Owner::*list)() const, void (Owner::*appended)(Item *),
                void (Owner::*removed)(Item *), void (Model::*add)(Item *), void (Model::*remove)(Item *))
    {
        auto *model = static_cast<Model *>(this);
        if (bound)
            QObject::disconnect(bound, nullptr, model, nullptr);
        bound = owner;
        if (owner) {
            QObject::connect(owner, appended, model, add);
            QObject::connect(owner, removed, model, remove);
            QObject::connect(owner, &QObject::destroyed, model, [this] { this->resetItems({}); });
        }
        this->resetItems(owner ? QList<Item *>((owner->*list)()) : QList<Item *>());
    }
    // Shows item at its place in list unless it is shown already.
    void showAdded(const QList<Item *> &list, Item *item)
    {
        const int row = list.indexOf(item);
        if (row >= 0 && this->itemRow(item) < 0)
            this->insertItem(qMin(row, int(this->items.size())), item);
    }
    void showRemoved(Item *item) { this->removeItemAt(this->itemRow(item)); }
    // Repaints the row of the item that sent the signal being handled.
    void showChanged()
    {
        const int row = this->itemRow(qobject_cast<Item *>(this->sender()));
        if (row >= 0)
            this->rowChanged(row);
    }
    // Connects (or disconnects) item's changes to the model's slot changed.
    template <class Model> void watch(Item *item, bool on, void (Model::*changed)())
    {
        if (on)
            QObject::connect(item, &HLStoredObject::modified, static_cast<Model *>(this), changed);
        else
            QObject::disconnect(item, &HLStoredObject::modified, static_cast<Model *>(this), changed);
    }
};

// Base of the remote-control list editors: a titled table (no cell editing) with add, remove and change actions
// that a side tool bar at its left offers in edit mode only; a double click changes the row. Each list enables its
// actions itself. GUI thread only.
class HLRemoteUdpListConfigWidget : public HLListEditorBase
{
    Q_OBJECT
public:
    // Selects row (the last row when past the end; nothing when the table is empty) and focuses the table.
    void selectRow(int row);

    QAction *addItemAction() const { return action(Add); }
    QAction *removeItemAction() const { return action(Remove); }
    QAction *cfgItemAction() const { return action(Configure); }

    void updateActionsState() override {}

protected:
    // Names: the object names of group box, its layout, table and the three actions (add, remove, change).
    struct Names
    {
        const char *group;
        const char *layout;
        const char *view;
        const char *add;
        const char *remove;
        const char *cfg;
    };
    HLRemoteUdpListConfigWidget(QWidget *parent, const Names &names, const QString &uiStateGroup,
                                const QString &viewKey);

    // Binds the table to model and restores its view state; called once by the derived constructor.
    void initView(TableParamsModelIface *iface, QAbstractItemModel *model) { setListModel(iface, model); }
    // Where an added item goes: after the selected row, else at the end.
    int insertIndex() const;
    // In edit mode: add while canAdd, remove and change while canChange and a row is selected.
    void enableActions(bool canAdd, bool canChange);

    QObject *currentObject() const override { return nullptr; }
};

// Selects the edit's row in one list of a column (listOf, in ColumnTracker's column) after an undo or a redo.
template <class ColumnTracker, HLRemoteUdpListConfigWidget *(*listOf)(typename ColumnTracker::Column *)>
class HLRemoteUdpRowOpBgFinishTracker : public ColumnTracker
{
public:
    explicit HLRemoteUdpRowOpBgFinishTracker(int row)
        : m_row(row)
    {}
    HLModificationOpBgFinishTracker *clone() const override { return new HLRemoteUdpRowOpBgFinishTracker(*this); }

protected:
    void showInWidget(typename ColumnTracker::Column *column) override { listOf(column)->selectRow(m_row); }

private:
    int m_row;
};

#endif // HLREMOTEUDPLISTCONFIGWIDGET_H
