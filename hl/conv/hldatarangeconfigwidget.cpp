#include "hl/conv/hldatarangeconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>

namespace {
void setupBox(HLDoubleSpinBox *box, const QString &name)
{
    box->setObjectName(name);
    box->setKeyboardTracking(false);
    box->setDecimals(3);
    box->setMinimum(-99999);
    box->setMaximum(99999.999);
}

QString rangeTr(const char *text)
{
    return QCoreApplication::translate("HLDataRangeConfigWidget", text);
}

class HLDataRangeFocus final : public HLDataRangeConfigWidgetFinishUpdater
{
public:
    explicit HLDataRangeFocus(const char *control)
        : m_control(control)
    {}
    void update(HLDataRangeConfigWidget &widget, const HLDataRangeConfigSubOp &,
                const HLConfigModificationOpAction &) const override
    {
        if (auto *w = widget.findChild<QWidget *>(QLatin1String(m_control)))
            w->setFocus(Qt::OtherFocusReason);
    }

private:
    const char *m_control;
};
} // namespace

HLDataRangeConfigSubOpSetValue::HLDataRangeConfigSubOpSetValue(const HLConfigDataManualValueRange &range, bool isMax,
                                                               double newValue, const Acq::Unit *unit)
    : m_isMax(isMax)
    , m_old(isMax ? range.maxValue() : range.minValue())
    , m_new(newValue)
    , m_unit(unit)
{}

QString HLDataRangeConfigSubOpSetValue::mergeKey() const
{
    return m_isMax ? QStringLiteral("mrange_max_val") : QStringLiteral("mrange_min_val");
}

QString HLDataRangeConfigSubOpSetValue::description(const QString &parentName) const
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString text =
        m_isMax ? rangeTr(QT_TRANSLATE_NOOP("HLDataRangeConfigWidget", "Change %1 maximum value from %2 to %3 %4"))
                : rangeTr(QT_TRANSLATE_NOOP("HLDataRangeConfigWidget", "Change %1 minimum value from %2 to %3 %4"));
    return text.arg(parentName, locale.toString(m_old, 'g', 6), locale.toString(m_new, 'g', 6),
                    m_unit ? m_unit->symbol() : QString());
}

bool HLDataRangeConfigSubOpSetValue::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLDataRangeConfigSubOpSetValue::apply(HLConfigDataManualValueRange &range, double value) const
{
    if (m_isMax)
        range.setMaxValue(value);
    else
        range.setMinValue(value);
}

void HLDataRangeConfigSubOpSetValue::exec(HLConfigDataManualValueRange &range, AcqError &)
{
    apply(range, m_new);
}

void HLDataRangeConfigSubOpSetValue::undo(HLConfigDataManualValueRange &range, AcqError &)
{
    apply(range, m_old);
}

const HLDataRangeConfigWidgetFinishUpdater &HLDataRangeConfigSubOpSetValue::wgtUpdater() const
{
    static const HLDataRangeFocus max("max");
    static const HLDataRangeFocus min("min");
    return m_isMax ? max : min;
}

HLDataRangeConfigSubOpSetUnit::HLDataRangeConfigSubOpSetUnit(const HLConfigDataManualValueRange &range,
                                                             const Acq::Unit *newUnit)
    : m_old(range.unit())
    , m_new(newUnit)
{}

QString HLDataRangeConfigSubOpSetUnit::description(const QString &parentName) const
{
    return rangeTr(QT_TRANSLATE_NOOP("HLDataRangeConfigWidget", "Change %1 unit from '%2' to '%3'"))
        .arg(parentName, m_old ? m_old->pluralName() : QString(), m_new ? m_new->pluralName() : QString());
}

void HLDataRangeConfigSubOpSetUnit::exec(HLConfigDataManualValueRange &range, AcqError &)
{
    range.setUnit(m_new);
}

void HLDataRangeConfigSubOpSetUnit::undo(HLConfigDataManualValueRange &range, AcqError &)
{
    range.setUnit(m_old);
}

const HLDataRangeConfigWidgetFinishUpdater &HLDataRangeConfigSubOpSetUnit::wgtUpdater() const
{
    static const HLDataRangeFocus unit("unit");
    return unit;
}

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
    if (range)
        setUnitList(range->root(), range->supportedUnits());
    updateManualRange();
}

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
    if (bound->unit())
        setUnit(*bound->unit());
}

void HLDataRangeConfigWidget::showDataDescr(HLConfigChannelDataDescr *descr)
{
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
    m_descrConnections << connect(descr, &HLConfigChannelDataDescr::valueUnitChanged, this,
                                  [this](const Acq::Unit *unit) {
                                      if (unit)
                                          setUnit(*unit);
                                  });
}

void HLDataRangeConfigWidget::setReadOnly(bool readOnly)
{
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
    m_unit->setReadOnly(!enabled);
}

void HLDataRangeConfigWidget::setValues(double min, double max)
{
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
    m_unit->setUnits(config, units, units.isEmpty() ? nullptr : units.first());
}

void HLDataRangeConfigWidget::addRow(QWidget *label, QWidget *field)
{
    m_form->addRow(label, field);
}

void HLDataRangeConfigWidget::onUiMaxValueChanged()
{
    if (m_guard || m_readOnly)
        return;
    if (HLConfigDataManualValueRange *bound = range())
        m_executor.exec(*bound, new HLDataRangeConfigSubOpSetMaxValue(*bound, m_max->value(), m_unit->unit()));
    emit maxValueChanged(m_max->value());
}

void HLDataRangeConfigWidget::onUiMinValueChanged()
{
    if (m_guard || m_readOnly)
        return;
    if (HLConfigDataManualValueRange *bound = range())
        m_executor.exec(*bound, new HLDataRangeConfigSubOpSetMinValue(*bound, m_min->value(), m_unit->unit()));
    emit minValueChanged(m_min->value());
}

void HLDataRangeConfigWidget::onUiUnitChanged()
{
    if (m_guard || m_readOnly || !m_unit->unit())
        return;
    if (HLConfigDataManualValueRange *bound = range())
        m_executor.exec(*bound, new HLDataRangeConfigSubOpSetUnit(*bound, m_unit->unit()));
    emit unitChanged(m_unit->unit());
}
