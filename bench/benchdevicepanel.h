#ifndef BENCHDEVICEPANEL_H
#define BENCHDEVICEPANEL_H

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldevicesconfigpanelbase.h"

#include <memory>

// The devices page of a device page benchmark: shows the one device's widget, as the configurator's does.
class BenchDevicePanel : public HLDevicesConfigPanelBase
{
public:
    void setup(HLConfigDevicesCtl *devices, bool editEnabled) override { setConfig(devices, editEnabled, false); }
    void setHWAccess(HLDeviceConfigHWAccess *) override {}
    void selectDevice(HLConfigDevice *device) override
    {
        if (device && !m_widget)
            m_widget.reset(HLDeviceConfigWidget::create(device, true));
    }
    HLDeviceConfigWidget *currentDeviceWidget() const override { return m_widget.get(); }

private:
    std::unique_ptr<HLDeviceConfigWidget> m_widget;
};

#endif // BENCHDEVICEPANEL_H
