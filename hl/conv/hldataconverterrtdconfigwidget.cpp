#include "hl/conv/hldataconverterrtdconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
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
class HLDataConverterRTDBgWgtUpdater final : public HLDataConverterParamsBgWgtUpdater
{
public:
    explicit HLDataConverterRTDBgWgtUpdater(const char *control)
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

HLDataConverterRTDConfig &HLDataConverterRTDConfigOp::rtd(HLConfigChannelDataConverter &config)
{
    return static_cast<HLDataConverterRTDConfig &>(config);
}

HLDataConverterRTDConfigOpSetType::HLDataConverterRTDConfigOpSetType(const HLDataConverterRTDConfig &config,
                                                                     const HLDataConverterRTDType *newType)
    : m_old(config.type())
    , m_new(newType)
{}

QString HLDataConverterRTDConfigOpSetType::description(const QString &parentName) const
{
    return tr("Change %1 rtd type from '%2' to '%3'")
        .arg(parentName, m_old ? m_old->fullName() : QString(), m_new ? m_new->fullName() : QString());
}

void HLDataConverterRTDConfigOpSetType::exec(HLConfigChannelDataConverter &config, AcqError &)
{
    rtd(config).setType(m_new);
}

void HLDataConverterRTDConfigOpSetType::undo(HLConfigChannelDataConverter &config, AcqError &)
{
    rtd(config).setType(m_old);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterRTDConfigOpSetType::wgtUpdater() const
{
    static const HLDataConverterRTDBgWgtUpdater updater("type");
    return updater;
}

HLDataConverterRTDConfigOpSetRNomValue::HLDataConverterRTDConfigOpSetRNomValue(const HLDataConverterRTDConfig &config,
                                                                               double newValue)
    : m_old(config.nominalR())
    , m_new(newValue)
{}

QString HLDataConverterRTDConfigOpSetRNomValue::description(const QString &parentName) const
{
    return tr("Change %1 rtd nominal resistance from %2 to %3 %4")
        .arg(parentName, QString::number(m_old, 'g', -1), QString::number(m_new, 'g', -1),
             Acq::Units::Resistance::ohm().symbol());
}

bool HLDataConverterRTDConfigOpSetRNomValue::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLDataConverterRTDConfigOpSetRNomValue::exec(HLConfigChannelDataConverter &config, AcqError &)
{
    rtd(config).setNominalR(m_new);
}

void HLDataConverterRTDConfigOpSetRNomValue::undo(HLConfigChannelDataConverter &config, AcqError &)
{
    rtd(config).setNominalR(m_old);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConverterRTDConfigOpSetRNomValue::wgtUpdater() const
{
    static const HLDataConverterRTDBgWgtUpdater updater("rnom");
    return updater;
}

HLDataConverterRTDConfigWidget::HLDataConverterRTDConfigWidget(QWidget *parent, HLDataConverterRTDConfig *config,
                                                               bool editEnabled)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_conv(config)
    , m_paramsBox(new QGroupBox(this))
    , m_rangeBox(new QGroupBox(this))
    , m_typeLabel(new QLabel(m_paramsBox))
    , m_rnomLabel(new QLabel(m_paramsBox))
    , m_type(new HLComboBox(m_paramsBox))
    , m_rnom(new HLUnitValueEdit(m_paramsBox))
    , m_outRange(new HLDataRangeConfigWidget(m_rangeBox))
{
    resize(407, 343);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->addWidget(m_paramsBox);
    column->addWidget(m_rangeBox);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addLayout(column);
    outer->addItem(new QSpacerItem(151, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *form = new QFormLayout(m_paramsBox);
    form->addRow(m_typeLabel, m_type);
    form->addRow(m_rnomLabel, m_rnom);
    auto *rangeLayout = new QVBoxLayout(m_rangeBox);
    rangeLayout->addWidget(m_outRange);
    m_paramsBox->setObjectName(QStringLiteral("paramsBox"));
    m_rangeBox->setObjectName(QStringLiteral("rangeBox"));
    m_type->setObjectName(QStringLiteral("type"));
    m_rnom->setObjectName(QStringLiteral("rnom"));
    m_outRange->setObjectName(QStringLiteral("outRange"));

    m_outRange->setReadOnly(true);
    if (m_conv)
        m_outRange->showDataDescr(m_conv->outDataDescr());
    m_rnom->setUnit(Acq::Units::Resistance::ohm());
    m_rnom->setDecimals(3);
    m_rnom->setMinimum(1);
    m_rnom->setMaximum(9999);
    m_rnom->setSingleStep(1);
    m_rnom->setKeyboardTracking(false);
    for (const HLDataConverterRTDType *type : HLDataConverterRTDTypes::list())
        m_type->addItem(QString(), QVariant::fromValue(type));
    retranslateUi();

    if (editEnabled) {
        connect(m_type, &HLComboBox::currentItemChanged, this, &HLDataConverterRTDConfigWidget::setRTDType);
        connect(m_rnom, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataConverterRTDConfigWidget::setNominalR);
    } else {
        m_type->setEnabled(false);
        m_rnom->setReadOnly(true);
    }
    uiUpdate();
}

void HLDataConverterRTDConfigWidget::updateFromConfig()
{
    if (!m_conv)
        return;
    const int idx = m_type->findData(QVariant::fromValue(m_conv->type()));
    m_type->setCurrentIndex(idx >= 0 ? idx : 0);
    m_rnom->setValue(m_conv->nominalR());
}

void HLDataConverterRTDConfigWidget::retranslateUi()
{
    m_paramsBox->setTitle(tr("RTD Parameters"));
    m_rangeBox->setTitle(tr("Result Range"));
    m_typeLabel->setText(tr("Type"));
    m_rnomLabel->setText(tr("Nominal Resistance"));
    for (int i = 0; i < m_type->count(); ++i)
        m_type->setItemText(i, m_type->itemData(i).value<const HLDataConverterRTDType *>()->fullName());
}

void HLDataConverterRTDConfigWidget::setRTDType()
{
    const auto *type = m_type->currentData().value<const HLDataConverterRTDType *>();
    if (modifyAllowed() && m_conv && type)
        execSubOp(new HLDataConverterRTDConfigOpSetType(*m_conv, type));
}

void HLDataConverterRTDConfigWidget::setNominalR()
{
    if (modifyAllowed() && m_conv)
        execSubOp(new HLDataConverterRTDConfigOpSetRNomValue(*m_conv, m_rnom->value()));
}
