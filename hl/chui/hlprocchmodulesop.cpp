#include "hl/chui/hlprocchmodulesop.h"

#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

// HLProcChModulesOpBgFinishTracker

HLProcChModulesOpBgFinishTracker::~HLProcChModulesOpBgFinishTracker() = default;

HLModificationOpBgFinishTracker *HLProcChModulesOpBgFinishTracker::clone() const
{
    return new HLProcChModulesOpBgFinishTracker(*this);
}

void HLProcChModulesOpBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                                  const HLConfigModificationOpAction &action)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *page = pages ? pages->procModulesPage() : nullptr;
    if (!page)
        return;
    pages->showPage(page);
    if (auto *panel = qobject_cast<HLProcessChannelsPanel *>(page))
        showOnPage(panel, HLConfigProcChModuleCtl::fromRoot(target), op, action);
}

void HLProcChModulesOpBgFinishTracker::showOnPage(HLProcessChannelsPanel *, HLConfigProcChModuleCtl *,
                                                  HLConfigModificationOp *, const HLConfigModificationOpAction &)
{}

// HLProcChModuleSpecOpBgFinishTracker

HLProcChModuleSpecOpBgFinishTracker::HLProcChModuleSpecOpBgFinishTracker(const HLConfigProcChModule *module)
    : m_moduleRef(module->instanceRef())
    , m_moduleName(module->customName())
{}

HLProcChModuleSpecOpBgFinishTracker::~HLProcChModuleSpecOpBgFinishTracker() = default;

HLModificationOpBgFinishTracker *HLProcChModuleSpecOpBgFinishTracker::clone() const
{
    return new HLProcChModuleSpecOpBgFinishTracker(*this);
}

void HLProcChModuleSpecOpBgFinishTracker::showOnPage(HLProcessChannelsPanel *page, HLConfigProcChModuleCtl *modules,
                                                     HLConfigModificationOp *op,
                                                     const HLConfigModificationOpAction &action)
{
    if (!page)
        return;
    page->selectModule(m_moduleRef);
    if (HLProcessChannelModuleParamWidget *widget = page->currentParamWidget())
        showInModuleWidget(widget, modules, op, action);
}

void HLProcChModuleSpecOpBgFinishTracker::showInModuleWidget(HLProcessChannelModuleParamWidget *,
                                                             HLConfigProcChModuleCtl *, HLConfigModificationOp *,
                                                             const HLConfigModificationOpAction &)
{}

HLConfigProcChModule *HLProcChModuleSpecOpBgFinishTracker::findModule(HLConfig *target, AcqError &err) const
{
    return findModule(HLConfigProcChModuleCtl::fromRoot(target), err);
}

HLConfigProcChModule *HLProcChModuleSpecOpBgFinishTracker::findModule(const HLConfigProcChModuleCtl *modules,
                                                                      AcqError &err) const
{
    auto *module = modules ? qobject_cast<HLConfigProcChModule *>(modules->findByInstanceRef(m_moduleRef)) : nullptr;
    if (!module)
        err.keepFirst(HLErrors::objectNotFound(m_moduleName));
    return module;
}

// HLProcChModulesOp

HLProcChModulesOp::HLProcChModulesOp()
    : HLProcChModulesOp(HLProcChModulesOpBgFinishTracker())
{}

HLProcChModulesOp::HLProcChModulesOp(const HLProcChModulesOpBgFinishTracker &tracker)
{
    addFinishTracker(tracker);
    m_finishTracker = static_cast<HLProcChModulesOpBgFinishTracker *>(finishTrackers().last());
}

HLProcChModulesOp::~HLProcChModulesOp() = default;

// HLProcChModuleSpecOp

HLProcChModuleSpecOp::HLProcChModuleSpecOp(const HLConfigProcChModule *module)
    : HLProcChModuleSpecOp(HLProcChModuleSpecOpBgFinishTracker(module))
{}

HLProcChModuleSpecOp::HLProcChModuleSpecOp(const HLProcChModuleSpecOpBgFinishTracker &tracker)
    : HLProcChModulesOp(tracker)
{}

HLProcChModuleSpecOp::~HLProcChModuleSpecOp() = default;

const HLProcChModuleSpecOpBgFinishTracker &HLProcChModuleSpecOp::specTracker() const
{
    // Both constructors attach a module tracker or a deeper one.
    return *static_cast<const HLProcChModuleSpecOpBgFinishTracker *>(finishTracker());
}

void HLProcChModuleSpecOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigProcChModule *module = specTracker().findModule(target, err);
    if (module && err.isSuccess())
        execModule(module, err);
}

void HLProcChModuleSpecOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigProcChModule *module = specTracker().findModule(target, err);
    if (module && err.isSuccess())
        undoModule(module, err);
}

// HLProcChModuleSnapshotOp

HLProcChModuleSnapshotOp::HLProcChModuleSnapshotOp(const HLProcChModuleSpecOpBgFinishTracker &tracker,
                                                   Describe describe, HLEditFocusKey focus)
    : HLSnapshotOp(std::move(describe), std::move(focus))
{
    addFinishTracker(tracker);
    m_tracker = static_cast<const HLProcChModuleSpecOpBgFinishTracker *>(finishTrackers().constLast());
}

HLConfigProcChModule *HLProcChModuleSnapshotOp::findModule(HLConfig *target, AcqError &err) const
{
    HLConfigProcChModule *module = m_tracker->findModule(target, err);
    return err.isSuccess() ? module : nullptr;
}

bool HLProcChModuleSnapshotOp::sameObject(const HLSnapshotOp &previous) const
{
    return static_cast<const HLProcChModuleSnapshotOp &>(previous).m_tracker->moduleRef() == m_tracker->moduleRef();
}

void HLProcChModuleSnapshotOp::apply(HLConfig *target, AcqError &err)
{
    loadState(target, m_target, err);
}
