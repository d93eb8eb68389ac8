#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QSpacerItem>

HLTimeOptionalLenConfigSubOpSetEnabled::HLTimeOptionalLenConfigSubOpSetEnabled(const HLConfigTimeOptionalLen &config,
                                                                               bool enabled)
    : m_old(config.isEnabled())
    , m_new(enabled)
{}

QString HLTimeOptionalLenConfigSubOpSetEnabled::mergeKey() const
{
    return QStringLiteral("time_optlen_en");
}

QString HLTimeOptionalLenConfigSubOpSetEnabled::description(const QString &parentName) const
{
    return QStringLiteral("%2 %1").arg(parentName, HLConfigModificationOpsTextHelpers::enableText(m_new));
}

void HLTimeOptionalLenConfigSubOpSetEnabled::exec(HLConfigTimeOptionalLen &config, AcqError &)
{
    config.setEnabled(m_new);
}

void HLTimeOptionalLenConfigSubOpSetEnabled::undo(HLConfigTimeOptionalLen &config, AcqError &)
{
    config.setEnabled(m_old);
}

const HLTimeOptionalLenConfigWidgetFinishUpdater &HLTimeOptionalLenConfigSubOpSetEnabled::wgtUpdater() const
{
    class HLTimeOptionalLenConfigWidgetOpFinishUpdaterEn final : public HLTimeOptionalLenConfigWidgetFinishUpdater
    {
    public:
        void update(HLTimeOptionalLenConfigWidget &widget, const HLTimeOptionalLenConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.enabledBox()->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLTimeOptionalLenConfigWidgetOpFinishUpdaterEn updater;
    return updater;
}

HLTimeOptionalLenConfigSubOpSetLenValue::HLTimeOptionalLenConfigSubOpSetLenValue(const HLConfigTimeOptionalLen &config,
                                                                                 HLRelTime len)
    : m_old(config.lenValue())
    , m_new(len)
    , m_unit(&config.lenTimeUnit())
{
    const HLConfigTimeFormatParams *params = config.format()->params();
    if (const auto make =
            HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatRunTimeHook>(params->plugin()))
        m_format.reset(make(params));
}

HLTimeOptionalLenConfigSubOpSetLenValue::~HLTimeOptionalLenConfigSubOpSetLenValue() = default;

QString HLTimeOptionalLenConfigSubOpSetLenValue::mergeKey() const
{
    return QStringLiteral("time_optlen_val");
}

QString HLTimeOptionalLenConfigSubOpSetLenValue::lenText(HLRelTime len) const
{
    if (m_format)
        return m_format->timeText(len);
    // A count of the display unit, as the length's format shows it.
    return QLocale().toString(double(len.fractCnt()) / (m_unit->multiplier() * double(HLRelTime::fractInSec)), 'f', 3);
}

QString HLTimeOptionalLenConfigSubOpSetLenValue::description(const QString &parentName) const
{
    return tr("Change %1 length from %2 to %3 %4").arg(parentName, lenText(m_old), lenText(m_new), m_unit->symbol());
}

void HLTimeOptionalLenConfigSubOpSetLenValue::exec(HLConfigTimeOptionalLen &config, AcqError &)
{
    config.setLenValue(m_new.fractCnt());
}

void HLTimeOptionalLenConfigSubOpSetLenValue::undo(HLConfigTimeOptionalLen &config, AcqError &)
{
    config.setLenValue(m_old.fractCnt());
}

const HLTimeOptionalLenConfigWidgetFinishUpdater &HLTimeOptionalLenConfigSubOpSetLenValue::wgtUpdater() const
{
    class HLTimeOptionalLenConfigWidgetOpFinishUpdaterLen final : public HLTimeOptionalLenConfigWidgetFinishUpdater
    {
    public:
        void update(HLTimeOptionalLenConfigWidget &widget, const HLTimeOptionalLenConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.lenEdit()->setFocusToValue();
        }
    };
    static const HLTimeOptionalLenConfigWidgetOpFinishUpdaterLen updater;
    return updater;
}

HLTimeOptionalLenConfigSubOpSetLenTimeUnit::HLTimeOptionalLenConfigSubOpSetLenTimeUnit(
    const HLConfigTimeOptionalLen &config, const Acq::Unit &unit)
    : m_old(&config.lenTimeUnit())
    , m_new(&unit)
{}

QString HLTimeOptionalLenConfigSubOpSetLenTimeUnit::mergeKey() const
{
    return QStringLiteral("time_optlen_time_unit");
}

QString HLTimeOptionalLenConfigSubOpSetLenTimeUnit::description(const QString &parentName) const
{
    return tr("Change %1 time units from '%2' to '%3'").arg(parentName, m_old->pluralName(), m_new->pluralName());
}

void HLTimeOptionalLenConfigSubOpSetLenTimeUnit::exec(HLConfigTimeOptionalLen &config, AcqError &)
{
    config.setLenTimeUnit(*m_new);
}

void HLTimeOptionalLenConfigSubOpSetLenTimeUnit::undo(HLConfigTimeOptionalLen &config, AcqError &)
{
    config.setLenTimeUnit(*m_old);
}

const HLTimeOptionalLenConfigWidgetFinishUpdater &HLTimeOptionalLenConfigSubOpSetLenTimeUnit::wgtUpdater() const
{
    class HLTimeOptionalLenConfigWidgetOpFinishUpdaterUnit final : public HLTimeOptionalLenConfigWidgetFinishUpdater
    {
    public:
        void update(HLTimeOptionalLenConfigWidget &widget, const HLTimeOptionalLenConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.lenEdit()->setFocusToUnit();
        }
    };
    static const HLTimeOptionalLenConfigWidgetOpFinishUpdaterUnit updater;
    return updater;
}

HLTimeOptionalLenConfigWidget::HLTimeOptionalLenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLTimeOptionalLenConfigWidget"));
    resize(89, 34);
    setMaximumWidth(300);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_len = new HLMultiUnitValueEdit(this);
    m_len->setObjectName(QStringLiteral("len"));
    m_len->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_en = new QCheckBox(this);
    m_en->setObjectName(QStringLiteral("en"));
    m_en->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_len);
    layout->addWidget(m_en);
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_en, &QCheckBox::stateChanged, this, &HLTimeOptionalLenConfigWidget::setLenEnabled);
    connect(m_len, &HLMultiUnitValueEdit::valueChanged, this, &HLTimeOptionalLenConfigWidget::setTimeLen);
    connect(m_len, &HLMultiUnitValueEdit::unitChanged, this, &HLTimeOptionalLenConfigWidget::setTimeUnit);
}

void HLTimeOptionalLenConfigWidget::setConfig(HLConfigTimeOptionalLen *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    {
        // Filling the unit choices selects one: no edit.
        HLConfigWidgetUpdateGuard guard(m_settingUnits);
        m_len->setUnits(config ? config->root() : nullptr, &Acq::Units::Time::s(),
                        HLTimeFormatIntervalsCountConfig::timeUnits(), &Acq::Units::Time::s());
        // The limits in seconds, shown in the unit chosen.
        m_len->setMinimum(0);
        m_len->setMaximum(10000000.0);
    }
    updateEditState();
    uiUpdate();
}

void HLTimeOptionalLenConfigWidget::editEnabledChanged(bool)
{
    updateEditState();
}

void HLTimeOptionalLenConfigWidget::updateEditState()
{
    const bool edit = isEditEnabled();
    m_en->setEnabled(edit);
    m_len->setReadOnly(!edit);
    m_len->setUnitReadOnly(!edit);
}

void HLTimeOptionalLenConfigWidget::updateFromConfig()
{
    HLConfigTimeOptionalLen *cfg = lenConfig();
    if (!cfg)
        return;
    m_en->setChecked(cfg->isEnabled());
    m_len->setValue(cfg->lenValue().toSecs());
    m_len->setUnit(cfg->lenTimeUnit());
}

void HLTimeOptionalLenConfigWidget::setLenEnabled()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLTimeOptionalLenConfigSubOpSetEnabled(*lenConfig(), m_en->isChecked()));
}

void HLTimeOptionalLenConfigWidget::setTimeLen()
{
    if (!modifyAllowed())
        return;
    // Saturates instead of overflowing; a NaN gives 0.
    const HLRelTime len = HLRelTime::fromScaledSecs(m_len->value(), 1.0);
    execSubOp(new HLTimeOptionalLenConfigSubOpSetLenValue(*lenConfig(), len));
}

void HLTimeOptionalLenConfigWidget::setTimeUnit()
{
    if (!modifyAllowed() || m_settingUnits)
        return;
    if (const Acq::Unit *unit = m_len->unit())
        execSubOp(new HLTimeOptionalLenConfigSubOpSetLenTimeUnit(*lenConfig(), *unit));
}
