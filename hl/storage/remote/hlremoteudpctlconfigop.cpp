/*
 * Carries out undoable edits of the remote UDP control module and brings the matching page forward
 * afterwards. Operations built on the bases look the module up from the configuration root, then
 * hand its sending or receiving side to a hook of the derived class. The four switches go another
 * way: each gives a snapshot operation a resolver and a property descriptor, and adds a finish
 * tracker that goes from the pages control to the UDP page to the column's widget.
 */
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
    // The page is raised before its type is checked, so a page that is not an
    // HLRemoteCtlConfigPanel still comes to the front and only the UDP part is skipped.
    pages->showPage(page);
    auto *panel = qobject_cast<HLRemoteCtlConfigPanel *>(page);
    if (!panel)
        return;
    panel->showUdpPage();
    showInPage(panel->udpPage());
}

// Copies through the concrete type, so a tracker held by base pointer keeps its own
// showInWidget(). A derived tracker with an override or data needs its own clone(), or the copy
// would be a plain sending tracker.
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
    // The lookup is repeated on every run and no module pointer is kept, so exec and undo each act
    // on the module that target has at that moment. A null result is reported as objectNotFound
    // and the hook is not called.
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

HLConfigRemoteUdpSend *HLRemoteUdpSwitches::sendOf(HLConfig *root)
{
    // A missing module gives null here and no error, unlike in HLRemoteUdpCtlConfigOp::exec(); the
    // caller has to deal with it.
    HLConfigRemoteUdp *module = HLConfigRemoteUdp::fromRoot(root);
    return module ? module->send() : nullptr;
}

HLConfigRemoteUdpRecv *HLRemoteUdpSwitches::recvOf(HLConfig *root)
{
    HLConfigRemoteUdp *module = HLConfigRemoteUdp::fromRoot(root);
    return module ? module->recv() : nullptr;
}

const HLRemoteUdpSwitches::Send &HLRemoteUdpSwitches::sendEnabled()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later operations. QT_TRANSLATE_NOOP only marks the text for extraction and yields the bare
    // literal; that is why the context is passed separately as well, and both spellings must
    // agree.
    static const Send p =
        Send(QStringLiteral("en"), &HLConfigRemoteUdpSend::isEnabled, &HLConfigRemoteUdpSend::setEnabled)
            .withSwitchText("HLRemoteUdpSendConfigWidget",
                            QT_TRANSLATE_NOOP("HLRemoteUdpSendConfigWidget", "%1 send UDP control commands"));
    return p;
}

const HLRemoteUdpSwitches::Send &HLRemoteUdpSwitches::wrStartCmd()
{
    static const Send p =
        Send(QStringLiteral("sendWrStartCmdEn"), &HLConfigRemoteUdpSend::wrStartCmdEnabled,
             &HLConfigRemoteUdpSend::setWrStartCmdEnabled)
            .withSwitchText("HLRemoteUdpSendConfigWidget",
                            QT_TRANSLATE_NOOP("HLRemoteUdpSendConfigWidget", "%1 send start writing UDP command"));
    return p;
}

const HLRemoteUdpSwitches::Send &HLRemoteUdpSwitches::wrStopCmd()
{
    static const Send p =
        Send(QStringLiteral("sendWrStopCmdEn"), &HLConfigRemoteUdpSend::wrStopCmdEnabled,
             &HLConfigRemoteUdpSend::setWrStopCmdEnabled)
            .withSwitchText("HLRemoteUdpSendConfigWidget",
                            QT_TRANSLATE_NOOP("HLRemoteUdpSendConfigWidget", "%1 send stop writing UDP command"));
    return p;
}

const HLRemoteUdpSwitches::Recv &HLRemoteUdpSwitches::recvEnabled()
{
    static const Recv p =
        Recv(QStringLiteral("en"), &HLConfigRemoteUdpRecv::isEnabled, &HLConfigRemoteUdpRecv::setEnabled)
            .withSwitchText("HLRemoteUdpRecvConfigWidget",
                            QT_TRANSLATE_NOOP("HLRemoteUdpRecvConfigWidget", "%1 receive UDP control commands"));
    return p;
}

// sendOf is passed as a function, so the sending side can be found again from a root, while send
// is the object at hand when the edit is made.
HLRemoteUdpSendConfigOpSetEnabled::HLRemoteUdpSendConfigOpSetEnabled(const HLConfigRemoteUdpSend *send, bool enabled)
    : HLPropertySnapshotOp(&HLRemoteUdpSwitches::sendOf, send, HLRemoteUdpSwitches::sendEnabled(), enabled)
{
    addFinishTracker(HLRemoteUdpSendConfigOpBgFinishTracker());
}

HLRemoteUdpSendConfigOpWrStartCmdEn::HLRemoteUdpSendConfigOpWrStartCmdEn(const HLConfigRemoteUdpSend *send,
                                                                         bool enabled)
    : HLPropertySnapshotOp(&HLRemoteUdpSwitches::sendOf, send, HLRemoteUdpSwitches::wrStartCmd(), enabled)
{
    addFinishTracker(HLRemoteUdpSendConfigOpBgFinishTracker());
}

HLRemoteUdpSendConfigOpWrStopCmdEn::HLRemoteUdpSendConfigOpWrStopCmdEn(const HLConfigRemoteUdpSend *send, bool enabled)
    : HLPropertySnapshotOp(&HLRemoteUdpSwitches::sendOf, send, HLRemoteUdpSwitches::wrStopCmd(), enabled)
{
    addFinishTracker(HLRemoteUdpSendConfigOpBgFinishTracker());
}

HLRemoteUdpRecvConfigOpSetEnabled::HLRemoteUdpRecvConfigOpSetEnabled(const HLConfigRemoteUdpRecv *recv, bool enabled)
    : HLPropertySnapshotOp(&HLRemoteUdpSwitches::recvOf, recv, HLRemoteUdpSwitches::recvEnabled(), enabled)
{
    addFinishTracker(HLRemoteUdpRecvConfigOpBgFinishTracker());
}
