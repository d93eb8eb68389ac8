/*
 * Qt Test cases drive the configuration pages of a crate server, a crate and a crate module,
 * checking what the controls show, what an edit writes to the configuration and what the undo
 * history says. A typical test prepares the configuration directly, selects the device through
 * shown(), operates the controls and then compares the configuration, history() and the tracker.
 * Values written directly to the configuration leave the history empty, so setup never counts as
 * an edit. Read-only tests build the widget themselves, and two tests open the device against the
 * simulated hardware to see the settings arrive.
 */
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxserviceconfig.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hldevicemanualaddwidget.h"
#include "hl/devui/hldevicestdinfowidget.h"
#include "hl/devui/mbx/mbxcrateconfigwidget.h"
#include "hl/devui/mbx/mbxcratesyncconfigpage.h"
#include "hl/devui/mbx/mbxmodulemanualaddwidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx/mbxserviceconfigwidget.h"
#include "hl/devui/mbx/mbxservicemodulesbufconfigpage.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>

#include <memory>

using namespace MbxTest;
using DevuiTest::history;
using Sync = Acq::MBXCrateSyncConfig;

namespace {

// Gives tests the stored buffer settings behind the page, in words. The static_cast checks
// nothing, so the device must be a crate server; another kind would be undefined behaviour, not a
// null result.
Acq::MBXServiceModuleBufConfig *bufs(HLConfigDevice *server)
{
    return static_cast<Acq::MBXServiceConfig *>(server->devConfig().data())->moduleBufConfig();
}

// Same unchecked cast as in bufs(), so only a crate may be passed. Crates without a
// synchronisation page are passed here too: openedCrateGetsItsSettings() writes to a C16 through
// it.
Sync *syncOf(HLConfigDevice *crate)
{
    return static_cast<Acq::MBXCrateConfig *>(crate->devConfig().data())->syncConfig();
}

// Reaches the module's own mark reception settings. The result holds both the module's stored wait
// flag, startMarkWaitSet(), and the effective one, startMarkWaitEnabled(), which also depends on
// the parent crate; tests must pick the right one.
Acq::MBXSyncMarksRecvConfig *recvOf(HLConfigDevice *module)
{
    return static_cast<Acq::MBXSyncMarksRecvConfig *>(module->devConfig()->syncMarksRecvConfig());
}

// The widget the devices page shows for the device (made through its kind's hook on first selection).
template <class Widget> Widget *shown(DevuiTest::Fixture &f, HLConfigDevice *device)
{
    f.panel.selectDevice(device);
    // The cast gives null when the panel shows a widget of another class. Some callers verify the
    // result first, while others dereference it at once and so rely on the device kind matching
    // Widget.
    return qobject_cast<Widget *>(f.panel.currentDeviceWidget());
}

// Collects the data stored with each entry rather than its row number. The two can differ: the
// START marks list has no entry with value 1, so its row 1 carries 2.
QList<int> itemValues(const HLComboBox *box)
{
    QList<int> values;
    for (int i = 0; i < box->count(); ++i)
        values << box->itemData(i).toInt();
    return values;
}

QStringList itemTexts(const HLComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// The crate server's page of the modules' buffer sizes.
class TestMbxServerPage : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { endTasks(); }
    // Qt Test calls cleanup() after each test function and data row, even when a check failed and
    // returned early, so devices opened by one test are not left to the next. cleanupTestCase()
    // runs once, after the last of them.
    void cleanup() { closeDevices(); }

    // The page shows sizes in units of 1024 words while the configuration stores words. The stored
    // 1500 appears as 1, and the default receive size appears as 1024, which is 1048576 words.
    void sizesInKWords()
    {
        DevuiTest::Fixture f;
        HLConfigDevice *server = add(f.devices(), "mbxd", serverRef("192.0.2.10"));
        bufs(server)->setEnabled(true);
        bufs(server)->setSendBufSize(1500);
        auto *widget = shown<MBXServiceConfigWidget>(f, server);
        QVERIFY(widget);
        MBXServiceModulesBufConfigPage *page = widget->bufPage();
        QCOMPARE(widget->pages(), QList<HLDeviceConfigPage *>{page});
        QCOMPARE(page->pageIds(), QStringList{"default"});
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("Modules data buffers"));
        QCOMPARE(page->sendBufSize()->value(), 1);
        QCOMPARE(page->recvBufSize()->value(), 1024);
        QCOMPARE(page->sendBufSize()->suffix(), QStringLiteral(" KWords"));
        // Loading 1500 into a field that can only show 1 must not count as an edit, or merely
        // selecting the server would change its stored size to 1024.
        QCOMPARE(f.tracker()->historySize(), 0);

        page->sendBufSize()->setValue(2);
        QCOMPARE(bufs(server)->sendBufSize(), 2048);
        page->recvBufSize()->setValue(2000);
        QCOMPARE(bufs(server)->recvBufSize(), 2000 * 1024);
        QCOMPARE(history(),
                 (QStringList{"Undo: Change service 'mbxd Service (192.0.2.10)' modules send buffers size from 1 to 2 "
                              "KWords",
                              "Undo: Change service 'mbxd Service (192.0.2.10)' modules receive buffers size from "
                              "1024 to 2000 KWords"}));
        QVERIFY(f.tracker()->undo());
        QVERIFY(f.tracker()->undo());
        // Undo has to bring back the exact stored number. Rebuilding it from the displayed value
        // would give 1 * 1024 = 1024 instead of 1500, although the field reads 1 in both cases.
        QCOMPARE(bufs(server)->sendBufSize(), 1500);
        QCOMPARE(page->sendBufSize()->value(), 1);
        QCOMPARE(page->recvBufSize()->value(), 1024);
    }

    // The switch itself stays operable while it is off, and only the two size fields follow it.
    // Without that the user could never turn the change on.
    void enablingTheChange()
    {
        DevuiTest::Fixture f;
        HLConfigDevice *server = add(f.devices(), "mbxd", serverRef("192.0.2.10"));
        AcqError err;
        // The history texts contain the device's name, so a short fixed name keeps the expected
        // strings independent of how the default name is put together.
        f.devices()->renameDevice(server, QStringLiteral("S"), err);
        MBXServiceModulesBufConfigPage *page = shown<MBXServiceConfigWidget>(f, server)->bufPage();
        QVERIFY(!page->bufCfgEn()->isChecked());
        QVERIFY(page->bufCfgEn()->isEnabled());
        QVERIFY(!page->sendBufSize()->isEnabled());
        QVERIFY(!page->recvBufSize()->isEnabled());

        page->bufCfgEn()->setChecked(true);
        QVERIFY(bufs(server)->isEnabled());
        QVERIFY(page->sendBufSize()->isEnabled());
        QVERIFY(page->recvBufSize()->isEnabled());
        page->bufCfgEn()->setChecked(false);
        QCOMPARE(history(), (QStringList{"Undo: Enable service 'S' modules buffers configuration change",
                                         "Undo: Disable service 'S' modules buffers configuration change"}));
        // One undo reverts only the last step, the disabling, so the switch is on again and the
        // send size field has become editable with it.
        QVERIFY(f.tracker()->undo());
        QVERIFY(page->bufCfgEn()->isChecked());
        QVERIFY(page->sendBufSize()->isEnabled());
    }

    void readOnly()
    {
        DevuiTest::Fixture f;
        HLConfigDevice *server = add(f.devices(), "mbxd", serverRef("192.0.2.10"));
        // With the switch on, the size fields would be enabled in an editable widget. Their
        // disabled state below can therefore only come from the false passed to the constructor.
        bufs(server)->setEnabled(true);
        MBXServiceConfigWidget widget(nullptr, server, false);
        MBXServiceModulesBufConfigPage *page = widget.bufPage();
        QVERIFY(page->bufCfgEn()->isChecked());
        for (QWidget *field :
             std::initializer_list<QWidget *>{page->bufCfgEn(), page->sendBufSize(), page->recvBufSize()})
            QVERIFY(!field->isEnabled());
        // Disabling a Qt widget stops user input but not setValue(), which still changes the field
        // and emits its signal. The page must ignore that signal in read-only mode, leaving both
        // the history and the stored default untouched.
        page->sendBufSize()->setValue(7);
        QCOMPARE(f.tracker()->historySize(), 0);
        QCOMPARE(bufs(server)->sendBufSize(), Acq::MBXServiceModuleBufConfig::defaultSendBufSize);
    }

    // The sizes entered reach the server when the device is opened and configured.
    void openedServerGetsTheSizes()
    {
        HwSimTest::freshRig();
        DevuiTest::Fixture f;
        HLConfigDevice *server = add(f.devices(), "mbxd", serverRef("192.0.2.10"));
        MBXServiceModulesBufConfigPage *page = shown<MBXServiceConfigWidget>(f, server)->bufPage();
        page->bufCfgEn()->setChecked(true);
        page->sendBufSize()->setValue(2);
        page->recvBufSize()->setValue(3);
        const AcqError err = openDevice(server, true);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The server receives words, not the displayed unit: 2 becomes 2 * 1024 = 2048 and 3
        // becomes 3 * 1024 = 3072. Sending a different pair for the two sizes also shows that they
        // are not swapped.
        QCOMPARE(HwSim::serverParameter(QStringLiteral("192.0.2.10:11111"), 512), 2048);
        QCOMPARE(HwSim::serverParameter(QStringLiteral("192.0.2.10:11111"), 513), 3072);
    }
};

AXW_TEST_CLASS(TestMbxServerPage)

// The crate's synchronisation page.
class TestMbxCratePage : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { endTasks(); }
    void cleanup()
    {
        HwSim::clearFaults();
        closeDevices();
    }

    // Only the models that generate marks have the page; the unspecified model counts as one.
    void pageByModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("page");
        QTest::newRow("MBX-CN16") << "MBX-CN16" << true;
        QTest::newRow("MBX-CC1") << "MBX-CC1" << true;
        QTest::newRow("MBX-C16") << "MBX-C16" << false;
        QTest::newRow("MBX-C1") << "MBX-C1" << false;
        QTest::newRow("Unknown") << "Unknown" << true;
    }
    void pageByModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, page);
        DevuiTest::Fixture f;
        HLConfigDevice *crate = nullptr;
        // Looks the model up by its displayed type name among the registered ones. If none
        // matches, crate stays null and the check after the loop ends the test before anything
        // dereferences it.
        for (const Acq::MBXCrateTypeInfo *type : Acq::MBXCrateTypeInfo::models()) {
            if (type->typeName() == model)
                crate = addCrate(f.devices(), "C1", *type);
        }
        QVERIFY(crate);
        auto *widget = shown<MBXCrateConfigWidget>(f, crate);
        QVERIFY(widget);
        QCOMPARE(widget->pages().size(), page ? 1 : 0);
        // syncPage() is null for a model without the page, so the row must return before the
        // checks that dereference it.
        QCOMPARE(bool(widget->syncPage()), page);
        if (!page)
            return;
        // A single page answers to three identifiers, so a request for any of them leads to the
        // same tab.
        QCOMPARE(widget->syncPage()->pageIds(), (QStringList{"default", "sync", "syncmarks"}));
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("Synchromarks"));
        QCOMPARE(widget->syncPage()->stats()->device(), crate);
    }

    // Pins both the texts and the values of the lists. For the outputs and SECOND marks the row
    // equals the mode value, but START marks skip value 1, so code that stored the row number as
    // the mode would be wrong there: row 1 means mode 2.
    void modesOffered()
    {
        DevuiTest::Fixture f;
        MBXCrateSyncConfigPage *page = shown<MBXCrateConfigWidget>(f, addCrate(f.devices(), "C1"))->syncPage();
        QCOMPARE(itemTexts(page->dout1Mode()),
                 (QStringList{"Constant low level (logical zero)", "Constant high level (logical one)",
                              "Translate DIGIN1 input state", "Translate DIGIN2 input state", "Translate START marks",
                              "Translate SECOND marks"}));
        QCOMPARE(itemValues(page->dout2Mode()), (QList<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(
            itemTexts(page->startMarksMode()),
            (QStringList{"Off", "Single-shot on start", "On DIGIN1 input signal rise", "On DIGIN1 input signal fall",
                         "On DIGIN2 input signal rise", "On DIGIN2 input signal fall"}));
        QCOMPARE(itemValues(page->startMarksMode()), (QList<int>{0, 2, 3, 4, 5, 6}));
        QCOMPARE(
            itemTexts(page->secondMarksMode()),
            (QStringList{"Off", "By crate periodic timer", "On DIGIN1 input signal rise", "On DIGIN1 input signal fall",
                         "On DIGIN2 input signal rise", "On DIGIN2 input signal fall"}));
        QCOMPARE(itemValues(page->secondMarksMode()), (QList<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(page->startMarksMode()->currentData().value<Sync::StartMarkMode>(), Sync::StartMarkOff);
    }

    // One undo step per choice; undoing it shows the previous mode again, with the crate's page in front.
    void outputModeAndUndo()
    {
        DevuiTest::Fixture f;
        HLConfigDevice *crate = addCrate(f.devices(), "CN16-0001");
        // The output lists are only expected to be operable with the synchronisation configuration
        // and the digital outputs both switched on, so both are set before the page is shown.
        syncOf(crate)->setEnabled(true);
        syncOf(crate)->setDoutsEnabled(true);
        auto *widget = shown<MBXCrateConfigWidget>(f, crate);
        MBXCrateSyncConfigPage *page = widget->syncPage();
        QVERIFY(page->doutsCfgGroup()->isEnabled());
        QVERIFY(page->dout1Mode()->isEnabled());
        // Row 4 is the translation of START marks. Outputs are counted from zero in the
        // configuration, so DOUT1 is doutMode(0), and doutMode(1) must keep its constant low
        // level.
        page->dout1Mode()->setCurrentIndex(4);
        QCOMPARE(syncOf(crate)->doutMode(0), Sync::DigOutStartMarks);
        QCOMPARE(syncOf(crate)->doutMode(1), Sync::DigOutConst0);
        QCOMPARE(history(), QStringList{"Undo: Change crate 'MBX-CN16 (CN16-0001)' DOUT1 output mode"});

        // Selecting the crate during setup may already have left entries in these two records.
        // Emptying them makes sure that what is compared later was caused by the undo.
        f.panel.selected.clear();
        f.pages.shown.clear();
        QVERIFY(f.tracker()->undo());
        QCOMPARE(syncOf(crate)->doutMode(0), Sync::DigOutConst0);
        QCOMPARE(page->dout1Mode()->currentIndex(), 0);
        QCOMPARE(f.pages.shown, QList<QWidget *>{&f.panel});
        QCOMPARE(f.panel.selected, QStringList{crate->displayName()});
        QCOMPARE(widget->tabs()->currentWidget(), page);
        // Undoing moves the position in the history but does not drop the step, so one entry
        // remains and could be redone.
        QCOMPARE(f.tracker()->historySize(), 1);
    }

    // "Start all modules by START mark" shows the stored flag only while the crate makes START marks.
    void modulesStartFollowsStartMarks_data()
    {
        QTest::addColumn<int>("startMode");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("shownMode");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("enabled");
        // The stored flag is true, yet the box must be clear and disabled, because there is no
        // START mark for the modules to wait for. The flag itself is kept for when marks are
        // switched on.
        QTest::newRow("off, flag set") << int(Sync::StartMarkOff) << true << "Off" << false << false;
        QTest::newRow("single shot, flag set")
            << int(Sync::StartMarkOnStart) << true << "Single-shot on start" << true << true;
        QTest::newRow("DIGIN2 fall, flag clear")
            << int(Sync::StartMarkDigin2Fall) << false << "On DIGIN2 input signal fall" << false << true;
        // A mode that the list does not offer is displayed as "Off", but the box beside it stays
        // enabled. The stored mode decides that, not the entry the list happens to show.
        QTest::newRow("manual: not offered") << int(Sync::StartMarkManual) << false << "Off" << false << true;
    }
    void modulesStartFollowsStartMarks()
    {
        QFETCH(int, startMode);
        QFETCH(bool, flag);
        QFETCH(QString, shownMode);
        QFETCH(bool, ticked);
        QFETCH(bool, enabled);
        DevuiTest::Fixture f;
        HLConfigDevice *crate = addCrate(f.devices(), "CN16-0001");
        syncOf(crate)->setEnabled(true);
        syncOf(crate)->setStartMarkMode(Sync::StartMarkMode(startMode));
        syncOf(crate)->setChildrenSyncStartEnabled(flag);
        MBXCrateSyncConfigPage *page = shown<MBXCrateConfigWidget>(f, crate)->syncPage();
        QCOMPARE(page->startMarksMode()->currentText(), shownMode);
        QCOMPARE(page->startModulesByMark()->isChecked(), ticked);
        QCOMPARE(page->startModulesByMark()->isEnabled(), enabled);
        QCOMPARE(f.tracker()->historySize(), 0);
        // Falling back to "Off" on screen must not be written back, otherwise opening the page
        // would silently replace a manual mode.
        QCOMPARE(syncOf(crate)->startMarkMode(), Sync::StartMarkMode(startMode));
    }

    void switchingStartMarksOn()
    {
        DevuiTest::Fixture f;
        HLConfigDevice *crate = addCrate(f.devices(), "CN16-0001");
        syncOf(crate)->setEnabled(true);
        syncOf(crate)->setChildrenSyncStartEnabled(true);
        MBXCrateSyncConfigPage *page = shown<MBXCrateConfigWidget>(f, crate)->syncPage();
        QVERIFY(!page->startModulesByMark()->isChecked());
        // Row 1 is the single shot on start. The flag was stored as true beforehand, so the box
        // becomes ticked and enabled at once. That tick only reflects the stored flag and must not
        // add a step of its own, which the five-entry history below confirms.
        page->startMarksMode()->setCurrentIndex(1);
        QCOMPARE(syncOf(crate)->startMarkMode(), Sync::StartMarkOnStart);
        QVERIFY(page->startModulesByMark()->isChecked());
        QVERIFY(page->startModulesByMark()->isEnabled());
        page->startModulesByMark()->setChecked(false);
        QVERIFY(!syncOf(crate)->childrenSyncStartEnabled());
        page->secondMarksMode()->setCurrentIndex(1);
        page->doutsEnable()->setChecked(true);
        // Turning the whole configuration off disables the outputs group too, although its own
        // switch was turned on just before.
        page->syncCfgEnable()->setChecked(false);
        QVERIFY(!page->marksGroup()->isEnabled());
        QVERIFY(!page->doutsCfgGroup()->isEnabled());
        QCOMPARE(history(), (QStringList{"Undo: Change crate 'MBX-CN16 (CN16-0001)' START marks mode",
                                         "Undo: Disable crate 'MBX-CN16 (CN16-0001)' modules syncronous start by "
                                         "START mark",
                                         "Undo: Change crate 'MBX-CN16 (CN16-0001)' SECOND marks mode",
                                         "Undo: Enable crate 'MBX-CN16 (CN16-0001)' SYNC connector digital outputs",
                                         "Undo: Disable crate 'MBX-CN16 (CN16-0001)' synchronization configuration"}));
        // Walks back through all five steps. A failed undo makes QVERIFY return from the test, so
        // the loop cannot spin when the position stops moving.
        while (f.tracker()->position() > 0)
            QVERIFY(f.tracker()->undo());
        QCOMPARE(syncOf(crate)->startMarkMode(), Sync::StartMarkOff);
        QVERIFY(syncOf(crate)->childrenSyncStartEnabled());
        QCOMPARE(syncOf(crate)->secondMarkMode(), Sync::SecondMarkOff);
        QVERIFY(!syncOf(crate)->doutsEnabled());
        QVERIFY(syncOf(crate)->isEnabled());
        QVERIFY(page->syncCfgEnable()->isChecked());
        QCOMPARE(page->startMarksMode()->currentIndex(), 0);
        // With START marks off again the box is disabled, even though the restored flag behind it
        // is true.
        QVERIFY(!page->startModulesByMark()->isEnabled());
    }

    void readOnly()
    {
        DevuiTest::Fixture f;
        HLConfigDevice *crate = addCrate(f.devices(), "CN16-0001");
        // Every setting that would otherwise grey out a control is switched on first, so a
        // disabled control below is due to read-only mode alone. The failure message names the
        // control concerned.
        syncOf(crate)->setEnabled(true);
        syncOf(crate)->setDoutsEnabled(true);
        syncOf(crate)->setStartMarkMode(Sync::StartMarkOnStart);
        MBXCrateConfigWidget widget(nullptr, crate, false);
        MBXCrateSyncConfigPage *page = widget.syncPage();
        for (QWidget *box : std::initializer_list<QWidget *>{
                 page->syncCfgEnable(), page->doutsEnable(), page->dout1Mode(), page->dout2Mode(),
                 page->startMarksMode(), page->secondMarksMode(), page->startModulesByMark()})
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY(page->syncCfgEnable()->isChecked());
        page->dout1Mode()->setCurrentIndex(3);
        QCOMPARE(f.tracker()->historySize(), 0);
    }

    // The crate's settings reach a crate that makes marks when it is opened and configured.
    void openedCrateGetsItsSettings_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("configCalls");
        QTest::newRow("MBX-CN16") << "CN16-0001" << 1;
        QTest::newRow("MBX-C16, no marks") << "C16-0042" << 0;
    }
    void openedCrateGetsItsSettings()
    {
        QFETCH(QString, serial);
        QFETCH(int, configCalls);
        HwSimTest::freshRig();
        DevuiTest::Fixture f;
        // The serial number's prefix selects the model: "C16-0042" starts with "C16" and gives a
        // C16, while "CN16-0001" does not and gives a CN16.
        HLConfigDevice *crate =
            addCrate(f.devices(), serial,
                     serial.startsWith("C16") ? Acq::MBXCrateTypeInfo::c16() : Acq::MBXCrateTypeInfo::cn16());
        syncOf(crate)->setEnabled(true);
        syncOf(crate)->setDoutsEnabled(true);
        syncOf(crate)->setDoutMode(1, Sync::DigOutStartMarks);
        // Emptied just before opening, so the calls counted afterwards belong to openDevice().
        // Both models are given the same settings, and the C16 must still receive no configuration
        // call.
        HwSim::clearCallLog();
        const AcqError err = openDevice(crate, true);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX_Config")).size(), configCalls);
        if (configCalls)
            QVERIFY(HwSim::crateSyncState(serial).configured);
    }
};

AXW_TEST_CLASS(TestMbxCratePage)

// A crate module's page of mark counters and of the wait for the START mark.
class TestMbxSyncMarksPage : public QObject
{
    Q_OBJECT
private:
    // Sets up one crate with one module in slot 1. The fixture is the first member, so it exists
    // before the constructor body adds devices to it, and the two raw pointers refer to devices
    // held in its configuration.
    struct Module
    {
        explicit Module(const Acq::MBXCrateTypeInfo &model = Acq::MBXCrateTypeInfo::cn16())
        {
            crate = addCrate(f.devices(), "CN16-0001", model);
            module = addModule(f.devices(), crate, 1);
        }
        // Selects the module in the panel on each call, so changes made to the configuration
        // before the first call are what the new page loads. The result is null when the module
        // has no such page.
        MBXModuleSyncMarksConfigPage *page()
        {
            auto *widget = shown<HLDeviceConfigTabsWidget>(f, module);
            return widget ? widget->findChild<MBXModuleSyncMarksConfigPage *>() : nullptr;
        }

        DevuiTest::Fixture f;
        HLConfigDevice *crate;
        HLConfigDevice *module;
    };

private slots:
    // Runs before each test function and data row. viewState() saves a unit and a column width,
    // and its own first check expects the default unit, so no saved state may carry over.
    void init() { clearUiState(); }

    // Every module kind has the module form and the standard information; the models that receive marks have the
    // page, the MBX410 and MBX520 none.
    void moduleKinds()
    {
        HLConfig root;
        HLConfigDevice *crate = addCrate(HLConfigDevicesCtl::fromRoot(&root), "C1");
        QStringList withoutPage;
        int kinds = 0;
        for (const HLDevicePlugin *plugin : HLDevicePlugin::plugins()) {
            // Device classes are compared by address, which relies on one shared object per class.
            // Plugins of other classes are skipped and not counted.
            if (&plugin->deviceClass() != &HLDeviceStdClasses::mbxModule())
                continue;
            // Counted before the module is added because the count is also its slot number: the
            // first kind goes to slot 1, the sixteenth to slot 16, and no two share a slot.
            ++kinds;
            const std::unique_ptr<HLDeviceManualAddWidget> form(
                HLDeviceManualAddWidget::create(plugin, &root, nullptr));
            QVERIFY2(qobject_cast<MBXModuleManualAddWidget *>(form.get()), qPrintable(plugin->typeId()));
            const Acq::DeviceInfo info(plugin->typeInfo(), QStringLiteral("S"));
            const std::unique_ptr<HLDeviceInfoWidget> infoWidget(HLDeviceInfoWidget::create(plugin, &info));
            QVERIFY(qobject_cast<HLDeviceStdInfoWidget *>(infoWidget.get()));
            HLConfigDevice *module = addModule(HLConfigDevicesCtl::fromRoot(&root), crate, kinds, plugin->typeId());
            QVERIFY(module);
            // The widget is created without a parent, so the unique_ptr owns it and deletes it at
            // the end of the iteration; tabs is only a view of the same object.
            const std::unique_ptr<HLDeviceConfigWidget> widget(HLDeviceConfigWidget::create(module, true));
            auto *tabs = qobject_cast<HLDeviceConfigTabsWidget *>(widget.get());
            QVERIFY(tabs);
            if (!tabs->findPage(QStringLiteral("syncmarks")))
                withoutPage << plugin->typeId();
            else
                QCOMPARE(tabs->tabs()->tabText(tabs->tabs()->count() - 1), QStringLiteral("Synchromarks"));
        }
        // The exact count also proves that the loop did check something. Adding a module kind
        // means raising it, and the list compared next depends on the order in which plugins are
        // listed.
        QCOMPARE(kinds, 16);
        QCOMPARE(withoutPage, (QStringList{"MBX410", "MBX520"}));
    }

    void waitFollowsTheCrate_data()
    {
        // The rows follow one rule. The box is ticked when the crate makes START marks and either
        // starts its modules synchronously or the module's own flag is set; it is enabled when the
        // crate makes marks and does not start the modules itself. With synchronous start and the
        // own flag clear, the box is therefore ticked but locked.
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("startMode");
        QTest::addColumn<bool>("syncStart");
        QTest::addColumn<bool>("ownFlag");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("crate without marks") << "MBX-C16" << int(Sync::StartMarkOff) << false << true << false << false;
        QTest::newRow("START marks off") << "MBX-CN16" << int(Sync::StartMarkOff) << true << true << false << false;
        QTest::newRow("synchronous start")
            << "MBX-CN16" << int(Sync::StartMarkOnStart) << true << false << true << false;
        QTest::newRow("marks, own flag set")
            << "MBX-CN16" << int(Sync::StartMarkOnStart) << false << true << true << true;
        QTest::newRow("marks, own flag clear")
            << "MBX-CN16" << int(Sync::StartMarkDigin1Rise) << false << false << false << true;
    }
    void waitFollowsTheCrate()
    {
        QFETCH(QString, model);
        QFETCH(int, startMode);
        QFETCH(bool, syncStart);
        QFETCH(bool, ownFlag);
        QFETCH(bool, ticked);
        QFETCH(bool, enabled);
        Module m(model == "MBX-C16" ? Acq::MBXCrateTypeInfo::c16() : Acq::MBXCrateTypeInfo::cn16());
        syncOf(m.crate)->setStartMarkMode(Sync::StartMarkMode(startMode));
        syncOf(m.crate)->setChildrenSyncStartEnabled(syncStart);
        recvOf(m.module)->setStartMarkWaitEnabled(ownFlag);
        recvOf(m.module)->setRecvFreq(2500);
        MBXModuleSyncMarksConfigPage *page = m.page();
        QVERIFY(page);
        QCOMPARE(page->waitStartMark()->isChecked(), ticked);
        QCOMPARE(page->waitStartMark()->isEnabled(), enabled);
        // The model's own ADC page brings the derived reception frequency up to date.
        QCOMPARE(page->marksRecvFreq()->value(), recvOf(m.module)->recvFreq());
        // Refreshing the page, also when the crate changes, records nothing.
        syncOf(m.crate)->setStartMarkMode(startMode ? Sync::StartMarkOff : Sync::StartMarkOnStart);
        // The mode has just been flipped with the page open, so the box must follow the effective
        // wait without being reselected. The stored flag checked at the end stays as it was: in
        // the "synchronous start" row the box was ticked while that flag was false throughout.
        QCOMPARE(page->waitStartMark()->isChecked(), recvOf(m.module)->startMarkWaitEnabled());
        QCOMPARE(m.f.tracker()->historySize(), 0);
        QCOMPARE(recvOf(m.module)->startMarkWaitSet(), ownFlag);
    }

    void twoToggles()
    {
        Module m;
        // Without START marks from the crate the box would be disabled, and the module's own flag
        // would not be open to editing.
        syncOf(m.crate)->setStartMarkMode(Sync::StartMarkOnStart);
        AcqError err;
        m.f.devices()->renameDevice(m.module, QStringLiteral("M"), err);
        MBXModuleSyncMarksConfigPage *page = m.page();
        QVERIFY(page->waitStartMark()->isEnabled());
        page->waitStartMark()->setChecked(true);
        QVERIFY(recvOf(m.module)->startMarkWaitSet());
        page->waitStartMark()->setChecked(false);
        QVERIFY(!recvOf(m.module)->startMarkWaitSet());
        QCOMPARE(history(), (QStringList{"Undo: Enable receive start on START mark for module 'M'",
                                         "Undo: Disable receive start on START mark for module 'M'"}));
        // Cleared so that the single entry expected afterwards stands for the undo bringing the
        // devices page to the front, with the marks tab current.
        m.f.pages.shown.clear();
        QVERIFY(m.f.tracker()->undo());
        QVERIFY(recvOf(m.module)->startMarkWaitSet());
        QVERIFY(page->waitStartMark()->isChecked());
        QCOMPARE(m.f.pages.shown, QList<QWidget *>{&m.f.panel});
        auto *tabs = qobject_cast<HLDeviceConfigTabsWidget *>(m.f.panel.currentDeviceWidget());
        QCOMPARE(tabs->tabs()->currentWidget(), page);
        QVERIFY(m.f.tracker()->undo());
        QVERIFY(!recvOf(m.module)->startMarkWaitSet());
        QVERIFY(!page->waitStartMark()->isChecked());
    }

    // The rows are the module's START and SECOND counters; enabling one counts that mark only.
    void startRowCountsStartMarks()
    {
        Module m;
        syncOf(m.crate)->setStartMarkMode(Sync::StartMarkOnStart);
        syncOf(m.crate)->setSecondMarkMode(Sync::SecondMarkPeriodicTmr);
        // The dynamic_cast crosses from the general ADC settings to those with individually
        // enabled channels, so the module must be of a kind that has them. All this setup precedes
        // the page, and the history must later hold just the one step made through the table.
        dynamic_cast<Acq::DevAdcSeqBaseConfig *>(m.module->devConfig()->adcConfig())->adcSetChEnabled(0, true);
        m.module->devConfig()->update();
        MBXModuleSyncMarksConfigPage *page = m.page();
        MBXModuleSyncMarksChannelsConfigModel *model = page->channelsModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Marks START"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Marks SECOND"));
        // Column 0 carries the check box and column 1 the name. setData() returns false when the
        // model refuses the change, so the result is checked as well as the configuration.
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(recvOf(m.module)->markRecvEnabled(&Acq::MBXSyncMarkTypes::start()));
        QVERIFY(!recvOf(m.module)->markRecvEnabled(&Acq::MBXSyncMarkTypes::second()));
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(m.f.tracker()->historySize(), 1);
        // Channels are listed in the same order as the rows, so entry 1 is the SECOND counter and
        // selecting it by its configuration key must highlight row 1.
        const QString key = m.module->channels(HLDeviceChannelKindId::SyncMarks).at(1)->configKey();
        QVERIFY(page->selectChannel(key));
        QCOMPARE(page->channelsView()->selectionModel()->selectedRows().value(0).row(), 1);
    }

    void readOnly()
    {
        Module m;
        syncOf(m.crate)->setStartMarkMode(Sync::StartMarkOnStart);
        HLDeviceConfigTabsWidget widget(nullptr, m.module, false);
        // The page is constructed without a device. Adding it to the tabs is what connects it to
        // the module and to the read-only state, so its controls are checked only after that.
        auto *page = new MBXModuleSyncMarksConfigPage;
        widget.addPage(page);
        QVERIFY(!page->waitStartMark()->isEnabled());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!page->channelsView()->isEditable());
        page->waitStartMark()->setChecked(true);
        QCOMPARE(m.f.tracker()->historySize(), 0);
    }

    // The table's columns and the frequency unit (kHz until chosen) come back on the next module's page.
    void viewState()
    {
        Module m;
        MBXModuleSyncMarksConfigPage *page = m.page();
        auto *widget = m.f.panel.currentDeviceWidget();
        // The test restores and saves the view state explicitly instead of relying on selection to
        // do it. With nothing saved, the multiplier is 1000, that is kHz.
        widget->restoreUiState();
        QCOMPARE(page->marksRecvFreq()->unitMultCoef(), 1000);
        page->marksRecvFreq()->setUnitMultCoef(1);
        page->channelsView()->horizontalHeader()->resizeSection(1, 177);
        widget->saveUiState();
        // Pins the group and key under which the unit is stored. Renaming either would make units
        // that were already saved impossible to find.
        QCOMPARE(uiState("MBXModuleSyncMarksConfigPage", "FreqUnitUnitMultCoef").toInt(), 1);

        HLConfigDevice *other = addModule(m.f.devices(), m.crate, 2);
        MBXModuleSyncMarksConfigPage *next =
            qobject_cast<HLDeviceConfigTabsWidget *>(shown<HLDeviceConfigTabsWidget>(m.f, other))
                ->findChild<MBXModuleSyncMarksConfigPage *>();
        // A different page object is essential here: had the first page been reused, its unit and
        // column width would match without anything being read from the saved state.
        QVERIFY(next != page);
        m.f.panel.currentDeviceWidget()->restoreUiState();
        QCOMPARE(next->marksRecvFreq()->unitMultCoef(), 1);
        QCOMPARE(next->channelsView()->horizontalHeader()->sectionSize(1), 177);
    }
};

AXW_TEST_CLASS(TestMbxSyncMarksPage)

#include "tst_mbxpages.moc"
