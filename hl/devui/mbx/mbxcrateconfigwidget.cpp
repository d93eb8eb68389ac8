/*
 * Builds the configuration tabs of a crate, asking the type info of the device's reference whether
 * marks can be generated.
 */
#include "hl/devui/mbx/mbxcrateconfigwidget.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx/mbxcratesyncconfigpage.h"

MBXCrateConfigWidget::MBXCrateConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
{
    // A null device or reference gives a null model, which ends in a widget without pages.
    const Acq::DeviceTypeInfo *model = device && device->ref() ? device->ref()->devInfo().typeInfo() : nullptr;
    if (model && model->syncMarksGenInfo()) {
        m_syncPage = new MBXCrateSyncConfigPage;
        addPage(m_syncPage);
    }
}
