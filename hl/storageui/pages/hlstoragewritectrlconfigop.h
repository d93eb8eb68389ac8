#ifndef HLSTORAGEWRITECTRLCONFIGOP_H
#define HLSTORAGEWRITECTRLCONFIGOP_H

#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storageui/pages/hlstorageconfigop.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include <memory>

// "Write on experiment start" on or off; undo and redo show the "Write control" tab and focus its check box.
class HLStorageConfigOpWriteEnableOnStart : public HLStoragePropertyOp<HLConfigStorageWriteCtrl, bool>
{
public:
    HLStorageConfigOpWriteEnableOnStart(const HLConfigStorageWriteCtrl *writeCtrl, bool enable);

    static HLConfigStorageWriteCtrl *writeCtrlOf(HLConfig *root);
    static const Property &writeOnStart();
};

// A sub-operation of one of the three length editors, owned and run on its length (its undo is the
// sub-operation's). It merges as the sub-operation does, under a key of its own length; undo and redo show the
// "Write control" tab, focus that editor and hand the rest to the sub-operation's updater.
class HLStorageWriteCtrlLenConfigOp : public HLStorageConfigOp
{
public:
    enum class Length { Block, Session, StartDelay };

    // Takes ownership of subOp.
    HLStorageWriteCtrlLenConfigOp(Length length, HLTimeOptionalLenConfigSubOp *subOp);
    ~HLStorageWriteCtrlLenConfigOp() override;

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_subOp->hasEffect(); }
    bool isMergeable() const override { return m_subOp->isMergeable(); }
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    Length length() const { return m_length; }
    HLTimeOptionalLenConfigSubOp *subOp() const { return m_subOp.get(); }

private:
    Length m_length;
    std::unique_ptr<HLTimeOptionalLenConfigSubOp> m_subOp;
};

// One length's operation, as its editor hands it the sub-operation.
template <HLStorageWriteCtrlLenConfigOp::Length which>
class HLStorageWriteCtrlLengthOp final : public HLStorageWriteCtrlLenConfigOp
{
public:
    explicit HLStorageWriteCtrlLengthOp(HLTimeOptionalLenConfigSubOp *subOp)
        : HLStorageWriteCtrlLenConfigOp(which, subOp)
    {}
};

// The maximum block length, the maximum session length and the delay of the write on experiment start.
using HLStorageWriteCtrlBlockLenConfigOp = HLStorageWriteCtrlLengthOp<HLStorageWriteCtrlLenConfigOp::Length::Block>;
using HLStorageWriteCtrlSessionLenConfigOp = HLStorageWriteCtrlLengthOp<HLStorageWriteCtrlLenConfigOp::Length::Session>;
using HLStorageWriteCtrlStartDelayConfigOp =
    HLStorageWriteCtrlLengthOp<HLStorageWriteCtrlLenConfigOp::Length::StartDelay>;

#endif // HLSTORAGEWRITECTRLCONFIGOP_H
