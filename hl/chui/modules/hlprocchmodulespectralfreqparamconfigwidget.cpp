/*
 * Picks the settings editor that fits a calculated parameter's class, fills it from the parameter
 * and writes the user's choice back. A factory tries the peak value, peak frequency and ratio
 * classes in turn and builds the matching widget. The two peak editors fill their control first
 * and connect its change signal last, so the filling itself writes nothing. A later change goes
 * straight into the parameter, after which the script is marked unsaved if the parameter is found
 * in its module's own list. The ratio editor holds no write path here: it hands the parameter's
 * output range to a range widget.
 */
#include "hl/chui/modules/hlprocchmodulespectralfreqparamconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hldbpercunitconfigwidget.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QFormLayout>
#include <QLabel>
#include <QMetaType>
#include <QVBoxLayout>

// Lets the type pointer travel in a QVariant, which is how the combo box items carry it;
// fromValue() and value() below do not compile without it.
Q_DECLARE_METATYPE(const HLConfigSinValueType *)

namespace {
// A change made straight into a parameter of the configuration leaves no undo step: the saved state is gone.
void markUnsaved(const HLConfigProcChModuleCalcParam *param)
{
    // A parameter counts as part of the configuration only if its module lists this very object. A
    // copy that names a module but is not in its list fails the pointer comparison and marks
    // nothing. The const_cast serves only the lookup, as the list holds non-const pointers.
    const HLConfigProcChModule *module = param->module();
    if (module && module->calcParams().contains(const_cast<HLConfigProcChModuleCalcParam *>(param)))
        HLConfigModificationTracker::instance()->markUnsaved();
}

QFormLayout *formLayout(QWidget *widget, bool zeroMargins)
{
    // Constructing the layout with the widget as parent also installs it there. Without
    // zeroMargins the margins of the widget's style stay in force.
    auto *layout = new QFormLayout(widget);
    layout->setObjectName(QStringLiteral("formLayout"));
    if (zeroMargins)
        layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

HLProcChModuleCalcParamConfigWidget *
HLProcChModuleSpectralFreqParamConfigWidgets::create(HLConfigProcChModuleCalcParam *param, bool editEnabled,
                                                     QWidget *parent)
{
    // Each cast yields null for another class and for a null param, so both fall through to the
    // final null return, which the caller has to expect.
    if (qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(param))
        return new HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget(parent, param, editEnabled);
    if (qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakFreq *>(param))
        return new HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget(parent, param, editEnabled);
    if (qobject_cast<HLProcChModuleSpectralFreqConfigParamRatio *>(param))
        return new HLProcChModuleSpectralFreqConfigParamRangeConfigWidget(parent, param, editEnabled);
    return nullptr;
}

// Peak Value

HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget::HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget(
    QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
    : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
{
    // The static initializer registers the type name on the first construction and is skipped on
    // later ones.
    static const int registered = qRegisterMetaType<const HLConfigSinValueType *>("const HLConfigSinValueType *");
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget"));
    resize(197, 26);
    QFormLayout *layout = formLayout(this, true);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_valueType = new HLComboBox(this);
    m_valueType->setObjectName(QStringLiteral("valueType"));
    layout->addRow(m_label, m_valueType);
    // The box is still empty here, so this call sets only the label; the items get their names as
    // they are added below.
    retranslateUi();

    // A parameter of another class leaves an empty, unconnected box.
    auto *peak = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(param);
    if (!peak)
        return;
    // Types are compared by address, so the parameter must refer to the same objects that
    // valueTypes() lists. The matching item is the one just added: if the second type matches,
    // count() is 2 and index 1 is selected.
    for (const HLConfigSinValueType *type : HLProcChModuleSpectralFreqConfigParamPeakValue::valueTypes()) {
        m_valueType->addItem(type->displayName(), QVariant::fromValue(type));
        if (type == &peak->valueType())
            m_valueType->setCurrentIndex(m_valueType->count() - 1);
    }
    // Connected only after the loop, so selecting the stored type does not call setValueType().
    if (editEnabled)
        connect(m_valueType, &HLComboBox::currentItemChanged, this,
                &HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget::setValueType);
    else
        m_valueType->setEnabled(false);
}

void HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget::retranslateUi()
{
    m_label->setText(tr("Value type"));
    // Only the texts are replaced; the item data and the current selection stay as they are.
    for (int i = 0; i < m_valueType->count(); ++i) {
        if (const auto *type = m_valueType->itemData(i).value<const HLConfigSinValueType *>())
            m_valueType->setItemText(i, type->displayName());
    }
}

void HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget::setValueType()
{
    // An empty selection gives an invalid QVariant and so a null type, which is ignored. Choosing
    // the type already set returns early too, so it does not mark the script unsaved.
    auto *peak = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(param());
    const auto *type = m_valueType->currentData().value<const HLConfigSinValueType *>();
    if (!peak || !type || type == &peak->valueType())
        return;
    peak->setValueType(*type);
    markUnsaved(peak);
}

// Peak Frequency

HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget::HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget(
    QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
    : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
{
    setObjectName(QStringLiteral("HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget"));
    resize(190, 30);
    QFormLayout *layout = formLayout(this, false);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_unit = new HLUnitSelectionWidget(this);
    m_unit->setObjectName(QStringLiteral("unit"));
    layout->addRow(m_label, m_unit);
    retranslateUi();

    auto *peak = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakFreq *>(param);
    if (!peak)
        return;
    // The units and the current one are set before the signal is connected, so this setup does not
    // reach the handler below.
    m_unit->setUnits(peak->root(), HLProcChModuleSpectralFreqConfig::freqUnits(), &Acq::Units::Frequency::Hz());
    m_unit->setUnit(peak->valueUnit());
    if (editEnabled) {
        connect(m_unit, &HLUnitSelectionWidget::unitChanged, this, [this](const Acq::Unit &unit) {
            // The parameter is fetched anew on each change. The explicit this-> is needed because
            // the constructor's argument of the same name hides the method.
            auto *p = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakFreq *>(this->param());
            // Units are compared by address; reselecting the current unit changes nothing and
            // leaves the script's saved state alone.
            if (!p || &unit == &p->valueUnit())
                return;
            p->setValueUnit(unit);
            markUnsaved(p);
        });
    } else {
        m_unit->setReadOnly(true);
    }
}

void HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget::retranslateUi()
{
    m_label->setText(tr("Unit"));
}

// THD, SNR, SINAD, SFDR, ENOB

HLProcChModuleSpectralFreqConfigParamRangeConfigWidget::HLProcChModuleSpectralFreqConfigParamRangeConfigWidget(
    QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
    : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
{
    auto *ratio = qobject_cast<HLProcChModuleSpectralFreqConfigParamRatio *>(param);
    static const char *const names[] = {"HLProcChModuleSpectralFreqConfigParamTHDConfigWidget",
                                        "HLProcChModuleSpectralFreqConfigParamSNRConfigWidget",
                                        "HLProcChModuleSpectralFreqConfigParamSINADConfigWidget",
                                        "HLProcChModuleSpectralFreqConfigParamSFDRConfigWidget",
                                        "HLProcChModuleSpectralFreqConfigParamENOBConfigWidget"};
    // The kind's distance from THD picks the name: THD gives 0, a kind two above it gives 2 and
    // the SINAD name. The clamp keeps the lookup within the five entries, and a parameter that is
    // no ratio gets 0.
    const int idx = ratio ? ratio->kind() - HLProcChModuleSpectralFreqConfig::THD : 0;
    setObjectName(QLatin1String(names[std::max(0, std::min(idx, 4))]));
    // The size goes by the unclamped index, so all values but 0 and 1 share 400 by 300.
    if (idx == 0)
        resize(175, 111);
    else if (idx == 1)
        resize(174, 87);
    else
        resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_range = new HLDbPercUnitConfigWidget(this);
    m_range->setObjectName(QStringLiteral("range"));
    layout->addWidget(m_range);
    if (ratio)
        m_range->setConfig(ratio->outRange(), editEnabled);
}
