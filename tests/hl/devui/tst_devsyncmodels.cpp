#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/devui/devsync/hldeviceconfigstatemodel.h"
#include "hl/devui/devsync/hldevicelistsyncdialog.h"
#include "hl/core/hlerrorindication.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/hl/devui/devsynctest.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QSignalSpy>

#include <memory>

using namespace DevSyncTest;
using namespace DevuiTest;

namespace {

const QString serverRow = QStringLiteral("mbxd Service (local)");

// The detected devices by name: "S" the local server, "C1" and "C2" crates on it, "C1/n" the MBX310 of slot n of
// C1 (serial "n"), "C2/1" the MBX310 of slot 1 of C2.
Entry detected(const QString &name)
{
    if (name == "S")
        return entry(TstMbx::serverRef());
    if (!name.contains('/'))
        return entry(TstMbx::crateRef(name));
    const QString crate = name.section('/', 0, 0);
    const QString slot = name.section('/', 1);
    return entry(TstMbx::moduleRef(crate, slot.toInt(), slot));
}

HLConfigDeviceStateRefList detectedList(const QStringList &names)
{
    HLConfigDeviceStateRefList list;
    for (const QString &name : names)
        list.append(detected(name));
    return list;
}

// A crate without server reference, as the list synchronisation adds it.
Acq::DeviceRef *crateOnLocal(const QString &serial)
{
    Acq::DeviceRef *ref = TstMbx::crateRef(serial);
    ref->clearParent();
    return ref;
}

Acq::DeviceRef *mbx320Ref(const QString &crate, int slot)
{
    const std::unique_ptr<Acq::DeviceRef> crateRef(TstMbx::crateRef(crate));
    return new Acq::MBXModuleRef(Acq::MBX320Info(), *crateRef, slot);
}

} // namespace

// The trees of detected and configured devices over lists made by hand.
class TestDevSyncModels : public QObject
{
    Q_OBJECT
private slots:
    // Parents are shown before their devices whatever the list order, modules by slot; a device whose parent was
    // not detected is left out.
    void detectedTreeShape_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("expected");
        const QStringList tree{serverRow + " [ ]", "  MBX-CN16 (C1) [ ]", "    Slot  1: MBX310 (1) [ ]",
                               "    Slot  2: MBX310 (2) [ ]", "    Slot  3: MBX310 (3) [ ]"};
        QTest::newRow("parents first") << QStringList{"S", "C1", "C1/3", "C1/1", "C1/2"} << tree;
        QTest::newRow("modules before their crate and server") << QStringList{"C1/2", "C1/3", "C1", "C1/1", "S"}
                                                               << tree;
        QTest::newRow("a module without its crate") << QStringList{"S", "C2/1", "C1", "C1/1"}
                                                    << QStringList(tree.mid(0, 3));
        QTest::newRow("a crate twice") << QStringList{"S", "C1", "C1/1", "C1"} << QStringList(tree.mid(0, 3));
    }
    void detectedTreeShape()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, expected);
        Fixture f;
        HLDeviceConAppendModel model(f.devices());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setDevStateList(detectedList(list));
        QCOMPARE(rows(model), expected);
    }

    // Exact matches, matches by location only and devices not found, in both trees; the not detected devices
    // each stand for their subtree.
    void detectionStates()
    {
        Fixture f;
        AcqError err;
        HLConfigDevice *crate = f.devices()->addDevice(TstMbx::plugin("MBXCrate"), crateOnLocal("C1"), err);
        HLConfigDevice *found = f.devices()->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 1, "1"), err);
        HLConfigDevice *otherType = f.devices()->addDevice(TstMbx::plugin("MBX320"), mbx320Ref("C1", 2), err);
        HLConfigDevice *emptySlot = f.devices()->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 3, "3"), err);
        HLConfigDevice *missing = f.devices()->addDevice(TstMbx::plugin("MBXCrate"), crateOnLocal("C9"), err);
        QVERIFY(f.devices()->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C9", 1, "1"), err));
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        HLDeviceConAppendModel detectedModel(f.devices());
        HLDeviceConfigStateModel stateModel(f.devices());
        QAbstractItemModelTester detectedTester(&detectedModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester stateTester(&stateModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const HLConfigDeviceStateRefList list = detectedList({"S", "C1", "C1/1", "C1/2"});
        detectedModel.setDevStateList(list);
        stateModel.setDevStateList(list);

        // The configured crate and the first module are there; the second slot holds another type.
        QCOMPARE(rows(detectedModel), (QStringList{serverRow + " [ ]", "  MBX-CN16 (C1)", "    Slot  1: MBX310 (1)",
                                                   "    Slot  2: MBX310 (2)"}));
        const QModelIndex exact = findRow(detectedModel, "Slot  1");
        QCOMPARE(stateIcon(exact), QStringLiteral("ok"));
        QCOMPARE(exact.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("MBX310<div style= \"white-space: nowrap;\"><font color=\"#008000\">Device is present in "
                                "configuration</font></div>"));
        const QModelIndex mismatch = findRow(detectedModel, "Slot  2");
        QCOMPARE(stateIcon(mismatch), QStringLiteral("error"));
        QCOMPARE(mismatch.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("MBX310<div style= \"white-space: nowrap;\"><font color=\"#ff0000\">Device reference "
                                "mismatch in configuration</font></div>"));
        QCOMPARE(detectedModel.itemOfConfig(otherType), detectedModel.itemAt(mismatch));
        QCOMPARE(stateIcon(findRow(detectedModel, serverRow)), QString());

        struct Expected
        {
            HLConfigDevice *device;
            const char *icon;
            const char *tip;
        };
        const QList<Expected> states{{crate, "ok", ""},
                                     {found, "ok", ""},
                                     {otherType, "error", "Detected device is not compatible with configuration"},
                                     {emptySlot, "not-present", "Device not detected"},
                                     {missing, "not-present", "Device not detected"}};
        for (const Expected &e : states) {
            const QModelIndex index = stateModel.indexOfDevice(e.device, 0);
            QCOMPARE(stateModel.deviceAt(index), e.device);
            QCOMPARE(stateIcon(index), QString(e.icon));
            QCOMPARE(index.data(Qt::ToolTipRole).toString(), QString(e.tip));
        }
        QCOMPARE(stateModel.notDetectedDevices(), (QList<HLConfigDevice *>{otherType, emptySlot, missing}));

        // With an empty list nothing is detected; the top-level devices stand for everything.
        detectedModel.setDevStateList({});
        stateModel.setDevStateList({});
        QCOMPARE(detectedModel.rowCount(), 0);
        for (HLConfigDevice *device : f.devices()->allDevices())
            QCOMPARE(stateModel.indexOfDevice(device, 0).data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Device not detected"));
        QCOMPARE(stateModel.notDetectedDevices(), (QList<HLConfigDevice *>{crate, missing}));
    }

    // Checking a module of a crate not configured checks its parents partly; what is configured has no check
    // box unless a device below it can still be added; the checked devices come parents first.
    void checkingAndConfiguring()
    {
        Fixture f;
        HLDeviceConAppendModel model(f.devices());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setDevStateList(detectedList({"S", "C1", "C1/1", "C1/2"}));
        QSignalSpy changed(&model, &HLDeviceConBaseModel::checkDevsStateChanged);

        QVERIFY(model.setData(findRow(model, "Slot  2"), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(changed.count() > 0);
        QCOMPARE(rows(model), (QStringList{serverRow + " [-]", "  MBX-CN16 (C1) [-]", "    Slot  1: MBX310 (1) [ ]",
                                           "    Slot  2: MBX310 (2) [x]"}));
        QStringList checked;
        for (const Entry &e : model.checkedStateRefs())
            checked << e->ref().displayText();
        QCOMPARE(checked, (QStringList{serverRow, "MBX-CN16 (C1)", "Slot  2: MBX310 (2)"}));

        // The crate configured: it keeps its box for its modules but is no longer offered itself.
        AcqError err;
        HLConfigDevice *crate = f.devices()->addDevice(TstMbx::plugin("MBXCrate"), crateOnLocal("C1"), err);
        QCOMPARE(model.itemOfConfig(crate), model.itemAt(findRow(model, "MBX-CN16")));
        QCOMPARE(stateIcon(findRow(model, "MBX-CN16")), QStringLiteral("ok"));
        QCOMPARE(model.checkedStateRefs().size(), 2);
        // The module configured as well: no box left on it, nothing checked is left to add.
        QVERIFY(f.devices()->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 2, "2"), err));
        QCOMPARE(rows(model), (QStringList{serverRow + " [ ]", "  MBX-CN16 (C1) [ ]", "    Slot  1: MBX310 (1) [ ]",
                                           "    Slot  2: MBX310 (2)"}));
        QVERIFY(model.checkedStateRefs().isEmpty());
        QVERIFY(!(model.flags(findRow(model, "Slot  2")) & Qt::ItemIsUserCheckable));

        // Removing the crate frees both again, the module still checked.
        f.devices()->removeDevice(crate);
        QCOMPARE(rows(model), (QStringList{serverRow + " [-]", "  MBX-CN16 (C1) [-]", "    Slot  1: MBX310 (1) [ ]",
                                           "    Slot  2: MBX310 (2) [x]"}));
        // Only the interface picture is left.
        QCOMPARE(stateIcon(findRow(model, "MBX-CN16")), QStringLiteral("other"));
    }

    // A device no kind knows shows its reference's own text and has a box only through a device below it;
    // adding skips it.
    void unknownKindIsSkipped()
    {
        Fixture f;
        auto unknownRef = [](const QString &serial) {
            return new Acq::DeviceRef(Acq::DeviceInfo(&TestModel::TypeInfo::other(), serial),
                                      Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
        };
        const std::unique_ptr<Acq::DeviceRef> parent(unknownRef(QStringLiteral("7")));
        Acq::DeviceRef *child = testRef(QStringLiteral("5"));
        child->setParentRef(*parent);
        HLDeviceListSyncDialog dialog(nullptr, f.devices(), {});
        dialog.setDevStateList({entry(parent->clone()), entry(child), entry(unknownRef(QStringLiteral("8")))});
        HLDeviceConAppendModel *model = dialog.appendModel();
        QCOMPARE(rows(*model), (QStringList{"OTHER (7) [ ]", "  M1 (5) [ ]", "OTHER (8)"}));

        QVERIFY(model->setData(findRow(*model, "OTHER (7)"), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model->checkedStateRefs().size(), 2);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        dialog.actionAddSelected()->trigger();
        // Only the device below it is tried, and it has no parent to go to.
        QCOMPARE(shown.count(), 1);
        QVERIFY(f.devices()->allDevices().isEmpty());
        QCOMPARE(f.tracker()->historySize(), 0);
    }

    // A rebuild forgets the matches of the last tree: a device matched before and not after it can go without
    // touching an item the rebuild deleted.
    void rebuildForgetsOldMatches()
    {
        Fixture f;
        HLConfigDevice *five = f.addTestDevice("5");
        HLDeviceConAppendModel model(f.devices());
        model.setDevStateList({entry(testRef("5"))});
        QVERIFY(model.itemOfConfig(five));
        model.setDevStateList({entry(testRef("6"))});
        QCOMPARE(model.itemOfConfig(five), nullptr);
        f.devices()->removeDevice(five);
        HLConfigDevice *six = f.addTestDevice("6");
        QCOMPARE(model.itemOfConfig(six), model.itemAt(model.index(0, 0)));
        QCOMPARE(stateIcon(model.index(0, 0)), QStringLiteral("ok"));
    }

    // A re-pointed server comes back with its crate and the crate's modules; a device added meanwhile gets its
    // state against the last list.
    void configuredTreeFollowsChanges()
    {
        Fixture f;
        AcqError err;
        HLConfigDevice *server = f.devices()->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
        QVERIFY(f.devices()->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err));
        for (int slot = 1; slot <= 2; ++slot)
            QVERIFY(f.devices()->addDevice(TstMbx::plugin("MBX310"),
                                           TstMbx::moduleRef("C1", slot, QString::number(slot)), err));
        HLDeviceConfigStateModel model(f.devices());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const HLConfigDeviceStateRefList list = detectedList({"S", "C1", "C1/1", "C1/3"});
        model.setDevStateList(list);
        QCOMPARE(rows(model).size(), 4);

        HLConfigDevice *third = f.devices()->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 3, "3"), err);
        QVERIFY(third);
        QCOMPARE(stateIcon(model.indexOfDevice(third, 0)), QStringLiteral("ok"));

        f.devices()->changeDeviceRef(server, TstMbx::serverRef(0x0A000001), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HLDeviceConfigStateModel fresh(f.devices());
        fresh.setDevStateList(list);
        QCOMPARE(rows(model).size(), 5);
        QCOMPARE(rows(model), rows(fresh));
    }
};

AXW_TEST_CLASS(TestDevSyncModels)
#include "tst_devsyncmodels.moc"
