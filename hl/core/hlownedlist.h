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

// An ordered list that owns QObject-derived objects, for an owner that announces every change with signals of
// its own (the list has none). Main thread only, like the objects.
//
// Contract:
// - insert() takes the object. It does not look at an error err holds on entry (errors are kept first-wins: a
//   caller loading several objects passes one err to all). A position past the end records
//   HLErrors::invalidObjectPosition(); otherwise admit runs (the owner registers the object's ids; it returns false
//   with the reason in err to refuse the object, having undone its own registration). A refused object goes through
//   release and is deleted at once: nobody has seen it. An admitted object becomes a QObject child of the owner, joins
//   the list and is returned; the owner then emits its "added" signal.
// - remove() runs release while the object is still listed, takes it out, calls announce(obj) (the owner emits its
//   "removed" signal there) and only then schedules the deletion through the event loop (deleteLater), never at
//   once: slots of that signal may use the object, queued ones too (their calls are posted before the deletion).
// - release gives back what an object holds in the owner's registers (its children first, then its own id). It
//   must not insert into or remove from this list.
// - Objects still listed go with the owner (QObject children).
template <class T> class HLOwnedList
{
public:
    using Admit = std::function<bool(T *obj, AcqError &err)>;
    using Release = std::function<void(T *obj)>;

    HLOwnedList(QObject *owner, Admit admit, Release release)
        : m_owner(owner)
        , m_admit(std::move(admit))
        , m_release(std::move(release))
    {}
    HLOwnedList(const HLOwnedList &) = delete;
    HLOwnedList &operator=(const HLOwnedList &) = delete;

    const QList<T *> &items() const { return m_items; }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool contains(const T *obj) const { return m_items.contains(const_cast<T *>(obj)); }
    T *last() const { return m_items.isEmpty() ? nullptr : m_items.last(); }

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
        return item;
    }

    // announce: void(T *). False (nothing announced) for an object not listed.
    template <class Announce> bool remove(T *obj, Announce &&announce)
    {
        if (!contains(obj))
            return false;
        m_release(obj);
        m_items.removeOne(obj);
        announce(obj);
        obj->deleteLater();
        return true;
    }

    // newPos is clamped to the list. False for an object not listed.
    bool move(T *obj, int newPos)
    {
        const int from = m_items.indexOf(obj);
        if (from < 0)
            return false;
        m_items.removeAt(from);
        m_items.insert(std::clamp(newPos, 0, size()), obj);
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
    QObject *m_owner;
    Admit m_admit;
    Release m_release;
    QList<T *> m_items;
};

#endif // HLOWNEDLIST_H
