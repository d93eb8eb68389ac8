/*
 * Checks how the devices of a configuration are found by kind, placed in a tree, saved to JSON,
 * loaded again and turned into channels. A typical test builds an HLConfig, adds devices through
 * its HLConfigDevicesCtl with a plugin and a reference, and then compares either the live tree or
 * the stored form. Order matters when the tree is built: a server goes in before its crates and a
 * crate before its modules, because a module whose crate is not there yet is refused. The tests
 * share one piece of global state, the plugin family, to which the test kind is added before each
 * run and from which it is removed afterwards. The classes with zero frequencies stand apart and
 * serve the one test on the sample step.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "acq/z780/acqz780netref.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <typeinfo>

using namespace TstMbx;

namespace {

using TstDevicePlugin = TestModel::DevicePlugin;

// The test model with an ADC and a synchronous output that both end up at a frequency of 0.
class ZeroAdcConfig : public TestModel::AdcConfig
{
public:
    using TestModel::AdcConfig::AdcConfig;
    // Both results are written whatever came in, so a requested frequency never survives the
    // adjustment; the caller must pass two valid pointers.
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override { *adcFreq = *chFreq = 0; }
};

// Differs from the test model's output only in the reported generator frequency; since
// ZeroFreqConfig returns the same object as its output and its synchronous output configuration,
// both views report 0.
class ZeroOutConfig : public TestModel::OutConfig
{
public:
    using TestModel::OutConfig::OutConfig;
    double outSyncGenFreq() const override { return 0; }
};

// A device configuration put together from the two zero-frequency parts, which it holds by value.
// The pointers its getters give out therefore belong to it and are valid only as long as it lives.
class ZeroFreqConfig : public Acq::DeviceConfig
{
public:
    ZeroFreqConfig()
        : m_adc(&TestModel::TypeInfo::m1())
        , m_out(&TestModel::TypeInfo::m1())
    {
        // Called in the constructor's body because m_adc and m_out are built by then and this
        // class's overrides are in effect; during the base class's construction the getters below
        // could not be reached through a virtual call.
        init();
    }
    // The getters are const but hand out parts that may be changed, hence the const_cast. Writing
    // through the result is well defined as long as the configuration object itself was not
    // created const.
    Acq::DevAdcConfig *adcConfig() const override { return const_cast<ZeroAdcConfig *>(&m_adc); }
    Acq::DevOutConfig *outConfig() const override { return const_cast<ZeroOutConfig *>(&m_out); }
    Acq::DevOutSyncConfig *outSyncConfig() const override { return const_cast<ZeroOutConfig *>(&m_out); }
    QString typeName() const override { return QStringLiteral("TESTDEV"); }
    Acq::DeviceConfig *clone() const override { return new ZeroFreqConfig; }

private:
    ZeroAdcConfig m_adc;
    ZeroOutConfig m_out;
};

// A kind that pairs the type of the ordinary test model with the zero-frequency configuration. It
// is never added to the plugin family: its test hands it straight to addDevice, and loadRef gives
// nothing, so a stored reference cannot be brought back through it.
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

// Gives the tree as text in the order of allDevices. Two configurations hold different device
// objects, so a loaded tree can be compared with its source by these names but not by pointers.
QStringList treeNames(HLConfigDevicesCtl *devices)
{
    QStringList names;
    for (HLConfigDevice *dev : devices->allDevices())
        names.append(dev->treeName());
    return names;
}

// Saves the whole configuration on each call, so the result shows the state at that moment. If a
// key is missing, the Qt JSON conversions yield an empty object or array, and the caller sees a
// size of 0 instead of a crash.
QJsonArray storedDevices(HLConfig &cfg)
{
    return AxwTest::saved(cfg).value(QStringLiteral("ConfigDevicesCtl")).toObject().value(QStringLiteral("Devices")).toArray();
}

// doc with member key of channel index of the first device's channel list (e.g. "Dac") set to value.
QJsonObject withChannelMember(QJsonObject doc, const QString &list, int index, const QString &key,
                              const QJsonValue &value)
{
    // Qt's JSON containers are values, and each of these calls returns a copy. A change deep in
    // the document is therefore lost unless each level is taken out, changed and put back into its
    // parent, from the channel outwards to the document. The device list must not be empty and
    // index must lie inside the channel list, since at() and replace() do not accept positions
    // beyond the end.
    QJsonObject module = doc.value("ConfigDevicesCtl").toObject();
    QJsonArray devices = module.value("Devices").toArray();
    QJsonObject element = devices.at(0).toObject();
    QJsonObject config = element.value("Config").toObject();
    QJsonObject channels = config.value("Channels").toObject();
    QJsonArray chList = channels.value(list).toArray();
    QJsonObject ch = chList.at(index).toObject();
    ch.insert(key, value);
    chList.replace(index, ch);
    channels.insert(list, chList);
    config.insert("Channels", channels);
    element.insert("Config", config);
    devices.replace(0, element);
    module.insert("Devices", devices);
    doc.insert("ConfigDevicesCtl", module);
    return doc;
}

// How a test switches the usability of a channel kind.
enum class Switch { Adc, Dac, DigOut, DigIn, PortDirection, Counter, Marks, CrateMarks };

// Works out the usable channels afresh in the order of channels(), without the maintained list.
// Comparing it with enabledChannels() therefore checks the order of that list as well as its
// members.
QList<HLConfigChannel *> usableByWalk(HLConfigChannelsCtl *ctl)
{
    QList<HLConfigChannel *> usable;
    for (HLConfigChannel *ch : ctl->channels()) {
        if (ch->isUsable())
            usable.append(ch);
    }
    return usable;
}

} // namespace

// Needed to carry Switch through the test data table, where addColumn and QFETCH work on
// metatypes. The macro specializes a Qt template and so must stand at global scope, outside the
// unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Switch)

class TestDevices : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, and for a data-driven one before each row.
    // Lookups hand back the address of m_testKind itself, so the member has to stay alive for as
    // long as it is registered.
    void init() { HLPluginFamily<HLDevicePlugin>::instance().add(m_testKind); }
    // Runs after a failed test as well, so one failure does not leave the kind in the family for
    // the next run. The exact registry size checked in registryOrderAndLookups relies on the kind
    // being present once only.
    void cleanup() { HLPluginFamily<HLDevicePlugin>::instance().remove(m_testKind); }

    // Z780 references of every kind and model come back through their device kind as they were saved: the same
    // model, modification, interface and text, and the same stored form.
    void z780RefsRoundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        // The way of connection picks both the reference class and the interface: "ip" and "svc"
        // build network references, while "usb" and "pcie" build the plain serial-number reference
        // on that interface.
        QTest::addColumn<QString>("how"); // usb, pcie, ip, svc
        QTest::newRow("U780 on USB") << "U-780" << "usb";
        QTest::newRow("U780 by IP address") << "U-780" << "ip";
        QTest::newRow("U780 by network name") << "U-780" << "svc";
        QTest::newRow("U240 on USB") << "U240" << "usb";
        QTest::newRow("U240 by IP address") << "U240" << "ip";
        QTest::newRow("U240 by network name") << "U240" << "svc";
        QTest::newRow("P780") << "P-780" << "pcie";
    }
    void z780RefsRoundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        const HLDevicePlugin *plugin = HLPluginFamily<HLDevicePlugin>::instance().find(kind);
        QVERIFY(plugin);
        // A modification other than the kind's default where the kind has several.
        const Acq::DeviceTypeInfo *type = plugin->typeInfoList().last();
        // The info is created as the concrete class of its kind, because the comparison further
        // down checks the class of the loaded info and not only the names it reports.
        std::unique_ptr<Acq::DeviceInfo> info;
        if (kind == "U240")
            info = std::make_unique<Acq::U240Info>(type, QStringLiteral("2U1"));
        else if (kind == "P-780")
            info = std::make_unique<Acq::P780Info>(type, QStringLiteral("77"));
        else
            info = std::make_unique<Acq::U780Info>(type, QStringLiteral("1234"));
        std::unique_ptr<Acq::DeviceRef> ref;
        if (how == "ip")
            ref = std::make_unique<Acq::z780DeviceRefIPAddr>(*info, QHostAddress(QStringLiteral("127.0.0.5")), 1500);
        else if (how == "svc")
            ref = std::make_unique<Acq::z780DeviceRefNetSvc>(*info, QStringLiteral("lab 2"), 1500);
        else
            ref = std::make_unique<Acq::DeviceRef>(*info, how == "usb" ? Acq::DeviceInterfaces::usb()
                                                                        : Acq::DeviceInterfaces::pcie(),
                                                   Acq::DeviceRefMethods::serialNumber());
        QJsonObject saved;
        plugin->saveRef(saved, ref.get());
        // The stored form has to lead back to its kind by itself: refTypeName reads a type name
        // from the JSON and findByTypeName maps it to a plugin. Loading a document depends on
        // this, as nothing else there says which kind a device is.
        QCOMPARE(HLDevicePlugin::findByTypeName(HLDevicePlugin::refTypeName(saved)), plugin);
        const std::unique_ptr<Acq::DeviceRef> loaded(plugin->loadRefAndInfo(saved));
        QVERIFY(loaded);
        QCOMPARE(loaded->refType(), ref->refType());
        QCOMPARE(loaded->devInfo().typeInfo()->typeName(), type->typeName());
        QCOMPARE(loaded->devInfo().modificationName(), type->modificationName());
        // Compares the classes of the two infos. A loader that built a more general info with the
        // right type and modification would pass the name checks above and fail here. The names of
        // the type_info objects are compared so that a failure can print them.
        QCOMPARE(typeid(loaded->devInfo()).name(), typeid(*info).name());
        QVERIFY(loaded->isSameDevice(*ref));
        QCOMPARE(loaded->iface().id(), ref->iface().id());
        QCOMPARE(loaded->method().id(), ref->method().id());
        QCOMPARE(loaded->key(), ref->key());
        QCOMPARE(loaded->displayText(), ref->displayText());
        // Saving the loaded reference once more covers the members that no getter above looks at:
        // whatever is dropped or altered while loading shows up as a difference between the two
        // JSON objects.
        QJsonObject again;
        plugin->saveRef(again, loaded.get());
        QCOMPARE(again, saved);
        QCOMPARE(plugin->deviceClass().id(),
                 (how == "pcie" ? HLDeviceStdClasses::pciModule() : HLDeviceStdClasses::extModule()).id());
    }

    // A stored Z780 reference of a kind the family does not know loads as a serial reference of its model (a
    // P780 is always one), so the device stays in the document and is written back as such.
    void z780UnknownRefTypeLoadsAsSerialRef_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refType");
        QTest::addColumn<QString>("iface");
        QTest::newRow("U780, unknown kind") << "U-780" << "u780usbhub" << "usb";
        QTest::newRow("U240, unknown kind") << "U240" << "u780usbhub" << "usb";
        QTest::newRow("U240, crate module kind") << "U240" << "mbxmodule" << "usb";
        QTest::newRow("P780, unknown kind") << "P-780" << "p780slot" << "pcie";
        QTest::newRow("P780, network kind") << "P-780" << "u780ipaddr" << "pcie";
    }
    void z780UnknownRefTypeLoadsAsSerialRef()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refType);
        QFETCH(QString, iface);
        const HLDevicePlugin *plugin = HLPluginFamily<HLDevicePlugin>::instance().find(kind);
        QVERIFY(plugin);
        const Acq::DeviceTypeInfo *type = plugin->typeInfoList().last();
        // Written by hand, since saving a real reference would not yield these RefType values. The
        // other members are what a serial reference needs: interface, method, serial number and
        // type with modification.
        const QJsonObject devRef{
            {"RefType", refType},
            {"DevIface", iface},
            {"RefMethod", "ref_method_serial"},
            {"Flags", 0},
            {"DevInfo", QJsonObject{{"Serial", "S-9"}, {"Type", type->typeName()}, {"Mod", type->modificationName()}}}};
        // The configuration of the device is left empty, so the load has only the reference to go
        // by and must still succeed.
        const QJsonObject doc{
            {"Version", HLConfig::currentVersion},
            {"ConfigDevicesCtl",
             QJsonObject{{"Devices", QJsonArray{QJsonObject{{"DevRef", devRef}, {"Config", QJsonObject()}}}}}}};
        HLConfig cfg;
        AcqError err;
        cfg.load(doc, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QList<HLConfigDevice *> devices = HLConfigDevicesCtl::fromRoot(&cfg)->allDevices();
        // The size is checked before the first element is used: a failed QCOMPARE returns from the
        // test function, so at(0) is never reached on an empty list.
        QCOMPARE(devices.size(), 1);
        const Acq::DeviceRef *ref = devices.at(0)->ref();
        QVERIFY(ref);
        QCOMPARE(devices.at(0)->plugin(), plugin);
        // Only the kind of reference is replaced by the default one. The interface, serial number
        // and modification still come from the document, as the checks that follow show; for the
        // row "P780, network kind" that means a serial reference on PCIe in place of a network
        // one.
        QCOMPARE(ref->refType(), Acq::DeviceRef::defaultRefType());
        QCOMPARE(ref->devInfo().modificationName(), type->modificationName());
        QCOMPARE(ref->serial(), QStringLiteral("S-9"));
        QCOMPARE(ref->iface().id(), iface);
        QCOMPARE(ref->method().id(), Acq::DeviceRefMethods::serialNumber().id());
        QCOMPARE(ref->displayText(), type->modificationName() + QStringLiteral(" (S-9)"));

        // The unknown RefType is not kept for later: saving writes the default kind, so loading
        // the device changes its stored form once.
        const QJsonArray stored = storedDevices(cfg);
        QCOMPARE(stored.size(), 1);
        const QJsonObject back = stored.at(0).toObject().value("DevRef").toObject();
        QCOMPARE(back.value("RefType").toString(), Acq::DeviceRef::defaultRefType());
        QCOMPARE(back.value("DevInfo").toObject().value("Mod").toString(), type->modificationName());
    }

    void registryOrderAndLookups()
    {
        // Bound by reference because a later check compares the address of the list with that of a
        // second call. The positions 0 to 2 are part of the expected fixed order, and further down
        // list.at(1) and list.at(2) stand for the crate and the MBX310.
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
        // Each model must be found and must come later in the list than the one before it,
        // starting after index 2. Gaps are allowed here, because the test kind may sit anywhere;
        // the size check after the loop closes them. The 18 models here and the first three make
        // the 21 fixed kinds.
        for (const char *model : {"MBX320", "MBX330", "MBX340", "MBX350", "MBX360", "MBX410", "MBX420", "MBX510",
                                  "MBX520", "MBX530", "MBX610", "MBX370", "MBX380", "MBX390", "MBX395", "U-780",
                                  "U240", "P-780"}) {
            const HLDevicePlugin *p = HLPluginFamily<HLDevicePlugin>::instance().find(QString::fromLatin1(model));
            QVERIFY2(p, model);
            QVERIFY2(list.indexOf(p) > last, model);
            last = list.indexOf(p);
        }
        QCOMPARE(list.size(), 21 + 1); // the fixed 21 and this test's own kind
        // The lookup goes by modification name and not by kind id: "MBX340-2" leads to the plugin
        // that is registered as "MBX340".
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("MBX340-2")),
                 HLPluginFamily<HLDevicePlugin>::instance().find(QStringLiteral("MBX340")));

        // A later modification of a kind finds that kind and hands out that modification.
        const Acq::DeviceTypeInfo *type = nullptr;
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("MBX-CN2"), &type), list.at(1));
        QCOMPARE(type, &Acq::MBXCrateTypeInfo::cn2());
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("MBX310")), list.at(2));
        // The model name of the test kind is no modification name; an empty name finds nothing.
        type = nullptr;
        // type was set to null just before, so it also shows that a failed lookup leaves no type
        // behind from the call that succeeded earlier.
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("TESTDEV"), &type), nullptr);
        QCOMPARE(type, nullptr);
        QCOMPARE(HLDevicePlugin::findByTypeName(QString()), nullptr);
        QCOMPARE(HLDevicePlugin::findByTypeName(QStringLiteral("M2")), &m_testKind);
        QCOMPARE(HLDevicePlugin::refTypeName(QJsonObject()), QString());

        // References go through their kind and back.
        std::unique_ptr<Acq::DeviceRef> mod(moduleRef(QStringLiteral("C1"), 3, QStringLiteral("77")));
        // The kind can be found from a live reference as well as from a stored one; both ways must
        // end at the same plugin object.
        QCOMPARE(HLDevicePlugin::findByRef(mod.get()), list.at(2));
        QJsonObject saved;
        list.at(2)->saveRef(saved, mod.get());
        QCOMPARE(HLDevicePlugin::refTypeName(saved), QStringLiteral("MBX310"));
        std::unique_ptr<Acq::DeviceRef> back(list.at(2)->loadRefAndInfo(saved));
        QVERIFY(back);
        QVERIFY(back->isSameDevice(*mod));
        // Slots are counted from 1 and positions from 0, so the module made for slot 3 comes back
        // with position 2.
        QCOMPARE(back->position(), 2);
        // A module reference carries its whole chain: its parent is the crate and the crate's
        // parent is the server. Both have to be restored from the module's own stored form.
        QVERIFY(back->parentRef() && back->parentRef()->parentRef());

        // A slot outside the crate describes no module.
        for (int slot : {0, 17}) {
            // insert overwrites the member, so the rest of the reference stays valid and only the
            // slot can be the cause of the refusal. 0 and 17 are the first values outside slots 1
            // to 16 on either side.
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
        // References are created on the heap and handed over without being deleted here. A test
        // that needs a reference after the call keeps its own object and passes a clone.
        QVERIFY(devices->addDevice(plugin("mbxd"), serverRef(), err));
        QVERIFY(devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err));
        // The module of slot 5 is added before that of slot 2 on purpose. If children were kept in
        // the order of adding, the comparison of the crate's children below would fail.
        HLConfigDevice *late = devices->addDevice(plugin("MBX310"), moduleRef("C1", 5, "B"), err);
        HLConfigDevice *early = devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        QVERIFY(err.isSuccess());
        QVERIFY(late && early);
        QCOMPARE(early->parentDevice()->children(), (QList<HLConfigDevice *>{early, late}));

        // The expected order is server, crate, slot 2, slot 5, which puts the module added last at
        // index 2. The list of channel sources must follow the same order and not that of the
        // calls.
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
        // Comparing the device arrays of both documents goes further than the names: references,
        // settings and channel keys must also survive the load unchanged.
        QCOMPARE(storedDevices(again), stored);

        // The MBX310 channels reach the channels module in tree order.
        HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(&again);
        HLConfigDevice *first = HLConfigDevicesCtl::fromRoot(&again)->allDevices().at(2);
        QVERIFY(!first->channelsOf<HLConfigChannelAdc>().isEmpty());
        QVERIFY(channels->allChannelsRef()->channels().contains(first->channelsOf<HLConfigChannelAdc>().first()));
    }

    void brokenDevicesDoNotDropTheOthers_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("loaded");
        // Stored elements: 0 server, 1 crate, 2 module slot 2, 3 module slot 5.
        QTest::newRow("module before its crate") << QList<int>{0, 2, 1, 3} << HLErrors::deviceParentNotFound().code() << 3;
        // The second copy of the slot 2 module meets a device with the same key and is refused,
        // while the module of slot 5 after it still loads: five stored elements give four devices.
        QTest::newRow("same location twice") << QList<int>{0, 1, 2, 2, 3} << HLErrors::deviceAlreadyPresent().code() << 4;
    }
    // A bad element must not stop the load, yet its error has to reach the caller. For the order
    // 0, 2, 1, 3 the module of slot 2 comes when no crate exists and fails with
    // deviceParentNotFound; the crate and the module of slot 5 then load, which leaves three
    // devices.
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

        // Built from elements that were really saved, so each one is valid in itself and only its
        // place in the list, or its repetition, can make it fail.
        QJsonArray reordered;
        for (int i : order)
            reordered.append(stored.at(i));
        QJsonObject doc = AxwTest::saved(source);
        // Replaces the stored module as a whole, so it holds nothing but the new device list; the
        // other modules keep what was saved.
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
        // err still holds the previous refusal. A fresh object makes sure that the code checked
        // next comes from the next call.
        err = AcqError();
        QVERIFY(!devices->addDevice(plugin("MBX310"), moduleRef("C9", 1, "Y"), err));
        QCOMPARE(err.code(), HLErrors::deviceParentNotFound().code());
        // Neither refused call may leave anything in the tree: the server, the crate and the first
        // module are still the only devices.
        QCOMPARE(devices->allDevices().size(), 3);

        // Names are unique per tree level only; blanks around are dropped.
        err = AcqError();
        // These two stand at the top level beside the server, while the module a sits under the
        // crate. That gives two tree levels on which the same name can be tried.
        HLConfigDevice *t1 = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        HLConfigDevice *t2 = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("2"), err);
        devices->renameDevice(t1, QStringLiteral(" Rig "), err);
        devices->renameDevice(a, QStringLiteral("Rig"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(t1->customName(), QStringLiteral("Rig"));
        // The top level already has the trimmed name "Rig" from the first device, so the second
        // one is refused and keeps its empty custom name. The module could take the same name
        // because it is compared only with devices on its own level.
        devices->renameDevice(t2, QStringLiteral("Rig"), err);
        QCOMPARE(err.code(), HLErrors::deviceNameDuplicate().code());
        QCOMPARE(t2->customName(), QString());

        // A top-level device that changes its reference keeps its place.
        err = AcqError();
        devices->changeDeviceRef(t1, TstDevicePlugin::makeRef("3"), err);
        QVERIFY(err.isSuccess());
        // The top level reads server, t1, t2, so index 1 shows that the device was changed in
        // place and not removed and added at the end.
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
        // Makes a new reference on each call, because changeDeviceRef is given the object to keep,
        // even for the attempt that is refused. The server reference is captured by reference and
        // must outlive the lambda's calls.
        auto smallCrate = [&server](const QString &serial) {
            return new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn2(), serial),
                                        Acq::DeviceInterfaces::ethernet(), *server);
        };

        // A crate of two slots cannot hold the module of slot 5: nothing changes.
        devices->changeDeviceRef(crate, smallCrate("C2"), err);
        QCOMPARE(err.code(), HLErrors::notEnoughSlots().code());
        // The check has to come before any change: if the crate had already taken its new
        // reference when the missing slot was noticed, crate and modules would disagree.
        QCOMPARE(crate->ref()->serial(), QStringLiteral("C1"));

        // Without it, the modules follow their crate to its new reference.
        devices->removeDevice(high);
        err = AcqError();
        // Created only after the refused attempt, so it counts the signals of the successful
        // change alone.
        QSignalSpy changed(devices, &HLConfigDevicesCtl::deviceRefChanged);
        devices->changeDeviceRef(crate, smallCrate("C2"), err);
        QVERIFY(err.isSuccess());
        // One signal for the crate and one for the module that follows it. The module of slot 5
        // was removed before, so it adds none.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(crate->ref()->serial(), QStringLiteral("C2"));
        QCOMPARE(mod->ref()->parentRef()->serial(), QStringLiteral("C2"));
        QCOMPARE(devices->allDevices(), (QList<HLConfigDevice *>{devices->topLevelDevices().first(), crate, mod}));
        QCOMPARE(devices->sourceList().sources().at(2), mod->channelSource());
    }

    // A re-pointed crate keeps its place among its server's crates, on the same server or on another; the
    // channel sources follow the tree.
    void repointedCrateKeepsItsPlace()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        // A second server that differs from the default one by its address. The object is kept to
        // build crates on it later, which is why a clone is passed to addDevice.
        const std::unique_ptr<Acq::MBXServiceRef> other(serverRef(0x0a000001));
        auto crateOn = [](const Acq::MBXServiceRef &server, const QString &serial) {
            return new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn16(), serial),
                                        Acq::DeviceInterfaces::ethernet(), server);
        };
        HLConfigDevice *local = devices->addDevice(plugin("mbxd"), serverRef(), err);
        QList<HLConfigDevice *> crates;
        // With the module under C1 and the second server added afterwards, the tree reads local
        // server, C1, its module, C2, C3, remote server, D1, D2. The index checks below rely on
        // this order.
        for (const char *serial : {"C1", "C2", "C3"})
            crates << devices->addDevice(plugin("MBXCrate"), crateRef(serial), err);
        HLConfigDevice *mod = devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        HLConfigDevice *remote = devices->addDevice(plugin("mbxd"), other->clone(), err);
        HLConfigDevice *d1 = devices->addDevice(plugin("MBXCrate"), crateOn(*other, "D1"), err);
        HLConfigDevice *d2 = devices->addDevice(plugin("MBXCrate"), crateOn(*other, "D2"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Builds the expected list by walking the tree and compares it with the kept one, pointer
        // by pointer and in order. A source that is missing, doubled or out of place makes it
        // return false.
        const auto sourcesFollow = [devices] {
            QList<HLConfigChannelsSource *> sources;
            for (HLConfigDevice *dev : devices->allDevices())
                sources << dev->channelSource();
            return devices->sourceList().sources() == sources;
        };

        devices->changeDeviceRef(crates.at(0), crateRef("C4"), err);
        QVERIFY(err.isSuccess());
        // crates holds the device objects in their first order. Equality means that the same
        // object took the new reference and stayed in front, although C4 was the last serial to
        // arrive.
        QCOMPARE(local->children(), crates);
        QCOMPARE(crates.at(0)->ref()->serial(), QStringLiteral("C4"));
        // The module still comes straight after its crate: local server at 0, crate at 1, module
        // at 2.
        QCOMPARE(devices->allDevices().indexOf(mod), 2);
        QVERIFY(sourcesFollow());

        // The crate moves from index 1 on the local server to index 1 on the other one. The local
        // server goes from C4, C2, C3 to C4, C3, and the remote one from D1, D2 to D1, C2, D2.
        devices->changeDeviceRef(crates.at(1), crateOn(*other, "C2"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(local->children(), (QList<HLConfigDevice *>{crates.at(0), crates.at(2)}));
        QCOMPARE(remote->children(), (QList<HLConfigDevice *>{d1, crates.at(1), d2}));
        QVERIFY(sourcesFollow());

        // Saved and loaded again in that order.
        const QStringList names = treeNames(devices);
        HLConfig again;
        again.load(AxwTest::saved(cfg), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(treeNames(HLConfigDevicesCtl::fromRoot(&again)), names);
    }

    // A module's key holds its crate's: after the crate is re-pointed, a module of another serial in the same
    // slot is refused as the same device under the new crate and accepted under the crate's old serial.
    void placementKeysFollowARepointedCrate()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        devices->addDevice(plugin("mbxd"), serverRef(), err);
        HLConfigDevice *crate = devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err);
        devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        // Here the module is not touched directly; its reference has to be rewritten together with
        // its crate's, and so does the key under which its place is taken.
        devices->changeDeviceRef(crate, crateRef("C2"), err);
        QVERIFY(err.isSuccess());

        QVERIFY(!devices->addDevice(plugin("MBX310"), moduleRef("C2", 2, "Z"), err));
        QCOMPARE(err.code(), HLErrors::deviceAlreadyPresent().code());
        err = AcqError();
        // The old keys must be free again. If C1, or slot 2 below it, were still held after the
        // change, one of these two calls would be refused as already present.
        QVERIFY(devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err));
        QVERIFY(devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "Z"), err));
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // The modules below a re-pointed server name the new server too: the script loads again whole.
    void serverReferenceChangeReachesModules()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        HLConfigDevice *server = devices->addDevice(plugin("mbxd"), serverRef(), err);
        devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err);
        HLConfigDevice *mod = devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err);
        QVERIFY(err.isSuccess());
        const std::unique_ptr<Acq::MBXServiceRef> moved(serverRef(0x0a000001));
        devices->changeDeviceRef(server, moved->clone(), err);
        QVERIFY(err.isSuccess());
        // Climbs two levels, from the module over its crate to the server. A change that stopped
        // at the server's direct children would leave the old server here, and the module would
        // not find its crate when the saved document is loaded.
        QVERIFY(mod->ref()->parentRef()->parentRef()->isSameDevice(*moved));

        const QStringList names = treeNames(devices);
        HLConfig again;
        again.load(AxwTest::saved(cfg), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(treeNames(HLConfigDevicesCtl::fromRoot(&again)), names);
    }

    // A crate saved without server (on the local default one) loads again, its modules with it.
    void crateWithoutServerLoadsAgain()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        std::unique_ptr<Acq::DeviceRef> crate(crateRef("C1"));
        // Both changes are made before the crate is added, and a clone is passed, so this object
        // remains as the reference to compare the loaded one with.
        crate->clearParent();
        crate->setIface(Acq::DeviceInterfaces::usb());
        QVERIFY(devices->addDevice(plugin("MBXCrate"), crate->clone(), err));
        // The module's reference names crate C1 together with a server, while the crate in the
        // tree has none. The two must still be taken as the same crate, or the module would be
        // refused for lack of a parent.
        QVERIFY(devices->addDevice(plugin("MBX310"), moduleRef("C1", 2, "A"), err));
        QVERIFY(err.isSuccess());
        const QJsonObject doc = AxwTest::saved(cfg);
        // The stored crate must have no Parent member at all, so that the load really goes through
        // the case without a server.
        QVERIFY(!storedDevices(cfg).at(0).toObject().value("DevRef").toObject().contains("Parent"));

        HLConfig again;
        again.load(doc, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QList<HLConfigDevice *> loaded = HLConfigDevicesCtl::fromRoot(&again)->allDevices();
        QCOMPARE(loaded.size(), 2);
        const Acq::DeviceRef *back = loaded.at(0)->ref();
        QVERIFY(!back->parentRef());
        QVERIFY(back->isSameDevice(*crate));
        QCOMPARE(back->devInfo().modificationName(), QStringLiteral("MBX-CN16"));
        QCOMPARE(back->iface().id(), Acq::DeviceInterfaces::usb().id());
        // The module is attached to the crate that was loaded, and not to one implied by its own
        // stored chain.
        QCOMPARE(loaded.at(1)->parentDevice(), loaded.at(0));
    }

    // The reference a detected server or crate is configured under: the local default server is implied.
    void serverAndCrateConfigRefs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<quint32>("addr");
        QTest::addColumn<int>("customPort"); // 0: custom port off
        QTest::addColumn<bool>("serverConfigured");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("withServer");
        const quint32 local = Acq::MBXServiceRef::localAddr;
        const quint32 remote = 0xC000020A; // 192.0.2.10
        QTest::newRow("local server") << "mbxd" << local << 0 << false << false << false;
        QTest::newRow("local server, custom port 11111") << "mbxd" << local << 11111 << false << false << false;
        // The port alone decides here. On the local address a custom port of 11111 still counts as
        // the default server and gives no reference, while 11112 makes it a server of its own that
        // has to be configured.
        QTest::newRow("local server, custom port 11112") << "mbxd" << local << 11112 << false << true << false;
        QTest::newRow("remote server") << "mbxd" << remote << 0 << false << true << false;
        QTest::newRow("crate of the local server") << "MBXCrate" << local << 0 << false << true << false;
        // Once the local server is itself a device of the configuration, the crate must name it to
        // be placed under it; in the row above there is no such device, and the crate stands
        // without a server.
        QTest::newRow("crate of the configured local server") << "MBXCrate" << local << 0 << true << true << true;
        QTest::newRow("crate of a local server at port 11112") << "MBXCrate" << local << 11112 << false << true << true;
        QTest::newRow("crate of a remote server") << "MBXCrate" << remote << 0 << false << true << true;
    }
    void serverAndCrateConfigRefs()
    {
        QFETCH(QString, kind);
        QFETCH(quint32, addr);
        QFETCH(int, customPort);
        QFETCH(bool, serverConfigured);
        QFETCH(bool, made);
        QFETCH(bool, withServer);
        const std::unique_ptr<Acq::MBXServiceRef> server(serverRef(addr));
        // The value 0 in the table switches the custom port off, and the port is then left as the
        // server reference came; any other value is switched on first and then set.
        server->setCustomPortEnabled(customPort != 0);
        if (customPort)
            server->setPort(quint16(customPort));
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        if (serverConfigured)
            QVERIFY(devices->addDevice(plugin("mbxd"), server->clone(), err));
        const Acq::MBXCrateRef crate(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn16(), QStringLiteral("C1")),
                                     Acq::DeviceInterfaces::usb(), *server);
        // The two branches have different pointer types, so one is cast to the common base to make
        // the conditional expression valid. Both objects are locals that outlive the use of
        // detected.
        const Acq::DeviceRef *detected = kind == "mbxd" ? static_cast<const Acq::DeviceRef *>(server.get()) : &crate;

        // The caller owns what makeConfigRef returns. Null is a regular answer and means that the
        // detected device needs no entry of its own, as for the local default server.
        const std::unique_ptr<Acq::DeviceRef> ref(plugin(kind)->makeConfigRef(detected, devices));
        QCOMPARE(bool(ref), made);
        if (!ref)
            return;
        QVERIFY(ref->isSameDevice(*detected));
        QCOMPARE(ref->serial(), detected->serial());
        // The parent shows whether the server was kept or left to be implied. The reference must
        // name the same device as the detected one in both cases.
        QCOMPARE(bool(ref->parentRef()), withServer);
    }

    // A detected device is matched through its device object when there is one, as the devices monitor matches:
    // a reference of another modification of the device's type names it; the reference alone does not.
    void detectedStateMatchesThroughTheDevice_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<QString>("mod");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("same");
        QTest::newRow("device, its own reference") << true << "M1" << "5" << true;
        QTest::newRow("device, another modification") << true << "M2" << "5" << true;
        QTest::newRow("device, another serial") << true << "M1" << "6" << false;
        QTest::newRow("reference, its own reference") << false << "M1" << "5" << true;
        QTest::newRow("reference, another modification") << false << "M2" << "5" << false;
    }
    void detectedStateMatchesThroughTheDevice()
    {
        QFETCH(bool, withDevice);
        QFETCH(QString, mod);
        QFETCH(QString, serial);
        QFETCH(bool, same);
        auto device = QSharedPointer<TestModel::Device>::create(QStringLiteral("5"));
        device->opened = true;
        const std::unique_ptr<Acq::DeviceRef> found(device->createRef());
        // The entry is built from the same found reference in each row and gets either the device
        // object or an empty pointer, so a different answer can only come from the device's
        // presence.
        const HLConfigDeviceStateRef entry(*found, AcqError::success(),
                                           withDevice ? device.staticCast<Acq::Device>() : QSharedPointer<Acq::Device>());
        const TestModel::TypeInfo &type = mod == "M1" ? TestModel::TypeInfo::m1() : TestModel::TypeInfo::m2();
        const Acq::DeviceRef configured(Acq::DeviceInfo(&type, serial), Acq::DeviceInterfaces::usb(),
                                        Acq::DeviceRefMethods::serialNumber());
        // With M2 and serial 5 the answer is true through the device and false through the
        // reference alone. With serial 6 even the device refuses, so the wider match covers the
        // modification and not the serial number.
        QCOMPARE(entry.isSameDevice(configured), same);
        QCOMPARE(entry.device().data(), withDevice ? device.data() : nullptr);
    }

    // Every channel kind announces a change of its usability, so the channels module's usable list, kept in
    // step with the announcements, always equals a walk over its channels.
    void everyChannelKindAnnouncesItsUsability_data()
    {
        QTest::addColumn<Switch>("what");
        QTest::newRow("adc") << Switch::Adc;
        QTest::newRow("dac") << Switch::Dac;
        QTest::newRow("digital output") << Switch::DigOut;
        QTest::newRow("digital input") << Switch::DigIn;
        QTest::newRow("port direction") << Switch::PortDirection;
        QTest::newRow("counter") << Switch::Counter;
        QTest::newRow("sync marks") << Switch::Marks;
        QTest::newRow("crate's marks") << Switch::CrateMarks;
    }

    void everyChannelKindAnnouncesItsUsability()
    {
        QFETCH(Switch, what);
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(&cfg);
        AcqError err;
        QVERIFY(devices->addDevice(plugin("mbxd"), serverRef(), err));
        QVERIFY(devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err));
        // The server is device 0 and the crate device 1. value() returns null if the list is
        // shorter, which the common check below then reports.
        HLConfigDevice *crate = devices->allDevices().value(1);
        HLConfigDevice *test = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        HLConfigDevice *mbx530 = devices->addDevice(plugin("MBX530"), moduleRef("C1", 2, Acq::MBX530Info("A")), err);
        HLConfigDevice *mbx610 = devices->addDevice(plugin("MBX610"), moduleRef("C1", 3, Acq::MBX610Info({&Acq::MBX610MezzanineTypeInfo::FLFH()}, "B")), err);
        QVERIFY(crate && test && mbx530 && mbx610);
        // Marks exist on a module with data, in a crate that makes them; counters count with their ADC channel.
        auto *crateSync = static_cast<Acq::MBXCrateConfig *>(crate->devConfig().data())->syncConfig();
        // Set before any case runs, because the two cases on marks read the starting state of a
        // marks channel, and a channel whose crate makes no start marks could not be switched by
        // the module's settings.
        crateSync->setStartMarkMode(Acq::MBXCrateSyncConfig::StartMarkManual);
        // Input 1 is enabled and input 0 left alone, since the digital input and port cases switch
        // channel 0. The module thus keeps data, and with it its marks, whatever those cases do.
        mbx530->channelsOf<HLConfigChannelDigIn>().at(1)->setEnabled(true);
        static_cast<Acq::MBX610Config *>(mbx610->devConfig().data())->mbx610AdcConfig()->adcSetChEnabled(0, true);
        QCOMPARE(ctl->enabledChannels(), usableByWalk(ctl));

        // Each step switches the channels of the list; every one of them changes and announces it.
        QList<std::function<void()>> steps;
        // Runs parallel to steps: switched.at(i) names the channels that steps.at(i) must change.
        // A new case has to fill both lists with the same number of entries.
        QList<QList<HLConfigChannel *>> switched;
        auto *portCfg = static_cast<Acq::MBX530Config *>(mbx530->devConfig().data());
        switch (what) {
        case Switch::Adc: {
            // Switched through the device's settings and not through the channel object, so the
            // channel has to notice a change made elsewhere. The first step inverts the state
            // found and the second restores it, which works whatever the default is.
            auto *adc = static_cast<TestModel::AdcConfig *>(test->devConfig()->adcConfig());
            HLConfigChannel *ch = test->channelsOf<HLConfigChannelAdc>().at(1);
            const bool on = ch->isUsable();
            steps << [adc, on] { adc->adcSetChEnabled(1, !on); } << [adc, on] { adc->adcSetChEnabled(1, on); };
            switched << QList<HLConfigChannel *>{ch} << QList<HLConfigChannel *>{ch};
            break;
        }
        case Switch::Dac:
        case Switch::DigOut: {
            // Both kinds share the output channel base class, and casting one branch gives the
            // conditional its type. The steps switch on first, so they count on the channel being
            // off at the start; otherwise the check for a change fails.
            auto *ch = what == Switch::Dac ? static_cast<HLConfigDeviceOutChannel *>(test->channelsOf<HLConfigChannelDac>().at(1))
                                           : test->channelsOf<HLConfigChannelDigOut>().at(1);
            steps << [ch] { ch->setEnabled(true); } << [ch] { ch->setEnabled(false); };
            switched << QList<HLConfigChannel *>{ch} << QList<HLConfigChannel *>{ch};
            break;
        }
        case Switch::DigIn: {
            HLConfigChannelDigIn *ch = mbx530->channelsOf<HLConfigChannelDigIn>().at(0);
            // Input 1 stays enabled during both steps, so the module never runs out of data and
            // its marks channels are not switched along with this one.
            steps << [ch] { ch->setEnabled(true); } << [ch] { ch->setEnabled(false); };
            switched << QList<HLConfigChannel *>{ch} << QList<HLConfigChannel *>{ch};
            break;
        }
        case Switch::PortDirection: {
            // The port's direction decides which of its two channels exists; the device's settings change alone.
            HLConfigChannelDigIn *in = mbx530->channelsOf<HLConfigChannelDigIn>().at(0);
            HLConfigChannelDigOut *out = mbx530->channelsOf<HLConfigChannelDigOut>().at(0);
            // Both channels are enabled beforehand so that the direction is the only thing left to
            // decide. The port starts as an input, and each step must therefore turn one channel
            // on and the other off, with one announcement from each.
            in->setEnabled(true);
            out->setEnabled(true);
            QVERIFY(in->isUsable() && !out->isUsable());
            steps << [portCfg] { portCfg->setPortDir(0, Acq::MBX530Config::DirOut); }
                  << [portCfg] { portCfg->setPortDir(0, Acq::MBX530Config::DirIn); };
            switched << QList<HLConfigChannel *>{in, out} << QList<HLConfigChannel *>{in, out};
            break;
        }
        case Switch::Counter: {
            // The counter channel is switched by the receive setting of the counters while ADC
            // channel 0 stays enabled, so its dependence on the ADC does not come into play.
            auto *cntr = static_cast<Acq::MBX610Config *>(mbx610->devConfig().data())->mbx610CntrConfig();
            QVERIFY(!mbx610->channelsOf<HLConfigChannelCntrIn>().isEmpty());
            HLConfigChannel *ch = mbx610->channelsOf<HLConfigChannelCntrIn>().at(0);
            const bool on = ch->isUsable();
            steps << [cntr, on] { cntr->setCntrRecvEnabled(!on); } << [cntr, on] { cntr->setCntrRecvEnabled(on); };
            switched << QList<HLConfigChannel *>{ch} << QList<HLConfigChannel *>{ch};
            break;
        }
        case Switch::Marks: {
            auto *recv = static_cast<Acq::MBXSyncMarksRecvConfig *>(mbx530->devConfig()->syncMarksRecvConfig());
            QVERIFY(recv && !mbx530->channelsOf<HLConfigChannelSyncMarks>().isEmpty());
            HLConfigChannelSyncMarks *ch = mbx530->channelsOf<HLConfigChannelSyncMarks>().at(0);
            // The address of the mark type held by the channel is what the receive settings use to
            // pick the mark. The channel outlives the steps, so the pointer remains valid in the
            // lambdas.
            const Acq::DevSyncMarkType *type = &ch->markType();
            const bool on = ch->isUsable();
            steps << [recv, type, on] { recv->setMarkRecvEnabled(type, !on); }
                  << [recv, type, on] { recv->setMarkRecvEnabled(type, on); };
            switched << QList<HLConfigChannel *>{ch} << QList<HLConfigChannel *>{ch};
            break;
        }
        case Switch::CrateMarks: {
            auto *recv = static_cast<Acq::MBXSyncMarksRecvConfig *>(mbx530->devConfig()->syncMarksRecvConfig());
            HLConfigChannelSyncMarks *ch = mbx530->channelsOf<HLConfigChannelSyncMarks>().at(0);
            // The module must accept the mark first. Otherwise the channel would already be
            // unusable, and switching the crate's mark mode could not change it.
            recv->setMarkRecvEnabled(&ch->markType(), true);
            QVERIFY(ch->isUsable());
            // The setting belongs to the crate, but the channel belongs to a module inside it. The
            // step passes only if the change travels from the crate's configuration to the
            // channels of its modules.
            steps << [crateSync] { crateSync->setStartMarkMode(Acq::MBXCrateSyncConfig::StartMarkOff); }
                  << [crateSync] { crateSync->setStartMarkMode(Acq::MBXCrateSyncConfig::StartMarkManual); };
            switched << QList<HLConfigChannel *>{ch} << QList<HLConfigChannel *>{ch};
            break;
        }
        }
        // Checked before the first step too, as preparing a case may already have switched
        // channels.
        QCOMPARE(ctl->enabledChannels(), usableByWalk(ctl));
        for (int i = 0; i < steps.size(); ++i) {
            QList<bool> before;
            QList<QSharedPointer<QSignalSpy>> spies;
            for (HLConfigChannel *ch : switched.at(i)) {
                before << ch->isUsable();
                // Each spy has to exist before its step runs. QSignalSpy cannot be copied, so the
                // list holds shared pointers to them.
                spies << QSharedPointer<QSignalSpy>::create(ch, &HLConfigChannel::enableStateChanged);
            }
            steps.at(i)();
            for (int c = 0; c < switched.at(i).size(); ++c) {
                QVERIFY2(switched.at(i).at(c)->isUsable() != before.at(c), qPrintable(QString::number(i)));
                // Exactly one signal is expected: none would leave the kept list out of date, and
                // a second would report a change that did not happen.
                QCOMPARE(spies.at(c)->count(), 1);
            }
            QCOMPARE(ctl->enabledChannels(), usableByWalk(ctl));
        }
    }

    void channelsFromCapabilitiesAndKeys()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        HLConfigDevice *dev = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        QVERIFY(dev);
        QCOMPARE(dev->channelsOf<HLConfigChannelAdc>().size(), 8);
        QCOMPARE(dev->channelsOf<HLConfigChannelDac>().size(), 2);
        QCOMPARE(dev->channelsOf<HLConfigChannelDigOut>().size(), 8);
        QCOMPARE(dev->channelsOf<HLConfigChannelDigIn>().size(), 4);
        QCOMPARE(dev->channelsOf<HLConfigChannelCntrIn>().size(), 0);
        // A channel's key joins the device's instance key with the kind and a number that starts
        // at 1 for new devices, so the eighth digital output ends in "DigOutCh8".
        const QString prefix = QStringLiteral("ch_dev_") + dev->instanceKey() + QStringLiteral("_chinst_");
        QCOMPARE(dev->channelsOf<HLConfigChannelAdc>().at(0)->configKey(), prefix + QStringLiteral("AdcCh1"));
        QCOMPARE(dev->channelsOf<HLConfigChannelDigOut>().at(7)->configKey(), prefix + QStringLiteral("DigOutCh8"));
        QCOMPARE(dev->findChannel(prefix + QStringLiteral("DacCh2")), dev->channelsOf<HLConfigChannelDac>().at(1));
        QCOMPARE(dev->channelsOf<HLConfigChannelAdc>().at(0)->defaultName(), QStringLiteral("Channel 1"));
        QCOMPARE(dev->channelsOf<HLConfigChannelDac>().at(0)->dataDescr()->maxValue(), 5.0);

        // An old document: no keys, ADC settings under "AdcChannels", numbered from 0.
        QJsonObject doc = AxwTest::saved(cfg);
        QJsonObject module = doc.value(QStringLiteral("ConfigDevicesCtl")).toObject();
        QJsonArray list = module.value(QStringLiteral("Devices")).toArray();
        QJsonObject element = list.at(0).toObject();
        QJsonObject config = element.value(QStringLiteral("Config")).toObject();
        // The current lists are removed so that the channels can take their settings only from the
        // old member inserted next.
        config.remove(QStringLiteral("Channels"));
        // Nine items for a device with eight ADC channels. The first carries a name that must
        // arrive at channel 0; the ninth belongs to no channel, and its name must not turn up on
        // the last one.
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
        QCOMPARE(loaded->channelsOf<HLConfigChannelAdc>().at(0)->customName(), QStringLiteral("Inlet"));
        // prefix was taken from the first configuration and still fits, so the device keeps its
        // instance key across the load. The old numbering stays in the keys as well: channels 0 to
        // 7 are AdcCh0 to AdcCh7 and are not renumbered from 1.
        QCOMPARE(loaded->channelsOf<HLConfigChannelAdc>().at(0)->configKey(), prefix + QStringLiteral("AdcCh0"));
        QCOMPARE(loaded->channelsOf<HLConfigChannelAdc>().at(7)->configKey(), prefix + QStringLiteral("AdcCh7"));
        QCOMPARE(loaded->channelsOf<HLConfigChannelAdc>().at(7)->customName(), QString());
        // Not in the old document: keyed once the load is over, from 1.
        QCOMPARE(loaded->channelsOf<HLConfigChannelDac>().at(0)->configKey(), prefix + QStringLiteral("DacCh1"));
    }

    void adcDescriptorFollowsTheDevice()
    {
        HLConfig cfg;
        AcqError err;
        HLConfigDevice *dev = HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        auto *config = static_cast<TestModel::Config *>(dev->devConfig().data());
        HLConfigChannelAdc *ch = dev->channelsOf<HLConfigChannelAdc>().at(1);
        HLConfigChannelDataDescr *descr = ch->dataDescr();
        QCOMPARE(descr->maxValue(), 10.0);

        QSignalSpy range(descr, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy unit(descr, &HLConfigChannelDataDescr::valueUnitChanged);
        QSignalSpy dx(descr, &HLConfigChannelDataDescr::dxChanged);
        QSignalSpy enabled(ch, &HLConfigChannel::enableStateChanged);

        // Range number 2 takes channel 1 from a maximum of 10 to 2.5. The spies were connected
        // before this, so each count below is a running total and not the number since the last
        // check.
        config->adc().adcSetChRangeNum(1, 2);
        QCOMPARE(range.count(), 1);
        QCOMPARE(descr->maxValue(), 2.5);
        config->adc().adcSetChRangeNum(0, 2); // another channel
        QCOMPARE(range.count(), 1);
        QCOMPARE(unit.count(), 0);

        const double before = descr->dx();
        // The channel frequency is released from the maximum first, so that the halved value set
        // next can take effect. Both settings and the update together may announce only one change
        // of the step, and at half the frequency the step has to grow.
        config->adc().adcSetUseMaxChFreq(false);
        config->adc().adcSetChFreq(config->adc().adcChFreq() / 2);
        config->update();
        QCOMPARE(dx.count(), 1);
        QVERIFY(descr->dx() > before);

        const bool wasUsable = ch->isUsable();
        // Enabling a channel must reach its usability signal without being reported as a change of
        // the value range, whose count stays at 1.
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
        // The channel counts are those of the ordinary test model: a frequency of 0 must not keep
        // the channels from being created.
        QCOMPARE(dev->channelsOf<HLConfigChannelAdc>().size(), 8);
        QCOMPARE(dev->channelsOf<HLConfigChannelDigOut>().size(), 8);
        QList<HLConfigChannel *> channels{dev->channelsOf<HLConfigChannelAdc>().first(),
                                          dev->channelsOf<HLConfigChannelDac>().first(),
                                          dev->channelsOf<HLConfigChannelDigOut>().first()};
        for (HLConfigChannel *ch : channels) {
            // Taking the inverse of a frequency of 0 would give an infinite step. The exact
            // comparison is intended, since it rejects infinity and NaN as well as a merely small
            // value.
            const double dx = ch->dataDescr()->dx();
            QVERIFY2(dx == 0.0, qPrintable(ch->typeKey() + QStringLiteral(": ") + QString::number(dx)));
        }
    }

    // A stored generator signal of a DAC channel or digital line, of a known kind or not, saves back as read.
    void outputSignalsSaveBack_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("signal"); // empty: none stored
        QTest::addColumn<QString>("typeKey");   // of the channel's signal; empty: none
        QTest::newRow("dac sine") << "Dac" << QByteArray(R"({"TypeKey": "Analog_Sinus", "BaseSignal": {
            "Class": "Analog", "SignalType": "Sinus", "PeriodicMode": true, "Amp": 1.5, "Offs": 0.25, "Freq": 50,
            "Pha": 90}})") << "Analog_Sinus";
        QTest::newRow("dac time sequence") << "Dac" << QByteArray(R"({"TypeKey": "Analog_TimeSeq", "BaseSignal": {
            "Class": "Analog", "SignalType": "TimeSeq", "PeriodicMode": false, "Steps": [
            {"TimeMS": 100, "Signal": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 1}}]}})")
                                           << "Analog_TimeSeq";
        QTest::newRow("dout pulse") << "DigOut" << QByteArray(R"({"TypeKey": "Discrete_Pulse", "BaseSignal": {
            "Class": "Discrete", "SignalType": "Pulse", "PeriodicMode": true, "Freq": 20, "DutyPerc": 0.5}})")
                                    << "Discrete_Pulse";
        QTest::newRow("dout multipoint") << "DigOut" << QByteArray(R"({"TypeKey": "Discrete_MultiPoint",
            "BaseSignal": {"Class": "Discrete", "SignalType": "MultiPoint", "PeriodicMode": true, "Points": [
            {"TimeMS": 0, "Value": true}, {"TimeMS": 5, "Value": false}]}})") << "Discrete_MultiPoint";
        // A signal whose kind is not known gives the channel no signal object, but its JSON has to
        // be kept, including members that nothing reads, such as "Extra".
        QTest::newRow("dac unknown kind") << "Dac" << QByteArray(R"({"TypeKey": "Analog_Noise", "BaseSignal": {
            "Class": "Analog", "SignalType": "Noise", "Sigma": 0.1}, "Extra": [1, 2]})") << QString();
        QTest::newRow("dout burst, no kind") << "DigOut" << QByteArray(R"({"TypeKey": "Discrete_SinglePulseBurst",
            "BaseSignal": {"Class": "Discrete", "SignalType": "SinglePulseBurst", "Freq": 10}})") << QString();
        QTest::newRow("dac none") << "Dac" << QByteArray() << QString();
        QTest::newRow("dout none") << "DigOut" << QByteArray() << QString();
    }

    void outputSignalsSaveBack()
    {
        QFETCH(QString, list);
        QFETCH(QByteArray, signal);
        QFETCH(QString, typeKey);
        HLConfig cfg;
        AcqError err;
        QVERIFY(HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err));
        // The starting document is saved by the program itself, so it already has its final form
        // and can be compared whole after the load. Only the signal of channel 1 is added by hand.
        QJsonObject doc = AxwTest::saved(cfg);
        if (!signal.isEmpty())
            doc = withChannelMember(doc, list, 1, "SyncSignal", AxwTest::parseJson(signal));

        HLConfig loaded;
        loaded.load(doc, err);
        QVERIFY(err.isSuccess());
        HLConfigDevice *dev = HLConfigDevicesCtl::fromRoot(&loaded)->allDevices().value(0);
        QVERIFY(dev);
        HLConfigDeviceOutChannel *ch =
            list == "Dac" ? static_cast<HLConfigDeviceOutChannel *>(dev->channelsOf<HLConfigChannelDac>().at(1))
                          : dev->channelsOf<HLConfigChannelDigOut>().at(1);
        QCOMPARE(ch->signal() ? ch->signal()->typeKey() : QString(), typeKey);
        // Reading a stored signal is not an edit; a document that was only opened must not look
        // changed.
        QVERIFY(!ch->isModified());
        QCOMPARE(AxwTest::saved(loaded), doc);
    }

    void settingASignal()
    {
        HLConfig cfg;
        AcqError err;
        HLConfigDevice *dev = HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        HLConfigChannelDac *ch = dev->channelsOf<HLConfigChannelDac>().at(0);
        QSignalSpy modified(ch, &HLStoredObject::modified);

        // The spy counts in total over the whole test. Setting nothing on a channel without a
        // signal must not count as a change, so it is still at 0 here.
        ch->setSignal(QJsonObject(), err); // none for none
        QCOMPARE(modified.count(), 0);

        const QJsonObject sine = AxwTest::parseJson(R"({"TypeKey": "Analog_Sinus", "BaseSignal": {"Class": "Analog",
            "SignalType": "Sinus", "PeriodicMode": true, "Amp": 2, "Offs": 0, "Freq": 10, "Pha": 0}})");
        ch->setSignal(sine, err);
        QCOMPARE(modified.count(), 1);
        QVERIFY(ch->signal());
        // The new signal must be attached to the configuration's object tree, so its root is the
        // configuration and not the signal itself.
        QCOMPARE(ch->signal()->root(), &cfg);
        QCOMPARE(AxwTest::saved(*ch).value("SyncSignal").toObject(), sine);

        const QJsonObject unknown{{"TypeKey", "Analog_Noise"}, {"BaseSignal", QJsonObject{{"Sigma", 1}}}};
        // An unknown kind replaces the sine: the signal object goes away, while the raw JSON is
        // kept and written back. That is why both a null signal and an unchanged stored form are
        // expected.
        ch->setSignal(unknown, err);
        QCOMPARE(modified.count(), 2);
        QVERIFY(!ch->signal());
        QCOMPARE(AxwTest::saved(*ch).value("SyncSignal").toObject(), unknown);
        ch->setSignal(unknown, err); // the same stored form again
        QCOMPARE(modified.count(), 2);

        // Clearing counts as a change even though no signal object existed, because the kept JSON
        // goes away. The member is then left out of the stored channel and not written as an empty
        // object.
        ch->setSignal(QJsonObject(), err);
        QCOMPARE(modified.count(), 3);
        QVERIFY(!AxwTest::saved(*ch).contains("SyncSignal"));
        QVERIFY(err.isSuccess());
    }

    // A script whose devices hold every channel kind stores each kind's list under its key and loads back to
    // the same text; a sync-marks item finds its channel by its mark type, not by its place in the list.
    void everyChannelKindRoundTrips()
    {
        HLConfig cfg;
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        AcqError err;
        HLConfigDevice *test = devices->addDevice(&m_testKind, TstDevicePlugin::makeRef("1"), err);
        devices->addDevice(plugin("mbxd"), serverRef(), err);
        devices->addDevice(plugin("MBXCrate"), crateRef("C1"), err);
        // The crate reference passed above has been given away, so a second equal one is made to
        // serve as the parent of the module.
        const std::unique_ptr<Acq::DeviceRef> crate(crateRef("C1"));
        HLConfigDevice *counters =
            devices->addDevice(plugin("MBX610"), new Acq::MBXModuleRef(Acq::MBX610Info({}, "610"), *crate, 3), err);
        QVERIFY(err.isSuccess());
        // The stored positions used in the table below depend on this order: test device 0, server
        // 1, crate 2, counter module 3.
        QCOMPARE(devices->allDevices().indexOf(counters), 3);

        struct Named
        {
            int stored; // the device's place in the stored list
            HLDeviceChannelKindId kind;
            const char *key;
            const char *name;
        };
        const Named named[] = {{0, HLDeviceChannelKindId::Adc, "Adc", "a1"},
                               {0, HLDeviceChannelKindId::Dac, "Dac", "d1"},
                               {0, HLDeviceChannelKindId::DigOut, "DigOut", "o1"},
                               {0, HLDeviceChannelKindId::DigIn, "DigIn", "i1"},
                               {3, HLDeviceChannelKindId::CntrIn, "CntrIn", "c1"},
                               {3, HLDeviceChannelKindId::SyncMarks, "SyncMarks", "s1"}};
        // stored is either 0 or 3, so it can be used directly as the condition that chooses the
        // device. The second channel of each kind gets the name, so a name that lands on the first
        // one is noticed.
        for (const Named &n : named)
            (n.stored ? counters : test)->channels(n.kind).at(1)->setCustomName(n.name);

        const QJsonObject doc = AxwTest::saved(cfg);
        const QJsonArray stored = storedDevices(cfg);
        auto channelLists = [](const QJsonArray &list, int i) {
            return list.at(i).toObject().value("Config").toObject().value("Channels").toObject();
        };
        // keys() of a QJsonObject comes back sorted, so the expected lists are alphabetical and
        // say nothing about the order in which the kinds are written.
        QCOMPARE(channelLists(stored, 0).keys(), (QStringList{"Adc", "Dac", "DigIn", "DigOut"}));
        QCOMPARE(channelLists(stored, 3).keys(), (QStringList{"Adc", "CntrIn", "SyncMarks"}));
        for (const Named &n : named) {
            const QJsonObject item = channelLists(stored, n.stored).value(n.key).toArray().at(1).toObject();
            QCOMPARE(item.value("CustomName").toString(), QString(n.name));
        }
        const QJsonArray marks = channelLists(stored, 3).value("SyncMarks").toArray();
        // The type stored with each marks item is what ties it to its channel; the swap below
        // relies on "start" at 0 and "second" at 1.
        QCOMPARE(marks.at(0).toObject().value("MarksType").toString(), QStringLiteral("start"));
        QCOMPARE(marks.at(1).toObject().value("MarksType").toString(), QStringLiteral("second"));

        // The marks stored the other way round.
        QJsonObject module = doc.value("ConfigDevicesCtl").toObject();
        QJsonArray list = module.value("Devices").toArray();
        QJsonObject element = list.at(3).toObject();
        QJsonObject config = element.value("Config").toObject();
        QJsonObject lists = config.value("Channels").toObject();
        // The item named "s1", of type "second", now stands first. Matching by place would give
        // its name to the "start" channel at index 0.
        lists.insert("SyncMarks", QJsonArray{marks.at(1), marks.at(0)});
        config.insert("Channels", lists);
        element.insert("Config", config);
        list.replace(3, element);
        module.insert("Devices", list);
        QJsonObject swapped = doc;
        swapped.insert("ConfigDevicesCtl", module);

        HLConfig again;
        again.load(swapped, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QList<HLConfigDevice *> loaded = HLConfigDevicesCtl::fromRoot(&again)->allDevices();
        // The expectations are the same as before the swap, so "s1" has to be back at index 1, and
        // the check after the loop makes sure that index 0 received no name.
        for (const Named &n : named)
            QCOMPARE(loaded.at(n.stored)->channels(n.kind).at(1)->customName(), QString(n.name));
        QCOMPARE(loaded.at(3)->channels(HLDeviceChannelKindId::SyncMarks).at(0)->customName(), QString());
        // Compared with the original document and not with the swapped one: saving follows the
        // order of the channels, so the exchanged marks return to their usual places.
        QCOMPARE(QJsonDocument(AxwTest::saved(again)).toJson(), QJsonDocument(doc).toJson());
    }

private:
    // One object serves all tests, both as the registered kind and as the plugin passed to
    // addDevice. Devices and lookups are compared with its address, so it must not be replaced by
    // a copy.
    TstDevicePlugin m_testKind;
};

AXW_TEST_CLASS(TestDevices)

#include "tst_devices.moc"
