/*
 * Carries out a recorded change of a selector's input channels; exec and undo share apply() and
 * differ only in its flag.
 */
#include "hl/chui/framesel/hlframeselectorops.h"

#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

HLFrameSelectorChangeInputRefOp::HLFrameSelectorChangeInputRefOp(HLConfigFrameSelector *selector,
                                                                 HLChannelsRefChangeJson *change)
    : HLFrameSelectorSpecOp(selector)
    , m_change(change)
{}

HLFrameSelectorChangeInputRefOp::~HLFrameSelectorChangeInputRefOp() = default;

QString HLFrameSelectorChangeInputRefOp::description() const
{
    return HLFrameSelectorsPanel::tr("Change frame selector '%1' channels reference config").arg(selectorName());
}

void HLFrameSelectorChangeInputRefOp::apply(HLConfigFrameSelector *selector, bool after, AcqError &err)
{
    // The record is lent, not given away, since later undo and redo runs read it again. The name
    // is the one recorded with the operation.
    HLConfigListOps::applyInputRef(selector->input(), m_change.get(), after, selectorName(), err);
}
