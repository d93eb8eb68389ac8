#include "hl/devui/channels/hldacchannelconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/core/hlerrors.h"

HLDacChannelConfigOpSetInitAsyncVal::HLDacChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel,
                                                                         double value)
    : HLDevChannelPropertyOp(
          channel, initValue(), value, [](const QString &device, const QString &name, const double &, const double &) {
              return tr("Change device '%1' channel '%2' initial asynchronous value").arg(device, name);
          })
{}

const HLDacChannelConfigOpSetInitAsyncVal::Property &HLDacChannelConfigOpSetInitAsyncVal::initValue()
{
    using Dac = HLConfigChannelDac;
    static const Property p = Property(QStringLiteral("InitValue"), &Dac::initValue, &Dac::setInitAsyncValue)
                                  .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); });
    return p;
}

// --- signal

HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal(HLConfigDeviceOutChannel &channel, HLConfigSignal *signal)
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
