/*
 * Frame for undoable edits of the dictionaries: exec and undo look the module up from the given
 * root on each call, then pass it to the concrete operation. If there is none, the error is
 * recorded and the concrete step is skipped.
 */
#include "hl/widgets/panels/hldictionariesconfigop.h"

#include "hl/core/hlerrors.h"

HLDictionariesConfigOp::HLDictionariesConfigOp(const HLDictionariesBgFinishTracker::FocusFunction &focus)
{
    addFinishTracker(HLDictionariesBgFinishTracker(focus));
}

namespace {
// target's module; null with -16 recorded in err when it has none.
HLConfigDictionariesCtl *dictsOf(HLConfig *target, AcqError &err)
{
    HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(target);
    if (!dicts)
        err.keepFirst(HLErrors::objectNotFound());
    return dicts;
}
} // namespace

void HLDictionariesConfigOp::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigDictionariesCtl *dicts = dictsOf(target, err))
        execDicts(dicts, err);
}

void HLDictionariesConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigDictionariesCtl *dicts = dictsOf(target, err))
        undoDicts(dicts, err);
}
