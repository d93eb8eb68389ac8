#ifndef HLPROCCHMODULEOUTPUTCHANNELOP_H
#define HLPROCCHMODULEOUTPUTCHANNELOP_H

#include "hl/chui/hlprocchmodulesop.h"

class HLConfigProcChannel;

// The address of one output channel of a module: the module's, plus the channel's configuration key. After an
// undo or a redo it also selects the channel in the module's editor.
class HLProcChModuleOutputChannelOpBgFinishTracker : public HLProcChModuleSpecOpBgFinishTracker
{
public:
    explicit HLProcChModuleOutputChannelOpBgFinishTracker(const HLConfigProcChannel *channel);
    HLProcChModuleOutputChannelOpBgFinishTracker(const HLProcChModuleOutputChannelOpBgFinishTracker &other) = default;
    ~HLProcChModuleOutputChannelOpBgFinishTracker() override;

    HLModificationOpBgFinishTracker *clone() const override;
    void showInModuleWidget(HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCtl *modules,
                            HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

    // The module's output with the tracker's key; null with "Specified channel not found in configuration" kept
    // in err when there is none.
    HLConfigProcChannel *findChannel(HLConfigProcChModule *module, AcqError &err) const;

    const QString &channelKey() const { return m_channelKey; }

private:
    QString m_channelKey;
};

// Base of the snapshot edits of one output channel of a module: the channel found again through the finish tracker
// (module, then the channel's key).
class HLProcChModuleOutputChannelOp : public HLProcChModuleSnapshotOp
{
public:
    explicit HLProcChModuleOutputChannelOp(const HLConfigProcChannel *channel);

    const HLProcChModuleOutputChannelOpBgFinishTracker &channelTracker() const;

protected:
    // The channel, or null with the module's or the channel's error in err.
    HLConfigProcChannel *findChannel(HLConfig *target, AcqError &err) const;
    bool sameObject(const HLSnapshotOp &previous) const override;
};

// Sets, changes or clears the custom name of an output channel. A name another channel of the configuration has
// is refused; an empty name clears the custom name (the generated name shows again). No effect for the current
// name; never merges.
class HLProcChModuleOutputChannelOpRename : public HLProcChModuleOutputChannelOp
{
public:
    HLProcChModuleOutputChannelOpRename(HLConfigProcChannel *channel, const QString &newName);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
};

#endif // HLPROCCHMODULEOUTPUTCHANNELOP_H
