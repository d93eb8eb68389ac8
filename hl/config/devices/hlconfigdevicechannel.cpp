/*
 * Ties the channels of a device to that device. A source object reports the device's state and
 * names to the channels module, channels keep their kind and number, and data descriptors keep
 * their step. Whether a channel is usable comes from the isAvailable and isEnabled of its kind and
 * is cached, so a change of the device's configuration is passed on just when the combined answer
 * flips. Until a kind calls initUsable the cache is false and nothing follows the configuration.
 */
#include "hl/config/devices/hlconfigdevicechannel.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/hlconfig.h"

HLConfigDeviceChannelSource::HLConfigDeviceChannelSource(HLConfigDevice *device)
    : HLConfigChannelsSource(device->root(), device)
    , m_device(device)
{
    // The device's signals leave again as the source's own notifications, so listeners of the
    // source need not know the device.
    connect(device, &HLConfigDevice::enableStateChanged, this, &HLConfigChannelsSource::notifyEnabledStateChanged);
    connect(device, &HLConfigDevice::customNameChanged, this, &HLConfigChannelsSource::notifyDisplayTextChanged);
}

bool HLConfigDeviceChannelSource::isEnabled() const
{
    return m_device->isEnabled();
}

QString HLConfigDeviceChannelSource::sourceTypeKey()
{
    return QStringLiteral("dev");
}

QString HLConfigDeviceChannelSource::typeKey() const
{
    return sourceTypeKey();
}

QString HLConfigDeviceChannelSource::sourceKey() const
{
    return m_device->instanceKey();
}

QString HLConfigDeviceChannelSource::typeName() const
{
    return m_device->deviceTypeName();
}

QString HLConfigDeviceChannelSource::name() const
{
    return m_device->displayName();
}

HLConfigDeviceChannel::HLConfigDeviceChannel(HLConfigDevice *device, HLDeviceChannelKindId kind, int chNumber)
    // A child of its source: a few siblings, not every object of the root.
    : HLConfigChannel(device->channelSource(), device->channelSource())
    , m_device(device)
    , m_kind(kind)
    , m_chNumber(chNumber)
{}

QString HLConfigDeviceChannel::typeKey() const
{
    return HLDeviceChannelKind::of(m_kind).typeKey;
}

QString HLConfigDeviceChannel::listItemId() const
{
    return QString();
}

QString HLConfigDeviceChannel::idText() const
{
    return typeKey() + chNumberText();
}

QString HLConfigDeviceChannel::fullName() const
{
    return m_device->treeName() + QLatin1String(". ") + defaultName();
}

QList<HLConfigChannel *> HLConfigDeviceChannel::inputChannels() const
{
    return {};
}

QString HLConfigDeviceChannel::chNumberText() const
{
    // Without a root the number counts as one-based. Channel 0 gives "1" in a version 2 document
    // and "0" in a version 1 document.
    const bool oneBased = !root() || root()->version() > 1;
    return QString::number(oneBased ? m_chNumber + 1 : m_chNumber);
}

void HLConfigDeviceChannel::setChannelNumber(int num)
{
    if (num == m_chNumber)
        return;
    m_chNumber = num;
    emit channelNumberChanged(num);
}

void HLConfigDeviceChannel::initUsable()
{
    // Taken before connecting, so the first change is compared with the real state and not with
    // the initial false.
    m_usable = isAvailable() && isEnabled();
    if (Acq::DeviceConfig *cfg = m_device->devConfig().data())
        connect(cfg, &Acq::DeviceConfig::configChanged, this, &HLConfigDeviceChannel::checkEnabled);
}

void HLConfigDeviceChannel::checkEnabled()
{
    const bool usable = isAvailable() && isEnabled();
    if (usable == m_usable)
        return;
    // Stored before the notification, so a listener that leads back here finds nothing left to do.
    m_usable = usable;
    notifyEnableStateChanged();
    setModified();
}

void HLConfigDeviceChannel::onDevChConfigChanged(int ch_num)
{
    if (ch_num < 0 || ch_num == m_chNumber)
        setModified();
}

HLConfigDeviceChannelDataDescr::HLConfigDeviceChannelDataDescr(HLConfigDevice *device, int chNumber, QObject *parent)
    : HLConfigChannelDataDescr(device->root(), parent)
    , m_device(device)
    , m_chNumber(chNumber)
{}

const Acq::Unit &HLConfigDeviceChannelDataDescr::dxUnit() const
{
    return Acq::Units::Time::s();
}

void HLConfigDeviceChannelDataDescr::setChannelNumber(int ch_num)
{
    if (ch_num == m_chNumber)
        return;
    m_chNumber = ch_num;
    emit channelNumberChanged(ch_num);
}

void HLConfigDeviceChannelDataDescr::keepDx(double dx)
{
    // A fuzzily equal step is dropped and the old number stays, so rounding noise does not reach
    // the listeners.
    if (Acq::fuzzyEqual(dx, m_dx))
        return;
    m_dx = dx;
    emit dxChanged(dx);
}
