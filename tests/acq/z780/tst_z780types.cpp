/*
 * Checks how Qt Test rows of device flags turn into type names, channel counts and reference
 * limits, and how a configuration built on such a type derives its rates. The type tests compare
 * names, clones and stored version fields against fixed values. The rate tests follow one order:
 * build a z780Config from a type, enable channels and set requests, call update(), then read the
 * resulting frequencies. The storage tests pass a QJsonObject through save() and load() and
 * compare what comes back. Test functions build their own configurations, so none depends on what
 * another one set.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780typeinfo.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Acq;

// Modifications named from the device flags, and what the flags switch.
class TestZ780TypeInfo : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this function with modificationNames() by the _data suffix. Column types must
    // match the QFETCH types there exactly, which is why the flags travel as int and are cast to
    // quint32 only when the type is built.
    void modificationNames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("name");
        QTest::newRow("rev2 with DAC") << "U780" << 0x2008307 << "U-780-P1-EU-D2-A1-I";
        // Differs from the row above only in bit 0, and only the DAC field changes, from D2 to X.
        QTest::newRow("rev2 without DAC") << "U780" << 0x2008306 << "U-780-P1-EU-X-A1-I";
        QTest::newRow("blackfin ethernet DAC") << "U780" << 0x307 << "U-780-P-EU-D";
        QTest::newRow("usb only") << "U780" << 0x103 << "U-780-X-U-D";
        QTest::newRow("P780 full") << "P780" << 0x407 << "P-780-P-G-D";
        QTest::newRow("P780 industrial") << "P780" << 0x8402 << "P-780-X-G-I";
        // The name ends after two fields here, while the other P780 rows have three.
        QTest::newRow("P780 bare") << "P780" << 0x400 << "P-780-X-X";
    }
    void modificationNames()
    {
        QFETCH(QString, model);
        QFETCH(int, flags);
        QFETCH(QString, name);
        // Held through the common base, so modificationName() is checked as the dispatched call
        // for both models.
        std::unique_ptr<z780TypeInfo> type;
        if (model == "U780")
            type.reset(new U780TypeInfo(quint32(flags), true));
        else
            type.reset(new P780TypeInfo(quint32(flags), true));
        QCOMPARE(type->modificationName(), name);
    }

    void flagEffects()
    {
        const U780TypeInfo rev2(0x2008307, false);
        QVERIFY(!rev2.bfPresent());
        QCOMPARE(rev2.extRefFreqMax(), 2000000.0);
        const U780TypeInfo usbOnly(0x103, false);
        // The list holds pointers, so this compares identity: DeviceInterfaces::usb() has to
        // return the same object on every call.
        QCOMPARE(usbOnly.supportedConInterfaces(), QList<const DeviceInterface *>{&DeviceInterfaces::usb()});
        QCOMPARE(usbOnly.extRefFreqMax(), 1500000.0);
        // Bit 0 is clear in 0x302, so there are no DAC channels and synchronous DAC output goes
        // with them.
        const U780TypeInfo noDac(0x302, false);
        QCOMPARE(noDac.outDacChannelsCnt(), 0);
        QVERIFY(!noDac.outDacSyncSupport());
        QCOMPARE(U780TypeInfo::defaultTypeInfo().modificationName(), QStringLiteral("U-780-P-EU-D"));
        QCOMPARE(P780TypeInfo::defaultTypeInfo().modificationName(), QStringLiteral("P-780-P-G-D"));
        // The index counts from 0 while the DI names count from 1: index 13 below is DI14, which
        // shares its name with DI_SYN2.
        QCOMPARE(U240TypeInfo::defaultTypeInfo().inDigChName(17), QStringLiteral("TRIG"));
        QCOMPARE(U780TypeInfo::defaultTypeInfo().inDigChName(13), QStringLiteral("DI14/DI_SYN2"));
    }

    void cloneKeepsStaticTypes()
    {
        const DeviceTypeInfo &fixed = U780TypeInfo::defaultTypeInfo();
        // A static type returns itself from clone(), so this result must not be deleted or put in
        // a smart pointer.
        QCOMPARE(fixed.clone(), &fixed);
        const U780TypeInfo dynamic(0x103, true);
        // A type built with true as its second argument is dynamic: clone() allocates a separate
        // object that the caller owns, and the copy is dynamic as well. Code that frees a clone
        // therefore has to ask isDynamic() first.
        std::unique_ptr<const DeviceTypeInfo> copy(dynamic.clone());
        QVERIFY(copy.get() != &dynamic);
        QVERIFY(copy->isDynamic());
        QCOMPARE(copy->modificationName(), QStringLiteral("U-780-X-U-D"));
    }

    void infoVersions()
    {
        const P780Info p(&P780TypeInfo::defaultTypeInfo(), "P1", 0x0302, 7, 0x04030201);
        QJsonObject obj;
        p.save(obj);
        // Has to run before u.save() below, which writes McuVer into the same object.
        QVERIFY(!obj.contains("McuVer"));
        QCOMPARE(obj.value("PldaVer").toInt(), 7);
        // The low byte comes first: 0x0302 has bytes 02 and 03, giving "2.3".
        QCOMPARE(p.fpgaVerStr(), QStringLiteral("2.3"));
        const U780Info u(&U780TypeInfo::defaultTypeInfo(), "U1", 0x0302, 7, 0x04030201);
        // The lowest byte is left out of the text: 0x04030201 gives bytes 01, 02, 03, 04 from the
        // low end and prints as "2.3.4". The saved number below keeps all four bytes.
        QCOMPARE(u.mcuVerStr(), QStringLiteral("2.3.4"));
        u.save(obj);
        QCOMPARE(obj.value("McuVer").toInt(), 0x04030201);
        std::unique_ptr<DeviceInfo> c(u.clone());
        // The clone must keep its concrete class; a copy sliced to a base class would make this
        // cast return null.
        QVERIFY(dynamic_cast<U780Info *>(c.get()));
    }
};
AXW_TEST_CLASS(TestZ780TypeInfo)

// Frequencies by integer dividers of the reference, the stored form and its defaults.
class TestZ780Config : public QObject
{
    Q_OBJECT
private slots:
    void adcDivider_data()
    {
        QTest::addColumn<double>("request");
        QTest::addColumn<int>("avg");
        QTest::addColumn<double>("adc");
        // 2000000 / 700000 is 2.86, which rounds to 3, so the result is about 666667 Hz and not
        // the 700 kHz asked for.
        QTest::newRow("700 kHz gives divider 3") << 700000.0 << 1 << 2000000.0 / 3;
        QTest::newRow("0 gives the default") << 0.0 << 1 << 2000000.0;
        // The averaging is set on one of the two enabled channels, yet it lowers the common ADC
        // rate: 2000000 / 64 = 31250.
        QTest::newRow("averaging 64 limits to R/64") << 2000000.0 << 64 << 31250.0;
    }
    void adcDivider()
    {
        QFETCH(double, request);
        QFETCH(int, avg);
        QFETCH(double, adc);
        z780Config cfg(&U780TypeInfo::defaultTypeInfo());
        cfg.z780Adc()->adcSetChEnabled(0, true);
        cfg.z780Adc()->adcSetChEnabled(1, true);
        cfg.z780Adc()->adcSetChAvg(1, avg);
        cfg.z780Adc()->adcSetFreq(request);
        cfg.update();
        QCOMPARE(cfg.z780Adc()->adcFreq(), adc);
        // A channel frequency above what two channels allow: no delay.
        QCOMPARE(cfg.z780Adc()->adcChFreq(), adc / 2);
    }

    void loadDefaults()
    {
        z780Config cfg(&U780TypeInfo::defaultTypeInfo());
        QJsonObject obj{{"DevTypeName", "z780"}, {"IntRefFreq", "nonsense"}, {"ExtRefFreq", 0}};
        cfg.load(obj);
        // An unknown reference id falls back to the type's default, never to 0.
        QCOMPARE(cfg.refFreqInternal(), 2000000);
        // An external reference of 0 cannot be divided into a rate, so loading replaces it with
        // this type's limit of 1.5 MHz.
        QCOMPARE(cfg.refFreqExternal(), 1500000.0);
        cfg.z780Adc()->adcSetFreq(700000);
        cfg.update();
        QVERIFY(cfg.z780Adc()->adcFreq() > 0);

        // The other direction: 5 MHz is above the limit and is cut to the 2 MHz that this type
        // allows. The remaining keys stay as they were set above.
        obj["ExtRefFreq"] = 5e6;
        const U780TypeInfo rev2Type(0x2008307, false);
        z780Config rev2(&rev2Type);
        rev2.load(obj);
        QCOMPARE(rev2.refFreqExternal(), 2000000.0);
    }

    // A new configuration is saved as it is read back: the external reference starts at the type's limit.
    void newConfigSavesWhatLoads_data()
    {
        QTest::addColumn<quint32>("model"); // 0: U240, 1: P780, else U780 flags
        QTest::addColumn<double>("extRef");
        QTest::newRow("U780") << quint32(0x307) << 1500000.0;
        QTest::newRow("U780 rev. 2") << quint32(0x2008307) << 2000000.0;
        QTest::newRow("P780") << quint32(1) << 1500000.0;
        QTest::newRow("U240") << quint32(0) << 1500000.0;
    }
    void newConfigSavesWhatLoads()
    {
        QFETCH(quint32, model);
        QFETCH(double, extRef);
        // Built for the rows with 0 and 1 too, where the pointer is then moved to a default type
        // and this object goes unused.
        const U780TypeInfo u780(model, false);
        const z780TypeInfo *type = &u780;
        if (model == 0)
            type = &U240TypeInfo::defaultTypeInfo();
        else if (model == 1)
            type = &P780TypeInfo::defaultTypeInfo();
        z780Config fresh(type);
        QCOMPARE(fresh.refFreqExternal(), extRef);
        QJsonObject saved;
        fresh.save(saved);
        z780Config loaded(type);
        loaded.load(saved);
        QJsonObject again;
        loaded.save(again);
        // Compares whole objects, so a key that load() drops, alters or replaces with a default
        // fails the test even if no getter is checked for it.
        QCOMPARE(again, saved);
    }

    void savedByType()
    {
        z780Config u240(&U240TypeInfo::defaultTypeInfo());
        QJsonObject obj;
        u240.save(obj);
        QVERIFY(!obj.contains("Blackfin"));
        QVERIFY(!obj.contains("IntRefFreq"));
        QVERIFY(obj.contains("SyncIo") && obj.contains("SyncAna") && obj.contains("ExtUSrc"));
        u240.setRefFreqInternal(1500000); // one internal frequency: nothing to choose
        QCOMPARE(u240.refFreqInternal(), 48000000);

        z780Config u780(&U780TypeInfo::defaultTypeInfo());
        u780.setSyncStartMode(z780Enums::SyncIntRise);
        u780.z780Adc()->adcSetChEnabled(2, true);
        u780.z780Adc()->adcSetChAvg(2, 500);
        u780.z780Out()->outDacSetChSyncEnabled(1, true);
        u780.z780Out()->outSetFreq(250000);
        u780.update();
        QJsonObject saved;
        u780.save(saved);
        // The mode is stored as a text id, not as the enum's number.
        QCOMPARE(saved.value("SyncStartMode").toString(), QStringLiteral("int_rise"));
        QVERIFY(saved.contains("Blackfin"));
        z780Config back(&U780TypeInfo::defaultTypeInfo());
        back.load(saved);
        QCOMPARE(back.syncStartMode(), z780Enums::SyncIntRise);
        // The 500 requested above comes back as 128, the highest averaging accepted.
        QCOMPARE(back.z780Adc()->adcChAvg(2), 128);
        QVERIFY(back.z780Out()->outDacChSyncModeEnabled(1));
        // Channel 0 was never enabled, which shows that the sync flags are stored per channel.
        QVERIFY(!back.z780Out()->outDacChSyncModeEnabled(0));
        QCOMPARE(back.z780Out()->outReqFreq(), 250000.0);
    }

    // A rate the reference's dividers cannot reach below the maximum takes the next slower one, as the device
    // runs it; a rate within the maximum keeps the nearest divider.
    void ratesWithinTheMaximum_data()
    {
        QTest::addColumn<bool>("u240");
        // Cast straight to z780Enums::SyncMode, so the rows depend on the enum's numeric values. 0
        // selects the internal reference, and 1, 6 and 7 select an external one.
        QTest::addColumn<int>("syncMode");
        QTest::addColumn<double>("ref"); // internal with "int", else external
        QTest::addColumn<double>("request");
        QTest::addColumn<double>("out");
        QTest::addColumn<double>("adc");
        QTest::addColumn<double>("din");
        // 1.5 MHz / 1 MHz is 1.5. Divider 1 would run the output at 1.5 MHz, above its maximum, so
        // it takes divider 2 and gets 750 kHz. The ADC and the digital input may run that fast and
        // keep divider 1.
        QTest::newRow("U780 1.5 MHz internal")
            << false << 0 << 1500000.0 << 1000000.0 << 750000.0 << 1500000.0 << 1500000.0;
        QTest::newRow("U780 2 MHz internal")
            << false << 0 << 2000000.0 << 1000000.0 << 1000000.0 << 1000000.0 << 1000000.0;
        QTest::newRow("U780 1.2 MHz external")
            << false << 1 << 1200000.0 << 1000000.0 << 600000.0 << 1200000.0 << 1200000.0;
        QTest::newRow("U240 1.5 MHz external")
            << true << 6 << 1500000.0 << 1000000.0 << 750000.0 << 750000.0 << 750000.0;
        // 1500000 / 700000 is 2.14, so the nearest divider is 2. The 750 kHz exceeds the request
        // but not the maximum, so it stands.
        QTest::newRow("U240 1.5 MHz external, 700 kHz")
            << true << 7 << 1500000.0 << 700000.0 << 750000.0 << 750000.0 << 750000.0;
        // Divider 48 gives the ADC and the digital input exactly 1 MHz, while the output is held
        // to 800 kHz, which is divider 60.
        QTest::newRow("U240 48 MHz internal")
            << true << 0 << 48000000.0 << 1000000.0 << 800000.0 << 1000000.0 << 1000000.0;
    }
    void ratesWithinTheMaximum()
    {
        QFETCH(bool, u240);
        QFETCH(int, syncMode);
        QFETCH(double, ref);
        QFETCH(double, request);
        QFETCH(double, out);
        QFETCH(double, adc);
        QFETCH(double, din);
        // The two defaults have unrelated derived types, so one branch is cast to the base to give
        // the conditional a common type and bind the reference without a copy.
        const z780TypeInfo &type =
            u240 ? static_cast<const z780TypeInfo &>(U240TypeInfo::defaultTypeInfo()) : U780TypeInfo::defaultTypeInfo();
        z780Config cfg(&type);
        cfg.setSyncFreqMode(z780Enums::SyncMode(syncMode));
        if (syncMode == 0)
            cfg.setRefFreqInternal(int(ref));
        else
            cfg.setRefFreqExternal(ref);
        // Confirms that the mode selects the reference just set and that it was accepted
        // unchanged; the expected rates below are divided from it.
        QCOMPARE(cfg.refFreq(), ref);
        cfg.z780Adc()->adcSetChEnabled(0, true);
        cfg.z780Adc()->adcSetFreq(request);
        cfg.z780InDig()->inDigSetChEnabled(0, true);
        cfg.z780InDig()->inDigSetFreq(request);
        cfg.z780Out()->outDacSetChSyncEnabled(0, true);
        cfg.z780Out()->outSetFreq(request);
        cfg.update();
        QCOMPARE(cfg.z780Out()->outSyncGenFreq(), out);
        QCOMPARE(cfg.z780Adc()->adcFreq(), adc);
        QCOMPARE(cfg.z780InDig()->inDigFreq(), din);
        QVERIFY(cfg.z780Out()->outSyncGenFreq() <= type.outSyncGenFreqMax());
        QVERIFY(cfg.z780Adc()->adcFreq() <= type.adcFreqMax());
        QVERIFY(cfg.z780InDig()->inDigFreq() <= type.inDigFreqMax());
    }

    // A per-channel rate slower than the longest frame delay allows gets that delay, however slow the request.
    void slowChannelRate_data()
    {
        QTest::addColumn<double>("request");
        QTest::addColumn<double>("delay");
        // The delay would be 48000000 / 0.01, or 4.8e9 ticks, more than 32 bits hold. The limit
        // has to apply before any narrowing to an integer, or the value could wrap into a short
        // delay.
        QTest::newRow("0.01 Hz") << 0.01 << 65535.0;
        QTest::newRow("1 Hz") << 1.0 << 65535.0;
        // 48000 ticks per period less 96 ticks for the conversion itself leaves 47904; adding 0.49
        // before truncation rounds to nearest.
        QTest::newRow("1 kHz") << 1000.0 << double(int(48000000.0 / 1000 - 48000000.0 / 500000 + 0.49));
    }
    void slowChannelRate()
    {
        QFETCH(double, request);
        QFETCH(double, delay);
        z780Config cfg(&U240TypeInfo::defaultTypeInfo());
        cfg.z780Adc()->adcSetChEnabled(0, true);
        // Without this the channel rate follows the ADC's maximum and the request below has no
        // effect.
        cfg.z780Adc()->adcSetUseMaxChFreq(false);
        cfg.z780Adc()->adcSetChFreq(request);
        cfg.update();
        QCOMPARE(cfg.z780Adc()->adcFreq(), 500000.0);
        // One conversion period plus the delay in 48 MHz ticks. At the longest delay that is 2 us
        // + 1365.3 us, so even a 0.01 Hz request runs at about 731 Hz.
        QCOMPARE(cfg.z780Adc()->adcChFreq(), 1 / (1 / 500000.0 + delay / 48000000.0));
    }

    void outputFrequency()
    {
        z780Config cfg(&U780TypeInfo::defaultTypeInfo());
        cfg.z780Out()->outSetFreq(300000);
        cfg.update();
        // 2000000 / 300000 is 6.67, which rounds to divider 7, about 285714 Hz.
        QCOMPARE(cfg.z780Out()->outSyncGenFreq(), 2000000.0 / 7);
    }
};
AXW_TEST_CLASS(TestZ780Config)

#include "tst_z780types.moc"
