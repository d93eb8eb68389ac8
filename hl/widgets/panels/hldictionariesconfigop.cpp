#include "hl/widgets/panels/hldictionariesconfigop.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

HLDictionariesBgFinishTracker::HLDictionariesBgFinishTracker(FocusFunction focus)
    : m_focus(std::move(focus))
{}

HLModificationOpBgFinishTracker *HLDictionariesBgFinishTracker::clone() const
{
    return new HLDictionariesBgFinishTracker(m_focus);
}

void HLDictionariesBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                               const HLConfigModificationOpAction &action)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *page = pages ? pages->dictionariesPage() : nullptr;
    if (!page)
        return;
    pages->showPage(page);
    if (m_focus)
        m_focus(HLConfigDictionariesCtl::fromRoot(target), page, op, action);
}

HLDictionariesConfigOp::HLDictionariesConfigOp(const HLDictionariesBgFinishTracker::FocusFunction &focus)
{
    addFinishTracker(HLDictionariesBgFinishTracker(focus));
}

void HLDictionariesConfigOp::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(target))
        execDicts(dicts, err);
    else
        err.keepFirst(HLErrors::objectNotFound());
}

void HLDictionariesConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(target))
        undoDicts(dicts, err);
    else
        err.keepFirst(HLErrors::objectNotFound());
}
