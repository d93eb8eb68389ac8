/*
 * Checks how device references, version information and stored settings behave when they are
 * loaded from JSON, changed and saved again. References nest: a module reference takes a crate
 * reference, which takes a server reference, and the compared keys grow in the same order. The
 * configuration tests set values through JSON or setters and read back the effective ones, some of
 * which depend on a parent crate or on a preceding update(). Where QSignalSpy counts change
 * signals, a setter that changes nothing must stay silent.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceinfo.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace Acq;

// References and information of servers, crates and modules.
class TestMBXRefs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs serverRefFromJson once per row. The key carries the port in effect in each row,
    // while the display text names a port only when the custom one is switched on.
    void serverRefFromJson_data()
    {
        QTest::addColumn<QString>("jsonText");
        QTest::addColumn<bool>("localDefault");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("iface");
        // An empty address must not leave the reference unusable: it becomes the local default,
        // 7f000001 with port 11111. The next row expects the same for an address with three parts.
        QTest::newRow("empty address") << R"({"IPv4Addr": ""})" << true << "mbxd Service (local)"
                                       << "mbxd_ip_7f000001_11111"
                                       << "unk";
        QTest::newRow("bad address, no port keys") << R"({"IPv4Addr": "10.0.0"})" << true << "mbxd Service (local)"
                                                   << "mbxd_ip_7f000001_11111"
                                                   << "unk";
        QTest::newRow("local, custom port")
            << R"({"IPv4Addr": "127.0.0.1", "CustomTcpPort": 11112, "UseCustomTcpPort": true})" << false
            << "mbxd Service (127.0.0.1:11112)"
            << "mbxd_ip_7f000001_11112"
            << "unk";
        // Port 2000 is given but switched off, so the key uses 11111 and the text shows no port.
        // The key writes each address byte as two hex digits: 10, 1, 2, 3 become 0a010203.
        QTest::newRow("remote, port not used")
            << R"({"IPv4Addr": "10.1.2.3", "CustomTcpPort": 2000, "UseCustomTcpPort": false})" << false
            << "mbxd Service (10.1.2.3)"
            << "mbxd_ip_0a010203_11111"
            << "eth";
        // The custom port is switched on without a number, so 11111 applies. It is still shown in
        // the text, because the switch and not the value decides that.
        QTest::newRow("remote, default port given") << R"({"IPv4Addr": "192.168.0.10", "UseCustomTcpPort": true})"
                                                    << false << "mbxd Service (192.168.0.10:11111)"
                                                    << "mbxd_ip_c0a8000a_11111"
                                                    << "eth";
    }
    void serverRefFromJson()
    {
        QFETCH(QString, jsonText);
        QFETCH(bool, localDefault);
        QFETCH(QString, display);
        QFETCH(QString, key);
        QFETCH(QString, iface);
        // No row expects this starting address, so a key with 7f000001 proves that load() replaced
        // it instead of leaving the old value after bad input.
        MBXServiceRef ref(0x0A000001);
        ref.load(QJsonDocument::fromJson(jsonText.toUtf8()).object());
        QCOMPARE(ref.isLocalDefault(), localDefault);
        QCOMPARE(ref.displayText(), display);
        QCOMPARE(ref.key(), key);
        QCOMPARE(ref.iface().id(), iface);

        QJsonObject saved;
        ref.save(saved);
        QCOMPARE(saved.value(QStringLiteral("RefType")).toString(), QStringLiteral("mbxd_ipaddr"));
        // The round trip starts from a default reference, so whatever makes the two match must
        // have come through the saved object.
        MBXServiceRef back;
        back.load(saved);
        QVERIFY(back.isSameDevice(ref));
        QCOMPARE(back.key(), key);
    }

    // Identity depends on the port in effect, not on the switch. Enabling the custom port while it
    // still holds the default number keeps both references equal; 11112 or another address
    // separates them.
    void sameServer()
    {
        MBXServiceRef plain;
        MBXServiceRef custom;
        custom.setCustomPortEnabled(true);
        QVERIFY(plain.isSameDevice(custom));
        custom.setPort(11112);
        QVERIFY(!plain.isSameDevice(custom));
        MBXServiceRef remote(0x0A000001);
        QVERIFY(!plain.isSameDevice(remote));
    }

    void serverVersionText()
    {
        // One byte per version part, highest first: 0x02010004 reads as 2.1.0.4.
        MBXServiceInfo info(0x02010004);
        QJsonObject obj;
        info.save(obj);
        QCOMPARE(obj.value(QStringLiteral("Version")).toString(), QStringLiteral("2.1.0.4"));
        // A version with three parts is not accepted, and the number from before the load stays in
        // place.
        info.load(AxwTest::parseJson(R"({"Mod": "mbxd", "Version": "3.1.2"})"));
        QCOMPARE(info.version(), 0x02010004u);
        // Four parts are accepted, but each is cut to one byte: 257 is 0x101, which leaves 1.
        info.load(AxwTest::parseJson(R"({"Mod": "mbxd", "Version": "1.257.3.4"})"));
        QCOMPARE(info.verStr(), QStringLiteral("1.1.3.4"));
        // Version 0 gives empty text rather than 0.0.0.0.
        QCOMPARE(MBXServiceInfo(0).verStr(), QString());
    }

    void crateTypes()
    {
        // Compares addresses, not contents: the lookup has to return the one shared ccn1() object,
        // since type information is passed around by reference and pointer.
        QCOMPARE(&MBXCrateTypeInfo::fromTypeCode(41), &MBXCrateTypeInfo::ccn1());
        // An unlisted code still yields a usable object, so callers get the name "Unknown" instead
        // of a failure.
        QCOMPARE(MBXCrateTypeInfo::fromTypeCode(99).typeName(), QStringLiteral("Unknown"));
        QCOMPARE(MBXCrateTypeInfo::unknown().modificationList().size(), 7);
        // A crate type that cannot generate marks returns null here, so callers have to test the
        // pointer before asking for mark types.
        QVERIFY(!MBXCrateTypeInfo::c16().syncMarksGenInfo());
        QCOMPARE(MBXCrateTypeInfo::cn15().syncMarksGenInfo()->syncMarkTypes(),
                 (DevSyncMarkTypeList{&MBXSyncMarkTypes::start(), &MBXSyncMarkTypes::second()}));
        QCOMPARE(MBXCrateTypeInfo::cc1().supportedConInterfaces(),
                 QList<const DeviceInterface *>{&DeviceInterfaces::usb()});
        QCOMPARE(MBXCrateTypeInfo::cn2().maxChildCount(), 2);
    }

    void moduleRefs()
    {
        MBXServiceRef server;
        MBXCrateRef crate(MBXCrateInfo(MBXCrateTypeInfo::cn16(), QStringLiteral("C/1")), DeviceInterfaces::usb(),
                          server);
        // The crate key is the server key followed by interface, type name and serial, and it
        // leaves the slash in the serial as it is.
        QCOMPARE(crate.key(), QStringLiteral("mbxd_ip_7f000001_11111_usb_MBX-CN16_C/1"));
        MBXModuleRef a(MBX310Info(QStringLiteral("77")), crate, 3);
        QCOMPARE(a.displayText(), QStringLiteral("Slot  3: MBX310 (77)"));
        // In the module key the slash of the crate serial has turned into a dash, C/1 to C-1, so a
        // module key does not simply begin with the crate key.
        QCOMPARE(a.key(), QStringLiteral("mbxd_ip_7f000001_11111_usb_MBX-CN16_C-1_Slot3_MBX310"));
        // Slots count from 1 and positions from 0, so slot 3 is position 2.
        QCOMPARE(a.position(), 2);

        QJsonObject saved;
        a.save(saved);
        QCOMPARE(MBXModuleRef::slotFromJson(saved), 3);
        // Slot 0 stands for "no slot stored", which cannot clash with slots that count from 1.
        QCOMPARE(MBXModuleRef::slotFromJson(QJsonObject()), 0);

        // Another model in the same slot: same place, other device.
        MBXModuleRef other(MBXCrateInfo(MBXCrateTypeInfo::cn2(), QString()), crate, 3);
        QVERIFY(a.isSameLocation(other));
        QVERIFY(!a.isSameDevice(other));
        MBXModuleRef nextSlot(MBX310Info(), crate, 4);
        QVERIFY(!a.isSameLocation(nextSlot));
        QVERIFY(!a.isSameDevice(nextSlot));
        // This reference has no serial while a has 77, and they still count as the same device:
        // crate, slot and model agree.
        QVERIFY(a.isSameDevice(MBXModuleRef(MBX310Info(), crate, 3)));
    }
};
AXW_TEST_CLASS(TestMBXRefs)

// Stored settings of crates and modules.
class TestMBXConfigs : public QObject
{
    Q_OBJECT
private slots:
    // Loads a partly filled and partly invalid object, so that the defaults for missing and
    // unknown entries show next to the values taken over.
    void crateSyncJson()
    {
        MBXCrateConfig cfg;
        cfg.load(AxwTest::parseJson(R"({"DevTypeName": "MBXCrate", "MBXCrateSync": {"Enabled": true,
            "DigOut": {"Enabled": true, "Outputs": [{"Mode": "secmarks"}]},
            "Marks": {"Start": {"Mode": "digin2rise"}, "Second": {"Mode": "bogus"}},
            "ChildrenSyncStart": {"Enabled": true}}})"));
        const MBXCrateSyncConfig *s = cfg.syncConfig();
        QVERIFY(s->isEnabled());
        QVERIFY(s->doutsEnabled());
        QCOMPARE(s->doutMode(0), MBXCrateSyncConfig::DigOutSecMarks);
        // The JSON lists only one output; the second takes the constant 0 mode.
        QCOMPARE(s->doutMode(1), MBXCrateSyncConfig::DigOutConst0);
        QCOMPARE(s->startMarkMode(), MBXCrateSyncConfig::StartMarkDigin2Rise);
        // An unknown mode text switches the mark off instead of failing the load, which is also
        // why markGenEnabled() is false for it below.
        QCOMPARE(s->secondMarkMode(), MBXCrateSyncConfig::SecondMarkOff);
        QVERIFY(s->childrenSyncStartActive());
        QVERIFY(s->markGenEnabled(&MBXSyncMarkTypes::start()));
        QVERIFY(!s->markGenEnabled(&MBXSyncMarkTypes::second()));

        QJsonObject saved;
        cfg.save(saved);
        const QJsonObject sync = saved.value(QStringLiteral("MBXCrateSync")).toObject();
        // Saving writes both outputs, though only one was loaded.
        QCOMPARE(sync.value(QStringLiteral("DigOut")).toObject().value(QStringLiteral("Outputs")).toArray().size(), 2);
        // clone() hands over ownership, hence the scoped pointer. Comparing the saved forms covers
        // every stored field without naming them one by one.
        QScopedPointer<DeviceConfig> copy(cfg.clone());
        QJsonObject savedCopy;
        copy->save(savedCopy);
        QCOMPARE(savedCopy, saved);
    }

    void markReceptionFollowsCrate()
    {
        MBXCrateConfig crate;
        MBX310Config mod;
        MBXSyncMarksRecvConfig *recv = mod.mbxSyncMarksRecvConfig();
        // The wish is stored but has no effect yet: without a parent crate that makes a start
        // mark, startMarkWaitEnabled() stays false.
        recv->setStartMarkWaitEnabled(true);
        QVERIFY(!recv->startMarkWaitEnabled());
        mod.setParentConfig(&crate);
        QSignalSpy changed(&mod, &DeviceConfig::configChanged);
        // A change in the crate must reach the module as exactly one signal, because the module's
        // effective settings depend on it. The stored wish then takes effect without being set
        // again.
        crate.syncConfig()->setStartMarkMode(MBXCrateSyncConfig::StartMarkManual);
        QCOMPARE(changed.count(), 1);
        QVERIFY(recv->startMarkWaitEnabled());

        // Marks are available only with an enabled channel and the crate making them.
        QVERIFY(!recv->markRecvAvailable(&MBXSyncMarkTypes::start()));
        mod.mbx310AdcConfig()->adcSetChEnabled(4, true);
        mod.update();
        QVERIFY(recv->markRecvAvailable(&MBXSyncMarkTypes::start()));
        QVERIFY(!recv->markRecvAvailable(&MBXSyncMarkTypes::second()));
        // Detaching the crate takes away its marks, so availability and waiting both drop back to
        // false although the module's own settings are unchanged.
        mod.setParentConfig(nullptr);
        QVERIFY(!recv->markRecvAvailable(&MBXSyncMarkTypes::start()));
        QVERIFY(!recv->startMarkWaitEnabled());

        // The reception frequency follows the ADC frequency.
        QCOMPARE(recv->recvFreq(), mod.adcConfig()->adcFreq());
    }

    void mbx310Json()
    {
        MBX310Config cfg;
        cfg.load(
            AxwTest::parseJson(R"({"DevTypeName": "MBX310", "Adc": {"SyncStartMode": "extfall", "SyncConvMode": "other",
            "Channels": [{"Enabled": true, "Mode": "zero", "RangeNum": 4}, {"Enabled": true, "RangeNum": 3}]},
            "SyncMarksRecv": {"StartMarkWait": {"En": true}, "Marks": {"Second": {"RecvEn": true}}}})"));
        MBX310AdcConfig *adc = cfg.mbx310AdcConfig();
        // "extfall" maps to mode 2, and the unknown text "other" falls back to 0. The external
        // start alone is enough for adcExtSyncUsed().
        QCOMPARE(adc->startMode(), 2);
        QCOMPARE(adc->convMode(), 0);
        QVERIFY(adc->adcExtSyncUsed());
        // Range 4 is not taken over and 0 results, while range 3 on the next channel is kept.
        QCOMPARE(adc->adcChRangeNum(0), 0);
        QCOMPARE(adc->adcChRangeNum(1), 3);
        QCOMPARE(adc->adcChMode(0), DevAdcStdSeq32Config::AdcChModeZero);
        QCOMPARE(adc->adcSampleSize(), 4);
        // Reads the stored wish, which is true even without a parent crate, unlike
        // startMarkWaitEnabled().
        QVERIFY(cfg.mbxSyncMarksRecvConfig()->startMarkWaitSet());
        QVERIFY(cfg.mbxSyncMarksRecvConfig()->markRecvEnabled(&MBXSyncMarkTypes::second()));
        QVERIFY(!cfg.mbxSyncMarksRecvConfig()->markRecvEnabled(&MBXSyncMarkTypes::start()));

        QSignalSpy changed(adc, &DeviceConfigItem::configChanged);
        // Neither call may signal: 3 is refused and 2 is already set. Had 3 been accepted, both
        // calls would have changed the value.
        adc->setStartMode(3);
        adc->setStartMode(2);
        QCOMPARE(changed.count(), 0);
        adc->setConvMode(1);
        QCOMPARE(changed.count(), 1);
        QJsonObject saved;
        cfg.save(saved);
        QCOMPARE(saved.value(QStringLiteral("Adc")).toObject().value(QStringLiteral("SyncConvMode")).toString(),
                 QStringLiteral("extrise"));
    }

    void mbx310Frequencies()
    {
        MBX310Config cfg;
        MBX310AdcConfig *adc = cfg.mbx310AdcConfig();
        for (int ch : {1, 2, 9, 30})
            adc->adcSetChEnabled(ch, true);
        adc->adcSetFreq(10000);
        // The maximum channel rate is switched off and 5 requested, yet the result is the ADC
        // frequency divided among the four enabled channels; 10000 would give 2500 each.
        adc->adcSetUseMaxChFreq(false);
        adc->adcSetChFreq(5);
        cfg.update();
        QVERIFY(adc->adcFreq() > 0);
        QCOMPARE(adc->adcChFreq(), adc->adcFreq() / 4);
        // An excessive request is limited by update() to 400000 at most, not rejected.
        adc->adcSetFreq(1e9);
        cfg.update();
        QVERIFY(adc->adcFreq() <= 400000);
        // High byte is the major and low byte the minor number: 0x0105 gives 1.5.
        QCOMPARE(MBX310Info(QString(), 0x0105).mcuVerStr(), QStringLiteral("1.5"));
    }
};
AXW_TEST_CLASS(TestMBXConfigs)

#include "tst_mbxconfig.moc"
