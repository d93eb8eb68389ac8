#ifndef HLREMOTEUDPCTLCONFIGOP_H
#define HLREMOTEUDPCTLCONFIGOP_H

#include "hl/edit/hlconfigmodificationop.h"

#include <QCoreApplication>

class HLConfigRemoteUdp;
class HLConfigRemoteUdpRecv;
class HLConfigRemoteUdpSend;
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

// The switches: the old value is read when the operation is built; without a change there is no effect.
class HLRemoteUdpSendConfigOpSetEnabled : public HLRemoteUdpSendConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpSendConfigWidget)
public:
    HLRemoteUdpSendConfigOpSetEnabled(const HLConfigRemoteUdpSend *send, bool enabled);
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSend(HLConfigRemoteUdpSend *send, AcqError &err) override;
    void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) override;

private:
    bool m_old;
    bool m_new;
};

class HLRemoteUdpSendConfigOpWrStartCmdEn : public HLRemoteUdpSendConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpSendConfigWidget)
public:
    HLRemoteUdpSendConfigOpWrStartCmdEn(const HLConfigRemoteUdpSend *send, bool enabled);
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSend(HLConfigRemoteUdpSend *send, AcqError &err) override;
    void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) override;

private:
    bool m_old;
    bool m_new;
};

class HLRemoteUdpSendConfigOpWrStopCmdEn : public HLRemoteUdpSendConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpSendConfigWidget)
public:
    HLRemoteUdpSendConfigOpWrStopCmdEn(const HLConfigRemoteUdpSend *send, bool enabled);
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSend(HLConfigRemoteUdpSend *send, AcqError &err) override;
    void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) override;

private:
    bool m_old;
    bool m_new;
};

class HLRemoteUdpRecvConfigOpSetEnabled : public HLRemoteUdpRecvConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpRecvConfigWidget)
public:
    HLRemoteUdpRecvConfigOpSetEnabled(const HLConfigRemoteUdpRecv *recv, bool enabled);
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;
    void undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;

private:
    bool m_old;
    bool m_new;
};

#endif // HLREMOTEUDPCTLCONFIGOP_H
