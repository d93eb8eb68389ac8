/*
 * Shows a real-number format in three rows and turns changes of the controls into edits. Values
 * flow from the configuration through updateFromConfig() into the form; a changed control calls
 * its slot, which has the shared base build an edit and submit it to the host. The slots never
 * write to the configuration themselves, and each reads only its own row.
 */
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"

#include <QFormLayout>
#include <QLabel>

HLDataDisplayFormatRealForm::HLDataDisplayFormatRealForm(QWidget *widget)
    : layout(new QFormLayout(widget))
    , fmtTypeLbl(new QLabel(widget))
    , fmtType(new HLRealValueFormatTypeBox(widget))
    , precisionLbl(new QLabel(widget))
    , precision(new HLSpinBox(widget))
    , decPointSymLbl(new QLabel(widget))
    , decPointSym(new HLDecimalPointSymbolBox(widget))
{
    layout->setObjectName(QStringLiteral("formLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    fmtType->setObjectName(QStringLiteral("fmtType"));
    precision->setObjectName(QStringLiteral("precision"));
    // Offers 0 to 15 decimals, both ends included.
    precision->setRange(0, 15);
    decPointSymLbl->setObjectName(QStringLiteral("decPointSymLbl"));
    decPointSym->setObjectName(QStringLiteral("decPointSym"));
    layout->addRow(fmtTypeLbl, fmtType);
    layout->addRow(precisionLbl, precision);
    layout->addRow(decPointSymLbl, decPointSym);
    retranslateUi();
}

void HLDataDisplayFormatRealForm::show(const HLConfigDataDisplayFormatReal &format, bool withDecPoint)
{
    fmtType->setValue(&format.fmtType());
    precision->setValue(format.precision());
    // Without a decimal point the box keeps its former value, which setDecimalPointSym() then
    // ignores.
    if (withDecPoint)
        decPointSym->setValue(&format.decPointSym());
}

void HLDataDisplayFormatRealForm::setEditEnabled(bool enabled)
{
    fmtType->setEnabled(enabled);
    precision->setReadOnly(!enabled);
    decPointSym->setEnabled(enabled);
}

void HLDataDisplayFormatRealForm::setDecPointVisible(bool visible)
{
    decPointSymLbl->setVisible(visible);
    decPointSym->setVisible(visible);
}

QWidget *HLDataDisplayFormatRealForm::control(HLDataDisplayFormatField field) const
{
    switch (field) {
    case HLDataDisplayFormatField::FmtType:
        return fmtType;
    case HLDataDisplayFormatField::Precision:
        return precision;
    case HLDataDisplayFormatField::DecPointSym:
        return decPointSym;
    // These rows have no such control. The null result makes an edit's show step skip the focus;
    // the measured-value editor answers this field itself.
    case HLDataDisplayFormatField::UnitDispEn:
        break;
    }
    return nullptr;
}

void HLDataDisplayFormatRealForm::retranslateUi()
{
    fmtTypeLbl->setText(tr("Format type"));
    precisionLbl->setText(tr("Decimals"));
    decPointSymLbl->setText(tr("Decimal Point"));
}

HLDataDisplayFormatRealConfigWidget::HLDataDisplayFormatRealConfigWidget(QWidget *parent)
    : HLDataDisplayFormatRealEditorBase(parent)
{
    setObjectName(QStringLiteral("HLDataDisplayFormatRealConfigWidget"));
    resize(400, 99);
    connect(m_form.fmtType, &HLComboBox::currentItemChanged, this, &HLDataDisplayFormatRealConfigWidget::setFormatType);
    // Going from 2 to 3 decimals submits an edit with the key "fmt_real_prec" and a text ending in
    // "from 2 to 3". A value equal to the configured one gives an edit marked as no change.
    connect(m_form.precision, &HLSpinBox::currentNumberChanged, this,
            &HLDataDisplayFormatRealConfigWidget::setPrecision);
    connect(m_form.decPointSym, &HLComboBox::currentItemChanged, this,
            &HLDataDisplayFormatRealConfigWidget::setDecimalPointSym);
}

void HLDataDisplayFormatRealConfigWidget::setConfig(HLConfigDataDisplayFormatReal *format, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(format, editEnabled, true);
    // A null format hides the row as well.
    m_form.setDecPointVisible(format && format->isDecPointUsed());
}

void HLDataDisplayFormatRealConfigWidget::updateFromConfig()
{
    if (const HLConfigDataDisplayFormatReal *format = formatConfig())
        m_form.show(*format, format->isDecPointUsed());
}

void HLDataDisplayFormatRealConfigWidget::editEnabledChanged(bool enabled)
{
    m_form.setEditEnabled(enabled);
}

void HLDataDisplayFormatRealConfigWidget::retranslateUi()
{
    m_form.retranslateUi();
}

void HLDataDisplayFormatRealConfigWidget::setDecimalPointSym()
{
    // The null check must come first, since this slot can run before a format is set.
    // editDecPointSym() then checks whether modifying is allowed.
    if (formatConfig() && formatConfig()->isDecPointUsed())
        editDecPointSym();
}
