/*
 * Builds the receiving column: a note on accepted senders, the listen port list and the group list
 * that follows the selected port. The two lists meet only through the selection signal connected
 * in the constructor. setConfig() binds both through the base class, and the overrides supply the
 * state, the controls and the operation specific to receiving.
 */
#include "hl/storageui/remote/hlremoteudprecvconfigwidget.h"

#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistenpointsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigwidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

HLRemoteUdpRecvConfigWidget::HLRemoteUdpRecvConfigWidget(QWidget *parent)
    : HLRemoteUdpSideConfigWidget(parent)
{
    setObjectName(QStringLiteral("HLRemoteUdpRecvConfigWidget"));
    m_senders = new QLabel(groupBox());
    m_senders->setObjectName(QStringLiteral("senders"));
    m_senders->setWordWrap(true);
    groupLayout()->addWidget(m_senders);
    m_listenPoints = new HLRemoteUdpListenPointsConfigWidget(groupBox());
    m_listenPoints->setObjectName(QStringLiteral("listenPoints"));
    groupLayout()->addWidget(m_listenPoints);
    m_mcastGroups = new HLRemoteUdpMcastGroupsConfigWidget(groupBox());
    m_mcastGroups->setObjectName(QStringLiteral("mcastGroups"));
    groupLayout()->addWidget(m_mcastGroups);
    // Connected before a config can be bound, so the first port selected by setConfig() already
    // reaches the group list.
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
    groupBox()->setTitle(tr("UDP commands receive"));
    enabledBox()->setText(tr("Enabled"));
    m_senders->setText(tr("Commands are accepted from this computer and from the networks its interfaces are "
                          "attached to."));
}

void HLRemoteUdpRecvConfigWidget::setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled)
{
    // The lambda captures by reference, so it is valid only during this call and must not be
    // stored.
    bindSide(recv, editEnabled, [&] {
        // The group list first, so that the port list's first selection reaches it.
        m_mcastGroups->setConfig(recv, editEnabled);
        // Clears groups left from an earlier binding. If the new config has no ports, or editing
        // is off and no port is announced, nothing else would replace them.
        m_mcastGroups->setPoint(nullptr);
        m_listenPoints->setConfig(recv, editEnabled);
    });
}

HLConfigRemoteUdpRecv *HLRemoteUdpRecvConfigWidget::recvConfig() const
{
    // The cast relies on setConfig() binding a HLConfigRemoteUdpRecv; a null config stays null.
    return static_cast<HLConfigRemoteUdpRecv *>(config());
}

void HLRemoteUdpRecvConfigWidget::updateFromConfig()
{
    const HLConfigRemoteUdpRecv *recv = recvConfig();
    // Without a config the box is shown unchecked.
    enabledBox()->setChecked(recv && recv->isEnabled());
    uiStateUpdate();
}

bool HLRemoteUdpRecvConfigWidget::isSideEnabled() const
{
    // Requires a bound config, as the pointer is dereferenced directly.
    return recvConfig()->isEnabled();
}

void HLRemoteUdpRecvConfigWidget::setSideControlsEnabled(bool on)
{
    m_listenPoints->setEnabled(on);
    // This switches the whole widget, while the group list itself switches the group box inside
    // it. Both must be on, so without a selected port the groups stay disabled even when on is
    // true.
    m_mcastGroups->setEnabled(on);
}

HLConfigModificationOp *HLRemoteUdpRecvConfigWidget::enabledOp(bool enabled) const
{
    return new HLRemoteUdpRecvConfigOpSetEnabled(recvConfig(), enabled);
}
