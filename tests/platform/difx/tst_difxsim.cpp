/*
 * Tests a simulated driver installation API that is scripted by JSON. A scenario gives each
 * function a list of steps with a result, output values and log events; the calls then consume
 * these steps and are written to a trace. The simulator state and the log collected here are
 * global, so init() clears both before each test.
 */
#include "platform/difx/difxsim.h"
#include "tests/common/axwtest.h"

#include <cstring>
#include <vector>

namespace {
struct Logged
{
    int event;
    DWORD error;
    QByteArray text;
    void *context;
};
std::vector<Logged> logged;

// Copies the text into a QByteArray, so the entry does not depend on the simulator's buffer after
// the callback returns.
void CALLBACK recordEvent(DIFXAPI_LOG event, DWORD error, const CHAR *text, PVOID context)
{
    logged.push_back({int(event), error, QByteArray(text), context});
}
} // namespace

class TestDifxSim : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        DifxSim::reset();
        logged.clear();
    }

    // The second column is a part of the error text that must name the faulty key or function. The
    // first row expects no particular part, just some message.
    void badScenarioKeepsThePrevious_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("not JSON") << QByteArray("{") << QString();
        QTest::newRow("unknown function") << QByteArray(R"({"DriverPackageRepairA": {}})") << "DriverPackageRepairA";
        QTest::newRow("unknown key") << QByteArray(R"({"DriverPackageInstallA": {"reslt": 5}})") << "reslt";
        // 0x100000000 is 2^32, one more than the largest DWORD.
        QTest::newRow("result beyond 32 bits")
            << QByteArray(R"({"DriverPackageInstallA": {"result": "0x100000000"}})") << "result";
        QTest::newRow("negative result") << QByteArray(R"({"DriverPackageInstallA": {"result": -1}})") << "result";
        QTest::newRow("log event without type")
            << QByteArray(R"({"DriverPackageInstallA": {"log": [{"error": 5}]}})") << "event";
        QTest::newRow("step not an object") << QByteArray(R"({"CM_Locate_DevNodeA": [3]})") << "CM_Locate_DevNodeA";
    }

    void badScenarioKeepsThePrevious()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        // The value 7 marks this scenario: getting it after the failed load shows that the bad one
        // replaced nothing.
        QVERIFY(DifxSim::loadScenario(R"({"DriverPackageInstallA": {"result": 7}})"));
        QString message;
        QVERIFY(!DifxSim::loadScenario(json, &message));
        QVERIFY2(!message.isEmpty() && message.contains(error), qPrintable(message));
        // Starts as TRUE so that FALSE afterwards proves the call wrote the flag.
        BOOL reboot = TRUE;
        QCOMPARE(DriverPackageInstallA("a.inf", 0, nullptr, &reboot), DWORD(7));
        QCOMPARE(reboot, FALSE);
    }

    // Steps follow the calls, the last one repeats; events reach the callback with its context, in order.
    void stepsAndEvents()
    {
        // The first step has no needReboot and yields FALSE; the second has no result and yields
        // 0.
        QVERIFY(DifxSim::loadScenario(R"({"DriverPackageUninstallA": [
            {"result": "0xE0000302", "log": [{"event": 3, "error": 5, "text": "first"}]},
            {"needReboot": true, "log": [{"event": 1, "text": "second"}, {"event": 0, "text": "third"}]}]})"));
        int context = 0;
        DIFXAPISetLogCallbackA(recordEvent, &context);
        BOOL reboot = FALSE;
        QCOMPARE(DriverPackageUninstallA("a.inf", 0x26, nullptr, &reboot), DWORD(0xE0000302));
        QCOMPARE(reboot, FALSE);
        QCOMPARE(DriverPackageUninstallA("a.inf", 0x26, nullptr, &reboot), DWORD(0));
        QCOMPARE(reboot, TRUE);
        QCOMPARE(DriverPackageUninstallA("a.inf", 0x26, nullptr, &reboot), DWORD(0));
        DIFXAPISetLogCallbackA(nullptr, nullptr);
        // The callback has been removed, so this call repeats the last step but logs nothing.
        QCOMPARE(DriverPackageUninstallA("a.inf", 0x26, nullptr, &reboot), DWORD(0));

        // One event from the first call and two from each of the next two make 5.
        QCOMPARE(int(logged.size()), 5);
        QCOMPARE(logged[0].text, QByteArray("first"));
        QCOMPARE(logged[0].error, DWORD(5));
        QCOMPARE(logged[0].event, 3);
        QCOMPARE(logged[4].text, QByteArray("third"));
        for (const Logged &l : logged)
            QCOMPARE(l.context, static_cast<void *>(&context));
        // Two callback changes and four uninstall calls; setting the callback is traced too.
        QCOMPARE(DifxSim::trace().size(), 6);
        QCOMPARE(DifxSim::trace().at(0), QStringLiteral("DIFXAPISetLogCallbackA callback=set context=set"));
    }

    // Without a scripted result the path query sizes, refuses a short buffer and fills a long enough one.
    void packagePath()
    {
        const QByteArray path = DifxSim::defaultPackagePath();
        // One more than the path length, for the terminating zero.
        const DWORD need = DWORD(path.size() + 1);
        DWORD chars = 0;
        QCOMPARE(DriverPackageGetPathA("a.inf", nullptr, &chars), DWORD(ERROR_INSUFFICIENT_BUFFER));
        QCOMPARE(chars, need);
        // Filled with 'x' and no zero, so reading it as a string gives exactly the path only if
        // the call wrote the terminator.
        std::vector<char> buffer(need + 8, 'x');
        // One character too few: the call must refuse and report the needed size again.
        chars = need - 1;
        QCOMPARE(DriverPackageGetPathA("a.inf", buffer.data(), &chars), DWORD(ERROR_INSUFFICIENT_BUFFER));
        QCOMPARE(chars, need);
        chars = need + 8;
        QCOMPARE(DriverPackageGetPathA("a.inf", buffer.data(), &chars), DWORD(ERROR_SUCCESS));
        QCOMPARE(QByteArray(buffer.data()), path);
        // The trace shows the size as passed in, not the one returned, and calls the pre-filled
        // buffer dirty.
        QCOMPARE(DifxSim::trace().last(),
                 QStringLiteral("DriverPackageGetPathA inf=a.inf buffer=dirty chars=%1 -> 0x0").arg(need + 8));

        DEVINST node = 77;
        QVERIFY(DifxSim::loadScenario(R"({"CM_Locate_DevNodeA": [{"devNode": 42}, {"result": 13}]})"));
        QCOMPARE(CM_Locate_DevNodeA(&node, nullptr, 0), DWORD(CR_SUCCESS));
        QCOMPARE(node, DEVINST(42));
        // Result 13 is CR_NO_SUCH_DEVNODE. A failed lookup sets the node to 0 and does not leave
        // the earlier 42 in place.
        QCOMPARE(CM_Locate_DevNodeA(&node, nullptr, 0), DWORD(CR_NO_SUCH_DEVNODE));
        QCOMPARE(node, DEVINST(0));
    }
};
AXW_TEST_CLASS(TestDifxSim)

#include "tst_difxsim.moc"
