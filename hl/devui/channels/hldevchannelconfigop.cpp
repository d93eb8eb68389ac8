/*
 * Carries out edits of device channels in three ways. Typed operations look up the device and then
 * the channel on each run, so they hold no pointer that a reload could invalidate. Full-restore
 * operations make the change through the table row and leave undo to the device snapshot. Renaming
 * finds the channel by key and asks the configuration's channel registry before it sets the name.
 */
#include "hl/devui/channels/hldevchannelconfigop.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

HLDevChannelSpecConfigOp::HLDevChannelSpecConfigOp(const HLConfigDeviceChannel &channel)
    : HLDeviceConfigOp(*channel.device())
    , m_channelKey(channel.configKey())
    , m_channelName(channel.displayName())
{}

HLConfigChannel *HLDevChannelSpecConfigOp::findChannel(HLConfig *target, AcqError &err) const
{
    // The parameter hides the member function target(), hence this->: the member refers to the
    // device, the parameter is the configuration searched for it. Without a device the channel
    // lookup is skipped.
    HLConfigDevice *device = this->target().findConfigDevice(target, err);
    return device ? hlDevChannelOf<HLConfigChannel>(*device, m_channelKey, err) : nullptr;
}

void HLDevChannelSpecConfigOp::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigChannel *channel = findChannel(target, err))
        execCh(channel, err);
}

void HLDevChannelSpecConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigChannel *channel = findChannel(target, err))
        undoCh(channel, err);
}

void HLDevChannelSpecConfigOp::redo(HLConfig *target, AcqError &err)
{
    if (HLConfigChannel *channel = findChannel(target, err))
        redoCh(channel, err);
}

void HLDevChannelSpecConfigOp::redoCh(HLConfigChannel *channel, AcqError &err)
{
    // Suits an execCh that can simply be repeated; a subclass whose first run creates state to be
    // reused must override this.
    execCh(channel, err);
}

void HLDevChannelSpecConfigOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &, AcqError &)
{
    // The device comes first because the channel is shown inside the widget this returns; with no
    // widget nothing more happens.
    if (HLDeviceConfigWidget *widget = HLDeviceSnapshotOp::showDevice(target, this->target()))
        widget->showChannel(m_channelKey);
}

// --- full-restore operations

HLDevChannelOpFullRestore::HLDevChannelOpFullRestore(HLDevChannelConfigUI *row, Text text, Apply apply)
    : HLDeviceSnapshotOp(*row->device(), Describe(), HLEditFocusKey{QString(), row->channel()->configKey(), QString()})
    , m_row(row)
    , m_apply(std::move(apply))
{
    // The channel's name is copied now, so the description never touches the row, which may be
    // gone when the text is asked for. The device's name is read at each call instead.
    setDescribe([this, text, name = row->channel()->displayName()] { return text(target().name(), name); });
    setRefreshOnLoad(true);
}

void HLDevChannelOpFullRestore::applyDev(HLConfigDevice *, AcqError &err)
{
    // The device argument is unused because the row acts on its own channel. m_row is a plain
    // pointer, so the row must still exist when this runs.
    applyToChannelUI(m_row, err);
}

void HLDevChannelOpFullRestore::applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err)
{
    if (m_apply)
        m_apply(row, err);
}

// The result of setEnabled is dropped: a refusal leaves the device unchanged and is not reported
// as an error.
HLDevChannelOpEnable::HLDevChannelOpEnable(HLDevChannelConfigUI *row, bool en)
    : HLDevChannelOpFullRestore(
          row,
          [en](const QString &device, const QString &channel) {
              return tr("%1 device '%2' channel '%3'")
                  .arg(HLConfigModificationOpsTextHelpers::enableText(en), device, channel);
          },
          [en](HLDevChannelConfigUI *ui, AcqError &) { ui->setEnabled(en); })
{}

HLDevChannelOpSetRange::HLDevChannelOpSetRange(HLDevChannelConfigUI *row, int rangeId)
    : HLDevChannelOpFullRestore(
          row,
          [](const QString &device, const QString &channel) {
              return tr("Change device '%1' channel '%2' range").arg(device, channel);
          },
          [rangeId](HLDevChannelConfigUI *ui, AcqError &) {
              // A row without a range list makes this do nothing.
              if (HLChannelConfigRangeUI *ranges = ui->rangeUI())
                  ranges->setRange(rangeId);
          })
{}

// --- rename

HLDevChannelOpRename::HLDevChannelOpRename(const HLConfigDeviceChannel &channel, const QString &text)
    : HLDevChannelValueOp(channel, customName(), text.trimmed(), nullptr)
{
    // The old name is captured before the edit, since the channel carries the new one afterwards.
    // Empty to 'Pump' gives the first text, 'Pump' to empty the second, 'Pump' to 'Valve' the
    // third.
    setDescribe([this, from = channel.customName(), to = text.trimmed(), def = channel.defaultName()] {
        if (from.isEmpty())
            return tr("Set custom name '%1' for device '%2' channel '%3'").arg(to, target().name(), def);
        if (to.isEmpty())
            return tr("Reset custom name '%1' for device '%2' channel '%3'").arg(from, target().name(), def);
        return tr("Rename device '%1' channel '%2' from '%3' to '%4'").arg(target().name(), def, from, to);
    });
}

const HLEditProperty<HLConfigChannel, QString> &HLDevChannelOpRename::customName()
{
    static const HLEditProperty<HLConfigChannel, QString> p(QStringLiteral("CustomName"), &HLConfigChannel::customName,
                                                            &HLConfigChannel::setCustomName);
    return p;
}

void HLDevChannelOpRename::apply(HLConfig *target, AcqError &err)
{
    HLConfigChannel *channel = find(target, err);
    // An unchanged name returns before the registry is asked, so it cannot be refused as a
    // duplicate of itself.
    if (!channel || value() == channel->customName())
        return;
    if (HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(channel->root()))
        channels->renameChannel(value(), channel, err);
    // A name refused by the registry leaves the channel's name as it is. Without a registry the
    // name is set unchecked, provided err holds no earlier failure.
    if (err.isSuccess())
        channel->setCustomName(value());
}
