/*
 * Runs a complete acquisition on a simulated rig and compares the operating system's thread names
 * before and during it. Control passes from three device entries (server, crate, module) to an
 * initialisation task, then to a storage run and the start of the device contexts. The order
 * matters: devices must be Ready before they are started, and the storage task is already running
 * by then. A snapshot of the threads taken first separates those of the acquisition from those the
 * test process already had.
 */
#include "acq/devices/acqdevice.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/devices/hlexecinitdevicestask.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestthreads.h"
#include "tests/hl/storage/storagetestrun.h"

namespace {

// The crate serial CRT, slot 2 and module serial 310-T must agree with the references passed to
// addDevice below. 310-T is also the tail of the expected receiver thread name, axw-recv-310-T.
const char *const rigJson = R"({
  "servers": [
    { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
      "crates": [
        { "serial": "CRT", "type": 30, "interface": "eth",
          "modules": [ { "slot": 2, "type": "MBX310", "serial": "310-T" } ] } ] } ]
})";

} // namespace

// The threads of a running acquisition on the simulated rig: an MBX310 opened by the devices monitor,
// initialised by the device task, acquiring through its receiver, and a session recording to storage.
class TestAcqThreadNames : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(QByteArray(rigJson), &error), qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
    }

    // Every thread started for the acquisition carries its name from its start: the system knows it by that name
    // (a name set after the start reaches only Qt).
    void everyThreadIsNamedFromItsStart()
    {
        // Taken before a device or task exists. Threads listed here are exempt from the name check
        // at the end, so starting anything above this line would hide its threads from the test.
        const QMap<QString, QString> before = AxwTest::osThreads();

        HLConfig root;
        HLErrorStdTracker errors;
        AcqError err;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *server = devices->addDevice(TstMbx::plugin(QStringLiteral("mbxd")), TstMbx::serverRef(), err);
        HLConfigDevice *crate =
            devices->addDevice(TstMbx::plugin(QStringLiteral("MBXCrate")), TstMbx::crateRef(QStringLiteral("CRT")), err);
        HLConfigDevice *device = devices->addDevice(TstMbx::plugin(QStringLiteral("MBX310")),
                                                    TstMbx::moduleRef(QStringLiteral("CRT"), 2, QStringLiteral("310-T")),
                                                    err);
        QVERIFY2(server && crate && device, qPrintable(err.text()));
        auto *cfg = static_cast<Acq::MBX310Config *>(device->devConfig().data());
        cfg->mbx310AdcConfig()->adcSetChEnabled(0, true);
        cfg->mbx310AdcConfig()->adcSetFreq(1000);
        cfg->update();

        // One context per device, all reporting into the same errors object, which is declared
        // earlier and so outlives them.
        HLExecDeviceCtx serverCtx(server, &errors, nullptr), crateCtx(crate, &errors, nullptr),
            ctx(device, &errors, nullptr);
        const QList<HLExecDeviceCtx *> all{&serverCtx, &crateCtx, &ctx};
        {
            HLBgMultiTaskWait wait;
            auto *task = new HLExecInitDevicesTask(all, &errors);
            // The task is registered with the wait before it is started, so that even a task that
            // ends at once is noticed.
            wait.addTask(task, QStringLiteral("init"));
            HLBgTaskLauncher::instance()->startTask(task, true, QStringLiteral("axw-devices"));
            wait.wait();
            // An empty optional means that no status was recorded under the key "init"; it has to
            // be ruled out before status is dereferenced.
            const std::optional<HLBgTaskStatus> status = wait.taskError(QStringLiteral("init"));
            QVERIFY(status);
            QVERIFY2(status->error.isSuccess(), qPrintable(status->error.text()));
        }
        QCOMPARE(ctx.state(), HLExecDeviceCtx::Ready);

        StorageTest::CtrlRun storage;
        storage.setup();
        // A failed check inside setup() returns from setup() alone, so the running task is
        // confirmed here. The destructor of CtrlRun finishes the task, also when a later check
        // leaves the test early.
        QVERIFY(storage.ctrl.isTaskRunning());
        HLExecDeviceCtx::startAll(all, {});
        QCOMPARE(ctx.state(), HLExecDeviceCtx::Prepared);

        // A thread takes its name when it starts to run: wait until the system shows each.
        const QStringList expected{QStringLiteral("axw-recv-310-T"), QStringLiteral("axw-storage"),
                                   QStringLiteral("axw-devmon")};
        for (const QString &name : expected)
            QTRY_VERIFY2_WITH_TIMEOUT(AxwTest::osThreadNames().contains(name), qPrintable(name), 30000);
        // Listed after the waits above: a thread seen before it has taken its name would fail the
        // prefix check.
        const QMap<QString, QString> running = AxwTest::osThreads();
        for (auto it = running.cbegin(); it != running.cend(); ++it) {
            if (!before.contains(it.key()))
                QVERIFY2(it.value().startsWith(QLatin1String("axw-")), qPrintable(it.value()));
        }

        // Stopping comes before the look at errors, so that an error reported while stopping fails
        // the test too.
        HLExecDeviceCtx::stopAll(all);
        QVERIFY2(errors.error().isSuccess(), qPrintable(errors.error().text()));
        // Closed from the inside out: module, crate, server.
        for (HLExecDeviceCtx *c : {&ctx, &crateCtx, &serverCtx}) {
            if (c->device())
                c->device()->close();
        }
    }

    // The launcher is one instance for the whole process; its tasks are told to stop and then
    // waited for, so none runs on past this class.
    void cleanupTestCase()
    {
        HLBgTaskLauncher::instance()->stopAll();
        HLBgTaskLauncher::instance()->waitAll();
    }
};

AXW_TEST_CLASS(TestAcqThreadNames)

#include "tst_acqthreads.moc"
