/*
 * Tests adding a device by hand, from the choice of a kind to the entry in the configuration. The
 * first class looks at the dialog alone: its lists, the form of each kind and the state it saves.
 * The second runs it from the configuration panel or directly against a simulated rig, with faults
 * and slow devices, and also adds a device found on the network. The third checks the widgets and
 * the interface settings hook of the Z780 kinds. In all of them the chosen series and type give a
 * form, and the form gives a device reference; saved UI state outlives a dialog, so it is cleared
 * before each test.
 */
#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicenetworkbrowser.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/z780/acqz780netref.h"
#include "acq/z780/acqz780resolver.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/devui/hldeviceinterfaceui.h"
#include "hl/devui/hldevicemanualadddialog.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"
#include "hl/devui/hldevicestdinfowidget.h"
#include "hl/devui/z780/z780configwidget.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicenetworkbrowser.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/hl/devui/devuipanelfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace DevuiTest;

namespace {

// Kinds are single objects held by the plugin family, so the tests compare them by pointer and
// never delete them.
const HLDevicePlugin *kind(const QString &typeId)
{
    return HLDevicePlugin::Family::instance().find(typeId);
}

// Keeps the order of the box, so that comparing the result checks the order as well as the
// entries.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void clearUiState()
{
    // The groups are emptied as a whole, so a key added to one of these widgets later is covered
    // without a change here.
    for (const char *group : {"HLDeviceManualAddDialog", "HLDeviceManualAddStdWidget", "Z780ManualAddWidget"}) {
        HLUiStateWidgetSettings settings(QString::fromLatin1(group));
        settings.settings()->remove(QString());
    }
}

// A key never written gives an invalid QVariant; typeChoiceIsRemembered() uses this to tell
// "nothing saved" from a saved value.
QVariant uiState(const QString &group, const QString &key)
{
    const HLUiStateWidgetSettings settings(group);
    return settings.value(key);
}

// Makes the kind of that type id the dialog's current device (series first, as the user does).
void choose(HLDeviceManualAddDialog &dialog, const QString &typeId)
{
    const HLDevicePlugin *plugin = kind(typeId);
    const QString series = plugin->typeInfo()->series()->description();
    // Selecting the series refills the device box, so the device can be looked up only afterwards.
    // For "P-780" this selects the third series, whose device list holds that one entry.
    dialog.seriesBox()->setCurrentIndex(dialog.seriesBox()->findText(series));
    dialog.deviceBox()->setCurrentIndex(dialog.deviceBox()->findText(plugin->displayName()));
    // Catches a text that was not found, as findText() then gives -1 and no entry is selected. A
    // failure leaves only this helper; the calling test runs on.
    QCOMPARE(dialog.currentPlugin(), plugin);
}

// Null when the current form is of another class. The form goes with the chosen kind, so the tests
// ask for it again after each choose() and do not keep the pointer across a change of kind.
HLDeviceManualAddStdWidget *stdForm(const HLDeviceManualAddDialog &dialog)
{
    return qobject_cast<HLDeviceManualAddStdWidget *>(dialog.form());
}

// Runs fn on the manual-add dialog as soon as it is the modal window.
void whenDialogOpen(const std::function<void(HLDeviceManualAddDialog *)> &fn)
{
    // Must be called before the code that opens the dialog, because that code blocks until the
    // dialog is closed. The timer keeps firing inside the dialog's own event loop, which is how fn
    // gets to run at all. It lives on the heap because this function returns long before it fires.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        auto *dialog = qobject_cast<HLDeviceManualAddDialog *>(QApplication::activeModalWidget());
        // No modal window yet, or a different one: try again at the next tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before fn runs: fn may open a message box, whose event loop would let the timer
        // fire again and run fn a second time. As this is the timer's own signal, it can only be
        // deleted later.
        timer->stop();
        timer->deleteLater();
        fn(dialog);
    });
    timer->start();
}

// Texts translated to nothing: only announces a language change.
class PlainTranslator : public QTranslator
{
public:
    QString translate(const char *, const char *, const char *, int) const override { return QString(); }
    // A translator with nothing loaded counts as empty, and Qt sends no language change event when
    // an empty one is installed.
    bool isEmpty() const override { return false; }
};

} // namespace

// The dialog by itself: its lists, the forms of the kinds and what it remembers.
class TestManualAddDialog : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }

    void seriesAndDevicesInRegistryOrder()
    {
        // Declared before the dialog, so that the configuration outlives the dialog that refers to
        // it.
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Manual device addition"));
        QCOMPARE(itemTexts(dialog.seriesBox()),
                 (QStringList{"MBX Rack System", "External ADC/DAC modules (U Series)",
                              "PCI plug-in ADC/DAC boards (P Series)"}));
        QCOMPARE(dialog.seriesBox()->currentIndex(), 0);
        // The expected order is not sorted by name: MBX370 to MBX395 come after MBX610. A newly
        // registered kind has to be entered here at its place in the registry.
        QCOMPARE(itemTexts(dialog.deviceBox()),
                 (QStringList{"mbxd Service", "MBX Crate", "MBX310", "MBX320", "MBX330", "MBX340", "MBX350", "MBX360",
                              "MBX410", "MBX420", "MBX510", "MBX520", "MBX530", "MBX610", "MBX370", "MBX380",
                              "MBX390", "MBX395"}));
        // The server's form opens on the local server: ready to accept and check.
        QVERIFY(dialog.form());
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(dialog.checkButton()->isEnabled());
        // Asks isHidden() because the dialog is never shown: isVisible() would be false for every
        // child, whether it was hidden on purpose or not.
        QVERIFY(dialog.ifaceButton()->isHidden());

        // A change of series selects the first device of the new list too, so there is a form
        // without touching the device box.
        dialog.seriesBox()->setCurrentIndex(1);
        QCOMPARE(itemTexts(dialog.deviceBox()), (QStringList{"U-780", "U240"}));
        QVERIFY(stdForm(dialog));
        QVERIFY(dialog.okButton()->isEnabled());
        dialog.seriesBox()->setCurrentIndex(2);
        QCOMPARE(itemTexts(dialog.deviceBox()), QStringList{"P-780"});
        QCOMPARE(dialog.checkButton()->text(), QStringLiteral("Check connection"));
        QCOMPARE(dialog.ifaceButton()->text(), QStringLiteral("Interface Settings..."));
    }

    void storedTypeSelects_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("device");
        QTest::newRow("a known type") << "U240" << 1 << "U240";
        // An id that matches no kind must not leave the boxes without a selection: both fall back
        // to their first entry, as with nothing stored.
        QTest::newRow("a type no kind has") << "NoSuchType" << 0 << "mbxd Service";
        QTest::newRow("nothing stored") << "" << 0 << "mbxd Service";
    }
    void storedTypeSelects()
    {
        QFETCH(QString, stored);
        QFETCH(int, series);
        QFETCH(QString, device);
        // For the empty row the key is not written at all, which is the state of a first start.
        if (!stored.isEmpty()) {
            HLUiStateWidgetSettings settings(QStringLiteral("HLDeviceManualAddDialog"));
            settings.setValue(QStringLiteral("DeviceType"), stored);
        }
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        QCOMPARE(dialog.seriesBox()->currentIndex(), series);
        QCOMPARE(dialog.deviceBox()->currentText(), device);
        // A stored type is only a preselection; the boxes are locked only for a reference change,
        // see referenceChange().
        QVERIFY(dialog.seriesBox()->isEnabled());
        QVERIFY(dialog.deviceBox()->isEnabled());
    }

    // A reference change keeps series and type and starts from the device's serial number and modification.
    void referenceChange()
    {
        HLConfig root;
        // The third modification and not the first, so a form that ignored the device and kept its
        // default selection would fail the test.
        const Acq::DeviceTypeInfo *mod = Acq::P780TypeInfo::defaultTypeInfo().modificationList().at(2);
        AcqError err;
        HLConfigDevice *device = HLConfigDevicesCtl::fromRoot(&root)->addDevice(
            kind("P-780"),
            new Acq::DeviceRef(Acq::DeviceInfo(mod, "1P000777"), Acq::DeviceInterfaces::pcie(),
                               Acq::DeviceRefMethods::serialNumber()),
            err);
        QVERIFY(device);
        // The third argument is the device whose reference is to be changed; it is what locks both
        // boxes and fills the form.
        HLDeviceManualAddDialog dialog(nullptr, &root, device);
        QCOMPARE(dialog.seriesBox()->currentIndex(), 2);
        QCOMPARE(dialog.currentPlugin(), kind("P-780"));
        QVERIFY(!dialog.seriesBox()->isEnabled());
        QVERIFY(!dialog.deviceBox()->isEnabled());
        HLDeviceManualAddStdWidget *form = stdForm(dialog);
        QVERIFY(form);
        QCOMPARE(form->serial(), QStringLiteral("1P000777"));
        QCOMPARE(form->currentTypeInfo(), mod);
        QVERIFY(dialog.okButton()->isEnabled());

        form->serialEdit()->setText(QStringLiteral("1P000778"));
        // The caller owns the new reference. Only the serial number was edited, so modification,
        // interface and method must be those of the old reference.
        const std::unique_ptr<Acq::DeviceRef> ref(dialog.resultRef());
        QVERIFY(ref);
        QCOMPARE(ref->serial(), QStringLiteral("1P000778"));
        QCOMPARE(ref->devInfo().modificationName(), mod->modificationName());
        QCOMPARE(ref->iface(), Acq::DeviceInterfaces::pcie());
        QCOMPARE(ref->method(), Acq::DeviceRefMethods::serialNumber());
    }

    // One type: no list and nothing remembered; several: the choice comes back next time.
    void typeChoiceIsRemembered()
    {
        HLConfig root;
        // The key is built from the list of types, so each kind remembers its own choice.
        const QString u240Key = HLDeviceManualAddStdWidget::modificationKey(kind("U240")->typeInfoList());
        QCOMPARE(u240Key, QStringLiteral("U240_DeviceModification"));
        {
            HLDeviceManualAddDialog dialog(nullptr, &root);
            choose(dialog, "U240");
            // U240 has a single type, so there is nothing to choose and the list is hidden along
            // with its label.
            QVERIFY(stdForm(dialog)->typesList()->isHidden());
            QVERIFY(stdForm(dialog)->typesLabel()->isHidden());
            choose(dialog, "P-780");
            QVERIFY(!stdForm(dialog)->typesList()->isHidden());
            QCOMPARE(stdForm(dialog)->typesLabel()->text(), QStringLiteral("Modifications"));
            QCOMPARE(stdForm(dialog)->typesList()->count(), kind("P-780")->typeInfoList().size());
            // Row 2 is the third modification; the default selection could not produce the same
            // result by chance.
            stdForm(dialog)->typesList()->setCurrentRow(2);
        }
        // The dialog is gone by now and was never run or accepted, so the choice is saved without
        // OK. For U240, with its hidden list, nothing may have been written.
        QVERIFY(!uiState("HLDeviceManualAddStdWidget", u240Key).isValid());
        const QString p780Key = HLDeviceManualAddStdWidget::modificationKey(kind("P-780")->typeInfoList());
        QCOMPARE(p780Key, QStringLiteral("P-780_DeviceModification"));
        const QString chosen = kind("P-780")->typeInfoList().at(2)->modificationName();
        // The modification is saved by name, not by row, so it still fits if the list gets another
        // order.
        QCOMPARE(uiState("HLDeviceManualAddStdWidget", p780Key).toString(), chosen);

        HLDeviceManualAddDialog again(nullptr, &root);
        // The kind returns through the dialog's own saved type, the modification through the
        // form's key: two separate settings that have to work together.
        QCOMPARE(again.currentPlugin(), kind("P-780"));
        QCOMPARE(stdForm(again)->currentTypeInfo()->modificationName(), chosen);
    }

    void ifaceSettingsOffered_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("offered");
        // Each row starts with a new dialog on the server kind, where the button is hidden, so the
        // true rows show that choosing the kind brings it up.
        QTest::newRow("U780") << "U-780" << true;
        QTest::newRow("U240") << "U240" << true;
        QTest::newRow("P780") << "P-780" << false;
        QTest::newRow("a crate module") << "MBX310" << false;
    }
    void ifaceSettingsOffered()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, offered);
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        choose(dialog, typeId);
        QCOMPARE(!dialog.ifaceButton()->isHidden(), offered);
    }

    // Cancelling still keeps the size and the type shown last.
    void cancelKeepsSizeAndType()
    {
        HLConfig root;
        {
            HLDeviceManualAddDialog dialog(nullptr, &root);
            choose(dialog, "P-780");
            // An unusual size, unlikely to equal a default one by chance.
            dialog.resize(611, 433);
            // Queued before exec(), which blocks: the call is delivered as soon as the dialog's
            // event loop runs.
            QTimer::singleShot(0, &dialog, &QDialog::reject);
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        }
        // Read after the dialog was destroyed, so it does not matter whether the state is written
        // on closing or on destruction.
        QCOMPARE(uiState("HLDeviceManualAddDialog", "DialogSize").toSize(), QSize(611, 433));
        QCOMPARE(uiState("HLDeviceManualAddDialog", "DeviceType").toString(), QStringLiteral("P-780"));
        HLDeviceManualAddDialog again(nullptr, &root);
        QCOMPARE(again.size(), QSize(611, 433));
        QCOMPARE(again.currentPlugin(), kind("P-780"));
    }

    void languageChangeRelabelsTheTypeList()
    {
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        choose(dialog, "P-780");
        QLabel *label = stdForm(dialog)->typesLabel();
        QCOMPARE(label->text(), QStringLiteral("Modifications"));
        PlainTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // The translator supplies no text, so the label gets its source text. That differs from
        // the "Modifications" set for P-780, which shows that the relabelling ran. The label is
        // polled, since the event may reach the form only once the event loop runs.
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("Device type"), 60000);
        QCoreApplication::removeTranslator(&translator);
    }
};

AXW_TEST_CLASS(TestManualAddDialog)

// Adding by hand and by browsing on the demo rig, through the real devices monitor.
class TestManualAddRig : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Tests change the rig with faults and delays, so each one starts from a new rig.
        HwSimTest::freshRig();
        clearUiState();
    }
    void cleanup()
    {
        // Faults and the progress indication are shared by the whole program. They are reset here
        // and not at the end of a test, because a failed check leaves the test function early.
        HwSim::clearFaults();
        HLOpProgressIndication::instance()->setEnabled(false);
        HLOpProgressIndication::instance()->setShowDelays(HLOpProgressIndication::defaultShowDelayMs,
                                                          HLOpProgressIndication::defaultUnblockedShowDelayMs);
    }

    void checkAndAdd_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("ifaceIcon");
        // The two rows differ in interface, PCI Express and USB, and so in the icon the panel has
        // to show for the new device.
        QTest::newRow("P780") << "P-780" << "1P000777" << ":/hlicons/devifaces/pci.png";
        QTest::newRow("U780") << "U-780" << "4T123456" << ":/hlicons/devifaces/usb.png";
    }
    void checkAndAdd()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, serial);
        QFETCH(QString, ifaceIcon);
        PanelFixture f;
        HLDevicesConfigPanel *panel = f.setup();
        MessageBoxAnswerer answerer;
        bool checked = false;
        // Set up before addDevice(), which returns only after the dialog has closed. For the same
        // reason the lambda may refer to local variables of this test.
        whenDialogOpen([&](HLDeviceManualAddDialog *dialog) {
            choose(*dialog, typeId);
            stdForm(*dialog)->serialEdit()->setText(serial);
            dialog->checkButton()->click();
            // The click returns only after the check has finished and its box was answered, so the
            // box is already counted. Any other number of boxes leaves checked false and fails the
            // test below.
            checked = answerer.boxes.size() == 1;
            dialog->okButton()->click();
        });
        panel->addDevice();
        QVERIFY(checked);
        QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Check device connection"));
        QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Connection check done successfully!"));
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Information);

        QCOMPARE(f.devices()->allDevices().size(), 1);
        HLConfigDevice *device = f.devices()->allDevices().first();
        QCOMPARE(device->plugin(), kind(typeId));
        QCOMPARE(device->ref()->serial(), serial);
        QVERIFY2(f.tracker()->undoAction()->text().contains(QStringLiteral("Add device '")),
                 qPrintable(f.tracker()->undoAction()->text()));
        QCOMPARE(panel->selectedDevice(), device);
        const auto icons = panel->model()->indexOfDevice(device, 0).data(Qt::DecorationRole).value<QList<QIcon>>();
        // One icon only, that of the interface: no list of detected devices was set, so there is
        // no state icon beside it.
        QCOMPARE(icons.size(), 1);
        // Icons cannot be compared directly, so both are drawn at the same size and compared as
        // images.
        QCOMPARE(icons.first().pixmap(16, 16).toImage(), QIcon(ifaceIcon).pixmap(16, 16).toImage());
        QVERIFY(qobject_cast<HLDeviceConfigTabsWidget *>(panel->currentDeviceWidget()));
        QCOMPARE(panel->currentDeviceWidget()->device(), device);
    }

    // A failed check is shown as an error; the dialog stays open with what was typed.
    void failedCheckKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("text");
        // On the rig the U240 answers on the network only.
        QTest::newRow("U240 over USB") << "U240" << "2U240001" << false
                                       << "Cannot open specified device. Specified device is not found!";
        QTest::newRow("open fault") << "P-780" << "1P000777" << true
                                    << "Cannot open specified device. Board does not answer!";
    }
    void failedCheckKeepsTheDialog()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, serial);
        QFETCH(bool, fault);
        QFETCH(QString, text);
        if (fault) {
            HwSim::Fault open;
            open.call = QStringLiteral("Z780_OpenByDevRecord");
            open.code = -77;
            open.text = QStringLiteral("Board does not answer");
            // Limits the fault to the board with this serial number.
            open.target = serial;
            // A positive result means that the fault was accepted; otherwise the check would
            // succeed and the test would fail further down for a less obvious reason.
            QVERIFY(HwSim::injectFault(open) > 0);
        }
        // Turns the errors reported to this indication into message boxes. There is no panel or
        // main window here, so the test has to supply the indicator itself.
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        MessageBoxAnswerer answerer;
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        dialog.show();
        choose(dialog, typeId);
        stdForm(dialog)->serialEdit()->setText(serial);
        dialog.checkButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 1, 60000);
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Critical);
        // The text joins a general sentence with the cause: "Board does not answer" from the fault
        // becomes "Cannot open specified device. Board does not answer!".
        QCOMPARE(answerer.boxes.at(0).text, text);
        QVERIFY(dialog.isVisible());
        // The window is disabled during a check, so this also shows that a failure enables it
        // again.
        QVERIFY(dialog.isEnabled());
        QCOMPARE(dialog.currentPlugin(), kind(typeId));
        QCOMPARE(stdForm(dialog)->serial(), serial);
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // A slow device: the window stays disabled while the check runs, with the progress dialog after its delay.
    void slowOpenDisablesTheWindow()
    {
        // The delay of 1500 ms is far longer than the 100 ms until the progress dialog appears and
        // the 50 ms between two probes, which leaves room for about 30 samples even if some are
        // lost.
        QVERIFY(HwSim::z780SetOpenDelay(QStringLiteral("1P000777"), 1500));
        HLOpProgressIndication *indication = HLOpProgressIndication::instance();
        indication->setEnabled(true);
        // Both delays are shortened, so the progress dialog comes in time whether or not the
        // operation blocks the window; cleanup() restores the defaults.
        indication->setShowDelays(100, 100);
        MessageBoxAnswerer answerer;
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        dialog.show();
        choose(dialog, "P-780");
        stdForm(dialog)->serialEdit()->setText(QStringLiteral("1P000777"));

        QList<bool> enabledWhileChecking;
        QString progressTitle;
        QTimer probe;
        probe.setInterval(50);
        // Runs inside the event loop that keeps going during the click below; it is the only way
        // to look at the window while the check is under way.
        connect(&probe, &QTimer::timeout, [&] {
            // Only while the check is under way (the success box comes after it).
            if (indication->currentOp().id == QLatin1String("hl_devref_check_con"))
                enabledWhileChecking << dialog.isEnabled();
            // The title is copied while the dialog is visible, as it can no longer be read from
            // there after the check.
            QProgressDialog *progress = indication->dialog();
            if (progress && progress->isVisible())
                progressTitle = progress->windowTitle();
        });
        probe.start();
        // Comes back when the check is done and the success box was answered, so nothing has to be
        // awaited afterwards.
        dialog.checkButton()->click();
        probe.stop();
        QVERIFY(dialog.isEnabled());
        // Without a sample the next line would pass without having tested anything.
        QVERIFY(!enabledWhileChecking.isEmpty());
        QVERIFY(!enabledWhileChecking.contains(true));
        QCOMPARE(progressTitle, QStringLiteral("Check device connection"));
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Connection check done successfully!"));
    }

    // A device found by browsing the network is configured without serial number, by its network name, and added
    // by the panel once.
    void browsedDeviceIsAddedOnce()
    {
        PanelFixture f;
        HLDevicesConfigPanel *panel = f.setup();
        HLDeviceNetworkBrowser browser;
        browser.start();
        Acq::DeviceNetworkBrowser *netBrowser = Acq::z780Resolver::instance().netBrowser();
        // The rig announces two devices on the network; going on earlier could miss the one looked
        // for.
        QTRY_COMPARE_WITH_TIMEOUT(netBrowser->records().size(), 2, 60000);
        HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
        // Connected before the request, so that the answer cannot be missed. With NoOpen the
        // monitor lists the devices without opening them.
        QSignalSpy listed(monitor, &HLDevicesMonitor::devStateListUpdate);
        monitor->requestDevStateList(HLDevicesMonitor::NoOpen);
        QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 60000);
        std::unique_ptr<Acq::DeviceRef> found;
        for (const QSharedPointer<Acq::Device> &device : monitor->presentDevices()) {
            // Both conditions are needed: the type alone could also match a device on another
            // interface, whose reference would not lead to the network name tested below.
            if (device->typeName() == QLatin1String("U240") && device->iface() == Acq::DeviceInterfaces::ethernet())
                found.reset(device->createRef());
        }
        // The request only asks the browser to stop; the wait makes sure it has ended before the
        // configuration part begins. The reference was taken before, so it does not depend on the
        // browser any more.
        browser.stopRequest();
        browser.stopWait();
        QVERIFY(found);
        const HLDevicePlugin *plugin = HLDevicePlugin::findByRef(found.get());
        QCOMPARE(plugin, kind("U240"));
        // The reference of a found device is not stored as it is: the kind turns it into one for
        // the configuration, here of the network service type and with an empty serial number.
        const std::unique_ptr<Acq::DeviceRef> configRef(plugin->makeConfigRef(found.get(), f.devices()));
        QCOMPARE(configRef->refType(), Acq::z780DeviceRefNetSvc::refTypeName());
        QCOMPARE(configRef->serial(), QString());

        AcqError err;
        panel->addDeviceRef(*configRef, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(f.devices()->allDevices().size(), 1);
        HLConfigDevice *device = panel->selectedDevice();
        QVERIFY(device);
        QCOMPARE(device->ref()->refType(), Acq::z780DeviceRefNetSvc::refTypeName());
        const auto icons = panel->model()->indexOfDevice(device, 0).data(Qt::DecorationRole).value<QList<QIcon>>();
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons.first().pixmap(16, 16).toImage(),
                 QIcon(QStringLiteral(":/hlicons/devifaces/ethernet.png")).pixmap(16, 16).toImage());
        QCOMPARE(panel->currentDeviceWidget()->device(), device);

        AcqError again;
        // The same reference again is refused with code -1. The device list stays at one entry and
        // the history at one step, so a refused addition leaves nothing to undo.
        panel->addDeviceRef(*configRef, again);
        QCOMPARE(again.code(), -1);
        QCOMPARE(f.devices()->allDevices().size(), 1);
        QCOMPARE(f.tracker()->historySize(), 1);
    }
};

AXW_TEST_CLASS(TestManualAddRig)

// The Z780 family's widgets: the forms and the interface settings offered.
class TestZ780DeviceUi : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }

    void kinds_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("iface");
        QTest::addColumn<bool>("ifaceSettings");
        QTest::newRow("U780") << "U-780" << Acq::DeviceInterfaces::usb().id() << true;
        // U240 starts with USB as well, although the rig offers it on the network only: the form
        // does not look at what is connected.
        QTest::newRow("U240") << "U240" << Acq::DeviceInterfaces::usb().id() << true;
        QTest::newRow("P780") << "P-780" << Acq::DeviceInterfaces::pcie().id() << false;
    }
    void kinds()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, iface);
        QFETCH(bool, ifaceSettings);
        const HLDevicePlugin *plugin = kind(typeId);
        QVERIFY(plugin);
        QCOMPARE(plugin->typeId(), typeId);
        const Acq::DeviceTypeInfo *type = plugin->typeInfo();

        HLConfig root;
        const std::unique_ptr<HLDeviceManualAddWidget> form(HLDeviceManualAddWidget::create(plugin, &root, nullptr));
        // The variable hides the name std only for uses without "::"; the std::unique_ptr lines
        // below still find the namespace, because a name before "::" is looked up among namespaces
        // and types only.
        auto *std = qobject_cast<HLDeviceManualAddStdWidget *>(form.get());
        QVERIFY(std);
        QVERIFY(std->serialEdit());
        QCOMPARE(std->types(), plugin->typeInfoList());
        std->serialEdit()->setText(QStringLiteral("S1"));
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        QCOMPARE(ref->iface().id(), iface);
        QCOMPARE(ref->serial(), QStringLiteral("S1"));
        QCOMPARE(HLDeviceIfaceSettingsHook::hasDialog(plugin, ref.get()), ifaceSettings);
        // A kind without such a dialog answers false, the same as a cancelled one, so callers need
        // no check beforehand.
        if (!ifaceSettings)
            QVERIFY(!HLDeviceIfaceSettingsHook::execDialog(plugin, nullptr, ref.get(), nullptr));

        AcqError err;
        // The configuration takes over the reference it is given, while ref remains owned here;
        // hence the clone.
        HLConfigDevice *device = HLConfigDevicesCtl::fromRoot(&root)->addDevice(plugin, ref->clone(), err);
        QVERIFY(device);
        const std::unique_ptr<HLDeviceConfigWidget> widget(HLDeviceConfigWidget::create(device, true));
        QVERIFY(qobject_cast<Z780ConfigWidget *>(widget.get()));

        const Acq::DeviceInfo info(type, QStringLiteral("S1"));
        const std::unique_ptr<HLDeviceInfoWidget> infoWidget(HLDeviceInfoWidget::create(plugin, &info));
        QVERIFY(qobject_cast<HLDeviceStdInfoWidget *>(infoWidget.get()));
        const QList<QLineEdit *> rows = infoWidget->findChildren<QLineEdit *>();
        // Exactly two fields, first the modification and then the serial number; a third would
        // shift the meaning of the rows.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->text(), type->modificationName());
        QCOMPARE(rows.at(1)->text(), QStringLiteral("S1"));
    }

    // The interface settings button runs the kind's dialog with the dialog as parent and the form's reference; its
    // answer (written or not) comes back from the hook.
    void ifaceSettingsReachTheKind_data()
    {
        QTest::addColumn<bool>("written");
        QTest::newRow("written") << true;
        QTest::newRow("cancelled") << false;
    }
    void ifaceSettingsReachTheKind()
    {
        QFETCH(bool, written);
        // What the replaced hook was called with, kept for comparison after the click.
        struct Call
        {
            QWidget *parent;
            QString serial;
            HLConfigDevice *device;
        };
        QList<Call> calls;
        auto &family = HLDevicePlugin::Family::instance();
        // Replaces the hook of U-780 for this test and keeps the old one, since the family is
        // shared with the other tests. The first function says that there is a dialog, the second
        // stands in for it and records its arguments. It refers to local variables, so it must not
        // stay attached after the test.
        const auto previous = family.attach<HLDeviceIfaceSettingsHook>(
            QStringLiteral("U-780"),
            {[](const Acq::DeviceRef *) { return true; },
             [&](QWidget *parent, const Acq::DeviceRef *ref, HLConfigDevice *device) {
                 calls.append({parent, ref->serial(), device});
                 return written;
             }});
        HLConfig root;
        {
            HLDeviceManualAddDialog dialog(nullptr, &root);
            choose(dialog, "U-780");
            stdForm(dialog)->serialEdit()->setText(QStringLiteral("4T123456"));
            dialog.ifaceButton()->click();
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.at(0).parent, &dialog);
            QCOMPARE(calls.at(0).serial, QStringLiteral("4T123456"));
            // A new device is being added, so there is no configured one to pass on yet.
            QCOMPARE(calls.at(0).device, nullptr);
            const std::unique_ptr<Acq::DeviceRef> ref(dialog.resultRef());
            // The click does not show what the hook answered, so the hook is run once more
            // directly to see that the answer is passed through.
            QCOMPARE(HLDeviceIfaceSettingsHook::execDialog(kind("U-780"), &dialog, ref.get(), nullptr), written);
            // The replacement belongs to U-780 only: P-780 still answers false, even with this
            // reference.
            QVERIFY(!HLDeviceIfaceSettingsHook::execDialog(kind("P-780"), &dialog, ref.get(), nullptr));
        }
        // One call from the button and one made directly; the call for P-780 must not have reached
        // the replacement.
        QCOMPARE(calls.size(), 2);
        family.attach<HLDeviceIfaceSettingsHook>(QStringLiteral("U-780"), previous);
    }
};

AXW_TEST_CLASS(TestZ780DeviceUi)

#include "tst_manualadd.moc"
