/*
 * Binds the shared input reference editor to a frame selector by supplying the input to show and
 * the operation that carries a change.
 */
#include "hl/chui/framesel/hlframeselectorinputrefconfigwidget.h"

#include "hl/chui/framesel/hlframeselectorops.h"
#include "hl/config/proc/hlconfigframeselector.h"

HLFrameSelectorInputRefConfigWidget::HLFrameSelectorInputRefConfigWidget(QWidget *parent)
    : HLInputRefConfigWidget(parent, QStringLiteral("HLFrameSelectorInputRefConfigWidget"), QSize(268, 35))
{}

HLFrameSelectorInputRefConfigWidget::~HLFrameSelectorInputRefConfigWidget() = default;

void HLFrameSelectorInputRefConfigWidget::setSelectorConfig(HLConfigFrameSelector *selector, bool editEnabled)
{
    // Stored before showInput(), so boundInput() already answers for the new selector.
    m_selector = selector;
    showInput(selector ? selector->input() : nullptr, editEnabled);
}

HLConfigInput *HLFrameSelectorInputRefConfigWidget::boundInput() const
{
    // Also null once the selector has been destroyed, as the pointer is guarded.
    return m_selector ? m_selector->input() : nullptr;
}

HLConfigModificationOp *HLFrameSelectorInputRefConfigWidget::makeChangeOp(HLChannelsRefChangeJson *change) const
{
    // The new operation takes ownership of the change record.
    return new HLFrameSelectorChangeInputRefOp(m_selector, change);
}
