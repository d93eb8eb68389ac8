#ifndef HLOWNEDLIST_H
#define HLOWNEDLIST_H

#include "acq/core/acqerror.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlobjectinstanceref.h"

#include <QList>
#include <QObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// An ordered list of objects that it owns, in one of two forms. Main thread only, like the objects.
//
// The announcing list (made with the owner's hooks and signals) owns QObject-derived objects and announces every
// change through signals of its owner (a QObject, the objects' parent). The owner hands it out for changes and
// reads items(). Contract:
// - insert() takes the object. It does not look at an error err holds on entry (errors are kept first-wins: a
//   caller loading several objects passes one err to all). A position past the end records
//   HLErrors::invalidObjectPosition(); otherwise admit runs (the owner registers the object's ids; it returns false
//   with the reason in err to refuse the object, having undone its own registration). A refused object goes through
//   release and is deleted at once: nobody has seen it. An admitted object becomes a QObject child of the owner,
//   joins the list, is announced by the owner's "added" signal and returned.
// - remove() runs release while the object is still listed, takes it out, emits the owner's "removed" signal and
//   only then schedules the deletion through the event loop (deleteLater), never at once: slots of that signal may
//   use the object, queued ones too (their calls are posted before the deletion). clear() removes every object
//   that way, last first.
// - move() puts a listed object at a position clamped to the list and emits the owner's "moved" signal.
// - release gives back what an object holds in the owner's registers (its children first, then its own id). Neither
//   hook may insert into or remove from this list.
// - Objects still listed go with the owner (QObject children).
//
// The plain list (made with an Ownership) has no hooks: its owner keeps its own registers and signals around
// add(), take() and move(). Owns: the objects still listed when the list goes are deleted last first, each taken
// out before its deletion, so that an object never sees a list holding a deleted one and later objects (which may
// read earlier ones) go first, as in the document's teardown. References: the list deletes nothing; each object
// lives with whoever made it, which takes it out before it goes.
//
// Both forms: items() is the order; a loop that changes the list iterates a copy of items() (cheap, shared).
template <class T> class HLOwnedList
{
public:
    using Admit = std::function<bool(T *obj, AcqError &err)>;
    using Release = std::function<void(T *obj)>;
    enum Ownership { Owns, References };

    explicit HLOwnedList(Ownership ownership)
        : m_deletes(ownership == Owns)
    {}

    // added, moved, removed: the owner's signals, void (T *).
    template <class Owner>
    HLOwnedList(Owner *owner, Admit admit, Release release, void (Owner::*added)(T *), void (Owner::*moved)(T *),
                void (Owner::*removed)(T *))
        : m_owner(owner)
        , m_admit(std::move(admit))
        , m_release(std::move(release))
        , m_added([owner, added](T *obj) { (owner->*added)(obj); })
        , m_moved([owner, moved](T *obj) { (owner->*moved)(obj); })
        , m_removed([owner, removed](T *obj) { (owner->*removed)(obj); })
    {}
    HLOwnedList(const HLOwnedList &) = delete;
    HLOwnedList &operator=(const HLOwnedList &) = delete;
    ~HLOwnedList()
    {
        if (!m_deletes)
            return;
        static_assert(sizeof(T) > 0, "an owning list deletes complete objects");
        while (!m_items.isEmpty())
            delete m_items.takeLast();
    }

    const QList<T *> &items() const { return m_items; }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool contains(const T *obj) const { return m_items.contains(const_cast<T *>(obj)); }
    T *last() const { return m_items.isEmpty() ? nullptr : m_items.last(); }
    // at: i must lie in the list; value: null outside it.
    T *at(int i) const { return m_items.at(i); }
    T *value(int i) const { return m_items.value(i, nullptr); }
    int indexOf(const T *obj) const { return int(m_items.indexOf(const_cast<T *>(obj))); }

    // Plain lists. add takes obj at pos (a pos outside the list appends) and returns its index. take gives an
    // object back to the caller (null, or false, when it is not listed); nothing is announced or deleted.
    int add(T *obj, int pos = -1)
    {
        if (pos < 0 || pos > size())
            pos = size();
        m_items.insert(pos, obj);
        return pos;
    }
    T *take(int i) { return i >= 0 && i < size() ? m_items.takeAt(i) : nullptr; }
    bool take(T *obj) { return m_items.removeOne(obj); }
    T *takeLast() { return m_items.isEmpty() ? nullptr : m_items.takeLast(); }
    QList<T *> takeAll() { return std::exchange(m_items, {}); }

    // pos: the index the object gets, negative for the end. Returns the listed object, null when refused.
    T *insert(std::unique_ptr<T> obj, AcqError &err, int pos = -1)
    {
        if (!obj)
            return nullptr;
        const int n = size();
        bool admitted = false;
        if (pos > n)
            err.keepFirst(HLErrors::invalidObjectPosition());
        else
            admitted = m_admit(obj.get(), err);
        if (!admitted) {
            m_release(obj.get());
            return nullptr;
        }
        T *item = obj.release();
        if (item->parent() != m_owner)
            item->setParent(m_owner);
        m_items.insert(pos < 0 ? n : pos, item);
        m_added(item);
        return item;
    }

    // False (nothing announced) for an object not listed.
    bool remove(T *obj)
    {
        if (!contains(obj))
            return false;
        m_release(obj);
        m_items.removeOne(obj);
        m_removed(obj);
        obj->deleteLater();
        return true;
    }

    void clear()
    {
        while (!m_items.isEmpty())
            remove(m_items.last());
    }

    // False (nothing announced) for an object not listed.
    bool move(T *obj, int newPos)
    {
        const int from = m_items.indexOf(obj);
        if (from < 0)
            return false;
        m_items.removeAt(from);
        m_items.insert(std::clamp(newPos, 0, size()), obj);
        if (m_moved)
            m_moved(obj);
        return true;
    }

    // The listed object of that instance id (T has instanceId()), or null.
    T *byId(HLObjectInstanceId id) const
    {
        for (T *obj : m_items) {
            if (obj->instanceId().value() == id.value())
                return obj;
        }
        return nullptr;
    }

private:
    QObject *m_owner = nullptr;
    bool m_deletes = false;
    Admit m_admit;
    Release m_release;
    std::function<void(T *obj)> m_added;
    std::function<void(T *obj)> m_moved;
    std::function<void(T *obj)> m_removed;
    QList<T *> m_items;
};

#endif // HLOWNEDLIST_H
