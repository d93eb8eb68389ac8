/*
 * Defines the properties through which the edits of the MBX390's ADC page read and write the
 * configuration, each joining a key, a getter, a setter and a description text. Every accessor
 * returns a function-local static, built on the first call and shared afterwards. The operation
 * types in the header take the accessors as template arguments, so adding a setting means adding
 * both.
 */
#include "hl/devui/mbx390/mbx390configadcop.h"

#include <QCoreApplication>

using Adc = Acq::MBX390AdcConfig;

namespace {

// Has to match the literal in the QT_TRANSLATE_NOOP calls below, which only mark the texts for
// extraction; the lookup uses this constant.
const char context[] = "MBX390ConfigAdcPage";

// The lambdas capture the member pointers by value, because they are called long after this
// function has returned.
HLEditProperty<Adc, QString> filterProperty(const char *key, const Acq::MBX390Filter *(Adc::*get)() const,
                                            void (Adc::*set)(const QString &), const char *text)
{
    return HLEditProperty<Adc, QString>(
               QLatin1String(key),
               [get](const Adc &adc) {
                   // The getter may give null; that reads as an empty id, the form in which the
                   // setter also takes "none".
                   const Acq::MBX390Filter *filter = (adc.*get)();
                   return filter ? filter->id : QString();
               },
               [set](Adc &adc, const QString &id) { (adc.*set)(id); })
        .withNameText(context, text);
}

} // namespace

const HLEditProperty<Adc, int> &MBX390ConfigAdcOp::acqMode()
{
    // The cast checks nothing, so the int has to be a value of Adc::AcqMode. Settings the new mode
    // rules out are switched off by normalizeOn(), which MBX390ConfigOpSetAcqMode names beside
    // this property.
    static const HLEditProperty<Adc, int> p = intProperty(
        "acqMode", [](const Adc &adc) { return int(adc.adcAcqMode()); },
        [](Adc &adc, int v) { adc.adcSetAcqMode(Adc::AcqMode(v)); }, context,
        QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "Change device '%1' data acquisition mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX390ConfigAdcOp::refValue()
{
    // A change to Ref2p5 can rule out CbrFabric on a module without fabricCbrAnyRef(), so this
    // edit is paired with normalizeOn() too.
    static const HLEditProperty<Adc, int> p = intProperty(
        "refValue", [](const Adc &adc) { return int(adc.adcRefValue()); },
        [](Adc &adc, int v) { adc.adcSetRefValue(Adc::RefValue(v)); }, context,
        QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "Change device '%1' reference voltage"));
    return p;
}

const HLEditProperty<Adc, int> &MBX390ConfigAdcOp::cbrMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "cbrMode", [](const Adc &adc) { return int(adc.adcCbrMode()); },
        [](Adc &adc, int v) { adc.adcSetCbrMode(Adc::CbrMode(v)); }, context,
        QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "Change device '%1' calibration coefficient usage configuration"));
    return p;
}

const HLEditProperty<Adc, int> &MBX390ConfigAdcOp::qbResistor()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "qbResistor", [](const Adc &adc) { return int(adc.adcQuarterBridgeResistor()); },
        [](Adc &adc, int v) { adc.adcSetQuarterBridgeResistor(Adc::QuarterBridgeResistor(v)); }, context,
        QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "Change device '%1' quarter bridge resistor configuration"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX390ConfigAdcOp::altRef()
{
    // Here %1 is the switch wording and the device is %2, whereas the other texts have the device
    // as %1.
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("altRef"), &Adc::adcAlternatingRef, &Adc::adcSetAlternatingRef)
            .withSwitchText(
                context, QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "%1 alternating reference voltage for device '%2'"));
    return p;
}

const HLEditProperty<Adc, QString> &MBX390ConfigAdcOp::fir()
{
    static const HLEditProperty<Adc, QString> p =
        filterProperty("fir", &Adc::adcDspFIR, &Adc::adcSetDspFIR,
                       QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "Change device '%1' FIR filter configuration"));
    return p;
}

const HLEditProperty<Adc, QString> &MBX390ConfigAdcOp::iir()
{
    static const HLEditProperty<Adc, QString> p =
        filterProperty("iir", &Adc::adcDspIIR, &Adc::adcSetDspIIR,
                       QT_TRANSLATE_NOOP("MBX390ConfigAdcPage", "Change device '%1' IIR filter configuration"));
    return p;
}
