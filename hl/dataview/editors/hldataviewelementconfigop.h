#ifndef HLDATAVIEWELEMENTCONFIGOP_H
#define HLDATAVIEWELEMENTCONFIGOP_H

#include "hl/dataview/editors/hldataviewconfigop.h"

// The element-configuration level of the data-view edits: every typed edit of a visual element's configuration
// derives HLDataviewElementConfigOp and implements execElementConfig / undoElementConfig. Element editors that
// re-show a part of themselves after an undo derive the address and override showIn. GUI thread only.
using HLDataviewOpElementCfgBgFinishTracker = HLDataviewOpBgFinishTracker;

class HLDataviewElementConfigOp : public HLDataviewTargetOp<HLConfigDataviewLayoutElement>
{
public:
    explicit HLDataviewElementConfigOp(const HLConfigDataviewVisualElement *config);
    // For editors whose address subclass carries the part to re-show.
    explicit HLDataviewElementConfigOp(const HLDataviewOpBgFinishTracker &tracker);

protected:
    // An element without configuration fails with "Specified visual element not found in configuration".
    void execOn(HLConfigDataviewLayoutElement *element, AcqError &err) final;
    void undoOn(HLConfigDataviewLayoutElement *element, AcqError &err) final;
    // The contract of HLDataviewTargetOp::execOn, with the element's configuration found.
    virtual void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) = 0;
    virtual void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) = 0;
};

#endif // HLDATAVIEWELEMENTCONFIGOP_H
