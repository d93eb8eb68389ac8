#include "hl/conv/hldataconverterrtdconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QGroupBox>
#include <QLabel>

namespace {
QList<QVariant> rtdTypes()
{
    QList<QVariant> types;
    for (const HLDataConverterRTDType *type : HLDataConverterRTDTypes::list())
        types.append(QVariant::fromValue(type));
    return types;
}
} // namespace

HLDataConverterRTDConfigOpSetType::HLDataConverterRTDConfigOpSetType(const HLDataConverterRTDConfig &config,
                                                                     const HLDataConverterRTDType *newType)
    : HLDataConverterSetSubOp(config.type(), newType)
{}

QString HLDataConverterRTDConfigOpSetType::description(const QString &parentName) const
{
    return tr("Change %1 rtd type from '%2' to '%3'")
        .arg(parentName, m_old ? m_old->fullName() : QString(), m_new ? m_new->fullName() : QString());
}

void HLDataConverterRTDConfigOpSetType::apply(HLDataConverterRTDConfig &config,
                                              const HLDataConverterRTDType *type) const
{
    config.setType(type);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterRTDConfigOpSetType::wgtUpdater() const
{
    static const HLDataConverterFocusUpdater updater("type");
    return updater;
}

HLDataConverterRTDConfigOpSetRNomValue::HLDataConverterRTDConfigOpSetRNomValue(const HLDataConverterRTDConfig &config,
                                                                               double newValue)
    : HLDataConverterSetSubOp(config.nominalR(), newValue)
{}

QString HLDataConverterRTDConfigOpSetRNomValue::description(const QString &parentName) const
{
    return tr("Change %1 rtd nominal resistance from %2 to %3 %4")
        .arg(parentName, QString::number(m_old, 'g', -1), QString::number(m_new, 'g', -1),
             Acq::Units::Resistance::ohm().symbol());
}

void HLDataConverterRTDConfigOpSetRNomValue::apply(HLDataConverterRTDConfig &config, double value) const
{
    config.setNominalR(value);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterRTDConfigOpSetRNomValue::wgtUpdater() const
{
    static const HLDataConverterFocusUpdater updater("rnom");
    return updater;
}

HLDataConverterRTDConfigWidget::HLDataConverterRTDConfigWidget(QWidget *parent, HLDataConverterRTDConfig *config,
                                                               bool editEnabled)
    : HLDataConverterTempSensorConfigWidget(
          parent, config, editEnabled,
          {QSize(407, 343), 151, rtdTypes(), 0, nullptr, "rnom", Acq::Units::Resistance::ohm(), 1, 9999})
    , m_conv(config)
{
    retranslateUi();
    uiUpdate();
}

void HLDataConverterRTDConfigWidget::updateFromConfig()
{
    if (m_conv)
        showValues(QVariant::fromValue(m_conv->type()), m_conv->nominalR());
}

void HLDataConverterRTDConfigWidget::retranslateUi()
{
    paramsBox()->setTitle(tr("RTD Parameters"));
    rangeBox()->setTitle(tr("Result Range"));
    typeLabel()->setText(tr("Type"));
    valueLabel()->setText(tr("Nominal Resistance"));
    for (int i = 0; i < typeBox()->count(); ++i)
        typeBox()->setItemText(i, typeBox()->itemData(i).value<const HLDataConverterRTDType *>()->fullName());
}

void HLDataConverterRTDConfigWidget::setRTDType()
{
    const auto *type = typeBox()->currentData().value<const HLDataConverterRTDType *>();
    if (modifyAllowed() && m_conv && type)
        execSubOp(new HLDataConverterRTDConfigOpSetType(*m_conv, type));
}

void HLDataConverterRTDConfigWidget::setNominalR()
{
    if (modifyAllowed() && m_conv)
        execSubOp(new HLDataConverterRTDConfigOpSetRNomValue(*m_conv, valueEdit()->value()));
}
