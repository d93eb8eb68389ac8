/*
 * Checks the MBX510 and MBX530 libraries against simulated digital inputs. The clock search is
 * tested on its own, while the pattern tests set a bit pattern on the module in slot 8 and ask the
 * simulator for its values by sample index. The stream test joins the two ends: it reads words
 * from an open module, unpacks them and expects the same pattern values, limited to 24 bits.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include "platform/hwsim/hwsimdigrig.h"
#include "platform/hwsim/mbx/mbx510api.h"
#include "platform/hwsim/mbx/mbx530api.h"

#include <cmath>
#include <limits>

using namespace HwSimTest;

// The digital module libraries: stream clock, stream words and bit patterns.
class TestHwSimDigital : public QObject
{
    Q_OBJECT
private slots:
    // The fresh rig has no digital module where these tests look for one, so an MBX530 is put into
    // slot 8 before each test and each data row.
    void init()
    {
        freshRig();
        QString error;
        QVERIFY2(HwSim::addModule(QStringLiteral("CN16-0001"),
                                  QJsonObject{{"slot", 8}, {"type", "MBX530"}, {"serial", "530-X"}}, &error),
                 qPrintable(error));
    }

    // Rates are 2000000 / n with n from 20 to 65535. For 30000 the exact n is 66.67: 67 gives
    // about 29851 and 66 about 30303, so 67 is nearer. Zero, negative and NaN requests fall to the
    // slowest rate, about 30.5 Hz.
    void streamFrequency_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("result");
        QTest::newRow("maximum") << 100000.0 << 100000.0;
        QTest::newRow("above maximum") << 5e6 << 100000.0;
        QTest::newRow("nearest divider") << 30000.0 << 2e6 / 67;
        QTest::newRow("zero") << 0.0 << 2e6 / 65535;
        QTest::newRow("negative") << -1.0 << 2e6 / 65535;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2e6 / 65535;
    }
    // Both libraries must give the same rate for the same request.
    void streamFrequency()
    {
        QFETCH(double, requested);
        QFETCH(double, result);
        double r510 = 0, r530 = 0;
        QCOMPARE(MBX510_CalcStreamReadFreq(requested, &r510), 0);
        QCOMPARE(MBX530_CalcStreamReadFreq(requested, &r530), 0);
        QCOMPARE(r510, result);
        QCOMPARE(r530, result);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVector<quint32>>("values");
        // Values wrap at 32 bits: 4294967295 + 2 becomes 1. The walking bit returns to the lowest
        // position after its third step.
        QTest::newRow("counter") << R"({"type": "counter", "start": 4294967295, "step": 2})"
                                 << QVector<quint32>{0xFFFFFFFFu, 1, 3, 5};
        QTest::newRow("walking one") << R"({"type": "walking", "bits": 3})" << QVector<quint32>{1, 2, 4, 1};
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QVector<quint32>, values);
        QString error;
        QVERIFY2(HwSim::setDigPattern(QStringLiteral("CN16-0001"), 8,
                                      QJsonDocument::fromJson(pattern.toUtf8()).object(), &error),
                 qPrintable(error));
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(HwSim::digPatternValue(QStringLiteral("CN16-0001"), 8, quint64(i)), values.at(i));
    }

    void badPatternIsRefused()
    {
        QString error;
        QVERIFY(!HwSim::setDigPattern(QStringLiteral("CN16-0001"), 8, QJsonObject{{"type", "gray"}}, &error));
        // The message names the rejected type, so the mistake in a rig description can be found.
        QVERIFY(error.contains("gray"));
        QVERIFY(!HwSim::setDigPattern(QStringLiteral("CN16-0001"), 1, QJsonObject{}, &error));
    }

    void stream530InWordPairs()
    {
        // A fixed seed makes the random pattern repeatable, so the values can be asked for again
        // by index when the samples are checked.
        QVERIFY(HwSim::setDigPattern(QStringLiteral("CN16-0001"), 8, QJsonObject{{"type", "random"}, {"seed", 3}}));
        MBX530_HANDLE h;
        MBX530_Init(&h);
        QCOMPARE(MBX530_Open(&h, kLocal, kPort, "CN16-0001", 8), 0);
        QCOMPARE(QByteArray(h.serial), QByteArray("530-X"));
        h.streamReadFreq = 50000;
        h.portOut[3] = 1;
        QCOMPARE(MBX530_Config(&h), 0);
        QCOMPARE(MBX530_StartStreamRead(&h), 0);
        QCOMPARE(MBX530_StartStreamRead(&h), MBX_ERR_STATE);
        uint32_t words[20];
        QCOMPARE(MBX530_Recv(&h, words, nullptr, 20, 1000), 20);
        uint32_t samples[10];
        // Goes in as a number of words and comes out as a number of samples: two words make one
        // sample, so 20 becomes 10.
        int count = 20;
        QCOMPARE(MBX530_ProcessData(&h, words, samples, &count), 0);
        QCOMPARE(count, 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(samples[i], HwSim::digPatternValue(QStringLiteral("CN16-0001"), 8, quint64(i)) & 0x00FFFFFFu);
        // Out of pair order.
        count = 18;
        // Starting one word later puts the second half of a pair first. The call fails and sets
        // the count to 0, so a caller sees no samples to use.
        QCOMPARE(MBX530_ProcessData(&h, words + 1, samples, &count), MBX_ERR_FAILED);
        QCOMPARE(count, 0);
        // 10 samples at 50 kHz took 200 us.
        QCOMPARE(HwSim::nowNs(), qint64(200000));
        QCOMPARE(MBX530_Close(&h), 0);
    }
};
AXW_TEST_CLASS(TestHwSimDigital)

#include "tst_mbxdigital.moc"
