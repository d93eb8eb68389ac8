#include "hl/widgets/values/hloptionalvalueconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpacerItem>

HLOptionalValueConfigSubOpSetEnabled::HLOptionalValueConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled)
    : m_old(oldEnabled)
    , m_new(newEnabled)
{}

QString HLOptionalValueConfigSubOpSetEnabled::mergeKey() const
{
    return QStringLiteral("num_optval_en");
}

QString HLOptionalValueConfigSubOpSetEnabled::description(const QString &parentName) const
{
    return QStringLiteral("%2 %1").arg(parentName, HLConfigModificationOpsTextHelpers::enableText(m_new));
}

void HLOptionalValueConfigSubOpSetEnabled::exec(HLConfigOptionalValue &config, AcqError &)
{
    config.setEnabled(m_new);
}

void HLOptionalValueConfigSubOpSetEnabled::undo(HLConfigOptionalValue &config, AcqError &)
{
    config.setEnabled(m_old);
}

const HLOptionalValueConfigWidgetFinishUpdater &HLOptionalValueConfigSubOpSetEnabled::wgtUpdater() const
{
    class HLOptionalValueConfigWidgetFinishUpdaterEn final : public HLOptionalValueConfigWidgetFinishUpdater
    {
    public:
        void update(HLOptionalValueConfigWidget &widget, const HLOptionalValueConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.enabledBox()->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLOptionalValueConfigWidgetFinishUpdaterEn updater;
    return updater;
}

HLOptionalValueConfigSubOpSetValue::HLOptionalValueConfigSubOpSetValue(double oldValue, double newValue,
                                                                       const Acq::Unit *baseUnit, const Acq::Unit *unit)
    : m_old(oldValue)
    , m_new(newValue)
    , m_baseUnit(baseUnit)
    , m_unit(unit)
{}

QString HLOptionalValueConfigSubOpSetValue::mergeKey() const
{
    return QStringLiteral("num_optval_val");
}

QString HLOptionalValueConfigSubOpSetValue::description(const QString &parentName) const
{
    // The values are kept in the base unit but read in the unit the user typed them in.
    const bool convert = m_baseUnit && m_unit && Acq::Unit::isConvertible(*m_baseUnit, *m_unit);
    const double oldShown = convert ? Acq::Unit::convert(m_old, *m_baseUnit, *m_unit) : m_old;
    const double newShown = convert ? Acq::Unit::convert(m_new, *m_baseUnit, *m_unit) : m_new;
    return tr("Change %1 value from %2 to %3 %4")
        .arg(parentName, QString::number(oldShown, 'g'), QString::number(newShown, 'g'),
             m_unit ? m_unit->symbol() : QString());
}

bool HLOptionalValueConfigSubOpSetValue::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLOptionalValueConfigSubOpSetValue::exec(HLConfigOptionalValue &config, AcqError &)
{
    config.setValue(m_new);
}

void HLOptionalValueConfigSubOpSetValue::undo(HLConfigOptionalValue &config, AcqError &)
{
    config.setValue(m_old);
}

const HLOptionalValueConfigWidgetFinishUpdater &HLOptionalValueConfigSubOpSetValue::wgtUpdater() const
{
    class HLOptionalValueConfigWidgetFinishUpdaterValue final : public HLOptionalValueConfigWidgetFinishUpdater
    {
    public:
        void update(HLOptionalValueConfigWidget &widget, const HLOptionalValueConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.valueEdit()->setFocusToValue();
        }
    };
    static const HLOptionalValueConfigWidgetFinishUpdaterValue updater;
    return updater;
}

HLOptionalValueConfigWidget::HLOptionalValueConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLOptionalValueConfigWidget"));
    resize(218, 28);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_value = new HLMultiUnitValueEdit(this);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_en = new QCheckBox(this);
    m_en->setObjectName(QStringLiteral("en"));
    m_en->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_value);
    layout->addWidget(m_en);
    layout->addItem(new QSpacerItem(179, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void HLOptionalValueConfigWidget::setConfig(HLConfigOptionalValue *config, bool editEnabled)
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_en->setEnabled(editEnabled);
    m_value->setReadOnly(!editEnabled);
    if (editEnabled) {
        m_connections << connect(m_en, &QCheckBox::stateChanged, this, &HLOptionalValueConfigWidget::setValueEnabled);
        m_connections << connect(m_value, &HLMultiUnitValueEdit::valueChanged, this,
                                 &HLOptionalValueConfigWidget::setValue);
    }
    uiUpdate();
}

void HLOptionalValueConfigWidget::updateFromConfig()
{
    HLConfigOptionalValue *cfg = valueConfig();
    if (!cfg)
        return;
    m_en->setChecked(cfg->isEnabled());
    m_value->setValue(cfg->value());
}

void HLOptionalValueConfigWidget::setValueEnabled()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLOptionalValueConfigSubOpSetEnabled(valueConfig()->isEnabled(), m_en->isChecked()));
}

void HLOptionalValueConfigWidget::setValue()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLOptionalValueConfigSubOpSetValue(valueConfig()->value(), m_value->value(), m_value->baseUnit(),
                                                     m_value->unit()));
}
