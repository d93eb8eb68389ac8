/*
 * Edits a number that can be switched on and off, turning a change of either control into an edit
 * object with a key, a description, an apply and a show function. The slots read the old state
 * from the configuration and the new one from the control, then pass the edit to submitEdit;
 * updateFromConfig goes the other way. The two edit types only fill fields of their base and add
 * none, so an edit can be copied as the base type without loss.
 */
#include "hl/widgets/values/hloptionalvalueconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>

HLOptionalValueConfigSubOpSetEnabled::HLOptionalValueConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled)
{
    key = QStringLiteral("num_optval_en");
    describe = [newEnabled](const QString &name, const std::any &) {
        // arg with several strings replaces all places in one pass, so a %2 inside name stays as
        // text.
        return QStringLiteral("%2 %1").arg(name, HLConfigModificationOpsTextHelpers::enableText(newEnabled));
    };
    apply = [newEnabled](HLConfigOptionalValue &value, AcqError &) { value.setEnabled(newEnabled); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        // The cast is unchecked: show must be given an HLOptionalValueConfigWidget.
        static_cast<HLOptionalValueConfigWidget &>(widget).enabledBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldEnabled != newEnabled;
}

HLOptionalValueConfigSubOpSetValue::HLOptionalValueConfigSubOpSetValue(double oldValue, double newValue,
                                                                       const Acq::Unit *baseUnit, const Acq::Unit *unit)
{
    key = QStringLiteral("num_optval_val");
    // The lambda keeps the unit pointers, not copies, so both units must live as long as the edit.
    describe = [oldValue, newValue, baseUnit, unit](const QString &name, const std::any &) {
        // The values are kept in the base unit but read in the unit the user typed them in.
        const bool convert = baseUnit && unit && Acq::Unit::isConvertible(*baseUnit, *unit);
        // A stored 0.5 in V reads 500 when the unit is mV.
        const double oldShown = convert ? Acq::Unit::convert(oldValue, *baseUnit, *unit) : oldValue;
        const double newShown = convert ? Acq::Unit::convert(newValue, *baseUnit, *unit) : newValue;
        // Format g keeps six significant digits: 1234567 reads 1.23457e+06.
        return QCoreApplication::translate("HLOptionalValueConfigSubOpSetValue", "Change %1 value from %2 to %3 %4")
            .arg(name, QString::number(oldShown, 'g'), QString::number(newShown, 'g'),
                 unit ? unit->symbol() : QString());
    };
    apply = [newValue](HLConfigOptionalValue &value, AcqError &) { value.setValue(newValue); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLOptionalValueConfigWidget &>(widget).valueEdit()->setFocusToValue();
    };
    // Numbers that differ only by rounding, as after a conversion between units, are no change.
    changes = !Acq::fuzzyEqual(oldValue, newValue);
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
    // Without this a second call would leave the old connections beside the new ones, and one
    // click would submit its edit twice.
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
    // setChecked in updateFromConfig can also lead here through stateChanged; both states are then
    // equal, so changes is false.
    submitEdit(HLOptionalValueConfigSubOpSetEnabled(valueConfig()->isEnabled(), m_en->isChecked()));
}

void HLOptionalValueConfigWidget::setValue()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLOptionalValueConfigSubOpSetValue(valueConfig()->value(), m_value->value(), m_value->baseUnit(),
                                                  m_value->unit()));
}
