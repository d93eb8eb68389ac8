#ifndef HLDEVICESCONFIGPANELBASE_H
#define HLDEVICESCONFIGPANELBASE_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigDevice;
class HLConfigDevicesCtl;
class HLDeviceConfigWidget;

// What the devices panel needs of the program to synchronise the device list with the present hardware; the
// application implements it and owns the object.
class HLDeviceConfigHWAccess
{
public:
    virtual ~HLDeviceConfigHWAccess();
    // Opens the device list synchronisation for the devices module. GUI thread.
    virtual void startDevListSync(HLConfigDevicesCtl *devices) = 0;
};

// The configurator's Devices page as the configurator and the device operations reach it (the devices panel
// implements it). Its class name is the translation context of the device list operations. GUI thread only.
class HLDevicesConfigPanelBase : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDevicesConfigPanelBase(QWidget *parent = nullptr);

    // Called once by the configurator with the devices module and whether the page may edit.
    virtual void setup(HLConfigDevicesCtl *devices, bool editEnabled) = 0;
    // Called once after setup; the panel keeps the pointer (may be null), the caller owns the object.
    virtual void setHWAccess(HLDeviceConfigHWAccess *access) = 0;
    // Selects the device's row (a null device is ignored); the selection then shows the device's widget.
    virtual void selectDevice(HLConfigDevice *device) = 0;
    // The configuration widget shown, or null.
    virtual HLDeviceConfigWidget *currentDeviceWidget() const = 0;
};

#endif // HLDEVICESCONFIGPANELBASE_H
