#ifndef MBXCONFIGADCRULEOP_H
#define MBXCONFIGADCRULEOP_H

#include "hl/devui/hldevicesnapshotop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

// The edit of a module setting others depend on: after the value is set, the model's rules switch off what it
// leaves unavailable (normalize: true when it changed anything), and the device's configuration is updated after
// the change, its undo and its redo. What the rules switched off is part of the edit: undo brings it back. A named
// edit is one line:
//     using MBX390ConfigOpSetAcqMode = MBXConfigAdcRuleOp<&Family::placeUnfocused, &Family::acqMode,
//     &Rules::normalize>;
template <auto Place, auto Prop, auto Normalize>
class MBXConfigAdcRuleOp : public HLDevicePropertyTypes<std::decay_t<decltype(Prop())>>::Op
{
    using Types = HLDevicePropertyTypes<std::decay_t<decltype(Prop())>>;
    using Base = typename Types::Op;

public:
    MBXConfigAdcRuleOp(const HLConfigDevice &device, const typename Types::Value &value)
        : Base(device, Place(), Prop(), value, true)
    {}

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override
    {
        Base::applyDev(device, err);
        auto *object = Place().object(*device);
        if (err.isSuccess() && object && Normalize(*object, *device))
            HLDeviceSnapshotOp::refreshDevConfig(device);
    }
};

// The same rules applied by an editable page at its refresh: inside an edit the writes belong to it; outside
// one (a script loaded as it was stored) they leave the script modified.
template <class Object>
void mbxApplyRulesFromPage(bool (*normalize)(Object &, const HLConfigDevice &), Object &object,
                           const HLConfigDevice &device)
{
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    const bool inOperation = tracker->isRunning();
    if (normalize(object, device) && !inOperation)
        tracker->markUnsaved();
}

// Runs a page's edit Op of the value unless the page is refreshing, then shows the configuration again (also after
// an edit refused or known to change nothing).
template <class Op, class Page, class T> void mbxEditFromPage(Page *page, const T &value)
{
    if (page->isUpdating() || !page->device())
        return;
    HLConfigModificationTracker::instance()->execute(new Op(*page->device(), value));
    page->uiUpdate();
}

#endif // MBXCONFIGADCRULEOP_H
