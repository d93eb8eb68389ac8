/*
 * Changes the sensor output resistance of one ICP channel through a shared property description.
 * The property bundles a getter, a setter and an equality test that work on the device's ICP item;
 * the constructor passes it to the base class with the new value and a function that builds the
 * description. applyDev looks for the ICP item before the base class does its part.
 */
#include "hl/devui/channels/hladcicpchannelconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/core/hlerrors.h"
#include "hl/core/qtranslationswitch.h"

#include <QLocale>

namespace {
Acq::DevAdcICPConfig *icpConfig(const HLConfigDevice *device)
{
    const QSharedPointer<Acq::DeviceConfig> &cfg = device->devConfig();
    return cfg ? cfg->adcICPConfig() : nullptr;
}

// A resistance in the program language's number format, without group separators.
QString ohmsText(double value)
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Six significant digits: 12345.67 reads as 12345.7, with the locale's decimal sign, and
    // 100000 still appears without an exponent.
    return locale.toString(value, 'g', 6);
}
} // namespace

HLAdcICPChannelConfigOpSetSensorROut::HLAdcICPChannelConfigOpSetSensorROut(const HLConfigDeviceChannel &channel,
                                                                           double rOut)
    : HLDevChannelPropertyOp(
          channel, sensorROut(), rOut,
          [](const QString &device, const QString &name, const double &from, const double &to) {
              // One arg() call fills all places in a single pass, so a device name that itself
              // contains "%3" is left as it is.
              return tr("Change device '%1' channel '%2' sensor output resistance from %3 to %4 %5")
                  .arg(device, name, ohmsText(from), ohmsText(to), Acq::Units::Resistance::ohm().symbol());
          },
          true)
{}

const HLAdcICPChannelConfigOpSetSensorROut::Property &HLAdcICPChannelConfigOpSetSensorROut::sensorROut()
{
    // Built on the first call and shared from then on. With the relative limit of 1e-12, 100 and
    // 100.00000000001 count as equal, while 100 and 100.01 do not.
    static const Property p = Property(
                                  QStringLiteral("SensorROut"),
                                  [](const HLConfigDeviceChannel &channel) {
                                      const Acq::DevAdcICPConfig *icp = icpConfig(channel.device());
                                      return icp ? icp->adcICPChSensorROut(channel.chNumber()) : 0.0;
                                  },
                                  [](HLConfigDeviceChannel &channel, const double &rOut) {
                                      if (Acq::DevAdcICPConfig *icp = icpConfig(channel.device()))
                                          icp->adcICPChSetSensorROut(channel.chNumber(), rOut);
                                  })
                                  .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); });
    return p;
}

void HLAdcICPChannelConfigOpSetSensorROut::applyDev(HLConfigDevice *device, AcqError &err)
{
    // Tested first because the setter passes over a missing ICP item in silence, and the operation
    // could then seem to have worked.
    if (!icpConfig(device)) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    HLDevChannelPropertyOp::applyDev(device, err);
}
