/*
 * Takes one simulated MBX390 handle through its whole life in a single test: open, user
 * calibration, channel table, filter, calibration, acquisition, close. The order matters, since
 * the calibration coefficients are read before and after Calibrate and writing them is refused
 * once acquisition runs.
 */
#include "platform/hwsim/mbx/mbx390api.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

using namespace HwSimTest;

namespace {
// The partial calibration mask 2 lets calibration succeed for channel index 1 alone.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "F3", "modules": [
  { "slot": 1, "type": "MBX390", "serial": "390-A", "moduleType": 0, "partialCalibrationMask": 2 } ] } ] } ] })";
} // namespace

// The MBX390 stand-in: tables, rates and calibration.
class TestHwSimMbx390 : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(rig, &error), qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
    }

    void tableRateAndCalibration()
    {
        MBX390_HANDLE h;
        MBX390_Init(&h);
        QCOMPARE(MBX390_Open(&h, kLocal, kPort, "F3", 1, 0), 0);
        QCOMPARE(int(h.moduleType), 0);
        QCOMPARE(MBX390_TestEEPROM(&h), 0);
        MBX390_USR_CLB clb;
        QCOMPARE(MBX390_ReadUSR_Clb(&h, &clb), 0);
        QCOMPARE(clb.scale[3], MBX390_SCALE_UNITY);

        // Channel 5 exists only in high8ch.
        h.acqMode = MBX390_ACQ_MED4CH;
        h.refCode = 1;
        h.lchTable[0] = MBX390_CreateLChannel2(5, 0, 0);
        h.lchCount = 1;
        QCOMPARE(MBX390_SetADCExpFlt(&h, nullptr, nullptr), int(MBX390_ERR_NO_CHANNELS));
        h.lchTable[0] = MBX390_CreateLChannel2(1, 3, 0);
        h.lchTable[1] = MBX390_CreateLChannel2(2, 3, 5);
        h.lchCount = 2;
        MBX390_FILTER fir = {};
        fir.enabled = 1;
        fir.decimation = 24;
        fir.count = 3;
        fir.inputRate = 7680;
        QCOMPARE(MBX390_SetADCExpFlt(&h, &fir, nullptr), 0);

        uint32_t mask = 3;
        QCOMPARE(MBX390_Calibrate(&h, &mask, 5, 0), int(MBX_ERR_PARAM));
        // The mask goes in as the channels wanted and comes back as those calibrated: 3 requested,
        // 2 done. Reading the coefficients again shows that the offset of index 0 kept its default
        // and that of index 1 moved.
        QCOMPARE(MBX390_Calibrate(&h, &mask, MBX390_CAL_EXT_ZERO, 1), int(MBX390_ERR_PARTIAL_CBR));
        QCOMPARE(mask, 2u);
        QCOMPARE(MBX390_ReadUSR_Clb(&h, &clb), 0);
        QCOMPARE(clb.offset[0], MBX390_OFFSET_ZERO);
        QCOMPARE(clb.offset[1], MBX390_OFFSET_ZERO + 1001);

        // 320 samples per second at decimation 24: 10 samples in 31.25 ms.
        const qint64 t0 = HwSim::nowNs();
        QCOMPARE(MBX390_Start(&h), 0);
        QVector<uint32_t> words(40);
        // Forty words are 10 samples of 2 channels at 2 words each. Time is measured from t0, so
        // whatever the earlier calls took does not count.
        QCOMPARE(MBX390_Recv(&h, words.data(), nullptr, 40, 1000), 40);
        QCOMPARE(HwSim::nowNs() - t0, qint64(31250000));
        QCOMPARE(MBX390_WriteUSR_Clb(&h, &clb), int(MBX_ERR_STATE));
        MBX390_Close(&h);
    }
};

AXW_TEST_CLASS(TestHwSimMbx390)

#include "tst_mbx390.moc"
