/*
 * Defines the properties that the MBX395 page's undoable operations read and write. Each accessor
 * builds its property on the first call and returns the same object from then on; the operation
 * types take the accessors themselves as template arguments. A property joins a key, a getter, a
 * setter and a description text, and some add more: a tolerant comparison, a pair of values
 * handled as one, or several measurements behind one switch.
 */
#include "hl/devui/mbx395/mbx395configadcop.h"

#include <QCoreApplication>

#include <cmath>
#include <initializer_list>

using Adc = Acq::MBX395AdcConfig;

namespace {

// Has to stay equal to the literal in the QT_TRANSLATE_NOOP calls. lupdate collects texts from
// literals in the source, so this constant can't be used there, and a mismatch would leave the
// descriptions untranslated.
const char context[] = "MBX395ConfigAdcPage";

HLEditProperty<Adc, bool> switchProperty(const char *key, bool (Adc::*get)() const, void (Adc::*set)(bool),
                                         const char *text)
{
    return HLEditProperty<Adc, bool>(QLatin1String(key), get, set).withSwitchText(context, text);
}

HLEditProperty<Adc, bool> bgProperty(const char *key, std::initializer_list<Adc::BgMeas> list)
{
    // Copied into a vector because the array behind an initializer_list ends with the caller's
    // expression, while the lambdas live as long as the static property. Each lambda captures its
    // own copy.
    const QVector<Adc::BgMeas> meas(list);
    return HLEditProperty<Adc, bool>(
               QLatin1String(key),
               [meas](const Adc &adc) {
                   // One measurement that is off makes the whole switch read as off. With
                   // BgRefCorr on and BgShortCheck off, bgUrefCorr is false, and setting it to
                   // true switches both on.
                   for (Adc::BgMeas m : meas) {
                       if (!adc.bgMeasEnabled(m))
                           return false;
                   }
                   return true;
               },
               [meas](Adc &adc, const bool &on) {
                   for (Adc::BgMeas m : meas)
                       adc.setBgMeasEnabled(m, on);
               })
        .withSwitchText(context,
                        QT_TRANSLATE_NOOP("MBX395ConfigAdcPage", "%1 some background measurements for device '%2'"));
}

// The tolerance grows with the values: 25 and 25.00000000001 differ by 1e-11, under the 2.5e-11
// allowed at that size, and count as the same, while 25 and 25.001 do not. Two values that are
// both within 1e-12 of zero are the same whatever their ratio, which a purely relative test would
// deny.
bool sameCurrent(double a, double b)
{
    const double scale = std::max(std::fabs(a), std::fabs(b));
    return scale <= 1e-12 || std::fabs(a - b) <= 1e-12 * scale;
}

} // namespace

const HLEditProperty<Adc, bool> &MBX395ConfigAdcOp::singleChMode()
{
    static const HLEditProperty<Adc, bool> p =
        switchProperty("singleChMode", &Adc::singleChannelMode, &Adc::setSingleChannelMode,
                       QT_TRANSLATE_NOOP("MBX395ConfigAdcPage", "%1 single channel mode for device '%2'"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX395ConfigAdcOp::ch16ForUref()
{
    static const HLEditProperty<Adc, bool> p = switchProperty(
        "ch16ForUref", &Adc::useCh16ForUref, &Adc::setUseCh16ForUref,
        QT_TRANSLATE_NOOP("MBX395ConfigAdcPage", "%1 using 16th channel for Uref measurement for device '%2'"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX395ConfigAdcOp::tareEnabled()
{
    static const HLEditProperty<Adc, bool> p =
        switchProperty("tareEnabled", &Adc::tareEnabled, &Adc::setTareEnabled,
                       QT_TRANSLATE_NOOP("MBX395ConfigAdcPage", "%1 using tare coefficients for device '%2'"));
    return p;
}

const HLEditProperty<Adc, double> &MBX395ConfigAdcOp::iSrc()
{
    static const HLEditProperty<Adc, double> p =
        HLEditProperty<Adc, double>(QStringLiteral("iSrc"), &Adc::iSrc, &Adc::setISrc)
            .withEqual(&sameCurrent)
            .withNameText(context,
                          QT_TRANSLATE_NOOP("MBX395ConfigAdcPage", "Change sensors supply current for device '%1'"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX395ConfigAdcOp::manualFilterEnabled()
{
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("manualFilterEnabled"), &Adc::manualFilterConfigEnabled,
                                  [](Adc &adc, const bool &on) {
                                      // The resulting rate code and type are copied before the
                                      // switch is set, so the manual filter starts from the one in
                                      // force and not from older manual values. Switching off
                                      // copies nothing and leaves the stored manual values as they
                                      // are.
                                      if (on) {
                                          adc.setManualFilterOdr(adc.resultFilterOdrCode());
                                          adc.setManualFilterType(adc.resultFilterType());
                                      }
                                      adc.setManualFilterConfigEnabled(on);
                                  })
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX395ConfigAdcPage",
                                                       "%1 manual filter paremeters configuration for device '%2'"));
    return p;
}

const HLEditProperty<Adc, MBX395ConfigAdcOp::Filter> &MBX395ConfigAdcOp::manualFilter()
{
    // Type and rate code form one value because a code has meaning only for its type; changing
    // both is then one history entry, and undo can't bring back one without the other.
    static const HLEditProperty<Adc, Filter> p =
        HLEditProperty<Adc, Filter>(
            QStringLiteral("manualFilter"),
            [](const Adc &adc) { return Filter(int(adc.manualFilterType()), adc.manualFilterOdr()); },
            [](Adc &adc, const Filter &filter) {
                adc.setManualFilterType(Adc::FilterType(filter.first));
                adc.setManualFilterOdr(filter.second);
            })
            .withNameText(context,
                          QT_TRANSLATE_NOOP("MBX395ConfigAdcPage", "Change manual filter parameters for device '%1'"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX395ConfigAdcOp::bgZeroCorr()
{
    static const HLEditProperty<Adc, bool> p = bgProperty("bgZeroCorr", {Adc::BgZeroCorr});
    return p;
}

const HLEditProperty<Adc, bool> &MBX395ConfigAdcOp::bgUrefCorr()
{
    static const HLEditProperty<Adc, bool> p = bgProperty("bgUrefCorr", {Adc::BgRefCorr, Adc::BgShortCheck});
    return p;
}
