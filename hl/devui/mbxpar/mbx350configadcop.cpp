/*
 * Each function builds its edit property on the first call and returns the same static object from
 * then on, which the operation types in the header take as a template argument.
 */
#include "hl/devui/mbxpar/mbx350configadcop.h"

#include <QCoreApplication>

using Adc = Acq::MBX350AdcConfig;

const HLEditProperty<Adc, int> &MBX350ConfigAdcOp::adcFreq()
{
    // The text is translated each time it is asked for, so the static property does not freeze the
    // language of its first use.
    static const HLEditProperty<Adc, int> p = freqCode([](const QString &name, const int &, const int &) {
        return QCoreApplication::translate("MBX350ConfigAdcPage", "Change device '%1' adc frequency").arg(name);
    });
    return p;
}

const HLEditProperty<Adc, int> &MBX350ConfigAdcOp::dataFmt()
{
    static const HLEditProperty<Adc, int> p = dataFormat([](const QString &name, const int &, const int &) {
        return QCoreApplication::translate("MBX350ConfigAdcPage", "Change device '%1' adc data format").arg(name);
    });
    return p;
}

const HLEditProperty<Acq::MBX350AdcICPConfig, int> &MBX350ConfigAdcOp::iSrcValue()
{
    // Passed untranslated together with its context; QT_TRANSLATE_NOOP only marks the string for
    // extraction.
    static const HLEditProperty<Acq::MBX350AdcICPConfig, int> p = iSrc(
        "MBX350ConfigAdcPage", QT_TRANSLATE_NOOP("MBX350ConfigAdcPage", "Change device '%1' current source value"));
    return p;
}
