/*
 * Tests adding a U780 or U240 by hand and changing a U780's Ethernet settings on a simulated rig.
 * The first class drives the manual-add form: its methods, defaults, validation and remembered
 * values, up to the device reference it makes. The second drives the settings dialog from end to
 * end: show() leads to a read through the shared devices monitor, a write asks for a password, and
 * a written address or name is carried into the configured device's reference. The monitor, the
 * modification tracker and the stored UI state outlive a test, so init and cleanup have to put
 * them back.
 */
#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevicenetworkbrowser.h"
#include "acq/z780/acqz780netref.h"
#include "acq/z780/acqz780resolver.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/devui/hldevicemanualadddialog.h"
#include "hl/devui/z780/z780ifacesettingsdialog.h"
#include "hl/devui/z780/z780ifacesettingstask.h"
#include "hl/devui/z780/z780ifacesettingswidget.h"
#include "hl/devui/z780/z780manualaddnetsvcconfigwidget.h"
#include "hl/devui/z780/z780manualaddtcpipaddrconfigwidget.h"
#include "hl/devui/z780/z780manualaddwidget.h"
#include "hl/devui/z780/z780passworddialog.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicenetworkbrowser.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlmacaddredit.h"
#include "hl/widgets/edits/hlserviceinstnameedit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <memory>

namespace {

// Serial number of the rig's U780. The simulator functions take it to pick the device whose
// settings or open delay they handle.
const QString kU780 = QStringLiteral("4T123456");

const HLDevicePlugin *kind(const QString &typeId)
{
    return HLDevicePlugin::Family::instance().find(typeId);
}

// Empties the stored state group by group. Without this a form would start with the method and
// values that an earlier test left, and firstUseDefaults would not see the defaults. A form that
// begins to keep state under a new group needs that group in this list.
void clearZ780UiState()
{
    for (const char *group : {"HLDeviceManualAddDialog", "HLDeviceManualAddStdWidget", "Z780ManualAddWidget",
                              "Z780ManualAddTCPIpAddrConfigWidget", "Z780ManualAddNetSvcConfigWidget",
                              "Z780IfaceSettingsDialog"}) {
        HLUiStateWidgetSettings settings(QString::fromLatin1(group));
        settings.settings()->remove(QString());
    }
}

// Makes the form through the factory that picks it by device kind; the result is null if that kind
// has a form of another class. With changeDev the form starts from that device's reference instead
// of the remembered values.
std::unique_ptr<Z780ManualAddWidget> newForm(const QString &typeId, HLConfigDevice *changeDev = nullptr)
{
    HLConfig root;
    auto *form = qobject_cast<Z780ManualAddWidget *>(HLDeviceManualAddWidget::create(kind(typeId), &root, changeDev));
    return std::unique_ptr<Z780ManualAddWidget>(form);
}

// Relies on the box listing the methods in the order of conMethods(). A method that is not in that
// list gives index -1, which clears the selection.
void chooseMethod(Z780ManualAddWidget &form, const Z780ManualConnectionMethodUI *method)
{
    form.methodBox()->setCurrentIndex(Z780ManualAddWidget::conMethods().indexOf(method));
}

QStringList typeNames(const HLDeviceManualAddStdWidget &form)
{
    QStringList names;
    for (const Acq::DeviceTypeInfo *type : form.types())
        names << type->modificationName();
    return names;
}

Acq::U780Info u780Info(const QString &serial = QString())
{
    return Acq::U780Info(&Acq::U780TypeInfo::defaultTypeInfo(), serial);
}

// The caller owns the result: the tests either put it in a unique_ptr or hand it to addDevice.
// With an empty serial the device is found by its address alone.
Acq::z780DeviceRefIPAddr *ipRef(const QString &addr, const QString &serial = QString())
{
    return new Acq::z780DeviceRefIPAddr(u780Info(serial), QHostAddress(addr), 3000);
}

// Opens the reference's device through the devices monitor and closes it again; the open error.
AcqError openBy(const Acq::DeviceRef &ref)
{
    // The context gets the reference by address. waitResult() below holds this function until the
    // request is finished, so ref stays valid for as long as it is needed.
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(&ref);
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    // value(0) gives a null pointer for an empty result list instead of asserting, and the branch
    // below turns that into an error with code -1. A caller therefore only has to look at the
    // returned AcqError. An opened device is closed again, so the next call tests a new open.
    const QSharedPointer<HLDeviceState> state = ctx->waitResult().value(0);
    if (!state)
        return AcqError(-1, QStringLiteral("no state"), QStringLiteral("test"));
    if (state->device())
        state->device()->close();
    return state->error();
}

// The network service browser of the program, running while it lives; U780 and U240 are found by name through it.
class BrowserScope
{
public:
    BrowserScope()
    {
        // start() only begins the search and the announcements arrive later, so the constructor
        // polls the resolver's records for up to 60 s. A record found here may still be one of an
        // earlier rig, which is why the tests that use this class also retry openBy() until it
        // succeeds.
        m_browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(announced(QStringLiteral("U780-lab")), 60000);
    }
    ~BrowserScope()
    {
        // Stopping takes two steps: ask first, then wait until the browser is done, so that
        // m_browser is not destroyed while it still runs.
        m_browser.stopRequest();
        m_browser.stopWait();
    }
    BrowserScope(const BrowserScope &) = delete;
    BrowserScope &operator=(const BrowserScope &) = delete;

private:
    static bool announced(const QString &name)
    {
        for (const auto &record : Acq::z780Resolver::instance().netBrowser()->records()) {
            if (record->instanceName() == name)
                return true;
        }
        return false;
    }

    HLDeviceNetworkBrowser m_browser;
};

} // namespace

// The manual-add form of the U780 and U240: connection methods, their parameters and what is remembered.
class TestZ780ManualAdd : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearZ780UiState(); }

    void firstUseDefaults()
    {
        const auto form = newForm("U-780");
        QVERIFY(form);
        QCOMPARE(form->currentMethod(), Z780ManualAddWidget::conMethodUsb());
        QCOMPARE(form->methodBox()->count(), 3);
        QCOMPARE(form->methodBox()->itemText(0), QStringLiteral("USB by device serial"));
        QCOMPARE(form->methodBox()->itemText(1), QStringLiteral("Ethernet by IP Address"));
        QCOMPARE(form->methodBox()->itemText(2), QStringLiteral("Ethernet by network name"));
        // isHidden() is used because the form itself is never shown. isVisible() would be false
        // for each child widget, while isHidden() tells whether the child was explicitly hidden.
        QVERIFY(form->ipWidget()->isHidden());
        QVERIFY(form->netSvcWidget()->isHidden());
        Z780ManualAddTCPIpAddrConfigWidget *ip = form->ipWidget();
        QCOMPARE(ip->addrEdit()->text(), QStringLiteral("192.168.0.1"));
        QCOMPARE(ip->timeoutBox()->value(), 3000);
        // With the custom flag off the default ports are still displayed, but their boxes are
        // locked.
        QVERIFY(!ip->customPortsBox()->isChecked());
        QCOMPARE(ip->cmdPortBox()->value(), 11114);
        QCOMPARE(ip->dataPortBox()->value(), 11115);
        QVERIFY(!ip->cmdPortBox()->isEnabled());
        QVERIFY(!ip->dataPortBox()->isEnabled());
        QCOMPARE(form->netSvcWidget()->nameEdit()->text(), QStringLiteral("Device1"));
        QCOMPARE(form->netSvcWidget()->timeoutBox()->value(), 3000);
        // USB with an empty serial is a valid form.
        QVERIFY(form->serialEdit()->text().isEmpty());
        QVERIFY(form->isParamsValid());
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        QCOMPARE(ref->iface(), Acq::DeviceInterfaces::usb());
        QCOMPARE(ref->method(), Acq::DeviceRefMethods::serialNumber());
        QVERIFY(dynamic_cast<const Acq::U780Info *>(&ref->devInfo()));
    }

    // The Ethernet methods offer only the modifications that have Ethernet; USB offers them all again.
    void methodsOfferTheirModifications_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<int>("method");
        QTest::newRow("U780 by IP") << "U-780" << 1;
        QTest::newRow("U780 by name") << "U-780" << 2;
        QTest::newRow("U240 by IP") << "U240" << 1;
        QTest::newRow("U240 by name") << "U240" << 2;
    }
    void methodsOfferTheirModifications()
    {
        QFETCH(QString, typeId);
        QFETCH(int, method);
        const auto form = newForm(typeId);
        const QStringList all = typeNames(*form);
        QStringList eth;
        // The expected list is worked out from the plugin's own types and not from fixed names, so
        // a new modification needs no change here. For the U-780 at least one modification must
        // drop out, otherwise the filter would have nothing to prove. For the U240 the filtered
        // list has to equal the full one.
        for (const Acq::DeviceTypeInfo *type : kind(typeId)->typeInfoList()) {
            if (type->supportedConInterfaces().contains(&Acq::DeviceInterfaces::ethernet()))
                eth << type->modificationName();
        }
        QVERIFY(!eth.isEmpty());
        if (typeId == QLatin1String("U-780"))
            QVERIFY(eth.size() < all.size());
        else
            QCOMPARE(eth, all);
        // The index is the position in the method box: 0 is USB, 1 is the IP address and 2 is the
        // network name. The reference made afterwards must be of a modification from the filtered
        // list, although the form started out with the full one.
        form->methodBox()->setCurrentIndex(method);
        QCOMPARE(typeNames(*form), eth);
        QCOMPARE(form->ipWidget()->isHidden(), method != 1);
        QCOMPARE(form->netSvcWidget()->isHidden(), method != 2);
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        QCOMPARE(ref->refType(), method == 1 ? Acq::z780DeviceRefIPAddr::refTypeName()
                                             : Acq::z780DeviceRefNetSvc::refTypeName());
        QVERIFY(eth.contains(ref->devInfo().modificationName()));
        form->methodBox()->setCurrentIndex(0);
        QCOMPARE(typeNames(*form), all);
    }

    // A bad address or name disables the dialog's accept through paramsStateChanged; correcting it enables it.
    void invalidParamsDisableAccept_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        // One part of an IPv4 address goes up to 255, so 300 is out of range; the next row's bad
        // text does not have the form of an address at all.
        QTest::newRow("address") << 1 << "192.168.0.300" << "192.168.0.50";
        QTest::newRow("address text") << 1 << "lab" << "10.0.0.1";
        QTest::newRow("empty name") << 2 << "" << "U780-lab";
        // 33 Cyrillic letters are 66 bytes in UTF-8; 32 are 64.
        QTest::newRow("name over 64 bytes") << 2 << QString(33, QChar(0x0416)) << QString(32, QChar(0x0416));
    }
    void invalidParamsDisableAccept()
    {
        QFETCH(int, method);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        // The form depends on the chosen series and device, so it is fetched only after both boxes
        // are set.
        dialog.seriesBox()->setCurrentIndex(1);
        dialog.deviceBox()->setCurrentIndex(dialog.deviceBox()->findText("U-780"));
        auto *form = qobject_cast<Z780ManualAddWidget *>(dialog.form());
        QVERIFY(form);
        form->methodBox()->setCurrentIndex(method);
        // Checked before the bad text goes in: the form's defaults are valid, so a button that is
        // disabled afterwards was disabled by the edit.
        QVERIFY(dialog.okButton()->isEnabled());
        QLineEdit *edit = method == 1 ? static_cast<QLineEdit *>(form->ipWidget()->addrEdit())
                                      : form->netSvcWidget()->nameEdit();
        edit->setText(bad);
        QVERIFY(!form->isParamsValid());
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY(!dialog.checkButton()->isEnabled());
        edit->setText(good);
        QVERIFY(dialog.okButton()->isEnabled());
        // The reference must carry the corrected text unchanged. For the long name this also shows
        // that the limit is inclusive: 32 letters of two bytes make exactly 64 and pass, while 33
        // make 66 and do not.
        const std::unique_ptr<Acq::DeviceRef> ref(dialog.resultRef());
        if (method == 1)
            QCOMPARE(static_cast<const Acq::z780DeviceRefIPAddr &>(*ref).address(), QHostAddress(good));
        else
            QCOMPARE(static_cast<const Acq::z780DeviceRefNetSvc &>(*ref).instanceName(), good);
    }

    void portsKeptWithTheFlagOff()
    {
        const auto form = newForm("U-780");
        chooseMethod(*form, Z780ManualAddWidget::conMethodEthIP());
        Z780ManualAddTCPIpAddrConfigWidget *ip = form->ipWidget();
        // The ports are typed with the flag on, and then the flag is taken away. The reference
        // keeps 2000 and 2001 as data, but effectiveCmdPort() answers with the default 11114. The
        // typed ports are thus not lost, only not used.
        ip->customPortsBox()->setChecked(true);
        QVERIFY(ip->cmdPortBox()->isEnabled());
        ip->cmdPortBox()->setValue(2000);
        ip->dataPortBox()->setValue(2001);
        ip->timeoutBox()->setValue(1500);
        ip->customPortsBox()->setChecked(false);
        QVERIFY(!ip->cmdPortBox()->isEnabled());
        form->serialEdit()->setText("4T123456");
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        const auto &byIp = dynamic_cast<const Acq::z780DeviceRefIPAddr &>(*ref);
        QVERIFY(!byIp.customPorts());
        QCOMPARE(byIp.cmdPort(), quint16(2000));
        QCOMPARE(byIp.dataPort(), quint16(2001));
        QCOMPARE(byIp.effectiveCmdPort(), quint16(11114));
        QCOMPARE(byIp.conTimeout(), 1500);
        QCOMPARE(byIp.address(), QHostAddress("192.168.0.1"));
        QCOMPARE(byIp.serial(), QStringLiteral("4T123456"));
    }

    // The next form starts with the last method and parameters; a configured device's reference wins over them.
    void methodOfTheReference_data()
    {
        QTest::addColumn<QString>("refKind");
        QTest::addColumn<int>("expected");
        QTest::newRow("no device: stored") << "" << 2;
        QTest::newRow("by IP") << "ip" << 1;
        QTest::newRow("by name") << "svc" << 2;
        QTest::newRow("USB") << "usb" << 0;
    }
    void methodOfTheReference()
    {
        QFETCH(QString, refKind);
        QFETCH(int, expected);
        {
            const auto form = newForm("U-780");
            chooseMethod(*form, Z780ManualAddWidget::conMethodNetSvc());
            form->netSvcWidget()->nameEdit()->setText("Stored name");
            form->ipWidget()->addrEdit()->setText("10.1.1.1");
            form->ipWidget()->customPortsBox()->setChecked(true);
            form->ipWidget()->cmdPortBox()->setValue(4000);
        }
        HLConfig root;
        HLConfigDevice *device = nullptr;
        if (!refKind.isEmpty()) {
            Acq::DeviceRef *ref = nullptr;
            if (refKind == QLatin1String("ip")) {
                ref = ipRef("192.168.0.50");
            } else if (refKind == QLatin1String("svc")) {
                // The expected method is the same as the stored one here, so only the name and the
                // timeout of 2500 tell the reference's values from the remembered ones.
                ref = new Acq::z780DeviceRefNetSvc(u780Info(), "U780-lab", 2500);
            } else {
                ref = new Acq::DeviceRef(u780Info(kU780), Acq::DeviceInterfaces::usb(),
                                         Acq::DeviceRefMethods::serialNumber());
            }
            AcqError err;
            // addDevice takes the raw pointer, and the test does not delete it: from here on the
            // reference belongs to the configuration, where device->ref() reaches it.
            device = HLConfigDevicesCtl::fromRoot(&root)->addDevice(kind("U-780"), ref, err);
            QVERIFY2(device, qPrintable(err.text()));
        }
        const auto form = newForm("U-780", device);
        QCOMPARE(form->methodBox()->currentIndex(), expected);
        if (refKind == QLatin1String("ip")) {
            QCOMPARE(form->ipWidget()->addrEdit()->text(), QStringLiteral("192.168.0.50"));
            // The reference's ports are not custom: the defaults are shown, not the stored ones.
            QVERIFY(!form->ipWidget()->customPortsBox()->isChecked());
            QCOMPARE(form->ipWidget()->cmdPortBox()->value(), 11114);
        } else if (refKind == QLatin1String("svc")) {
            QCOMPARE(form->netSvcWidget()->nameEdit()->text(), QStringLiteral("U780-lab"));
            QCOMPARE(form->netSvcWidget()->timeoutBox()->value(), 2500);
        } else if (refKind.isEmpty()) {
            QCOMPARE(form->netSvcWidget()->nameEdit()->text(), QStringLiteral("Stored name"));
            QCOMPARE(form->ipWidget()->addrEdit()->text(), QStringLiteral("10.1.1.1"));
            QCOMPARE(form->ipWidget()->cmdPortBox()->value(), 4000);
        } else {
            QCOMPARE(form->serialEdit()->text(), kU780);
        }
    }

    // A stored reference of a kind the family does not know is read as a USB serial reference of the model.
    void unknownRefTypeLoadsAsUsbSerial_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("refType");
        QTest::newRow("U780 unknown") << "U-780" << "u780future";
        QTest::newRow("U780 none") << "U-780" << "";
        QTest::newRow("U240 unknown") << "U240" << "mbxservice";
    }
    void unknownRefTypeLoadsAsUsbSerial()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, refType);
        // For an empty refType the key is left out altogether. No row stores anything else, so the
        // interface, the method and the model all have to come from loadRef and the plugin it is
        // called on.
        QJsonObject saved;
        if (!refType.isEmpty())
            saved.insert(QStringLiteral("RefType"), refType);
        const std::unique_ptr<Acq::DeviceRef> ref(kind(typeId)->loadRef(saved));
        QVERIFY(ref);
        QCOMPARE(ref->iface(), Acq::DeviceInterfaces::usb());
        QCOMPARE(ref->method(), Acq::DeviceRefMethods::serialNumber());
        QCOMPARE(ref->devInfo().typeInfo()->typeName(), typeId);
    }
};

AXW_TEST_CLASS(TestZ780ManualAdd)

// The interface settings dialog on the demo rig, through the real devices monitor.
class TestZ780IfaceSettings : public QObject
{
    Q_OBJECT
private slots:
    // The prompt names the device on as many lines as it takes; none is cut off by the dialog's size.
    void promptShowsTheWholeDevice()
    {
        Z780PasswordDialog prompt(nullptr, QStringLiteral("U-780-P-EU-D, serial number 4T123456, address 192.168.0.50"));
        prompt.show();
        // The label gets its final size from the layout when the window is shown, so the heights
        // are measured only after that.
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        QLabel *device = prompt.deviceLabel();
        // The text has to need more than one line at this width. If it fitted on a single line,
        // the height check that follows would prove nothing about wrapping.
        QVERIFY(device->heightForWidth(device->width()) > device->fontMetrics().height());
        QVERIFY2(device->height() >= device->heightForWidth(device->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(device->height()).arg(device->heightForWidth(device->width()))));
    }
    // Runs before each test. The tests compare exact call counts and stored settings, so they need
    // a rig in its starting state. The pause after a write is set to 0 because the usual 5000 ms
    // would be waited out in each test that writes. The tracker is shared by the whole process, so
    // it is detached from any configuration and its history is emptied.
    void init()
    {
        HwSimTest::freshRig();
        clearZ780UiState();
        Z780IfaceSettingsWriteTask::setPauseAfterWriteMs(0);
        HLConfigModificationTracker::instance()->setConfig(nullptr);
        HLConfigModificationTracker::instance()->clear();
    }
    void cleanup()
    {
        // The dialog's read leaves the device open in the monitor; the next rig would lose its connection.
        HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
        // The spy is set up before the request, so that a quick answer is not missed.
        QSignalSpy closed(monitor, &HLDevicesMonitor::closeUnusedFinish);
        monitor->requestCloseUnused({});
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 60000);
        // Puts back what is shared by the whole process; Qt Test runs cleanup after a failed test
        // as well. This covers faults that never fired, the pause after a write, the tracker's
        // link to a configuration that was local to the test, and the progress indication that
        // slowOpenKeepsTheGuiLive switches on.
        HwSim::clearFaults();
        Z780IfaceSettingsWriteTask::setPauseAfterWriteMs(5000);
        HLConfigModificationTracker::instance()->setConfig(nullptr);
        HLOpProgressIndication::instance()->setEnabled(false);
        HLOpProgressIndication::instance()->setShowDelays(HLOpProgressIndication::defaultShowDelayMs,
                                                          HLOpProgressIndication::defaultUnblockedShowDelayMs);
    }

    void readsAfterShow()
    {
        const std::unique_ptr<Acq::DeviceRef> ref(ipRef("192.168.0.50"));
        Z780IfaceSettingsDialog dialog(nullptr, ref.get(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Interface Settings"));
        QCOMPARE(dialog.size(), QSize(550, 500));
        QVERIFY(dialog.writeButton()->isEnabled());
        QVERIFY(!dialog.form()->ethEnabledBox()->isChecked());
        QCOMPARE(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.1"));
        QCOMPARE(HwSim::callCount("U780_EthConfigRead"), 0);
        QElapsedTimer shown;
        dialog.show();
        shown.start();
        // show() itself must not read: the count is still zero when it returns, before the event
        // loop has run again.
        QCOMPARE(HwSim::callCount("U780_EthConfigRead"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.50"), 60000);
        // The clock was started after show() had returned. At least 45 ms must pass before the
        // device's values appear, so the read starts with a delay and not within the show event.
        QVERIFY(shown.elapsed() >= 45);
        // Filled fields are not enough to go on: the dialog is disabled during the read, so a test
        // also has to wait until it is enabled again before it edits or clicks.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        Z780IfaceSettingsWidget *form = dialog.form();
        QVERIFY(form->ethEnabledBox()->isChecked());
        QCOMPARE(form->instanceEdit()->text(), QStringLiteral("U780-lab"));
        QCOMPARE(form->maskEdit()->text(), QStringLiteral("255.255.255.0"));
        QCOMPARE(form->factoryMacEdit()->text().toLower(), QStringLiteral("00:1c:52:00:00:01"));
        QVERIFY(dialog.writeButton()->isEnabled());
        QCOMPARE(HwSim::callCount("U780_EthConfigRead"), 1);
        // Later show events read nothing more.
        dialog.hide();
        dialog.show();
        // 200 ms is well above the delay checked before, so a second read would have been counted
        // by then.
        QTest::qWait(200);
        QCOMPARE(HwSim::callCount("U780_EthConfigRead"), 1);
    }

    // Write: the password prompt names the device; the record goes with the default ports, zero user MAC when
    // that is off and never the factory MAC; the IP-referenced device follows its new address.
    void writeMovesTheReference()
    {
        HLConfig root;
        // The tracker is tied to root before the device is added. Adding it this way does not
        // count as a modification, so a modified state at the end of the test comes from the
        // reference that followed the write.
        HLConfigModificationTracker::instance()->setConfig(&root);
        AcqError err;
        HLConfigDevice *device =
            HLConfigDevicesCtl::fromRoot(&root)->addDevice(kind("U-780"), ipRef("192.168.0.50"), err);
        QVERIFY(device);
        QVERIFY(!HLConfigModificationTracker::instance()->isModified());
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        // Collects the title, text and icon of each message box and answers it. It has to exist
        // before the write, since a modal box would otherwise wait for a user.
        MessageBoxAnswerer answerer;
        Z780IfaceSettingsDialog dialog(nullptr, device->ref(), device);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.50"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        Z780IfaceSettingsWidget *form = dialog.form();
        form->addrEdit()->setText("192.168.0.60");
        // A user MAC is typed and then switched off, and the factory MAC field is overwritten.
        // Neither text may reach the device: the settings read back below must hold an all-zero
        // user MAC and the factory MAC that was there before.
        form->userMacBox()->setChecked(true);
        form->userMacEdit()->setText("02:11:22:33:44:55");
        form->userMacBox()->setChecked(false);
        form->factoryMacEdit()->setText("02:aa:bb:cc:dd:ee");
        QString promptDevice;
        // The handler is set before the click, because the prompt runs modally inside click(). A
        // failed QVERIFY in it returns from the lambda only, so the device text is copied out and
        // checked after the click.
        whenModal([&](QDialog *modal) {
            auto *prompt = qobject_cast<Z780PasswordDialog *>(modal);
            QVERIFY(prompt);
            promptDevice = prompt->deviceLabel()->text();
            prompt->passwordEdit()->setText("axw");
            prompt->accept();
        });
        dialog.writeButton()->click();
        QVERIFY2(promptDevice.contains(kU780) && promptDevice.contains("192.168.0.50") &&
                     promptDevice.contains("U-780"),
                 qPrintable(promptDevice));
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Write module interface settings"));
        QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Module interface settings are written successfully!"));
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Information);
        QVERIFY(dialog.settingsWritten());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());

        // Asks the simulator and not the dialog, so the checks see what arrived at the device.
        const QJsonObject eth = HwSim::z780EthSettings(kU780);
        QCOMPARE(eth.value("address").toString(), QStringLiteral("192.168.0.60"));
        QCOMPARE(eth.value("cmdPort").toInt(), 11114);
        QCOMPARE(eth.value("dataPort").toInt(), 11115);
        QCOMPARE(eth.value("userMacEnabled").toBool(), false);
        QCOMPARE(eth.value("userMac").toString(), QStringLiteral("00:00:00:00:00:00"));
        QCOMPARE(eth.value("mac").toString().toLower(), QStringLiteral("00:1c:52:00:00:01"));
        QCOMPARE(eth.value("password").toString(), QStringLiteral("axw"));

        const auto *moved = dynamic_cast<const Acq::z780DeviceRefIPAddr *>(device->ref());
        QVERIFY(moved);
        QCOMPARE(moved->address(), QHostAddress("192.168.0.60"));
        QVERIFY(HLConfigModificationTracker::instance()->isModified());
        // The move is tested from both sides: the old address must no longer open, and the
        // reference now held by the configuration must.
        const std::unique_ptr<Acq::DeviceRef> old(ipRef("192.168.0.50"));
        QVERIFY(!openBy(*old).isSuccess());
        const AcqError byNew = openBy(*moved);
        QVERIFY2(byNew.isSuccess(), qPrintable(byNew.text()));
    }

    // After a successful write the reference follows only an address or name it can use; otherwise the user is
    // told to update it by hand, and a device found by serial number keeps its reference.
    void referenceAfterWrite_data()
    {
        QTest::addColumn<QString>("refKind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<bool>("toldByHand");
        // In this row and the next the typed address is not one to reach the device at, since it
        // is either assigned automatically or Ethernet is off. The reference stays and a hint
        // follows. With an unchanged address there is nothing to follow and nothing to tell.
        QTest::newRow("IP, automatic address") << "ip" << "autoIp" << false << true;
        QTest::newRow("IP, Ethernet off") << "ip" << "ethOff" << false << true;
        QTest::newRow("IP, same address") << "ip" << "" << false << false;
        QTest::newRow("name, new name") << "svc" << "name" << true << false;
        QTest::newRow("name, Ethernet off") << "svc" << "nameEthOff" << false << true;
        // An empty name neither moves the reference nor brings the hint. A new address does not
        // matter to the USB reference in the next row, because that device is found by its serial
        // number.
        QTest::newRow("name, empty name") << "svc" << "emptyName" << false << false;
        QTest::newRow("USB serial") << "usb" << "address" << false << false;
    }
    void referenceAfterWrite()
    {
        QFETCH(QString, refKind);
        QFETCH(QString, change);
        QFETCH(bool, follows);
        QFETCH(bool, toldByHand);
        // Started in each row, also where the device is not found by name. It is declared before
        // the dialog, so it is destroyed after it and runs for the dialog's whole life.
        BrowserScope browser;
        HLConfig root;
        HLConfigModificationTracker::instance()->setConfig(&root);
        Acq::DeviceRef *ref = nullptr;
        if (refKind == QLatin1String("ip"))
            ref = ipRef("192.168.0.50");
        else if (refKind == QLatin1String("svc"))
            ref = new Acq::z780DeviceRefNetSvc(u780Info(), "U780-lab", 3000);
        else
            ref = new Acq::DeviceRef(u780Info(kU780), Acq::DeviceInterfaces::usb(),
                                     Acq::DeviceRefMethods::serialNumber());
        AcqError err;
        HLConfigDevice *device = HLConfigDevicesCtl::fromRoot(&root)->addDevice(kind("U-780"), ref, err);
        QVERIFY(device);
        // The browser may still hold the announcement of an earlier rig.
        QTRY_VERIFY_WITH_TIMEOUT(openBy(*device->ref()).isSuccess(), 60000);
        // A clone is kept because the write may replace the device's reference, and a plain
        // pointer would then no longer show the state before it.
        const std::unique_ptr<Acq::DeviceRef> before(device->ref()->clone());
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        MessageBoxAnswerer answerer;
        Z780IfaceSettingsDialog dialog(nullptr, device->ref(), device);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->instanceEdit()->text(), QStringLiteral("U780-lab"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        Z780IfaceSettingsWidget *form = dialog.form();
        if (change == QLatin1String("autoIp")) {
            form->addrEdit()->setText("192.168.0.61");
            form->autoIpBox()->setChecked(true);
        } else if (change == QLatin1String("ethOff")) {
            form->addrEdit()->setText("192.168.0.62");
            form->ethEnabledBox()->setChecked(false);
        } else if (change == QLatin1String("name")) {
            form->instanceEdit()->setText("U780-moved");
        } else if (change == QLatin1String("nameEthOff")) {
            form->instanceEdit()->setText("U780-moved");
            form->ethEnabledBox()->setChecked(false);
        } else if (change == QLatin1String("emptyName")) {
            form->instanceEdit()->clear();
        } else if (change == QLatin1String("address")) {
            form->addrEdit()->setText("192.168.0.63");
        }
        whenModal([](QDialog *modal) {
            auto *prompt = qobject_cast<Z780PasswordDialog *>(modal);
            QVERIFY(prompt);
            prompt->passwordEdit()->setText("axw");
            prompt->accept();
        });
        dialog.writeButton()->click();
        QVERIFY(dialog.settingsWritten());
        // The success notice comes first and the hint to update by hand second. The number of
        // boxes is polled because the second may come after click() has returned.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), toldByHand ? 2 : 1, 60000);
        QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Module interface settings are written successfully!"));
        if (toldByHand) {
            QVERIFY2(answerer.boxes.at(1).text.contains(QStringLiteral("update it by hand")),
                     qPrintable(answerer.boxes.at(1).text));
        }
        if (follows) {
            // Only the row with a new name sets follows, so the reference can be taken here as one
            // by network name.
            const auto *svc = dynamic_cast<const Acq::z780DeviceRefNetSvc *>(device->ref());
            QVERIFY(svc);
            QCOMPARE(svc->instanceName(), QStringLiteral("U780-moved"));
            QVERIFY(HLConfigModificationTracker::instance()->isModified());
        } else {
            // Unchanged means more than the same device: the key has to be equal too, and the
            // tracker must not report a modification.
            QVERIFY(device->ref()->isSameDevice(*before));
            QCOMPARE(device->ref()->key(), before->key());
            QVERIFY(!HLConfigModificationTracker::instance()->isModified());
        }
        // Gives a late box time to show up; the count has to be the same afterwards.
        QTest::qWait(100);
        QCOMPARE(answerer.boxes.size(), toldByHand ? 2 : 1);
    }

    // The configuration refuses the new address (another device is configured there): the user is told with the
    // address, the reference stays.
    void refusedReferenceChangeIsReported()
    {
        HLConfig root;
        HLConfigModificationTracker::instance()->setConfig(&root);
        AcqError err;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *device = devices->addDevice(kind("U-780"), ipRef("192.168.0.50"), err);
        QVERIFY(devices->addDevice(kind("U-780"), ipRef("192.168.0.60"), err));
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        MessageBoxAnswerer answerer;
        Z780IfaceSettingsDialog dialog(nullptr, device->ref(), device);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.50"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        dialog.form()->addrEdit()->setText("192.168.0.60");
        whenModal([](QDialog *modal) {
            auto *prompt = qobject_cast<Z780PasswordDialog *>(modal);
            prompt->passwordEdit()->setText("axw");
            prompt->accept();
        });
        dialog.writeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 2, 60000);
        QCOMPARE(answerer.boxes.at(1).icon, QMessageBox::Critical);
        QVERIFY2(answerer.boxes.at(1).text.startsWith(QStringLiteral("Cannot change the device reference to "
                                                                     "192.168.0.60")),
                 qPrintable(answerer.boxes.at(1).text));
        QCOMPARE(dynamic_cast<const Acq::z780DeviceRefIPAddr *>(device->ref())->address(), QHostAddress("192.168.0.50"));
        QVERIFY(!HLConfigModificationTracker::instance()->isModified());
    }

    // Failures are shown; the dialog stays open with what the user typed and nothing is taken as written.
    void failures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("faultCall");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("writeCalls");
        // The last column tells how far the write gets. A wrong password is refused by the write
        // call itself, so that call is made once. In the other rows the sequence ends before it
        // and the count stays at zero.
        QTest::newRow("wrong password") << "192.168.0.50" << "" << "wrong" << ""
                                        << "Cannot write device interface settings. " << 1;
        // This serial differs from the 4T123456 of the rig's device. The read after show() still
        // fills the form; it is the write that refuses the device.
        QTest::newRow("another serial") << "192.168.0.50" << "4T999999" << "axw" << ""
                                        << "Cannot write device interface settings. " << 0;
        QTest::newRow("no settings record") << "192.168.0.50" << "" << "axw" << "U780_EthConfigCreate"
                                            << "Cannot write device interface settings. " << 0;
        QTest::newRow("setter fails") << "192.168.0.50" << "" << "axw" << "U780_EthConfigSetInstanceName"
                                      << "Cannot write device interface settings. " << 0;
        // With nothing at this address the read after show() fails too and brings a box of its
        // own, so the box of the write is the second one.
        QTest::newRow("no device there") << "192.168.0.99" << "" << "axw" << ""
                                         << "Cannot open specified device. " << 0;
    }
    void failures()
    {
        QFETCH(QString, address);
        QFETCH(QString, serial);
        QFETCH(QString, password);
        QFETCH(QString, faultCall);
        QFETCH(QString, message);
        QFETCH(int, writeCalls);
        // Taken before the dialog exists, so the comparison at the end shows that the failed write
        // left the stored settings as a whole untouched.
        const QJsonObject stored = HwSim::z780EthSettings(kU780);
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        MessageBoxAnswerer answerer;
        const std::unique_ptr<Acq::DeviceRef> ref(ipRef(address, serial));
        Z780IfaceSettingsDialog dialog(nullptr, ref.get(), nullptr);
        dialog.show();
        const bool reachable = address == QLatin1String("192.168.0.50");
        if (reachable)
            QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), address, 60000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        // Number of boxes shown so far: 0 if the device could be read, 1 for 192.168.0.99. The box
        // of the write is therefore found at index before.
        const int before = answerer.boxes.size();
        // The fields are set in each row, because after a failed read the form holds only its
        // starting values, where Ethernet is off. The address typed here is also what must still
        // be in the form after the failure.
        dialog.form()->ethEnabledBox()->setChecked(true);
        dialog.form()->addrEdit()->setText("192.168.0.70");
        dialog.form()->gateEdit()->setText("192.168.0.254");
        // Injected only now, after the first read. U780_EthConfigCreate is called by a read as
        // well, so a fault set earlier would hit there and the write would not be tested.
        if (!faultCall.isEmpty()) {
            HwSim::Fault fault;
            fault.call = faultCall;
            fault.code = -77;
            fault.text = QStringLiteral("Settings fault");
            QVERIFY(HwSim::injectFault(fault) > 0);
        }
        whenModal([password](QDialog *modal) {
            auto *prompt = qobject_cast<Z780PasswordDialog *>(modal);
            prompt->passwordEdit()->setText(password);
            prompt->accept();
        });
        dialog.writeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), before + 1, 60000);
        const MessageBoxAnswerer::Box &box = answerer.boxes.at(before);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY2(box.text.startsWith(message), qPrintable(box.text));
        QVERIFY(!dialog.settingsWritten());
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isEnabled());
        QCOMPARE(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.70"));
        QCOMPARE(HwSim::callCount("U780_EthConfigWrite"), writeCalls);
        QCOMPARE(HwSim::z780EthSettings(kU780), stored);
        QTest::qWait(100);
        QCOMPARE(answerer.boxes.size(), before + 1);
    }

    // A read that fails (also one without a settings record) leaves the form and the Write button as they were.
    void failedReadKeepsTheForm_data()
    {
        QTest::addColumn<QString>("faultCall");
        // Fails at one getter, when the read already has a settings record to take values from.
        // The form may therefore be filled only once all the values are there, otherwise it would
        // end up half old and half new.
        QTest::newRow("getter fails") << "U780_EthConfigGetIPv4Mask";
        QTest::newRow("no settings record") << "U780_EthConfigCreate";
    }
    void failedReadKeepsTheForm()
    {
        QFETCH(QString, faultCall);
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        MessageBoxAnswerer answerer;
        const std::unique_ptr<Acq::DeviceRef> ref(ipRef("192.168.0.50"));
        Z780IfaceSettingsDialog dialog(nullptr, ref.get(), nullptr);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.50"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        // The typed values differ from those on the device, so a field that the failed read filled
        // would show. The bad gateway also switches the Write button off, and it has to stay off
        // after the read has ended.
        dialog.form()->addrEdit()->setText("192.168.0.77");
        dialog.form()->gateEdit()->setText("no gateway");
        QVERIFY(!dialog.writeButton()->isEnabled());
        HwSim::Fault fault;
        fault.call = faultCall;
        fault.code = -77;
        fault.text = QStringLiteral("Settings fault");
        QVERIFY(HwSim::injectFault(fault) > 0);
        dialog.readButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 1, 60000);
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Critical);
        QVERIFY2(answerer.boxes.at(0).text.startsWith(QStringLiteral("Cannot read device interface settings. ")),
                 qPrintable(answerer.boxes.at(0).text));
        QCOMPARE(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.77"));
        QCOMPARE(dialog.form()->gateEdit()->text(), QStringLiteral("no gateway"));
        QCOMPARE(dialog.form()->instanceEdit()->text(), QStringLiteral("U780-lab"));
        QVERIFY(!dialog.writeButton()->isEnabled());
    }

    void cancelledPromptSendsNothing()
    {
        const std::unique_ptr<Acq::DeviceRef> ref(ipRef("192.168.0.50"));
        Z780IfaceSettingsDialog dialog(nullptr, ref.get(), nullptr);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.50"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        // Records that the prompt did come up. Without it the call counts below would also be
        // right if the click had done nothing.
        bool prompted = false;
        whenModal([&prompted](QDialog *modal) {
            prompted = qobject_cast<Z780PasswordDialog *>(modal) != nullptr;
            modal->reject();
        });
        dialog.writeButton()->click();
        QVERIFY(prompted);
        QCOMPARE(HwSim::callCount("U780_EthConfigWrite"), 0);
        // The one call comes from the read after show(); a write that had got going would have
        // added another.
        QCOMPARE(HwSim::callCount("U780_EthConfigCreate"), 1);
        QVERIFY(!dialog.settingsWritten());
        QVERIFY(dialog.isVisible());
    }

    // A slow open: the dialog is disabled and its shortcuts do nothing, the GUI keeps running and the progress
    // dialog comes after its delay.
    void slowOpenKeepsTheGuiLive()
    {
        // Three seconds leave room to observe the open: the progress dialog is expected no sooner
        // than 500 ms, and the shortcuts are tried after 1000 ms.
        QVERIFY(HwSim::z780SetOpenDelay(kU780, 3000));
        HLOpProgressIndication *indication = HLOpProgressIndication::instance();
        indication->setEnabled(true);
        const std::unique_ptr<Acq::DeviceRef> ref(ipRef("192.168.0.50"));
        MessageBoxAnswerer answerer;
        Z780IfaceSettingsDialog dialog(nullptr, ref.get(), nullptr);
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        qint64 progressAt = -1;
        QString progressTitle;
        bool enabledDuringRead = false;
        bool triedShortcuts = false;
        QTimer probe;
        probe.setInterval(20);
        // The timer runs in the GUI thread, so its ticks stop whenever the event loop is held up.
        // longestGap keeps the longest time between two ticks: ticks at 20, 40 and 300 ms would
        // give 260 and break the limit of 250 below. The lambda uses the locals by reference, so
        // the timer must not fire after they are gone.
        connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
            // The operation's id tells the read from other work. The dialog has to be disabled
            // whenever a tick finds the read in progress.
            const bool reading = indication->currentOp().id == Z780IfaceSettingsDialog::readOpId();
            if (reading && dialog.isEnabled())
                enabledDuringRead = true;
            // Tried once, a second after the start, when the slow open is still going on.
            // Triggering the actions has the effect of their shortcuts, and neither may start a
            // second read or a write.
            if (reading && now > 1000 && !triedShortcuts) {
                triedShortcuts = true;
                dialog.readAction()->trigger();
                dialog.writeAction()->trigger();
            }
            QProgressDialog *progress = indication->dialog();
            if (progressAt < 0 && progress && progress->isVisible()) {
                progressAt = now;
                progressTitle = progress->windowTitle();
            }
        });
        clock.start();
        probe.start();
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->addrEdit()->text(), QStringLiteral("192.168.0.50"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 60000);
        // Leaves time for anything that the shortcuts might have queued to start. The counts of
        // one read and no write then show that nothing did.
        QTest::qWait(200);
        probe.stop();
        QVERIFY(clock.elapsed() >= 3000);
        QVERIFY(triedShortcuts);
        QVERIFY(!enabledDuringRead);
        QVERIFY2(longestGap <= 250, qPrintable(QString::number(longestGap)));
        // progressAt stays at -1 if the progress dialog never appeared, so this check fails for a
        // missing dialog as well as for one that comes too early.
        QVERIFY2(progressAt >= 500, qPrintable(QString::number(progressAt)));
        QCOMPARE(progressTitle, QStringLiteral("Read module interface settings"));
        QCOMPARE(HwSim::callCount("U780_EthConfigRead"), 1);
        QCOMPARE(HwSim::callCount("U780_EthConfigWrite"), 0);
        QVERIFY(answerer.boxes.isEmpty());
    }

    // From the manual-add dialog: the U780 by its network name, its connection checked, its settings read.
    void fromTheManualAddDialog()
    {
        BrowserScope browser;
        const Acq::z780DeviceRefNetSvc byName(u780Info(), "U780-lab", 3000);
        QTRY_VERIFY_WITH_TIMEOUT(openBy(byName).isSuccess(), 60000);
        HLErrorMsgBoxIndicator indicator({HLErrorIndication::msgBoxIndication()});
        MessageBoxAnswerer answerer;
        HLConfig root;
        HLDeviceManualAddDialog dialog(nullptr, &root);
        dialog.show();
        dialog.seriesBox()->setCurrentIndex(1);
        dialog.deviceBox()->setCurrentIndex(dialog.deviceBox()->findText("U-780"));
        auto *form = qobject_cast<Z780ManualAddWidget *>(dialog.form());
        QVERIFY(form);
        chooseMethod(*form, Z780ManualAddWidget::conMethodNetSvc());
        form->netSvcWidget()->nameEdit()->setText("U780-lab");
        QVERIFY(!dialog.ifaceButton()->isHidden());
        dialog.checkButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 1, 60000);
        QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Connection check done successfully!"));
        QString readAddress;
        // The handler runs while the settings dialog is open inside click(). It waits for the
        // read, copies the address out and rejects the dialog, so nothing is written. The address
        // is needed outside because the settings dialog is no longer at hand once click() has
        // returned.
        whenModal([&readAddress](QDialog *modal) {
            auto *settings = qobject_cast<Z780IfaceSettingsDialog *>(modal);
            QVERIFY(settings);
            QTRY_COMPARE_WITH_TIMEOUT(settings->form()->instanceEdit()->text(), QStringLiteral("U780-lab"), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(settings->isEnabled(), 60000);
            readAddress = settings->form()->addrEdit()->text();
            settings->reject();
        });
        dialog.ifaceButton()->click();
        QCOMPARE(readAddress, QStringLiteral("192.168.0.50"));
        // Still only the box of the connection check: reading the settings and closing the dialog
        // brought no message.
        QCOMPARE(answerer.boxes.size(), 1);
    }
};

AXW_TEST_CLASS(TestZ780IfaceSettings)

#include "tst_z780add.moc"
