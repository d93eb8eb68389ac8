#include "hl/conv/hldatarangeconfigwidget.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/widgets/hldoublespinbox.h"
#include "hl/widgets/hlunitselectionwidget.h"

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
} // namespace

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
    emit maxValueChanged(m_max->value());
}

void HLDataRangeConfigWidget::onUiMinValueChanged()
{
    if (m_guard || m_readOnly)
        return;
    emit minValueChanged(m_min->value());
}

void HLDataRangeConfigWidget::onUiUnitChanged()
{
    if (m_guard || m_readOnly || !m_unit->unit())
        return;
    emit unitChanged(m_unit->unit());
}
