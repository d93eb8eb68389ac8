/*
 * Shows one frequency as a number box and a unit box while m_value keeps it in hertz. The number
 * on screen is m_value divided by the selected unit's multiplier, and a typed number is multiplied
 * back before it is stored. Code that writes a number to the box blocks the box's signals, so the
 * rounded number on screen is not read back into m_value. A typed change leaves as
 * valueChangedFromUi and, through a signal connection, as valueChanged too; setValue emits only
 * valueChanged.
 */
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QHBoxLayout>
#include <QSettings>
#include <QSignalBlocker>

HLFreqConfigWidget::HLFreqConfigWidget(QWidget *parent)
    : QWidget(parent)
    , m_valueBox(new HLDoubleSpinBox(this))
    , m_unitBox(new HLComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_valueBox->setDecimals(3);
    // With tracking off a typed number is reported on Enter or focus loss, not at each key, so
    // 2500 does not pass through 2, 25 and 250.
    m_valueBox->setKeyboardTracking(false);
    m_valueBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_valueBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_valueBox->setMaximumWidth(300);
    m_unitBox->setMaximumWidth(100);
    m_unitBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    for (const Acq::Unit *unit :
         {&Acq::Units::Frequency::Hz(), &Acq::Units::Frequency::kHz(), &Acq::Units::Frequency::MHz()})
        m_unitBox->addItem(unit->symbol(), unit->multiplier());
    m_unitBox->setCurrentIndex(0);
    layout->addWidget(m_valueBox);
    layout->addWidget(m_unitBox);
    setFocusProxy(m_valueBox);

    connect(m_unitBox, &HLComboBox::currentItemChanged, this, &HLFreqConfigWidget::onUnitChanged);
    connect(m_valueBox, &HLDoubleSpinBox::currentNumberChanged, this, &HLFreqConfigWidget::onValueChanged);
    connect(this, &HLFreqConfigWidget::valueChangedFromUi, this, &HLFreqConfigWidget::valueChanged);
    // The limits in m_minimum and m_maximum have not reached the number box yet; this call sets
    // them, scaled to the unit.
    onUnitChanged(m_unitBox->currentIndex());
}

double HLFreqConfigWidget::multiplier() const
{
    const double m = m_unitBox->currentData().toDouble();
    // Falls back to 1 without a positive multiplier, so the divisions by it never meet zero.
    return m > 0 ? m : 1.0;
}

int HLFreqConfigWidget::unitMultCoef() const
{
    return m_unitBox->currentData().toInt();
}

void HLFreqConfigWidget::saveUiState(QSettings *settings, const QString &prefix) const
{
    settings->setValue(prefix + QStringLiteral("UnitMultCoef"), unitMultCoef());
}

void HLFreqConfigWidget::restoreUiState(QSettings *settings, const QString &prefix, int defaultMult)
{
    bool ok = false;
    const int mult = settings->value(prefix + QStringLiteral("UnitMultCoef"), defaultMult).toInt(&ok);
    if (ok)
        setUnitMultCoef(mult);
}

void HLFreqConfigWidget::setValue(double val)
{
    // An equal value stops here, which also ends a loop of two objects that set each other's
    // value.
    if (Acq::fuzzyEqual(val, m_value))
        return;
    {
        const QSignalBlocker blocker(m_valueBox);
        m_value = val;
        m_valueBox->setValue(val / multiplier());
    }
    emit valueChanged(val);
}

void HLFreqConfigWidget::setEditEnable(bool en)
{
    m_valueBox->setEnabled(en);
}

void HLFreqConfigWidget::setReadOnly(bool readOnly)
{
    m_valueBox->setReadOnly(readOnly);
}

void HLFreqConfigWidget::setDecimals(int val)
{
    const QSignalBlocker blocker(m_valueBox);
    m_valueBox->setDecimals(val);
}

void HLFreqConfigWidget::setMaximum(double max)
{
    const QSignalBlocker blocker(m_valueBox);
    m_maximum = max;
    m_valueBox->setMaximum(max / multiplier());
}

void HLFreqConfigWidget::setMinimum(double min)
{
    const QSignalBlocker blocker(m_valueBox);
    m_minimum = min;
    m_valueBox->setMinimum(min / multiplier());
}

void HLFreqConfigWidget::setUnitReadOnly(bool readOnly)
{
    m_unitBox->setEnabled(!readOnly);
}

void HLFreqConfigWidget::setUnitMultCoef(int mult)
{
    for (int i = 0; i < m_unitBox->count(); ++i) {
        if (m_unitBox->itemData(i).toInt() == mult) {
            m_unitBox->setCurrentIndex(i);
            return;
        }
    }
}

void HLFreqConfigWidget::onUnitChanged(int)
{
    const double m = multiplier();
    {
        const QSignalBlocker blocker(m_valueBox);
        // Limits go before the value, or the old ones would clamp the new number: from MHz to Hz,
        // 2.5 becomes 2500000, above the old maximum of 10.
        m_valueBox->setMaximum(m_maximum / m);
        m_valueBox->setMinimum(m_minimum / m);
        m_valueBox->setValue(m_value / m);
    }
    emit unitChanged(static_cast<int>(m));
}

void HLFreqConfigWidget::onValueChanged(double val)
{
    // With kHz selected, a typed 2.5 gives 1000 * 2.5 = 2500 Hz.
    const double v = multiplier() * val;
    if (Acq::fuzzyEqual(v, m_value))
        return;
    m_value = v;
    emit valueChangedFromUi(v);
}
