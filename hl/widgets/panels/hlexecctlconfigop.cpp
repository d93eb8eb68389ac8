/*
 * Describes the two undoable edits of the execution control panel: switching the session-running
 * event and changing the stop request input. Both look up the edited object from the configuration
 * root through functions, and both know which control should get the focus afterwards.
 */
#include "hl/widgets/panels/hlexecctlconfigop.h"

#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/panels/hlexecctlconfigpanel.h"

#include <QCoreApplication>

// A null module is passed on as a null events object. The base gets sysEventsOf as well, to find
// the object from a root.
HLExecCtlConfigOpSysEvtRunEnable::HLExecCtlConfigOpSysEvtRunEnable(const HLConfigExecCtl *execCtl, bool enable,
                                                                   const HLExecCtlBgFinishTracker::FocusFunction &focus)
    : HLPropertySnapshotOp(&sysEventsOf, execCtl ? execCtl->sysEvents() : nullptr, sessionRunEvent(), enable)
{
    addFinishTracker(HLExecCtlBgFinishTracker(focus));
}

HLConfigSysEvents *HLExecCtlConfigOpSysEvtRunEnable::sysEventsOf(HLConfig *root)
{
    HLConfigExecCtl *execCtl = HLConfigExecCtl::fromRoot(root);
    return execCtl ? execCtl->sysEvents() : nullptr;
}

// Built on the first call and shared by all operations of this kind. QT_TRANSLATE_NOOP only marks
// the text for extraction, so its context must equal the one given to withSwitchText.
const HLEditProperty<HLConfigSysEvents, bool> &HLExecCtlConfigOpSysEvtRunEnable::sessionRunEvent()
{
    static const HLEditProperty<HLConfigSysEvents, bool> p =
        HLEditProperty<HLConfigSysEvents, bool>(QStringLiteral("sessionRunEvent"),
                                                &HLConfigSysEvents::sessionRunEventEnabled,
                                                &HLConfigSysEvents::setSessionRunEnabled)
            .withSwitchText(
                "HLExecCtlConfigOpSysEvtRunEnable",
                QT_TRANSLATE_NOOP("HLExecCtlConfigOpSysEvtRunEnable", "%1 experiment session is running system event"));
    return p;
}

HLExecCtlConfigOpExecStopReqChRef::FindValue HLExecCtlConfigOpExecStopReqChRef::valueFinder() const
{
    return [](HLConfig *root, AcqError &) -> HLConfigInput * {
        HLConfigExecCtl *execCtl = HLConfigExecCtl::fromRoot(root);
        return execCtl ? execCtl->stopRequestInput() : nullptr;
    };
}

// The picker is looked up at the time of the call, through the page shown then; without a panel on
// it the result is null.
HLExecCtlConfigOpExecStopReqChRef::FindEditor HLExecCtlConfigOpExecStopReqChRef::editorFinder() const
{
    return [](HLConfig *, const HLConfigModificationOpAction &) -> QWidget * {
        HLExecCtlConfigPanel *panel = HLExecCtlConfigPanel::ofPage(HLExecCtlBgFinishTracker::showPage());
        return panel ? panel->stopRequestPicker() : nullptr;
    };
}

QString HLExecCtlConfigOpExecStopReqChRef::valueName() const
{
    // The context is the name of the operation alias, not of this class; changing it would detach
    // existing translations.
    return QCoreApplication::translate("HLExecCtlConfigOpStopReqEvent", "experiment execution stop request event");
}

HLEditFocusKey HLExecCtlConfigOpExecStopReqChRef::focusKey() const
{
    return HLEditFocusKey{QString(), QString(), QStringLiteral("execctl_stop_req_evt_")};
}
