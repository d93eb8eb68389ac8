/*
 * Defines how the MBX330's frequency, AC coupling and zero mode are read, written and described in
 * the edit history. Each accessor hands out one property object that the operation types in the
 * header are built on. The values travel as plain codes or flags, and become readable text only
 * when a description is made.
 */
#include "hl/devui/mbxpar/mbx330configadcop.h"

#include "acq/mbx/mbx330/acqmbx330typeinfo.h"

#include <QCoreApplication>

using Adc = Acq::MBX330AdcConfig;

namespace {
const char context[] = "MBX330ConfigAdcPage";
} // namespace

QString MBX330ConfigAdcOp::acModeText(int mode)
{
    return mode == Adc::AcModeAcdc ? QCoreApplication::translate("MBX330ConfigAdcPage", "Off (ACDC)")
                                   : QCoreApplication::translate("MBX330ConfigAdcPage", "On (AC)");
}

const HLEditProperty<Adc, int> &MBX330ConfigAdcOp::adcFreq()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const HLEditProperty<Adc, int> p = field(
        "adcFreq", [](const Adc &adc) { return adc.freqCode(); }, [](Adc &adc, int code) { adc.adcSetFreqCode(code); },
        [](const QString &name, const int &from, const int &to) {
            return freqChangeText(
                QCoreApplication::translate("MBX330ConfigAdcPage", "Change device '%1' ADC frequency from %2 to %3 %4"),
                name, Acq::MBX330TypeInfo::adcFreqByCode(from), Acq::MBX330TypeInfo::adcFreqByCode(to));
        });
    return p;
}

const HLEditProperty<Adc, int> &MBX330ConfigAdcOp::acMode()
{
    static const HLEditProperty<Adc, int> p = field(
        "acMode", [](const Adc &adc) { return int(adc.acMode()); },
        [](Adc &adc, int mode) { adc.adcSetAcMode(Adc::AcMode(mode)); },
        [](const QString &name, const int &from, const int &to) {
            // This arg() puts all three values in at once, so a device name that contains "%2" is
            // left as it is.
            return QCoreApplication::translate("MBX330ConfigAdcPage",
                                               "Change device '%1' AC coupling mode from '%2' to '%3'")
                .arg(name, acModeText(from), acModeText(to));
        });
    return p;
}

const HLEditProperty<Adc, bool> &MBX330ConfigAdcOp::zeroMode()
{
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("zeroMode"), &Adc::zeroModeEnabled, &Adc::adcSetZeroModeEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX330ConfigAdcPage", "%1 device '%2' zero measurement mode"));
    return p;
}
