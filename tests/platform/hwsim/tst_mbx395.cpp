/*
 * Checks two simulated modules of one rig, the MBX395 in slot 1 and the MBX360 in slot 2. The
 * search functions work without an open handle and must give usable results even for zero,
 * negative, huge and NaN requests. The other tests open a module and check the tare sequence and
 * the mezzanine records against the rig.
 */
#include "platform/hwsim/mbx/mbx360api.h"
#include "platform/hwsim/mbx/mbx395api.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <cmath>
#include <limits>

using namespace HwSimTest;

namespace {
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "F5", "modules": [
  { "slot": 1, "type": "MBX395", "serial": "395-A", "channels": [ { "channel": 3, "type": "const", "value": 0.05 } ] },
  { "slot": 2, "type": "MBX360", "serial": "360-A",
    "mezzanines": [ { "slot": 7, "name": "I20", "values": [0.001, 2] } ] } ] } ] } ] })";
} // namespace

// The MBX395 and MBX360 stand-ins: searches for any input, tare limits and the mezzanine records.
class TestHwSimMbx395 : public QObject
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
        QTest::addColumn<double>("value");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
        QTest::newRow("huge") << 1e15;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    }
    void searchesArePositive()
    {
        QFETCH(double, value);
        double f = -1;
        QCOMPARE(MBX395_FindSyncFreqDiv(value, nullptr, &f), 0);
        QVERIFY(f > 0 && f <= 250000);
        MBX395_FILTER_PARAMS p;
        MBX395_FILTER_OUT out;
        for (int single : {0, 1}) {
            QCOMPARE(MBX395_FindFilterParams(single, value, value, &p, nullptr), 0);
            // The type and rate chosen by the search are passed back in, so the search may return
            // only pairs that this function accepts, in both modes.
            QCOMPARE(MBX395_GetFilterOutParams(single, p.type, p.odr, &out), 0);
            QVERIFY(out.freq > 0);
        }
        MBX395_MODULE_INFO info;
        // The current source search needs the module's source data; the defaults supply it without
        // a module.
        MBX395_InitDefaultModuleInfo(&info);
        double current = -1;
        QCOMPARE(MBX395_FindISrcCode(&info.isrc, value, nullptr, &current), 0);
        QVERIFY(current > 0);
        QCOMPARE(MBX360_FindAdcFreqParams(value, nullptr, &f), 0);
        QVERIFY(f > 0 && f <= 1000);
    }

    void tareBeyondRange()
    {
        MBX395_HANDLE h;
        MBX395_Init(&h);
        QCOMPARE(MBX395_Open(&h, kLocal, kPort, "F5", 1), 0);
        // A nonzero start shows that the failed tare below really writes 0.
        uint32_t done = 7;
        QCOMPARE(MBX395_TareOffset(&h, 0x8, &done), int(MBX_ERR_STATE)); // no measurement parameters yet
        h.cfg.lchCount = 1;
        h.cfg.lch[0] = MBX395_LCH{3, 1};
        h.cfg.syncDiv = 100;
        QCOMPARE(MBX395_SetADC(&h), 0);
        // Measurement parameters come after SetADC and before any tare. Mask 0x8 is 1 << 3, the
        // channel 3 set up above.
        QCOMPARE(MBX395_InitMeasParams(&h, MBX395_MEAS_TARE_OFFSET, 0, 0), 0);
        QCOMPARE(MBX395_TareOffset(&h, 0x8, &done), int(MBX395_ERR_TARE));
        QCOMPARE(done, 0u);
        // A failed offset tare does not block the scale tare, which reports its channel in done
        // and stores the factor in the handle's module info.
        QCOMPARE(MBX395_TareScale(&h, 0x8, &done), 0);
        QCOMPARE(done, 0x8u);
        QCOMPARE(h.info.tare[3].scale, 1.004);
        MBX395_Close(&h);
    }

    void mezzanineRecords()
    {
        MBX360_HANDLE h;
        MBX360_Init(&h);
        QCOMPARE(MBX360_Open(&h, kLocal, kPort, "F5", 2), 0);
        QCOMPARE(MBX360_GetConfig(&h), 0);
        QCOMPARE(QByteArray(h.mezz[0].name), QByteArray("EMPTY"));
        QCOMPARE(QByteArray(h.mezz[7].name), QByteArray("I20"));
        // The mask bit of a slot is 2 << slot, so slot 7 is bit 8, value 256. The mask 3 refused
        // below also sets bit 0, which lies under the bit of slot 0.
        QCOMPARE(MBX360_GetDescription(&h, 2 << 7), 0);
        QCOMPARE(int(h.descr[7].present), 1);
        QCOMPARE(h.descr[7].values[1], 2.0);
        QCOMPARE(MBX360_GetDescription(&h, 3), int(MBX_ERR_PARAM));
        MBX360_Close(&h);
    }
};

AXW_TEST_CLASS(TestHwSimMbx395)

#include "tst_mbx395.moc"
