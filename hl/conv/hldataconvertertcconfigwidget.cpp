#include "hl/conv/hldataconvertertcconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QGroupBox>
#include <QLabel>

namespace {
QList<QVariant> tcTypes()
{
    QList<QVariant> types;
    for (const HLDataConverterTCType *type : HLDataConverterTCTypes::list())
        types.append(QVariant::fromValue(type));
    return types;
}
} // namespace

HLDataConverterTCConfigOpSetType::HLDataConverterTCConfigOpSetType(const HLDataConverterTCConfig &config,
                                                                   const HLDataConverterTCType *newType)
    : HLDataConverterSetSubOp(config.type(), newType)
{}

QString HLDataConverterTCConfigOpSetType::description(const QString &parentName) const
{
    return tr("Change %1 thermocouple type from '%2' to '%3'")
        .arg(parentName, m_old ? m_old->displayName() : QString(), m_new ? m_new->displayName() : QString());
}

void HLDataConverterTCConfigOpSetType::apply(HLDataConverterTCConfig &config, const HLDataConverterTCType *type) const
{
    config.setType(type);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterTCConfigOpSetType::wgtUpdater() const
{
    static const HLDataConverterFocusUpdater updater("type");
    return updater;
}

HLDataConverterTCConfigOpSetColdJunctionTempValue::HLDataConverterTCConfigOpSetColdJunctionTempValue(
    const HLDataConverterTCConfig &config, double newValue)
    : HLDataConverterSetSubOp(config.coldJunctionTemp(), newValue)
{}

QString HLDataConverterTCConfigOpSetColdJunctionTempValue::description(const QString &parentName) const
{
    return tr("Change %1 thermocouple cold junction temperature from %2 to %3 %4")
        .arg(parentName, QString::number(m_old, 'g', -1), QString::number(m_new, 'g', -1),
             Acq::Units::Temperature::degreeC().symbol());
}

void HLDataConverterTCConfigOpSetColdJunctionTempValue::apply(HLDataConverterTCConfig &config, double value) const
{
    config.setColdJunctionTempValue(value);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterTCConfigOpSetColdJunctionTempValue::wgtUpdater() const
{
    static const HLDataConverterFocusUpdater updater("coldJuncTempVal");
    return updater;
}

HLDataConverterTCConfigWidget::HLDataConverterTCConfigWidget(QWidget *parent, HLDataConverterTCConfig *config,
                                                             bool editEnabled)
    : HLDataConverterTempSensorConfigWidget(parent, config, editEnabled,
                                            {QSize(400, 300), 160, tcTypes(), 15, "coldJunctionBox", "coldJuncTempVal",
                                             Acq::Units::Temperature::degreeC(), -99, 99})
    , m_conv(config)
{
    retranslateUi();
    uiUpdate();
}

void HLDataConverterTCConfigWidget::updateFromConfig()
{
    if (m_conv)
        showValues(QVariant::fromValue(m_conv->type()), m_conv->coldJunctionTemp());
}

void HLDataConverterTCConfigWidget::retranslateUi()
{
    paramsBox()->setTitle(tr("TC Parameters"));
    valueBox()->setTitle(tr("Cold Junction Temperature"));
    rangeBox()->setTitle(tr("Result Range"));
    typeLabel()->setText(tr("Type"));
    valueLabel()->setText(tr("Temperature value"));
    for (int i = 0; i < typeBox()->count(); ++i)
        typeBox()->setItemText(i, typeBox()->itemData(i).value<const HLDataConverterTCType *>()->displayName());
}

void HLDataConverterTCConfigWidget::setTCType()
{
    const auto *type = typeBox()->currentData().value<const HLDataConverterTCType *>();
    if (modifyAllowed() && m_conv && type)
        execSubOp(new HLDataConverterTCConfigOpSetType(*m_conv, type));
}

void HLDataConverterTCConfigWidget::setColdJunctionTempValue()
{
    if (modifyAllowed() && m_conv)
        execSubOp(new HLDataConverterTCConfigOpSetColdJunctionTempValue(*m_conv, valueEdit()->value()));
}
