/*
 * Exercises the forms that add or change devices of the crate system by hand, both on their own
 * and inside the add dialog. The helpers at the top read widgets back as string lists and fill the
 * current form of a dialog, which has to be chosen by series and device first. The first class
 * walks the whole way from the Devices page through the connection check to the document, its undo
 * history and a reloaded copy; the other three take the server, crate and module forms in turn.
 * The forms remember the last entry in stored view state, so each class clears that state before a
 * test runs.
 */
#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/hldevicemanualadddialog.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/devui/mbx/mbxcratemanualaddwidget.h"
#include "hl/devui/mbx/mbxcrateservicerefcfgwidget.h"
#include "hl/devui/mbx/mbxmodulemanualaddwidget.h"
#include "hl/devui/mbx/mbxservicemanualaddwidget.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hllineedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/devui/devuipanelfixture.h"
#include "tests/hl/devui/mbxtest.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <functional>
#include <memory>

using namespace MbxTest;

namespace {

// Keeps the index order, so one comparison with an expected list covers the number of entries,
// their order and their wording.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Texts follow the row order, which lets a test pick a row by its place in the expected list, as
// modelsAndServers does with row 1.
QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// "label: text" of every row of the widget's forms whose field is a line edit, "label" for other fields.
QStringList formRows(const QWidget *widget)
{
    QStringList rows;
    // findChildren searches the whole subtree, so rows of forms nested in child widgets end up in
    // the same list.
    for (const QFormLayout *form : widget->findChildren<QFormLayout *>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // itemAt gives null for a role without an item, for example the label of a row that
            // spans both columns. Such rows are left out instead of being read through a null
            // pointer.
            QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            const auto *label = labelItem ? qobject_cast<const QLabel *>(labelItem->widget()) : nullptr;
            if (!label)
                continue;
            const auto *edit = fieldItem ? qobject_cast<const QLineEdit *>(fieldItem->widget()) : nullptr;
            // A line edit gives its text even when that is empty, so an untouched serial reads
            // "Serial Number: " with the trailing blank. A spin box or combo box gives the bare
            // label, so a changed value there has to be checked separately.
            rows << (edit ? label->text() + QStringLiteral(": ") + edit->text() : label->text());
        }
    }
    return rows;
}

// Makes the kind of that type id the dialog's current device, series first as the user does.
void choose(HLDeviceManualAddDialog &dialog, const QString &typeId)
{
    const HLDevicePlugin *plugin = kind(typeId);
    // The series is set before the device is looked up, so findText searches what the device box
    // holds for that series. A text that is missing gives -1, which leaves a combo box without a
    // current item.
    dialog.seriesBox()->setCurrentIndex(dialog.seriesBox()->findText(plugin->typeInfo()->series()->description()));
    dialog.deviceBox()->setCurrentIndex(dialog.deviceBox()->findText(plugin->displayName()));
}

// Finds a crate by the serial in its reference, not by the shown name, which may be changed by
// renaming. Items that carry no device are passed over, and -1 for an unknown serial clears the
// selection when handed to setCurrentIndex.
int indexOfCrate(const QComboBox *box, const QString &serial)
{
    for (int i = 0; i < box->count(); ++i) {
        const auto *crate = box->itemData(i).value<const HLConfigDevice *>();
        if (crate && crate->ref()->serial() == serial)
            return i;
    }
    return -1;
}

// Takes 0 for customPort as "use the standard port": the box is cleared and the port editor is
// left alone. With 11112 the box is checked and the value set.
void fillServer(HLDeviceManualAddDialog *dialog, const QString &addr, int customPort)
{
    auto *form = qobject_cast<MBXServiceManualAddWidget *>(dialog->form());
    // A failing check returns from this helper alone. The calling test is marked as failed but
    // goes on with its next statement.
    QVERIFY(form);
    form->ipAddr()->setText(addr);
    form->useCustomTcpPort()->setChecked(customPort > 0);
    if (customPort > 0)
        form->customTcpPort()->setValue(customPort);
}

void fillCrate(HLDeviceManualAddDialog *dialog, const QString &model, const QString &serial, const QString &server)
{
    auto *form = qobject_cast<MBXCrateManualAddWidget *>(dialog->form());
    QVERIFY(form);
    const QList<QListWidgetItem *> models = form->typesList()->findItems(model, Qt::MatchExactly);
    // first() needs a non-empty list, and two models of one name would leave open which is meant,
    // so exactly one match is demanded.
    QCOMPARE(models.size(), 1);
    form->typesList()->setCurrentItem(models.first());
    form->serialEdit()->setText(serial);
    HLComboBox *svc = form->serverChoice()->svc();
    // An unknown server name gives index -1 and an empty current text. The comparison below turns
    // that into a failure here rather than a confusing check result later.
    svc->setCurrentIndex(svc->findText(server));
    QCOMPARE(svc->currentText(), server);
}

void fillModule(HLDeviceManualAddDialog *dialog, const QString &crate, int slot)
{
    auto *form = qobject_cast<MBXModuleManualAddWidget *>(dialog->form());
    QVERIFY(form);
    // The crate goes first because the slot list is refilled for the crate that becomes current; a
    // slot chosen earlier would be lost.
    form->crateBox()->setCurrentIndex(indexOfCrate(form->crateBox(), crate));
    // Slots are looked up by their number in the item data, not by a text such as "Slot 2". If the
    // slot is not offered, the current data is invalid and reads as 0, which differs from the slot
    // numbers used here, as they start at 1.
    form->slotBox()->setCurrentIndex(form->slotBox()->findData(slot));
    QCOMPARE(form->slotBox()->currentData().toInt(), slot);
}

} // namespace

// The demo rig configured by hand through the Devices page's add dialog, each entry checked first, as a user does,
// with the real devices monitor.
class TestMbxRigByHand : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { endTasks(); }
    void init()
    {
        HwSimTest::freshRig();
        clearUiState();
    }
    void cleanup()
    {
        HwSim::clearFaults();
        closeDevices();
    }

    // Makes seven entries, four accepted and three cancelled after a failed check. Then it shows
    // that the accepted ones, and nothing of the cancelled ones, reach the device tree, the undo
    // history and the saved document.
    void rigByHand()
    {
        DevuiTest::PanelFixture f;
        HLDevicesConfigPanel *panel = f.setup();
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        // Lives as long as the test, since its list of boxes grows with each connection check and
        // addByHand reads the newest one.
        MessageBoxAnswerer answerer;

        // Opens the add dialog, fills the form of the kind, checks the connection and accepts or cancels; the text
        // of the check's message.
        const auto addByHand = [&](const QString &typeId, const std::function<void(HLDeviceManualAddDialog *)> &fill,
                                   bool accept) {
            QString shown;
            // The handler has to be in place before addDevice opens the dialog below. It fills
            // shown and closes the dialog while addDevice is still running, so the text is ready
            // when the lambda returns it.
            whenModal([&](QDialog *modal) {
                auto *dialog = qobject_cast<HLDeviceManualAddDialog *>(modal);
                QVERIFY(dialog);
                choose(*dialog, typeId);
                fill(dialog);
                // Counted just before the click, so the wait is for one more box than earlier
                // entries left behind. For the third entry that means going from 2 to 3.
                const int before = answerer.boxes.size();
                dialog->checkButton()->click();
                // The result box does not have to be there when click() returns. This keeps
                // processing events until it appears, for at most 30 seconds.
                QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), before + 1, 30000);
                shown = answerer.boxes.last().text;
                // Closing the dialog is the last step on both ways. Rejecting after a failed check
                // makes sure the entry leaves no device and no history step.
                if (accept)
                    dialog->okButton()->click();
                else
                    dialog->reject();
            });
            panel->addDevice();
            return shown;
        };
        const QString success = QStringLiteral("Connection check done successfully!");
        const QString failure = QStringLiteral("Cannot open specified device");

        QCOMPARE(addByHand(
                     "mbxd", [](auto *d) { fillServer(d, "192.0.2.10", 0); }, true),
                 success);
        // A custom port on the local address fails the check. Just the start of the message is
        // compared, which leaves the text after it free.
        QVERIFY(addByHand(
                    "mbxd", [](auto *d) { fillServer(d, "127.0.0.1", 11112); }, false)
                    .startsWith(failure));
        QCOMPARE(addByHand(
                     "MBXCrate", [](auto *d) { fillCrate(d, "MBX-CN16", "CN16-0001", "Not specified"); }, true),
                 success);
        // The serial begins with Cyrillic letters, so the way from the editor through the check to
        // the saved file must keep text outside ASCII intact.
        QCOMPARE(addByHand(
                     "MBXCrate", [](auto *d) { fillCrate(d, "MBX-CN2", "КН2-0002", "Not specified"); }, true),
                 success);
        // Same model and serial as the crate accepted above, with the server as the one
        // difference. The failure shows that the check goes through the chosen server and does not
        // find the crate on the local one.
        QVERIFY(
            addByHand(
                "MBXCrate", [](auto *d) { fillCrate(d, "MBX-CN16", "CN16-0001", "mbxd Service (192.0.2.10)"); }, false)
                .startsWith(failure));
        QCOMPARE(addByHand(
                     "MBX310", [](auto *d) { fillModule(d, "CN16-0001", 1); }, true),
                 success);
        // Differs from the accepted module in the slot alone, so the check must depend on the slot
        // and not just on the crate being reachable.
        QVERIFY(addByHand(
                    "MBX310", [](auto *d) { fillModule(d, "CN16-0001", 3); }, false)
                    .startsWith(failure));

        // Flattens the devices to one name each in the order of allDevices. Two blanks mark a
        // device that has a parent, whatever its depth.
        const auto tree = [](HLConfigDevicesCtl *devices) {
            QStringList names;
            for (HLConfigDevice *device : devices->allDevices())
                names << (device->parentDevice() ? QStringLiteral("  ") : QString()) + device->displayName();
            return names;
        };
        // The module was added after the CN2 crate but stands before it, because the list follows
        // the tree and puts a module behind its crate. The two blanks before the slot number
        // belong to the module's name.
        const QStringList expected{"mbxd Service (192.0.2.10)", "MBX-CN16 (CN16-0001)",
                                   "  MBX-CN16 (CN16-0001), Slot  1: MBX310", "MBX-CN2 (КН2-0002)"};
        QCOMPARE(tree(f.devices()), expected);
        // "Not specified": the crates sit on the implied local server, without parent.
        for (HLConfigDevice *device : f.devices()->allDevices()) {
            if (device->plugin() == kind("MBXCrate"))
                QVERIFY(!device->ref()->parentRef());
        }
        // One step for each accepted entry: the server, two crates and the module.
        QCOMPARE(f.tracker()->historySize(), 4);

        // Loading the saved document into a second one shows that the file alone carries the rig.
        // Names are compared first, then each reference is looked up, since equal names would not
        // prove equal references.
        HLConfig again;
        AcqError err;
        again.load(AxwTest::saved(f.root), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HLConfigDevicesCtl *loaded = HLConfigDevicesCtl::fromRoot(&again);
        QCOMPARE(tree(loaded), expected);
        // Entries that could not be turned into devices would be gathered here, so an empty list
        // means that nothing of the file was set aside.
        QVERIFY(loaded->unloadedDevices().isEmpty());
        for (HLConfigDevice *device : f.devices()->allDevices())
            QVERIFY2(loaded->findDevice(*device->ref()), qPrintable(device->displayName()));
    }
};

AXW_TEST_CLASS(TestMbxRigByHand)

// Adding a crate server: its form, what it remembers and its information.
class TestMbxServerForm : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { endTasks(); }
    void init() { clearUiState(); }
    void cleanup() { closeDevices(); }

    // Nothing is stored after init, so the form shows its built-in start: the local address, the
    // standard port and the custom port switched off but still displayed.
    void opensOnTheLocalServer()
    {
        MBXServiceManualAddWidget form(nullptr, nullptr);
        QCOMPARE(form.ipAddr()->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(form.customTcpPort()->value(), 11111);
        QVERIFY(!form.useCustomTcpPort()->isChecked());
        QVERIFY(!form.customTcpPort()->isEnabled());
        QVERIFY(form.isParamsValid());
        // The port rows show bare labels because their fields are not line edits; see formRows.
        // Their values are therefore checked one by one above.
        QCOMPARE(formRows(&form), (QStringList{"IP Address: 127.0.0.1", "Custom TCP port", "TCP Port"}));

        // The port editor is enabled by the check box. Once it is checked the typed port has to
        // reach effectivePort, which is compared with 2000 below.
        form.useCustomTcpPort()->setChecked(true);
        QVERIFY(form.customTcpPort()->isEnabled());
        form.customTcpPort()->setValue(2000);
        form.ipAddr()->setText(QStringLiteral("192.0.2.7"));
        // createRef hands over a new object, so the result is kept in a unique_ptr. The cast then
        // proves that it is a server reference and not just some device reference.
        const std::unique_ptr<Acq::DeviceRef> created(form.createRef());
        const auto *ref = dynamic_cast<const Acq::MBXServiceRef *>(created.get());
        QVERIFY(ref);
        QCOMPARE(Acq::MBXServiceRef::addrText(ref->addr()), QStringLiteral("192.0.2.7"));
        QVERIFY(ref->customPortEnabled());
        QCOMPARE(ref->effectivePort(), quint16(2000));
        QCOMPARE(ref->iface(), Acq::DeviceInterfaces::ethernet());
    }

    // A cancelled dialog's entry is the next dialog's start, kept as compact JSON of the reference.
    void cancelledEntryComesBack()
    {
        // The block around the first dialog matters: the dialog and its form are destroyed at its
        // end, and the stored state is read after that.
        HLConfig root;
        {
            HLDeviceManualAddDialog dialog(nullptr, &root);
            choose(dialog, "mbxd");
            fillServer(&dialog, "192.0.2.10", 11112);
            // The timer is armed before exec and fires once the dialog's event loop runs. Without
            // it exec would wait for a user.
            QTimer::singleShot(0, &dialog, &QDialog::reject);
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        }
        const QString last = uiState("MBXServiceManualAddWidget", "LastRef").toString();
        QJsonParseError parsed;
        const QJsonDocument doc = QJsonDocument::fromJson(last.toUtf8(), &parsed);
        QCOMPARE(parsed.error, QJsonParseError::NoError);
        // Writing the parsed document again must give the very same text. That pins the compact
        // layout and the key order, beyond the values compared below.
        QCOMPARE(last, QString::fromUtf8(doc.toJson(QJsonDocument::Compact)));
        QCOMPARE(doc.object().value("IPv4Addr").toString(), QStringLiteral("192.0.2.10"));
        QCOMPARE(doc.object().value("UseCustomTcpPort").toBool(), true);
        QCOMPARE(doc.object().value("CustomTcpPort").toInt(), 11112);

        HLDeviceManualAddDialog again(nullptr, &root);
        // Nothing is chosen in this second dialog, so the server kind must have come back as well.
        // Its form then takes the address and port from the stored reference.
        QCOMPARE(again.currentPlugin(), kind("mbxd"));
        auto *form = qobject_cast<MBXServiceManualAddWidget *>(again.form());
        QCOMPARE(form->ipAddr()->text(), QStringLiteral("192.0.2.10"));
        QVERIFY(form->useCustomTcpPort()->isChecked());
        QVERIFY(form->customTcpPort()->isEnabled());
        QCOMPARE(form->customTcpPort()->value(), 11112);
    }

    // An address being typed cannot be accepted and leaves the last entry as it was.
    void invalidAddressKeepsLastRef()
    {
        const QString stored = QStringLiteral("{\"CustomTcpPort\":11111,\"IPv4Addr\":\"192.0.2.20\",\"RefType\":\"mbxd_"
                                              "ipaddr\",\"UseCustomTcpPort\":false}");
        {
            // The settings object goes out of scope before the dialog is made, so the form finds
            // the stored text when it starts.
            HLUiStateWidgetSettings settings(QStringLiteral("MBXServiceManualAddWidget"));
            settings.setValue(QStringLiteral("LastRef"), stored);
        }
        HLConfig root;
        {
            HLDeviceManualAddDialog dialog(nullptr, &root);
            choose(dialog, "mbxd");
            auto *form = qobject_cast<MBXServiceManualAddWidget *>(dialog.form());
            QCOMPARE(form->ipAddr()->text(), QStringLiteral("192.0.2.20"));
            QVERIFY(dialog.okButton()->isEnabled());
            // Created after the form has taken over the stored address, so the start-up does not
            // count. The one signal expected is for the step from a valid to an incomplete
            // address.
            QSignalSpy state(form, &HLDeviceManualAddWidget::paramsStateChanged);
            form->ipAddr()->setText(QStringLiteral("192.0.2."));
            QCOMPARE(state.count(), 1);
            QVERIFY(!form->isParamsValid());
            QVERIFY(!dialog.okButton()->isEnabled());
            QVERIFY(!dialog.checkButton()->isEnabled());
            // With an incomplete address there is no reference at all; callers of resultRef have
            // to expect null.
            QCOMPARE(dialog.resultRef(), nullptr);
            // This text is complete in form but 300 is above 255, the largest value of an address
            // part, so OK has to stay disabled.
            form->ipAddr()->setText(QStringLiteral("300.1.2.3"));
            QVERIFY(!dialog.okButton()->isEnabled());
        }
        // Read after the dialog is gone. The stored text must be unchanged to the letter, so an
        // invalid entry is not written back, not even in part.
        QCOMPARE(uiState("MBXServiceManualAddWidget", "LastRef").toString(), stored);
    }

    // Three ways in which the stored text gives no usable reference: valid JSON of the wrong type,
    // no JSON, and an object without any of the keys. The test expects the built-in start for
    // each.
    void lastRefThatIsNoObject_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("an array") << "[\"192.0.2.10\"]";
        QTest::newRow("no JSON") << "192.0.2.10:11112";
        QTest::newRow("an empty object") << "{}";
    }
    void lastRefThatIsNoObject()
    {
        QFETCH(QString, stored);
        {
            HLUiStateWidgetSettings settings(QStringLiteral("MBXServiceManualAddWidget"));
            settings.setValue(QStringLiteral("LastRef"), stored);
        }
        MBXServiceManualAddWidget form(nullptr, nullptr);
        // In the "no JSON" row the stored text names another address and port, so the defaults
        // show that it was not picked apart as plain text.
        QCOMPARE(form.ipAddr()->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(form.customTcpPort()->value(), 11111);
        QVERIFY(!form.useCustomTcpPort()->isChecked());
    }

    // Changing a configured server's reference starts from that server, whatever was entered last.
    void changeStartsFromTheServer()
    {
        {
            HLUiStateWidgetSettings settings(QStringLiteral("MBXServiceManualAddWidget"));
            settings.setValue(QStringLiteral("LastRef"), QStringLiteral("{\"IPv4Addr\":\"192.0.2.20\"}"));
        }
        HLConfig root;
        HLConfigDevice *server = add(HLConfigDevicesCtl::fromRoot(&root), "mbxd", serverRef("192.0.2.30", 2000));
        // Given a device to change, the dialog brings up the form of that device's kind by itself,
        // so choose is not needed.
        HLDeviceManualAddDialog dialog(nullptr, &root, server);
        auto *form = qobject_cast<MBXServiceManualAddWidget *>(dialog.form());
        QVERIFY(form);
        QCOMPARE(form->ipAddr()->text(), QStringLiteral("192.0.2.30"));
        QVERIFY(form->useCustomTcpPort()->isChecked());
        QCOMPARE(form->customTcpPort()->value(), 2000);
    }

    // What the opened rig devices report, in their kinds' information widgets.
    void infoOfOpenedDevices_data()
    {
        // Serial and model are empty for the server, as the test makes its reference from the
        // address alone. The crate without a descriptor expects three rows instead of six: a value
        // that is not known gets no row rather than an empty one.
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("server 192.0.2.10") << "mbxd"
                                           << ""
                                           << "" << QStringList{"Version: 2.0.0.0"};
        QTest::newRow("crate with descriptor")
            << "MBXCrate"
            << "CN16-0001"
            << "MBX-CN16" << QStringList{"Device: MBX-CN16",   "Serial Number: CN16-0001", "Firmware Version: 2.3.1",
                                         "FPGA Version: 1.12", "Bootloader Version: 1.4",  "Board Revision: C"};
        QTest::newRow("crate without descriptor")
            << "MBXCrate"
            << "C16-0042"
            << "MBX-C16" << QStringList{"Device: MBX-C16", "Serial Number: C16-0042", "Firmware Version: 1.0.0"};
    }
    void infoOfOpenedDevices()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, serial);
        QFETCH(QString, model);
        QFETCH(QStringList, rows);
        // The class's init clears just the view state, so the test that opens devices sets up the
        // rig itself, once for each data row.
        HwSimTest::freshRig();
        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *device = nullptr;
        if (typeId == "mbxd") {
            device = add(devices, typeId, serverRef("192.0.2.10"));
        } else {
            // The model name of the data row is turned into its type object. If no model matches,
            // device stays null and the check below stops the test.
            for (const Acq::MBXCrateTypeInfo *type : Acq::MBXCrateTypeInfo::models()) {
                if (type->typeName() == model)
                    device = add(devices, typeId, crateRef(serial, *type));
            }
        }
        QVERIFY(device);
        QSharedPointer<Acq::Device> opened;
        const AcqError err = openDevice(device, false, &opened);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(opened);
        // The widget gets a raw pointer to the information of the opened device. As opened is
        // declared earlier, it is destroyed after the widget.
        const std::unique_ptr<HLDeviceInfoWidget> widget(
            HLDeviceInfoWidget::create(kind(typeId), opened->devInfo().data()));
        QVERIFY(widget);
        QCOMPARE(formRows(widget.get()), rows);
    }
};

AXW_TEST_CLASS(TestMbxServerForm)

// Adding a crate: its models, its server and what a reference change starts from.
class TestMbxCrateForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }

    // Compares the models of the kind with those the form lists, then the servers on offer, and
    // last the reference made from a selection, first without and then with a server.
    void modelsAndServers()
    {
        const HLDevicePlugin *crateKind = kind("MBXCrate");
        QCOMPARE(crateKind->typeInfo()->typeName(), QStringLiteral("Unknown"));
        const QStringList models{"MBX-CN16", "MBX-CN2", "MBX-CCN1", "MBX-CC1", "MBX-C16", "MBX-C1", "MBX-CN15"};
        QStringList listed;
        // The order counts: the form must list the models in the same order, and row 1 is later
        // taken to be MBX-CN2.
        for (const Acq::DeviceTypeInfo *type : crateKind->typeInfoList())
            listed << type->modificationName();
        QCOMPARE(listed, models);
        // The unspecified model is the kind's default, not a model a stored crate can name.
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("Unknown")), nullptr);

        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *lab = add(devices, "mbxd", serverRef("192.0.2.10"));
        AcqError err;
        // Renamed so that the server list has to show the name given by the user in one entry and
        // the built-in name in the other.
        devices->renameDevice(lab, QStringLiteral("Lab"), err);
        add(devices, "mbxd", serverRef("192.0.2.11", 2000));
        // A crate among the devices, which must not turn up in the server list.
        addCrate(devices, "CN16-0001");

        MBXCrateManualAddWidget form(nullptr, &root, nullptr);
        QCOMPARE(form.typesLabel()->text(), QStringLiteral("Crate Types"));
        QCOMPARE(listTexts(form.typesList()), models);
        QCOMPARE(formRows(&form), (QStringList{"Serial Number: ", "mbxd Service"}));
        HLComboBox *svc = form.serverChoice()->svc();
        // The entry for no server comes first and is preselected. A port that was set by hand is
        // part of the built-in name, here ":2000".
        QCOMPARE(itemTexts(svc), (QStringList{"Not specified", "Lab", "mbxd Service (192.0.2.11:2000)"}));
        QCOMPARE(svc->currentIndex(), 0);
        QVERIFY(form.isParamsValid());

        form.typesList()->setCurrentRow(1);
        form.serialEdit()->setText(QStringLiteral("КН2-0002"));
        std::unique_ptr<Acq::DeviceRef> ref(form.createRef());
        QVERIFY(dynamic_cast<Acq::MBXCrateRef *>(ref.get()));
        QCOMPARE(ref->devInfo().modificationName(), QStringLiteral("MBX-CN2"));
        QCOMPARE(ref->serial(), QStringLiteral("КН2-0002"));
        // Without a server the reference has no parent and names no particular interface.
        QCOMPARE(ref->iface(), Acq::DeviceInterfaces::unknown());
        QCOMPARE(ref->parentRef(), nullptr);

        svc->setCurrentIndex(1);
        ref.reset(form.createRef());
        QVERIFY(ref->parentRef());
        // Compared by the device meant and not by address, as the new reference need not share the
        // parent object with the document.
        QVERIFY(ref->parentRef()->isSameDevice(*lab->ref()));
    }

    void changePreselectsTheServer_data()
    {
        QTest::addColumn<bool>("belowServer");
        QTest::addColumn<QString>("server");
        QTest::newRow("below a configured server") << true << "mbxd Service (192.0.2.10)";
        QTest::newRow("on the local server") << false << "Not specified";
    }
    void changePreselectsTheServer()
    {
        QFETCH(bool, belowServer);
        QFETCH(QString, server);
        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *lab = add(devices, "mbxd", serverRef("192.0.2.10"));
        // A null server gives a crate without a parent. The server is configured in both data
        // rows, so "Not specified" in the second one cannot come from an empty list.
        HLConfigDevice *crate =
            add(devices, "MBXCrate",
                crateRef("CN15-0100", Acq::MBXCrateTypeInfo::cn15(),
                         belowServer ? static_cast<const Acq::MBXServiceRef *>(lab->ref()) : nullptr));
        QVERIFY(crate);
        MBXCrateManualAddWidget form(nullptr, &root, crate);
        QCOMPARE(form.serverChoice()->svc()->currentText(), server);
        QCOMPARE(form.serial(), QStringLiteral("CN15-0100"));
        // Models are compared by address: the form must select the very type object that the crate
        // was made with.
        QCOMPARE(form.currentTypeInfo(), &Acq::MBXCrateTypeInfo::cn15());
    }
};

AXW_TEST_CLASS(TestMbxCrateForm)

// Putting a module into a crate by hand, or moving it.
class TestMbxModuleForm : public QObject
{
    Q_OBJECT
private:
    // A 16-slot crate full of modules and a two-slot crate with slot 1 taken.
    struct Crates
    {
        // Builds the two cases that matter for the offered slots: a crate without a free slot and
        // one with exactly slot 2 free.
        Crates()
        {
            full = addCrate(devices(), "C-FULL");
            // Slots count from 1, so 16 is included.
            for (int slot = 1; slot <= 16; ++slot)
                addModule(devices(), full, slot);
            two = addCrate(devices(), "C-TWO", Acq::MBXCrateTypeInfo::cn2());
            addModule(devices(), two, 1);
        }
        HLConfigDevicesCtl *devices() { return HLConfigDevicesCtl::fromRoot(&root); }
        // Finds the module in a slot, or null when the slot is empty. The cast relies on a crate
        // having nothing but modules as children, which holds for the crates built above.
        HLConfigDevice *moduleIn(HLConfigDevice *crate, int slot)
        {
            for (HLConfigDevice *child : crate->children()) {
                if (static_cast<const Acq::MBXModuleRef *>(child->ref())->slot() == slot)
                    return child;
            }
            return nullptr;
        }

        // Owns the devices that the two pointers below refer to, so those are valid as long as
        // this document lives and the crates stay in it.
        HLConfig root;
        HLConfigDevice *full;
        HLConfigDevice *two;
    };

    // Has to run before a form is made, because the stored key decides which crate the form starts
    // with.
    static void setLastCrate(const QString &key)
    {
        HLUiStateWidgetSettings settings(QStringLiteral("MBXModuleManualAddWidget"));
        settings.setValue(QStringLiteral("LastCrate"), key);
    }

    // Goes through the factory of the kind, as the dialog does, instead of calling the
    // constructor. The caller owns the form; the result is null if the kind makes another type of
    // form. Without changeDev the form is for a new module.
    static MBXModuleManualAddWidget *moduleForm(HLConfig *root, HLConfigDevice *changeDev = nullptr)
    {
        return qobject_cast<MBXModuleManualAddWidget *>(
            HLDeviceManualAddWidget::create(kind("MBX310"), root, changeDev));
    }

private slots:
    void init() { clearUiState(); }

    // A full crate is not offered for a new module; the module in its slot 5 keeps its crate and slot on a change.
    void fullCrate()
    {
        Crates c;
        // The last crate points to the two-slot one. For a new module that agrees with the sole
        // offer, while for the change below it must give way to the module's own crate.
        setLastCrate(c.two->instanceKey());
        {
            const std::unique_ptr<MBXModuleManualAddWidget> form(moduleForm(&c.root));
            QCOMPARE(itemTexts(form->crateBox()), QStringList{c.two->displayName()});
            QCOMPARE(itemTexts(form->slotBox()), QStringList{"Slot 2"});
            QCOMPARE(formRows(form.get()), (QStringList{"Serial Number: ", "Crate", "Slot"}));
        }
        HLConfigDevice *fifth = c.moduleIn(c.full, 5);
        const std::unique_ptr<MBXModuleManualAddWidget> form(moduleForm(&c.root, fifth));
        // The full crate is offered here because the module's own slot counts as free for the
        // module itself. Of its 16 slots just slot 5 is listed.
        QCOMPARE(itemTexts(form->crateBox()), (QStringList{c.full->displayName(), c.two->displayName()}));
        QCOMPARE(form->crateBox()->currentIndex(), 0);
        QCOMPARE(itemTexts(form->slotBox()), QStringList{"Slot 5"});
        QCOMPARE(form->slotBox()->currentIndex(), 0);
        QVERIFY(form->isParamsValid());

        // Over to the other crate and back: there the module's own slot is taken, here it is offered again.
        form->crateBox()->setCurrentIndex(1);
        QCOMPARE(itemTexts(form->slotBox()), QStringList{"Slot 2"});
        form->crateBox()->setCurrentIndex(0);
        QCOMPARE(itemTexts(form->slotBox()), QStringList{"Slot 5"});
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        // Switching crates and back must not lose the place: the reference still names the same
        // crate and slot as the module.
        QVERIFY(ref->isSameLocation(*fifth->ref()));
    }

    void lastCrate_data()
    {
        // The stored column holds tokens and not real keys, since a crate's key is known only
        // after the test has made the crate.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        QTest::newRow("the crate added last") << "C-OTHER"
                                              << "C-OTHER";
        QTest::newRow("a crate no longer there") << "gone"
                                                 << "C-TWO";
        QTest::newRow("nothing stored") << ""
                                        << "C-TWO";
    }
    void lastCrate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, current);
        Crates c;
        HLConfigDevice *other = addCrate(c.devices(), "C-OTHER");
        // Translates the token of the data row into a key. The row without a stored value writes
        // nothing, so the form starts with no memory at all.
        if (stored == "C-OTHER")
            setLastCrate(other->instanceKey());
        else if (stored == "gone")
            setLastCrate(QStringLiteral("no-such-key"));
        {
            HLDeviceManualAddDialog dialog(nullptr, &c.root);
            choose(dialog, "MBX310");
            auto *form = qobject_cast<MBXModuleManualAddWidget *>(dialog.form());
            QVERIFY(form);
            // The full crate is not offered.
            QCOMPARE(form->crateBox()->count(), 2);
            QCOMPARE(form->crateBox()->currentData().value<const HLConfigDevice *>()->ref()->serial(), current);
            // Switches to the other crate before closing, so the key written at the end differs
            // from the one the form began with.
            form->crateBox()->setCurrentIndex(indexOfCrate(form->crateBox(), current == "C-TWO" ? "C-OTHER" : "C-TWO"));
            QTimer::singleShot(0, &dialog, &QDialog::reject);
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        }
        // The crate chosen last is written also when the dialog is cancelled.
        QCOMPARE(uiState("MBXModuleManualAddWidget", "LastCrate").toString(),
                 (current == "C-TWO" ? other : c.two)->instanceKey());
    }

    // Without a free slot in any crate nothing can be added.
    void noFreeSlot()
    {
        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *two = addCrate(devices, "C-TWO", Acq::MBXCrateTypeInfo::cn2());
        addModule(devices, two, 1);
        addModule(devices, two, 2);
        // A one-slot crate whose slot is taken, next to the full two-slot crate, so the offer is
        // empty for crates of different size.
        addModule(devices, addCrate(devices, "C-ONE", Acq::MBXCrateTypeInfo::c1()), 1);
        HLDeviceManualAddDialog dialog(nullptr, &root);
        choose(dialog, "MBX340");
        auto *form = qobject_cast<MBXModuleManualAddWidget *>(dialog.form());
        QVERIFY(form);
        QCOMPARE(form->crateBox()->count(), 0);
        QCOMPARE(form->slotBox()->count(), 0);
        QVERIFY(!form->isParamsValid());
        QVERIFY(!dialog.okButton()->isEnabled());
        // With nothing to select both the form and the dialog give null instead of a reference
        // without a parent.
        QCOMPARE(form->createRef(), nullptr);
        QCOMPARE(dialog.resultRef(), nullptr);
    }

    // The reference names the chosen modification, the crate's reference as parent and the slot.
    void createdReference()
    {
        // Builds a server, a crate below it and the form for a module, so that the created
        // reference has a parent chain of two levels to get right.
        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *server = add(devices, "mbxd", serverRef("192.0.2.10"));
        HLConfigDevice *crate = add(devices, "MBXCrate",
                                    crateRef("CN15-0100", Acq::MBXCrateTypeInfo::cn15(),
                                             static_cast<const Acq::MBXServiceRef *>(server->ref())));
        const std::unique_ptr<HLDeviceManualAddWidget> created(
            HLDeviceManualAddWidget::create(kind("MBX340"), &root, nullptr));
        auto *form = qobject_cast<MBXModuleManualAddWidget *>(created.get());
        QVERIFY(form);
        const HLDevicePlugin::TypeInfoList mods = kind("MBX340")->typeInfoList();
        QCOMPARE(form->types(), mods);
        QCOMPARE(form->typesLabel()->text(), QStringLiteral("Module modifications"));
        form->typesList()->setCurrentRow(mods.size() - 1);
        // Slot 3 is picked by its number in the item data; the same number must come back from the
        // reference.
        form->slotBox()->setCurrentIndex(form->slotBox()->findData(3));
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        const auto *module = dynamic_cast<const Acq::MBXModuleRef *>(ref.get());
        QVERIFY(module);
        QCOMPARE(module->slot(), 3);
        QCOMPARE(module->devInfo().modificationName(), mods.last()->modificationName());
        QVERIFY(module->parentRef()->isSameDevice(*crate->ref()));
        // The crate's own parent has to be carried along. Without it the reference would mean a
        // crate on the local server.
        QVERIFY(module->parentRef()->parentRef()->isSameDevice(*server->ref()));
        QCOMPARE(module->iface(), Acq::DeviceInterfaces::mbxModule());

        AcqError err;
        // The test keeps ref, so the document is given a clone of its own. The kind is found from
        // the reference itself.
        HLConfigDevice *added = devices->addDevice(HLDevicePlugin::findByRef(module), ref->clone(), err);
        QVERIFY2(added, qPrintable(err.text()));
        // The document finds the parent device by the parent reference, so the module must end up
        // below the existing crate.
        QCOMPARE(added->parentDevice(), crate);
    }
};

AXW_TEST_CLASS(TestMbxModuleForm)

#include "tst_mbxforms.moc"
