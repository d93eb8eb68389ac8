/*
 * Keeps a spin box's suffix in step with the symbol of its unit, which is held by address and must
 * outlive its use here.
 */
#include "hl/widgets/units/hlunitvalueedit.h"

#include "acq/core/acqunit.h"

HLUnitValueEdit::HLUnitValueEdit(QWidget *parent)
    : HLDoubleSpinBox(parent)
{}

void HLUnitValueEdit::retranslateUi()
{
    applySuffix();
}

void HLUnitValueEdit::setUnit(const Acq::Unit &unit)
{
    if (m_unit == &unit)
        return;
    m_unit = &unit;
    applySuffix();
}

void HLUnitValueEdit::applySuffix()
{
    const QString symbol = m_unit ? m_unit->symbol() : QString();
    // Symbol "mV" gives the suffix " mV".
    setSuffix(symbol.isEmpty() ? QString() : QLatin1Char(' ') + symbol);
}
