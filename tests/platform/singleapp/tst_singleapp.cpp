/*
 * Tests the guard that lets one instance of a program run per user and id, and lets later
 * instances send it messages. The first guard holds a lock file and listens on a local socket; a
 * second one finds the lock taken and sends its text there. Messages are received through the
 * event loop of the thread the first guard lives on, so the tests put the second instance on
 * another thread and keep the first loop turning, or block it on purpose.
 */
#include "platform/singleapp/singleappguard.h"
#include "tests/common/axwtest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>
#include <QtEndian>

#include <functional>
#include <memory>

namespace {
// A new id for each test keeps its lock and socket files apart from those of other tests, parallel
// runs and a real instance.
QString freshId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Runs body on a thread of its own (a second instance must not share the first one's event loop) and waits.
void runElsewhere(const std::function<void()> &body)
{
    std::unique_ptr<QThread> thread(QThread::create(body));
    thread->setObjectName(QStringLiteral("SecondInstance"));
    thread->start();
    // The QTRY macro processes events while it waits, so a guard on the calling thread can answer
    // the one in body. A plain QThread::wait here would block that guard and make its sender time
    // out. Since the caller waits, body may capture its local variables by reference.
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
}

constexpr QFileDevice::Permissions othersBits = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

class SingleApp : public QObject
{
    Q_OBJECT
private slots:
    void firstHoldsSecondSendsAndMessagesArrive()
    {
        const QString id = freshId();
        SingleAppGuard first(id);
        QVERIFY(!first.isRunning());
        // The holder of the lock has no other instance to send to, so this returns false.
        QVERIFY(!first.sendMessage(QStringLiteral("activate"), 1000));
        QSignalSpy received(&first, &SingleAppGuard::messageReceived);

        // Only the files of this user and id, never readable by others.
        QVERIFY(QFileInfo::exists(SingleAppGuard::lockFilePath(id)));
        QCOMPARE(QFileInfo(SingleAppGuard::lockFilePath(id)).permissions() & othersBits, QFileDevice::Permissions());
        // The server name is the full path of the socket file, so its permissions can be checked
        // like those of the lock file.
        QCOMPARE(QFileInfo(SingleAppGuard::serverName(id)).permissions() & othersBits, QFileDevice::Permissions());

        bool running = false;
        bool sent = false;
        bool sentLong = false;
        const QString longText(20000, QChar(0x416)); // 40000 bytes of UTF-8: arrives in several reads
        runElsewhere([&] {
            SingleAppGuard second(id);
            running = second.isRunning();
            sent = second.sendMessage(QStringLiteral("activate"), 30000);
            sentLong = second.sendMessage(longText, 30000);
        });
        QVERIFY(running);
        QVERIFY(sent);
        QVERIFY(sentLong);
        // The count must reach exactly two: the text that came in several reads has to be put
        // together into one message, not reported in parts.
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 30000);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("activate"));
        QCOMPARE(received.at(1).at(0).toString(), longText);

        // Another id is not held.
        SingleAppGuard other(freshId());
        QVERIFY(!other.isRunning());
    }

    void lockIsReleasedWithTheFirstInstance()
    {
        const QString id = freshId();
        {
            SingleAppGuard first(id);
            QVERIFY(!first.isRunning());
        }
        // The inner scope has destroyed the guard, and its lock file has gone with it.
        QVERIFY(!QFileInfo::exists(SingleAppGuard::lockFilePath(id)));
        SingleAppGuard next(id);
        QVERIFY(!next.isRunning());
    }

    void leftoverSocketFileIsTakenOver()
    {
        // A killed instance leaves its socket file behind; the next one still listens there.
        const QString id = freshId();
        // An ordinary file at the socket's path stands in for the leftover. It has no lock file
        // beside it, so the new guard counts as the first.
        QFile leftover(SingleAppGuard::serverName(id));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleAppGuard first(id);
        QVERIFY(!first.isRunning());
        QSignalSpy received(&first, &SingleAppGuard::messageReceived);
        bool sent = false;
        runElsewhere([&] {
            SingleAppGuard second(id);
            sent = second.sendMessage(QStringLiteral("activate"), 30000);
        });
        QVERIFY(sent);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 30000);
    }

    void hungInstanceTimesOut()
    {
        // The first instance lives on a thread that blocks instead of running its event loop.
        const QString id = freshId();
        QSemaphore ready;
        QSemaphore release;
        bool firstRunning = true;
        std::unique_ptr<QThread> holder(QThread::create([&] {
            // The guard lives on this thread's stack, so it keeps the lock until release is
            // signalled and the function returns.
            SingleAppGuard first(id);
            firstRunning = first.isRunning();
            ready.release();
            release.acquire();
        }));
        holder->setObjectName(QStringLiteral("HungInstance"));
        holder->start();
        // Waits until the guard exists and firstRunning is set, so reading it on this thread is in
        // order.
        QVERIFY(ready.tryAcquire(1, 60000));
        QVERIFY(!firstRunning);

        {
            SingleAppGuard second(id);
            QVERIFY(second.isRunning());
            QElapsedTimer timer;
            timer.start();
            // The system can accept a connection for a listening socket whose owner is blocked, so
            // being connected must not count as delivered.
            QVERIFY(!second.sendMessage(QStringLiteral("activate"), 500));
            // The limit is ten times the timeout, which leaves room for a slow machine but still
            // catches a send that waits without end.
            QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        }
        release.release();
        // The thread uses the semaphores and the flag of this function, so it has to end before
        // they go out of scope.
        QTRY_VERIFY_WITH_TIMEOUT(holder->isFinished(), 60000);
    }

    void oversizedMessageIsDroppedAndTheGuardKeepsServing()
    {
        const QString id = freshId();
        SingleAppGuard first(id);
        QSignalSpy received(&first, &SingleAppGuard::messageReceived);
        QLocalSocket raw;
        raw.connectToServer(SingleAppGuard::serverName(id));
        QVERIFY(raw.waitForConnected(30000));
        QByteArray header(4, '\0');
        // A message starts with its length as four bytes, high byte first. This one announces a
        // byte more than the limit but sends only 16, so the guard has to decide by the header and
        // not wait for the rest.
        qToBigEndian<quint32>(quint32(SingleAppGuard::maxMessageBytes + 1), header.data());
        raw.write(header + QByteArray(16, 'x'));
        raw.flush();
        // The guard and this socket share the test's thread, so the guard can close the connection
        // only while the macro processes events.
        QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QLocalSocket::UnconnectedState, 30000);
        QCOMPARE(received.count(), 0);

        bool sent = false;
        runElsewhere([&] {
            SingleAppGuard second(id);
            sent = second.sendMessage(QStringLiteral("hello"), 30000);
        });
        QVERIFY(sent);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 30000);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("hello"));
    }
};

AXW_TEST_CLASS(SingleApp)
#include "tst_singleapp.moc"
