#include "hl/chui/framesel/hlframeselectorop.h"

#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

namespace {
// The configurator's frame selectors page, brought to the front; null without one.
QWidget *showSelectorsPage()
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *page = pages ? pages->frameSelectorsPage() : nullptr;
    if (page)
        pages->showPage(page);
    return page;
}
} // namespace

// HLFrameSelectorOp

HLFrameSelectorOp::HLFrameSelectorOp() = default;

HLFrameSelectorOp::~HLFrameSelectorOp() = default;

void HLFrameSelectorOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action,
                                             AcqError &err)
{
    HLConfigModificationOp::notifyFinishTrackers(target, action, err);
    showSelectorsPage();
}

HLConfigFrameSelectorsCtl *HLFrameSelectorOp::selectorList(HLConfig *target, const QString &name, AcqError &err)
{
    HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(target);
    if (!selectors)
        err.keepFirst(HLErrors::objectNotFound(name));
    return selectors;
}

// HLFrameSelectorSpecOp

HLFrameSelectorSpecOp::HLFrameSelectorSpecOp(const HLConfigFrameSelector *selector)
    : m_selectorRef(selector->instanceRef())
    , m_selectorName(selector->displayName())
{}

HLFrameSelectorSpecOp::~HLFrameSelectorSpecOp() = default;

HLConfigFrameSelector *HLFrameSelectorSpecOp::findSelector(HLConfig *target, AcqError &err) const
{
    HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(target);
    auto *selector =
        selectors ? qobject_cast<HLConfigFrameSelector *>(selectors->findByInstanceRef(m_selectorRef)) : nullptr;
    if (!selector)
        err.keepFirst(HLErrors::objectNotFound(m_selectorName));
    return selector;
}

void HLFrameSelectorSpecOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigFrameSelector *selector = findSelector(target, err);
    if (selector && err.isSuccess())
        execSelector(target, selector, err);
}

void HLFrameSelectorSpecOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigFrameSelector *selector = findSelector(target, err);
    if (selector && err.isSuccess())
        undoSelector(target, selector, err);
}

void HLFrameSelectorSpecOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action,
                                                 AcqError &err)
{
    HLConfigModificationOp::notifyFinishTrackers(target, action, err);
    if (auto *panel = qobject_cast<HLFrameSelectorsPanel *>(showSelectorsPage()))
        panel->selectSelector(m_selectorRef);
}
