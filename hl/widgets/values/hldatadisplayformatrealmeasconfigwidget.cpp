/*
 * Extends the shared real-number rows with a check box for showing the unit. The first three rows
 * use the edit functions of the base, while the check box has its own edit type, submitted by
 * setUnitsVisible(). Refreshing runs the other way, from the configuration into the form and the
 * check box.
 */
#include "hl/widgets/values/hldatadisplayformatrealmeasconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn::HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn(
    const HLConfigDataDisplayFormatRealMeas &config, bool newEn)
    : HLDataDisplayFormatFieldSubOp(
          "unit_disp_en", HLDataDisplayFormatField::UnitDispEn, config.isUnitDispEn() != newEn,
          [newEn](const QString &name) {
              // Both arguments are replaced in one pass, so a "%2" inside the name is left alone.
              // The name goes to %1 and the enable text to %2, which comes first in the sentence.
              return QCoreApplication::translate("HLDataDisplayFormatRealMeasConfigWidget", "%2 %1 unit display")
                  .arg(name, HLConfigModificationOpsTextHelpers::enableText(newEn));
          },
          [newEn](HLConfigDataDisplayFormatRealMeas &format) { format.setUnitDispEn(newEn); })
{}

HLDataDisplayFormatRealMeasConfigWidget::HLDataDisplayFormatRealMeasConfigWidget(QWidget *parent)
    : HLDataDisplayFormatRealEditorBase(parent)
    , m_enDispUnitsLbl(new QLabel(this))
    , m_enDispUnits(new QCheckBox(this))
{
    setObjectName(QStringLiteral("HLDataDisplayFormatRealMeasConfigWidget"));
    resize(308, 83);
    m_enDispUnits->setObjectName(QStringLiteral("enDispUnits"));
    m_form.layout->addRow(m_enDispUnitsLbl, m_enDispUnits);
    // The form has labelled only its own rows, so the added label still needs its text.
    retranslateUi();
    connect(m_form.fmtType, &HLComboBox::currentItemChanged, this,
            &HLDataDisplayFormatRealMeasConfigWidget::setFormatType);
    connect(m_form.precision, &HLSpinBox::currentNumberChanged, this,
            &HLDataDisplayFormatRealMeasConfigWidget::setPrecision);
    connect(m_form.decPointSym, &HLComboBox::currentItemChanged, this,
            &HLDataDisplayFormatRealMeasConfigWidget::setDecimalPointSym);
    connect(m_enDispUnits, &QCheckBox::stateChanged, this, &HLDataDisplayFormatRealMeasConfigWidget::setUnitsVisible);
}

void HLDataDisplayFormatRealMeasConfigWidget::setConfig(HLConfigDataDisplayFormatRealMeas *format, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(format, editEnabled, true);
}

QWidget *HLDataDisplayFormatRealMeasConfigWidget::fieldControl(HLDataDisplayFormatField field) const
{
    // The form answers null for the unit field, so that one is handled here.
    return field == HLDataDisplayFormatField::UnitDispEn ? m_enDispUnits : m_form.control(field);
}

void HLDataDisplayFormatRealMeasConfigWidget::updateFromConfig()
{
    const HLConfigDataDisplayFormatRealMeas *format = formatConfig();
    if (!format)
        return;
    // The decimal point is filled in regardless of the format type, as its row is never hidden
    // here.
    m_form.show(*format, true);
    // A change of state here also calls setUnitsVisible(). The box then equals the configuration,
    // so an edit made from it is marked as no change.
    m_enDispUnits->setChecked(format->isUnitDispEn());
}

void HLDataDisplayFormatRealMeasConfigWidget::editEnabledChanged(bool enabled)
{
    m_form.setEditEnabled(enabled);
    m_enDispUnits->setEnabled(enabled);
}

void HLDataDisplayFormatRealMeasConfigWidget::retranslateUi()
{
    m_form.retranslateUi();
    m_enDispUnitsLbl->setText(tr("Display units"));
}

void HLDataDisplayFormatRealMeasConfigWidget::setUnitsVisible()
{
    if (!modifyAllowed())
        return;
    // Reads the check box against the configured flag: checked while the flag is false gives a
    // change to true under the key "fmt_meas_unit_disp_en".
    submitEdit(HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn(*formatConfig(), m_enDispUnits->isChecked()));
}
