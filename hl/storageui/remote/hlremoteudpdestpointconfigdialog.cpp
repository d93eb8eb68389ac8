#include "hl/storageui/remote/hlremoteudpdestpointconfigdialog.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/network/hlnetworkinterfaceedit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLRemoteUdpDestPointConfigDialog");
}

QString keySize()
{
    return QStringLiteral("DialogSize");
}

QLabel *addRow(QFormLayout *form, int row, const char *labelName, QWidget *field)
{
    auto *label = new QLabel(form->parentWidget());
    label->setObjectName(QLatin1String(labelName));
    form->setWidget(row, QFormLayout::LabelRole, label);
    form->setWidget(row, QFormLayout::FieldRole, field);
    return label;
}
} // namespace

HLRemoteUdpDestPointConfigDialog::HLRemoteUdpDestPointConfigDialog(QWidget *parent, HLConfig *root,
                                                                   const HLConfigUdpDestinationPoint *point)
    : HLDialog(parent)
    , m_point(point ? new HLConfigUdpDestinationPoint(*point, this) : new HLConfigUdpDestinationPoint(root, this))
{
    setObjectName(QStringLiteral("HLRemoteUdpDestPointConfigDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *formWidget = new QWidget(this);
    formWidget->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    m_ipAddr = new HLIPv4AddrEdit(formWidget);
    m_ipAddr->setObjectName(QStringLiteral("ipAddr"));
    m_labelAddr = addRow(form, 0, "label", m_ipAddr);
    m_port = new HLSpinBox(formWidget);
    m_port->setObjectName(QStringLiteral("port"));
    m_port->setRange(1, 65535);
    m_labelPort = addRow(form, 1, "label_5", m_port);
    m_ttl = new HLSpinBox(formWidget);
    m_ttl->setObjectName(QStringLiteral("ttl"));
    m_ttl->setRange(1, 255);
    m_labelTtl = addRow(form, 2, "label_3", m_ttl);
    m_netIface = new HLNetworkInterfaceEdit(formWidget);
    m_netIface->setObjectName(QStringLiteral("netIface"));
    m_labelIface = addRow(form, 3, "label_4", m_netIface);
    layout->addWidget(formWidget);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, keySize(), QSize(450, 250));
    }
    {
        HLConfigWidgetUpdateGuard guard(m_updating);
        m_ipAddr->setAddress(m_point->ipAddr());
        m_port->setValue(m_point->port());
        m_ttl->setValue(m_point->ttl());
        m_netIface->setNetIface(*m_point->netIface());
        updateOkState();
    }
    connect(m_ipAddr, &QLineEdit::textChanged, this, &HLRemoteUdpDestPointConfigDialog::setIpAddr);
    connect(m_port, &HLSpinBox::currentNumberChanged, this, &HLRemoteUdpDestPointConfigDialog::setPort);
    connect(m_ttl, &HLSpinBox::currentNumberChanged, this, &HLRemoteUdpDestPointConfigDialog::setTtl);
    connect(m_netIface, &HLNetworkInterfaceEdit::netIfaceConfigChanged, this,
            &HLRemoteUdpDestPointConfigDialog::setNetIface);
}

HLRemoteUdpDestPointConfigDialog::~HLRemoteUdpDestPointConfigDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, keySize());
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
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_ipAddr->isValid());
}

void HLRemoteUdpDestPointConfigDialog::setIpAddr()
{
    if (m_updating)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_point->setIpAddr(m_ipAddr->address());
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
    if (!m_updating && m_netIface->netIface())
        *m_point->netIface() = *m_netIface->netIface();
}
