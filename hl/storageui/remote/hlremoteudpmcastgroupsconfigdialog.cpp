/*
 * Edits the address and interface of one multicast group on a private copy. The constructor builds
 * the rows, makes the copy, fills the controls from it and only then connects them, so later edits
 * flow from a control into the copy. Ok follows the validity of the address field. The group
 * passed in is only read; the caller takes the result from the copy.
 */
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigdialog.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/config/values/hltextverifier.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/network/hlnetworkinterfaceedit.h"

#include <QLabel>

HLRemoteUdpMcastGroupsConfigDialog::HLRemoteUdpMcastGroupsConfigDialog(QWidget *parent, HLConfig *root,
                                                                       const HLConfigUdpMcastGroup *group)
    : HLRemoteUdpParamsDialog(parent, QStringLiteral("HLRemoteUdpMcastGroupsConfigDialog"))
{
    m_ipAddr = new HLIPv4AddrEdit(formWidget());
    m_ipAddr->setObjectName(QStringLiteral("ipAddr"));
    m_labelAddr = addRow("label", m_ipAddr);
    m_netIface = new HLNetworkInterfaceEdit(formWidget());
    m_netIface->setObjectName(QStringLiteral("netIface"));
    m_labelIface = addRow("label_4", m_netIface);
    finishForm(QSize(450, 150));
    m_ipAddr->setAdditionalVerifier(new HLHostAddrIsMcastVerifier);
    // The dialog is the parent of the copy, so a caller has to use group() while the dialog still
    // exists.
    m_group = group ? new HLConfigUdpMcastGroup(*group, this) : new HLConfigUdpMcastGroup(root, this);
    updateUi();
    connect(m_ipAddr, &QLineEdit::textChanged, this, &HLRemoteUdpMcastGroupsConfigDialog::setIpAddr);
    connect(m_netIface, &HLNetworkInterfaceEdit::netIfaceConfigChanged, this,
            &HLRemoteUdpMcastGroupsConfigDialog::setNetIface);
}

void HLRemoteUdpMcastGroupsConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Multicast group parameters"));
    m_labelAddr->setText(tr("Group Address"));
    m_labelIface->setText(tr("Network Interface"));
}

bool HLRemoteUdpMcastGroupsConfigDialog::canAccept()
{
    return m_ipAddr->isValid();
}

void HLRemoteUdpMcastGroupsConfigDialog::setIpAddr()
{
    // updateUi() sets the address too, and the resulting textChanged must not write the
    // half-filled form back into the copy.
    if (m_updating)
        return;
    m_group->setIpAddr(m_ipAddr->address());
    updateUiState();
}

void HLRemoteUdpMcastGroupsConfigDialog::setNetIface()
{
    copyNetIface(m_netIface, m_group->netIface());
}

void HLRemoteUdpMcastGroupsConfigDialog::updateUi()
{
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_ipAddr->setAddress(m_group->ipAddr());
    m_netIface->setNetIface(*m_group->netIface());
    updateUiState();
}

void HLRemoteUdpMcastGroupsConfigDialog::updateUiState()
{
    setOkEnabled(m_ipAddr->isValid());
}
