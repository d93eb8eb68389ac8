/*
 * Tests behaviour of several module libraries and the TEDS decoder, each from a fresh rig. It
 * covers rate searches with unusable requests, a differential measurement taken from stream to
 * milliamperes, an encode and decode round trip, and the lookup of error texts. Apart from the
 * differential test, which adds and opens a module, these calls work without a module handle.
 */
#include "platform/hwsim/mbx/mbx320api.h"
#include "platform/hwsim/mbx/mbx330api.h"
#include "platform/hwsim/mbx/mbx360api.h"
#include "platform/hwsim/mbx/mbx370api.h"
#include "platform/hwsim/mbx/mbx380api.h"
#include "platform/hwsim/mbx/mbx390api.h"
#include "platform/hwsim/mbx/mbx395api.h"
#include "platform/hwsim/sp40/tdsxapi.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <QJsonArray>
#include <QMap>

#include <cmath>
#include <limits>

using namespace HwSimTest;

class TestHwSimModels : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshRig(); }

    // A frequency search answers an achievable positive rate whatever it is asked.
    void frequencySearchesAlwaysAnswer_data()
    {
        QTest::addColumn<double>("request");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("too high") << 1e9;
    }
    void frequencySearchesAlwaysAnswer()
    {
        QFETCH(double, request);
        // Starting at -1 makes a search that reports success but leaves its result unwritten fail
        // the checks below.
        double f320 = -1, f330 = -1;
        MBX320_RATE rate = {};
        QCOMPARE(MBX320_FindAdcFreqParams(request, &rate, &f320), 0);
        QVERIFY(f320 > 0 && f320 <= MBX320_MAX_FREQ_HZ);
        // The returned settings must produce exactly the reported rate, as the settings are what a
        // module would be programmed with.
        QCOMPARE(f320, double(MBX320_BASE_CLOCK_HZ) / (rate.prescaler * rate.divider));
        uint16_t divider = 0, mult = 0;
        QCOMPARE(MBX330_FindAdcFreqParams(request, &divider, &mult, &f330), 0);
        QVERIFY(f330 > 0 && f330 <= 78125.0);
        QCOMPARE(f330, double(MBX330_BASE_CLOCK_HZ) / divider);
    }

    // A differential channel subtracts its negative input as converted with the positive one.
    void mbx320DifferentialFollowsNegativeInput()
    {
        // Channel 16 is the negative input paired with channel 0 in differential mode. The signal
        // is placed there alone, so the result is the sine with its sign turned over.
        const QJsonObject negative{{"channel", 16}, {"type", "sine"}, {"amplitude", 5.0}, {"frequency", 10.0}};
        QString error;
        QVERIFY2(HwSim::addModule("CN16-0001",
                                  QJsonObject{{"slot", 10}, {"type", "MBX320"}, {"channels", QJsonArray{negative}}},
                                  &error),
                 qPrintable(error));
        MBX320_HANDLE h;
        MBX320_Init(&h);
        QCOMPARE(MBX320_Open(&h, kLocal, kPort, "CN16-0001", 10), 0);
        double f = 0;
        QCOMPARE(MBX320_FillAdcFreqParams(&h, 1000, &f), 0);
        QCOMPARE(f, 1000.0);
        h.lchCount = 1;
        QCOMPARE(MBX320_FillLChannel(&h, 0, 0, MBX320_MODE_DIFF), 0);
        QCOMPARE(MBX320_SetADC(&h), 0);
        // Measured after the settings are applied and before the stream starts; the processing
        // below asks for the zero correction with MBX320_PROC_ZERO.
        QCOMPARE(MBX320_MeasAdcZeroOffset(&h, 0), 0);
        QCOMPARE(MBX320_Start(&h), 0);
        // 200 samples at 1000 Hz last 0.2 s, two full periods of the 10 Hz sine.
        QVector<uint32_t> words(200);
        QCOMPARE(MBX320_Recv(&h, words.data(), nullptr, 200, 5000), 200);
        QVector<double> mA(200);
        int count = 200;
        QCOMPARE(MBX320_ProcessData(&h, words.constData(), mA.data(), &count, MBX320_PROC_TO_MA | MBX320_PROC_ZERO), 0);
        QCOMPARE(count, 200);
        for (int i = 0; i < 200; ++i) {
            // Time counts from the first sample. At i = 25 the sine is at its peak, so -5 mA is
            // expected; a sign error would show there as a difference of 10 mA.
            const double expected = -5.0 * std::sin(2 * M_PI * 10.0 * i / 1000.0);
            QVERIFY2(std::fabs(mA[i] - expected) < 0.01,
                     qPrintable(QStringLiteral("sample %1: %2 mA, expected %3").arg(i).arg(mA[i]).arg(expected)));
        }
        MBX320_Close(&h);
    }

    // Packs the five basic fields into 8 bytes and reads them back. The values differ from each
    // other, so fields swapped or shifted in the packing would show.
    void basicTedsRoundTrip()
    {
        TDSX_BASIC_INFO in = {};
        in.manufacturerId = 1873;
        in.modelNumber = 2503;
        in.versionLetter = 3;
        in.versionNumber = 17;
        in.serialNumber = 0xABCDEF;
        uint8_t image[8];
        TDSX_EncodeBasic(&in, image);
        TDSX_CONTEXT ctx;
        QCOMPARE(TDSX_DecodeInit(&ctx, image, 8, 0), 0);
        TDSX_BASIC_INFO out = {};
        QCOMPARE(TDSX_GetBasicInfo(&ctx, &out), 0);
        QCOMPARE(out.manufacturerId, in.manufacturerId);
        QCOMPARE(out.modelNumber, in.modelNumber);
        QCOMPARE(out.versionLetter, in.versionLetter);
        QCOMPARE(out.versionNumber, in.versionNumber);
        QCOMPARE(out.serialNumber, in.serialNumber);
        const uint8_t blank[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        // A blank memory passes initialisation, and the error appears when the basic information
        // is read, so a caller has to check both results.
        QCOMPARE(TDSX_DecodeInit(&ctx, blank, 8, 0), 0);
        QCOMPARE(TDSX_GetBasicInfo(&ctx, &out), int(TDSX_ERR_BLANK));
        QCOMPARE(errorText(TDSX_ERR_BLANK), QStringLiteral("Память TEDS не записана"));
    }

    // A model library's own codes have their texts in the shared table: its GetErrorString and
    // MBX_GetErrorString answer the same text, and a text given to a fault replaces it.
    void modelErrorTexts_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("MBX360") << "MBX360" << int(MBX360_ERR_DATA) << "Нарушен порядок позиций каналов в данных";
        QTest::newRow("MBX370") << "MBX370" << int(MBX370_ERR_CALIBRATION) << "Ошибка самокалибровки модуля";
        QTest::newRow("MBX380") << "MBX380" << int(MBX380_ERR_KEEPALIVE)
                                << "Потеряна связь с модулем (нет слов поддержки соединения)";
        QTest::newRow("MBX390") << "MBX390" << int(MBX390_ERR_PARTIAL_CBR) << "Калибровка выполнена не для всех каналов";
        QTest::newRow("MBX395") << "MBX395" << int(MBX395_ERR_TARE)
                                << "Тарировка невозможна: сигнал вне диапазона коррекции";
    }
    void modelErrorTexts()
    {
        QFETCH(QString, library);
        QFETCH(int, code);
        QFETCH(QString, text);
        // Function pointers by name let one test body serve all five libraries; the data rows
        // carry just the name, since the function is looked up here.
        const QMap<QString, const char *(*)(int)> libraries{{"MBX360", MBX360_GetErrorString},
                                                           {"MBX370", MBX370_GetErrorString},
                                                           {"MBX380", MBX380_GetErrorString},
                                                           {"MBX390", MBX390_GetErrorString},
                                                           {"MBX395", MBX395_GetErrorString}};
        const auto getErrorString = libraries.value(library);
        // An unknown name yields a null pointer from the map, so a misspelt row fails here instead
        // of calling through null.
        QVERIFY(getErrorString);
        QCOMPARE(errorText(code), text);
        // The library function returns raw Windows-1251 bytes, so they are decoded before the
        // comparison.
        QCOMPARE(QTextCodec::codecForName("Windows-1251")->toUnicode(getErrorString(code)), text);
        // A replaced text must show through the library's own function too, which proves that it
        // reads the shared table and holds no copy.
        HwSim::setErrorText(code, "Сбой");
        QCOMPARE(QTextCodec::codecForName("Windows-1251")->toUnicode(getErrorString(code)), QStringLiteral("Сбой"));
        // Puts the table's own text back, so the replacement does not remain for whatever reads
        // this code next.
        HwSim::setErrorText(code, text);
    }
};
AXW_TEST_CLASS(TestHwSimModels)

#include "tst_models.moc"
