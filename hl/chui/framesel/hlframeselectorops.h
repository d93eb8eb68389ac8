#ifndef HLFRAMESELECTOROPS_H
#define HLFRAMESELECTOROPS_H

#include "hl/chui/framesel/hlframeselectorop.h"

#include <memory>

class HLChannelsRefChangeJson;

class HLFrameSelectorAddOp final : public HLConfigListAddOp<HLFrameSelectorListKind>
{
public:
    using HLConfigListAddOp::HLConfigListAddOp;
    const HLObjectInstanceRef &selectorRef() const { return itemRef(); }
};
class HLFrameSelectorRemoveOp final : public HLConfigListRemoveOp<HLFrameSelectorListKind>
{
    using HLConfigListRemoveOp::HLConfigListRemoveOp;
};
class HLFrameSelectorRenameOp final : public HLConfigListRenameOp<HLFrameSelectorListKind>
{
public:
    using HLConfigListRenameOp::HLConfigListRenameOp;
    const HLObjectInstanceRef &selectorRef() const { return itemRef(); }
};

// Sets the input reference of a selector to one side of a change record made by the input reference editor (after
// on exec and redo, before on undo; an empty side is no reference).
class HLFrameSelectorChangeInputRefOp : public HLFrameSelectorSpecOp
{
public:
    // Takes ownership of change.
    HLFrameSelectorChangeInputRefOp(HLConfigFrameSelector *selector, HLChannelsRefChangeJson *change);
    ~HLFrameSelectorChangeInputRefOp() override;

    QString description() const override;

protected:
    void execSelector(HLConfig *, HLConfigFrameSelector *selector, AcqError &err) override
    {
        apply(selector, true, err);
    }
    void undoSelector(HLConfig *, HLConfigFrameSelector *selector, AcqError &err) override
    {
        apply(selector, false, err);
    }

private:
    void apply(HLConfigFrameSelector *selector, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

#endif // HLFRAMESELECTOROPS_H
