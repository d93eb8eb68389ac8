/*
 * Fits the common temperature sensor page to thermocouples. The constructor hands the base page
 * the type list and the settings of the value field; edits come back through typeEdited and
 * valueEdited and reach the two slots here. Each slot wraps the control's current value in an
 * operation built on one of the shared edit properties and gives it to execSubOp, while
 * updateFromConfig brings the stored values to the controls.
 */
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
    // Each entry is stored as a pointer to a const type, exactly what the later value calls ask
    // for. With a different pointer type they would give null.
    for (const HLDataConverterTCType *type : HLDataConverterTCTypes::list())
        types.append(QVariant::fromValue(type));
    return types;
}
using TC = HLDataConverterTCConfig;

const HLEditProperty<TC, const HLDataConverterTCType *> &tcType()
{
    static const HLEditProperty<TC, const HLDataConverterTCType *> p =
        HLEditProperty<TC, const HLDataConverterTCType *>(QStringLiteral("type"), &TC::type, &TC::setType)
            .withText([](const QString &name, const HLDataConverterTCType *from, const HLDataConverterTCType *to) {
                // Either type may be null and then leaves the quotes empty: a change from no type
                // to K reads "from '' to 'K'".
                return QCoreApplication::translate("HLDataConverterTCConfigWidget",
                                                   "Change %1 thermocouple type from '%2' to '%3'")
                    .arg(name, from ? from->displayName() : QString(), to ? to->displayName() : QString());
            });
    return p;
}

const HLEditProperty<TC, double> &coldJunctionTemp()
{
    static const HLEditProperty<TC, double> p =
        HLEditProperty<TC, double>(QStringLiteral("coldJuncTempVal"), &TC::coldJunctionTemp,
                                   &TC::setColdJunctionTempValue)
            .withText([](const QString &name, double from, double to) {
                // Precision -1 gives the shortest text that reads back as the same number, so 21.5
                // appears as "21.5" without trailing zeros. QString::number ignores the language
                // and writes a decimal point.
                return QCoreApplication::translate("HLDataConverterTCConfigWidget",
                                                   "Change %1 thermocouple cold junction temperature from %2 to %3 %4")
                    .arg(name, QString::number(from, 'g', -1), QString::number(to, 'g', -1),
                         Acq::Units::Temperature::degreeC().symbol());
            });
    return p;
}
} // namespace

HLDataConverterTCConfigOpSetType::HLDataConverterTCConfigOpSetType(const HLDataConverterTCConfig &config,
                                                                   const HLDataConverterTCType *newType)
    : HLPropertyEmbeddedEdit(QStringLiteral("tc_type"), tcType(), config, newType)
{}

HLDataConverterTCConfigOpSetColdJunctionTempValue::HLDataConverterTCConfigOpSetColdJunctionTempValue(
    const HLDataConverterTCConfig &config, double newValue)
    : HLPropertyEmbeddedEdit(QStringLiteral("tc_coldjunc_tmp_val"), coldJunctionTemp(), config, newValue)
{}

HLDataConverterTCConfigWidget::HLDataConverterTCConfigWidget(QWidget *parent, HLDataConverterTCConfig *config,
                                                             bool editEnabled)
    : HLDataConverterTempSensorConfigWidget(parent, config, editEnabled,
                                            {QSize(400, 300), 160, tcTypes(), 15, "coldJunctionBox", "coldJuncTempVal",
                                             Acq::Units::Temperature::degreeC(), -99, 99})
    , m_conv(config)
{
    // Both calls belong here and not in the base constructor: while that runs, virtual calls do
    // not reach this class's overrides, and m_conv is not set yet.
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
    // Only the texts are replaced, so the order and the selected entry survive a change of
    // language. The entries come from tcTypes, so each has its type as data and the pointer is
    // used without a test.
    for (int i = 0; i < typeBox()->count(); ++i)
        typeBox()->setItemText(i, typeBox()->itemData(i).value<const HLDataConverterTCType *>()->displayName());
}

void HLDataConverterTCConfigWidget::setTCType()
{
    // With no entry selected the data is invalid and the pointer null, which the test below turns
    // into no edit.
    const auto *type = typeBox()->currentData().value<const HLDataConverterTCType *>();
    if (modifyAllowed() && m_conv && type)
        execSubOp(HLDataConverterTCConfigOpSetType(*m_conv, type));
}

void HLDataConverterTCConfigWidget::setColdJunctionTempValue()
{
    // The slot takes no argument and reads the field itself, so the edit gets the value shown at
    // the time of the call.
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterTCConfigOpSetColdJunctionTempValue(*m_conv, valueEdit()->value()));
}
