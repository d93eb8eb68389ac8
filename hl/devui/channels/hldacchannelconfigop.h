#ifndef HLDACCHANNELCONFIGOP_H
#define HLDACCHANNELCONFIGOP_H

#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hldevchannelconfigop.h"

#include <QJsonObject>

class HLConfigDeviceOutChannel;
class HLConfigSignal;

// The initial asynchronous value of a DAC output; the channel keeps it within its value range. Values equal but
// for rounding make no change.
class HLDacChannelConfigOpSetInitAsyncVal : public HLDevChannelPropertyOp<HLConfigChannelDac, double>
{
    Q_DECLARE_TR_FUNCTIONS(HLDacChannelConfigOpSetInitAsyncVal)
public:
    HLDacChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel, double value);

    static const Property &initValue();
};

// The generated signal of an output channel (DAC or digital), its stored JSON: execution makes the channel a new
// signal from it, an empty one leaves it without. The value found is the one the channel stores, so a signal of
// a kind this program cannot load comes back unchanged on undo. No change when both forms are equal.
class HLOutChannelConfigOpSetSignal : public HLDevChannelValueOp<HLConfigDeviceOutChannel, QJsonObject>
{
    Q_DECLARE_TR_FUNCTIONS(HLOutChannelConfigOpSetSignal)
public:
    // signal may be null (no signal); the caller keeps it.
    HLOutChannelConfigOpSetSignal(HLConfigDeviceOutChannel &channel, HLConfigSignal *signal);

    static const HLEditProperty<HLConfigDeviceOutChannel, QJsonObject> &storedSignal();
};

// The signal of a DAC output.
class HLDacChannelConfigOpSetSignal : public HLOutChannelConfigOpSetSignal
{
public:
    using HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal;
};

#endif // HLDACCHANNELCONFIGOP_H
