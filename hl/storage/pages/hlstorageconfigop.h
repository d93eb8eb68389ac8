#ifndef HLSTORAGECONFIGOP_H
#define HLSTORAGECONFIGOP_H

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

class HLConfigStorage;
class HLStorageConfigPanel;

// Brings the edited control of the Storage page back into view after an undo or a redo. One stateless singleton
// per operation kind.
class HLStorageOpWgtUpdater
{
public:
    virtual ~HLStorageOpWgtUpdater();
    // Called in the GUI thread once the configurator shows the Storage page (panel, never null).
    virtual void update(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action) const = 0;
};

// After an undo or a redo: shows the configurator's Storage page and runs the operation's updater on it. Does
// nothing while no configurator is open or it has no Storage page.
class HLStorageOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    explicit HLStorageOpBgFinishTracker(const HLStorageOpWgtUpdater *updater);

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

private:
    const HLStorageOpWgtUpdater *m_updater;
};

// Base of every operation of the Storage page: carries the finish tracker with the kind's updater.
class HLStorageConfigOp : public HLConfigModificationOp
{
public:
    explicit HLStorageConfigOp(const HLStorageOpWgtUpdater &updater);

protected:
    // The storage module of target; null with -16 recorded in err (first error wins) when it has none.
    static HLConfigStorage *storageOf(HLConfig *target, AcqError &err);
};

// A change of the store directory; quick typing merges into one step from the first old text to the last new one.
class HLStorageConfigOpSetDir : public HLStorageConfigOp
{
public:
    // The previous directory is the storage's effective one (the default location when none is set); undo puts
    // back the stored value itself, so an unset directory stays unset.
    HLStorageConfigOpSetDir(const HLConfigStorage *storage, const HLTextChangeInfo &change);

    QString mergeKey() const override;
    bool isMergeable() const override { return true; }
    bool mergeWith(HLConfigModificationOp *previous) override;
    bool hasEffect() const override;
    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    const HLTextChangeInfo &change() const { return m_change; }

private:
    static const HLStorageOpWgtUpdater &wgtUpdater();

    HLTextChangeInfo m_change;
    QString m_prevStored;
};

#endif // HLSTORAGECONFIGOP_H
