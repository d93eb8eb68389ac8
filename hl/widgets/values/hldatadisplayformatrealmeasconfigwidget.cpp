#include "hl/widgets/values/hldatadisplayformatrealmeasconfigwidget.h"

#include "hl/widgets/hlspinbox.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

QString HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn::description(const QString &parentName) const
{
    return tr("%2 %1 unit display").arg(parentName, HLConfigModificationOpsTextHelpers::enableText(m_new));
}

HLDataDisplayFormatRealMeasConfigWidget::HLDataDisplayFormatRealMeasConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_form(this)
    , m_enDispUnitsLbl(new QLabel(this))
    , m_enDispUnits(new QCheckBox(this))
{
    setObjectName(QStringLiteral("HLDataDisplayFormatRealMeasConfigWidget"));
    resize(308, 83);
    m_enDispUnits->setObjectName(QStringLiteral("enDispUnits"));
    m_form.layout->addRow(m_enDispUnitsLbl, m_enDispUnits);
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
    switch (field) {
    case HLDataDisplayFormatField::FmtType:
        return m_form.fmtType;
    case HLDataDisplayFormatField::Precision:
        return m_form.precision;
    case HLDataDisplayFormatField::DecPointSym:
        return m_form.decPointSym;
    case HLDataDisplayFormatField::UnitDispEn:
        return m_enDispUnits;
    }
    return nullptr;
}

void HLDataDisplayFormatRealMeasConfigWidget::updateFromConfig()
{
    const HLConfigDataDisplayFormatRealMeas *format = formatConfig();
    if (!format)
        return;
    m_form.show(*format, true);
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

void HLDataDisplayFormatRealMeasConfigWidget::setFormatType()
{
    const HLConfigRealValueFormatType *type = m_form.fmtType->value();
    if (!modifyAllowed() || !type)
        return;
    execSubOp(new HLDataDisplayFormatRealMeasConfigSubOpSetFmtType(*formatConfig(), *type));
}

void HLDataDisplayFormatRealMeasConfigWidget::setPrecision()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLDataDisplayFormatRealMeasConfigSubOpSetPrecision(*formatConfig(), m_form.precision->value()));
}

void HLDataDisplayFormatRealMeasConfigWidget::setDecimalPointSym()
{
    const HLConfigDecimalPointSymbol *sym = m_form.decPointSym->value();
    if (!modifyAllowed() || !sym)
        return;
    execSubOp(new HLDataDisplayFormatRealMeasConfigSubOpSetDecPointSym(*formatConfig(), *sym));
}

void HLDataDisplayFormatRealMeasConfigWidget::setUnitsVisible()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn(*formatConfig(), m_enDispUnits->isChecked()));
}
