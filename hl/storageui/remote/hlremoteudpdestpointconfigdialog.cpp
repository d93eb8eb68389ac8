/*
 * Edits one UDP destination in a form whose fields write straight into a private copy, so
 * cancelling leaves the caller's point untouched. The constructor builds the rows, loads the copy
 * into the fields and only then connects the change signals; from there on a slot per field
 * carries the new value back into m_point. While m_updating is set, the address, port and TTL
 * slots write nothing, which tells a value set by code from one typed by the user.
 */
#include "hl/storageui/remote/hlremoteudpdestpointconfigdialog.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/network/hlnetworkinterfaceedit.h"

#include <QLabel>

// The copy is a child of the dialog, so a caller must take what it needs from point() while the
// dialog still exists. A null point gives a new one made from root.
HLRemoteUdpDestPointConfigDialog::HLRemoteUdpDestPointConfigDialog(QWidget *parent, HLConfig *root,
                                                                   const HLConfigUdpDestinationPoint *point)
    : HLRemoteUdpParamsDialog(parent, QStringLiteral("HLRemoteUdpDestPointConfigDialog"))
    , m_point(point ? new HLConfigUdpDestinationPoint(*point, this) : new HLConfigUdpDestinationPoint(root, this))
{
    m_ipAddr = new HLIPv4AddrEdit(formWidget());
    m_ipAddr->setObjectName(QStringLiteral("ipAddr"));
    m_labelAddr = addRow("label", m_ipAddr);
    m_port = new HLSpinBox(formWidget());
    m_port->setObjectName(QStringLiteral("port"));
    m_port->setRange(1, 65535);
    m_labelPort = addRow("label_5", m_port);
    m_ttl = new HLSpinBox(formWidget());
    m_ttl->setObjectName(QStringLiteral("ttl"));
    m_ttl->setRange(1, 255);
    m_labelTtl = addRow("label_3", m_ttl);
    m_netIface = new HLNetworkInterfaceEdit(formWidget());
    m_netIface->setObjectName(QStringLiteral("netIface"));
    m_labelIface = addRow("label_4", m_netIface);
    finishForm(QSize(450, 250));
    {
        HLConfigWidgetUpdateGuard guard(m_updating);
        m_ipAddr->setAddress(m_point->ipAddr());
        m_port->setValue(m_point->port());
        m_ttl->setValue(m_point->ttl());
        m_netIface->setNetIface(*m_point->netIface());
        // The signals are connected further down, so loading the address does not trigger this
        // check; without the call Ok would not match an address that is invalid from the start.
        updateOkState();
    }
    connect(m_ipAddr, &QLineEdit::textChanged, this, &HLRemoteUdpDestPointConfigDialog::setIpAddr);
    connect(m_port, &HLSpinBox::currentNumberChanged, this, &HLRemoteUdpDestPointConfigDialog::setPort);
    connect(m_ttl, &HLSpinBox::currentNumberChanged, this, &HLRemoteUdpDestPointConfigDialog::setTtl);
    connect(m_netIface, &HLNetworkInterfaceEdit::netIfaceConfigChanged, this,
            &HLRemoteUdpDestPointConfigDialog::setNetIface);
}

void HLRemoteUdpDestPointConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Destination point parameters"));
    m_labelAddr->setText(tr("IP Address"));
    m_labelPort->setText(tr("Port"));
    m_labelTtl->setText(tr("TTL"));
    m_labelIface->setText(tr("Network Interface"));
}

bool HLRemoteUdpDestPointConfigDialog::canAccept()
{
    return m_ipAddr->isValid();
}

void HLRemoteUdpDestPointConfigDialog::updateOkState()
{
    setOkEnabled(m_ipAddr->isValid());
}

void HLRemoteUdpDestPointConfigDialog::setIpAddr()
{
    if (m_updating)
        return;
    // Keeps the setValue() below from coming back through setTtl(), which would store the
    // displayed TTL as if the user had typed it.
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_point->setIpAddr(m_ipAddr->address());
    // The TTL in force depends on the address, so it is read back only after the point has the new
    // one: going from a unicast to a multicast address can change the number shown.
    m_ttl->setValue(m_point->ttl());
    updateOkState();
}

void HLRemoteUdpDestPointConfigDialog::setPort()
{
    if (!m_updating)
        m_point->setPort(m_port->value());
}

void HLRemoteUdpDestPointConfigDialog::setTtl()
{
    if (!m_updating)
        m_point->setTtl(m_ttl->value());
}

void HLRemoteUdpDestPointConfigDialog::setNetIface()
{
    copyNetIface(m_netIface, m_point->netIface());
}
