#ifndef HLCONFIGINSTANCEIDNAMEDOBJECTLIST_H
#define HLCONFIGINSTANCEIDNAMEDOBJECTLIST_H

#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/core/hlownedlist.h"

#include <QList>
#include <QStringList>

// An ordered list owning named id objects: registers their ids, keeps names unique and not empty, generates
// default names and stores the list as one JSON array under listKey.
class HLConfigInstanceIDNamedObjectList : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigInstanceIDNamedObjectList(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigInstanceIDNamedObjectList() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // Removes every object, last first.
    virtual void clear();
    // insertObject calls onObjectInsert after the object's id was registered and before it joins the list; an
    // error in err rejects the object (it is deleted). removeObject calls onObjectRemove while the object is
    // still listed and registered. Both run in the configuration's thread and must not insert or remove.
    virtual void onObjectInsert(HLConfigInstanceIDNamedObject *obj, AcqError &err);
    virtual void onObjectRemove(HLConfigInstanceIDNamedObject *obj);
    virtual int nextDefaultIndex() const;
    virtual QString listKey() const;
    // Called by loadConfig for each stored item: a new object of the item's kind already loaded from json, owned
    // by the caller (the list inserts it, or loads the listed object of the same instance and deletes it); null
    // skips the item (with the reason in err).
    virtual HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) = 0;
    virtual QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const = 0;
    virtual bool allowsEmptyName() const;
    virtual bool isNameUnique(const QString &name, const HLConfigInstanceIDNamedObject *obj) const;
    virtual bool isObjectSaved(const HLConfigInstanceIDNamedObject *obj) const;

    // Takes ownership. A position outside the list appends. On an error (also one held on entry) the object
    // is deleted at once and the list stays as it was; an id it had registered is released first.
    void insertObject(HLConfigInstanceIDNamedObject *obj, AcqError &err, int pos = -1);
    // Unregisters the object and deletes it later through the event loop.
    void removeObject(HLConfigInstanceIDNamedObject *obj);
    // -26 for a name another object has, -25 for an empty name where none is allowed.
    void renameObject(HLConfigInstanceIDNamedObject *obj, const QString &name, AcqError &err);
    QString uniqueObjectName(const QString &base, const QString &preferred = QString()) const;

    HLConfigInstanceIDNamedObject *findByInstanceRef(const HLObjectInstanceRef &ref) const;
    int indexOfObject(const HLConfigInstanceIDNamedObject *obj) const;
    const QList<HLConfigInstanceIDNamedObject *> &objects() const { return m_objects.items(); }
    int count() const { return m_objects.size(); }

    QStringList customNames() const;

    // With i = startIndex: the preferred name (or the base) when i is 1, else base + sep + i + suffix; the
    // first candidate not among taken wins.
    static QString makeUniqueName(const QStringList &taken, const QString &base, const QString &preferred,
                                  int startIndex, const QString &sep, const QString &suffix);

signals:
    void objInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos);
    void objInstanceRemoved(HLConfigInstanceIDNamedObject &inst);

private:
    // Owned; those still listed go last first with the list.
    HLOwnedList<HLConfigInstanceIDNamedObject> m_objects{HLOwnedList<HLConfigInstanceIDNamedObject>::Owns};
};

// A named list that remembers the settings of removed objects: an object inserted again with the same type
// and id gets them back. The memory is never saved.
class HLConfigInstanceIDNamedCachedObjectList : public HLConfigInstanceIDNamedObjectList
{
    Q_OBJECT
public:
    explicit HLConfigInstanceIDNamedCachedObjectList(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigInstanceIDNamedCachedObjectList() override;

    void clear() override;
    void onObjectInsert(HLConfigInstanceIDNamedObject *obj, AcqError &err) override;
    void onObjectRemove(HLConfigInstanceIDNamedObject *obj) override;

    bool isCached(const QString &instanceKey) const { return m_cache.contains(instanceKey); }

private:
    QHash<QString, QJsonObject> m_cache;
};

#endif // HLCONFIGINSTANCEIDNAMEDOBJECTLIST_H
