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

#include <QMap>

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
        double f320 = -1, f330 = -1;
        MBX320_RATE rate = {};
        QCOMPARE(MBX320_FindAdcFreqParams(request, &rate, &f320), 0);
        QVERIFY(f320 > 0 && f320 <= MBX320_MAX_FREQ_HZ);
        QCOMPARE(f320, double(MBX320_BASE_CLOCK_HZ) / (rate.prescaler * rate.divider));
        uint16_t divider = 0, mult = 0;
        QCOMPARE(MBX330_FindAdcFreqParams(request, &divider, &mult, &f330), 0);
        QVERIFY(f330 > 0 && f330 <= 78125.0);
        QCOMPARE(f330, double(MBX330_BASE_CLOCK_HZ) / divider);
    }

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
        const QMap<QString, const char *(*)(int)> libraries{{"MBX360", MBX360_GetErrorString},
                                                           {"MBX370", MBX370_GetErrorString},
                                                           {"MBX380", MBX380_GetErrorString},
                                                           {"MBX390", MBX390_GetErrorString},
                                                           {"MBX395", MBX395_GetErrorString}};
        const auto getErrorString = libraries.value(library);
        QVERIFY(getErrorString);
        QCOMPARE(errorText(code), text);
        QCOMPARE(QTextCodec::codecForName("Windows-1251")->toUnicode(getErrorString(code)), text);
        HwSim::setErrorText(code, "Сбой");
        QCOMPARE(QTextCodec::codecForName("Windows-1251")->toUnicode(getErrorString(code)), QStringLiteral("Сбой"));
        HwSim::setErrorText(code, text);
    }
};
AXW_TEST_CLASS(TestHwSimModels)

#include "tst_models.moc"
