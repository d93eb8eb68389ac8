/*
 * Describes the MBX340's frequency, data format and current source as edit properties, adding to
 * the shared building blocks just the texts its history entries show.
 */
#include "hl/devui/mbxpar/mbx340configadcop.h"

#include "acq/mbx/mbx340/acqmbx340typeinfo.h"

#include <QCoreApplication>

using Adc = Acq::MBX340AdcConfig;

const HLEditProperty<Adc, int> &MBX340ConfigAdcOp::adcFreq()
{
    // The property deals in codes, which become frequencies for the text alone.
    static const HLEditProperty<Adc, int> p = freqCode([](const QString &name, const int &from, const int &to) {
        return freqChangeText(
            QCoreApplication::translate("MBX340ConfigAdcPage", "Change device '%1' ADC frequency from %2 to %3 %4"),
            name, Acq::MBX340TypeInfo::freqByCode(from), Acq::MBX340TypeInfo::freqByCode(to));
    });
    return p;
}

const HLEditProperty<Adc, int> &MBX340ConfigAdcOp::dataFmt()
{
    static const HLEditProperty<Adc, int> p = dataFormat([](const QString &name, const int &, const int &) {
        return QCoreApplication::translate("MBX340ConfigAdcPage", "Change device '%1' adc data format").arg(name);
    });
    return p;
}

const HLEditProperty<Acq::MBX340AdcICPConfig, int> &MBX340ConfigAdcOp::iSrcValue()
{
    // Works on the ICP configuration object, not on the ADC's, so its operation is paired with
    // icpPlace instead of placeUnfocused.
    static const HLEditProperty<Acq::MBX340AdcICPConfig, int> p = always(iSrc(
        "MBX340ConfigAdcPage", QT_TRANSLATE_NOOP("MBX340ConfigAdcPage", "Change device '%1' current source value")));
    return p;
}
