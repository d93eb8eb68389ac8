#include "hl/devui/devsync/deviceinfowidgetsstack.h"

#include "acq/devices/acqdeviceinfo.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceinfowidget.h"

QWidget *DeviceInfoWidgetsStack::createWidget(const Acq::DeviceInfo *info, bool)
{
    const HLDevicePlugin *plugin = info ? HLDevicePlugin::findByTypeName(info->modificationName()) : nullptr;
    if (!plugin)
        return new QWidget;
    return HLDeviceInfoWidget::create(plugin, info);
}
