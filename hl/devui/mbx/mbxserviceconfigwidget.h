#ifndef MBXSERVICECONFIGWIDGET_H
#define MBXSERVICECONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"

class MBXServiceModulesBufConfigPage;

// The configuration widget of a crate server: its one page, the modules' data buffers.
class MBXServiceConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBXServiceConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBXServiceModulesBufConfigPage *bufPage() const { return m_bufPage; }

private:
    MBXServiceModulesBufConfigPage *m_bufPage;
};

#endif // MBXSERVICECONFIGWIDGET_H
