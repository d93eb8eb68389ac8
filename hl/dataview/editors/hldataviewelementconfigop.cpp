/*
 * Directs an edit of an element's configuration through the layout element holding it: the base
 * class finds that element by its address, and the configuration is then handed to the subclass.
 */
#include "hl/dataview/editors/hldataviewelementconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/model/hlconfigdataview.h"

HLDataviewElementConfigOp::HLDataviewElementConfigOp(const HLConfigDataviewVisualElement *config)
    : HLDataviewElementConfigOp(HLDataviewOpBgFinishTracker(config))
{}

HLDataviewElementConfigOp::HLDataviewElementConfigOp(const HLDataviewOpBgFinishTracker &tracker)
    : HLDataviewTargetOp(tracker)
{}

// The configuration is fetched on each run, so the edit applies to whichever one the element holds
// then.
void HLDataviewElementConfigOp::execOn(HLConfigDataviewLayoutElement *element, AcqError &err)
{
    if (HLConfigDataviewVisualElement *config = element->elementConfig())
        execElementConfig(config, err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}

void HLDataviewElementConfigOp::undoOn(HLConfigDataviewLayoutElement *element, AcqError &err)
{
    if (HLConfigDataviewVisualElement *config = element->elementConfig())
        undoElementConfig(config, err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}
