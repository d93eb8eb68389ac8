/*
 * Describes the requested ADC frequency as one editable property: how it is read, written,
 * compared and named to the user.
 */
#include "hl/devui/mbxmezz/mbx360configop.h"

#include "acq/core/acqfuzzycompare.h"

using Adc = Acq::MBX360AdcConfig;

const HLEditProperty<Adc, double> &MBX360ConfigAdcOp::adcFreq()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const HLEditProperty<Adc, double> p =
        HLEditProperty<Adc, double>(QStringLiteral("adcFreq"), &Adc::adcReqFreq, &Adc::adcSetFreq)
            .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); })
            .withNameText("MBX360ConfigWidget",
                          QT_TRANSLATE_NOOP("MBX360ConfigWidget", "Change device '%1' adc frequency"));
    return p;
}
