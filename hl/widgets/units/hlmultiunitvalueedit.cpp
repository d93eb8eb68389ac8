/*
 * Holds a value and its limits in a base unit and shows them converted to the unit picked in the
 * box beside it. Values set by code are clamped, stored and then shown; numbers entered in the
 * spin box are converted back and stored. Choosing another display unit redraws the box and leaves
 * the stored value alone. m_updating marks writes to the box made by the code, so that they are
 * not taken for edits.
 */
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include "acq/core/acqunit.h"
#include "acq/core/acqfuzzycompare.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include <algorithm>

HLMultiUnitValueEdit::HLMultiUnitValueEdit(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLMultiUnitValueEdit"));
    resize(131, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_valueBox = new HLDoubleSpinBox(this);
    m_valueBox->setObjectName(QStringLiteral("value"));
    m_valueBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_valueBox->setFrame(true);
    m_valueBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_valueBox->setKeyboardTracking(false);
    m_valueBox->setDecimals(3);
    m_valueBox->setRange(m_minimum, m_maximum);
    m_unitBox = new HLUnitSelectionWidget(this);
    m_unitBox->setObjectName(QStringLiteral("unit"));
    m_unitBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(m_valueBox);
    layout->addWidget(m_unitBox);
    // This chain lets listeners of valueChanged hear edits too, while valueChangedFromUi stays
    // silent for setValue.
    connect(this, &HLMultiUnitValueEdit::valueChangedFromUi, this, &HLMultiUnitValueEdit::valueChanged);
    connect(m_valueBox, &HLDoubleSpinBox::currentNumberChanged, this, &HLMultiUnitValueEdit::onValueChanged);
    connect(m_unitBox, &HLUnitSelectionWidget::unitChanged, this, &HLMultiUnitValueEdit::onUnitChanged);
}

const Acq::Unit *HLMultiUnitValueEdit::unit() const
{
    return m_unitBox->unit();
}

double HLMultiUnitValueEdit::toDisplay(double v) const
{
    const Acq::Unit *display = m_unitBox->unit();
    // With V as base and mV shown, 0.5 becomes 500, and toBase turns 500 back into 0.5. If either
    // unit is missing, the number passes unchanged.
    return m_baseUnit && display ? Acq::Unit::convert(v, *m_baseUnit, *display) : v;
}

double HLMultiUnitValueEdit::toBase(double v) const
{
    const Acq::Unit *display = m_unitBox->unit();
    return m_baseUnit && display ? Acq::Unit::convert(v, *display, *m_baseUnit) : v;
}

void HLMultiUnitValueEdit::setUnits(HLConfig *hlcfg, const Acq::Unit *baseUnit, const QList<const Acq::Unit *> &units,
                                    const Acq::Unit *defaultUnit)
{
    // Set first, so that a unit change raised by the next call already converts from the new base.
    // The stored value and limits are not converted: their numbers now count in the new base unit.
    m_baseUnit = baseUnit;
    m_unitBox->setUnits(hlcfg, units, defaultUnit);
    updateUnitVis();
    showInDisplayUnit();
}

void HLMultiUnitValueEdit::saveUiState(QSettings *settings, const QString &prefix) const
{
    m_unitBox->saveUiState(settings, prefix);
}

void HLMultiUnitValueEdit::restoreUiState(QSettings *settings, const QString &prefix)
{
    m_unitBox->restoreUiState(settings, prefix);
}

void HLMultiUnitValueEdit::setFocusToValue()
{
    m_valueBox->setFocus(Qt::OtherFocusReason);
}

void HLMultiUnitValueEdit::setFocusToUnit()
{
    m_unitBox->setFocusToEditor();
}

void HLMultiUnitValueEdit::setValue(double val)
{
    // With the initial limits -5 becomes 0. The minimum is applied last, so it wins if the limits
    // cross.
    const double c = std::max(std::min(val, m_maximum), m_minimum);
    if (Acq::fuzzyEqual(c, m_value))
        return;
    m_value = c;
    // The box rounds to its decimals: 1.2346 shows as 1.235 with three. The flag keeps that
    // rounded number from replacing the exact one in m_value.
    m_updating = true;
    m_valueBox->setValue(toDisplay(c));
    m_updating = false;
    emit valueChanged(m_value);
}

void HLMultiUnitValueEdit::setEditEnable(bool en)
{
    m_valueBox->setEnabled(en);
}

void HLMultiUnitValueEdit::setReadOnly(bool readOnly)
{
    m_valueBox->setReadOnly(readOnly);
}

void HLMultiUnitValueEdit::setDecimals(int cnt)
{
    m_valueBox->setDecimals(cnt);
}

void HLMultiUnitValueEdit::setMaximum(double max)
{
    m_maximum = max;
    // A new limit can make the box change its number, which must not count as an edit; setMinimum
    // guards the same way.
    m_updating = true;
    m_valueBox->setMaximum(toDisplay(max));
    m_updating = false;
}

void HLMultiUnitValueEdit::setMinimum(double min)
{
    m_minimum = min;
    m_updating = true;
    m_valueBox->setMinimum(toDisplay(min));
    m_updating = false;
}

void HLMultiUnitValueEdit::setUnitReadOnly(bool readOnly)
{
    m_unitBox->setEnabled(!readOnly);
}

void HLMultiUnitValueEdit::setUnit(const Acq::Unit &unit)
{
    m_unitBox->setUnit(unit);
}

void HLMultiUnitValueEdit::onUnitChanged(const Acq::Unit &unit)
{
    if (!m_updating)
        showInDisplayUnit();
    emit unitChanged(unit);
}

void HLMultiUnitValueEdit::showInDisplayUnit()
{
    // The former flag is put back instead of false, so a call made inside another update does not
    // lift its guard.
    const bool updating = m_updating;
    m_updating = true;
    // The range goes first because the box clamps to it: on a switch from V to mV, 500 would be
    // cut by an old maximum of 10.
    m_valueBox->setRange(toDisplay(m_minimum), toDisplay(m_maximum));
    m_valueBox->setValue(toDisplay(m_value));
    m_updating = updating;
}

void HLMultiUnitValueEdit::onValueChanged(double val)
{
    if (m_updating)
        return;
    const double v = toBase(val);
    // Converting back and forth leaves tiny differences; the fuzzy comparison keeps them from
    // being reported as an edit.
    if (Acq::fuzzyEqual(v, m_value))
        return;
    m_value = v;
    emit valueChangedFromUi(v);
}

void HLMultiUnitValueEdit::updateUnitVis()
{
    // Without a base unit, or with one that has no symbol, there is no unit choice to show.
    m_unitBox->setVisible(m_baseUnit && !m_baseUnit->symbol().isEmpty());
}

void HLMultiUnitValueEdit::keyPressEvent(QKeyEvent *event)
{
    // The base handler ignores the key, so accepting must come after it. Return then stops here
    // and does not travel on to the parent, where it could trigger a dialog's default button.
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Return)
        event->accept();
}
