#include "hl/devui/channels/hldacchannelconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/core/hlerrors.h"

HLDacChannelConfigOpSetInitAsyncVal::HLDacChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel,
                                                                         double value)
    : HLDevChannelSpecConfigOp(channel)
    , m_new(value)
{
    if (auto *dac = qobject_cast<const HLConfigChannelDac *>(&channel))
        m_old = dac->initValue();
}

QString HLDacChannelConfigOpSetInitAsyncVal::description() const
{
    return tr("Change device '%1' channel '%2' initial asynchronous value").arg(target().name(), channelName());
}

bool HLDacChannelConfigOpSetInitAsyncVal::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLDacChannelConfigOpSetInitAsyncVal::execCh(HLConfigChannel *channel, AcqError &err)
{
    if (auto *dac = qobject_cast<HLConfigChannelDac *>(channel))
        dac->setInitAsyncValue(m_new);
    else
        err.keepFirst(HLErrors::channelNotFound());
}

void HLDacChannelConfigOpSetInitAsyncVal::undoCh(HLConfigChannel *channel, AcqError &err)
{
    if (auto *dac = qobject_cast<HLConfigChannelDac *>(channel))
        dac->setInitAsyncValue(m_old);
    else
        err.keepFirst(HLErrors::channelNotFound());
}

// --- signal

HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal(HLConfigDeviceOutChannel &channel,
                                                             HLConfigSignal *signal)
    : HLDevChannelSpecConfigOp(channel)
{
    QJsonObject stored;
    channel.saveConfig(stored);
    m_before = stored.value(HLConfigKeys::syncSignal()).toObject();
    if (signal)
        signal->save(m_after);
}

QString HLOutChannelConfigOpSetSignal::description() const
{
    return tr("Change device '%1' channel '%2' signal parameters").arg(target().name(), channelName());
}

void HLOutChannelConfigOpSetSignal::execCh(HLConfigChannel *channel, AcqError &err)
{
    apply(channel, m_after, err);
}

void HLOutChannelConfigOpSetSignal::undoCh(HLConfigChannel *channel, AcqError &err)
{
    apply(channel, m_before, err);
}

void HLOutChannelConfigOpSetSignal::apply(HLConfigChannel *channel, const QJsonObject &signal, AcqError &err)
{
    auto *out = qobject_cast<HLConfigDeviceOutChannel *>(channel);
    if (!out) {
        err.keepFirst(HLErrors::channelNotFound());
        return;
    }
    out->setSignal(signal, err);
}
