#ifndef MBXCRATEMANUALADDWIDGET_H
#define MBXCRATEMANUALADDWIDGET_H

#include "hl/devui/hldevicemanualaddstdwidget.h"

class MBXCrateServiceRefCfgWidget;

// The form that adds a crate: its model ("Crate Types"), serial number and server ("mbxd Service": "Not
// specified" for the local default server, or one configured in the script). GUI thread only.
class MBXCrateManualAddWidget : public HLDeviceManualAddStdWidget
{
    Q_OBJECT
public:
    // changeDev: the configured crate whose reference is changed (its server is preselected), or null.
    MBXCrateManualAddWidget(QWidget *parent, HLConfig *config, HLConfigDevice *changeDev);

    void retranslateUi() override;
    // A new Acq::MBXCrateRef of the chosen model and serial below the chosen server (caller owns); null without
    // a model.
    Acq::DeviceRef *createRef() const override;

    MBXCrateServiceRefCfgWidget *serverChoice() const { return m_server; }

private:
    MBXCrateServiceRefCfgWidget *m_server;
};

#endif // MBXCRATEMANUALADDWIDGET_H
