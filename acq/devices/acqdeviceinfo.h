#ifndef ACQDEVICEINFO_H
#define ACQDEVICEINFO_H

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <memory>

namespace Acq {

class DeviceTypeInfo;

// One concrete device: its type information and its serial number (empty when unknown).
class DeviceInfo
{
public:
    DeviceInfo(const DeviceTypeInfo *type, const QString &serial);
    DeviceInfo(const DeviceInfo &other);
    DeviceInfo &operator=(const DeviceInfo &) = delete;
    virtual ~DeviceInfo();

    // Same modification name, and equal serials or one of them unknown.
    virtual bool isSameDevice(const DeviceInfo &other) const;
    virtual DeviceInfo *clone() const;

    const DeviceTypeInfo *typeInfo() const { return m_type; }
    // Holds type itself (no clone); a dynamic type held before is deleted.
    void setTypeInfo(const DeviceTypeInfo *type);
    const QString &serial() const { return m_serial; }
    void setSerial(const QString &serial) { m_serial = serial; }
    // The modification name of the type, empty without a type.
    QString modificationName() const;

    void save(QJsonObject &obj) const;
    void load(const QJsonObject &obj);

    static QString modNameFromJson(const QJsonObject &obj);
    static const QLatin1String &modKey();

protected:
    virtual void protSave(QJsonObject &obj) const;
    virtual void protLoad(const QJsonObject &obj);

private:
    // Holds type, owning it when it is dynamic.
    void holdType(const DeviceTypeInfo *type);

    const DeviceTypeInfo *m_type = nullptr;
    std::unique_ptr<const DeviceTypeInfo> m_ownedType; // m_type when it is dynamic
    QString m_serial;
};

} // namespace Acq

#endif // ACQDEVICEINFO_H
