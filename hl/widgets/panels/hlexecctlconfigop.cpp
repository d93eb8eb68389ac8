#include "hl/widgets/panels/hlexecctlconfigop.h"

#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

HLExecCtlBgFinishTracker::HLExecCtlBgFinishTracker(FocusFunction focus)
    : m_focus(std::move(focus))
{}

HLModificationOpBgFinishTracker *HLExecCtlBgFinishTracker::clone() const
{
    return new HLExecCtlBgFinishTracker(m_focus);
}

void HLExecCtlBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                          const HLConfigModificationOpAction &action)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *page = pages ? pages->execCtlPage() : nullptr;
    if (!page)
        return;
    pages->showPage(page);
    if (m_focus)
        m_focus(HLConfigExecCtl::fromRoot(target), page, op, action);
}

HLExecCtlConfigOp::HLExecCtlConfigOp(const HLExecCtlBgFinishTracker::FocusFunction &focus)
{
    addFinishTracker(HLExecCtlBgFinishTracker(focus));
}

void HLExecCtlConfigOp::processAction(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err)
{
    HLConfigExecCtl *execCtl = HLConfigExecCtl::fromRoot(target);
    if (!execCtl) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    processExecCtlAction(execCtl, action, err);
}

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

HLExecCtlConfigOpStopReqEvent::HLExecCtlConfigOpStopReqEvent(HLInputSingleChConfigSubOp *subOp,
                                                             const HLExecCtlBgFinishTracker::FocusFunction &focus)
    : HLExecCtlConfigOp(focus)
    , m_subOp(subOp)
{}

HLExecCtlConfigOpStopReqEvent::~HLExecCtlConfigOpStopReqEvent() = default;

QString HLExecCtlConfigOpStopReqEvent::mergeKey() const
{
    return QStringLiteral("execctl_stop_req_evt_") + m_subOp->mergeKey();
}

QString HLExecCtlConfigOpStopReqEvent::description() const
{
    return m_subOp->description(tr("experiment execution stop request event"));
}

bool HLExecCtlConfigOpStopReqEvent::hasEffect() const
{
    return m_subOp->hasEffect();
}

void HLExecCtlConfigOpStopReqEvent::processExecCtlAction(HLConfigExecCtl *execCtl,
                                                         const HLConfigModificationOpAction &action, AcqError &err)
{
    HLConfigInput *input = execCtl->stopRequestInput();
    if (!input) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    if (action.isUndo())
        m_subOp->undo(*input, err);
    else
        m_subOp->exec(*input, err);
}

HLExecCtlConfigOpExecStopReqChRef::HLExecCtlConfigOpExecStopReqChRef(
    const HLExecCtlBgFinishTracker::FocusFunction &focus)
    : m_focus(focus)
{}

bool HLExecCtlConfigOpExecStopReqChRef::exec(HLConfigInput &, HLInputSingleChConfigSubOp *subOp)
{
    return HLConfigModificationTracker::instance()->execute(new HLExecCtlConfigOpStopReqEvent(subOp, m_focus));
}
