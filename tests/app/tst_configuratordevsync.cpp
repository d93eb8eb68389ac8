#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/z780/acqz780typeinfo.h"
#include "app/axwexperimentconfig.h"
#include "app/configurator/axwconfiguratordevsync.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "app/configurator/axwdeviceconfighwaccess.h"
#include "app/mainwindow.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/devui/devsync/hldevicelistsyncdialog.h"
#include "hl/devui/hldevicemanualadddialog.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicesmonitor.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

HLOpProgressIndication *indication()
{
    return HLOpProgressIndication::instance();
}

HLDevicesMonitor *monitor()
{
    return HLDevicesMonitor::instance();
}

QString refsText(const QList<const Acq::DeviceRef *> &refs)
{
    QStringList keys;
    for (const Acq::DeviceRef *ref : refs)
        keys << (ref ? ref->key() : QStringLiteral("null"));
    return keys.join(QLatin1Char(','));
}

// The requests sent to the monitor, in order, as they were when sent (the monitor may have released them since).
class RequestLog : public QObject
{
public:
    RequestLog()
    {
        connect(monitor(), &HLDevicesMonitor::closeUnusedRequested, this,
                         [this](const QList<const Acq::DeviceRef *> &keep) { lines << "close:" + refsText(keep); });
        connect(monitor(), &HLDevicesMonitor::devStateListRequested, this,
                         [this](HLDevicesMonitor::OpenMode mode, const QList<const Acq::DeviceRef *> &refs) {
                             lines << QStringLiteral("list %1:").arg(int(mode)) + refsText(refs);
                         });
    }
    QStringList lines;
};

Acq::DeviceRef *crateRef(const QString &serial)
{
    return new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn16(), serial), Acq::DeviceInterfaces::usb(),
                                nullptr);
}

Acq::DeviceRef *moduleRef(const QString &crate, int slot)
{
    const std::unique_ptr<Acq::DeviceRef> parent(crateRef(crate));
    return new Acq::MBXModuleRef(Acq::MBX310Info(), *parent, slot);
}

Acq::DeviceRef *boardRef(const QString &serial)
{
    return new Acq::DeviceRef(Acq::DeviceInfo(&Acq::P780TypeInfo::defaultTypeInfo(), serial),
                              Acq::DeviceInterfaces::pcie(), Acq::DeviceRefMethods::serialNumber());
}

// The names of the devices the monitor holds open now.
QStringList openDevices()
{
    QStringList names;
    for (const QSharedPointer<Acq::Device> &device : monitor()->presentDevices()) {
        if (device->isOpened())
            names << device->name();
    }
    names.sort();
    return names;
}

} // namespace

// The configurator's device list synchronisation in the real main window, with the real devices monitor over the
// demo rig (or over test devices whose opens the test holds).
class ConfiguratorDevsync : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_devsync")};
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;

    AXWConfiguratorMode *mode() const { return qobject_cast<AXWConfiguratorMode *>(m_window->mode()); }
    AXWConfiguratorWidget *widget() const { return mode() ? mode()->widget() : nullptr; }
    HLDevicesConfigPanel *panel() const { return widget()->devicesPanel(); }
    HLConfigDevicesCtl *devices() const { return HLConfigDevicesCtl::fromRoot(mode()->config()->config()); }
    AXWConfiguratorDevsync *devsync() const { return AXWConfiguratorDevsync::instance(); }

    HLConfigDevice *configure(const QString &typeId, Acq::DeviceRef *ref, bool enabled = true)
    {
        AcqError err;
        HLConfigDevice *device = devices()->addDevice(HLDevicePlugin::Family::instance().find(typeId), ref, err);
        if (!err.isSuccess())
            qWarning("cannot configure the device: %s", qPrintable(err.text()));
        if (device)
            device->setEnabled(enabled);
        return device;
    }

    // Crate CN16-0001 and the P-780 enabled, the crate's slot 1 disabled.
    void configureRigDevices()
    {
        QVERIFY(configure(QStringLiteral("MBXCrate"), crateRef(QStringLiteral("CN16-0001"))));
        QVERIFY(configure(QStringLiteral("MBX310"), moduleRef(QStringLiteral("CN16-0001"), 1), false));
        QVERIFY(configure(QStringLiteral("P-780"), boardRef(QStringLiteral("1P000777"))));
    }

    // Opens the synchronisation from the Devices tab and runs body on the dialog once it shows; the dialog is
    // closed after the body, also when a check in it failed. Returns when the dialog is gone.
    void runDialog(const std::function<void(HLDeviceListSyncDialog *)> &body)
    {
        int seen = 0;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            const QPointer<HLDeviceListSyncDialog> dialog = devsync()->dialog();
            if (!dialog || !dialog->isVisible() || seen)
                return;
            ++seen;
            body(dialog);
            if (dialog)
                dialog->reject();
        });
        poll.start();
        panel()->actionDevListSync()->trigger();
        QCOMPARE(seen, 1);
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }

    void init()
    {
        HwSimTest::freshRig();
        indication()->setShowDelays(100, 100);
        m_db.admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_db.dbName));
        m_launcher = std::make_unique<HLBgTaskLauncher>();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        AcqError err;
        m_window->dbControl()->setTaskLauncher(m_launcher.get());
        m_window->dbControl()->open(DbTest::mysqlParams(m_db.dbName), err);
        if (err.isSuccess())
            m_window->dbControl()->loadScripts(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperimentScript *script = AppTest::newScript(m_window->dbControl(), QStringLiteral("A"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_window->startConfigurator(script);
        QVERIFY(widget());
    }

    void cleanup()
    {
        if (m_window) {
            {
                MessageBoxAnswerer no(QMessageBox::No);
                m_window->setMode(nullptr);
            }
            AcqError err;
            m_window->dbControl()->close(err);
            m_window.reset();
        }
        if (m_launcher) {
            m_launcher->stopAll();
            m_launcher->waitAll();
        }
        m_launcher.reset();
        // Every request of the test served and every device closed before the next rig.
        QSignalSpy closed(monitor(), &HLDevicesMonitor::closeUnusedFinish);
        monitor()->requestCloseUnused({});
        QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty(), 30000);
        HwSim::clearFaults();
        indication()->setShowDelays(HLOpProgressIndication::defaultShowDelayMs,
                                    HLOpProgressIndication::defaultUnblockedShowDelayMs);
    }

    // The dialog opens over the main window before the first list is in; "Getting device list" shows while the
    // opens are held and closes with the answer; asking again meanwhile changes nothing.
    void dialogFillsBehindTheProgress()
    {
        TestModel::OpenGate::Hold hold;
        TestModel::MonitorDevicesScope scope({TestModel::MonitoredDevice::make(QStringLiteral("M-1"))});
        QSignalSpy closed(monitor(), &HLDevicesMonitor::closeUnusedFinish);
        RequestLog log;
        MessageBoxAnswerer boxes;
        QVERIFY(indication()->isEnabled());
        runDialog([&](HLDeviceListSyncDialog *dialog) {
            QCOMPARE(devsync()->dialog(), dialog);
            QCOMPARE(devsync()->devicesCtl(), devices());
            QCOMPARE(dialog->parentWidget(), m_window.get());
            QCOMPARE(HLMainWindowTracker::instance()->topWindow(), dialog);
            QVERIFY(!dialog->isListValid());
            QVERIFY(dialog->devStateList().isEmpty());
            QCOMPARE(dialog->appendModel()->rowCount(), 0);
            QTRY_VERIFY_WITH_TIMEOUT(indication()->dialog() && indication()->dialog()->isVisible(), 30000);
            QProgressDialog *progress = indication()->dialog();
            QCOMPARE(progress->windowTitle(), QStringLiteral("Getting device list"));
            QCOMPARE(progress->labelText(), QStringLiteral("Getting device list"));
            QCOMPARE(progress->parentWidget(), dialog);
            QVERIFY(!progress->findChild<QPushButton *>());
            QCOMPARE(indication()->currentOp().id, QStringLiteral("axw_devsync_refresh"));

            const QStringList sent = log.lines;
            panel()->actionDevListSync()->trigger();
            widget()->hwAccess()->startDevListSync(devices());
            QCOMPARE(log.lines, sent);
            QCOMPARE(devsync()->dialog(), dialog);

            TestModel::OpenGate::instance().setClosed(false);
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isListValid(), 30000);
            QCOMPARE(dialog->devStateList().size(), 1);
            QVERIFY(dialog->devStateList().first()->error().isSuccess());
            QVERIFY(dialog->devStateList().first()->device()->isOpened());
            QTRY_VERIFY_WITH_TIMEOUT(!indication()->dialog() || !indication()->dialog()->isVisible(), 60000);
            QVERIFY(indication()->currentOp().id.isEmpty());
        });
        QVERIFY(!devsync()->dialog());
        QVERIFY(!devsync()->devicesCtl());
        QCOMPARE(HLMainWindowTracker::instance()->topWindow(), m_window.get());
        QCOMPARE(log.lines, (QStringList{"close:", "list 2:", "close:"}));
        QVERIFY(boxes.boxes.isEmpty());
        // The resolver goes with the scope: the monitor is done with it first.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 2, 30000);
    }

    // The dialog's refresh: the list is outdated at once, then unused devices are closed and the states asked for
    // in open mode 2 with the references of the enabled configured devices.
    void refreshSendsTheEnabledReferences_data()
    {
        QTest::addColumn<bool>("withDevices");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("no devices") << false << QStringList{"close:", "list 2:"};
        const std::unique_ptr<Acq::DeviceRef> crate(crateRef(QStringLiteral("CN16-0001")));
        const std::unique_ptr<Acq::DeviceRef> board(boardRef(QStringLiteral("1P000777")));
        QTest::newRow("enabled and disabled")
            << true << QStringList{"close:", "list 2:" + crate->key() + QLatin1Char(',') + board->key()};
    }
    void refreshSendsTheEnabledReferences()
    {
        QFETCH(bool, withDevices);
        QFETCH(QStringList, requests);
        if (withDevices)
            configureRigDevices();
        RequestLog log;
        runDialog([&](HLDeviceListSyncDialog *dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isListValid(), 30000);
            QCOMPARE(log.lines, requests);
            log.lines.clear();
            dialog->actionRefreshDeviceList()->trigger();
            QVERIFY(!dialog->isListValid());
            QCOMPARE(log.lines, requests);
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isListValid(), 30000);
            // The rig's devices fill the detected tree: the local server, two crates of modules and the boards.
            QVERIFY(dialog->appendModel()->rowCount() >= 3);
        });
    }

    // A device that cannot be opened arrives with its error in its state; nothing is shown in a message box.
    void openFailureTravelsInTheState()
    {
        HwSim::Fault open;
        open.call = QStringLiteral("MBX310_Open");
        open.code = -77;
        open.text = QStringLiteral("Module does not answer");
        open.target = QStringLiteral("CN16-0001/1");
        open.repeat = true;
        QVERIFY(HwSim::injectFault(open) > 0);
        MessageBoxAnswerer boxes;
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        const std::unique_ptr<Acq::DeviceRef> slot1(moduleRef(QStringLiteral("CN16-0001"), 1));
        const std::unique_ptr<Acq::DeviceRef> slot2(moduleRef(QStringLiteral("CN16-0001"), 2));
        runDialog([&](HLDeviceListSyncDialog *dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isListValid(), 30000);
            QSharedPointer<HLConfigDeviceStateRef> failed, opened;
            for (const QSharedPointer<HLConfigDeviceStateRef> &state : dialog->devStateList()) {
                if (state->isSameLocation(*slot1))
                    failed = state;
                else if (state->isSameLocation(*slot2))
                    opened = state;
            }
            QVERIFY(failed && opened);
            QVERIFY(!failed->error().isSuccess());
            QVERIFY2(failed->error().text().contains(QStringLiteral("Module does not answer")),
                     qPrintable(failed->error().text()));
            QVERIFY(!failed->device()->isOpened());
            QVERIFY(opened->error().isSuccess());
            QVERIFY(opened->device()->isOpened());
        });
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(shown.count(), 0);
    }

    // Closing the dialog leaves open exactly the devices configured devices reference, enabled or not; the
    // configurator's end closes the rest.
    void closingKeepsTheConfiguredDevicesOpen()
    {
        configureRigDevices();
        QSignalSpy closed(monitor(), &HLDevicesMonitor::closeUnusedFinish);
        RequestLog log;
        QStringList openWhileShown;
        runDialog([&](HLDeviceListSyncDialog *dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isListValid(), 30000);
            openWhileShown = openDevices();
        });
        QVERIFY(openWhileShown.size() > 3);
        const std::unique_ptr<Acq::DeviceRef> crate(crateRef(QStringLiteral("CN16-0001")));
        const std::unique_ptr<Acq::DeviceRef> module(moduleRef(QStringLiteral("CN16-0001"), 1));
        const std::unique_ptr<Acq::DeviceRef> board(boardRef(QStringLiteral("1P000777")));
        QCOMPARE(log.lines.value(2), "close:" + crate->key() + QLatin1Char(',') + module->key() + QLatin1Char(',') +
                                         board->key());
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 2, 30000);
        QStringList kept;
        for (const QSharedPointer<Acq::Device> &device : monitor()->presentDevices()) {
            if (device->isOpened())
                kept << device->name();
            const bool referenced = crate->deviceMatch(device.data()) == Acq::DeviceRef::Matches ||
                                    module->deviceMatch(device.data()) == Acq::DeviceRef::Matches ||
                                    board->deviceMatch(device.data()) == Acq::DeviceRef::Matches;
            QVERIFY2(device->isOpened() == referenced, qPrintable(device->name()));
        }
        QCOMPARE(kept.size(), 3);

        QVERIFY(m_window->setMode(nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 3, 30000);
        QCOMPARE(log.lines.value(3), QStringLiteral("close:"));
        QCOMPARE(openDevices(), QStringList());
    }

    // The main window enables the progress indication for the configurator's other long operations as well: a slow
    // connection check of the Devices tab's manual add shows its progress dialog. The check lasts eight times the
    // dialog's show delay, so that a busy machine still shows it before the check ends.
    void connectionCheckShowsItsProgress()
    {
        QVERIFY(HwSim::z780SetOpenDelay(QStringLiteral("1P000777"), 4000));
        MessageBoxAnswerer boxes;
        QString progressTitle;
        QTimer probe;
        probe.setInterval(20);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (QProgressDialog *progress = indication()->dialog(); progress && progress->isVisible())
                progressTitle = progress->windowTitle();
        });
        int seen = 0;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            const QPointer<HLDeviceManualAddDialog> dialog =
                qobject_cast<HLDeviceManualAddDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || seen)
                return;
            ++seen;
            const HLDevicePlugin *kind = HLDevicePlugin::Family::instance().find(QStringLiteral("P-780"));
            dialog->seriesBox()->setCurrentIndex(dialog->seriesBox()->findText(kind->typeInfo()->series()->description()));
            dialog->deviceBox()->setCurrentIndex(dialog->deviceBox()->findText(kind->displayName()));
            auto *form = qobject_cast<HLDeviceManualAddStdWidget *>(dialog->form());
            if (form)
                form->serialEdit()->setText(QStringLiteral("1P000777"));
            probe.start();
            dialog->checkButton()->click();
            probe.stop();
            if (dialog)
                dialog->reject();
        });
        poll.start();
        panel()->actionAddDevice()->trigger();
        QCOMPARE(seen, 1);
        QCOMPARE(progressTitle, QStringLiteral("Check device connection"));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Connection check done successfully!"));
    }

    // The demo rig's U-780 is on USB and on the network: the network entry, which cannot open the device a second
    // time, says that it is the same device instead of showing a connection error.
    void oneDeviceOverTwoInterfaces()
    {
        MessageBoxAnswerer boxes;
        runDialog([&](HLDeviceListSyncDialog *dialog) {
            HLDeviceConAppendModel *model = dialog->appendModel();
            QModelIndex usb, net;
            const auto find = [&] {
                usb = net = QModelIndex();
                if (!dialog->isListValid())
                    return false;
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, 0);
                    const HLDeviceConModelItem *item = model->itemAt(index);
                    if (!item || !item->entry())
                        continue;
                    const Acq::DeviceRef &ref = item->entry()->ref();
                    if (ref.iface() == Acq::DeviceInterfaces::usb() && ref.devInfo().serial() == "4T123456")
                        usb = index;
                    else if (ref.iface() == Acq::DeviceInterfaces::ethernet() && ref.displayText().contains("U780-lab"))
                        net = index;
                }
                return usb.isValid() && net.isValid();
            };
            // The network entry comes once browsing has found the service: ask again until it is there.
            QTimer again;
            again.setInterval(500);
            connect(&again, &QTimer::timeout, this, [&] {
                if (dialog->isListValid() && !find())
                    dialog->actionRefreshDeviceList()->trigger();
            });
            again.start();
            QTRY_VERIFY_WITH_TIMEOUT(find(), 60000);
            again.stop();

            // Whichever interface opened the device first shows it; the other one says it is the same device.
            const bool netOpened = model->itemAt(net)->entry()->error().isSuccess();
            const QModelIndex shown = netOpened ? net : usb;
            const QModelIndex twin = netOpened ? usb : net;
            const QString shownText = model->data(shown, Qt::DisplayRole).toString();
            QVERIFY(!shownText.contains("same device"));
            QCOMPARE(model->data(twin, Qt::DisplayRole).toString(),
                     model->itemAt(twin)->displayText() + " (same device as " + shownText + ")");
            const QString tip = model->data(twin, Qt::ToolTipRole).toString();
            QVERIFY2(tip.contains("The same device as " + shownText.toHtmlEscaped() +
                                  " (serial 4T123456), found over another interface"),
                     qPrintable(tip));
            QVERIFY2(!tip.contains("Connection Error"), qPrintable(tip));
            // The twin is not shown as failed; the shown entry's colour is its own open's result.
            QVERIFY2(!model->data(twin, Qt::ForegroundRole).isValid(), qPrintable(tip));
        });
        QVERIFY(boxes.boxes.isEmpty());
    }

    // A list that arrives after the dialog was closed only ends the progress; the requests still waiting in the
    // monitor's queue carry their own copies of the references, so the configurator may go meanwhile.
    void lateListOnlyEndsTheProgress()
    {
        configureRigDevices();
        TestModel::OpenGate::Hold hold;
        TestModel::MonitorDevicesScope scope({TestModel::MonitoredDevice::make(QStringLiteral("M-1"))});
        QSignalSpy closed(monitor(), &HLDevicesMonitor::closeUnusedFinish);
        QSignalSpy listed(monitor(), &HLDevicesMonitor::devStateListUpdate);
        runDialog([&](HLDeviceListSyncDialog *) {
            QTRY_COMPARE_WITH_TIMEOUT(TestModel::OpenGate::instance().running(), 1, 30000);
        });
        QVERIFY(!devsync()->dialog());
        QCOMPARE(indication()->currentOp().id, QStringLiteral("axw_devsync_refresh"));
        QVERIFY(m_window->setMode(nullptr));
        QVERIFY(!widget());

        TestModel::OpenGate::instance().setClosed(false);
        QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(indication()->currentOp().id.isEmpty(), 60000);
        QVERIFY(!devsync()->dialog());
        // The refresh's, the dialog's and the configurator's.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 3, 30000);
        QCOMPARE(openDevices(), QStringList());
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(ConfiguratorDevsync)
#include "tst_configuratordevsync.moc"
