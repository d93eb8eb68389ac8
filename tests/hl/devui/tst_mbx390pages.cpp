/*
 * Tests the MBX390 device pages against a scripted configuration: the interlock rules on their
 * own, the ADC page with its channel table, and the information form. A Script builds the module,
 * applies an optional tweak to its Adc configuration and opens the page. The page tests then act
 * through the widgets or the table model and compare three things: the configuration, the stored
 * bytes of the module and the tracker's undo history. Snapshots for undo checks are taken once the
 * page is open, because opening an editable page can itself bring the configuration in line
 * without an undo entry.
 */
#include "acq/core/acqstderrors.h"
#include "acq/mbx/mbx390/acqmbx390config.h"
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx390/mbx390adcrules.h"
#include "hl/devui/mbx390/mbx390configadcop.h"
#include "hl/devui/mbx390/mbx390configwidget.h"
#include "hl/devui/mbx390/mbx390infowidget.h"
#include "hl/devui/tare/hldevadchwtaredialog.h"
#include "hl/devui/tare/hldevadchwtarepanel.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicesmonitor.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxpagetest.h"
#include "tests/hl/devui/mbxtest.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using namespace MbxTest;
using namespace MbxPageTest;
using DevuiTest::history;
using Adc = Acq::MBX390AdcConfig;
using Type = Acq::MBX390TypeInfo;
using Edit = std::function<void(MBX390ConfigAdcPage *)>;

// Lets QTest keep an Edit in its data table and fetch it back with QFETCH. The macro specialises a
// Qt template, so it has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Edit)

namespace {

// The values are used as model column indexes, so their order has to match the headers that
// newModule() compares: En is 0 and Bridge is 4. A column inserted into the table shifts the ones
// after it here too.
enum Column { En, Channel, CustomName, Range, Bridge, DataConversion };

// A script with an MBX390 of the modification.
struct Script : MbxPageTest::ModuleScript<Adc, MBX390ConfigWidget>
{
    // The default modification is M1 because it is the one that offers the quarter bridges, which
    // quarterBridge() and formEdits() depend on. Tests about another modification pass it
    // explicitly. An empty tweak stands for a module in its default configuration.
    explicit Script(const std::function<void(Adc &)> &tweak = {}, Type::Modification mod = Type::M1)
        : MbxPageTest::ModuleScript<Adc, MBX390ConfigWidget>(QStringLiteral("MBX390"),
                                                       Acq::MBX390Info(&Type::modification(mod)), tweak)
    {}
};

// Channels are given as zero-based indexes while the comments and the user interface count from 1,
// so {0, 4, 7} means channels 1, 5 and 8. Channels not listed keep their state.
void enable(Adc &adc, std::initializer_list<int> channels)
{
    for (int ch : channels)
        adc.adcSetChEnabled(ch, true);
}

} // namespace

// QTest runs the private slots as test functions and calls a slot named with the suffix _data
// first to fill the rows of its partner. A helper added among these slots would be run as a test,
// so helpers belong outside this section.
class TestMbx390Pages : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before each test function and again before each data row, so interface
    // state saved by one page cannot change how the next one opens.
    void init()
    {
        clearUiState();
        // The temporary settings object lives until the end of the whole statement, so the pointer
        // from settings() is still valid for remove().
        HLUiStateWidgetSettings(QStringLiteral("MBX390ConfigAdcPage")).settings()->remove(QString());
    }
    // Runs once, after the last test, unlike init().
    void cleanupTestCase() { endTasks(); }

    // Each interlocked setting by its rule, over modes, references, modifications and channel wiring.
    void rules_data()
    {
        // Enum values travel as int and are cast back in the test. QTest requires the streamed
        // type to match the column type exactly, so dropping an int() cast in a row breaks the
        // table.
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ref");
        QTest::addColumn<int>("bridge1");
        QTest::addColumn<bool>("ch1");
        // filters, alternating reference, fabric calibration, quarter-bridge resistor
        QTest::addColumn<QList<bool>>("available");
        QTest::newRow("M-1 medium 5 V") << int(Type::M1) << int(Adc::Med4Ch) << int(Adc::Ref5) << int(Adc::BridgeFull)
                                        << true << QList<bool>{true, false, false, false};
        QTest::newRow("M-1 high4 2.5 V") << int(Type::M1) << int(Adc::High4Ch) << int(Adc::Ref2p5)
                                         << int(Adc::BridgeFull) << true << QList<bool>{false, true, true, false};
        QTest::newRow("base high8 5 V") << int(Type::Base) << int(Adc::High8Ch) << int(Adc::Ref5)
                                        << int(Adc::BridgeFull) << true << QList<bool>{false, true, true, false};
        // Differs from the M-1 row at 2.5 V only in the modification, and loses the fabric
        // calibration. Together with the M-2 row below, this pins down that the loss at 2.5 V in
        // high resolution belongs to the unmodified module.
        QTest::newRow("base high4 2.5 V") << int(Type::Base) << int(Adc::High4Ch) << int(Adc::Ref2p5)
                                          << int(Adc::BridgeFull) << true << QList<bool>{false, true, false, false};
        QTest::newRow("M-2 high8 2.5 V") << int(Type::M2) << int(Adc::High8Ch) << int(Adc::Ref2p5)
                                         << int(Adc::BridgeFull) << true << QList<bool>{false, true, true, false};
        QTest::newRow("M-1 quarter enabled")
            << int(Type::M1) << int(Adc::Med4Ch) << int(Adc::Ref5) << int(Adc::BridgeQuarter) << true
            << QList<bool>{true, false, false, true};
        QTest::newRow("M-1 unbalanced enabled")
            << int(Type::M1) << int(Adc::High4Ch) << int(Adc::Ref5) << int(Adc::BridgeQuarterUni) << true
            << QList<bool>{false, true, true, true};
        // Same inputs as "M-1 quarter enabled" except that channel 1 is off, and the resistor
        // becomes unavailable. A quarter bridge counts only on an enabled channel.
        QTest::newRow("M-1 quarter disabled")
            << int(Type::M1) << int(Adc::Med4Ch) << int(Adc::Ref5) << int(Adc::BridgeQuarter) << false
            << QList<bool>{true, false, false, false};
        // A quarter bridge is set and enabled here, yet the resistor stays unavailable because the
        // modification is M-2. The rule has to look at the type as well as the configuration.
        QTest::newRow("M-2 quarter enabled")
            << int(Type::M2) << int(Adc::Med4Ch) << int(Adc::Ref5) << int(Adc::BridgeQuarter) << true
            << QList<bool>{true, false, false, false};
    }
    // Works on a bare Adc with no module or page, so a failure here points at MBX390AdcRules and
    // not at the widgets. The four predicates are read first; then settings that may be
    // unavailable are forced on to see what normalize() removes.
    void rules()
    {
        QFETCH(int, mod);
        QFETCH(int, mode);
        QFETCH(int, ref);
        QFETCH(int, bridge1);
        QFETCH(bool, ch1);
        QFETCH(QList<bool>, available);
        const Type *type = &Type::modification(Type::Modification(mod));
        Adc adc;
        adc.adcSetAcqMode(Adc::AcqMode(mode));
        adc.adcSetRefValue(Adc::RefValue(ref));
        adc.adcSetChBridgeType(0, Adc::BridgeType(bridge1));
        adc.adcSetChEnabled(0, ch1);
        QCOMPARE(MBX390AdcRules::filtersAvailable(adc), available.at(0));
        QCOMPARE(MBX390AdcRules::altRefAvailable(adc), available.at(1));
        QCOMPARE(MBX390AdcRules::fabricCbrAvailable(adc, type), available.at(2));
        QCOMPARE(MBX390AdcRules::qbResistorAvailable(adc, type), available.at(3));

        // Bringing it in line switches off only what is unavailable, once.
        adc.adcSetAlternatingRef(true);
        adc.adcSetCbrMode(Adc::CbrFabric);
        // Channels 5 and 8 are the first and last of the upper half, which only the eight-channel
        // mode may keep enabled.
        enable(adc, {4, 7});
        // normalize() returns whether it changed anything. For "base high8 5 V" both settings are
        // available and the mode has eight channels, so the expected result is false. For "M-1
        // high4 2.5 V" both settings are also available, but channels 5 and 8 have to go off, so
        // it is true.
        QCOMPARE(MBX390AdcRules::normalize(adc, type),
                 !available.at(1) || !available.at(2) || mode != int(Adc::High8Ch));
        QCOMPARE(adc.adcAlternatingRef(), available.at(1));
        QCOMPARE(adc.adcCbrMode(), available.at(2) ? Adc::CbrFabric : Adc::CbrNone);
        QCOMPARE(adc.adcChEnabled(4), mode == Adc::High8Ch);
        QCOMPARE(adc.adcChEnabled(7), mode == Adc::High8Ch);
        // Channel 1 exists in every mode tested, so it must come through as the row set it,
        // whether on or off.
        QCOMPARE(adc.adcChEnabled(0), ch1);
        // A second pass over a configuration already in line must report no change; otherwise a
        // caller relying on the result would see a modification each time.
        QVERIFY(!MBX390AdcRules::normalize(adc, type));
    }

    // A new module: two tabs, the lists, the table's columns and bridge cells; opening makes no edit.
    void newModule()
    {
        Script s;
        QVERIFY(s.module);
        MBX390ConfigWidget *widget = s.widget();
        QVERIFY(widget);
        MBX390ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1)));
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        // This module has no separate frequency control, so the accessor has to give null; callers
        // must check it before use.
        QVERIFY(!widget->adcFreqCtl());
        QCOMPARE(
            listTexts(page->acqModeList()),
            (QStringList{"4-Channel medium resolution", "4-Channel high resolution", "8-Channel high resolution"}));
        QCOMPARE(listTexts(page->refList()), (QStringList{"5 V", "2.5 V"}));
        // The unit is U+03A9, the Greek capital omega. The similar-looking ohm sign U+2126 would
        // compare as different text.
        QCOMPARE(listTexts(page->qbResistorList()),
                 (QStringList{QString::fromUtf8("200 \u03a9"), QString::fromUtf8("350 \u03a9"), "User"}));
        // Other tests choose filters by position in this list: index 1 is 192 Hz, 2 is 320 Hz, 3
        // is 698.18 Hz and 5 is 1536 Hz. Reordering the entries changes what those tests select.
        QCOMPARE(
            listTexts(page->firList()),
            (QStringList{"Not used", "Output freq 192.00 Hz, Filter freq 25 Hz",
                         "Output freq 320.00 Hz, Filter freq 70 Hz", "Output freq 698.18 Hz, Filter freq 258 Hz",
                         "Output freq 1097.14 Hz, Filter freq 456 Hz", "Output freq 1536.00 Hz, Filter freq 675 Hz"}));
        // Medium resolution: no fabric calibration, filters on offer, no alternating reference.
        QCOMPARE(listTexts(page->cbrModeList()), (QStringList{"Not used", "User tare"}));
        QVERIFY(page->firList()->isEnabled());
        QVERIFY(page->iirBox()->isEnabled());
        QVERIFY(!page->altRefBox()->isEnabled());
        QVERIFY(!page->qbResistorList()->isEnabled());
        QVERIFY(page->chFreqEdit()->valueBox()->isReadOnly());
        // With no FIR filter chosen the channel frequency is the full 7680. Choosing a filter
        // replaces it with that filter's output frequency, for example 320 for the second one.
        QCOMPARE(page->chFreqEdit()->value(), 7680.0);
        // isHidden() reports an explicit hide, so the check holds even when the window is not on
        // screen, where isVisible() would be false for the panel in either case.
        QVERIFY(!page->tarePanel()->isHidden());
        QCOMPARE(page->tarePanel()->button()->defaultAction(), page->tarePanel()->tareAction());
        QCOMPARE(page->tarePanel()->tareAction()->text(), QStringLiteral("Hardware Tare"));

        QAbstractItemModel *model = page->channelsModel();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"En", "Channel", "Custom name", "Range", "Bridge Type", "Data conversion"}));
        // The table keeps eight rows even in a four-channel mode; channels 5 to 8 are switched off
        // and not removed.
        QCOMPARE(model->rowCount(), 8);
        // Both checks are needed. Bringing a configuration in line on opening marks the script
        // modified without adding a history entry, as readOnlyNeverWrites() shows, so an empty
        // history alone would not prove that nothing was written.
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QVERIFY(!s.f.tracker()->isModified());
    }

    // The bridge cells by modification: one read-only value, or the quarter bridges on channels 1 to 4 of an
    // "MBX390M-1" that the mode offers.
    void bridgeCells_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("editable");
        const QStringList quarter{"Full or half bridge", "Quarter bridge", "Quarter unbalanced"};
        QTest::newRow("base ch1") << int(Type::Base) << int(Adc::High8Ch) << 0 << QStringList{"Full or half bridge"}
                                  << false;
        // Row 4 is channel 5. The upper four channels offer the plain full bridge, while channels
        // 1 to 4 offer "Full or half bridge" as their first choice.
        QTest::newRow("base ch5") << int(Type::Base) << int(Adc::High8Ch) << 4 << QStringList{"Full bridge"} << false;
        QTest::newRow("M-2 ch4") << int(Type::M2) << int(Adc::High8Ch) << 3 << QStringList{"Full or half bridge"}
                                 << false;
        QTest::newRow("M-1 ch1") << int(Type::M1) << int(Adc::Med4Ch) << 0 << quarter << true;
        QTest::newRow("M-1 ch8") << int(Type::M1) << int(Adc::High8Ch) << 7 << QStringList{"Full bridge"} << false;
        QTest::newRow("M-1 ch5 four-channel")
            << int(Type::M1) << int(Adc::High4Ch) << 4 << QStringList{"Full bridge"} << false;
    }
    void bridgeCells()
    {
        QFETCH(int, mod);
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QStringList, offered);
        QFETCH(bool, editable);
        Script s([mode](Adc &adc) { adc.adcSetAcqMode(Adc::AcqMode(mode)); }, Type::Modification(mod));
        MBX390ConfigAdcPage *page = s.page();
        auto *mbx = qobject_cast<MBX390ChannelUI *>(page->channelsModel()->channelUI(row));
        QStringList texts;
        // Compares the types the row offers, in order. The first of them is also the text expected
        // in the cell, since no test row sets a bridge type and the default is shown.
        for (const MBX390BridgeType *type : mbx->bridgeTypes())
            texts << type->displayName();
        QCOMPARE(texts, offered);
        const QModelIndex cell = page->channelsModel()->index(row, Bridge);
        QCOMPARE(cell.data().toString(), offered.first());
        // Editable only where there is a choice: the M-1 row with three types is true and the rows
        // with a single type are false.
        QCOMPARE(bool(page->channelsModel()->flags(cell) & Qt::ItemIsEditable), editable);
    }

    // Quarter bridge on enabled channel 1 of an "MBX390M-1" enables the resistor list; undo disables it again.
    // A type the row does not offer fails and changes nothing.
    void quarterBridge()
    {
        // Channel 1 has to be enabled first, since the resistor list follows enabled quarter
        // bridges only. With the channel off, the edit below would leave the list disabled.
        Script s([](Adc &adc) { enable(adc, {0}); });
        MBX390ConfigAdcPage *page = s.page();
        QAbstractItemModel *model = page->channelsModel();
        QVERIFY(!page->qbResistorList()->isEnabled());
        const QByteArray before = stored(s.module);
        // Edits through the model by display name, the way a cell editor would, so the test also
        // covers turning the text back into a bridge type.
        QVERIFY(model->setData(model->index(0, Bridge), QStringLiteral("Quarter bridge"), Qt::EditRole));
        QCOMPARE(s.adc().adcChBridgeType(0), Adc::BridgeQuarter);
        QVERIFY(page->qbResistorList()->isEnabled());
        const QString channel = page->channelsModel()->channelUI(0)->channel()->displayName();
        QCOMPARE(s.undoText(),
                 QStringLiteral("Undo: Change device'%1' channel '%2' bridget type").arg(s.name(), channel));
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), before);
        QCOMPARE(model->index(0, Bridge).data().toString(), QStringLiteral("Full or half bridge"));
        QVERIFY(!page->qbResistorList()->isEnabled());

        // Channel 5 offers the full bridge only.
        auto *row5 = qobject_cast<MBX390ChannelUI *>(page->channelsModel()->channelUI(4));
        // Runs the operation directly, because the cell of channel 5 is read-only and could not
        // produce this request. The operation itself therefore has to refuse a type its row does
        // not offer.
        QVERIFY(!HLConfigModificationTracker::instance()->execute(
            new MBX390ConfigOpSetChannelBirdgeType(row5, Adc::BridgeQuarter)));
        QCOMPARE(s.adc().adcChBridgeType(4), Adc::BridgeFull);
        QCOMPARE(stored(s.module), before);
        // The undo above already returned the position to 0, so a refused operation that was still
        // recorded would show up here as position 1.
        QCOMPARE(s.f.tracker()->position(), 0);
    }

    // Mode 0 with the alternating reference on clears it and disables its box; undo brings both back. A
    // four-channel mode switches channels 5 to 8 off; undo enables them again. One entry each.
    void modeInterlocks()
    {
        Script s([](Adc &adc) {
            adc.adcSetAcqMode(Adc::High8Ch);
            adc.adcSetAlternatingRef(true);
            enable(adc, {0, 4, 7});
        });
        MBX390ConfigAdcPage *page = s.page();
        QVERIFY(page->altRefBox()->isEnabled());
        QVERIFY(page->altRefBox()->isChecked());
        const QByteArray before = stored(s.module);

        // The reduction goes in two steps to separate the rules. Going from eight to four channels
        // in high resolution drops channels 5 and 8 but keeps the alternating reference, which is
        // lost only in the next step to medium resolution.
        choose<Adc::AcqMode>(page->acqModeList(), Adc::High4Ch);
        QVERIFY(!s.adc().adcChEnabled(4));
        QVERIFY(!s.adc().adcChEnabled(7));
        QVERIFY(s.adc().adcChEnabled(0));
        QVERIFY(s.adc().adcAlternatingRef());
        // Passes when either condition fails: the cell may lack the checkable flag, or the channel
        // may refuse to be enabled. Both being true would let the user switch on a channel the
        // mode does not have.
        QVERIFY(!(page->channelsModel()->flags(page->channelsModel()->index(4, En)) & Qt::ItemIsUserCheckable &&
                  page->channelsModel()->channelUI(4)->canEnable()));
        const QByteArray fourChannels = stored(s.module);

        choose<Adc::AcqMode>(page->acqModeList(), Adc::Med4Ch);
        QVERIFY(!s.adc().adcAlternatingRef());
        QVERIFY(!page->altRefBox()->isChecked());
        QVERIFY(!page->altRefBox()->isEnabled());
        // Two entries for two mode choices shows that the channels and the reference cleared along
        // the way were recorded inside the mode change and not as edits of their own.
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' data acquisition mode"),
                                         QStringLiteral("Undo: Change device '%1' data acquisition mode")})
                                .replaceInStrings(QStringLiteral("%1"), s.name()));
        // Undo is checked step by step against the snapshot of each stage. The first one must
        // bring back the reference without enabling channels 5 and 8, which return only with the
        // second.
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), fourChannels);
        QVERIFY(page->altRefBox()->isChecked());
        QVERIFY(page->altRefBox()->isEnabled());
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), before);
        QCOMPARE(page->acqModeList()->currentText(), QStringLiteral("8-Channel high resolution"));
        QVERIFY(page->channelsModel()->channelUI(7)->isEnabled());
    }

    // In the high-resolution modes the filters are disabled and the IIR box shows unchecked; the ids stay.
    void filtersOnlyInMediumResolution()
    {
        // Both filters are set before the page opens, so choosing them adds no history entry and
        // the count further down covers the mode changes alone.
        Script s([](Adc &adc) {
            adc.adcSetDspFIR(QStringLiteral("fir_d24_f70"));
            adc.adcSetDspIIR(QStringLiteral("iir_default"));
        });
        MBX390ConfigAdcPage *page = s.page();
        QVERIFY(page->iirBox()->isChecked());
        QCOMPARE(page->firList()->currentIndex(), 2);
        QCOMPARE(page->chFreqEdit()->value(), 320.0);
        for (int mode : {int(Adc::High4Ch), int(Adc::High8Ch)}) {
            choose<Adc::AcqMode>(page->acqModeList(), mode);
            QVERIFY(!page->firList()->isEnabled());
            QVERIFY(!page->iirBox()->isEnabled());
            QVERIFY(!page->iirBox()->isChecked());
            // The check box and the stored filter part ways here: the box shows unchecked while
            // the configuration still holds the IIR filter. Code that needs the setting has to
            // read the configuration and not the box.
            QCOMPARE(s.adc().adcDspIIR(), &Acq::MBX390Filter::iirDefault());
            QCOMPARE(s.adc().adcDspFIR()->id, QStringLiteral("fir_d24_f70"));
        }
        // The box unchecked by the refresh made no edit of its own.
        QCOMPARE(s.f.tracker()->historySize(), 2);
        // Going back to medium resolution needs no undo to restore the filters; they reappear
        // because their ids were never cleared.
        choose<Adc::AcqMode>(page->acqModeList(), Adc::Med4Ch);
        QVERIFY(page->iirBox()->isChecked());
        QVERIFY(page->firList()->isEnabled());
        QCOMPARE(page->chFreqEdit()->value(), 320.0);
    }

    // A FIR choice shows the channel frequency at once.
    void firSetsChannelFrequency()
    {
        Script s;
        MBX390ConfigAdcPage *page = s.page();
        page->firList()->setCurrentIndex(1);
        QCOMPARE(page->chFreqEdit()->value(), 192.0);
        page->firList()->setCurrentIndex(5);
        QCOMPARE(page->chFreqEdit()->value(), 1536.0);
        QCOMPARE(s.adc().adcDspFIR()->id, QStringLiteral("fir_d5_f675"));
        // Undo steps back from index 5 to index 1, not to the start, so the frequency returns to
        // 192 and not to 7680. This also proves that the field follows undo and not just the
        // list's own signal.
        s.f.tracker()->undo();
        QCOMPARE(page->chFreqEdit()->value(), 192.0);
        // Index 0 is "Not used", which is stored as a null filter. Code reading adcDspFIR() has to
        // allow for that.
        page->firList()->setCurrentIndex(0);
        QVERIFY(!s.adc().adcDspFIR());
        QCOMPARE(page->chFreqEdit()->value(), 7680.0);
    }

    // Without modification, 2.5 V in a high-resolution mode removes "Fabric calibration" and stores "Not used" in
    // the same entry; undo brings both back. On an "MBX390M-2" the calibration stays.
    void referenceAndCalibration_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no modification") << int(Type::Base) << false;
        QTest::newRow("MBX390M-2") << int(Type::M2) << true;
    }
    void referenceAndCalibration()
    {
        QFETCH(int, mod);
        QFETCH(bool, kept);
        Script s(
            [](Adc &adc) {
                // A high-resolution mode is needed for the fabric calibration to be on offer at
                // all; in medium resolution opening the page would already have cleared it.
                adc.adcSetAcqMode(Adc::High4Ch);
                adc.adcSetCbrMode(Adc::CbrFabric);
            },
            Type::Modification(mod));
        MBX390ConfigAdcPage *page = s.page();
        QCOMPARE(listTexts(page->cbrModeList()), (QStringList{"Not used", "Fabric calibration", "User tare"}));
        QCOMPARE(page->cbrModeList()->currentText(), QStringLiteral("Fabric calibration"));
        const QByteArray before = stored(s.module);
        choose<Adc::RefValue>(page->refList(), Adc::Ref2p5);
        QCOMPARE(s.adc().adcRefValue(), Adc::Ref2p5);
        QCOMPARE(s.adc().adcCbrMode(), kept ? Adc::CbrFabric : Adc::CbrNone);
        // findText() gives -1 when the entry is absent, so this checks that the list itself was
        // rebuilt and not just its selection.
        QCOMPARE(page->cbrModeList()->findText(QStringLiteral("Fabric calibration")) >= 0, kept);
        QCOMPARE(page->cbrModeList()->currentText(), kept ? QStringLiteral("Fabric calibration") : "Not used");
        // One entry for both rows. Where the calibration is dropped as well, it must ride along
        // with the reference change, or a single undo would leave the configuration half restored.
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' reference voltage").arg(s.name())});
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), before);
        QCOMPARE(page->cbrModeList()->currentText(), QStringLiteral("Fabric calibration"));
    }

    // Every edit of the form is one entry with its text; undo loads the module as it was, redo as it became.
    void formEdits_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("alternating reference")
            << Edit([](MBX390ConfigAdcPage *p) { p->altRefBox()->setChecked(true); })
            << "Enable alternating reference voltage for device '%1'" << int(Adc::High4Ch);
        // The 2 is a stored value, not a position: in medium resolution this list has only two
        // entries, at positions 0 and 1.
        QTest::newRow("calibration") << Edit([](MBX390ConfigAdcPage *p) { choose<Adc::CbrMode>(p->cbrModeList(), 2); })
                                     << "Change device '%1' calibration coefficient usage configuration"
                                     << int(Adc::Med4Ch);
        QTest::newRow("resistor") << Edit([](MBX390ConfigAdcPage *p) {
            choose<Adc::QuarterBridgeResistor>(p->qbResistorList(), 1);
        }) << "Change device '%1' quarter bridge resistor configuration"
                                  << int(Adc::Med4Ch);
        QTest::newRow("IIR") << Edit([](MBX390ConfigAdcPage *p) { p->iirBox()->setChecked(true); })
                             << "Change device '%1' IIR filter configuration" << int(Adc::Med4Ch);
        QTest::newRow("FIR") << Edit([](MBX390ConfigAdcPage *p) { p->firList()->setCurrentIndex(3); })
                             << "Change device '%1' FIR filter configuration" << int(Adc::Med4Ch);
        QTest::newRow("mode") << Edit([](MBX390ConfigAdcPage *p) { choose<Adc::AcqMode>(p->acqModeList(), 1); })
                              << "Change device '%1' data acquisition mode" << int(Adc::Med4Ch);
    }
    // The lambda from the data row makes the edit, and the checks after it are the same for all
    // rows. A new editor needs only a row with a mode in which that editor is enabled.
    void formEdits()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, text);
        QFETCH(int, mode);
        Script s([mode](Adc &adc) {
            // The edited editor is enabled: the resistor list by the quarter bridge, the rest by the mode.
            adc.adcSetAcqMode(Adc::AcqMode(mode));
            adc.adcSetChBridgeType(0, Adc::BridgeQuarter);
            enable(adc, {0});
        });
        MBX390ConfigWidget *widget = s.widget();
        MBX390ConfigAdcPage *page = widget->adcPage();
        const QByteArray before = stored(s.module);
        edit(page);
        const QByteArray after = stored(s.module);
        QVERIFY(after != before);
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // The row text keeps "%1" for the device name, which is known only once the script has
        // made its module.
        QCOMPARE(s.undoText(), QStringLiteral("Undo: ") + text.arg(s.name()));
        // Leaves the ADC tab before undoing, because undo is expected to bring the edited page
        // back to the front. Without this switch the tab check below would pass by itself.
        widget->tabs()->setCurrentIndex(1);
        s.f.tracker()->undo();
        QCOMPARE(stored(s.module), before);
        QCOMPARE(widget->tabs()->currentWidget(), page);
        s.f.tracker()->redo();
        QCOMPARE(stored(s.module), after);
    }

    // Read-only: every editor disabled, no "Hardware Tare", a frozen table, and a configuration the rules would
    // change left as it is. An editable page brings it in line and leaves the script modified.
    void readOnlyNeverWrites()
    {
        // In the default medium resolution all three settings break a rule: the alternating
        // reference, the fabric calibration and channel 6, which a four-channel mode does not
        // have.
        const auto inconsistent = [](Adc &adc) {
            adc.adcSetAlternatingRef(true);
            adc.adcSetCbrMode(Adc::CbrFabric);
            enable(adc, {5});
        };
        Script s(inconsistent);
        const QByteArray before = stored(s.module);
        {
            // The last argument makes the widget read-only. It lives in its own block so that it
            // is destroyed before the stored bytes are compared, which covers writes made on
            // closing too. This has to come before s.page(), which opens the editable page and
            // changes the configuration.
            MBX390ConfigWidget widget(nullptr, s.module, false);
            MBX390ConfigAdcPage *page = widget.adcPage();
            // The element type is spelled out because the list mixes combo boxes and check boxes,
            // from which no common type could be deduced.
            for (QWidget *w : std::initializer_list<QWidget *>{page->acqModeList(), page->refList(), page->altRefBox(),
                                                               page->cbrModeList(), page->qbResistorList(),
                                                               page->firList(), page->iirBox()})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY(page->tarePanel()->isHidden());
            QVERIFY(!page->tarePanel()->tareAction()->isEnabled());
            QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
            // Disabled widgets still accept changes from code and emit their signals, so this
            // reaches the page's handlers. Disabling the editors is not enough; the handlers
            // themselves must not write in read-only mode.
            page->acqModeList()->setCurrentIndex(2);
            page->firList()->setCurrentIndex(2);
            page->uiUpdate();
        }
        QCOMPARE(stored(s.module), before);
        QVERIFY(!s.f.tracker()->isModified());
        QCOMPARE(s.f.tracker()->historySize(), 0);

        MBX390ConfigAdcPage *page = s.page();
        QVERIFY(!s.adc().adcAlternatingRef());
        QCOMPARE(s.adc().adcCbrMode(), Adc::CbrNone);
        QVERIFY(!s.adc().adcChEnabled(5));
        QVERIFY(!page->altRefBox()->isChecked());
        // Bringing the configuration in line on opening is not undoable: the history stays empty
        // while the script counts as modified.
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QVERIFY(s.f.tracker()->isModified());
    }

    // "Hardware Tare" opens the tare dialog over the module with the page's window as parent; a module that cannot
    // be opened is reported and the dialog closes, leaving the page as it was.
    void hardwareTare()
    {
        Script s([](Adc &adc) { enable(adc, {0, 1}); });
        TestModel::MonitorDevicesScope none;
        MBX390ConfigAdcPage *page = s.page();
        const QByteArray before = stored(s.module);
        // The spy has to exist before the click, as the error may be reported while the dialog is
        // still open.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        bool opened = false;
        // Registered before the click so that it can examine the dialog while it is up. The parent
        // it compares is the page itself.
        whenModal([&](QDialog *dialog) {
            opened = qobject_cast<HLDevAdcHwTareDialog *>(dialog) && dialog->parentWidget() == page;
        });
        page->tarePanel()->button()->click();
        // Checked right after the click, so the dialog must have appeared before click() returns.
        QVERIFY(opened);
        // Opening the module may fail only after some time, so the test keeps processing events
        // for up to 30 seconds. Exactly one error is expected.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 30000);
        QCOMPARE(stored(s.module), before);
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "BIOS Version" shows the text as reported, also when empty.
    void information_data()
    {
        QTest::addColumn<QString>("bios");
        QTest::newRow("version") << QStringLiteral("v2.07 build 11");
        QTest::newRow("empty") << QString();
    }
    void information()
    {
        QFETCH(QString, bios);
        // Declared before the widget that receives its address, so it is destroyed after it.
        const Acq::MBX390Info info(&Type::defaultTypeInfo(), QStringLiteral("0042"), bios);
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX390")), &info));
        QVERIFY(qobject_cast<MBX390InfoWidget *>(made.get()));
        // The model's row follows the standard ones.
        auto *form = made->findChild<QFormLayout *>();
        QVERIFY(form);
        const int last = form->rowCount() - 1;
        // Three rows in all: two standard ones at indexes 0 and 1, then the model's own at index
        // 2. Adding a standard row changes this number.
        QCOMPARE(last, 2);
        auto *label = qobject_cast<QLabel *>(form->itemAt(last, QFormLayout::LabelRole)->widget());
        auto *field = qobject_cast<QLineEdit *>(form->itemAt(last, QFormLayout::FieldRole)->widget());
        // The casts give null when a cell holds another kind of widget, so this stops the test
        // before the pointers are used.
        QVERIFY(label && field);
        QCOMPARE(label->text(), QStringLiteral("BIOS Version"));
        QCOMPARE(field->text(), bios);
    }
};

// The class has Q_OBJECT but is defined in a .cpp file, so its moc output is included below, after
// the definition it needs.
AXW_TEST_CLASS(TestMbx390Pages)

#include "tst_mbx390pages.moc"
