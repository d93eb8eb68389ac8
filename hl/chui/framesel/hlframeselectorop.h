#ifndef HLFRAMESELECTOROP_H
#define HLFRAMESELECTOROP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"

#include <QString>

class HLConfigFrameSelector;
class HLConfigFrameSelectorsCtl;

// The operation chain of the frame selectors. An operation never holds a pointer into the configuration: it
// records the selector's instance reference and name, and every run looks the selector up again, so an operation
// keeps working after its selector was removed and restored with the same id. After an undo or a redo the
// configurator's frame selectors page comes to the front (nothing without a configurator). GUI thread only.

// Base of the operations on the selector list (add, remove). Never merges; its own exec and undo do nothing.
class HLFrameSelectorOp : public HLConfigModificationOp
{
public:
    HLFrameSelectorOp();
    ~HLFrameSelectorOp() override;

    // After an undo or a redo: brings the frame selectors page to the front.
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    // The frame selector list of the configuration; null with "Specified object not found in configuration:
    // <name>" kept in err when it has none.
    static HLConfigFrameSelectorsCtl *selectorList(HLConfig *target, const QString &name, AcqError &err);
};

// Base of the operations on one selector: each run finds the selector by the instance reference recorded at
// construction and runs the level's own pair on it; a selector that is gone fails with "Specified object not
// found in configuration" and its name. After an undo or a redo the selector is selected on the page as well.
class HLFrameSelectorSpecOp : public HLFrameSelectorOp
{
public:
    explicit HLFrameSelectorSpecOp(const HLConfigFrameSelector *selector);
    ~HLFrameSelectorSpecOp() override;

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    const HLObjectInstanceRef &selectorRef() const { return m_selectorRef; }
    // The selector's display name when the operation was made.
    const QString &selectorName() const { return m_selectorName; }

    // The selector with the operation's reference; null with "Specified object not found in configuration:
    // <name>" kept in err when there is none.
    HLConfigFrameSelector *findSelector(HLConfig *target, AcqError &err) const;

protected:
    // Run by the modification tracker in the GUI thread with the selector found and no error pending; a failure
    // goes into err and must leave the configuration as it was.
    virtual void execSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) = 0;
    virtual void undoSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) = 0;

private:
    HLObjectInstanceRef m_selectorRef;
    QString m_selectorName;
};

#endif // HLFRAMESELECTOROP_H
