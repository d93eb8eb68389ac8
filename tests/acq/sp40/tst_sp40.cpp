/*
 * Exercises an SP40 sensor from its TEDS image to the channel it is attached to. TedsData decodes
 * a raw image on demand, and the sensor takes its modification, serial number, sensitivity and
 * output resistances from the result. The sensitivity then corrects processed samples, while the
 * resistance is handed to the ICP item of the channel. The simulator's state is global, so the
 * demo rig is chosen again before every test function and data row.
 */
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/sp40/sp40api.h"
#include "platform/hwsim/sp40/tdsxapi.h"
#include "tests/common/axwtest.h"

using namespace Acq;

class TestSP40 : public QObject
{
    Q_OBJECT
private slots:
    void init() { HwSim::useDemoRig(); }

    void modifications()
    {
        QVERIFY(!SP40TypeInfo::typeByCode(2499));
        QCOMPARE(SP40TypeInfo::typeByCode(2501), &SP40TypeInfo::typeInfoU230Ch2());
        QCOMPARE(SP40TypeInfo::typeInfoU230Ch1().displayName(), QStringLiteral("SP40-U-2-230-1, Channel 1"));
        QCOMPARE(SP40TypeInfo::typeInfoI5_2().displayName(), QStringLiteral("SP40-I-1-5-2"));
        // The limit is 12.5 times the nominal sensitivity 0.49, which gives 6.125.
        QCOMPARE(SP40TypeInfo::typeInfoI5_1().outputMax(), 12.5 * 0.49);
        QCOMPARE(SP40TypeInfo::typeInfoU230Ch2().familyTypes(),
                 (QList<const SensorTypeInfo *>{&SP40TypeInfo::typeInfoU230Ch1(), &SP40TypeInfo::typeInfoU230Ch2()}));
    }

    void tedsIdentifiesTheModule()
    {
        SP40 sp40(&SP40TypeInfo::typeInfoU230Ch1());
        TedsData teds(HwSim::sp40TedsImage(1873, 2502, 1234, 0.5, 104.0, 96.0));
        AcqError err;
        const TDSX_BASIC_INFO &basic = teds.basicInfo(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(teds.manufacturerName(), QStringLiteral("Korvel"));
        QCOMPARE(teds.modelStr(), QStringLiteral("2502"));
        QCOMPARE(sp40.tedsSensorType(basic), &SP40TypeInfo::typeInfoI5_1());
        // Only the manufacturer differs in this copy. Model 2502 is still a known one, so a null
        // result can come from nothing but the manufacturer.
        TDSX_BASIC_INFO other = basic;
        other.manufacturerId = 1872;
        QVERIFY(!sp40.tedsSensorType(other));

        QSignalSpy typeSpy(&sp40, &Sensor::sensorTypeChanged);
        sp40.tedsApply(teds, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(typeSpy.count(), 1);
        QCOMPARE(sp40.typeInfo()->displayName(), QStringLiteral("SP40-I-1-5-1"));
        QCOMPARE(sp40.info().serial, QStringLiteral("1234"));
        // The argument is the source current. The last two image values are the resistances at 10
        // and at 2.86, in that order, so 2.86 has to give 96 and 10 has to give 104.
        QCOMPARE(sp40.rOutUpdater()->sensorROut(2.86), 96.0);
        QCOMPARE(sp40.rOutUpdater()->sensorROut(10), 104.0);
        QCOMPARE(sp40.rOutUpdater()->sensorROut(10), sp40.info().record.rOut10);

        // The correction: nominal 0.49 V/A over the actual 0.5 V/A.
        AcqError procErr;
        sp40.start(procErr);
        // The block is corrected in place with the factor 0.49 / 0.5 = 0.98, so -2.0 becomes -1.96
        // and 0.25 becomes 0.245.
        QVector<double> block{1.0, -2.0, 0.25};
        sp40.process(block, procErr);
        QVERIFY(procErr.isSuccess());
        QCOMPARE(block, (QVector<double>{0.98, -1.96, 0.245}));
        std::unique_ptr<Sensor> copy(sp40.clone());
        QVector<double> again{1.0};
        // The clone gets no start() of its own and must still give 0.98, so cloning has to carry
        // over whatever process() needs.
        copy->process(again, procErr);
        QCOMPARE(again.first(), 0.98);
    }

    void decodeFailures()
    {
        TedsData shortImage(QByteArray(5, '\x11'));
        AcqError err;
        shortImage.basicInfo(err);
        QCOMPARE(err.code(), int(TDSX_ERR_SHORT));
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Образ TEDS короче базовой части"));

        SP40 sp40(&SP40TypeInfo::typeInfoI5_1());
        AcqError applyErr;
        // The manufacturer is right here but model 2600 is not an SP40 type. The refusal must
        // leave the sensor with the modification it had before.
        sp40.tedsApply(TedsData(HwSim::sp40TedsImage(1873, 2600, 1, 0.5, 1, 1)), applyErr);
        QCOMPARE(applyErr.code(), int(SP40_ERR_TEDS));
        QCOMPARE(applyErr.domain(), QStringLiteral("mbx"));
        QCOMPARE(applyErr.text(), QStringLiteral("Данные TEDS не принадлежат SP40"));
        QCOMPARE(sp40.typeInfo(), &SP40TypeInfo::typeInfoI5_1());
    }

    void basicInfoDecodesOnce()
    {
        TedsData teds(HwSim::sp40TedsImage(1873, 2500, 9, 0.0077, 50, 49));
        AcqError err;
        // The counter is compared with its value before the two calls, so decodes made earlier do
        // not matter.
        const int before = HwSim::callCount(QStringLiteral("TDSX_GetBasicInfo"));
        teds.basicInfo(err);
        teds.basicInfo(err);
        QCOMPARE(HwSim::callCount(QStringLiteral("TDSX_GetBasicInfo")), before + 1);
        // An error that is already set makes basicInfo() skip the decoding, which is how a chain
        // of calls sharing one AcqError stops at its first failure.
        AcqError failed(-1, QStringLiteral("earlier"), QStringLiteral("acq"));
        TedsData fresh(HwSim::sp40TedsImage(1873, 2500, 9, 0.0077, 50, 49));
        fresh.basicInfo(failed);
        QVERIFY(!fresh.isDecoded());
    }

    void changingTheModification()
    {
        SP40 sp40(&SP40TypeInfo::typeInfoI5_1());
        QSignalSpy spy(&sp40, &Sensor::sensorTypeChanged);
        // Setting the modification the sensor already has must stay silent; the signal stands for
        // a real change.
        sp40.setTypeInfo(&SP40TypeInfo::typeInfoI5_1());
        QCOMPARE(spy.count(), 0);
        sp40.setTypeInfo(&SP40TypeInfo::typeInfoU230Ch2());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(sp40.info().record.typeCode), 2501);
        QCOMPARE(sp40.sensitivity(), 0.49);
    }

    // On a channel the SP40 supplies the ICP item's output resistance and follows the channel frequency.
    void attachedToAnIcpChannel()
    {
        MBX350Config cfg;
        cfg.mbx350AdcConfig()->adcSetFreqCode(2);
        cfg.update();
        SP40 sp40(&SP40TypeInfo::typeInfoI5_1());
        AcqError err;
        sp40.tedsApply(TedsData(HwSim::sp40TedsImage(1873, 2502, 7, 0.5, 110.0, 90.0)), err);
        sp40.setChannel(&cfg, 3);
        QCOMPARE(sp40.samplingFreq(), 19531.25);
        // No source current has been chosen yet, and 90 is the image's resistance at 2.86, so the
        // channel starts out at that current.
        QCOMPARE(cfg.adcICPConfig()->adcICPChSensorROut(3), 90.0);
        cfg.mbx350ICPConfig()->adcSetISrcValue(MBX340AdcICPConfig::ISrc10);
        QCOMPARE(cfg.adcICPConfig()->adcICPChSensorROut(3), 110.0);
        cfg.mbx350AdcConfig()->adcSetFreqCode(0);
        cfg.update();
        // Frequency code 0 gives four times the rate of code 2: 4 × 19531.25 = 78125. The sensor
        // follows without being attached again.
        QCOMPARE(sp40.samplingFreq(), 78125.0);
        sp40.setChannel(nullptr, -1);
        QVERIFY(!cfg.adcICPConfig()->adcICPChSensorROutUpdater(3));
    }

    // A new record on an attached SP40 (another modification, TEDS data, a copy as undo restores it) gives the
    // channel's ICP item the new output resistance at the channel's source current.
    void newRecordOnAnIcpChannel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("rout10");
        QTest::addColumn<double>("rout286");
        // These are the standard resistances of the modification itself. The numbers in the other
        // two rows are written into a TEDS image by the test.
        QTest::newRow("modification") << "type" << 101.0 << 97.2;
        QTest::newRow("teds") << "teds" << 110.0 << 90.0;
        QTest::newRow("copy") << "copy" << 104.0 << 96.0;
    }
    void newRecordOnAnIcpChannel()
    {
        QFETCH(QString, change);
        QFETCH(double, rout10);
        QFETCH(double, rout286);
        MBX350Config cfg;
        cfg.update();
        // The current is chosen before the spy exists, so this change is not among the signals
        // counted later.
        cfg.mbx350ICPConfig()->adcSetISrcValue(MBX340AdcICPConfig::ISrc10);
        SP40 sp40(&SP40TypeInfo::typeInfoU230Ch1());
        sp40.setChannel(&cfg, 3);
        DevAdcICPConfig *icp = cfg.adcICPConfig();
        QCOMPARE(icp->adcICPChSensorROut(3), 51.0);
        QSignalSpy spy(icp, &DevAdcICPConfig::adcICPChSensorROutChanged);

        AcqError err;
        if (change == QLatin1String("type")) {
            sp40.setTypeInfo(&SP40TypeInfo::typeInfoI5_1());
        } else if (change == QLatin1String("teds")) {
            sp40.tedsApply(TedsData(HwSim::sp40TedsImage(1873, 2502, 7, 0.5, rout10, rout286)), err);
        } else {
            SP40 other(&SP40TypeInfo::typeInfoI5_1());
            // This second sensor is attached to no channel, so channel 3 can learn of its record
            // only through copyFrom().
            other.tedsApply(TedsData(HwSim::sp40TedsImage(1873, 2503, 8, 0.5, rout10, rout286)), err);
            sp40.copyFrom(other);
        }
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(icp->adcICPChSensorROut(3), rout10);
        // A new record changes several values at once, yet the ICP item must announce it a single
        // time, with the channel number as the argument.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 3);
        cfg.mbx350ICPConfig()->adcSetISrcValue(MBX340AdcICPConfig::ISrc2_86);
        QCOMPARE(icp->adcICPChSensorROut(3), rout286);

        // Back to the standard record of the first modification, as undo of a type change does.
        const SP40 standard(&SP40TypeInfo::typeInfoU230Ch1());
        // The source current is still 2.86 from the step above, so the first modification now
        // shows 48.5 and not the 51 it had at 10.
        sp40.copyFrom(standard);
        QCOMPARE(icp->adcICPChSensorROut(3), 48.5);
        sp40.setChannel(nullptr, -1);
        // Detaching takes the updater away but not the last value, so the item keeps 48.5.
        QCOMPARE(icp->adcICPChSensorROut(3), 48.5);
    }

    void tedsReadOutsideTheMask()
    {
        struct Access : DevTedsAccess
        {
            // Counts how often the hook is reached, which tells a refusal made beforehand from a
            // read that failed.
            int reads = 0;
            void protTedsAccessEnable(quint32, AcqError &) override {}
            void protTedsAccessDisable(AcqError &) override {}
            void protTedsRead(QByteArray &data, int, AcqError &) override
            {
                ++reads;
                data = QByteArray(8, '\x01');
            }
        } access;
        AcqError err;
        // Three bytes of 7 differ in length and content from what the hook returns, so an
        // untouched output can be recognised.
        TedsData out(QByteArray(3, '\x07'));
        access.tedsRead(2, out, err);
        QCOMPARE(err.code(), -15);
        QCOMPARE(access.reads, 0);
        QCOMPARE(out.rawData(), QByteArray(3, '\x07'));
        // The refusal left its code in err. It is reset so that the success check below speaks for
        // the next two calls alone.
        err = AcqError();
        // The mask has one bit for each channel: channel 2 is 1 << 2 = 0x4.
        access.tedsAccessEnable(0x4, err);
        access.tedsRead(2, out, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(out.rawData(), QByteArray(8, '\x01'));
    }
};
AXW_TEST_CLASS(TestSP40)

#include "tst_sp40.moc"
