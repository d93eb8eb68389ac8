#ifndef HLPROCCHMODULEOUTPUTCHANNELOP_H
#define HLPROCCHMODULEOUTPUTCHANNELOP_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/proc/hlconfigproccalcparam.h"

// The address of one output channel of a module: the module's, plus the channel's configuration key ("Specified
// channel not found in configuration" when the module has none with it). After an undo or a redo it also selects the
// channel in the module's editor.
class HLProcChModuleOutputChannelOpBgFinishTracker final
    : public HLProcChModulePartOpBgFinishTracker<HLConfigProcChannel>
{
public:
    explicit HLProcChModuleOutputChannelOpBgFinishTracker(const HLConfigProcChannel *channel);
};

// Base of the snapshot edits of one output channel of a module.
using HLProcChModuleOutputChannelOp = HLProcChModulePartSnapshotOp<HLConfigProcChannel>;

// Sets, changes or clears the custom name of an output channel. A name another channel of the configuration has
// is refused; an empty name clears the custom name (the generated name shows again). No effect for the current
// name; never merges.
class HLProcChModuleOutputChannelOpRename final : public HLProcChModuleOutputChannelOp
{
public:
    HLProcChModuleOutputChannelOpRename(HLConfigProcChannel *channel, const QString &newName);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
};

#endif // HLPROCCHMODULEOUTPUTCHANNELOP_H
