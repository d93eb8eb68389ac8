#ifndef HLCONFIGDEVICESCTL_H
#define HLCONFIGDEVICESCTL_H

#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/hlconfigmodule.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace Acq {
class DeviceRef;
}
class AcqError;
class HLConfigDevice;
class HLDevicePlugin;

// The devices module ("ConfigDevicesCtl"): the tree of configured devices, no device twice and no two at one
// location, stored parents first; feeds the devices' channel sources ("dev") to the channels module.
class HLConfigDevicesCtl : public HLConfigModuleObject, public HLConfigChannelsSourceListHolder
{
    Q_OBJECT
public:
    explicit HLConfigDevicesCtl(HLConfig *root);
    ~HLConfigDevicesCtl() override;

    QString moduleName() const override;
    void reset() override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    HLConfigChannelsSourceList *channelsSourceList() override { return &m_sourceList; }

    // A new device of plugin over ref (taken) placed into the tree; null when refused (err tells why).
    HLConfigDevice *addDevice(const HLDevicePlugin *plugin, Acq::DeviceRef *ref, AcqError &err);
    // Places a built device; on failure it is deleted.
    void insertDevice(HLConfigDevice *device, AcqError &err);
    // Makes device refer to ref (taken on success, deleted on failure).
    void changeDeviceRef(HLConfigDevice *device, Acq::DeviceRef *ref, AcqError &err);
    // Removes the device with its subtree and deletes them.
    void removeDevice(HLConfigDevice *device);
    void renameDevice(HLConfigDevice *device, const QString &name, AcqError &err);

    QList<HLConfigDevice *> allDevices() const;
    QList<HLConfigDevice *> enabledDevices() const;
    HLConfigDevice *findDevice(const Acq::DeviceRef &ref) const;
    HLConfigDevice *findDeviceByKey(const QString &key) const;
    const QList<HLConfigDevice *> &topLevelDevices() const { return m_topLevel; }
    HLConfigChannelsSourceList &sourceList() { return m_sourceList; }
    // Stored devices that could not be loaded (no kind, unreadable reference, refused): written back as
    // they stand, after the loaded ones, so that saving loses none of them.
    const QJsonArray &unloadedDevices() const { return m_unloaded; }

    void checkDevicePlacement(HLConfigDevice *device, const Acq::DeviceRef &ref, AcqError &err) const;
    void checkDeviceName(HLConfigDevice *device, HLConfigDevice *parent, const QString &name, AcqError &err) const;

    static HLConfigDevicesCtl *fromRoot(HLConfig *root);

signals:
    void deviceAppend(HLConfigDevice *dev);
    void deviceEnabled(HLConfigDevice *dev);
    void deviceDisabled(HLConfigDevice *dev);
    void deviceAboutToRemove(HLConfigDevice *dev);
    void deviceRemoved(HLConfigDevice *dev);
    void deviceAboutToRefChange(HLConfigDevice *dev);
    void deviceRefChanged(HLConfigDevice *dev);
    void deviceStateRefChanged(HLConfigDevice *dev);

private:
    static void appendSubtree(QList<HLConfigDevice *> &list, HLConfigDevice *device);
    // Gives every device below device its parent's present reference as parent reference.
    static void setParentRefs(HLConfigDevice *device);
    // A child goes to its parent at childIndex when the position order allows it there (else by position); a
    // top-level device before before (at the end without it).
    void attachDevice(HLConfigDevice *device, HLConfigDevice *before, int childIndex = -1);
    void detachDevice(HLConfigDevice *device);
    // Keeps the file-safe key of the device's reference and of its subtree's (a module's key holds its crate's),
    // as the device enters the tree: only this module changes references, so every placed device has its key.
    void storeRefKeys(HLConfigDevice *device);

    QList<HLConfigDevice *> m_topLevel;
    QHash<const HLConfigDevice *, QString> m_refKeys;
    HLConfigChannelsSourceList m_sourceList;
    QJsonArray m_unloaded;
};

#endif // HLCONFIGDEVICESCTL_H
