/*
 * Tests the configuration root: its fixed list of modules, its version check, its extensions and
 * its modified flag. A document given to load() passes the version check and is then shared out to
 * modules and extensions, and save() gathers their parts again. A slot without a factory holds a
 * pass-through module that keeps its JSON text. Factories are static and shared by all
 * configurations, so each test class saves and restores them, and a factory must be set before the
 * HLConfig that should use it is built.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigextension.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/config/hlconfigpassthroughmodule.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfulldocument.h"
#include "tests/common/axwtestjson.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace {
// QJsonObject keeps its keys sorted, so equal content gives equal bytes whatever order it was
// written in.
QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// Records what the root asks of an extension: the counters show how often it was called, and the
// name shows which call came last.
class TestExtension : public HLConfigExtension
{
    Q_OBJECT
public:
    TestExtension(HLConfig *root, const QString &key)
        : HLConfigExtension(root)
        , m_key(key)
    {}
    QString key() const override { return m_key; }
    void reset() override
    {
        // A name unlike any used in the documents, so a reset that is not followed by a load would
        // be noticed.
        name = QStringLiteral("reset");
        ++resets;
    }
    void loadConfig(const QJsonObject &json, AcqError &) override
    {
        // Falls back to "missing" when the name is absent or not a string, which tells an empty
        // load from no load at all.
        name = json.value(QStringLiteral("Name")).toString(QStringLiteral("missing"));
        ++loads;
    }
    void saveConfig(QJsonObject &json) override { json.insert(QStringLiteral("Name"), name); }

    QString m_key;
    QString name;
    int resets = 0;
    int loads = 0;
};
} // namespace

class TestHLConfig : public QObject
{
    Q_OBJECT
    HLConfig::ModuleFactory m_storage;
    // Holds the factory that init() took out, until cleanup() puts it back.
    HLConfig::ModuleFactory m_remoteUdp;

private slots:
    // The root's own tests take the storage and remote-control slots as ones nobody built: their text passes
    // through.
    void init()
    {
        // An empty factory clears the slot, and the call returns the one that was there. This has
        // to come before any HLConfig is built.
        m_storage = HLConfig::setModuleFactory(HLConfig::moduleStorage(), {});
        m_remoteUdp = HLConfig::setModuleFactory(HLConfig::moduleRemoteUdp(), {});
    }
    void cleanup()
    {
        HLConfig::setModuleFactory(HLConfig::moduleStorage(), m_storage);
        HLConfig::setModuleFactory(HLConfig::moduleRemoteUdp(), m_remoteUdp);
    }

    void modulesInFixedOrder()
    {
        HLConfig cfg;
        QStringList names;
        for (HLConfigModule *m : cfg.modules())
            names << m->moduleName();
        // Load and save go through the modules of this list, and its order is fixed. A new module
        // changes this list and the counts and index checked in TestModuleSlots.
        QCOMPARE(names,
                 QStringList({"ObjectsIDRegister", "ConfigChannelsCtl", "ConfigDictsCtl", "ConfigDevicesCtl",
                              "ConfigEventsCtl", "ConfigExecCtl", "ConfigFrameSelectorsCtl", "ConfigProcChModulesCtl",
                              "HLConfigStorage", "ConfigDataviewCtl", "ConfigRemoteUdpCtl"}));
        QCOMPARE(cfg.idRegister()->scope(), QStringLiteral("global_cfg"));
        QCOMPARE(HLConfig::idScope(), QStringLiteral("global_cfg"));
        // The channels module is in the list but has no stored object, because its channels are
        // gathered from the other modules.
        QCOMPARE(cfg.module(QStringLiteral("ConfigChannelsCtl"))->storedObject(), nullptr);
        QCOMPARE(cfg.version(), 2);
        QVERIFY(cfg.isValid());
        QVERIFY(cfg.unitsStorage());
    }

    // Uses the pass-through text of the remote control slot as a probe: if it is empty after the
    // load, the modules were not loaded.
    void versions_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<bool>("loadsModules");
        QTest::newRow("no version") << QByteArray(R"({"ConfigRemoteUdpCtl": {"A": 1}})") << false;
        QTest::newRow("version 0") << QByteArray(R"({"Version": 0, "ConfigRemoteUdpCtl": {"A": 1}})") << false;
        // A version written as text is not a number, so it counts the same as no version.
        QTest::newRow("version text") << QByteArray(R"({"Version": "2", "ConfigRemoteUdpCtl": {"A": 1}})") << false;
        QTest::newRow("version 1") << QByteArray(R"({"Version": 1, "ConfigRemoteUdpCtl": {"A": 1}})") << true;
        // Only a missing version or 0 skips the modules. A negative number is still accepted as an
        // old version.
        QTest::newRow("version -1") << QByteArray(R"({"Version": -1, "ConfigRemoteUdpCtl": {"A": 1}})") << true;
        QTest::newRow("version 2") << QByteArray(R"({"Version": 2, "ConfigRemoteUdpCtl": {"A": 1}})") << true;
    }
    void versions()
    {
        QFETCH(QByteArray, doc);
        QFETCH(bool, loadsModules);
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(doc), err);
        QVERIFY(err.isSuccess());
        // Whatever old version was read, the configuration reports and saves the current one, and
        // saving stays allowed.
        QCOMPARE(cfg.version(), 2);
        QVERIFY(cfg.isSaveAllowed());
        auto *udp = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("ConfigRemoteUdpCtl")));
        QVERIFY(udp);
        QCOMPARE(udp->storedJson().isEmpty(), !loadsModules);
        QCOMPARE(AxwTest::saved(cfg).value(QStringLiteral("Version")).toInt(), 2);
    }

    void newerVersionIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("version 3") << QByteArray(R"({"Version": 3, "ConfigDevicesCtl": {"Devices": [1, 2]},
                                                      "Future": {"x": "y"}})");
        // Too large for an int. A plain toInt() would give 0 here and the document would pass for
        // one without a version.
        QTest::newRow("version 1e300") << QByteArray(R"({"Version": 1e300, "ConfigDevicesCtl": {}})");
        // Not a whole number, so toInt() would give 0 as well; it has to count as newer than 2.
        QTest::newRow("version 2.5") << QByteArray(R"({"Version": 2.5})");
    }
    void newerVersionIsRefusedAndKept()
    {
        QFETCH(QByteArray, doc);
        const QJsonObject original = AxwTest::parseJson(doc);
        HLConfig cfg;
        AcqError first;
        // Puts content into a module first, so that the refused load can be seen to clear it.
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigRemoteUdpCtl": {"Old": true}})"), first);

        AcqError err;
        cfg.load(original, err);
        QCOMPARE(err.code(), -12);
        QCOMPARE(err.domain(), QStringLiteral("HL"));
        QVERIFY(!cfg.isSaveAllowed());
        // Holds for the odd versions too: neither 1e300 nor 2.5 may end up as 2 or less.
        QVERIFY(cfg.version() > 2);
        auto *udp = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("ConfigRemoteUdpCtl")));
        // The text of the earlier document is gone, so old and refused content cannot mix.
        QVERIFY(udp->storedJson().isEmpty());
        // Saving writes the stored text back untouched, never an empty configuration.
        QCOMPARE(compact(AxwTest::saved(cfg)), compact(original));

        // A later load of a readable document lifts the hold.
        AcqError err2;
        cfg.load(AxwTest::parseJson(R"({"Version": 2})"), err2);
        QVERIFY(err2.isSuccess());
        QVERIFY(cfg.isSaveAllowed());
        // The held document must be dropped by then, or its unknown parts would appear in the next
        // save.
        QVERIFY(!AxwTest::saved(cfg).contains(QStringLiteral("Future")));
    }

    void extensions()
    {
        HLConfig cfg;
        auto *ext = new TestExtension(&cfg, QStringLiteral("AXWExperimentInfo"));
        QObject owner;
        // A different parent is set first to prove that addExtension() moves the extension under
        // the root.
        ext->setParent(&owner);
        cfg.addExtension(ext);
        QCOMPARE(ext->parent(), &cfg);
        QCOMPARE(cfg.extension(QStringLiteral("AXWExperimentInfo")), ext);
        QCOMPARE(cfg.extension(QStringLiteral("Other")), nullptr);

        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2})"), err);
        QCOMPARE(ext->resets, 1);
        // An extension is reset and loaded once per document, even when the document has no
        // "Extensions" part.
        QCOMPARE(ext->loads, 1);
        QCOMPARE(ext->name, QStringLiteral("missing"));

        cfg.load(AxwTest::parseJson(R"({"Version": 2, "Extensions": {"AXWExperimentInfo": {"Name": "Run"}}})"), err);
        QCOMPARE(ext->name, QStringLiteral("Run"));
        QCOMPARE(AxwTest::saved(cfg).value(QStringLiteral("Extensions")).toObject(),
                 AxwTest::parseJson(R"({"AXWExperimentInfo": {"Name": "Run"}})"));

        // A later extension under the same key takes the earlier one's place.
        auto *ext2 = new TestExtension(&cfg, QStringLiteral("AXWExperimentInfo"));
        ext2->name = QStringLiteral("second");
        cfg.addExtension(ext2);
        QCOMPARE(cfg.extension(QStringLiteral("AXWExperimentInfo")), ext2);
        // One entry with the second name shows that the key was replaced and not stored twice.
        QCOMPARE(AxwTest::saved(cfg).value(QStringLiteral("Extensions")).toObject(),
                 AxwTest::parseJson(R"({"AXWExperimentInfo": {"Name": "second"}})"));

        // An extension deleted by its maker is gone from the register and the document.
        delete ext2;
        QCOMPARE(cfg.extension(QStringLiteral("AXWExperimentInfo")), nullptr);
        // With no extensions left, the whole "Extensions" key is omitted instead of being written
        // as an empty object.
        QVERIFY(!AxwTest::saved(cfg).contains(QStringLiteral("Extensions")));
        // Runs a load after the deletion, because a pointer left in the register would be used at
        // this point.
        cfg.load(AxwTest::parseJson(R"({"Version": 2})"), err);
        QVERIFY(err.isSuccess());
    }

    void modifiedAfterLoadOnly()
    {
        HLConfig cfg;
        auto *storage = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("HLConfigStorage")));
        // The devices module comes before the storage module in the root's order, so its own load
        // is over when the storage module loads.
        HLStoredObject *devices = cfg.module(QStringLiteral("ConfigDevicesCtl"))->storedObject();
        QSignalSpy spy(&cfg, &HLStoredObject::modified);

        // An edit made while the document loads is not one. The devices module has finished its own load when
        // the storage module finishes, so its edit does reach the root, which is still loading.
        bool editDuringLoad = true;
        // The handler runs inside cfg.load(), when the storage module reports its own change. The
        // flag lets the later edit pass through without touching the devices again.
        connect(storage, &HLStoredObject::modified, this, [&] {
            if (editDuringLoad && cfg.isLoading())
                devices->setObjectModified();
        });
        QSignalSpy devicesSpy(devices, &HLStoredObject::modified);
        AcqError err;
        cfg.load(AxwTest::parseJson(AxwTest::fullDocument), err);
        QCOMPARE(devicesSpy.count(), 2); // its own load, then the edit
        // The root reports the whole load as one change; the edit made meanwhile adds none and
        // leaves it unmodified.
        QCOMPARE(spy.count(), 1);
        QVERIFY(!cfg.isModified());
        editDuringLoad = false;

        // The same signal outside a load is a real edit, so it travels up to the root and raises
        // its count from 1 to 2.
        storage->setObjectModified();
        QCOMPARE(spy.count(), 2);
        QVERIFY(cfg.isModified());

        QJsonObject out;
        cfg.save(out);
        // Saving the root clears the flag of its modules too, so the next edit is seen as new.
        QVERIFY(!cfg.isModified());
        QVERIFY(!storage->isModified());
    }

    void validInfoUpdate()
    {
        HLConfig cfg;
        QSignalSpy spy(&cfg, &HLConfig::validStateChanged);
        // The state was valid and stays valid, so the update must send no signal.
        cfg.validInfoUpdate();
        QCOMPARE(spy.count(), 0);
        QVERIFY(cfg.isValid());
    }
};
AXW_TEST_CLASS(TestHLConfig)

namespace {
// A storage module as a folder above would register it: it reads "Dir" and writes back what it knows.
class TestStorageModule : public HLConfigModuleObject
{
    Q_OBJECT
public:
    // The name is passed in so that the same class can also play a module that does not fit its
    // slot.
    TestStorageModule(HLConfig *root, const QString &name)
        : HLConfigModuleObject(root)
        , m_name(name)
    {
        // Counts living instances, which lets the tests prove that used and refused modules are
        // both deleted.
        ++alive;
    }
    ~TestStorageModule() override { --alive; }
    QString moduleName() const override { return m_name; }
    void reset() override { dir.clear(); }
    void loadConfig(const QJsonObject &json, AcqError &) override
    {
        dir = json.value(QStringLiteral("Dir")).toString();
    }
    void saveConfig(QJsonObject &json) override
    {
        json.insert(QStringLiteral("Dir"), dir);
        // This key is not in the stored document, so finding it in a save proves that this module
        // wrote the part and not a pass-through.
        json.insert(QStringLiteral("Own"), true);
    }

    static int alive;
    QString m_name;
    QString dir;
};
int TestStorageModule::alive = 0;
} // namespace

// Tests what the root does with module factories: one that fits its slot, one that makes a module
// of the wrong name, and ones for slots that take none.
class TestModuleSlots : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Only reads the storage factory, as the tests set their own; the remote control slot is
        // cleared so that it passes its text through.
        m_previous = HLConfig::moduleFactory(HLConfig::moduleStorage());
        m_remoteUdp = HLConfig::setModuleFactory(HLConfig::moduleRemoteUdp(), {});
    }
    void cleanup()
    {
        HLConfig::setModuleFactory(HLConfig::moduleStorage(), m_previous);
        HLConfig::setModuleFactory(HLConfig::moduleRemoteUdp(), m_remoteUdp);
        // Configurations are local to the tests and gone by now, so a count above 0 means that a
        // module was leaked.
        QCOMPARE(TestStorageModule::alive, 0);
    }

    void registeredModuleReplacesPassThrough()
    {
        // Starts as false, so the check below passes only if the call sets it.
        bool ok = false;
        HLConfig::setModuleFactory(
            HLConfig::moduleStorage(),
            [](HLConfig *root) -> HLConfigModule * { return new TestStorageModule(root, HLConfig::moduleStorage()); },
            &ok);
        QVERIFY(ok);

        const QJsonObject doc = AxwTest::parseJson(AxwTest::fullDocument);
        HLConfig cfg;
        auto *storage = dynamic_cast<TestStorageModule *>(cfg.module(HLConfig::moduleStorage()));
        QVERIFY(storage);
        QCOMPARE(cfg.modules().size(), 11);
        // The module takes the place of the pass-through: still 11 modules, with storage at index
        // 8. Adding it at the end would change the order of load and save.
        QCOMPARE(cfg.modules().at(8), storage);
        AcqError err;
        cfg.load(doc, err);
        QVERIFY(err.isSuccess());
        // The doubled backslashes belong to the C++ literal; the stored path has single ones.
        QCOMPARE(storage->dir, QStringLiteral("C:\\data\\run 1"));

        // The module writes its own form; the slots nobody registered keep their text byte for byte.
        const QJsonObject out = AxwTest::saved(cfg);
        // In a raw string the doubled backslashes are the JSON escapes themselves. The keys come
        // out sorted, so Dir stands before Own.
        QCOMPARE(compact(out.value(HLConfig::moduleStorage()).toObject()),
                 QByteArray(R"({"Dir":"C:\\data\\run 1","Own":true})"));
        for (const char *key : {"ConfigDevicesCtl", "ConfigProcChModulesCtl", "ConfigRemoteUdpCtl"}) {
            QCOMPARE(compact(out.value(key).toObject()), compact(doc.value(key).toObject()));
        }
        HLConfig again;
        again.load(out, err);
        // Loading the module's own form and saving it again must change nothing, with both
        // configurations using the same factory.
        QCOMPARE(AxwTest::saved(again), out);

        // Taking the factory away gives the next configuration its pass-through again.
        QVERIFY(HLConfig::setModuleFactory(HLConfig::moduleStorage(), {}));
        HLConfig plain;
        QVERIFY(dynamic_cast<HLConfigPassThroughModule *>(plain.module(HLConfig::moduleStorage())));
    }

    void wrongModuleNameIsRefused()
    {
        HLConfig::setModuleFactory(HLConfig::moduleStorage(), [](HLConfig *root) -> HLConfigModule * {
            // Makes a module for the storage slot that calls itself the dataview module.
            return new TestStorageModule(root, HLConfig::moduleDataview());
        });
        // Must stand before the constructor, which sends the warning. Qt Test fails the test if
        // the message never comes, so this checks the warning too.
        QTest::ignoreMessage(
            QtWarningMsg, "module factory of slot HLConfigStorage made module ConfigDataviewCtl; slot kept as stored");
        HLConfig cfg;
        // The refused module is deleted by the time the constructor returns.
        QCOMPARE(TestStorageModule::alive, 0);
        auto *storage = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(HLConfig::moduleStorage()));
        QVERIFY(storage);
        QStringList names;
        for (HLConfigModule *m : cfg.modules())
            names << m->moduleName();
        // The real dataview module must stay the only one of that name, and the storage slot must
        // still be filled.
        QCOMPARE(names.count(HLConfig::moduleDataview()), 1);
        QCOMPARE(names.count(HLConfig::moduleStorage()), 1);

        const QJsonObject doc = AxwTest::parseJson(AxwTest::fullDocument);
        AcqError err;
        cfg.load(doc, err);
        // The slot falls back to a pass-through, so a wrong factory costs no stored data.
        QCOMPARE(compact(AxwTest::saved(cfg).value(HLConfig::moduleStorage()).toObject()),
                 compact(doc.value(HLConfig::moduleStorage()).toObject()));
    }

    void unknownSlotsTakeNoFactory_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("unknown") << QStringLiteral("ConfigNothing");
        QTest::newRow("empty") << QString();
        // The register is a real module of the root, yet its slot accepts no factory.
        QTest::newRow("id register") << HLConfig::moduleObjectsIdRegister();
    }
    void unknownSlotsTakeNoFactory()
    {
        QFETCH(QString, slot);
        // Starts as true, so only a refusal reported by the call makes the check below pass.
        bool ok = true;
        const HLConfig::ModuleFactory previous = HLConfig::setModuleFactory(
            slot, [](HLConfig *root) -> HLConfigModule * { return new TestStorageModule(root, QString()); }, &ok);
        QVERIFY(!ok);
        QVERIFY(!previous);
        // A refused factory must not be kept either, or a later configuration could call it.
        QVERIFY(!HLConfig::moduleFactory(slot));
        HLConfig cfg;
        // Still 11 modules: the refused slot name adds nothing, and cleanup() confirms that no
        // test module is left alive.
        QCOMPARE(cfg.modules().size(), 11);
    }

private:
    // The factories in place before the test, held here for cleanup() to put back.
    HLConfig::ModuleFactory m_previous;
    HLConfig::ModuleFactory m_remoteUdp;
};
AXW_TEST_CLASS(TestModuleSlots)

#include "tst_hlconfig.moc"
