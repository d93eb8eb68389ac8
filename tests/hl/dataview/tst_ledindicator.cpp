#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"
#include "hl/dataview/appear/hltimedatapointviewconfigwidget.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisledindicatorconfigwidget.h"
#include "hl/dataview/elements/hlvisledindicator.h"
#include "hl/dataview/elements/hlvisledindicatorconfig.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/qledindicator.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/graphconfigfixture.h"
#include "tests/hl/dataview/numindicatorsfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>

#include <limits>

using namespace DataviewEditTest;

namespace {
const QString ledId = QStringLiteral("vis_led_indicator");

// An LED of channel ch (none: an empty input) with the refresh interval on or off.
QJsonObject ledJson(const HLConfigChannel *ch, bool refreshEnabled = true)
{
    QJsonObject ref{{"TypeKey", "ManualSingle"}};
    if (ch)
        ref.insert("ChannelPtr", QJsonObject{{"ChKey", ch->configKey()}});
    HLConfig cfg;
    HLConfigTimeOptionalLen len(&cfg, HLRelTime::fromMs(100), Acq::Units::Time::ms(), refreshEnabled);
    return QJsonObject{{"TypeKey", ledId},
                       {"DataDisplay", QJsonObject{{"RtRefreshInterval", AxwTest::saved(len)}}},
                       {"Input", QJsonObject{{"Ref", ref}}}};
}

HLChannelDataConstPtr sampleAt(qint64 ms, double v)
{
    return tstAnalog(ms * HLRelTime::fractInMs, HLRelTime::fractInMs, {v});
}

// The lamp's states, recorded as they change.
struct LampStates
{
    explicit LampStates(QLedIndicator *lamp)
    {
        QObject::connect(lamp, &QAbstractButton::toggled, lamp, [this](bool on) { states << on; });
    }
    QList<bool> states;
};
} // namespace

Q_DECLARE_METATYPE(HLChannelDataValue)

class TestLedIndicatorConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // A new LED: bright green on, dark green off, the data display without interpolation refreshing every 100 ms;
    // a stored LED (older files without "Appearance") loads the defaults, and a saved one loads back equal.
    void storedForm()
    {
        NumIndicatorsDoc doc;
        TstChannel *a1 = doc.dev->ch(1);
        doc.load({ledJson(a1, false)});
        QVERIFY(doc.loadError.isSuccess());
        HLVisLedIndicatorConfig *led = doc.configs<HLVisLedIndicatorConfig>().value(0);
        QVERIFY(led);
        const HLVisLedIndicatorAppearConfig *appear = led->appearance();
        QCOMPARE(appear->onGradient()->startColor().color(), QColor(0, 255, 0));
        QCOMPARE(appear->onGradient()->endColor().color(), QColor(0, 192, 0));
        QCOMPARE(appear->offGradient()->startColor().color(), QColor(0, 28, 0));
        QCOMPARE(appear->offGradient()->endColor().color(), QColor(0, 128, 0));
        QVERIFY(!led->dataDisplay()->interpolationAllowed());
        QCOMPARE(led->input()->channels(), QList<HLConfigChannel *>{a1});
        QVERIFY(!led->dataDisplay()->rtRefreshInterval()->isEnabled());
        led->appearance()->offGradient()->setEndColor(HLConfigColor(QColor(1, 2, 3)));

        const QJsonObject saved = doc.savedWidget(ledId);
        QCOMPARE(saved.value("Appearance").toObject().keys(), (QStringList{"Off", "On"}));
        QVERIFY(saved.value("Appearance").toObject().value("On").toObject().contains("Color"));
        QVERIFY(saved.value("DataDisplay").toObject().contains("DataViewMode"));
        NumIndicatorsDoc again;
        again.load({saved});
        HLVisLedIndicatorConfig *loaded = again.configs<HLVisLedIndicatorConfig>().value(0);
        QVERIFY(loaded);
        QCOMPARE(loaded->appearance()->offGradient()->endColor().color(), QColor(1, 2, 3));
        QCOMPARE(loaded->appearance()->onGradient()->startColor().color(), QColor(0, 255, 0));
        QCOMPARE(again.savedWidget(ledId), saved);

        // A new element of the kind has the 100 ms interval on.
        GraphConfigFixture f;
        auto *fresh = f.add<HLVisLedIndicatorConfig>(ledId);
        QVERIFY(fresh);
        QVERIFY(fresh->dataDisplay()->rtRefreshInterval()->isEnabled());
        QCOMPARE(fresh->dataDisplay()->rtRefreshInterval()->timeLen(), HLRelTime::fromMs(100));
        QVERIFY(fresh->input()->channels().isEmpty());
    }
};
AXW_TEST_CLASS(TestLedIndicatorConfig)

class TestLedIndicator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void lighting_data()
    {
        QTest::addColumn<HLChannelDataValue>("value");
        QTest::addColumn<bool>("lit");
        QTest::newRow("bool true") << HLChannelDataValue(true) << true;
        QTest::newRow("bool false") << HLChannelDataValue(false) << false;
        QTest::newRow("int32 non-zero") << HLChannelDataValue(qint32(-3)) << true;
        QTest::newRow("int32 zero") << HLChannelDataValue(qint32(0)) << false;
        QTest::newRow("double 0.7") << HLChannelDataValue(0.7) << false;
        QTest::newRow("double -0.99") << HLChannelDataValue(-0.99) << false;
        QTest::newRow("double 1.0") << HLChannelDataValue(1.0) << true;
        QTest::newRow("double -1.5") << HLChannelDataValue(-1.5) << true;
        QTest::newRow("double NaN") << HLChannelDataValue(std::numeric_limits<double>::quiet_NaN()) << false;
        QTest::newRow("double +inf") << HLChannelDataValue(std::numeric_limits<double>::infinity()) << true;
        QTest::newRow("double -inf") << HLChannelDataValue(-std::numeric_limits<double>::infinity()) << true;
        QTest::newRow("time 0.9 s") << HLChannelDataValue(HLRelTime::fromMs(900)) << false;
        QTest::newRow("time 1 s") << HLChannelDataValue(HLRelTime::fromMs(1000)) << true;
        QTest::newRow("none") << HLChannelDataValue() << false;
        QTest::newRow("counter") << HLChannelDataValue(Acq::DevInCntrData()) << false;
    }
    void lighting()
    {
        QFETCH(HLChannelDataValue, value);
        QFETCH(bool, lit);
        QCOMPARE(HLVisLedIndicator::isLit(value), lit);
    }

    // A channel toggling every 20 ms of data time: live with the 100 ms interval the lamp takes the first value at
    // once, then the newest one an interval on and the last one held back; in the data viewer every change shows.
    // A new session darkens the lamp.
    void refreshInterval_data()
    {
        QTest::addColumn<bool>("acquisition");
        QTest::addColumn<QList<bool>>("states");
        QTest::newRow("live, 100 ms") << true << QList<bool>{true, false};
        QTest::newRow("data viewer")
            << false << QList<bool>{true, false, true, false, true, false, true, false, true, false};
    }
    void refreshInterval()
    {
        QFETCH(bool, acquisition);
        QFETCH(QList<bool>, states);
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        doc.load({ledJson(a0)});
        if (acquisition) {
            NumIndicatorsRun run(doc, HLExecModes::devAcq(), {a0});
            auto *led = run.elements<HLVisLedIndicator>().value(0);
            QVERIFY(led);
            QVERIFY(!led->lamp()->isEnabled());
            QCOMPARE(led->lamp()->minimumSize(), QSize(24, 24));
            LampStates lamp(led->lamp());
            QVERIFY(run.start());
            QList<QPair<HLConfigChannel *, HLChannelDataConstPtr>> blocks;
            for (int i = 0; i < 10; ++i)
                blocks << qMakePair<HLConfigChannel *>(a0, sampleAt(20 * i, i % 2 ? 0.0 : 1.0));
            run.send(blocks);
            QTRY_COMPARE_WITH_TIMEOUT(lamp.states, states, 60000);
            run.send({qMakePair<HLConfigChannel *>(a0, sampleAt(300, 1.0))});
            QTRY_VERIFY_WITH_TIMEOUT(led->lamp()->isChecked(), 60000);
            QVERIFY(run.restart());
            QVERIFY(!led->lamp()->isChecked());
            // The first value of the new session shows at once.
            run.send({qMakePair<HLConfigChannel *>(a0, sampleAt(10, 2.0))});
            QTRY_VERIFY_WITH_TIMEOUT(led->lamp()->isChecked(), 60000);
        } else {
            HLDataviewExecStdUI ui(nullptr, nullptr);
            ui.buildUi(doc.dataview(), HLExecModes::dataView());
            auto *led = dynamic_cast<HLVisLedIndicator *>(ui.allElements().value(1));
            QVERIFY(led);
            LampStates lamp(led->lamp());
            HLTimeValueIndicatorsDataProvider *provider = led->provider();
            std::unique_ptr<QThread> loader(QThread::create([provider] {
                for (int i = 0; i < 10; ++i)
                    provider->processData(HLMapIndex(0), sampleAt(20 * i, i % 2 ? 0.0 : 1.0));
            }));
            loader->setObjectName("tst-loader");
            loader->start();
            QTRY_COMPARE_WITH_TIMEOUT(lamp.states, states, 60000);
            loader->wait();
            ui.clearUi();
        }
    }

    // Discrete channels light by their last bit, event channels while their event is active; an LED without a
    // channel is built, stays dark and reports nothing.
    void channelKinds()
    {
        NumIndicatorsDoc doc;
        TstChannel *event = doc.addEvents({1}).first();
        doc.load({ledJson(doc.bits), ledJson(event), ledJson(nullptr)});
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        NumIndicatorsRun run(doc, HLExecModes::devAcq(), {doc.bits, event});
        const QList<HLVisLedIndicator *> leds = run.elements<HLVisLedIndicator>();
        QCOMPARE(leds.size(), 3);
        QVERIFY(run.start());
        run.send({qMakePair<HLConfigChannel *>(doc.bits, tstDiscrete(0, HLRelTime::fractInMs, "0 0 1")),
                  qMakePair<HLConfigChannel *>(event, tstEvent(0, true))});
        QTRY_VERIFY_WITH_TIMEOUT(leds.at(0)->lamp()->isChecked() && leds.at(1)->lamp()->isChecked(), 60000);
        run.send({qMakePair<HLConfigChannel *>(doc.bits, tstDiscrete(200 * HLRelTime::fractInMs,
                                                                     HLRelTime::fractInMs, "1 1 0")),
                  qMakePair<HLConfigChannel *>(event, tstEvent(200 * HLRelTime::fractInMs, false))});
        QTRY_VERIFY_WITH_TIMEOUT(!leds.at(0)->lamp()->isChecked() && !leds.at(1)->lamp()->isChecked(), 60000);
        QVERIFY(!leds.at(2)->lamp()->isChecked());
        QCOMPARE(leds.at(2)->provider()->indicatorCount(), 0);
        QCOMPARE(shown.count(), 0);
    }

    // An LED of a recorded discrete channel that is high at the view's end lights in the data viewer, and lights
    // again once the data is moved and the session starts again on the same view.
    void recordedAfterMove()
    {
        NumIndicatorsDoc doc;
        doc.load({ledJson(doc.bits)});
        NumIndicatorsRecording recording(doc, HLRelTime::fromSecs(60));
        QCOMPARE(recording.recordBits(doc.bits, HLRelTime::fromSecs(5)), QString());
        recording.open();
        auto *led = dynamic_cast<HLVisLedIndicator *>(recording.ui().allElements().value(1));
        QVERIFY(led);
        QTRY_VERIFY_WITH_TIMEOUT(led->lamp()->isChecked(), 60000);
        QVERIFY(recording.move());
        QVERIFY(!led->lamp()->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(led->lamp()->isChecked(), 60000);
    }
};
AXW_TEST_CLASS(TestLedIndicator)

namespace {
// A script of three analog inputs with an LED "L" of A0 on the main page under the tracker, the configurator's
// "Visualization" page showing its editor.
struct LedEditorFixture
{
    explicit LedEditorFixture(bool editEnabled = true)
    {
        tracker()->setConfig(&f.g.cfg);
        led = f.add<HLVisLedIndicatorConfig>(ledId);
        led->layoutElement()->setName("L");
        AcqError err;
        led->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "ManualSingle"},
                                                           {"ChannelPtr", QJsonObject{{"ChKey", f.src->ch(0)->configKey()}}}}}},
                           err);
        TstChGraph::flush();
        bindPanel(pages, panel, &f.g.cfg, editEnabled);
        panel.pageConfig()->selectElement(led->layoutElement());
        panel.show();
    }
    ~LedEditorFixture() { tracker()->clear(); }

    HLVisLedIndicatorConfigWidget *editor() const
    {
        return dynamic_cast<HLVisLedIndicatorConfigWidget *>(panel.elementConfig()->currentConfigWidget());
    }
    // A new start colour picked in the gradient editor of the state.
    void pickStart(bool on, const QColor &color) const
    {
        HLColorConfigWidget *swatch = editor()->colorEditor(on)->startEdit();
        swatch->setColorConfig(HLConfigColor(color));
        emit swatch->colorConfigChanged();
    }
    QString undoText() const { return tracker()->undoAction()->text(); }

    GraphConfigFixture f;
    HLVisLedIndicatorConfig *led = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};
} // namespace

class TestLedIndicatorEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Colour edits of the two states are steps of their own, named after the state; undo brings "Appearance" up
    // with the focus on that state's editor.
    void stateColors()
    {
        LedEditorFixture t;
        HLVisLedIndicatorConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QString("HLVisLedIndicatorConfigWidget"));
        t.pickStart(true, QColor(Qt::red));
        t.pickStart(false, QColor(Qt::blue));
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(t.led->appearance()->onGradient()->startColor().color(), QColor(Qt::red));
        QCOMPARE(t.led->appearance()->offGradient()->startColor().color(), QColor(Qt::blue));
        QCOMPARE(t.undoText(), QString("Undo: Change visual element 'L' off state indicator gradient start color"));

        editor->tabs()->setCurrentIndex(HLVisLedIndicatorConfigWidget::GeneralPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.led->appearance()->offGradient()->startColor().color(), QColor(0, 28, 0));
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisLedIndicatorConfigWidget::AppearancePage));
        QWidget *focus = editor->window()->focusWidget();
        QVERIFY(focus == editor->colorEditor(false) || editor->colorEditor(false)->isAncestorOf(focus));
        QCOMPARE(t.undoText(), QString("Undo: Change visual element 'L' on state indicator gradient start color"));
        // The element renamed since: undo still finds it and keeps the old name in its text.
        t.led->layoutElement()->setName("Lamp");
        QVERIFY(tracker()->undo());
        QCOMPARE(t.led->appearance()->onGradient()->startColor().color(), QColor(0, 255, 0));
    }

    // The channel and the data display: one step each under the LED, shown on "General" after undo with the focus
    // on their editor; the data display offers no interpolation.
    void generalEdits()
    {
        LedEditorFixture t;
        HLVisLedIndicatorConfigWidget *editor = t.editor();
        QVERIFY(!editor->dataViewEditor()->interpolBox()->isVisibleTo(editor));
        editor->channelEditor()->clearChannel();
        QVERIFY(t.led->input()->channels().isEmpty());
        QCOMPARE(tracker()->historySize(), 1);
        HLTimeDataViewModeBox *mode = editor->dataViewEditor()->modeBox();
        QVERIFY(mode->count() > 1);
        const QString before = t.led->dataDisplay()->providerPlugin()->typeId();
        mode->setCurrentIndex(mode->currentIndex() == 0 ? 1 : 0);
        QVERIFY(t.led->dataDisplay()->providerPlugin()->typeId() != before);
        QCOMPARE(tracker()->historySize(), 2);

        editor->tabs()->setCurrentIndex(HLVisLedIndicatorConfigWidget::AppearancePage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.led->dataDisplay()->providerPlugin()->typeId(), before);
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisLedIndicatorConfigWidget::GeneralPage));
        editor->tabs()->setCurrentIndex(HLVisLedIndicatorConfigWidget::AppearancePage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.led->input()->channels(), QList<HLConfigChannel *>{t.f.src->ch(0)});
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisLedIndicatorConfigWidget::GeneralPage));
        QWidget *focus = editor->window()->focusWidget();
        QVERIFY(focus == editor->channelEditor() || editor->channelEditor()->isAncestorOf(focus));
    }

    // Without editing the sub-editors make no steps.
    void readOnly()
    {
        LedEditorFixture t(false);
        t.pickStart(true, QColor(Qt::red));
        QCOMPARE(t.led->appearance()->onGradient()->startColor().color(), QColor(0, 255, 0));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(!tracker()->isModified());
    }

    // The tab shown last comes back; an index out of range gives the first.
    void tabComesBack()
    {
        {
            LedEditorFixture t;
            t.editor()->tabs()->setCurrentIndex(HLVisLedIndicatorConfigWidget::AppearancePage);
            t.editor()->saveUiState();
        }
        {
            LedEditorFixture t;
            t.editor()->restoreUiState();
            QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisLedIndicatorConfigWidget::AppearancePage));
            HLUiStateWidgetSettings("HLVisLedIndicatorConfigWidget").setValue("PageNum", 7);
            t.editor()->restoreUiState();
            QCOMPARE(t.editor()->tabs()->currentIndex(), 0);
        }
    }
};
AXW_TEST_CLASS(TestLedIndicatorEditor)

#include "tst_ledindicator.moc"
