#ifndef HLDATAVIEWELEMENTCONFIGOP_H
#define HLDATAVIEWELEMENTCONFIGOP_H

#include "hl/dataview/editors/hldataviewlayoutops.h"

// The element-configuration level of the data-view operation chain: every edit of a visual element's
// configuration derives HLDataviewElementConfigOp and implements execElementConfig / undoElementConfig. GUI thread
// only.

// Address of an element configuration (page, layout, layout element, kind and configuration ids). Element editors
// that re-show a part of themselves after an undo derive it and override showIn.
class HLDataviewOpElementCfgBgFinishTracker : public HLDataviewOpLayoutElemBgFinishTracker
{
public:
    explicit HLDataviewOpElementCfgBgFinishTracker(const HLConfigDataviewVisualElement *config);
    HLDataviewOpElementCfgBgFinishTracker(const HLDataviewOpElementCfgBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
};

class HLDataviewElementConfigOp : public HLDataviewOpLayoutElementSpec
{
public:
    explicit HLDataviewElementConfigOp(const HLConfigDataviewVisualElement *config);
    // For editors whose tracker subclass carries the part to re-show.
    explicit HLDataviewElementConfigOp(const HLDataviewOpElementCfgBgFinishTracker &tracker);

    // The address; descriptions read the element's name from it.
    const HLDataviewOpElementCfgBgFinishTracker &finishTracker() const;

protected:
    // An element without configuration fails with "Specified visual element not found in configuration".
    void execLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err) override;
    void undoLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err) override;
    // The contract of execDataview, with the element's configuration found.
    virtual void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) = 0;
    virtual void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) = 0;
};

#endif // HLDATAVIEWELEMENTCONFIGOP_H
