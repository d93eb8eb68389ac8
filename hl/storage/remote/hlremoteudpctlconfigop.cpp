#include "hl/storage/remote/hlremoteudpctlconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storage/remote/hlremotectlconfigpanel.h"

// ---- finish trackers

void HLRemoteUdpCtlConfigOpBgFinishTracker::opFinished(HLConfig *, HLConfigModificationOp *,
                                                       const HLConfigModificationOpAction &)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *page = pages ? pages->remoteCtlPage() : nullptr;
    if (!page)
        return;
    pages->showPage(page);
    auto *panel = qobject_cast<HLRemoteCtlConfigPanel *>(page);
    if (!panel)
        return;
    panel->showUdpPage();
    showInPage(panel->udpPage());
}

HLModificationOpBgFinishTracker *HLRemoteUdpSendConfigOpBgFinishTracker::clone() const
{
    return new HLRemoteUdpSendConfigOpBgFinishTracker(*this);
}

void HLRemoteUdpSendConfigOpBgFinishTracker::showInPage(HLRemoteUdpCtlConfigPage *page)
{
    showInWidget(page->sendWidget());
}

HLModificationOpBgFinishTracker *HLRemoteUdpRecvConfigOpBgFinishTracker::clone() const
{
    return new HLRemoteUdpRecvConfigOpBgFinishTracker(*this);
}

void HLRemoteUdpRecvConfigOpBgFinishTracker::showInPage(HLRemoteUdpCtlConfigPage *page)
{
    showInWidget(page->recvWidget());
}

// ---- bases

void HLRemoteUdpCtlConfigOp::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigRemoteUdp *module = HLConfigRemoteUdp::fromRoot(target))
        execRemoteUdp(module, err);
    else
        err.keepFirst(HLErrors::objectNotFound());
}

void HLRemoteUdpCtlConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigRemoteUdp *module = HLConfigRemoteUdp::fromRoot(target))
        undoRemoteUdp(module, err);
    else
        err.keepFirst(HLErrors::objectNotFound());
}

void HLRemoteUdpSendConfigOp::execRemoteUdp(HLConfigRemoteUdp *module, AcqError &err)
{
    execSend(module->send(), err);
}

void HLRemoteUdpSendConfigOp::undoRemoteUdp(HLConfigRemoteUdp *module, AcqError &err)
{
    undoSend(module->send(), err);
}

void HLRemoteUdpRecvConfigOp::execRemoteUdp(HLConfigRemoteUdp *module, AcqError &err)
{
    execRecv(module->recv(), err);
}

void HLRemoteUdpRecvConfigOp::undoRemoteUdp(HLConfigRemoteUdp *module, AcqError &err)
{
    undoRecv(module->recv(), err);
}

// ---- switches

HLRemoteUdpSendConfigOpSetEnabled::HLRemoteUdpSendConfigOpSetEnabled(const HLConfigRemoteUdpSend *send, bool enabled)
    : m_old(send->isEnabled())
    , m_new(enabled)
{
    addFinishTracker(HLRemoteUdpSendConfigOpBgFinishTracker());
}

QString HLRemoteUdpSendConfigOpSetEnabled::description() const
{
    return tr("%1 send UDP control commands").arg(HLConfigModificationOpsTextHelpers::enableText(m_new));
}

void HLRemoteUdpSendConfigOpSetEnabled::execSend(HLConfigRemoteUdpSend *send, AcqError &)
{
    send->setEnabled(m_new);
}

void HLRemoteUdpSendConfigOpSetEnabled::undoSend(HLConfigRemoteUdpSend *send, AcqError &)
{
    send->setEnabled(m_old);
}

HLRemoteUdpSendConfigOpWrStartCmdEn::HLRemoteUdpSendConfigOpWrStartCmdEn(const HLConfigRemoteUdpSend *send,
                                                                         bool enabled)
    : m_old(send->wrStartCmdEnabled())
    , m_new(enabled)
{
    addFinishTracker(HLRemoteUdpSendConfigOpBgFinishTracker());
}

QString HLRemoteUdpSendConfigOpWrStartCmdEn::description() const
{
    return tr("%1 send start writing UDP command").arg(HLConfigModificationOpsTextHelpers::enableText(m_new));
}

void HLRemoteUdpSendConfigOpWrStartCmdEn::execSend(HLConfigRemoteUdpSend *send, AcqError &)
{
    send->setWrStartCmdEnabled(m_new);
}

void HLRemoteUdpSendConfigOpWrStartCmdEn::undoSend(HLConfigRemoteUdpSend *send, AcqError &)
{
    send->setWrStartCmdEnabled(m_old);
}

HLRemoteUdpSendConfigOpWrStopCmdEn::HLRemoteUdpSendConfigOpWrStopCmdEn(const HLConfigRemoteUdpSend *send,
                                                                       bool enabled)
    : m_old(send->wrStopCmdEnabled())
    , m_new(enabled)
{
    addFinishTracker(HLRemoteUdpSendConfigOpBgFinishTracker());
}

QString HLRemoteUdpSendConfigOpWrStopCmdEn::description() const
{
    return tr("%1 send stop writing UDP command").arg(HLConfigModificationOpsTextHelpers::enableText(m_new));
}

void HLRemoteUdpSendConfigOpWrStopCmdEn::execSend(HLConfigRemoteUdpSend *send, AcqError &)
{
    send->setWrStopCmdEnabled(m_new);
}

void HLRemoteUdpSendConfigOpWrStopCmdEn::undoSend(HLConfigRemoteUdpSend *send, AcqError &)
{
    send->setWrStopCmdEnabled(m_old);
}

HLRemoteUdpRecvConfigOpSetEnabled::HLRemoteUdpRecvConfigOpSetEnabled(const HLConfigRemoteUdpRecv *recv, bool enabled)
    : m_old(recv->isEnabled())
    , m_new(enabled)
{
    addFinishTracker(HLRemoteUdpRecvConfigOpBgFinishTracker());
}

QString HLRemoteUdpRecvConfigOpSetEnabled::description() const
{
    return tr("%1 receive UDP control commands").arg(HLConfigModificationOpsTextHelpers::enableText(m_new));
}

void HLRemoteUdpRecvConfigOpSetEnabled::execRecv(HLConfigRemoteUdpRecv *recv, AcqError &)
{
    recv->setEnabled(m_new);
}

void HLRemoteUdpRecvConfigOpSetEnabled::undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &)
{
    recv->setEnabled(m_old);
}
