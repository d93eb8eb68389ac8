/*
 * Shows and edits a unit, a maximum and a minimum, taken from a bound manual range, from a data
 * description it follows by signals, or from values set directly. A user's change runs one of the
 * onUi slots, which submits an edit if a range is bound and then emits the widget's own signal
 * with or without one. Updates from code hold m_guard, so that the slots ignore the signals those
 * updates cause. The helpers at the top give the edits their properties and texts.
 */
#include "hl/conv/hldatarangeconfigwidget.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>

namespace {
// The limits are needed even for plain display: a QDoubleSpinBox goes from 0 to 99.99 by default
// and would show a range of -200 to 850 as 0 to 99.99.
void setupBox(HLDoubleSpinBox *box, const QString &name)
{
    box->setObjectName(name);
    box->setKeyboardTracking(false);
    box->setDecimals(3);
    box->setMinimum(-99999);
    box->setMaximum(99999.999);
}

// Free functions have no tr(), so the widget's context is named here. A text passed as a variable
// isn't found by the translation tools, hence QT_TRANSLATE_NOOP at the callers.
QString rangeTr(const char *text)
{
    return QCoreApplication::translate("HLDataRangeConfigWidget", text);
}

using Range = HLConfigDataManualValueRange;

// Common to minimum and maximum. text is kept as a pointer and translated whenever an edit text is
// made, so it must outlive the property, as a string literal does.
HLEditProperty<Range, double> rangeValue(const char *key, double (Range::*get)() const, void (Range::*set)(double),
                                         const char *text)
{
    return HLEditProperty<Range, double>(QLatin1String(key), get, set)
        .withText([text](const QString &name, double from, double to) {
            QLocale locale = QTranslationSwitch::instance()->locale();
            // Without group separators, 12345.6 isn't written as 12,345.6 in an English text.
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            // Fills %1 to %3 only; %4 stays for the unit symbol that the edits hand to
            // setTextArg().
            return rangeTr(text).arg(name, locale.toString(from, 'g', 6), locale.toString(to, 'g', 6));
        });
}

const HLEditProperty<Range, double> &maxValue()
{
    static const HLEditProperty<Range, double> p =
        rangeValue("max", &Range::maxValue, &Range::setMaxValue,
                   QT_TRANSLATE_NOOP("HLDataRangeConfigWidget", "Change %1 maximum value from %2 to %3 %4"));
    return p;
}

const HLEditProperty<Range, double> &minValue()
{
    static const HLEditProperty<Range, double> p =
        rangeValue("min", &Range::minValue, &Range::setMinValue,
                   QT_TRANSLATE_NOOP("HLDataRangeConfigWidget", "Change %1 minimum value from %2 to %3 %4"));
    return p;
}

const HLEditProperty<Range, const Acq::Unit *> &unitProperty()
{
    static const HLEditProperty<Range, const Acq::Unit *> p =
        HLEditProperty<Range, const Acq::Unit *>(QStringLiteral("unit"), &Range::unit, &Range::setUnit)
            .withText([](const QString &name, const Acq::Unit *from, const Acq::Unit *to) {
                // A missing unit gives an empty name between the quotes.
                return rangeTr(QT_TRANSLATE_NOOP("HLDataRangeConfigWidget", "Change %1 unit from '%2' to '%3'"))
                    .arg(name, from ? from->pluralName() : QString(), to ? to->pluralName() : QString());
            });
    return p;
}

QString symbol(const Acq::Unit *unit)
{
    return unit ? unit->symbol() : QString();
}
} // namespace

// unit serves only the text; a null one gives an empty symbol. The base takes the range itself in
// place of an old value.
HLDataRangeConfigSubOpSetMaxValue::HLDataRangeConfigSubOpSetMaxValue(const HLConfigDataManualValueRange &range,
                                                                     double value, const Acq::Unit *unit)
    : HLPropertyEmbeddedEdit(QStringLiteral("mrange_max_val"), maxValue(), range, value)
{
    setTextArg(symbol(unit));
}

HLDataRangeConfigSubOpSetMinValue::HLDataRangeConfigSubOpSetMinValue(const HLConfigDataManualValueRange &range,
                                                                     double value, const Acq::Unit *unit)
    : HLPropertyEmbeddedEdit(QStringLiteral("mrange_min_val"), minValue(), range, value)
{
    setTextArg(symbol(unit));
}

HLDataRangeConfigSubOpSetUnit::HLDataRangeConfigSubOpSetUnit(const HLConfigDataManualValueRange &range,
                                                             const Acq::Unit *newUnit)
    : HLPropertyEmbeddedEdit(QStringLiteral("mrange_unit"), unitProperty(), range, newUnit)
{}

HLDataRangeConfigWidget::HLDataRangeConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_form(new QFormLayout(this))
    , m_unitLabel(new QLabel(this))
    , m_maxLabel(new QLabel(this))
    , m_minLabel(new QLabel(this))
    , m_unit(new HLUnitSelectionWidget(this))
    , m_max(new HLDoubleSpinBox(this))
    , m_min(new HLDoubleSpinBox(this))
{
    resize(219, 106);
    m_form->setContentsMargins(0, 0, 0, 0);
    // Labels stay whole: in a narrow page a field goes below its label.
    m_form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_unit->setObjectName(QStringLiteral("unit"));
    m_unit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setupBox(m_max, QStringLiteral("max"));
    setupBox(m_min, QStringLiteral("min"));
    m_form->addRow(m_unitLabel, m_unit);
    m_form->addRow(m_maxLabel, m_max);
    m_form->addRow(m_minLabel, m_min);
    retranslateUi();
    connect(m_max, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataRangeConfigWidget::onUiMaxValueChanged);
    connect(m_min, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataRangeConfigWidget::onUiMinValueChanged);
    connect(m_unit, &HLUnitSelectionWidget::unitChanged, this, &HLDataRangeConfigWidget::onUiUnitChanged);
}

void HLDataRangeConfigWidget::retranslateUi()
{
    m_unitLabel->setText(tr("Units"));
    m_maxLabel->setText(tr("Maximum value"));
    m_minLabel->setText(tr("Minimum value"));
}

void HLDataRangeConfigWidget::setRange(HLConfigDataManualValueRange *range)
{
    setConfig(range, isEditEnabled(), false);
    // The list comes before the range's own unit, which updateManualRange() selects below, because
    // setUnitList() passes on the first unit of the list.
    if (range)
        setUnitList(range->root(), range->supportedUnits());
    // With a null range this returns at once, and the fields keep what they showed before.
    updateManualRange();
}

// Null without a config or with one of another class. The callers test for it, which lets the
// widget work with no range bound.
HLConfigDataManualValueRange *HLDataRangeConfigWidget::range() const
{
    return qobject_cast<HLConfigDataManualValueRange *>(config());
}

void HLDataRangeConfigWidget::updateFromConfig()
{
    updateManualRange();
}

void HLDataRangeConfigWidget::updateManualRange()
{
    HLConfigDataManualValueRange *bound = range();
    if (m_guard || !bound)
        return;
    setValues(bound->minValue(), bound->maxValue());
    // A range without a unit leaves the shown unit as it is.
    if (bound->unit())
        setUnit(*bound->unit());
}

void HLDataRangeConfigWidget::showDataDescr(HLConfigChannelDataDescr *descr)
{
    // The previous description must be cut off first, or its later changes would overwrite the
    // values of the new one. Passing null does just this and leaves the fields unchanged.
    for (const QMetaObject::Connection &c : qAsConst(m_descrConnections))
        disconnect(c);
    m_descrConnections.clear();
    m_descr = descr;
    if (!descr)
        return;
    setValues(descr->minValue(), descr->maxValue());
    setUnit(descr->valueUnit());
    m_descrConnections << connect(descr, &HLConfigChannelDataDescr::valueRangeChanged, this,
                                  [this](double min, double max) { setValues(min, max); });
    // The signal carries a pointer, which is checked before use; a null unit keeps the one shown.
    m_descrConnections << connect(descr, &HLConfigChannelDataDescr::valueUnitChanged, this,
                                  [this](const Acq::Unit *unit) {
                                      if (unit)
                                          setUnit(*unit);
                                  });
}

void HLDataRangeConfigWidget::setReadOnly(bool readOnly)
{
    // The flag is what the onUi slots test; the calls below only lock the fields.
    m_readOnly = readOnly;
    m_max->setReadOnly(readOnly);
    m_min->setReadOnly(readOnly);
    m_unit->setReadOnly(readOnly);
}

void HLDataRangeConfigWidget::setValuesEnabled(bool enabled)
{
    m_max->setEnabled(enabled);
    m_min->setEnabled(enabled);
}

void HLDataRangeConfigWidget::setUnitEditEnabled(bool enabled)
{
    // Leaves m_readOnly alone, so a unit change is still ignored while the whole widget is
    // read-only. A later setReadOnly() overrides this setting, so call it before this method.
    m_unit->setReadOnly(!enabled);
}

void HLDataRangeConfigWidget::setValues(double min, double max)
{
    // Held until the method returns. Without it, showing 0 to 10 for a bound range could submit an
    // edit for the maximum before the minimum is even set.
    HLConfigWidgetUpdateGuard guard(m_guard);
    m_max->setValue(max);
    m_min->setValue(min);
}

void HLDataRangeConfigWidget::setUnit(const Acq::Unit &unit)
{
    HLConfigWidgetUpdateGuard guard(m_guard);
    m_unit->setUnit(unit);
}

void HLDataRangeConfigWidget::setUnitList(HLConfig *config, const QList<const Acq::Unit *> &units)
{
    HLConfigWidgetUpdateGuard guard(m_guard);
    // An empty list has no first unit, so null is passed.
    m_unit->setUnits(config, units, units.isEmpty() ? nullptr : units.first());
}

void HLDataRangeConfigWidget::addRow(QWidget *label, QWidget *field)
{
    m_form->addRow(label, field);
}

void HLDataRangeConfigWidget::onUiMaxValueChanged()
{
    // Stops changes made by code and those in a read-only widget.
    if (m_guard || m_readOnly)
        return;
    if (HLConfigDataManualValueRange *bound = range())
        submitEdit(HLDataRangeConfigSubOpSetMaxValue(*bound, m_max->value(), m_unit->unit()));
    // Emitted also without a bound range, so that an owner that keeps the values itself learns of
    // the change.
    emit maxValueChanged(m_max->value());
}

void HLDataRangeConfigWidget::onUiMinValueChanged()
{
    if (m_guard || m_readOnly)
        return;
    if (HLConfigDataManualValueRange *bound = range())
        submitEdit(HLDataRangeConfigSubOpSetMinValue(*bound, m_min->value(), m_unit->unit()));
    emit minValueChanged(m_min->value());
}

void HLDataRangeConfigWidget::onUiUnitChanged()
{
    // An empty selection is dropped too, since both the edit and the signal are meant to carry a
    // unit.
    if (m_guard || m_readOnly || !m_unit->unit())
        return;
    if (HLConfigDataManualValueRange *bound = range())
        submitEdit(HLDataRangeConfigSubOpSetUnit(*bound, m_unit->unit()));
    emit unitChanged(m_unit->unit());
}
