/*
 * Drives the device synchronisation dialog against a simulated hardware rig and checks its two
 * trees, its actions, the undo history and the message boxes it raises. Apart from the user
 * interface state test, each test fills a Fixture configuration, searches through the devices
 * monitor with detect() and hands the result to the dialog with setDevStateList(). The rig, the
 * monitor and the stored dialog settings are shared by all tests, so init() and cleanup() reset
 * them around each one. Order matters within a test: rig changes and faults come before detect(),
 * and whatever answers a modal dialog is installed before the action that opens it.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "acq/z780/acqz780netref.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/devui/devsync/hldeviceconfigstatemodel.h"
#include "hl/devui/devsync/hldevicelistsyncchangerefdialog.h"
#include "hl/devui/devsync/hldevicelistsyncdialog.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/hl/devui/devsynctest.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace DevSyncTest;
using namespace DevuiTest;

namespace {

// The type id must be one a plugin is registered under, because add() passes the result on to
// addDevice() without checking it.
const HLDevicePlugin *kind(const QString &typeId)
{
    return HLDevicePlugin::Family::instance().find(typeId);
}

// What the configurator's synchronisation does: the devices no one uses closed, then the monitor's states of the
// present devices, every one opened, found with the help of the enabled configured devices; empty when no answer
// comes.
HLConfigDeviceStateRefList detect(HLConfigDevicesCtl *devices)
{
    // The pointers are lent by the configured devices and this list does not own them. They let
    // the search reach devices that it would not list unaided, such as the remote server of
    // remoteServer() or the U240 configured by its network address.
    QList<const Acq::DeviceRef *> refs;
    for (HLConfigDevice *device : devices->enabledDevices())
        refs.append(device->ref());
    HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
    // The spy has to exist before the request goes out, otherwise an answer sent early would be
    // missed and the wait below would run into its timeout.
    QSignalSpy listed(monitor, &HLDevicesMonitor::devStateListUpdate);
    // Closing comes before the search because OpenIfClosed acts on closed devices: one left open
    // by an earlier search would not be opened anew, and a fault or change in the rig since then
    // might not show.
    monitor->requestCloseUnused({});
    monitor->requestDevStateList(HLDevicesMonitor::OpenIfClosed, refs);
    // Waits up to 30 seconds with the event loop running, so that the answer can be delivered. A
    // timeout does not fail the test here; it gives an empty list, and the caller's own checks on
    // rows then fail.
    if (!QTest::qWaitFor([&listed] { return !listed.isEmpty(); }, 30000))
        return {};
    // Just the first answer counts. Its single used argument is the monitor's state list, which
    // the dialog's own helper turns into the entries that setDevStateList() takes.
    return HLDeviceListSyncDialog::stateRefs(listed.first().at(0).value<HLDeviceStateList>());
}

// The caller gets a new object: module() holds it in a unique_ptr, and the tests pass it straight
// to add(). The null last argument leaves the crate without a server, and an empty serial
// describes a crate that can match several detected ones.
Acq::MBXCrateRef *localCrate(const QString &serial, const Acq::MBXCrateTypeInfo &type = Acq::MBXCrateTypeInfo::cn16())
{
    return new Acq::MBXCrateRef(Acq::MBXCrateInfo(type, serial), Acq::DeviceInterfaces::usb(), nullptr);
}

// A configured module (no serial number) of the model's information in a slot of a crate without server.
template <class Info> Acq::DeviceRef *module(const QString &crate, int slot)
{
    // This crate reference is a temporary that is freed on return, so nothing may hold on to its
    // address afterwards.
    const std::unique_ptr<Acq::DeviceRef> crateRef(localCrate(crate));
    return new Acq::MBXModuleRef(Info(), *crateRef, slot);
}

// No parent is passed, since a module names its crate through its reference; the tests therefore
// add a crate before its modules. A failure is merely logged and the pointer from addDevice() is
// returned as it is, so a test that depends on the device checks it with QVERIFY.
HLConfigDevice *add(HLConfigDevicesCtl *devices, const QString &typeId, Acq::DeviceRef *ref)
{
    AcqError err;
    HLConfigDevice *device = devices->addDevice(kind(typeId), ref, err);
    if (!err.isSuccess())
        qWarning("cannot configure the device: %s", qPrintable(err.text()));
    return device;
}

// Runs fn on the first modal dialog of type D once it shows.
template <class D> void whenDialogOpen(const std::function<void(D *)> &fn)
{
    // Polling is needed because the action that opens a modal dialog blocks its caller until the
    // dialog closes, while timers still fire in the nested event loop. Call this before triggering
    // the action. The timer has no parent and deletes itself after the dialog is found; if none
    // appears it keeps polling and fn does not run.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        // The cast gives null for any other modal widget, such as a message box, and the next tick
        // simply tries again.
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before fn runs, because fn may click a button that starts another event loop,
        // and a live timer would then call fn a second time.
        timer->stop();
        timer->deleteLater();
        fn(dialog);
    });
    timer->start();
}

// Replaces the selection. After the clear, each index is added without a clearing flag, so several
// rows stay selected together; the Rows flag widens each one to its whole row.
void select(QTreeView *tree, const QList<QModelIndex> &rows)
{
    tree->selectionModel()->clearSelection();
    for (const QModelIndex &index : rows)
        tree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The order is fixed, as the tests compare by position: add, change, remove, refresh, remove all
// not detected, interface settings. For example {false, false, false, true, false, false} means
// that nothing but the refresh is available.
QList<bool> actionsEnabled(const HLDeviceListSyncDialog &dialog)
{
    return {dialog.actionAddSelected()->isEnabled(),       dialog.actionChangeDevice()->isEnabled(),
            dialog.actionRemoveDevices()->isEnabled(),     dialog.actionRefreshDeviceList()->isEnabled(),
            dialog.actionRemoveAllNotDetected()->isEnabled(), dialog.actionDevIfaceSettings()->isEnabled()};
}

// Both dialogs restore their geometry from stored settings. Without this, sizes left by one test
// would be the starting sizes of the next, and uiState() could not check the defaults.
void clearUiState()
{
    for (const char *group : {"HLDeviceListSyncDialog", "HLDeviceListSyncChangeRefDialog"}) {
        HLUiStateWidgetSettings settings(QString::fromLatin1(group));
        settings.settings()->remove(QString());
    }
}

// The expected rows of a fresh rig with nothing configured. Two spaces of indentation stand for
// one level, and the suffix is the check box: [ ] unchecked, [-] partly checked, [x] checked.
// Tests pick entries by index, so the order counts. The serial КН2-0002 starts with Cyrillic
// letters; Latin look-alikes would not compare equal.
const QStringList rigTree{"mbxd Service (local) [ ]",
                          "  MBX-CN16 (CN16-0001) [ ]",
                          "    Slot  1: MBX310 (310-0001) [ ]",
                          "    Slot  2: MBX310 (310-0002) [ ]",
                          "    Slot  4: MBX340-1 (340-0007) [ ]",
                          "    Slot  5: MBX410-8 (410-0003) [ ]",
                          "  MBX-CN2 (КН2-0002) [ ]",
                          "    Slot  1: MBX310 (310-0101) [ ]",
                          "  MBX-C16 (C16-0042) [ ]",
                          "    Slot  1: MBX310 (310-0300) [ ]",
                          "U-780-P-EU-D (4T123456) [ ]",
                          "P-780-P-G-D (1P000777) [ ]"};

} // namespace

// The synchronisation dialog over the demo rig, with the lists of the real devices monitor.
class TestDevSyncDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a crate
    // added or a server switched offline by one row does not reach the next.
    void init()
    {
        HwSimTest::freshRig();
        clearUiState();
    }
    void cleanup()
    {
        HwSim::clearFaults();
        // As the configurator does when the dialog closes; the next rig starts with no device open.
        HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
        // Created before the request for the same reason as in detect(): the finish signal must
        // not slip by before anyone listens.
        QSignalSpy closed(monitor, &HLDevicesMonitor::closeUnusedFinish);
        monitor->requestCloseUnused({});
        // Waits for the close to finish rather than just asking for it, since the next init()
        // replaces the rig and must not do so under open devices.
        QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty(), 30000);
    }

    // An empty script: checking one module adds its crate first and the module below it, the implied local server
    // not at all; both are saved, load again and are found by the next search.
    void addCheckedToEmptyScript()
    {
        Fixture f;
        MessageBoxAnswerer answerer;
        // Counts the errors reported for display in a message box; adding the devices below has to
        // leave it at zero.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        // Checks the model's structure and signals at every change during this test and reports a
        // violation as a test failure.
        QAbstractItemModelTester tester(dialog.appendModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Before any list arrives even the refresh is disabled. It becomes available with the
        // first list and is disabled again by invalidateDevStateList(), as the later checks show.
        QCOMPARE(actionsEnabled(dialog), (QList<bool>{false, false, false, false, false, false}));
        QCOMPARE(dialog.appendModel()->rowCount(), 0);

        dialog.setDevStateList(detect(f.devices()));
        QCOMPARE(rows(*dialog.appendModel()), rigTree);
        QCOMPARE(actionsEnabled(dialog), (QList<bool>{false, false, false, true, false, false}));
        // A click on the row's box, as the user checks it.
        dialog.show();
        const QRect box = dialog.conDevTree()->visualRect(findRow(*dialog.appendModel(), "Slot  2"));
        // visualRect() leaves out the indentation of the tree, so 9 pixels from its left edge at
        // half height lands on the check box. The dialog is shown first so that the tree is laid
        // out and receives the click.
        QTest::mouseClick(dialog.conDevTree()->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 9, box.center().y()));
        // Checking the module in slot 2 turns its crate and server to partly checked, while the
        // neighbour in slot 1 keeps its empty box.
        QCOMPARE(rows(*dialog.appendModel()).mid(0, 4),
                 (QStringList{"mbxd Service (local) [-]", "  MBX-CN16 (CN16-0001) [-]", rigTree.at(2),
                              "    Slot  2: MBX310 (310-0002) [x]"}));
        QVERIFY(dialog.actionAddSelected()->isEnabled());

        dialog.actionAddSelected()->trigger();
        // Two operations for one checked box: the crate has to exist before its module can be
        // placed below it. The server, although partly checked too, adds no operation.
        QCOMPARE(history(), (QStringList{"Undo: Add device 'MBX-CN16 (CN16-0001)'", "Undo: Add device 'Slot  2: MBX310'"}));
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(shown.count(), 0);
        QCOMPARE(f.devices()->topLevelDevices().size(), 1);
        HLConfigDevice *crate = f.devices()->topLevelDevices().first();
        QVERIFY(!crate->ref()->parentRef());
        QCOMPARE(crate->children().size(), 1);
        // Configured now: no box is left to check.
        QVERIFY(!dialog.actionAddSelected()->isEnabled());

        // A second configuration is loaded from the saved form of the first, so the checks below
        // cover what was stored rather than what is still in memory.
        HLConfig again;
        AcqError err;
        again.load(AxwTest::saved(f.root), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QList<HLConfigDevice *> loaded = HLConfigDevicesCtl::fromRoot(&again)->allDevices();
        QCOMPARE(loaded.size(), 2);
        QVERIFY(!loaded.at(0)->ref()->parentRef());
        // The list gives a parent before its children, so the crate is entry 0 and the module
        // entry 1.
        QCOMPARE(loaded.at(1)->parentDevice(), loaded.at(0));

        dialog.invalidateDevStateList();
        QCOMPARE(actionsEnabled(dialog), (QList<bool>{false, false, false, false, false, false}));
        // This search differs from the first in that the configured crate and module now take
        // part, and both must be matched to what is detected.
        dialog.setDevStateList(detect(f.devices()));
        for (HLConfigDevice *device : f.devices()->allDevices())
            QCOMPARE(stateIcon(dialog.stateModel()->indexOfDevice(device, 0)), QStringLiteral("ok"));
        QVERIFY(dialog.stateModel()->notDetectedDevices().isEmpty());
    }

    // The detection state of a device configured by hand.
    void detectionStates_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("notDetected");
        // A device does sit in slot 4, an MBX340-1, yet the configured MBX320 counts as not
        // detected because the type differs. Removing all not detected devices would therefore
        // take it as well.
        QTest::newRow("module of another type") << "MBX320 in slot 4" << "error"
                                                << "Detected device is not compatible with configuration" << true;
        QTest::newRow("empty slot") << "MBX310 in slot 3" << "not-present" << "Device not detected" << true;
        QTest::newRow("U240 by address") << "U240 192.168.0.51" << "ok" << "" << false;
        // The opposite case: the icon is an error because two crates fit, but the record is not
        // among the not detected devices, since something was found for it.
        QTest::newRow("crate without serial, two present")
            << "CN16 without serial" << "error" << "More than one device correspond to this config record" << false;
    }
    void detectionStates()
    {
        QFETCH(QString, configured);
        QFETCH(QString, icon);
        QFETCH(QString, tip);
        QFETCH(bool, notDetected);
        Fixture f;
        HLConfigDevice *device = nullptr;
        // The start of the row's text selects the set-up. Both module cases need their crate
        // first; in the rig slot 4 holds another type and slot 3 is empty.
        if (configured.startsWith("MBX")) {
            QVERIFY(add(f.devices(), "MBXCrate", localCrate("CN16-0001")));
            device = configured.startsWith("MBX320") ? add(f.devices(), "MBX320", module<Acq::MBX320Info>("CN16-0001", 4))
                                                     : add(f.devices(), "MBX310", module<Acq::MBX310Info>("CN16-0001", 3));
        } else if (configured.startsWith("U240")) {
            // The serial is left empty, so the match has to come from the network address alone.
            // The rig's plain list has no U240; the search finds it because this reference is
            // passed to it.
            device = add(f.devices(), "U240",
                         new Acq::z780DeviceRefIPAddr(Acq::z780Info(&Acq::U240TypeInfo::defaultTypeInfo(), QString()),
                                                      QHostAddress(QStringLiteral("192.168.0.51")), 3000));
        } else {
            // Adds a second local CN16 beside CN16-0001. It must be in the rig before detect()
            // runs, so that the crate without serial has two candidates.
            QVERIFY(HwSim::addCrate(QStringLiteral("127.0.0.1:11111"),
                                    QJsonObject{{"serial", "CN16-0009"}, {"type", 30}, {"interface", "usb"}}));
            device = add(f.devices(), "MBXCrate", localCrate(QString()));
        }
        QVERIFY(device);
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        const QModelIndex row = dialog.stateModel()->indexOfDevice(device, 0);
        QCOMPARE(stateIcon(row), icon);
        QCOMPARE(row.data(Qt::ToolTipRole).toString(), tip);
        QCOMPARE(dialog.stateModel()->notDetectedDevices().contains(device), notDetected);

        // The module found in the slot of the MBX320 belongs to it, red.
        if (configured.startsWith("MBX320")) {
            const QModelIndex found = findRow(*dialog.appendModel(), "Slot  4");
            QCOMPARE(stateIcon(found), QStringLiteral("error"));
            QVERIFY(found.data(Qt::ToolTipRole).toString().contains(
                "<font color=\"#ff0000\">Device reference mismatch in configuration</font>"));
        }
    }

    // A device that cannot be opened is listed in red with its error, and can be checked.
    void openFaultIsShown()
    {
        HwSim::Fault open;
        open.call = QStringLiteral("MBX310_Open");
        open.code = -77;
        // The angle brackets are deliberate: the tooltip is rich text, so the check below expects
        // them escaped as &lt;3&gt; instead of being swallowed as a tag.
        open.text = QStringLiteral("Module <3> does not answer");
        // Crate serial and slot, so the fault concerns slot 1 of CN16-0001 alone; the last check
        // confirms that slot 2 keeps its normal colour.
        open.target = QStringLiteral("CN16-0001/1");
        open.repeat = true;
        QVERIFY(HwSim::injectFault(open) > 0);
        Fixture f;
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        const QModelIndex row = findRow(*dialog.appendModel(), "Slot  1");
        QCOMPARE(row.data(Qt::ForegroundRole).value<QBrush>(), TableViewSettings::instance()->redBrush());
        QVERIFY(row.data(Qt::ToolTipRole).toString().endsWith(
            "<font color=\"#ff0000\">Connection Error! Module &lt;3&gt; does not answer.</font></div>"));
        QVERIFY(dialog.appendModel()->flags(row) & Qt::ItemIsUserCheckable);
        // A row without an error returns no foreground value at all, which leaves the colour to
        // the view.
        QVERIFY(!findRow(*dialog.appendModel(), "Slot  2").data(Qt::ForegroundRole).isValid());
    }

    // A configured server elsewhere is asked for its crates: offline from the start, its crate is not found; once
    // reached, it is. (Gone offline later, the device library still lists the crates it had, red with the error.)
    void remoteServer()
    {
        Fixture f;
        // The IPv4 address as one number with the first octet in the highest byte: 0xC0 is 192,
        // 0x00 is 0, 0x02 is 2 and 0x0A is 10. The test keeps this object and configures a clone,
        // because the crate's reference below still needs it as its server.
        const std::unique_ptr<Acq::MBXServiceRef> serverRef(new Acq::MBXServiceRef(0xC000020A));
        HLConfigDevice *server = add(f.devices(), "mbxd", serverRef->clone());
        HLConfigDevice *crate = add(f.devices(), "MBXCrate",
                                    new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn15(), "CN15-0100"),
                                                         Acq::DeviceInterfaces::ethernet(), *serverRef));
        QVERIFY(server && crate);
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        // Switched off before the first search, so the server has had no chance to report its
        // crates.
        QVERIFY(HwSim::setServerOnline(QStringLiteral("192.0.2.10:11111"), false));
        dialog.setDevStateList(detect(f.devices()));
        // The server keeps its row even though it cannot be reached, with the error in the
        // tooltip; its crate has no row because nobody could list it.
        const QModelIndex offline = findRow(*dialog.appendModel(), "mbxd Service (192.0.2.10)");
        QVERIFY(offline.data(Qt::ToolTipRole).toString().contains("Connection Error! "));
        QVERIFY(!findRow(*dialog.appendModel(), "MBX-CN15").isValid());
        QCOMPARE(stateIcon(dialog.stateModel()->indexOfDevice(crate, 0)), QStringLiteral("not-present"));
        // The unreachable server itself is not in this list, so removing all not detected devices
        // would take the crate and leave the server.
        QCOMPARE(dialog.stateModel()->notDetectedDevices(), QList<HLConfigDevice *>{crate});

        QVERIFY(HwSim::setServerOnline(QStringLiteral("192.0.2.10:11111"), true));
        dialog.setDevStateList(detect(f.devices()));
        // Configured, the server and the crate keep a box for the module below them.
        const QStringList online = rows(*dialog.appendModel());
        const int at = online.indexOf("mbxd Service (192.0.2.10) [ ]");
        // Fails both when the row is missing (-1) and when it comes first, as other rows are
        // expected before it. The next two entries are then its crate and the module below.
        QVERIFY(at > 0);
        QCOMPARE(online.mid(at + 1, 2),
                 (QStringList{"  MBX-CN15 (CN15-0100) [ ]", "    Slot  3: MBX310 (310-0200) [ ]"}));
        QCOMPARE(stateIcon(dialog.stateModel()->indexOfDevice(crate, 0)), QStringLiteral("ok"));
        QVERIFY(dialog.stateModel()->notDetectedDevices().isEmpty());
    }

    // Pointing the MBX310 of a crate slot at another detected MBX310, adding a missing crate on request.
    void changeReference_data()
    {
        // The columns are the configured slot, the crate whose first module is chosen, the reply
        // to the question, the expected undo history and the final place as crate serial/slot.
        // NoButton as the reply means that no question may appear.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("crate");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QString>("now");
        QTest::newRow("a free module of the crate")
            << 3 << "MBX-CN16 (CN16-0001)" << int(QMessageBox::NoButton)
            << QStringList{"Undo: Change device reference from 'MBX-CN16 (CN16-0001), Slot  3: MBX310' to "
                           "'Slot  1: MBX310'"}
            << "CN16-0001/1";
        // Choosing the module the device already refers to must leave no operation in the history.
        QTest::newRow("its own device") << 1 << "MBX-CN16 (CN16-0001)" << int(QMessageBox::NoButton) << QStringList()
                                        << "CN16-0001/1";
        QTest::newRow("crate not configured, No") << 3 << "MBX-CN2 (КН2-0002)" << int(QMessageBox::No)
                                                  << QStringList() << "CN16-0001/3";
        // Accepting the question gives two operations in this order, because the new parent crate
        // must be configured before the module can refer to it.
        QTest::newRow("crate not configured, Yes")
            << 3 << "MBX-CN2 (КН2-0002)" << int(QMessageBox::Yes)
            << QStringList{"Undo: Add device 'MBX-CN2 (КН2-0002)'",
                           "Undo: Change device reference from 'MBX-CN16 (CN16-0001), Slot  3: MBX310' to "
                           "'Slot  1: MBX310'"}
            << "КН2-0002/1";
    }
    void changeReference()
    {
        QFETCH(int, slot);
        QFETCH(QString, crate);
        QFETCH(int, answer);
        QFETCH(QStringList, ops);
        QFETCH(QString, now);
        Fixture f;
        QVERIFY(add(f.devices(), "MBXCrate", localCrate("CN16-0001")));
        HLConfigDevice *device = add(f.devices(), "MBX310", module<Acq::MBX310Info>("CN16-0001", slot));
        QVERIFY(device);
        // The answerer needs some button even where no question is expected. Ok serves there, and
        // the check on the number of boxes below proves that it was not used.
        MessageBoxAnswerer answerer(answer == QMessageBox::NoButton ? QMessageBox::Ok : QMessageBox::StandardButton(answer));
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        select(dialog.cfgDevTree(), {dialog.stateModel()->indexOfDevice(device, 0)});
        QVERIFY(dialog.actionChangeDevice()->isEnabled());

        // The callback stores what it sees and the checks follow after the dialog has closed. A
        // failing QCOMPARE inside the lambda would return from the lambda alone and leave the
        // modal dialog open, blocking the test.
        QStringList offered;
        QString title;
        bool okOnCrate = true;
        QModelIndex preselected;
        // Installed before the trigger, which returns after the dialog has closed. The locals
        // captured by reference are therefore still alive when the callback runs.
        whenDialogOpen<HLDeviceListSyncChangeRefDialog>([&](HLDeviceListSyncChangeRefDialog *change) {
            QAbstractItemModelTester tester(change->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            offered = rows(*change->model());
            title = change->windowTitle();
            const QModelIndexList current = change->devTree()->selectionModel()->selectedRows();
            preselected = current.isEmpty() ? QModelIndex() : current.first();
            const QModelIndex crateRow = findRow(*change->model(), crate);
            // A crate is no valid target for a module, so Ok must be disabled while the crate row
            // is selected.
            select(change->devTree(), {crateRow});
            okOnCrate = change->buttonBox()->button(QDialogButtonBox::Ok)->isEnabled();
            // The first module below the crate, which is the one in slot 1 for both crates used in
            // the data. That is why the accepted cases end in CN16-0001/1 or КН2-0002/1.
            select(change->devTree(), {change->model()->index(0, 0, crateRow)});
            change->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        dialog.actionChangeDevice()->trigger();

        QCOMPARE(title, QStringLiteral("Device reference change. MBX-CN16 (CN16-0001), Slot  %1: MBX310").arg(slot));
        // Just the modules of the device's own type are offered, with the crates and server above
        // them. The MBX340-1, the MBX410-8 and both 780 devices are left out, and the rows have no
        // check boxes.
        QCOMPARE(offered, (QStringList{"mbxd Service (local)", "  MBX-CN16 (CN16-0001)", "    Slot  1: MBX310 (310-0001)",
                                       "    Slot  2: MBX310 (310-0002)", "  MBX-CN2 (КН2-0002)",
                                       "    Slot  1: MBX310 (310-0101)", "  MBX-C16 (C16-0042)",
                                       "    Slot  1: MBX310 (310-0300)"}));
        QVERIFY(!okOnCrate);
        // Slot 3 is empty in the rig, so a device configured there has no detected counterpart to
        // start from; the one in slot 1 has.
        QCOMPARE(preselected.isValid(), slot == 1);
        if (!ops.isEmpty())
            QCOMPARE(dialog.selectedConfigDevices(), QList<HLConfigDevice *>{device});
        QCOMPARE(history(), ops);
        QCOMPARE(answerer.boxes.size(), answer == QMessageBox::NoButton ? 0 : 1);
        if (!answerer.boxes.isEmpty()) {
            QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Question);
            QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Device reference change"));
            QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Parent device is not present in current configuration!\n"
                                                               "Add parent device to configuration?"));
        }
        // The cast is unchecked. It holds because the device is configured as a module and can
        // only be pointed at another module.
        const auto *moduleRef = static_cast<const Acq::MBXModuleRef *>(device->ref());
        QCOMPARE(QStringLiteral("%1/%2").arg(device->parentDevice()->ref()->serial()).arg(moduleRef->slot()), now);
    }

    // Removing selected or all not detected devices: one operation for a device with everything below it.
    void removal_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("ops");
        QTest::addColumn<QStringList>("left");
        // Six devices are configured. The MBX320 conflicts with the module found in slot 4 and is
        // one operation; crate CN16-9999 is absent and takes its two modules along in a second
        // one. That leaves 6 - 1 - 3 = 2.
        QTest::newRow("all not detected") << "all" << int(QMessageBox::Yes) << 2
                                          << QStringList{"MBX-CN16 (CN16-0001)", "Slot  1: MBX310"};
        QTest::newRow("all not detected, No") << "all" << int(QMessageBox::No) << 0
                                              << QStringList{"MBX-CN16 (CN16-0001)", "Slot  1: MBX310",
                                                             "Slot  4: MBX320", "MBX-CN16 (CN16-9999)",
                                                             "Slot  1: MBX310", "Slot  2: MBX310"};
        // One operation although two rows are selected. The crate also takes the unselected MBX320
        // with it, so 6 - 3 = 3 devices remain, all of the other crate.
        QTest::newRow("a crate selected with its module") << "selected" << int(QMessageBox::Yes) << 1
                                                          << QStringList{"MBX-CN16 (CN16-9999)", "Slot  1: MBX310",
                                                                         "Slot  2: MBX310"};
    }
    void removal()
    {
        QFETCH(QString, what);
        QFETCH(int, answer);
        QFETCH(int, ops);
        QFETCH(QStringList, left);
        Fixture f;
        HLConfigDevice *crate = add(f.devices(), "MBXCrate", localCrate("CN16-0001"));
        HLConfigDevice *found = add(f.devices(), "MBX310", module<Acq::MBX310Info>("CN16-0001", 1));
        QVERIFY(add(f.devices(), "MBX320", module<Acq::MBX320Info>("CN16-0001", 4)));
        QVERIFY(add(f.devices(), "MBXCrate", localCrate("CN16-9999")));
        QVERIFY(add(f.devices(), "MBX310", module<Acq::MBX310Info>("CN16-9999", 1)));
        QVERIFY(add(f.devices(), "MBX310", module<Acq::MBX310Info>("CN16-9999", 2)));
        MessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        if (what == "all") {
            dialog.actionRemoveAllNotDetected()->trigger();
        } else {
            // The crate first: its removal takes the module, whose own must not follow.
            select(dialog.cfgDevTree(), {dialog.stateModel()->indexOfDevice(crate, 0),
                                         dialog.stateModel()->indexOfDevice(found, 0)});
            QCOMPARE(dialog.selectedConfigDevices().size(), 2);
            dialog.actionRemoveDevices()->trigger();
        }
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Question);
        QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Devices removal"));
        QCOMPARE(answerer.boxes.at(0).text,
                 QStringLiteral("Remove all %1 devices and all associated parameters from current configuration?")
                     .arg(what == "all" ? "not detected" : "selected"));
        // Counts undo operations, not devices, so a crate removed together with its modules adds
        // one.
        QCOMPARE(f.tracker()->historySize(), ops);
        QStringList names;
        for (HLConfigDevice *device : f.devices()->allDevices())
            names << device->deviceTypeName();
        QCOMPARE(names, left);
    }

    // Two detected crates match the configured crate without serial: removing it frees both rows, so either can be
    // added again with its modules.
    void removalFreesEveryMatchedRow()
    {
        QVERIFY(HwSim::addCrate(QStringLiteral("127.0.0.1:11111"),
                                QJsonObject{{"serial", "CN16-0009"}, {"type", 30}, {"interface", "usb"}}));
        Fixture f;
        HLConfigDevice *crate = add(f.devices(), "MBXCrate", localCrate(QString()));
        QVERIFY(crate);
        MessageBoxAnswerer answerer{QMessageBox::Yes};
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        // The indexes taken from this model below are used again after the removal. That works
        // because removing a configured device changes the data of the detected rows but not the
        // rows themselves.
        HLDeviceConAppendModel *model = dialog.appendModel();
        const QModelIndex first = findRow(*model, "MBX-CN16 (CN16-0001)");
        const QModelIndex second = findRow(*model, "MBX-CN16 (CN16-0009)");
        // On the detected side each row has found its configured crate and is fine; the ambiguity
        // is shown at the configured crate, as in detectionStates().
        for (const QModelIndex &row : {first, second})
            QCOMPARE(stateIcon(row), QStringLiteral("ok"));

        select(dialog.cfgDevTree(), {dialog.stateModel()->indexOfDevice(crate, 0)});
        dialog.actionRemoveDevices()->trigger();
        QCOMPARE(answerer.boxes.size(), 1);
        QVERIFY(f.devices()->allDevices().isEmpty());
        for (const QModelIndex &row : {first, second}) {
            QCOMPARE(model->itemAt(row)->configDevice(), nullptr);
            QCOMPARE(stateIcon(row), QStringLiteral("other")); // the interface icon only
            QVERIFY(!row.data(Qt::ToolTipRole).toString().contains("Device is present in configuration"));
            QVERIFY(model->flags(row) & Qt::ItemIsUserCheckable);
        }

        // Checking the crate is enough to select the four modules below it, hence five names at
        // the end: one crate and four modules.
        QVERIFY(model->setData(first, Qt::Checked, Qt::CheckStateRole));
        dialog.actionAddSelected()->trigger();
        QCOMPARE(shown.count(), 0);
        QStringList names;
        for (HLConfigDevice *device : f.devices()->allDevices())
            names << device->deviceTypeName();
        QCOMPARE(names, (QStringList{"MBX-CN16 (CN16-0001)", "Slot  1: MBX310", "Slot  2: MBX310", "Slot  4: MBX340-1",
                                     "Slot  5: MBX410-8"}));
    }

    // The rig's U-780 found over USB and listed once more by its network service, which cannot open it a second time:
    // the row that says it is the same device offers no check box, and adding everything adds the device once.
    void sameDeviceIsAddedOnce()
    {
        Fixture f;
        MessageBoxAnswerer answerer;
        HLConfigDeviceStateRefList entries = detect(f.devices());
        const Acq::z780Info info(&Acq::U780TypeInfo::defaultTypeInfo(), QStringLiteral("4T123456"));
        // Built by hand with the serial of the U-780 that the rig reports over USB, so that two
        // entries describe one device. The error stands for the second opening that fails.
        entries.append(entry(new Acq::z780DeviceRefNetSvc(info, QStringLiteral("U780-lab"), 3000),
                             AcqError(-1, QStringLiteral("Device is already opened"), QStringLiteral("test"))));
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(entries);
        HLDeviceConAppendModel *model = dialog.appendModel();
        QModelIndex twin;
        // Scans the top level alone, which is where devices without a crate are listed.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().contains("(same device as "))
                twin = model->index(row, 0);
        }
        QVERIFY2(twin.isValid(), qPrintable(rows(*model).join('\n')));
        QVERIFY(!(model->flags(twin) & Qt::ItemIsUserCheckable));
        QVERIFY(!twin.data(Qt::CheckStateRole).isValid());

        // The results are ignored on purpose: the twin's row offers no check box, so its setData()
        // must have no effect, which the next check confirms through the list of checked entries.
        for (int row = 0; row < model->rowCount(); ++row)
            model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(!model->checkedStateRefs().contains(model->itemAt(twin)->entry()));
        dialog.actionAddSelected()->trigger();
        int u780 = 0;
        for (HLConfigDevice *device : f.devices()->allDevices())
            u780 += device->deviceTypeName().startsWith("U-780") ? 1 : 0;
        QCOMPARE(u780, 1);
    }

    // Only a detected device whose kind has interface settings offers them, also while a search runs; settings
    // written start a search.
    void interfaceSettings_data()
    {
        QTest::addColumn<bool>("written");
        QTest::newRow("written") << true;
        QTest::newRow("cancelled") << false;
    }
    void interfaceSettings()
    {
        QFETCH(bool, written);
        Fixture f;
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        HLDeviceConAppendModel *model = dialog.appendModel();
        // A server, two crates and two modules: none of these kinds has interface settings,
        // although all of them are detected.
        for (const char *mbx : {"mbxd", "MBX-CN16", "Slot  1", "Slot  4", "MBX-CN2"}) {
            select(dialog.conDevTree(), {findRow(*model, mbx)});
            QVERIFY2(!dialog.actionDevIfaceSettings()->isEnabled(), mbx);
        }
        const QModelIndex u780 = findRow(*model, "U-780");
        const QSharedPointer<HLConfigDeviceStateRef> entry = model->itemAt(u780)->entry();
        const HLDevicePlugin *plugin = HLDevicePlugin::findByRef(&entry->ref());
        // The same device is configured as well, so the hook below can be checked for receiving
        // the configured device along with the detected reference.
        HLConfigDevice *configured = add(f.devices(), plugin->typeId(), plugin->makeConfigRef(&entry->ref(), f.devices()));
        QVERIFY(configured);
        select(dialog.conDevTree(), {u780});
        QVERIFY(dialog.actionDevIfaceSettings()->isEnabled());
        dialog.invalidateDevStateList();
        // While the list is out of date, everything that depends on it is disabled; the interface
        // settings stay available for the device still selected.
        QCOMPARE(actionsEnabled(dialog), (QList<bool>{false, false, false, false, false, true}));

        HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
        QStringList calls;
        // attach() returns the factory that was registered before, which is kept so that it can be
        // put back. The first function says whether a reference has settings, the second stands in
        // for the settings dialog and returns whether anything was written.
        const HLDeviceIfaceSettingsHook::Factory previous = family.attach<HLDeviceIfaceSettingsHook>(
            plugin->typeId(), {[](const Acq::DeviceRef *) { return true; },
                               [&](QWidget *parent, const Acq::DeviceRef *ref, HLConfigDevice *device) {
                                   // Records the serial, whether the parent is this dialog and
                                   // whether the configured device was passed. The two comparisons
                                   // are formatted as numbers, so a correct call reads 4T123456 1
                                   // 1.
                                   calls << QStringLiteral("%1 %2 %3")
                                                .arg(ref->serial())
                                                .arg(parent == &dialog)
                                                .arg(device == configured);
                                   return written;
                               }});
        QSignalSpy refresh(&dialog, &HLDeviceListSyncDialog::refreshDevicesReq);
        dialog.actionDevIfaceSettings()->trigger();
        // Restored before the checks, because a failing check returns at once. The family outlives
        // this test, and the replaced hook refers to local variables that would be gone by then.
        family.attach<HLDeviceIfaceSettingsHook>(plugin->typeId(), previous);
        QCOMPARE(calls, QStringList{"4T123456 1 1"});
        QCOMPARE(refresh.count(), written ? 1 : 0);
    }

    // Each tree's keys act in that tree only: Del in the detected devices removes nothing configured.
    void shortcutsStayInTheirTree()
    {
        Fixture f;
        HLConfigDevice *crate = add(f.devices(), "MBXCrate", localCrate("CN16-0001"));
        // The answer is No, so the crate stays configured and the test measures just whether the
        // key reached the action.
        MessageBoxAnswerer answerer(QMessageBox::No);
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        dialog.show();
        // Qt delivers shortcuts to the active window, so without this the keys might do nothing
        // and the first check would pass for the wrong reason.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The remove action must be enabled before Del is pressed in the other tree; with a
        // disabled action the missing trigger would prove nothing.
        select(dialog.cfgDevTree(), {dialog.stateModel()->indexOfDevice(crate, 0)});
        QVERIFY(dialog.actionRemoveDevices()->isEnabled());
        QSignalSpy removeTriggered(dialog.actionRemoveDevices(), &QAction::triggered);

        dialog.conDevTree()->setFocus();
        QTest::keyClick(dialog.conDevTree(), Qt::Key_Delete);
        QCOMPARE(removeTriggered.count(), 0);
        dialog.cfgDevTree()->setFocus();
        // The counterpart of the check above: the same key in the configured tree triggers the
        // action once and raises its question.
        QTest::keyClick(dialog.cfgDevTree(), Qt::Key_Delete);
        QCOMPARE(removeTriggered.count(), 1);
        QCOMPARE(answerer.boxes.size(), 1);
    }

    // The information page of the selected detected device, made by its kind; a new list drops the pages.
    void infoPages()
    {
        Fixture f;
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList(detect(f.devices()));
        QStackedWidget *stack = dialog.infoWgtStack();
        // Page 0 is the blank page, shown while no detected device is selected.
        QCOMPARE(stack->currentIndex(), 0);
        select(dialog.conDevTree(), {findRow(*dialog.appendModel(), "P-780")});
        QVERIFY(stack->currentIndex() > 0);
        QVERIFY(stack->currentWidget()->inherits("HLDeviceInfoWidget"));

        // At the default size each page shows its texts whole, from their start.
        dialog.show();
        // The last row of this loop stays selected, and the checks on the module's texts after it
        // rely on that page being current.
        for (const char *row : {"P-780", "MBX-CN16", "Slot  2"}) {
            select(dialog.conDevTree(), {findRow(*dialog.appendModel(), QLatin1String(row))});
            QTRY_VERIFY_WITH_TIMEOUT(stack->currentWidget()->isVisible(), 60000);
            const QList<QLineEdit *> edits = stack->currentWidget()->findChildren<QLineEdit *>();
            QVERIFY(edits.size() >= 2);
            for (QLineEdit *edit : edits) {
                // The text must be narrower than the field inside its frame, so nothing is cut off
                // at the default dialog size.
                QVERIFY2(edit->contentsRect().width() > edit->fontMetrics().horizontalAdvance(edit->text()),
                         qPrintable(edit->text()));
                // A cursor at the end would scroll a long text and hide its beginning.
                QCOMPARE(edit->cursorPosition(), 0);
            }
        }
        // A module's page names its crate and slot from its reference.
        QStringList texts;
        for (QLineEdit *edit : stack->currentWidget()->findChildren<QLineEdit *>())
            texts << edit->text();
        // The first two fields are type and serial, the last two crate and slot. Counting the last
        // ones from the end leaves room for other fields in between.
        QCOMPARE(texts.mid(0, 2), (QStringList{"MBX310", "310-0002"}));
        QCOMPARE(texts.mid(texts.size() - 2), (QStringList{"MBX-CN16 (CN16-0001)", "2"}));
        dialog.setDevStateList(detect(f.devices()));
        QCOMPARE(stack->currentIndex(), 0);
        // Only the blank page is left.
        QCOMPARE(stack->count(), 1);
    }

    // The dialog sizes and splitter positions come back; the defaults without stored state.
    void uiState()
    {
        Fixture f;
        QList<int> sizes;
        {
            // The inner blocks matter: a dialog must be destroyed before the next one is created,
            // so that its state has been stored when the next one reads it.
            HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
            QCOMPARE(dialog.size(), QSize(800, 600));
            dialog.show();
            sizes = dialog.splitter()->sizes();
            // The default shares are 2:2:1. With widths of 320, 320 and 160 both differences are
            // 0; the few pixels allowed cover rounding, with twice the room where the third size
            // is doubled.
            QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 2 && qAbs(sizes.at(0) - 2 * sizes.at(2)) <= 4,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(sizes.at(0)).arg(sizes.at(1)).arg(sizes.at(2))));
            dialog.resize(900, 650);
            dialog.splitter()->setSizes({250, 350, 280});
            // Read back instead of comparing with the numbers just set, because a splitter fits
            // the requested sizes to the width it really has.
            sizes = dialog.splitter()->sizes();
        }
        {
            HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
            QCOMPARE(dialog.size(), QSize(900, 650));
            dialog.show();
            QCOMPARE(dialog.splitter()->sizes(), sizes);
        }
        clearUiState();
        QWidget parent;
        parent.resize(640, 480);
        {
            HLDeviceListSyncDialog dialog(&parent, f.devices(), {});
            // Without stored state the dialog takes the size of its parent, and 800 by 600 applies
            // when there is none.
            QCOMPARE(dialog.size(), QSize(640, 480));
        }

        // The reference dialog is opened for a configured device, so one has to exist here,
        // although nothing has been detected.
        HLConfigDevice *crate = add(f.devices(), "MBXCrate", localCrate("CN16-0001"));
        {
            HLDeviceListSyncChangeRefDialog change(nullptr, f.devices(), {}, crate);
            QCOMPARE(change.size(), QSize(500, 400));
            change.resize(520, 410);
        }
        // The second dialog must come up with the size that the first had when it was destroyed,
        // not with the default of 500 by 400.
        HLDeviceListSyncChangeRefDialog change(nullptr, f.devices(), {}, crate);
        QCOMPARE(change.size(), QSize(520, 410));
    }
};

AXW_TEST_CLASS(TestDevSyncDialog)
#include "tst_devsyncdialog.moc"
