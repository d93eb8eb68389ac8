#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/edit/hlbaseconfigwidget.h"

HLUnitDisplayValueConfigSubOpSetBaseValue::HLUnitDisplayValueConfigSubOpSetBaseValue(
    const HLConfigUnitDispValue &config, double newBaseValue)
    : m_oldBase(config.baseValue())
    , m_newBase(newBaseValue)
    , m_dispUnit(&config.dispUnit())
    , m_oldDisp(Acq::Unit::convert(m_oldBase, config.baseUnit(), config.dispUnit()))
    , m_newDisp(Acq::Unit::convert(m_newBase, config.baseUnit(), config.dispUnit()))
{}

QString HLUnitDisplayValueConfigSubOpSetBaseValue::mergeKey() const
{
    return QStringLiteral("unitval_baseval");
}

QString HLUnitDisplayValueConfigSubOpSetBaseValue::description(const QString &parentName) const
{
    return tr("Change %1 value from %2 to %3 %4")
        .arg(parentName, QString::number(m_oldDisp, 'g'), QString::number(m_newDisp, 'g'), m_dispUnit->symbol());
}

bool HLUnitDisplayValueConfigSubOpSetBaseValue::hasEffect() const
{
    return !Acq::fuzzyEqual(m_oldBase, m_newBase);
}

void HLUnitDisplayValueConfigSubOpSetBaseValue::exec(HLConfigUnitDispValue &config, AcqError &)
{
    config.setBaseValue(m_newBase);
}

void HLUnitDisplayValueConfigSubOpSetBaseValue::undo(HLConfigUnitDispValue &config, AcqError &)
{
    config.setBaseValue(m_oldBase);
}

const HLUnitDisplayValueConfigBgWgtUpdater &HLUnitDisplayValueConfigSubOpSetBaseValue::wgtUpdater() const
{
    class HLUnitDisplayValueConfigBgWgtUpdaterBaseVal final : public HLUnitDisplayValueConfigBgWgtUpdater
    {
    public:
        void update(HLUnitDisplayValueConfigWidget &widget, const HLUnitDisplayValueConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.setFocusToValue();
        }
    };
    static const HLUnitDisplayValueConfigBgWgtUpdaterBaseVal updater;
    return updater;
}

HLUnitDisplayValueConfigSubOpSetDispUnit::HLUnitDisplayValueConfigSubOpSetDispUnit(const Acq::Unit &oldUnit,
                                                                                   const Acq::Unit &newUnit)
    : m_old(&oldUnit)
    , m_new(&newUnit)
{}

QString HLUnitDisplayValueConfigSubOpSetDispUnit::mergeKey() const
{
    return QStringLiteral("unitval_dispunit");
}

QString HLUnitDisplayValueConfigSubOpSetDispUnit::description(const QString &parentName) const
{
    return tr("Change %1 display unit from '%2' to '%3'").arg(parentName, m_old->pluralName(), m_new->pluralName());
}

void HLUnitDisplayValueConfigSubOpSetDispUnit::exec(HLConfigUnitDispValue &config, AcqError &)
{
    config.setDispUnit(*m_new);
}

void HLUnitDisplayValueConfigSubOpSetDispUnit::undo(HLConfigUnitDispValue &config, AcqError &)
{
    config.setDispUnit(*m_old);
}

const HLUnitDisplayValueConfigBgWgtUpdater &HLUnitDisplayValueConfigSubOpSetDispUnit::wgtUpdater() const
{
    class HLUnitDisplayValueConfigBgWgtUpdaterDispUnit final : public HLUnitDisplayValueConfigBgWgtUpdater
    {
    public:
        void update(HLUnitDisplayValueConfigWidget &widget, const HLUnitDisplayValueConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.setFocusToUnit();
        }
    };
    static const HLUnitDisplayValueConfigBgWgtUpdaterDispUnit updater;
    return updater;
}

HLUnitDisplayValueConfigWidget::HLUnitDisplayValueConfigWidget(QWidget *parent)
    : HLMultiUnitValueEdit(parent)
{
    connect(this, &HLMultiUnitValueEdit::valueChangedFromUi, this, &HLUnitDisplayValueConfigWidget::setCfgValue);
    connect(this, &HLMultiUnitValueEdit::unitChanged, this, &HLUnitDisplayValueConfigWidget::setCfgUnit);
}

void HLUnitDisplayValueConfigWidget::setConfig(HLConfigUnitDispValue *config, bool editEnabled)
{
    disconnect(m_configConnection);
    m_config = config;
    setEditEnabled(editEnabled);
    if (!config)
        return;
    {
        HLConfigWidgetUpdateGuard guard(m_updating);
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
    HLConfigWidgetUpdateGuard guard(m_updating);
    execSubOp(new HLUnitDisplayValueConfigSubOpSetBaseValue(*m_config, value()));
}

void HLUnitDisplayValueConfigWidget::setCfgUnit()
{
    const Acq::Unit *selected = unit();
    if (m_updating || !m_config || !m_editEnabled || !selected)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    execSubOp(new HLUnitDisplayValueConfigSubOpSetDispUnit(m_config->dispUnit(), *selected));
}
