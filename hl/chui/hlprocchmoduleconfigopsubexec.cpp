/*
 * Borrows the steps a finish tracker takes after an undo or a redo to reach a module's editor: the
 * last step is overridden so that it records the widget instead of selecting something in it.
 */
#include "hl/chui/hlprocchmoduleconfigopsubexec.h"

namespace {
// Runs the module's finish steps and keeps the module editor they end at.
class ModuleEditorFinder final : public HLProcChModuleSpecOpBgFinishTracker
{
public:
    explicit ModuleEditorFinder(const HLProcChModuleSpecOpBgFinishTracker &module)
        : HLProcChModuleSpecOpBgFinishTracker(module)
    {}

    HLModificationOpBgFinishTracker *clone() const override { return new ModuleEditorFinder(*this); }
    void showInModuleWidget(HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCtl *,
                            HLConfigModificationOp *, const HLConfigModificationOpAction &) override
    {
        editor = widget;
    }

    HLProcessChannelModuleParamWidget *editor = nullptr;
};
} // namespace

HLProcessChannelModuleParamWidget *hlShowModuleEditor(const HLProcChModuleSpecOpBgFinishTracker &module, HLConfig *root,
                                                      const HLConfigModificationOpAction &action)
{
    ModuleEditorFinder finder(module);
    // The override ignores the operation, so null is passed for it.
    finder.opFinished(root, nullptr, action);
    // Still null when the steps end early, for instance when the panel has no current parameter
    // widget.
    return finder.editor;
}
