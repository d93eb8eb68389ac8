/*
 * Shows and edits the MBX395's ADC settings: supply current, commutation time, filter, background
 * measurements and the channel table. onDeviceSet fills the lists and, on an editable page,
 * connects the slots; updateFromConfig copies the configuration into the editors and ends with
 * updateSingleChMode, which calls updateFilterParams for the filter part. Slots send changes back
 * as operations, except for the commutation time, which is written directly. The filter editors
 * show the resulting filter whether it is manual or not, so the slots have to tell a shown value
 * from a chosen one.
 */
#include "hl/devui/mbx395/mbx395configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx395/mbx395adcrules.h"
#include "hl/devui/mbx395/mbx395configadcop.h"
#include "hl/devui/tare/hldevadchwtarepanel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

using Adc = Acq::MBX395AdcConfig;
using Op = MBX395ConfigAdcOp;
using Rules = MBX395AdcRules;

namespace {

// The SINC5+SINC1 rates by code, in Hz: in single-channel mode, and otherwise.
const double sinc5Single[] = {250000, 125000, 62500, 50000, 31250, 25000, 15625, 10000, 5000, 2500, 1000,
                              500,    397.5,  200,   100.2, 59.98, 49.96, 20,    16.66, 10,   5};
// Indexed by the same codes as the table above, so both need the same length. They differ up to
// code 6 and agree from code 7, 10000 Hz, on: code 3 is 50000 Hz in single-channel mode and 27778
// Hz otherwise.
const double sinc5Multi[] = {50000, 41667, 31250, 27778, 20833, 17857, 12500, 10000, 5000, 2500, 1000,
                             500,   397.5, 200,   100.2, 59.98, 49.96, 20,    16.66, 10,   5};
const int sinc5Codes = int(sizeof(sinc5Single) / sizeof(sinc5Single[0]));

// The Enhanced 50/60 Hz codes and rates.
const struct
{
    // The codes have gaps, so a code is not a list position: code 5 sits at index 2. Items
    // therefore carry the code as data and are looked up by it.
    int code;
    double rate;
} eh50Rates[] = {{2, 27.27}, {3, 25.00}, {5, 20.00}, {6, 16.67}};

// Group separators are left out, so the fastest rate reads 250000.00 and not 250,000.00.
QLocale uiLocale()
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A code missing from the list selects the first item, so the box is never blank. Changing the
// index emits signals; updateFilterParams blocks them around its calls.
void selectCode(HLComboBox *box, int code)
{
    const int index = box->findData(code);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

// The box takes its parent from the form, so the form must already be installed on a widget when
// this is called.
QCheckBox *addBox(QFormLayout *form, const QString &label, const QString &key)
{
    auto *box = new QCheckBox(form->parentWidget());
    box->setObjectName(key);
    form->addRow(label, box);
    return box;
}

} // namespace

MBX395ConfigAdcPage::MBX395ConfigAdcPage(QWidget *parent)
    : MBXConfigAdcPage(parent, QStringLiteral("MBX395ConfigAdcPage"), Acq::Units::Frequency::Hz())
{
    static const bool registered = [] {
        qRegisterMetaType<Adc::FilterType>("Acq::MBX395AdcConfig::FilterType");
        return true;
    }();
    Q_UNUSED(registered)
    m_tare = new HLDevAdcHwTarePanel(this);
    // Below the channel table.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, m_tare);

    m_iSrc = new HLDoubleSpinBox;
    m_iSrc->setObjectName(Op::iSrc().key());
    m_iSrc->setDecimals(3);
    m_iSrc->setRange(0, 60);
    m_iSrc->setSingleStep(1);
    m_iSrc->setValue(25);
    // Qt then reports a typed value when it is finished and not at each key, so typing 25 does not
    // first submit 2.
    m_iSrc->setKeyboardTracking(false);
    addModeRow(tr("Sensors supply current"), m_iSrc);
    m_swTime = new HLDoubleSpinBox;
    // This editor has no property in MBX395ConfigAdcOp, hence the literal name; setSwTimeReq
    // handles it.
    m_swTime->setObjectName(QStringLiteral("swTimeReq"));
    m_swTime->setDecimals(2);
    m_swTime->setRange(0, 100000);
    m_swTime->setSingleStep(1);
    m_swTime->setKeyboardTracking(false);
    addModeRow(tr("Required commutation time"), m_swTime);
    auto *boxes = new QWidget;
    auto *boxForm = new QFormLayout(boxes);
    boxForm->setContentsMargins(0, 0, 0, 0);
    m_ch16 = addBox(boxForm, tr("Use channel 16 for Uref measurement"), Op::ch16ForUref().key());
    m_tareEn = addBox(boxForm, tr("Use tare coefficients"), Op::tareEnabled().key());
    m_single = addBox(boxForm, tr("Single-channel mode"), Op::singleChMode().key());
    addModeRow(QString(), boxes);

    m_filterGroup = new QGroupBox(tr("ADC Filter"));
    auto *filterForm = new QFormLayout(m_filterGroup);
    filterForm->setContentsMargins(6, 6, 6, 6);
    m_manual = addBox(filterForm, tr("Manual filter config"), Op::manualFilterEnabled().key());
    m_filterType = new HLComboBox(m_filterGroup);
    m_filterType->setObjectName(QStringLiteral("filterType"));
    filterForm->addRow(tr("Filter type"), m_filterType);
    // The pages are added in the order of the items in m_filterType: SINC5+SINC1, SINC3, Enhanced
    // 50/60 Hz. updateFilterParams uses the index of the type as the index of the page, so a
    // change to either order needs the same change to the other.
    m_odr = new QStackedWidget(m_filterGroup);
    m_odr->setObjectName(QStringLiteral("odrStack"));
    m_sinc5 = new HLComboBox(m_odr);
    m_odr->addWidget(m_sinc5);
    auto *sinc3 = new QWidget(m_odr);
    auto *sinc3Row = new QHBoxLayout(sinc3);
    sinc3Row->setContentsMargins(0, 0, 0, 0);
    m_sinc3Rate = new QLineEdit(sinc3);
    m_sinc3Rate->setReadOnly(true);
    m_sinc3Rate->setMinimumWidth(110);
    sinc3Row->addWidget(m_sinc3Rate);
    m_sinc3Div = new HLSpinBox(sinc3);
    // For SINC3 the rate code is the divider itself, entered as a number; the field beside it
    // shows the frequency it gives.
    m_sinc3Div->setRange(1, 32767);
    m_sinc3Div->setValue(1);
    sinc3Row->addWidget(m_sinc3Div);
    m_odr->addWidget(sinc3);
    m_eh50 = new HLComboBox(m_odr);
    m_odr->addWidget(m_eh50);
    filterForm->addRow(tr("ADC ODR"), m_odr);
    m_notch = new QLineEdit(m_filterGroup);
    m_notch->setObjectName(QStringLiteral("filterNotch"));
    m_notch->setReadOnly(true);
    filterForm->addRow(tr("Filter Notch"), m_notch);
    m_resultSw = new QLineEdit(m_filterGroup);
    m_resultSw->setObjectName(QStringLiteral("resultSwTime"));
    m_resultSw->setReadOnly(true);
    filterForm->addRow(tr("Result commutation time"), m_resultSw);
    addModeRow(QString(), m_filterGroup);

    m_bgGroup = new QGroupBox(tr("Background measurements"));
    auto *bgForm = new QFormLayout(m_bgGroup);
    m_bgZero = addBox(bgForm, tr("Zero autocorrection"), Op::bgZeroCorr().key());
    m_bgUref = addBox(bgForm, tr("Uref autocorrection"), Op::bgUrefCorr().key());
    addModeRow(QString(), m_bgGroup);
}

QStringList MBX395ConfigAdcPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc()};
    return ids;
}

QString MBX395ConfigAdcPage::title() const
{
    return tr("ADC");
}

Adc *MBX395ConfigAdcPage::adc() const
{
    return device() ? Op::adcOf(*device()) : nullptr;
}

// Lists are appended to and signals connected without undoing earlier calls, so the method counts
// on running once per page.
void MBX395ConfigAdcPage::onDeviceSet()
{
    const QLocale locale = uiLocale();
    {
        const QSignalBlocker blocker(m_sinc5);
        // The texts stay empty here because the rate of a code depends on single-channel mode;
        // updateSingleChMode writes them at each refresh. Only the code is fixed.
        for (int code = 0; code < sinc5Codes; ++code)
            m_sinc5->addItem(QString(), code);
    }
    {
        const QSignalBlocker blocker(m_eh50);
        for (const auto &rate : eh50Rates)
            m_eh50->addItem(locale.toString(rate.rate, 'f', 2), rate.code);
    }
    m_iSrc->setSuffix(QLatin1Char(' ') + Acq::Units::Current::mA().symbol());
    m_swTime->setSuffix(QLatin1Char(' ') + Acq::Units::Time::us().symbol());
    {
        const QSignalBlocker blocker(m_filterType);
        m_filterType->addItem(tr("SINC5+SINC1"), QVariant::fromValue(Adc::FilterSinc5_1));
        m_filterType->addItem(tr("SINC3"), QVariant::fromValue(Adc::FilterSinc3));
        m_filterType->addItem(tr("Enhanced 50/60 Hz"), QVariant::fromValue(Adc::FilterEh50Hz));
    }
    m_model.setEditEnabled(editEnabled());
    m_model.setDevice(device());
    bindBlocks(&m_model);
    m_tare->setDevice(device(), editEnabled());
    // A read-only page stops before the connections, so its refreshes never reach a slot.
    if (!editEnabled())
        return;
    connect(m_single, &QCheckBox::stateChanged, this, &MBX395ConfigAdcPage::setSingleChMode);
    connect(m_manual, &QCheckBox::stateChanged, this, &MBX395ConfigAdcPage::setFilterManualEn);
    for (HLComboBox *box : {m_filterType, m_sinc5, m_eh50})
        connect(box, &HLComboBox::currentItemChanged, this, &MBX395ConfigAdcPage::setFilterManualParams);
    connect(m_sinc3Div, &HLSpinBox::currentNumberChanged, this, &MBX395ConfigAdcPage::setFilterManualParams);
    connect(m_ch16, &QCheckBox::stateChanged, this, &MBX395ConfigAdcPage::setCh16ForUref);
    connect(m_tareEn, &QCheckBox::stateChanged, this, &MBX395ConfigAdcPage::setTareEnabled);
    connect(m_iSrc, &HLDoubleSpinBox::currentNumberChanged, this, &MBX395ConfigAdcPage::setISrc);
    connect(m_swTime, &HLDoubleSpinBox::currentNumberChanged, this, &MBX395ConfigAdcPage::setSwTimeReq);
    connect(m_bgZero, &QCheckBox::stateChanged, this, &MBX395ConfigAdcPage::setBgZeroCorr);
    connect(m_bgUref, &QCheckBox::stateChanged, this, &MBX395ConfigAdcPage::setBgUrefCorr);
    // A new ADC frequency can change the resulting filter and commutation time, so that part of
    // the page is redone without waiting for a full refresh.
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        connect(ctl, &HLSeqAdcFreqConfigCtl::adcFreqChanged, this, &MBX395ConfigAdcPage::updateFilterParams);
}

void MBX395ConfigAdcPage::updateFromConfig()
{
    Adc *a = adc();
    if (!a)
        return;
    // The rules come first, so that what is shown below is the configuration after channels have
    // been switched off.
    if (editEnabled())
        mbxApplyRulesFromPage(&Rules::normalize, *a, *device());
    m_single->setChecked(a->singleChannelMode());
    // The box shows the real current while the configuration also holds the requested one. If 10
    // mA were requested and 9.98 achieved, setValue would call setISrc, and the flag keeps 9.98
    // from replacing the request.
    m_iSrcRefresh = true;
    m_iSrc->setValue(a->realISrc());
    m_iSrcRefresh = false;
    m_swTime->setValue(a->requredSwitchTimeUs());
    m_manual->setChecked(a->manualFilterConfigEnabled());
    m_ch16->setChecked(a->useCh16ForUref());
    m_tareEn->setChecked(a->tareEnabled());
    // Read through the operation's property, so that the box and the edit agree on when a group of
    // measurements counts as on.
    m_bgZero->setChecked(Op::bgZeroCorr().get(*a));
    m_bgUref->setChecked(Op::bgUrefCorr().get(*a));
    m_model.updateAllData();
    updateSingleChMode();
}

void MBX395ConfigAdcPage::updateSingleChMode()
{
    const Adc *a = adc();
    if (!a)
        return;
    updateFilterParams();
    const bool edit = editEnabled();
    // These depend on the edit right alone. The single-channel and manual filter boxes in
    // particular must stay usable in their own modes, or there would be no way back out of them.
    for (QWidget *w : {static_cast<QWidget *>(m_iSrc), static_cast<QWidget *>(m_ch16), static_cast<QWidget *>(m_tareEn),
                       static_cast<QWidget *>(m_single), static_cast<QWidget *>(m_manual)})
        w->setEnabled(edit);
    const bool switching = edit && Rules::switchingEditable(*a);
    m_swTime->setEnabled(switching);
    m_resultSw->setEnabled(switching);
    m_bgGroup->setEnabled(switching);
    const QLocale locale = uiLocale();
    const double *rates = a->singleChannelMode() ? sinc5Single : sinc5Multi;
    // Changing an item's text keeps its data and the selection, so the same code stays chosen
    // while its rate is shown for the new mode. The second bound covers a list that has not been
    // filled yet.
    for (int code = 0; code < sinc5Codes && code < m_sinc5->count(); ++code)
        m_sinc5->setItemText(code, locale.toString(rates[code], 'f', 2));
    HLSeqAdcFreqConfigCtlWidget *block = freqBlock();
    block->adcChFreqWidget()->setEnabled(edit && Rules::chFreqEditable(*a));
    // A model without a separate channel frequency has no such box.
    if (QCheckBox *useMax = block->maxChFreqCheckBox())
        useMax->setEnabled(edit && Rules::useMaxChFreqEditable(*a));
}

void MBX395ConfigAdcPage::updateFilterParams()
{
    const Adc *a = adc();
    if (!a)
        return;
    const bool edit = editEnabled();
    const QLocale locale = uiLocale();
    const bool manual = edit && Rules::filterEditable(*a);
    m_filterType->setEnabled(manual);
    m_odr->setEnabled(manual);
    {
        // Type and rate are set one after the other. Unblocked, the first change would call
        // setFilterManualParams with the new type and whatever rate its editor still held.
        const QSignalBlocker type(m_filterType);
        const QSignalBlocker sinc5(m_sinc5);
        const QSignalBlocker sinc3(m_sinc3Div);
        const QSignalBlocker eh50(m_eh50);
        selectValue<Adc::FilterType>(m_filterType, a->resultFilterType());
        // Works because the stack's pages are in the order of the type list. It shows the one rate
        // editor that suits the filter.
        m_odr->setCurrentIndex(m_filterType->currentIndex());
        switch (a->resultFilterType()) {
        case Adc::FilterSinc5_1:
            selectCode(m_sinc5, a->resultFilterOdrCode());
            break;
        case Adc::FilterSinc3:
            // Only the editor of the current type is refreshed; the other two keep their last
            // value.
            m_sinc3Div->setValue(a->resultFilterOdrCode());
            m_sinc3Rate->setText(locale.toString(a->filterOutFreq(), 'f', 2));
            break;
        case Adc::FilterEh50Hz:
            selectCode(m_eh50, a->resultFilterOdrCode());
            break;
        }
    }
    const QString hz = Acq::Units::Frequency::Hz().symbol();
    // The Enhanced 50/60 Hz filter is described by its rejection instead of one notch frequency.
    // The arguments are numbered out of order: a rejection of 62 gives "50/60 Hz, 62 dB".
    if (a->resultFilterType() == Adc::FilterEh50Hz)
        m_notch->setText(QStringLiteral("50/60 %2, %1 %3")
                             .arg(locale.toString(a->resultFilterRejectionDb(), 'f', 0), hz,
                                  Acq::Units::Relative::db().symbol()));
    else
        m_notch->setText(QStringLiteral("%1 %2").arg(locale.toString(a->resultFilterNotchFreq(), 'f', 2), hz));
    // With a single channel there is no commutation to time, so the field is emptied. Otherwise
    // its colour tells whether the requirement is met: 100 us achieved for 100 us required is
    // green, anything less is red.
    if (a->singleChannelMode()) {
        m_resultSw->clear();
    } else {
        m_resultSw->setText(locale.toString(a->resultSwitchTimeUs(), 'f', 3) + QLatin1Char(' ') +
                            Acq::Units::Time::us().symbol());
        m_resultSw->setStyleSheet(Rules::switchTimeMet(*a) ? QStringLiteral("QLineEdit { color: darkGreen }")
                                                           : QStringLiteral("QLineEdit { color: darkRed }"));
    }
    freqBlock()->adcFreqWidget()->setEnabled(edit && Rules::adcFreqEditable(*a));
    // The filter decides the frequencies then: the block shows what it gives.
    HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl();
    if (ctl && (a->singleChannelMode() || a->manualFilterConfigEnabled()))
        ctl->updateAdcFreq();
}

// The operation also applies MBX395AdcRules::normalize, which names no channel to keep: with
// channels 0, 3 and 7 on, entering the mode leaves channel 0.
void MBX395ConfigAdcPage::setSingleChMode()
{
    mbxEditFromPage<MBX395ConfigOpSetSingleChMode>(this, m_single->isChecked());
}

// Switching this on also disables the last channel, index 15, within the same operation if it was
// enabled.
void MBX395ConfigAdcPage::setCh16ForUref()
{
    mbxEditFromPage<MBX395ConfigOpSetCh16ForUref>(this, m_ch16->isChecked());
}

void MBX395ConfigAdcPage::setTareEnabled()
{
    mbxEditFromPage<MBX395ConfigOpSetTareEn>(this, m_tareEn->isChecked());
}

void MBX395ConfigAdcPage::setISrc()
{
    if (!m_iSrcRefresh)
        mbxEditFromPage<MBX395ConfigOpSetISrc>(this, m_iSrc->value());
}

// The property's setter copies the filter in use before switching to manual, so the editors go on
// showing the same filter and merely become editable.
void MBX395ConfigAdcPage::setFilterManualEn()
{
    mbxEditFromPage<MBX395ConfigOpSetFilterManualParamsEnabled>(this, m_manual->isChecked());
}

void MBX395ConfigAdcPage::setFilterManualParams()
{
    // While the filter is automatic the editors only display the result, so a change in them must
    // not be stored as a manual setting.
    const Adc *a = adc();
    if (!a || !a->manualFilterConfigEnabled())
        return;
    const int type = currentValue<Adc::FilterType>(m_filterType);
    // The rate comes from the editor belonging to the chosen type, as it stands, and nothing is
    // converted from the former type. Choosing SINC3 while its divider still shows 1 stores the
    // pair (FilterSinc3, 1).
    int rate = 0;
    if (type == Adc::FilterSinc5_1)
        rate = m_sinc5->currentData().toInt();
    else if (type == Adc::FilterSinc3)
        rate = m_sinc3Div->value();
    else
        rate = m_eh50->currentData().toInt();
    mbxEditFromPage<MBX395ConfigOpSetFilterManualParams>(this, Op::Filter(type, rate));
}

void MBX395ConfigAdcPage::setSwTimeReq()
{
    Adc *a = adc();
    // updateFromConfig sets this box too, and its signal arrives here; without the isUpdating test
    // a mere refresh would write the value back and mark the script as changed.
    if (isUpdating() || !a)
        return;
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    // Asked before the write, so the answer describes the state this call was made in. Inside a
    // running operation the script is not marked separately.
    const bool inOperation = tracker->isRunning();
    a->setRequredSwitchTimeUs(m_swTime->value());
    // Not undoable, but the script has changed.
    if (!inOperation)
        tracker->markUnsaved();
    // The write bypasses the operations, so the configuration update and the page refresh are done
    // by hand, in this order: the refresh shows the commutation time that results. device() can't
    // be null here, since adc() has just returned an object through it.
    if (device()->devConfig())
        device()->devConfig()->update();
    uiUpdate();
}

void MBX395ConfigAdcPage::setBgZeroCorr()
{
    mbxEditFromPage<MBX395ConfigOpSetBgZeroCorr>(this, m_bgZero->isChecked());
}

void MBX395ConfigAdcPage::setBgUrefCorr()
{
    mbxEditFromPage<MBX395ConfigOpSetBgUrefCorr>(this, m_bgUref->isChecked());
}

// --- widget

MBX395ConfigWidget::MBX395ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX395ConfigAdcPage)
{
    // The order of the calls is the order of the tabs. m_adcPage is kept so that adcFreqCtl can be
    // passed on from it.
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

// Forwards the page's control, which can be null: the page itself tests it before each use, and
// callers here need to do the same.
HLSeqAdcFreqConfigCtl *MBX395ConfigWidget::adcFreqCtl() const
{
    return m_adcPage->adcFreqCtl();
}
