#ifndef ACQDEVICECONFIG_H
#define ACQDEVICECONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

namespace Acq {

class Device;
class DeviceTypeInfo;
class DevAdcConfig;
class DevAdcICPConfig;
class DevInDigConfig;
class DevInCntrConfig;
class DevOutConfig;
class DevOutSyncConfig;
class DevSyncMarksGenConfig;
class DevSyncMarksRecvConfig;

// The configuration of one device: a fixed list of function items, each stored under its own key.
// Model configurations build their items as members and call init() in their constructors.
class DeviceConfig : public QObject
{
    Q_OBJECT
public:
    explicit DeviceConfig(QObject *parent = nullptr);

    virtual DevAdcConfig *adcConfig() const { return nullptr; }
    virtual DevAdcICPConfig *adcICPConfig() const { return nullptr; }
    virtual DevInDigConfig *inDigConfig() const { return nullptr; }
    virtual DevInCntrConfig *inCntrConfig() const { return nullptr; }
    virtual DevOutConfig *outConfig() const { return nullptr; }
    virtual DevOutSyncConfig *outSyncConfig() const { return nullptr; }
    virtual DevSyncMarksGenConfig *syncMarksGenConfig() const { return nullptr; }
    virtual DevSyncMarksRecvConfig *syncMarksRecvConfig() const { return nullptr; }
    virtual QString typeName() const = 0;
    // An independent copy with the same settings, owned by the caller.
    virtual DeviceConfig *clone() const = 0;
    // Bytes per second the device delivers with this configuration.
    virtual double inputDataRate() const;
    // Bytes per second that synchronous output sends to the device.
    virtual double outputDataRate() const;

    const QList<DeviceConfigIface *> &items() const { return m_items; }
    const DeviceConfig *parentConfig() const { return m_parentConfig.data(); }
    bool isLoading() const { return m_loading; }

    void save(QJsonObject &obj) const;
    // A configuration of another device type is refused as a whole (logged as a warning).
    void load(const QJsonObject &obj);

    void setParentConfig(const DeviceConfig *parentCfg);
    void setDevTypeInfo(const DeviceTypeInfo *info);
    void setDevice(const Device *dev);

    static const QLatin1String &typeNameKey();

signals:
    void configChanged();

public slots:
    void update();
    void onModuleIfaceChanged();

protected:
    // Builds the item list from the accessors; called by every model configuration's constructors.
    void init();

    // Hooks of a model configuration, run before the same call on the items (protUpdate after them). The update
    // hooks also run inside Device::configure, Device::setParentConfig and Device::setDevInfo with the device's
    // configuration mutex held: they must not call the device's configure(), parentConfig(), setParentConfig()
    // or setDevInfo(). protUpdate brings dependent settings in line after a load and on update().
    // protSave / protLoad: the model's own members beside the items' objects; protLoad runs only for a
    // configuration of this type, with isLoading() true.
    virtual void protUpdate();
    virtual void protUpdateInfo(const DeviceTypeInfo *info);
    virtual void protUpdateDevice(const Device *dev);
    virtual void protUpdateParentConfig(const DeviceConfig *parentCfg);
    virtual void protSave(QJsonObject &obj) const;
    virtual void protLoad(const QJsonObject &obj);

private:
    void passTypeInfo(const DeviceTypeInfo *info);

    QList<DeviceConfigIface *> m_items;
    QPointer<const DeviceConfig> m_parentConfig;
    bool m_loading = false;
};

} // namespace Acq

Q_DECLARE_METATYPE(QSharedPointer<const Acq::DeviceConfig>)

#endif // ACQDEVICECONFIG_H
