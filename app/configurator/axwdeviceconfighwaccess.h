#ifndef AXWDEVICECONFIGHWACCESS_H
#define AXWDEVICECONFIGHWACCESS_H

#include "hl/devui/hldevicesconfigpanelbase.h"

#include <QObject>

// The hardware access the configurator hands to its Devices tab: the device list synchronisation runs over the
// top window; when the access goes (with its configurator widget) every unused device is closed. GUI thread only.
class AXWDeviceConfigHWAccess : public QObject, public HLDeviceConfigHWAccess
{
    Q_OBJECT
public:
    explicit AXWDeviceConfigHWAccess(QObject *parent = nullptr);
    ~AXWDeviceConfigHWAccess() override;

    void startDevListSync(HLConfigDevicesCtl *devices) override;
};

#endif // AXWDEVICECONFIGHWACCESS_H
