/*
 * Tests the MBX395 code in memory and on the simulated crate, using Qt Test. The configuration
 * tests follow a setting through update() to the conversion rate, the rate per channel, the filter
 * and the switch time, and through save() and load() and back. The device tests start with the
 * module in slot 9 already opened by the fixture, configure it, then read or tare, and compare the
 * results with the simulator's call log. Several of them inject a fault into one library call and
 * check that the state held before survives. The configuration gives exact nominal values alone,
 * but module-specific ones once bound to a module.
 */
#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx390/acqmbx390config.h"
#include "acq/mbx/mbx395/acqmbx395.h"
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>

#include <cmath>

using namespace Acq;
using namespace MbxModuleTest;

namespace {

// Channel 1 has a small constant that can be tared, channel 4 one too large for the correction,
// and channel 7 a sine that shows a third channel in the stream. The tests rely on these roles.
const char *const rig395 = R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
  { "serial": "C395", "type": 30, "modules": [
    { "slot": 9, "type": "MBX395", "serial": "395-5", "fpgaVersion": 517,
      "channels": [ { "channel": 1, "type": "const", "value": 0.002 },
                    { "channel": 4, "type": "const", "value": -0.05 },
                    { "channel": 7, "type": "sine", "amplitude": 0.01, "frequency": 50 } ] } ] } ] } ] })";

using Group = MBX395AdcConfig::BgMeasGroup;

} // namespace

// The MBX395 configuration: background measurements, frequencies and the stored form.
class TestMBX395Config : public QObject
{
    Q_OBJECT
private slots:
    // The effective mask comes from the group while one is set and from the own mask otherwise.
    // Both are stored, so leaving a group brings the own mask back into force.
    void groupThenToggle()
    {
        MBX395AdcConfig adc;
        // Background measurements take a slot in the channel cycle, so changing them has to
        // announce a new frequency.
        QSignalSpy freq(&adc, &DevAdcConfig::adcConfiguredFreqChanged);
        adc.setBgMeasGroup(Group::measGroupNoOpen());
        QCOMPARE(adc.bgMeasMask(), 3391);
        QVERIFY(!adc.bgMeasEnabled(MBX395AdcConfig::BgOpenPlus));
        // Already off in the group's mask: nothing happens.
        adc.setBgMeasEnabled(MBX395AdcConfig::BgOpenPlus, false);
        QCOMPARE(adc.bgMeasGroup(), Group::measGroupNoOpen());
        // One toggle clears the group and edits the own mask, whatever the group had.
        adc.setBgMeasEnabled(MBX395AdcConfig::BgOpenPlus, true);
        QVERIFY(!adc.bgMeasGroup());
        // The own mask was empty, so the result is just 64. Had the group's bits been taken over,
        // it would be 3391 + 64 = 3455.
        QCOMPARE(adc.bgMeasMask(), int(MBX395AdcConfig::BgOpenPlus));
        // One signal for choosing the group and one for the toggle that changed something; the
        // toggle without effect sends none.
        QCOMPARE(freq.size(), 2);

        QJsonObject obj;
        adc.save(obj);
        QCOMPARE(obj["BgMeas"].toObject(), (QJsonObject{{"Group", ""}, {"Mask", 64}}));
        adc.setBgMeasGroup(Group::measGroupAll());
        adc.save(obj);
        MBX395AdcConfig copy;
        copy.load(obj);
        QCOMPARE(copy.bgMeasGroup(), Group::measGroupAll());
        // The group decides the effective mask, yet the own mask of 64 travels through the stored
        // form beside it.
        QCOMPARE(copy.bgMeasOwnMask(), 64);
        QCOMPARE(Group::measGroupUnbalanceOnly()->mask(), 0);
        QCOMPARE(Group::measGroupNoBgTable()->displayText(), QStringLiteral("Without background table"));
        // An unknown group name leaves no group, even though the copy held one before.
        copy.load(QJsonObject{{"BgMeas", QJsonObject{{"Group", "sometimes"}}}});
        QVERIFY(!copy.bgMeasGroup());
    }

    // The automatic rows show the filter rate meeting or exceeding the request: 1000 Hz is met
    // exactly, while 3000 Hz becomes 5000 Hz. In the manual rows the chosen filter alone decides,
    // so a request of 100000 Hz still ends at 27.27 Hz.
    void singleChannelFollowsTheFilter_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("odr");
        QTest::addColumn<double>("expected");
        QTest::newRow("automatic 1 kHz") << 1000.0 << false << 0 << 0 << 1000.0;
        QTest::newRow("automatic 3 kHz") << 3000.0 << false << 0 << 0 << 5000.0;
        QTest::newRow("manual sinc3 odr 3") << 3000.0 << true << 1 << 3 << 31250.0;
        QTest::newRow("manual 50 Hz rejection") << 100000.0 << true << 2 << 0 << 27.27;
    }
    void singleChannelFollowsTheFilter()
    {
        QFETCH(double, requested);
        QFETCH(bool, manual);
        QFETCH(int, type);
        QFETCH(int, odr);
        QFETCH(double, expected);
        MBX395Config cfg;
        MBX395AdcConfig *adc = cfg.mbx395AdcConfig();
        adc->adcSetChEnabled(3, true);
        adc->adcSetFreq(requested);
        adc->setSingleChannelMode(true);
        adc->setManualFilterConfigEnabled(manual);
        adc->setManualFilterType(MBX395AdcConfig::FilterType(type));
        adc->setManualFilterOdr(odr);
        cfg.update();
        // With one channel and no switching, the filter output is the conversion rate, so all
        // these rates coincide and the switch time is 0.
        QCOMPARE(adc->adcFreq(), expected);
        QCOMPARE(adc->adcChFreq(), expected);
        QCOMPARE(adc->filterOutFreq(), expected);
        QCOMPARE(adc->resultSwitchTimeUs(), 0.0);
        QCOMPARE(cfg.mbxSyncMarksRecvConfig()->recvFreq(), expected);
    }

    void multiChannelFrequencies()
    {
        MBX395Config cfg;
        MBX395AdcConfig *adc = cfg.mbx395AdcConfig();
        QCOMPARE(adc->adcReqFreq(), 10000.0);
        cfg.update();
        // No channel is enabled yet, and the data rate must then be 0 in spite of the default
        // request of 10000 Hz.
        QCOMPARE(cfg.inputDataRate(), 0.0);
        for (int ch : {0, 5, 9})
            adc->adcSetChEnabled(ch, true);
        adc->setBgMeasGroup(Group::measGroupAll());
        adc->adcSetFreq(30000);
        adc->setISrc(3.0);
        cfg.update();
        // 1 MHz / 33; three channels, a background and a reference slot.
        const double f = 1e6 / 33;
        QCOMPARE(adc->adcFreq(), f);
        // The cycle has 3 + 1 + 1 = 5 slots, so each channel gets about 6061 Hz. The data rate and
        // the sync marks below follow the full conversion rate, not this one.
        QCOMPARE(adc->adcChFreq(), f / 5);
        QCOMPARE(cfg.inputDataRate(), 8 * f);
        QCOMPARE(cfg.mbxSyncMarksRecvConfig()->recvFreq(), f);
        // The slowest sinc5 rate settling within 33 us less the 10 us switch time: 50 kHz.
        QCOMPARE(adc->filterOutFreq(), 62500.0);
        // What the filter leaves of the conversion period: 33 us less 1 / 62500 s = 16 us gives 17
        // us, more than the 10 us required.
        QCOMPARE(adc->resultSwitchTimeUs(), (1 / f - 1 / 62500.0) * 1e6);
        // Without a module the real current equals the requested one; openAndConfigure shows the
        // value with a module bound.
        QCOMPARE(adc->realISrc(), 3.0);
    }

    // Sets values that differ from the defaults, so that a key lost in saving or loading cannot go
    // unnoticed in the round trip.
    void storedForm()
    {
        MBX395AdcConfig adc;
        adc.adcSetChEnabled(2, true);
        adc.adcSetChRangeNum(2, 1);
        adc.setISrc(1.25);
        adc.setUseCh16ForUref(false);
        adc.setTareEnabled(true);
        adc.setRequredSwitchTimeUs(25);
        adc.setShortThresholdR(12.5);
        adc.setCableLength(30);
        adc.setCableCapacityPerUnit(1e-10);
        adc.setManualFilterConfigEnabled(true);
        adc.setManualFilterType(MBX395AdcConfig::FilterEh50Hz);
        adc.setManualFilterOdr(4);
        QJsonObject obj;
        adc.save(obj);
        QCOMPARE(obj["ManualFilter"].toObject(), (QJsonObject{{"En", true}, {"Type", "eh50hz"}, {"Odr", 4}}));
        QCOMPARE(obj["Cable"].toObject(), (QJsonObject{{"Length", 30}, {"CapacityPerUnit", 1e-10}}));
        QCOMPARE(obj["SwTimeUS"].toDouble(), 25.0);
        QCOMPARE(obj["Channels"].toArray().at(2).toObject()["RangeNum"].toInt(), 1);
        MBX395AdcConfig copy;
        copy.load(obj);
        QJsonObject again;
        copy.save(again);
        // Also covers the keys without a check of their own, such as the short threshold.
        QCOMPARE(again, obj);

        // The copy holds other values from the load before, so this shows that load resets
        // whatever is absent: the current goes from 1.25 back to 2.5, and channel 2 loses its
        // range number because the array has one entry. The unknown filter type and range number 2
        // fall back to defaults too.
        copy.load(QJsonObject{{"ManualFilter", QJsonObject{{"Type", "fir"}}},
                              {"Channels", QJsonArray{QJsonObject{{"Enabled", true}, {"RangeNum", 2}}}}});
        QCOMPARE(copy.manualFilterType(), MBX395AdcConfig::FilterSinc5_1);
        QCOMPARE(copy.adcChRangeNum(0), 0);
        QCOMPARE(copy.adcChRangeNum(2), 0);
        QCOMPARE(copy.iSrc(), 2.5);
        QVERIFY(copy.useCh16ForUref());
    }
};

AXW_TEST_CLASS(TestMBX395Config)

// The MBX395 on the simulated crate: data and tare.
class TestMBX395Device : public QObject
{
    Q_OBJECT

    ModuleFixture<MBX395> m_fx;

    // Passes the error back instead of checking it, since configureSearchFails needs this call to
    // fail.
    void configure(std::initializer_list<int> chs, AcqError &err)
    {
        MBX395Config cfg;
        for (int ch : chs)
            cfg.mbx395AdcConfig()->adcSetChEnabled(ch, true);
        // Set whether or not channel 4 is enabled. It makes range numbers visible in the log,
        // where 4/1 is channel 4 with range 1.
        cfg.mbx395AdcConfig()->adcSetChRangeNum(4, 1);
        cfg.update();
        // The clone gives the shared pointer an object of its own to delete; cfg itself is on the
        // stack.
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
    }

    quint32 tare(const DevAdcTareOp &op, const DevAdcTarePoint &point, quint32 mask, AcqError &err)
    {
        // No test expects this value, so a mask that was never written is noticed.
        quint32 done = 0xDEAD;
        m_fx.mod->adcTareExec(&op, &point, mask, &done, err);
        return done;
    }

    // Returns the whole coefficient rather than a number, because a reset scale has the value 1.0
    // and is nevertheless not valid, and the tests check both.
    DevAdcTareCoef coef(int ch, const DevAdcTareCoefType &type)
    {
        DevAdcTareCoefs coefs;
        m_fx.mod->adcTareChCoefs(ch, coefs);
        return DevAdcTare::coef(coefs, &type);
    }

private slots:
    // The fixture opens slot 9 right away, so the tests can use the module without a step of their
    // own.
    void init() { QVERIFY(m_fx.setUp(rig395, QStringLiteral("C395"), 9, true)); }
    void cleanup() { m_fx.tearDown(); }

    void openAndConfigure()
    {
        const auto info = m_fx.mod->devInfo().dynamicCast<const MBX395Info>();
        QVERIFY(info);
        QCOMPARE(info->fpgaVer(), 517);
        AcqError err;
        configure({1, 4}, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QString line = lastLogLine("MBX395_SetADC");
        // The divider 100 is 1 MHz over the default request of 10000 Hz. Only the start of the
        // filter entry is compared, which is why the channel list needs a second search in the
        // same line.
        QVERIFY2(line.contains(QStringLiteral("single=0 uref=1 tare=0 isrc=200 div=100 sw=10 ch=0 filter=0/")) &&
                     line.contains(QStringLiteral("lch=[1/0 4/1]")),
                 qPrintable(line));
        // The configuration bound to the module computes with its current source.
        const auto *adc = qobject_cast<const MBX395AdcConfig *>(m_fx.mod->config()->adcConfig());
        // The nominal 2.5 becomes 2.505, because the module's source differs slightly from its
        // nominal value.
        QCOMPARE(adc->realISrc(), 2.5 * 1.002);

        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(new MBX390Config()), err);
        QCOMPARE(err.code(), StdErrors::invalidConfigType().code());
    }

    // Each row breaks one of the library searches that turn the requested current, rate and filter
    // into hardware settings.
    void configureSearchFails_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("current source") << QStringLiteral("MBX395_FindISrcCode");
        QTest::newRow("sync divider") << QStringLiteral("MBX395_FindSyncFreqDiv");
        QTest::newRow("filter") << QStringLiteral("MBX395_FindFilterParams");
    }
    void configureSearchFails()
    {
        QFETCH(QString, search);
        AcqError err;
        configure({1, 4}, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Read through the configuration the module holds now. The same object is read again after
        // the failure, so a search that wrote into it halfway would be caught.
        const auto *adc = qobject_cast<const MBX395AdcConfig *>(m_fx.mod->config()->adcConfig());
        const double iSrc = adc->realISrc();
        const double filterFreq = adc->filterOutFreq();
        const int setAdc = HwSim::callCount(QStringLiteral("MBX395_SetADC"));

        HwSim::Fault f;
        f.call = search;
        f.code = MBX_ERR_FAILED;
        // Keeps the fault in force until clearFaults, however often the search is called.
        f.repeat = true;
        HwSim::injectFault(f);
        configure({1, 4, 7}, err);
        // The search's own code, and no half-made configuration sent to the module.
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX395_SetADC")), setAdc);
        QCOMPARE(adc->realISrc(), iSrc);
        QCOMPARE(adc->filterOutFreq(), filterFreq);

        // With the fault gone, the same request must work, which shows that the failure left
        // nothing behind that blocks the module.
        HwSim::clearFaults();
        err = AcqError();
        configure({1, 4, 7}, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(lastLogLine("MBX395_SetADC").contains(QStringLiteral("isrc=200 div=100")));
    }

    void readsTheEnabledChannels()
    {
        AcqError err;
        configure({1, 4, 7}, err);
        m_fx.mod->adcPrepare(err);
        // Preparing a measurement uses mode 3, whereas the tare in tareAndWrite uses mode 1.
        QVERIFY(lastLogLine("MBX395_InitMeasParams").contains(QStringLiteral("mode=3")));
        m_fx.mod->adcStart(err);
        QVERIFY(err.isSuccess());
        // 301 is not a multiple of the three channels. Only whole frames are delivered, so 300
        // values arrive and the last place stays unused.
        QVector<double> buf(301);
        int received = 0;
        m_fx.mod->adcGetData(buf.data(), buf.size(), 0, 1000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 300);
        // Each frame holds channels 1, 4 and 7 in that order. Channel 7 carries the sine, so its
        // changing value is not compared.
        for (int i = 0; i < 300; i += 3) {
            QVERIFY(std::fabs(buf[i] - 0.002) < 1e-8);
            QVERIFY(std::fabs(buf[i + 1] + 0.05) < 1e-8);
        }
    }

    void tareAndWrite()
    {
        AcqError err;
        configure({1, 4}, err);
        // Channel 4 is beyond the correction range.
        QCOMPARE(tare(MBX395AdcTareOps::externalTare(), DevAdcTarePoints::zero(), 0x12, err), 0x2u);
        QVERIFY(err.isSuccess());
        QVERIFY(lastLogLine("MBX395_InitMeasParams").contains(QStringLiteral("mode=1")));
        QVERIFY(lastLogLine("MBX395_WriteTareInfo").contains(QStringLiteral("mask=0x2")));
        QCOMPARE(coef(1, MBX395AdcTareCoefs::offsetCoef()).value, 2.0);
        QVERIFY(coef(1, MBX395AdcTareCoefs::offsetCoef()).valid);
        QVERIFY(!coef(4, MBX395AdcTareCoefs::offsetCoef()).valid);

        // Nothing could be tared: no error, nothing done, nothing written.
        const int writes = HwSim::callCount(QStringLiteral("MBX395_WriteTareInfo"));
        QCOMPARE(tare(MBX395AdcTareOps::externalTare(), DevAdcTarePoints::zero(), 0x10, err), 0u);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX395_WriteTareInfo")), writes);

        QCOMPARE(tare(MBX395AdcTareOps::externalTare(), DevAdcTarePoints::scale(), 0x2, err), 0x2u);
        QCOMPARE(coef(1, MBX395AdcTareCoefs::scaleCoef()).value, 1.002);
        // Resetting the scale must leave the offset alone. The scale returns to 1.0 and loses its
        // valid mark, so the module tells a reset coefficient from a measured one.
        QCOMPARE(tare(MBX395AdcTareOps::reset(), DevAdcTarePoints::scale(), 0x2, err), 0x2u);
        QCOMPARE(coef(1, MBX395AdcTareCoefs::scaleCoef()).value, 1.0);
        QVERIFY(!coef(1, MBX395AdcTareCoefs::scaleCoef()).valid);
        QVERIFY(coef(1, MBX395AdcTareCoefs::offsetCoef()).valid);

        HwSim::Fault f;
        f.call = QStringLiteral("MBX395_WriteTareInfo");
        f.code = MBX_ERR_FAILED;
        HwSim::injectFault(f);
        // If the write fails, no channel counts as done, even for a reset that needs no
        // measurement.
        QCOMPARE(tare(MBX395AdcTareOps::reset(), DevAdcTarePoints::zero(), 0x3, err), 0u);
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));

        // The error still holds the failed write, so it is cleared before each of the next two
        // checks.
        err = AcqError();
        class Mid : public DevAdcTarePoint
        {
        public:
            QString id() const override { return QStringLiteral("mid"); }
            QString displayName() const override { return id(); }
        } mid;
        tare(MBX395AdcTareOps::reset(), mid, 0x1, err);
        QCOMPARE(err.code(), StdErrors::invalidTarePoint().code());
        err = AcqError();
        // Whichever operation is listed first when no point is given must refuse the unknown point
        // with the same code as the reset.
        tare(*MBX395TypeInfo::defaultTypeInfo().tareOps(nullptr).first(), mid, 0x1, err);
        QCOMPARE(err.code(), StdErrors::invalidTarePoint().code());
    }

    // Covers both operations at both points, since each combination changes different coefficients
    // before the write.
    void failedTareWriteKeepsTheCoefs_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("zero");
        QTest::newRow("reset zero") << true << true;
        QTest::newRow("reset scale") << true << false;
        QTest::newRow("external zero") << false << true;
        QTest::newRow("external scale") << false << false;
    }
    void failedTareWriteKeepsTheCoefs()
    {
        QFETCH(bool, reset);
        QFETCH(bool, zero);
        AcqError err;
        configure({0, 1}, err);
        // Channel 1 is tared in advance and channel 0 is not. A reset that took effect despite the
        // failure would show on channel 1, and an external tare would show on channel 0.
        QCOMPARE(tare(MBX395AdcTareOps::externalTare(), DevAdcTarePoints::zero(), 0x2, err), 0x2u);
        QCOMPARE(tare(MBX395AdcTareOps::externalTare(), DevAdcTarePoints::scale(), 0x2, err), 0x2u);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Puts DAC value, offset and scale into one text, with a question mark after an invalid
        // one, so that a single comparison covers values and validity.
        const auto coefsText = [this](int ch) {
            QStringList parts;
            for (const DevAdcTareCoefType *type : {&MBX395AdcTareCoefs::dacValue(), &MBX395AdcTareCoefs::offsetCoef(),
                                                   &MBX395AdcTareCoefs::scaleCoef()}) {
                const DevAdcTareCoef c = coef(ch, *type);
                parts << QStringLiteral("%1%2").arg(c.value, 0, 'g', 12).arg(c.valid ? "" : "?");
            }
            return parts.join(' ');
        };
        const QString ch0 = coefsText(0);
        const QString ch1 = coefsText(1);
        // Makes sure the starting point is a complete set of valid coefficients; otherwise an
        // unchanged text would prove little.
        QCOMPARE(ch1, QStringLiteral("2 2 1.002"));

        HwSim::Fault f;
        f.call = QStringLiteral("MBX395_WriteTareInfo");
        f.code = MBX_ERR_FAILED;
        HwSim::injectFault(f);
        const DevAdcTareOp &op = reset ? MBX395AdcTareOps::reset() : MBX395AdcTareOps::externalTare();
        // Mask 0x3 includes both channels, and the failed write must cancel the result for both of
        // them.
        QCOMPARE(tare(op, zero ? DevAdcTarePoints::zero() : DevAdcTarePoints::scale(), 0x3, err), 0u);
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));
        // What the panel shows stays what the module keeps.
        QCOMPARE(coefsText(0), ch0);
        QCOMPARE(coefsText(1), ch1);
    }
};

AXW_TEST_CLASS(TestMBX395Device)

#include "tst_mbx395.moc"
