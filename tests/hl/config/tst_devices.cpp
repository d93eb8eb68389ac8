#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/config/tstmbxrefs.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TstMbx;

namespace {

// A stand-alone device of the test model (ADC, digital input, DAC and DOUT), found by serial number.
class TstDevicePlugin final : public HLDevicePlugin
{
public:
    QString typeId() const override { return QStringLiteral("TESTDEV"); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TestModel::TypeInfo::m1(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new TestModel::Config; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return makeRef(QString()); }

    static Acq::DeviceRef *makeRef(const QString &serial)
    {
        const Acq::DeviceInfo info(&TestModel::TypeInfo::m1(), serial);
        return new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
    }
};

// The test model with an ADC and a synchronous output that both end up at a frequency of 0.
class ZeroAdcConfig : public TestModel::AdcConfig
{
public:
    using TestModel::AdcConfig::AdcConfig;
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override { *adcFreq = *chFreq = 0; }
};

class ZeroOutConfig : public TestModel::OutConfig
{
public:
    using TestModel::OutConfig::OutConfig;
    double outSyncGenFreq() const override { return 0; }
};

class ZeroFreqConfig : public Acq::DeviceConfig
{
public:
    ZeroFreqConfig()
        : m_adc(&TestModel::TypeInfo::m1())
        , m_out(&TestModel::TypeInfo::m1())
    {
        init();
    }
    Acq::DevAdcConfig *adcConfig() const override { return const_cast<ZeroAdcConfig *>(&m_adc); }
    Acq::DevOutConfig *outConfig() const override { return const_cast<ZeroOutConfig *>(&m_out); }
    Acq::DevOutSyncConfig *outSyncConfig() const override { return const_cast<ZeroOutConfig *>(&m_out); }
    QString typeName() const override { return QStringLiteral("TESTDEV"); }
    Acq::DeviceConfig *clone() const override { return new ZeroFreqConfig; }

private:
    ZeroAdcConfig m_adc;
    ZeroOutConfig m_out;
};

class TstZeroFreqPlugin final : public HLDevicePlugin
{
public:
    QString typeId() const override { return QStringLiteral("TESTZERO"); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TestModel::TypeInfo::m1(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new ZeroFreqConfig; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return nullptr; }
};

QStringList treeNames(HLConfigDevicesCtl *devices)
{
    QStringList names;
    for (HLConfigDevice *dev : devices->allDevices())
        names.append(dev->treeName());
    return names;
}

QJsonArray storedDevices(HLConfig &cfg)
{
    return AxwTest::saved(cfg).value(QStringLiteral("ConfigDevicesCtl")).toObject().value(QStringLiteral("Devices")).toArray();
}

} // namespace

class TestDevices : public QObject
{
    Q_OBJECT
private slots:
    void init() { HLPluginFamily<HLDevicePlugin>::instance().add(m_testKind); }
    void cleanup() { HLPluginFamily<HLDevicePlugin>::instance().remove(m_testKind); }

    void registryOrderAndLookups()
    {
        const auto &list = HLDevicePlugin::plugins();
        QVERIFY(list.size() >= 3);
        QCOMPARE(list.at(0)->typeId(), QStringLiteral("mbxd"));
        QCOMPARE(list.at(1)->typeId(), QStringLiteral("MBXCrate"));
        QCOMPARE(list.at(2)->typeId(), QStringLiteral("MBX310"));
        QCOMPARE(list.at(2)->displayName(), QStringLiteral("MBX310"));
        QCOMPARE(list.at(1)->deviceClass().id(), QStringLiteral("devcl_mbxcrate"));
        QCOMPARE(&HLDevicePlugin::plugins(), &list);
        // The crate modules built so far, in the registry's fixed order.
        int last = 2;
        for (const char *model : {"MBX320", "MBX330", "MBX340", "MBX350", "MBX610"}) {
            const HLDevicePlugin *p = HLPluginFamily<HLDevicePlugin>::instance().find(QString::fromLatin1(model));
            QVERIFY2(p, model);
            QVERIFY2(list.indexOf(p) > last, model);
            last = list.indexOf(p);
        }
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("MBX340-2")),
                 HLPluginFamily<HLDevicePlugin>::instance().find(QStringLiteral("MBX340")));

        // A later modification of a kind finds that kind and hands out that modification.
        const Acq::DeviceTypeInfo *type = nullptr;
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("MBX-CN2"), &type), list.at(1));
        QCOMPARE(type, &Acq::MBXCrateTypeInfo::cn2());
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("MBX310")), list.at(2));
        // The model name of the test kind is no modification name; an empty name finds nothing.
        type = nullptr;
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("TESTDEV"), &type), nullptr);
        QCOMPARE(type, nullptr);
        QCOMPARE(HLDevicePlugin::findByTypeName(QString()), nullptr);
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("M2")), &m_testKind);
        QCOMPARE(HLDevicePlugin::refTypeName(QJsonObject()), QString());

        // References go through their kind and back.
        std::unique_ptr<Acq::DeviceRef> mod(moduleRef(QStringLiteral("C1"), 3, QStringLiteral("77")));
        QCOMPARE(HLDevicePlugin::findByRef(mod.get()), list.at(2));
        QJsonObject saved;
        list.at(2)->saveRef(saved, mod.get());
        QCOMPARE(HLDevicePlugin::refTypeName(saved), QStringLiteral("MBX310"));
        std::unique_ptr<Acq::DeviceRef> back(list.at(2)->loadRefAndInfo(saved));
        QVERIFY(back);
        QVERIFY(back->isSameDevice(*mod));
        QCOMPARE(back->position(), 2);
        QVERIFY(back->parentRef() && back->parentRef()->parentRef());

        // A slot outside the crate describes no module.
        for (int slot : {0, 17}) {
            saved.insert(QStringLiteral("Slot"), slot);
            QVERIFY2(!list.at(2)->loadRefAndInfo(saved), qPrintable(QString::number(slot)));
        }
    }

    void crateTreeLoadsInTreeOrderAndSavesParentsFirst()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        QVERIFY(devices);
        AcqError err;
        QVERIFY(devices->addDevice(plugin("mbxd"), serverRef(), err));
        QVERIFY(devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err));
        HLConfigDevice *late = devices->addDevice(plugin("MBX310"), moduleRef("C1", 5, "B"), err);
        HLConfigDevice *early = devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        QVERIFY(err.isSuccess());
        QVERIFY(late && early);
        QCOMPARE(early->parentDevice()->children(), (QList<HLConfigDevice *>{early, late}));

        const QStringList names = treeNames(devices);
        QCOMPARE(names.size(), 4);
        QVERIFY(names.at(2).endsWith(early->deviceTypeName()));
        QCOMPARE(devices->sourceList().sources().size(), 4);
        QCOMPARE(devices->sourceList().sources().at(2), early->channelSource());

        // Saved parents first; loads again to the same tree and the same document.
        const QJsonArray stored = storedDevices(cfg);
        QCOMPARE(stored.size(), 4);
        HLConfig again;
        again.load(AxwTest::saved(cfg), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(treeNames(HLConfigDevicesCtl::fromRoot(&again)), names);
        QCOMPARE(storedDevices(again), stored);

        // The MBX310 channels reach the channels module in tree order.
        HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(&again);
        HLConfigDevice *first = HLConfigDevicesCtl::fromRoot(&again)->allDevices().at(2);
        QVERIFY(!first->adcChannels().isEmpty());
        QVERIFY(channels->allChannelsRef()->channels().contains(first->adcChannels().first()));
    }

    void brokenDevicesDoNotDropTheOthers_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("loaded");
        // Stored elements: 0 server, 1 crate, 2 module slot 2, 3 module slot 5.
        QTest::newRow("module before its crate") << QList<int>{0, 2, 1, 3} << HLErrors::deviceParentNotFound().code() << 3;
        QTest::newRow("same location twice") << QList<int>{0, 1, 2, 2, 3} << HLErrors::deviceAlreadyPresent().code() << 4;
    }
    void brokenDevicesDoNotDropTheOthers()
    {
        QFETCH(QList<int>, order);
        QFETCH(int, code);
        QFETCH(int, loaded);

        HLConfig source;
        auto *devices = HLConfigDevicesCtl::fromRoot(&source);
        AcqError err;
        devices->addDevice(plugin("mbxd"), serverRef(), err);
        devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err);
        devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        devices->addDevice(plugin("MBX310"), moduleRef("C1", 5, "B"), err);
        QVERIFY(err.isSuccess());
        const QJsonArray stored = storedDevices(source);

        QJsonArray reordered;
        for (int i : order)
            reordered.append(stored.at(i));
        QJsonObject doc = AxwTest::saved(source);
        doc.insert(QStringLiteral("ConfigDevicesCtl"), QJsonObject{{"Devices", reordered}});

        HLConfig cfg;
        cfg.load(doc, err);
        QCOMPARE(err.code(), code);
        QCOMPARE(HLConfigDevicesCtl::fromRoot(&cfg)->allDevices().size(), loaded);
        // What failed is written back, not lost.
        QCOMPARE(storedDevices(cfg).size(), order.size());
    }

    void placementAndNames()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        devices->addDevice(plugin("mbxd"), serverRef(), err);
        devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err);
        HLConfigDevice *a = devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        QVERIFY(err.isSuccess());

        // Another module in the same slot (a module's key is its slot), a module without its crate.
        QVERIFY(!devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "Z"), err));
        QCOMPARE(err.code(), HLErrors::deviceAlreadyPresent().code());
        err = AcqError();
        QVERIFY(!devices->addDevice(plugin("MBX310"), moduleRef("C9", 1, "Y"), err));
        QCOMPARE(err.code(), HLErrors::deviceParentNotFound().code());
        QCOMPARE(devices->allDevices().size(), 3);

        // Names are unique per tree level only; blanks around are dropped.
        err = AcqError();
        HLConfigDevice *t1 = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        HLConfigDevice *t2 = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("2"), err);
        devices->renameDevice(t1, QStringLiteral(" Rig "), err);
        devices->renameDevice(a, QStringLiteral("Rig"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(t1->customName(), QStringLiteral("Rig"));
        devices->renameDevice(t2, QStringLiteral("Rig"), err);
        QCOMPARE(err.code(), HLErrors::deviceNameDuplicate().code());
        QCOMPARE(t2->customName(), QString());

        // A top-level device that changes its reference keeps its place.
        err = AcqError();
        devices->changeDeviceRef(t1, TstDevicePlugin::makeRef("3"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(devices->topLevelDevices().indexOf(t1), 1);
        QCOMPARE(t1->ref()->serial(), QStringLiteral("3"));
    }

    void crateReferenceChange()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        devices->addDevice(plugin("mbxd"), serverRef(), err);
        HLConfigDevice *crate = devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err);
        HLConfigDevice *mod = devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        HLConfigDevice *high = devices->addDevice(plugin("MBX310"), moduleRef("C1", 5, "B"), err);
        QVERIFY(err.isSuccess());
        const std::unique_ptr<Acq::MBXServiceRef> server(serverRef());
        auto smallCrate = [&server](const QString &serial) {
            return new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn2(), serial),
                                        Acq::DeviceInterfaces::ethernet(), *server);
        };

        // A crate of two slots cannot hold the module of slot 5: nothing changes.
        devices->changeDeviceRef(crate, smallCrate("C2"), err);
        QCOMPARE(err.code(), HLErrors::notEnoughSlots().code());
        QCOMPARE(crate->ref()->serial(), QStringLiteral("C1"));

        // Without it, the modules follow their crate to its new reference.
        devices->removeDevice(high);
        err = AcqError();
        QSignalSpy changed(devices, &HLConfigDevicesCtl::deviceRefChanged);
        devices->changeDeviceRef(crate, smallCrate("C2"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(crate->ref()->serial(), QStringLiteral("C2"));
        QCOMPARE(mod->ref()->parentRef()->serial(), QStringLiteral("C2"));
        QCOMPARE(devices->allDevices(), (QList<HLConfigDevice *>{devices->topLevelDevices().first(), crate, mod}));
        QCOMPARE(devices->sourceList().sources().at(2), mod->channelSource());
    }

    void channelsFromCapabilitiesAndKeys()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        HLConfigDevice *dev = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        QVERIFY(dev);
        QCOMPARE(dev->adcChannels().size(), 8);
        QCOMPARE(dev->dacChannels().size(), 2);
        QCOMPARE(dev->digOutChannels().size(), 8);
        QCOMPARE(dev->digInChannels().size(), 4);
        QCOMPARE(dev->cntrInChannels().size(), 0);
        const QString prefix = QStringLiteral("ch_dev_") + dev->instanceKey() + QStringLiteral("_chinst_");
        QCOMPARE(dev->adcChannels().at(0)->configKey(), prefix + QStringLiteral("AdcCh1"));
        QCOMPARE(dev->digOutChannels().at(7)->configKey(), prefix + QStringLiteral("DigOutCh8"));
        QCOMPARE(dev->findChannel(prefix + QStringLiteral("DacCh2")), dev->dacChannels().at(1));
        QCOMPARE(dev->adcChannels().at(0)->defaultName(), QStringLiteral("Channel 1"));
        QCOMPARE(dev->dacChannels().at(0)->dataDescr()->maxValue(), 5.0);

        // An old document: no keys, ADC settings under "AdcChannels", numbered from 0.
        QJsonObject doc = AxwTest::saved(cfg);
        QJsonObject module = doc.value(QStringLiteral("ConfigDevicesCtl")).toObject();
        QJsonArray list = module.value(QStringLiteral("Devices")).toArray();
        QJsonObject element = list.at(0).toObject();
        QJsonObject config = element.value(QStringLiteral("Config")).toObject();
        config.remove(QStringLiteral("Channels"));
        config.insert(QStringLiteral("AdcChannels"),
                      QJsonArray{QJsonObject{{"CustomName", "Inlet"}}, QJsonObject{}, QJsonObject{}, QJsonObject{},
                                 QJsonObject{}, QJsonObject{}, QJsonObject{}, QJsonObject{}, QJsonObject{{"CustomName", "extra"}}});
        element.insert(QStringLiteral("Config"), config);
        list.replace(0, element);
        module.insert(QStringLiteral("Devices"), list);
        doc.insert(QStringLiteral("ConfigDevicesCtl"), module);
        doc.insert(QStringLiteral("Version"), 1);

        HLConfig old;
        old.load(doc, err);
        QVERIFY(err.isSuccess());
        HLConfigDevice *loaded = HLConfigDevicesCtl::fromRoot(&old)->allDevices().value(0);
        QVERIFY(loaded);
        QCOMPARE(loaded->adcChannels().at(0)->customName(), QStringLiteral("Inlet"));
        QCOMPARE(loaded->adcChannels().at(0)->configKey(), prefix + QStringLiteral("AdcCh0"));
        QCOMPARE(loaded->adcChannels().at(7)->configKey(), prefix + QStringLiteral("AdcCh7"));
        QCOMPARE(loaded->adcChannels().at(7)->customName(), QString());
        // Not in the old document: keyed once the load is over, from 1.
        QCOMPARE(loaded->dacChannels().at(0)->configKey(), prefix + QStringLiteral("DacCh1"));
    }

    void adcDescriptorFollowsTheDevice()
    {
        HLConfig cfg;
        AcqError err;
        HLConfigDevice *dev = HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        auto *config = static_cast<TestModel::Config *>(dev->devConfig().data());
        HLConfigChannelAdc *ch = dev->adcChannels().at(1);
        HLConfigChannelDataDescr *descr = ch->dataDescr();
        QCOMPARE(descr->maxValue(), 10.0);

        QSignalSpy range(descr, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy unit(descr, &HLConfigChannelDataDescr::valueUnitChanged);
        QSignalSpy dx(descr, &HLConfigChannelDataDescr::dxChanged);
        QSignalSpy enabled(ch, &HLConfigChannel::enableStateChanged);

        config->adc().adcSetChRangeNum(1, 2);
        QCOMPARE(range.count(), 1);
        QCOMPARE(descr->maxValue(), 2.5);
        config->adc().adcSetChRangeNum(0, 2); // another channel
        QCOMPARE(range.count(), 1);
        QCOMPARE(unit.count(), 0);

        const double before = descr->dx();
        config->adc().adcSetUseMaxChFreq(false);
        config->adc().adcSetChFreq(config->adc().adcChFreq() / 2);
        config->update();
        QCOMPARE(dx.count(), 1);
        QVERIFY(descr->dx() > before);

        const bool wasUsable = ch->isUsable();
        config->adc().adcSetChEnabled(1, !wasUsable);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(ch->isUsable(), !wasUsable);
        QCOMPARE(range.count(), 1);
    }

    void zeroFrequencyGivesZeroStep()
    {
        HLConfig cfg;
        AcqError err;
        const TstZeroFreqPlugin kind;
        HLConfigDevice *dev = HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&kind, TstDevicePlugin::makeRef("0"), err);
        QVERIFY(dev);
        QCOMPARE(dev->adcChannels().size(), 8);
        QCOMPARE(dev->digOutChannels().size(), 8);
        QList<HLConfigChannel *> channels{dev->adcChannels().first(), dev->dacChannels().first(),
                                          dev->digOutChannels().first()};
        for (HLConfigChannel *ch : channels) {
            const double dx = ch->dataDescr()->dx();
            QVERIFY2(dx == 0.0, qPrintable(ch->typeKey() + QStringLiteral(": ") + QString::number(dx)));
        }
    }

private:
    TstDevicePlugin m_testKind;
};

AXW_TEST_CLASS(TestDevices)

#include "tst_devices.moc"
