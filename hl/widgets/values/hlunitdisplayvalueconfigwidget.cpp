/*
 * Binds a value edit with a choice of units to a configuration value that stores a base value and
 * a display unit. A change by the user goes through setCfgValue or setCfgUnit to submitEdit as an
 * edit object; a change of the configuration comes back through its modified signal to uiUpdate.
 * Both directions share m_updating, which keeps one from setting off the other.
 */
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QCoreApplication>

HLUnitDisplayValueConfigSubOpSetBaseValue::HLUnitDisplayValueConfigSubOpSetBaseValue(
    const HLConfigUnitDispValue &config, double newBaseValue)
{
    const Acq::Unit *dispUnit = &config.dispUnit();
    // Both values are converted for the description only: with base V and display mV, a change
    // from 0.002 to 0.005 reads "from 2 to 5 mV".
    const double oldDisp = Acq::Unit::convert(config.baseValue(), config.baseUnit(), *dispUnit);
    const double newDisp = Acq::Unit::convert(newBaseValue, config.baseUnit(), *dispUnit);
    key = QStringLiteral("unitval_baseval");
    // The 'g' format gives six significant digits, so 1234567 appears as 1.23457e+06.
    describe = [dispUnit, oldDisp, newDisp](const QString &name, const std::any &) {
        return QCoreApplication::translate("HLUnitDisplayValueConfigSubOpSetBaseValue",
                                           "Change %1 value from %2 to %3 %4")
            .arg(name, QString::number(oldDisp, 'g'), QString::number(newDisp, 'g'), dispUnit->symbol());
    };
    apply = [newBaseValue](HLConfigUnitDispValue &value, AcqError &) { value.setBaseValue(newBaseValue); };
    show = [](QWidget &editor, const HLConfigModificationOpAction &) {
        static_cast<HLUnitDisplayValueConfigWidget &>(editor).setFocusToValue();
    };
    // A value typed in another unit reaches the base unit through floating-point arithmetic, so an
    // exact comparison could report a change where there is none.
    changes = !Acq::fuzzyEqual(config.baseValue(), newBaseValue);
}

HLUnitDisplayValueConfigSubOpSetDispUnit::HLUnitDisplayValueConfigSubOpSetDispUnit(const Acq::Unit &oldUnit,
                                                                                   const Acq::Unit &newUnit)
{
    key = QStringLiteral("unitval_dispunit");
    describe = [from = &oldUnit, to = &newUnit](const QString &name, const std::any &) {
        return QCoreApplication::translate("HLUnitDisplayValueConfigSubOpSetDispUnit",
                                           "Change %1 display unit from '%2' to '%3'")
            .arg(name, from->pluralName(), to->pluralName());
    };
    apply = [to = &newUnit](HLConfigUnitDispValue &value, AcqError &) { value.setDispUnit(*to); };
    show = [](QWidget &editor, const HLConfigModificationOpAction &) {
        static_cast<HLUnitDisplayValueConfigWidget &>(editor).setFocusToUnit();
    };
    changes = &oldUnit != &newUnit;
}

HLUnitDisplayValueConfigWidget::HLUnitDisplayValueConfigWidget(QWidget *parent)
    : HLMultiUnitValueEdit(parent)
{
    connect(this, &HLMultiUnitValueEdit::valueChangedFromUi, this, &HLUnitDisplayValueConfigWidget::setCfgValue);
    // Filling the unit list can send unitChanged too; setCfgUnit tells that from a user's choice
    // by m_updating.
    connect(this, &HLMultiUnitValueEdit::unitChanged, this, &HLUnitDisplayValueConfigWidget::setCfgUnit);
}

void HLUnitDisplayValueConfigWidget::setConfig(HLConfigUnitDispValue *config, bool editEnabled)
{
    // Otherwise the previous configuration would still trigger updates. On the first call the
    // connection is empty and this does nothing.
    disconnect(m_configConnection);
    m_config = config;
    setEditEnabled(editEnabled);
    if (!config)
        return;
    {
        HLConfigWidgetUpdateGuard guard(m_updating);
        // The units must be set before showConfig, which gives the value in the base unit and
        // selects one of them.
        setUnits(config->root(), &config->baseUnit(), config->dispUnits(), &config->dispUnit());
        showConfig();
    }
    m_configConnection = connect(config, &HLStoredObject::modified, this, &HLUnitDisplayValueConfigWidget::uiUpdate);
}

void HLUnitDisplayValueConfigWidget::setEditEnabled(bool enabled)
{
    m_editEnabled = enabled;
    setReadOnly(!enabled);
    setUnitReadOnly(!enabled);
}

void HLUnitDisplayValueConfigWidget::uiUpdate()
{
    // Ignores modified signals sent while an edit from this widget is being submitted. m_config
    // turns null when its object is destroyed.
    if (m_updating || !m_config)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    showConfig();
}

void HLUnitDisplayValueConfigWidget::showConfig()
{
    setValue(m_config->baseValue());
    setUnit(m_config->dispUnit());
}

void HLUnitDisplayValueConfigWidget::setCfgValue()
{
    if (m_updating || !m_config || !m_editEnabled)
        return;
    // Held during submitEdit, so the control isn't rewritten while its own edit is applied.
    HLConfigWidgetUpdateGuard guard(m_updating);
    submitEdit(HLUnitDisplayValueConfigSubOpSetBaseValue(*m_config, value()));
}

void HLUnitDisplayValueConfigWidget::setCfgUnit()
{
    const Acq::Unit *selected = unit();
    if (m_updating || !m_config || !m_editEnabled || !selected)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    // The old unit comes from the configuration, because the control already shows the new one.
    submitEdit(HLUnitDisplayValueConfigSubOpSetDispUnit(m_config->dispUnit(), *selected));
}
