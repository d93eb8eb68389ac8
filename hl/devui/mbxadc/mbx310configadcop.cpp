/*
 * Defines how the start mode and the conversion mode are read, written, described and offered as
 * choices. Each property is built on the first call and lives to the program's end, so callers may
 * keep the reference. The page builds and fills its lists from these properties, and the undoable
 * operations named in the header use the same ones to change a configuration.
 */
#include "hl/devui/mbxadc/mbx310configadcop.h"

using Adc = Acq::MBX310AdcConfig;

namespace {
// Must equal the literal inside each QT_TRANSLATE_NOOP: that literal is what the texts are
// extracted under, this one is what they are looked up with.
const char context[] = "MBX310ConfigAdcPage";
} // namespace

const HLEditProperty<Adc, int> &MBX310ConfigAdcOp::startMode()
{
    static const HLEditProperty<Adc, int> p =
        intProperty(
            "startMode", [](const Adc &adc) { return adc.startMode(); }, [](Adc &adc, int v) { adc.setStartMode(v); },
            context, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "Change device '%1' start mode"))
            .withLabel(context, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "Data acqusition start mode"))
            .withChoices(context, {{Adc::SyncInt, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "Internal")},
                                   {Adc::SyncExtRise, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "START signal rise")},
                                   {Adc::SyncExtFall, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "START signal fall")}});
    return p;
}

// Takes the same SyncMode values as startMode() but names another signal: SyncExtRise reads "START
// signal rise" there and "SYN signal rise" here.
const HLEditProperty<Adc, int> &MBX310ConfigAdcOp::convMode()
{
    static const HLEditProperty<Adc, int> p =
        intProperty(
            "convMode", [](const Adc &adc) { return adc.convMode(); }, [](Adc &adc, int v) { adc.setConvMode(v); },
            context, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "Change device '%1' conversion mode"))
            .withLabel(context, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "Conversion start mode"))
            .withChoices(context, {{Adc::SyncInt, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "Internal")},
                                   {Adc::SyncExtRise, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "SYN signal rise")},
                                   {Adc::SyncExtFall, QT_TRANSLATE_NOOP("MBX310ConfigAdcPage", "SYN signal fall")}});
    return p;
}
