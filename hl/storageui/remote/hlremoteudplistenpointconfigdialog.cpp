/*
 * Edits the port of one UDP listen point on a private copy owned by the dialog, so a cancelled
 * dialog changes nothing for the caller. The copy's port is loaded into the box first, and later
 * edits go back through setPort().
 */
#include "hl/storageui/remote/hlremoteudplistenpointconfigdialog.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlspinbox.h"

#include <QLabel>

HLRemoteUdpListenPointConfigDialog::HLRemoteUdpListenPointConfigDialog(QWidget *parent, HLConfig *root,
                                                                       const HLConfigUdpListenPoint *point)
    : HLRemoteUdpParamsDialog(parent, QStringLiteral("HLRemoteUdpListenPointConfigDialog"))
    , m_point(point ? new HLConfigUdpListenPoint(*point, this) : new HLConfigUdpListenPoint(root, this))
{
    m_port = new HLSpinBox(formWidget());
    m_port->setObjectName(QStringLiteral("port"));
    // Port 0 cannot be entered; 65535 is the largest 16-bit port.
    m_port->setRange(1, 65535);
    m_labelPort = addRow("label_5", m_port);
    finishForm(QSize(450, 150));
    updateUi();
    connect(m_port, &HLSpinBox::currentNumberChanged, this, &HLRemoteUdpListenPointConfigDialog::setPort);
}

void HLRemoteUdpListenPointConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Listening port parameters"));
    m_labelPort->setText(tr("Port"));
}

void HLRemoteUdpListenPointConfigDialog::setPort()
{
    if (!m_updating)
        m_point->setPort(m_port->value());
}

void HLRemoteUdpListenPointConfigDialog::updateUi()
{
    // Makes setPort() ignore the change signal that setValue() may send, so this slot can also be
    // called after the constructor has connected the box.
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_port->setValue(m_point->port());
}

void HLRemoteUdpListenPointConfigDialog::updateUiState() {}
