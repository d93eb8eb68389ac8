/*
 * Qt Test cases that drive the output pages of the MBX410 and MBX420 modules and compare three
 * things after an edit: the stored configuration, what the widgets show, and the tracker's
 * history. Apart from documentDestroyedWhole, each test works on a Script, which builds two
 * modules in a temporary configuration, saves it as JSON and loads that into the fixture's
 * document. Edits made through widgets or table models become history entries, while changes made
 * straight on the configuration do not. A test therefore mixes both: direct changes to prepare a
 * state, widget changes to check the recorded path. Page pointers come from selecting a module in
 * the fixture's panel, so a module has to be selected before its page is used.
 */
#include "acq/core/acqunits.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/mbx/mbx410/acqmbx410config.h"
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "acq/mbx/mbx420/acqmbx420config.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfig.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxout/mbx410configop.h"
#include "hl/devui/mbxout/mbx410configwidget.h"
#include "hl/devui/mbxout/mbx410infowidget.h"
#include "hl/devui/mbxout/mbx420configop.h"
#include "hl/devui/mbxout/mbx420configwidget.h"
#include "hl/devui/mbxout/mbx420dacconfigwidget.h"
#include "hl/devui/mbxout/mbx420dinconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/channelstestfixture.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace MbxTest;
using ChannelsTest::boxItems;
using ChannelsTest::openSignalDialog;
using ChannelsTest::storedBytes;
using DevuiTest::history;
using Out410 = Acq::MBX410OutConfig;
using Out420 = Acq::MBX420OutConfig;
using Sync420 = Acq::MBX420SyncConfig;

namespace {

// Column positions of the DAC tables. Both modules show the same six headers, so one enum serves
// both, and the header checks in newModules tie the order to these values: En is 0, Signal is 5.
enum DacColumn { En, Channel, CustomName, Range, InitValue, Signal };
// The digital output table has no Range column, so the two last columns move one place left: the
// initial value from 4 to 3, the signal from 5 to 4.
enum DoutColumn { DoutInitValue = 3, DoutSignal = 4 };

// The list keeps the box's order, so comparing it also fixes the row numbers that tests pass to
// setCurrentIndex.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Reads the horizontal headers in column order, which lets a comparison catch a moved column as
// well as a renamed one.
QStringList headers(const QAbstractItemModel *model)
{
    QStringList names;
    for (int c = 0; c < model->columnCount(); ++c)
        names << model->headerData(c, Qt::Horizontal).toString();
    return names;
}

// The value box holds a number in the editor's current unit, so the hertz are divided by that
// unit's factor first: with a factor of 1000, 10000 Hz is entered as 10. The box still applies its
// own limits to the result.
void typeFreq(HLFreqConfigWidget *edit, double hz)
{
    edit->valueBox()->setValue(hz / edit->unitMultCoef());
}

// Keyboard focus is only given inside an active window, so tests that look at the focus widget
// need this first. The result is false if the window does not become active before the wait times
// out, and callers verify it.
bool showActive(QWidget *widget)
{
    widget->show();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

// Collects display names in the order of the plugin list. The result is compared with the dialog's
// type box item by item, so the order counts as much as the names.
QStringList signalKinds(const QString &classId)
{
    QStringList names;
    for (const HLSignalPlugin *plugin : HLSignalPlugin::plugins()) {
        if (plugin->signalTypeInfo()->classId() == classId)
            names << plugin->displayName();
    }
    return names;
}

// The pointer is borrowed from the device's own holder and must not be deleted by the caller. The
// loops over all devices test devConfig() before they come here.
Acq::DeviceConfig *configOf(HLConfigDevice *device)
{
    return device->devConfig().data();
}

// A script stored with a crate "CN16-0001" on the implied local server, an MBX410 in slot 5 and an MBX420 in slot
// 6 whose configurations tweak set, loaded into the devui fixture's document as a file is.
struct Script
{
    using Tweak = std::function<void(Acq::DeviceConfig &mbx410, Acq::DeviceConfig &mbx420)>;

    // The tweak is applied before the configuration is saved, so its changes arrive as loaded
    // state and leave the history empty. Tests can then count entries from 0.
    explicit Script(const Tweak &tweak = {})
        : Script(make(tweak))
    {}
    // A failed load only prints a warning, because a constructor has no result to verify. The
    // module pointers then stay null.
    explicit Script(const QJsonObject &stored)
    {
        AcqError err;
        f.root.load(stored, err);
        if (!err.isSuccess())
            qWarning("cannot load the script: %s", qPrintable(err.text()));
        for (HLConfigDevice *device : f.devices()->allDevices()) {
            // A device without a configuration cannot be one of the two modules, so it is passed
            // over before its configuration is cast.
            if (!device->devConfig())
                continue;
            // A module is recognised by the type of its configuration and not by name or slot.
            // With two modules of one kind the last would win; make() adds one of each.
            if (qobject_cast<Acq::MBX410Config *>(configOf(device)))
                mbx410 = device;
            if (qobject_cast<Acq::MBX420Config *>(configOf(device)))
                mbx420 = device;
        }
    }
    // The source configuration lives only inside this call and just the JSON leaves it, so the
    // loaded document shares no object with the one the tweak worked on.
    static QJsonObject make(const Tweak &tweak)
    {
        QJsonObject stored;
        HLConfig source;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&source);
        HLConfigDevice *crate = addCrate(devices, "CN16-0001");
        HLConfigDevice *a = addModule(devices, crate, 5, QStringLiteral("MBX410"));
        HLConfigDevice *b = addModule(devices, crate, 6, QStringLiteral("MBX420"));
        if (tweak)
            tweak(*configOf(a), *configOf(b));
        source.save(stored);
        return stored;
    }
    // Selecting the module makes the panel show its widget, and the cast gives null if the panel
    // shows another kind. Selecting the same module again keeps the widget: tests go on using a
    // page pointer taken before a second call.
    MBX410ConfigWidget *widget410()
    {
        f.panel.selectDevice(mbx410);
        return qobject_cast<MBX410ConfigWidget *>(f.panel.currentDeviceWidget());
    }
    MBX420ConfigWidget *widget420()
    {
        f.panel.selectDevice(mbx420);
        return qobject_cast<MBX420ConfigWidget *>(f.panel.currentDeviceWidget());
    }
    // Each call selects the module again before it returns the page. The widget is not checked for
    // null here, so the module must have been loaded.
    MBX410OutConfigPage *page410() { return widget410()->outPage(); }
    MBX420InOutConfigPage *page420() { return widget420()->inOutPage(); }
    // These accessors read the loaded document and not the widgets, so comparing against them
    // shows whether an edit reached the configuration.
    Out410 &out410() const { return *MBX410ConfigOp::outOf(*mbx410); }
    Out420 &out420() const { return *MBX420ConfigOp::outOf(*mbx420); }
    Sync420 &sync420() const { return *MBX420ConfigOp::syncOf(*mbx420); }
    // The index is zero-based and has to be in range. It only reads the document and selects
    // nothing in the panel, so a page of the other module stays current.
    HLConfigChannelDac *dac410(int i) const { return mbx410->channelsOf<HLConfigChannelDac>().at(i); }
    HLConfigChannelDigOut *dout420(int i) const { return mbx420->channelsOf<HLConfigChannelDigOut>().at(i); }

    DevuiTest::Fixture f;
    // Borrowed from the document inside the fixture, so both pointers are valid only as long as f
    // is. They stay null if loading did not produce the module.
    HLConfigDevice *mbx410 = nullptr;
    HLConfigDevice *mbx420 = nullptr;
};

// Only the flag is set. The RAM mode keeps its default, which together with the flag shows as
// "Syncronous Cycle", as signalSavedAndReopened checks.
void syncCycle410(Acq::DeviceConfig &mbx410, Acq::DeviceConfig &)
{
    static_cast<Acq::MBX410Config &>(mbx410).mbx410OutConfig()->outSetSyncModeEnabled(true);
}

// Returns the signal in the saved form that a channel's setSignal takes. The signal object itself
// is temporary and is deleted on return, so the caller holds plain data only.
QJsonObject sine(HLConfig *root, double freq)
{
    const HLSignalPlugin *plugin = HLSignalPlugin::Family::instance().find("Analog_Sinus");
    std::unique_ptr<HLConfigSignal> signal(plugin->createSignalConfig(root));
    qobject_cast<Acq::AnalogSignalSinConfig *>(signal->params())->setFreq(freq);
    return AxwTest::saved(*signal);
}

// Finds the row by the enum value stored with it, so the test does not depend on the item order.
// Enum has to be the type the items were filled with. If no item matches, the box is left as it
// was; choosing the current row again sends no change.
template <class Enum> void choose(HLComboBox *box, int value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (int(box->itemData(i).value<Enum>()) == value)
            box->setCurrentIndex(i);
    }
}

} // namespace

// Qt Test takes the private slots as test functions. A slot ending in _data fills the rows for the
// function of the same name, and that function then runs once for each row.
class TestMbxOutPages : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. Without it, a header state saved by one
    // test, as in mbx410GenMode, could hide or show columns in the next.
    void init()
    {
        clearUiState();
        for (const char *group : {"MBX410OutConfigPage", "MBX420DacConfigWidget", "MBX420DoutConfigWidget",
                                  "MBX420DinConfigWidget"}) {
            HLUiStateWidgetSettings settings(QString::fromLatin1(group));
            settings.settings()->remove(QString());
        }
    }

    // New modules show their pages, lists and tables with the configuration's defaults; opening makes no
    // operation; the information widgets come through the hooks.
    void newModules()
    {
        Script s;
        // Both modules are checked first because everything below uses the pointers, and a failed
        // load shows up here and not as a crash.
        QVERIFY(s.mbx410 && s.mbx420);
        MBX410ConfigWidget *w410 = s.widget410();
        QVERIFY(w410);
        QCOMPARE(w410->tabs()->count(), 1);
        QCOMPARE(w410->tabs()->tabText(0), QStringLiteral("Output"));
        // These two hooks return null as the MBX410 page has neither control to offer. For the
        // MBX420 the second one returns a real editor, compared further down.
        QVERIFY(!w410->adcFreqCtl());
        QVERIFY(!w410->dinSyncFreqWidget());
        MBX410OutConfigPage *page = w410->outPage();
        QCOMPARE(page->pageIds(), (QStringList{"default", "dac", "sync"}));
        // The row order matters beyond this test: mbx410GenMode and others use row 0 for
        // asynchronous, 1 for cycle and 2 for stream.
        QCOMPARE(itemTexts(page->genModeList()),
                 (QStringList{"Asyncronous", "Syncronous Cycle", "Syncronous Stream"}));
        // This order is what the DacColumn values stand on. A column added or moved in the model
        // has to be changed here and in the enum together.
        QCOMPARE(headers(page->channelsModel()),
                 (QStringList{"En", "Channel", "Custom name", "Range", "Init value", "Signal"}));
        QCOMPARE(page->channelsModel()->rowCount(), 8);
        QCOMPARE(page->genFreqEdit()->maximum(), 500000.0);
        QCOMPARE(page->genFreqEdit()->value(), s.out410().outSyncGenFreq());

        MBX420ConfigWidget *w420 = s.widget420();
        QVERIFY(w420);
        QCOMPARE(w420->tabs()->count(), 2);
        QCOMPARE(w420->tabs()->tabText(0), QStringLiteral("Output and Input"));
        // The second tab is checked only by its type. Other tests switch to it so that an undo has
        // to bring the output page back by itself.
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(w420->tabs()->widget(1)));
        MBX420InOutConfigPage *io = w420->inOutPage();
        QCOMPARE(io->pageIds(), (QStringList{"default", "dac", "dout", "din", "sync"}));
        // Compares pointers: the hook must hand out the very editor on the page and not another
        // one with the same value.
        QCOMPARE(w420->dinSyncFreqWidget(), io->dinWidget()->freqEdit());
        QCOMPARE(itemTexts(io->stdFreqList()), (QStringList{"192 kHz", "96 kHz", "48 kHz"}));
        QCOMPARE(itemTexts(io->startModeList()), (QStringList{"Internal", "Master", "Slave"}));
        QCOMPARE(itemTexts(io->slaveSrcList()), (QStringList{"DI2 rise", "DI2 fall"}));
        QCOMPARE(headers(io->dacWidget()->dacModel()),
                 (QStringList{"En", "Channel", "Custom name", "Range", "Init value", "Signal"}));
        QCOMPARE(headers(io->doutWidget()->doutModel()),
                 (QStringList{"En", "Channel", "Custom name", "Init value", "Signal"}));
        QCOMPARE(io->dacWidget()->dacModel()->rowCount(), 8);
        QCOMPARE(io->doutWidget()->doutModel()->rowCount(), 8);
        QCOMPARE(io->dinWidget()->channelsModel()->rowCount(), 2);
        QCOMPARE(io->manualFreqEdit()->maximum(), 192000.0);
        // The manual frequency starts at its maximum. mbx420Frequency relies on this when it turns
        // manual setup on and expects 192000 Hz.
        QCOMPARE(io->manualFreqEdit()->value(), 192000.0);
        // A new module is asynchronous, so the generation frequency and the start synchronisation
        // do not apply yet. The digital inputs do not need a synchronous output and stay enabled.
        QVERIFY(!io->genFreqBlock()->isEnabled());
        QVERIFY(!io->startModeList()->isEnabled());
        QVERIFY(!io->slaveSrcList()->isEnabled());
        QVERIFY(io->dinWidget()->isEnabled());

        // Filling boxes and editors can send the same change signals as a user's edit. A page that
        // took them for edits would leave an entry or a modified document here.
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QVERIFY(!s.f.tracker()->isModified());

        const Acq::MBX410Info info410(&Acq::MBX410TypeInfo::defaultTypeInfo(), "410-7", QStringLiteral("v2.3"));
        // The widget is created without a parent, so the unique_ptr is what deletes it. The second
        // create() goes through the same pointer, which frees the first widget.
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX410")), &info410));
        QVERIFY(qobject_cast<MBX410InfoWidget *>(made.get()));
        const Acq::MBX420Info info420(&Acq::MBX420TypeInfo::defaultTypeInfo(), "420-7", 12, 3);
        made.reset(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX420")), &info420));
        QVERIFY(qobject_cast<MBX420InfoWidget *>(made.get()));
    }

    // The generation mode sets the flag and the RAM mode; the table and the frequency editor follow, and back.
    void mbx410GenMode_data()
    {
        // "mode" is the row in the list and "ramMode" the value expected in the configuration.
        // They are kept as separate columns because a row number is not a RAM mode: row 0 has none
        // of its own.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ramMode");
        QTest::newRow("Syncronous Cycle") << 1 << int(Acq::DevOutSyncConfig::RamModeCycle);
        QTest::newRow("Syncronous Stream") << 2 << int(Acq::DevOutSyncConfig::RamModeStream);
    }
    void mbx410GenMode()
    {
        QFETCH(int, mode);
        QFETCH(int, ramMode);
        Script s;
        MBX410OutConfigPage *page = s.page410();
        HLDevChannelsConfigView *view = page->channelsView();
        QVERIFY(!view->isColumnHidden(InitValue));
        QVERIFY(view->isColumnHidden(Signal));
        QVERIFY(!page->genFreqEdit()->isEnabled());
        page->genModeList()->setCurrentIndex(mode);
        QVERIFY(s.out410().syncModeEnabled());
        QCOMPARE(s.out410().outSyncRamMode(), ramMode);
        QVERIFY(view->isColumnHidden(InitValue));
        QVERIFY(!view->isColumnHidden(Signal));
        QVERIFY(page->genFreqEdit()->isEnabled());
        // One choice in the list changes both the flag and the RAM mode, yet it has to be a single
        // entry, so that one undo takes both back together.
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' generation mode")
                                            .arg(HLDeviceOpTarget(*s.mbx410).name())});

        // A header state saved in this mode and restored in "Asyncronous" does not override the rule.
        s.widget410()->saveUiState();
        page->genModeList()->setCurrentIndex(0);
        QVERIFY(!s.out410().syncModeEnabled());
        // Leaving the synchronous mode clears the flag only. After row 2 and then row 0,
        // RamModeStream is still stored, though it has no effect on the page.
        QCOMPARE(s.out410().outSyncRamMode(), ramMode);
        page->restoreUiState();
        QVERIFY(!view->isColumnHidden(InitValue));
        QVERIFY(view->isColumnHidden(Signal));
        QVERIFY(!page->genFreqEdit()->isEnabled());
        // Undo comes back through the refresh.
        s.f.tracker()->undo();
        QVERIFY(view->isColumnHidden(InitValue));
        QCOMPARE(page->genModeList()->currentIndex(), mode);
    }

    // A cell that does not apply to the mode is empty, not editable and opens nothing; the signal cell's tool tip
    // is the signal's text, the initial value cell has none.
    void cellsByMode()
    {
        Script s(syncCycle410);
        AcqError err;
        // The signal is set straight on the channel, past the tracker, so it is not counted in the
        // history that is checked at the end.
        s.dac410(0)->setSignal(sine(&s.f.root, 100), err);
        QVERIFY(err.isSuccess());
        MBX410OutConfigPage *page = s.page410();
        QAbstractItemModel *model = page->channelsModel();
        const QModelIndex init = model->index(0, InitValue);
        const QModelIndex signal = model->index(0, Signal);
        const QString text = s.dac410(0)->signal()->displayText();
        QVERIFY(!text.isEmpty());
        QCOMPARE(signal.data().toString(), text);
        QCOMPARE(signal.data(Qt::ToolTipRole).toString(), text);
        QVERIFY(model->flags(signal) & Qt::ItemIsEditable);
        // The cell gives an invalid value, not an empty text or 0, so a view has nothing to show
        // or edit.
        QVERIFY(!init.data().isValid());
        QVERIFY(!(model->flags(init) & Qt::ItemIsEditable));
        // The flags alone only stop a view from opening an editor. The model also has to refuse a
        // direct setData in a mode where the cell does not apply.
        QVERIFY(!model->setData(init, 1.0, Qt::EditRole));

        page->genModeList()->setCurrentIndex(0);
        QCOMPARE(init.data(Qt::EditRole).toDouble(), 0.0);
        QVERIFY(!init.data(Qt::ToolTipRole).isValid());
        // The channel was given a signal above, but the cell depends on the mode first and is
        // empty in the asynchronous one.
        QVERIFY(!signal.data().isValid());
        QVERIFY(!(model->flags(signal) & Qt::ItemIsEditable));
        QVERIFY(!openSignalDialog(*page->channelsView(), signal));
        // The one entry is the change of mode. The refused setData and the dialog that did not
        // open add nothing.
        QCOMPARE(s.f.tracker()->historySize(), 1);
    }

    // The DAC dialog offers the analog kinds, the digital output one the discrete kinds; an unchanged accept
    // records nothing; Reset on a channel with a signal records the removal and empties the cell, on one without
    // records nothing.
    void signalDialog_data()
    {
        QTest::addColumn<bool>("digital");
        QTest::newRow("MBX410 DAC") << false;
        QTest::newRow("MBX420 digital output") << true;
    }
    void signalDialog()
    {
        QFETCH(bool, digital);
        // Both modules are put in synchronous mode, since a signal cell opens no dialog in the
        // asynchronous one. One setup then serves both data rows.
        Script s([](Acq::DeviceConfig &a, Acq::DeviceConfig &b) {
            static_cast<Acq::MBX410Config &>(a).mbx410OutConfig()->outSetSyncModeEnabled(true);
            static_cast<Acq::MBX420Config &>(b).mbx420OutConfig()->outSetSyncModeEnabled(true);
        });
        HLDevChannelsConfigView *view = digital ? s.page420()->doutWidget()->channelsView() : s.page410()->channelsView();
        // The casts bring both branches to the common base class, which the conditional operator
        // needs to find a single result type.
        HLConfigDeviceOutChannel *channel = digital ? static_cast<HLConfigDeviceOutChannel *>(s.dout420(1))
                                                    : static_cast<HLConfigDeviceOutChannel *>(s.dac410(1));
        const int column = digital ? int(DoutSignal) : int(Signal);
        const QModelIndex cell = view->model()->index(1, column);
        const QString classId =
            digital ? Acq::DiscreteSignalType::staticClassId() : Acq::AnalogSignalType::staticClassId();

        HLSignalConfigDialog *dialog = openSignalDialog(*view, cell);
        QVERIFY(dialog);
        QCOMPARE(boxItems(dialog), signalKinds(classId));
        // The comparison above takes both sides from the registered plugins and would also pass if
        // no plugin were there. The fixed counts, 3 discrete and 7 analog kinds, rule that out.
        QCOMPARE(boxItems(dialog).size(), digital ? 3 : 7);
        QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::RestoreDefaults));
        dialog->resetSignal();
        dialog->accept();
        QCOMPARE(s.f.tracker()->historySize(), 0);

        // An accepted dialog is finished with, so each step opens a new one on the same cell. It
        // has to start from the channel's present signal for the unchanged accept below to mean
        // anything.
        dialog = openSignalDialog(*view, cell);
        dialog->typeBox()->setCurrentIndex(0);
        dialog->accept();
        QVERIFY(channel->signal());
        QCOMPARE(cell.data().toString(), channel->signal()->displayText());
        QCOMPARE(s.f.tracker()->historySize(), 1);

        dialog = openSignalDialog(*view, cell);
        dialog->accept();
        QCOMPARE(s.f.tracker()->historySize(), 1);

        dialog = openSignalDialog(*view, cell);
        dialog->resetSignal();
        dialog->accept();
        QVERIFY(!channel->signal());
        QCOMPARE(cell.data().toString(), QString());
        // The count goes 0 after Reset without a signal, 1 after choosing a kind, still 1 after
        // the unchanged accept, and 2 after the removal.
        QCOMPARE(s.f.tracker()->historySize(), 2);
        const HLDeviceOpTarget target(*channel->device());
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel '%2' signal parameters")
                     .arg(target.name(), channel->displayName()));
        s.f.tracker()->undo();
        QVERIFY(channel->signal());
        QVERIFY(!cell.data().toString().isEmpty());
    }

    // An initial value outside the range is stored as the nearest limit; an equal one records nothing; undo shows
    // the page and selects the row. A digital line toggled to its own state records nothing.
    void initValues()
    {
        Script s;
        MBX420ConfigWidget *widget = s.widget420();
        MBX420InOutConfigPage *page = widget->inOutPage();
        QVERIFY(showActive(widget));
        QAbstractItemModel *dac = page->dacWidget()->dacModel();
        HLConfigChannelDac *ch = s.mbx420->channelsOf<HLConfigChannelDac>().at(2);
        // The limit is asked of the channel and not written as a number, so the test follows
        // whatever range the module starts with.
        const double maxVal = ch->dataDescr()->maxValue();
        const QModelIndex cell = dac->index(2, InitValue);
        // The model passes the channel's upper limit to editors under the role Qt::UserRole + 3,
        // and it must agree with the limit used when a value is stored.
        QCOMPARE(cell.data(Qt::UserRole + 3).toDouble(), maxVal);
        // A value out of range is still accepted, so setData returns true; it is the stored value
        // that is cut to the limit. The edit role gives the plain number, the display role four
        // decimals and the unit: a limit of 10 reads "10.0000 V".
        QVERIFY(dac->setData(cell, maxVal * 3, Qt::EditRole));
        QCOMPARE(ch->initValue(), maxVal);
        QCOMPARE(cell.data(Qt::EditRole).toDouble(), maxVal);
        QCOMPARE(cell.data().toString(), QString::number(maxVal, 'f', 4) + QStringLiteral(" V"));
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // The value lies above the limit by a factor of only 1e-13. It comes down to the value
        // already stored, so the count must stay at 1.
        dac->setData(cell, maxVal * (1 + 1e-13), Qt::EditRole);
        QCOMPARE(s.f.tracker()->historySize(), 1);

        // The output page is left on purpose: the undo then has to switch the tab as well as
        // select the row.
        widget->tabs()->setCurrentIndex(1);
        s.f.tracker()->undo();
        QCOMPARE(ch->initValue(), 0.0);
        QCOMPARE(widget->tabs()->currentWidget(), page);
        QCOMPARE(page->dacWidget()->channelsView()->currentIndex().row(), 2);

        QAbstractItemModel *dout = page->doutWidget()->doutModel();
        const QModelIndex level = dout->index(4, DoutInitValue);
        // Here an unchanged value makes setData return false, unlike the cut value above, which
        // was a real change.
        QVERIFY(!dout->setData(level, Qt::Unchecked, Qt::CheckStateRole));
        // The position is compared and not the size, because an undone entry stays in the history
        // for redo. The size would still be 1 here.
        QCOMPARE(s.f.tracker()->position(), 0);
        QVERIFY(dout->setData(level, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(s.dout420(4)->initValue());
        QCOMPARE(level.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        widget->tabs()->setCurrentIndex(1);
        s.f.tracker()->undo();
        QVERIFY(!s.dout420(4)->initValue());
        QCOMPARE(widget->tabs()->currentWidget(), page);
        QCOMPARE(page->doutWidget()->channelsView()->currentIndex().row(), 4);
    }

    // A range chosen in the table and undone shows the module's range again, so choosing it once more is a new
    // entry that reaches the module; redo shows the redone range.
    void rangeUndone_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("MBX410") << "MBX410";
        QTest::newRow("MBX420") << "MBX420";
    }
    void rangeUndone()
    {
        QFETCH(QString, model);
        Script s;
        const bool is410 = model == "MBX410";
        HLConfigDevice *device = is410 ? s.mbx410 : s.mbx420;
        QAbstractItemModel *dac = is410 ? static_cast<QAbstractItemModel *>(s.page410()->channelsModel())
                                        : s.page420()->dacWidget()->dacModel();
        // A lambda, because the number is read again after each edit, undo and redo. It is an
        // index into the list of ranges: 0 is ± 10 V and 1 is ± 1 V.
        const auto stored = [&] { return configOf(device)->outConfig()->outDacChRangeNum(0); };
        const QModelIndex cell = dac->index(0, Range);
        const QString wide = QStringLiteral("± 10 V");
        const QString narrow = QStringLiteral("± 1 V");
        // Qt::UserRole gives the choices as texts and the edit role takes one of those texts back,
        // so the strings have to match exactly, including the sign and the spaces.
        QCOMPARE(cell.data(Qt::UserRole).toStringList(), (QStringList{wide, narrow}));
        QCOMPARE(stored(), 0);
        QCOMPARE(cell.data().toString(), wide);

        QVERIFY(dac->setData(cell, narrow, Qt::EditRole));
        QCOMPARE(stored(), 1);
        QCOMPARE(cell.data().toString(), narrow);
        s.f.tracker()->undo();
        QCOMPARE(stored(), 0);
        QCOMPARE(cell.data().toString(), wide);
        s.f.tracker()->redo();
        QCOMPARE(stored(), 1);
        QCOMPARE(cell.data().toString(), narrow);
        s.f.tracker()->undo();

        // If the table still held the narrow range from before the undo, this choice would look
        // unchanged and never reach the module.
        QVERIFY(dac->setData(cell, narrow, Qt::EditRole));
        QCOMPARE(stored(), 1);
        QCOMPARE(cell.data().toString(), narrow);
        // Only one entry is expected: the new edit takes the place of the undone one, which can no
        // longer be redone.
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' channel '%2' range")
                                            .arg(HLDeviceOpTarget(*device).name(),
                                                 device->channelsOf<HLConfigChannelDac>().at(0)->displayName())});
    }

    // A frequency the module cannot make shows the achieved one after the edit and after a channel is enabled.
    void mbx410Frequency()
    {
        Script s(syncCycle410);
        MBX410OutConfigPage *page = s.page410();
        QVERIFY(page->genFreqEdit()->isEnabled());
        typeFreq(page->genFreqEdit(), 333333.3);
        // The request is stored as typed, while the module works out its own achievable value from
        // it. The editor shows the second, not the first.
        QCOMPARE(s.out410().reqFreq(), 333333.3);
        const double achieved = s.out410().outSyncGenFreq();
        // Makes sure the chosen request is one the module cannot meet. If both values were equal,
        // the next comparison could not tell which one the editor shows.
        QVERIFY(achieved != 333333.3);
        QCOMPARE(page->genFreqEdit()->value(), achieved);
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' dac generation frequency")
                                            .arg(HLDeviceOpTarget(*s.mbx410).name())});
        QAbstractItemModel *model = page->channelsModel();
        // The achievable frequency may change with the number of enabled channels, so an edit in
        // the table has to refresh the editor too.
        for (int row = 0; row < 8; ++row)
            QVERIFY(model->setData(model->index(row, En), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(page->genFreqEdit()->value(), s.out410().outSyncGenFreq());
    }

    // Toggling a check box off and on is two entries, each undone to the whole configuration before it; the same
    // mode chosen again records nothing.
    void checkBoxEntries_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("external start") << "externalStart" << "%1 device '%2' external start";
        QTest::newRow("echo") << "echo" << "%1 device '%2' echo signal";
    }
    void checkBoxEntries()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        Script s;
        MBX410OutConfigPage *page = s.page410();
        QCheckBox *check = box == "echo" ? page->echoBox() : page->externalStartBox();
        // The whole stored configuration is compared and not just the one flag, so a toggle that
        // leaves some other value changed is caught as well.
        const QByteArray before = storedBytes(s.mbx410);
        check->setChecked(true);
        const QByteArray on = storedBytes(s.mbx410);
        // Shows that the check box changes the stored bytes at all; the equalities below would
        // prove nothing otherwise.
        QVERIFY(on != before);
        check->setChecked(false);
        QCOMPARE(storedBytes(s.mbx410), before);
        const QString name = HLDeviceOpTarget(*s.mbx410).name();
        // The entries are listed oldest first. Passing both arguments to a single arg() call fills
        // %1 and %2 in one pass, so nothing inside the device name is taken for a placeholder.
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: ") + text.arg("Enable", name),
                                         QStringLiteral("Undo: ") + text.arg("Disable", name)}));
        s.f.tracker()->undo();
        QCOMPARE(storedBytes(s.mbx410), on);
        QVERIFY(check->isChecked());
        s.f.tracker()->undo();
        QCOMPARE(storedBytes(s.mbx410), before);
        QVERIFY(!check->isChecked());
        // The list is already at row 0. With both entries undone the position is 0, and an entry
        // recorded for this choice would move it to 1.
        page->genModeList()->setCurrentIndex(0);
        QCOMPARE(s.f.tracker()->position(), 0);
    }

    // "Manual setup" swaps the list for the editor; the frequency follows the manual value or the standard code;
    // a manual value above 192000 Hz cannot be typed.
    void mbx420Frequency()
    {
        Script s([](Acq::DeviceConfig &, Acq::DeviceConfig &b) {
            static_cast<Acq::MBX420Config &>(b).mbx420OutConfig()->outSetSyncModeEnabled(true);
        });
        MBX420ConfigWidget *widget = s.widget420();
        MBX420InOutConfigPage *page = widget->inOutPage();
        // isVisible() is true only when the window itself is shown, so without this call the
        // checks on which editor is visible would fail. The window need not be active here, as no
        // focus is checked.
        widget->show();
        QVERIFY(page->genFreqBlock()->isEnabled());
        QVERIFY(page->stdFreqList()->isVisible());
        QVERIFY(!page->manualFreqEdit()->isVisible());
        // Row 2 of the list "192 kHz", "96 kHz", "48 kHz".
        page->stdFreqList()->setCurrentIndex(2);
        QCOMPARE(s.out420().stdFreq(), int(Out420::StdFreq48K));
        QCOMPARE(s.out420().outSyncGenFreq(), 48000.0);
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' standard generation frequency to 48000 Hz")
                     .arg(HLDeviceOpTarget(*s.mbx420).name()));

        page->manualFreqBox()->setChecked(true);
        QVERIFY(!page->stdFreqList()->isVisible());
        QVERIFY(page->manualFreqEdit()->isVisible());
        // Manual setup puts the manual value in force in place of the standard one, so the
        // frequency jumps from 48000 to the untouched default of 192000. The standard code stays
        // stored for later.
        QCOMPARE(page->manualFreqEdit()->value(), s.out420().outSyncGenFreq());
        QCOMPARE(s.out420().outSyncGenFreq(), 192000.0);
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Enable device '%1' manual generation frequency setup")
                     .arg(HLDeviceOpTarget(*s.mbx420).name()));
        // The editor's maximum cuts 500000 before the page sees it, so the configuration never
        // gets more than 192000.
        typeFreq(page->manualFreqEdit(), 500000);
        QVERIFY(s.out420().manualFreq() <= 192000.0);
        // The manual value is stored as typed, and the editor then shows the frequency generated
        // from it, which need not be the same number.
        typeFreq(page->manualFreqEdit(), 100001);
        QCOMPARE(s.out420().manualFreq(), 100001.0);
        QCOMPARE(page->manualFreqEdit()->value(), s.out420().outSyncGenFreq());
        // With the manual flag on, the code is stored but the frequency stays the manual one.
        page->manualFreqBox()->setChecked(false);
        // The standard code chosen at the start is in force again. The hidden editor follows the
        // generated frequency too and shows 48000, not the 100001 typed before.
        QCOMPARE(s.out420().outSyncGenFreq(), 48000.0);
        QVERIFY(page->stdFreqList()->isVisible());
        QCOMPARE(page->manualFreqEdit()->value(), 48000.0);
    }

    // Stream mode enables the start mode, "Slave" the slave source; cycle mode disables the start mode but keeps
    // it; undo of "Internal" from the other tab brings the page with the focus on the start mode box.
    void mbx420StartSync()
    {
        Script s;
        MBX420ConfigWidget *widget = s.widget420();
        MBX420InOutConfigPage *page = widget->inOutPage();
        QVERIFY(showActive(widget));
        // The value 2 is the stream mode. It comes first because the start mode list is disabled
        // on a new module.
        choose<MBXOutGenMode>(page->genModeList(), 2);
        QVERIFY(page->genFreqBlock()->isEnabled());
        QVERIFY(page->startModeList()->isEnabled());
        QVERIFY(!page->slaveSrcList()->isEnabled());
        choose<Sync420::StartMode>(page->startModeList(), Sync420::StartSlave);
        QCOMPARE(s.sync420().startMode(), int(Sync420::StartSlave));
        QVERIFY(page->slaveSrcList()->isEnabled());
        choose<Sync420::SlaveSrc>(page->slaveSrcList(), Sync420::SlaveDi2Fall);
        QCOMPARE(s.sync420().slaveSrc(), int(Sync420::SlaveDi2Fall));
        // Two more changes make the last entry one from master to internal. Undoing it must give
        // master, which differs from both the default and the slave mode used before.
        choose<Sync420::StartMode>(page->startModeList(), Sync420::StartMaster);
        choose<Sync420::StartMode>(page->startModeList(), Sync420::StartInt);
        const QString name = HLDeviceOpTarget(*s.mbx420).name();
        // mid(1) leaves out the first entry, the change of generation mode, and keeps the four
        // start changes in the order they were made.
        QCOMPARE(history().mid(1), (QStringList{QStringLiteral("Undo: Change device '%1' synchronous start mode"),
                                                QStringLiteral("Undo: Change device '%1' slave synchronous start source"),
                                                QStringLiteral("Undo: Change device '%1' synchronous start mode"),
                                                QStringLiteral("Undo: Change device '%1' synchronous start mode")})
                                       .replaceInStrings(QStringLiteral("%1"), name));

        widget->tabs()->setCurrentIndex(1);
        // Moves the focus away to the other tab, so that finding it on the start mode box
        // afterwards can only be the work of the undo.
        widget->tabs()->currentWidget()->setFocus();
        s.f.tracker()->undo();
        QCOMPARE(s.sync420().startMode(), int(Sync420::StartMaster));
        QCOMPARE(widget->tabs()->currentWidget(), page);
        // The focus may arrive only after events are handled, so the comparison is repeated until
        // it holds or 60 seconds pass. The cast gives both sides the same pointer type.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(page->startModeList()), 60000);
        QVERIFY(!page->slaveSrcList()->isEnabled());

        // The value 1 is the cycle mode. It disables the start mode list without touching the
        // stored choice, so master is still there if stream is chosen again.
        choose<MBXOutGenMode>(page->genModeList(), 1);
        QVERIFY(!page->startModeList()->isEnabled());
        QCOMPARE(s.sync420().startMode(), int(Sync420::StartMaster));
    }

    // The digital inputs are disabled in cycle mode and with the echo on; their editor starts at 0.01 Hz and
    // reaches 1500000 Hz before binding and 9216000 Hz after; a frequency the module cannot use shows the one it
    // will.
    void mbx420DigitalInputs()
    {
        // A widget without a device has only its built-in limits. Binding to the MBX420 replaces
        // the maximum, so code that reads it has to do so after the binding.
        MBX420DinConfigWidget unbound;
        QCOMPARE(unbound.freqEdit()->minimum(), 0.01);
        QCOMPARE(unbound.freqEdit()->maximum(), 1500000.0);

        Script s([](Acq::DeviceConfig &, Acq::DeviceConfig &b) {
            static_cast<Acq::MBX420Config &>(b).mbx420OutConfig()->setEcho(true, 0);
        });
        MBX420InOutConfigPage *page = s.page420();
        MBX420DinConfigWidget *din = page->dinWidget();
        QCOMPARE(din->freqEdit()->minimum(), 0.01);
        QCOMPARE(din->freqEdit()->maximum(), 9216000.0);
        QVERIFY(!din->isEnabled());
        // The echo is changed straight on the configuration, which neither makes an entry nor
        // tells the page. The page is therefore asked to update itself.
        s.out420().setEcho(false, 0);
        page->uiUpdate();
        QVERIFY(din->isEnabled());
        // Goes through cycle, stream and asynchronous with the echo off, which shows that cycle is
        // the mode that disables the inputs and that leaving it enables them again.
        choose<MBXOutGenMode>(page->genModeList(), 1);
        QVERIFY(!din->isEnabled());
        choose<MBXOutGenMode>(page->genModeList(), 2);
        QVERIFY(din->isEnabled());
        choose<MBXOutGenMode>(page->genModeList(), 0);
        QVERIFY(din->isEnabled());

        typeFreq(din->freqEdit(), 1234567.7);
        // The requested and the achieved input frequency are read through this base class, which
        // the module's digital input configuration has to derive from.
        auto *cfg = qobject_cast<Acq::DevInDigSyncBaseConfig *>(configOf(s.mbx420)->inDigConfig());
        QCOMPARE(cfg->inDigReqFreq(), 1234567.7);
        QCOMPARE(din->freqEdit()->value(), cfg->inDigFreq());
        // The request must be one the module cannot meet, or the comparison above would also pass
        // if the editor just kept the typed number.
        QVERIFY(cfg->inDigFreq() != 1234567.7);

        // Undo from the other tab brings the page with the frequency editor focused.
        MBX420ConfigWidget *widget = s.widget420();
        QVERIFY(showActive(widget));
        widget->tabs()->setCurrentIndex(1);
        // Takes back the frequency edit, which is the last entry; the mode changes before it stay.
        s.f.tracker()->undo();
        QCOMPARE(widget->tabs()->currentWidget(), page);
        // The focus goes to the value box inside the editor and not to the editor widget, so the
        // box is what is compared.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(din->freqEdit()->valueBox()),
                                  60000);
    }

    // A signal chosen in the dialog on a module in "Syncronous Cycle" at 10 kHz is undone and redone, saved with the
    // script and shown again when it is opened.
    void signalSavedAndReopened()
    {
        // Both variables outlive the first script: the saved JSON and the cell's text are all that
        // passes from it to the second one.
        QJsonObject stored;
        QString text;
        {
            // The inner block destroys this script with its widgets and document before the saved
            // one is loaded, so the second can show only what was really stored.
            Script s(syncCycle410);
            MBX410OutConfigPage *page = s.page410();
            typeFreq(page->genFreqEdit(), 10000);
            const QModelIndex cell = page->channelsModel()->index(0, Signal);
            HLSignalConfigDialog *dialog = openSignalDialog(*page->channelsView(), cell);
            QVERIFY(dialog);
            // The row is found by the plugin's display name, as the position of the sine in the
            // box is not fixed by this test.
            const int sineIndex = boxItems(dialog).indexOf(
                HLSignalPlugin::Family::instance().find("Analog_Sinus")->displayName());
            QVERIFY(sineIndex >= 0);
            dialog->typeBox()->setCurrentIndex(sineIndex);
            dialog->accept();
            text = cell.data().toString();
            QCOMPARE(text, s.dac410(0)->signal()->displayText());
            // Undo and redo come before the save, so what is stored is the state the redo rebuilt
            // and not the one left by the dialog.
            s.f.tracker()->undo();
            QCOMPARE(cell.data().toString(), QString());
            QVERIFY(!s.dac410(0)->signal());
            s.f.tracker()->redo();
            QCOMPARE(cell.data().toString(), text);
            s.f.root.save(stored);
        }
        Script s(stored);
        MBX410OutConfigPage *page = s.page410();
        QCOMPARE(page->genModeList()->currentText(), QStringLiteral("Syncronous Cycle"));
        QCOMPARE(page->genFreqEdit()->value(), s.out410().outSyncGenFreq());
        // The requested frequency has to survive the save as well as the achieved one, because the
        // achieved one is worked out from it.
        QCOMPARE(s.out410().reqFreq(), 10000.0);
        QCOMPARE(page->channelsModel()->index(0, Signal).data().toString(), text);
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // The script is closed while the history holds the pages' and the tables' edits: the widgets go, then the
    // document is destroyed whole.
    void documentDestroyedWhole()
    {
        // The document is owned by the test itself and not by a Script, which lets it be destroyed
        // at a chosen moment, before the tracker.
        auto root = std::make_unique<HLConfig>();
        AcqError err;
        root->load(Script::make(syncCycle410), err);
        QVERIFY(err.isSuccess());
        HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
        tracker->setConfig(root.get());
        HLConfigDevice *mbx410 = nullptr;
        HLConfigDevice *mbx420 = nullptr;
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(root.get())->allDevices()) {
            if (device->devConfig() && qobject_cast<Acq::MBX410Config *>(configOf(device)))
                mbx410 = device;
            if (device->devConfig() && qobject_cast<Acq::MBX420Config *>(configOf(device)))
                mbx420 = device;
        }
        QVERIFY(mbx410 && mbx420);
        // The widgets are built directly, without the panel, so that the test decides when they
        // go. The last argument allows editing.
        auto w410 = std::make_unique<MBX410ConfigWidget>(nullptr, mbx410, true);
        auto w420 = std::make_unique<MBX420ConfigWidget>(nullptr, mbx420, true);
        typeFreq(w410->outPage()->genFreqEdit(), 20000);
        QAbstractItemModel *dac = w410->outPage()->channelsModel();
        HLSignalConfigDialog *dialog = openSignalDialog(*w410->outPage()->channelsView(), dac->index(1, Signal));
        QVERIFY(dialog);
        dialog->typeBox()->setCurrentIndex(0);
        dialog->accept();
        // Stream has to be chosen before the start mode, whose list is disabled in the other
        // modes.
        choose<MBXOutGenMode>(w420->inOutPage()->genModeList(), 2);
        choose<Sync420::StartMode>(w420->inOutPage()->startModeList(), Sync420::StartMaster);
        QVERIFY(w420->inOutPage()->doutWidget()->doutModel()->setData(
            w420->inOutPage()->doutWidget()->doutModel()->index(0, DoutInitValue), Qt::Checked, Qt::CheckStateRole));
        // The five entries are the frequency, the signal, the generation mode, the start mode and
        // the initial value of the digital output.
        QCOMPARE(tracker->historySize(), 5);
        // Leaves the history with both done and undone entries, so that both kinds are present
        // when the document goes.
        tracker->undo();
        // The widgets hold pointers to devices inside the document, so they are destroyed first.
        w410.reset();
        w420.reset();
        root.reset();
        // The entries are still counted though their document is gone. They must not be undone or
        // redone now; clear() drops them so that the shared tracker starts empty for the next
        // test.
        QCOMPARE(tracker->historySize(), 5);
        tracker->clear();
    }

    // An edit the tracker cannot run (its device is not in the document) is reported, and the frequency editor
    // shows the configuration's value.
    void failedEdit()
    {
        Script s(syncCycle410);
        MBX410OutConfigPage *page = s.page410();
        const double shown = page->genFreqEdit()->value();
        HLConfig other;
        // The tracker now works on an empty document, so the edit on the page names a device it
        // cannot find there. The page itself still belongs to the script's document.
        s.f.tracker()->setConfig(&other);
        // The spy has to exist before the edit, as it records only signals sent after its
        // creation.
        QSignalSpy reported(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        typeFreq(page->genFreqEdit(), 1000);
        // Set back before the first check: a failing check returns at once, and the tracker would
        // be left pointing at a local document that is about to be destroyed.
        s.f.tracker()->setConfig(&s.f.root);
        QCOMPARE(reported.count(), 1);
        const auto error = reported.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        // The message quotes the operation's own name, which is the text the history shows after
        // "Undo: ".
        QCOMPARE(error->message(), QStringLiteral("Cannot execute operation 'Change device '%1' dac generation frequency'")
                                       .arg(HLDeviceOpTarget(*s.mbx410).name()));
        // The typed 1000 must not stay in the editor, or the page would show a frequency that the
        // configuration does not have.
        QCOMPARE(page->genFreqEdit()->value(), shown);
        QCOMPARE(s.out410().outSyncGenFreq(), shown);
    }

    // With the edit flag off the editors are disabled or read-only, the tables have no edit triggers and nothing
    // makes an operation.
    void readOnly()
    {
        // With both modules synchronous, the disabled frequency controls checked below are the
        // result of the edit flag. In asynchronous mode they would be disabled anyway, as
        // newModules shows.
        Script s([](Acq::DeviceConfig &a, Acq::DeviceConfig &b) {
            static_cast<Acq::MBX410Config &>(a).mbx410OutConfig()->outSetSyncModeEnabled(true);
            static_cast<Acq::MBX420Config &>(b).mbx420OutConfig()->outSetSyncModeEnabled(true);
            static_cast<Acq::MBX420Config &>(b).mbx420OutConfig()->outSyncSetRamMode(1);
            static_cast<Acq::MBX420Config &>(b).mbx420SyncConfig()->setStartMode(Sync420::StartSlave);
        });
        MBX410ConfigWidget w410(nullptr, s.mbx410, false);
        MBX410OutConfigPage *page = w410.outPage();
        QVERIFY(!page->genModeList()->isEnabled());
        QVERIFY(!page->externalStartBox()->isEnabled());
        QVERIFY(!page->echoBox()->isEnabled());
        // Frequency editors are checked for being read-only and the lists and check boxes for
        // being disabled, since the edit flag acts on them in different ways.
        QVERIFY(page->genFreqEdit()->valueBox()->isReadOnly());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // A read-only box refuses the keyboard but still takes setValue() from code, so this
        // really tests that the page makes no operation from a changed value.
        typeFreq(page->genFreqEdit(), 1000);

        MBX420ConfigWidget w420(nullptr, s.mbx420, false);
        MBX420InOutConfigPage *io = w420.inOutPage();
        // The widgets are of different classes, so the list names QWidget pointers as its type to
        // hold them all.
        for (QWidget *w : std::initializer_list<QWidget *>{io->stdFreqList(), io->manualFreqBox(), io->genModeList(),
                                                           io->startModeList(), io->slaveSrcList()})
            QVERIFY(!w->isEnabled());
        QVERIFY(io->manualFreqEdit()->valueBox()->isReadOnly());
        QVERIFY(io->dinWidget()->freqEdit()->valueBox()->isReadOnly());
        for (HLDevChannelsConfigView *view : {io->dacWidget()->channelsView(), io->doutWidget()->channelsView(),
                                              io->dinWidget()->channelsView()})
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Disabled widgets can also be changed from code and still send their signals. The pages
        // themselves have to ignore them for the history to stay empty.
        io->genModeList()->setCurrentIndex(0);
        io->manualFreqBox()->setChecked(true);
        typeFreq(io->dinWidget()->freqEdit(), 1000);
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // A channel name in none of the three tables selects nothing.
    void selectChannel()
    {
        Script s;
        MBX420InOutConfigPage *page = s.page420();
        // The key is that of the second digital input, which belongs to the page's last table, so
        // the search must get past the DAC and digital output tables.
        const QString dinKey = s.mbx420->channels(HLDeviceChannelKindId::DigIn).at(1)->configKey();
        QVERIFY(page->selectChannel(dinKey));
        QCOMPARE(page->dinWidget()->channelsView()->currentIndex().row(), 1);
        // The key is a real one but of the other module's channel. The page has to answer false
        // and not match by position.
        QVERIFY(!page->selectChannel(s.dac410(0)->configKey()));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code is included
// right after and not built separately.
AXW_TEST_CLASS(TestMbxOutPages)
#include "tst_mbxoutpages.moc"
