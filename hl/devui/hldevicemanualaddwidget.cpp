/*
 * Provides the common base of the manual-add forms: create() looks up the factory of the plugin's
 * kind and returns the form it builds, or null without a factory.
 */
#include "hl/devui/hldevicemanualaddwidget.h"

#include "hl/config/devices/hldeviceplugin.h"

HLDeviceManualAddWidget::HLDeviceManualAddWidget(QWidget *parent)
    : HLBaseWidget(parent)
{}

HLDeviceManualAddWidget *HLDeviceManualAddWidget::create(const HLDevicePlugin *plugin, HLConfig *config,
                                                         HLConfigDevice *changeDev)
{
    const auto factory = HLDevicePlugin::Family::instance().hook<HLDeviceManualAddWidgetHook>(plugin);
    return factory ? factory(config, changeDev) : nullptr;
}
