#ifndef HLOBJECTINSTANCEREF_H
#define HLOBJECTINSTANCEREF_H

#include "hl/core/hlstoreditem.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

// Instance id of a configuration object: unique per object type within a scope; 0 means none.
// Stored as a decimal string so that all 64 bits survive JSON.
class HLObjectInstanceId
{
public:
    constexpr HLObjectInstanceId(qint64 id = 0)
        : m_id(id)
    {}

    constexpr qint64 value() const { return m_id; }
    constexpr bool isValid() const { return m_id > 0; }
    constexpr operator qint64() const { return m_id; }

    // The id plus one; the largest id has no successor and gives 0 (no id).
    HLObjectInstanceId next() const;
    QString text() const;

    // A string member read as a decimal number; anything else (or text that is no number) gives 0.
    static HLObjectInstanceId fromJson(const QJsonObject &obj, const QString &key);
    // Writes the decimal string, only for ids above 0.
    void toJson(QJsonObject &obj, const QString &key) const;

    // The fixed id of objects that exist once per configuration.
    static const HLObjectInstanceId &fixedId();

private:
    qint64 m_id;
};

// A reference to an object instance: object type, id and scope. An empty scope matches any scope.
class HLObjectInstanceRef : public HLStoredItem
{
public:
    HLObjectInstanceRef();
    HLObjectInstanceRef(const QString &objType, const QString &scope, bool typeFixed = false,
                        HLObjectInstanceId id = HLObjectInstanceId());
    HLObjectInstanceRef(const HLObjectInstanceRef &other);
    HLObjectInstanceRef &operator=(const HLObjectInstanceRef &other);
    ~HLObjectInstanceRef() override;

    bool operator==(const HLObjectInstanceRef &other) const;
    bool operator!=(const HLObjectInstanceRef &other) const { return !(*this == other); }

    bool isValid() const { return !m_objType.isEmpty() && m_id.isValid(); }
    void reset() { m_id = HLObjectInstanceId(); }

    const QString &scope() const { return m_scope; }
    const QString &objType() const { return m_objType; }
    bool isTypeFixed() const { return m_typeFixed; }
    HLObjectInstanceId id() const { return m_id; }
    void setId(HLObjectInstanceId id) { m_id = id; }

    static QString keyObjType();
    static QString keyInstanceId();
    static QString keyScope();

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    QString m_scope;
    QString m_objType;
    bool m_typeFixed = false;
    HLObjectInstanceId m_id;
};

#endif // HLOBJECTINSTANCEREF_H
