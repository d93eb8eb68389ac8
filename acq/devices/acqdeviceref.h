/*
 * Declares the base class of device references, usable as it stands and open to variation through
 * its virtual methods. Derived classes can change what counts as a match, as the same device or as
 * the same location, and what is saved. Code holding only a base pointer copies a reference
 * through clone, which keeps the derived type if that type overrides it.
 */
#ifndef ACQDEVICEREF_H
#define ACQDEVICEREF_H

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <memory>

namespace Acq {

class Device;
class DeviceInfo;
class DeviceInterface;
class DeviceRefMethod;

// How a configured device is found again among the present ones.
class DeviceRef
{
public:
    // Match levels of deviceMatch.
    enum Match { NoMatch = 0, Matches = 1, MatchUnknownUntilOpened = 2 };

    DeviceRef(const DeviceInfo &info, const DeviceInterface &iface, const DeviceRefMethod &method, int flags = 0,
              const DeviceRef *parent = nullptr);
    DeviceRef(const DeviceRef &other);
    // Copies are made by constructor or clone only; assigning through the base would carry over
    // just the base part.
    DeviceRef &operator=(const DeviceRef &) = delete;

    // Defined in the source file, where DeviceInfo is a complete type, as unique_ptr needs for
    // deleting it.
    virtual ~DeviceRef();
    virtual DeviceRef *clone() const;
    // 0: not this device, 1: this device, 2: only the opened device can tell.
    virtual int deviceMatch(const Device *dev) const;
    virtual bool isSameDevice(const DeviceRef &other) const;
    // Location means identity unless overridden; isDeviceLocation relies on this method.
    virtual bool isSameLocation(const DeviceRef &other) const { return isSameDevice(other); }
    virtual bool isDeviceLocation(const Device *dev) const;
    virtual bool serialBased() const { return true; }
    virtual bool autoDetectable() const { return true; }
    virtual QString refType() const;
    virtual int position() const { return 0; }
    virtual void save(QJsonObject &obj) const;
    virtual void load(const QJsonObject &obj);
    virtual QString displayText() const;
    virtual QString key() const;
    // When false, deviceMatch and isSameDevice ignore the interface altogether.
    virtual bool ifaceSignificant() const { return true; }

    const DeviceInfo &devInfo() const { return *m_info; }
    void setDevInfo(const DeviceInfo &info);
    const DeviceInterface &iface() const { return *m_iface; }
    // Keeps the address, so a temporary must not be passed.
    void setIface(const DeviceInterface &iface) { m_iface = &iface; }
    const DeviceRefMethod &method() const { return *m_method; }
    void setMethod(const DeviceRefMethod &method) { m_method = &method; }
    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    // Null without a parent. The pointer stays owned here and dies with the next setParentRef or
    // clearParent.
    const DeviceRef *parentRef() const { return m_parent.get(); }
    void setParentRef(const DeviceRef &parent);
    void clearParent();
    QString serial() const;
    void setSerial(const QString &serial);

    // key() made safe for file names and settings keys.
    QString safeKey() const;

    static QString refTypeFromJson(const QJsonObject &obj);
    static QJsonObject parentFromJson(const QJsonObject &obj);
    static QString modNameFromJson(const QJsonObject &obj);

    static const QLatin1String &refTypeKey();
    static const QLatin1String &devIfaceKey();
    static const QLatin1String &refMethodKey();
    static const QLatin1String &flagsKey();
    static const QLatin1String &devInfoKey();
    static const QLatin1String &parentKey();
    static QString defaultRefType();

private:
    // Dereferenced without a null check throughout, so it has to stay set for the object's whole
    // life.
    std::unique_ptr<DeviceInfo> m_info;
    // Not owned, and likewise never expected to be null; load replaces it by lookup.
    const DeviceInterface *m_iface;
    const DeviceRefMethod *m_method;
    int m_flags;
    std::unique_ptr<DeviceRef> m_parent;
};

} // namespace Acq

#endif // ACQDEVICEREF_H
