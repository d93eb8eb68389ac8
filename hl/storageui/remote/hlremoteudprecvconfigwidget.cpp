#include "hl/storageui/remote/hlremoteudprecvconfigwidget.h"

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistenpointsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigwidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

HLRemoteUdpRecvConfigWidget::HLRemoteUdpRecvConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLRemoteUdpRecvConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_en = new QCheckBox(m_group);
    m_en->setObjectName(QStringLiteral("en"));
    groupLayout->addWidget(m_en);
    m_senders = new QLabel(m_group);
    m_senders->setObjectName(QStringLiteral("senders"));
    m_senders->setWordWrap(true);
    groupLayout->addWidget(m_senders);
    m_listenPoints = new HLRemoteUdpListenPointsConfigWidget(m_group);
    m_listenPoints->setObjectName(QStringLiteral("listenPoints"));
    groupLayout->addWidget(m_listenPoints);
    m_mcastGroups = new HLRemoteUdpMcastGroupsConfigWidget(m_group);
    m_mcastGroups->setObjectName(QStringLiteral("mcastGroups"));
    groupLayout->addWidget(m_mcastGroups);
    layout->addWidget(m_group);
    connect(m_listenPoints, &HLRemoteUdpListenPointsConfigWidget::selectedListenPointChanged, m_mcastGroups,
            &HLRemoteUdpMcastGroupsConfigWidget::setPoint);
    retranslateUi();
    uiStateUpdate();
}

HLRemoteUdpRecvConfigWidget::~HLRemoteUdpRecvConfigWidget()
{
    // The lists go one after the other: the group list must not hear from the port list meanwhile.
    disconnect(m_listenPoints, nullptr, m_mcastGroups, nullptr);
}

void HLRemoteUdpRecvConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("UDP commands receive"));
    m_en->setText(tr("Enabled"));
    m_senders->setText(tr("Commands are accepted from this computer and from the networks its interfaces are "
                          "attached to."));
}

void HLRemoteUdpRecvConfigWidget::setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(recv, editEnabled, true);
    // The group list first, so that the port list's first selection reaches it.
    m_mcastGroups->setConfig(recv, editEnabled);
    m_mcastGroups->setPoint(nullptr);
    m_listenPoints->setConfig(recv, editEnabled);
    uiStateUpdate();
    if (editEnabled) {
        connect(m_en, &QCheckBox::stateChanged, this, QOverload<>::of(&HLRemoteUdpRecvConfigWidget::setEnabled),
                Qt::UniqueConnection);
        connect(m_en, &QCheckBox::stateChanged, this, &HLRemoteUdpRecvConfigWidget::uiStateUpdate,
                Qt::UniqueConnection);
    }
}

HLConfigRemoteUdpRecv *HLRemoteUdpRecvConfigWidget::recvConfig() const
{
    return static_cast<HLConfigRemoteUdpRecv *>(config());
}

void HLRemoteUdpRecvConfigWidget::updateFromConfig()
{
    const HLConfigRemoteUdpRecv *recv = recvConfig();
    m_en->setChecked(recv && recv->isEnabled());
    uiStateUpdate();
}

void HLRemoteUdpRecvConfigWidget::uiStateUpdate()
{
    const HLConfigRemoteUdpRecv *recv = recvConfig();
    const bool edit = recv && isEditEnabled();
    m_en->setEnabled(edit);
    const bool on = edit && recv->isEnabled();
    m_listenPoints->setEnabled(on);
    m_mcastGroups->setEnabled(on);
}

void HLRemoteUdpRecvConfigWidget::setEnabled()
{
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(
            new HLRemoteUdpRecvConfigOpSetEnabled(recvConfig(), m_en->isChecked()));
}
