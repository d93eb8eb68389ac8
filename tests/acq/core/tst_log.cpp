/*
 * Checks the shared log: the thread it belongs to, its table of levels, the contents of its
 * messages, and delivery while listeners come and go or several threads report at once. Messages
 * are caught by a collector connected to the log's message signal; its list is guarded by a mutex
 * because a direct connection calls it in the reporting thread. Devices are numbers in the form of
 * pointers, which the test resolvers turn back into names. The resolver is shared by the whole
 * log, so a test that sets one affects later tests until it is cleared.
 */
#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "tests/common/axwtest.h"

#include <QMutex>
#include <QThread>

#include <atomic>
#include <iterator>
#include <memory>
#include <vector>

namespace {
// Collects the log's messages; safe to call from any thread.
class LogCollector : public QObject
{
    Q_OBJECT
public:
    QList<QSharedPointer<Acq::LogMessage>> messages() const
    {
        // The list is copied under the lock, so the caller can walk through it without holding the
        // mutex while other threads still append.
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    int count() const { return messages().size(); }

public slots:
    void collect(QSharedPointer<Acq::LogMessage> msg)
    {
        QMutexLocker lock(&m_mutex);
        m_messages.append(msg);
    }

private:
    mutable QMutex m_mutex;
    QList<QSharedPointer<Acq::LogMessage>> m_messages;
};

// For n = 7 the address is 112, which testDeviceName divides by 16 again to give "Dev7". The two
// factors must stay equal.
Acq::Device *fakeDevice(quintptr n)
{
    // Only compared by address, never dereferenced.
    return reinterpret_cast<Acq::Device *>(n * 16);
}

QString testDeviceName(const Acq::Device *dev)
{
    return QStringLiteral("Dev%1").arg(reinterpret_cast<quintptr>(dev) / 16);
}

// Counts the name lookups, so that a test can tell whether a report went as far as building its
// text.
std::atomic<int> countedNames{0};
QString countingDeviceName(const Acq::Device *dev)
{
    ++countedNames;
    return testDeviceName(dev);
}
} // namespace

class TestLog : public QObject
{
    Q_OBJECT
private slots:
    // The log is first used in a device thread that then ends: it must still belong to the main thread, so that
    // queued calls of its slots are delivered.
    void initTestCase()
    {
        Acq::Log *log = nullptr;
        std::unique_ptr<QThread> first(QThread::create([&log] { log = Acq::Log::instance(); }));
        first->start();
        // Waiting for the thread's end also makes sure that log has been set before it is read
        // below.
        QVERIFY(first->wait(30000));
        QCOMPARE(log->thread(), QCoreApplication::instance()->thread());
        LogCollector collector;
        connect(log, &Acq::Log::message, &collector, &LogCollector::collect);
        QVERIFY(QMetaObject::invokeMethod(log, "info", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("late"))));
        // The macro keeps the event loop running while it waits; without that the queued call
        // would not be delivered.
        QTRY_VERIFY_WITH_TIMEOUT(collector.count() == 1, 60000);
    }

    // QtTest calls this after each test function, also after one that stopped at a failed check,
    // so no resolver is left for the next test.
    void cleanup() { Acq::Log::setDeviceNameResolver(nullptr); }

    void levels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("expectedNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::newRow("1") << 1 << 1 << "Critical Errors" << QColor(Qt::darkRed);
        QTest::newRow("2") << 2 << 2 << "Errors" << QColor(Qt::red);
        QTest::newRow("3") << 3 << 3 << "Warnings" << QColor(Qt::darkYellow);
        QTest::newRow("4") << 4 << 4 << "Info" << QColor(Qt::darkGreen);
        QTest::newRow("5") << 5 << 5 << "Details" << QColor(Qt::black);
        QTest::newRow("6") << 6 << 6 << "Debug 1" << QColor(Qt::gray);
        QTest::newRow("7") << 7 << 7 << "Debug 2" << QColor(Qt::gray);
        QTest::newRow("8") << 8 << 8 << "Debug 3" << QColor(Qt::gray);
        QTest::newRow("0") << 0 << 0 << "" << QColor();
        // Numbers outside 1 to 8 give the level with number 0, an empty name and an invalid
        // colour.
        QTest::newRow("9") << 9 << 0 << "" << QColor();
        QTest::newRow("-1") << -1 << 0 << "" << QColor();
    }
    void levels()
    {
        QFETCH(int, number);
        QFETCH(int, expectedNumber);
        QFETCH(QString, name);
        QFETCH(QColor, color);
        const Acq::LogLevel lvl = Acq::Log::instance()->level(Acq::LogLevel::Number(number));
        QCOMPARE(int(lvl.number), expectedNumber);
        QCOMPARE(lvl.name, name);
        // Validity is compared for every row; the colour itself matters only where one is
        // expected.
        QCOMPARE(lvl.color.isValid(), color.isValid());
        if (color.isValid())
            QCOMPARE(lvl.color, color);
    }

    void reportForms()
    {
        Acq::Log *log = Acq::Log::instance();
        LogCollector collector;
        connect(log, &Acq::Log::message, &collector, &LogCollector::collect);
        Acq::Log::setDeviceNameResolver(&testDeviceName);

        const AcqError err = Acq::StdErrors::invalidConfigType();
        // The two times enclose all the reports, so each message's own time must lie between them.
        const QDateTime before = QDateTime::currentDateTime();
        log->info(QStringLiteral("opened"), fakeDevice(7));
        log->info(QStringLiteral("alone"));
        // 9 is no known level: the message still arrives, but with level 0 and no level name.
        log->report(Acq::LogLevel::Number(9), QStringLiteral("odd level"));
        log->error(QStringLiteral("failed"), err, fakeDevice(3));
        log->warning(QStringLiteral("careful"));
        log->detail(QStringLiteral("step"), fakeDevice(1));
        log->report(Acq::LogLevel::Debug2, QStringLiteral("dbg"), fakeDevice(2), err);
        Acq::Log::setDeviceNameResolver(nullptr);
        // With a device but no resolver the name is empty and the separator stays, which gives ":
        // nameless".
        log->report(Acq::LogLevel::Detail, QStringLiteral("nameless"), fakeDevice(4));
        const QDateTime after = QDateTime::currentDateTime();

        struct Expected
        {
            int level;
            const char *levelName;
            const char *text;
            bool withError;
        };
        // The rows stand in the order of the reports above; a report added there needs its row at
        // the same place.
        const Expected expected[] = {
            {4, "Info", "Dev7: opened", false}, {4, "Info", "alone", false},
            {0, "", "odd level", false},        {2, "Errors", "Dev3: failed", true},
            {3, "Warnings", "careful", false},  {5, "Details", "Dev1: step", false},
            {7, "Debug 2", "Dev2: dbg", true},  {5, "Details", ": nameless", false},
        };
        const auto msgs = collector.messages();
        // A failed comparison leaves the test, so the loop never reads past the end of expected.
        QCOMPARE(msgs.size(), int(std::size(expected)));
        for (int i = 0; i < msgs.size(); ++i) {
            const Acq::LogMessage &m = *msgs.at(i);
            QCOMPARE(int(m.level().number), expected[i].level);
            QCOMPARE(m.level().name, QString::fromLatin1(expected[i].levelName));
            QCOMPARE(m.text(), QString::fromLatin1(expected[i].text));
            if (expected[i].withError) {
                QCOMPARE(m.error().code(), err.code());
                QCOMPARE(m.error().text(), err.text());
            } else {
                QVERIFY(m.error().isSuccess());
            }
            QVERIFY(m.time() >= before && m.time() <= after);
        }
        QCOMPARE(msgs.at(0)->level().color, QColor(Qt::darkGreen));
        QVERIFY(!msgs.at(2)->level().color.isValid());
        // The unknown level left the table as it was.
        QCOMPARE(log->levelNumbers().size(), 8);
        QCOMPARE(int(log->level(Acq::LogLevel::Number(9)).number), 0);
    }

    // Reports made while no one listens are dropped cheaply; a receiver connected later gets every later
    // report, also after earlier receivers went away.
    void listenerComesAndGoes()
    {
        Acq::Log *log = Acq::Log::instance();
        // Without a listener no message is built: not even the device's name is looked up.
        Acq::Log::setDeviceNameResolver(&countingDeviceName);
        countedNames = 0;
        log->info(QStringLiteral("unheard"), fakeDevice(1));
        QCOMPARE(countedNames.load(), 0);

        auto first = std::make_unique<LogCollector>();
        connect(log, &Acq::Log::message, first.get(), &LogCollector::collect);
        log->info(QStringLiteral("a"), fakeDevice(1));
        QCOMPARE(first->count(), 1);
        QCOMPARE(first->messages().at(0)->text(), QStringLiteral("Dev1: a"));
        // One report to one listener looks the name up once.
        QCOMPARE(countedNames.load(), 1);

        // Destroying the receiver ends its connection, so the log has no listener again and the
        // count below stays at 1.
        first.reset();
        log->info(QStringLiteral("unheard again"), fakeDevice(1));
        QCOMPARE(countedNames.load(), 1);
        Acq::Log::setDeviceNameResolver(nullptr);

        LogCollector second;
        const auto conn = connect(log, &Acq::Log::message, &second, &LogCollector::collect);
        log->info(QStringLiteral("b"));
        // Here the connection is cut while the receiver lives on; only the reports "b" and "c",
        // made while connected, may reach it.
        disconnect(conn);
        log->info(QStringLiteral("unheard once more"));
        connect(log, &Acq::Log::message, &second, &LogCollector::collect);
        log->info(QStringLiteral("c"));

        const auto msgs = second.messages();
        QCOMPARE(msgs.size(), 2);
        QCOMPARE(msgs.at(0)->text(), QStringLiteral("b"));
        QCOMPARE(msgs.at(1)->text(), QStringLiteral("c"));
    }

    void threadsKeepTheirOrder_data()
    {
        QTest::addColumn<int>("connection");
        // A direct connection runs collect in the reporting thread, a queued one in the
        // collector's thread through its event loop.
        QTest::newRow("direct") << int(Qt::DirectConnection);
        QTest::newRow("queued") << int(Qt::QueuedConnection);
    }
    void threadsKeepTheirOrder()
    {
        QFETCH(int, connection);
        const int threadCount = 4;
        const int perThread = 2000;
        Acq::Log *log = Acq::Log::instance();
        LogCollector collector;
        connect(log, &Acq::Log::message, &collector, &LogCollector::collect, Qt::ConnectionType(connection));
        // Set before the threads start, so that each message carries its thread's number in the
        // device name.
        Acq::Log::setDeviceNameResolver(&testDeviceName);

        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < threadCount; ++t) {
            // t is captured by value because the loop changes it while threads are being made; log
            // is a pointer to the shared object.
            threads.emplace_back(QThread::create([log, t]() {
                for (int i = 0; i < perThread; ++i)
                    log->report(Acq::LogLevel::Detail, QString::number(i), fakeDevice(quintptr(t) + 1));
            }));
        }
        for (auto &th : threads)
            th->start();
        // In the queued case this wait blocks the event loop, so the messages pile up and are
        // delivered only while the next check waits for all 4 * 2000 = 8000.
        for (auto &th : threads)
            QVERIFY(th->wait(60000));
        QTRY_VERIFY_WITH_TIMEOUT(collector.count() == threadCount * perThread, 60000);

        // Messages of different threads may mix freely, but those of one thread must keep their
        // order: next[t] is the number that thread t must show next.
        QVector<int> next(threadCount, 0);
        for (const auto &msg : collector.messages()) {
            const QStringList parts = msg->text().split(QStringLiteral(": "));
            QCOMPARE(parts.size(), 2);
            // "Dev3: 17" gives t = 2, as mid(3) drops "Dev" and the threads use device numbers
            // from 1; its 17 must then equal next[2].
            const int t = parts.at(0).mid(3).toInt() - 1;
            QVERIFY(t >= 0 && t < threadCount);
            QCOMPARE(parts.at(1).toInt(), next[t]);
            ++next[t];
        }
        // Together with the order check, this proves that no message of a thread was lost or
        // doubled.
        for (int t = 0; t < threadCount; ++t)
            QCOMPARE(next[t], perThread);
    }
};

AXW_TEST_CLASS(TestLog)
#include "tst_log.moc"
