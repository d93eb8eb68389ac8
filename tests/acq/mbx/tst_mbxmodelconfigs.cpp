/*
 * Checks how five crate module models keep their settings and identity in JSON, and how their
 * setters settle bad or derived values. Two helpers pick a class by model name: one builds a
 * configuration with altered settings, the other a newly constructed one, and the round-trip test
 * compares what they save. The remaining tests load sparse or invalid JSON, or call setters
 * directly, then check the values read back. Several of them show that a constructed object and
 * one loaded without a key start from different values. The tests build their own objects, so they
 * share no state and need no order.
 */
#include "acq/core/acqunits.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/mbx/mbx320/acqmbx320config.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "acq/mbx/mbx330/acqmbx330config.h"
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

using namespace Acq;

namespace {

// A configuration of the model with every setting off its default.
std::unique_ptr<DeviceConfig> changed(const QString &model)
{
    if (model == QLatin1String("MBX340")) {
        auto cfg = std::make_unique<MBX340Config>();
        MBX340AdcConfig *adc = cfg->mbx340AdcConfig();
        // Code 11 is neither the constructor's 0 nor the 7 that a load without the key gives (see
        // mbx340MissingKeys), so a code lost in saving or loading shows up as a difference.
        adc->adcSetFreqCode(11);
        adc->adcSetDataFormat(MBXIcpAdcConfig::Fmt24);
        adc->adcSetTestModesEnabled(true);
        adc->adcSetChEnabled(2, true);
        adc->adcSetChRangeNum(2, 1);
        adc->adcSetChMode(3, MBX340AdcConfig::ChModeIcp);
        adc->adcSetChAcMode(1, MBX340AdcConfig::AcModeAc);
        cfg->mbx340ICPConfig()->adcSetISrcValue(MBX340AdcICPConfig::ISrc10);
        cfg->mbx340ICPConfig()->adcSetPhaseCorEnabled(false);
        cfg->mbx340ICPConfig()->adcICPChSetSensorROut(3, 97.5);
        return cfg;
    }
    if (model == QLatin1String("MBX350")) {
        auto cfg = std::make_unique<MBX350Config>();
        // Again a code apart from the fallback: a load without the key would give 3.
        cfg->mbx350AdcConfig()->adcSetFreqCode(6);
        cfg->mbx350AdcConfig()->adcSetDataFormat(MBXIcpAdcConfig::Fmt24);
        cfg->mbx350AdcConfig()->adcSetChEnabled(7, true);
        cfg->mbx350ICPConfig()->adcSetISrcValue(MBX340AdcICPConfig::ISrc10);
        return cfg;
    }
    if (model == QLatin1String("MBX320")) {
        auto cfg = std::make_unique<MBX320Config>();
        MBX320AdcConfig *adc = cfg->mbx320AdcConfig();
        adc->adcSetChEnabled(5, true);
        adc->adcSetChMode(5, DevAdcStdSeq32Config::AdcChModeDiff);
        // The two sync modes use opposite edges, so a save or load that mixed up the start and
        // conversion keys would not go unnoticed.
        adc->setStartMode(MBX320AdcConfig::SyncExtFall);
        adc->setConvMode(MBX320AdcConfig::SyncExtRise);
        // 7 differs from the 1 that the on-operation zero mode sets by itself when the count is 0
        // (see mbx320MissingKeysAndSetters), so a lost count cannot be hidden by that adjustment.
        adc->setBgChCnt(7);
        adc->setZeroMeasMode(MBX320AdcConfig::ZeroMeasOnOperation);
        adc->adcSetCbrDisabled(true);
        adc->adcSetRawCodeMode(true);
        return cfg;
    }
    if (model == QLatin1String("MBX330")) {
        auto cfg = std::make_unique<MBX330Config>();
        MBX330AdcConfig *adc = cfg->mbx330AdcConfig();
        // 17 is a valid code apart from 9, the value an out-of-range code in JSON loads as.
        adc->adcSetFreqCode(17);
        adc->adcSetAcMode(MBX330AdcConfig::AcModeAc);
        adc->adcSetZeroModeEnabled(true);
        adc->adcSetChEnabled(3, true);
        adc->adcSetChRange(3, 5);
        return cfg;
    }
    // Reached for MBX610 and for a name that matched no branch above.
    auto cfg = std::make_unique<MBX610Config>();
    MBX610AdcConfig *adc = cfg->mbx610AdcConfig();
    adc->adcSetChEnabled(4, true);
    adc->adcSetChEdgeMode(4, MBX610AdcConfig::EdgeFall);
    adc->adcSetChThresholdRange(4, MBX610AdcConfig::RangeU1_2);
    adc->adcSetChThresholdHigh(4, 0.5);
    adc->adcSetChThresholdLow(4, 0.25);
    // The custom flag goes together with the rate below: without it the effective rate is 500000
    // whatever was set, as the "standard" row of mbx610EffectiveTimes shows.
    adc->adcSetCustomFsParEnabled(true);
    adc->adcSetFs(250000);
    adc->adcSetBaseTime(4);
    adc->adcSetAcqTime(40);
    cfg->mbx610CntrConfig()->setCntrRecvEnabled(true);
    return cfg;
}

// Gives the untouched counterpart of changed(), with the same fallback to MBX610. A model added to
// the rows of configRoundTrips needs a branch in both functions; with neither, its row would just
// repeat the MBX610 check and still pass.
std::unique_ptr<DeviceConfig> fresh(const QString &model)
{
    if (model == QLatin1String("MBX340"))
        return std::make_unique<MBX340Config>();
    if (model == QLatin1String("MBX350"))
        return std::make_unique<MBX350Config>();
    if (model == QLatin1String("MBX320"))
        return std::make_unique<MBX320Config>();
    if (model == QLatin1String("MBX330"))
        return std::make_unique<MBX330Config>();
    return std::make_unique<MBX610Config>();
}

} // namespace

// Configurations and information of the crate module models in JSON.
class TestMBXModelConfigs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slot with the _data suffix before the test of the same name and then calls
    // the test once per row. QFETCH finds a column by its name, so the variable there must be
    // spelled like the column here.
    void configRoundTrips_data()
    {
        QTest::addColumn<QString>("model");
        for (const char *m : {"MBX340", "MBX350", "MBX320", "MBX330", "MBX610"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void configRoundTrips()
    {
        QFETCH(QString, model);
        std::unique_ptr<DeviceConfig> cfg = changed(model);
        // The update comes before the reference is saved, so whatever it adjusts is already part
        // of the JSON that the loaded copy must reproduce.
        cfg->update();
        const QJsonObject first = AxwTest::saved(*cfg);
        // Guards the test itself: if the altered configuration saved the same JSON as a new one, a
        // load that did nothing would pass the comparison below.
        QVERIFY(first != AxwTest::saved(*fresh(model)));
        std::unique_ptr<DeviceConfig> loaded = fresh(model);
        loaded->load(first);
        QCOMPARE(AxwTest::saved(*loaded), first);
        // The clone is made from the loaded object, not from the first one, so it also shows that
        // loading left a state complete enough to copy. The unique_ptr takes ownership of the raw
        // pointer.
        std::unique_ptr<DeviceConfig> copy(loaded->clone());
        QCOMPARE(AxwTest::saved(*copy), first);
    }

    void infoRoundTrips_data()
    {
        QTest::addColumn<QString>("model");
        // MBX350 and MBX610 are left out here because their information is saved and loaded in
        // their own tests further down.
        for (const char *m : {"MBX340", "MBX320", "MBX330"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void infoRoundTrips()
    {
        QFETCH(QString, model);
        std::unique_ptr<DeviceInfo> info, back;
        if (model == QLatin1String("MBX340")) {
            info = std::make_unique<MBX340Info>(&MBX340TypeInfo::typeInfo2(), QStringLiteral("340-9"), 12, false);
            back = std::make_unique<MBX340Info>();
        } else if (model == QLatin1String("MBX320")) {
            info = std::make_unique<MBX320Info>(QStringLiteral("320-9"), 0x0302);
            back = std::make_unique<MBX320Info>();
        } else {
            // The version uses all four bytes, each different, so a wrong byte order shows: 0xFF,
            // 0xEE, 0xDD, 0xCC must read as 255.238.221.204. The value is also above the largest
            // signed 32-bit number, so a sign slip on the way through JSON would show too.
            info = std::make_unique<MBX330Info>(QStringLiteral("330-9"), 0xFFEEDDCCu);
            back = std::make_unique<MBX330Info>();
        }
        QJsonObject obj;
        info->save(obj);
        back->load(obj);
        QJsonObject again;
        back->save(again);
        // Saving twice finds a field that load() drops, but not one that save() never wrote, since
        // both objects would lack it. That is why the modification name and the versions are also
        // read from the loaded object.
        QCOMPARE(again, obj);
        QCOMPARE(back->modificationName(), info->modificationName());
        if (auto *i330 = dynamic_cast<MBX330Info *>(back.get()))
            QCOMPARE(i330->mcuVerStr(), QStringLiteral("255.238.221.204"));
        if (auto *i340 = dynamic_cast<MBX340Info *>(back.get())) {
            QCOMPARE(i340->pldVer(), 12);
            // A missing key does not mean "false" here: an empty object loads with icpExtBwLF()
            // true, while the version falls to 0.
            MBX340Info empty;
            empty.load(QJsonObject());
            QVERIFY(empty.icpExtBwLF());
            QCOMPARE(empty.pldVer(), 0);
        }
    }

    // A range number outside the model's table gives no range rather than someone else's.
    void rangeIndexOutsideTheTable()
    {
        MBX320AdcConfig adc;
        adc.adcSetChRangeNum(0, 3);
        // The models answer a bad number differently: MBX320 reports a maximum of 0.0 for range 3,
        // while the MBX340 channel below reads back number 1 after 2 was requested.
        QCOMPARE(adc.adcChRangeMaxVal(0), 0.0);
        MBX340AdcConfig adc340;
        adc340.adcSetChRange(1, MBX340AdcConfig::Range2V);
        QCOMPARE(adc340.adcChRangeMaxVal(1), 2.0);
        adc340.adcSetChRangeNum(1, 2);
        QCOMPARE(adc340.adcChRangeNum(1), 1);
    }

    void mbx340MissingKeys()
    {
        MBX340Config cfg;
        // A constructed configuration has code 0, but loading JSON without the code gives 7
        // (9765.625 Hz). The two defaults are separate, so neither can stand in for the other.
        QCOMPARE(cfg.mbx340AdcConfig()->freqCode(), 0);
        // Channel 0 mixes a valid mode with a range number and an AC mode that do not exist; the
        // bad ones fall back to 0 and AcModeAcdc without spoiling the good one. The array has six
        // entries for four channels, and the enabled fifth and sixth are ignored, so the enabled
        // count is 1.
        cfg.load(AxwTest::parseJson(R"({"DevTypeName":"MBX340","Adc":{"Channels":[
            {"Enabled":true,"RangeNum":5,"Mode":"icp","AcMode":"bogus"},{},{},{},{"Enabled":true},{"Enabled":true}]}})"));
        const MBX340AdcConfig *adc = cfg.mbx340AdcConfig();
        QCOMPARE(adc->freqCode(), 7);
        QCOMPARE(adc->adcFreq(), 9765.625);
        QCOMPARE(adc->dataFormat(), MBXIcpAdcConfig::Fmt20);
        QCOMPARE(adc->adcChRangeNum(0), 0);
        QCOMPARE(adc->chMode(0), MBX340AdcConfig::ChModeIcp);
        QCOMPARE(adc->chAcMode(0), MBX340AdcConfig::AcModeAcdc);
        QCOMPARE(adc->adcEnabledChCnt(), 1);
        QCOMPARE(cfg.mbx340ICPConfig()->iSrcValue(), MBX340AdcICPConfig::ISrc2_86);
        QVERIFY(cfg.mbx340ICPConfig()->phaseCorEnabled());
        // ICP support follows the mode of the channel: channel 0 was loaded as "icp", channel 1
        // from an empty entry. DC validity goes the other way, so channel 0 has no valid DC even
        // though its AC mode is AcModeAcdc.
        QVERIFY(cfg.adcICPConfig()->adcICPChICPSupport(0));
        QVERIFY(!cfg.adcICPConfig()->adcICPChICPSupport(1));
        QVERIFY(!adc->adcChDcValid(0));
        QVERIFY(adc->adcChDcValid(1));
    }

    void mbx340AvailableChannels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fmt24");
        QTest::addColumn<int>("count");
        // The 24-bit rows all come to the same total rate: 2 x 117187.5, 3 x 78125 and 4 x
        // 58593.75 are each 234375 words per second. The 20-bit format still allows all four
        // channels at code 0.
        QTest::newRow("20-bit code 0") << 0 << false << 4;
        QTest::newRow("24-bit code 0") << 0 << true << 2;
        QTest::newRow("24-bit code 1") << 1 << true << 3;
        QTest::newRow("24-bit code 2") << 2 << true << 4;
    }
    void mbx340AvailableChannels()
    {
        QFETCH(int, code);
        QFETCH(bool, fmt24);
        QFETCH(int, count);
        MBX340AdcConfig adc;
        adc.adcSetFreqCode(code);
        adc.adcSetDataFormat(fmt24 ? MBXIcpAdcConfig::Fmt24 : MBXIcpAdcConfig::Fmt20);
        QCOMPARE(adc.adcAvailableChCnt(), count);
    }

    void mbx340FrequencyTable()
    {
        // Two interleaved series: from code 2 on, each rate is half of the one two codes earlier,
        // such as 117187.5, 58593.75, 29296.875 for codes 0, 2, 4 and 78125, 39062.5 for codes 1,
        // 3.
        const double expected[] = {117187.5,     78125,       58593.75,     39062.5,    29296.875,   19531.25,
                                   14648.4375,   9765.625,    7324.21875,   4882.8125,  3662.109375, 2441.40625,
                                   1831.0546875, 1220.703125, 915.52734375, 610.3515625};
        for (int code = 0; code < 16; ++code)
            QCOMPARE(MBX340TypeInfo::freqByCode(code), expected[code]);
        // The first code past the table gives 0.0 rather than the nearest rate. Qt's fuzzy
        // comparison of doubles leaves no tolerance at zero, so the result must be exactly 0.
        QCOMPARE(MBX340TypeInfo::freqByCode(16), 0.0);
    }

    // A modification without ICP inputs turns every channel to "diff".
    void mbx340TypeWithoutIcp()
    {
        MBX340Config cfg;
        cfg.mbx340AdcConfig()->adcSetChMode(1, MBX340AdcConfig::ChModeIcp);
        // Setting a type that has ICP comes first to show that the call alone leaves the mode as
        // it was; the change to "diff" after the next call is then due to the modification.
        cfg.setDevTypeInfo(&MBX340TypeInfo::typeInfo2());
        QCOMPARE(cfg.mbx340AdcConfig()->chMode(1), MBX340AdcConfig::ChModeIcp);
        cfg.setDevTypeInfo(&MBX340TypeInfo::typeInfo1());
        QCOMPARE(cfg.mbx340AdcConfig()->chMode(1), MBX340AdcConfig::ChModeDiff);
        QCOMPARE(MBX340TypeInfo::typeInfo1().modificationName(), QStringLiteral("MBX340-1"));
        QCOMPARE(MBX340TypeInfo::typeInfo2().modificationName(), QStringLiteral("MBX340-2"));
    }

    void mbx350MissingKeysAndModifications()
    {
        MBX350Config cfg;
        // Ten entries for eight channels: 0, 2, 8 and 9 are marked enabled, and the last two are
        // dropped, which leaves {0, 2}.
        cfg.load(AxwTest::parseJson(R"({"DevTypeName":"MBX350","Adc":{"Channels":[{"Enabled":true},{},{"Enabled":true},
            {},{},{},{},{},{"Enabled":true},{"Enabled":true}]}})"));
        // Code 3 here is the same 9765.625 Hz that MBX340 has at code 7, so frequency codes must
        // not be carried from one model to the other.
        QCOMPARE(cfg.mbx350AdcConfig()->freqCode(), 3);
        QCOMPARE(cfg.mbx350AdcConfig()->adcFreq(), 9765.625);
        QCOMPARE(cfg.mbx350AdcConfig()->adcEnabledChannels(), (QVector<int>{0, 2}));
        QVERIFY(cfg.adcICPConfig()->adcICPChICPSupport(5));
        QVERIFY(cfg.adcICPConfig()->adcICPChExtSupport(5));
        cfg.setDevTypeInfo(&MBX350TypeInfo::typeInfo(true, false));
        QVERIFY(!cfg.adcICPConfig()->adcICPChExtSupport(5));

        // The list comparison also fixes the order of the modifications. Two of the four are
        // reported as visible.
        QStringList names;
        for (const DeviceTypeInfo *t : MBX350TypeInfo::defaultTypeInfo().modificationList())
            names << t->modificationName();
        QCOMPARE(names, (QStringList{QStringLiteral("MBX350"), QStringLiteral("MBX350v1"), QStringLiteral("MBX350-I"),
                                     QStringLiteral("MBX350-Iv1")}));
        QCOMPARE(MBX350TypeInfo::defaultTypeInfo().visibleModificationList().size(), 2);

        // The numbers 4, 9 and 1 are all different, so a mix-up between the version fields shows:
        // 9 must come back as the FPGA version and 1 as the board revision.
        MBX350Info info(&MBX350TypeInfo::typeInfo(true, false), QStringLiteral("S1"), 4, 9, 1, false);
        QJsonObject obj;
        info.save(obj);
        MBX350Info back;
        back.load(obj);
        QCOMPARE(back.modificationName(), QStringLiteral("MBX350-Iv1"));
        QCOMPARE(back.fpgaVer(), 9);
        QCOMPARE(back.boardRev(), 1);
        QVERIFY(!back.icpExtBwLF());
        MBX350Info empty;
        empty.load(QJsonObject());
        QCOMPARE(empty.boardRev(), 0);
        QVERIFY(empty.icpExtBwLF());
        QVERIFY(!empty.extFeaturesSupported());
    }

    void mbx320MissingKeysAndSetters()
    {
        MBX320Config fresh320;
        QCOMPARE(fresh320.mbx320AdcConfig()->zeroMeasMode(), MBX320AdcConfig::ZeroMeasOnStart);
        MBX320Config cfg;
        // A constructed configuration measures zero on start, but a load without that key turns it
        // off. An unknown start mode loads as 0, and a background count of 500 is cut to the
        // maximum of 128.
        cfg.load(AxwTest::parseJson(R"({"DevTypeName":"MBX320","Adc":{"SyncStartMode":"sideways","BgChCnt":500}})"));
        MBX320AdcConfig *adc = cfg.mbx320AdcConfig();
        QCOMPARE(adc->zeroMeasMode(), MBX320AdcConfig::ZeroMeasOff);
        QCOMPARE(adc->startMode(), 0);
        QCOMPARE(adc->bgChCnt(), 128);
        QVERIFY(!adc->adcCbrDisabled());

        adc->setBgChCnt(200);
        QCOMPARE(adc->bgChCnt(), 128);
        adc->setBgChCnt(-3);
        QCOMPARE(adc->bgChCnt(), 0);
        // The spy is created after the clamping checks, so it counts just the change that the zero
        // mode causes. The count must be 0 at this point: measuring zero during operation needs a
        // background channel, so the setter raises it to 1 and signals once.
        QSignalSpy bgSpy(adc, &MBX320AdcConfig::bgChCountChanged);
        adc->setZeroMeasMode(MBX320AdcConfig::ZeroMeasOnOperation);
        QCOMPARE(adc->bgChCnt(), 1);
        QCOMPARE(bgSpy.count(), 1);
        QVERIFY(adc->bgZeroMeasActive());

        // The exception to the rule above: an enabled channel already in zero mode is there to
        // measure with, so the background count stays 0. The channel is set up before the mode is
        // switched.
        MBX320AdcConfig withZero;
        withZero.adcSetChEnabled(2, true);
        withZero.adcSetChMode(2, DevAdcStdSeq32Config::AdcChModeZero);
        withZero.setZeroMeasMode(MBX320AdcConfig::ZeroMeasOnOperation);
        QCOMPARE(withZero.bgChCnt(), 0);
    }

    void mbx320ProcessingFlags_data()
    {
        QTest::addColumn<bool>("cbrDis");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<MBX320AdcConfig::ZeroMeasMode>("zero");
        QTest::addColumn<quint32>("flags");
        // The rows show how the flags are put together: disabling calibration clears 0x1, raw
        // codes clear 0x2, zero on start adds 0x10000 and zero on operation adds 0x30000, which
        // includes the on-start bit. So raw codes with zero on start give 0x1 + 0x10000 = 0x10001.
        QTest::newRow("defaults off") << false << false << MBX320AdcConfig::ZeroMeasOff << quint32(0x3);
        QTest::newRow("on start") << false << true << MBX320AdcConfig::ZeroMeasOnStart << quint32(0x10001);
        QTest::newRow("raw, no calibration, on operation")
            << true << true << MBX320AdcConfig::ZeroMeasOnOperation << quint32(0x30000);
    }
    void mbx320ProcessingFlags()
    {
        QFETCH(bool, cbrDis);
        QFETCH(bool, raw);
        QFETCH(MBX320AdcConfig::ZeroMeasMode, zero);
        QFETCH(quint32, flags);
        MBX320AdcConfig adc;
        adc.adcSetCbrDisabled(cbrDis);
        adc.adcSetRawCodeMode(raw);
        adc.setZeroMeasMode(zero);
        QCOMPARE(adc.procFlags(), flags);
    }

    void mbx320BackgroundChannelsShareTheAdc()
    {
        MBX320Config cfg;
        MBX320AdcConfig *adc = cfg.mbx320AdcConfig();
        for (int ch : {0, 1, 2, 3})
            adc->adcSetChEnabled(ch, true);
        // Background channels take conversion time like the enabled ones: 4 + 2 = 6 share 60000
        // Hz, so each channel gets 10000 Hz, while the ADC rate itself stays 60000.
        adc->setBgChCnt(2);
        adc->adcSetFreq(60000);
        cfg.update();
        QCOMPARE(adc->adcFreq(), 60000.0);
        QCOMPARE(adc->adcChFreq(), 10000.0);
        QCOMPARE(adc->adcChRangeMaxVal(0), 20.0);
        QCOMPARE(adc->adcChUnit(0).name(), Units::Current::mA().name());
    }

    void mbx330MissingKeysAndCodes()
    {
        MBX330Config cfg;
        QCOMPARE(cfg.adcConfig()->adcFreq(), 78125.0);
        // The range numbers miss the table on both sides, 7 and -1, and both load as 0 while their
        // channels stay enabled. "dc" is not a known AC mode and gives AcModeAcdc. The array may
        // be shorter than the module: two entries are loaded, four are saved.
        cfg.load(AxwTest::parseJson(R"({"DevTypeName":"MBX330","Adc":{"AcMode":"dc","Channels":[
            {"Enabled":true,"RangeNum":7},{"Enabled":true,"RangeNum":-1}]}})"));
        const MBX330AdcConfig *adc = cfg.mbx330AdcConfig();
        QCOMPARE(adc->adcFreq(), 10416.6666667);
        QCOMPARE(adc->acMode(), MBX330AdcConfig::AcModeAcdc);
        QCOMPARE(adc->adcEnabledChannels(), (QVector<int>{0, 1}));
        QCOMPARE(adc->adcChRangeNum(0), 0);
        QCOMPARE(adc->adcChRangeNum(1), 0);
        QCOMPARE(adc->adcChRangeNum(2), 0);
        QCOMPARE(AxwTest::saved(cfg).value(QStringLiteral("Adc")).toObject().value(QStringLiteral("Channels")).toArray().size(),
                 4);

        // Code 31 is out of range and loads as 9; the setter calls with 25 and -1 then leave the
        // code reading 9 as well.
        cfg.load(AxwTest::parseJson(R"({"DevTypeName":"MBX330","Adc":{"AdcFreqCode":31}})"));
        QCOMPARE(cfg.mbx330AdcConfig()->freqCode(), 9);
        cfg.mbx330AdcConfig()->adcSetFreqCode(25);
        cfg.mbx330AdcConfig()->adcSetFreqCode(-1);
        QCOMPARE(cfg.mbx330AdcConfig()->freqCode(), 9);

        // The library numbers the ranges in a different order: configuration ranges 0 and 1 are
        // its codes 4 and 5, and 2 to 5 are its codes 0 to 3. A number outside the table is
        // treated like range 0 and gives 4.
        const int expected[] = {4, 5, 0, 1, 2, 3};
        for (int r = 0; r < 6; ++r)
            QCOMPARE(MBX330AdcConfig::libRangeCode(r), expected[r]);
        QCOMPARE(MBX330AdcConfig::libRangeCode(9), 4);
    }

    void mbx610EffectiveTimes_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<double>("fs");
        QTest::addColumn<double>("tbase");
        QTest::addColumn<double>("tacq");
        QTest::addColumn<double>("effFs");
        QTest::addColumn<double>("effTbase");
        QTest::addColumn<double>("effTacq");
        // The effective acquisition time is a whole number of base times. At 1000 Hz the base
        // becomes 70 ms, or 70 samples, and the 100 ms asked for becomes 2 x 70 = 140.
        QTest::newRow("custom 1000 Hz") << true << 1000.0 << 10.0 << 100.0 << 1000.0 << 70.0 << 140.0;
        // 300 kHz is not a whole division of 20 MHz: 20000000 / 300000 = 66.7, so the divider is
        // 67 and the rate about 298507 Hz. The base time is then 2985 samples of 67 / 20000 ms, or
        // 9.99975 ms instead of 10.
        QTest::newRow("custom 300 kHz") << true << 300000.0 << 10.0 << 20.0 << 20000000.0 / 67 << 2985 * 67 / 20000.0
                                        << 2 * 2985 * 67 / 20000.0;
        // A custom rate of zero, NaN or above 500 kHz is not used; the standard 500000 Hz takes
        // its place.
        QTest::newRow("custom 0") << true << 0.0 << 10.0 << 20.0 << 500000.0 << 10.0 << 20.0;
        QTest::newRow("custom NaN") << true << qQNaN() << 10.0 << 20.0 << 500000.0 << 10.0 << 20.0;
        QTest::newRow("custom 600 kHz") << true << 600000.0 << 10.0 << 20.0 << 500000.0 << 10.0 << 20.0;
        // With the custom flag off, both the rate of 1000 and the base of 3 are ignored in favour
        // of 500000 Hz and 10 ms, and 25 ms becomes three base times, 30 ms.
        QTest::newRow("standard, 25 ms") << false << 1000.0 << 3.0 << 25.0 << 500000.0 << 10.0 << 30.0;
    }
    void mbx610EffectiveTimes()
    {
        QFETCH(bool, custom);
        QFETCH(double, fs);
        QFETCH(double, tbase);
        QFETCH(double, tacq);
        QFETCH(double, effFs);
        QFETCH(double, effTbase);
        QFETCH(double, effTacq);
        MBX610Config cfg;
        MBX610AdcConfig *adc = cfg.mbx610AdcConfig();
        adc->adcSetCustomFsParEnabled(custom);
        adc->adcSetFs(fs);
        adc->adcSetBaseTime(tbase);
        adc->adcSetAcqTime(tacq);
        cfg.update();
        // The rate is compared relative to its size, the times to a fixed 1e-6 ms. The times are
        // in milliseconds, so the result rate below is 1000 / effTacq, about 7.14 Hz for 140 ms.
        QVERIFY(qAbs(adc->effFs() - effFs) < 1e-6 * effFs);
        QVERIFY2(qAbs(adc->effBaseTime() - effTbase) < 1e-6, qPrintable(QString::number(adc->effBaseTime(), 'g', 12)));
        QVERIFY(qAbs(adc->effAcqTime() - effTacq) < 1e-6);
        QVERIFY(qAbs(adc->adcFreq() - 1000.0 / effTacq) < 1e-9);
    }

    void mbx610MissingKeysAndMezzanines()
    {
        MBX610Config cfg;
        // Unknown edge and range names fall back to EdgeRise and RangeU10, and the absent
        // thresholds become 0.1 and -0.1. The empty counter object leaves counter reception off.
        cfg.load(AxwTest::parseJson(R"({"DevTypeName":"MBX610","Adc":{"Tbase":5,"Channels":[{"Enabled":true,"Edge":"up",
            "Threshold":{"Range":"U99"}}]},"InCntr":{}})"));
        const MBX610AdcConfig *adc = cfg.mbx610AdcConfig();
        QCOMPARE(adc->acqTime(), 10.0);
        QCOMPARE(adc->fs(), 500000.0);
        QVERIFY(!adc->customFsEnabled());
        QCOMPARE(adc->chEdgeMode(0), MBX610AdcConfig::EdgeRise);
        QCOMPARE(adc->chThresholdRange(0), MBX610AdcConfig::RangeU10);
        QCOMPARE(adc->chThresholdHigh(0), 0.1);
        QCOMPARE(adc->chThresholdLow(0), -0.1);
        QVERIFY(!cfg.inCntrConfig()->inCntrChEnabled(0));
        cfg.mbx610CntrConfig()->setCntrRecvEnabled(true);
        QVERIFY(cfg.inCntrConfig()->inCntrChEnabled(0));
        QVERIFY(!cfg.inCntrConfig()->inCntrChEnabled(1));

        MBX610TypeInfo::Positions positions;
        // A null pointer marks an empty position, so all of them are cleared before one is filled.
        positions.fill(nullptr);
        positions[3] = &MBX610MezzanineTypeInfo::FLFH();
        MBX610Info info(positions, QStringLiteral("610-1"), QStringLiteral("1.4"), QStringLiteral("2.7"));
        const DevAdcInfo *adcInfo = info.typeInfo()->adcInfo();
        // A position serves two channels, so the mezzanine at position 3 provides channels 6 and 7
        // and the other fourteen are unavailable.
        for (int ch = 0; ch < 16; ++ch)
            QCOMPARE(adcInfo->adcChAvailable(ch), ch == 6 || ch == 7);
        QJsonObject obj;
        info.save(obj);
        const QJsonArray mezz = obj.value(QStringLiteral("Mezzanines")).toArray();
        // Empty positions are saved as empty objects instead of being skipped, because the index
        // in the array is what tells the position on loading.
        QCOMPARE(mezz.size(), 8);
        QCOMPARE(mezz.at(3).toObject(), (QJsonObject{{QStringLiteral("Type"), QStringLiteral("FLFH")}}));
        QCOMPARE(mezz.at(0).toObject(), QJsonObject());
        MBX610Info back;
        back.load(obj);
        QVERIFY(back.typeInfo()->adcInfo()->adcChAvailable(7));
        QVERIFY(!back.typeInfo()->adcInfo()->adcChAvailable(8));
        QCOMPARE(back.fpgaVer(), QStringLiteral("2.7"));
        std::unique_ptr<DeviceInfo> copy(back.clone());
        QVERIFY(copy->typeInfo()->adcInfo()->adcChAvailable(6));
        // The type information depends on the mezzanines fitted, and the clone has its own object
        // with the same content, not a pointer to the one of the original.
        QVERIFY(copy->typeInfo() != back.typeInfo());
    }
};
AXW_TEST_CLASS(TestMBXModelConfigs)

#include "tst_mbxmodelconfigs.moc"
