#include "hl/dataview/editors/hldataviewconfigop.h"

#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/hlconfigdataview.h"
#include "hl/dataview/hlconfigdataviewctl.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

// HLDataviewOpBgFinishTracker

HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataview *dataview)
    : m_dataviewId(dataview ? dataview->instanceId() : HLObjectInstanceId())
{
}

HLModificationOpBgFinishTracker *HLDataviewOpBgFinishTracker::clone() const
{
    return new HLDataviewOpBgFinishTracker(*this);
}

void HLDataviewOpBgFinishTracker::opFinished(HLConfig *, HLConfigModificationOp *, const HLConfigModificationOpAction &)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    if (pages && pages->dataviewsPage())
        pages->showPage(pages->dataviewsPage());
}

HLConfigDataview *HLDataviewOpBgFinishTracker::findDataview(HLConfig *target, AcqError &err) const
{
    auto *ctl = target ? dynamic_cast<HLConfigDataviewCtl *>(target->module(HLConfig::moduleDataview())) : nullptr;
    HLConfigDataview *dataview = ctl ? ctl->dataviewById(m_dataviewId) : nullptr;
    if (!dataview)
        err.keepFirst(HLErrors::objectNotFound(HLDataviewConfigPanel::tr("Dataview %1").arg(m_dataviewId.value())));
    return dataview;
}

HLDataviewConfigPanel *HLDataviewOpBgFinishTracker::configPanel()
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    return pages ? qobject_cast<HLDataviewConfigPanel *>(pages->dataviewsPage()) : nullptr;
}

// HLDataviewOpWindowBgFinishTracker

HLDataviewOpWindowBgFinishTracker::HLDataviewOpWindowBgFinishTracker(const HLConfigDataviewWindow *window)
    : HLDataviewOpBgFinishTracker(window->dataview()), m_windowId(window->instanceId()), m_windowTitle(window->title())
{
}

HLModificationOpBgFinishTracker *HLDataviewOpWindowBgFinishTracker::clone() const
{
    return new HLDataviewOpWindowBgFinishTracker(*this);
}

void HLDataviewOpWindowBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                                   const HLConfigModificationOpAction &action)
{
    HLDataviewOpBgFinishTracker::opFinished(target, op, action);
    AcqError err;
    HLConfigDataviewWindow *window = findWindow(target, err);
    HLDataviewConfigPanel *panel = configPanel();
    if (window && panel)
        panel->showWindow(window);
}

HLConfigDataviewWindow *HLDataviewOpWindowBgFinishTracker::findWindow(HLConfig *target, AcqError &err) const
{
    HLConfigDataview *dataview = findDataview(target, err);
    return dataview ? windowById(dataview, m_windowId, err) : nullptr;
}

HLConfigDataviewWindow *HLDataviewOpWindowBgFinishTracker::windowById(const HLConfigDataview *dataview,
                                                                      HLObjectInstanceId id, AcqError &err)
{
    HLConfigDataviewWindow *window = dataview->windowList().byId(id);
    if (!window)
        err.keepFirst(HLErrors::objectNotFound(HLDataviewConfigPanel::tr("Dataview window %1").arg(id.value())));
    return window;
}

// HLDataviewOpPageBgFinishTracker

HLDataviewOpPageBgFinishTracker::HLDataviewOpPageBgFinishTracker(const HLConfigDataviewPage *page)
    : HLDataviewOpWindowBgFinishTracker(page->window()), m_pageId(page->instanceId()), m_pageTitle(page->title())
{
}

HLModificationOpBgFinishTracker *HLDataviewOpPageBgFinishTracker::clone() const
{
    return new HLDataviewOpPageBgFinishTracker(*this);
}

void HLDataviewOpPageBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                                 const HLConfigModificationOpAction &action)
{
    HLDataviewOpWindowBgFinishTracker::opFinished(target, op, action);
    AcqError err;
    HLConfigDataviewPage *page = findPage(target, err);
    HLDataviewConfigPanel *panel = configPanel();
    if (page && panel)
        panel->showPage(page);
}

HLConfigDataviewPage *HLDataviewOpPageBgFinishTracker::findPage(HLConfig *target, AcqError &err) const
{
    HLConfigDataviewWindow *window = findWindow(target, err);
    return window ? pageById(window, m_pageId, err) : nullptr;
}

HLConfigDataviewPage *HLDataviewOpPageBgFinishTracker::pageById(const HLConfigDataviewWindow *window,
                                                                HLObjectInstanceId id, AcqError &err)
{
    HLConfigDataviewPage *page = window->pageList().byId(id);
    if (!page)
        err.keepFirst(HLErrors::objectNotFound(HLDataviewConfigPanel::tr("Dataview page %1").arg(id.value())));
    return page;
}

// HLDataviewConfigOp

HLDataviewConfigOp::HLDataviewConfigOp(const HLConfigDataview *dataview)
    : HLDataviewConfigOp(HLDataviewOpBgFinishTracker(dataview))
{
}

HLDataviewConfigOp::HLDataviewConfigOp(const HLDataviewOpBgFinishTracker &tracker)
    : m_address(static_cast<HLDataviewOpBgFinishTracker *>(tracker.clone()))
{
    addFinishTracker(*m_address);
}

HLDataviewConfigOp::~HLDataviewConfigOp() = default;

void HLDataviewConfigOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigDataview *dataview = m_address->findDataview(target, err);
    if (dataview && err.isSuccess())
        execDataview(dataview, err);
}

void HLDataviewConfigOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigDataview *dataview = m_address->findDataview(target, err);
    if (dataview && err.isSuccess())
        undoDataview(dataview, err);
}

// HLDataviewOpWindowSpec

HLDataviewOpWindowSpec::HLDataviewOpWindowSpec(const HLConfigDataviewWindow *window)
    : HLDataviewOpWindowSpec(HLDataviewOpWindowBgFinishTracker(window))
{
}

HLDataviewOpWindowSpec::HLDataviewOpWindowSpec(const HLDataviewOpWindowBgFinishTracker &tracker)
    : HLDataviewConfigOp(tracker)
{
}

const HLDataviewOpWindowBgFinishTracker &HLDataviewOpWindowSpec::windowTracker() const
{
    // Both constructors take a window tracker or a deeper one.
    return static_cast<const HLDataviewOpWindowBgFinishTracker &>(finishTracker());
}

void HLDataviewOpWindowSpec::execDataview(HLConfigDataview *dataview, AcqError &err)
{
    HLConfigDataviewWindow *window = HLDataviewOpWindowBgFinishTracker::windowById(dataview, windowTracker().windowId(), err);
    if (window && err.isSuccess())
        execWindow(window, err);
}

void HLDataviewOpWindowSpec::undoDataview(HLConfigDataview *dataview, AcqError &err)
{
    HLConfigDataviewWindow *window = HLDataviewOpWindowBgFinishTracker::windowById(dataview, windowTracker().windowId(), err);
    if (window && err.isSuccess())
        undoWindow(window, err);
}

// HLDataviewOpPageSpec

HLDataviewOpPageSpec::HLDataviewOpPageSpec(const HLConfigDataviewPage *page)
    : HLDataviewOpPageSpec(HLDataviewOpPageBgFinishTracker(page))
{
}

HLDataviewOpPageSpec::HLDataviewOpPageSpec(const HLDataviewOpPageBgFinishTracker &tracker)
    : HLDataviewOpWindowSpec(tracker)
{
}

const HLDataviewOpPageBgFinishTracker &HLDataviewOpPageSpec::pageTracker() const
{
    return static_cast<const HLDataviewOpPageBgFinishTracker &>(finishTracker());
}

bool HLDataviewOpPageSpec::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *other = dynamic_cast<const HLDataviewOpPageSpec *>(previous);
    return other && HLDataviewOpWindowSpec::canMergeWith(previous) &&
           other->pageTracker().pageId() == pageTracker().pageId();
}

void HLDataviewOpPageSpec::execWindow(HLConfigDataviewWindow *window, AcqError &err)
{
    HLConfigDataviewPage *page = HLDataviewOpPageBgFinishTracker::pageById(window, pageTracker().pageId(), err);
    if (page && err.isSuccess())
        execPage(page, err);
}

void HLDataviewOpPageSpec::undoWindow(HLConfigDataviewWindow *window, AcqError &err)
{
    HLConfigDataviewPage *page = HLDataviewOpPageBgFinishTracker::pageById(window, pageTracker().pageId(), err);
    if (page && err.isSuccess())
        undoPage(page, err);
}
