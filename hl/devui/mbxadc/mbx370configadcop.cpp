/*
 * Declares the two ADC mode fields as properties that read and write the configuration as plain
 * integers, casting to the enumeration only in the setter, so that the generic property operations
 * can edit them. Each property is built on first use and shared by later edits.
 */
#include "hl/devui/mbxadc/mbx370configadcop.h"

#include <QCoreApplication>

using Adc = Acq::MBX370AdcConfig;

const HLEditProperty<Adc, int> &MBX370ConfigAdcOp::syncMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "syncMode", [](const Adc &adc) { return int(adc.syncMode()); },
        [](Adc &adc, int v) { adc.setSyncMode(Adc::SyncMode(v)); }, "MBX370ConfigAdcPage",
        QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "Change device '%1' syncronization mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX370ConfigAdcOp::autoCbrMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "autoCbrMode", [](const Adc &adc) { return int(adc.autoCbrMode()); },
        [](Adc &adc, int v) { adc.setAutoCbrMode(Adc::AutoCbrMode(v)); }, "MBX370ConfigAdcPage",
        QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "Change device '%1' autocalbration mode"));
    return p;
}
