#ifndef HLREMOTEUDPCTL_H
#define HLREMOTEUDPCTL_H

#include "acq/core/acqerror.h"
#include "hl/core/hlreltime.h"
#include "hl/exec/engine/hleventaction.h"
#include "hl/exec/engine/hlexecschemeobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QPointer>
#include <QSet>

class HLConfigRemoteUdpRecv;
class HLConfigRemoteUdpSend;
class HLConfigUdpDestinationPoint;
class HLConfigUdpListenPoint;
class HLExecAcqTracker;
class HLStorageWriteCtrl;
class QUdpSocket;

// Remote control of storage writing over UDP, one plain-text command per datagram: "start", "start <seconds>"
// and "stop". Sent when this station's writing starts or stops; received ones drive its write control.
// Everything here lives and runs on the scheme's thread.

// One destination: a socket bound to the chosen interface (or any), with the point's time to live.
class HLRemoteUdpSendSocket : public QObject
{
    Q_OBJECT
public:
    explicit HLRemoteUdpSendSocket(QObject *parent = nullptr);
    ~HLRemoteUdpSendSocket() override;

    // -304 / -305 when the chosen interface is missing or has no IPv4 address (nothing bound then). The bind
    // and the time-to-live options are not checked.
    void init(const HLConfigUdpDestinationPoint &point, AcqError &err);
    // Fire and forget: neither checked nor retried.
    void send(const QByteArray &data);

    QUdpSocket *socket() const { return m_socket; }

private:
    QHostAddress m_ipAddr;
    quint16 m_port = 0;
    QUdpSocket *m_socket;
};

// The sending side: a socket per usable destination, in destination order, and the two actions.
class HLRemoteUdpSend : public QObject
{
    Q_OBJECT
public:
    explicit HLRemoteUdpSend(QObject *parent = nullptr);
    ~HLRemoteUdpSend() override;

    // Only in acquisition schemes with sending enabled; a destination that cannot be set up is reported on
    // the scheme's error tracker and left out.
    void setup(HLExecScheme *scheme, const HLConfigRemoteUdpSend &config, HLStorageWriteCtrl *writeCtrl);
    // data to every destination, in order.
    void sendDatagram(const QByteArray &data);

    const QList<HLRemoteUdpSendSocket *> &sockets() const { return m_sockets; }

private:
    QList<HLRemoteUdpSendSocket *> m_sockets;
};

// Sends "start" with the current block length in whole seconds, or alone without a block length.
class HLRemoteUdpSendStartAction : public HLEventAction
{
    Q_OBJECT
public:
    HLRemoteUdpSendStartAction(HLExecScheme *scheme, HLRelTime blockLen, QObject *parent = nullptr);
    ~HLRemoteUdpSendStartAction() override;

public slots:
    void setBlockLen(HLRelTime time);

protected:
    void doExec(HLRelTime time) override;

private:
    HLRemoteUdpSend *m_target;
    HLRelTime m_blockLen;
};

// Sends "stop".
class HLRemoteUdpSendStopAction : public HLEventAction
{
    Q_OBJECT
public:
    explicit HLRemoteUdpSendStopAction(HLExecScheme *scheme, QObject *parent = nullptr);
    ~HLRemoteUdpSendStopAction() override;

protected:
    void doExec(HLRelTime time) override;

private:
    HLRemoteUdpSend *m_target;
    QByteArray m_datagram;
};

// Who may send commands: this computer and the hosts on the networks its interfaces are attached to (as a
// link-local protocol checks its sources), except the station's own sending sockets, whose notifications
// come back when it sends to a port it listens on. The list of those networks is read again, at most once a
// second, when a sender is not on it.
class HLRemoteUdpSenderFilter
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpSenderFilter)
public:
    HLRemoteUdpSenderFilter();

    // The sending sockets whose datagrams are not commands.
    void setOwnSenders(const QList<HLRemoteUdpSendSocket *> &sockets);
    bool accepts(const QHostAddress &sender, quint16 port);

    // sender is one of the addresses or lies in the network of one of them (an entry without a prefix
    // length stands for its address alone).
    static bool isOnNetworks(const QHostAddress &sender, const QList<QNetworkAddressEntry> &networks);

private:
    void refresh();

    // A datagram from one of this computer's addresses and the port of an own sending socket.
    bool isOwnSender(const QHostAddress &sender, quint16 port);
    // Logs the first of the station's own datagrams; false.
    bool ignoreOwn();

    QList<QNetworkAddressEntry> m_networks;
    QElapsedTimer m_sinceRefresh;
    // Their ports are read when a datagram comes: a socket whose bind failed gets one at its first send.
    QList<QPointer<HLRemoteUdpSendSocket>> m_own;
    bool m_ownReported = false;
    // Senders already reported in the log (a bounded set).
    QSet<QString> m_reported;
};

// One listen port with the multicast groups of its listen points; passes on what arrives while the scheme runs.
class HLRemoteUdpRecvSocket : public QObject
{
    Q_OBJECT
public:
    explicit HLRemoteUdpRecvSocket(QObject *parent = nullptr);
    ~HLRemoteUdpRecvSocket() override;

    // -306 when the port cannot be bound; else the first of -304 / -307 over all groups (every group is tried).
    void init(const HLConfigUdpListenPoint &point, AcqError &err);
    // Joins the groups of another point of the same port too (a group an earlier point joined on the same
    // interface is kept as it is); on an error, as init's, the groups this call joined are left again.
    void joinGroups(const HLConfigUdpListenPoint &point, AcqError &err);
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    // Not owned; null accepts every sender.
    void setSenderFilter(HLRemoteUdpSenderFilter *filter) { m_filter = filter; }

    QUdpSocket *socket() const { return m_socket; }

signals:
    void datagramRecvd(QByteArray data);

public slots:
    // Reads every pending datagram; passes on those that come while active from an accepted sender.
    void proecessDgram();

private:
    // A group joined, on the interface of that index (0: the default one).
    struct Membership
    {
        QHostAddress group;
        int ifaceIndex = 0;
        bool operator==(const Membership &o) const { return group == o.group && ifaceIndex == o.ifaceIndex; }
    };

    bool m_active = false;
    QUdpSocket *m_socket;
    HLRemoteUdpSenderFilter *m_filter = nullptr;
    QList<Membership> m_joined;
};

// The receiving side: the listen sockets and what a command does to the write control.
class HLRemoteUdpRecv : public QObject
{
    Q_OBJECT
public:
    explicit HLRemoteUdpRecv(QObject *parent = nullptr);
    ~HLRemoteUdpRecv() override;

    // Only in acquisition schemes with receiving enabled; a port that cannot be set up is reported on the
    // scheme's error tracker and left out. Listen points of one port share its socket, so a datagram is
    // taken once; a further point whose groups fail is reported and its groups are not joined.
    void setup(HLExecScheme *scheme, const HLConfigRemoteUdpRecv &config, HLStorageWriteCtrl *writeCtrl);
    void setActive(bool active);
    // What send's sockets send and comes back to a listen port is ignored.
    void ignoreSendersOf(const HLRemoteUdpSend *send);

    const QList<HLRemoteUdpRecvSocket *> &sockets() const { return m_sockets; }

public slots:
    // "start [seconds]" or "stop", any case, words apart by spaces, tabs, CR or LF, the text ending at a NUL;
    // anything else is ignored. A block length is taken only when it is a number from 0 to 1e7 s; otherwise
    // "start" has none.
    void processDgram(QByteArray data);

private:
    HLRelTime now() const;

    QList<HLRemoteUdpRecvSocket *> m_sockets;
    HLStorageWriteCtrl *m_writeCtrl = nullptr;
    HLExecAcqTracker *m_acqTracker = nullptr;
    HLRemoteUdpSenderFilter m_filter;
};

// The scheme's remote control, placed after the storage member; builds both sides at postCreate.
class HLRemoteUdpCtl : public QObject, public HLExecSchemeObject
{
    Q_OBJECT
public:
    explicit HLRemoteUdpCtl(QObject *parent = nullptr);
    ~HLRemoteUdpCtl() override;

    void postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;
    // Received commands count from start until finish.
    void start(HLExecSessionInfo *sessionInfo) override;
    void finish(HLExecSessionInfo *sessionInfo) override;

    HLRemoteUdpSend *send() const { return m_send; }
    HLRemoteUdpRecv *recv() const { return m_recv; }

private:
    HLRemoteUdpSend *m_send;
    HLRemoteUdpRecv *m_recv;
};

#endif // HLREMOTEUDPCTL_H
