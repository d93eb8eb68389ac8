#include "hl/chui/hlprocchmoduleoutputchannelop.h"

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
    : HLProcChModuleOutputChannelOp(HLProcChModuleOutputChannelOpBgFinishTracker(channel))
{}

HLProcChModuleOutputChannelOp::HLProcChModuleOutputChannelOp(
    const HLProcChModuleOutputChannelOpBgFinishTracker &tracker)
    : HLProcChModuleSpecOp(tracker)
{}

HLProcChModuleOutputChannelOp::~HLProcChModuleOutputChannelOp() = default;

const HLProcChModuleOutputChannelOpBgFinishTracker &HLProcChModuleOutputChannelOp::channelTracker() const
{
    return static_cast<const HLProcChModuleOutputChannelOpBgFinishTracker &>(specTracker());
}

void HLProcChModuleOutputChannelOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    HLConfigProcChannel *channel = channelTracker().findChannel(module, err);
    if (channel && err.isSuccess())
        execChannel(channel, err);
}

void HLProcChModuleOutputChannelOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    HLConfigProcChannel *channel = channelTracker().findChannel(module, err);
    if (channel && err.isSuccess())
        undoChannel(channel, err);
}

// HLProcChModuleOutputChannelOpRename

HLProcChModuleOutputChannelOpRename::HLProcChModuleOutputChannelOpRename(HLConfigProcChannel *channel,
                                                                         const QString &newName)
    : HLProcChModuleOutputChannelOp(channel)
    , m_defaultName(channel->defaultName())
    , m_oldName(channel->customName())
    , m_newName(newName)
{}

HLProcChModuleOutputChannelOpRename::~HLProcChModuleOutputChannelOpRename() = default;

QString HLProcChModuleOutputChannelOpRename::description() const
{
    const QString &module = specTracker().moduleName();
    if (m_oldName.isEmpty())
        return HLProcChModuleOutputChannelsModel::tr("Set custom name '%1' for process module '%2' output channel '%3'")
            .arg(m_newName, module, m_defaultName);
    if (!m_newName.isEmpty())
        return HLProcChModuleOutputChannelsModel::tr("Rename process module '%1' output channel '%2' from '%3' to '%4'")
            .arg(module, m_defaultName, m_oldName, m_newName);
    return HLProcChModuleOutputChannelsModel::tr("Reset custom name '%1' for process module '%2' output channel '%3'")
        .arg(m_oldName, module, m_defaultName);
}

bool HLProcChModuleOutputChannelOpRename::hasEffect() const
{
    return m_newName != m_oldName;
}

void HLProcChModuleOutputChannelOpRename::execChannel(HLConfigProcChannel *channel, AcqError &err)
{
    rename(channel, m_newName, err);
}

void HLProcChModuleOutputChannelOpRename::undoChannel(HLConfigProcChannel *channel, AcqError &err)
{
    rename(channel, m_oldName, err);
}

void HLProcChModuleOutputChannelOpRename::rename(HLConfigProcChannel *channel, const QString &name, AcqError &err)
{
    if (!name.isEmpty()) {
        if (const HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(channel->root()))
            channels->renameChannel(name, channel, err);
    }
    if (err.isSuccess())
        channel->setCustomName(name);
}
