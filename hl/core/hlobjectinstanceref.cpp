/*
 * Implements ids and references and their JSON form. An id that is missing or unreadable becomes
 * 0, which registration takes as a request for a new one. A reference reads its type and scope
 * from JSON unless they are fixed, but its id in either case.
 */
#include "hl/core/hlobjectinstanceref.h"

#include <limits>

HLObjectInstanceId HLObjectInstanceId::next() const
{
    // Tested before adding, since signed overflow is undefined.
    if (m_id == std::numeric_limits<qint64>::max())
        return HLObjectInstanceId();
    return HLObjectInstanceId(m_id + 1);
}

QString HLObjectInstanceId::text() const
{
    return QString::number(m_id);
}

HLObjectInstanceId HLObjectInstanceId::fromJson(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    if (!v.isString())
        return HLObjectInstanceId();
    bool ok = false;
    // Base 10 is explicit: "010" is ten and "0x10" fails. Text beyond 64 bits also fails and gives
    // 0, while "-5" parses but is not valid.
    const qint64 id = v.toString().toLongLong(&ok, 10);
    return ok ? HLObjectInstanceId(id) : HLObjectInstanceId();
}

void HLObjectInstanceId::toJson(QJsonObject &obj, const QString &key) const
{
    if (isValid())
        obj.insert(key, text());
}

const HLObjectInstanceId &HLObjectInstanceId::fixedId()
{
    static const HLObjectInstanceId id(1);
    return id;
}

HLObjectInstanceRef::HLObjectInstanceRef() = default;

HLObjectInstanceRef::HLObjectInstanceRef(const QString &objType, const QString &scope, bool typeFixed,
                                         HLObjectInstanceId id)
    : m_scope(scope)
    , m_objType(objType)
    , m_typeFixed(typeFixed)
    , m_id(id)
{}

HLObjectInstanceRef::HLObjectInstanceRef(const HLObjectInstanceRef &other) = default;
HLObjectInstanceRef &HLObjectInstanceRef::operator=(const HLObjectInstanceRef &other) = default;
HLObjectInstanceRef::~HLObjectInstanceRef() = default;

// Because an empty scope matches everything, equality is not transitive: scopes "a" and "b" both
// equal an empty one but not each other.
bool HLObjectInstanceRef::operator==(const HLObjectInstanceRef &other) const
{
    if (m_objType != other.m_objType || m_id != other.m_id)
        return false;
    return m_scope.isEmpty() || other.m_scope.isEmpty() || m_scope == other.m_scope;
}

QString HLObjectInstanceRef::keyObjType()
{
    return QStringLiteral("ObjType");
}

QString HLObjectInstanceRef::keyInstanceId()
{
    return QStringLiteral("InstanceID");
}

QString HLObjectInstanceRef::keyScope()
{
    return QStringLiteral("Scope");
}

void HLObjectInstanceRef::protLoad(const QJsonObject &obj, AcqError &)
{
    // A fixed reference keeps the type and scope from its constructor; otherwise empty or missing
    // values leave the current ones.
    if (!m_typeFixed) {
        const QString type = obj.value(keyObjType()).toString();
        if (!type.isEmpty())
            m_objType = type;
        const QString scope = obj.value(keyScope()).toString();
        if (!scope.isEmpty())
            m_scope = scope;
    }
    // Overwritten even when the key is missing, so a stale id can't survive a load.
    m_id = HLObjectInstanceId::fromJson(obj, keyInstanceId());
}

void HLObjectInstanceRef::protSave(QJsonObject &obj)
{
    obj.insert(keyObjType(), m_objType);
    m_id.toJson(obj, keyInstanceId());
    if (!m_scope.isEmpty())
        obj.insert(keyScope(), m_scope);
}
