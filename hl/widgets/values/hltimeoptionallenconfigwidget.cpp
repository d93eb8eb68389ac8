/*
 * Edits an optional time length with a value edit, its display unit and a check box. A change in a
 * control calls one of the three slots, which compares the control with the configuration by
 * building an edit object and gives it to submitEdit. An edit object carries a description, the
 * change to apply, the control to focus and whether anything changes. Its callbacks capture values
 * and unit pointers instead of the configuration object, because they can run after the
 * configuration has changed. In the other direction updateFromConfig fills the controls, with the
 * length passed in seconds whatever unit is displayed.
 */
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QSpacerItem>

#include <memory>

namespace {
// Focus is a compile-time argument, so one template serves both the value and the unit part. The
// cast is unchecked: the callback must be given an HLTimeOptionalLenConfigWidget.
template <void (HLMultiUnitValueEdit::*Focus)()> HLTimeOptionalLenConfigSubOp::Show focusLen()
{
    return [](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<HLTimeOptionalLenConfigWidget &>(widget).lenEdit()->*Focus)();
    };
}
} // namespace

HLTimeOptionalLenConfigSubOpSetEnabled::HLTimeOptionalLenConfigSubOpSetEnabled(const HLConfigTimeOptionalLen &config,
                                                                               bool enabled)
{
    key = QStringLiteral("time_optlen_en");
    // Arguments fill the placeholders by number, so the enable text comes first and the name
    // second.
    describe = [enabled](const QString &name, const std::any &) {
        return QStringLiteral("%2 %1").arg(name, HLConfigModificationOpsTextHelpers::enableText(enabled));
    };
    apply = [enabled](HLConfigTimeOptionalLen &len, AcqError &) { len.setEnabled(enabled); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLTimeOptionalLenConfigWidget &>(widget).enabledBox()->setFocus(Qt::OtherFocusReason);
    };
    // False when the box already agrees with the configuration.
    changes = config.isEnabled() != enabled;
}

HLTimeOptionalLenConfigSubOpSetLenValue::HLTimeOptionalLenConfigSubOpSetLenValue(const HLConfigTimeOptionalLen &config,
                                                                                 HLRelTime len)
{
    // Read now, because after apply the configuration holds the new length and the description
    // could no longer name the old one.
    const HLRelTime oldLen = config.lenValue();
    // Only the address is kept, so the unit has to outlive the edit.
    const Acq::Unit *unit = &config.lenTimeUnit();
    // The run-time format of the length's format configuration; none when no folder attached one.
    std::shared_ptr<HLTimeFormat> format;
    const HLConfigTimeFormatParams *params = config.format()->params();
    // The format is held by a shared_ptr so that the lambda capturing it can be copied; a
    // unique_ptr would make it move-only.
    if (const auto make =
            HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatRunTimeHook>(params->plugin()))
        format.reset(make(params));
    key = QStringLiteral("time_optlen_val");
    describe = [oldLen, len, unit, format](const QString &name, const std::any &) {
        // Without a format, the count is divided by the counts in one unit: 90 s in a unit with
        // multiplier 60 is 90 / 60, shown as 1.5 with three decimals. The locale sets the decimal
        // sign.
        const auto text = [&](HLRelTime l) {
            if (format)
                return format->timeText(l);
            // A count of the display unit, as the length's format shows it.
            return QLocale().toString(double(l.fractCnt()) / (unit->multiplier() * double(HLRelTime::fractInSec)),
                                      'f', 3);
        };
        // One arg call fills all four places, so a name that contains "%2" is not replaced in
        // turn.
        return QCoreApplication::translate("HLTimeOptionalLenConfigSubOpSetLenValue",
                                           "Change %1 length from %2 to %3 %4")
            .arg(name, text(oldLen), text(len), unit->symbol());
    };
    apply = [len](HLConfigTimeOptionalLen &value, AcqError &) { value.setLenValue(len.fractCnt()); };
    show = focusLen<&HLMultiUnitValueEdit::setFocusToValue>();
    // Compared as times after conversion, so different typed text that gives the same time is no
    // change.
    changes = oldLen != len;
}

HLTimeOptionalLenConfigSubOpSetLenTimeUnit::HLTimeOptionalLenConfigSubOpSetLenTimeUnit(
    const HLConfigTimeOptionalLen &config, const Acq::Unit &unit)
{
    const Acq::Unit *oldUnit = &config.lenTimeUnit();
    const Acq::Unit *newUnit = &unit;
    key = QStringLiteral("time_optlen_time_unit");
    describe = [oldUnit, newUnit](const QString &name, const std::any &) {
        return QCoreApplication::translate("HLTimeOptionalLenConfigSubOpSetLenTimeUnit",
                                           "Change %1 time units from '%2' to '%3'")
            .arg(name, oldUnit->pluralName(), newUnit->pluralName());
    };
    // Touches the display unit only; the stored length stays the same.
    apply = [newUnit](HLConfigTimeOptionalLen &len, AcqError &) { len.setLenTimeUnit(*newUnit); };
    show = focusLen<&HLMultiUnitValueEdit::setFocusToUnit>();
    // Units are compared by address, so each must be a single shared object.
    changes = oldUnit != newUnit;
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
    // stateChanged is also sent when setChecked changes the box from code, which is why
    // setLenEnabled asks modifyAllowed() first.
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
        // Seconds are the base unit here. updateFromConfig passes toSecs() and setTimeLen reads
        // the value as seconds, so another base unit would need both changed.
        m_len->setUnits(config ? config->root() : nullptr, &Acq::Units::Time::s(),
                        HLTimeFormatIntervalsCountConfig::timeUnits(), &Acq::Units::Time::s());
        // The limits in seconds, shown in the unit chosen.
        m_len->setMinimum(0);
        // 10,000,000 s is about 115.7 days; with minutes chosen the limit reads about 166,666.67.
        m_len->setMaximum(10000000.0);
    }
    updateEditState();
    // Comes after setUnits, since updateFromConfig selects one of the units filled in there.
    uiUpdate();
}

void HLTimeOptionalLenConfigWidget::editEnabledChanged(bool)
{
    updateEditState();
}

void HLTimeOptionalLenConfigWidget::updateEditState()
{
    // Depends on the edit permission alone, not on the check box, so a length can be set while the
    // option is off.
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
    // The box already has its new state while the configuration still has the old one; the edit is
    // built from that difference.
    submitEdit(HLTimeOptionalLenConfigSubOpSetEnabled(*lenConfig(), m_en->isChecked()));
}

// value() is in seconds, hence the scale 1.0: 1.5 typed in minutes arrives as 90.
void HLTimeOptionalLenConfigWidget::setTimeLen()
{
    if (!modifyAllowed())
        return;
    // Saturates instead of overflowing; a NaN gives 0.
    const HLRelTime len = HLRelTime::fromScaledSecs(m_len->value(), 1.0);
    submitEdit(HLTimeOptionalLenConfigSubOpSetLenValue(*lenConfig(), len));
}

void HLTimeOptionalLenConfigWidget::setTimeUnit()
{
    // m_settingUnits marks the time when setConfig fills the unit list, so the unit selected by
    // that is not taken for the user's choice.
    if (!modifyAllowed() || m_settingUnits)
        return;
    if (const Acq::Unit *unit = m_len->unit())
        submitEdit(HLTimeOptionalLenConfigSubOpSetLenTimeUnit(*lenConfig(), *unit));
}
