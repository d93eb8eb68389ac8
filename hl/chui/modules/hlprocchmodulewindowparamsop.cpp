/*
 * Turns a pick in a module's window editor into an undoable edit. The executor builds the
 * operation of its kind from the old and new windows and hands it to the global tracker. The
 * shared base class then works on the window's stored form: saveState reads it from the module and
 * loadState gives it back. The two concrete operations differ just in their translation context.
 */
#include "hl/chui/modules/hlprocchmodulewindowparamsop.h"

#include "hl/chui/hlconfiglistops.h"
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

HLProcChModuleWindowParamsChangeOp::HLProcChModuleWindowParamsChangeOp(const HLConfigProcChModuleWindowed *module,
                                                                       const HLConfigMathWindow &oldWindow,
                                                                       const HLConfigMathWindow &newWindow,
                                                                       const char *context, const char *text)
    : HLProcChModuleSnapshotOp(module)
{
    // Equal windows are marked as no change.
    setUnchanged(oldWindow == newWindow);
    // The target has the same stored form that saveState produces, so loadState can apply either
    // one.
    setTarget(HLConfigListOps::storedForm(newWindow));
    // The lambda keeps context and text as bare pointers, so both must outlive the operation;
    // string literals do. The window names are fixed here, while the translation and the module's
    // name are looked up at each call.
    setDescribe([this, context, text, from = oldWindow.typeDisplayName(), to = newWindow.typeDisplayName()] {
        return QCoreApplication::translate(context, text).arg(specTracker().moduleName(), from, to);
    });
}

void HLProcChModuleWindowParamsChangeOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChModuleWindowed *windowed = findItemAs<HLConfigProcChModuleWindowed>(target, err))
        state = HLConfigListOps::storedForm(*windowed->window());
}

void HLProcChModuleWindowParamsChangeOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    // The decoded window reaches the module through setWindowParams, not by a write into window()
    // itself.
    if (HLConfigProcChModuleWindowed *windowed = findItemAs<HLConfigProcChModuleWindowed>(target, err))
        HLConfigListOps::assignStoredForm<HLConfigMathWindow>(
            *windowed->window(), state,
            [windowed](const HLConfigMathWindow &window) { windowed->setWindowParams(window); }, err);
}

// The context in QT_TRANSLATE_NOOP must equal the one passed before it: the first files the text
// for translation, the second looks it up at run time.
HLProcChModuleFFTConfigOpWindowParamsChange::HLProcChModuleFFTConfigOpWindowParamsChange(
    const HLConfigProcChModuleWindowed *module, const HLConfigMathWindow &oldWindow,
    const HLConfigMathWindow &newWindow)
    : HLProcChModuleWindowParamsChangeOp(
          module, oldWindow, newWindow, "HLProcChModuleFFTConfigWidget",
          QT_TRANSLATE_NOOP("HLProcChModuleFFTConfigWidget", "Change process module '%1' window from '%2' to '%3'"))
{}

HLProcChModuleACDCConfigOpWindowParamsChange::HLProcChModuleACDCConfigOpWindowParamsChange(
    const HLConfigProcChModuleWindowed *module, const HLConfigMathWindow &oldWindow,
    const HLConfigMathWindow &newWindow)
    : HLProcChModuleWindowParamsChangeOp(
          module, oldWindow, newWindow, "HLProcChModuleACDCGenConfigWidget",
          QT_TRANSLATE_NOOP("HLProcChModuleACDCGenConfigWidget", "Change process module '%1' window from '%2' to '%3'"))
{}

template <class Op> bool HLProcChModuleWindowParamChangeExecutor<Op>::exec(const HLMathWindowChange &change)
{
    // The QPointer turns null once the module is deleted.
    if (!m_module)
        return false;
    return HLConfigModificationTracker::instance()->execute(new Op(m_module, change.oldWindow, change.newWindow));
}

// The body of exec is visible in this file alone, so each operation kind needs its own
// instantiation here or its users fail to link.
template class HLProcChModuleWindowParamChangeExecutor<HLProcChModuleFFTConfigOpWindowParamsChange>;
template class HLProcChModuleWindowParamChangeExecutor<HLProcChModuleACDCConfigOpWindowParamsChange>;
