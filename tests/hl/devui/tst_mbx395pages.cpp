/*
 * Checks the configuration page and the info page of one ADC module at three levels: the rule
 * functions on a bare configuration, the page over a test document, and a document whose lifetime
 * the test controls itself. Page tests usually let a lambda prepare the configuration, open the
 * page, act on an editor or the channel table, and compare the stored configuration, the widgets
 * and the undo history. The modification tracker is shared by the page, the operations and the
 * tests, so the number of entries an action leaves is part of what is checked. Channel numbers in
 * the code count from 0, so index 15 is channel 16.
 */
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/devui/mbx395/mbx395adcrules.h"
#include "hl/devui/mbx395/mbx395configadcop.h"
#include "hl/devui/mbx395/mbx395configwidget.h"
#include "hl/devui/mbx395/mbx395infowidget.h"
#include "hl/devui/tare/hldevadchwtarepanel.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/devui/mbxpagetest.h"
#include "tests/hl/devui/mbxtest.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using namespace MbxTest;
using namespace MbxPageTest;
using DevuiTest::history;
using Adc = Acq::MBX395AdcConfig;

namespace {

// Table column whose check state switches a channel; check() writes through it.
enum Column { En = 0 };

// Test document with one module. The tweak changes the configuration before page() opens the
// editable page, so it can prepare states that the page then has to correct; readOnlyNeverWrites
// relies on that order.
struct Script : MbxPageTest::ModuleScript<Adc, MBX395ConfigWidget>
{
    explicit Script(const std::function<void(Adc &)> &tweak = {})
        : MbxPageTest::ModuleScript<Adc, MBX395ConfigWidget>(QStringLiteral("MBX395"), Acq::MBX395Info(), tweak)
    {}
};

// Returns indices in ascending order whatever order they were enabled in, so enabling {15, 3}
// reads back as {3, 15}. Expected lists have to be written in ascending order.
QList<int> enabledChannels(const Adc &adc)
{
    QList<int> list;
    for (int ch = 0; ch < Adc::channels; ++ch) {
        if (adc.adcChEnabled(ch))
            list << ch;
    }
    return list;
}

// Only adds channels: those already enabled stay on, and no channel rule is called here. That lets
// a test build a combination the rules would reject.
void enable(Adc &adc, const QList<int> &channels)
{
    for (int ch : channels)
        adc.adcSetChEnabled(ch, true);
}

// Goes through the model as a click in the table would, so the page's rules and undo recording
// take part, unlike enable(). Row is the channel index, and the result is what setData() reports.
bool check(QAbstractItemModel *model, int row, bool on)
{
    return model->setData(model->index(row, En), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

} // namespace

// The class is declared in a source file, so its moc output has to be included at the end of this
// file.
class TestMbx395Pages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so settings saved by one page
    // do not shape the next one.
    void init()
    {
        clearUiState();
        HLUiStateWidgetSettings(QStringLiteral("MBX395ConfigAdcPage")).settings()->remove(QString());
    }
    // Runs once, after the last test.
    void cleanupTestCase() { endTasks(); }

    // The editors' rules over single-channel mode, the manual filter and the maximum channel frequency.
    void rules_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("useMax");
        // switching, use max channel frequency, channel frequency, ADC frequency, filter
        QTest::addColumn<QList<bool>>("editable");
        QTest::newRow("plain") << false << false << false << QList<bool>{true, true, true, true, false};
        // Only the channel frequency is locked. The check box that locks it stays editable, or the
        // choice could not be taken back.
        QTest::newRow("max channel frequency") << false << false << true << QList<bool>{true, true, false, true, false};
        QTest::newRow("manual") << false << true << false << QList<bool>{true, true, true, true, true};
        // With one channel there is no switching to set up, and the channel frequency editors go
        // with it; the ADC frequency is still a free choice.
        QTest::newRow("single") << true << false << false << QList<bool>{false, false, false, true, false};
        // Neither flag alone locks the ADC frequency, only both together: the filter's rate then
        // determines it.
        QTest::newRow("single manual") << true << true << false << QList<bool>{false, false, false, false, true};
    }
    void rules()
    {
        QFETCH(bool, single);
        QFETCH(bool, manual);
        QFETCH(bool, useMax);
        QFETCH(QList<bool>, editable);
        // A bare configuration without document or page, so a failure here points to the rule
        // functions and not to the widgets.
        Adc adc;
        adc.setSingleChannelMode(single);
        adc.setManualFilterConfigEnabled(manual);
        adc.adcSetUseMaxChFreq(useMax);
        // The positions in the list follow the order noted in rules_data(); a new rule has to be
        // added at the same place in both.
        QCOMPARE(MBX395AdcRules::switchingEditable(adc), editable.at(0));
        QCOMPARE(MBX395AdcRules::useMaxChFreqEditable(adc), editable.at(1));
        QCOMPARE(MBX395AdcRules::chFreqEditable(adc), editable.at(2));
        QCOMPARE(MBX395AdcRules::adcFreqEditable(adc), editable.at(3));
        QCOMPARE(MBX395AdcRules::filterEditable(adc), editable.at(4));
    }

    // What the channel rules leave enabled.
    void channelRules_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("uref");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QList<int>>("left");
        // A keep of -1 names no channel, so the choice in single-channel mode falls to the lowest
        // enabled index.
        QTest::newRow("channel 16 for Uref") << false << true << QList<int>{1, 15} << -1 << QList<int>{1};
        QTest::newRow("channel 16 free") << false << false << QList<int>{1, 15} << -1 << QList<int>{1, 15};
        QTest::newRow("single keeps the first") << true << false << QList<int>{2, 4, 9} << -1 << QList<int>{2};
        QTest::newRow("single keeps the one chosen") << true << false << QList<int>{1, 4} << 4 << QList<int>{4};
        // A kept channel that is not enabled is not switched on: with {1, 4} enabled and 6 asked
        // for, the result falls back to 1.
        QTest::newRow("single, chosen not enabled") << true << false << QList<int>{1, 4} << 6 << QList<int>{1};
        // Both rules apply: 15 is dropped for the reference, and 3 remains as the single channel.
        QTest::newRow("single with Uref") << true << true << QList<int>{15, 3} << -1 << QList<int>{3};
    }
    void channelRules()
    {
        QFETCH(bool, single);
        QFETCH(bool, uref);
        QFETCH(QList<int>, enabled);
        QFETCH(int, keep);
        QFETCH(QList<int>, left);
        Adc adc;
        // The reservation is lifted while the channels are enabled and the real flags are set
        // afterwards, so the configuration reaches the rules in a state they still have to
        // correct.
        adc.setUseCh16ForUref(false);
        enable(adc, enabled);
        adc.setSingleChannelMode(single);
        adc.setUseCh16ForUref(uref);
        // The return value tells whether anything changed. Comparing the lists gives the right
        // expectation only if a row that changes nothing lists its channels in ascending order, as
        // {1, 15} does.
        QCOMPARE(MBX395AdcRules::normalizeKeeping(adc, keep), left != enabled);
        QCOMPARE(enabledChannels(adc), left);
        // Availability of channel 16 depends on the reference flag alone, not on single-channel
        // mode.
        QCOMPARE(MBX395AdcRules::chAvailable(adc, 15), !uref);
        // A second pass finds nothing to change, so one call is enough to settle the
        // configuration.
        QVERIFY(!MBX395AdcRules::normalizeKeeping(adc, keep));
    }

    // "Single-channel mode" disables the switching, the background measurements and the channel frequency,
    // relabels the SINC5+SINC1 rates and keeps the first enabled channel; undo restores all. With the manual
    // filter too, the ADC frequency is disabled.
    void singleChannelMode()
    {
        Script s([](Adc &adc) { enable(adc, {1, 3, 5}); });
        MBX395ConfigAdcPage *page = s.page();
        QVERIFY(s.module);
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        QVERIFY(!page->tarePanel()->isHidden());
        QVERIFY(page->tarePanel()->tareAction()->isEnabled());
        QCOMPARE(page->sinc5List()->itemText(0), QStringLiteral("50000.00"));
        QVERIFY(page->swTimeBox()->isEnabled());
        QVERIFY(!page->resultSwTimeEdit()->text().isEmpty());
        // Taken after the page has opened, so that anything opening it writes is part of the state
        // undo must return to.
        const QByteArray before = stored(s.module);
        page->singleChBox()->setChecked(true);
        QVERIFY(s.adc().singleChannelMode());
        // The lowest of 1, 3 and 5 stays.
        QCOMPARE(enabledChannels(s.adc()), QList<int>{1});
        QVERIFY(!page->swTimeBox()->isEnabled());
        QVERIFY(!page->resultSwTimeEdit()->isEnabled());
        QVERIFY(page->resultSwTimeEdit()->text().isEmpty());
        QVERIFY(!page->bgGroup()->isEnabled());
        QVERIFY(!page->freqBlock()->adcChFreqWidget()->isEnabled());
        QVERIFY(!page->freqBlock()->maxChFreqCheckBox()->isEnabled());
        QVERIFY(page->freqBlock()->adcFreqWidget()->isEnabled());
        // The same list row now stands for a rate five times as high, 250000 instead of 50000.
        // Labels depend on the mode, so they must be rebuilt whenever it changes, undo included.
        QCOMPARE(page->sinc5List()->itemText(0), QStringLiteral("250000.00"));
        QCOMPARE(page->sinc5List()->itemText(12), QStringLiteral("397.50"));
        // The whole history is this one entry: dropping channels 3 and 5 belongs to the mode
        // switch and must not be recorded separately.
        QCOMPARE(history(),
                 QStringList{QStringLiteral("Undo: Enable single channel mode for device '%1'").arg(s.name())});

        page->manualFilterBox()->setChecked(true);
        QVERIFY(!page->freqBlock()->adcFreqWidget()->isEnabled());
        // The rate code fixes the frequency shown.
        choose<Adc::FilterType>(page->filterTypeList(), Adc::FilterSinc5_1);
        // In this list the row number is also the rate code, as the next check shows.
        page->sinc5List()->setCurrentIndex(3);
        QCOMPARE(s.adc().manualFilterOdr(), 3);
        // The frequency widget is disabled but still has to follow the filter's output frequency.
        QCOMPARE(page->freqBlock()->adcFreqWidget()->value(), s.adc().filterOutFreq());
        // Three undos cover the mode, the manual filter switch and the filter choice, so selecting
        // the type and then the rate may add only one entry between them.
        s.f.tracker()->undo();
        s.f.tracker()->undo();
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), before);
        QCOMPARE(enabledChannels(s.adc()), (QList<int>{1, 3, 5}));
        QVERIFY(page->swTimeBox()->isEnabled());
        QVERIFY(page->bgGroup()->isEnabled());
        QVERIFY(page->freqBlock()->adcFreqWidget()->isEnabled());
        QCOMPARE(page->sinc5List()->itemText(0), QStringLiteral("50000.00"));
    }

    // In single-channel mode enabling channel 5 while channel 2 is enabled leaves channel 5 alone.
    void singleChannelEnable()
    {
        Script s([](Adc &adc) {
            enable(adc, {1});
            adc.setSingleChannelMode(true);
        });
        MBX395ConfigAdcPage *page = s.page();
        // Row 4 is channel 5. The channel just enabled has to be the one kept; the plain rule of
        // keeping the lowest index would leave channel 2 on and cancel the click.
        QVERIFY(check(page->channelsModel(), 4, true));
        QCOMPARE(enabledChannels(s.adc()), QList<int>{4});
        // Enabling one channel and disabling the other is a single entry, so one undo brings
        // channel 2 back.
        QCOMPARE(s.f.tracker()->historySize(), 1);
        s.f.tracker()->undo();
        QCOMPARE(enabledChannels(s.adc()), QList<int>{1});
    }

    // Channel 16 cannot be enabled while it measures the reference; switching that on turns it off, undone.
    void channel16ForUref()
    {
        Script s;
        MBX395ConfigAdcPage *page = s.page();
        QAbstractItemModel *model = page->channelsModel();
        // A new configuration starts with channel 16 reserved for the reference.
        QVERIFY(page->ch16Box()->isChecked());
        QVERIFY(!page->channelsModel()->channelUI(15)->canEnable());
        // The result is ignored here; what counts is that the channel is still off afterwards.
        check(model, 15, true);
        QVERIFY(!s.adc().adcChEnabled(15));
        page->ch16Box()->setChecked(false);
        QVERIFY(check(model, 15, true));
        QVERIFY(s.adc().adcChEnabled(15));
        // The state to return to has channel 16 enabled and the reservation off. One undo must
        // restore both.
        const QByteArray before = stored(s.module);
        page->ch16Box()->setChecked(true);
        QVERIFY(!s.adc().adcChEnabled(15));
        // The table's own channel object has to follow too, not just the configuration.
        QVERIFY(!page->channelsModel()->channelUI(15)->isEnabled());
        QCOMPARE(s.undoText(),
                 QStringLiteral("Undo: Enable using 16th channel for Uref measurement for device '%1'").arg(s.name()));
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), before);
        QVERIFY(page->channelsModel()->channelUI(15)->isEnabled());
    }

    // "Uref autocorrection" switches the background measurements 2 and 4 in one entry.
    void urefAutocorrection()
    {
        Script s;
        MBX395ConfigAdcPage *page = s.page();
        // One check box stands for two flags, and the third measurement, BgZeroCorr, must stay
        // untouched.
        page->bgUrefBox()->setChecked(true);
        QVERIFY(s.adc().bgMeasEnabled(Adc::BgRefCorr));
        QVERIFY(s.adc().bgMeasEnabled(Adc::BgShortCheck));
        QVERIFY(!s.adc().bgMeasEnabled(Adc::BgZeroCorr));
        QCOMPARE(
            history(),
            QStringList{QStringLiteral("Undo: Enable some background measurements for device '%1'").arg(s.name())});
        // Only one of the two on shows unchecked.
        s.adc().setBgMeasEnabled(Adc::BgShortCheck, false);
        // The flag was written straight to the configuration, past the page, so the page has to be
        // refreshed by hand.
        page->uiUpdate();
        QVERIFY(!page->bgUrefBox()->isChecked());
    }

    // The supply current makes its edit when editing ends and shows the resulting current; an equal request
    // records nothing.
    void supplyCurrent()
    {
        Script s;
        MBX395ConfigAdcPage *page = s.page();
        // With keyboard tracking off the spin box does not report each keystroke; otherwise typing
        // 12 could record a request for 1 first.
        QVERIFY(!page->iSrcBox()->keyboardTracking());
        QCOMPARE(page->iSrcBox()->suffix(), QStringLiteral(" mA"));
        // The module's source goes up to 10.5 mA in steps of 0.01 mA.
        page->iSrcBox()->setValue(12);
        // The request and the result are kept apart: the configuration remembers 12, the source
        // delivers 10.5, and the box shows the latter.
        QCOMPARE(s.adc().iSrc(), 12.0);
        QCOMPARE(s.adc().realISrc(), 10.5);
        QCOMPARE(page->iSrcBox()->value(), 10.5);
        QCOMPARE(s.undoText(), QStringLiteral("Undo: Change sensors supply current for device '%1'").arg(s.name()));
        // The shown result is no request of its own.
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // The new value differs from 12 by about 1.2e-13, which a double can still tell apart. The
        // operation must treat it as equal and leave no entry, so an exact comparison would fail
        // here.
        HLConfigModificationTracker::instance()->execute(new MBX395ConfigOpSetISrc(*s.module, 12 * (1 + 1e-14)));
        QCOMPARE(s.f.tracker()->historySize(), 1);
    }

    // A required time above the result shows dark red, at or below it dark green; the edit records no entry but
    // leaves the script modified.
    void commutationTime()
    {
        Script s([](Adc &adc) { enable(adc, {0, 1}); });
        MBX395ConfigAdcPage *page = s.page();
        QVERIFY(!s.f.tracker()->isModified());
        page->swTimeBox()->setValue(90000);
        QCOMPARE(s.adc().requredSwitchTimeUs(), 90000.0);
        // The required time goes past the undo history, so the modified flag is the only sign that
        // the script needs saving.
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QVERIFY(s.f.tracker()->isModified());
        // The expected colour comes from the same rule the page is checked against. The check
        // below that 90000 µs is not met makes sure dark red was the colour compared.
        QCOMPARE(page->resultSwTimeEdit()->styleSheet(), MBX395AdcRules::switchTimeMet(s.adc())
                                                             ? QStringLiteral("QLineEdit { color: darkGreen }")
                                                             : QStringLiteral("QLineEdit { color: darkRed }"));
        QVERIFY(!MBX395AdcRules::switchTimeMet(s.adc()));
        // A requirement of 0 is met by whatever time results, which gives the green case without
        // knowing that time.
        page->swTimeBox()->setValue(0);
        QVERIFY(MBX395AdcRules::switchTimeMet(s.adc()));
        QCOMPARE(page->resultSwTimeEdit()->styleSheet(), QStringLiteral("QLineEdit { color: darkGreen }"));
        // The sign is U+00B5, the micro sign; the similar Greek letter mu would not match.
        // fromUtf8() needs the compiler to store narrow literals as UTF-8.
        QVERIFY(page->resultSwTimeEdit()->text().endsWith(QString::fromUtf8(" \u00b5s")));
    }

    // Manual filter configuration keeps the module's filter; a rate chosen then is one entry.
    void manualFilter()
    {
        Script s([](Adc &adc) { enable(adc, {0}); });
        MBX395ConfigAdcPage *page = s.page();
        QVERIFY(!page->filterTypeList()->isEnabled());
        // Read before the switch, while the filter is still chosen automatically. Manual mode must
        // start from these values, so that ticking the box does not change the output frequency.
        const int type = s.adc().resultFilterType();
        const int code = s.adc().resultFilterOdrCode();
        const double freq = s.adc().filterOutFreq();
        page->manualFilterBox()->setChecked(true);
        QCOMPARE(int(s.adc().manualFilterType()), type);
        QCOMPARE(s.adc().manualFilterOdr(), code);
        QCOMPARE(s.adc().filterOutFreq(), freq);
        QVERIFY(page->filterTypeList()->isEnabled());
        QCOMPARE(s.f.tracker()->historySize(), 1);
        choose<Adc::FilterType>(page->filterTypeList(), Adc::FilterSinc3);
        QCOMPARE(s.adc().manualFilterType(), Adc::FilterSinc3);
        // Each filter type has its own rate editor in the stack, and the type selects which one
        // shows.
        QCOMPARE(page->odrStack()->currentIndex(), 1);
        QCOMPARE(s.undoText(), QStringLiteral("Undo: Change manual filter parameters for device '%1'").arg(s.name()));
        QCOMPARE(s.f.tracker()->historySize(), 2);
        s.f.tracker()->undo();
        QCOMPARE(int(s.adc().manualFilterType()), type);
        // Comparing the index with the type works because the stack's pages follow the numeric
        // order of the filter types.
        QCOMPARE(page->odrStack()->currentIndex(), type);
        // An undone entry stays in the history so that it can be redone; historySize() therefore
        // does not drop after undo().
        QCOMPARE(s.f.tracker()->historySize(), 2);
    }

    // "Filter Notch": a sinc filter's first notch in Hz, the enhanced filter's 50/60 Hz rejection in dB.
    void filterNotch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The code means something different for each filter: a choice in a list for SINC5+SINC1
        // and the enhanced filter, the spin box value for SINC3.
        QTest::newRow("SINC5+SINC1") << int(Adc::FilterSinc5_1) << 7 << "2500.00 Hz";
        QTest::newRow("SINC3") << int(Adc::FilterSinc3) << 3 << "31250.00 Hz";
        QTest::newRow("enhanced 27.27 Hz") << int(Adc::FilterEh50Hz) << 2 << "50/60 Hz, 47 dB";
        // The slower enhanced rate rejects mains better: 85 dB at 20 Hz against 47 dB at 27.27 Hz.
        QTest::newRow("enhanced 20 Hz") << int(Adc::FilterEh50Hz) << 5 << "50/60 Hz, 85 dB";
    }
    void filterNotch()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(QString, text);
        Script s([](Adc &adc) { enable(adc, {0}); });
        MBX395ConfigAdcPage *page = s.page();
        QVERIFY(page->filterNotchEdit()->isReadOnly());
        // The notch is shown for the automatic filter as well, before manual configuration is
        // switched on.
        QVERIFY(!page->filterNotchEdit()->text().isEmpty());
        page->manualFilterBox()->setChecked(true);
        choose<Adc::FilterType>(page->filterTypeList(), type);
        // The type has to be chosen first; the rate then goes into the editor that belongs to it.
        switch (Adc::FilterType(type)) {
        case Adc::FilterSinc5_1:
            choose<int>(page->sinc5List(), code);
            break;
        case Adc::FilterSinc3:
            page->sinc3DivBox()->setValue(code);
            break;
        case Adc::FilterEh50Hz:
            choose<int>(page->eh50List(), code);
            break;
        }
        QCOMPARE(s.adc().resultFilterOdrCode(), code);
        QCOMPARE(page->filterNotchEdit()->text(), text);
        // Taking back the last filter edit must refresh the notch text too, not only the editors.
        s.f.tracker()->undo();
        QVERIFY(page->filterNotchEdit()->text() != text);
    }

    // Read-only: every editor disabled, no "Hardware Tare", a frozen table, a configuration the rules would change
    // left as it is.
    void readOnlyNeverWrites()
    {
        // Leaves channel 16 enabled and reserved at once, a state the channel rules would correct.
        // A read-only page has to show it without touching it.
        Script s([](Adc &adc) {
            adc.setUseCh16ForUref(false);
            enable(adc, {2, 15});
            adc.setUseCh16ForUref(true);
        });
        const QByteArray before = stored(s.module);
        {
            // The last argument makes the widget read-only. The block destroys the widget before
            // the comparison below, so a write made while closing would be noticed as well.
            MBX395ConfigWidget widget(nullptr, s.module, false);
            MBX395ConfigAdcPage *page = widget.adcPage();
            for (QWidget *w : std::initializer_list<QWidget *>{
                     page->iSrcBox(), page->swTimeBox(), page->ch16Box(), page->tareBox(), page->singleChBox(),
                     page->manualFilterBox(), page->filterTypeList(), page->bgGroup()})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY(page->tarePanel()->isHidden());
            QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
            // A refresh is another moment at which the rules could slip a correction into the
            // configuration.
            page->uiUpdate();
        }
        QCOMPARE(stored(s.module), before);
        QVERIFY(!s.f.tracker()->isModified());
        // The contrast: opening the editable page applies the rules, drops channel 16 and marks
        // the script modified, but records no undo entry, as the user made no edit.
        s.page();
        QCOMPARE(enabledChannels(s.adc()), QList<int>{2});
        QVERIFY(s.f.tracker()->isModified());
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // A script is closed as the configurator closes it: the widgets go, then the document is destroyed whole while
    // the history still holds the page's and the table's edits.
    void documentDestroyedWhole()
    {
        QJsonObject json;
        {
            // This script serves only to produce the JSON. It is gone before the second document
            // is attached to the shared tracker.
            Script s([](Adc &adc) { enable(adc, {0, 2}); });
            s.f.root.save(json);
        }
        // Owned here and not by a Script, so that the test decides when the document is destroyed.
        auto root = std::make_unique<HLConfig>();
        AcqError err;
        root->load(json, err);
        QVERIFY(err.isSuccess());
        HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
        // The tracker has to know the new document before the page makes its first edit.
        tracker->setConfig(root.get());
        HLConfigDevice *module = nullptr;
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(root.get())->allDevices()) {
            // The module is recognised by the type of its ADC configuration; devices without a
            // configuration are passed over.
            if (device->devConfig() && qobject_cast<Adc *>(device->devConfig()->adcConfig()))
                module = device;
        }
        QVERIFY(module);
        auto widget = std::make_unique<MBX395ConfigWidget>(nullptr, module, true);
        MBX395ConfigAdcPage *page = widget->adcPage();
        page->singleChBox()->setChecked(true);
        // Single-channel mode has disabled this group, but setChecked() from code still works on a
        // disabled box and gives the second entry.
        page->bgZeroBox()->setChecked(true);
        // Moves the single channel from 0 to 5, so the history also holds an edit made through the
        // table.
        QVERIFY(check(page->channelsModel(), 5, true));
        QCOMPARE(tracker->historySize(), 3);
        // Leaves the history with two applied entries and one undone, so both kinds outlive the
        // document.
        tracker->undo();
        // The page works on the module, so it has to go before the document that owns the module.
        widget.reset();
        root.reset();
        QCOMPARE(tracker->historySize(), 3);
        // The entries are destroyed after the configuration they were made for, so their
        // destructors must not reach into it. The tracker is shared, and clearing it keeps them
        // away from later tests.
        tracker->clear();
    }

    // "FPGA Version" in decimal after the standard rows.
    void information()
    {
        // Declared before the widget, which receives a pointer to it, and so destroyed after it.
        const Acq::MBX395Info info(QStringLiteral("0042"), 12);
        // The factory chooses the widget class from the device kind; the cast below confirms the
        // choice. Without a parent, the widget is owned by the smart pointer.
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX395")), &info));
        QVERIFY(qobject_cast<MBX395InfoWidget *>(made.get()));
        auto *form = made->findChild<QFormLayout *>();
        QVERIFY(form);
        // The module's own row is expected last, so the check does not depend on how many standard
        // rows come before it.
        const int last = form->rowCount() - 1;
        auto *label = qobject_cast<QLabel *>(form->itemAt(last, QFormLayout::LabelRole)->widget());
        auto *field = qobject_cast<QLineEdit *>(form->itemAt(last, QFormLayout::FieldRole)->widget());
        QVERIFY(label && field);
        QCOMPARE(label->text(), QStringLiteral("FPGA Version"));
        QCOMPARE(field->text(), QStringLiteral("12"));
    }
};

AXW_TEST_CLASS(TestMbx395Pages)

#include "tst_mbx395pages.moc"
