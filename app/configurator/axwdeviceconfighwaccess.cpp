#include "app/configurator/axwdeviceconfighwaccess.h"

#include "app/configurator/axwconfiguratordevsync.h"
#include "hl/edit/hlmainwindowtracker.h"

AXWDeviceConfigHWAccess::AXWDeviceConfigHWAccess(QObject *parent)
    : QObject(parent)
{}

AXWDeviceConfigHWAccess::~AXWDeviceConfigHWAccess()
{
    // The configurator goes: no configured device holds its device open any more.
    AXWConfiguratorDevsync::instance()->closeUnused();
}

void AXWDeviceConfigHWAccess::startDevListSync(HLConfigDevicesCtl *devices)
{
    AXWConfiguratorDevsync::instance()->startDialog(HLMainWindowTracker::instance()->topWindow(), devices);
}
