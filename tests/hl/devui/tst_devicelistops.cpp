/*
 * Runs the operations that add, remove, rename and re-reference devices through the tracker, and
 * checks what undo and redo leave behind. Most checks compare the saved JSON of the whole device
 * list before and after, so a lost name, key or child shows up without being tested one by one.
 * The fixture's panel records each device it is asked to select, and the sizes of that list show
 * which steps brought a device up. A small tree of a server, crates and modules serves the removal
 * tests.
 */
#include "acq/mbx/acqmbxcrateref.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/devui/hldevicesconfigops.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QAction>
#include <QSignalSpy>

using namespace DevuiTest;

namespace {

using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// A crate server with crates C1 and C2 of three modules each (slots 1 to 3), some of them named and with a named
// channel, so that their stored forms differ from the defaults.
HLConfigDevice *addServerTree(HLConfigDevicesCtl *devices)
{
    AcqError err;
    HLConfigDevice *server = devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    // Parents are added before what hangs below them: the server, then a crate, then its modules.
    // That makes 1 + 2 * (1 + 3) = 9 devices, the number removeServerTree() expects.
    for (const QString crate : {"C1", "C2"}) {
        HLConfigDevice *c = devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef(crate), err);
        c->setCustomName("Crate " + crate);
        for (int slot = 1; slot <= 3; ++slot) {
            HLConfigDevice *m = devices->addDevice(TstMbx::plugin("MBX310"),
                                                   TstMbx::moduleRef(crate, slot, crate + QString::number(slot)), err);
            m->setCustomName(QStringLiteral("%1 slot %2").arg(crate).arg(slot));
            // The slot number doubles as the channel index, so the modules of a crate each have a
            // different channel named: slot 1 names index 1, slot 3 names index 3.
            m->channelsOf<HLConfigChannelAdc>().at(slot)->setCustomName("Probe " + QString::number(slot));
        }
    }
    Q_ASSERT(err.isSuccess());
    return server;
}

// The saved form of the whole device list, so two equal results mean that nothing that gets saved
// differs, whichever device was touched.
QJsonObject stored(Fixture &f)
{
    return AxwTest::saved(*f.devices());
}

} // namespace

// Each test drives the tracker of its own Fixture, so histories and recorded selections start
// empty.
class TestDeviceListOps : public QObject
{
    Q_OBJECT
private slots:
    // Undo takes the added device away; redo puts the same device back, instance id included.
    void addUndoRedo()
    {
        Fixture f;
        // The operation is given the reference by value of the object, while the test keeps its
        // own to find the device again after the redo.
        const std::unique_ptr<Acq::DeviceRef> ref(testRef("5"));
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpAddDevice(*ref)));
        QCOMPARE(f.tracker()->undoAction()->text(), QStringLiteral("Undo: Add device 'M1 (5)'"));
        HLConfigDevice *added = f.devices()->findDevice(*ref);
        QVERIFY(added);
        QCOMPARE(f.panel.selected, QStringList{"M1 (5)"});
        const QString key = added->instanceKey();
        const QJsonObject addedForm = stored(f);

        QVERIFY(f.tracker()->undo());
        QVERIFY(f.devices()->allDevices().isEmpty());
        QVERIFY(f.tracker()->redo());
        HLConfigDevice *back = f.devices()->findDevice(*ref);
        QVERIFY(back);
        QCOMPARE(back->instanceKey(), key);
        QCOMPARE(stored(f), addedForm);
        // One selection came from the first execution, so undo and redo together add exactly one
        // more.
        QCOMPARE(f.panel.selected.size(), 2);
        QCOMPARE(f.pages.shown.size(), 2);
    }

    // Removal takes everything below the device along and undo puts it all back as it was, parents first.
    void removeServerTree()
    {
        Fixture f;
        HLConfigDevice *server = addServerTree(f.devices());
        const QJsonObject before = stored(f);
        QStringList order;
        for (HLConfigDevice *device : f.devices()->allDevices())
            order << device->ref()->safeKey();

        auto *op = new HLDevicesConfigOpRemoveDevice(*server);
        // The snapshots are already there before the operation is executed. Their order must equal
        // that of allDevices(), because undo adds a parent before its children.
        QStringList snapshotOrder;
        for (const auto &snapshot : op->snapshots())
            snapshotOrder << snapshot->target.ref().safeKey();
        QCOMPARE(snapshotOrder.size(), 9);
        QCOMPARE(snapshotOrder, order);
        QVERIFY(f.tracker()->execute(op));
        QVERIFY(f.devices()->allDevices().isEmpty());

        QVERIFY(f.tracker()->undo());
        QCOMPARE(stored(f), before);
        // The restored server is looked up again; the pointer from before the removal is not used
        // any more.
        QCOMPARE(f.panel.selected.last(), f.devices()->topLevelDevices().at(0)->displayName());
        QCOMPARE(f.devices()->topLevelDevices().at(0)->children().at(1)->children().size(), 3);
    }

    // A device that cannot be put back where it was fails the undo; what was restored before it goes again.
    void failedRemovalUndo_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("a module whose slot another module took") << "module";
        QTest::newRow("a server whose crate was added without it") << "server";
    }
    void failedRemovalUndo()
    {
        QFETCH(QString, removed);
        Fixture f;
        HLConfigDevice *server = addServerTree(f.devices());
        // The second module of the first crate, which is C1 in slot 2, the same slot that the
        // "module" case fills again below.
        HLConfigDevice *module = server->children().at(0)->children().at(1);
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpRemoveDevice(removed == "module" ? *module : *server)));
        AcqError err;
        if (removed == "module") {
            QVERIFY(f.devices()->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 2, "other"), err));
        } else {
            auto *crate = static_cast<Acq::MBXCrateRef *>(TstMbx::crateRef("C2"));
            // Without its parent the crate can be added although the server was removed. The undo
            // then wants to put back a C2 that is already present.
            crate->clearParent();
            QVERIFY(f.devices()->addDevice(TstMbx::plugin("MBXCrate"), crate, err));
        }
        // Taken after the conflicting device was added: a failed undo must return to this state,
        // not to the one before the removal.
        const QJsonObject before = stored(f);
        // Emptied so that the final check shows that the failed undo selected nothing.
        f.panel.selected.clear();

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!f.tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().code(), -1);
        QCOMPARE(stored(f), before);
        QVERIFY(f.panel.selected.isEmpty());
    }

    // The text names the device as it was before the change: "M1 (5)" without a custom name, "X"
    // with one. A code other than 0 means that the rename is refused.
    void rename_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("code");
        QTest::newRow("set") << "" << "Y" << "Set device 'M1 (5)' custom name to 'Y'" << 0;
        QTest::newRow("change") << "X" << "Y" << "Change device 'X' custom name from 'X' to 'Y'" << 0;
        QTest::newRow("clear") << "X" << "" << "Clear device 'X' custom name" << 0;
        QTest::newRow("duplicate on the level") << "" << "Twin" << "Set device 'M1 (5)' custom name to 'Twin'" << -10;
    }
    void rename()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(QString, description);
        QFETCH(int, code);
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        device->setCustomName(oldName);
        // The neighbour is called "Twin" in all cases, but only the last one asks for that name.
        f.addTestDevice("6")->setCustomName(QStringLiteral("Twin"));
        auto *op = new HLDevicesConfigOpRename(*device, newName);
        // The text is ready before execution, so it is checked even for the rename that is then
        // refused.
        QCOMPARE(op->description(), description);
        AcqError err;
        f.tracker()->exec(op, err);
        QCOMPARE(err.code(), code);
        if (code != 0) {
            QCOMPARE(device->customName(), oldName);
            return;
        }
        QCOMPARE(device->customName(), newName);
        QVERIFY(f.tracker()->undo());
        QCOMPARE(device->customName(), oldName);
    }

    // Not even two quick renames of one device merge.
    void neverMerge()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpRename(*device, "A")));
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpRename(*device, "B")));
        const std::unique_ptr<Acq::DeviceRef> ref(testRef("6"));
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpAddDevice(*ref)));
        // Three executions, three entries: the renames to "A" and "B" stay separate although they
        // touch the same device in succession.
        QCOMPARE(f.tracker()->historySize(), 3);
    }

    // In the first case the serial stays "5" and only the interface changes from USB to PCI. Both
    // references then read "M1 (5)", so a text of the form "from ... to ..." would show no
    // difference and another wording is used.
    void changeRef_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("pci");
        QTest::addColumn<QString>("description");
        QTest::newRow("same text") << "5" << true << "Change device 'M1 (5)' reference config'";
        QTest::newRow("another device") << "7" << false << "Change device reference from 'M1 (5)' to 'M1 (7)'";
    }
    void changeRef()
    {
        QFETCH(QString, serial);
        QFETCH(bool, pci);
        QFETCH(QString, description);
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        const std::unique_ptr<Acq::DeviceRef> newRef(
            testRef(serial, pci ? Acq::DeviceInterfaces::pci() : Acq::DeviceInterfaces::usb()));
        auto *op = new HLDevicesConfigOpChangeRef(*device, *newRef);
        QCOMPARE(op->description(), description);
        QVERIFY(f.tracker()->execute(op));
        QVERIFY(device->ref()->isSameDevice(*newRef));
        QVERIFY(f.tracker()->undo());
        // The interface is checked besides the serial, since in the "same text" case the serial
        // never changed and could not reveal a missing undo.
        QCOMPARE(device->ref()->iface().id(), Acq::DeviceInterfaces::usb().id());
        QCOMPARE(device->ref()->serial(), QStringLiteral("5"));
        // One selection comes from the execution and one from the undo.
        QCOMPARE(f.panel.selected.size(), 2);
    }
};

AXW_TEST_CLASS(TestDeviceListOps)
#include "tst_devicelistops.moc"
