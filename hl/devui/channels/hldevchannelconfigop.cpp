#include "hl/devui/channels/hldevchannelconfigop.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

HLDevChannelConfigOp::HLDevChannelConfigOp(const HLConfigDeviceChannel &channel)
    : HLDeviceConfigOpDevspec(*channel.device())
    , m_channelNum(channel.chNumber())
    , m_channelKey(channel.configKey())
    , m_channelName(channel.displayName())
{}

void HLDevChannelConfigOp::updateWidget(HLDeviceConfigWidget *widget)
{
    HLDeviceConfigOpDevspec::updateWidget(widget);
    widget->showChannel(m_channelKey);
}

// --- channel operations proper

HLDevChannelSpecConfigOp::HLDevChannelSpecConfigOp(const HLConfigDeviceChannel &channel)
    : HLDevChannelConfigOp(channel)
{}

HLConfigChannel *HLDevChannelSpecConfigOp::findChannel(HLConfigDevice *device, AcqError &err) const
{
    HLConfigChannel *channel = device->findChannel(channelKey());
    if (!channel)
        err.keepFirst(HLErrors::channelNotFound());
    return channel;
}

void HLDevChannelSpecConfigOp::execDev(HLConfigDevice *device, AcqError &err)
{
    if (HLConfigChannel *channel = findChannel(device, err))
        execCh(channel, err);
}

void HLDevChannelSpecConfigOp::undoDev(HLConfigDevice *device, AcqError &err)
{
    if (HLConfigChannel *channel = findChannel(device, err))
        undoCh(channel, err);
}

void HLDevChannelSpecConfigOp::redoDev(HLConfigDevice *device, AcqError &err)
{
    if (HLConfigChannel *channel = findChannel(device, err))
        redoCh(channel, err);
}

void HLDevChannelSpecConfigOp::redoCh(HLConfigChannel *channel, AcqError &err)
{
    execCh(channel, err);
}

// --- full-restore operations

HLDevChannelOpFullRestore::HLDevChannelOpFullRestore(HLDevChannelConfigUI *row)
    : HLDeviceConfigOpDevspecFullRestore(*row->device())
    , m_row(row)
    , m_channelKey(row->channel()->configKey())
    , m_channelName(row->channel()->displayName())
{}

bool HLDevChannelOpFullRestore::hasEffect() const
{
    return !m_executed || deviceChanged();
}

void HLDevChannelOpFullRestore::applyDev(HLConfigDevice *, AcqError &err)
{
    HLDevChannelConfigUI *row = m_row;
    m_row = nullptr;
    m_executed = true;
    if (row)
        applyToChannelUI(row, err);
}

void HLDevChannelOpFullRestore::updateWidget(HLDeviceConfigWidget *widget)
{
    HLDeviceConfigOpDevspecFullRestore::updateWidget(widget);
    widget->showChannel(m_channelKey);
}

HLDevChannelOpEnable::HLDevChannelOpEnable(HLDevChannelConfigUI *row, bool en)
    : HLDevChannelOpFullRestore(row)
    , m_enable(en)
{}

QString HLDevChannelOpEnable::description() const
{
    return tr("%1 device '%2' channel '%3'")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_enable), target().name(), channelName());
}

void HLDevChannelOpEnable::applyToChannelUI(HLDevChannelConfigUI *row, AcqError &)
{
    row->setEnabled(m_enable);
}

HLDevChannelOpSetRange::HLDevChannelOpSetRange(HLDevChannelConfigUI *row, int rangeId)
    : HLDevChannelOpFullRestore(row)
    , m_rangeId(rangeId)
{}

QString HLDevChannelOpSetRange::description() const
{
    return tr("Change device '%1' channel '%2' range").arg(target().name(), channelName());
}

void HLDevChannelOpSetRange::applyToChannelUI(HLDevChannelConfigUI *row, AcqError &)
{
    if (HLChannelConfigRangeUI *ranges = row->rangeUI())
        ranges->setRange(m_rangeId);
}

// --- rename

HLDevChannelOpRename::HLDevChannelOpRename(const HLConfigDeviceChannel &channel, const QString &text)
    : HLDevChannelSpecConfigOp(channel)
    , m_oldName(channel.customName())
    , m_newName(text.trimmed())
    , m_defaultName(channel.defaultName())
{}

QString HLDevChannelOpRename::description() const
{
    if (m_oldName.isEmpty())
        return tr("Set custom name '%1' for device '%2' channel '%3'").arg(m_newName, target().name(), m_defaultName);
    if (m_newName.isEmpty())
        return tr("Reset custom name '%1' for device '%2' channel '%3'").arg(m_oldName, target().name(), m_defaultName);
    return tr("Rename device '%1' channel '%2' from '%3' to '%4'")
        .arg(target().name(), m_defaultName, m_oldName, m_newName);
}

void HLDevChannelOpRename::execCh(HLConfigChannel *channel, AcqError &err)
{
    rename(channel, m_newName, err);
}

void HLDevChannelOpRename::undoCh(HLConfigChannel *channel, AcqError &err)
{
    rename(channel, m_oldName, err);
}

void HLDevChannelOpRename::rename(HLConfigChannel *channel, const QString &name, AcqError &err) const
{
    if (name == channel->customName())
        return;
    if (!name.isEmpty()) {
        AcqError dup = AcqError::success();
        if (HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(channel->root()))
            channels->renameChannel(name, channel, dup);
        err.keepFirst(dup);
    }
    if (err.isSuccess())
        channel->setCustomName(name);
}
