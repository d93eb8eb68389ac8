#ifndef HLSTORAGEWRITECTRLCONFIGOP_H
#define HLSTORAGEWRITECTRLCONFIGOP_H

#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/pages/hlstorageconfigop.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include <memory>

// An edit of the storage's write control; undo and redo show the "Write control" tab.
class HLStorageConfigWriteCtrlOp : public HLStorageConfigOp
{
public:
    using HLStorageConfigOp::HLStorageConfigOp;

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

protected:
    // Called in the GUI thread with the target's write control.
    virtual void execWriteCtrl(HLConfig *target, HLConfigStorageWriteCtrl *writeCtrl, AcqError &err) = 0;
    virtual void undoWriteCtrl(HLConfig *target, HLConfigStorageWriteCtrl *writeCtrl, AcqError &err) = 0;
};

// "Write on experiment start" on or off: a snapshot edit of the declared property; undo and redo focus its check
// box. Never merged.
class HLStorageConfigOpWriteEnableOnStart : public HLPropertySnapshotOp<HLConfigStorageWriteCtrl, bool>
{
public:
    HLStorageConfigOpWriteEnableOnStart(const HLConfigStorageWriteCtrl *writeCtrl, bool enable);

    static HLConfigStorageWriteCtrl *writeCtrlOf(HLConfig *root);
    static const HLEditProperty<HLConfigStorageWriteCtrl, bool> &writeOnStart();

private:
    static const HLStorageOpWgtUpdater &wgtUpdater();
};

// A sub-operation of one of the three length editors, owned and run on its length. It merges as the
// sub-operation does, under a key of its own length; undo and redo focus that editor and hand the rest to the
// sub-operation's updater.
class HLStorageWriteCtrlLenConfigOp : public HLStorageConfigWriteCtrlOp
{
public:
    enum class Length { Block, Session, StartDelay };

    // Takes ownership of subOp.
    HLStorageWriteCtrlLenConfigOp(Length length, HLTimeOptionalLenConfigSubOp *subOp);
    ~HLStorageWriteCtrlLenConfigOp() override;

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override;
    bool isMergeable() const override;
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;

    Length length() const { return m_length; }
    HLTimeOptionalLenConfigSubOp *subOp() const { return m_subOp.get(); }

protected:
    void execWriteCtrl(HLConfig *target, HLConfigStorageWriteCtrl *writeCtrl, AcqError &err) override;
    void undoWriteCtrl(HLConfig *target, HLConfigStorageWriteCtrl *writeCtrl, AcqError &err) override;

private:
    HLConfigTimeOptionalLen *lengthOf(HLConfigStorageWriteCtrl *writeCtrl) const;

    Length m_length;
    std::unique_ptr<HLTimeOptionalLenConfigSubOp> m_subOp;
};

// The maximum block length.
class HLStorageWriteCtrlBlockLenConfigOp : public HLStorageWriteCtrlLenConfigOp
{
public:
    explicit HLStorageWriteCtrlBlockLenConfigOp(HLTimeOptionalLenConfigSubOp *subOp)
        : HLStorageWriteCtrlLenConfigOp(Length::Block, subOp)
    {}
};

// The maximum session length.
class HLStorageWriteCtrlSessionLenConfigOp : public HLStorageWriteCtrlLenConfigOp
{
public:
    explicit HLStorageWriteCtrlSessionLenConfigOp(HLTimeOptionalLenConfigSubOp *subOp)
        : HLStorageWriteCtrlLenConfigOp(Length::Session, subOp)
    {}
};

// The delay of the write on experiment start.
class HLStorageWriteCtrlStartDelayConfigOp : public HLStorageWriteCtrlLenConfigOp
{
public:
    explicit HLStorageWriteCtrlStartDelayConfigOp(HLTimeOptionalLenConfigSubOp *subOp)
        : HLStorageWriteCtrlLenConfigOp(Length::StartDelay, subOp)
    {}
};

#endif // HLSTORAGEWRITECTRLCONFIGOP_H
