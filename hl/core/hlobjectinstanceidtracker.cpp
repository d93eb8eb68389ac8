/*
 * Hands out increasing ids per object type and remembers which are in use. nextId and registerId
 * both raise the type's last id, so a later nextId gives a number above those seen so far. Only
 * the last ids are saved and loaded; the list of ids in use is rebuilt by registration.
 */
#include "hl/core/hlobjectinstanceidtracker.h"

#include "acq/core/acqstdconfigkeys.h"
#include "hl/core/hlerrors.h"

#include <QJsonArray>

#include <algorithm>

namespace {
QString keyTypes()
{
    return QStringLiteral("Types");
}
QString keyLastId()
{
    return QStringLiteral("LastID");
}
} // namespace

HLObjectInstanceIDTracker::HLObjectInstanceIDTracker(const QString &scope)
    : m_scope(scope)
{}

HLObjectInstanceIDTracker::~HLObjectInstanceIDTracker() = default;

HLObjectInstanceId HLObjectInstanceIDTracker::nextId(const QString &objType)
{
    // Creates the entry on first use, with last id 0, so the first id of a type is 1.
    Entry &entry = m_types[objType];
    const HLObjectInstanceId id = HLObjectInstanceId(entry.lastId).next();
    if (id.isValid())
        entry.lastId = id.value();
    return id;
}

void HLObjectInstanceIDTracker::registerId(const HLObjectInstanceRef &ref, AcqError &err)
{
    Entry &entry = m_types[ref.objType()];
    const qint64 id = ref.id().value();
    // Checked before anything is recorded, so a rejected id changes neither the list nor the last
    // id.
    if (id <= 0) {
        err.keepFirst(HLErrors::invalidObjectId());
        return;
    }
    if (entry.ids.contains(id)) {
        err.keepFirst(HLErrors::objectAlreadyPresent());
        return;
    }
    entry.ids.append(id);
    // With last id 5, registering 12 makes the next generated id 13; registering 3 leaves it at 6.
    if (id > entry.lastId)
        entry.lastId = id;
}

void HLObjectInstanceIDTracker::unregisterId(const HLObjectInstanceRef &ref)
{
    // find() rather than operator[], so an unknown type adds no entry that would later be saved.
    auto it = m_types.find(ref.objType());
    if (it != m_types.end())
        it->ids.removeOne(ref.id().value());
}

void HLObjectInstanceIDTracker::clear()
{
    // The last ids go too, so numbering starts again at 1.
    m_types.clear();
}

HLObjectInstanceId HLObjectInstanceIDTracker::lastId(const QString &objType) const
{
    return HLObjectInstanceId(m_types.value(objType).lastId);
}

bool HLObjectInstanceIDTracker::isRegistered(const HLObjectInstanceRef &ref) const
{
    auto it = m_types.constFind(ref.objType());
    return it != m_types.constEnd() && it->ids.contains(ref.id().value());
}

QList<qint64> HLObjectInstanceIDTracker::registeredIds(const QString &objType) const
{
    return m_types.value(objType).ids;
}

void HLObjectInstanceIDTracker::protLoad(const QJsonObject &obj, AcqError &)
{
    const QJsonArray types = obj.value(keyTypes()).toArray();
    for (const QJsonValue &v : types) {
        const QJsonObject t = v.toObject();
        const QString type = t.value(Acq::StdConfigKeys::type()).toString();
        const HLObjectInstanceId last = HLObjectInstanceId::fromJson(t, keyLastId());
        // Entries without a type or a positive last id are skipped without an error.
        if (type.isEmpty() || !last.isValid())
            continue;
        Entry &entry = m_types[type];
        // Loading merges: a live last id of 9 survives a stored 5, so ids already given out are
        // not repeated.
        if (last.value() > entry.lastId)
            entry.lastId = last.value();
    }
}

void HLObjectInstanceIDTracker::protSave(QJsonObject &obj)
{
    // Sorted by type so that equal registers always write equal documents.
    QStringList names = m_types.keys();
    std::sort(names.begin(), names.end());
    QJsonArray types;
    for (const QString &name : qAsConst(names)) {
        QJsonObject t;
        t.insert(Acq::StdConfigKeys::type(), name);
        HLObjectInstanceId(m_types.value(name).lastId).toJson(t, keyLastId());
        types.append(t);
    }
    obj.insert(keyTypes(), types);
}
