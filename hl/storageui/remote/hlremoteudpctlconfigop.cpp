/*
 * Connects the remote control switches to the undo machinery. A finish tracker brings up the UDP
 * page after an operation and lets its subclass show the edited control there. Two resolvers lead
 * from a configuration root to the sending or the receiving side, and the static properties
 * describe each switch by key, getter, setter and text. The switch operation template takes these
 * functions as template arguments, so each switch needs just one property here.
 */
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremotectlconfigpanel.h"
#include "hl/widgets/panels/hlpagefinishtracker.h"

// ---- finish trackers

void HLRemoteUdpCtlConfigOpBgFinishTracker::opFinished(HLConfig *, HLConfigModificationOp *,
                                                       const HLConfigModificationOpAction &)
{
    QWidget *page = hlShowConfiguratorPage(&HLConfiguratorPagesControl::remoteCtlPage);
    // The cast gives null for a missing page as well as for one of another type, and the tracker
    // then does nothing.
    if (auto *panel = qobject_cast<HLRemoteCtlConfigPanel *>(page)) {
        // The tab is selected first, so showInPage works on the page already in front.
        panel->showUdpPage();
        showInPage(panel->udpPage());
    }
}

// A free function, so that its address can be a template argument of the column tracker; its body
// needs the full page type, which the header only declares.
HLRemoteUdpSendConfigWidget *hlRemoteUdpSendColumn(HLRemoteUdpCtlConfigPage *page)
{
    return page->sendWidget();
}

HLRemoteUdpRecvConfigWidget *hlRemoteUdpRecvColumn(HLRemoteUdpCtlConfigPage *page)
{
    return page->recvWidget();
}

// ---- switches

HLConfigRemoteUdpSend *HLRemoteUdpSwitches::sendOf(HLConfig *root)
{
    // Looks the side up from the given root at each call and gives null if the root has no module.
    HLConfigRemoteUdp *module = HLConfigRemoteUdp::fromRoot(root);
    return module ? module->send() : nullptr;
}

HLConfigRemoteUdpRecv *HLRemoteUdpSwitches::recvOf(HLConfig *root)
{
    HLConfigRemoteUdp *module = HLConfigRemoteUdp::fromRoot(root);
    return module ? module->recv() : nullptr;
}

namespace {
// Side is deduced from the getter and setter, which must therefore belong to the same class.
template <class Side>
HLEditProperty<Side, bool> switchProperty(const char *key, bool (Side::*get)() const, void (Side::*set)(bool),
                                          const char *context, const char *text)
{
    return HLEditProperty<Side, bool>(QLatin1String(key), get, set).withSwitchText(context, text);
}

// Must equal the literal context in the QT_TRANSLATE_NOOP marks below, or the translations of the
// marked texts won't be found.
const char *const sendContext = "HLRemoteUdpSendConfigWidget";
} // namespace

const HLRemoteUdpSwitches::Send &HLRemoteUdpSwitches::sendEnabled()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later operations.
    static const Send p =
        switchProperty("en", &HLConfigRemoteUdpSend::isEnabled, &HLConfigRemoteUdpSend::setEnabled, sendContext,
                       QT_TRANSLATE_NOOP("HLRemoteUdpSendConfigWidget", "%1 send UDP control commands"));
    return p;
}

const HLRemoteUdpSwitches::Send &HLRemoteUdpSwitches::wrStartCmd()
{
    static const Send p = switchProperty(
        "sendWrStartCmdEn", &HLConfigRemoteUdpSend::wrStartCmdEnabled, &HLConfigRemoteUdpSend::setWrStartCmdEnabled,
        sendContext, QT_TRANSLATE_NOOP("HLRemoteUdpSendConfigWidget", "%1 send start writing UDP command"));
    return p;
}

const HLRemoteUdpSwitches::Send &HLRemoteUdpSwitches::wrStopCmd()
{
    static const Send p = switchProperty(
        "sendWrStopCmdEn", &HLConfigRemoteUdpSend::wrStopCmdEnabled, &HLConfigRemoteUdpSend::setWrStopCmdEnabled,
        sendContext, QT_TRANSLATE_NOOP("HLRemoteUdpSendConfigWidget", "%1 send stop writing UDP command"));
    return p;
}

const HLRemoteUdpSwitches::Recv &HLRemoteUdpSwitches::recvEnabled()
{
    // The key "en" is also used by sendEnabled, but that property belongs to the sending side's
    // class.
    static const Recv p = switchProperty(
        "en", &HLConfigRemoteUdpRecv::isEnabled, &HLConfigRemoteUdpRecv::setEnabled, "HLRemoteUdpRecvConfigWidget",
        QT_TRANSLATE_NOOP("HLRemoteUdpRecvConfigWidget", "%1 receive UDP control commands"));
    return p;
}
