/*
 * Checks the simulated MBX370 through its C API, against a rig that init reloads before each test
 * function and data row. One test feeds the divider and interval searches awkward frequencies; the
 * other takes a single handle through Open, the channel table, SetADC, Start, Recv and
 * ProcessData. The expected values come from the constants in the rig JSON, the expected times
 * from simulated time.
 */
#include "platform/hwsim/mbx/mbx370api.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <cmath>
#include <limits>

using namespace HwSimTest;

namespace {
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "F2", "modules": [
  { "slot": 1, "type": "MBX370", "serial": "370-A",
    "channels": [ { "channel": 2, "type": "const", "value": -0.3 }, { "channel": 4, "type": "const", "value": 220 } ] } ] } ] } ] })";
} // namespace

// The MBX370 stand-in: searches, table checks and processing.
class TestHwSimMbx370 : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(rig, &error), qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
    }

    void searchesArePositive_data()
    {
        QTest::addColumn<double>("freq");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -10.0;
        QTest::newRow("huge") << 1e12;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("tiny") << 1e-9;
    }
    void searchesArePositive()
    {
        QFETCH(double, freq);
        // Starting at -1 makes an output left unwritten fail the checks; a NaN result fails too,
        // since it compares false with 0.
        double adc = -1, ch = -1;
        QCOMPARE(MBX370_FindFreqDivider(freq, nullptr, &adc), 0);
        QVERIFY(adc > 0 && adc <= 4000);
        QCOMPARE(MBX370_FindInterval(freq, freq, 3, 2, nullptr, &ch), 0);
        QVERIFY(ch > 0 && std::isfinite(ch));
        uint32_t interval = 0;
        // Asking for far more than the ADC rate gives the shortest interval, here the product of
        // the two counts passed: 3 * 2 = 6.
        QCOMPARE(MBX370_FindInterval(1e9, 4000, 3, 2, &interval, &ch), 0);
        QCOMPARE(interval, 6u);
    }

    void tableAndProcessing()
    {
        MBX370_HANDLE h;
        MBX370_Init(&h);
        QCOMPARE(MBX370_Open(&h, kLocal, kPort, "F2", 1), 0);
        // A reversed entry must follow the resistance entry of its channel.
        h.lchTable[0] = MBX370_CreateLChannel(MBX370_LCH_RESISTANCE_REV, 4, 1);
        h.lchCount = 1;
        QCOMPARE(MBX370_SetADC(&h), int(MBX370_ERR_NO_CHANNELS));
        h.lchTable[0] = MBX370_CreateLChannel(MBX370_LCH_VOLTAGE, 2, 2);
        h.lchTable[1] = MBX370_CreateLChannel(MBX370_LCH_RESISTANCE, 4, 1);
        h.lchTable[2] = MBX370_CreateLChannel(MBX370_LCH_RESISTANCE_REV, 4, 1);
        h.lchCount = 3;
        MBX370_FindFreqDivider(1000, &h.divider, nullptr);
        // A 1000 Hz conversion rate over a 100 Hz cycle rate gives 10. Divider and interval must
        // be in the handle before SetADC applies them.
        MBX370_FindInterval(100, 1000, 3, 1, &h.interval, nullptr);
        QCOMPARE(h.interval, 10u);
        QCOMPARE(MBX370_SetADC(&h), 0);
        QCOMPARE(int(h.state.wordsPerFrame), 6);
        QCOMPARE(MBX370_Start(&h), 0);
        QVector<uint32_t> words(60);
        QCOMPARE(MBX370_Recv(&h, words.data(), nullptr, 60, 1000), 60);
        // Ten cycles at 100 Hz.
        QCOMPARE(HwSim::nowNs(), qint64(100000000));
        QVector<double> values(60);
        int count = 60;
        // Ten frames of 6 words become 20 values: a voltage and a resistance per frame, with no
        // value for the reversed entry. count goes in as words and comes back as values, so it is
        // set again before the later calls.
        QCOMPARE(MBX370_ProcessData(&h, words.constData(), values.data(), &count, 1, 3), 0);
        QCOMPARE(count, 20);
        QVERIFY(std::fabs(values[0] + 0.3) < 1e-6);
        QVERIFY(std::fabs(values[1] - 220) < 1e-3);
        count = 5;
        QCOMPARE(MBX370_ProcessData(&h, words.constData(), values.data(), &count, 1, 3), int(MBX_ERR_PARAM));
        // Six words make a whole frame in length, but starting 2 words in they are out of step
        // with the channel table, which is a data error. The 5 words above fail on length already.
        count = 6;
        QCOMPARE(MBX370_ProcessData(&h, words.constData() + 2, values.data(), &count, 1, 3), int(MBX370_ERR_DATA));
        MBX370_Close(&h);
    }
};

AXW_TEST_CLASS(TestHwSimMbx370)

#include "tst_mbx370.moc"
