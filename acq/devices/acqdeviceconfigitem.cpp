/*
 * Carries updates, type information and device changes down a tree of configuration items. The
 * public calls run a virtual hook first and signal afterwards; the default update hooks visit the
 * children, while the default save and load hooks do nothing.
 */
#include "acq/devices/acqdeviceconfigitem.h"

namespace Acq {

DeviceConfigItem::DeviceConfigItem(QObject *parent)
    : QObject(parent)
{}

void DeviceConfigItem::load(const QJsonObject &obj)
{
    protLoad(obj);
    emit configChanged();
}

void DeviceConfigItem::update()
{
    protUpdate();
    emit updated();
}

void DeviceConfigItem::protSave(QJsonObject &) const {}

void DeviceConfigItem::protLoad(const QJsonObject &) {}

// Signals for each child here, because protUpdate() itself emits nothing for its own item. An
// override that skips this base version leaves the children without an update.
void DeviceConfigItem::protUpdate()
{
    for (DeviceConfigItem *child : qAsConst(m_children)) {
        child->protUpdate();
        emit child->updated();
    }
}

void DeviceConfigItem::protUpdateInfo(const DeviceTypeInfo *info)
{
    for (DeviceConfigItem *child : qAsConst(m_children))
        child->protUpdateInfo(info);
}

void DeviceConfigItem::protUpdateDevice(const Device *dev)
{
    for (DeviceConfigItem *child : qAsConst(m_children))
        child->protUpdateDevice(dev);
}

DeviceConfigIface::DeviceConfigIface(QObject *parent)
    : DeviceConfigItem(parent)
{}

void DeviceConfigIface::setConfig(const DeviceConfig *cfg)
{
    // Stored first, so that config() already answers the new owner inside the hook.
    m_config = cfg;
    protUpdateConfig(cfg);
}

void DeviceConfigIface::protUpdateConfig(const DeviceConfig *) {}

void DeviceConfigIface::protUpdateParentConfig(const DeviceConfig *) {}

} // namespace Acq
