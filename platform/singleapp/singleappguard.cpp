/*
 * Decides by a lock file whether this process is the first for an id and, if so, listens on a
 * local socket for texts from later ones. A sender writes one frame, a 4-byte big-endian length
 * followed by UTF-8 text, and waits for a one-byte receipt. The receiver collects each socket's
 * bytes in m_pending until the frame is complete or refused, or the socket disconnects. The lock
 * is tried before the socket is touched, so a later process returns before it could remove the
 * socket file of a running one.
 */
#include "platform/singleapp/singleappguard.h"

#include "platform/singleapp/singleapplog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

namespace {
constexpr char receipt = 'A';
constexpr int headerBytes = 4;

// The name both files share: the id and the user, hashed, so that neither needs quoting.
QString baseName(const QString &id)
{
    // The line feed keeps id and user number apart: without it, id "app1" with user 23 and id
    // "app" with user 123 would both give "app123".
    const QByteArray key = id.toUtf8() + '\n' + QByteArray::number(qulonglong(::getuid()));
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("axw-single-") + QString::fromLatin1(hash.left(24));
}

QString runtimeDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

// Runs out at the deadline; never negative.
int remainingMs(const QElapsedTimer &timer, int timeoutMs)
{
    // With a timeout of 500 and 501 ms elapsed this gives 0 and not -1, which Qt's wait functions
    // take as no limit.
    return int(qMax<qint64>(0, timeoutMs - timer.elapsed()));
}
} // namespace

QString SingleAppGuard::lockFilePath(const QString &id)
{
    return runtimeDir() + QLatin1Char('/') + baseName(id) + QStringLiteral(".lock");
}

QString SingleAppGuard::serverName(const QString &id)
{
    return runtimeDir() + QLatin1Char('/') + baseName(id) + QStringLiteral(".sock");
}

SingleAppGuard::SingleAppGuard(const QString &id, QObject *parent)
    : QObject(parent)
    , m_id(id)
{
    const QString lockPath = lockFilePath(id);
    m_lock = std::make_unique<QLockFile>(lockPath);
    // Held for the whole run: only a lock whose process is gone is stale, never one that is merely old.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_primary = true;
        QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else if (m_lock->error() == QLockFile::LockFailedError) {
        // m_primary stays false and m_server null, so this guard can only send.
        return;
    } else {
        // No lock can be taken at all (runtime directory not writable): run without the guard.
        qCWarning(lcSingleApp) << "cannot create the instance lock" << lockPath << "error" << m_lock->error();
        m_primary = true;
    }

    const QString name = serverName(id);
    // A socket file left by a killed instance would block listen; the lock says it is ours now.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleAppGuard::onNewConnection);
    if (!m_server->listen(name))
        qCWarning(lcSingleApp) << "cannot listen on" << name << m_server->errorString();
}

SingleAppGuard::~SingleAppGuard()
{
    // Runs before m_lock is destroyed, so the socket file is gone before another process can take
    // the lock and create its own.
    if (m_server)
        m_server->close();
}

bool SingleAppGuard::sendMessage(const QString &message, int timeoutMs)
{
    if (m_primary)
        return false;
    const QByteArray data = message.toUtf8();
    if (data.size() > maxMessageBytes)
        return false;
    QElapsedTimer timer;
    timer.start();

    QLocalSocket socket;
    socket.connectToServer(serverName(m_id));
    if (!socket.waitForConnected(remainingMs(timer, timeoutMs)))
        return false;
    // The text "hi" becomes the bytes 00 00 00 02 68 69.
    QByteArray frame(headerBytes, '\0');
    qToBigEndian<quint32>(quint32(data.size()), frame.data());
    frame += data;
    if (socket.write(frame) != frame.size())
        return false;
    // One timer covers connecting, writing and the receipt, so timeoutMs limits the whole exchange
    // and not each wait.
    while (socket.bytesToWrite() > 0) {
        const int left = remainingMs(timer, timeoutMs);
        if (left == 0 || !socket.waitForBytesWritten(left))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        const int left = remainingMs(timer, timeoutMs);
        if (left == 0 || !socket.waitForReadyRead(left))
            return false;
    }
    char answer = 0;
    const bool ok = socket.getChar(&answer) && answer == receipt;
    socket.disconnectFromServer();
    return ok;
}

void SingleAppGuard::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // The entry must exist before onReadyRead runs, which ignores sockets that are not in the
        // map.
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected may bring no further signal, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleAppGuard::onReadyRead(QLocalSocket *socket)
{
    // After a frame is answered or refused its entry is gone, and further bytes on that socket are
    // ignored.
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    QByteArray &buffer = it.value();
    buffer += socket->readAll();
    if (buffer.size() < headerBytes)
        return;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    if (size > quint32(maxMessageBytes)) {
        qCWarning(lcSingleApp) << "dropping an oversized message of" << size << "bytes";
        // Erased before the abort, because the disconnected handler removes the same entry and
        // would leave the iterator invalid.
        m_pending.erase(it);
        socket->abort();
        return;
    }
    if (buffer.size() < headerBytes + int(size))
        return;
    const QString message = QString::fromUtf8(buffer.constData() + headerBytes, int(size));
    m_pending.erase(it);
    // The sender waits only for the receipt, not for what the message starts here.
    socket->putChar(receipt);
    socket->flush();
    emit messageReceived(message);
}
