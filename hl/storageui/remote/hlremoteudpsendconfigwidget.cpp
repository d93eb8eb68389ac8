/*
 * Builds the sending column: two check boxes that choose which commands are sent, and the list of
 * destinations. updateFromConfig() carries values from the config to the boxes, and the two
 * command slots carry a change back as an operation run by the modification tracker. The base
 * class holds the config and the enabled box, and the overrides supply what is specific to
 * sending.
 */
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
    : HLRemoteUdpSideConfigWidget(parent)
{
    setObjectName(QStringLiteral("HLRemoteUdpSendConfigWidget"));
    m_commands = new QGroupBox(groupBox());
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
    groupLayout()->addWidget(m_commands);
    m_destPoints = new HLRemoteUdpDestPointsConfigWidget(groupBox());
    m_destPoints->setObjectName(QStringLiteral("destPoints"));
    groupLayout()->addWidget(m_destPoints);
    // Both calls touch the controls created above, so they have to stay at the end of the
    // constructor.
    retranslateUi();
    uiStateUpdate();
}

HLRemoteUdpSendConfigWidget::~HLRemoteUdpSendConfigWidget() = default;

void HLRemoteUdpSendConfigWidget::retranslateUi()
{
    groupBox()->setTitle(tr("UDP commands send"));
    enabledBox()->setText(tr("Enabled"));
    m_commands->setTitle(tr("Commands"));
    m_wrStartLabel->setText(tr("Send start writing command"));
    m_wrStopLabel->setText(tr("Send stop writing command"));
}

void HLRemoteUdpSendConfigWidget::setConfig(HLConfigRemoteUdpSend *send, bool editEnabled)
{
    // The lambda refers to this call's parameters, so it may run only before bindSide() returns.
    bindSide(send, editEnabled, [&] { m_destPoints->setConfig(send, editEnabled); });
    if (editEnabled) {
        // The boxes are connected only for editing. setConfig() may be called again, and without
        // UniqueConnection a second binding would connect each box twice, so one click would call
        // its slot twice. Qt detects such duplicates for member functions but not for lambdas, so
        // the slots must remain members.
        connect(m_wrStart, &QCheckBox::stateChanged, this, &HLRemoteUdpSendConfigWidget::setWrStartCmdEnabled,
                Qt::UniqueConnection);
        connect(m_wrStop, &QCheckBox::stateChanged, this, &HLRemoteUdpSendConfigWidget::setWrStopCmdEnabled,
                Qt::UniqueConnection);
    }
}

HLConfigRemoteUdpSend *HLRemoteUdpSendConfigWidget::sendConfig() const
{
    // Valid because setConfig() binds a HLConfigRemoteUdpSend; null passes through unchanged.
    return static_cast<HLConfigRemoteUdpSend *>(config());
}

void HLRemoteUdpSendConfigWidget::updateFromConfig()
{
    const HLConfigRemoteUdpSend *send = sendConfig();
    enabledBox()->setChecked(send && send->isEnabled());
    // setChecked() emits stateChanged when the state differs, so refreshing a connected box also
    // enters its slot; modifyAllowed() decides there whether an operation is made. Without a
    // config both boxes are cleared.
    m_wrStart->setChecked(send && send->wrStartCmdEnabled());
    m_wrStop->setChecked(send && send->wrStopCmdEnabled());
    uiStateUpdate();
}

bool HLRemoteUdpSendConfigWidget::isSideEnabled() const
{
    // Requires a bound config, since there is no null test here, unlike in updateFromConfig().
    return sendConfig()->isEnabled();
}

void HLRemoteUdpSendConfigWidget::setSideControlsEnabled(bool on)
{
    // The enabled box is not touched here: if it were disabled along with the rest, a side that is
    // switched off could not be switched on again.
    m_commands->setEnabled(on);
    m_destPoints->setEnabled(on);
}

HLConfigModificationOp *HLRemoteUdpSendConfigWidget::enabledOp(bool enabled) const
{
    // Only builds the operation for the bound config; executing it is left to the caller.
    return new HLRemoteUdpSendConfigOpSetEnabled(sendConfig(), enabled);
}

void HLRemoteUdpSendConfigWidget::setWrStartCmdEnabled()
{
    // The state is read from the box, not from the signal, whose argument is a Qt::CheckState: a
    // checked box sends 2, while the operation gets true.
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(
            new HLRemoteUdpSendConfigOpWrStartCmdEn(sendConfig(), m_wrStart->isChecked()));
}

void HLRemoteUdpSendConfigWidget::setWrStopCmdEnabled()
{
    // Stop has its own operation, separate from start, so changing both boxes gives two steps that
    // are undone one at a time.
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(
            new HLRemoteUdpSendConfigOpWrStopCmdEn(sendConfig(), m_wrStop->isChecked()));
}
