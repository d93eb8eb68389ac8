/*
 * Tests how the simulated hardware takes a rig description, from JSON text or from a file, and
 * what clients then see through the MBX, U780 and Z780 calls. Each test starts from a fresh rig,
 * and some load another in its place before opening channels, crates or devices to look at the
 * result. The rig is shared by the whole process, so a load also reaches channels that are already
 * open. A refused description has to leave the earlier rig in force.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include "platform/hwsim/z780/hwsimz780rig.h"
#include "platform/hwsim/z780/u780api.h"

#include <QElapsedTimer>
#include <QFile>

using namespace HwSimTest;

namespace {

// Counts the crates of the local server. The query passes no room for results and null buffers,
// since just the total is wanted. A failed open gives -1, and so does a query that leaves the
// total unset, so neither can pass for a real count.
int crateCount()
{
    MBX_CHANNEL ch;
    MBX_Init(&ch);
    if (MBX_OpenSvcControl(&ch, kLocal, kPort) != 0)
        return -1;
    int found = -1, returned = -1;
    MBX_GetCratesEx(&ch, 0, 0, &found, &returned, nullptr, nullptr);
    MBX_Close(&ch);
    return found;
}

} // namespace

class TestHwSimRig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no case sees
    // the rig that another one loaded.
    void init() { freshRig(); }

    void badRigKeepsPrevious_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Wraps crate text in a server, so that a row shows just the part that must be refused.
        // Two objects with a comma between them, as in "crate twice", become two entries of the
        // array.
        const auto rig = [](const char *crate) {
            return QByteArray(R"({"servers":[{"address":"127.0.0.1","crates":[)") + crate + "]}]}";
        };
        QTest::newRow("not json") << QByteArray("{servers");
        QTest::newRow("bad address") << QByteArray(R"({"servers":[{"address":"300.1.1.1"}]})");
        QTest::newRow("bad version") << QByteArray(R"({"servers":[{"version":"2.1"}]})");
        QTest::newRow("same server twice") << QByteArray(R"({"servers":[{"port":5},{"port":5}]})");
        QTest::newRow("serial of 16 bytes") << rig(R"({"serial":"ABCDEFGHIJKLMNOP"})");
        // Counted in Windows-1251, with one byte per character, this is 5 + 1 + 6 + 1 + 3 = 16
        // bytes, one more than the serial that fifteenByteCyrillicSerialLoads expects to load.
        QTest::newRow("cyrillic serial of 16 bytes") << rig(u8R"({"serial":"КРЕЙТ-ПЕРВЫЙ-012"})");
        // Windows-1251 has the euro sign but not the last character. The text has just 10
        // characters, so its length cannot be the reason for the refusal.
        QTest::newRow("serial outside 1251") << rig(u8R"({"serial":"CRATE-€€-中"})");
        QTest::newRow("slot beyond the crate")
            << rig(R"({"serial":"A","type":31,"modules":[{"slot":3,"type":"MBX310"}]})");
        QTest::newRow("slot twice") << rig(
            R"({"serial":"A","modules":[{"slot":1,"type":"MBX310"},{"slot":1,"type":"MBX340"}]})");
        QTest::newRow("unknown module type") << rig(R"({"serial":"A","modules":[{"slot":1,"type":"MBX999"}]})");
        QTest::newRow("bad signal") << rig(
            R"({"serial":"A","modules":[{"slot":1,"type":"MBX310","channels":[{"channel":0,"type":"square"}]}]})");
        QTest::newRow("channel 32") << rig(
            R"({"serial":"A","modules":[{"slot":1,"type":"MBX310","channels":[{"channel":32}]}]})");
        // 1e30 is a valid JSON number but lies far above the largest 64-bit integer, about 1.8e19.
        QTest::newRow("noise seed 1e30") << rig(
            R"({"serial":"A","modules":[{"slot":1,"type":"MBX310","channels":[{"channel":0,"type":"noise","seed":1e30}]}]})");
        QTest::newRow("crate twice") << rig(R"({"serial":"A"},{"serial":"A"})");
        QTest::newRow("negative crate open delay") << rig(R"({"serial":"A","openDelayMs":-1})");
        QTest::newRow("module open delay not a number")
            << rig(R"({"serial":"A","modules":[{"slot":1,"type":"MBX310","openDelayMs":"slow"}]})");
        QTest::newRow("negative z780 open delay")
            << QByteArray(R"({"z780":[{"model":"U780","serial":"U1","openDelayMs":-5}]})");
    }
    void badRigKeepsPrevious()
    {
        QFETCH(QByteArray, json);
        QString error;
        QVERIFY(!HwSim::loadRigJson(json, &error));
        QVERIFY(!error.isEmpty());
        // The fresh rig has three crates, so any other count would mean that the refused text had
        // replaced or changed it.
        QCOMPARE(crateCount(), 3);
    }

    void fifteenByteCyrillicSerialLoads()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(
                     u8R"({"servers":[{"crates":[{"serial":"КРЕЙТ-ПЕРВЫЙ-01","modules":[{"slot":16,"id":30000}]}]}]})",
                     &error),
                 qPrintable(error));
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, kPort), 0);
        char serials[1][MBX_SERIAL_SIZE];
        MBX_CRATE_INFO info;
        int found = 0, returned = 0;
        QCOMPARE(MBX_GetCratesEx(&ch, 1, 0, &found, &returned, serials, &info), 0);
        QCOMPARE(QTextCodec::codecForName("Windows-1251")->toUnicode(serials[0]), QString::fromUtf8("КРЕЙТ-ПЕРВЫЙ-01"));
        MBX_CRATE_STAT stat;
        // The serial goes back in as the same Windows-1251 bytes that the crate list returned, so
        // both calls must agree on the encoding.
        QCOMPARE(MBX_GetCrateStatistic(&ch, info.ifaceCode, serials[0], &stat, sizeof(stat)), 0);
        QCOMPARE(int(stat.moduleIds[15]), 30000); // an identifier of no known model still shows
        MBX_Close(&ch);
    }

    // A rig file with two servers: each is reached at its own address and port with its own crates.
    void rigFromFile()
    {
        const QString path = AxwTest::tempDir() + QStringLiteral("/rig.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"servers":[{"crates":[{"serial":"FILE-1","type":41}]},
            {"address":"10.0.0.7","port":12000,"crates":[{"serial":"FILE-2"},{"serial":"FILE-3"}]}]})");
        // QFile buffers what is written, so the file is closed before the loader opens it by path.
        file.close();
        QString error;
        QVERIFY2(HwSim::loadRigFile(path, &error), qPrintable(error));
        // The first server gives no address or port, yet it is found at kLocal and kPort: those
        // are the defaults.
        QCOMPARE(crateCount(), 1);
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, 0x0A000007, 11111), MBX_ERR_NO_SERVER);
        QCOMPARE(MBX_OpenSvcControl(&ch, 0x0A000007, 12000), 0);
        int found = -1, returned = -1;
        QCOMPARE(MBX_GetCratesEx(&ch, 0, 0, &found, &returned, nullptr, nullptr), 0);
        QCOMPARE(found, 2);
        MBX_Close(&ch);
    }

    // An open takes its crate's, module's or device's delay on the wall clock, also with the fast clock; from the
    // rig file or set later.
    void openDelays()
    {
        QVERIFY(HwSim::loadRigJson(R"({"servers":[{"crates":[{"serial":"A","openDelayMs":60,
            "modules":[{"slot":1,"type":"MBX310"}]}]}],"z780":[{"model":"U780","serial":"U1"}]})"));
        HwSim::setClock(HwSim::Clock::Fast);
        // The key is the crate's serial, a slash and the slot. Slot 2 is empty and crate B does
        // not exist, so the calls for them below return false.
        QVERIFY(HwSim::setOpenDelay(QStringLiteral("A/1"), 80));
        QVERIFY(HwSim::z780SetOpenDelay(QStringLiteral("U1"), 100));
        QVERIFY(!HwSim::setOpenDelay(QStringLiteral("A/2"), 10));
        QVERIFY(!HwSim::setOpenDelay(QStringLiteral("B"), 10));
        QVERIFY(!HwSim::z780SetOpenDelay(QStringLiteral("U2"), 10));

        QElapsedTimer timer;
        timer.start();
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenCrate(&ch, kLocal, kPort, 0, "A"), 0);
        // Only lower limits are checked, because a busy machine may take any time longer. The
        // timer is restarted before each further open so that the delays do not add up.
        QVERIFY(timer.elapsed() >= 60);
        MBX310_HANDLE module;
        timer.restart();
        QCOMPARE(openMbx310(&module, QStringLiteral("A")), 0);
        QVERIFY(timer.elapsed() >= 80);

        Z780_DEV_RECORD record;
        uint32_t present = 0;
        QCOMPARE(U780_UsbGetDevRecordsList(&record, 1, 0, &present), 1);
        Z780_HANDLE h = Z780_Create(nullptr);
        timer.restart();
        QCOMPARE(Z780_OpenByDevRecord(h, &record), 0);
        QVERIFY(timer.elapsed() >= 100);
        QVERIFY(HwSim::z780IsOpened(QStringLiteral("U1")));
        Z780_Free(h);
        MBX310_Close(&module);
        MBX_Close(&ch);
    }

    void loadingDropsConnections()
    {
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenCrate(&ch, kLocal, kPort, 0, "CN16-0001"), 0);
        QCOMPARE(HwSim::openConnectionCount(), 1);
        HwSim::useDemoRig();
        QCOMPARE(HwSim::openConnectionCount(), 0);
        // The client's channel learns that its connection is gone, but it can still be closed
        // without an error.
        QCOMPARE(MBX_IsOpened(&ch), MBX_ERR_CONN_LOST);
        QCOMPARE(MBX_Close(&ch), 0);
        QVERIFY(!HwSim::loadRigFile(QStringLiteral("/nonexistent/rig.json")));
    }
};
AXW_TEST_CLASS(TestHwSimRig)

#include "tst_rig.moc"
