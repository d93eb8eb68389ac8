/*
 * What the ADC edits of all crate modules share: the update of the device's configuration and the
 * return to the ADC page.
 */
#include "hl/devui/mbx/mbxconfigadcop.h"

#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"

MBXConfigAdcOpBase::MBXConfigAdcOpBase(const HLConfigDevice &device)
    : HLDeviceConfigOpDevspec(device)
{}

void MBXConfigAdcOpBase::refreshDevConfig(HLConfigDevice *device)
{
    if (const QSharedPointer<Acq::DeviceConfig> &config = device->devConfig())
        config->update();
}

void MBXConfigAdcOpBase::updateWidget(HLDeviceConfigWidget *widget)
{
    HLDeviceConfigPage *page = widget->findPage(HLDeviceConfigPageIds::adc());
    if (!page)
        return;
    // Activated first, so that focusEditor works on the page that is in front. A page without a
    // widget is still activated.
    widget->activatePage(page, HLDeviceConfigPageIds::adc());
    if (QWidget *pageWidget = page->widget())
        focusEditor(pageWidget);
}

void MBXConfigAdcOpBase::focusEditor(QWidget *) {}
