/*
 * Turns writing start and stop events into UDP text commands, and received commands back into
 * calls on the storage write control. At postCreate, HLRemoteUdpCtl sets up the sending side, then
 * the receiving side, and then gives the receiver's filter the sending sockets, so that the
 * station does not obey its own notifications. Outgoing commands run from a write control event
 * through an action to each destination socket. Incoming ones run from a listen socket through the
 * active flag and the shared sender filter to the parser. Sockets are bound at postCreate, but
 * received commands take effect only between start and finish.
 */
#include "hl/storage/remote/hlremoteudpctl.h"

#include "acq/core/acqlog.h"
#include "hl/config/hlconfignetworkiface.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/storage/remote/hlconfigremoteudp.h"

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QUdpSocket>

#include <algorithm>
#include <cmath>

#include <netinet/in.h>
#include <sys/socket.h>

namespace {
// False for a null scheme or one without a mode, so both setup methods can call it before they use
// the scheme.
bool isAcquisition(const HLExecScheme *scheme)
{
    return scheme && scheme->execMode() && scheme->execMode()->isAcquisition();
}

// Null when the scheme is null or its remote control is of another type. The actions call this in
// their constructors, so the scheme must already return its remote control by then.
HLRemoteUdpSend *sendOf(const HLExecScheme *scheme)
{
    auto *ctl = scheme ? dynamic_cast<HLRemoteUdpCtl *>(scheme->remoteCtl()) : nullptr;
    return ctl ? ctl->send() : nullptr;
}

// Without a scheme or an error tracker the message is dropped.
void reportError(HLExecScheme *scheme, const QString &message, const AcqError &err)
{
    if (scheme && scheme->errorTracker())
        scheme->errorTracker()->addErrorMsg(message, err);
}

// "start" with the block length in whole seconds toward zero (any tick count fits an int as seconds), or alone
// for a negative length (none).
QByteArray startDatagram(HLRelTime blockLen)
{
    const QString command = QStringLiteral("start");
    // A negative length means "none" here, the same convention processDgram uses for a received
    // "start" without a usable number. Zero is a real length and gives "start 0".
    if (blockLen.fractCnt() < 0)
        return command.toLatin1();
    // The fraction is cut, not rounded: 2.9 s is sent as "start 2", and 0.5 s as "start 0".
    const int seconds = int(double(blockLen.fractCnt()) / double(HLRelTime::fractInSec));
    return QStringLiteral("%1 %2").arg(command).arg(seconds).toLatin1();
}

// Block lengths a received "start" may carry, in seconds.
constexpr double maxReceivedBlockLenS = 1e7;
// How many refused senders the log names (a flood of forged addresses must not grow the set for ever).
constexpr int maxReportedSenders = 64;
} // namespace

// ---- sending

HLRemoteUdpSendSocket::HLRemoteUdpSendSocket(QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{}

HLRemoteUdpSendSocket::~HLRemoteUdpSendSocket() = default;

// The order matters: the local address is resolved first, so a failure returns with nothing bound,
// and the time to live is set after the bind, which creates the socket descriptor that the option
// is applied to.
void HLRemoteUdpSendSocket::init(const HLConfigUdpDestinationPoint &point, AcqError &err)
{
    m_port = quint16(point.port());
    m_ipAddr = point.ipAddr();
    // Binding to an IPv4 address, even without a chosen interface, makes this an IPv4 socket, the
    // kind the IP_TTL option below applies to.
    QHostAddress local(QHostAddress::AnyIPv4);
    if (point.netIface()->isEnabled()) {
        AcqError ifaceErr;
        local = point.netIface()->resolveAddress(ifaceErr);
        if (!ifaceErr.isSuccess()) {
            err.keepFirst(ifaceErr);
            return;
        }
    }
    // Port 0 lets the system pick a free port. The sender filter later compares that local port
    // with the source port of incoming datagrams to recognise the station's own.
    m_socket->bind(local, 0, QUdpSocket::ShareAddress);
    if (m_ipAddr.isMulticast()) {
        // Loopback stays on: other programs of this computer on the group get the commands too; the
        // station's own listen sockets drop what comes back from it by its sender (HLRemoteUdpSenderFilter).
        m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, point.mcastTtl());
    } else if (m_socket->socketDescriptor() != -1) {
        // QAbstractSocket has an option for the multicast TTL but none for the unicast one, so it
        // is set on the descriptor itself. Broadcast addresses take this branch too.
        const int ttl = point.ucastTtl();
        ::setsockopt(int(m_socket->socketDescriptor()), IPPROTO_IP, IP_TTL, &ttl, sizeof(ttl));
    }
}

void HLRemoteUdpSendSocket::send(const QByteArray &data)
{
    m_socket->writeDatagram(data, m_ipAddr, m_port);
}

HLRemoteUdpSend::HLRemoteUdpSend(QObject *parent)
    : QObject(parent)
{}

HLRemoteUdpSend::~HLRemoteUdpSend() = default;

void HLRemoteUdpSend::setup(HLExecScheme *scheme, const HLConfigRemoteUdpSend &config, HLStorageWriteCtrl *writeCtrl)
{
    // Returning here leaves the socket list empty and creates no actions, so nothing is sent and
    // the receiver's filter has no own senders to look for.
    if (!config.isEnabled() || !isAcquisition(scheme) || !writeCtrl)
        return;
    // A failed destination does not stop the loop; the others are still set up. Only sockets whose
    // init succeeded enter m_sockets, which is also the list the receiver's filter is given.
    for (const HLConfigUdpDestinationPoint *point : config.destPoints()) {
        auto *socket = new HLRemoteUdpSendSocket(this);
        AcqError err;
        socket->init(*point, err);
        if (err.isSuccess()) {
            m_sockets.append(socket);
        } else {
            reportError(scheme, tr("Cannot init udp send socket"), err);
            delete socket;
        }
    }
    if (config.wrStartCmdEnabled()) {
        // The action starts with the block length known now and follows later changes through the
        // signal, so the datagram carries the length in force when writing starts, not the one at
        // setup.
        auto *start = new HLRemoteUdpSendStartAction(scheme, writeCtrl->currentBlockLen(), this);
        start->connectToDetector(writeCtrl->startedEvent());
        connect(writeCtrl, &HLStorageWriteCtrl::writeBlockLenChanged, start, &HLRemoteUdpSendStartAction::setBlockLen);
    }
    if (config.wrStopCmdEnabled()) {
        auto *stop = new HLRemoteUdpSendStopAction(scheme, this);
        stop->connectToDetector(writeCtrl->stoppedEvent());
    }
}

void HLRemoteUdpSend::sendDatagram(const QByteArray &data)
{
    for (HLRemoteUdpSendSocket *socket : qAsConst(m_sockets))
        socket->send(data);
}

// The target is looked up once, here. If it is null, doExec sends nothing.
HLRemoteUdpSendStartAction::HLRemoteUdpSendStartAction(HLExecScheme *scheme, HLRelTime blockLen, QObject *parent)
    : HLEventAction(parent)
    , m_target(sendOf(scheme))
    , m_blockLen(blockLen)
{}

HLRemoteUdpSendStartAction::~HLRemoteUdpSendStartAction() = default;

void HLRemoteUdpSendStartAction::setBlockLen(HLRelTime time)
{
    m_blockLen = time;
}

void HLRemoteUdpSendStartAction::doExec(HLRelTime)
{
    // The datagram is built at each start because the block length may have changed since the last
    // one; the stop action can keep a fixed one.
    if (m_target)
        m_target->sendDatagram(startDatagram(m_blockLen));
}

HLRemoteUdpSendStopAction::HLRemoteUdpSendStopAction(HLExecScheme *scheme, QObject *parent)
    : HLEventAction(parent)
    , m_target(sendOf(scheme))
    , m_datagram(QStringLiteral("stop").toLatin1())
{}

HLRemoteUdpSendStopAction::~HLRemoteUdpSendStopAction() = default;

void HLRemoteUdpSendStopAction::doExec(HLRelTime)
{
    if (m_target)
        m_target->sendDatagram(m_datagram);
}

// ---- receiving

HLRemoteUdpSenderFilter::HLRemoteUdpSenderFilter() = default;

bool HLRemoteUdpSenderFilter::isOnNetworks(const QHostAddress &sender, const QList<QNetworkAddressEntry> &networks)
{
    // Qt may report no sender address for a datagram; such a sender matches no network.
    if (sender.isNull())
        return false;
    for (const QNetworkAddressEntry &entry : networks) {
        const QHostAddress ip = entry.ip();
        // IPv4 and IPv6 addresses are not compared with each other.
        if (ip.protocol() != sender.protocol())
            continue;
        if (ip == sender)
            return true;
        // A negative prefix length means that it is unknown, and then only the exact address above
        // counts. With a prefix length of 24, a sender whose first 24 bits equal those of ip is
        // accepted.
        if (entry.prefixLength() >= 0 && sender.isInSubnet(ip, entry.prefixLength()))
            return true;
    }
    return false;
}

// Replaces the whole list, so networks that have gone are no longer accepted. Restarting the timer
// also makes it valid, which ends the first-use case in accepts and begins the next one-second
// wait.
void HLRemoteUdpSenderFilter::refresh()
{
    m_networks.clear();
    const QList<QNetworkInterface> ifaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : ifaces)
        m_networks += iface.addressEntries();
    m_sinceRefresh.start();
}

void HLRemoteUdpSenderFilter::setOwnSenders(const QList<HLRemoteUdpSendSocket *> &sockets)
{
    // Replaces the earlier list. The entries are QPointers, so a socket deleted later reads as
    // null and is skipped in isOwnSender.
    m_own.clear();
    for (HLRemoteUdpSendSocket *socket : sockets)
        m_own.append(socket);
}

// Both port and address must match. The port alone could belong to a program on another computer,
// and the address alone would also shut out other programs on this computer, which may send
// commands.
bool HLRemoteUdpSenderFilter::isOwnSender(const QHostAddress &sender, quint16 port)
{
    // An unbound socket has local port 0, so a source port of 0 is ruled out first; otherwise it
    // would match such a socket.
    if (port == 0 || std::none_of(m_own.cbegin(), m_own.cend(), [port](const QPointer<HLRemoteUdpSendSocket> &s) {
            return s && s->socket()->localPort() == port;
        }))
        return false;
    if (sender.isLoopback())
        return true;
    for (const QNetworkAddressEntry &entry : qAsConst(m_networks)) {
        if (entry.ip() == sender)
            return true;
    }
    return false;
}

bool HLRemoteUdpSenderFilter::ignoreOwn()
{
    // The flag is not cleared again, so the log gets this message once in the filter's life,
    // however many datagrams come back.
    if (!m_ownReported) {
        m_ownReported = true;
        Acq::Log::instance()->info(
            tr("Ignored remote control commands sent by this station itself (it listens on a port it sends "
               "to)"));
    }
    return false;
}

// The own-sender test has to come before the network test, because the station's own addresses are
// on the list and its datagrams would otherwise be accepted as commands.
bool HLRemoteUdpSenderFilter::accepts(const QHostAddress &sender, quint16 port)
{
    // The networks are first read when the first datagram comes, not at construction.
    if (!m_sinceRefresh.isValid())
        refresh();
    if (isOwnSender(sender, port))
        return ignoreOwn();
    if (isOnNetworks(sender, m_networks))
        return true;
    // The computer's networks may have changed since (a cable plugged in, a new lease); a new address of its
    // own may be the one the station's own datagrams now come from.
    if (m_sinceRefresh.elapsed() >= 1000) {
        // An unknown sender 200 ms after the last reading is judged by the old list; at 1200 ms
        // the list is read again and both tests are repeated. The limit keeps a stream of unknown
        // senders from causing a system query per datagram.
        refresh();
        if (isOwnSender(sender, port))
            return ignoreOwn();
        if (isOnNetworks(sender, m_networks))
            return true;
    }
    const QString text = sender.toString();
    // Senders are told apart by address without port, so one host is logged once whatever ports it
    // uses. After 64 addresses, new ones are still refused but no longer logged.
    if (m_reported.size() < maxReportedSenders && !m_reported.contains(text)) {
        m_reported.insert(text);
        Acq::Log::instance()->warning(
            tr("Ignored remote control commands from %1: only computers on the networks of this computer may "
               "send them")
                .arg(text));
    }
    return false;
}

HLRemoteUdpRecvSocket::HLRemoteUdpRecvSocket(QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &HLRemoteUdpRecvSocket::proecessDgram);
}

HLRemoteUdpRecvSocket::~HLRemoteUdpRecvSocket() = default;

void HLRemoteUdpRecvSocket::init(const HLConfigUdpListenPoint &point, AcqError &err)
{
    const quint16 port = quint16(point.port());
    // ShareAddress lets other programs that also share it bind the same port. A failed bind
    // returns before any group is joined.
    if (!m_socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress)) {
        err.keepFirst(HLErrors::cannotListenUdpPort(port));
        return;
    }
    m_socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    joinGroups(point, err);
}

// Works as all or nothing for one point. Suppose A was joined earlier and this point lists A, B
// and C: A is skipped, B is joined, and if C fails, B is left again while A stays. New memberships
// reach m_joined only when every group has succeeded.
void HLRemoteUdpRecvSocket::joinGroups(const HLConfigUdpListenPoint &point, AcqError &err)
{
    // What earlier points joined is kept; the same group twice in this point fails as a second join does.
    const QList<Membership> before = m_joined;
    QList<Membership> added;
    AcqError groupsErr;
    for (const HLConfigUdpMcastGroup *group : point.mcastGroups()) {
        AcqError groupErr;
        // Invalid: the default interface.
        QNetworkInterface iface;
        if (group->netIface()->isEnabled()) {
            const HLNetworkIfaceInfo info = group->netIface()->resolveIface(groupErr);
            // The system must know the interface too: an invalid one would mean the default interface.
            if (groupErr.isSuccess())
                iface = info.toInterface();
            if (groupErr.isSuccess() && !iface.isValid())
                groupErr = HLErrors::ifaceNotFound(group->netIface()->displayText());
        }
        if (groupErr.isSuccess()) {
            // The interface is part of the key, so the same group on two interfaces is two
            // memberships. Index 0 stands for the default interface, and the leave code below
            // relies on that.
            const Membership membership{group->ipAddr(), iface.isValid() ? iface.index() : 0};
            if (!before.contains(membership)) {
                const bool joined = iface.isValid() ? m_socket->joinMulticastGroup(group->ipAddr(), iface)
                                                    : m_socket->joinMulticastGroup(group->ipAddr());
                if (joined)
                    added.append(membership);
                else
                    groupErr = HLErrors::cannotJoinMcastGroup(group->ipAddr().toString());
            }
        }
        groupsErr.keepFirst(groupErr);
    }
    if (groupsErr.isSuccess()) {
        m_joined += added;
    } else {
        // The point is not listened on: the groups it joined are left again.
        for (const Membership &membership : qAsConst(added)) {
            // Leaving must name the interface the way joining did: none for the default one, else
            // the one with the stored index.
            if (membership.ifaceIndex == 0)
                m_socket->leaveMulticastGroup(membership.group);
            else
                m_socket->leaveMulticastGroup(membership.group,
                                              QNetworkInterface::interfaceFromIndex(membership.ifaceIndex));
        }
    }
    err.keepFirst(groupsErr);
}

void HLRemoteUdpRecvSocket::proecessDgram()
{
    // The loop empties the queue even while inactive. Commands that came before start are thus
    // discarded instead of being carried out later, and readyRead keeps coming for new datagrams.
    while (m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        // pendingDatagramSize may return -1, which must not become an array size. An empty
        // datagram is read as well, to take it off the queue; the parser finds no words in it.
        QByteArray data(int(qMax<qint64>(size, 0)), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = m_socket->readDatagram(data.data(), data.size(), &sender, &senderPort);
        // Stops on a read error, since the same datagram could otherwise stay pending and keep the
        // loop running.
        if (read < 0)
            break;
        data.truncate(int(read));
        if (m_active && (!m_filter || m_filter->accepts(sender, senderPort)))
            emit datagramRecvd(data);
    }
}

HLRemoteUdpRecv::HLRemoteUdpRecv(QObject *parent)
    : QObject(parent)
{}

HLRemoteUdpRecv::~HLRemoteUdpRecv() = default;

void HLRemoteUdpRecv::setup(HLExecScheme *scheme, const HLConfigRemoteUdpRecv &config, HLStorageWriteCtrl *writeCtrl)
{
    // On return m_writeCtrl stays null and there are no sockets, so processDgram and setActive do
    // nothing.
    if (!config.isEnabled() || !isAcquisition(scheme) || !writeCtrl)
        return;
    m_writeCtrl = writeCtrl;
    m_acqTracker = scheme->acqTracker();
    const QList<HLConfigUdpListenPoint *> points = config.listenPoints();
    for (const HLConfigUdpListenPoint *point : points) {
        // One socket per port: with one each, a multicast or broadcast datagram would reach every socket
        // of the port and be taken as often.
        const auto shared = std::find_if(m_sockets.cbegin(), m_sockets.cend(), [point](HLRemoteUdpRecvSocket *s) {
            // The configured port gets the same quint16 conversion as in init, so it is compared
            // in the form in which it was bound.
            return s->socket()->localPort() == quint16(point->port());
        });
        if (shared != m_sockets.cend()) {
            // On an error the shared socket stays in use for the earlier points; only this point's
            // new groups are missing.
            AcqError err;
            (*shared)->joinGroups(*point, err);
            if (!err.isSuccess())
                reportError(scheme, tr("Cannot init udp receive socket"), err);
            continue;
        }
        auto *socket = new HLRemoteUdpRecvSocket(this);
        AcqError err;
        socket->init(*point, err);
        if (err.isSuccess()) {
            // The sockets share one filter through its address, so own senders set later by
            // ignoreSendersOf apply to them all. Without a filter a socket would accept every
            // sender.
            socket->setSenderFilter(&m_filter);
            m_sockets.append(socket);
            connect(socket, &HLRemoteUdpRecvSocket::datagramRecvd, this, &HLRemoteUdpRecv::processDgram);
        } else {
            reportError(scheme, tr("Cannot init udp receive socket"), err);
            delete socket;
        }
    }
}

void HLRemoteUdpRecv::ignoreSendersOf(const HLRemoteUdpSend *send)
{
    // A null send clears the list of own senders.
    m_filter.setOwnSenders(send ? send->sockets() : QList<HLRemoteUdpSendSocket *>());
}

void HLRemoteUdpRecv::setActive(bool active)
{
    // Reaches only the sockets that exist now, so setup must come first. New sockets are inactive.
    for (HLRemoteUdpRecvSocket *socket : qAsConst(m_sockets))
        socket->setActive(active);
}

HLRelTime HLRemoteUdpRecv::now() const
{
    // A default time when there is no tracker.
    return m_acqTracker ? m_acqTracker->currentTime() : HLRelTime();
}

void HLRemoteUdpRecv::processDgram(QByteArray data)
{
    if (!m_writeCtrl)
        return;
    static const QRegularExpression separators(QStringLiteral("[\\r\\n\\t ]+"));
    // The text ends at a NUL, as a peer writing a C string with its terminator means it.
    const int nul = data.indexOf('\0');
    // "start 5" followed by a NUL and further bytes is read as "start 5". Without a NUL the whole
    // datagram is the text.
    const QString text = QString::fromUtf8(data.constData(), nul < 0 ? data.size() : nul);
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString command = words.first().trimmed().toLower();
    if (command == QLatin1String("start")) {
        // The negative length stands for "no block length" and stays in place unless a valid
        // number replaces it.
        HLRelTime blockLen = HLRelTime::fromMs(-1);
        if (words.size() > 1) {
            bool ok = false;
            const double seconds = words.at(1).trimmed().toDouble(&ok);
            if (ok && std::isfinite(seconds) && seconds >= 0.0 && seconds <= maxReceivedBlockLenS)
                blockLen = HLRelTime(qint64(seconds * double(HLRelTime::fractInSec)));
        }
        // The time is taken when the command is handled; the datagram carries none.
        m_writeCtrl->writeStartBlock(now(), blockLen);
    } else if (command == QLatin1String("stop")) {
        m_writeCtrl->writeStop(now());
    }
}

// ---- the scheme member

HLRemoteUdpCtl::HLRemoteUdpCtl(QObject *parent)
    : QObject(parent)
    , m_send(new HLRemoteUdpSend(this))
    , m_recv(new HLRemoteUdpRecv(this))
{}

HLRemoteUdpCtl::~HLRemoteUdpCtl() = default;

void HLRemoteUdpCtl::postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *config)
{
    const HLConfigRemoteUdp *settings = HLConfigRemoteUdp::fromRoot(config);
    // With a storage of another type writeCtrl stays null, and both setup calls below then return
    // without creating sockets.
    auto *storage = scheme ? dynamic_cast<HLStorage *>(scheme->storage()) : nullptr;
    HLStorageWriteCtrl *writeCtrl = storage ? storage->writeCtrl() : nullptr;
    if (!settings)
        return;
    m_send->setup(scheme, *settings->send(), writeCtrl);
    m_recv->setup(scheme, *settings->recv(), writeCtrl);
    // Must follow m_send->setup, because the filter copies the list of sockets as it is at this
    // moment; called earlier, it would get an empty one.
    m_recv->ignoreSendersOf(m_send);
}

void HLRemoteUdpCtl::start(HLExecSessionInfo *)
{
    // Only opens the way for commands; binding and joining groups were done at postCreate.
    m_recv->setActive(true);
}

void HLRemoteUdpCtl::finish(HLExecSessionInfo *)
{
    // The sockets stay bound and go on reading, but what they read is dropped.
    m_recv->setActive(false);
}
