/*
 * Checks how the ADC configuration turns requested values into effective ones, how it is read from
 * and written to JSON, and how a device starts, stops and reports channel faults. Setters record a
 * request and emit signals; the effective frequencies and the list of enabled channels appear
 * after cfg.update(), so the tests set first, update next and compare last. Loading fills the same
 * requests, with defaults in place of unusable values. The run tests drive a model device whose
 * injected errors decide which step fails, and read the outcome from its call list, running state
 * and captured log.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TestModel;

class TestDevAdcFreq : public QObject
{
    Q_OBJECT
private slots:
    void multiplexedSplit()
    {
        Config cfg;
        AdcConfig &adc = cfg.adc();
        adc.adcSetFreq(400000);
        cfg.update();
        // No enabled channel: the channel frequency is the ADC frequency.
        QCOMPARE(adc.adcFreq(), 400000.0);
        QCOMPARE(adc.adcChFreq(), 400000.0);
        // The qualified call skips virtual dispatch, so the base class formula is checked next to
        // whatever the plain call resolves to.
        QCOMPARE(adc.DevAdcConfig::adcChFreq(), 400000.0);

        // Four enabled channels share one converter, so each gets 400000 / 4 = 100000. The gaps
        // between the numbers make a channel number differ from its position in the enabled list.
        for (int ch : {0, 2, 5, 7})
            adc.adcSetChEnabled(ch, true);
        cfg.update();
        QCOMPARE(adc.adcChFreq(), 100000.0);
        QCOMPARE(adc.DevAdcConfig::adcChFreq(), 100000.0);
        // Channel 5 is third in the list 0, 2, 5, 7, at index 2, so it is sampled two ADC periods
        // after the first: 2 / 400000 s = 5 µs.
        QCOMPARE(adc.adcChTimeOffset(5), 2 / 400000.0);
        QCOMPARE(adc.adcChTimeOffset(0), 0.0);
        // adcChNum goes from list position to channel and adcChIdx goes back. Position 4 is past
        // the last of the four entries and channel 1 is disabled, so both give -1.
        QCOMPARE(adc.adcChNum(3), 7);
        QCOMPARE(adc.adcChNum(4), -1);
        QCOMPARE(adc.adcChIdx(5), 2);
        QCOMPARE(adc.adcChIdx(1), -1);
        QCOMPARE(adc.adcChAvgFreq(2), 100000.0);
    }

    void useMaxChannelFrequencyFollowsChannelCount()
    {
        Config cfg;
        AdcConfig &adc = cfg.adc();
        adc.adcSetFreq(400000);
        adc.adcSetChEnabled(0, true);
        cfg.update();
        QCOMPARE(adc.adcChFreq(), 400000.0);

        QSignalSpy chFreq(&adc, &Acq::DevAdcConfig::adcChConfiguredFreqChanged);
        QSignalSpy adcFreq(&adc, &Acq::DevAdcConfig::adcConfiguredFreqChanged);
        QSignalSpy changed(&adc, &Acq::DeviceConfigItem::configChanged);
        adc.adcSetChEnabled(1, true);
        // The setter has already emitted configChanged, so the spy is emptied to count just the
        // emission of update. The frequency spies are not cleared: their counts also show that the
        // setter left them silent.
        changed.clear();
        cfg.update();
        QCOMPARE(adc.adcChFreq(), 200000.0);
        QCOMPARE(chFreq.count(), 1);
        // The split changes for all channels at once, so the signal carries -1 instead of a
        // channel number.
        QCOMPARE(chFreq.first().first().toInt(), -1);
        QCOMPARE(adcFreq.count(), 0);
        QCOMPARE(changed.count(), 1);

        // An update that changes nothing emits nothing.
        chFreq.clear();
        changed.clear();
        cfg.update();
        QCOMPARE(chFreq.count(), 0);
        QCOMPARE(changed.count(), 0);

        // One channel stays enabled, a different one from the start, and the full 400000 returns:
        // the split depends on how many channels are enabled, not on which.
        adc.adcSetChEnabled(0, false);
        adc.adcSetChEnabled(1, false);
        adc.adcSetChEnabled(3, true);
        cfg.update();
        QCOMPARE(adc.adcChFreq(), 400000.0);
    }

    void requestedChannelFrequency_data()
    {
        QTest::addColumn<double>("reqAdc");
        QTest::addColumn<double>("reqCh");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("adcFreq");
        QTest::addColumn<double>("chFreq");
        // The limit is 400000 / 4 = 100000. A request of 50000 fits and is kept, while 150000 in
        // the next row is cut to 100000.
        QTest::newRow("within the split") << 400000.0 << 50000.0 << 4 << 400000.0 << 50000.0;
        QTest::newRow("above the split") << 400000.0 << 150000.0 << 4 << 400000.0 << 100000.0;
        // A channel request of 0 stands for no request and yields the whole split, 400000 / 2 =
        // 200000.
        QTest::newRow("no request") << 400000.0 << 0.0 << 2 << 400000.0 << 200000.0;
        // A setter request above the maximum is clamped to 400000, whereas 0 or a negative one
        // gives the default of 100000. With two channels that default leaves a limit of 50000, so
        // 10000 still fits.
        QTest::newRow("ADC above max") << 900000.0 << 10000.0 << 2 << 400000.0 << 10000.0;
        QTest::newRow("ADC request 0 gives default") << 0.0 << 10000.0 << 2 << 100000.0 << 10000.0;
        QTest::newRow("negative ADC request") << -5.0 << 0.0 << 1 << 100000.0 << 100000.0;
        // With no enabled channel there is nothing to divide by; 300000 is below the ADC frequency
        // and stays.
        QTest::newRow("no channel keeps the request") << 400000.0 << 300000.0 << 0 << 400000.0 << 300000.0;
    }
    void requestedChannelFrequency()
    {
        QFETCH(double, reqAdc);
        QFETCH(double, reqCh);
        QFETCH(int, channels);
        QFETCH(double, adcFreq);
        QFETCH(double, chFreq);
        Config cfg;
        AdcConfig &adc = cfg.adc();
        // The maximum-frequency mode is on by default and would override the channel request, so
        // it has to be switched off for reqCh to count.
        adc.adcSetUseMaxChFreq(false);
        adc.adcSetFreq(reqAdc);
        adc.adcSetChFreq(reqCh);
        for (int ch = 0; ch < channels; ++ch)
            adc.adcSetChEnabled(ch, true);
        // Twice: the channel limit uses the ADC frequency of the previous update.
        cfg.update();
        cfg.update();
        QCOMPARE(adc.adcFreq(), adcFreq);
        QCOMPARE(adc.adcChFreq(), chFreq);
    }

    void settersEmitOnlyOnChange()
    {
        Config cfg;
        AdcConfig &adc = cfg.adc();
        QSignalSpy changed(&adc, &Acq::DeviceConfigItem::configChanged);
        QSignalSpy en(&adc, &Acq::DevAdcConfig::adcChEnableStateChanged);
        QSignalSpy chCfg(&adc, &Acq::DevAdcConfig::adcChConfigChanged);
        QSignalSpy range(&adc, &Acq::DevAdcConfig::adcChRangeChanged);
        QSignalSpy mode(&adc, &Acq::DevAdcConfig::adcChModeChanged);

        // These calls assign what a new configuration already holds: channel request 0, maximum
        // mode on, channel 4 disabled with range 0 and mode comm. Channel 40 is beyond the eight
        // channels and is ignored, so it must not emit either.
        adc.adcSetFreq(adc.adcReqFreq());
        adc.adcSetChFreq(0);
        adc.adcSetUseMaxChFreq(true);
        adc.adcSetChEnabled(4, false);
        adc.adcSetChRangeNum(4, 0);
        adc.adcSetChMode(4, Acq::DevAdcStdSeq32Config::AdcChModeComm);
        adc.adcSetChEnabled(40, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(chCfg.count(), 0);

        adc.adcSetChEnabled(4, true);
        QCOMPARE(en.count(), 1);
        QCOMPARE(en.first(), (QList<QVariant>{4, true}));
        adc.adcSetChRangeNum(4, 1);
        QCOMPARE(range.count(), 1);
        // The signal carries the channel and the limits of the range, here -5 to 5, not the range
        // number passed to the setter.
        QCOMPARE(range.first(), (QList<QVariant>{4, -5.0, 5.0}));
        adc.adcSetChMode(4, Acq::DevAdcStdSeq32Config::AdcChModeZero);
        QCOMPARE(mode.count(), 1);
        // The mode setter reports the mode only, not a channel configuration change.
        QCOMPARE(chCfg.count(), 2);
        QCOMPARE(changed.count(), 3);
        // Setters do not recompute: the enabled list waits for update.
        QVERIFY(adc.adcEnabledChannels().isEmpty());
        // Unlike the enabled list, this answer needs no update. It requires a channel that is both
        // in zero mode and enabled, so disabling channel 4 turns it off although the mode is still
        // set.
        QVERIFY(adc.adcHasZeroChannels());
        adc.adcSetChEnabled(4, false);
        QVERIFY(!adc.adcHasZeroChannels());
    }
};
AXW_TEST_CLASS(TestDevAdcFreq)

class TestDevAdcJson : public QObject
{
    Q_OBJECT
private slots:
    void loadReplacesOutOfRangeValues_data()
    {
        QTest::addColumn<QJsonValue>("freqAdc");
        QTest::addColumn<QJsonValue>("freqCh");
        QTest::addColumn<double>("adc");
        QTest::addColumn<double>("ch");
        QTest::newRow("valid") << QJsonValue(200000.0) << QJsonValue(1000.0) << 200000.0 << 1000.0;
        QTest::newRow("ADC 0") << QJsonValue(0.0) << QJsonValue(1000.0) << 100000.0 << 1000.0;
        // Loading treats an excessive ADC frequency differently from the setter path: 400001
        // becomes the default 100000 and is not clamped to 400000. The next row shows that the
        // maximum itself is accepted.
        QTest::newRow("ADC above max") << QJsonValue(400001.0) << QJsonValue(1000.0) << 100000.0 << 1000.0;
        QTest::newRow("ADC at max") << QJsonValue(400000.0) << QJsonValue(400000.0) << 400000.0 << 400000.0;
        // The channel request is checked against the loaded ADC frequency: 200001 exceeds 200000,
        // so it falls back to 0, meaning no request.
        QTest::newRow("channel above ADC") << QJsonValue(200000.0) << QJsonValue(200001.0) << 200000.0 << 0.0;
        QTest::newRow("negative channel") << QJsonValue(200000.0) << QJsonValue(-1.0) << 200000.0 << 0.0;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined) << 100000.0
                                << 0.0;
    }
    void loadReplacesOutOfRangeValues()
    {
        QFETCH(QJsonValue, freqAdc);
        QFETCH(QJsonValue, freqCh);
        QFETCH(double, adc);
        QFETCH(double, ch);
        QJsonObject obj;
        // An undefined value stands for a missing key, so the key is left out of the object
        // altogether.
        if (!freqAdc.isUndefined())
            obj[QStringLiteral("FreqAdc")] = freqAdc;
        if (!freqCh.isUndefined())
            obj[QStringLiteral("FreqCh")] = freqCh;
        Config cfg;
        cfg.adc().load(obj);
        QCOMPARE(cfg.adc().adcReqFreq(), adc);
        QCOMPARE(cfg.adc().adcReqChFreq(), ch);
        // The object has no entry for this flag, so it takes its default, true.
        QCOMPARE(cfg.adc().adcUseMaxChFreq(), true);
    }

    void channelArrayShorterOrLonger()
    {
        Config cfg;
        AdcConfig &adc = cfg.adc();
        // Non-default values in all eight channels make a channel that load skipped visible: it
        // would still show range 2 and mode diff.
        for (int ch = 0; ch < 8; ++ch) {
            adc.adcSetChRangeNum(ch, 2);
            adc.adcSetChMode(ch, Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        }
        auto chObj = [](bool en, QJsonValue range, const QString &mode) {
            QJsonObject o{{QStringLiteral("Enabled"), en}, {QStringLiteral("Mode"), mode}};
            if (!range.isUndefined())
                o[QStringLiteral("RangeNum")] = range;
            return o;
        };
        QJsonArray shortArr{chObj(true, 1, QStringLiteral("zero")), chObj(false, 3, QStringLiteral("diff")),
                            chObj(true, -1, QStringLiteral("bogus")), chObj(true, QJsonValue::Undefined, QString())};
        adc.load(QJsonObject{{QStringLiteral("Channels"), shortArr}});
        // Bit n stands for channel n. Entries 0, 2 and 3 are enabled and entry 1 is not, which
        // gives 0b1101.
        QCOMPARE(adc.adcChMask(), 0b1101u);
        QCOMPARE(adc.adcChRangeNum(0), 1);
        QCOMPARE(adc.adcChMode(0), Acq::DevAdcStdSeq32Config::AdcChModeZero);
        // A range equal to the number of ranges, a negative one and a missing one load as 0.
        QCOMPARE(adc.adcChRangeNum(1), 0);
        QCOMPARE(adc.adcChRangeNum(2), 0);
        // An unknown mode name loads as comm instead of keeping the earlier diff.
        QCOMPARE(adc.adcChMode(2), Acq::DevAdcStdSeq32Config::AdcChModeComm);
        QCOMPARE(adc.adcChRangeNum(3), 0);
        // Channels beyond the array take the defaults.
        for (int ch = 4; ch < 8; ++ch) {
            QCOMPARE(adc.adcChRangeNum(ch), 0);
            QCOMPARE(adc.adcChMode(ch), Acq::DevAdcStdSeq32Config::AdcChModeComm);
        }

        // Twelve entries meet eight channels: the surplus four are dropped, so the mask is 0xFF
        // and saving writes eight entries.
        QJsonArray longArr;
        for (int i = 0; i < 12; ++i)
            longArr.append(chObj(true, 2, QStringLiteral("diff")));
        adc.load(QJsonObject{{QStringLiteral("Channels"), longArr}});
        QCOMPARE(adc.adcChMask(), 0xFFu);
        QJsonObject saved;
        adc.save(saved);
        QCOMPARE(saved.value(QStringLiteral("Channels")).toArray().size(), 8);
    }
};
AXW_TEST_CLASS(TestDevAdcJson)

class TestDevAdcRun : public QObject
{
    Q_OBJECT
private slots:
    void channelStatus()
    {
        Device dev;
        QSharedPointer<Config> cfg(new Config);
        cfg->adc().adcSetChEnabled(0, true);
        cfg->adc().adcSetChEnabled(1, true);
        AcqError err;
        dev.configure(cfg, err);
        dev.adcStart(err);
        QVERIFY(err.isSuccess());
        // An enabled channel reads 1 after the start until a status is set, a disabled one reads
        // 2, and a number outside 0 to 7 reads 6.
        QCOMPARE(dev.adcChStatus(0, false), 1);
        QCOMPARE(dev.adcChStatus(5, false), 2);
        QCOMPARE(dev.adcChStatus(8, false), 6);
        QCOMPARE(dev.adcChStatus(-1, true), 6);

        // A fault stays until read with clear; "no fault" does not hide it.
        dev.adcSetChStatus(0, 5);
        dev.adcSetChStatus(0, 0);
        QCOMPARE(dev.adcChStatus(0, false), 5);
        // A read with clear still returns the fault and resets the channel afterwards. It goes
        // back to 1, as after the start, and not to 0; only the next reported 0 makes it 0.
        QCOMPARE(dev.adcChStatus(0, true), 5);
        QCOMPARE(dev.adcChStatus(0, false), 1);
        dev.adcSetChStatus(0, 0);
        QCOMPARE(dev.adcChStatus(0, false), 0);
        // Clearing a disabled channel keeps it disabled.
        QCOMPARE(dev.adcChStatus(5, true), 2);
        QCOMPARE(dev.adcChStatus(5, false), 2);
        dev.adcSetChStatus(20, 5);
        QCOMPARE(dev.adcChNum(1), 1);
        QCOMPARE(dev.adcChIdx(1), 1);
    }

    void startAndStop()
    {
        LogCapture log;
        Device dev;
        AcqError err;
        dev.adcStart(err);
        QVERIFY(dev.adcIsRunning());
        QCOMPARE(log.texts().last(), QStringLiteral("M1, 1234: Data acquisition started successfully"));
        dev.adcStop(err);
        QVERIFY(!dev.adcIsRunning());
        QCOMPARE(log.texts().last(), QStringLiteral("M1, 1234: Data acquisition stoped successfully"));
        QCOMPARE(log.entries().last().level, 5);
    }

    void failedStartAndStop()
    {
        LogCapture log;
        Device dev;
        // The injected error stops the sequence before the real start step, so adcStart must be
        // missing from the call list and the running state stays false.
        dev.adcPreStartErr = testError(-1);
        AcqError err;
        dev.adcStart(err);
        QCOMPARE(err.code(), -1);
        QVERIFY(!dev.adcIsRunning());
        QVERIFY(!dev.calls.contains(QStringLiteral("adcStart")));
        QCOMPARE(log.entries().last().text, QStringLiteral("M1, 1234: Data acquisition start error"));
        QCOMPARE(log.entries().last().level, 2);

        dev.adcPreStartErr = AcqError();
        // An error object keeps its code from the previous call, so each new step begins with a
        // fresh one.
        err = AcqError();
        dev.adcStart(err);
        QVERIFY(dev.adcIsRunning());

        // Both stop steps run; the pre-stop error is the one reported and the ADC stays running.
        dev.calls.clear();
        dev.adcPreStopErr = testError(-2);
        dev.adcStopErr = testError(-3);
        err = AcqError();
        dev.adcStop(err);
        QCOMPARE(dev.calls, (QStringList{QStringLiteral("adcPreStop"), QStringLiteral("adcStop")}));
        // The pre-stop step fails with -2 and the stop step with -3; the first error wins and the
        // later one does not overwrite it.
        QCOMPARE(err.code(), -2);
        QVERIFY(dev.adcIsRunning());
        QCOMPARE(log.entries().last().text, QStringLiteral("M1, 1234: Data acquisition stop error"));

        dev.adcPreStopErr = AcqError();
        err = AcqError();
        dev.adcStop(err);
        // With the pre-stop step succeeding, the error of the stop step comes through, and it too
        // leaves the ADC marked as running.
        QCOMPARE(err.code(), -3);
        QVERIFY(dev.adcIsRunning());
    }
};
AXW_TEST_CLASS(TestDevAdcRun)

#include "tst_devadc.moc"
