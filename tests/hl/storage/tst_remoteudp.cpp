/*
 * Exercises the UDP remote control of recording over real loopback sockets, in both directions.
 * The sending tests call the write control directly and let a probe socket collect the
 * notifications as text with their TTL. The receiving tests deliver datagrams to a listen port and
 * watch the write control with signal spies, apart from one that checks the address filter alone.
 * Where a test builds its station step by step, the settings come first, then create(), which
 * opens the sockets, then start(), from which on commands count.
 */
#include "acq/core/acqlog.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/remoteudptest.h"

#include "hl/config/values/hlconfigtimeoptionallen.h"

#include <QRandomGenerator>

using namespace RemoteUdpTest;

namespace {
// Ticks of HLRelTime in one second, the unit in which the expected block lengths are written.
constexpr qint64 kSec = HLRelTime::fractInSec;

// Interfaces for the destinations: one with the loopback address, one with IPv6 only.
class LoopbackIfaces final : public HLNetworkIfaceProvider
{
public:
    // The current provider is global: it is set here and cleared in the destructor. The object
    // must therefore outlive whatever looks up interfaces through it, so a test declares it ahead
    // of its RemoteRun.
    LoopbackIfaces() { HLNetworkIfaceProvider::setCurrent(this); }
    ~LoopbackIfaces() override { HLNetworkIfaceProvider::setCurrent(nullptr); }
    QList<HLNetworkIfaceInfo> allInterfaces() const override
    {
        HLNetworkIfaceInfo v4;
        v4.name = "tst0";
        // The IPv6 address stands first, so a lookup that simply took the first address would fail
        // to find the usable IPv4 one.
        v4.addresses = {QHostAddress("::1"), QHostAddress("127.0.0.1")};
        HLNetworkIfaceInfo v6;
        v6.name = "tst6";
        v6.addresses = {QHostAddress("::1")};
        return {v4, v6};
    }
};

void chooseIface(HLConfigUdpDestinationPoint *point, const QString &name)
{
    point->netIface()->setEnabled(true);
    point->netIface()->setIfaceName(name);
}

QHostAddress localHostAddr()
{
    return QHostAddress(QHostAddress::LocalHost);
}
} // namespace

// Sending: what goes out when this station's writing starts and stops.
class TestRemoteUdpSend : public QObject
{
    Q_OBJECT
private slots:
    // The block length in whole seconds, toward zero; none: "start" alone.
    void startCarriesWholeSeconds_data()
    {
        // A negative value leaves the configured block length switched off. In startMs, -1 is an
        // explicit start without a block length.
        QTest::addColumn<qint64>("configuredMs");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<QString>("expected");
        // startMs -2: a plain start, which takes the configured block length.
        QTest::newRow("configured 10 s") << qint64(10000) << qint64(-2) << "start 10 ttl 64";
        QTest::newRow("block of 10 s") << qint64(-1) << qint64(10000) << "start 10 ttl 64";
        QTest::newRow("2.9 s") << qint64(-1) << qint64(2900) << "start 2 ttl 64";
        // The length given with the start wins over the configured 60 s, and 999 ms are cut to 0,
        // not rounded to 1.
        QTest::newRow("0.999 s") << qint64(60000) << qint64(999) << "start 0 ttl 64";
        // A length of zero is still a length and is sent as "start 0", unlike the start without
        // one.
        QTest::newRow("0 s") << qint64(-1) << qint64(0) << "start 0 ttl 64";
        QTest::newRow("no block length") << qint64(-1) << qint64(-1) << "start ttl 64";
        // An explicit "none" also overrides the configured 5 s; only a plain start falls back on
        // them.
        QTest::newRow("configured, then none") << qint64(5000) << qint64(-1) << "start ttl 64";
    }
    void startCarriesWholeSeconds()
    {
        QFETCH(qint64, configuredMs);
        QFETCH(qint64, startMs);
        QFETCH(QString, expected);
        UdpProbe probe;
        QVERIFY(probe.isBound());
        RemoteRun run;
        if (configuredMs >= 0) {
            run.f.storage->writeCtrl()->maxBlockLen()->setEnabled(true);
            run.f.storage->writeCtrl()->maxBlockLen()->setLenValue(configuredMs * HLRelTime::fractInMs);
        }
        run.addDest("127.0.0.1", probe.port());
        run.create();
        run.start();
        // The two calls differ in where the length comes from: writeStart() leaves it to the
        // configuration, writeStartBlock() brings its own.
        if (startMs == -2)
            run.ctrl()->writeStart(HLRelTime::fromMs(100));
        else
            run.ctrl()->writeStartBlock(HLRelTime::fromMs(100), HLRelTime::fromMs(startMs));
        // The datagram comes in through the event loop, which the waiting macro keeps running; a
        // plain check here would be too early.
        QTRY_VERIFY_WITH_TIMEOUT(!probe.received().isEmpty(), 30000);
        QCOMPARE(probe.received().first(), expected);
        QVERIFY(run.errors.isEmpty());
    }

    // Every event goes to each destination once, in their order, with each one's TTL; a restart sends nothing,
    // nor does a stop while not writing.
    void destinationsInOrder()
    {
        UdpProbe probe;
        RemoteRun run;
        // Both destinations point to the same probe, so one socket shows the order across
        // destinations; the TTL tells them apart.
        run.addDest("127.0.0.1", probe.port());
        run.addDest("127.0.0.1", probe.port())->setTtl(7);
        run.create();
        QCOMPARE(run.scheme.remote->send()->sockets().size(), 2);
        run.start();
        HLStorageWriteCtrl *ctrl = run.ctrl();
        ctrl->writeStartBlock(HLRelTime::fromMs(100), HLRelTime::fromMs(10000));
        // Already writing, so this is a restart: its 20 s must not turn up in the list below.
        ctrl->writeStartBlock(HLRelTime::fromMs(200), HLRelTime::fromMs(20000));
        ctrl->writeStop(HLRelTime::fromMs(300));
        // Not writing any more, so this second stop is silent as well.
        ctrl->writeStop(HLRelTime::fromMs(400));
        ctrl->writeStart(HLRelTime::fromMs(500));
        // Five calls make three events, and each goes to two destinations: six datagrams.
        const QStringList expected{"start 10 ttl 64", "start 10 ttl 7", "stop ttl 64", "stop ttl 7",
                                   "start ttl 64",    "start ttl 7"};
        QTRY_COMPARE_WITH_TIMEOUT(probe.received().size(), expected.size(), 30000);
        QCOMPARE(probe.received(), expected);
    }

    // Only the commands that are enabled go out; sending off or a data-view scheme opens no socket at all.
    void enabledCommandsOnly_data()
    {
        QTest::addColumn<bool>("sendOn");
        QTest::addColumn<bool>("startOn");
        QTest::addColumn<bool>("stopOn");
        QTest::addColumn<bool>("dataView");
        QTest::addColumn<QStringList>("expected");
        // The stop between the two starts is carried out but not sent, so two starts follow each
        // other.
        QTest::newRow("start only") << true << true << false << false << QStringList{"start ttl 64", "start ttl 64"};
        QTest::newRow("stop only") << true << false << true << false << QStringList{"stop ttl 64"};
        QTest::newRow("sending off") << false << true << true << false << QStringList();
        QTest::newRow("data view") << true << true << true << true << QStringList();
    }
    void enabledCommandsOnly()
    {
        QFETCH(bool, sendOn);
        QFETCH(bool, startOn);
        QFETCH(bool, stopOn);
        QFETCH(bool, dataView);
        QFETCH(QStringList, expected);
        UdpProbe probe;
        RemoteRun run;
        run.addDest("127.0.0.1", probe.port());
        const quint16 listenPort = freeUdpPort();
        // The listen port matters for the data-view case, which shows below that nobody has taken
        // it.
        run.addListen(listenPort);
        run.udp->send()->setEnabled(sendOn);
        run.udp->send()->setWrStartCmdEnabled(startOn);
        run.udp->send()->setWrStopCmdEnabled(stopOn);
        run.create(dataView ? HLExecModes::dataView() : HLExecModes::devAcq());
        if (dataView) {
            QVERIFY(run.scheme.remote->findChildren<QUdpSocket *>().isEmpty());
            QUdpSocket free;
            // An unshared bind succeeds only while no other socket holds the port, so it proves
            // that the scheme did not open it.
            QVERIFY(free.bind(QHostAddress::AnyIPv4, listenPort, QUdpSocket::DontShareAddress));
            return;
        }
        QCOMPARE(run.scheme.remote->send()->sockets().size(), sendOn ? 1 : 0);
        run.start();
        run.ctrl()->writeStart(HLRelTime::fromMs(100));
        run.ctrl()->writeStop(HLRelTime::fromMs(200));
        run.ctrl()->writeStart(HLRelTime::fromMs(300));
        // The second start closes the sequence whenever one is sent; else a probe of the own sending.
        if (expected.isEmpty()) {
            // Silence cannot be waited for. The marker is sent after all commands, so if it is the
            // first and only datagram at the probe, nothing went out before it.
            QUdpSocket marker;
            marker.writeDatagram("marker", localHostAddr(), probe.port());
            QTRY_VERIFY_WITH_TIMEOUT(!probe.received().isEmpty(), 30000);
            QCOMPARE(probe.received(), QStringList{"marker ttl 64"});
            return;
        }
        // With starts disabled the last writeStart() is silent and would leave nothing to wait
        // for. One more stop ends the sequence, and a start sent by mistake would show up ahead of
        // it.
        if (!startOn) {
            run.ctrl()->writeStop(HLRelTime::fromMs(400));
            expected << "stop ttl 64";
        }
        QTRY_COMPARE_WITH_TIMEOUT(probe.received().size(), expected.size(), 30000);
        QCOMPARE(probe.received(), expected);
    }

    // A destination whose interface is missing or has no IPv4 address is reported and left out; the others
    // send, from the address of their own interface.
    void unusableDestinationIsSkipped_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<int>("code");
        QTest::newRow("missing interface") << "gone0" << -304;
        QTest::newRow("IPv6 only") << "tst6" << -305;
    }
    void unusableDestinationIsSkipped()
    {
        QFETCH(QString, iface);
        QFETCH(int, code);
        LoopbackIfaces ifaces;
        UdpProbe probe;
        RemoteRun run;
        // The unusable destination comes first, so the test also shows that its failure does not
        // keep the next one from being set up.
        chooseIface(run.addDest("127.0.0.1", probe.port()), iface);
        chooseIface(run.addDest("127.0.0.1", probe.port()), "tst0");
        run.create();
        // The error is there right after create(), before the station starts, and it appears once
        // for the one bad destination.
        QCOMPARE(run.errors, QStringList{QString("Cannot init udp send socket: %1").arg(code)});
        QCOMPARE(run.scheme.remote->send()->sockets().size(), 1);
        // The socket is bound to the IPv4 address of "tst0", although that interface lists an IPv6
        // address before it.
        QCOMPARE(run.scheme.remote->send()->sockets().at(0)->socket()->localAddress(), localHostAddr());
        run.start();
        run.ctrl()->writeStart(HLRelTime::fromMs(100));
        run.ctrl()->writeStop(HLRelTime::fromMs(200));
        QTRY_COMPARE_WITH_TIMEOUT(probe.received().size(), 2, 30000);
        QCOMPARE(probe.received(), (QStringList{"start ttl 64", "stop ttl 64"}));
    }
};

AXW_TEST_CLASS(TestRemoteUdpSend)

// Receiving: what a datagram to a listen port does to the write control.
class TestRemoteUdpRecv : public QObject
{
    Q_OBJECT
private slots:
    // expected: "start" (writeStartBlock at 3 s with blockTicks), "stop" (writeStop at 3 s) or "none".
    void commands_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("writing");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("blockTicks");
        // Minus one millisecond is the block length that means "none"; it is expected wherever the
        // number is missing or unusable.
        const qint64 none = -HLRelTime::fractInMs;
        // 12.5 s written in whole numbers, 1250 / 100 seconds, so that the expected ticks involve
        // no floating point.
        QTest::newRow("spaced, mixed case") << QByteArray("  Start\t12.5\r\n") << false << "start" << qint64(1250 * kSec / 100);
        QTest::newRow("no number") << QByteArray("start") << false << "start" << none;
        QTest::newRow("not a number") << QByteArray("start abc") << false << "start" << none;
        QTest::newRow("nan") << QByteArray("start nan") << false << "start" << none;
        QTest::newRow("inf") << QByteArray("start inf") << false << "start" << none;
        QTest::newRow("-inf") << QByteArray("start -inf") << false << "start" << none;
        // A finite number, but far beyond the range of a 64-bit tick count; converting it
        // unchecked would be undefined behaviour.
        QTest::newRow("1e300") << QByteArray("start 1e300") << false << "start" << none;
        QTest::newRow("negative") << QByteArray("start -3") << false << "start" << none;
        // Together with the next row this fixes the upper bound: 1e7 s itself is still taken, half
        // a second more counts as no length. The start is carried out in both cases.
        QTest::newRow("just above 1e7 s") << QByteArray("start 10000000.5") << false << "start" << none;
        QTest::newRow("1e7 s") << QByteArray("start 1e7") << false << "start" << qint64(10000000) * kSec;
        QTest::newRow("zero") << QByteArray("START 0") << false << "start" << qint64(0);
        QTest::newRow("further words ignored") << QByteArray("START 5 7") << false << "start" << 5 * kSec;
        QTest::newRow("restart while writing") << QByteArray("start 2") << true << "restart" << 2 * kSec;
        QTest::newRow("stop") << QByteArray("STOP") << true << "stop" << qint64(0);
        QTest::newRow("stop with words") << QByteArray("\nstop now") << true << "stop" << qint64(0);
        QTest::newRow("stop while idle") << QByteArray("stop") << false << "none" << qint64(0);
        // The command must match as a whole word; a mere prefix comparison would stop the
        // recording here.
        QTest::newRow("longer word") << QByteArray("stopp") << true << "none" << qint64(0);
        QTest::newRow("empty") << QByteArray() << true << "none" << qint64(0);
        QTest::newRow("only spaces") << QByteArray("  \t \r\n ") << true << "none" << qint64(0);
        QTest::newRow("vertical tab is no separator") << QByteArray("stop\vstart") << true << "none" << qint64(0);
        // The length is passed explicitly, since QByteArray would otherwise end at the NUL and the
        // byte under test would be lost.
        QTest::newRow("C string") << QByteArray("stop\0", 5) << true << "stop" << qint64(0);
        // Ten bytes: "start 5", the NUL and " 7". The text ends at the NUL, so the length is 5 s.
        QTest::newRow("text ends at NUL") << QByteArray("start 5\0 7", 10) << false << "start" << 5 * kSec;
        QTest::newRow("NUL first") << QByteArray("\0stop", 5) << true << "none" << qint64(0);
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe stop") << true << "none" << qint64(0);
    }
    void commands()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, writing);
        QFETCH(QString, expected);
        QFETCH(qint64, blockTicks);
        RemoteRun run;
        // A configured block length that a plain start would take instead of the received one.
        run.f.storage->writeCtrl()->maxBlockLen()->setEnabled(true);
        // 60 s occur in no row of the table, so a mix-up with the configured length shows in the
        // comparison of currentBlockLen().
        run.f.storage->writeCtrl()->maxBlockLen()->setLenValue(60 * kSec);
        const quint16 port = freeUdpPort();
        run.addListen(port);
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        HLStorageWriteCtrl *ctrl = run.ctrl();
        if (writing)
            ctrl->writeStart(HLRelTime::fromMs(100));
        // The spies are set up after the preparing writeStart(), so they count only what the
        // datagram causes.
        QSignalSpy started(ctrl, &HLStorageWriteCtrl::writeStarted);
        QSignalSpy restarted(ctrl, &HLStorageWriteCtrl::writeRestarted);
        QSignalSpy stopped(ctrl, &HLStorageWriteCtrl::writeStopped);
        run.deliver(datagram, port);

        // The run's clock stands at 3 s when the datagram is handled, and the signals must carry
        // this time.
        const HLRelTime now(3 * kSec);
        QCOMPARE(started.size(), expected == "start" ? 1 : 0);
        QCOMPARE(restarted.size(), expected == "restart" ? 1 : 0);
        QCOMPARE(stopped.size(), expected == "stop" ? 1 : 0);
        if (expected == "start")
            QCOMPARE(started.at(0).at(0).value<HLRelTime>(), now);
        if (expected == "restart")
            QCOMPARE(restarted.at(0).at(0).value<HLRelTime>(), now);
        if (expected == "stop")
            QCOMPARE(stopped.at(0).at(0).value<HLRelTime>(), now);
        if (expected == "start" || expected == "restart")
            QCOMPARE(ctrl->currentBlockLen().fractCnt(), blockTicks);
        // Both kinds of start end in writing; without an effect the earlier state remains. "stopp"
        // while writing leaves it on, "stop" while idle leaves it off.
        QCOMPARE(ctrl->isWriting(), expected == "start" || expected == "restart" || (writing && expected == "none"));
    }

    // Datagrams that arrive before the scheme starts or after it finished are read and dropped.
    void onlyWhileRunning()
    {
        RemoteRun run;
        const quint16 port = freeUdpPort();
        run.addListen(port);
        run.create();
        QSignalSpy started(run.ctrl(), &HLStorageWriteCtrl::writeStarted);
        // Sent before start(): the datagram has to be read and thrown away, not kept until the
        // station runs.
        run.deliver("start 5", port);
        QCOMPARE(started.size(), 0);

        run.start();
        run.deliver("start 7", port);
        QCOMPARE(started.size(), 1);
        // 7 s and not 5 s: the early datagram was not carried out late.
        QCOMPARE(run.ctrl()->currentBlockLen().fractCnt(), 7 * kSec);
        run.deliver("stop", port);
        QVERIFY(!run.ctrl()->isWriting());

        run.end();
        // The socket object outlives the end of the run but takes no more commands, so the
        // delivery below still has a target.
        QVERIFY(!run.recvSocket(port)->isActive());
        run.deliver("start 9", port);
        QCOMPARE(started.size(), 1);
        QVERIFY(!run.ctrl()->isWriting());
    }

    // A start that arrives while the session finishes (the devices still run and the writer waits for the data
    // up to the stop) begins nothing: the session keeps the one interval up to the stop, nothing is passed on,
    // and the writer finishes with the data.
    void startWhileFinishingIsRefused()
    {
        UdpProbe probe;
        RemoteRun run;
        const quint16 port = run.startRelay(probe.port());
        QSignalSpy started(run.ctrl(), &HLStorageWriteCtrl::writeStarted);
        run.deliver("start", port);
        QCOMPARE(started.size(), 1);
        // Writing began at 3 s and stops at 3.5 s, which gives the single interval of kSec / 2
        // checked below.
        run.scheme.finishRequestAt(HLRelTime::fromMs(3500));
        QVERIFY(!run.ctrl()->isWriting());
        // Moves the clock past the stop, so the next start arrives when writing has ended but the
        // writer has not finished.
        run.setNow(3600);
        run.deliver("start 10", port);
        QCOMPARE(started.size(), 1);
        QVERIFY(!run.ctrl()->isWriting());

        run.started = false;
        // 700 samples at 1 ms from 2999 on reach beyond the stop at 3500 ms. Both sources have to
        // deliver, as the writer waits for the data up to that point.
        run.srcA.sendData(StorageTest::rampBlock(2999, 700, HLRelTime::fractInMs));
        run.srcB.sendData(StorageTest::rampBlock(2999, 700, HLRelTime::fractInMs));
        QTRY_VERIFY_WITH_TIMEOUT(run.scheme.storage->isFinished(), 60000);
        QCOMPARE(run.session.timeResolver().intervalCount(), 1);
        QCOMPARE(run.session.timeResolver().totalLength().fractCnt(), kSec / 2);
        run.scheme.stopRequest();
        run.scheme.stopWait();
        QTRY_VERIFY_WITH_TIMEOUT(run.task.isNull(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(probe.received().size(), 2, 30000);
        // The refused "start 10" is missing here: a command that begins nothing is not announced
        // to others either.
        QCOMPARE(probe.received(), (QStringList{"start ttl 64", "stop ttl 64"}));
    }

    // A station that receives and sends passes a received start on with the block length it received.
    void receivedStartIsPassedOn()
    {
        UdpProbe probe;
        RemoteRun run;
        const quint16 port = run.startRelay(probe.port());
        run.deliver("start 10", port);
        run.deliver("stop", port);
        QTRY_COMPARE_WITH_TIMEOUT(probe.received().size(), 2, 30000);
        QCOMPARE(probe.received(), (QStringList{"start 10 ttl 64", "stop ttl 64"}));
    }

    // A station that sends its notifications to a port it listens on does not take them for commands (and says
    // so once in the log); commands of other senders on this computer still count.
    void ownNotificationsAreNoCommands()
    {
        // The probe gets each notification right after the station's own port (loopback delivers at once).
        UdpProbe probe;
        RemoteRun run;
        const quint16 port = freeUdpPort();
        run.addDest("127.0.0.1", port);
        run.addDest("127.0.0.1", probe.port());
        run.addListen(port);
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        HLRemoteUdpRecvSocket *target = run.recvSocket(port);
        QVERIFY(target);
        HLStorageWriteCtrl *ctrl = run.ctrl();
        QSignalSpy started(ctrl, &HLStorageWriteCtrl::writeStarted);
        QSignalSpy restarted(ctrl, &HLStorageWriteCtrl::writeRestarted);
        QSignalSpy stopped(ctrl, &HLStorageWriteCtrl::writeStopped);
        QSignalSpy log(Acq::Log::instance(), &Acq::Log::message);
        // Waits for both conditions: the probe has n notifications, and the station's own socket
        // has read its copies. Checking the spies earlier could miss a command that is still
        // waiting in the socket.
        const auto echoed = [&](int n) {
            QTRY_VERIFY_WITH_TIMEOUT(probe.received().size() >= n && !target->socket()->hasPendingDatagrams(),
                                     30000);
        };

        // If the station took its own notification for a command, this start would come back as a
        // restart.
        ctrl->writeStart(HLRelTime::fromMs(100));
        echoed(1);
        QCOMPARE(restarted.size(), 0);
        QVERIFY(ctrl->isWriting());
        ctrl->writeStop(HLRelTime::fromMs(200));
        echoed(2);
        // Comes from another socket on the same computer, so it must count: the second start in
        // all. The station announces it in turn, and that echo must not restart the recording.
        run.deliver("start 5", port);
        QCOMPARE(started.size(), 2);
        echoed(3);
        QCOMPARE(probe.received(), (QStringList{"start ttl 64", "stop ttl 64", "start 5 ttl 64"}));
        QCOMPARE(restarted.size(), 0);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(ctrl->isWriting());

        int own = 0;
        for (const QList<QVariant> &m : qAsConst(log)) {
            if (m.at(0).value<QSharedPointer<Acq::LogMessage>>()->text().contains("this station itself"))
                ++own;
        }
        // Three notifications reached the own port, yet the hint is logged a single time.
        QCOMPARE(own, 1);
    }

    // A port that cannot be set up is reported and not listened on at all (a failed group drops the whole
    // port); the other port of the same settings works.
    void unusablePortIsDropped_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("error");
        QTest::newRow("port taken") << "taken"
                                    << "Cannot init udp receive socket: -306";
        QTest::newRow("second group joined twice") << "twice"
                                                   << "Cannot init udp receive socket: -307";
        QTest::newRow("group on a missing interface") << "no iface"
                                                      << "Cannot init udp receive socket: -304";
    }
    void unusablePortIsDropped()
    {
        QFETCH(QString, failure);
        QFETCH(QString, error);
        RemoteRun run;
        QUdpSocket holder;
        const quint16 bad = freeUdpPort();
        HLConfigUdpListenPoint *badPoint = run.addListen(bad);
        if (failure == "taken") {
            // Takes the port unshared before the station is created, so the station's own bind
            // must fail.
            QVERIFY(holder.bind(QHostAddress::AnyIPv4, bad, QUdpSocket::DontShareAddress));
        } else {
            run.addGroup(badPoint, "239.1.2.3", "lo");
            // The first group can be joined in both cases and the second one fails: either it is
            // the same group on the same interface again, or its interface does not exist.
            run.addGroup(badPoint, failure == "twice" ? "239.1.2.3" : "239.1.2.4", failure == "twice" ? "lo" : "gone0");
        }
        const quint16 good = freeUdpPort();
        run.addListen(good);
        run.create();
        QCOMPARE(run.errors, QStringList{error});
        // Only the good port is left, although the bad one had already joined its first group.
        QCOMPARE(run.scheme.remote->recv()->sockets().size(), 1);
        QVERIFY(run.recvSocket(good));
        // In the "taken" case the holder itself still has the port, so there is nothing to try.
        if (failure != "taken") {
            // Nothing holds the dropped port any more.
            QVERIFY(holder.bind(QHostAddress::AnyIPv4, bad, QUdpSocket::DontShareAddress));
        }
        run.start();
        run.deliver("start", good);
        QVERIFY(run.ctrl()->isWriting());
    }

    // Commands come from this computer and its networks only.
    void senderNetworks_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("networks");
        QTest::addColumn<bool>("accepted");
        // The station's own addresses with their prefix lengths; -1 stands for an unknown prefix,
        // where only the address itself can match.
        const QStringList nets{"127.0.0.1/8", "192.168.10.5/24", "10.1.2.3/-1", "fe80::1/64"};
        QTest::newRow("loopback") << "127.0.0.1" << nets << true;
        QTest::newRow("other loopback address") << "127.3.2.1" << nets << true;
        QTest::newRow("same network") << "192.168.10.200" << nets << true;
        // Under a 24-bit prefix the third number has to agree, and 11 is not 10.
        QTest::newRow("neighbouring network") << "192.168.11.7" << nets << false;
        QTest::newRow("own address without prefix") << "10.1.2.3" << nets << true;
        QTest::newRow("next to an address without prefix") << "10.1.2.4" << nets << false;
        QTest::newRow("far away") << "203.0.113.9" << nets << false;
        // 254.128 are the bytes fe 80, the beginning of the IPv6 network in the list. A comparison
        // of raw bits without regard to the address family would let this sender in.
        QTest::newRow("IPv6 network, IPv4 sender") << "254.128.0.1" << nets << false;
        QTest::newRow("no address") << "" << nets << false;
        QTest::newRow("no networks") << "127.0.0.1" << QStringList() << false;
    }
    void senderNetworks()
    {
        QFETCH(QString, sender);
        QFETCH(QStringList, networks);
        QFETCH(bool, accepted);
        QList<QNetworkAddressEntry> entries;
        for (const QString &n : networks) {
            QNetworkAddressEntry e;
            e.setIp(QHostAddress(n.section('/', 0, 0)));
            // The text "-1" becomes the prefix length -1, which Qt uses for a prefix that is not
            // known.
            e.setPrefixLength(n.section('/', 1).toInt());
            entries << e;
        }
        QCOMPARE(HLRemoteUdpSenderFilter::isOnNetworks(QHostAddress(sender), entries), accepted);
    }

    // Random datagrams of up to 1500 bytes, through the socket and straight into the parser, while the
    // station writes: nothing but commands has an effect, and the sanitizers find nothing.
    void randomDatagrams()
    {
        RemoteRun run;
        const quint16 port = freeUdpPort();
        run.addListen(port);
        run.create();
        run.start();
        // A fixed seed gives the same datagrams in each run, so a failure can be repeated.
        QRandomGenerator rng(20240611);
        const QList<QByteArray> words{"start", "STOP", "Start", " ", "\t", "\r\n", "1e3", "-0", "nan", "12.5",
                                      "\xff", "\xc3\xa9", "0x10", "1e308", "stopstart", QByteArray("\0", 1)};
        HLRemoteUdpRecv *recv = run.scheme.remote->recv();
        for (int i = 0; i < 3000; ++i) {
            QByteArray d;
            if (i % 2) {
                // The upper bound is exclusive: sizes run from 0, an empty datagram, to 1500.
                d.resize(int(rng.bounded(1501)));
                for (char &c : d)
                    c = char(rng.bounded(256));
            } else {
                // Pure noise hardly ever forms a command, so every other datagram is strung
                // together from words the parser knows or nearly knows. Each step ends the text
                // with a chance of one in eight, which makes about seven words on average.
                while (d.size() < 1500 && rng.bounded(8) != 0)
                    d += words.at(int(rng.bounded(words.size())));
            }
            // Every hundredth datagram, 30 in all, takes the way through the socket; the others go
            // straight to the parser, which is faster.
            if (i % 100 == 0)
                run.deliver(d, port);
            else
                recv->processDgram(d);
        }
        // The random input may have left the station writing or idle. Either way a proper stop has
        // to end idle, which shows that the receiver still works.
        run.deliver("stop", port);
        QVERIFY(!run.ctrl()->isWriting());
    }
};

AXW_TEST_CLASS(TestRemoteUdpRecv)
#include "tst_remoteudp.moc"
