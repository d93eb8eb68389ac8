#ifndef ACQDEVICECONFIGITEM_H
#define ACQDEVICECONFIGITEM_H

#include <QJsonObject>
#include <QList>
#include <QObject>

namespace Acq {

class Device;
class DeviceConfig;
class DeviceTypeInfo;

// One node of a device configuration tree.
class DeviceConfigItem : public QObject
{
    Q_OBJECT
    friend class DeviceConfig;

public:
    explicit DeviceConfigItem(QObject *parent = nullptr);

    // protLoad, then configChanged.
    void load(const QJsonObject &obj);
    void save(QJsonObject &obj) const { protSave(obj); }

    const QList<DeviceConfigItem *> &childItems() const { return m_children; }

signals:
    void configChanged();
    void updated();

public slots:
    // protUpdate, then updated.
    void update();
    void notifyConfigChanged() { emit configChanged(); }

protected:
    virtual void protSave(QJsonObject &obj) const;
    virtual void protLoad(const QJsonObject &obj);
    // Recomputes derived values; the default updates every child in order.
    virtual void protUpdate();
    virtual void protUpdateInfo(const DeviceTypeInfo *info);
    virtual void protUpdateDevice(const Device *dev);

    // Children are not owned; they usually are members of the derived item.
    void addChildItem(DeviceConfigItem *child) { m_children.append(child); }

private:
    QList<DeviceConfigItem *> m_children;
};

// An item standing for one function of the device, a direct member of a DeviceConfig.
class DeviceConfigIface : public DeviceConfigItem
{
    Q_OBJECT
    friend class DeviceConfig;

public:
    explicit DeviceConfigIface(QObject *parent = nullptr);

    // The JSON key of the item's sub-object.
    virtual QString key() const = 0;

    const DeviceConfig *config() const { return m_config; }
    // Stores the owner, then protUpdateConfig.
    void setConfig(const DeviceConfig *cfg);

protected:
    virtual void protUpdateConfig(const DeviceConfig *cfg);
    virtual void protUpdateParentConfig(const DeviceConfig *parentCfg);

private:
    const DeviceConfig *m_config = nullptr;
};

} // namespace Acq

#endif // ACQDEVICECONFIGITEM_H
