/*
 * Builds the undoable edits of the MBX610's ADC page and of its channel rows. Page-wide settings
 * are property objects that pair a getter and a setter with a description; the op types in the
 * header join each one to a place that finds the configuration object in a device. Channel edits
 * instead carry two callables, one that describes the change and one that applies it to a row.
 * Timing and channel descriptions are translated when they are asked for, so what their callables
 * refer to must still exist then.
 */
#include "hl/devui/mbxmezz/mbx610configadcop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"

#include <QLocale>

using Adc = Acq::MBX610AdcConfig;
using Cntr = Acq::MBX610CntrConfig;

namespace {

// Must equal the literal in the QT_TRANSLATE_NOOP calls below: lupdate collects the texts under
// that literal, while the lookup at run time uses this constant.
const char context[] = "MBX610ConfigAdcPage";

QString number(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// A timing value: read as the configuration made it, written as requested.
HLEditProperty<Adc, double> timingProperty(const char *key, double (Adc::*get)() const, void (Adc::*set)(double),
                                           const char *text, const Acq::Unit &unit)
{
    return HLEditProperty<Adc, double>(QLatin1String(key), get, set)
        .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); })
        .withText([text, &unit](const QString &name, const double &, const double &to) {
            // The three-string arg() fills all places in one pass, so a '%2' inside a device name
            // is left alone. The unit is held by reference and must outlive the property.
            return QCoreApplication::translate(context, text).arg(name, number(to), unit.symbol());
        });
}

} // namespace

Cntr *MBX610ConfigAdcOp::cntrOf(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    // Null without a configuration, or when the input counter configuration is of another class,
    // so callers have to check.
    return config ? qobject_cast<Cntr *>(config->inCntrConfig()) : nullptr;
}

HLDeviceEditPlace<Cntr> MBX610ConfigAdcOp::cntrPlace()
{
    // Counter reception is stored in the counter configuration, so its edit needs this place
    // instead of the inherited place() that serves the ADC properties.
    return {&cntrOf, HLDeviceConfigPageIds::adc(), true, false, nullptr};
}

const HLEditProperty<Cntr, bool> &MBX610ConfigAdcOp::counterChs()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later edits.
    static const HLEditProperty<Cntr, bool> p =
        HLEditProperty<Cntr, bool>(QStringLiteral("counterChsEnable"), &Cntr::cntrRecvEnabled,
                                   &Cntr::setCntrRecvEnabled)
            .withSwitchText(context,
                            QT_TRANSLATE_NOOP("MBX610ConfigAdcPage", "%1 counter input channels for device '%2'"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX610ConfigAdcOp::customFs()
{
    // In the switch texts the device is %2, in the timing texts it is %1; translations have to
    // keep these numbers.
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("customFsEnable"), &Adc::customFsEnabled,
                                  &Adc::adcSetCustomFsParEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX610ConfigAdcPage",
                                                       "%1 custom sampling frequency parametrs for device '%2'"));
    return p;
}

const HLEditProperty<Adc, double> &MBX610ConfigAdcOp::fs()
{
    static const HLEditProperty<Adc, double> p =
        timingProperty("fs", &Adc::effFs, &Adc::adcSetFs,
                       QT_TRANSLATE_NOOP("MBX610ConfigAdcPage", "Change device '%1' sampling frequency to %2 %3"),
                       Acq::Units::Frequency::Hz());
    return p;
}

const HLEditProperty<Adc, double> &MBX610ConfigAdcOp::baseTime()
{
    // Also serves a value typed as Fbase, which the page turns into a period first: 50 Hz arrives
    // here as 20 ms.
    static const HLEditProperty<Adc, double> p = timingProperty(
        "tbase", &Adc::effBaseTime, &Adc::adcSetBaseTime,
        QT_TRANSLATE_NOOP("MBX610ConfigAdcPage", "Change device '%1' counters measurement period to %2 %3"),
        Acq::Units::Time::ms());
    return p;
}

const HLEditProperty<Adc, double> &MBX610ConfigAdcOp::acqTime()
{
    static const HLEditProperty<Adc, double> p = timingProperty(
        "tacq", &Adc::effAcqTime, &Adc::adcSetAcqTime,
        QT_TRANSLATE_NOOP("MBX610ConfigAdcPage", "Change device '%1' frequency calculation period  to %2 %3"),
        Acq::Units::Time::ms());
    return p;
}

// --- channel edits

HLDevChannelOpFullRestore::Text MBX610ConfigOpSetCh::thresholdText(const char *source, double value)
{
    // The source is kept as a bare pointer, so it must be a string literal; the value is copied.
    return [source, value](const QString &device, const QString &channel) {
        return QCoreApplication::translate("MBX610ChannelUI", source)
            .arg(device, channel, number(value), Acq::Units::Voltage::V().symbol());
    };
}

HLDevChannelOpFullRestore::Text MBX610ConfigOpSetCh::entryText(const char *source, const QString &entry)
{
    // The entry's name is fixed when the edit is made, while the sentence around it is translated
    // at each call.
    return [source, entry](const QString &device, const QString &channel) {
        return QCoreApplication::translate("MBX610ChannelUI", source).arg(device, channel, entry);
    };
}

// The mode is captured by reference and read whenever the edit is applied, so it must outlive the
// edit; its display name is copied at once.
MBX610ConfigOpSetChEdgeMode::MBX610ConfigOpSetChEdgeMode(MBX610ChannelUI *row, const MBX610EdgeMode &mode)
    : MBX610ConfigOpSetCh(
          row,
          entryText(QT_TRANSLATE_NOOP("MBX610ChannelUI", "Change device '%1' channel '%2' edge mode to '%3'"),
                    mode.displayName()),
          [&mode](MBX610ChannelUI *r) {
              r->setEdgeMode(mode);
              return true;
          })
{}

// The range has to outlive the edit, as the mode does above.
MBX610ConfigOpSetChThresholdRange::MBX610ConfigOpSetChThresholdRange(MBX610ChannelUI *row,
                                                                     const MBX610ThresholdRange &range)
    : MBX610ConfigOpSetCh(
          row,
          entryText(QT_TRANSLATE_NOOP("MBX610ChannelUI", "Change device '%1' channel '%2' threshold range to %3"),
                    range.displayName()),
          [&range](MBX610ChannelUI *r) {
              r->setThresholdRange(range);
              return true;
          })
{}

MBX610ConfigOpSetChThresholdHigh::MBX610ConfigOpSetChThresholdHigh(MBX610ChannelUI *row, double value)
    : MBX610ConfigOpSetCh(
          row,
          thresholdText(
              QT_TRANSLATE_NOOP("MBX610ChannelUI", "Change device '%1' channel '%2' high threshold value to %3 %4"),
              value),
          [value](MBX610ChannelUI *r) {
              // Works on the row handed in at the call, not on the constructor's row, which the
              // action does not capture.
              r->setThresholdHigh(value);
              return true;
          })
{}

MBX610ConfigOpSetChThresholdLow::MBX610ConfigOpSetChThresholdLow(MBX610ChannelUI *row, double value)
    : MBX610ConfigOpSetCh(
          row,
          thresholdText(
              QT_TRANSLATE_NOOP("MBX610ChannelUI", "Change device '%1' channel '%2' low threshold value to %3 %4"),
              value),
          [value](MBX610ChannelUI *r) {
              // The row gets the value in full precision; only the description rounds it.
              r->setThresholdLow(value);
              return true;
          })
{}
