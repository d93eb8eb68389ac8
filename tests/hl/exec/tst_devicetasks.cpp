#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/devices/hldevcheckconnectiontask.h"
#include "hl/exec/devices/hldevopentask.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/devices/hlexecinitdevicestask.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicesmonitor.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <memory>

using TestModel::MonitoredDevice;

namespace {

// Configured test model devices, the error messages reported and a way to run a task to its end.
class TasksFixture : public QObject
{
    Q_OBJECT
public:
    TasksFixture()
    {
        HLPluginFamily<HLDevicePlugin>::instance().add(kind);
        connect(
            &errors, &HLErrorStdTracker::errorOccured, this,
            [this](QSharedPointer<const HLErrorDescription> e) { messages << e->message(); }, Qt::DirectConnection);
    }
    ~TasksFixture() override { HLPluginFamily<HLDevicePlugin>::instance().remove(kind); }

    HLConfigDevice *configure(const QString &serial)
    {
        AcqError err;
        return HLConfigDevicesCtl::fromRoot(&root)->addDevice(&kind, TestModel::DevicePlugin::makeRef(serial), err);
    }

    // Starts the task on the launcher and waits for it; the task's status.
    static HLBgTaskStatus run(HLBgTask *task, bool newThread)
    {
        HLBgMultiTaskWait wait;
        wait.addTask(task, QStringLiteral("task"));
        HLBgTaskLauncher::instance()->startTask(task, newThread);
        wait.wait();
        return wait.taskError(QStringLiteral("task")).value_or(HLBgTaskStatus());
    }

    // Lets the launcher delete the finished tasks and end its threads.
    static void endTasks()
    {
        HLBgTaskLauncher::instance()->stopAll();
        HLBgTaskLauncher::instance()->waitAll();
    }

    TestModel::DevicePlugin kind;
    HLConfig root;
    HLErrorStdTracker errors;
    QStringList messages;
};

} // namespace

class TestExecInitDevices : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { TasksFixture::endTasks(); }

    // No devices: the open request is still made (and closes what is open) and the pass succeeds.
    void noDevices()
    {
        TasksFixture f;
        auto stray = MonitoredDevice::make(QStringLiteral("S"), true);
        TestModel::MonitorDevicesScope scope({stray});

        const HLBgTaskStatus status = f.run(new HLExecInitDevicesTask({}, &f.errors), true);

        QVERIFY(status.error.isSuccess());
        QVERIFY(!stray->isOpened());
        QVERIFY(f.messages.isEmpty());
    }

    // The first device cannot be opened: it is reported and left without device; the others are opened and
    // initialised; the pass fails with the first device's error, and a later device's init error stays second.
    void failedOpenDoesNotStopThePass()
    {
        TasksFixture f;
        auto a = MonitoredDevice::make(QStringLiteral("A")), b = MonitoredDevice::make(QStringLiteral("B")),
             c = MonitoredDevice::make(QStringLiteral("C"));
        a->openErr = TestModel::testError(-5, QStringLiteral("no power"));
        c->configureErr = TestModel::testError(-7, QStringLiteral("bad settings"));
        TestModel::MonitorDevicesScope scope({a, b, c});
        HLConfigDevice *cfgA = f.configure(QStringLiteral("A"));
        HLConfigDevice *cfgB = f.configure(QStringLiteral("B"));
        HLConfigDevice *cfgC = f.configure(QStringLiteral("C"));
        HLExecDeviceCtx ctxA(cfgA, &f.errors, nullptr), ctxB(cfgB, &f.errors, nullptr), ctxC(cfgC, &f.errors, nullptr);

        const HLBgTaskStatus status = f.run(new HLExecInitDevicesTask({&ctxA, &ctxB, &ctxC}, &f.errors), true);

        QCOMPARE(status.error.code(), -5);
        QCOMPARE(f.messages.value(0), QStringLiteral("Connot open device '%1'").arg(cfgA->displayName()));
        QCOMPARE(f.messages.value(1), QStringLiteral("Cannot configure device '%1'").arg(cfgC->displayName()));
        QCOMPARE(f.messages.size(), 2);
        QCOMPARE(ctxA.state(), HLExecDeviceCtx::NoDevice);
        QCOMPARE(ctxB.state(), HLExecDeviceCtx::Ready);
        QCOMPARE(ctxC.state(), HLExecDeviceCtx::Failed);
        QVERIFY(ctxB.device() == b);
        QCOMPARE(b->calls, QStringList({"open 0", "configure"}));
    }

    // An init error alone becomes the pass's error.
    void initErrorFailsThePass()
    {
        TasksFixture f;
        auto a = MonitoredDevice::make(QStringLiteral("A"));
        a->configureErr = TestModel::testError(-7, QStringLiteral("bad settings"));
        TestModel::MonitorDevicesScope scope({a});
        HLExecDeviceCtx ctx(f.configure(QStringLiteral("A")), &f.errors, nullptr);

        const HLBgTaskStatus status = f.run(new HLExecInitDevicesTask({&ctx}, &f.errors), true);

        QCOMPARE(status.error.code(), -7);
    }
};

AXW_TEST_CLASS(TestExecInitDevices)

class TestDevTasks : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { TasksFixture::endTasks(); }

    void checkConnection_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("present") << "A" << 0 << QStringList();
        QTest::newRow("missing") << "X" << -303 << QStringList({"Cannot open specified device"});
    }
    // A check leaves the device closed (and any other device too); a missing device is reported.
    void checkConnection()
    {
        QFETCH(QString, serial);
        QFETCH(int, code);
        QFETCH(QStringList, messages);
        TasksFixture f;
        auto a = MonitoredDevice::make(QStringLiteral("A")), other = MonitoredDevice::make(QStringLiteral("B"), true);
        TestModel::MonitorDevicesScope scope({a, other});
        f.errors.addErrorMsg(QStringLiteral("earlier"), TestModel::testError(-1));
        f.messages.clear();
        const std::unique_ptr<Acq::DeviceRef> ref(TestModel::DevicePlugin::makeRef(serial));

        const HLBgTaskStatus status = f.run(new HLDevCheckConnectionTask(ref.get(), &f.errors), false);

        QCOMPARE(status.error.code(), code);
        QCOMPARE(f.messages, messages);
        QCOMPARE(f.errors.error().code(), code);
        QVERIFY(!a->isOpened());
        QVERIFY(!other->isOpened());
        QCOMPARE(a->openCount(), code == 0 ? 1 : 0);
        QCOMPARE(HLDevCheckConnectionTask::opType()->name(), QStringLiteral("Check device connection"));
    }

    // A rejected configuration: reported, the device closed, the result left as it was.
    void openTaskConfigureRejected()
    {
        TasksFixture f;
        auto a = MonitoredDevice::make(QStringLiteral("A"));
        a->configureErr = TestModel::testError(-7, QStringLiteral("bad settings"));
        TestModel::MonitorDevicesScope scope({a});
        QSharedPointer<Acq::Device> result;

        const HLBgTaskStatus status =
            f.run(new HLDevOpenTask(f.configure(QStringLiteral("A")), true, &f.errors, &result), false);

        QCOMPARE(status.error.code(), -7);
        QCOMPARE(f.messages, QStringList({"Cannot configure device"}));
        QVERIFY(!a->isOpened());
        QVERIFY(result.isNull());
    }

    // An open device is handed out without reopening; every other device is closed; a missing one is reported.
    void openTaskResults()
    {
        TasksFixture f;
        auto a = MonitoredDevice::make(QStringLiteral("A"), true),
             other = MonitoredDevice::make(QStringLiteral("B"), true);
        TestModel::MonitorDevicesScope scope({a, other});
        QSharedPointer<Acq::Device> result;

        HLBgTaskStatus status =
            f.run(new HLDevOpenTask(f.configure(QStringLiteral("A")), false, &f.errors, &result), false);

        QVERIFY(status.error.isSuccess());
        QVERIFY(result == a);
        QCOMPARE(a->calls, QStringList());
        QVERIFY(!other->isOpened());

        status = f.run(new HLDevOpenTask(f.configure(QStringLiteral("X")), true, &f.errors, &result), false);
        QCOMPARE(status.error.code(), -303);
        QCOMPARE(f.messages, QStringList({"Cannot open specified device"}));
        QVERIFY(result == a);
    }
};

AXW_TEST_CLASS(TestDevTasks)

#include "tst_devicetasks.moc"
