#ifndef HLDICTIONARIESCONFIGOP_H
#define HLDICTIONARIESCONFIGOP_H

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/widgets/panels/hlpagefinishtracker.h"

// Brings the dictionaries page forward after an undo or a redo of an HLDictionariesConfigOp and calls the
// operation's focus function, which selects and focuses the changed entry on that page.
using HLDictionariesBgFinishTracker =
    HLPageFinishTracker<HLConfigDictionariesCtl, &HLConfiguratorPagesControl::dictionariesPage>;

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
