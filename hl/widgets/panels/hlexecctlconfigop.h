#ifndef HLEXECCTLCONFIGOP_H
#define HLEXECCTLCONFIGOP_H

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/panels/hlpagefinishtracker.h"

// Brings the execution control page forward after an undo or a redo of an HLExecCtlConfigOp and lets the
// operation's focus function put the focus on the edited control of that page.
using HLExecCtlBgFinishTracker = HLPageFinishTracker<HLConfigExecCtl, &HLConfiguratorPagesControl::execCtlPage>;

// The panel's operations are snapshot edits of the module's settings.
using HLExecCtlConfigOp = HLSnapshotOp;

// Switches the "Experiment session is running" system event on or off: a property snapshot edit. Never merged.
class HLExecCtlConfigOpSysEvtRunEnable : public HLPropertySnapshotOp<HLConfigSysEvents, bool>
{
public:
    HLExecCtlConfigOpSysEvtRunEnable(const HLConfigExecCtl *execCtl, bool enable,
                                     const HLExecCtlBgFinishTracker::FocusFunction &focus);

    static HLConfigSysEvents *sysEventsOf(HLConfig *root);
    static const HLEditProperty<HLConfigSysEvents, bool> &sessionRunEvent();
};

// The host of the stop request picker: each edit becomes a snapshot edit of the module's stop request input
// (HLExecCtlConfigOpStopReqEvent), found again from the root, merge key "execctl_stop_req_evt_" followed by the
// edit's, named "experiment execution stop request event"; after undo and redo the execution control page comes
// forward and the picker gets the focus.
class HLExecCtlConfigOpExecStopReqChRef final : public HLEmbeddedEditPage<HLConfigInput>
{
protected:
    FindValue valueFinder() const override;
    FindEditor editorFinder() const override;
    QString valueName() const override;
    HLEditFocusKey focusKey() const override;
};

// A change of the stop request event: the snapshot edit the host makes of a picker's edit.
using HLExecCtlConfigOpStopReqEvent = HLEmbeddedSnapshotOp;

#endif // HLEXECCTLCONFIGOP_H
