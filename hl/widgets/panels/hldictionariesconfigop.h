#ifndef HLDICTIONARIESCONFIGOP_H
#define HLDICTIONARIESCONFIGOP_H

#include "hl/edit/hlconfigmodificationop.h"

#include <functional>

class HLConfigDictionariesCtl;
class QWidget;

// Brings the dictionaries page forward after an undo or a redo of an HLDictionariesConfigOp and calls the
// operation's focus function, which selects and focuses the changed entry on that page.
class HLDictionariesBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    // Called in the GUI thread with the configuration's module (null when it has none) and the page.
    using FocusFunction = std::function<void(HLConfigDictionariesCtl *dicts, QWidget *page,
                                             HLConfigModificationOp *op, const HLConfigModificationOpAction &action)>;

    explicit HLDictionariesBgFinishTracker(FocusFunction focus);

    HLModificationOpBgFinishTracker *clone() const override;
    // Does nothing while no configurator is open or it has no dictionaries page.
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

private:
    FocusFunction m_focus;
};

// Base of the operations on the dictionaries: never merged, always with an effect; a redo runs exec again.
// Kinds give the description.
class HLDictionariesConfigOp : public HLConfigModificationOp
{
public:
    explicit HLDictionariesConfigOp(const HLDictionariesBgFinishTracker::FocusFunction &focus);

    // Run execDicts / undoDicts on target's module; a configuration without one is an error.
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

protected:
    // Called in the GUI thread; dicts is never null.
    virtual void execDicts(HLConfigDictionariesCtl *dicts, AcqError &err) = 0;
    virtual void undoDicts(HLConfigDictionariesCtl *dicts, AcqError &err) = 0;
};

#endif // HLDICTIONARIESCONFIGOP_H
