/*
 * Drives the Data conversion column of an MBX310 channel table the way a user would, from the cell
 * through the delegate's dialog to the undo history. The cases build an Mbx310, which joins a
 * module, its channel model and a shown view, then change converter chains directly, through the
 * dialog or through HLAdcChConfigOpDataConvChain operations run by the tracker. Results are read
 * back from the cell, the chain, the history size and the stored bytes of the device, so a change
 * outside the chain is noticed too. Changes made directly on the configuration add no history
 * entry, which the cases use to prepare a state or to disturb it between two operations.
 */
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/conv/hladdnewdataconverterdialog.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/devui/channels/hladcchconfigopdataconvchain.h"
#include "hl/devui/channels/hladcdataconverterconfigdelegate.h"
#include "hl/devui/channels/hladcdataconverterconfigdialog.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceoptarget.h"
#include "hl/edit/hluistatesettings.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestconvsubop.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/devui/channelstestfixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace DevuiTest;

namespace {

using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// Zero-based position in that list, so En is 0 and Data conversion is 5. Both the cell index and
// the delegate lookup use it, so a column inserted before it has to be counted here.
const int dataConversion = 5; // En, Channel, Custom name, Mode, Range, Data conversion

// Looks a converter type up by its id, such as "linear"; the result goes straight into chain
// insertions and add operations.
const HLDataConverterPlugin *kind(const QString &id)
{
    return HLDataConverterPlugin::findPlugin(id);
}

// MBX310 modules in crate C1 (the first in slot 1), the first one's 32-channel table in a view.
struct Mbx310
{
    // The crate is built on the fixture's devices and the module is added through the crate, so
    // this relies on f, crate and device being declared in that order.
    explicit Mbx310(bool editable = true)
        : crate(f.devices())
        , device(crate.add("MBX310", Acq::MBX310Info("310-1"), 1))
    {
        // Drops the dialog state kept in the settings, which outlives a single case; otherwise a
        // size saved by one case would break the 800 by 600 checks of another.
        HLUiStateWidgetSettings("HLAdcDataConverterConfigDialog").settings()->remove(QString());
        model.setAdcConfig(device);
        view.setChannelsModel(&model, editable, 0);
        // The view needs a real size and has to be shown, because doubleClick() aims at the cell's
        // on-screen rectangle.
        view.resize(1000, 500);
        view.show();
    }

    HLConfigChannelAdc *channel(int ch, HLConfigDevice *of = nullptr) const
    {
        // Without a device given, the first module is meant. The index is zero-based and must be
        // in range: channel(6) is the one displayed as 'Channel 7'.
        return (of ? of : device)->channelsOf<HLConfigChannelAdc>().at(ch);
    }
    HLConfigChannelDataConvertersChain *chain(int ch, HLConfigDevice *of = nullptr) const
    {
        return channel(ch, of)->converterChain();
    }
    Acq::DevAdcStdSeq32Config *adc() const
    {
        // The cast gives null for a configuration of another class, and the callers use the result
        // unchecked, so this fits only modules with this ADC type.
        return qobject_cast<Acq::DevAdcStdSeq32Config *>(device->devConfig()->adcConfig());
    }
    // Rows follow the channel numbers, so row 4 is the cell of channel(4).
    QModelIndex cell(int row) const { return model.index(row, dataConversion); }
    HLAdcDataConverterConfigDelegate *delegate() const
    {
        return qobject_cast<HLAdcDataConverterConfigDelegate *>(view.itemDelegateForColumn(dataConversion));
    }
    // Double-clicks the row's Data conversion cell; the dialog open afterwards, if any.
    HLAdcDataConverterConfigDialog *doubleClick(int row)
    {
        // The 32 rows need not all fit into the 500-pixel-high view; without scrolling, the centre
        // of a low row such as 19 could lie outside the viewport and the click would miss it.
        view.scrollTo(cell(row));
        // A user's double click: a click, then the second press as a double click.
        const QPoint at = view.visualRect(cell(row)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Reports whichever dialog the delegate has open, which need not belong to this row: with
        // channel 4's dialog open, a double click on row 5 still returns that one.
        return qobject_cast<HLAdcDataConverterConfigDialog *>(delegate()->openDialog());
    }
    int openDialogs() const { return view.findChildren<HLAdcDataConverterConfigDialog *>().size(); }
    QString name(HLConfigDevice *of = nullptr) const { return HLDeviceOpTarget(of ? *of : *device).name(); }

    // A change of the channel's converter at pos: its custom name; quick ones merge.
    static HLAdcChConfigOpDataConvChain *rename(HLConfigChannelAdc *channel, int pos, const QString &to)
    {
        // The channel must already have a converter at pos. The new operation is handed straight
        // to the tracker's execute() by the callers.
        HLConfigChannelDataConvertersChain *chain = channel->converterChain();
        const HLConfigChannelDataConverter &conv = *chain->converters().at(pos);
        return new HLAdcChConfigOpDataConvChain(
            *channel, HLDataConvertersChainConfigSubOpConverterParamsOp(*chain, conv, TstRenameOp(conv, to)));
    }

    // The declaration order matters: members are built from top to bottom and destroyed in
    // reverse, so the view goes before its model, and the model before the crate and the fixture
    // it reads from.
    Fixture f;
    ChannelsTest::Crate crate;
    HLConfigDevice *device;
    HLAdcStdSeq32ChannelsModel model;
    HLDevChannelsConfigView view;
};

void append(HLConfigChannelDataConvertersChain *chain, const QStringList &kinds)
{
    // Position -1 puts the converter at the end, so {"linear", "dc_exponential"} reads "1 * x; 10
    // ^ x". A failed check leaves only this helper; the calling case is marked as failed but goes
    // on.
    for (const QString &id : kinds) {
        AcqError err;
        QVERIFY(chain->insertConverter(kind(id), -1, err));
        QVERIFY(err.isSuccess());
    }
}

} // namespace

class TestAdcDataConversion : public QObject
{
    Q_OBJECT
private slots:
    // The cell shows the chain's name, its tool tip one converter per line; its edit role carries the channel.
    void cellText_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("customName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("empty") << QStringList() << QString() << QString() << QString();
        QTest::newRow("two") << QStringList{"linear", "dc_exponential"} << QString() << QString("1 * x; 10 ^ x")
                             << QString("1 * x\n10 ^ x");
        // The custom name replaces the formulas in both texts, and the tip breaks it at "; " just
        // as it breaks the generated name.
        QTest::newRow("custom name") << QStringList{"linear", "dc_exponential"} << QString("Strain; bridge")
                                     << QString("Strain; bridge") << QString("Strain\nbridge");
    }
    void cellText()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QString, customName);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        Mbx310 t;
        append(t.chain(2), kinds);
        t.chain(2)->setCustomName(customName);
        QCOMPARE(t.cell(2).data().toString(), text);
        QCOMPARE(t.cell(2).data(Qt::ToolTipRole).toString(), tip);
        const QVariant edit = t.cell(2).data(Qt::EditRole);
        QCOMPARE(edit.userType(), HLAdcDataConverterConfigDelegate::Params::metaTypeId());
        // The registered name is checked as well as the id, since a lookup by name depends on its
        // exact spelling.
        QCOMPARE(QMetaType::typeName(edit.userType()), "HLAdcDataConverterConfigDelegate::Params");
        QCOMPARE(edit.value<HLAdcDataConverterConfigDelegate::Params>().channel, t.channel(2));
        // Plain text is refused by the model; the chain is changed through operations instead.
        QVERIFY(!t.model.setData(t.cell(2), "x", Qt::EditRole));
    }

    // A double click opens the channel's dialog, editing, once at a time; Close ends it. The cell of a channel that
    // cannot be used (the second input of a differential pair) opens nothing.
    void openByDoubleClick()
    {
        Mbx310 t;
        // In differential mode channel 3 takes channel 19 (3 + 16) as its second input, so row 19
        // becomes the unusable one.
        t.adc()->adcSetChEnabled(3, true);
        t.adc()->adcSetChMode(3, Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        // The mode was set directly on the configuration, so the model has to be told to read it
        // again.
        t.model.updateAllData();
        QVERIFY(!t.model.channelUI(19)->canEnable());
        QVERIFY(!t.doubleClick(19));

        t.channel(4)->setCustomName("Probe");
        // The QPointer turns null once the dialog is destroyed, which is how the check after Close
        // tells deletion from mere hiding.
        QPointer<HLAdcDataConverterConfigDialog> dialog = t.doubleClick(4);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(),
                 QString("Conversion functions for channel '%1'").arg(t.channel(4)->displayFullName()));
        QVERIFY(dialog->windowTitle().contains("Probe"));
        QCOMPARE(dialog->chainEditor()->chain(), t.chain(4));
        QVERIFY(dialog->chainEditor()->isEditEnabled());
        QCOMPARE(dialog->buttonBox()->standardButtons(), QDialogButtonBox::Close);

        QCOMPARE(t.doubleClick(5), dialog.data());
        QCOMPARE(t.openDialogs(), 1);

        dialog->buttonBox()->button(QDialogButtonBox::Close)->click();
        // Destruction may wait for the event loop, so it is polled for rather than expected right
        // after the click.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, 60000);
        QVERIFY(!t.delegate()->openDialog());
        QVERIFY(t.doubleClick(5));
    }

    // On a read-only table the dialog still shows the chain, with editing off, and builds no operation.
    void readOnlyTable()
    {
        Mbx310 t(false);
        append(t.chain(0), {"linear"});
        // Taken after the converter was added, so the bytes compared at the end include it and
        // differ only if the dialog changed something.
        const QByteArray before = ChannelsTest::storedBytes(t.device);
        HLAdcDataConverterConfigDialog *dialog = t.doubleClick(0);
        QVERIFY(dialog);
        QVERIFY(!dialog->isEditEnabled());
        QVERIFY(!dialog->chainEditor()->isEditEnabled());
        QVERIFY(!dialog->chainEditor()->addAction()->isEnabled());
        QCOMPARE(dialog->chainEditor()->chain(), t.chain(0));

        // The executor is called directly, past the disabled controls: it must itself refuse both
        // a chain change and a change of one converter's parameters.
        QVERIFY(!dialog->executor()->exec(*t.chain(0), HLDataConvertersChainConfigSubOpAddConv(kind("units"), 0)));
        QVERIFY(!dialog->executor()->exec(*t.chain(0)->converters().at(0),
                                          TstRenameOp(*t.chain(0)->converters().at(0), "x")));
        QCOMPARE(t.f.tracker()->historySize(), 0);
        QCOMPARE(ChannelsTest::storedBytes(t.device), before);
    }


    // At its first size the range boxes of a converter's page show their labels and values whole.
    void rangeLabelsFitAtTheFirstSize()
    {
        Mbx310 t;
        append(t.chain(0), {"linear"});
        // Built without a parent, so the unique_ptr is the only owner.
        auto dialog = std::make_unique<HLAdcDataConverterConfigDialog>(nullptr, t.channel(0), true);
        QCOMPARE(dialog->size(), QSize(800, 600));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The parameter page appears only for a selected converter, and its layout settles later,
        // hence the waits before widths are measured.
        dialog->chainEditor()->convertersList()->selectRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->chainEditor()->shownParamsWidget(), 60000);
        for (const char *name : {"inRange", "outRange"}) {
            auto *range = dialog->findChild<QWidget *>(QLatin1String(name));
            QVERIFY(range);
            QTRY_VERIFY_WITH_TIMEOUT(range->isVisible(), 60000);
            const QList<QLabel *> labels = range->findChildren<QLabel *>();
            // Keeps the loop below from passing merely because no labels were found.
            QVERIFY(labels.size() >= 3);
            // A label narrower than its size hint would cut its text.
            for (QLabel *label : labels)
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            for (QAbstractSpinBox *box : range->findChildren<QAbstractSpinBox *>())
                QVERIFY2(box->width() >= box->minimumSizeHint().width(), qPrintable(box->objectName()));
        }
    }

    // 800 by 600 the first time, then the size it was closed with.
    void dialogSize()
    {
        Mbx310 t;
        auto dialog = std::make_unique<HLAdcDataConverterConfigDialog>(nullptr, t.channel(0), true);
        QCOMPARE(dialog->size(), QSize(800, 600));
        dialog->resize(900, 650);
        // Destroying the dialog must be enough to store its size; the settings are read straight
        // afterwards.
        dialog.reset();
        QCOMPARE(HLUiStateWidgetSettings("HLAdcDataConverterConfigDialog").value("DialogSize").toSize(),
                 QSize(900, 650));
        dialog = std::make_unique<HLAdcDataConverterConfigDialog>(nullptr, t.channel(0), true);
        QCOMPARE(dialog->size(), QSize(900, 650));
    }

    // A converter added in the dialog stays after Close; one undo takes it out and gives back the device's
    // configuration as it was before the addition; redo adds it again.
    void addCloseUndo()
    {
        Mbx310 t;
        const QByteArray before = ChannelsTest::storedBytes(t.device);
        HLAdcDataConverterConfigDialog *dialog = t.doubleClick(6);
        QVERIFY(dialog);
        // Set up before the trigger, because the add dialog has to be answered while trigger()
        // runs: the chain is checked as soon as it returns.
        whenModal([](QDialog *modal) {
            auto *add = qobject_cast<HLAddNewDataConverterDialog *>(modal);
            QVERIFY(add);
            QStringList offered;
            for (const HLDataConverterPlugin *plugin : add->offeredPlugins())
                offered << plugin->typeId();
            // The list's rows are taken to follow the order of offeredPlugins(), so the index of
            // "linear" there is the row to select.
            add->findChild<QListWidget *>("list")->setCurrentRow(offered.indexOf("linear"));
            add->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        dialog->chainEditor()->addAction()->trigger();
        QCOMPARE(t.chain(6)->converters().size(), 1);
        QCOMPARE(t.chain(6)->converters().at(0)->typeKey(), QString("linear"));
        QCOMPARE(t.cell(6).data().toString(), QString("1 * x"));
        dialog->buttonBox()->button(QDialogButtonBox::Close)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!t.delegate()->openDialog(), 60000);
        QCOMPARE(t.chain(6)->converters().size(), 1);
        QCOMPARE(t.f.tracker()->historySize(), 1);
        QCOMPARE(t.f.tracker()->undoAction()->text(),
                 QString("Undo: Data conversion function 'Linear Conversion' to device '%1' channel 'Channel 7' data "
                         "conversion formula addition")
                     .arg(t.name()));

        // A device setting that changed along with the chain.
        const int range = t.adc()->adcChRangeNum(6);
        // Picks a range that surely differs: 0 becomes 1, anything else becomes 0. The undo must
        // bring it back too, because it restores the whole device configuration and not just the
        // chain.
        t.adc()->adcSetChRangeNum(6, range == 0 ? 1 : 0);
        const QByteArray added = ChannelsTest::storedBytes(t.device);
        QVERIFY(t.f.tracker()->undo());
        QVERIFY(t.chain(6)->converters().isEmpty());
        QCOMPARE(t.adc()->adcChRangeNum(6), range);
        QCOMPARE(ChannelsTest::storedBytes(t.device), before);
        QVERIFY(t.f.tracker()->redo());
        QCOMPARE(t.chain(6)->converters().size(), 1);
        // Shows that the stored bytes do react to these changes, so the equality after the undo
        // means something.
        QVERIFY(added != before);
    }

    // A device or channel no longer in the configuration fails with the base's error and changes nothing; an undo
    // whose chain change fails leaves the device configuration as it is.
    void failures_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<int>("code");
        QTest::newRow("device") << "device" << -14;
        QTest::newRow("channel") << "channel" << -15;
    }
    void failures()
    {
        QFETCH(QString, gone);
        QFETCH(int, code);
        Mbx310 t;
        // Created while the device and channel can still be found; the target is then changed, so
        // the lookup fails only when the operation is executed.
        auto *op = new HLAdcChConfigOpDataConvChain(*t.channel(1),
                                                    HLDataConvertersChainConfigSubOpAddConv(kind("linear"), 0));
        AcqError err;
        // Either the device gets a reference to slot 3 instead of slot 1, or the channel gets
        // another key. The objects live on, but no longer match what the operation looks for.
        if (gone == "device")
            t.f.devices()->changeDeviceRef(t.device, TstMbx::moduleRef("C1", 3, Acq::MBX310Info("310-1")), err);
        else
            t.channel(1)->load(QJsonObject{{"ConfigKey", "another key"}}, err);
        QVERIFY(err.isSuccess());
        // Taken after the target was changed, so only what the failed operation does could make a
        // difference.
        const QByteArray before = ChannelsTest::storedBytes(t.device);

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!t.f.tracker()->execute(op));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().code(), code);
        QCOMPARE(t.f.tracker()->historySize(), 0);
        QCOMPARE(ChannelsTest::storedBytes(t.device), before);
    }
    void failedUndoKeepsDevice()
    {
        Mbx310 t;
        QVERIFY(t.f.tracker()->execute(new HLAdcChConfigOpDataConvChain(
            *t.channel(1), HLDataConvertersChainConfigSubOpAddConv(kind("linear"), 0))));
        AcqError err;
        // Removes the converter behind the tracker's back, so the undo finds nothing at position 0
        // to take out and fails.
        t.chain(1)->removeConverter(0, err);
        // Would be lost if the undo put the saved device configuration back before finding that
        // the chain change fails.
        t.adc()->adcSetChRangeNum(1, t.adc()->adcChRangeNum(1) == 0 ? 1 : 0);
        const QByteArray changed = ChannelsTest::storedBytes(t.device);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!t.f.tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(ChannelsTest::storedBytes(t.device), changed);
    }

    // Quick changes of one channel's converter are one entry whose undo goes back before the first; the same
    // changes on two devices, or on two channels of one device, stay apart.
    void merging_data()
    {
        QTest::addColumn<int>("secondDevice");
        QTest::addColumn<int>("secondChannel");
        QTest::addColumn<int>("entries");
        // The columns pick the device and channel of the second rename, the first always being
        // channel 0 of the first device; entries is the history size expected after both.
        QTest::newRow("one channel") << 0 << 0 << 1;
        QTest::newRow("two devices") << 1 << 0 << 2;
        QTest::newRow("two channels") << 0 << 1 << 2;
    }
    void merging()
    {
        QFETCH(int, secondDevice);
        QFETCH(int, secondChannel);
        QFETCH(int, entries);
        Mbx310 t;
        HLConfigDevice *other = t.crate.add("MBX310", Acq::MBX310Info("310-2"), 2);
        HLConfigDevice *devices[] = {t.device, other};
        // All four channels get a converter, so position 0 exists whichever target a row picks.
        for (HLConfigDevice *device : devices)
            for (int ch : {0, 1})
                append(t.chain(ch, device), {"linear"});
        const QByteArray before = ChannelsTest::storedBytes(t.device);

        QVERIFY(t.f.tracker()->execute(Mbx310::rename(t.channel(0), 0, "a")));
        // A change between the two renames: the merged entry must keep the state from before the
        // first one, so its undo also takes this range back.
        t.adc()->adcSetChRangeNum(0, t.adc()->adcChRangeNum(0) == 0 ? 1 : 0);
        QVERIFY(t.f.tracker()->execute(Mbx310::rename(t.channel(secondChannel, devices[secondDevice]), 0, "ab")));
        QCOMPARE(t.f.tracker()->historySize(), entries);
        if (entries == 1) {
            QCOMPARE(t.chain(0)->converters().at(0)->customName(), QString("ab"));
            QVERIFY(t.f.tracker()->undo());
            QCOMPARE(ChannelsTest::storedBytes(t.device), before);
            return;
        }
        // Kept apart, the second rename must leave the first target's name "a" alone.
        QCOMPARE(t.chain(0)->converters().at(0)->customName(), QString("a"));
        QCOMPARE(t.chain(secondChannel, devices[secondDevice])->converters().at(0)->customName(), QString("ab"));
    }
};

AXW_TEST_CLASS(TestAdcDataConversion)
#include "tst_adcdataconv.moc"
