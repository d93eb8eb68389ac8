#ifndef MBXCRATECONFIGWIDGET_H
#define MBXCRATECONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"

class MBXCrateSyncConfigPage;

// The configuration widget of a crate: the synchronisation page when the crate's model generates marks (the
// unspecified model counts as one that does), else no page.
class MBXCrateConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBXCrateConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // Null for a model without synchronisation generator.
    MBXCrateSyncConfigPage *syncPage() const { return m_syncPage; }

private:
    MBXCrateSyncConfigPage *m_syncPage = nullptr;
};

#endif // MBXCRATECONFIGWIDGET_H
