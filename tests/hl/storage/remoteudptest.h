#ifndef REMOTEUDPTEST_H
#define REMOTEUDPTEST_H

#include "hl/config/hlconfignetworkiface.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/storage/hlstoragewritetask.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storage/remote/hlremoteudpctl.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RemoteUdpTest {

// A UDP port nobody holds right now.
inline quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress);
    return s.localPort();
}

// A receiver that also reads the time to live each datagram arrived with (IP_RECVTTL), as another station
// would see it.
class UdpProbe
{
public:
    explicit UdpProbe(const char *addr = "127.0.0.1", quint16 port = 0)
        : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        ::setsockopt(m_fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof(on));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, addr, &a.sin_addr);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof(a)) == 0;
    }
    ~UdpProbe() { ::close(m_fd); }
    UdpProbe(const UdpProbe &) = delete;
    UdpProbe &operator=(const UdpProbe &) = delete;

    bool isBound() const { return m_bound; }
    quint16 port() const
    {
        sockaddr_in a{};
        socklen_t len = sizeof(a);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        return ntohs(a.sin_port);
    }
    bool join(const char *group, const char *ifaceAddr)
    {
        ip_mreq m{};
        ::inet_pton(AF_INET, group, &m.imr_multiaddr);
        ::inet_pton(AF_INET, ifaceAddr, &m.imr_interface);
        return ::setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof(m)) == 0;
    }
    // Everything received so far, each as "<text> ttl <n>".
    QStringList received()
    {
        for (;;) {
            char buf[2048];
            char control[256];
            iovec iov{buf, sizeof(buf)};
            msghdr msg{};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof(control);
            const ssize_t n = ::recvmsg(m_fd, &msg, 0);
            if (n < 0)
                break;
            int ttl = -1;
            for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
                    std::memcpy(&ttl, CMSG_DATA(c), sizeof(ttl));
            }
            m_received << QString("%1 ttl %2").arg(QString::fromLatin1(buf, int(n))).arg(ttl);
        }
        return m_received;
    }

private:
    int m_fd;
    bool m_bound = false;
    QStringList m_received;
};

// The application's scheme members: the storage, then the remote control.
class RemoteScheme : public TstExecScheme
{
public:
    RemoteScheme()
        : storage(new HLStorage(this))
        , remote(new HLRemoteUdpCtl(this))
    {
        setStorage(storage);
        setRemoteCtl(remote);
    }
    HLStorage *storage;
    HLRemoteUdpCtl *remote;
};

// An acquisition session of two stored channels with remote control; the acquisition clock stands 3 s after
// the start once the session runs, so received commands act at 3 s.
struct RemoteRun
{
    RemoteRun()
    {
        f.storage->writeCtrl()->setWriteOnStart(false);
        session.setStorageDir(tmp.path());
        session.setStorageEnable(true);
        udp = HLConfigRemoteUdp::fromRoot(&f.g.cfg);
        QObject::connect(
            scheme.errorTracker(), &HLErrorStdTracker::errorOccured, scheme.errorTracker(),
            [this](QSharedPointer<const HLErrorDescription> e) {
                errors << QString("%1: %2").arg(e->message()).arg(e->error().code());
            },
            Qt::DirectConnection);
    }
    ~RemoteRun()
    {
        if (started)
            end();
    }

    HLConfigUdpDestinationPoint *addDest(const QString &addr, quint16 port)
    {
        auto *p = new HLConfigUdpDestinationPoint(&f.g.cfg);
        p->setIpAddr(QHostAddress(addr));
        p->setPort(port);
        udp->send()->insertDestPoint(p, -1);
        udp->send()->setEnabled(true);
        udp->send()->setWrStartCmdEnabled(true);
        udp->send()->setWrStopCmdEnabled(true);
        return p;
    }
    HLConfigUdpListenPoint *addListen(quint16 port)
    {
        auto *p = new HLConfigUdpListenPoint(&f.g.cfg);
        p->setPort(port);
        udp->recv()->insertListenPoint(p, -1);
        udp->recv()->setEnabled(true);
        return p;
    }
    // A group on the interface of that name (empty: the default one).
    static void addGroup(HLConfigUdpListenPoint *point, const QString &addr, const QString &iface = QString())
    {
        auto *g = new HLConfigUdpMcastGroup(point->root());
        g->setIpAddr(QHostAddress(addr));
        if (!iface.isEmpty()) {
            g->netIface()->setEnabled(true);
            g->netIface()->setIfaceName(iface);
        }
        point->insertMcastGroup(g, -1);
    }

    // A running station that listens on a free port (returned) and sends to this host's destPort.
    quint16 startRelay(quint16 destPort)
    {
        addDest("127.0.0.1", destPort);
        const quint16 port = freeUdpPort();
        addListen(port);
        create();
        start();
        return port;
    }

    void create(const HLExecMode &mode = HLExecModes::devAcq())
    {
        ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.addChannelSource(ctx, f.dev->ch(0)->configKey(), &srcA, 0);
        scheme.addChannelSource(ctx, f.dev->ch(1)->configKey(), &srcB, 0);
        scheme.create(&f.g.cfg, mode, ctx);
        task = ctrl() ? ctrl()->task() : nullptr;
    }
    // The session runs; the acquisition started at 1 ms before t0 and the clock stands at 3 s.
    void start()
    {
        t0 = QDateTime::currentDateTime();
        HLExecAcqTracker *acq = scheme.acqTracker();
        acq->setClock([t = t0] { return t; });
        scheme.start(&session);
        started = true;
        acq->processData(HLMapIndex(), HLChannelDataConstPtr(new HLChannelAnalogData(
                                           HLRelTime::fromMs(1), HLRelTime::fromMs(1), QVector<double>{1.0})));
        setNow(3000);
    }
    // The acquisition clock of a started session stands at ms.
    void setNow(int ms)
    {
        const QDateTime t = t0.addMSecs(ms - 1);
        scheme.acqTracker()->setClock([t] { return t; });
    }
    // As the application ends a session, at 3 s; the channels have data past it, so the writer need not wait.
    void end()
    {
        started = false;
        srcA.sendData(StorageTest::rampBlock(2999, 3, HLRelTime::fractInMs));
        srcB.sendData(StorageTest::rampBlock(2999, 3, HLRelTime::fractInMs));
        scheme.finishRequestAt(HLRelTime::fromMs(3000));
        QTRY_VERIFY_WITH_TIMEOUT(scheme.storage->isFinished(), 60000);
        scheme.stopRequest();
        scheme.stopWait();
        QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 60000);
    }

    HLStorageWriteCtrl *ctrl() const { return scheme.storage->writeCtrl(); }
    HLRemoteUdpRecvSocket *recvSocket(quint16 port) const
    {
        for (HLRemoteUdpRecvSocket *s : scheme.remote->recv()->sockets()) {
            if (s->socket()->localPort() == port)
                return s;
        }
        return nullptr;
    }
    // Sends data from this host to the listen port and returns once the station has read it.
    void deliver(const QByteArray &data, quint16 port)
    {
        HLRemoteUdpRecvSocket *target = recvSocket(port);
        QVERIFY(target);
        QSignalSpy read(target->socket(), &QUdpSocket::readyRead);
        QUdpSocket sender;
        QCOMPARE(sender.writeDatagram(data, QHostAddress::LocalHost, port), qint64(data.size()));
        QTRY_VERIFY_WITH_TIMEOUT(!read.isEmpty() && !target->socket()->hasPendingDatagrams(), 30000);
    }

    QTemporaryDir tmp;
    StorageTest::StorageFixture f;
    HLConfigRemoteUdp *udp = nullptr;
    HLExecSessionInfo session;
    RemoteScheme scheme;
    QSharedPointer<HLExecSchemeCreateCtx> ctx;
    HLChannelsDataSource srcA{1};
    HLChannelsDataSource srcB{1};
    QPointer<HLStorageWriteTask> task;
    QStringList errors;
    QDateTime t0;
    bool started = false;
};

} // namespace RemoteUdpTest

#endif // REMOTEUDPTEST_H
