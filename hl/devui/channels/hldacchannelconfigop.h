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

// The generated signal of an output channel (DAC or digital), kept as stored JSON before and after: execution
// makes the channel a new signal from it, an empty one leaves it without. The "before" form is the one the channel
// stores, so a signal of a kind this program cannot load comes back unchanged on undo. No change when both forms
// are equal.
class HLOutChannelConfigOpSetSignal : public HLDevChannelSpecConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLOutChannelConfigOpSetSignal)
public:
    // signal may be null (no signal); the caller keeps it.
    HLOutChannelConfigOpSetSignal(HLConfigDeviceOutChannel &channel, HLConfigSignal *signal);

    QString description() const override;
    bool hasEffect() const override { return m_before != m_after; }

    const QJsonObject &signalBefore() const { return m_before; }
    const QJsonObject &signalAfter() const { return m_after; }

protected:
    void execCh(HLConfigChannel *channel, AcqError &err) override;
    void undoCh(HLConfigChannel *channel, AcqError &err) override;

private:
    static void apply(HLConfigChannel *channel, const QJsonObject &signal, AcqError &err);

    QJsonObject m_before;
    QJsonObject m_after;
};

// The signal of a DAC output.
class HLDacChannelConfigOpSetSignal : public HLOutChannelConfigOpSetSignal
{
public:
    using HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal;
};

#endif // HLDACCHANNELCONFIGOP_H
