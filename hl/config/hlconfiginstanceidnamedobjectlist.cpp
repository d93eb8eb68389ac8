/*
 * Holds an ordered list of named id objects and keeps ids registered and names distinct as objects
 * come and go. Every insertion, whether from a caller or from loading, goes through
 * insertObject(), and every removal through removeObject(), so the hooks, signals and id
 * bookkeeping stay in step. The cached variant uses the two hooks to remember the settings of
 * removed objects and to restore them when an object with the same key returns.
 */
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfiglog.h"
#include "hl/core/hlerrors.h"

#include <QJsonArray>

HLConfigInstanceIDNamedObjectList::HLConfigInstanceIDNamedObjectList(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigInstanceIDNamedObjectList::~HLConfigInstanceIDNamedObjectList() = default;

void HLConfigInstanceIDNamedObjectList::clear()
{
    // Removes from the end, so the positions reported for the remaining objects stay valid, and
    // runs the full removal with hook and signal for each.
    while (!m_objects.isEmpty())
        removeObject(m_objects.last());
}

void HLConfigInstanceIDNamedObjectList::onObjectInsert(HLConfigInstanceIDNamedObject *, AcqError &) {}

void HLConfigInstanceIDNamedObjectList::onObjectRemove(HLConfigInstanceIDNamedObject *) {}

int HLConfigInstanceIDNamedObjectList::nextDefaultIndex() const
{
    // One past the present count: an empty list starts at 1, which gives the bare name, and a list
    // of two starts at 3.
    return m_objects.size() + 1;
}

QString HLConfigInstanceIDNamedObjectList::listKey() const
{
    return HLConfigKeys::objects();
}

bool HLConfigInstanceIDNamedObjectList::allowsEmptyName() const
{
    return false;
}

bool HLConfigInstanceIDNamedObjectList::isNameUnique(const QString &name,
                                                     const HLConfigInstanceIDNamedObject *obj) const
{
    // The object itself is skipped, so keeping its own name is no clash; with a null obj every
    // element is compared.
    for (const HLConfigInstanceIDNamedObject *o : m_objects.items()) {
        if (o != obj && o->customName() == name)
            return false;
    }
    return true;
}

bool HLConfigInstanceIDNamedObjectList::isObjectSaved(const HLConfigInstanceIDNamedObject *) const
{
    return true;
}

QStringList HLConfigInstanceIDNamedObjectList::customNames() const
{
    QStringList names;
    names.reserve(m_objects.size());
    for (const HLConfigInstanceIDNamedObject *o : m_objects.items())
        names.append(o->customName());
    return names;
}

// Takes ownership of obj whatever the outcome: on an error it is deleted, so the caller must check
// err before using the pointer again. An error already in err on entry rejects the object too.
void HLConfigInstanceIDNamedObjectList::insertObject(HLConfigInstanceIDNamedObject *obj, AcqError &err, int pos)
{
    if (!obj)
        return;
    // Any position outside the list, such as -1, means append.
    if (pos < 0 || pos > m_objects.size())
        pos = m_objects.size();
    if (err.isSuccess())
        obj->registerInstance(err);
    // Runs after registration because the hook may look the object up by its instance key, as the
    // cached list does.
    if (err.isSuccess())
        onObjectInsert(obj, err);
    if (!err.isSuccess()) {
        // A rejected object gives its id back, or an undo that re-inserts an object with that id would fail.
        if (obj->isRegistered())
            obj->unregisterInstance();
        delete obj;
        return;
    }

    // Checked only after the hook, which may have loaded another name. A clash is resolved by
    // renaming and not by an error: in a list of two, a repeated name becomes the default name
    // followed by " 3".
    const QString name = obj->customName();
    if ((name.isEmpty() && !allowsEmptyName()) || (!name.isEmpty() && !isNameUnique(name, obj))) {
        obj->setCustomName(makeUniqueName(customNames(), defaultObjectName(obj), QString(), nextDefaultIndex(),
                                          QStringLiteral(" "), QString()));
    }
    if (obj->parent() != this)
        obj->setParent(this);
    // Added before the signal, so receivers already find the object at pos.
    m_objects.add(obj, pos);
    connect(obj, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    emit objInstanceAppend(*obj, pos);
    setModified();
}

void HLConfigInstanceIDNamedObjectList::removeObject(HLConfigInstanceIDNamedObject *obj)
{
    const int idx = m_objects.indexOf(obj);
    // A null or foreign pointer is not in the list and is ignored.
    if (idx < 0)
        return;
    // The hook comes first, while the object is still registered and listed, because it may need
    // its key and its saved form.
    onObjectRemove(obj);
    disconnect(obj, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    obj->unregisterInstance();
    m_objects.take(idx);
    emit objInstanceRemoved(*obj);
    setModified();
    // Deleted later, since receivers of the signal above, or the caller, may still be using the
    // object.
    obj->deleteLater();
}

void HLConfigInstanceIDNamedObjectList::renameObject(HLConfigInstanceIDNamedObject *obj, const QString &name,
                                                     AcqError &err)
{
    if (!obj || name == obj->customName())
        return;
    // Unlike an insertion, a rename to a taken or forbidden empty name is refused and the old name
    // stays.
    if (!name.isEmpty() && !isNameUnique(name, obj))
        err.keepFirst(HLErrors::objectNameDuplicate());
    else if (name.isEmpty() && !allowsEmptyName())
        err.keepFirst(HLErrors::emptyObjectName());
    if (err.isSuccess())
        obj->setCustomName(name);
}

QString HLConfigInstanceIDNamedObjectList::uniqueObjectName(const QString &base, const QString &preferred) const
{
    return makeUniqueName(customNames(), base, preferred, nextDefaultIndex(), QStringLiteral(" "), QString());
}

HLConfigInstanceIDNamedObject *
HLConfigInstanceIDNamedObjectList::findByInstanceRef(const HLObjectInstanceRef &ref) const
{
    for (HLConfigInstanceIDNamedObject *o : m_objects.items()) {
        if (o->instanceRef() == ref)
            return o;
    }
    return nullptr;
}

int HLConfigInstanceIDNamedObjectList::indexOfObject(const HLConfigInstanceIDNamedObject *obj) const
{
    return m_objects.indexOf(obj);
}

QString HLConfigInstanceIDNamedObjectList::makeUniqueName(const QStringList &taken, const QString &base,
                                                          const QString &preferred, int startIndex, const QString &sep,
                                                          const QString &suffix)
{
    // Ends because taken is finite and each number gives a new candidate; the 64-bit counter
    // cannot overflow in practice. With "Ch" and "Ch 3" taken, base "Ch" and a start of 3, it
    // tries "Ch 3" and returns "Ch 4". The preferred name is tried only at index 1, so a higher
    // start passes it over.
    for (qint64 i = startIndex;; ++i) {
        const QString candidate =
            i == 1 ? (preferred.isEmpty() ? base : preferred) : base + sep + QString::number(i) + suffix;
        if (!taken.contains(candidate))
            return candidate;
    }
}

void HLConfigInstanceIDNamedObjectList::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Loading replaces the list and does not merge into it.
    clear();
    const QJsonArray items = json.value(listKey()).toArray();
    for (const QJsonValue &v : items) {
        // Each element has its own error, because insertObject() rejects an object when the error
        // passed in is already set; a shared one would make the first bad element drop all that
        // follow.
        AcqError itemErr;
        const QJsonObject item = v.toObject();
        HLConfigInstanceIDNamedObject *obj = createObject(item, itemErr);
        if (!obj)
            continue;
        if (obj->instanceId().isValid() && findByInstanceRef(obj->instanceRef())) {
            // A repeated id: the first element stays whole, this one is dropped.
            qCWarning(lcHlConfig, "list %s: element with repeated id %s dropped", qUtf8Printable(listKey()),
                      qUtf8Printable(obj->instanceKey()));
            delete obj;
            itemErr.keepFirst(HLErrors::objectAlreadyPresent());
        } else {
            insertObject(obj, itemErr, -1);
        }
        err.keepFirst(itemErr);
    }
}

void HLConfigInstanceIDNamedObjectList::saveConfig(QJsonObject &json)
{
    QJsonArray items;
    for (HLConfigInstanceIDNamedObject *o : m_objects.items()) {
        // Lets a subclass keep an element in the list but out of the document.
        if (!isObjectSaved(o))
            continue;
        QJsonObject item;
        o->save(item);
        items.append(item);
    }
    json.insert(listKey(), items);
}

HLConfigInstanceIDNamedCachedObjectList::HLConfigInstanceIDNamedCachedObjectList(HLConfig *root, QObject *parent)
    : HLConfigInstanceIDNamedObjectList(root, parent)
{}

HLConfigInstanceIDNamedCachedObjectList::~HLConfigInstanceIDNamedCachedObjectList() = default;

void HLConfigInstanceIDNamedCachedObjectList::clear()
{
    // The base removes the objects one by one, and each removal stores its JSON in the cache, so
    // the cache must be emptied afterwards; the other way round it would keep the elements just
    // cleared.
    HLConfigInstanceIDNamedObjectList::clear();
    m_cache.clear();
}

void HLConfigInstanceIDNamedCachedObjectList::onObjectInsert(HLConfigInstanceIDNamedObject *obj, AcqError &err)
{
    auto it = m_cache.find(obj->instanceKey());
    if (it == m_cache.end())
        return;
    // Copied before the erase, which invalidates the iterator. The entry is used once; the next
    // removal stores a fresh one.
    const QJsonObject json = it.value();
    m_cache.erase(it);
    // A failure here reaches insertObject() through err, which then unregisters and deletes the
    // object.
    obj->load(json, err);
}

void HLConfigInstanceIDNamedCachedObjectList::onObjectRemove(HLConfigInstanceIDNamedObject *obj)
{
    QJsonObject json;
    obj->save(json);
    // Replaces any earlier entry for the key, so the latest settings are the ones restored.
    m_cache.insert(obj->instanceKey(), json);
}
