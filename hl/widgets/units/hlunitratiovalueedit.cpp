/*
 * Builds the spin box's suffix from the symbols of two units, and builds it again when either unit
 * or the language changes.
 */
#include "hl/widgets/units/hlunitratiovalueedit.h"

#include "acq/core/acqunit.h"
#include "acq/core/acqunits.h"

HLUnitRatioValueEdit::HLUnitRatioValueEdit(QWidget *parent)
    : HLDoubleSpinBox(parent)
    , m_numeratorUnit(&Acq::Units::Special::unitless())
    , m_denominatorUnit(&Acq::Units::Special::unitless())
{}

void HLUnitRatioValueEdit::retranslateUi()
{
    applySuffix();
}

void HLUnitRatioValueEdit::setNumeratorUnit(const Acq::Unit &unit)
{
    if (m_numeratorUnit == &unit)
        return;
    // The address is kept, so the unit must outlive this widget or be replaced first.
    m_numeratorUnit = &unit;
    applySuffix();
}

void HLUnitRatioValueEdit::setDenominatorUnit(const Acq::Unit &unit)
{
    if (m_denominatorUnit == &unit)
        return;
    m_denominatorUnit = &unit;
    applySuffix();
}

void HLUnitRatioValueEdit::applySuffix()
{
    const QString num = m_numeratorUnit->symbol();
    const QString den = m_denominatorUnit->symbol();
    // mV over V gives " mV/V", no symbol over V gives " 1/V", mV over no symbol gives " mV", and
    // two empty symbols clear the suffix.
    if (!den.isEmpty())
        setSuffix(QStringLiteral(" %1/%2").arg(num.isEmpty() ? QStringLiteral("1") : num, den));
    else if (!num.isEmpty())
        setSuffix(QLatin1Char(' ') + num);
    else
        setSuffix(QString());
}
