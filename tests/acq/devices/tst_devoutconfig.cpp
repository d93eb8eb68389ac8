/*
 * Tests how the synchronous output settings are kept, saved to JSON, loaded back and announced by
 * signals. Most checks go through the saved "Sync" object, so they cover the stored format along
 * with the values. The tests also change the device type under a live configuration and check
 * which channel entries survive.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestoutdevice.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TestModel;

namespace {

// Text that does not parse gives an empty object without a message, so an expected value must be
// valid JSON to mean anything.
QJsonObject outJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Returns just the "Sync" part; if that key were absent the result would be an empty object.
QJsonObject saved(const Acq::DevOutSyncConfig &out)
{
    QJsonObject obj;
    out.save(obj);
    return obj.value(QStringLiteral("Sync")).toObject();
}

} // namespace

class TestDevOutConfig : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndSave()
    {
        Config cfg;
        // A reference into cfg, so the settings live only as long as cfg does.
        OutConfig &out = cfg.out();
        QCOMPARE(out.outDacChRangeMaxVal(0), 5.0);
        QCOMPARE(out.outDacChRangeMinVal(1), -5.0);
        QJsonObject sync = saved(out);
        QCOMPARE(sync.value("PreloadSigTime").toInt(), 2000);
        QCOMPARE(sync.value("SendSigBlockTime").toInt(), 200);
        // The fallback passed to toBool() is the opposite of the expected value, so a missing key
        // fails the check instead of passing as false.
        QCOMPARE(sync.value("StreamLastPtReq").toBool(true), false);
        QCOMPARE(sync.value("StreamLoadStopAtSigEnd").toBool(true), false);
        QVERIFY(!sync.contains("OutSyncRamMode"));
        QCOMPARE(sync.value("DacChannels").toArray().size(), 2);
        QCOMPARE(sync.value("DoutChannels").toArray().size(), 8);

        // A channel enabled but out of synchronous mode is saved disabled.
        out.outSyncDacChSetEnabled(1, true);
        out.outDacChSetGenMode(0, Acq::DevOutSyncConfig::GenModeHard);
        out.outSyncDacChSetPreset(1, Acq::DevOutSyncConfig::PresetSpecVal, 2.5);
        out.outSyncDigChSetPreset(3, Acq::DevOutSyncConfig::PresetNotChange, 1);
        // Takes channel 1 out of synchronous mode while its enable flag stays set; its preset is
        // saved all the same.
        out.dac1Sync = false;
        sync = saved(out);
        const QJsonObject dac0 = sync.value("DacChannels").toArray().at(0).toObject();
        const QJsonObject dac1 = sync.value("DacChannels").toArray().at(1).toObject();
        QCOMPARE(dac0.value("GenMode").toString(), QStringLiteral("hard"));
        QCOMPARE(dac1.value("Enabled").toBool(true), false);
        QCOMPARE(dac1.value("Preset").toObject(), outJson(R"({"Type":"specval","Value":2.5})"));
        QCOMPARE(sync.value("DoutChannels").toArray().at(3).toObject().value("Preset").toObject(),
                 outJson(R"({"Type":"notchange","Value":1})"));

        // Everything travels through a save and load.
        out.dac1Sync = true;
        QJsonObject obj;
        out.save(obj);
        Config other;
        other.out().load(obj);
        // Comparing the whole saved form catches a changed setting that is written but not read
        // back.
        QCOMPARE(saved(other.out()), saved(out));
        QCOMPARE(other.out().outSyncDacChPresetValue(1), 2.5);
        QCOMPARE(other.out().outSyncDigChPresetType(3), int(Acq::DevOutSyncConfig::PresetNotChange));
    }

    void loadArrays()
    {
        Config cfg;
        OutConfig &out = cfg.out();
        // The loaded array has a single digital entry, so channel 5 must come through the load
        // still enabled.
        out.outSyncDigChSetEnabled(5, true);
        // Longer than the channel count: the rest is ignored; shorter: the channels beyond keep their state.
        out.load(outJson(R"({"Sync":{"DacChannels":[{"Enabled":true,"GenMode":"bogus"},{"Enabled":true},
            {"Enabled":true}],"DoutChannels":[{"Enabled":true,"Preset":{"Type":"other","Value":1}}],
            "SendSigBlockTime":40,"StreamLastPtReq":true}})"));
        QVERIFY(out.outSyncDacChEnabled(0));
        QVERIFY(out.outSyncDacChEnabled(1));
        // Unknown names fall back without failing the load: "bogus" gives the RAM mode and preset
        // type "other" gives PresetFirst, while the value 1 beside it is still taken.
        QCOMPARE(out.outDacChGenMode(0), int(Acq::DevOutSyncConfig::GenModeRam));
        QVERIFY(out.outSyncDigChEnabled(0));
        QVERIFY(out.outSyncDigChEnabled(5));
        QCOMPARE(out.outSyncDigChPresetType(0), int(Acq::DevOutSyncConfig::PresetFirst));
        QCOMPARE(out.outSyncDigChPresetValue(0), 1);
        QCOMPARE(out.outSyncSendSigBlockTime(), 40);
        QVERIFY(out.outSyncStreamLastPtReq());
        // The loaded object does not hold this key, so the default of 2000 remains.
        QCOMPARE(out.outSyncPreloadSigTime(), 2000);
    }

    void ramModeOnlyWhenConfigurable_data()
    {
        QTest::addColumn<bool>("configurable");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        // A type with a fixed mode ignores the stored "stream" and stays at 0. With a configurable
        // type "stream" gives 1, and the unknown "burst" gives 0.
        QTest::newRow("fixed") << false << "stream" << 0;
        QTest::newRow("configurable") << true << "stream" << 1;
        QTest::newRow("unknown name") << true << "burst" << 0;
    }
    void ramModeOnlyWhenConfigurable()
    {
        QFETCH(bool, configurable);
        QFETCH(QString, stored);
        QFETCH(int, mode);
        // Declared before cfg, so it is destroyed after the configuration that was built on it.
        const OutTypeInfo type(false, configurable);
        Config cfg(type);
        QJsonObject sync;
        sync["OutSyncRamMode"] = stored;
        QJsonObject obj;
        obj["Sync"] = sync;
        cfg.out().load(obj);
        QCOMPARE(cfg.out().outSyncRamMode(), mode);
        // The key is written exactly when the type is configurable, even after an unknown name was
        // loaded.
        QCOMPARE(saved(cfg.out()).contains("OutSyncRamMode"), configurable);
    }

    void notifications()
    {
        Config cfg;
        OutConfig &out = cfg.out();
        QSignalSpy changed(&out, &Acq::DeviceConfigItem::configChanged);
        QSignalSpy enableState(&out, &Acq::DevOutConfig::outDacChSyncEnableStateChanged);
        QSignalSpy chChanged(&out, &Acq::DevOutConfig::outDacChConfigChanged);
        // With synchronous mode off, enabling channel 1 below is still a change, but the signal
        // carries false.
        out.dac1Sync = false;
        out.outSyncDacChSetEnabled(1, true);
        out.outSyncDacChSetEnabled(1, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(enableState.count(), 1);
        // The state reported is the channel's synchronous mode.
        QCOMPARE(enableState.first(), (QList<QVariant>{1, false}));
        out.outDacChSetGenMode(0, Acq::DevOutSyncConfig::GenModeHard);
        out.outDacChSetGenMode(0, Acq::DevOutSyncConfig::GenModeHard);
        out.outSyncSetRamMode(1);
        out.outSyncSetRamMode(1);
        // The count goes from 1 to 3: the generation mode and the RAM mode each changed once, and
        // the repeated calls added nothing.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(chChanged.count(), 2);
        // Presets are announced on each call, even with the same values, so these two calls raise
        // the count from 3 to 5.
        out.outSyncDacChSetPreset(0, 1, 3);
        out.outSyncDacChSetPreset(0, 1, 3);
        QCOMPARE(changed.count(), 5);
    }

    void typeChangeResizesEntries()
    {
        Config cfg;
        OutConfig &out = cfg.out();
        out.outSyncDacChSetEnabled(0, true);
        out.outSyncDacChSetEnabled(1, true);
        // The last two arguments are the DAC and digital output counts: one DAC and eight lines
        // here, three DACs and no lines further down.
        const OutTypeInfo one(false, false, 1, 8);
        cfg.setDevTypeInfo(&one);
        QCOMPARE(saved(out).value("DacChannels").toArray().size(), 1);
        QVERIFY(out.outSyncDacChEnabled(0));
        const OutTypeInfo three(false, false, 3, 0);
        cfg.setDevTypeInfo(&three);
        QVERIFY(out.outSyncDacChEnabled(0));
        // Shrinking to one DAC discarded the entry of channel 1, so after growing to three it
        // comes back disabled, while channel 0 kept its state throughout.
        QVERIFY(!out.outSyncDacChEnabled(1));
        // With no digital outputs the array is left out altogether rather than saved empty.
        QVERIFY(!saved(out).contains("DoutChannels"));
        QCOMPARE(saved(out).value("DacChannels").toArray().size(), 3);
    }
};
AXW_TEST_CLASS(TestDevOutConfig)

#include "tst_devoutconfig.moc"
