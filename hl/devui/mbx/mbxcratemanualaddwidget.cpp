/*
 * The form that adds a crate by hand or changes a configured one. The standard form supplies
 * model, serial number and interface, this class adds the choice of the server, and createRef
 * joins them into a new reference.
 */
#include "hl/devui/mbx/mbxcratemanualaddwidget.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx/mbxcrateservicerefcfgwidget.h"
#include "hl/devui/mbx/mbxformlabels.h"

#include <QLabel>

MBXCrateManualAddWidget::MBXCrateManualAddWidget(QWidget *parent, HLConfig *config, HLConfigDevice *changeDev)
    : HLDeviceManualAddStdWidget(parent, Acq::MBXCrateTypeInfo::unknown().modificationList(), tr("Crate Types"),
                                 Acq::DeviceInterfaces::unknown(), changeDev, true)
    , m_server(new MBXCrateServiceRefCfgWidget(this))
{
    // The list is filled before the selection: selectServerOf searches the items present and falls
    // back to the first.
    m_server->fillServers(config);
    if (changeDev)
        m_server->selectServerOf(changeDev->ref());
    addFormRow(tr("mbxd Service"), m_server);
}

void MBXCrateManualAddWidget::retranslateUi()
{
    HLDeviceManualAddStdWidget::retranslateUi();
    typesLabel()->setText(tr("Crate Types"));
    MBXFormLabels::setLabelOf(this, m_server, tr("mbxd Service"));
}

Acq::DeviceRef *MBXCrateManualAddWidget::createRef() const
{
    const auto *model = dynamic_cast<const Acq::MBXCrateTypeInfo *>(currentTypeInfo());
    if (!model)
        return nullptr;
    // The server reference may be null here, which is how "Not specified" arrives.
    return new Acq::MBXCrateRef(Acq::MBXCrateInfo(*model, serial()), iface(), m_server->selectedServerRef());
}
