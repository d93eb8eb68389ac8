/*
 * Checks a device configuration built from an ADC, a digital input and an output item: saving,
 * loading, change signals, type information and data rates. Setters store requests, and update(),
 * called directly or through load(), turns them into the ADC frequencies read afterwards. A
 * QSignalSpy on configChanged counts how many item changes reach the owning configuration; a load
 * has to count as one. Expected rates are written out as products, so the share of an item can be
 * read from the terms.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TestModel;

namespace {

// The requested frequencies, range and channel masks differ from the defaults, so a field lost in
// a round trip shows. The output item is left untouched.
QSharedPointer<Config> sampleConfig()
{
    auto cfg = QSharedPointer<Config>::create();
    cfg->label = QStringLiteral("bench 4");
    cfg->adc().adcSetChEnabled(1, true);
    cfg->adc().adcSetChEnabled(6, true);
    cfg->adc().adcSetChRangeNum(6, 2);
    cfg->adc().adcSetChMode(1, Acq::DevAdcStdSeq32Config::AdcChModeDiff);
    cfg->adc().adcSetFreq(200000);
    cfg->adc().adcSetChFreq(5000);
    // With this off the requested 5000 Hz per channel holds. Left on, the two enabled channels
    // would share the ADC frequency and run at 200000 / 2 = 100000 Hz.
    cfg->adc().adcSetUseMaxChFreq(false);
    cfg->inDig().inDigSetChEnabled(2, true);
    cfg->inDig().inDigSetFreq(2500);
    cfg->update();
    return cfg;
}

} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data supplies the rows for
// the slot of the same name.
class TestDeviceConfig : public QObject
{
    Q_OBJECT
private slots:
    void jsonRoundTrip()
    {
        const QSharedPointer<Config> cfg = sampleConfig();
        QJsonObject obj;
        cfg->save(obj);
        QCOMPARE(obj.value(QStringLiteral("DevTypeName")).toString(), QStringLiteral("TESTDEV"));
        QCOMPARE(obj.value(QStringLiteral("Label")).toString(), QStringLiteral("bench 4"));
        // Only the items the model has appear, each under its key.
        QStringList keys = obj.keys();
        // QStringList compares in order, so the keys are put into the order of the expected list.
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("Adc"), QStringLiteral("DevTypeName"), QStringLiteral("InDig"),
                                    QStringLiteral("Label"), QStringLiteral("Out")}));
        const QJsonObject adc = obj.value(QStringLiteral("Adc")).toObject();
        // Eight entries although two channels are enabled: the array is indexed by channel number,
        // which is why element 1 below is channel 1.
        QCOMPARE(adc.value(QStringLiteral("Channels")).toArray().size(), 8);
        QCOMPARE(
            adc.value(QStringLiteral("Channels")).toArray().at(1).toObject().value(QStringLiteral("Mode")).toString(),
            QStringLiteral("diff"));

        Config loaded;
        QSignalSpy changed(&loaded, &Acq::DeviceConfig::configChanged);
        loaded.load(obj);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(loaded.label, QStringLiteral("bench 4"));
        QCOMPARE(loaded.adc().adcChMask(), cfg->adc().adcChMask());
        QCOMPARE(loaded.adc().adcChRangeNum(6), 2);
        QCOMPARE(loaded.adc().adcChMode(1), Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        QCOMPARE(loaded.adc().adcReqFreq(), 200000.0);
        QCOMPARE(loaded.adc().adcReqChFreq(), 5000.0);
        QCOMPARE(loaded.adc().adcUseMaxChFreq(), false);
        // Channel 2 is bit 2 of the mask: 1 << 2 = 0x4.
        QCOMPARE(loaded.inDig().inDigChMask(), 0x4u);
        QCOMPARE(loaded.inDig().inDigReqFreq(), 2500.0);
        // Derived values are recomputed by the load.
        QCOMPARE(loaded.adc().adcEnabledChannels(), (QVector<int>{1, 6}));
        QCOMPARE(loaded.adc().adcChFreq(), 5000.0);

        // Saving again and comparing whole objects also covers what is not checked singly above,
        // such as the output item.
        QJsonObject again;
        loaded.save(again);
        QCOMPARE(again, obj);
    }

    void otherDeviceTypeIsRefused_data()
    {
        QTest::addColumn<bool>("withTypeName");
        QTest::addColumn<QString>("found");
        QTest::newRow("other type") << true << "OTHER";
        // A missing key reads as an empty string, so the message is expected to end right after
        // "found ".
        QTest::newRow("no type name") << false << "";
    }
    void otherDeviceTypeIsRefused()
    {
        QFETCH(bool, withTypeName);
        QFETCH(QString, found);
        QJsonObject obj;
        sampleConfig()->save(obj);
        if (withTypeName)
            obj[QStringLiteral("DevTypeName")] = found;
        else
            obj.remove(QStringLiteral("DevTypeName"));

        // Set up after the sample has been saved, so the single entry expected below belongs to
        // the refused load.
        LogCapture log;
        Config cfg;
        QSignalSpy changed(&cfg, &Acq::DeviceConfig::configChanged);
        cfg.load(obj);
        // A refused load still signals once, and none of the sample's values may come through: no
        // label, no channels, and 100000 Hz instead of 200000.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cfg.label, QString());
        QCOMPARE(cfg.adc().adcChMask(), 0u);
        QCOMPARE(cfg.adc().adcReqFreq(), 100000.0);
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().level, 3);
        QCOMPARE(log.entries().first().text,
                 QStringLiteral("Found configuration for invalid device type: expected TESTDEV, found %1").arg(found));
        // The refusing path has to leave the loading state too, not just the successful one.
        QVERIFY(!cfg.isLoading());
    }

    void itemChangesAreSwallowedWhileLoading()
    {
        Config cfg;
        QSignalSpy changed(&cfg, &Acq::DeviceConfig::configChanged);
        // Each item setter reaches the configuration once.
        cfg.adc().adcSetChEnabled(0, true);
        QCOMPARE(changed.count(), 1);
        // Setting a value that is already held is not a change, so the count stays at 1.
        cfg.adc().adcSetChEnabled(0, true);
        QCOMPARE(changed.count(), 1);
        cfg.inDig().inDigSetFreq(3000);
        QCOMPARE(changed.count(), 2);

        // A load makes items change (load signals and frequency updates) but the configuration emits once.
        changed.clear();
        QJsonObject obj;
        sampleConfig()->save(obj);
        cfg.load(obj);
        QCOMPARE(changed.count(), 1);
    }

    void missingItemObjectsGiveDefaults()
    {
        Config cfg;
        cfg.adc().adcSetChEnabled(2, true);
        cfg.adc().adcSetChRangeNum(2, 1);
        // The type name is accepted but there is no "Adc" object. The item must go back to its
        // defaults, not keep the channel and range set above.
        cfg.load(QJsonObject{{QStringLiteral("DevTypeName"), QStringLiteral("TESTDEV")}});
        QCOMPARE(cfg.adc().adcChMask(), 0u);
        QCOMPARE(cfg.adc().adcChRangeNum(2), 0);
        QCOMPARE(cfg.adc().adcReqFreq(), 100000.0);
        QCOMPARE(cfg.adc().adcUseMaxChFreq(), true);
        QCOMPARE(cfg.inDig().inDigReqFreq(), 1000.0);
    }

    void typeInformationReachesTheItems()
    {
        Config cfg(TypeInfo::m1());
        // The configuration hands out the address of this very object, so it has to stay alive
        // while it is the current description.
        const TypeInfo single(QStringLiteral("TESTDEV"), QStringLiteral("M1S"), 2);
        cfg.adc().adcSetChEnabled(0, true);
        cfg.adc().adcSetChEnabled(1, true);
        cfg.update();
        // Two multiplexed channels take turns: 100000 / 2 = 50000 Hz.
        QCOMPARE(cfg.adc().adcChFreq(), 50000.0);
        // A non-multiplexed description: every channel runs at the ADC frequency.
        cfg.setDevTypeInfo(&single);
        // The item sees the ADC part of the description. The cast gives the address of that base,
        // and QCOMPARE needs the same type on both sides.
        QCOMPARE(cfg.adc().adcInfo(), static_cast<const Acq::DevAdcInfo *>(&single));
        QCOMPARE(cfg.adc().adcEnabledChannels(), (QVector<int>{0, 1}));
        cfg.update();
        QCOMPARE(cfg.adc().adcChFreq(), 100000.0);

        Device dev;
        // Setting a device replaces the description given by hand with the device's own.
        cfg.setDevice(&dev);
        QCOMPARE(cfg.adc().adcInfo(), static_cast<const Acq::DevAdcInfo *>(&TypeInfo::m1()));
    }

    void dataRates()
    {
        Config cfg;
        QCOMPARE(cfg.inputDataRate(), 0.0);
        QCOMPARE(cfg.outputDataRate(), 0.0);

        // ADC: 2 channels at 100000 / 2 Hz, 2 bytes; digital input: 1000 Hz, 4 bytes.
        cfg.adc().adcSetChEnabled(0, true);
        cfg.adc().adcSetChEnabled(5, true);
        cfg.inDig().inDigSetChEnabled(0, true);
        cfg.update();
        // 200000 from the ADC plus 4000 from the digital input gives 204000 bytes per second.
        QCOMPARE(cfg.inputDataRate(), 2 * 50000.0 * 2 + 1000.0 * 4);

        // Output at 1000 Hz: 4 bytes per DAC value, one 2-byte DOUT word per point whatever the DOUT count.
        cfg.out().outSyncDacChSetEnabled(0, true);
        cfg.out().outSyncDacChSetEnabled(1, true);
        QCOMPARE(cfg.outputDataRate(), 1000.0 * 2 * 4);
        cfg.out().outSyncDigChSetEnabled(0, true);
        QCOMPARE(cfg.outputDataRate(), 1000.0 * 2 * 4 + 2 * 1000.0);
        for (int ch = 1; ch < 8; ++ch)
            cfg.out().outSyncDigChSetEnabled(ch, true);
        QCOMPARE(cfg.outputDataRate(), 1000.0 * 2 * 4 + 2 * 1000.0);
        // A channel out of synchronous mode or generated in hardware does not count.
        cfg.out().dac1Sync = false;
        cfg.out().outDacChSetGenMode(0, Acq::DevOutSyncConfig::GenModeHard);
        // Both DAC shares of 4000 are gone, which leaves the 2000 of the DOUT word.
        QCOMPARE(cfg.outputDataRate(), 2 * 1000.0);
    }
};
AXW_TEST_CLASS(TestDeviceConfig)

#include "tst_deviceconfig.moc"
