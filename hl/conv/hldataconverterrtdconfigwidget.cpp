/*
 * Edits the sensor type and nominal resistance of an RTD converter on its parameter page. A new
 * choice or value reaches setRTDType() or setNominalR(), which builds an edit from the widget's
 * current content and hands it to execSubOp(); the slots do not write the config themselves. Both
 * edits rest on shared property descriptions that join a getter, a setter and the text of the
 * change. In the other direction updateFromConfig() copies the config's values into the widgets.
 */
#include "hl/conv/hldataconverterrtdconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QGroupBox>
#include <QLabel>

namespace {
QList<QVariant> rtdTypes()
{
    // The type pointers themselves become the item values, so a choice leads back to its type
    // without comparing names.
    QList<QVariant> types;
    for (const HLDataConverterRTDType *type : HLDataConverterRTDTypes::list())
        types.append(QVariant::fromValue(type));
    return types;
}
using RTD = HLDataConverterRTDConfig;

const HLEditProperty<RTD, const HLDataConverterRTDType *> &rtdType()
{
    // Built on the first call and kept until the program ends, so the returned reference outlives
    // any page.
    static const HLEditProperty<RTD, const HLDataConverterRTDType *> p =
        HLEditProperty<RTD, const HLDataConverterRTDType *>(QStringLiteral("type"), &RTD::type, &RTD::setType)
            .withText([](const QString &name, const HLDataConverterRTDType *from, const HLDataConverterRTDType *to) {
                // A null type shows as an empty name. The three-argument arg() substitutes in one
                // pass, so a "%2" inside a name is not taken for a placeholder.
                return QCoreApplication::translate("HLDataConverterRTDConfigWidget",
                                                   "Change %1 rtd type from '%2' to '%3'")
                    .arg(name, from ? from->fullName() : QString(), to ? to->fullName() : QString());
            });
    return p;
}

const HLEditProperty<RTD, double> &nominalR()
{
    static const HLEditProperty<RTD, double> p =
        HLEditProperty<RTD, double>(QStringLiteral("rnom"), &RTD::nominalR, &RTD::setNominalR)
            .withText([](const QString &name, double from, double to) {
                return QCoreApplication::translate("HLDataConverterRTDConfigWidget",
                                                   "Change %1 rtd nominal resistance from %2 to %3 %4")
                    .arg(name, QString::number(from, 'g', -1), QString::number(to, 'g', -1),
                         Acq::Units::Resistance::ohm().symbol());
            });
    return p;
}
} // namespace

HLDataConverterRTDConfigOpSetType::HLDataConverterRTDConfigOpSetType(const HLDataConverterRTDConfig &config,
                                                                     const HLDataConverterRTDType *newType)
    : HLPropertyEmbeddedEdit(QStringLiteral("rtd_type"), rtdType(), config, newType)
{}

HLDataConverterRTDConfigOpSetRNomValue::HLDataConverterRTDConfigOpSetRNomValue(const HLDataConverterRTDConfig &config,
                                                                               double newValue)
    : HLPropertyEmbeddedEdit(QStringLiteral("rtd_rnom_val"), nominalR(), config, newValue)
{}

HLDataConverterRTDConfigWidget::HLDataConverterRTDConfigWidget(QWidget *parent, HLDataConverterRTDConfig *config,
                                                               bool editEnabled)
    : HLDataConverterTempSensorConfigWidget(
          parent, config, editEnabled,
          {QSize(407, 343), 151, rtdTypes(), 0, nullptr, "rnom", Acq::Units::Resistance::ohm(), 1, 9999})
    , m_conv(config)
{
    // Virtual calls made while the base is constructed do not reach this class's overrides, so
    // texts and values are brought in here, once m_conv is set.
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
    // Renames the items in place, which keeps their data and the current choice. Each item must
    // hold a type, as its name is read unchecked.
    for (int i = 0; i < typeBox()->count(); ++i)
        typeBox()->setItemText(i, typeBox()->itemData(i).value<const HLDataConverterRTDType *>()->fullName());
}

void HLDataConverterRTDConfigWidget::setRTDType()
{
    // With no current item the data is an invalid QVariant, which converts to a null type, and no
    // edit is made.
    const auto *type = typeBox()->currentData().value<const HLDataConverterRTDType *>();
    if (modifyAllowed() && m_conv && type)
        execSubOp(HLDataConverterRTDConfigOpSetType(*m_conv, type));
}

void HLDataConverterRTDConfigWidget::setNominalR()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterRTDConfigOpSetRNomValue(*m_conv, valueEdit()->value()));
}
