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

namespace {
QGroupBox *makeBox(QWidget *parent, const char *name)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

bool HLTransducerTypeMaxFreqSubOpExec::submit(HLUnitDisplayValueConfigSubOp edit)
{
    HLConfigTransducerType *type = m_widget->editAllowed() ? m_widget->type() : nullptr;
    return type && m_widget->execOp(new HLTransducerTypeParamConfigOpSigFreqParams(*type, std::move(edit)));
}

HLTransducerTypeParamsWidget::HLTransducerTypeParamsWidget(QWidget *parent)
    : HLDictionaryParamsWidget(parent)
    , m_maxFreqExec(new HLTransducerTypeMaxFreqSubOpExec(this))
    , m_chainExec(new HLTransducerTypeDataConvSubOpExec(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypeParamsWidget"));
    resize(800, 600);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new HLVScrollTransparentArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // A narrow page scrolls sideways rather than cutting off the right-hand groups.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *layout = new QVBoxLayout(contents);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));

    // The interface, its special mode and the result of the conversion.
    auto *ifaceRow = new QHBoxLayout;
    ifaceRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_elecIfaceBox = makeBox(contents, "elecIfaceBox");
    m_elecIfaceBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *ifaceLayout = new QHBoxLayout(m_elecIfaceBox);
    ifaceLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_rangeBox = makeBox(m_elecIfaceBox, "rangeBox");
    auto *rangeLayout = new QVBoxLayout(m_rangeBox);
    m_manualRange = new HLDataRangeConfigWidget(m_rangeBox);
    m_manualRange->setObjectName(QStringLiteral("manualRange"));
    rangeLayout->addWidget(m_manualRange);
    ifaceLayout->addWidget(m_rangeBox);
    m_specModeBox = makeBox(m_elecIfaceBox, "specModeBox");
    auto *specLayout = new QVBoxLayout(m_specModeBox);
    m_specModes = new HLTransducerTypeSpecialModeConfigWidget(m_specModeBox);
    m_specModes->setObjectName(QStringLiteral("specModes"));
    specLayout->addWidget(m_specModes);
    specLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ifaceLayout->addWidget(m_specModeBox);
    ifaceRow->addWidget(m_elecIfaceBox);
    m_outRangeBox = makeBox(contents, "outRangeBox");
    m_outRangeBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *outLayout = new QVBoxLayout(m_outRangeBox);
    m_outRange = new HLDataRangeConfigWidget(m_outRangeBox);
    m_outRange->setObjectName(QStringLiteral("outRange"));
    outLayout->addWidget(m_outRange);
    ifaceRow->addWidget(m_outRangeBox);
    ifaceRow->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(ifaceRow);

    // The signal.
    auto *signalRow = new QHBoxLayout;
    signalRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_signalParamsBox = makeBox(contents, "signalParamsBox");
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
    m_dataConvBox = makeBox(contents, "dataConvBox");
    m_dataConvBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *convLayout = new QVBoxLayout(m_dataConvBox);
    m_dataConversion = new HLDataConvertersChainConfigWidget(m_dataConvBox);
    m_dataConversion->setObjectName(QStringLiteral("dataConversion"));
    convLayout->addWidget(m_dataConversion);
    layout->addWidget(m_dataConvBox);

    m_scrollArea->setWidget(contents);
    outer->addWidget(m_scrollArea);
    retranslateUi();

    m_maxSignalFreq->setEditHost(m_maxFreqExec.get());
    m_dataConversion->setExecutor(m_chainExec.get());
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
    m_manualRange->setUnitList(types ? types->root() : nullptr, Acq::UnitsStorage::valueUnits());
    connect(m_manualRange, &HLDataRangeConfigWidget::maxValueChanged, this,
            &HLTransducerTypeParamsWidget::setManualRangeMaxValue);
    connect(m_manualRange, &HLDataRangeConfigWidget::minValueChanged, this,
            &HLTransducerTypeParamsWidget::setManualRangeMinValue);
    connect(m_manualRange, &HLDataRangeConfigWidget::unitChanged, this,
            &HLTransducerTypeParamsWidget::setManualRangeUnit);
}

void HLTransducerTypeParamsWidget::setType(HLConfigTransducerType *type)
{
    m_specModes->setConfig(type, true);
    m_maxSignalFreq->setConfig(type ? type->electricalIface()->maxSigFreq() : nullptr, isEditEnabled());
    m_dataConversion->setChain(type ? type->converterChain() : nullptr);
    m_outRange->showDataDescr(type ? type->converterChain()->outDataDescr() : nullptr);
    setConfig(type, true);
}

HLConfigTransducerType *HLTransducerTypeParamsWidget::type() const
{
    return qobject_cast<HLConfigTransducerType *>(config());
}

void HLTransducerTypeParamsWidget::updateFromConfig()
{
    HLConfigTransducerType *t = type();
    if (!t || isEditing())
        return;
    HLConfigTransducerElectricalIface *iface = t->electricalIface();
    const HLConfigTransducerElectricalDataDescr *descr = iface->dataDescr();
    bool modeRange = false;
    bool modeUnit = false;
    for (const HLConfigDataSpecMeasMode *mode : iface->specModes()) {
        modeRange = modeRange || mode->hasValueRange();
        modeUnit = modeUnit || mode->hasValueUnit();
    }
    m_manualRange->setValues(descr->minValue(), descr->maxValue());
    m_manualRange->setUnit(descr->valueUnit());
    m_manualRange->setValuesEnabled(!modeRange);
    m_manualRange->setUnitEditEnabled(isEditEnabled() && !modeUnit);
}

void HLTransducerTypeParamsWidget::setManualRangeMaxValue()
{
    if (HLConfigTransducerType *t = editAllowed() ? type() : nullptr)
        execOp(new HLTransducerTypeParamConfigOpRangeMax(*t, m_manualRange->maxBox()->value()));
}

void HLTransducerTypeParamsWidget::setManualRangeMinValue()
{
    if (HLConfigTransducerType *t = editAllowed() ? type() : nullptr)
        execOp(new HLTransducerTypeParamConfigOpRangeMin(*t, m_manualRange->minBox()->value()));
}

void HLTransducerTypeParamsWidget::setManualRangeUnit()
{
    HLConfigTransducerType *t = editAllowed() ? type() : nullptr;
    const Acq::Unit *unit = m_manualRange->unitBox()->unit();
    if (t && unit)
        execOp(new HLTransducerTypeParamConfigOpRangeUnit(*t, unit));
}
