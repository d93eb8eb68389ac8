#include "hl/devui/channels/hladcicpchannelconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"

namespace {
Acq::DevAdcICPConfig *icpConfig(const HLConfigDevice *device)
{
    const QSharedPointer<Acq::DeviceConfig> &cfg = device->devConfig();
    return cfg ? cfg->adcICPConfig() : nullptr;
}
} // namespace

HLAdcICPChannelConfigOpSetSensorROut::HLAdcICPChannelConfigOpSetSensorROut(const HLConfigDeviceChannel &channel,
                                                                           double rOut)
    : HLDevChannelSpecConfigOp(channel)
    , m_new(rOut)
{
    if (Acq::DevAdcICPConfig *icp = icpConfig(channel.device()))
        m_old = icp->adcICPChSensorROut(channel.chNumber());
}

QString HLAdcICPChannelConfigOpSetSensorROut::description() const
{
    return tr("Change device '%1' channel '%2' sensor output resistance from %3 to %4 %5")
        .arg(target().name(), channelName(), HLChannelConfigRangeUI::numberText(m_old),
             HLChannelConfigRangeUI::numberText(m_new), Acq::Units::Resistance::ohm().symbol());
}

bool HLAdcICPChannelConfigOpSetSensorROut::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLAdcICPChannelConfigOpSetSensorROut::execCh(HLConfigChannel *channel, AcqError &err)
{
    apply(channel, m_new, err);
}

void HLAdcICPChannelConfigOpSetSensorROut::undoCh(HLConfigChannel *channel, AcqError &err)
{
    apply(channel, m_old, err);
}

void HLAdcICPChannelConfigOpSetSensorROut::apply(HLConfigChannel *channel, double rOut, AcqError &err) const
{
    auto *devChannel = qobject_cast<HLConfigDeviceChannel *>(channel);
    Acq::DevAdcICPConfig *icp = devChannel ? icpConfig(devChannel->device()) : nullptr;
    if (!icp) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    icp->adcICPChSetSensorROut(channelNum(), rOut);
    devChannel->device()->devConfig()->update();
}
