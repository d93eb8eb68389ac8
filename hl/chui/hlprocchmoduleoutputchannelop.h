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

// Base of the operations on one output channel of a module: each run finds the channel through the finish
// tracker and runs the level's own pair on it.
class HLProcChModuleOutputChannelOp : public HLProcChModuleSpecOp
{
public:
    explicit HLProcChModuleOutputChannelOp(const HLConfigProcChannel *channel);
    explicit HLProcChModuleOutputChannelOp(const HLProcChModuleOutputChannelOpBgFinishTracker &tracker);
    ~HLProcChModuleOutputChannelOp() override;

    const HLProcChModuleOutputChannelOpBgFinishTracker &channelTracker() const;

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;
    // The contract of execModule, with the channel found.
    virtual void execChannel(HLConfigProcChannel *channel, AcqError &err) = 0;
    virtual void undoChannel(HLConfigProcChannel *channel, AcqError &err) = 0;
};

// Sets, changes or clears the custom name of an output channel. A name another channel of the configuration has
// is refused; an empty name clears the custom name (the generated name shows again). No effect for the current
// name; never merges.
class HLProcChModuleOutputChannelOpRename : public HLProcChModuleOutputChannelOp
{
public:
    HLProcChModuleOutputChannelOpRename(HLConfigProcChannel *channel, const QString &newName);
    ~HLProcChModuleOutputChannelOpRename() override;

    QString description() const override;
    bool hasEffect() const override;

protected:
    void execChannel(HLConfigProcChannel *channel, AcqError &err) override;
    void undoChannel(HLConfigProcChannel *channel, AcqError &err) override;

private:
    static void rename(HLConfigProcChannel *channel, const QString &name, AcqError &err);

    QString m_defaultName;
    QString m_oldName;
    QString m_newName;
};

#endif // HLPROCCHMODULEOUTPUTCHANNELOP_H
