#include "hl/chui/hlprocchmoduleoutputchannelop.h"

#include "hl/chui/hlconfiglistops.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/core/hlerrors.h"

// HLProcChModuleOutputChannelOpBgFinishTracker

HLProcChModuleOutputChannelOpBgFinishTracker::HLProcChModuleOutputChannelOpBgFinishTracker(
    const HLConfigProcChannel *channel)
    : HLProcChModuleSpecOpBgFinishTracker(channel->module())
    , m_channelKey(channel->configKey())
{}

HLProcChModuleOutputChannelOpBgFinishTracker::~HLProcChModuleOutputChannelOpBgFinishTracker() = default;

HLModificationOpBgFinishTracker *HLProcChModuleOutputChannelOpBgFinishTracker::clone() const
{
    return new HLProcChModuleOutputChannelOpBgFinishTracker(*this);
}

void HLProcChModuleOutputChannelOpBgFinishTracker::showInModuleWidget(HLProcessChannelModuleParamWidget *widget,
                                                                      HLConfigProcChModuleCtl *modules,
                                                                      HLConfigModificationOp *,
                                                                      const HLConfigModificationOpAction &)
{
    AcqError err;
    HLConfigProcChModule *module = findModule(modules, err);
    HLConfigProcChannel *channel = module ? findChannel(module, err) : nullptr;
    if (widget && channel && err.isSuccess())
        widget->selectOutputChannel(channel);
}

HLConfigProcChannel *HLProcChModuleOutputChannelOpBgFinishTracker::findChannel(HLConfigProcChModule *module,
                                                                               AcqError &err) const
{
    HLConfigChannelsSource *source = module ? module->channelsSource() : nullptr;
    HLConfigChannelsRef *ref = source ? source->allChannelsRef() : nullptr;
    auto *channel = ref ? qobject_cast<HLConfigProcChannel *>(ref->channelByKey(m_channelKey)) : nullptr;
    if (!channel)
        err.keepFirst(HLErrors::channelNotFound());
    return channel;
}

// HLProcChModuleOutputChannelOp

HLProcChModuleOutputChannelOp::HLProcChModuleOutputChannelOp(const HLConfigProcChannel *channel)
    : HLProcChModuleSnapshotOp(HLProcChModuleOutputChannelOpBgFinishTracker(channel), Describe())
{}

const HLProcChModuleOutputChannelOpBgFinishTracker &HLProcChModuleOutputChannelOp::channelTracker() const
{
    return static_cast<const HLProcChModuleOutputChannelOpBgFinishTracker &>(specTracker());
}

HLConfigProcChannel *HLProcChModuleOutputChannelOp::findChannel(HLConfig *target, AcqError &err) const
{
    HLConfigProcChModule *module = findModule(target, err);
    HLConfigProcChannel *channel = module ? channelTracker().findChannel(module, err) : nullptr;
    return err.isSuccess() ? channel : nullptr;
}

bool HLProcChModuleOutputChannelOp::sameObject(const HLSnapshotOp &previous) const
{
    return HLProcChModuleSnapshotOp::sameObject(previous) &&
           static_cast<const HLProcChModuleOutputChannelOp &>(previous).channelTracker().channelKey() ==
               channelTracker().channelKey();
}

// HLProcChModuleOutputChannelOpRename

HLProcChModuleOutputChannelOpRename::HLProcChModuleOutputChannelOpRename(HLConfigProcChannel *channel,
                                                                         const QString &newName)
    : HLProcChModuleOutputChannelOp(channel)
{
    setUnchanged(channel->customName() == newName);
    setTarget(HLConfigListOps::nameState(newName));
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
    if (HLConfigProcChannel *channel = findChannel(target, err))
        state = HLConfigListOps::nameState(channel->customName());
}

void HLProcChModuleOutputChannelOpRename::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    HLConfigProcChannel *channel = findChannel(target, err);
    if (!channel)
        return;
    const QString name = HLConfigListOps::stateName(state);
    if (name == channel->customName())
        return;
    if (!name.isEmpty()) {
        if (const HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(channel->root()))
            channels->renameChannel(name, channel, err);
    }
    if (err.isSuccess())
        channel->setCustomName(name);
}
