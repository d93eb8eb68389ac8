#include "hl/dataview/editors/hldataviewelementconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/hlconfigdataview.h"

// HLDataviewOpElementCfgBgFinishTracker

HLDataviewOpElementCfgBgFinishTracker::HLDataviewOpElementCfgBgFinishTracker(
    const HLConfigDataviewVisualElement *config)
    : HLDataviewOpLayoutElemBgFinishTracker(config)
{}

HLModificationOpBgFinishTracker *HLDataviewOpElementCfgBgFinishTracker::clone() const
{
    return new HLDataviewOpElementCfgBgFinishTracker(*this);
}

// HLDataviewElementConfigOp

HLDataviewElementConfigOp::HLDataviewElementConfigOp(const HLConfigDataviewVisualElement *config)
    : HLDataviewElementConfigOp(HLDataviewOpElementCfgBgFinishTracker(config))
{}

HLDataviewElementConfigOp::HLDataviewElementConfigOp(const HLDataviewOpElementCfgBgFinishTracker &tracker)
    : HLDataviewOpLayoutElementSpec(tracker)
{}

const HLDataviewOpElementCfgBgFinishTracker &HLDataviewElementConfigOp::finishTracker() const
{
    // Both constructors take an element configuration tracker or a deeper one.
    return static_cast<const HLDataviewOpElementCfgBgFinishTracker &>(HLDataviewOpLayoutElementSpec::finishTracker());
}

void HLDataviewElementConfigOp::execLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err)
{
    if (HLConfigDataviewVisualElement *config = element->elementConfig())
        execElementConfig(config, err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}

void HLDataviewElementConfigOp::undoLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err)
{
    if (HLConfigDataviewVisualElement *config = element->elementConfig())
        undoElementConfig(config, err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}
