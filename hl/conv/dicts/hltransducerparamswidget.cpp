#include "hl/conv/dicts/hltransducerparamswidget.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/conv/dicts/hltransducerparamconfigop.h"
#include "hl/conv/dicts/hltransducertyperefconfigwidget.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/hlvscrolltransparentarea.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HLTransducerParamsWidget::HLTransducerParamsWidget(QWidget *parent)
    : HLDictionaryParamsWidget(parent)
    , m_chainExec(new HLTransducerCustomDataConvSubOpExec(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerParamsWidget"));
    resize(749, 343);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new HLVScrollTransparentArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 747, 341);
    auto *layout = new QVBoxLayout(contents);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));

    auto *row = new QWidget(contents);
    row->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_signalParamsBox = new QGroupBox(row);
    m_signalParamsBox->setObjectName(QStringLiteral("signalParamsBox"));
    auto *form = new QFormLayout(m_signalParamsBox);
    form->setObjectName(QStringLiteral("formLayout"));
    m_typeLabel = new QLabel(m_signalParamsBox);
    m_typeLabel->setObjectName(QStringLiteral("label"));
    m_transducerType = new HLTransducerTypeRefConfigWidget(m_signalParamsBox);
    m_transducerType->setObjectName(QStringLiteral("transducerType"));
    m_transducerType->setMinimumWidth(150);
    form->addRow(m_typeLabel, m_transducerType);
    m_serialLabel = new QLabel(m_signalParamsBox);
    m_serialLabel->setObjectName(QStringLiteral("label_2"));
    m_serialNumber = new HLLineEdit(m_signalParamsBox);
    m_serialNumber->setObjectName(QStringLiteral("serialNumber"));
    form->addRow(m_serialLabel, m_serialNumber);
    rowLayout->addWidget(m_signalParamsBox);
    m_outRangeBox = new QGroupBox(row);
    m_outRangeBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *outLayout = new QVBoxLayout(m_outRangeBox);
    outLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_outRange = new HLDataRangeConfigWidget(m_outRangeBox);
    m_outRange->setObjectName(QStringLiteral("outRange"));
    outLayout->addWidget(m_outRange);
    rowLayout->addWidget(m_outRangeBox);
    rowLayout->addItem(new QSpacerItem(654, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(row);

    m_dataConvBox = new QGroupBox(contents);
    m_dataConvBox->setObjectName(QStringLiteral("groupBox_4"));
    m_dataConvBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *convLayout = new QVBoxLayout(m_dataConvBox);
    convLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_customDataConvEn = new QCheckBox(m_dataConvBox);
    m_customDataConvEn->setObjectName(HLTransducerParamConfigOpSetCustomDataConvertersEn::property().key());
    convLayout->addWidget(m_customDataConvEn);
    m_dataConversion = new HLDataConvertersChainConfigWidget(m_dataConvBox);
    m_dataConversion->setObjectName(QStringLiteral("dataConversion"));
    convLayout->addWidget(m_dataConversion);
    layout->addWidget(m_dataConvBox);

    m_scrollArea->setWidget(contents);
    outer->addWidget(m_scrollArea);
    retranslateUi();

    m_transducerType->setReadOnly(true);
    m_outRange->setReadOnly(true);
    m_dataConversion->setExecutor(m_chainExec.get());
    connect(m_serialNumber->tracker(), &HLTextChangeTracker::textChanged, this,
            &HLTransducerParamsWidget::setSerialNumber);
    connect(m_customDataConvEn, &QCheckBox::stateChanged, this,
            &HLTransducerParamsWidget::setCustomDataConversionEnabled);
}

HLTransducerParamsWidget::~HLTransducerParamsWidget()
{
    // The editors die with the children, after the executor: they must not reach it meanwhile.
    disconnect(m_chainConnection);
    m_dataConversion->setChain(nullptr);
    m_transducerType->setRef(nullptr);
}

void HLTransducerParamsWidget::retranslateUi()
{
    m_signalParamsBox->setTitle(tr("Parameters"));
    m_typeLabel->setText(tr("Transducer Type"));
    m_serialLabel->setText(tr("Serial Number"));
    m_outRangeBox->setTitle(tr("Result Range"));
    m_dataConvBox->setTitle(tr("Data conversion"));
    m_customDataConvEn->setText(HLTransducerParamConfigOpSetCustomDataConvertersEn::property().label());
}

void HLTransducerParamsWidget::setTransducer(HLConfigTransducer *transducer)
{
    disconnect(m_chainConnection);
    setConfig(transducer, true);
    m_transducerType->setRef(transducer ? transducer->typeRef() : nullptr);
    updateDataConv();
    editEnabledChanged(isEditEnabled());
    if (transducer)
        m_chainConnection = connect(transducer, &HLConfigTransducer::convertersChainChanged, this,
                                    &HLTransducerParamsWidget::updateDataConv);
}

HLConfigTransducer *HLTransducerParamsWidget::transducer() const
{
    return qobject_cast<HLConfigTransducer *>(config());
}

void HLTransducerParamsWidget::updateFromConfig()
{
    HLConfigTransducer *t = transducer();
    if (!t || isEditing())
        return;
    m_customDataConvEn->setChecked(t->customDataConvertersEn());
    if (m_serialNumber->text() != t->serial()) {
        m_serialNumber->setText(t->serial());
        m_serialNumber->tracker()->reset();
    }
}

void HLTransducerParamsWidget::editEnabledChanged(bool enabled)
{
    m_serialNumber->setReadOnly(!enabled);
    m_customDataConvEn->setEnabled(enabled);
    updateDataConv();
}

void HLTransducerParamsWidget::updateDataConv()
{
    HLConfigTransducer *t = transducer();
    HLConfigChannelDataConvertersChain *chain =
        t ? (t->customDataConvertersEn() ? t->customChain() : t->typeChain()) : nullptr;
    const bool editable = isEditEnabled() && t && t->customDataConvertersEn();
    m_dataConversion->setEditEnabled(editable);
    if (m_dataConversion->chain() != chain)
        m_dataConversion->setChain(chain);
    m_outRange->showDataDescr(chain ? chain->outDataDescr() : nullptr);
}

void HLTransducerParamsWidget::setCustomDataConversionEnabled()
{
    if (HLConfigTransducer *t = editAllowed() ? transducer() : nullptr)
        execOp(new HLTransducerParamConfigOpSetCustomDataConvertersEn(*t, m_customDataConvEn->isChecked()));
}

void HLTransducerParamsWidget::setSerialNumber(const HLTextChangeInfo &change)
{
    if (HLConfigTransducer *t = editAllowed() ? transducer() : nullptr)
        execOp(new HLTransducerParamConfigOpSetSerial(*t, change));
}
