/*
 * Shows and edits the MBX390's ADC settings on a tab page. The constructor builds the editors with
 * empty lists; onDeviceSet fills the lists, connects the slots of an editable page and hands the
 * device to the channel table, the tare panel and the statistics; updateFromConfig then copies the
 * configuration into the editors. A change in an editor goes the other way: its slot reads the
 * editor and starts an operation through mbxEditFromPage. MBX390AdcRules decides at each refresh
 * what is enabled. The lists must be filled before the first refresh, which selects among their
 * items.
 */
#include "hl/devui/mbx390/mbx390configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx390/mbx390adcrules.h"
#include "hl/devui/mbx390/mbx390configadcop.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/devui/mbxadc/mbxconfigadcruleop.h"
#include "hl/devui/tare/hldevadchwtarepanel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLocale>
#include <QSignalBlocker>

using Adc = Acq::MBX390AdcConfig;
using Op = MBX390ConfigAdcOp;
using Rules = MBX390AdcRules;

namespace {

// The value is stored under its own enum type, not as an int, because the page later selects and
// reads items by that type (selectValue<Enum>, currentValue<Enum>).
template <class Enum> void addItem(HLComboBox *box, Enum value, const QString &text)
{
    box->addItem(text, QVariant::fromValue(value));
}

QString withUnit(const QString &number, const Acq::Unit &unit)
{
    return number + QLatin1Char(' ') + unit.symbol();
}

// Margins of 6, fields as the style grows them, no size of its own.
MBXModuleAdcPage::Frame frame()
{
    MBXModuleAdcPage::Frame frame;
    frame.size = QSize();
    frame.margins = 6;
    frame.fieldsAtSizeHint = false;
    return frame;
}

} // namespace

MBX390ConfigAdcPage::MBX390ConfigAdcPage(QWidget *parent)
    : MBXModuleAdcPage(parent, QStringLiteral("MBX390ConfigAdcPage"), tr("ADC Channels"), frame())
{
    // The initializer of a function-local static runs once per process, so the metatypes are
    // registered with the first page and later pages skip it. The names are spelled in full
    // because Qt looks types up by the exact string.
    static const bool registered = [] {
        qRegisterMetaType<Adc::AcqMode>("Acq::MBX390AdcConfig::AcqMode");
        qRegisterMetaType<Adc::RefValue>("Acq::MBX390AdcConfig::RefValue");
        qRegisterMetaType<Adc::CbrMode>("Acq::MBX390AdcConfig::CbrMode");
        qRegisterMetaType<Adc::QuarterBridgeResistor>("Acq::MBX390AdcConfig::QuarterBridgeResistor");
        return true;
    }();
    Q_UNUSED(registered)
    m_tare = new HLDevAdcHwTarePanel(this);
    addUnderTable(m_tare);

    QFormLayout *form = this->form();
    m_acqMode = new HLComboBox(this);
    // Object names are taken from the operation's property keys, so an editor and the property it
    // edits share one identifier; renaming a key renames the widget too.
    m_acqMode->setObjectName(Op::acqMode().key());
    form->addRow(tr("Mode"), m_acqMode);
    m_ref = new HLComboBox(this);
    m_ref->setObjectName(Op::refValue().key());
    form->addRow(tr("Reference volatage"), m_ref);
    m_altRef = new QCheckBox(this);
    m_altRef->setObjectName(Op::altRef().key());
    form->addRow(tr("Alternating refrence voltage"), m_altRef);
    m_cbrMode = new HLComboBox(this);
    m_cbrMode->setObjectName(Op::cbrMode().key());
    form->addRow(tr("Use coefficients"), m_cbrMode);
    m_qbResistor = new HLComboBox(this);
    m_qbResistor->setObjectName(Op::qbResistor().key());
    form->addRow(tr("Quarter bridge resistor"), m_qbResistor);
    m_fir = new HLComboBox(this);
    m_fir->setObjectName(Op::fir().key());
    form->addRow(tr("Low pass FIR filter"), m_fir);
    m_iir = new QCheckBox(this);
    m_iir->setObjectName(Op::iir().key());
    form->addRow(tr("AFC correction IIR filter"), m_iir);
    // A result rather than a setting: it is read-only, gets its value in updateFromConfig and has
    // no slot.
    m_chFreq = new HLFreqConfigWidget(this);
    m_chFreq->setObjectName(QStringLiteral("chFreq"));
    m_chFreq->setReadOnly(true);
    form->addRow(tr("Channel frequency"), m_chFreq);
    tabToStatsLast();
}

QString MBX390ConfigAdcPage::title() const
{
    return tr("ADC");
}

// Null while no device is set, and possibly for a device without this kind of ADC configuration;
// updateFromConfig tests for it before using anything else.
Adc *MBX390ConfigAdcPage::adc() const
{
    return device() ? Op::adcOf(*device()) : nullptr;
}

// Items are appended and connections made without removing earlier ones, so this relies on being
// called once per page. A second call would double the lists, and each change would run its slot
// twice.
void MBX390ConfigAdcPage::onDeviceSet()
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    {
        // Adding the first item to an empty combo box makes it current, which emits a change
        // signal. The blockers in this method keep that from looking like a choice by the user.
        const QSignalBlocker blocker(m_acqMode);
        addItem(m_acqMode, Adc::Med4Ch, tr("4-Channel medium resolution"));
        addItem(m_acqMode, Adc::High4Ch, tr("4-Channel high resolution"));
        addItem(m_acqMode, Adc::High8Ch, tr("8-Channel high resolution"));
    }
    {
        const QSignalBlocker blocker(m_ref);
        // A default-constructed QLocale follows the application's default locale, while the filter
        // list below uses the locale of the translation switch. With 'g' and 6 digits the second
        // item reads 2.5 V, or 2,5 V where the comma is the decimal sign.
        const QLocale plain;
        addItem(m_ref, Adc::Ref5, withUnit(plain.toString(5), Acq::Units::Voltage::V()));
        addItem(m_ref, Adc::Ref2p5, withUnit(plain.toString(2.5, 'g', 6), Acq::Units::Voltage::V()));
    }
    {
        const QSignalBlocker blocker(m_qbResistor);
        addItem(m_qbResistor, Adc::Qb200, withUnit(QString::number(200), Acq::Units::Resistance::ohm()));
        addItem(m_qbResistor, Adc::Qb350, withUnit(QString::number(350), Acq::Units::Resistance::ohm()));
        addItem(m_qbResistor, Adc::QbCustom, tr("User"));
    }
    {
        const QSignalBlocker blocker(m_fir);
        m_fir->addItem(tr("Not used", "filter"), QString());
        const QString hz = Acq::Units::Frequency::Hz().symbol();
        // The output rate is the input rate divided by the decimation: 1000 Hz in with a
        // decimation of 4 would be listed as 250.00. The item carries the filter's id, which is
        // what setFIR writes and updateFromConfig looks up, so the text can change with the
        // language without touching configurations.
        for (const Acq::MBX390Filter *filter : Acq::MBX390Filter::firList())
            m_fir->addItem(tr("Output freq %1 %3, Filter freq %2 %3")
                               .arg(locale.toString(filter->inputRate / filter->decimation, 'f', 2),
                                    locale.toString(filter->cutoffHz, 'g', 6), hz),
                           filter->id);
    }
    // On a read-only page no editor is connected to a slot, so refreshing the editors cannot start
    // an operation.
    if (editEnabled()) {
        connect(m_acqMode, &HLComboBox::currentItemChanged, this, &MBX390ConfigAdcPage::setAcqMode);
        connect(m_ref, &HLComboBox::currentItemChanged, this, &MBX390ConfigAdcPage::setVref);
        connect(m_altRef, &QCheckBox::stateChanged, this, &MBX390ConfigAdcPage::setAlternatingRefRef);
        connect(m_cbrMode, &HLComboBox::currentItemChanged, this, &MBX390ConfigAdcPage::setCbrMode);
        connect(m_qbResistor, &HLComboBox::currentItemChanged, this, &MBX390ConfigAdcPage::setQbResistor);
        connect(m_fir, &HLComboBox::currentItemChanged, this, &MBX390ConfigAdcPage::setFIR);
        connect(m_iir, &QCheckBox::stateChanged, this, &MBX390ConfigAdcPage::setIIR);
    }
    m_model.setEditEnabled(editEnabled());
    m_model.setDevice(device());
    channelsView()->setChannelsModel(&m_model, editEnabled(), 1);
    m_tare->setDevice(device(), editEnabled());
    // Connected on read-only pages as well, and only after the model has its device, so building
    // the first rows does not come back here through updateConfig.
    connect(&m_model, &HLDevChannelsConfigModel::enabledChannelCountChanged, this, &MBX390ConfigAdcPage::updateConfig);
    stats()->setDeviceConfig(device());
}

void MBX390ConfigAdcPage::updateFromConfig()
{
    Adc *a = adc();
    if (!a)
        return;
    // Runs before anything is read, so the editors below show the configuration as the rules left
    // it and not a state about to be changed.
    if (editEnabled())
        mbxApplyRulesFromPage(&Rules::normalizeOn, *a, *device());
    m_model.updateAllData();
    MBXConfigAdcPage::selectValue<Adc::AcqMode>(m_acqMode, a->adcAcqMode());
    MBXConfigAdcPage::selectValue<Adc::RefValue>(m_ref, a->adcRefValue());
    m_altRef->setChecked(a->adcAlternatingRef());
    MBXConfigAdcPage::selectValue<Adc::QuarterBridgeResistor>(m_qbResistor, a->adcQuarterBridgeResistor());
    const QString fir = Op::fir().get(*a);
    // findData gives -1 for an id that is not in the list. The box then falls back to index 0,
    // "Not used", instead of showing nothing; the configuration itself is not altered here.
    const int firIndex = m_fir->findData(fir);
    m_fir->setCurrentIndex(firIndex < 0 ? 0 : firIndex);
    // Outside the medium resolution the box shows unchecked; the configured filter stays.
    m_iir->setChecked(a->adcDspIIR() && Rules::filtersAvailable(*a));
    // The calibration modes on offer depend on the other settings, so the list is rebuilt at each
    // refresh and not just filled once like the others.
    updateCbrList(*a);
    m_chFreq->setValue(a->adcFreq());
    updateEnabling(*a);
}

void MBX390ConfigAdcPage::updateCbrList(const Adc &a)
{
    // Clearing and refilling changes the current item several times. Unblocked, each change would
    // reach setCbrMode and could write a mode nobody chose.
    const QSignalBlocker blocker(m_cbrMode);
    m_cbrMode->clear();
    addItem(m_cbrMode, Adc::CbrNone, tr("Not used", "cbr coefs"));
    if (Rules::fabricCbrAvailable(a, Rules::typeOf(*device())))
        addItem(m_cbrMode, Adc::CbrFabric, tr("Fabric calibration"));
    addItem(m_cbrMode, Adc::CbrTare, tr("User tare"));
    MBXConfigAdcPage::selectValue<Adc::CbrMode>(m_cbrMode, a.adcCbrMode());
}

// The mode, the reference and the calibration list depend on the edit right alone. Calibration is
// restricted through its items instead: updateCbrList leaves out the fabric entry when it does not
// apply. The remaining editors need both the edit right and their rule.
void MBX390ConfigAdcPage::updateEnabling(const Adc &a)
{
    const bool edit = editEnabled();
    m_acqMode->setEnabled(edit);
    m_ref->setEnabled(edit);
    m_cbrMode->setEnabled(edit);
    m_altRef->setEnabled(edit && Rules::altRefAvailable(a));
    m_fir->setEnabled(edit && Rules::filtersAvailable(a));
    m_iir->setEnabled(edit && Rules::filtersAvailable(a));
    m_qbResistor->setEnabled(edit && Rules::qbResistorAvailable(a, Rules::typeOf(*device())));
}

// Like the other setters, it ignores the signal's argument and reads the editor, so it can serve
// any change signal and works on the value now shown.
void MBX390ConfigAdcPage::setAcqMode()
{
    mbxEditFromPage<MBX390ConfigOpSetAcqMode>(this, MBXConfigAdcPage::currentValue<Adc::AcqMode>(m_acqMode));
}

void MBX390ConfigAdcPage::setVref()
{
    mbxEditFromPage<MBX390ConfigOpSetVref>(this, MBXConfigAdcPage::currentValue<Adc::RefValue>(m_ref));
}

void MBX390ConfigAdcPage::setAlternatingRefRef()
{
    mbxEditFromPage<MBX390ConfigOpSetAlternatingRef>(this, m_altRef->isChecked());
}

void MBX390ConfigAdcPage::setCbrMode()
{
    mbxEditFromPage<MBX390ConfigOpSetCbrMode>(this, MBXConfigAdcPage::currentValue<Adc::CbrMode>(m_cbrMode));
}

void MBX390ConfigAdcPage::setQbResistor()
{
    mbxEditFromPage<MBX390ConfigOpSetQuarterBridgeResistor>(
        this, MBXConfigAdcPage::currentValue<Adc::QuarterBridgeResistor>(m_qbResistor));
}

void MBX390ConfigAdcPage::setFIR()
{
    mbxEditFromPage<MBX390ConfigOpSetFIR>(this, m_fir->currentData().toString());
}

// A check box has room for one filter only: checked writes the id of iirDefault(), unchecked an
// empty id.
void MBX390ConfigAdcPage::setIIR()
{
    mbxEditFromPage<MBX390ConfigOpSetIIR>(this, m_iir->isChecked() ? Acq::MBX390Filter::iirDefault().id : QString());
}

// The configuration is updated first, so that the refresh after it shows values computed for the
// new channel count.
void MBX390ConfigAdcPage::updateConfig()
{
    if (device() && device()->devConfig())
        device()->devConfig()->update();
    uiUpdate();
}

// --- widget

MBX390ConfigWidget::MBX390ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX390ConfigAdcPage)
{
    // Tabs appear in the order of these calls. The pages are created without a parent and handed
    // over here.
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}
