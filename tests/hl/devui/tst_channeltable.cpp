/*
 * Exercises the table that shows a device's ADC channels, and the rename and enable operations
 * that its edits create. A hand-built model holds rows whose permission to enable can be
 * withdrawn, so refusals can be provoked at will. Edits go through setData() or the view's
 * gestures to the fixture's tracker, and the tests then compare the channel, the cells, the
 * history and the stored bytes. Setup calls made straight on a channel or its ADC configuration
 * bypass the tracker, which is why the expected history sizes count just the operations under
 * test.
 */
#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/delegates/checkboxitemdelegate.h"
#include "tests/common/axwtest.h"
#include "tests/hl/devui/channelstestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

using namespace DevuiTest;

namespace {

using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// A row of the test model's ADC whose permission to enable the test sets.
class TestRow : public HLAdcChannelConfigUI
{
public:
    TestRow(HLConfigDevice *device, int index)
        : HLAdcChannelConfigUI(device, index)
    {}
    bool canEnable() const override { return allowed; }

    // A plain flag: changing it emits no signal, so nothing tells the model or a view that the row
    // now behaves differently.
    bool allowed = true;

protected:
    // Writes straight into the ADC configuration under the row's own channel number and does not
    // look at allowed, so a refusal must be decided before this is called. The static_cast is
    // unchecked: the device's ADC configuration has to be a DevAdcSeqBaseConfig.
    void adcSetChEnabled(bool en) override
    {
        static_cast<Acq::DevAdcSeqBaseConfig *>(adcConfig())->adcSetChEnabled(channelNum(), en);
    }
};

// The three base columns over rows of the given channels, in the given order.
class RowsModel : public HLDevChannelsConfigModel
{
public:
    void build(HLConfigDevice *device, const QList<int> &channels)
    {
        // The appends stay between these two calls; rebuildIsOneReset() expects the whole exchange
        // of rows to be one reset. An empty list is valid and leaves a model without rows.
        beginRebuild();
        for (int ch : channels)
            appendChannelUI(new TestRow(device, ch));
        endRebuild();
    }
    // The cast holds because build() appends nothing but TestRow. The argument is a row position,
    // which equals the channel index only if the channels were given as 0, 1, 2 and so on.
    TestRow *row(int i) const { return static_cast<TestRow *>(channelUI(i)); }
};

// The test device "M1 (5)" with its eight ADC channels in a table.
struct Table
{
    Table()
    {
        device = f.addTestDevice("5");
        // Only channels 0 to 3 get rows. Channel 6 exists on the device but not in the table, and
        // selectChannel() depends on that difference.
        model.build(device, {0, 1, 2, 3});
    }
    // Takes the channel's index on the device, not a row, so it also reaches channels without a
    // row. After a build with {3, 2, 1, 0}, channel(1) is the one shown in row 2.
    HLConfigChannelAdc *channel(int ch) const { return device->channelsOf<HLConfigChannelAdc>().at(ch); }
    QModelIndex index(int row, int column) const { return model.index(row, column); }

    // Members are destroyed in reverse order: the tester, then the model, and last the fixture
    // that holds the device. Keep the fixture first, or the rows would outlive the device they
    // refer to.
    Fixture f;
    HLConfigDevice *device = nullptr;
    RowsModel model;
    // Attached before the constructor body runs, so it already watches the first build and reports
    // a breach of the item model rules as a test failure.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

// Checks the model's cells, flags and signals first and the view on top of it afterwards. Each
// test makes its own Table, so no channel state or history carries over.
class TestChannelTable : public QObject
{
    Q_OBJECT
private slots:
    // En, Channel and Custom name: headers, widths, the check box and what each cell shows.
    void baseColumns()
    {
        Table t;
        t.channel(1)->setCustomName("Probe");
        // The cast below cannot notice a missing ADC configuration, so the pointer is checked
        // first.
        QVERIFY(t.device->devConfig()->adcConfig());
        static_cast<Acq::DevAdcSeqBaseConfig *>(t.device->devConfig()->adcConfig())->adcSetChEnabled(1, true);

        QStringList headers;
        QList<int> widths;
        for (int c = 0; c < t.model.columnCount(); ++c) {
            headers << t.model.headerData(c, Qt::Horizontal).toString();
            widths << t.model.columnDefaultWidth(c);
        }
        // Comparing whole lists also fixes the number and order of the columns: a fourth column
        // would lengthen both lists and fail here.
        QCOMPARE(headers, (QStringList{"En", "Channel", "Custom name"}));
        QCOMPARE(widths, (QList<int>{40, 120, 200}));
        QObject owner;
        QVERIFY(qobject_cast<CheckBoxItemDelegate *>(t.model.columnDelegate(0, &owner)));

        QCOMPARE(t.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(t.index(1, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Yes"));
        QCOMPARE(t.index(1, 0).data(Qt::EditRole), QVariant(true));
        QCOMPARE(t.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(t.index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("No"));
        // Default names count from one, so channel index 1 reads "Channel 2".
        QCOMPARE(t.index(1, 1).data().toString(), QStringLiteral("Channel 2"));
        QCOMPARE(t.index(1, 2).data().toString(), QStringLiteral("Probe"));
        QCOMPARE(t.index(0, 2).data(Qt::EditRole).toString(), QString());

        QVERIFY(t.index(0, 0).flags() & Qt::ItemIsUserCheckable);
        QVERIFY(t.index(0, 0).flags() & Qt::ItemIsEditable);
        QVERIFY(!(t.index(0, 1).flags() & Qt::ItemIsEditable));
        QVERIFY(t.index(0, 2).flags() & Qt::ItemIsEditable);
        // A row that may be enabled supplies no brush at all, which leaves the colour to the view.
        for (int c = 0; c < 3; ++c)
            QVERIFY(!t.index(0, c).data(Qt::BackgroundRole).isValid());
    }

    // A row that cannot be enabled is read-only with the read-only background in every column, its Channel cell
    // too; an enabled channel still shows ticked, and no edit gets through.
    void readOnlyRow()
    {
        Table t;
        // Enabled on the configuration itself, past the row's permission and the tracker. This
        // gives a ticked row that refuses enabling while the history is still empty.
        static_cast<Acq::DevAdcSeqBaseConfig *>(t.device->devConfig()->adcConfig())->adcSetChEnabled(2, true);
        t.model.row(2)->allowed = false;
        const QVariant shade = QVariant(TableViewSettings::disabledWindowBrush());
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(!(t.index(2, c).flags() & Qt::ItemIsEditable), qPrintable(QString::number(c)));
            QCOMPARE(t.index(2, c).data(Qt::BackgroundRole), shade);
        }
        QCOMPARE(t.index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!t.model.setData(t.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!t.model.setData(t.index(2, 2), "Probe", Qt::EditRole));
        QVERIFY(t.channel(2)->isEnabled());
        QCOMPARE(t.f.tracker()->historySize(), 0);
    }

    // Ticking En makes one operation; its own value, or an enabling the row refuses, makes none.
    void enableColumn()
    {
        Table t;
        // Channel 0 starts disabled, so Unchecked is the value it already has and setData()
        // answers false.
        QVERIFY(!t.model.setData(t.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        t.model.row(0)->allowed = false;
        QVERIFY(!t.model.setData(t.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(t.f.tracker()->historySize(), 0);

        t.model.row(0)->allowed = true;
        QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
        QVERIFY(t.model.setData(t.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(t.channel(0)->isEnabled());
        QCOMPARE(t.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(t.f.tracker()->historySize(), 1);
        QCOMPARE(t.f.tracker()->undoAction()->text(), QStringLiteral("Undo: Enable device 'M1 (5)' channel 'Channel 1'"));
        QVERIFY(t.f.tracker()->undo());
        QVERIFY(!t.channel(0)->isEnabled());
        // The operation keeps its own text after the undo; just the prefix changes from "Undo" to
        // "Redo".
        QCOMPARE(t.f.tracker()->redoAction()->text(), QStringLiteral("Redo: Enable device 'M1 (5)' channel 'Channel 1'"));
    }

    // A row's change is reported on that row, found by identity whatever the order of the rows; a sender that is
    // no row of the model changes nothing; enabling reaches the count and frequency signals.
    void rowSignals()
    {
        Table t;
        // Reversed, channel c sits in row 3 - c. A model that took the channel index for the row
        // would report row 1 for channel 1 instead of row 2.
        t.model.build(t.device, {3, 2, 1, 0});
        QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
        QSignalSpy modified(&t.model, &HLDevChannelsConfigModel::modified);
        QSignalSpy counts(&t.model, &HLDevChannelsConfigModel::enabledChannelCountChanged);
        QSignalSpy freqs(&t.model, &HLDevChannelsConfigModel::freqParamsChanged);

        t.channel(1)->setCustomName("Probe");
        QVERIFY(!modified.isEmpty());
        QVERIFY(!changed.isEmpty());
        // Several signals are allowed, but each range must stay within row 2 and reach the last
        // column, where the custom name is.
        for (const QList<QVariant> &args : qAsConst(changed)) {
            QCOMPARE(args.at(0).toModelIndex().row(), 2);
            QCOMPARE(args.at(1).toModelIndex().row(), 2);
            QCOMPARE(args.at(1).toModelIndex().column(), 2);
        }

        changed.clear();
        QObject stranger;
        // The direct connection makes stranger the sender of the slot, and setObjectName() runs it
        // at once because both objects live in one thread.
        connect(&stranger, &QObject::objectNameChanged, &t.model, &HLDevChannelsConfigModel::onChannelParamChanged);
        stranger.setObjectName("x");
        QCOMPARE(changed.count(), 0);

        static_cast<Acq::DevAdcSeqBaseConfig *>(t.device->devConfig()->adcConfig())->adcSetChEnabled(0, true);
        // Both spies were already listening during the rename, so the rename and the enabling
        // together may give one signal of each kind.
        QCOMPARE(counts.count(), 1);
        QCOMPARE(freqs.count(), 1);

        changed.clear();
        t.model.updateAllData();
        // One signal spans the table: four rows and three columns give the corners (0, 0) and (3,
        // 2).
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), t.index(0, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), t.index(3, 2));
        // Without rows there is no valid corner index to report, so updateAllData() must stay
        // silent.
        t.model.build(t.device, {});
        changed.clear();
        t.model.updateAllData();
        QCOMPARE(changed.count(), 0);
    }

    // A rebuild is one model reset; the old rows go.
    void rebuildIsOneReset()
    {
        Table t;
        // The spies start after Table has done its own build, so they count this rebuild alone.
        QSignalSpy aboutToReset(&t.model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&t.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&t.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&t.model, &QAbstractItemModel::rowsRemoved);
        // QPointer becomes null when the row object is destroyed. No event loop runs before the
        // check, so a row released with deleteLater() would still exist and fail it.
        QPointer<HLDevChannelConfigUI> old = t.model.channelUI(0);
        t.model.build(t.device, {4, 5});
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count() + removed.count(), 0);
        QVERIFY(old.isNull());
        QCOMPARE(t.model.rowCount(), 2);
        QCOMPARE(t.index(1, 1).data().toString(), QStringLiteral("Channel 6"));
    }

    // Set up without the editable flag the view opens no editor and toggles no check box; with it the same
    // gestures edit.
    void viewEditableFlag_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("editable") << true;
        QTest::newRow("not editable") << false;
    }
    void viewEditableFlag()
    {
        QFETCH(bool, editable);
        Table t;
        HLDevChannelsConfigView view;
        view.setChannelsModel(&t.model, editable, 0);
        QCOMPARE(view.channelsModel(), &t.model);
        QVERIFY(view.verticalHeader()->isHidden());
        QVERIFY(view.horizontalHeader()->stretchLastSection());
        QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
        // With ActionsContextMenu Qt fills the menu from the widget's actions(), so another action
        // added to the view appears in the menu and changes this count.
        QCOMPARE(view.actions().size(), 1);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        view.setCurrentIndex(t.index(0, 2));
        QTest::keyClick(&view, Qt::Key_F2);
        QCOMPARE(view.findChild<QLineEdit *>() != nullptr, editable);
        // The F2 editor is dismissed before edit() asks for one in another row.
        if (editable)
            QTest::keyClick(view.findChild<QLineEdit *>(), Qt::Key_Escape);
        view.edit(t.index(1, 2));
        QCOMPARE(view.findChild<QLineEdit *>() != nullptr, editable);

        // visualRect() answers in viewport coordinates, so the click has to go to the viewport and
        // not to the view.
        const QPoint en = view.visualRect(t.index(1, 0)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, en);
        QCOMPARE(t.channel(1)->isEnabled(), editable);
        // Neither editor was given a new name, so the tick is the one operation expected in the
        // editable case.
        QCOMPARE(t.f.tracker()->historySize(), editable ? 1 : 0);
    }

    // A known channel's row is selected; an unknown key leaves the selection as it was.
    void selectChannel()
    {
        Table t;
        HLDevChannelsConfigView view;
        view.setChannelsModel(&t.model, true, 0);
        QVERIFY(view.selectChannel(t.channel(2)->configKey()));
        QCOMPARE(view.selectedRow(), 2);
        QVERIFY(!view.selectChannel("no such key"));
        // A real channel with a real key, yet it has no row here, so it is refused just like the
        // unknown key.
        QVERIFY(!view.selectChannel(t.channel(6)->configKey()));
        QCOMPARE(view.selectedRow(), 2);
    }
};

// Runs the operations through the tracker, by way of a cell or directly, and checks their texts,
// their errors and what undo finds once tables, keys or references have changed.
class TestChannelOps : public QObject
{
    Q_OBJECT
private slots:
    // Each kind of rename has its text; the typed text counts without surrounding blanks, so the same name with
    // blanks is no change; undo and redo swap the names.
    void renameTexts_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("typed");
        // An empty text marks the cases where no operation may be recorded. In "reset" the typed
        // blanks trim to nothing, which clears the old name.
        QTest::addColumn<QString>("text");
        QTest::newRow("set") << "" << " Probe " << "Set custom name 'Probe' for device 'M1 (5)' channel 'Channel 1'";
        QTest::newRow("rename") << "Probe" << "Tip"
                                << "Rename device 'M1 (5)' channel 'Channel 1' from 'Probe' to 'Tip'";
        QTest::newRow("reset") << "Probe" << "  "
                               << "Reset custom name 'Probe' for device 'M1 (5)' channel 'Channel 1'";
        QTest::newRow("same with blanks") << "Probe" << "  Probe " << "";
        QTest::newRow("empty to empty") << "" << "" << "";
    }
    void renameTexts()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        Table t;
        // Set on the channel directly, so the old name leaves no history entry.
        t.channel(0)->setCustomName(oldName);
        // True is expected even when the trimmed name equals the old one, unlike in the En column,
        // where the present value gives false. The history size tells the two outcomes apart.
        QVERIFY(t.model.setData(t.index(0, 2), typed, Qt::EditRole));
        if (text.isEmpty()) {
            QCOMPARE(t.f.tracker()->historySize(), 0);
            QCOMPARE(t.channel(0)->customName(), oldName);
            return;
        }
        QCOMPARE(t.f.tracker()->historySize(), 1);
        QCOMPARE(t.f.tracker()->undoAction()->text(), "Undo: " + text);
        QCOMPARE(t.channel(0)->customName(), typed.trimmed());
        QCOMPARE(t.index(0, 2).data().toString(), typed.trimmed());
        QVERIFY(t.f.tracker()->undo());
        QCOMPARE(t.channel(0)->customName(), oldName);
        QCOMPARE(t.index(0, 2).data().toString(), oldName);
        QVERIFY(t.f.tracker()->redo());
        QCOMPARE(t.channel(0)->customName(), typed.trimmed());
    }

    // Another channel's custom name is refused; another channel's default name is a free name.
    void renameDuplicate()
    {
        Table t;
        t.channel(1)->setCustomName("B");
        AcqError err;
        t.f.tracker()->exec(new HLDevChannelOpRename(*t.channel(0), "B"), err);
        QCOMPARE(err.code(), -9);
        QVERIFY(err.text().contains("There is another channel in configuration with specified name"));
        QCOMPARE(t.channel(0)->customName(), QString());
        QCOMPARE(t.f.tracker()->historySize(), 0);

        // "Channel 3" is what channel index 2 shows while it has no custom name; only custom names
        // compete with each other.
        QVERIFY(t.f.tracker()->execute(new HLDevChannelOpRename(*t.channel(0), "Channel 3")));
        QCOMPARE(t.channel(0)->customName(), QStringLiteral("Channel 3"));
    }

    // After the device's widget and tables were made anew, undo and redo still reach the channel by key, and its
    // row in the new table is selected.
    void undoAfterTableRebuild_data()
    {
        QTest::addColumn<bool>("fullRestore");
        QTest::newRow("rename") << false;
        QTest::newRow("enable") << true;
    }
    void undoAfterTableRebuild()
    {
        QFETCH(bool, fullRestore);
        Fixture f;
        // The hook must be in place before selectDevice() makes the device's widget. The first
        // function creates an empty model and the second fills it; with eight rows in order, row 5
        // is channel 5.
        ChannelsTest::TableWidgetHook hook(
            testKind().typeId(), []() -> HLDevChannelsConfigModel * { return new RowsModel; },
            [](HLDevChannelsConfigModel *model, HLConfigDevice *device) {
                static_cast<RowsModel *>(model)->build(device, {0, 1, 2, 3, 4, 5, 6, 7});
            });
        HLConfigDevice *device = f.addTestDevice("5");
        f.panel.selectDevice(device);
        ChannelsTest::TablePage *page = ChannelsTest::TableWidgetHook::page(f.panel.currentDeviceWidget());
        QVERIFY(page);
        HLConfigDeviceChannel *channel = device->channels(HLDeviceChannelKindId::Adc).at(5);
        const QByteArray before = ChannelsTest::storedBytes(device);
        if (fullRestore)
            QVERIFY(page->model()->setData(page->model()->index(5, 0), Qt::Checked, Qt::CheckStateRole));
        else
            QVERIFY(page->model()->setData(page->model()->index(5, 2), "Probe", Qt::EditRole));
        const QByteArray after = ChannelsTest::storedBytes(device);
        QVERIFY(after != before);

        // The page and its model go with the widgets, so the old page pointer must not be used
        // after this. It is fetched again once the undo has run.
        f.panel.dropWidgets();
        QVERIFY(f.tracker()->undo());
        QCOMPARE(ChannelsTest::storedBytes(device), before);
        page = ChannelsTest::TableWidgetHook::page(f.panel.currentDeviceWidget());
        QVERIFY(page);
        QCOMPARE(page->view()->selectedRow(), 5);
        // The new row must lead to the channel object found at the start: neither kind of undo may
        // replace the device's channel objects.
        QCOMPARE(page->model()->channelUI(5)->channel(), channel);

        f.panel.dropWidgets();
        QVERIFY(f.tracker()->redo());
        QCOMPARE(ChannelsTest::storedBytes(device), after);
        QCOMPARE(ChannelsTest::TableWidgetHook::page(f.panel.currentDeviceWidget())->view()->selectedRow(), 5);
    }

    // Undo of a channel operation whose device is gone fails with -14; when only the channel key is gone, a
    // channel operation proper fails with -15 while a full-restore one still restores its snapshot.
    void missingTarget_data()
    {
        QTest::addColumn<bool>("fullRestore");
        QTest::addColumn<bool>("deviceGone");
        // The error code expected from the undo; 0 means that it succeeds.
        QTest::addColumn<int>("code");
        QTest::newRow("rename, key gone") << false << false << -15;
        QTest::newRow("enable, key gone") << true << false << 0;
        QTest::newRow("rename, device gone") << false << true << -14;
        QTest::newRow("enable, device gone") << true << true << -14;
    }
    void missingTarget()
    {
        QFETCH(bool, fullRestore);
        QFETCH(bool, deviceGone);
        QFETCH(int, code);
        Table t;
        const QByteArray before = ChannelsTest::storedBytes(t.device);
        if (fullRestore)
            QVERIFY(t.f.tracker()->execute(new HLDevChannelOpEnable(t.model.row(3), true)));
        else
            QVERIFY(t.f.tracker()->execute(new HLDevChannelOpRename(*t.channel(3), "Probe")));
        if (deviceGone) {
            AcqError err;
            // The device object stays in the configuration but no longer answers to the reference
            // the operation remembers, so for the undo it is gone.
            t.f.devices()->changeDeviceRef(t.device, testRef("6"), err);
            QVERIFY(err.isSuccess());
        } else {
            AcqError err;
            // Gives channel 3 another key, so a search for the key it had at execution finds
            // nothing.
            t.channel(3)->load(QJsonObject{{"ConfigKey", "another key"}}, err);
            QVERIFY(err.isSuccess());
        }
        // Taken after the interference, so that a failed undo can be shown to have altered nothing
        // more.
        const QByteArray changed = ChannelsTest::storedBytes(t.device);

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QCOMPARE(t.f.tracker()->undo(), code == 0);
        if (code == 0) {
            // The full restore needs the device but not the channel: the bytes match those from
            // before both the enabling and the key change.
            QCOMPARE(ChannelsTest::storedBytes(t.device), before);
            QCOMPARE(t.f.tracker()->position(), 0);
            return;
        }
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().code(), code);
        QCOMPARE(ChannelsTest::storedBytes(t.device), changed);
        // A failed undo keeps its place in the history, so the operation still counts as done.
        QCOMPARE(t.f.tracker()->position(), 1);
    }

    // An Enable whose row refuses, or that finds the state already there, leaves the device as it was and no
    // history entry, and keeps the redo history.
    void fullRestoreWithoutChange()
    {
        Table t;
        // A rename done and undone leaves one entry at position 0 and a redo that could be lost.
        QVERIFY(t.f.tracker()->execute(new HLDevChannelOpRename(*t.channel(0), "Probe")));
        QVERIFY(t.f.tracker()->undo());
        t.model.row(2)->allowed = false;
        // Both calls succeed without being recorded: row 2 refuses, and channel 1 is already
        // disabled. A recorded entry would move the position to 1 and discard the rename's redo.
        QVERIFY(t.f.tracker()->execute(new HLDevChannelOpEnable(t.model.row(2), true)));
        QVERIFY(t.f.tracker()->execute(new HLDevChannelOpEnable(t.model.row(1), false)));
        QCOMPARE(t.f.tracker()->historySize(), 1);
        QCOMPARE(t.f.tracker()->position(), 0);
        QVERIFY(t.f.tracker()->redoAction()->isEnabled());
    }
};

// Classes with Q_OBJECT that are defined in a .cpp need their moc output included at the end,
// after the definitions it refers to.
AXW_TEST_CLASS(TestChannelTable)
AXW_TEST_CLASS(TestChannelOps)
#include "tst_channeltable.moc"
