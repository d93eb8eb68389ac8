#ifndef HLCONFIGLISTOPS_H
#define HLCONFIGLISTOPS_H

#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/edit/hllistitemop.h"
#include "hl/edit/hlsnapshotop.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <functional>

class HLChannelsRefChangeJson;
class HLConfigInput;

// The operations on the items of a script's list (processing modules, frame selectors): an item is found by
// instance reference on every run and travels through undo and redo in its stored form, so it comes back with its
// instance id; after an undo or a redo the list's page comes to the front (nothing without a configurator), with
// the item selected. The list is named by a Kind:
//   an HLConfigListKind: Item, List (List::fromRoot), Plugin (the kind of a new item, createConfig), Panel (the
//       page's class) and ItemTracker (the item's address, an HLConfigListItemOpBgFinishTracker);
//   page(pages), panel(page), select(panel, ref): the list's page among the configurator's, as its Panel, and the
//       selection of an item on it;
//   itemName(item), newName(list, item): an item's name in the texts of its operations, the name of a new item;
//   context and texts: the descriptions of add, remove (%1 the name) and rename (%1 from, %2 to).
// Add, remove and rename are hl/edit's list item edits (hllistitemop.h) with the list's tracker and texts.
// GUI thread only.
namespace HLConfigListOps {

// The list's item with that reference; null with "Specified object not found in configuration: <name>" in err
// when none (or no list).
template <class Item>
Item *itemByRef(const HLConfigInstanceIDNamedObjectList *list, const HLObjectInstanceRef &ref, const QString &name,
                AcqError &err)
{
    auto *item = list ? qobject_cast<Item *>(list->findByInstanceRef(ref)) : nullptr;
    if (!item)
        err.keepFirst(HLErrors::objectNotFound(name));
    return item;
}

// The stored form of a value of an item (a window, a length), saved from a copy so the value stays as it is.
template <class Value> QJsonObject storedForm(const Value &value)
{
    Value copy(value);
    QJsonObject json;
    copy.saveConfig(json);
    return json;
}

// A copy of value with state loaded, handed to assign (the item's setter); the load's error in err and nothing
// assigned when it fails.
template <class Value>
void assignStoredForm(const Value &value, const QJsonObject &state, const std::function<void(const Value &)> &assign,
                      AcqError &err)
{
    Value copy(value);
    AcqError loadErr;
    copy.loadConfig(state, loadErr);
    if (loadErr.isSuccess())
        assign(copy);
    else
        err.keepFirst(loadErr);
}

// Sets input's channel reference to one side of change (after or before) and marks the script changed;
// "Specified object not found in configuration" with name when there is no input or no change.
void applyInputRef(HLConfigInput *input, const HLChannelsRefChangeJson *change, bool after, const QString &name,
                   AcqError &err);

} // namespace HLConfigListOps

// The names of a script list's classes, for a Kind (above).
template <class ItemT, class ListT, class PluginT, class PanelT, class ItemTrackerT>
struct HLConfigListKind : HLListItemKind<ListT, ItemT>
{
    using Plugin = PluginT;
    using Panel = PanelT;
    using ItemTracker = ItemTrackerT;

    // The name of an item in its add and remove texts: its custom name.
    static QString name(const ItemT &item) { return item.customName(); }
};

// After an undo or a redo: brings the list's page to the front and, when it is the list's panel, hands it to
// showOnPage. Nothing without a configurator or without the page.
template <class Kind> class HLConfigListOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    using Panel = typename Kind::Panel;
    using List = typename Kind::List;

    HLModificationOpBgFinishTracker *clone() const override { return new HLConfigListOpBgFinishTracker(*this); }
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
    {
        HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
        QWidget *page = pages ? Kind::page(*pages) : nullptr;
        if (!page)
            return;
        pages->showPage(page);
        if (Panel *panel = Kind::panel(page))
            showOnPage(panel, List::fromRoot(target), op, action);
    }
    // Brings the edited part of the page into view after the page was shown. Nothing here: after an add or a
    // removal the page is enough.
    virtual void showOnPage(Panel *, List *, HLConfigModificationOp *, const HLConfigModificationOpAction &) {}
};

// The address of one item: its instance reference and its name (Kind::itemName) when the tracker was made. After an
// undo or a redo it also selects the item on the page.
template <class Kind> class HLConfigListItemOpBgFinishTracker : public HLConfigListOpBgFinishTracker<Kind>
{
public:
    using Item = typename Kind::Item;

    explicit HLConfigListItemOpBgFinishTracker(const Item *item)
        : m_ref(item->instanceRef())
        , m_name(Kind::itemName(item))
    {}

    HLModificationOpBgFinishTracker *clone() const override { return new HLConfigListItemOpBgFinishTracker(*this); }
    void showOnPage(typename Kind::Panel *page, typename Kind::List *, HLConfigModificationOp *,
                    const HLConfigModificationOpAction &) override
    {
        Kind::select(page, m_ref);
    }

    // The item with the reference; null with "Specified object not found in configuration: <name>" kept in err when
    // there is none.
    Item *findItem(const typename Kind::List *list, AcqError &err) const
    {
        return HLConfigListOps::itemByRef<Item>(list, m_ref, m_name, err);
    }
    Item *findItem(HLConfig *target, AcqError &err) const { return findItem(Kind::List::fromRoot(target), err); }

    const HLObjectInstanceRef &ref() const { return m_ref; }
    const QString &name() const { return m_name; }

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
};

// Base of the operations on the list: attaches the list's tracker, or a deeper one. Never merges; its own exec and
// undo do nothing.
template <class Kind> class HLConfigListOp : public HLConfigModificationOp
{
public:
    HLConfigListOp()
        : HLConfigListOp(HLConfigListOpBgFinishTracker<Kind>())
    {}

    // The tracker the constructor attached (owned by the operation's tracker list).
    const HLConfigListOpBgFinishTracker<Kind> *finishTracker() const { return m_finishTracker; }

protected:
    explicit HLConfigListOp(const HLConfigListOpBgFinishTracker<Kind> &tracker)
    {
        addFinishTracker(tracker);
        m_finishTracker = static_cast<const HLConfigListOpBgFinishTracker<Kind> *>(finishTrackers().constLast());
    }

private:
    const HLConfigListOpBgFinishTracker<Kind> *m_finishTracker;
};

// Base of the operations on one item: each run finds the item through the item's tracker and runs the level's own
// pair on it (in the GUI thread, no error pending; a failure goes into err and must leave the configuration as it
// was); an item that is gone fails with "Specified object not found in configuration" and its name.
template <class Kind> class HLConfigListSpecOp : public HLConfigListOp<Kind>
{
public:
    using Item = typename Kind::Item;
    using Tracker = typename Kind::ItemTracker;

    explicit HLConfigListSpecOp(const Item *item)
        : HLConfigListSpecOp(Tracker(item))
    {}
    // For deeper levels whose tracker carries more.
    explicit HLConfigListSpecOp(const Tracker &tracker)
        : HLConfigListOp<Kind>(tracker)
    {}

    const Tracker &specTracker() const { return static_cast<const Tracker &>(*this->finishTracker()); }

    void exec(HLConfig *target, AcqError &err) override
    {
        if (Item *item = find(target, err))
            execItem(target, item, err);
    }
    void undo(HLConfig *target, AcqError &err) override
    {
        if (Item *item = find(target, err))
            undoItem(target, item, err);
    }

protected:
    virtual void execItem(HLConfig *target, Item *item, AcqError &err) = 0;
    virtual void undoItem(HLConfig *target, Item *item, AcqError &err) = 0;

private:
    Item *find(HLConfig *target, AcqError &err) const
    {
        Item *item = specTracker().findItem(target, err);
        return err.isSuccess() ? item : nullptr;
    }
};

// A snapshot edit of a part of one item (its name, its window, a length): the item found again through the item's
// tracker (a deeper level's tracker finds the part), the part's stored form saveState and loadState read and write;
// the first run loads the form the subclass sets (setTarget). Never merges.
template <class Kind> class HLConfigListSnapshotOp : public HLSnapshotOp
{
public:
    using Item = typename Kind::Item;
    using Tracker = typename Kind::ItemTracker;

    explicit HLConfigListSnapshotOp(const Item *item)
        : HLConfigListSnapshotOp(Tracker(item), Describe())
    {}
    HLConfigListSnapshotOp(const Tracker &tracker, Describe describe, HLEditFocusKey focus = HLEditFocusKey())
        : HLSnapshotOp(std::move(describe), std::move(focus))
    {
        addFinishTracker(tracker);
        m_tracker = static_cast<const Tracker *>(finishTrackers().constLast());
    }

    const Tracker &specTracker() const { return *m_tracker; }

    // The item, or null with the tracker's error in err.
    Item *findItem(HLConfig *target, AcqError &err) const
    {
        Item *item = m_tracker->findItem(target, err);
        return err.isSuccess() ? item : nullptr;
    }
    // The item as a Sub (a windowed module, a periodic selector); null with "Specified object not found in
    // configuration: <name>" when it is of another kind.
    template <class Sub> Sub *findItemAs(HLConfig *target, AcqError &err) const
    {
        Item *item = findItem(target, err);
        auto *typed = qobject_cast<Sub *>(item);
        if (item && !typed)
            err.keepFirst(HLErrors::objectNotFound(m_tracker->name()));
        return typed;
    }

protected:
    void setTarget(QJsonObject state) { m_target = std::move(state); }
    // The same item (a deeper level compares its part too).
    bool sameObject(const HLSnapshotOp &previous) const override
    {
        return static_cast<const HLConfigListSnapshotOp &>(previous).m_tracker->ref() == m_tracker->ref();
    }
    void apply(HLConfig *target, AcqError &err) override { loadState(target, m_target, err); }

private:
    const Tracker *m_tracker;
    QJsonObject m_target;
};

// Adds a new item of a kind at a position of the list (-1 or past the end appends), named by the list; a redo puts
// back the same item, with its instance id and name, at the same place: operations recorded for it later find it
// again.
template <class Kind> class HLConfigListAddOp : public HLListItemAddOp<Kind, HLConfigListOp<Kind>>
{
public:
    HLConfigListAddOp(const typename Kind::Plugin *plugin, int position)
        : HLListItemAddOp<Kind, HLConfigListOp<Kind>>(QString(), position)
        , m_plugin(plugin)
    {}

    QString description() const override
    {
        return QCoreApplication::translate(Kind::context, Kind::texts[0]).arg(this->itemName());
    }
    // The item's name, empty before the first run.
    const QString &name() const { return this->itemName(); }

protected:
    typename Kind::Item *make(HLConfig *target, typename Kind::List &list, AcqError &err) override
    {
        if (!m_plugin) {
            err.keepFirst(HLErrors::objectNotFound(this->itemName()));
            return nullptr;
        }
        typename Kind::Item *item = m_plugin->createConfig(target);
        if (item)
            item->setCustomName(Kind::newName(&list, item));
        return item;
    }

private:
    const typename Kind::Plugin *m_plugin;
};

// Removes an item; undo rebuilds it from its stored form (instance id included) at its former index.
template <class Kind> class HLConfigListRemoveOp : public HLListItemRemoveOp<Kind, HLConfigListOp<Kind>>
{
public:
    explicit HLConfigListRemoveOp(typename Kind::Item *item)
        : HLListItemRemoveOp<Kind, HLConfigListOp<Kind>>(item, Kind::List::fromRoot(item->root()))
    {}

    QString description() const override
    {
        return QCoreApplication::translate(Kind::context, Kind::texts[1]).arg(this->itemName());
    }
};

// Renames an item through the list; after an undo or a redo the item is selected on the page.
template <class Kind> class HLConfigListRenameOp : public HLListItemRenameOp<Kind>
{
public:
    HLConfigListRenameOp(typename Kind::Item *item, const QString &newName)
        : HLListItemRenameOp<Kind>(*item, newName, Kind::itemName(item), [from = item->customName(), newName] {
            return QCoreApplication::translate(Kind::context, Kind::texts[2]).arg(from, newName);
        })
    {
        this->addFinishTracker(typename Kind::ItemTracker(item));
        m_tracker = static_cast<const typename Kind::ItemTracker *>(this->finishTrackers().constLast());
    }

    const typename Kind::ItemTracker &specTracker() const { return *m_tracker; }

private:
    const typename Kind::ItemTracker *m_tracker;
};

#endif // HLCONFIGLISTOPS_H
