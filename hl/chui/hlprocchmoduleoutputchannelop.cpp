/*
 * Renames an output channel as a snapshot edit that keeps no pointer to the channel. The tracker
 * stores the module's address and the channel's configuration key, and saveState and loadState
 * look the channel up again through findPart on each call. loadState takes whichever name the
 * given state holds, so a new name and an earlier one pass the same checks.
 */
#include "hl/chui/hlprocchmoduleoutputchannelop.h"

#include "hl/chui/hlconfiglistops.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/core/hlerrors.h"

namespace {
// Gives null when the module has no channel source, the source has no reference, no channel has
// the key or the channel is of another class; findPart reports each of these as the same not-found
// error.
HLConfigProcChannel *outputChannel(HLConfigProcChModule *module, const QString &key)
{
    HLConfigChannelsSource *source = module->channelsSource();
    HLConfigChannelsRef *ref = source ? source->allChannelsRef() : nullptr;
    return ref ? qobject_cast<HLConfigProcChannel *>(ref->channelByKey(key)) : nullptr;
}
} // namespace

HLProcChModuleOutputChannelOpBgFinishTracker::HLProcChModuleOutputChannelOpBgFinishTracker(
    const HLConfigProcChannel *channel)
    : HLProcChModulePartOpBgFinishTracker(
          channel->module(), channel->configKey(), outputChannel,
          [](HLProcessChannelModuleParamWidget *widget, HLConfigProcChannel *ch) { widget->selectOutputChannel(ch); },
          HLErrors::channelNotFound())
{}

HLProcChModuleOutputChannelOpRename::HLProcChModuleOutputChannelOpRename(HLConfigProcChannel *channel,
                                                                         const QString &newName)
    : HLProcChModuleOutputChannelOp(HLProcChModuleOutputChannelOpBgFinishTracker(channel))
{
    // Compares with the custom name, not the shown one: typing the generated name while the custom
    // name is empty still counts as a change.
    setUnchanged(channel->customName() == newName);
    setTarget(HLListItemName::state(newName));
    // The names are captured by value, as the channel may be renamed or gone when the text is
    // built. From "" to "A" reads as set, "A" to "B" as rename, "A" to "" as reset.
    setDescribe([this, defaultName = channel->defaultName(), oldName = channel->customName(), newName] {
        const QString &module = specTracker().moduleName();
        if (oldName.isEmpty())
            return HLProcChModuleOutputChannelsModel::tr(
                       "Set custom name '%1' for process module '%2' output channel '%3'")
                .arg(newName, module, defaultName);
        if (!newName.isEmpty())
            return HLProcChModuleOutputChannelsModel::tr(
                       "Rename process module '%1' output channel '%2' from '%3' to '%4'")
                .arg(module, defaultName, oldName, newName);
        return HLProcChModuleOutputChannelsModel::tr(
                   "Reset custom name '%1' for process module '%2' output channel '%3'")
            .arg(oldName, module, defaultName);
    });
}

void HLProcChModuleOutputChannelOpRename::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChannel *channel = findPart(target, err))
        state = HLListItemName::state(channel->customName());
}

void HLProcChModuleOutputChannelOpRename::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    HLConfigProcChannel *channel = findPart(target, err);
    const QString name = HLListItemName::ofState(state);
    // Leaving here for an equal name also skips the check against the other channels.
    if (!channel || name == channel->customName())
        return;
    if (!name.isEmpty()) {
        if (const HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(channel->root()))
            channels->renameChannel(name, channel, err);
    }
    // Tested again because renameChannel may have refused the name; the channel then keeps its old
    // one.
    if (err.isSuccess())
        channel->setCustomName(name);
}
