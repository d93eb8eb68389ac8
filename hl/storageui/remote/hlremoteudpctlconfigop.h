#ifndef HLREMOTEUDPCTLCONFIGOP_H
#define HLREMOTEUDPCTLCONFIGOP_H

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/storage/remote/hlconfigremoteudp.h"

class HLRemoteUdpCtlConfigPage;
class HLRemoteUdpRecvConfigWidget;
class HLRemoteUdpSendConfigWidget;

// After an undo or a redo of a remote-control operation: brings the "Remote Control" page with its UDP tab to the
// front, then lets the kind show the edited control. Does nothing while no configurator with that page is open.
class HLRemoteUdpCtlConfigOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

protected:
    // Called in the GUI thread with the page just brought to the front.
    virtual void showInPage(HLRemoteUdpCtlConfigPage *page) = 0;
};

// The columns of the page.
HLRemoteUdpSendConfigWidget *hlRemoteUdpSendColumn(HLRemoteUdpCtlConfigPage *page);
HLRemoteUdpRecvConfigWidget *hlRemoteUdpRecvColumn(HLRemoteUdpCtlConfigPage *page);

// A column's tracker (ColumnT, taken from the page by columnOf); the switches show nothing more, the list trackers
// select their row.
template <class ColumnT, ColumnT *(*columnOf)(HLRemoteUdpCtlConfigPage *)>
class HLRemoteUdpColumnOpBgFinishTracker : public HLRemoteUdpCtlConfigOpBgFinishTracker
{
public:
    using Column = ColumnT;

    HLModificationOpBgFinishTracker *clone() const override { return new HLRemoteUdpColumnOpBgFinishTracker(*this); }

protected:
    void showInPage(HLRemoteUdpCtlConfigPage *page) override { showInWidget(columnOf(page)); }
    virtual void showInWidget(Column *) {}
};
using HLRemoteUdpSendConfigOpBgFinishTracker =
    HLRemoteUdpColumnOpBgFinishTracker<HLRemoteUdpSendConfigWidget, &hlRemoteUdpSendColumn>;
using HLRemoteUdpRecvConfigOpBgFinishTracker =
    HLRemoteUdpColumnOpBgFinishTracker<HLRemoteUdpRecvConfigWidget, &hlRemoteUdpRecvColumn>;

// The switches: declared properties of the sending or the receiving side.
class HLRemoteUdpSwitches
{
public:
    using Send = HLEditProperty<HLConfigRemoteUdpSend, bool>;
    using Recv = HLEditProperty<HLConfigRemoteUdpRecv, bool>;

    static HLConfigRemoteUdpSend *sendOf(HLConfig *root);
    static HLConfigRemoteUdpRecv *recvOf(HLConfig *root);

    static const Send &sendEnabled();
    static const Send &wrStartCmd();
    static const Send &wrStopCmd();
    static const Recv &recvEnabled();
};

// A switch's edit: the snapshot edit of its property on the side (sideOf); the value found when the operation is
// built equal to the new one has no effect. Never merged; after undo and redo the column's Tracker shows the page.
template <class Side, Side *(*sideOf)(HLConfig *), class Tracker, const HLEditProperty<Side, bool> &(*property)()>
class HLRemoteUdpSwitchOp final : public HLPropertySnapshotOp<Side, bool>
{
public:
    HLRemoteUdpSwitchOp(const Side *side, bool enabled)
        : HLPropertySnapshotOp<Side, bool>(sideOf, side, property(), enabled)
    {
        this->addFinishTracker(Tracker());
    }
};
template <const HLRemoteUdpSwitches::Send &(*property)()>
using HLRemoteUdpSendSwitchOp = HLRemoteUdpSwitchOp<HLConfigRemoteUdpSend, &HLRemoteUdpSwitches::sendOf,
                                                    HLRemoteUdpSendConfigOpBgFinishTracker, property>;

using HLRemoteUdpSendConfigOpSetEnabled = HLRemoteUdpSendSwitchOp<&HLRemoteUdpSwitches::sendEnabled>;
using HLRemoteUdpSendConfigOpWrStartCmdEn = HLRemoteUdpSendSwitchOp<&HLRemoteUdpSwitches::wrStartCmd>;
using HLRemoteUdpSendConfigOpWrStopCmdEn = HLRemoteUdpSendSwitchOp<&HLRemoteUdpSwitches::wrStopCmd>;
using HLRemoteUdpRecvConfigOpSetEnabled =
    HLRemoteUdpSwitchOp<HLConfigRemoteUdpRecv, &HLRemoteUdpSwitches::recvOf, HLRemoteUdpRecvConfigOpBgFinishTracker,
                        &HLRemoteUdpSwitches::recvEnabled>;

#endif // HLREMOTEUDPCTLCONFIGOP_H
