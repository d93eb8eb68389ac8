#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/hldeviceoptarget.h"
#include "hl/devui/hldinsyncfreqconfigop.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/devui/hlseqadcfreqconfigops.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/devui/channelstestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace DevuiTest;

namespace {

// The test model's ADC page: the frequency block over a channel table model of its own.
class FreqPage : public HLDeviceConfigPageWidget
{
public:
    FreqPage()
        : block(new HLSeqAdcFreqConfigCtlWidget(this))
    {
        (new QVBoxLayout(this))->addWidget(block);
    }
    QStringList pageIds() const override { return {HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc()}; }
    QString title() const override { return QStringLiteral("ADC"); }
    void onDeviceSet() override { block->setDevice(device(), &channels, editEnabled()); }

    HLSeqAdcFreqConfigCtlWidget *block;
    HLDevChannelsConfigModel channels;
};

class OtherPage : public HLDeviceConfigPageWidget
{
public:
    OtherPage()
        : edit(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(edit);
    }
    QStringList pageIds() const override { return {HLDeviceConfigPageIds::din()}; }
    QString title() const override { return QStringLiteral("Inputs"); }

    QLineEdit *edit;
};

// The test model's configuration widget, as a model's widget hands out its frequency control.
class ModelWidget : public HLDeviceConfigTabsWidget
{
public:
    ModelWidget(HLConfigDevice *device, bool editEnabled)
        : HLDeviceConfigTabsWidget(nullptr, device, editEnabled)
        , freqPage(new FreqPage)
        , otherPage(new OtherPage)
    {
        addPage(freqPage);
        addPage(otherPage);
    }
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override { return freqPage->block->controller(); }
    QWidget *dinSyncFreqWidget() const override { return otherPage->edit; }

    FreqPage *freqPage;
    OtherPage *otherPage;
};

// The fixture's configuration and Devices page, with the test model's widget attached while it lives and one test
// device whose channels 0 to 3 are enabled: ADC frequency 100000 Hz, so at most 25000 Hz per channel.
struct FreqFixture
{
    FreqFixture()
    {
        previous = HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(
            testKind().typeId(), [](HLConfigDevice *dev, bool editEnabled) -> HLDeviceConfigWidget * {
                return new ModelWidget(dev, editEnabled);
            });
        device = f.addTestDevice("5");
        for (int ch = 0; ch < 4; ++ch)
            adc()->adcSetChEnabled(ch, true);
        device->devConfig()->update();
    }
    ~FreqFixture()
    {
        HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(testKind().typeId(), previous);
    }
    FreqFixture(const FreqFixture &) = delete;
    FreqFixture &operator=(const FreqFixture &) = delete;

    Acq::DevAdcSeqBaseConfig *adc() const
    {
        return qobject_cast<Acq::DevAdcSeqBaseConfig *>(device->devConfig()->adcConfig());
    }
    QString name() const { return HLDeviceOpTarget(*device).name(); }
    // The device's widget as the Devices page shows it.
    ModelWidget *select()
    {
        f.panel.selectDevice(device);
        return static_cast<ModelWidget *>(f.panel.currentDeviceWidget());
    }
    // The description of the operation Undo would take back.
    QString lastDescription() const
    {
        const QString text = Fixture::tracker()->undoAction()->text();
        return text.mid(text.indexOf(QStringLiteral(": ")) + 2);
    }

    Fixture f;
    HLDeviceConfigWidgetHook::Factory previous;
    HLConfigDevice *device = nullptr;
};

// What the user types into a frequency field, in its present unit.
void type(HLFreqConfigWidget *field, double shown)
{
    field->valueBox()->setValue(shown);
}

} // namespace

class TestAdcFreqCtl : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    // A typed ADC frequency becomes one operation; the same value again (to twelve digits) adds nothing. Undo
    // restores the old frequency, brings the ADC page to the front and focuses the field; redo sets the new one.
    void adcFreqUndoRedo()
    {
        FreqFixture t;
        ModelWidget *widget = t.select();
        widget->show();
        widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget));
        HLSeqAdcFreqConfigCtl *ctl = widget->adcFreqCtl();
        QSignalSpy changed(ctl, &HLSeqAdcFreqConfigCtl::adcFreqChanged);

        type(ctl->adcFreqWidget(), 200000);
        QCOMPARE(Fixture::tracker()->historySize(), 1);
        QCOMPARE(t.adc()->adcReqFreq(), 200000.0);
        QCOMPARE(ctl->adcChFreqWidget()->value(), 50000.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(t.lastDescription(), QStringLiteral("Change device '%1' adc frequency from 100000 to 200000 Hz").arg(t.name()));

        ctl->setAdcFreq(200000.0000000001);
        QCOMPARE(Fixture::tracker()->historySize(), 1);

        widget->tabs()->setCurrentWidget(widget->otherPage);
        widget->otherPage->edit->setFocus();
        QVERIFY(Fixture::tracker()->undo());
        QCOMPARE(t.adc()->adcReqFreq(), 100000.0);
        QCOMPARE(ctl->adcFreqWidget()->value(), 100000.0);
        QCOMPARE(ctl->adcChFreqWidget()->value(), 25000.0);
        QCOMPARE(widget->tabs()->currentWidget(), widget->freqPage);
        QCOMPARE(QApplication::focusWidget(), ctl->adcFreqWidget()->valueBox());
        QCOMPARE(t.f.panel.selected.last(), t.device->displayName());

        QVERIFY(Fixture::tracker()->redo());
        QCOMPARE(t.adc()->adcReqFreq(), 200000.0);
        QCOMPARE(ctl->adcFreqWidget()->value(), 200000.0);
        QCOMPARE(Fixture::tracker()->historySize(), 1);
    }

    // "Use max channel frequency": unticked, the channel field takes a frequency of its own; ticked, it is
    // disabled and shows what the ADC frequency gives each channel. Each step is one operation.
    void maxChannelFrequency()
    {
        FreqFixture t;
        ModelWidget *widget = t.select();
        widget->show();
        widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget));
        HLSeqAdcFreqConfigCtl *ctl = widget->adcFreqCtl();
        QCheckBox *box = ctl->maxChFreqCheckBox();
        HLFreqConfigWidget *chField = ctl->adcChFreqWidget();
        QVERIFY(!box->isHidden());
        QVERIFY(box->isEnabled());
        QCOMPARE(box->checkState(), Qt::Checked);
        QVERIFY(!chField->isEnabled());
        QCOMPARE(chField->value(), 25000.0);

        box->setCheckState(Qt::Unchecked);
        QCOMPARE(t.adc()->adcUseMaxChFreq(), false);
        QVERIFY(chField->isEnabled());
        QCOMPARE(t.lastDescription(), QStringLiteral("Disable device '%1' maximal channel frequency usage").arg(t.name()));

        type(chField, 5000);
        QCOMPARE(t.adc()->adcReqChFreq(), 5000.0);
        QCOMPARE(chField->value(), 5000.0);
        QCOMPARE(t.lastDescription(), QStringLiteral("Set device '%1' adc channel frequency to 5000 Hz").arg(t.name()));
        // More than the ADC frequency gives each channel: the configuration holds it to the largest.
        type(chField, 40000);
        QCOMPARE(chField->value(), 25000.0);

        box->setCheckState(Qt::Checked);
        QVERIFY(!chField->isEnabled());
        QCOMPARE(chField->value(), 25000.0);
        QCOMPARE(Fixture::tracker()->historySize(), 4);

        // Undoing the tick brings the box and the field back with the focus on the box.
        QVERIFY(Fixture::tracker()->undo());
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QVERIFY(chField->isEnabled());
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void channelFreqDescriptions_data()
    {
        QTest::addColumn<double>("oldFreq");
        QTest::addColumn<double>("newFreq");
        QTest::addColumn<QString>("text");
        QTest::newRow("none before") << 0.0 << 2500.0 << "Set device '%1' adc channel frequency to 2500 Hz";
        QTest::newRow("one before") << 2500.0 << 1250.5
                                    << "Change device '%1' adc channel frequency from 2500 to 1250.5 Hz";
    }
    void channelFreqDescriptions()
    {
        QFETCH(double, oldFreq);
        QFETCH(double, newFreq);
        QFETCH(QString, text);
        FreqFixture t;
        t.adc()->adcSetChFreq(oldFreq);
        const HLSeqAdcFreqConfigOpSetChFreq op(*t.device, newFreq);
        QCOMPARE(op.description(), text.arg(t.name()));
    }

    // A device name holding a placeholder stays as typed in the texts.
    void nameWithPlaceholder()
    {
        FreqFixture t;
        t.device->setCustomName(QStringLiteral("rack %2"));
        const HLSeqAdcFreqConfigOpSetFreq op(*t.device, 1000);
        QCOMPARE(op.description(), QStringLiteral("Change device 'rack %2' adc frequency from 100000 to 1000 Hz"));
    }

    void dinFreqDescription_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("oldFreq");
        QTest::addColumn<double>("newFreq");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::newRow("en") << "en" << 1000.0 << 250000.4 << "1,000" << "250,000";
        QTest::newRow("ru") << "ru" << 1000.0 << 1234567.6 << QString::fromUtf8("1\u00a0000")
                            << QString::fromUtf8("1\u00a0234\u00a0568");
    }
    // The digital-input frequency in whole numbers of the chosen language.
    void dinFreqDescription()
    {
        QFETCH(QString, language);
        QFETCH(double, oldFreq);
        QFETCH(double, newFreq);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        FreqFixture t;
        testConfig(t.device).inDig().inDigSetFreq(oldFreq);
        QTranslationSwitch::instance()->setLanguage(language);
        const HLDinSyncFreqConfigOpSetFreq op(*t.device, newFreq);
        const QString text = op.description();
        QVERIFY2(text.contains(QStringLiteral(" %1 ").arg(oldText)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" %1 Hz").arg(newText)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("'%1'").arg(t.name())), qPrintable(text));
    }

    // The digital-input operation sets the frequency, undo puts the old one back and shows the digital-input page
    // with its frequency editor focused; the same frequency again is no operation.
    void dinFreqUndo()
    {
        FreqFixture t;
        ModelWidget *widget = t.select();
        widget->show();
        widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget));
        TestModel::InDigConfig &din = testConfig(t.device).inDig();
        const double before = din.inDigReqFreq();

        QVERIFY(Fixture::tracker()->execute(new HLDinSyncFreqConfigOpSetFreq(*t.device, before)));
        QCOMPARE(Fixture::tracker()->historySize(), 0);
        QVERIFY(Fixture::tracker()->execute(new HLDinSyncFreqConfigOpSetFreq(*t.device, 20000.4)));
        QCOMPARE(din.inDigReqFreq(), 20000.4);
        QCOMPARE(din.inDigFreq(), 20000.0);
        QVERIFY(Fixture::tracker()->undo());
        QCOMPARE(din.inDigReqFreq(), before);
        QCOMPARE(widget->tabs()->currentWidget(), widget->otherPage);
        QCOMPARE(QApplication::focusWidget(), widget->otherPage->edit);
    }

    // Binding, refreshing and the channel table's changes fill the fields and make no operation.
    void fillingMakesNoOperation()
    {
        FreqFixture t;
        t.adc()->adcSetFreq(200000);
        t.adc()->adcSetUseMaxChFreq(false);
        t.adc()->adcSetChFreq(10000);
        t.device->devConfig()->update();
        ModelWidget *widget = t.select();
        HLSeqAdcFreqConfigCtl *ctl = widget->adcFreqCtl();
        QCOMPARE(ctl->adcFreqWidget()->value(), 200000.0);
        QCOMPARE(ctl->adcChFreqWidget()->value(), 10000.0);
        QCOMPARE(ctl->maxChFreqCheckBox()->checkState(), Qt::Unchecked);
        QVERIFY(ctl->adcChFreqWidget()->isEnabled());

        t.adc()->adcSetFreq(300000);
        t.adc()->adcSetUseMaxChFreq(true);
        t.device->devConfig()->update();
        widget->uiUpdate();
        QCOMPARE(ctl->adcFreqWidget()->value(), 300000.0);
        QCOMPARE(ctl->adcChFreqWidget()->value(), 75000.0);
        QCOMPARE(ctl->maxChFreqCheckBox()->checkState(), Qt::Checked);
        QVERIFY(!ctl->adcChFreqWidget()->isEnabled());

        // A channel enabled in the table moves the channel frequency.
        t.adc()->adcSetChEnabled(4, true);
        emit widget->freqPage->channels.freqParamsChanged();
        QCOMPARE(ctl->adcChFreqWidget()->value(), 60000.0);
        QCOMPARE(Fixture::tracker()->historySize(), 0);
    }

    // A read-only page: every field is disabled and no edit, by the fields or by the slots, makes an operation.
    void readOnlyPage()
    {
        FreqFixture t;
        HLSeqAdcFreqConfigCtlWidget block;
        block.setDevice(t.device, nullptr, false);
        HLSeqAdcFreqConfigCtl *ctl = block.controller();
        QVERIFY(!ctl->isEditEnabled());
        QVERIFY(!block.adcFreqWidget()->valueBox()->isEnabled());
        QVERIFY(block.adcFreqWidget()->valueBox()->isReadOnly());
        QVERIFY(!block.adcChFreqWidget()->valueBox()->isEnabled());
        QVERIFY(!block.maxChFreqCheckBox()->isEnabled());

        // Unticking the flag outside would enable the field on an editable page.
        t.adc()->adcSetUseMaxChFreq(false);
        t.device->devConfig()->update();
        ctl->uiUpdate();
        QVERIFY(!block.adcChFreqWidget()->valueBox()->isEnabled());

        block.adcFreqWidget()->valueBox()->setValue(300000);
        block.maxChFreqCheckBox()->setCheckState(Qt::Checked);
        ctl->setAdcFreq(300000);
        ctl->setAdcChFreq(1000);
        ctl->chkMaxChFreqChanged(Qt::Checked);
        QCOMPARE(Fixture::tracker()->historySize(), 0);
        QCOMPARE(t.adc()->adcReqFreq(), 100000.0);
        QCOMPARE(t.adc()->adcReqChFreq(), 0.0);
        QCOMPARE(t.adc()->adcUseMaxChFreq(), false);
        QCOMPARE(block.adcFreqWidget()->value(), 100000.0);
        QCOMPARE(block.maxChFreqCheckBox()->checkState(), Qt::Unchecked);
    }

    // A module without a separate channel frequency: no check-box row, the channel field disabled, the ADC field
    // bounded by the module's maximum.
    void noChannelFrequency()
    {
        Fixture f;
        ChannelsTest::Crate crate(f.devices());
        HLConfigDevice *module = crate.add("MBX310", Acq::MBX310Info("310-1"), 1);
        HLSeqAdcFreqConfigCtlWidget block;
        block.setDevice(module, nullptr, true);
        QCOMPARE(block.findChild<QWidget *>("chkAdcMaxChFreqLoutWgt"), nullptr);
        QCOMPARE(block.findChild<QCheckBox *>("chkAdcMaxChFreq"), nullptr);
        QCOMPARE(block.maxChFreqCheckBox(), nullptr);
        HLSeqAdcFreqConfigCtl *ctl = block.controller();
        QCOMPARE(ctl->maxChFreqCheckBox(), nullptr);
        QVERIFY(!ctl->hasChFreq());
        QVERIFY(!block.adcChFreqWidget()->isEnabled());
        QCOMPARE(block.adcFreqWidget()->maximum(), Acq::MBX310TypeInfo::defaultTypeInfo().adcFreqMax());
        QCOMPARE(block.adcFreqWidget()->minimum(), 0.01);

        type(block.adcFreqWidget(), 1000);
        QCOMPARE(Fixture::tracker()->historySize(), 1);
        QCOMPARE(block.adcChFreqWidget()->value(),
                 module->devConfig()->adcConfig()->adcChFreq());
    }

    // An edit the tracker does not take leaves the field showing what the configuration holds.
    void failedEditShowsConfiguration()
    {
        FreqFixture t;
        HLSeqAdcFreqConfigCtl *ctl = t.select()->adcFreqCtl();
        Fixture::tracker()->setConfig(nullptr);
        type(ctl->adcFreqWidget(), 300000);
        QCOMPARE(t.adc()->adcReqFreq(), 100000.0);
        QCOMPARE(ctl->adcFreqWidget()->value(), 100000.0);
    }

    void uiState_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("defaultUnit");
        QTest::addColumn<int>("expected");
        QTest::newRow("kHz kept") << 1000 << "Hz" << 1000;
        QTest::newRow("MHz kept") << 1000000 << "kHz" << 1000000;
        QTest::newRow("nothing stored: the default") << 0 << "kHz" << 1000;
    }
    // The ADC field's unit comes back, and the channel field follows it.
    void uiState()
    {
        QFETCH(int, stored);
        QFETCH(QString, defaultUnit);
        QFETCH(int, expected);
        FreqFixture t;
        HLUiStateWidgetSettings settings(QStringLiteral("TestAdcFreqCtl"));
        settings.settings()->remove(QString());
        if (stored) {
            HLSeqAdcFreqConfigCtlWidget saved;
            saved.setDevice(t.device, nullptr, true);
            saved.adcFreqWidget()->setUnitMultCoef(stored);
            HLUiStateHelpers::saveAdcFreqCtl(saved.controller(), settings, QStringLiteral("AdcFreq"));
        }
        HLSeqAdcFreqConfigCtlWidget block;
        block.setDevice(t.device, nullptr, true);
        const Acq::Unit &unit =
            defaultUnit == "Hz" ? Acq::Units::Frequency::Hz() : Acq::Units::Frequency::kHz();
        HLUiStateHelpers::restoreAdcFreqCtl(block.controller(), settings, QStringLiteral("AdcFreq"), unit);
        settings.settings()->remove(QString());
        QCOMPARE(block.adcFreqWidget()->unitMultCoef(), expected);
        QCOMPARE(block.adcChFreqWidget()->unitMultCoef(), expected);
        QVERIFY(!block.adcChFreqWidget()->unitBox()->isEnabled());
        QCOMPARE(block.adcFreqWidget()->value(), 100000.0);
    }
};

AXW_TEST_CLASS(TestAdcFreqCtl)
#include "tst_adcfreqctl.moc"
