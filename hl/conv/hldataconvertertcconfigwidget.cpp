#include "hl/conv/hldataconvertertcconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Focuses one named control of the page after an undo or a redo.
class HLDataConverterTCBgWgtUpdater final : public HLDataConverterParamsBgWgtUpdater
{
public:
    explicit HLDataConverterTCBgWgtUpdater(const char *control)
        : m_control(control)
    {}
    void update(HLDataConverterParamsWidget &widget, const HLDataConverterConfigSubOp &,
                const HLConfigModificationOpAction &) const override
    {
        if (auto *w = widget.findChild<QWidget *>(QLatin1String(m_control)))
            w->setFocus(Qt::OtherFocusReason);
    }

private:
    const char *m_control;
};
} // namespace

HLDataConverterTCConfig &HLDataConverterTCConfigOp::tc(HLConfigChannelDataConverter &config)
{
    return static_cast<HLDataConverterTCConfig &>(config);
}

HLDataConverterTCConfigOpSetType::HLDataConverterTCConfigOpSetType(const HLDataConverterTCConfig &config,
                                                                   const HLDataConverterTCType *newType)
    : m_old(config.type())
    , m_new(newType)
{}

QString HLDataConverterTCConfigOpSetType::description(const QString &parentName) const
{
    return tr("Change %1 thermocouple type from '%2' to '%3'")
        .arg(parentName, m_old ? m_old->displayName() : QString(), m_new ? m_new->displayName() : QString());
}

void HLDataConverterTCConfigOpSetType::exec(HLConfigChannelDataConverter &config, AcqError &)
{
    tc(config).setType(m_new);
}

void HLDataConverterTCConfigOpSetType::undo(HLConfigChannelDataConverter &config, AcqError &)
{
    tc(config).setType(m_old);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterTCConfigOpSetType::wgtUpdater() const
{
    static const HLDataConverterTCBgWgtUpdater updater("type");
    return updater;
}

HLDataConverterTCConfigOpSetColdJunctionTempValue::HLDataConverterTCConfigOpSetColdJunctionTempValue(
    const HLDataConverterTCConfig &config, double newValue)
    : m_old(config.coldJunctionTemp())
    , m_new(newValue)
{}

QString HLDataConverterTCConfigOpSetColdJunctionTempValue::description(const QString &parentName) const
{
    return tr("Change %1 thermocouple cold junction temperature from %2 to %3 %4")
        .arg(parentName, QString::number(m_old, 'g', -1), QString::number(m_new, 'g', -1),
             Acq::Units::Temperature::degreeC().symbol());
}

bool HLDataConverterTCConfigOpSetColdJunctionTempValue::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLDataConverterTCConfigOpSetColdJunctionTempValue::exec(HLConfigChannelDataConverter &config, AcqError &)
{
    tc(config).setColdJunctionTempValue(m_new);
}

void HLDataConverterTCConfigOpSetColdJunctionTempValue::undo(HLConfigChannelDataConverter &config, AcqError &)
{
    tc(config).setColdJunctionTempValue(m_old);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterTCConfigOpSetColdJunctionTempValue::wgtUpdater() const
{
    static const HLDataConverterTCBgWgtUpdater updater("coldJuncTempVal");
    return updater;
}

HLDataConverterTCConfigWidget::HLDataConverterTCConfigWidget(QWidget *parent, HLDataConverterTCConfig *config,
                                                             bool editEnabled)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_conv(config)
    , m_paramsBox(new QGroupBox(this))
    , m_rangeBox(new QGroupBox(this))
    , m_typeLabel(new QLabel(m_paramsBox))
    , m_coldBox(new QGroupBox(this))
    , m_tempLabel(new QLabel(m_coldBox))
    , m_type(new HLComboBox(m_paramsBox))
    , m_temp(new HLUnitValueEdit(m_coldBox))
    , m_outRange(new HLDataRangeConfigWidget(m_rangeBox))
{
    resize(400, 300);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->addWidget(m_paramsBox);
    column->addWidget(m_coldBox);
    column->addWidget(m_rangeBox);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addLayout(column);
    outer->addItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *form = new QFormLayout(m_paramsBox);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_type);
    typeRow->addItem(new QSpacerItem(54, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_typeLabel, typeRow);
    auto *coldForm = new QFormLayout(m_coldBox);
    coldForm->addRow(m_tempLabel, m_temp);
    auto *rangeLayout = new QVBoxLayout(m_rangeBox);
    rangeLayout->addWidget(m_outRange);
    m_paramsBox->setObjectName(QStringLiteral("paramsBox"));
    m_coldBox->setObjectName(QStringLiteral("coldJunctionBox"));
    m_rangeBox->setObjectName(QStringLiteral("rangeBox"));
    m_type->setObjectName(QStringLiteral("type"));
    m_temp->setObjectName(QStringLiteral("coldJuncTempVal"));
    m_outRange->setObjectName(QStringLiteral("outRange"));

    m_outRange->setReadOnly(true);
    if (m_conv)
        m_outRange->showDataDescr(m_conv->outDataDescr());
    m_type->setMaxVisibleItems(15);
    m_temp->setUnit(Acq::Units::Temperature::degreeC());
    m_temp->setDecimals(3);
    m_temp->setMinimum(-99);
    m_temp->setMaximum(99);
    m_temp->setSingleStep(1);
    m_temp->setKeyboardTracking(false);
    for (const HLDataConverterTCType *type : HLDataConverterTCTypes::list())
        m_type->addItem(QString(), QVariant::fromValue(type));
    retranslateUi();

    if (editEnabled) {
        connect(m_type, &HLComboBox::currentItemChanged, this, &HLDataConverterTCConfigWidget::setTCType);
        connect(m_temp, &HLDoubleSpinBox::currentNumberChanged, this,
                &HLDataConverterTCConfigWidget::setColdJunctionTempValue);
    } else {
        m_type->setEnabled(false);
        m_temp->setReadOnly(true);
    }
    uiUpdate();
}

void HLDataConverterTCConfigWidget::updateFromConfig()
{
    if (!m_conv)
        return;
    const int idx = m_type->findData(QVariant::fromValue(m_conv->type()));
    m_type->setCurrentIndex(idx >= 0 ? idx : 0);
    m_temp->setValue(m_conv->coldJunctionTemp());
}

void HLDataConverterTCConfigWidget::retranslateUi()
{
    m_paramsBox->setTitle(tr("TC Parameters"));
    m_coldBox->setTitle(tr("Cold Junction Temperature"));
    m_rangeBox->setTitle(tr("Result Range"));
    m_typeLabel->setText(tr("Type"));
    m_tempLabel->setText(tr("Temperature value"));
    for (int i = 0; i < m_type->count(); ++i)
        m_type->setItemText(i, m_type->itemData(i).value<const HLDataConverterTCType *>()->displayName());
}

void HLDataConverterTCConfigWidget::setTCType()
{
    const auto *type = m_type->currentData().value<const HLDataConverterTCType *>();
    if (modifyAllowed() && m_conv && type)
        execSubOp(new HLDataConverterTCConfigOpSetType(*m_conv, type));
}

void HLDataConverterTCConfigWidget::setColdJunctionTempValue()
{
    if (modifyAllowed() && m_conv)
        execSubOp(new HLDataConverterTCConfigOpSetColdJunctionTempValue(*m_conv, m_temp->value()));
}
