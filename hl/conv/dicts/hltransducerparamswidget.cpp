/*
 * Builds and drives the form for one transducer: its type, serial number, result range and
 * conversion chain. Binding a transducer fills the editors, and user input leaves as operations on
 * the transducer, through the two slots at the end and the chain executor, instead of being
 * written to it directly. Stored values come back through updateFromConfig. The chain on show
 * depends on the edit flag, the bound transducer and its custom conversion switch, so
 * updateDataConv runs again when one of them may have changed.
 */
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
    QVBoxLayout *layout = scrollFrame();
    QWidget *contents = layout->parentWidget();
    contents->setGeometry(0, 0, 747, 341);

    auto *row = new QWidget(contents);
    row->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_signalParamsBox = box(row, "signalParamsBox");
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
    m_outRangeBox = box(row, "groupBox_2");
    m_outRange = inBox<HLDataRangeConfigWidget>(m_outRangeBox, "outRange", "verticalLayout_4");
    rowLayout->addWidget(m_outRangeBox);
    // The expanding spacer takes the spare width, so both boxes stay at the left.
    rowLayout->addItem(new QSpacerItem(654, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(row);

    m_dataConvBox = box(contents, "groupBox_4");
    m_dataConvBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    QVBoxLayout *convLayout = boxLayout(m_dataConvBox, "verticalLayout_3");
    m_customDataConvEn = new QCheckBox(m_dataConvBox);
    // The check box takes its object name from the operation's property, which also supplies its
    // label in retranslateUi, so the two cannot drift apart.
    m_customDataConvEn->setObjectName(HLTransducerParamConfigOpSetCustomDataConvertersEn::property().key());
    convLayout->addWidget(m_customDataConvEn);
    m_dataConversion = new HLDataConvertersChainConfigWidget(m_dataConvBox);
    m_dataConversion->setObjectName(QStringLiteral("dataConversion"));
    convLayout->addWidget(m_dataConversion);
    layout->addWidget(m_dataConvBox);

    scrollFrameDone();
    // The labels, boxes and the check box must all exist by now, as retranslateUi uses them
    // without a null check.
    retranslateUi();

    m_transducerType->setReadOnly(true);
    m_outRange->setReadOnly(true);
    // The editor gets a bare pointer while m_chainExec keeps ownership, hence the unbinding in the
    // destructor.
    m_dataConversion->setExecutor(m_chainExec.get());
    connect(m_serialNumber->tracker(), &HLTextChangeTracker::textChanged, this,
            &HLTransducerParamsWidget::setSerialNumber);
    // stateChanged also fires when updateFromConfig changes the check mark, so the slot then runs
    // with the value the transducer already has.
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

// Rebinds in a fixed order: the old transducer's chain signal is cut first, then the editors move
// to the new object, and only then is the new signal connected. Null empties the type and chain
// editors and leaves no connection.
void HLTransducerParamsWidget::setTransducer(HLConfigTransducer *transducer)
{
    disconnect(m_chainConnection);
    setConfig(transducer, true);
    m_transducerType->setRef(transducer ? transducer->typeRef() : nullptr);
    updateDataConv();
    // Called directly because the flag itself has not changed, yet the editors must follow it for
    // the new transducer.
    editEnabledChanged(isEditEnabled());
    if (transducer)
        m_chainConnection = connect(transducer, &HLConfigTransducer::convertersChainChanged, this,
                                    &HLTransducerParamsWidget::updateDataConv);
}

// The flag goes first so that setTransducer binds the editors with the new editing state and not
// with that of the previous item.
void HLTransducerParamsWidget::setItem(HLConfigTransducer *transducer, bool editEnabled)
{
    setEditEnabled(editEnabled);
    setTransducer(transducer);
}

void HLTransducerParamsWidget::updateFromConfig()
{
    HLConfigTransducer *t = transducer();
    // While an edit is in progress the editors keep their content, so a refresh cannot overwrite
    // it.
    if (!t || isEditing())
        return;
    m_customDataConvEn->setChecked(t->customDataConvertersEn());
    // Equal text is left alone, since setting it again would move the cursor. If typing has just
    // stored "A12", the field already reads "A12" and neither the text nor the tracker is touched.
    if (m_serialNumber->text() != t->serial()) {
        m_serialNumber->setText(t->serial());
        m_serialNumber->tracker()->reset();
    }
}

// The serial number turns read-only, so its text can still be selected, while the check box is
// disabled. The chain editor also depends on the custom switch, so its state is left to
// updateDataConv.
void HLTransducerParamsWidget::editEnabledChanged(bool enabled)
{
    m_serialNumber->setReadOnly(!enabled);
    m_customDataConvEn->setEnabled(enabled);
    updateDataConv();
}

void HLTransducerParamsWidget::updateDataConv()
{
    // No transducer gives no chain; otherwise the switch picks between the transducer's own chain
    // and that of its type.
    HLConfigTransducer *t = transducer();
    HLConfigChannelDataConvertersChain *chain =
        t ? (t->customDataConvertersEn() ? t->customChain() : t->typeChain()) : nullptr;
    // Both conditions are needed: with editing on but the switch off, the type's chain is on show
    // and must not be changed from here.
    const bool editable = isEditEnabled() && t && t->customDataConvertersEn();
    m_dataConversion->setEditEnabled(editable);
    // The editor is rebound only for a different chain, so a call that merely changes the edit
    // flag leaves it on the chain it shows.
    if (m_dataConversion->chain() != chain)
        m_dataConversion->setChain(chain);
    // Refreshed even when the chain object is the same, because an edit inside it can change the
    // range it gives.
    m_outRange->showDataDescr(chain ? chain->outDataDescr() : nullptr);
}

void HLTransducerParamsWidget::setCustomDataConversionEnabled()
{
    execSubOp<HLTransducerParamConfigOpSetCustomDataConvertersEn>(transducer(), m_customDataConvEn->isChecked());
}

// The whole change is passed on, not just the new text, because the operation needs the old and
// new texts and cursors to merge quick typing into one undo step.
void HLTransducerParamsWidget::setSerialNumber(const HLTextChangeInfo &change)
{
    execSubOp<HLTransducerParamConfigOpSetSerial>(transducer(), change);
}
