/*
 * Shows and edits the sensor output resistance in a table cell. The value and the cell's state
 * come from the device's ICP item, fetched anew through the row; without one the cell does not
 * apply, is read-only and has the value 0. A new value is not written here but goes to the
 * modification tracker as an operation.
 */
#include "hl/devui/channels/hladcicpchannelconfigparam.h"

#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/devui/channels/hladcicpchannelconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

namespace {

Acq::DevAdcICPConfig *icpOf(HLDevChannelConfigUI *row)
{
    const Acq::DeviceConfig *cfg = row->device()->devConfig().data();
    return cfg ? cfg->adcICPConfig() : nullptr;
}

} // namespace

QString HLAdcICPChannelConfigParamSensorROut::name() const
{
    return tr("Sensor Rout");
}

QString HLAdcICPChannelConfigParamSensorROut::headerToolTip() const
{
    return tr("Sensor output resistance");
}

bool HLAdcICPChannelConfigParamSensorROut::isApplicable(HLDevChannelConfigUI *row) const
{
    // The ICP item is asked by number alone, so the kind comes first; a channel of another kind
    // with the same number would otherwise get the ADC channel's answer.
    if (row->channel()->kind() != HLDeviceChannelKindId::Adc)
        return false;
    const Acq::DevAdcICPConfig *icp = icpOf(row);
    return icp && icp->adcICPChICPSupport(row->channelNum());
}

bool HLAdcICPChannelConfigParamSensorROut::isReadOnly(HLDevChannelConfigUI *row) const
{
    const Acq::DevAdcICPConfig *icp = icpOf(row);
    // The null test must stay ahead of the updater query, which goes through the item.
    return !row->canEnable() || !icp || icp->adcICPChSensorROutUpdater(row->channelNum());
}

// Only the display text is blanked; other roles still reach the base class. Written as !(x > 0),
// the test also catches NaN: 0 gives an empty cell, 50 is formatted by the base.
QVariant HLAdcICPChannelConfigParamSensorROut::value(HLDevChannelConfigUI *row, int role) const
{
    // No resistance typed in yet: the cell stays empty, ready for one.
    if (role == Qt::DisplayRole && !(doubleValue(row) > 0))
        return QString();
    return TableParameterDouble::value(row, role);
}

double HLAdcICPChannelConfigParamSensorROut::doubleValue(HLDevChannelConfigUI *row) const
{
    const Acq::DevAdcICPConfig *icp = icpOf(row);
    return icp ? icp->adcICPChSensorROut(row->channelNum()) : 0.0;
}

bool HLAdcICPChannelConfigParamSensorROut::setDoubleValue(HLDevChannelConfigUI *row, double value)
{
    return HLConfigModificationTracker::instance()->execute(
        new HLAdcICPChannelConfigOpSetSensorROut(*row->channel(), value));
}

QString HLAdcICPChannelConfigParamSensorROut::suffix(HLDevChannelConfigUI *) const
{
    // The space belongs to the suffix and keeps number and unit apart.
    return QLatin1Char(' ') + Acq::Units::Resistance::ohm().symbol();
}
