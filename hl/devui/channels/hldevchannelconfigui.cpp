/*
 * Links a table row to its device channel by forwarding the channel's signals and running each
 * enable change in a fixed order: checks, the subclass's applyEnabled(), the configuration update,
 * then configChanged. Listeners may delete the row during these steps, so its existence is tested
 * between them.
 */
#include "hl/devui/channels/hldevchannelconfigui.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QPointer>

HLDevChannelConfigUI::HLDevChannelConfigUI(HLConfigDeviceChannel *channel)
    : m_channel(channel)
{
    connect(channel, &HLConfigChannel::enableStateChanged, this, &HLDevChannelConfigUI::enableStateChanged);
    connect(channel, &HLStoredObject::modified, this, &HLDevChannelConfigUI::configChanged);
}

HLDevChannelConfigUI::~HLDevChannelConfigUI() = default;

bool HLDevChannelConfigUI::canEnable() const
{
    return m_channel->isAvailable();
}

HLChannelConfigRangeUI *HLDevChannelConfigUI::rangeUI()
{
    return nullptr;
}

void HLDevChannelConfigUI::update() {}

bool HLDevChannelConfigUI::setEnabled(bool en)
{
    // Compares the channel's stored flag, not the row's isEnabled(), so an unavailable channel
    // still flagged as enabled can be disabled.
    if (en == m_channel->isEnabled())
        return true;
    if (en && !canEnable())
        return false;
    // A page may rebuild its table, this row included, on the change it hears of.
    const QPointer<HLDevChannelConfigUI> self(this);
    applyEnabled(en);
    // The state has been written, hence true, but no member may be touched once the row is gone.
    if (!self)
        return true;
    updateDevConfig();
    if (self)
        emit configChanged();
    return true;
}

HLConfigDevice *HLDevChannelConfigUI::device() const
{
    return m_channel->device();
}

int HLDevChannelConfigUI::channelNum() const
{
    return m_channel->chNumber();
}

bool HLDevChannelConfigUI::isEnabled() const
{
    return m_channel->isAvailable() && m_channel->isEnabled();
}

void HLDevChannelConfigUI::updateDevConfig() const
{
    // A device without a configuration has nothing to update.
    if (const QSharedPointer<Acq::DeviceConfig> &cfg = device()->devConfig())
        cfg->update();
}

void HLDevChannelConfigUI::disableUnavailable()
{
    // isEnabled() also requires availability, so a channel that is itself unavailable keeps its
    // stored flag.
    if (!m_editEnabled || !isEnabled())
        return;
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    const bool inOperation = tracker->isRunning();
    setEnabled(false);
    if (!inOperation)
        tracker->markUnsaved();
}
