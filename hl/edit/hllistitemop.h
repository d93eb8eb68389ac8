#ifndef HLLISTITEMOP_H
#define HLLISTITEMOP_H

#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/edit/hlsnapshotop.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <utility>

// The edits of the items of an owned list (an HLConfigInstanceIDNamedObjectList: processing modules, frame
// selectors, dictionary entries, storage groups): add, remove and rename. An item is found by its instance
// reference on every run; one that leaves the list keeps its stored form and its place and comes back from them
// with its instance id, so that edits recorded for it later find it again. GUI thread only.
//
// A Kind names the list (HLListItemKind gives the defaults; a Kind hides the ones it changes):
//   List, Item;
//   list(root, err): the configuration's list; null when it has none (with a reason in err, or notFound(name));
//   notFound(name): the error of an item that is gone;
//   find(list, ref), name(item): an item by reference, and its name in the edits' texts and errors;
//   remove(list, item): takes an item out of the list;
//   rebuild(list, stored, err): a new unlisted item from a stored form; null or an error in err when it cannot be.
template <class ListT, class ItemT> struct HLListItemKind
{
    using List = ListT;
    using Item = ItemT;

    static List *list(HLConfig *root, AcqError &) { return List::fromRoot(root); }
    static AcqError notFound(const QString &name) { return HLErrors::objectNotFound(name); }
    static Item *find(const List &list, const HLObjectInstanceRef &ref)
    {
        return dynamic_cast<Item *>(list.findByInstanceRef(ref));
    }
    static QString name(const Item &item) { return item.displayName(); }
    static void remove(List &list, Item &item) { list.removeObject(&item); }
    static Item *rebuild(List &list, const QJsonObject &stored, AcqError &err)
    {
        std::unique_ptr<HLConfigInstanceIDNamedObject> object(list.createObject(stored, err));
        auto *item = dynamic_cast<Item *>(object.get());
        if (item)
            object.release();
        return item;
    }
};

// The name edits of a list item: the stored form of a rename's snapshot edit is the custom name alone.
namespace HLListItemName {
QJsonObject state(const QString &name);
QString ofState(const QJsonObject &state);
// Gives item the name through list, which refuses an empty name and another item's name (the list's error in err);
// nothing for the name it has; "Specified object not found in configuration" without a list.
void rename(HLConfigInstanceIDNamedObjectList *list, HLConfigInstanceIDNamedObject *item, const QString &name,
            AcqError &err);
} // namespace HLListItemName

// Base of add and remove: the item (reference, name), its stored form while it is out of the list and its place.
// Base is the family's operation base (its finish trackers), made from the constructor's arguments. Never merges
// unless the family says so.
template <class Kind, class Base = HLConfigModificationOp> class HLListItemsOp : public Base
{
public:
    using List = typename Kind::List;
    using Item = typename Kind::Item;

    // The item, invalid before a new one was made; its name (for a new one: the name given until it is made).
    const HLObjectInstanceRef &itemRef() const { return m_ref; }
    const QString &itemName() const { return m_name; }

protected:
    template <class... Args>
    explicit HLListItemsOp(Args &&...args)
        : Base(std::forward<Args>(args)...)
    {}

    // The list of target; null with the reason in err.
    List *listOf(HLConfig *target, AcqError &err) const
    {
        List *list = Kind::list(target, err);
        if (!list)
            err.keepFirst(Kind::notFound(m_name));
        return err.isSuccess() ? list : nullptr;
    }
    // Takes the item out of list, keeping its place and, with keep, its stored form. Nothing while err holds an
    // error.
    void takeOut(List &list, AcqError &err, bool keep = true)
    {
        Item *item = err.isSuccess() && m_ref.isValid() ? Kind::find(list, m_ref) : nullptr;
        if (!item) {
            err.keepFirst(Kind::notFound(m_name));
            return;
        }
        m_index = list.indexOfObject(item);
        m_stored = QJsonObject();
        if (keep)
            item->save(m_stored);
        leaving(list, *item);
        Kind::remove(list, *item);
    }
    // The item rebuilt (restore) and inserted at its place; false with the reason in err.
    bool putBack(List &list, AcqError &err)
    {
        if (!err.isSuccess())
            return false;
        AcqError loadErr;
        std::unique_ptr<Item> item(restore(list, loadErr));
        if (!item || !loadErr.isSuccess()) {
            err.keepFirst(loadErr.isSuccess() ? HLErrors::invalidConfigFormat() : loadErr);
            return false;
        }
        return insert(list, item.release(), m_index, err);
    }
    // Lists item (taken; deleted when the list refuses it) at index and records it; false with the reason in err.
    bool insert(List &list, Item *item, int index, AcqError &err)
    {
        list.insertObject(item, err, index);
        if (!err.isSuccess())
            return false;
        m_ref = item->instanceRef();
        m_name = Kind::name(*item);
        returned(list, *item, err);
        return err.isSuccess();
    }

    // The item to put back, not yet listed: the stored form rebuilt by default.
    virtual Item *restore(List &list, AcqError &err) { return Kind::rebuild(list, m_stored, err); }
    // What goes with an item goes just before it (leaving) and comes back right after it (returned).
    virtual void leaving(List &, Item &) {}
    virtual void returned(List &, Item &, AcqError &) {}

    HLObjectInstanceRef m_ref;
    QString m_name;
    // The item as it left the list, and where it stood (or is to stand).
    QJsonObject m_stored;
    int m_index = -1;
};

// Adds a new item (make, with name until it is made) at a position of the list (-1 or past the end appends).
// Undo keeps the item's stored form, so that a redo puts back the same item, with its instance id and name, at the
// same place.
template <class Kind, class Base = HLConfigModificationOp> class HLListItemAddOp : public HLListItemsOp<Kind, Base>
{
public:
    using typename HLListItemsOp<Kind, Base>::List;
    using typename HLListItemsOp<Kind, Base>::Item;

    void exec(HLConfig *target, AcqError &err) override
    {
        List *list = this->listOf(target, err);
        if (!list)
            return;
        if (!this->m_stored.isEmpty() || m_made) {
            this->putBack(*list, err);
            return;
        }
        AcqError makeErr;
        std::unique_ptr<Item> item(make(target, *list, makeErr));
        if (!item || !makeErr.isSuccess()) {
            err.keepFirst(makeErr.isSuccess() ? HLErrors::invalidConfigFormat() : makeErr);
            return;
        }
        m_made = this->insert(*list, item.release(), this->m_index, err);
    }
    void undo(HLConfig *target, AcqError &err) override
    {
        if (List *list = this->listOf(target, err))
            this->takeOut(*list, err);
    }

protected:
    template <class... Args>
    HLListItemAddOp(QString name, int position, Args &&...args)
        : HLListItemsOp<Kind, Base>(std::forward<Args>(args)...)
    {
        this->m_name = std::move(name);
        this->m_index = position;
    }
    // The new item, not yet listed; null or an error in err when it cannot be made.
    virtual Item *make(HLConfig *target, List &list, AcqError &err) = 0;

private:
    bool m_made = false;
};

// Removes an item; undo rebuilds it from its stored form (instance id included) at its former place.
template <class Kind, class Base = HLConfigModificationOp> class HLListItemRemoveOp : public HLListItemsOp<Kind, Base>
{
public:
    using typename HLListItemsOp<Kind, Base>::List;
    using typename HLListItemsOp<Kind, Base>::Item;

    void exec(HLConfig *target, AcqError &err) override
    {
        if (List *list = this->listOf(target, err))
            this->takeOut(*list, err);
    }
    void undo(HLConfig *target, AcqError &err) override
    {
        if (List *list = this->listOf(target, err))
            this->putBack(*list, err);
    }

protected:
    // item of list (null: none, the edit fails), recorded with its name and place.
    template <class... Args>
    HLListItemRemoveOp(const Item *item, const List *list, Args &&...args)
        : HLListItemsOp<Kind, Base>(std::forward<Args>(args)...)
    {
        if (!item)
            return;
        this->m_ref = item->instanceRef();
        this->m_name = Kind::name(*item);
        if (list)
            this->m_index = list->indexOfObject(item);
    }
};

// Renames an item through its list, which refuses an empty name and another item's name (the list's error): a
// snapshot edit of the item's custom name, found again by its reference (name: the item's in the errors). No effect
// for the name it has; never merges. The family attaches its finish tracker and may give a merge key.
template <class Kind> class HLListItemRenameOp : public HLSnapshotOp
{
public:
    using List = typename Kind::List;
    using Item = typename Kind::Item;

    HLListItemRenameOp(const Item &item, const QString &newName, QString name, Describe describe,
                       HLEditFocusKey focus = HLEditFocusKey())
        : HLSnapshotOp(std::move(describe), std::move(focus))
        , m_ref(item.instanceRef())
        , m_name(std::move(name))
        , m_newName(newName)
    {
        setUnchanged(item.customName() == newName);
    }

    const HLObjectInstanceRef &itemRef() const { return m_ref; }
    // The item's name when the edit was made.
    const QString &itemName() const { return m_name; }

protected:
    Item *findItem(HLConfig *target, List *&list, AcqError &err) const
    {
        list = Kind::list(target, err);
        Item *item = list && err.isSuccess() ? Kind::find(*list, m_ref) : nullptr;
        if (!item)
            err.keepFirst(Kind::notFound(m_name));
        return err.isSuccess() ? item : nullptr;
    }
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override
    {
        List *list = nullptr;
        if (Item *item = findItem(target, list, err))
            state = HLListItemName::state(item->customName());
    }
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override
    {
        List *list = nullptr;
        if (Item *item = findItem(target, list, err))
            HLListItemName::rename(list, item, HLListItemName::ofState(state), err);
    }
    bool sameObject(const HLSnapshotOp &previous) const override
    {
        return static_cast<const HLListItemRenameOp &>(previous).m_ref == m_ref;
    }
    void apply(HLConfig *target, AcqError &err) override { loadState(target, HLListItemName::state(m_newName), err); }

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
    QString m_newName;
};

// The edits of a list of values found by their index (the remote-control lists' points and groups): add a copy at
// an index, remove the item at an index, change the item at an index. An edit keeps its own copies of the items it
// puts in (copy constructor Item(const Item &, QObject *parent) and assignment); a missing list, item, index or copy
// fails with "Specified object not found in configuration". Each edit is an entry of its own (never merged); redo is
// exec. A Kind names:
//   Owner (the object holding the list), Item, Address (where the owner is, as the edit found it; HLListValueKind's
//   is empty) and Tracker (the finish tracker, made by tracker(address, index));
//   owner(root, address): the owner, null when there is none; items(owner), insert(owner, copy, index),
//   removeAt(owner, index);
//   context and texts: the descriptions of add, remove and change.
struct HLListValueKind
{
    struct Address
    {};
};

// A Kind from the owner's members: ownerOf(root), itemsOf() (the list), insertAt(item, index), removeAt(index); the
// tracker is Tracker(index).
template <class OwnerT, class ItemT, OwnerT *(*ownerOf)(HLConfig *), auto itemsOf, auto insertAt, auto removeAtF,
          class TrackerT>
struct HLListValueKindOf : HLListValueKind
{
    using Owner = OwnerT;
    using Item = ItemT;

    static Owner *owner(HLConfig *root, const Address &) { return ownerOf(root); }
    static QList<Item *> items(const Owner &owner) { return (owner.*itemsOf)(); }
    static void insert(Owner &owner, Item *item, int index) { (owner.*insertAt)(item, index); }
    static void removeAt(Owner &owner, int index) { (owner.*removeAtF)(index); }
    static TrackerT tracker(const Address &, int index) { return TrackerT(index); }
};

template <class Kind> class HLListValueOp : public HLConfigModificationOp
{
public:
    using Owner = typename Kind::Owner;
    using Item = typename Kind::Item;
    using Address = typename Kind::Address;
    enum Edit { Add, Remove, Change };

    QString description() const override { return QCoreApplication::translate(Kind::context, Kind::texts[m_edit]); }
    void exec(HLConfig *target, AcqError &err) override { run(target, false, err); }
    void undo(HLConfig *target, AcqError &err) override { run(target, true, err); }

    int index() const { return m_index; }
    const Address &address() const { return m_address; }

protected:
    // before: the item at index now (null: none, the edit fails); after: what an add inserts or a change gives.
    HLListValueOp(Edit edit, int index, const Item *before, const Item *after, Address address)
        : m_edit(edit)
        , m_index(index)
        , m_address(std::move(address))
        , m_before(keep(before))
        , m_after(keep(after))
    {
        addFinishTracker(Kind::tracker(m_address, index));
    }
    static const Item *at(const Owner *owner, int index) { return owner ? Kind::items(*owner).value(index) : nullptr; }

private:
    void run(HLConfig *target, bool undo, AcqError &err)
    {
        Owner *owner = Kind::owner(target, m_address);
        if (!owner) {
            err.keepFirst(HLErrors::objectNotFound());
            return;
        }
        if (!undo && m_edit != Add && !m_before) {
            err.keepFirst(HLErrors::objectNotFound());
            return;
        }
        if (m_edit == Change) {
            if (Item *item = itemAt(*owner, err))
                *item = undo ? *m_before : *m_after;
        } else if ((m_edit == Add) != undo) {
            insertCopy(*owner, m_edit == Add ? m_after : m_before, err);
        } else if (itemAt(*owner, err)) {
            Kind::removeAt(*owner, m_index);
        }
    }
    Item *itemAt(Owner &owner, AcqError &err) const
    {
        Item *item = Kind::items(owner).value(m_index);
        if (!item)
            err.keepFirst(HLErrors::objectNotFound());
        return item;
    }
    void insertCopy(Owner &owner, const Item *item, AcqError &err) const
    {
        if (!item || m_index < 0 || m_index > Kind::items(owner).size()) {
            err.keepFirst(HLErrors::objectNotFound());
            return;
        }
        Kind::insert(owner, new Item(*item, &owner), m_index);
    }
    Item *keep(const Item *item) { return item ? new Item(*item, &m_copies) : nullptr; }

    Edit m_edit;
    int m_index;
    Address m_address;
    QObject m_copies;
    Item *m_before;
    Item *m_after;
};

// A copy of item inserted at index.
template <class Kind> class HLListValueAddOp : public HLListValueOp<Kind>
{
public:
    HLListValueAddOp(const typename Kind::Item &item, int index, typename Kind::Address address = {})
        : HLListValueOp<Kind>(HLListValueOp<Kind>::Add, index, nullptr, &item, std::move(address))
    {}
};

// The item of owner at index removed; undo puts a copy back there.
template <class Kind> class HLListValueRemoveOp : public HLListValueOp<Kind>
{
public:
    HLListValueRemoveOp(const typename Kind::Owner *owner, int index, typename Kind::Address address = {})
        : HLListValueOp<Kind>(HLListValueOp<Kind>::Remove, index, HLListValueOp<Kind>::at(owner, index), nullptr,
                              std::move(address))
    {}
};

// The item of owner at index given after's settings; undo gives back its own.
template <class Kind> class HLListValueChangeOp : public HLListValueOp<Kind>
{
public:
    HLListValueChangeOp(const typename Kind::Owner *owner, int index, const typename Kind::Item &after,
                        typename Kind::Address address = {})
        : HLListValueOp<Kind>(HLListValueOp<Kind>::Change, index, HLListValueOp<Kind>::at(owner, index), &after,
                              std::move(address))
    {}
};

// The place of one item in a list of values that come back from their stored forms (a converter chain), as the part
// of the list an embedded add or remove restores: a state holds the list's length and the stored form of the item at
// the place. Loading a state one item longer than the list puts that item back at the place, one item shorter takes
// the item at the place out; anything else fails with "Specified object not found in configuration". place is the
// item's index, set by the edit as soon as it is known (an add's in its first run; -1 before). A Kind names:
//   List; size(list), save(list, index, stored), insert(list, stored, index, err), removeAt(list, index, err);
// static, or members of kind, which the part keeps a copy of (what the edit knows of its item, for its errors).
template <class Kind>
HLEmbeddedPart hlListPlacePart(typename Kind::List &list, std::shared_ptr<const int> place, Kind kind = Kind())
{
    auto *of = &list;
    return HLEmbeddedPart(
        [of, place, kind](QJsonObject &state) {
            const int size = kind.size(*of);
            state[QStringLiteral("size")] = size;
            if (*place >= 0 && *place < size) {
                QJsonObject stored;
                kind.save(*of, *place, stored);
                state[QStringLiteral("item")] = stored;
            }
        },
        [of, place, kind](const QJsonObject &state, AcqError &err) {
            const int size = kind.size(*of);
            const int wanted = state.value(QStringLiteral("size")).toInt(-1);
            const int at = *place;
            if (wanted == size + 1 && at >= 0 && at <= size && state.contains(QStringLiteral("item")))
                kind.insert(*of, state.value(QStringLiteral("item")).toObject(), at, err);
            else if (wanted == size - 1 && at >= 0 && at < size)
                kind.removeAt(*of, at, err);
            else
                err.keepFirst(HLErrors::objectNotFound());
        });
}

#endif // HLLISTITEMOP_H
