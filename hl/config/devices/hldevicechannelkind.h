#ifndef HLDEVICECHANNELKIND_H
#define HLDEVICECHANNELKIND_H

#include <QLatin1String>
#include <QList>

#include <utility>

namespace Acq {
class DeviceConfig;
class Unit;
} // namespace Acq
class HLChannelDataType;
class HLConfigDevice;
class HLConfigDeviceChannel;

// The kinds of channel a configured device has, in the order its channels are listed.
enum class HLDeviceChannelKindId { Adc, Dac, DigOut, DigIn, CntrIn, SyncMarks };

// One kind of device channel: a row of the fixed table HLDeviceChannelKind::all(). The getters read the
// device library's configuration; a configuration without the kind's item gives a rate and a range of 0 and no
// unit (unitless). Main thread, like the configuration they read.
struct HLDeviceChannelKind
{
    // How a descriptor keeps its sample step: read when asked, or kept and signalled when the configuration
    // changes (the whole configuration, or the sync mark reception frequency alone).
    enum class Step { Live, OnConfigChange, OnRecvFreqChange };

    HLDeviceChannelKindId id;
    // The device's list of these channels under "Channels"; legacyListKey: the top-level list of documents
    // written before "Channels", or null.
    const QLatin1String &(*listKey)();
    const QLatin1String &(*legacyListKey)();
    // The channel's type key (the first part of its id text).
    QLatin1String typeKey;
    const HLChannelDataType &(*dataType)();
    // The value range of channel ch: minimum, maximum.
    std::pair<double, double> (*range)(const Acq::DeviceConfig &cfg, int ch);
    const Acq::Unit &(*unit)(const Acq::DeviceConfig &cfg, int ch);
    // The frequency the sample step is the inverse of.
    double (*rate)(const Acq::DeviceConfig &cfg);
    Step step;
    // The member naming the channel an item of the stored list belongs to, for kinds whose items are matched by
    // it (HLConfigDeviceChannel::listItemId()) rather than by position; null for the others.
    const QLatin1String &(*itemIdKey)();
    // The number of channels of the kind and channel number i of it (owned by the device's channel source).
    int (*count)(const HLConfigDevice &device);
    HLConfigDeviceChannel *(*create)(HLConfigDevice *device, int i);

    static const HLDeviceChannelKind &of(HLDeviceChannelKindId id);
    // Every kind, in HLDeviceChannelKindId order.
    static const QList<HLDeviceChannelKind> &all();
};

#endif // HLDEVICECHANNELKIND_H
