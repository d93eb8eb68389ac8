#include "hl/chui/modules/hlprocchmodulewindowparamsop.h"

#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"

HLProcChModuleWindowParamsChangeOp::HLProcChModuleWindowParamsChangeOp(const HLConfigProcChModuleWindowed *module,
                                                                       const HLConfigMathWindow &oldWindow,
                                                                       const HLConfigMathWindow &newWindow)
    : HLProcChModuleSpecOp(module)
    , m_old(oldWindow)
    , m_new(newWindow)
{}

HLProcChModuleWindowParamsChangeOp::~HLProcChModuleWindowParamsChangeOp() = default;

void HLProcChModuleWindowParamsChangeOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    apply(module, m_new, err);
}

void HLProcChModuleWindowParamsChangeOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    apply(module, m_old, err);
}

void HLProcChModuleWindowParamsChangeOp::apply(HLConfigProcChModule *module, const HLConfigMathWindow &window,
                                               AcqError &err)
{
    auto *windowed = qobject_cast<HLConfigProcChModuleWindowed *>(module);
    if (!windowed) {
        err.keepFirst(HLErrors::objectNotFound(specTracker().moduleName()));
        return;
    }
    windowed->setWindowParams(window);
}

QString HLProcChModuleWindowParamsChangeOp::describe(const QString &text) const
{
    return text.arg(specTracker().moduleName(), m_old.typeDisplayName(), m_new.typeDisplayName());
}

QString HLProcChModuleFFTConfigOpWindowParamsChange::description() const
{
    return describe(tr("Change process module '%1' window from '%2' to '%3'"));
}

QString HLProcChModuleACDCConfigOpWindowParamsChange::description() const
{
    return describe(tr("Change process module '%1' window from '%2' to '%3'"));
}

template <class Op> bool HLProcChModuleWindowParamChangeExecutor<Op>::exec(const HLMathWindowChange &change)
{
    if (!m_module)
        return false;
    return HLConfigModificationTracker::instance()->execute(new Op(m_module, change.oldWindow, change.newWindow));
}

template class HLProcChModuleWindowParamChangeExecutor<HLProcChModuleFFTConfigOpWindowParamsChange>;
template class HLProcChModuleWindowParamChangeExecutor<HLProcChModuleACDCConfigOpWindowParamsChange>;
