/*
 * Builds the form shared by the temperature sensor pages: a type combo box, one number with unit
 * and limits, and a read-only output range, arranged as the given Form asks. User changes reach
 * the derived page through the virtual typeEdited() and valueEdited(); showValues() puts a type
 * and a number into the widgets. Titles, labels and item texts stay empty here, so the derived
 * page has to set them.
 */
#include "hl/conv/hldataconvertertempsensorconfigwidget.h"

#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HLDataConverterTempSensorConfigWidget::HLDataConverterTempSensorConfigWidget(QWidget *parent,
                                                                             HLConfigChannelDataConverter *config,
                                                                             bool editEnabled, const Form &form)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_paramsBox(new QGroupBox(this))
    , m_rangeBox(new QGroupBox(this))
    , m_typeLabel(new QLabel(m_paramsBox))
{
    if (form.valueBoxName)
        m_valueBox = new QGroupBox(this);
    // The parent of the number and its label depends on whether the box above exists, so these
    // widgets are created here and not in the initializer list.
    QWidget *valueParent = m_valueBox ? m_valueBox : m_paramsBox;
    m_valueLabel = new QLabel(valueParent);
    m_type = new HLComboBox(m_paramsBox);
    m_value = new HLUnitValueEdit(valueParent);
    m_outRange = new HLDataRangeConfigWidget(m_rangeBox);

    resize(form.size);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->addWidget(m_paramsBox);
    if (m_valueBox)
        column->addWidget(m_valueBox);
    column->addWidget(m_rangeBox);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addLayout(column);
    outer->addItem(new QSpacerItem(form.rightSpace, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *paramsForm = new QFormLayout(m_paramsBox);
    if (m_valueBox) {
        auto *typeRow = new QHBoxLayout;
        typeRow->addWidget(m_type);
        typeRow->addItem(new QSpacerItem(54, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        paramsForm->addRow(m_typeLabel, typeRow);
        auto *valueForm = new QFormLayout(m_valueBox);
        valueForm->addRow(m_valueLabel, m_value);
    } else {
        paramsForm->addRow(m_typeLabel, m_type);
        paramsForm->addRow(m_valueLabel, m_value);
    }
    auto *rangeLayout = new QVBoxLayout(m_rangeBox);
    rangeLayout->addWidget(m_outRange);
    m_paramsBox->setObjectName(QStringLiteral("paramsBox"));
    if (m_valueBox)
        m_valueBox->setObjectName(QLatin1String(form.valueBoxName));
    m_rangeBox->setObjectName(QStringLiteral("rangeBox"));
    m_type->setObjectName(QStringLiteral("type"));
    m_value->setObjectName(QLatin1String(form.valueName));
    m_outRange->setObjectName(QStringLiteral("outRange"));

    // Read-only makes the range widget's change handlers return early, so showing a result range
    // can't turn into an edit.
    m_outRange->setReadOnly(true);
    if (config)
        m_outRange->showDataDescr(config->outDataDescr());
    if (form.maxVisibleTypes > 0)
        m_type->setMaxVisibleItems(form.maxVisibleTypes);
    m_value->setUnit(form.unit);
    m_value->setDecimals(3);
    m_value->setMinimum(form.minimum);
    m_value->setMaximum(form.maximum);
    m_value->setSingleStep(1);
    // The number is reported when entry ends and not per keystroke: typing 125 gives one edit, not
    // one each for 1, 12 and 125.
    m_value->setKeyboardTracking(false);
    // The items carry only data, which showValues() searches, so their texts can change with the
    // language without affecting the lookup.
    for (const QVariant &type : form.types)
        m_type->addItem(QString(), type);

    // Connected after the items are added: the first addItem() moves a combo box from index -1 to
    // 0, and reaching typeEdited() from this constructor would be a pure virtual call.
    if (editEnabled) {
        connect(m_type, &HLComboBox::currentItemChanged, this, [this] { typeEdited(); });
        connect(m_value, &HLDoubleSpinBox::currentNumberChanged, this, [this] { valueEdited(); });
    } else {
        m_type->setEnabled(false);
        m_value->setReadOnly(true);
    }
}

void HLDataConverterTempSensorConfigWidget::showValues(const QVariant &type, double value)
{
    const int idx = m_type->findData(type);
    m_type->setCurrentIndex(idx >= 0 ? idx : 0);
    m_value->setValue(value);
}
