/*
 * Creates a device's widget and refreshes it at once; a null result is passed on unchanged.
 */
#include "hl/devui/hldeviceconfigwidgetsstack.h"

HLDeviceConfigWidget *HLDeviceConfigWidgetsStack::createWidget(HLConfigDevice *device, bool editEnabled)
{
    HLDeviceConfigWidget *widget = HLDeviceConfigWidget::create(device, editEnabled);
    if (widget)
        widget->uiUpdate();
    return widget;
}
