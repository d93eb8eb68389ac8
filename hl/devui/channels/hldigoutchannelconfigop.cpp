/*
 * Defines how the two asynchronous settings of a digital output are edited. The initial level is a
 * plain property operation built from a getter and a setter. The source is edited through a host
 * that supplies functions to find the input again, to show its channel, to name the edit and to
 * key it. Those functions look up device and channel afresh in the configuration they are given.
 */
#include "hl/devui/channels/hldigoutchannelconfigop.h"

#include "acq/devices/acqdeviceref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/hldevicesnapshotop.h"

#include <QCoreApplication>

HLDigOutChannelConfigOpSetInitAsyncVal::HLDigOutChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel,
                                                                               bool level)
    : HLDevChannelPropertyOp(
          channel, initLevel(), level, [](const QString &device, const QString &name, const bool &, const bool &) {
              return tr("Change device '%1' channel '%2' initial asynchronous value").arg(device, name);
          })
{}

const HLDigOutChannelConfigOpSetInitAsyncVal::Property &HLDigOutChannelConfigOpSetInitAsyncVal::initLevel()
{
    using DigOut = HLConfigChannelDigOut;
    // Built once, at the first call, and shared by all operations of this kind, which is why a
    // reference can be returned.
    static const Property p = Property(QStringLiteral("InitValue"), &DigOut::initValue, &DigOut::setInitAsyncValue);
    return p;
}

// --- asynchronous output source

HLDigOutChannelConfigOpExecChAsyncInRef::HLDigOutChannelConfigOpExecChAsyncInRef(HLConfigChannelDigOut *channel)
    : m_channel(channel)
{}

HLDigOutChannelConfigOpExecChAsyncInRef::FindValue HLDigOutChannelConfigOpExecChAsyncInRef::valueFinder() const
{
    // The device target and the key are captured by value, so the returned function does not
    // depend on this host or its channel staying alive.
    return [device = HLDeviceOpTarget(*m_channel->device()),
            key = m_channel->configKey()](HLConfig *root, AcqError &err) -> HLConfigInput * {
        HLConfigDevice *found = device.findConfigDevice(root, err);
        auto *dout = found ? hlDevChannelOf<HLConfigChannelDigOut>(*found, key, err) : nullptr;
        HLConfigInput *input = dout ? dout->asyncInput() : nullptr;
        // Set only when the channel was found but has no input; a failed device or channel lookup
        // has been given err already, and keepFirst is meant for the first error.
        if (dout && !input)
            err.keepFirst(HLErrors::channelNotFound());
        return input;
    };
}

HLDigOutChannelConfigOpExecChAsyncInRef::FindEditor HLDigOutChannelConfigOpExecChAsyncInRef::editorFinder() const
{
    return [device = HLDeviceOpTarget(*m_channel->device()),
            key = m_channel->configKey()](HLConfig *root, const HLConfigModificationOpAction &) -> QWidget * {
        if (HLDeviceConfigWidget *widget = HLDeviceSnapshotOp::showDevice(root, device))
            widget->showChannel(key);
        // Bringing the channel into view is all that is done here; no editor widget is handed
        // back.
        return nullptr;
    };
}

QString HLDigOutChannelConfigOpExecChAsyncInRef::valueName() const
{
    // Context and source text together form the translation key, so altering either one loses the
    // existing translations.
    return QCoreApplication::translate("HLDigOutChannelConfigOpChAsyncInRef",
                                       "device '%1' channel '%2' asyncronous output source")
        .arg(HLDeviceOpTarget(*m_channel->device()).name(), m_channel->displayName());
}

HLEditFocusKey HLDigOutChannelConfigOpExecChAsyncInRef::focusKey() const
{
    return HLEditFocusKey{HLDeviceOpTarget(*m_channel->device()).ref().key(), m_channel->configKey(),
                          QStringLiteral("dev_ch_dout_asyncsrc")};
}
