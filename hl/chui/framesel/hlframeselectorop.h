#ifndef HLFRAMESELECTOROP_H
#define HLFRAMESELECTOROP_H

#include "hl/chui/hlconfiglistops.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlframeselectorplugin.h"

class HLFrameSelectorsPanel;

// The operation chain of the frame selectors, the list operations of hlconfiglistops.h over the selector list. An
// operation never holds a pointer into the configuration: it records the selector's instance reference and display
// name, and every run looks the selector up again, so an operation keeps working after its selector was removed and
// restored with the same id. After an undo or a redo the configurator's frame selectors page comes to the front
// (nothing without a configurator), with the selector selected. GUI thread only.
struct HLFrameSelectorListKind
    : HLConfigListKind<HLConfigFrameSelector, HLConfigFrameSelectorsCtl, HLFrameSelectorPlugin, HLFrameSelectorsPanel,
                       HLConfigListItemOpBgFinishTracker<HLFrameSelectorListKind>>
{
    static constexpr const char *context = "HLFrameSelectorsPanel";
    static constexpr const char *texts[] = {
        QT_TRANSLATE_NOOP("HLFrameSelectorsPanel", "New frame selector '%1' addtion"),
        QT_TRANSLATE_NOOP("HLFrameSelectorsPanel", "Frame selector '%1' removal"),
        QT_TRANSLATE_NOOP("HLFrameSelectorsPanel", "Rename frame selector from '%1' to '%2'")};
    static QWidget *page(HLConfiguratorPagesControl &pages) { return pages.frameSelectorsPage(); }
    static HLFrameSelectorsPanel *panel(QWidget *page);
    static void select(HLFrameSelectorsPanel *panel, const HLObjectInstanceRef &ref);
    // The custom name, or the default name when none is set.
    static QString itemName(const HLConfigFrameSelector *selector) { return selector->displayName(); }
    // "Frame", "Frame 2", ...
    static QString newName(const List *list, const Item *) { return list->newSelectorName(); }
};

// Base of the operations on the selector list (add, remove).
using HLFrameSelectorOp = HLConfigListOp<HLFrameSelectorListKind>;

// Base of the operations on one selector, with the configuration root and the selector.
class HLFrameSelectorSpecOp : public HLConfigListSpecOp<HLFrameSelectorListKind>
{
public:
    using HLConfigListSpecOp::HLConfigListSpecOp;

    const HLObjectInstanceRef &selectorRef() const { return specTracker().ref(); }
    // The selector's display name when the operation was made.
    const QString &selectorName() const { return specTracker().name(); }

protected:
    virtual void execSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) = 0;
    virtual void undoSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) = 0;

private:
    void execItem(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) final
    {
        execSelector(target, selector, err);
    }
    void undoItem(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) final
    {
        undoSelector(target, selector, err);
    }
};

// A snapshot edit of a part of one selector (its name, a length).
using HLFrameSelectorSnapshotOp = HLConfigListSnapshotOp<HLFrameSelectorListKind>;

#endif // HLFRAMESELECTOROP_H
