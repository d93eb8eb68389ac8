#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigdialog.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/config/values/hltextverifier.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlipv4addredit.h"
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
    return QStringLiteral("HLRemoteUdpMcastGroupsConfigDialog");
}

QString keySize()
{
    return QStringLiteral("DialogSize");
}
} // namespace

HLRemoteUdpMcastGroupsConfigDialog::HLRemoteUdpMcastGroupsConfigDialog(QWidget *parent, HLConfig *root,
                                                                       const HLConfigUdpMcastGroup *group)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("HLRemoteUdpMcastGroupsConfigDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *formWidget = new QWidget(this);
    formWidget->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    m_labelAddr = new QLabel(formWidget);
    m_labelAddr->setObjectName(QStringLiteral("label"));
    m_ipAddr = new HLIPv4AddrEdit(formWidget);
    m_ipAddr->setObjectName(QStringLiteral("ipAddr"));
    form->addRow(m_labelAddr, m_ipAddr);
    m_labelIface = new QLabel(formWidget);
    m_labelIface->setObjectName(QStringLiteral("label_4"));
    m_netIface = new HLNetworkInterfaceEdit(formWidget);
    m_netIface->setObjectName(QStringLiteral("netIface"));
    form->addRow(m_labelIface, m_netIface);
    layout->addWidget(formWidget);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, keySize(), QSize(450, 150));
    }
    m_ipAddr->setAdditionalVerifier(new HLHostAddrIsMcastVerifier);
    m_group = group ? new HLConfigUdpMcastGroup(*group, this) : new HLConfigUdpMcastGroup(root, this);
    updateUi();
    connect(m_ipAddr, &QLineEdit::textChanged, this, &HLRemoteUdpMcastGroupsConfigDialog::setIpAddr);
    connect(m_netIface, &HLNetworkInterfaceEdit::netIfaceConfigChanged, this,
            &HLRemoteUdpMcastGroupsConfigDialog::setNetIface);
}

HLRemoteUdpMcastGroupsConfigDialog::~HLRemoteUdpMcastGroupsConfigDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, keySize());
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
    if (m_updating)
        return;
    m_group->setIpAddr(m_ipAddr->address());
    updateUiState();
}

void HLRemoteUdpMcastGroupsConfigDialog::setNetIface()
{
    if (!m_updating && m_netIface->netIface())
        *m_group->netIface() = *m_netIface->netIface();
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
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_ipAddr->isValid());
}
