/*
 * Edits the unit and both limits of a manual value range and writes each change into the range at
 * once. Data flows two ways: updateCfg copies the range into the editors, and the three setters
 * copy an editor back. All four share m_updating, so a signal raised by one copy does not start
 * another. A change of unit also resets the limits when the unit is percent or dB.
 */
#include "hl/widgets/units/hldbpercunitconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

HLDbPercUnitConfigWidget::HLDbPercUnitConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDbPercUnitConfigWidget"));
    resize(220, 166);
    auto *vlayout = new QVBoxLayout(this);
    vlayout->setObjectName(QStringLiteral("verticalLayout"));
    vlayout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    vlayout->addLayout(form);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_unit = new HLUnitSelectionWidget(this);
    m_unit->setObjectName(QStringLiteral("unit"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("label_2"));
    m_maxValue = new HLUnitValueEdit(this);
    m_maxValue->setObjectName(QStringLiteral("maxValue"));
    m_maxValue->setMaximum(1000);
    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("label_3"));
    m_minValue = new HLUnitValueEdit(this);
    m_minValue->setObjectName(QStringLiteral("minValue"));
    // The minimum needs negative numbers for dB, where setUnit puts it at -140.
    m_minValue->setMinimum(-999);
    m_minValue->setMaximum(1000);
    form->addRow(m_label, m_unit);
    form->addRow(m_label2, m_maxValue);
    form->addRow(m_label3, m_minValue);
    retranslateUi();

    // Slots run in the order they are connected: the editors take the new unit first, then setUnit
    // fills in the limits for it.
    connect(m_unit, &HLUnitSelectionWidget::unitChanged, this, &HLDbPercUnitConfigWidget::updateUnitUi);
    connect(m_unit, &HLUnitSelectionWidget::unitChanged, this, &HLDbPercUnitConfigWidget::setUnit);
    connect(m_maxValue, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &HLDbPercUnitConfigWidget::setMaxValue);
    connect(m_minValue, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &HLDbPercUnitConfigWidget::setMinValue);
}

void HLDbPercUnitConfigWidget::retranslateUi()
{
    m_label->setText(tr("Unit"));
    m_label2->setText(tr("Maximum Value"));
    m_label3->setText(tr("Minimum Value"));
}

void HLDbPercUnitConfigWidget::setConfig(HLConfigDataManualValueRange *range, bool editEnabled)
{
    // With a null range updateCfg returns at once, so the editors keep what they showed.
    m_range = range;
    if (range)
        m_unit->setUnits(range->root(), range->supportedUnits(), nullptr);
    m_maxValue->setReadOnly(!editEnabled);
    m_minValue->setReadOnly(!editEnabled);
    m_unit->setReadOnly(!editEnabled);
    updateCfg();
}

void HLDbPercUnitConfigWidget::updateUnitUi()
{
    if (const Acq::Unit *unit = m_unit->unit()) {
        m_maxValue->setUnit(*unit);
        m_minValue->setUnit(*unit);
    }
    // Percent fixes the lower limit at the 0 that setUnit writes, so its editor is disabled. Units
    // are told apart by address, so this must be the shared unit object and not a copy.
    m_minValue->setEnabled(m_unit->unit() != &Acq::Units::Relative::percentage());
}

void HLDbPercUnitConfigWidget::updateCfg()
{
    // The pointer also turns null when the range is deleted, and the slots then do nothing.
    if (m_updating || !m_range)
        return;
    m_updating = true;
    if (m_range->unit())
        m_unit->setUnit(*m_range->unit());
    m_maxValue->setValue(m_range->maxValue());
    m_minValue->setValue(m_range->minValue());
    // This runs on every refresh; without UniqueConnection the connections would pile up and one
    // change would call the slot many times.
    connect(m_range.data(), &HLStoredObject::modified, this, &HLDbPercUnitConfigWidget::updateCfg,
            Qt::UniqueConnection);
    // Called directly so that the editors match the unit whether or not setUnit above raised a
    // signal.
    updateUnitUi();
    m_updating = false;
}

void HLDbPercUnitConfigWidget::setUnit()
{
    if (m_updating || !m_range)
        return;
    m_updating = true;
    const Acq::Unit *unit = m_unit->unit();
    m_range->setUnit(unit);
    // Percent gets 0 to 100 and dB gets -140 to 0; for other units the numbers in the range stay
    // as they are.
    bool limits = true;
    if (unit == &Acq::Units::Relative::percentage()) {
        m_range->setMinValue(0);
        m_range->setMaxValue(100);
    } else if (unit == &Acq::Units::Relative::db()) {
        m_range->setMinValue(-140);
        m_range->setMaxValue(0);
    } else {
        limits = false;
    }
    if (limits) {
        // While m_updating is set updateCfg ignores the range's signal, so the new limits are
        // copied into the editors here.
        m_maxValue->setValue(m_range->maxValue());
        m_minValue->setValue(m_range->minValue());
    }
    m_updating = false;
}

void HLDbPercUnitConfigWidget::setMaxValue()
{
    if (m_updating || !m_range)
        return;
    // Keeps a modified signal caused by this write from setting the editor again during the user's
    // edit; setMinValue does the same.
    m_updating = true;
    m_range->setMaxValue(m_maxValue->value());
    m_updating = false;
}

void HLDbPercUnitConfigWidget::setMinValue()
{
    if (m_updating || !m_range)
        return;
    m_updating = true;
    m_range->setMinValue(m_minValue->value());
    m_updating = false;
}
