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

// The sending column's tracker; the switches show nothing more, the list trackers select their row.
class HLRemoteUdpSendConfigOpBgFinishTracker : public HLRemoteUdpCtlConfigOpBgFinishTracker
{
public:
    HLModificationOpBgFinishTracker *clone() const override;

protected:
    void showInPage(HLRemoteUdpCtlConfigPage *page) override;
    virtual void showInWidget(HLRemoteUdpSendConfigWidget *) {}
};

// The receiving column's tracker.
class HLRemoteUdpRecvConfigOpBgFinishTracker : public HLRemoteUdpCtlConfigOpBgFinishTracker
{
public:
    HLModificationOpBgFinishTracker *clone() const override;

protected:
    void showInPage(HLRemoteUdpCtlConfigPage *page) override;
    virtual void showInWidget(HLRemoteUdpRecvConfigWidget *) {}
};

// Base of the remote-control operations: each edit is an entry of its own (never merged). Exec and undo find the
// configuration's remote-control module; redo is exec.
class HLRemoteUdpCtlConfigOp : public HLConfigModificationOp
{
public:
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

protected:
    // Called in the GUI thread; module is never null.
    virtual void execRemoteUdp(HLConfigRemoteUdp *module, AcqError &err) = 0;
    virtual void undoRemoteUdp(HLConfigRemoteUdp *module, AcqError &err) = 0;
};

// An operation on the sending side.
class HLRemoteUdpSendConfigOp : public HLRemoteUdpCtlConfigOp
{
protected:
    void execRemoteUdp(HLConfigRemoteUdp *module, AcqError &err) override;
    void undoRemoteUdp(HLConfigRemoteUdp *module, AcqError &err) override;
    virtual void execSend(HLConfigRemoteUdpSend *send, AcqError &err) = 0;
    virtual void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) = 0;
};

// An operation on the receiving side.
class HLRemoteUdpRecvConfigOp : public HLRemoteUdpCtlConfigOp
{
protected:
    void execRemoteUdp(HLConfigRemoteUdp *module, AcqError &err) override;
    void undoRemoteUdp(HLConfigRemoteUdp *module, AcqError &err) override;
    virtual void execRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) = 0;
    virtual void undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) = 0;
};

// The switches: snapshot edits of one declared property of the sending or the receiving side; the value found
// when the operation is built equal to the new one has no effect. Never merged; after undo and redo the column's
// finish tracker shows the page.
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

class HLRemoteUdpSendConfigOpSetEnabled : public HLPropertySnapshotOp<HLConfigRemoteUdpSend, bool>
{
public:
    HLRemoteUdpSendConfigOpSetEnabled(const HLConfigRemoteUdpSend *send, bool enabled);
};

class HLRemoteUdpSendConfigOpWrStartCmdEn : public HLPropertySnapshotOp<HLConfigRemoteUdpSend, bool>
{
public:
    HLRemoteUdpSendConfigOpWrStartCmdEn(const HLConfigRemoteUdpSend *send, bool enabled);
};

class HLRemoteUdpSendConfigOpWrStopCmdEn : public HLPropertySnapshotOp<HLConfigRemoteUdpSend, bool>
{
public:
    HLRemoteUdpSendConfigOpWrStopCmdEn(const HLConfigRemoteUdpSend *send, bool enabled);
};

class HLRemoteUdpRecvConfigOpSetEnabled : public HLPropertySnapshotOp<HLConfigRemoteUdpRecv, bool>
{
public:
    HLRemoteUdpRecvConfigOpSetEnabled(const HLConfigRemoteUdpRecv *recv, bool enabled);
};

#endif // HLREMOTEUDPCTLCONFIGOP_H
