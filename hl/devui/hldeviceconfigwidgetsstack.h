#ifndef HLDEVICECONFIGWIDGETSSTACK_H
#define HLDEVICECONFIGWIDGETSSTACK_H

#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

class HLConfigDevice;

// One configuration widget per configured device in the devices panel's stacked widget, made through the device
// kind's HLDeviceConfigWidgetHook on first display and refreshed once; view state kept across switching.
class HLDeviceConfigWidgetsStack : public StoredStateWidgetsStackTemplate<HLConfigDevice, HLDeviceConfigWidget>
{
public:
    using StoredStateWidgetsStackTemplate::StoredStateWidgetsStackTemplate;

protected:
    HLDeviceConfigWidget *createWidget(HLConfigDevice *device, bool editEnabled) override;
};

#endif // HLDEVICECONFIGWIDGETSSTACK_H
