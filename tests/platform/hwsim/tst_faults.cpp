/*
 * Queues faults with HwSim::injectFault() and checks what the simulated MBX and MBX310 calls then
 * return, log and leave behind. A test fills a HwSim::Fault, injects it, runs the usual open,
 * configure, start and receive sequence and compares codes, texts, word counts and clock readings.
 * Qt Test runs init() before each test function and each data row, so each begins with freshRig().
 * Elapsed times are compared exactly on the simulated clock; the two tests with a second thread
 * switch to real time first.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <atomic>
#include <thread>

using namespace HwSimTest;

namespace {

// Leaves kind, nth, repeat and target at the defaults of HwSim::Fault; the tests rely on these
// meaning a plain error, once, on the first matching call.
HwSim::Fault errorFault(const char *call, int code, const QString &text = QString())
{
    HwSim::Fault f;
    f.call = QString::fromLatin1(call);
    f.code = code;
    f.text = text;
    return f;
}

// An open, configured and started MBX310 of slot 1.
void startModule(MBX310_HANDLE *h, double freq = 10000)
{
    // The order is fixed: MBX310_Start() refuses a module without a channel table. With one table
    // entry, freq is also the number of words per second.
    QCOMPARE(openMbx310(h), 0);
    QCOMPARE(configureMbx310(h, {MBX310_CreateLChannel(0, 1, 0)}, freq), 0);
    QCOMPARE(MBX310_Start(h), 0);
}

} // namespace

class TestHwSimFaults : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshRig(); }

    // An injected error comes back from the named call with its text in Windows-1251.
    void injectedErrorCarriesText_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("open") << QStringLiteral("MBX310_Open");
        QTest::newRow("receive") << QStringLiteral("MBX310_Recv");
        QTest::newRow("process") << QStringLiteral("MBX310_ProcessData");
        QTest::newRow("server open") << QStringLiteral("MBX_OpenSvcControl");
    }
    // Goes from open to processing only while code shows success: 0 after the open, 4 words after
    // the receive. The named call is therefore the last one to write code; in the "process" row
    // the 4 is overwritten with -77.
    void injectedErrorCarriesText()
    {
        QFETCH(QString, call);
        const QString text = QString::fromUtf8("Сбой модуля: ошибка №5");
        // The toLatin1() temporary lives to the end of this statement, and errorFault() has copied
        // the name into a QString by then.
        HwSim::injectFault(errorFault(call.toLatin1().constData(), -77, text));
        int code = 0;
        MBX310_HANDLE h;
        if (call == QLatin1String("MBX_OpenSvcControl")) {
            MBX_CHANNEL ch;
            MBX_Init(&ch);
            code = MBX_OpenSvcControl(&ch, kLocal, kPort);
        } else {
            code = openMbx310(&h);
            if (code == 0) {
                QCOMPARE(configureMbx310(&h, {0}, 1000), 0);
                QCOMPARE(MBX310_Start(&h), 0);
                uint32_t words[4];
                code = MBX310_Recv(&h, words, nullptr, 4, 1000);
                if (code == 4) {
                    double v[4];
                    int count = 4;
                    code = MBX310_ProcessData(&h, words, v, &count, 1, 1);
                }
                // Closed before the final comparisons, which leave the test when they fail.
                MBX310_Close(&h);
            }
        }
        QCOMPARE(code, -77);
        // The raw bytes are decoded by hand here, then errorText() has to give the same. The
        // MBX310 function also knows the text of a code that an MBX_ call returned.
        QCOMPARE(QTextCodec::codecForName("Windows-1251")->toUnicode(MBX310_GetErrorString(code)), text);
        QCOMPARE(errorText(code), text);
        QCOMPARE(HwSim::callLogLines(call).last().right(6), QStringLiteral("-> -77"));
    }

    // An injected "error" of code 0 is a success: the call fills its outputs as usual.
    void injectedCodeZeroRunsTheCall_data()
    {
        QTest::addColumn<QString>("call");
        for (const char *c : {"MBX310_GetConfig", "MBX310_SetADC", "MBX310_Start", "MBX_GetCratesEx",
                              "MBX_GetCrateStatistic", "MBX_Config", "MBX_IsOpened"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    // Each row runs the whole sequence, whichever call it names. Serial, crate counts and the
    // configured flag are checked besides the codes, since a call that returned 0 early without
    // doing its work would pass on codes alone.
    void injectedCodeZeroRunsTheCall()
    {
        QFETCH(QString, call);
        HwSim::Fault f = errorFault(call.toLatin1().constData(), 0);
        f.repeat = true;
        HwSim::injectFault(f);
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        QCOMPARE(QByteArray(h.serial), QByteArray("310-0001"));
        QCOMPARE(configureMbx310(&h, {0}, 1000), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        uint32_t words[4];
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 4, 1000), 4);
        MBX310_Close(&h);

        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, kPort), 0);
        // Start at -1 so that a call which leaves them untouched cannot match the expected 3.
        int found = -1, returned = -1;
        char serials[8][MBX_SERIAL_SIZE];
        MBX_CRATE_INFO infos[8];
        QCOMPARE(MBX_GetCratesEx(&ch, 8, 0, &found, &returned, serials, infos), 0);
        QCOMPARE(found, 3);
        QCOMPARE(returned, 3);
        MBX_CRATE_STAT stat;
        QCOMPARE(MBX_GetCrateStatistic(&ch, MBX_IFACE_ANY, cp1251(QStringLiteral("CN16-0001")).constData(), &stat,
                                        int(sizeof stat)),
                 0);
        QCOMPARE(MBX_IsOpened(&ch), 0);
        MBX_Close(&ch);

        MBX_Init(&ch);
        QCOMPARE(MBX_OpenCrate(&ch, kLocal, kPort, MBX_IFACE_ANY, cp1251(QStringLiteral("CN16-0001")).constData()), 0);
        MBX_CRATE_CONFIG cfg = {};
        QCOMPARE(MBX_Config(&ch, &cfg), 0);
        // Read from the simulator itself: MBX_Config has to have reached the crate, not just
        // returned 0.
        QVERIFY(HwSim::crateSyncState(QStringLiteral("CN16-0001")).configured);
        MBX_Close(&ch);
    }

    // The count for nth starts anew with each injection, whatever calls came before. With nth = 2
    // a single fault gives 0, error, 0; with repeat it gives 0 and then errors until the fault is
    // removed.
    void onceOrFromNthOn()
    {
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        HwSim::Fault f = errorFault("MBX310_GetConfig", MBX_ERR_FAILED);
        f.nth = 2;
        const int once = HwSim::injectFault(f);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        QCOMPARE(MBX310_GetConfig(&h), MBX_ERR_FAILED);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        HwSim::removeFault(once); // already spent: nothing happens

        f.repeat = true;
        const int always = HwSim::injectFault(f);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(MBX310_GetConfig(&h), MBX_ERR_FAILED);
        HwSim::removeFault(always);
        QCOMPARE(MBX310_GetConfig(&h), 0);

        // A target limits the fault to one module; a crate target takes all of its modules.
        f = errorFault("MBX310_Open", MBX_ERR_NO_MODULE);
        // h keeps slot 1 of this crate open throughout, so the target cases use slot 2 and the
        // other crate.
        f.target = QStringLiteral("CN16-0001/2");
        f.repeat = true;
        HwSim::injectFault(f);
        MBX310_HANDLE other;
        QCOMPARE(openMbx310(&other, QString::fromUtf8("КН2-0002"), 1), 0);
        MBX310_Close(&other);
        QCOMPARE(openMbx310(&other, QStringLiteral("CN16-0001"), 2), MBX_ERR_NO_MODULE);
        // The slot 2 fault repeats, so it has to go before the crate target is tried, or the last
        // open of slot 2 would still fail.
        HwSim::clearFaults();
        f.target = QString::fromUtf8("КН2-0002");
        HwSim::injectFault(f);
        QCOMPARE(openMbx310(&other, QString::fromUtf8("КН2-0002"), 1), MBX_ERR_NO_MODULE);
        QCOMPARE(openMbx310(&other, QStringLiteral("CN16-0001"), 2), 0);
        MBX310_Close(&other);
        MBX310_Close(&h);
    }

    void timeoutsAndPartialTransfers()
    {
        MBX310_HANDLE h;
        startModule(&h);
        HwSim::Fault f;
        f.call = QStringLiteral("MBX310_Recv");
        f.kind = HwSim::FaultKind::Timeout;
        HwSim::injectFault(f);
        uint32_t words[100];
        qint64 before = HwSim::nowNs();
        // A timed-out receive is no error code but 0 words, with the whole time-out spent: 700 ms
        // are 700,000,000 ns.
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 100, 700), 0);
        QCOMPARE(HwSim::nowNs() - before, qint64(700000000));

        f.kind = HwSim::FaultKind::Partial;
        f.words = 10;
        HwSim::injectFault(f);
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 100, 1000), 10);
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 100, 1000), 100);
        f.call = QStringLiteral("MBX_Send");
        HwSim::injectFault(f);
        QCOMPARE(MBX_Send(&h.channel, words, 100, 1000), 10);
        QCOMPARE(MBX_Send(&h.channel, words, 100, 1000), 100);
        // The partial send passes on 10 of its 100 words and the rest are not sent later: 10 + 100
        // = 110, with the second send complete from index 10.
        const QVector<quint32> sent = HwSim::sentWords(QStringLiteral("CN16-0001"), 1);
        QCOMPARE(sent.size(), 110);
        QCOMPARE(sent.mid(10), QVector<quint32>(words, words + 100));

        f.call = QStringLiteral("MBX_OpenCrate");
        f.kind = HwSim::FaultKind::Timeout;
        // This open takes no time-out argument, so the fault supplies the duration: 3000 ms are
        // 3,000,000,000 ns, beyond a 32-bit int.
        f.delayMs = 3000;
        HwSim::injectFault(f);
        MBX_CHANNEL crate;
        MBX_Init(&crate);
        before = HwSim::nowNs();
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "CN16-0001"), MBX_ERR_TIMEOUT);
        QCOMPARE(HwSim::nowNs() - before, qint64(3000000000));
        QCOMPARE(errorText(MBX_ERR_TIMEOUT), QString::fromUtf8("Превышено время ожидания ответа"));
        MBX310_Close(&h);
    }

    // The fault hits only the third receive, yet the fourth fails too: the loss stays with the
    // handle's connection after the fault is spent. The module stops as well, and only closing and
    // opening again brings words back.
    void injectedLossEndsReceiveAndReopenWorks()
    {
        MBX310_HANDLE h;
        startModule(&h);
        HwSim::Fault f;
        f.call = QStringLiteral("MBX310_Recv");
        f.kind = HwSim::FaultKind::ConnectionLost;
        f.nth = 3;
        HwSim::injectFault(f);
        uint32_t words[64];
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 64, 1000), 64);
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 64, 1000), 64);
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 64, 1000), MBX_ERR_CONN_LOST);
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 64, 1000), MBX_ERR_CONN_LOST);
        QCOMPARE(MBX310_IsOpened(&h), MBX_ERR_CONN_LOST);
        QVERIFY(!HwSim::moduleRunning(QStringLiteral("CN16-0001"), 1));
        QCOMPARE(MBX310_Close(&h), 0);
        startModule(&h);
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 64, 1000), 64);
        MBX310_Close(&h);
    }

    // In real time a receive blocks until its words are there; losing the server's connections
    // ends it at once with the lost-connection code, and the module can be opened again.
    void lossDuringBlockedReceive()
    {
        // Real time makes the receiver thread truly wait while this thread cuts the connection.
        HwSim::setClock(HwSim::Clock::RealTime);
        MBX310_HANDLE h;
        startModule(&h, 10); // ten words a second: the receive below would wait 100 s
        std::atomic<int> result{1};
        std::thread receiver([&] {
            static uint32_t words[1000];
            // At 10 words a second the 30 s time-out would come first, with about 300 words; an
            // error code can thus only come from the loss.
            result = MBX310_Recv(&h, words, nullptr, 1000, 30000);
        });
        // Cutting the connection before the receive is waiting would test a call on a dead
        // connection, not one that is blocked.
        QTRY_COMPARE_WITH_TIMEOUT(HwSim::waitingReceives(), 1, 30000);
        QCOMPARE(HwSim::loseConnections(QStringLiteral("127.0.0.1:11111")), 1);
        receiver.join();
        QCOMPARE(HwSim::waitingReceives(), 0);
        QCOMPARE(result.load(), MBX_ERR_CONN_LOST);
        QCOMPARE(errorText(result), QString::fromUtf8("Соединение с сервером потеряно"));
        QCOMPARE(MBX310_IsOpened(&h), MBX_ERR_CONN_LOST);
        QCOMPARE(MBX310_Close(&h), 0);

        startModule(&h, 100000);
        uint32_t words[1000];
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 1000, 30000), 1000);
        MBX310_Close(&h);
    }

    // The receiver thread reads while another thread drives the crate's marks and reads the log.
    void receiveWhileConfiguring()
    {
        HwSim::setClock(HwSim::Clock::RealTime);
        MBX_CHANNEL crate;
        MBX_Init(&crate);
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "CN16-0001"), 0);
        MBX310_HANDLE h;
        startModule(&h, 100000);
        std::atomic<bool> done{false};
        // Only the receiver thread touches these two until join(), so they need no lock; done is
        // shared while both run and is atomic.
        QVector<int> results;
        QVector<uint32_t> starts;
        std::thread receiver([&] {
            uint32_t words[2000], time[2000];
            // 20 reads of 2000 words at 100 kHz make 40,000 words, about 0.4 s of overlap with the
            // loop below.
            for (int i = 0; i < 20; ++i) {
                const int n = MBX310_Recv(&h, words, time, 2000, 30000);
                results << n;
                for (int j = 0; j < n; ++j)
                    starts << MBX_TIME_START(time[j]);
            }
            done = true;
        });
        const MBX_CRATE_CONFIG cfg = {{0, 0, 0, 0}, {MBX_DOUT_START_MARKS, MBX_DOUT_CONST1}, 1};
        int marks = 0;
        while (!done) {
            QCOMPARE(MBX_Config(&crate, &cfg), 0);
            QCOMPARE(MBX_MakeStartMark(&crate, MBX_MARK_INTERNAL), 0);
            ++marks;
            // Called only to read the log while the receiver's calls add to it; the result is
            // dropped.
            HwSim::callLog();
            QTest::qSleep(2);
        }
        receiver.join();
        QCOMPARE(results, QVector<int>(20, 2000));
        // All reads went into one list, so this also covers the step from one read to the next.
        QVERIFY(std::is_sorted(starts.begin(), starts.end()));
        // Not an equality: marks made after the last word was converted are counted in marks but
        // not in that word.
        QVERIFY(int(starts.last()) <= marks);
        MBX310_Close(&h);
        MBX_Close(&crate);
    }
};
AXW_TEST_CLASS(TestHwSimFaults)

#include "tst_faults.moc"
