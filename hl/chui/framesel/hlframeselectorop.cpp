/*
 * Links the generic list operations to the selectors panel; panel() yields null for a page of
 * another class.
 */
#include "hl/chui/framesel/hlframeselectorop.h"

#include "hl/chui/framesel/hlframeselectorspanel.h"

HLFrameSelectorsPanel *HLFrameSelectorListKind::panel(QWidget *page)
{
    return qobject_cast<HLFrameSelectorsPanel *>(page);
}

void HLFrameSelectorListKind::select(HLFrameSelectorsPanel *panel, const HLObjectInstanceRef &ref)
{
    panel->selectSelector(ref);
}
