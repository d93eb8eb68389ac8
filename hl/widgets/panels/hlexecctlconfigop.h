#ifndef HLEXECCTLCONFIGOP_H
#define HLEXECCTLCONFIGOP_H

#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

class QWidget;

// Brings the execution control page forward after an undo or a redo of an HLExecCtlConfigOp and lets the
// operation's focus function put the focus on the edited control of that page.
class HLExecCtlBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    // Called in the GUI thread with the configuration's module (null when it has none) and the page.
    using FocusFunction = std::function<void(HLConfigExecCtl *execCtl, QWidget *page, HLConfigModificationOp *op,
                                             const HLConfigModificationOpAction &action)>;

    explicit HLExecCtlBgFinishTracker(FocusFunction focus);

    HLModificationOpBgFinishTracker *clone() const override;
    // Does nothing while no configurator is open or it has no execution control page.
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

private:
    FocusFunction m_focus;
};

// Base of the operations on the execution control module: never merged, always with an effect unless a kind
// says otherwise.
class HLExecCtlConfigOp : public HLConfigModificationOp
{
public:
    explicit HLExecCtlConfigOp(const HLExecCtlBgFinishTracker::FocusFunction &focus);

    // Runs processExecCtlAction on target's module; a configuration without one is an error.
    void processAction(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

protected:
    // Called for exec, undo and redo alike, in the GUI thread; execCtl is never null.
    virtual void processExecCtlAction(HLConfigExecCtl *execCtl, const HLConfigModificationOpAction &action,
                                      AcqError &err) = 0;
};

// Switches the "Experiment session is running" system event on or off: a property snapshot edit. Never merged.
class HLExecCtlConfigOpSysEvtRunEnable : public HLPropertySnapshotOp<HLConfigSysEvents, bool>
{
public:
    HLExecCtlConfigOpSysEvtRunEnable(const HLConfigExecCtl *execCtl, bool enable,
                                     const HLExecCtlBgFinishTracker::FocusFunction &focus);

    static HLConfigSysEvents *sysEventsOf(HLConfig *root);
    static const HLEditProperty<HLConfigSysEvents, bool> &sessionRunEvent();
};

// A change of the stop request event made by the stop request picker; owns the picker's sub-operation.
class HLExecCtlConfigOpStopReqEvent : public HLExecCtlConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLExecCtlConfigOpStopReqEvent)
public:
    HLExecCtlConfigOpStopReqEvent(HLInputSingleChConfigSubOp *subOp,
                                  const HLExecCtlBgFinishTracker::FocusFunction &focus);
    ~HLExecCtlConfigOpStopReqEvent() override;

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override;

    HLInputSingleChConfigSubOp *subOp() const { return m_subOp.get(); }

protected:
    void processExecCtlAction(HLConfigExecCtl *execCtl, const HLConfigModificationOpAction &action,
                              AcqError &err) override;

private:
    std::unique_ptr<HLInputSingleChConfigSubOp> m_subOp;
};

// Receives the stop request picker's sub-operations and runs each, wrapped in an HLExecCtlConfigOpStopReqEvent
// whose undo focuses the picker, through the modification tracker.
class HLExecCtlConfigOpExecStopReqChRef : public HLInputSingleChConfigSubOpExecutor
{
public:
    explicit HLExecCtlConfigOpExecStopReqChRef(const HLExecCtlBgFinishTracker::FocusFunction &focus);

    bool exec(HLConfigInput &input, HLInputSingleChConfigSubOp *subOp) override;

private:
    HLExecCtlBgFinishTracker::FocusFunction m_focus;
};

#endif // HLEXECCTLCONFIGOP_H
