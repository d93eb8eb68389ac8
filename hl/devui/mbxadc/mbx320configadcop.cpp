/*
 * Defines the four MBX320 settings that can be edited as undoable operations, each as a getter and
 * setter pair built on first use. Three of them write a single field, while the zero measurement
 * mode may adjust the background count in the same step.
 */
#include "hl/devui/mbxadc/mbx320configadcop.h"

#include <QCoreApplication>

using Adc = Acq::MBX320AdcConfig;

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::startMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "startMode", [](const Adc &adc) { return adc.startMode(); }, [](Adc &adc, int v) { adc.setStartMode(v); },
        "MBX320ConfigAdcPage", QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' start mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::convMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "convMode", [](const Adc &adc) { return adc.convMode(); }, [](Adc &adc, int v) { adc.setConvMode(v); },
        "MBX320ConfigAdcPage", QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' conversion mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::bgChCnt()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "bgChCnt", [](const Adc &adc) { return adc.bgChCnt(); }, [](Adc &adc, int v) { adc.setBgChCnt(v); },
        "MBX320ConfigAdcPage",
        QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' background measurement count"));
    return p;
}

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::zeroMeasMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "zeroMeasMode", [](const Adc &adc) { return int(adc.zeroMeasMode()); },
        [](Adc &adc, int mode) {
            // Both are read before the mode is written, because the choice below depends on the
            // mode being left. From ZeroMeasOnOperation to ZeroMeasOff, a count of 1 becomes 0 and
            // a count of 5 stays 5.
            const Adc::ZeroMeasMode oldMode = adc.zeroMeasMode();
            const int oldCount = adc.bgChCnt();
            adc.setZeroMeasMode(Adc::ZeroMeasMode(mode));
            if (oldMode == Adc::ZeroMeasOnOperation && oldCount == 1) {
                adc.setBgChCnt(0);
            } else {
                // Asked after setZeroMeasMode(), so the answer is for the new mode. If it is true,
                // a count of 0 is raised to 1 and a count of 3 is kept; the count is never lowered
                // here.
                const int minimum = adc.bgZeroMeasActive() ? 1 : 0;
                if (oldCount < minimum)
                    adc.setBgChCnt(minimum);
            }
        },
        "MBX320ConfigAdcPage", QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' zero measurement mode"));
    return p;
}
