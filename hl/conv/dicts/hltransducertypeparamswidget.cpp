/*
 * Builds the page that edits one transducer type and turns the user's changes into operations.
 * setup() comes first and fixes whether editing is possible; setType() then hands the parts of the
 * type to the editors. Range and unit changes arrive in the slots at the end, while the frequency
 * and chain editors submit through executor objects owned by the page. In the other direction,
 * updateFromConfig() copies the configuration into the range editor.
 */
#include "hl/conv/dicts/hltransducertypeparamswidget.h"

#include "acq/core/acqunitsstorage.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "hl/conv/dicts/hltransducertypeparamconfigop.h"
#include "hl/conv/dicts/hltransducertypespecialmodeconfigwidget.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/hlvscrolltransparentarea.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Wraps the editor's change in an operation on the type the page shows at this moment, and returns
// whether it was carried out.
bool HLTransducerTypeMaxFreqSubOpExec::submit(HLUnitDisplayValueConfigSubOp edit)
{
    return m_widget->execSubOp<HLTransducerTypeParamConfigOpSigFreqParams>(m_widget->type(), std::move(edit));
}

HLTransducerTypeParamsWidget::HLTransducerTypeParamsWidget(QWidget *parent)
    : HLDictionaryParamsWidget(parent)
    , m_maxFreqExec(new HLTransducerTypeMaxFreqSubOpExec(this))
    , m_chainExec(new HLTransducerTypeDataConvSubOpExec(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypeParamsWidget"));
    resize(800, 600);
    QVBoxLayout *layout = scrollFrame();
    // The group boxes become children of the widget that carries the scroll layout, so they scroll
    // with the page.
    QWidget *contents = layout->parentWidget();
    // A narrow page scrolls sideways rather than cutting off the right-hand groups.
    scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The interface, its special mode and the result of the conversion.
    auto *ifaceRow = new QHBoxLayout;
    ifaceRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_elecIfaceBox = box(contents, "elecIfaceBox");
    // The fixed height leaves spare vertical room to the data conversion box, the one group with
    // an expanding vertical policy.
    m_elecIfaceBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *ifaceLayout = new QHBoxLayout(m_elecIfaceBox);
    ifaceLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_rangeBox = box(m_elecIfaceBox, "rangeBox");
    m_manualRange = inBox<HLDataRangeConfigWidget>(m_rangeBox, "manualRange");
    ifaceLayout->addWidget(m_rangeBox);
    m_specModeBox = box(m_elecIfaceBox, "specModeBox");
    m_specModes = inBox<HLTransducerTypeSpecialModeConfigWidget>(m_specModeBox, "specModes");
    // Takes up the spare height, keeping the mode editor at the top when the range box beside it
    // is taller.
    m_specModeBox->layout()->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ifaceLayout->addWidget(m_specModeBox);
    ifaceRow->addWidget(m_elecIfaceBox);
    m_outRangeBox = box(contents, "outRangeBox");
    m_outRangeBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_outRange = inBox<HLDataRangeConfigWidget>(m_outRangeBox, "outRange");
    ifaceRow->addWidget(m_outRangeBox);
    // Absorbs the spare width, so the groups stay together on the left.
    ifaceRow->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(ifaceRow);

    // The signal.
    auto *signalRow = new QHBoxLayout;
    signalRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_signalParamsBox = box(contents, "signalParamsBox");
    auto *signalForm = new QFormLayout(m_signalParamsBox);
    signalForm->setObjectName(QStringLiteral("formLayout"));
    m_maxFreqLabel = new QLabel(m_signalParamsBox);
    m_maxFreqLabel->setObjectName(QStringLiteral("maxFreqLabel"));
    m_maxSignalFreq = new HLUnitDisplayValueConfigWidget(m_signalParamsBox);
    m_maxSignalFreq->setObjectName(QStringLiteral("maxSignalFreq"));
    signalForm->addRow(m_maxFreqLabel, m_maxSignalFreq);
    signalRow->addWidget(m_signalParamsBox);
    signalRow->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(signalRow);

    // The type's own conversion.
    m_dataConvBox = box(contents, "dataConvBox");
    m_dataConvBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_dataConversion = inBox<HLDataConvertersChainConfigWidget>(m_dataConvBox, "dataConversion");
    layout->addWidget(m_dataConvBox);

    scrollFrameDone();
    // Sets the titles for the first time, so the boxes and the label must all exist by now.
    retranslateUi();

    m_maxSignalFreq->setEditHost(m_maxFreqExec.get());
    m_dataConversion->setExecutor(m_chainExec.get());
    // The result range follows from the conversion and is not a setting of its own, so it stays
    // read-only even when the page is editable.
    m_outRange->setReadOnly(true);
}

HLTransducerTypeParamsWidget::~HLTransducerTypeParamsWidget()
{
    // The editors die with the children, after the executors: they must not reach them meanwhile.
    m_maxSignalFreq->setEditHost(nullptr);
    m_dataConversion->setChain(nullptr);
}

void HLTransducerTypeParamsWidget::retranslateUi()
{
    m_elecIfaceBox->setTitle(tr("Output Interface"));
    m_rangeBox->setTitle(tr("Range"));
    m_specModeBox->setTitle(tr("Special mode"));
    m_outRangeBox->setTitle(tr("Result Range"));
    m_signalParamsBox->setTitle(tr("Signal parameters"));
    m_maxFreqLabel->setText(tr("Maximal frequency"));
    m_dataConvBox->setTitle(tr("Data conversion"));
}

// Call it before setType(), which relies on the edit flag stored here. With editing enabled, each
// call connects the range signals again; a second such call on the same widget would make one
// change run its slot twice.
void HLTransducerTypeParamsWidget::setup(HLConfigTransducerTypes *types, bool editEnabled)
{
    setEditEnabled(editEnabled);
    m_specModes->setup(types, editEnabled);
    m_dataConversion->setEditEnabled(editEnabled);
    if (!editEnabled) {
        // Nothing here may look editable: the unit choice and the frequency too.
        m_manualRange->setReadOnly(true);
        m_maxSignalFreq->setEditEnabled(false);
        return;
    }
    // Reached by editable pages alone; a read-only page has no use for a unit list or for change
    // signals.
    m_manualRange->setUnitList(types ? types->root() : nullptr, Acq::UnitsStorage::valueUnits());
    connect(m_manualRange, &HLDataRangeConfigWidget::maxValueChanged, this,
            &HLTransducerTypeParamsWidget::setManualRangeMaxValue);
    connect(m_manualRange, &HLDataRangeConfigWidget::minValueChanged, this,
            &HLTransducerTypeParamsWidget::setManualRangeMinValue);
    connect(m_manualRange, &HLDataRangeConfigWidget::unitChanged, this,
            &HLTransducerTypeParamsWidget::setManualRangeUnit);
}

// A null type empties the page: the editors get null in place of the parts, which could not be
// read from it. The page's own configuration is set last, when the embedded editors already show
// the new type.
void HLTransducerTypeParamsWidget::setType(HLConfigTransducerType *type)
{
    m_specModes->setConfig(type, true);
    // Takes the flag from setup(), so a type set earlier than that would get the wrong edit state
    // here.
    m_maxSignalFreq->setConfig(type ? type->electricalIface()->maxSigFreq() : nullptr, isEditEnabled());
    m_dataConversion->setChain(type ? type->converterChain() : nullptr);
    m_outRange->showDataDescr(type ? type->converterChain()->outDataDescr() : nullptr);
    setConfig(type, true);
}

// Unlike setType(), this needs a type that is not null, since the list for setup() is taken from
// it.
void HLTransducerTypeParamsWidget::setItem(HLConfigTransducerType *type, bool editEnabled)
{
    setup(type->types(), editEnabled);
    setType(type);
}

void HLTransducerTypeParamsWidget::updateFromConfig()
{
    HLConfigTransducerType *t = type();
    // While an edit is in progress the range editor is left alone, so a refresh does not overwrite
    // what it holds.
    if (!t || isEditing())
        return;
    HLConfigTransducerElectricalIface *iface = t->electricalIface();
    const HLConfigTransducerElectricalDataDescr *descr = iface->dataDescr();
    bool modeRange = false;
    bool modeUnit = false;
    // One mode that brings its own range or unit is enough to lock the matching control, whatever
    // the other modes say.
    for (const HLConfigDataSpecMeasMode *mode : iface->specModes()) {
        modeRange = modeRange || mode->hasValueRange();
        modeUnit = modeUnit || mode->hasValueUnit();
    }
    // Values and unit come from the data descriptor, not from the manual range, so a locked
    // control shows what the interface reports.
    m_manualRange->setValues(descr->minValue(), descr->maxValue());
    m_manualRange->setUnit(descr->valueUnit());
    m_manualRange->setValuesEnabled(!modeRange);
    // Range and unit are locked separately: a mode with a unit but no range leaves the limits open
    // and locks the unit. The edit flag is included so that a refresh does not unlock the unit on
    // a read-only page.
    m_manualRange->setUnitEditEnabled(isEditEnabled() && !modeUnit);
}

// Reads the value from the box instead of taking it from the signal; the operation gets the number
// the box holds now.
void HLTransducerTypeParamsWidget::setManualRangeMaxValue()
{
    execSubOp<HLTransducerTypeParamConfigOpRangeMax>(type(), m_manualRange->maxBox()->value());
}

void HLTransducerTypeParamsWidget::setManualRangeMinValue()
{
    execSubOp<HLTransducerTypeParamConfigOpRangeMin>(type(), m_manualRange->minBox()->value());
}

void HLTransducerTypeParamsWidget::setManualRangeUnit()
{
    // The permission is checked here because the operation is built by hand: its constructor takes
    // a reference, so a type must be present before it is created. Without a type or a chosen unit
    // nothing happens.
    HLConfigTransducerType *t = editAllowed() ? type() : nullptr;
    const Acq::Unit *unit = m_manualRange->unitBox()->unit();
    if (t && unit)
        execOp(new HLTransducerTypeParamConfigOpRangeUnit(*t, unit));
}
