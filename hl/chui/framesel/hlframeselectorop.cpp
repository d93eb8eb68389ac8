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

// HLFrameSelectorAddress

HLFrameSelectorAddress::HLFrameSelectorAddress(const HLConfigFrameSelector *selector)
    : m_ref(selector->instanceRef())
    , m_name(selector->displayName())
{}

HLConfigFrameSelector *HLFrameSelectorAddress::find(HLConfig *target, AcqError &err) const
{
    HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(target);
    auto *selector = selectors ? qobject_cast<HLConfigFrameSelector *>(selectors->findByInstanceRef(m_ref)) : nullptr;
    if (!selector)
        err.keepFirst(HLErrors::objectNotFound(m_name));
    return selector;
}

void HLFrameSelectorAddress::show() const
{
    if (auto *panel = qobject_cast<HLFrameSelectorsPanel *>(showSelectorsPage()))
        panel->selectSelector(m_ref);
}

// HLFrameSelectorSpecOp

HLFrameSelectorSpecOp::HLFrameSelectorSpecOp(const HLConfigFrameSelector *selector)
    : m_address(selector)
{}

HLFrameSelectorSpecOp::~HLFrameSelectorSpecOp() = default;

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
    m_address.show();
}

// HLFrameSelectorSnapshotOp

HLFrameSelectorSnapshotOp::HLFrameSelectorSnapshotOp(const HLConfigFrameSelector *selector)
    : HLSnapshotOp(Describe(), HLEditFocusKey())
    , m_address(selector)
{}

HLConfigFrameSelector *HLFrameSelectorSnapshotOp::findSelector(HLConfig *target, AcqError &err) const
{
    HLConfigFrameSelector *selector = m_address.find(target, err);
    return err.isSuccess() ? selector : nullptr;
}

bool HLFrameSelectorSnapshotOp::sameObject(const HLSnapshotOp &previous) const
{
    return static_cast<const HLFrameSelectorSnapshotOp &>(previous).selectorRef() == selectorRef();
}

void HLFrameSelectorSnapshotOp::apply(HLConfig *target, AcqError &err)
{
    loadState(target, m_target, err);
}

void HLFrameSelectorSnapshotOp::showEdited(HLConfig *)
{
    m_address.show();
}
