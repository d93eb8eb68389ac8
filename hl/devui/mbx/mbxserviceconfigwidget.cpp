/*
 * Builds a tab widget with a single page, created without a parent and handed to addPage().
 */
#include "hl/devui/mbx/mbxserviceconfigwidget.h"

#include "hl/devui/mbx/mbxservicemodulesbufconfigpage.h"

MBXServiceConfigWidget::MBXServiceConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_bufPage(new MBXServiceModulesBufConfigPage)
{
    addPage(m_bufPage);
}
