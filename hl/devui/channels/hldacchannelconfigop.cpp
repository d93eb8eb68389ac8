/*
 * Defines the edits of an output channel's initial value and signal. Each pairs a property, which
 * knows how to read and set the value on a channel, with the new value and a text for the user.
 * Signals are handled in their saved JSON form, so an operation doesn't depend on the life of the
 * signal object it was made from.
 */
#include "hl/devui/channels/hldacchannelconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/signals/hlconfigsignal.h"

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
    // One property object serves all operations of this kind. The tolerant comparison keeps a mere
    // rounding difference from counting as another value.
    static const Property p = Property(QStringLiteral("InitValue"), &Dac::initValue, &Dac::setInitAsyncValue)
                                  .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); });
    return p;
}

// --- signal

namespace {
// No signal becomes an empty object, the same form the property's getter gives for a channel that
// saves none.
QJsonObject stored(HLConfigSignal *signal)
{
    QJsonObject json;
    if (signal)
        signal->save(json);
    return json;
}
} // namespace

HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal(HLConfigDeviceOutChannel &channel, HLConfigSignal *signal)
    : HLDevChannelValueOp(channel, storedSignal(), stored(signal),
                          [](const QString &device, const QString &name, const QJsonObject &, const QJsonObject &) {
                              return tr("Change device '%1' channel '%2' signal parameters").arg(device, name);
                          })
{}

const HLEditProperty<HLConfigDeviceOutChannel, QJsonObject> &HLOutChannelConfigOpSetSignal::storedSignal()
{
    static const HLEditProperty<HLConfigDeviceOutChannel, QJsonObject> p(
        QStringLiteral("SyncSignal"),
        [](const HLConfigDeviceOutChannel &channel) {
            QJsonObject json;
            // The getter saves the whole channel and picks out the signal part. The cast is there
            // only to call saveConfig on a const channel, so saving must leave the channel as it
            // was.
            const_cast<HLConfigDeviceOutChannel &>(channel).saveConfig(json);
            // A missing key yields an empty object through toObject.
            return json.value(HLConfigKeys::syncSignal()).toObject();
        },
        [](HLConfigDeviceOutChannel &channel, const QJsonObject &json) {
            AcqError err;
            channel.setSignal(json, err);
        });
    return p;
}
