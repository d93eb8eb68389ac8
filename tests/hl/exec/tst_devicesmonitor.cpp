/*
 * Drives the shared devices monitor from test threads and checks how it opens, matches, lists and
 * closes devices. Most tests build `MonitoredDevice` objects, present them through a
 * `MonitorDevicesScope`, send a request, and then wait on an open context or for a signal before
 * checking the answer and the calls each device recorded. The monitor and the open gate are single
 * instances that outlive a test, so each test brings its own devices and the gate is reset in
 * between. Stopping the monitor is final and therefore has a separate class.
 */
#include "acq/mbx/acqmbxresolver.h"
#include "acq/z780/acqz780resolver.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicesmonitor.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestpipelinedevice.h"
#include "tests/common/axwtestthreads.h"

#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <vector>

using TestModel::MonitoredDevice;
using TestModel::OpenGate;

namespace {

using Ref = std::unique_ptr<Acq::DeviceRef>;

// The caller owns the reference. Requests take raw pointers from it, so the tests keep the `Ref`
// in a local variable until the answer has arrived.
Ref ref(const QString &serial)
{
    return Ref(TestModel::DevicePlugin::makeRef(serial));
}

// Blocks until the monitor has answered. The `true` asks it to close devices outside `refs`, so an
// empty list closes whatever is open.
HLDeviceStateList openThroughMonitor(const QList<const Acq::DeviceRef *> &refs)
{
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(refs);
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    return ctx->waitResult();
}

// A state without a device becomes "-" instead of being skipped, so positions still line up with
// the request.
QStringList serials(const HLDeviceStateList &states)
{
    QStringList list;
    for (const QSharedPointer<HLDeviceState> &st : states)
        list << (st->device() ? st->device()->serial() : QStringLiteral("-"));
    return list;
}

} // namespace

class TestDevicesMonitor : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so a peak count left by one
    // test cannot leak into the next.
    void init() { OpenGate::instance().reset(); }

    // An open device comes back without reopening; a reference matching nothing gives no device and -303 while
    // the others open; a failing open gives the device with its error.
    void openRequestResults()
    {
        auto open = MonitoredDevice::make(QStringLiteral("A"), true);
        auto closed = MonitoredDevice::make(QStringLiteral("B"));
        auto failing = MonitoredDevice::make(QStringLiteral("C"));
        failing->openErr = TestModel::testError(-5, QStringLiteral("no power"));
        // The devices are listed as C, B, A while the request below asks for A, X, B, C, so the
        // expected order can only come from the request.
        TestModel::MonitorDevicesScope scope({failing, closed, open});
        const Ref a = ref(QStringLiteral("A")), missing = ref(QStringLiteral("X")), b = ref(QStringLiteral("B")),
                  c = ref(QStringLiteral("C"));

        const HLDeviceStateList states = openThroughMonitor({a.get(), missing.get(), b.get(), c.get()});

        QCOMPARE(serials(states), QStringList({"A", "-", "B", "C"}));
        QVERIFY(states.at(0)->error().isSuccess());
        QCOMPARE(open->openCount(), 0);
        QCOMPARE(states.at(1)->error().code(), -303);
        QCOMPARE(states.at(1)->error().text(), QStringLiteral("Specified device is not found"));
        // With no device to ask, the reference is what tells the caller which request went
        // unanswered.
        QCOMPARE(states.at(1)->reference()->serial(), QStringLiteral("X"));
        QVERIFY(states.at(2)->error().isSuccess());
        QVERIFY(closed->isOpened());
        QCOMPARE(states.at(3)->error().code(), -5);
        QVERIFY(!failing->isOpened());
        QCOMPARE(states.at(0)->reference()->serial(), QStringLiteral("A"));
    }

    // Two objects of one device both match: both are opened and only one gets the device; the answer is that
    // one, not the first listed.
    void twinsAnswerWithTheOpenedOne()
    {
        auto lost = MonitoredDevice::make(QStringLiteral("T"));
        // The object that fails is listed first, so an answer that simply took the first match
        // would carry error -6 and be caught.
        lost->openErr = TestModel::testError(-6, QStringLiteral("Device is already opened"));
        auto won = MonitoredDevice::make(QStringLiteral("T"));
        TestModel::MonitorDevicesScope scope({lost, won});
        const Ref t = ref(QStringLiteral("T"));

        const HLDeviceStateList states = openThroughMonitor({t.get()});

        QCOMPARE(states.size(), 1);
        QVERIFY(states.at(0)->device() == won);
        QVERIFY2(states.at(0)->error().isSuccess(), qPrintable(states.at(0)->error().text()));
        QVERIFY(won->isOpened());
        QVERIFY(!lost->isOpened());
        // An empty request must still complete with an empty list; otherwise `waitResult()` would
        // never return here.
        QVERIFY(openThroughMonitor({}).isEmpty());
    }

    // closeOthers: each request leaves only its own devices open.
    void successiveRequestsCloseOthers()
    {
        auto a = MonitoredDevice::make(QStringLiteral("A")), b = MonitoredDevice::make(QStringLiteral("B"));
        TestModel::MonitorDevicesScope scope({a, b});
        const Ref refA = ref(QStringLiteral("A")), refB = ref(QStringLiteral("B"));

        openThroughMonitor({refA.get()});
        QVERIFY(a->isOpened());
        const HLDeviceStateList states = openThroughMonitor({refB.get()});

        QCOMPARE(serials(states), QStringList({"B"}));
        // Checked without polling: closing the other devices has to be finished by the time the
        // answer is handed out.
        QVERIFY(!a->isOpened());
        QVERIFY(b->isOpened());
        // The full call log shows that the second request neither reopened A nor closed it twice.
        QCOMPARE(a->calls, QStringList({"open 0", "close"}));
        // An empty request closes everything.
        QVERIFY(openThroughMonitor({}).isEmpty());
        QVERIFY(!b->isOpened());
    }

    // Devices that tell their serial number only once opened are opened to find out; the one that turns out to be
    // another device keeps no state and is closed again.
    void possibleMatchesAreOpenedToDecide()
    {
        // The first argument is the serial number known before opening, here none; the second is
        // the one the device reports once open.
        auto first = QSharedPointer<MonitoredDevice>::create(QString(), QStringLiteral("S1"));
        auto second = QSharedPointer<MonitoredDevice>::create(QString(), QStringLiteral("S2"));
        TestModel::MonitorDevicesScope scope({first, second});
        const Ref s2 = ref(QStringLiteral("S2"));

        const HLDeviceStateList states = openThroughMonitor({s2.get()});

        // Two devices were opened but one reference was asked for, so there is one state.
        QCOMPARE(serials(states), QStringList({"S2"}));
        QVERIFY(states.at(0)->device() == second);
        QVERIFY(second->isOpened());
        QCOMPARE(first->calls, QStringList({"open 0", "close"}));
    }

    void atMostTenOpensAtOnce()
    {
        Acq::DeviceList devices;
        // Owns the references behind `refList`. Growth of the vector moves the `unique_ptr`s but
        // not the objects they point to, so raw pointers taken earlier stay valid.
        std::vector<Ref> refs;
        QList<const Acq::DeviceRef *> refList;
        for (int i = 0; i < 12; ++i) {
            devices << MonitoredDevice::make(QStringLiteral("D%1").arg(i));
            refs.push_back(ref(QStringLiteral("D%1").arg(i)));
            refList << refs.back().get();
        }
        TestModel::MonitorDevicesScope scope(devices);
        // `openThroughMonitor()` would not do here: it waits for the answer, which cannot come
        // while the gate is held.
        auto ctx = QSharedPointer<HLDevicesOpenContext>::create(refList);
        {
            // Keeps started opens from finishing, so they pile up to the limit. The inner block
            // must end before `waitResult()`, or the wait would never return.
            OpenGate::Hold hold;
            HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
            // Of 12 requested opens, 10 run and 2 wait for a free place.
            QTRY_COMPARE_WITH_TIMEOUT(OpenGate::instance().running(), 10, 60000);
            QVERIFY(!ctx->isDone());
            // Each open runs on a thread of its own that the system knows by its name.
            QCOMPARE(AxwTest::osThreadNames().count(QStringLiteral("axw-devopen")), 10);
        }
        const HLDeviceStateList states = ctx->waitResult();

        // The count above is only a snapshot. The peak also covers the time after the release,
        // when the last two opens start.
        QCOMPARE(OpenGate::instance().peak(), 10);
        QCOMPARE(states.size(), 12);
        for (const QSharedPointer<HLDeviceState> &st : states)
            QVERIFY(st->error().isSuccess() && st->device()->isOpened());
    }

    // `order` holds the serial numbers as the signal delivers them; `opened` holds those open
    // afterwards, in alphabetical order. The devices are listed as B (closed), S (closed, serial
    // unknown), A (open).
    void stateList_data()
    {
        QTest::addColumn<HLDevicesMonitor::OpenMode>("mode");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("opened");
        // Nothing is opened, so the listing order stays and S still shows an empty serial number.
        QTest::newRow("NoOpen") << HLDevicesMonitor::NoOpen << QStringList({"B", "", "A"}) << QStringList({"A"});
        // A is already open and comes first; B and S are opened and follow.
        QTest::newRow("OpenIfClosed") << HLDevicesMonitor::OpenIfClosed << QStringList({"A", "B", "S"})
                                      << QStringList({"A", "B", "S"});
        // B is closed but its serial number is known, so it stays closed and keeps its place
        // before A. Only S has to be opened, which moves it to the end.
        QTest::newRow("OpenIfNoInfo") << HLDevicesMonitor::OpenIfNoInfo << QStringList({"B", "A", "S"})
                                      << QStringList({"A", "S"});
    }
    // The states of devices that needed no opening come first, then the opened ones.
    void stateList()
    {
        QFETCH(HLDevicesMonitor::OpenMode, mode);
        QFETCH(QStringList, order);
        QFETCH(QStringList, opened);
        auto b = MonitoredDevice::make(QStringLiteral("B"));
        auto unknown = QSharedPointer<MonitoredDevice>::create(QString(), QStringLiteral("S"));
        auto a = MonitoredDevice::make(QStringLiteral("A"), true);
        TestModel::MonitorDevicesScope scope({b, unknown, a});
        // Attached before the request, because the monitor works on another thread and could emit
        // before a later spy is listening.
        QSignalSpy spy(HLDevicesMonitor::instance(), &HLDevicesMonitor::devStateListUpdate);

        HLDevicesMonitor::instance()->requestDevStateList(mode);

        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 60000);
        const auto states = spy.at(0).at(0).value<HLDeviceStateList>();
        QStringList got, gotOpened;
        for (const QSharedPointer<HLDeviceState> &st : states) {
            got << st->device()->serial();
            QVERIFY(st->error().isSuccess());
            if (st->device()->isOpened())
                gotOpened << st->device()->serial();
        }
        QCOMPARE(got, order);
        // Order was checked just above; sorting leaves only the question of which devices are
        // open.
        gotOpened.sort();
        QCOMPARE(gotOpened, opened);
    }

    // Closing outside a keep-list leaves kept and closed devices alone and reports its end even when it closed
    // nothing.
    void closeUnused()
    {
        auto a = MonitoredDevice::make(QStringLiteral("A"), true), b = MonitoredDevice::make(QStringLiteral("B"), true);
        auto c = MonitoredDevice::make(QStringLiteral("C"));
        TestModel::MonitorDevicesScope scope({a, b, c});
        HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
        // The answer is not awaited, so the close request below counts on requests being handled
        // in the order they were sent.
        monitor->requestDevStateList(HLDevicesMonitor::NoOpen); // refresh the present list
        QSignalSpy finished(monitor, &HLDevicesMonitor::closeUnusedFinish);
        const Ref keep = ref(QStringLiteral("A"));

        monitor->requestCloseUnused({keep.get()});
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY(a->isOpened());
        QVERIFY(!b->isOpened());
        // C was closed from the start and must not even receive a `close` call.
        QVERIFY(c->calls.isEmpty());

        monitor->requestCloseUnused({keep.get()});
        // The spy keeps counting, so 2 means one more finish signal, this time with nothing left
        // to close.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
        // B was created open, so its log holds no open, and the single close comes from the first
        // request.
        QCOMPARE(b->calls, QStringList({"close"}));
    }

    // Without a test's resolvers the monitor asks each resolver of the device plugin registry once and finds the
    // simulated rig's crates and stand-alone devices.
    void registryResolversFindTheRig()
    {
        // No `MonitorDevicesScope` here, since it would put test devices in place of the
        // registry's resolvers.
        HwSimTest::freshRig();
        const QList<Acq::DevicesResolver *> resolvers = HLDevicesMonitor::registryResolvers();
        QCOMPARE(resolvers.count(Acq::MBXResolver::instance()), 1);
        QCOMPARE(resolvers.count(&Acq::z780Resolver::instance()), 1);
        QSignalSpy spy(HLDevicesMonitor::instance(), &HLDevicesMonitor::devStateListUpdate);

        HLDevicesMonitor::instance()->requestDevStateList(HLDevicesMonitor::NoOpen);

        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 60000);
        const QStringList found = serials(spy.at(0).at(0).value<HLDeviceStateList>());
        // Checks for presence only, so other devices in the rig do no harm; on failure the message
        // prints everything found.
        QVERIFY2(found.contains(QStringLiteral("CN16-0001")), qPrintable(found.join(QLatin1Char(' '))));
        QVERIFY2(found.contains(QStringLiteral("4T123456")), qPrintable(found.join(QLatin1Char(' '))));
    }

    // A state with a device compares by the device, one without by its reference.
    void stateComparisons()
    {
        auto dev = MonitoredDevice::make(QStringLiteral("A"));
        const Ref a = ref(QStringLiteral("A")), other = ref(QStringLiteral("B"));
        const HLDeviceState found(dev, AcqError::success());
        // Built from a reference with a success code, so the missing device must show in
        // `device()` and not in the error.
        const HLDeviceState missing(a.get(), AcqError::success());

        QVERIFY(found.isSameDevice(*a));
        QVERIFY(found.isSameLocation(*a));
        QVERIFY(!found.isSameDevice(*other));
        QVERIFY(missing.isSameDevice(*a));
        QVERIFY(!missing.isSameDevice(*other));
        QVERIFY(!missing.device());
    }
};

AXW_TEST_CLASS(TestDevicesMonitor)

// Runs in a process of its own: the monitor cannot serve requests after its stop.
class TestDevicesMonitorStop : public QObject
{
    Q_OBJECT

private slots:
    void stopEndsTheThread()
    {
        HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
        // Fetched before the stop, so that the same thread object can be examined afterwards.
        QThread *thread = monitor->thread();
        QVERIFY(thread != QThread::currentThread());
        QCOMPARE(thread->objectName(), QStringLiteral("axw-devmon"));
        monitor->stop();
        // Not polled: `stop()` may return only after the thread has ended, and the thread object
        // must still exist then.
        QVERIFY(thread->isFinished());
    }
};

AXW_TEST_CLASS(TestDevicesMonitorStop)

#include "tst_devicesmonitor.moc"
