/*
 * Runs the network browser on scripted announcements instead of a real network. The test thread
 * queues them with feed(); browseProcess(), running in the browser's own thread, takes them out
 * and passes them to the base class, whose signals come back to EventSink on the test thread.
 * Delivery needs a running event loop, which is why the tests wait with QTRY macros. After a
 * successful stop the browser object must belong to the test thread again, or it could not be
 * started from there once more.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/acqdevicenetworkbrowser.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace {

// A fixed announcement. The instance name is its identity, while serial and address are data that
// may differ between two records of one instance.
class Record : public Acq::DeviceNetSvcRecord
{
public:
    Record(const QString &instance, const QString &serial, const QString &addr = QStringLiteral("10.0.0.1"))
        : m_instance(instance)
        , m_serial(serial)
        , m_addr(addr)
    {}
    QString instanceName() const override { return m_instance; }
    QString deviceName() const override { return QStringLiteral("U780"); }
    QString serial() const override { return m_serial; }
    QHostAddress ipv4Addr() const override { return m_addr; }
    bool isSameInstance(const Acq::DeviceNetSvcRecord &other) const override
    {
        // Comparing the name alone lets an update with a new address, or a removal without a
        // serial, find the listed record.
        return other.instanceName() == m_instance;
    }

private:
    QString m_instance;
    QString m_serial;
    QHostAddress m_addr;
};

// Wraps a new record in the shared base pointer that the queue and the browser's functions take.
QSharedPointer<Acq::DeviceNetSvcRecord> rec(const QString &instance, const QString &serial,
                                            const QString &addr = QStringLiteral("10.0.0.1"))
{
    return QSharedPointer<Acq::DeviceNetSvcRecord>(new Record(instance, serial, addr));
}

// A browse source fed by the test: announcements queued here are applied by the browsing loop.
class FedBrowser : public Acq::DeviceNetworkBrowser
{
    Q_OBJECT
public:
    // Tells the loop which base class function to call. The numbers in EventSink's strings come
    // from the browser's own Event type, not from here.
    enum Kind { Add, Update, Remove, Fail };

    // The loop uses the queue and mutex of this class, so it has to end before they are destroyed.
    // The base class destructor would run too late for that.
    ~FedBrowser() override { stop(); }

    // May be called before the loop runs; the entry then waits for the first pass. The record may
    // be null for Fail, which does not look at it.
    void feed(Kind kind, const QSharedPointer<Acq::DeviceNetSvcRecord> &r)
    {
        QMutexLocker lock(&m_mutex);
        m_queue.append({kind, r});
    }

    // Ignores stop requests until released.
    std::atomic<bool> stubborn{false};
    // True while browseProcess() is inside its loop, which can be later than the return of
    // start().
    std::atomic<bool> running{false};
    std::atomic<QThread *> loopThread{nullptr};

protected:
    void browseProcess() override
    {
        // Stored before running is set, so a test that has seen running as true also reads a valid
        // thread here.
        loopThread = QThread::currentThread();
        running = true;
        // The condition is tested before the queue is emptied, so entries fed too late for the
        // last pass stay queued for the next start.
        while (!isStopRequested() || stubborn) {
            QList<QPair<Kind, QSharedPointer<Acq::DeviceNetSvcRecord>>> pending;
            {
                QMutexLocker lock(&m_mutex);
                // Swapping under the lock and working on the local list afterwards keeps feed()
                // from waiting while records are processed.
                pending.swap(m_queue);
            }
            for (const auto &p : pending) {
                switch (p.first) {
                case Add:
                    addRecord(p.second);
                    break;
                case Update:
                    updateRecord(p.second);
                    break;
                case Remove:
                    removeRecord(p.second);
                    break;
                case Fail:
                    reportError(AcqError(-30, QStringLiteral("socket"), QStringLiteral("z780")),
                                QStringLiteral("Browse error"));
                    break;
                }
            }
            // Keeps the loop from spinning, and is short enough that a stop request is soon
            // noticed.
            QThread::msleep(5);
        }
        running = false;
    }

private:
    // Guards m_queue, which the test thread fills and the loop empties.
    QMutex m_mutex;
    QList<QPair<Kind, QSharedPointer<Acq::DeviceNetSvcRecord>>> m_queue;
};

// Receives the browser's events on the test's thread.
class EventSink : public QObject
{
    Q_OBJECT
public:
    QStringList events;
    // The thread the last record arrived on.
    QThread *thread = nullptr;
    QStringList errors;

public slots:
    void onRecord(QSharedPointer<Acq::DeviceNetSvcRecord> r, Acq::DeviceNetworkBrowser::Event e)
    {
        thread = QThread::currentThread();
        // Event number, instance and serial: "0 dev-a 1". An empty serial leaves a trailing space,
        // as in "2 dev-b ".
        events << QStringLiteral("%1 %2 %3").arg(int(e)).arg(r->instanceName(), r->serial());
    }
    void onError(AcqError err, QString msg) { errors << QStringLiteral("%1 %2").arg(err.code()).arg(msg); }
};

} // namespace

class TestDeviceNetworkBrowser : public QObject
{
    Q_OBJECT
private slots:
    void stopWithoutStart()
    {
        FedBrowser browser;
        // With no thread to wait for, stopping succeeds at once even with a timeout of 0.
        QVERIFY(browser.stop(0));
        QVERIFY(browser.stopWiat(0));
        browser.stopRequest();
        QVERIFY(!browser.isStarted());
    }

    void deliversRecordsFromItsOwnThread()
    {
        TestModel::LogCapture log;
        FedBrowser browser;
        EventSink sink;
        connect(&browser, &Acq::DeviceNetworkBrowser::recordEvent, &sink, &EventSink::onRecord);
        connect(&browser, &Acq::DeviceNetworkBrowser::error, &sink, &EventSink::onError);

        browser.start();
        // start() does not wait for the loop, so the thread can be compared only after this.
        QTRY_VERIFY_WITH_TIMEOUT(browser.running.load(), 60000);
        QVERIFY(browser.loopThread.load() != QThread::currentThread());

        browser.feed(FedBrowser::Add, rec(QStringLiteral("dev-a"), QStringLiteral("1")));
        browser.feed(FedBrowser::Add, rec(QStringLiteral("dev-b"), QStringLiteral("2")));
        browser.feed(FedBrowser::Update, rec(QStringLiteral("dev-a"), QStringLiteral("1"), QStringLiteral("10.0.0.9")));
        // Unknown instances change nothing and emit nothing.
        browser.feed(FedBrowser::Update, rec(QStringLiteral("dev-x"), QStringLiteral("7")));
        browser.feed(FedBrowser::Remove, rec(QStringLiteral("dev-y"), QStringLiteral("8")));
        // Found by its name despite the empty serial. The event carries this record and not the
        // listed one, hence the missing serial in the expected text.
        browser.feed(FedBrowser::Remove, rec(QStringLiteral("dev-b"), QString()));
        browser.feed(FedBrowser::Fail, {});
        // Fail is fed last and signals queued from one thread to one receiver keep their order.
        // Once the error is here, an unwanted event for dev-x or dev-y would be here too.
        QTRY_VERIFY_WITH_TIMEOUT(sink.events.size() >= 4 && !sink.errors.isEmpty(), 60000);

        QCOMPARE(sink.events, (QStringList{QStringLiteral("0 dev-a 1"), QStringLiteral("0 dev-b 2"),
                                           QStringLiteral("1 dev-a 1"), QStringLiteral("2 dev-b ")}));
        QCOMPARE(sink.thread, QThread::currentThread());
        QCOMPARE(sink.errors, QStringList{QStringLiteral("-30 Browse error")});
        // reportError() writes to the log in addition to sending the signal.
        QCOMPARE(log.entries().last().text, QStringLiteral("Browse error"));
        QCOMPARE(log.entries().last().level, 2);

        QVERIFY(browser.stop(30000));
        QVERIFY(!browser.running);
        QVERIFY(!browser.isStarted());
        QCOMPARE(browser.thread(), QThread::currentThread());
        // The records survive the stop; the update replaced the record.
        const auto records = browser.records();
        // dev-a was added and updated, dev-b added and removed, so one record is left.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first()->ipv4Addr(), QHostAddress(QStringLiteral("10.0.0.9")));

        // A new start keeps the list and browses again. Its loop announces afresh what is there: a listed instance
        // is replaced and reported as changed, never listed twice.
        browser.start();
        browser.feed(FedBrowser::Add, rec(QStringLiteral("dev-a"), QStringLiteral("1"), QStringLiteral("10.0.0.5")));
        browser.feed(FedBrowser::Add, rec(QStringLiteral("dev-c"), QStringLiteral("3")));
        // Four events from the first run plus two from this one.
        QTRY_VERIFY_WITH_TIMEOUT(sink.events.size() == 6, 60000);
        // The same stop as above, split into the request and the wait.
        browser.stopRequest();
        QVERIFY(browser.stopWiat());
        QCOMPARE(sink.events.mid(4), (QStringList{QStringLiteral("1 dev-a 1"), QStringLiteral("0 dev-c 3")}));
        const auto again = browser.records();
        QCOMPARE(again.size(), 2);
        // The replaced record keeps its place ahead of the new one.
        QCOMPARE(again.first()->instanceName(), QStringLiteral("dev-a"));
        QCOMPARE(again.first()->ipv4Addr(), QHostAddress(QStringLiteral("10.0.0.5")));
    }

    // A stop right after start may end the thread before the loop ever ran; the browser must still come back
    // to this thread and browse after the next start.
    void restartsAfterAnImmediateStop()
    {
        FedBrowser browser;
        EventSink sink;
        connect(&browser, &Acq::DeviceNetworkBrowser::recordEvent, &sink, &EventSink::onRecord);
        // Whether the loop gets to run before the stop differs from pass to pass, so the pair is
        // repeated. Waiting for running in between would take that race away.
        for (int i = 0; i < 50; ++i) {
            browser.start();
            QVERIFY(browser.stop());
            QCOMPARE(browser.thread(), QThread::currentThread());
        }
        browser.start();
        browser.feed(FedBrowser::Add, rec(QStringLiteral("dev-a"), QStringLiteral("1")));
        // The event proves that the loop really browses after the last start.
        QTRY_VERIFY_WITH_TIMEOUT(sink.events.size() == 1, 60000);
        QVERIFY(browser.stop());
    }

    // The resolvers are often first reached in a worker thread: a browser made there still starts from here.
    void madeInAnotherThreadStartsFromHere()
    {
        std::unique_ptr<FedBrowser> browser;
        // A QObject belongs to the thread that creates it and can be moved away only from there,
        // so the hand-over has to happen before the maker ends.
        std::unique_ptr<QThread> maker(QThread::create([&browser] { browser.reset(new FedBrowser); }));
        maker->start();
        // Waiting for the maker to finish also makes it legal to read the pointer it has set.
        QVERIFY(maker->wait());
        QCOMPARE(browser->thread(), QThread::currentThread());
        browser->start();
        QTRY_VERIFY_WITH_TIMEOUT(browser->running.load(), 60000);
        QVERIFY(browser->loopThread.load() != QThread::currentThread());
        QVERIFY(browser->stop());
        QCOMPARE(browser->thread(), QThread::currentThread());
    }

    void waitTimesOutOnAStubbornLoop()
    {
        FedBrowser browser;
        browser.stubborn = true;
        browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(browser.running.load(), 60000);
        browser.stopRequest();
        QVERIFY(browser.isStopRequested());
        // The loop ignores the request while stubborn, so the short wait runs out and the browser
        // still counts as started.
        QVERIFY(!browser.stopWiat(20));
        QVERIFY(browser.isStarted());
        browser.stubborn = false;
        // The earlier request is still in force, so releasing the loop is enough and no second
        // request is made.
        QVERIFY(browser.stopWiat());
        QVERIFY(!browser.isStarted());
    }
};
AXW_TEST_CLASS(TestDeviceNetworkBrowser)

#include "tst_devicenetworkbrowser.moc"
