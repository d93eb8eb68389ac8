#ifndef SINGLEAPPGUARD_H
#define SINGLEAPPGUARD_H

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One instance per user and application id. The first guard of an id takes a lock file and listens on a local
// socket beside it (both in the user's runtime directory, named from the id and the user, user-only access); a
// later guard finds the lock held and can send the first one a text. The lock of a killed instance is stale and
// taken over. Lives in the GUI thread; messages arrive on its event loop.
class SingleAppGuard : public QObject
{
    Q_OBJECT
public:
    // Longest message accepted, in bytes of UTF-8.
    static constexpr int maxMessageBytes = 64 * 1024;

    explicit SingleAppGuard(const QString &id, QObject *parent = nullptr);
    ~SingleAppGuard() override;

    // True when another instance holds the id.
    bool isRunning() const { return !m_primary; }
    // Delivers message to the running instance and waits for its receipt; false on failure or after timeoutMs.
    // Only a guard that is not the primary one sends.
    bool sendMessage(const QString &message, int timeoutMs);

    // The file names used for the id in the current user's runtime directory.
    static QString lockFilePath(const QString &id);
    static QString serverName(const QString &id);

signals:
    void messageReceived(const QString &message);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_id;
    bool m_primary = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
};

#endif // SINGLEAPPGUARD_H
