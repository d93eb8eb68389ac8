/*
 * Holds the steps that need the panel's full class, from casting the page to passing on the
 * module's editor.
 */
#include "hl/chui/hlprocchmodulesop.h"

#include "hl/chui/hlprocesschannelspanel.h"

HLProcessChannelsPanel *HLProcChModuleListKind::panel(QWidget *page)
{
    return qobject_cast<HLProcessChannelsPanel *>(page);
}

void HLProcChModuleListKind::select(HLProcessChannelsPanel *panel, const HLObjectInstanceRef &ref)
{
    panel->selectModule(ref);
}

void HLProcChModuleSpecOpBgFinishTracker::showOnPage(HLProcessChannelsPanel *page, HLConfigProcChModuleCtl *modules,
                                                     HLConfigModificationOp *op,
                                                     const HLConfigModificationOpAction &action)
{
    // Runs first because it selects the module; the current parameter widget read next is then
    // that module's editor.
    HLConfigListItemOpBgFinishTracker::showOnPage(page, modules, op, action);
    if (HLProcessChannelModuleParamWidget *widget = page->currentParamWidget())
        showInModuleWidget(widget, modules, op, action);
}
