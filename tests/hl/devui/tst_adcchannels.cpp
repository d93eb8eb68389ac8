/*
 * Checks how the ADC channel table shows and edits a configured device: range texts, the range
 * list, the 32-channel table with its Diff. pairs, inserted columns and the sensor resistance
 * operation. Tests put a module into the configuration directly, which adds nothing to the
 * history, then edit through the model's setData() or an operation run by the modification
 * tracker. The outcome is read back from the cells, the device's configuration, its stored form
 * and the undo texts. Starting values the table must pick up are set before it is built, or
 * followed by updateAllData().
 */
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/channels/hladcicpchannelconfigop.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/hldeviceoptarget.h"
#include "hl/edit/tableviewsettings.h"
#include "tests/common/axwtest.h"
#include "tests/hl/devui/channelstestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>

using namespace DevuiTest;

namespace {

// Column numbers of the 32-channel table, in the order mbx310Table() checks by header. The test
// with inserted columns uses plain numbers, because Range stands at 3 there and at 4 here.
enum Column { En, Channel, CustomName, Mode, Range, DataConversion };

// A range list that records what it writes.
class RecordingRanges : public HLChannelConfigRangeUI
{
public:
    // Ids in the order they were written; choosing the current range again or an unknown id must
    // add nothing.
    QList<int> written;

protected:
    void writeRange(int id) override { written << id; }
};

// An ADC row whose ranges the test hands in.
class OwnRangesRow : public HLAdcChannelConfigRangeUI
{
public:
    OwnRangesRow(HLConfigDevice *device, int index)
        : HLAdcChannelConfigRangeUI(device, index, true)
    {}

protected:
    // Writes go nowhere, so these rows can show ranges the device does not have without changing
    // its configuration.
    void adcSetChEnabled(bool) override {}
    void writeRange(int) override {}
};

// A column a per-model page would insert.
class ExtraColumn : public HLAdcChannelConfigModelParam
{
public:
    explicit ExtraColumn(const QString &name)
        : m_name(name)
    {}
    QString name() const override { return m_name; }
    // An invalid value leaves the cells empty; the test looks only at where the header lands.
    QVariant value(HLDevChannelConfigUI *, int) const override { return QVariant(); }

private:
    QString m_name;
};

// Makes one row per range list, whatever number of channels the device has. The ranges are passed
// by address and stay the caller's, so they must outlive the rows, or the model must be rebuilt
// without them first.
class OwnRangesModel : public HLAdcChannelsConfigModel
{
public:
    void build(HLConfigDevice *device, const QList<QList<HLChannelConfigRangeUI::Range *>> &lists)
    {
        beginRebuild();
        for (int i = 0; i < lists.size(); ++i) {
            auto *row = new OwnRangesRow(device, i);
            // Id 0 selects the current range: of a list with ids 0 and 1 the first is shown, and
            // an empty list leaves the row without one.
            row->applyRange(lists.at(i), 0);
            appendChannelUI(row);
        }
        endRebuild();
    }
};

QStringList headers(const QAbstractItemModel &model)
{
    QStringList list;
    for (int c = 0; c < model.columnCount(); ++c)
        list << model.headerData(c, Qt::Horizontal).toString();
    return list;
}

// An MBX310 in slot 1 of crate C1 and its 32-channel table.
struct Mbx310
{
    // Members are initialized in the order they are declared, and each step needs the one before:
    // the fixture registers the test kind and owns the document, the crate goes into it, the
    // module into the crate.
    Mbx310()
        : crate(f.devices())
        , device(crate.add("MBX310", Acq::MBX310Info("310-1"), 1))
        , adc(qobject_cast<Acq::DevAdcStdSeq32Config *>(device->devConfig()->adcConfig()))
    {}
    // Kept out of the constructor so that a test can first enable channels or store a mode, then
    // see how the table takes them up.
    void build() { model.setAdcConfig(device); }
    // Counted from 0, while the displayed names count from 1: channel(19) is "Channel 20".
    HLConfigChannelAdc *channel(int ch) const { return device->channelsOf<HLConfigChannelAdc>().at(ch); }
    QModelIndex index(int row, Column column) const { return model.index(row, column); }
    // Valid only after build(), which makes the rows.
    HLAdcStdSeq32ChannelUI *row(int i) const { return static_cast<HLAdcStdSeq32ChannelUI *>(model.channelUI(i)); }
    QString name() const { return HLDeviceOpTarget(*device).name(); }

    // Declared first, so destroyed last: the table and its tester are gone before the fixture
    // clears the history and the document goes.
    Fixture f;
    ChannelsTest::Crate crate;
    HLConfigDevice *device;
    Acq::DevAdcStdSeq32Config *adc;
    HLAdcStdSeq32ChannelsModel model;
    // Checks the model's consistency at every change it signals and reports a breach as a test
    // failure, so even tests that never mention it cover this.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// The exact cell texts, used both as expected values and as the input of setData(), which takes a
// mode by its text.
const QString single = QStringLiteral("Single-ended");
const QString diff = QStringLiteral("Diff.");

} // namespace

class TestAdcChannels : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row, so the language a rangeTexts() row chose does
    // not reach tests that compare English texts.
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    // Range texts: symmetric, from zero, signed, alternating, in the chosen language's number format.
    void rangeTexts_data()
    {
        QTest::addColumn<double>("maxVal");
        QTest::addColumn<double>("minVal");
        QTest::addColumn<bool>("ac");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("symmetric") << 10.0 << -10.0 << false << "" << "± 10";
        QTest::newRow("from zero") << 10.0 << 0.0 << false << "" << "0…10";
        // The upper bound gets a plus only when the lower one is negative; compare 2…5 below.
        QTest::newRow("signed") << 5.0 << -1.0 << false << "" << "-1…+5";
        QTest::newRow("positive") << 5.0 << 2.0 << false << "" << "2…5";
        // Zero to zero is both symmetric and from zero; the symmetric form wins, so the text is
        // not "0…0".
        QTest::newRow("both zero") << 0.0 << 0.0 << false << "" << "± 0";
        // 0.1 + 0.2 gives 0.30000000000000004 in binary, so an exact comparison with 0.3 would
        // miss the symmetry and show a signed range.
        QTest::newRow("symmetric but for rounding") << 0.1 + 0.2 << -0.3 << false << "" << "± 0.3";
        // An alternating range is made from its upper value alone; the minimum in this row is not
        // used.
        QTest::newRow("alternating") << 5.0 << 0.0 << true << "" << "~ 5";
        QTest::newRow("decimal comma") << 2.5 << -2.5 << false << "ru" << "± 2,5";
        QTest::newRow("signed, decimal comma") << 0.5 << -1.25 << false << "ru" << "-1,25…+0,5";
    }
    void rangeTexts()
    {
        QFETCH(double, maxVal);
        QFETCH(double, minVal);
        QFETCH(bool, ac);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QTranslationSwitch::instance()->setLanguage(language);
        // The symbol is appended to the expected text as well, so these rows check the numbers and
        // the spacing, not how the unit is written.
        const Acq::Unit &volt = Acq::Units::Voltage::V();
        if (ac) {
            QCOMPARE(HLChannelConfigRangeUI::RangeAC(0, maxVal, volt).displayName(), text + " " + volt.symbol());
        } else {
            QCOMPARE(HLChannelConfigRangeUI::RangeDC(0, maxVal, minVal, volt).displayName(), text + " " + volt.symbol());
            QCOMPARE(HLChannelConfigRangeUI::valuesRangeText(maxVal, minVal), text);
        }
    }

    // The current range follows the id, else the first; choosing writes only a different range of the list.
    void rangeList()
    {
        // Ids 3 and 5 differ from the positions 0 and 1, so code that confuses an id with an index
        // fails here.
        HLChannelConfigRangeUI::RangeDC a(3, 1, -1, Acq::Units::Voltage::V());
        HLChannelConfigRangeUI::RangeDC b(5, 2, -2, Acq::Units::Voltage::V());
        RecordingRanges ranges;
        QCOMPARE(ranges.currentRange(), nullptr);
        ranges.setRanges({&a, &b}, 5, false);
        QCOMPARE(ranges.currentRange(), &b);
        // No range has id 9, so the first one becomes current; this alone writes nothing.
        ranges.setRanges({&a, &b}, 9, false);
        QCOMPARE(ranges.currentRange(), &a);
        // Range 3 is already current: the call succeeds without a write, while the unknown id 4 is
        // refused.
        QVERIFY(ranges.setRange(3));
        QVERIFY(!ranges.setRange(4));
        QCOMPARE(ranges.currentRange(), &a);
        QVERIFY(ranges.written.isEmpty());
        QVERIFY(ranges.setRange(5));
        QCOMPARE(ranges.written, QList<int>{5});
        QCOMPARE(ranges.currentRange(), &b);
        ranges.setRanges({}, 5, true);
        QCOMPARE(ranges.currentRange(), nullptr);
        // Id 7 is missing, so the given fallback comes back; it is the second range, which tells
        // it apart from falling back to the first.
        QCOMPARE(HLChannelConfigRangeUI::rangeById({&a, &b}, 7, &b), &b);
    }

    // The 32-channel table: its columns, rows and what the Mode, Range and Data conversion cells offer.
    void mbx310Table()
    {
        Mbx310 t;
        t.build();
        QCOMPARE(headers(t.model),
                 (QStringList{"En", "Channel", "Custom name", "Mode", "Range", "Data conversion"}));
        QList<int> widths;
        for (int c = 0; c < t.model.columnCount(); ++c)
            widths << t.model.columnDefaultWidth(c);
        QCOMPARE(widths, (QList<int>{40, 120, 200, 130, 110, 330}));
        QCOMPARE(t.model.rowCount(), 32);
        QCOMPARE(t.index(19, Channel).data().toString(), QStringLiteral("Channel 20"));
        // The user role carries the choices of a cell. Channel 3 can pair with channel 19, sixteen
        // further on, and so offers Diff.; channel 19 is itself a second input and does not.
        QCOMPARE(t.index(3, Mode).data(Qt::UserRole).toStringList(), (QStringList{single, diff, "Zero"}));
        QCOMPARE(t.index(19, Mode).data(Qt::UserRole).toStringList(), (QStringList{single, "Zero"}));
        QCOMPARE(t.index(3, Mode).data().toString(), single);
        const QStringList ranges = t.index(0, Range).data(Qt::UserRole).toStringList();
        QVERIFY(ranges.size() >= 2);
        // The stored range number doubles as the position in the offered list.
        QCOMPARE(t.index(0, Range).data().toString(), ranges.at(t.adc->adcChRangeNum(0)));
        QVERIFY(t.index(0, Range).flags() & Qt::ItemIsEditable);

        const QString chain = t.channel(0)->converterChain()->displayName();
        QCOMPARE(t.index(0, DataConversion).data().toString(), chain);
        // The tooltip puts each part of the chain on its own line. The copy is needed because
        // replace() changes the string it is called on.
        QCOMPARE(t.index(0, DataConversion).data(Qt::ToolTipRole).toString(),
                 QString(chain).replace("; ", "\n"));
        QVERIFY(t.index(0, DataConversion).flags() & Qt::ItemIsEditable);
    }

    // Diff. on an enabled channel 3 disables channel 19 and makes its row read-only; one undo gives back the
    // device's stored form byte for byte, and the refreshed table shows row 19 available again.
    void diffTakesSecondInput()
    {
        Mbx310 t;
        // Set on the configuration directly, so the history stays empty and the later edit must be
        // its only entry.
        t.adc->adcSetChEnabled(3, true);
        t.adc->adcSetChEnabled(19, true);
        t.build();
        const QByteArray before = ChannelsTest::storedBytes(t.device);
        QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);

        QVERIFY(t.model.setData(t.index(3, Mode), diff, Qt::EditRole));
        QCOMPARE(t.adc->adcChMode(3), Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        QVERIFY(!t.channel(19)->isEnabled());
        QVERIFY(!t.row(19)->canEnable());
        for (Column c : {En, CustomName, Mode, Range}) {
            QVERIFY(!(t.index(19, c).flags() & Qt::ItemIsEditable));
            QCOMPARE(t.index(19, c).data(Qt::BackgroundRole), QVariant(TableViewSettings::disabledWindowBrush()));
        }
        QCOMPARE(t.index(19, Channel).data(Qt::BackgroundRole), QVariant(TableViewSettings::disabledWindowBrush()));
        // The edit was made in row 3, but a view repaints row 19 only if the model signals that
        // row too.
        QVERIFY(std::any_of(changed.cbegin(), changed.cend(),
                            [](const QList<QVariant> &args) { return args.at(0).toModelIndex().row() == 19; }));
        // The mode change and the disabling of channel 19 form one step, so a single undo reverts
        // both.
        QCOMPARE(t.f.tracker()->historySize(), 1);
        QCOMPARE(t.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel 'Channel 4' mode from 'Single-ended' to 'Diff.'")
                     .arg(t.name()));

        QVERIFY(t.f.tracker()->undo());
        QCOMPARE(ChannelsTest::storedBytes(t.device), before);
        // Undo was run on the tracker, not through the table, so the rows are refreshed before
        // they are read.
        t.model.updateAllData();
        QVERIFY(t.row(19)->canEnable());
        QCOMPARE(t.index(3, Mode).data().toString(), single);
        QCOMPARE(t.index(19, En).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // Channels 16 to 31 refuse Diff., by text and by id, and nothing changes.
    void noDiffOnSecondInputs()
    {
        Mbx310 t;
        t.build();
        const QByteArray before = ChannelsTest::storedBytes(t.device);
        QVERIFY(!t.model.setData(t.index(19, Mode), diff, Qt::EditRole));
        QVERIFY(!t.row(19)->setMode(Acq::DevAdcStdSeq32Config::AdcChModeDiff));
        // Runs the operation without the row's own check. It counts as executed, yet since it
        // changes nothing it leaves no history entry.
        QVERIFY(t.f.tracker()->execute(
            new HLAdcStdSeq32ChannelOpSetMode(t.row(19), Acq::DevAdcStdSeq32Config::AdcChModeDiff)));
        QCOMPARE(t.f.tracker()->historySize(), 0);
        QCOMPARE(ChannelsTest::storedBytes(t.device), before);
        // Zero is accepted on the same row, so the refusal concerns Diff. and not the mode cell as
        // a whole.
        QVERIFY(t.model.setData(t.index(19, Mode), "Zero", Qt::EditRole));
        QCOMPARE(t.adc->adcChMode(19), Acq::DevAdcStdSeq32Config::AdcChModeZero);
    }

    // Back to Single-ended the second input may be enabled again, but it stays disabled.
    void singleFreesSecondInput()
    {
        Mbx310 t;
        t.adc->adcSetChEnabled(3, true);
        t.adc->adcSetChEnabled(19, true);
        t.build();
        QVERIFY(t.model.setData(t.index(3, Mode), diff, Qt::EditRole));
        // Created after the switch to Diff., so it counts only the signal of the switch back.
        QSignalSpy availability(t.row(19), &HLDevChannelConfigUI::availabilityChanged);
        QVERIFY(t.model.setData(t.index(3, Mode), single, Qt::EditRole));
        QCOMPARE(availability.count(), 1);
        QVERIFY(t.row(19)->canEnable());
        QVERIFY(!t.channel(19)->isEnabled());
        QVERIFY(t.index(19, En).flags() & Qt::ItemIsEditable);
        QCOMPARE(t.f.tracker()->historySize(), 2);
    }

    // A stored Diff. on channel 5 with channel 21 enabled shows row 21 ticked but read-only; building the table
    // changes nothing.
    void storedDiffKeepsSecondEnabled()
    {
        Mbx310 t;
        t.adc->adcSetChEnabled(5, true);
        t.adc->adcSetChMode(5, Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        // Enabled after its partner went to Diff.: the configuration itself allows this state, and
        // the table has to show it as it is.
        t.adc->adcSetChEnabled(21, true);
        const QByteArray before = ChannelsTest::storedBytes(t.device);
        t.build();
        QCOMPARE(t.index(21, En).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!(t.index(21, En).flags() & Qt::ItemIsEditable));
        QCOMPARE(t.index(21, En).data(Qt::BackgroundRole), QVariant(TableViewSettings::disabledWindowBrush()));
        QVERIFY(t.channel(21)->isEnabled());
        QCOMPARE(ChannelsTest::storedBytes(t.device), before);
        QCOMPARE(t.f.tracker()->historySize(), 0);
    }

    // A range chosen in the Range column is one operation; the current range again, or a text not in the list,
    // is none; a range number the list does not have shows the first range.
    void rangeColumn()
    {
        Mbx310 t;
        t.build();
        const QStringList ranges = t.index(0, Range).data(Qt::UserRole).toStringList();
        const int current = t.adc->adcChRangeNum(0);
        // Picks a neighbour of the current range; mbx310Table() checks that the list has at least
        // two.
        const int other = current == 0 ? 1 : 0;
        // Choosing the current range again reports success, an unknown text reports failure;
        // neither reaches the history.
        QVERIFY(t.model.setData(t.index(0, Range), ranges.at(current), Qt::EditRole));
        QVERIFY(!t.model.setData(t.index(0, Range), "± 1000 kV", Qt::EditRole));
        QCOMPARE(t.f.tracker()->historySize(), 0);

        QVERIFY(t.model.setData(t.index(0, Range), ranges.at(other), Qt::EditRole));
        QCOMPARE(t.adc->adcChRangeNum(0), other);
        QCOMPARE(t.index(0, Range).data().toString(), ranges.at(other));
        QCOMPARE(t.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel 'Channel 1' range").arg(t.name()));
        QVERIFY(t.f.tracker()->undo());
        QCOMPARE(t.adc->adcChRangeNum(0), current);

        // The configuration takes the number 99 as given; the fallback to the first range is a
        // matter of display.
        t.adc->adcSetChRangeNum(1, 99);
        t.model.updateAllData();
        QCOMPARE(t.index(1, Range).data().toString(), ranges.first());
    }

    // Columns a derived model inserts come in order in front of "Data conversion"; a single range shows but is
    // not editable, an empty list shows an empty read-only cell.
    void insertedColumnsAndShortLists()
    {
        Fixture f;
        ChannelsTest::Crate crate(f.devices());
        HLConfigDevice *device = crate.add("MBX310", Acq::MBX310Info("310-1"), 1);
        OwnRangesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The return value is the new column's position: 3 follows En, Channel and Custom name,
        // and the next insertion gets 4, pushing "Data conversion" to 5.
        QCOMPARE(model.insertParam(new HLDevChannelConfigParamRange), 3);
        QCOMPARE(model.insertParam(new ExtraColumn("Extra")), 4);
        QCOMPARE(headers(model), (QStringList{"En", "Channel", "Custom name", "Range", "Extra", "Data conversion"}));

        HLChannelConfigRangeUI::RangeDC one(0, 10, -10, Acq::Units::Voltage::V());
        HLChannelConfigRangeUI::RangeAC two(1, 5, Acq::Units::Voltage::V());
        // One range, none and two: only the last row leaves a choice, so only its cell is
        // editable.
        model.build(device, {{&one}, {}, {&one, &two}});
        QCOMPARE(model.index(0, 3).data().toString(), one.displayName());
        QVERIFY(!(model.index(0, 3).flags() & Qt::ItemIsEditable));
        QCOMPARE(model.index(1, 3).data().toString(), QString());
        QVERIFY(!(model.index(1, 3).flags() & Qt::ItemIsEditable));
        QVERIFY(model.index(2, 3).flags() & Qt::ItemIsEditable);
        QCOMPARE(model.index(2, 3).data(Qt::UserRole).toStringList(), (QStringList{one.displayName(), two.displayName()}));
        // The ranges were declared after the model and are destroyed before it, so the rows
        // pointing to them are dropped here.
        model.build(device, {});
    }

    // The sensor output resistance: an undoable change with its text; values equal but for rounding make none.
    void icpSensorResistance_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("kept");
        QTest::newRow("50 to 75") << 50.0 << 75.0 << true;
        // The values differ by about 1e-13, some fourteen steps of a double near 50, so they are
        // distinct numbers that must still count as equal.
        QTest::newRow("50 to 50.0000000000001") << 50.0 << 50.0000000000001 << false;
        // A tolerance relative to the values fails when one of them is zero, so small differences
        // need an absolute limit. This row and the next place it between 1e-13 and 1e-9.
        QTest::newRow("0 to 1e-13") << 0.0 << 1e-13 << false;
        QTest::newRow("0 to 1e-9") << 0.0 << 1e-9 << true;
    }
    void icpSensorResistance()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, kept);
        Fixture f;
        ChannelsTest::Crate crate(f.devices());
        HLConfigDevice *device = crate.add("MBX340", Acq::MBX340Info(&Acq::MBX340TypeInfo::typeInfo2(), "340-1"), 2);
        Acq::DevAdcICPConfig *icp = device->devConfig()->adcICPConfig();
        QVERIFY(icp);
        icp->adcICPChSetSensorROut(1, from);
        HLConfigDeviceChannel *channel = device->channels(HLDeviceChannelKindId::Adc).at(1);
        // Execution succeeds in each row; whether the value really changed shows only in the
        // history size.
        QVERIFY(f.tracker()->execute(new HLAdcICPChannelConfigOpSetSensorROut(*channel, to)));
        QCOMPARE(f.tracker()->historySize(), kept ? 1 : 0);
        if (!kept)
            return;
        QCOMPARE(icp->adcICPChSensorROut(1), to);
        // Numbers appear as QString::number() writes them, with up to six significant digits: the
        // last row reads "from 0 to 1e-09".
        QCOMPARE(f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel 'Channel 2' sensor output resistance from %2 to %3 %4")
                     .arg(HLDeviceOpTarget(*device).name(), QString::number(from), QString::number(to),
                          Acq::Units::Resistance::ohm().symbol()));
        QVERIFY(f.tracker()->undo());
        QCOMPARE(icp->adcICPChSensorROut(1), from);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
AXW_TEST_CLASS(TestAdcChannels)
#include "tst_adcchannels.moc"
