/*
 * Drives the ADC configuration pages of the MBX310, MBX320 and MBX370 modules through their
 * widgets and checks what reaches the device configuration. A typical test builds a Module, has
 * the fixture's panel show the module's widget, and edits through the page's lists, boxes or
 * channels model. The outcome is read from the ADC configuration, from the operation tracker
 * (history, position, modified flag) and from the stored bytes taken before and after. Values set
 * directly on the ADC configuration add no undo entry, so tests use that to prepare a starting
 * state. Rows and channels count from zero in the code but from one in the comments.
 */
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/mbx/acqmbxmcucodeinfo.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "acq/mbx/mbx370/acqmbx370typeinfo.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/devui/mbxadc/mbx310configwidget.h"
#include "hl/devui/mbxadc/mbx320configwidget.h"
#include "hl/devui/mbxadc/mbx370configwidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"
#include "tests/hl/devui/pagetesthelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

using namespace MbxTest;
using namespace PageTest;
using DevuiTest::history;
using Adc310 = Acq::MBX310AdcConfig;
using Adc320 = Acq::MBX320AdcConfig;
using Adc370 = Acq::MBX370AdcConfig;

namespace {

// The values are column numbers for model->index(row, column), so their order has to match the
// header texts that the layout() tests compare.
enum Column { En, Channel, CustomName, Mode, Range, DataConversion };

// A crate "CN16-0001" on the implied local server with a module of the model in slot 1, in the devui fixture.
struct Module
{
    // The default model suits the MBX310 tests; the other classes pass their own type id, and
    // primarySlotByName() takes it from its data row.
    explicit Module(const QString &typeId = QStringLiteral("MBX310"))
    {
        crate = addCrate(f.devices(), "CN16-0001");
        module = addModule(f.devices(), crate, 1, typeId);
    }
    // Selecting the device comes first because the panel's current widget follows the selection.
    // The cast gives null when the panel shows another widget class, which is why the layout()
    // tests verify the pointer before using it.
    template <class Widget> Widget *widget()
    {
        f.panel.selectDevice(module);
        return qobject_cast<Widget *>(f.panel.currentDeviceWidget());
    }
    QString name() const { return module->displayName(); }

    // The fixture is a member ahead of the two pointers because the constructor body fills them
    // from its device list. Module deletes neither device itself, and a test that removes the
    // module must not use the pointer afterwards.
    DevuiTest::Fixture f;
    HLConfigDevice *crate;
    HLConfigDevice *module;
};

Adc310 *adc310(HLConfigDevice *device)
{
    // Gives null when the device's ADC configuration belongs to another model. primarySlotByName()
    // relies on the same behaviour of adc370() to tell the two models apart.
    return qobject_cast<Adc310 *>(device->devConfig()->adcConfig());
}

Adc320 *adc320(HLConfigDevice *device)
{
    return qobject_cast<Adc320 *>(device->devConfig()->adcConfig());
}

Adc370 *adc370(HLConfigDevice *device)
{
    return qobject_cast<Adc370 *>(device->devConfig()->adcConfig());
}

// Loads a stored form into the device in which channel 1 is in Diff. (its second input, channel 17, as it was).
void loadWithDiff(HLConfigDevice *device)
{
    QJsonObject stored = AxwTest::saved(*device);
    // The mode is switched only for as long as it takes to save the JSON, so the form is produced
    // by the real save code instead of being written by hand.
    adc310(device)->adcSetChMode(0, Acq::DevAdcStdSeq32Config::AdcChModeDiff);
    stored = AxwTest::saved(*device);
    // Back to single-ended before loading, so that it is load() that brings channel 1 into Diff.
    // and the open page has a real change to react to.
    adc310(device)->adcSetChMode(0, Acq::DevAdcStdSeq32Config::AdcChModeComm);
    AcqError err;
    device->load(stored, err);
    QVERIFY(err.isSuccess());
}

} // namespace

// The MBX310 pages, the frame the other module models follow.
class TestMbx310Pages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and each data row. Without it the unit and
    // tab that viewState() saves would still be there for later tests that expect the defaults.
    void init() { clearUiState(); }
    // Called once by Qt Test, after the last test function of this class.
    void cleanupTestCase() { endTasks(); }

    // Pins down what an untouched page offers: tabs, list items in order, columns and limits.
    // Other tests choose items by index, so a changed order here changes what those indexes mean.
    void layout()
    {
        Module m;
        auto *widget = m.widget<MBX310ConfigWidget>();
        QVERIFY(widget);
        MBX310ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QCOMPARE(widget->tabs()->tabText(1), QStringLiteral("Synchromarks"));
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1)));
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc", "sync"}));
        QCOMPARE(widget->findPage("adc"), page);
        QCOMPARE(itemTexts(page->startModeList()),
                 (QStringList{"Internal", "START signal rise", "START signal fall"}));
        QCOMPARE(itemTexts(page->convModeList()), (QStringList{"Internal", "SYN signal rise", "SYN signal fall"}));
        QCOMPARE(headers(page->channelsModel()),
                 (QStringList{"En", "Channel", "Custom name", "Mode", "Range", "Data conversion"}));
        QCOMPARE(page->channelsModel()->rowCount(), 32);
        QCOMPARE(page->channelsView()->channelsModel(), page->channelsModel());
        // No separate channel frequency: no check box, the field is shown disabled.
        QVERIFY(widget->adcFreqCtl());
        // The widget must hand out the page's own frequency controller; a second one would keep a
        // unit and value apart from the fields on show.
        QCOMPARE(widget->adcFreqCtl(), page->freqBlock()->controller());
        QVERIFY(!page->freqBlock()->maxChFreqCheckBox());
        QVERIFY(!page->freqBlock()->adcChFreqWidget()->isEnabled());
        // The limit is in Hz whatever unit the box displays; 400000.0 is 400 kHz.
        QCOMPARE(page->freqBlock()->adcFreqWidget()->maximum(), 400000.0);
        QCOMPARE(page->stats()->device(), m.module);
        // Creating and showing the page must not count as an edit, or a user could undo something
        // they did not do.
        QCOMPARE(m.f.tracker()->historySize(), 0);
    }

    // A stored mode shows its item; an id the program does not know loads as internal; neither makes an operation.
    void storedModeShown_data()
    {
        // Qt Test pairs this function with storedModeShown() by name and runs that test once for
        // each row.
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("extfall") << "extfall" << "START signal fall";
        QTest::newRow("extrise") << "extrise" << "START signal rise";
        QTest::newRow("unknown id") << "bogus" << "Internal";
    }
    void storedModeShown()
    {
        QFETCH(QString, storedId);
        QFETCH(QString, shown);
        Module m;
        // The two modes get different values on purpose: the replacement below swaps each
        // "extfall" in the JSON, so the conversion mode has to be stored under another id to stay
        // untouched.
        adc310(m.module)->setStartMode(Adc310::SyncExtFall);
        adc310(m.module)->setConvMode(Adc310::SyncExtRise);
        QByteArray json = storedBytes(m.module);
        // Makes sure that there is something to replace. Otherwise the form would load unchanged
        // and a row could fail, or pass, for the wrong reason.
        QVERIFY(json.contains("\"extfall\""));
        json.replace("\"extfall\"", "\"" + storedId.toLatin1() + "\"");
        AcqError err;
        m.module->load(QJsonDocument::fromJson(json).object(), err);
        QVERIFY(err.isSuccess());
        // Taken after the load and before the page exists, so the comparison at the end shows
        // whether merely opening the page wrote anything back, also when an unknown id has fallen
        // back to internal.
        const QByteArray loaded = storedBytes(m.module);
        MBX310ConfigAdcPage *page = m.widget<MBX310ConfigWidget>()->adcPage();
        QCOMPARE(page->startModeList()->currentText(), shown);
        QCOMPARE(page->convModeList()->currentText(), QStringLiteral("SYN signal rise"));
        QCOMPARE(m.f.tracker()->historySize(), 0);
        QCOMPARE(storedBytes(m.module), loaded);
    }

    // Every choice is one entry, quick ones too; the current item again is none. Undo, done from another page,
    // brings the devices page, the device, the ADC tab and the focus on the list back; the first execution moves
    // nothing.
    void modeChoiceAndUndo()
    {
        Module m;
        auto *widget = m.widget<MBX310ConfigWidget>();
        MBX310ConfigAdcPage *page = widget->adcPage();
        // QApplication::focusWidget() reports a widget only in the active window, so the focus
        // check further down needs the widget shown and activated first.
        QVERIFY(showActive(widget));
        auto *syncPage = qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1));
        // The sync-marks tab is in front and holds the focus before the edits, so a page that came
        // forward on first execution would be noticed.
        widget->tabs()->setCurrentWidget(syncPage);
        syncPage->waitStartMark()->setFocus();

        page->convModeList()->setCurrentIndex(1);
        QCOMPARE(adc310(m.module)->convMode(), int(Adc310::SyncExtRise));
        QCOMPARE(widget->tabs()->currentWidget(), syncPage);
        page->convModeList()->setCurrentIndex(2);
        // Index 2 is already current, so this call must add nothing. Four list calls therefore
        // make three entries: two for the conversion mode and one for the start mode.
        page->convModeList()->setCurrentIndex(2);
        page->startModeList()->setCurrentIndex(1);
        QCOMPARE(adc310(m.module)->startMode(), int(Adc310::SyncExtRise));
        const QString name = m.name();
        // The two conversion mode entries stay separate although they change the same field in
        // direct succession; merging them would lose the intermediate SYN rise that the second
        // undo returns to.
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' conversion mode").arg(name),
                                         QStringLiteral("Undo: Change device '%1' conversion mode").arg(name),
                                         QStringLiteral("Undo: Change device '%1' start mode").arg(name)}));

        // The start mode was changed last, so it goes back first and the conversion mode keeps SYN
        // fall.
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(adc310(m.module)->startMode(), int(Adc310::SyncInt));
        QCOMPARE(adc310(m.module)->convMode(), int(Adc310::SyncExtFall));
        // The undo above has already brought the ADC tab forward. Tab and focus are moved away
        // again and the recorded calls cleared, so the checks below see the effect of the second
        // undo alone.
        widget->tabs()->setCurrentWidget(syncPage);
        syncPage->waitStartMark()->setFocus();
        m.f.pages.shown.clear();
        m.f.panel.selected.clear();
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(adc310(m.module)->convMode(), int(Adc310::SyncExtRise));
        QCOMPARE(adc310(m.module)->startMode(), int(Adc310::SyncInt));
        QCOMPARE(page->convModeList()->currentIndex(), 1);
        // Exactly one request to show the devices page, and one selection of this device by its
        // display name.
        QCOMPARE(m.f.pages.shown, QList<QWidget *>{&m.f.panel});
        QCOMPARE(m.f.panel.selected, QStringList{name});
        QCOMPARE(widget->tabs()->currentWidget(), page);
        QCOMPARE(QApplication::focusWidget(), page->convModeList());
        QVERIFY(m.f.tracker()->redo());
        QCOMPARE(adc310(m.module)->convMode(), int(Adc310::SyncExtFall));
        // Undo and redo move the position within the history; they neither drop nor add entries.
        QCOMPARE(m.f.tracker()->historySize(), 3);
    }

    // Channel 17 is the second input of channel 1 in Diff.: refused while channel 1 uses it, disabled when channel 1
    // takes it, and one undo gives both back.
    void diffPairing()
    {
        Module m;
        MBX310ConfigAdcPage *page = m.widget<MBX310ConfigWidget>()->adcPage();
        HLAdcStdSeq32ChannelsModel *model = page->channelsModel();
        // Index 0 is channel 1 and index 16 is channel 17: on this model the second input lies 16
        // rows below the first. Both are enabled so that the pairing has something to switch off.
        QVERIFY(model->setData(model->index(0, En), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(16, En), Qt::Checked, Qt::CheckStateRole));
        // Taken with both channels enabled and before the mode change, because this is the state
        // that a single undo has to restore.
        const QByteArray before = storedBytes(m.module);
        QVERIFY(model->setData(model->index(0, Mode), QStringLiteral("Diff."), Qt::EditRole));
        QVERIFY(!adc310(m.module)->adcChEnabled(16));
        QCOMPARE(model->index(16, En).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The refusal shows in the return value; the configuration and the history stay as they
        // were.
        QVERIFY(!model->setData(model->index(16, En), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!adc310(m.module)->adcChEnabled(16));
        // Two enables and one mode change. Switching channel 17 off belongs to the mode entry, and
        // the refused enable adds none.
        QCOMPARE(m.f.tracker()->historySize(), 3);

        QVERIFY(m.f.tracker()->undo());
        // Comparing the whole stored form also catches a field that the undo might leave changed
        // besides the ones checked below.
        QCOMPARE(storedBytes(m.module), before);
        QVERIFY(adc310(m.module)->adcChEnabled(16));
        QCOMPARE(model->index(0, Mode).data().toString(), QStringLiteral("Single-ended"));
        QCOMPARE(model->index(16, En).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // Without the edit flag nothing on the page edits, and no row writes the configuration by itself, even when
    // the configuration loaded underneath takes a second input.
    void readOnly()
    {
        Module m;
        adc310(m.module)->adcSetChEnabled(0, true);
        adc310(m.module)->adcSetChEnabled(16, true);
        // Built directly, not through the panel, because the last argument is the edit flag and
        // the test needs it off.
        MBX310ConfigWidget widget(nullptr, m.module, false);
        MBX310ConfigAdcPage *page = widget.adcPage();
        QVERIFY(!page->startModeList()->isEnabled());
        QVERIFY(!page->convModeList()->isEnabled());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!page->channelsView()->isEditable());
        QVERIFY(page->freqBlock()->adcFreqWidget()->valueBox()->isReadOnly());
        // Setting a value from code works on disabled and read-only controls too, so these two
        // calls check that the page itself does not pass changes on, beyond the user being kept
        // from making them.
        page->convModeList()->setCurrentIndex(2);
        page->freqBlock()->adcFreqWidget()->valueBox()->setValue(50);

        // Clears the modified flag, so the check at the end speaks only of the load that follows.
        m.f.tracker()->saveDone();
        loadWithDiff(m.module);
        // Channel 1 is now in Diff., yet channel 17 is still enabled in the configuration: on a
        // read-only page the row does not switch its channel off. On an editable page it does, as
        // selfDisablingMarksModified() shows.
        QVERIFY(adc310(m.module)->adcChEnabled(16));
        QCOMPARE(m.f.tracker()->historySize(), 0);
        QVERIFY(!m.f.tracker()->isModified());
        QCOMPARE(adc310(m.module)->convMode(), int(Adc310::SyncInt));
    }

    // On an editable page the row disabling itself outside an operation leaves the script modified.
    void selfDisablingMarksModified()
    {
        Module m;
        adc310(m.module)->adcSetChEnabled(0, true);
        adc310(m.module)->adcSetChEnabled(16, true);
        MBX310ConfigAdcPage *page = m.widget<MBX310ConfigWidget>()->adcPage();
        m.f.tracker()->saveDone();
        // Confirms the starting point; without it the final check could be met by a flag left over
        // from the setup.
        QVERIFY(!m.f.tracker()->isModified());
        loadWithDiff(m.module);
        QVERIFY(!adc310(m.module)->adcChEnabled(16));
        // The row is locked as well as off, so the user cannot enable channel 17 again while
        // channel 1 uses its input.
        QVERIFY(!page->channelsModel()->channelUI(16)->canEnable());
        QCOMPARE(m.f.tracker()->historySize(), 0);
        // The change came from the row and not from an operation, so there is nothing to undo. The
        // modified flag is then the only sign that the configuration differs from what was saved.
        QVERIFY(m.f.tracker()->isModified());
    }

    // An edit whose device is gone fails on undo with the device-not-found error and changes nothing; once the
    // same device is configured again the edit finds it by its reference.
    void undoAfterRemoval()
    {
        Module m;
        MBX310ConfigAdcPage *page = m.widget<MBX310ConfigWidget>()->adcPage();
        page->convModeList()->setCurrentIndex(1);
        const QString name = m.name();
        // Name and reference are copied before the removal, because m.module must not be touched
        // after it. The clone is what lets the same device be configured again further down.
        const std::unique_ptr<Acq::DeviceRef> ref(m.module->ref()->clone());
        m.f.devices()->removeDevice(m.module);
        // The spy is connected before the undo so that it catches the error that the failing undo
        // reports.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!m.f.tracker()->undo());
        QCOMPARE(shown.count(), 1);
        const auto error = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(error->error().code(), -14);
        QVERIFY(error->fullText().startsWith(
            QStringLiteral("Cannot undo operation 'Change device '%1' conversion mode'").arg(name)));
        // A failed undo keeps its place in the history: the position stays at 1, so the same entry
        // can be tried again after the device is back.
        QCOMPARE(m.f.tracker()->position(), 1);

        // The new device is a different object with an equal reference. The undo can reach it only
        // by looking the reference up, since the old pointer is gone.
        HLConfigDevice *again = add(m.f.devices(), "MBX310", ref->clone());
        QVERIFY(again);
        // Puts the new device into the mode that the edit had set. If it stayed internal, the
        // final comparison would hold even when the undo did nothing.
        adc310(again)->setConvMode(Adc310::SyncExtRise);
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(adc310(again)->convMode(), int(Adc310::SyncInt));
    }

    // Without stored view state the unit is kHz and the first tab is in front; the tab is kept by role, so the
    // sync-marks tab comes back in any crate module's widget.
    void viewState()
    {
        Module m;
        auto *widget = m.widget<MBX310ConfigWidget>();
        widget->restoreUiState();
        QCOMPARE(widget->tabs()->currentIndex(), 0);
        // The coefficient is the number of Hz in one displayed unit: 1000 stands for kHz, and the
        // 1 set below stands for Hz.
        QCOMPARE(widget->adcFreqCtl()->adcFreqWidget()->unitMultCoef(), 1000);
        widget->adcFreqCtl()->adcFreqWidget()->setUnitMultCoef(1);
        widget->tabs()->setCurrentIndex(1);
        widget->saveUiState();
        // The unit is filed under the page's class name and not under a device, which is why the
        // second MBX310 in slot 2 picks it up.
        QCOMPARE(uiState("MBX310ConfigAdcPage", "FreqUnitUnitMultCoef").toInt(), 1);

        HLConfigDevice *second = addModule(m.f.devices(), m.crate, 2);
        // A module of another model, to show that the remembered tab is not tied to the MBX310
        // widget class.
        HLConfigDevice *other = addModule(m.f.devices(), m.crate, 4, "MBX340");
        m.f.panel.selectDevice(second);
        auto *next = qobject_cast<MBX310ConfigWidget *>(m.f.panel.currentDeviceWidget());
        next->restoreUiState();
        QCOMPARE(next->tabs()->currentIndex(), 1);
        QCOMPARE(next->adcFreqCtl()->adcFreqWidget()->unitMultCoef(), 1);
        m.f.panel.selectDevice(other);
        auto *tabs = qobject_cast<HLDeviceConfigTabsWidget *>(m.f.panel.currentDeviceWidget());
        tabs->restoreUiState();
        // The check is on the class of the page and not on a tab index, because the tab is
        // remembered by its role.
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(tabs->tabs()->currentWidget()));
    }

    // The first device a new user configures: four channels, channel 2 differential at +-2.5 V, conversions on
    // the SYN rise at 100 kHz. The pages show the same after saving and loading, the module gets it when opened,
    // and undoing every edit gives back the stored form.
    void configureOnTheRig()
    {
        // Puts the simulated hardware into a fresh state before the fixture is created, since this
        // test goes on to open the module.
        HwSimTest::freshRig();
        DevuiTest::Fixture f;
        // Module is not used here because it relies on the implied local server. This test adds
        // server and crate itself, and keeps the server reference to build the same chain a second
        // time for the reloaded configuration.
        const std::unique_ptr<Acq::MBXServiceRef> server(serverRef("127.0.0.1"));
        HLConfigDevice *serverDev = add(f.devices(), "mbxd", server->clone());
        QVERIFY(serverDev);
        HLConfigDevice *crate =
            add(f.devices(), "MBXCrate", crateRef("CN16-0001", Acq::MBXCrateTypeInfo::cn16(), server.get()));
        QVERIFY(crate);
        HLConfigDevice *module = addModule(f.devices(), crate, 1);
        QVERIFY(module);
        // The state before any edit, compared with the result of undoing the whole history at the
        // end.
        const QByteArray initial = storedBytes(module);
        f.panel.selectDevice(module);
        auto *widget = qobject_cast<MBX310ConfigWidget *>(f.panel.currentDeviceWidget());
        MBX310ConfigAdcPage *page = widget->adcPage();
        HLAdcStdSeq32ChannelsModel *model = page->channelsModel();
        for (int row = 0; row < 4; ++row)
            QVERIFY(model->setData(model->index(row, En), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(1, Mode), QStringLiteral("Diff."), Qt::EditRole));
        // The model accepts a range by its displayed name, so the name is read from the second
        // range in the list instead of being written into the test. It is used again to check the
        // reloaded page.
        const QString range = model->channelUI(1)->rangeUI()->ranges().at(1)->displayName();
        QVERIFY(model->setData(model->index(1, Range), range, Qt::EditRole));
        page->convModeList()->setCurrentIndex(1);
        // Brings the frequency field to its default unit, kHz. The next line enters 100, which has
        // to mean 100 kHz for the following checks to hold.
        widget->restoreUiState();
        page->freqBlock()->adcFreqWidget()->valueBox()->setValue(100);
        // The box holds 100 in kHz and the configuration 100000 in Hz. The four enabled channels
        // share that rate, so each is sampled at 100000 / 4 = 25000 Hz, which gives the step of
        // 1/25000 s compared next.
        QCOMPARE(adc310(module)->adcReqFreq(), 100000.0);
        // The channels' sample step follows at once (the page's receive speed reads the same settings).
        QCOMPARE(module->channelsOf<HLConfigChannelAdc>().at(0)->dataDescr()->dx(), 1.0 / 25000);
        // Four enables, one mode, one range, one conversion mode and one frequency: 4 + 1 + 1 + 1
        // + 1 = 8 entries.
        QCOMPARE(f.tracker()->historySize(), 8);

        // Saved and loaded into a new configuration, a new widget shows the same.
        const QJsonObject saved = AxwTest::saved(*module);
        // A separate configuration tree, so nothing the edited module holds in memory can leak
        // into what the second widget shows.
        HLConfig reloaded;
        AcqError err;
        HLConfigDevicesCtl::fromRoot(&reloaded)->addDevice(kind("mbxd"), server->clone(), err);
        HLConfigDevice *crate2 = add(HLConfigDevicesCtl::fromRoot(&reloaded), "MBXCrate",
                                     crateRef("CN16-0001", Acq::MBXCrateTypeInfo::cn16(), server.get()));
        HLConfigDevice *module2 = addModule(HLConfigDevicesCtl::fromRoot(&reloaded), crate2, 1);
        // The saved JSON covers the module alone, so server, crate and slot had to be recreated
        // before it could be loaded.
        module2->load(saved, err);
        QVERIFY(err.isSuccess());
        MBX310ConfigWidget shown(nullptr, module2, true);
        HLAdcStdSeq32ChannelsModel *model2 = shown.adcPage()->channelsModel();
        for (int row = 0; row < 32; ++row)
            QCOMPARE(model2->index(row, En).data(Qt::CheckStateRole).toInt(), int(row < 4 ? Qt::Checked : Qt::Unchecked));
        QCOMPARE(model2->index(1, Mode).data().toString(), QStringLiteral("Diff."));
        QCOMPARE(model2->index(1, Range).data().toString(), range);
        QCOMPARE(shown.adcPage()->convModeList()->currentText(), QStringLiteral("SYN signal rise"));
        // value() is in Hz, so it can be compared without restoring the unit in this widget.
        QCOMPARE(shown.adcFreqCtl()->adcFreqWidget()->value(), 100000.0);

        // Drops whatever was logged before, so the count below covers only the calls made by
        // opening the module.
        HwSim::clearCallLog();
        err = openDevice(module, true);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QStringList calls = HwSim::callLogLines(QStringLiteral("MBX310_SetADC"));
        QCOMPARE(calls.size(), 1);
        // The space after the conversion value ends the match, so a longer number that begins with
        // the same digits would not pass.
        QVERIFY2(calls.first().contains(QStringLiteral("start=0 conv=%1 ").arg(MBX310_CONV_EXTRISE)),
                 qPrintable(calls.first()));
        // Builds the expected channel table as the log prints it, with each entry in hex padded to
        // two digits. Index 1 is differential with range 1; the other three are single-ended with
        // range 0.
        QStringList entries;
        for (int ch = 0; ch < 4; ++ch)
            entries << QStringLiteral("%1").arg(
                MBX310_CreateLChannel(ch, ch == 1 ? MBX310_MODE_DIFF : MBX310_MODE_COMM, ch == 1 ? 1 : 0), 2, 16,
                QLatin1Char('0'));
        // The brackets and the joined list make the match exact: a fifth channel, a missing one or
        // another order would fail.
        QVERIFY2(calls.first().contains(QStringLiteral(" lch=[%1]").arg(entries.join(QLatin1Char(',')))),
                 qPrintable(calls.first()));
        closeDevices();

        // A successful undo lowers the position by one. If one fails, QVERIFY leaves the test at
        // once, so the loop cannot run forever on an entry that stays in place.
        while (f.tracker()->position() > 0)
            QVERIFY(f.tracker()->undo());
        QCOMPARE(storedBytes(module), initial);
    }

    // The version word carries the major number in its high byte and the minor in its low byte:
    // 0x0205 reads as 2.5. 0x0C00 checks that the major is printed in decimal, as 12, and that a
    // zero minor is still shown.
    void information_data()
    {
        QTest::addColumn<int>("mcu");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.5") << 0x0205 << "2.5";
        QTest::newRow("rig slot 1") << 0x0105 << "1.5";
        QTest::newRow("12.0") << 0x0C00 << "12.0";
    }
    void information()
    {
        QFETCH(int, mcu);
        QFETCH(QString, shown);
        // The data column is an int, so the value is narrowed to the 16 bits the info type takes.
        const Acq::MBX310Info info(QStringLiteral("S1"), quint16(mcu));
        const std::unique_ptr<HLDeviceInfoWidget> widget(HLDeviceInfoWidget::create(kind("MBX310"), &info));
        QVERIFY(widget);
        QCOMPARE(infoRow(widget.get(), "Serial Number"), QStringLiteral("S1"));
        QCOMPARE(infoRow(widget.get(), "MCU Version"), shown);
    }
};

AXW_TEST_CLASS(TestMbx310Pages)

// The MBX320 page: the MBX310's fields plus the zero measurement and its background channels.
class TestMbx320Pages : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }

    // Checks the parts shared with the MBX310 page again and the zero measurement fields on top,
    // then makes one choice in each of two lists to see that they reach this model's own
    // configuration.
    void layout()
    {
        Module m("MBX320");
        auto *widget = m.widget<MBX320ConfigWidget>();
        QVERIFY(widget);
        MBX320ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QCOMPARE(widget->tabs()->tabText(1), QStringLiteral("Synchromarks"));
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc", "sync"}));
        QCOMPARE(itemTexts(page->startModeList()),
                 (QStringList{"Internal", "START signal rise", "START signal fall"}));
        QCOMPARE(itemTexts(page->convModeList()), (QStringList{"Internal", "SYN signal rise", "SYN signal fall"}));
        QCOMPARE(itemTexts(page->zeroMeasModeList()),
                 (QStringList{"Off", "Once on start", "Continually on operation"}));
        // Zero measurement once on start is the default of a new module, not the first item of the
        // list.
        QCOMPARE(page->zeroMeasModeList()->currentText(), QStringLiteral("Once on start"));
        QCOMPARE(page->bgChCntBox()->maximum(), 96);
        QCOMPARE(page->channelsModel()->rowCount(), 32);
        // With a single range the Range column offers no choice on this model.
        QCOMPARE(page->channelsModel()->channelUI(0)->rangeUI()->ranges().size(), 1);
        QVERIFY(!page->freqBlock()->maxChFreqCheckBox());
        QCOMPARE(widget->adcFreqCtl(), page->freqBlock()->controller());
        page->startModeList()->setCurrentIndex(2);
        page->convModeList()->setCurrentIndex(1);
        QCOMPARE(adc320(m.module)->startMode(), int(Adc320::SyncExtFall));
        QCOMPARE(adc320(m.module)->convMode(), int(Adc320::SyncExtRise));
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' start mode").arg(m.name()),
                                         QStringLiteral("Undo: Change device '%1' conversion mode").arg(m.name())}));
    }

    // The mode and the background count change together, and one undo puts both back.
    void zeroMeasMode_data()
    {
        // The mode numbers serve both as enum values and as list indexes, since the test passes
        // toMode to setCurrentIndex() and compares fromMode with currentIndex(). The items
        // therefore have to stay in enum order.
        QTest::addColumn<int>("fromMode");
        QTest::addColumn<int>("fromCount");
        QTest::addColumn<bool>("zeroChannel");
        QTest::addColumn<int>("toMode");
        QTest::addColumn<int>("toCount");
        QTest::addColumn<int>("boxMinimum");
        // Continual measurement needs a source for the zero: at least one background channel or an
        // enabled channel in Zero mode. With neither, the count is raised from 0 to 1 and the box
        // no longer goes below 1.
        QTest::newRow("off to continual: needs one") << int(Adc320::ZeroMeasOff) << 0 << false
                                                     << int(Adc320::ZeroMeasOnOperation) << 1 << 1;
        // Channel 6 in Zero mode meets the need, so the count stays 0 and the box may still go
        // down to 0.
        QTest::newRow("off to continual with a Zero channel") << int(Adc320::ZeroMeasOff) << 0 << true
                                                              << int(Adc320::ZeroMeasOnOperation) << 0 << 0;
        // Leaving continual mode takes a count of exactly 1 back to 0, while the next row shows
        // that a count of 3 is kept.
        QTest::newRow("continual to once: the one goes") << int(Adc320::ZeroMeasOnOperation) << 1 << false
                                                         << int(Adc320::ZeroMeasOnStart) << 0 << 0;
        QTest::newRow("continual to once: three stay") << int(Adc320::ZeroMeasOnOperation) << 3 << false
                                                       << int(Adc320::ZeroMeasOnStart) << 3 << 0;
        // The count of 2 already satisfies the rule and is left alone; only the box's minimum
        // moves, from 0 to 1.
        QTest::newRow("once to continual: two stay") << int(Adc320::ZeroMeasOnStart) << 2 << false
                                                     << int(Adc320::ZeroMeasOnOperation) << 2 << 1;
    }
    void zeroMeasMode()
    {
        QFETCH(int, fromMode);
        QFETCH(int, fromCount);
        QFETCH(bool, zeroChannel);
        QFETCH(int, toMode);
        QFETCH(int, toCount);
        QFETCH(int, boxMinimum);
        Module m("MBX320");
        Adc320 *adc = adc320(m.module);
        // The channel is prepared before the mode, directly on the configuration, so it leaves no
        // entry in the history compared below.
        if (zeroChannel) {
            adc->adcSetChEnabled(5, true);
            adc->adcSetChMode(5, Acq::DevAdcStdSeq32Config::AdcChModeZero);
        }
        adc->setZeroMeasMode(Adc320::ZeroMeasMode(fromMode));
        adc->setBgChCnt(fromCount);
        m.module->devConfig()->update();
        // Taken after the setup, because the undo must return to the row's starting state and not
        // to a new module's defaults.
        const QByteArray before = storedBytes(m.module);
        MBX320ConfigAdcPage *page = m.widget<MBX320ConfigWidget>()->adcPage();
        QCOMPARE(page->bgChCntBox()->value(), fromCount);

        page->zeroMeasModeList()->setCurrentIndex(toMode);
        QCOMPARE(int(adc->zeroMeasMode()), toMode);
        QCOMPARE(adc->bgChCnt(), toCount);
        QCOMPARE(page->bgChCntBox()->value(), toCount);
        QCOMPARE(page->bgChCntBox()->minimum(), boxMinimum);
        // One entry although two fields may have changed: the adjusted count travels with the
        // mode, so undo cannot leave a combination that the rule excludes.
        QCOMPARE(history(),
                 QStringList{QStringLiteral("Undo: Change device '%1' zero measurement mode").arg(m.name())});

        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(int(adc->zeroMeasMode()), fromMode);
        QCOMPARE(adc->bgChCnt(), fromCount);
        QCOMPARE(storedBytes(m.module), before);
        QCOMPARE(page->zeroMeasModeList()->currentIndex(), fromMode);
        QCOMPARE(page->bgChCntBox()->value(), fromCount);
        // Redo has to bring back the adjusted count as well as the mode; for the first row that is
        // 1 again.
        QVERIFY(m.f.tracker()->redo());
        QCOMPARE(adc->bgChCnt(), toCount);
    }

    // Every change the box reports outside a refresh is one entry; a refresh records none, and a stored count
    // below the rule's minimum is shown as it is.
    void backgroundCount()
    {
        Module m("MBX320");
        Adc320 *adc = adc320(m.module);
        // Continual mode with no background channel and no Zero channel breaks the rule, but a
        // loaded configuration can hold it. It is set directly here because the page would have
        // raised the count to 1.
        adc->setZeroMeasMode(Adc320::ZeroMeasOnOperation);
        adc->setBgChCnt(0);
        MBX320ConfigAdcPage *page = m.widget<MBX320ConfigWidget>()->adcPage();
        QCOMPARE(page->bgChCntBox()->value(), 0);
        // The minimum drops to 0 for this case. With a minimum of 1 the spin box would clamp the 0
        // to 1, and the page would show something the configuration does not hold.
        QCOMPARE(page->bgChCntBox()->minimum(), 0);
        QCOMPARE(adc->bgChCnt(), 0);
        QCOMPARE(m.f.tracker()->historySize(), 0);

        // Two changes in a row, 0 to 4 and 4 to 5, stay two entries.
        page->bgChCntBox()->setValue(4);
        page->bgChCntBox()->setValue(5);
        QCOMPARE(adc->bgChCnt(), 5);
        // Once the count satisfies the rule, the minimum goes up to 1, so the user cannot go back
        // to the odd state through the box.
        QCOMPARE(page->bgChCntBox()->minimum(), 1);
        // A change from outside the page: the box follows to 7, and the history below still has
        // only the two entries, so the refresh was not taken for an edit.
        adc->setBgChCnt(7);
        QCOMPARE(page->bgChCntBox()->value(), 7);
        QCOMPARE(history(),
                 (QStringList{QStringLiteral("Undo: Change device '%1' background measurement count").arg(m.name()),
                              QStringLiteral("Undo: Change device '%1' background measurement count").arg(m.name())}));
        // The undo writes the value remembered by its entry. The last one was 4 to 5, so the count
        // becomes 4, although the configuration held 7 at that moment.
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(adc->bgChCnt(), 4);
        QCOMPARE(page->bgChCntBox()->value(), 4);
    }

    // Same idea as on the MBX310: controls are locked for the user, and values set from code must
    // not get through to the configuration either.
    void readOnly()
    {
        Module m("MBX320");
        MBX320ConfigWidget widget(nullptr, m.module, false);
        MBX320ConfigAdcPage *page = widget.adcPage();
        for (QWidget *list : std::initializer_list<QWidget *>{page->startModeList(), page->convModeList(),
                                                              page->zeroMeasModeList()})
            QVERIFY(!list->isEnabled());
        // Unlike the lists, the count box stays enabled and is only made read-only.
        QVERIFY(page->bgChCntBox()->isEnabled());
        QVERIFY(page->bgChCntBox()->isReadOnly());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        page->zeroMeasModeList()->setCurrentIndex(2);
        page->bgChCntBox()->setValue(9);
        QCOMPARE(m.f.tracker()->historySize(), 0);
        QCOMPARE(adc320(m.module)->bgChCnt(), 0);
    }

    void information()
    {
        const Acq::MBX320Info info(QStringLiteral("S2"), 0x0205);
        const std::unique_ptr<HLDeviceInfoWidget> widget(HLDeviceInfoWidget::create(kind("MBX320"), &info));
        QVERIFY(widget);
        QCOMPARE(infoRow(widget.get(), "MCU Version"), QStringLiteral("2.5"));
    }
};

AXW_TEST_CLASS(TestMbx320Pages)

// The MBX370 page: channel modes with partner rows, synchronisation and autocalibration modes.
class TestMbx370Pages : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }

    // Unlike the other two models, this one has 16 rows, a separate channel frequency and a set of
    // modes that depends on the row.
    void layout()
    {
        Module m("MBX370");
        auto *widget = m.widget<MBX370ConfigWidget>();
        QVERIFY(widget);
        MBX370ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QCOMPARE(widget->tabs()->tabText(1), QStringLiteral("Synchromarks"));
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc", "sync"}));
        QCOMPARE(itemTexts(page->syncModeList()), (QStringList{"Internal", "Internal Master", "External Slave"}));
        QCOMPARE(itemTexts(page->autoCbrModeList()), (QStringList{"Once on start", "Permanently on operation"}));
        MBX370ChannelsModel *model = page->channelsModel();
        QCOMPARE(headers(model), (QStringList{"En", "Channel", "Custom name", "Mode", "Range", "Data conversion"}));
        QCOMPARE(model->rowCount(), 16);
        for (int row = 0; row < 16; ++row) {
            auto *ui = qobject_cast<MBX370ChannelUI *>(model->channelUI(row));
            // Rows 0 to 7 can measure resistance and so have three modes. Rows 8 to 15 offer
            // voltage only, as they may have to serve as the second input of the row 8 places
            // above.
            QCOMPARE(ui->modes().size(), row < 8 ? 3 : 1);
            QCOMPARE(ui->modes().first()->displayName(), QStringLiteral("Diff. voltage"));
        }
        QCOMPARE(qobject_cast<MBX370ChannelUI *>(model->channelUI(2))->modes().at(2)->displayName(),
                 QStringLiteral("Alternate res."));
        // The check box is there because this model has a channel frequency of its own; the MBX310
        // and MBX320 pages have none.
        QVERIFY(page->freqBlock()->maxChFreqCheckBox());
        QVERIFY(widget->adcFreqCtl()->hasChFreq());
        QCOMPARE(page->freqBlock()->adcFreqWidget()->maximum(), 4000.0);
        widget->restoreUiState();
        // With no stored view state this page starts in Hz, where the MBX310 starts in kHz; the
        // limit of 4000.0 checked above is 4 kHz.
        QCOMPARE(widget->adcFreqCtl()->adcFreqWidget()->unitMultCoef(), 1);
    }

    // Row 11 is the second input of row 3 in a resistance mode: disabled and locked while row 3 measures
    // resistance, free again (still off) on voltage; undo of the first change gives row 3 and row 11 back.
    void partnerRows()
    {
        Module m("MBX370");
        MBX370ConfigAdcPage *page = m.widget<MBX370ConfigWidget>()->adcPage();
        MBX370ChannelsModel *model = page->channelsModel();
        auto *row3 = qobject_cast<MBX370ChannelUI *>(model->channelUI(2));
        // Index 2 is row 3 and index 10 is row 11, the partner 8 places below. Both are enabled so
        // that the loss of row 11 can be seen.
        QVERIFY(model->setData(model->index(2, En), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(10, En), Qt::Checked, Qt::CheckStateRole));
        // The second range is picked so that the undo has a deliberate choice to restore, beyond
        // just some valid voltage range.
        QVERIFY(model->setData(model->index(2, Range), row3->ranges().at(1)->displayName(), Qt::EditRole));
        const QByteArray before = storedBytes(m.module);
        const QString voltRange = row3->currentRange()->displayName();

        QVERIFY(model->setData(model->index(2, Mode), QStringLiteral("Resistance"), Qt::EditRole));
        QCOMPARE(adc370(m.module)->adcChMode(2), Adc370::ChR);
        QVERIFY(!adc370(m.module)->adcChEnabled(10));
        QVERIFY(!model->channelUI(10)->canEnable());
        // The lock must show in three places: the row's own state, the item flags that the view
        // reads, and the refusal by setData() for callers that ignore the flags.
        QVERIFY(!(model->index(10, En).flags() & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(10, En), Qt::Checked, Qt::CheckStateRole));
        // Resistance has ranges of its own, so the voltage range cannot stay selected and has to
        // be remembered for undo.
        QVERIFY(row3->currentRange()->displayName() != voltRange);

        QVERIFY(model->setData(model->index(2, Mode), QStringLiteral("Diff. voltage"), Qt::EditRole));
        QVERIFY(model->channelUI(10)->canEnable());
        // Returning to voltage frees the input but does not enable row 11 again. Only undo knows
        // that it had been on.
        QVERIFY(!adc370(m.module)->adcChEnabled(10));
        const QString name = m.name();
        const QString channel = model->index(2, Channel).data().toString();
        // The first three entries are the two enables and the range. Exactly two mode entries must
        // follow, which also shows that the refused enable of row 11 was not recorded.
        QCOMPARE(history().mid(3), (QStringList{QStringLiteral("Undo: Change device'%1' channel '%2' mode").arg(name, channel),
                                                QStringLiteral("Undo: Change device'%1' channel '%2' mode").arg(name, channel)}));

        // The first undo returns to Resistance, the second to the state saved in before, with row
        // 11 enabled and the chosen voltage range.
        QVERIFY(m.f.tracker()->undo());
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(storedBytes(m.module), before);
        QVERIFY(adc370(m.module)->adcChEnabled(10));
        QCOMPARE(model->index(2, Mode).data().toString(), QStringLiteral("Diff. voltage"));
        QCOMPARE(model->index(2, Range).data().toString(), voltRange);
        QCOMPARE(model->index(10, En).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model->channelUI(10)->canEnable());
    }

    // The rows with a primary (the MBX370's and the 32-entry table's) have onPrimaryChModified as a slot: called by
    // name after the primary's channel went into a mode that takes the input behind the table's back, the row
    // becomes unavailable and switches its channel off.
    void primarySlotByName_data()
    {
        // Primary and secondary are zero-based and differ by the model's pairing distance: 2 and
        // 10 are 8 apart on the MBX370, 3 and 19 are 16 apart on the MBX310.
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("secondary");
        QTest::addColumn<int>("mode");
        QTest::newRow("MBX370") << "MBX370" << 2 << 10 << int(Adc370::ChR);
        QTest::newRow("MBX310") << "MBX310" << 3 << 19 << int(Acq::DevAdcStdSeq32Config::AdcChModeDiff);
    }

    void primarySlotByName()
    {
        QFETCH(QString, typeId);
        QFETCH(int, primary);
        QFETCH(int, secondary);
        QFETCH(int, mode);
        Module m(typeId);
        // The page is looked up by its base class, so the same test body serves both models
        // without knowing their widget classes.
        auto *page = m.widget<QWidget>()->findChild<MBXConfigAdcPage *>();
        QVERIFY(page);
        HLDevChannelsConfigModel *model = page->channelsView()->channelsModel();
        QVERIFY(model->setData(model->index(primary, En), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(secondary, En), Qt::Checked, Qt::CheckStateRole));
        {
            // While the blocker lives the configuration emits no signals, so the row does not hear
            // of the new mode. The inner braces end the block before the slot is called, so later
            // changes are signalled as usual.
            const QSignalBlocker quiet(m.module->devConfig()->adcConfig());
            // adc370() gives null for an MBX310, which sends that row of the data to the else
            // branch.
            if (Adc370 *adc = adc370(m.module))
                adc->adcSetChMode(primary, Adc370::AdcChMode(mode));
            else
                adc310(m.module)->adcSetChMode(primary, Acq::DevAdcStdSeq32Config::AdcChMode(mode));
        }
        HLDevChannelConfigUI *row = model->channelUI(secondary);
        // Proves that the change really went unnoticed; otherwise the slot call below would have
        // nothing left to show.
        QVERIFY(row->canEnable());
        // invokeMethod() returns false if no invokable method has this name, so the test fails
        // when the slot is renamed or turned into a plain method.
        QVERIFY(QMetaObject::invokeMethod(row, "onPrimaryChModified"));
        QVERIFY(!row->canEnable());
        QCOMPARE(model->index(secondary, En).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // Between the two resistance modes the ranges stay; the frequency block hears of every mode change. The
    // current mode chosen again is an entry whose undo and redo change nothing.
    void resistanceModes()
    {
        Module m("MBX370");
        MBX370ConfigAdcPage *page = m.widget<MBX370ConfigWidget>()->adcPage();
        MBX370ChannelsModel *model = page->channelsModel();
        QVERIFY(model->setData(model->index(0, Mode), QStringLiteral("Resistance"), Qt::EditRole));
        // Under Qt::UserRole the Range cell gives the names of the ranges it offers, not the one
        // selected.
        const QStringList ranges = model->index(0, Range).data(Qt::UserRole).toStringList();
        // Created after the first mode change, so the count of 1 below belongs to the step between
        // the two resistance modes alone.
        QSignalSpy freq(model, &HLDevChannelsConfigModel::freqParamsChanged);
        QVERIFY(model->setData(model->index(0, Mode), QStringLiteral("Alternate res."), Qt::EditRole));
        QCOMPARE(adc370(m.module)->adcChMode(0), Adc370::ChRAvg);
        QCOMPARE(model->index(0, Range).data(Qt::UserRole).toStringList(), ranges);
        QCOMPARE(freq.count(), 1);

        const QByteArray before = storedBytes(m.module);
        // Choosing the current mode again in the table is accepted and recorded, unlike choosing
        // the current item again in the MBX310's mode lists. That makes three entries: Resistance,
        // Alternate res. and Alternate res. again.
        QVERIFY(model->setData(model->index(0, Mode), QStringLiteral("Alternate res."), Qt::EditRole));
        QCOMPARE(m.f.tracker()->historySize(), 3);
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(storedBytes(m.module), before);
        QVERIFY(m.f.tracker()->redo());
        QCOMPARE(storedBytes(m.module), before);
        // Index 10 is one of the rows with voltage only, so the mode name is not among its choices
        // and the history stays at 3.
        QVERIFY(!model->setData(model->index(10, Mode), QStringLiteral("Resistance"), Qt::EditRole));
        QCOMPARE(m.f.tracker()->historySize(), 3);
    }

    // The autocalibration mode moves the channel frequency shown; undo of a synchronisation mode change brings
    // the ADC tab to the front and leaves the focus alone.
    void syncAndCalibration()
    {
        Module m("MBX370");
        auto *widget = m.widget<MBX370ConfigWidget>();
        MBX370ConfigAdcPage *page = widget->adcPage();
        QVERIFY(showActive(widget));
        MBX370ChannelsModel *model = page->channelsModel();
        for (int row = 0; row < 4; ++row)
            QVERIFY(model->setData(model->index(row, En), Qt::Checked, Qt::CheckStateRole));
        // Kept so that the calibration mode's effect can be measured, and its undo checked at the
        // end.
        const double chFreq = adc370(m.module)->adcChFreq();
        QCOMPARE(page->freqBlock()->adcChFreqWidget()->value(), chFreq);
        page->autoCbrModeList()->setCurrentIndex(1);
        QCOMPARE(adc370(m.module)->autoCbrMode(), Adc370::CbrOp);
        // The value must really have moved; otherwise a field that was not refreshed would also
        // pass the next comparison.
        QVERIFY(adc370(m.module)->adcChFreq() != chFreq);
        QCOMPARE(page->freqBlock()->adcChFreqWidget()->value(), adc370(m.module)->adcChFreq());

        page->syncModeList()->setCurrentIndex(2);
        QCOMPARE(adc370(m.module)->syncMode(), Adc370::SyncExtSlave);
        const QString name = m.name();
        // The first four entries are the channel enables. The texts are compared letter for
        // letter, so a change to the operation names has to be made here too.
        QCOMPARE(history().mid(4),
                 (QStringList{QStringLiteral("Undo: Change device '%1' autocalbration mode").arg(name),
                              QStringLiteral("Undo: Change device '%1' syncronization mode").arg(name)}));
        auto *syncPage = qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1));
        widget->tabs()->setCurrentWidget(syncPage);
        // Tab and focus are moved away before the undo, so the checks show what the undo itself
        // brings back.
        syncPage->waitStartMark()->setFocus();
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(adc370(m.module)->syncMode(), Adc370::SyncInt);
        QCOMPARE(page->syncModeList()->currentIndex(), 0);
        QCOMPARE(widget->tabs()->currentWidget(), page);
        // This differs from the MBX310's mode lists, where undo also puts the focus on the list it
        // changed.
        QVERIFY(QApplication::focusWidget() != page->syncModeList());
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(adc370(m.module)->autoCbrMode(), Adc370::CbrStart);
        // The shown channel frequency has to follow the undo as it followed the edit, back to the
        // value before the calibration mode changed.
        QCOMPARE(page->freqBlock()->adcChFreqWidget()->value(), chFreq);
    }

    // Combines the locked controls with a load that takes an input away, here for the pair at
    // distance 8.
    void readOnly()
    {
        Module m("MBX370");
        adc370(m.module)->adcSetChEnabled(2, true);
        adc370(m.module)->adcSetChEnabled(10, true);
        MBX370ConfigWidget widget(nullptr, m.module, false);
        MBX370ConfigAdcPage *page = widget.adcPage();
        QVERIFY(!page->syncModeList()->isEnabled());
        QVERIFY(!page->autoCbrModeList()->isEnabled());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(page->freqBlock()->adcFreqWidget()->valueBox()->isReadOnly());
        // Goes past the disabled list from code; the last check of this test shows that the mode
        // stayed internal.
        page->syncModeList()->setCurrentIndex(1);
        m.f.tracker()->saveDone();
        // A configuration loaded underneath that takes channel 11's input changes nothing on this page.
        QJsonObject stored = AxwTest::saved(*m.module);
        // The resistance mode is set only long enough to save a form that contains it, then taken
        // back, so that load() makes the change the page sees.
        adc370(m.module)->adcSetChMode(2, Adc370::ChR);
        stored = AxwTest::saved(*m.module);
        adc370(m.module)->adcSetChMode(2, Adc370::ChDiff);
        AcqError err;
        m.module->load(stored, err);
        QVERIFY(err.isSuccess());
        QVERIFY(adc370(m.module)->adcChEnabled(10));
        // The row knows that its input is taken, yet the channel is still enabled in the
        // configuration: a read-only page shows the conflict but leaves the device as loaded.
        QVERIFY(!page->channelsModel()->channelUI(10)->canEnable());
        QCOMPARE(m.f.tracker()->historySize(), 0);
        QVERIFY(!m.f.tracker()->isModified());
        QCOMPARE(adc370(m.module)->syncMode(), Adc370::SyncInt);
    }

    // This model has a second version besides the MCU's: the last constructor argument, 7, must
    // come out as the PLD row, as a plain number without a minor part.
    void information()
    {
        const Acq::MBX370Info info(QStringLiteral("S3"), 0x0205, 7);
        const std::unique_ptr<HLDeviceInfoWidget> widget(HLDeviceInfoWidget::create(kind("MBX370"), &info));
        QVERIFY(widget);
        QCOMPARE(infoRow(widget.get(), "MCU Version"), QStringLiteral("2.5"));
        QCOMPARE(infoRow(widget.get(), "PLD Version"), QStringLiteral("7"));
    }
};

AXW_TEST_CLASS(TestMbx370Pages)

#include "tst_mbxadcpages.moc"
