#ifndef HLOBJECTINSTANCEIDTRACKER_H
#define HLOBJECTINSTANCEIDTRACKER_H

#include "hl/core/hlobjectinstanceref.h"

#include <QHash>
#include <QList>
#include <QString>

// Gives out and records instance ids per object type within one scope. Only the last id given out per type
// is stored; objects register their own ids again when they are loaded.
class HLObjectInstanceIDTracker : public HLStoredItem
{
public:
    explicit HLObjectInstanceIDTracker(const QString &scope);
    ~HLObjectInstanceIDTracker() override;

    const QString &scope() const { return m_scope; }

    // Raises the type's last id by one and returns it; the id is not registered. When the type's last id is
    // the largest possible id, no id can be given and 0 comes back (the last id stays).
    HLObjectInstanceId nextId(const QString &objType);
    // Records ref's id for its type: -28 for ids of 0 or below, -27 for an id registered already (first error
    // wins). The type's last id rises to the id when it is larger.
    void registerId(const HLObjectInstanceRef &ref, AcqError &err);
    // Forgets one registration of ref's id; the last id never goes down.
    void unregisterId(const HLObjectInstanceRef &ref);
    void clear();

    HLObjectInstanceId lastId(const QString &objType) const;
    bool isRegistered(const HLObjectInstanceRef &ref) const;
    QList<qint64> registeredIds(const QString &objType) const;

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    struct Entry
    {
        qint64 lastId = 0;
        QList<qint64> ids;
    };

    QHash<QString, Entry> m_types;
    QString m_scope;
};

#endif // HLOBJECTINSTANCEIDTRACKER_H
