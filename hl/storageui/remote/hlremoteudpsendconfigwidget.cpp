#include "hl/storageui/remote/hlremoteudpsendconfigwidget.h"

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudpdestpointsconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

HLRemoteUdpSendConfigWidget::HLRemoteUdpSendConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLRemoteUdpSendConfigWidget"));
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
    m_commands = new QGroupBox(m_group);
    m_commands->setObjectName(QStringLiteral("commandsGroup"));
    auto *form = new QFormLayout(m_commands);
    form->setObjectName(QStringLiteral("formLayout_2"));
    m_wrStartLabel = new QLabel(m_commands);
    m_wrStartLabel->setObjectName(QStringLiteral("label_2"));
    m_wrStart = new QCheckBox(m_commands);
    m_wrStart->setObjectName(QStringLiteral("sendWrStartCmdEn"));
    form->addRow(m_wrStartLabel, m_wrStart);
    m_wrStopLabel = new QLabel(m_commands);
    m_wrStopLabel->setObjectName(QStringLiteral("label"));
    m_wrStop = new QCheckBox(m_commands);
    m_wrStop->setObjectName(QStringLiteral("sendWrStopCmdEn"));
    form->addRow(m_wrStopLabel, m_wrStop);
    groupLayout->addWidget(m_commands);
    m_destPoints = new HLRemoteUdpDestPointsConfigWidget(m_group);
    m_destPoints->setObjectName(QStringLiteral("destPoints"));
    groupLayout->addWidget(m_destPoints);
    layout->addWidget(m_group);
    retranslateUi();
    uiStateUpdate();
}

HLRemoteUdpSendConfigWidget::~HLRemoteUdpSendConfigWidget() = default;

void HLRemoteUdpSendConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("UDP commands send"));
    m_en->setText(tr("Enabled"));
    m_commands->setTitle(tr("Commands"));
    m_wrStartLabel->setText(tr("Send start writing command"));
    m_wrStopLabel->setText(tr("Send stop writing command"));
}

void HLRemoteUdpSendConfigWidget::setConfig(HLConfigRemoteUdpSend *send, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(send, editEnabled, true);
    m_destPoints->setConfig(send, editEnabled);
    uiStateUpdate();
    if (editEnabled) {
        connect(m_en, &QCheckBox::stateChanged, this, QOverload<>::of(&HLRemoteUdpSendConfigWidget::setEnabled),
                Qt::UniqueConnection);
        connect(m_en, &QCheckBox::stateChanged, this, &HLRemoteUdpSendConfigWidget::uiStateUpdate,
                Qt::UniqueConnection);
        connect(m_wrStart, &QCheckBox::stateChanged, this, &HLRemoteUdpSendConfigWidget::setWrStartCmdEnabled,
                Qt::UniqueConnection);
        connect(m_wrStop, &QCheckBox::stateChanged, this, &HLRemoteUdpSendConfigWidget::setWrStopCmdEnabled,
                Qt::UniqueConnection);
    }
}

HLConfigRemoteUdpSend *HLRemoteUdpSendConfigWidget::sendConfig() const
{
    return static_cast<HLConfigRemoteUdpSend *>(config());
}

void HLRemoteUdpSendConfigWidget::updateFromConfig()
{
    const HLConfigRemoteUdpSend *send = sendConfig();
    m_en->setChecked(send && send->isEnabled());
    m_wrStart->setChecked(send && send->wrStartCmdEnabled());
    m_wrStop->setChecked(send && send->wrStopCmdEnabled());
    uiStateUpdate();
}

void HLRemoteUdpSendConfigWidget::uiStateUpdate()
{
    const HLConfigRemoteUdpSend *send = sendConfig();
    const bool edit = send && isEditEnabled();
    m_en->setEnabled(edit);
    const bool on = edit && send->isEnabled();
    m_commands->setEnabled(on);
    m_destPoints->setEnabled(on);
}

void HLRemoteUdpSendConfigWidget::setEnabled()
{
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(
            new HLRemoteUdpSendConfigOpSetEnabled(sendConfig(), m_en->isChecked()));
}

void HLRemoteUdpSendConfigWidget::setWrStartCmdEnabled()
{
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(
            new HLRemoteUdpSendConfigOpWrStartCmdEn(sendConfig(), m_wrStart->isChecked()));
}

void HLRemoteUdpSendConfigWidget::setWrStopCmdEnabled()
{
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(
            new HLRemoteUdpSendConfigOpWrStopCmdEn(sendConfig(), m_wrStop->isChecked()));
}
