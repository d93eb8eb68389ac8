#include "tests/common/axwtest.h"
#include "tests/hl/storage/remoteudptest.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>

using namespace RemoteUdpTest;

// Multicast needs routes and interfaces of its own: each test runs this program again, alone, in a network
// namespace made for it (`unshare -rn`), where loopback is up with multicast and a 224.0.0.0/4 route; the test
// of the station's own datagrams adds a veth pair. Where the system refuses such a namespace the test is
// skipped with the reason.
namespace {
const char *loSetup = "ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo src 127.0.0.1";
const char *vethSetup = "ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo src 127.0.0.1"
                        " && ip link add va type veth peer name vb && ip addr add 10.9.0.1/24 dev va"
                        " && ip link set va up multicast on && ip link set vb up multicast on";

bool inNamespace()
{
    return !qEnvironmentVariableIsEmpty("AXW_REMOTEUDP_NETNS");
}

// Why a namespace with that setup cannot be made here; empty when it can.
QString namespaceRefusal(const char *setup)
{
    QProcess probe;
    probe.start("unshare", {"-rn", "sh", "-c", setup});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return "no network namespace with " + QString(setup) + " here: " + probe.readAllStandardError().trimmed()
               + probe.errorString();
    return QString();
}

// The groups /proc/net/igmp lists for an interface, as dotted addresses.
QStringList igmpGroups(const QString &iface)
{
    QFile f("/proc/net/igmp");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList groups;
    bool inIface = false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.startsWith('\t') && !line.isEmpty()) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            inIface = parts.size() > 1 && parts.at(1) == iface.toLatin1();
            continue;
        }
        const QByteArray hex = line.simplified().split(' ').value(0);
        if (!inIface || hex.size() != 8)
            continue;
        // The group's bytes as the kernel's integer: big-endian order read back as such.
        const quint32 v = hex.toUInt(nullptr, 16);
        groups << QHostAddress(qFromBigEndian(v)).toString();
    }
    return groups;
}

// The running test function, with its data row if it has one.
QString currentTestCase()
{
    const QString function = QTest::currentTestFunction();
    return QTest::currentDataTag() ? function + ':' + QTest::currentDataTag() : function;
}
} // namespace

// Runs the calling test function (its data row) again in its own namespace and returns from it; the child's
// failure fails it.
#define AXW_RUN_IN_NAMESPACE(setup)                                                                                    \
    if (!inNamespace()) {                                                                                              \
        const QString refusal = namespaceRefusal(setup);                                                               \
        if (!refusal.isEmpty())                                                                                        \
            QSKIP(qPrintable(refusal));                                                                                \
        QProcess child;                                                                                                \
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();                                            \
        env.insert("AXW_REMOTEUDP_NETNS", "1");                                                                        \
        child.setProcessEnvironment(env);                                                                              \
        child.start("unshare",                                                                                         \
                    {"-rn", "sh", "-c", QString(setup) + " && exec \"$0\" --class=TestRemoteUdpNetns \"$1\"",          \
                     QCoreApplication::applicationFilePath(), currentTestCase()});                                     \
        QVERIFY(child.waitForFinished(240000));                                                                        \
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,                                  \
                 child.readAllStandardOutput() + child.readAllStandardError());                                        \
        return;                                                                                                        \
    }

class TestRemoteUdpNetns : public QObject
{
    Q_OBJECT
private slots:
    // A multicast destination uses its multicast TTL (1 by default), another station on the group reads it.
    void multicastTtl()
    {
        AXW_RUN_IN_NAMESPACE(loSetup)
        UdpProbe probe("0.0.0.0", 54545);
        QVERIFY(probe.isBound());
        QVERIFY(probe.join("239.1.2.3", "127.0.0.1"));
        QVERIFY(probe.join("239.1.2.4", "127.0.0.1"));
        RemoteRun run;
        run.addDest("239.1.2.3", 54545);
        run.addDest("239.1.2.4", 54545)->setTtl(4);
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        run.ctrl()->writeStartBlock(HLRelTime::fromMs(100), HLRelTime::fromMs(10000));
        run.ctrl()->writeStop(HLRelTime::fromMs(200));
        const QStringList expected{"start 10 ttl 1", "start 10 ttl 4", "stop ttl 1", "stop ttl 4"};
        QTRY_COMPARE_WITH_TIMEOUT(probe.received().size(), expected.size(), 30000);
        QCOMPARE(probe.received(), expected);
    }

    // The station joins its groups on the chosen and on the default interface, the system lists the joins
    // while the scheme lives, and a command sent to a group arrives.
    void joinsAndReceivesGroups()
    {
        AXW_RUN_IN_NAMESPACE(loSetup)
        {
            RemoteRun run;
            HLConfigUdpListenPoint *point = run.addListen(45454);
            run.addGroup(point, "239.1.2.5", "lo");
            run.addGroup(point, "239.1.2.6");
            run.create();
            QVERIFY(run.errors.isEmpty());
            const QStringList joined = igmpGroups("lo");
            QVERIFY2(joined.contains("239.1.2.5") && joined.contains("239.1.2.6"), qPrintable(joined.join(' ')));
            run.start();
            QSignalSpy started(run.ctrl(), &HLStorageWriteCtrl::writeStarted);
            QUdpSocket sender;
            sender.writeDatagram("start 5", QHostAddress("239.1.2.6"), 45454);
            QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 30000);
            QCOMPARE(run.ctrl()->currentBlockLen().fractCnt(), 5 * HLRelTime::fractInSec);
        }
        QVERIFY(!igmpGroups("lo").contains("239.1.2.5"));
    }

    // A station that sends to a group it listens to does not take its own commands: its start does not come
    // back as a restart, while the same group still brings other senders' commands.
    void ownMulticastIsNotHeard()
    {
        AXW_RUN_IN_NAMESPACE(vethSetup)
        UdpProbe probe;
        RemoteRun run;
        HLConfigUdpDestinationPoint *group = run.addDest("239.1.2.7", 45455);
        group->netIface()->setEnabled(true);
        group->netIface()->setIfaceName("va");
        // Written after the group's datagram: shows that the start went out.
        run.addDest("127.0.0.1", probe.port());
        run.addGroup(run.addListen(45455), "239.1.2.7", "va");
        run.udp->send()->setWrStopCmdEnabled(false);
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        QSignalSpy restarted(run.ctrl(), &HLStorageWriteCtrl::writeRestarted);
        QSignalSpy stopped(run.ctrl(), &HLStorageWriteCtrl::writeStopped);
        run.ctrl()->writeStartBlock(HLRelTime::fromMs(100), HLRelTime::fromMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(probe.received(), QStringList{"start 10 ttl 64"}, 30000);

        // Another program of this computer on the same interface is heard.
        QUdpSocket otherSender;
        QVERIFY(otherSender.bind(QHostAddress("10.9.0.1"), 0));
        otherSender.writeDatagram("stop", QHostAddress("239.1.2.7"), 45455);
        QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 30000);
        QCOMPARE(restarted.size(), 0);
    }

    // Another program of this computer joined to the group the station sends to gets its commands; the
    // station, listening to that group on the same interface, reads its own start back and does not take it.
    void localMemberHearsMulticast()
    {
        AXW_RUN_IN_NAMESPACE(vethSetup)
        UdpProbe member("0.0.0.0", 45456);
        QVERIFY(member.isBound());
        QVERIFY(member.join("239.1.2.8", "10.9.0.1"));
        RemoteRun run;
        HLConfigUdpDestinationPoint *group = run.addDest("239.1.2.8", 45456);
        group->netIface()->setEnabled(true);
        group->netIface()->setIfaceName("va");
        run.addGroup(run.addListen(45456), "239.1.2.8", "va");
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        HLRemoteUdpRecvSocket *listen = run.recvSocket(45456);
        QVERIFY(listen);
        QSignalSpy read(listen->socket(), &QUdpSocket::readyRead);
        QSignalSpy restarted(run.ctrl(), &HLStorageWriteCtrl::writeRestarted);
        run.ctrl()->writeStartBlock(HLRelTime::fromMs(100), HLRelTime::fromMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(member.received(), QStringList{"start 10 ttl 1"}, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!read.isEmpty() && !listen->socket()->hasPendingDatagrams(), 30000);
        QCOMPARE(restarted.size(), 0);
        QVERIFY(run.ctrl()->isWriting());
        run.ctrl()->writeStop(HLRelTime::fromMs(200));
        QTRY_COMPARE_WITH_TIMEOUT(member.received(), (QStringList{"start 10 ttl 1", "stop ttl 1"}), 30000);
    }

    // The station's own broadcast comes back from an address its interface got after the station last read
    // the computer's networks: it is still the station's own and restarts nothing.
    void ownBroadcastFromNewAddressIsNotHeard()
    {
        AXW_RUN_IN_NAMESPACE(vethSetup)
        RemoteRun run;
        run.addDest("10.9.1.255", 45457);
        run.addListen(45457);
        run.udp->send()->setWrStopCmdEnabled(false);
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        // The first datagram makes the station read the computer's networks.
        run.deliver("stop", 45457);
        QProcess ip;
        ip.start("ip", {"addr", "add", "10.9.1.1/24", "dev", "va"});
        QVERIFY(ip.waitForFinished(60000));
        QVERIFY2(ip.exitCode() == 0, ip.readAllStandardError());
        // It reads them again at most once a second.
        QTest::qWait(1100);
        HLRemoteUdpRecvSocket *listen = run.recvSocket(45457);
        QVERIFY(listen);
        QSignalSpy read(listen->socket(), &QUdpSocket::readyRead);
        QSignalSpy restarted(run.ctrl(), &HLStorageWriteCtrl::writeRestarted);
        run.ctrl()->writeStartBlock(HLRelTime::fromMs(100), HLRelTime::fromMs(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!read.isEmpty() && !listen->socket()->hasPendingDatagrams(), 30000);
        QCOMPARE(restarted.size(), 0);
        QVERIFY(run.ctrl()->isWriting());
    }

    // Two listen points on one port: a command sent to the first one's group is taken once, and the second
    // one's group is heard on the same port.
    void samePortTakesCommandOnce_data()
    {
        QTest::addColumn<QString>("secondGroup");
        QTest::newRow("a group each") << "239.1.2.10";
        QTest::newRow("the same group") << "239.1.2.9";
    }
    void samePortTakesCommandOnce()
    {
        AXW_RUN_IN_NAMESPACE(loSetup)
        QFETCH(QString, secondGroup);
        RemoteRun run;
        run.addGroup(run.addListen(45458), "239.1.2.9", "lo");
        run.addGroup(run.addListen(45458), secondGroup, "lo");
        run.create();
        QVERIFY(run.errors.isEmpty());
        run.start();
        QSignalSpy started(run.ctrl(), &HLStorageWriteCtrl::writeStarted);
        QSignalSpy restarted(run.ctrl(), &HLStorageWriteCtrl::writeRestarted);
        QSignalSpy stopped(run.ctrl(), &HLStorageWriteCtrl::writeStopped);
        const auto allRead = [&run] {
            const QList<HLRemoteUdpRecvSocket *> &sockets = run.scheme.remote->recv()->sockets();
            return std::none_of(sockets.cbegin(), sockets.cend(),
                                [](HLRemoteUdpRecvSocket *s) { return s->socket()->hasPendingDatagrams(); });
        };
        QUdpSocket sender;
        sender.writeDatagram("start 5", QHostAddress("239.1.2.9"), 45458);
        // Every socket of the port has the datagram once one has read it.
        QTRY_VERIFY_WITH_TIMEOUT(started.size() == 1 && allRead(), 30000);
        QCOMPARE(restarted.size(), 0);
        sender.writeDatagram("stop", QHostAddress(secondGroup), 45458);
        QTRY_VERIFY_WITH_TIMEOUT(stopped.size() == 1 && allRead(), 30000);
        QCOMPARE(started.size(), 1);
    }

    // A further listen point of a port whose group cannot be joined is reported and joins none of its
    // groups; the port still serves the first point.
    void samePortFailingPointIsReported()
    {
        AXW_RUN_IN_NAMESPACE(loSetup)
        RemoteRun run;
        run.addGroup(run.addListen(45459), "239.1.2.11", "lo");
        HLConfigUdpListenPoint *second = run.addListen(45459);
        run.addGroup(second, "239.1.2.12", "lo");
        run.addGroup(second, "239.1.2.13", "gone0");
        run.create();
        QCOMPARE(run.errors, QStringList{"Cannot init udp receive socket: -304"});
        const QStringList joined = igmpGroups("lo");
        QVERIFY2(joined.contains("239.1.2.11") && !joined.contains("239.1.2.12"), qPrintable(joined.join(' ')));
        run.start();
        QSignalSpy started(run.ctrl(), &HLStorageWriteCtrl::writeStarted);
        QUdpSocket sender;
        sender.writeDatagram("start", QHostAddress("239.1.2.11"), 45459);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 30000);
    }
};

AXW_TEST_CLASS(TestRemoteUdpNetns)
#include "tst_remoteudpnetns.moc"
