#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigextension.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/config/hlconfigpassthroughmodule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {
QJsonObject parse(const QByteArray &json)
{
    QJsonParseError e;
    const QJsonObject obj = QJsonDocument::fromJson(json, &e).object();
    if (e.error != QJsonParseError::NoError)
        qWarning() << "bad fixture" << e.errorString();
    return obj;
}

QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

QJsonObject saved(HLConfig &cfg)
{
    QJsonObject obj;
    cfg.save(obj);
    return obj;
}

// A document holding every module with contents of every JSON kind.
const char *fullDocument = R"({
    "Version": 2,
    "ObjectsIDRegister": {"Types": [{"Type": "transducer", "LastID": "9"}, {"Type": "transducer_type"}]},
    "ConfigChannelsCtl": {"Ignored": true},
    "ConfigDictsCtl": {"TransducerTypes": {"Objects": [{"InstanceRef": {"ObjType": "transducer_type",
        "InstanceID": "1", "Scope": "global_cfg"}, "CustomName": "Pt100", "Coefs": [0.1, 1e-7, -3.25e12]}]},
        "Transducers": {"Objects": []}},
    "ConfigDevicesCtl": {"Devices": [{"Type": "z780", "Enabled": true, "Nested": {"a": null, "b": [1, [2, {}]]}}]},
    "ConfigEventsCtl": {"Objects": []},
    "ConfigExecCtl": {"SysEvents": {"Start": "1"}},
    "ConfigFrameSelectorsCtl": {"FrameSelectors": []},
    "ConfigProcChModulesCtl": {"Modules": [{"InstanceRef": {"ObjType": "ProcmAvg", "InstanceID": "3",
        "Scope": "global_cfg"}, "CustomName": "\u0424\u0438\u043b\u044c\u0442\u0440", "TypeKey": "Avg",
        "Freq": 0.30000000000000004, "Nested": {"a": null, "b": [1, [2, {}]]}}]},
    "HLConfigStorage": {"Dir": "C:\\data\\run 1", "GroupList": []},
    "ConfigDataviewCtl": {"Dataviews": [{"Title": "Main", "Big": 9007199254740993}]},
    "ConfigRemoteUdpCtl": {"Recv": {"NetIface": {"Enabled": false}}, "Send": {}},
    "Extensions": {"AXWExperimentInfo": {"Name": "Run"}}
})";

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
        name = QStringLiteral("reset");
        ++resets;
    }
    void loadConfig(const QJsonObject &json, AcqError &) override
    {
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
private slots:
    void modulesInFixedOrder()
    {
        HLConfig cfg;
        QStringList names;
        for (HLConfigModule *m : cfg.modules())
            names << m->moduleName();
        QCOMPARE(names,
                 QStringList({"ObjectsIDRegister", "ConfigChannelsCtl", "ConfigDictsCtl", "ConfigDevicesCtl",
                              "ConfigEventsCtl", "ConfigExecCtl", "ConfigFrameSelectorsCtl", "ConfigProcChModulesCtl",
                              "HLConfigStorage", "ConfigDataviewCtl", "ConfigRemoteUdpCtl"}));
        QCOMPARE(cfg.idRegister()->scope(), QStringLiteral("global_cfg"));
        QCOMPARE(HLConfig::idScope(), QStringLiteral("global_cfg"));
        QCOMPARE(cfg.module(QStringLiteral("ConfigChannelsCtl"))->storedObject(), nullptr);
        QCOMPARE(cfg.version(), 2);
        QVERIFY(cfg.isValid());
        QVERIFY(cfg.unitsStorage());
    }

    void fullDocumentRoundTrips()
    {
        const QJsonObject doc = parse(fullDocument);
        HLConfig cfg;
        AcqError err;
        cfg.load(doc, err);
        QVERIFY(err.isSuccess());

        // Neither the channels module nor extensions nobody registered are written back.
        QJsonObject expected = doc;
        expected.remove(QStringLiteral("ConfigChannelsCtl"));
        expected.remove(QStringLiteral("Extensions"));
        expected.insert(
            QStringLiteral("ObjectsIDRegister"),
            parse(R"({"Types": [{"Type": "ProcmAvg", "LastID": "3"}, {"Type": "transducer", "LastID": "9"}]})"));
        const QJsonObject out = saved(cfg);
        QCOMPARE(out, expected);
        QVERIFY(!out.contains(QStringLiteral("ConfigChannelsCtl")));
        QVERIFY(!out.contains(QStringLiteral("Extensions")));

        // Modules not built yet keep their text byte for byte.
        for (const char *key : {"ConfigDictsCtl", "ConfigDevicesCtl", "ConfigProcChModulesCtl", "HLConfigStorage",
                                "ConfigDataviewCtl", "ConfigRemoteUdpCtl"}) {
            QCOMPARE(compact(out.value(key).toObject()), compact(doc.value(key).toObject()));
        }

        // A second load of the saved document gives the same document again.
        HLConfig again;
        again.load(out, err);
        QCOMPARE(saved(again), out);
    }

    void versions_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<bool>("loadsModules");
        QTest::newRow("no version") << QByteArray(R"({"ConfigDevicesCtl": {"A": 1}})") << false;
        QTest::newRow("version 0") << QByteArray(R"({"Version": 0, "ConfigDevicesCtl": {"A": 1}})") << false;
        QTest::newRow("version text") << QByteArray(R"({"Version": "2", "ConfigDevicesCtl": {"A": 1}})") << false;
        QTest::newRow("version 1") << QByteArray(R"({"Version": 1, "ConfigDevicesCtl": {"A": 1}})") << true;
        QTest::newRow("version -1") << QByteArray(R"({"Version": -1, "ConfigDevicesCtl": {"A": 1}})") << true;
        QTest::newRow("version 2") << QByteArray(R"({"Version": 2, "ConfigDevicesCtl": {"A": 1}})") << true;
    }
    void versions()
    {
        QFETCH(QByteArray, doc);
        QFETCH(bool, loadsModules);
        HLConfig cfg;
        AcqError err;
        cfg.load(parse(doc), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(cfg.version(), 2);
        QVERIFY(cfg.isSaveAllowed());
        auto *devices = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("ConfigDevicesCtl")));
        QVERIFY(devices);
        QCOMPARE(devices->storedJson().isEmpty(), !loadsModules);
        QCOMPARE(saved(cfg).value(QStringLiteral("Version")).toInt(), 2);
    }

    void newerVersionIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("version 3") << QByteArray(R"({"Version": 3, "ConfigDevicesCtl": {"Devices": [1, 2]},
                                                      "Future": {"x": "y"}})");
        QTest::newRow("version 1e300") << QByteArray(R"({"Version": 1e300, "ConfigDevicesCtl": {}})");
        QTest::newRow("version 2.5") << QByteArray(R"({"Version": 2.5})");
    }
    void newerVersionIsRefusedAndKept()
    {
        QFETCH(QByteArray, doc);
        const QJsonObject original = parse(doc);
        HLConfig cfg;
        AcqError first;
        cfg.load(parse(R"({"Version": 2, "ConfigDevicesCtl": {"Old": true}})"), first);

        AcqError err;
        cfg.load(original, err);
        QCOMPARE(err.code(), -12);
        QCOMPARE(err.domain(), QStringLiteral("HL"));
        QVERIFY(!cfg.isSaveAllowed());
        QVERIFY(cfg.version() > 2);
        auto *devices = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("ConfigDevicesCtl")));
        QVERIFY(devices->storedJson().isEmpty());
        // Saving writes the stored text back untouched, never an empty configuration.
        QCOMPARE(compact(saved(cfg)), compact(original));

        // A later load of a readable document lifts the hold.
        AcqError err2;
        cfg.load(parse(R"({"Version": 2})"), err2);
        QVERIFY(err2.isSuccess());
        QVERIFY(cfg.isSaveAllowed());
        QVERIFY(!saved(cfg).contains(QStringLiteral("Future")));
    }

    void extensions()
    {
        HLConfig cfg;
        auto *ext = new TestExtension(&cfg, QStringLiteral("AXWExperimentInfo"));
        QObject owner;
        ext->setParent(&owner);
        cfg.addExtension(ext);
        QCOMPARE(ext->parent(), &cfg);
        QCOMPARE(cfg.extension(QStringLiteral("AXWExperimentInfo")), ext);
        QCOMPARE(cfg.extension(QStringLiteral("Other")), nullptr);

        AcqError err;
        cfg.load(parse(R"({"Version": 2})"), err);
        QCOMPARE(ext->resets, 1);
        QCOMPARE(ext->loads, 1);
        QCOMPARE(ext->name, QStringLiteral("missing"));

        cfg.load(parse(R"({"Version": 2, "Extensions": {"AXWExperimentInfo": {"Name": "Run"}}})"), err);
        QCOMPARE(ext->name, QStringLiteral("Run"));
        QCOMPARE(saved(cfg).value(QStringLiteral("Extensions")).toObject(),
                 parse(R"({"AXWExperimentInfo": {"Name": "Run"}})"));

        // A later extension under the same key takes the earlier one's place.
        auto *ext2 = new TestExtension(&cfg, QStringLiteral("AXWExperimentInfo"));
        ext2->name = QStringLiteral("second");
        cfg.addExtension(ext2);
        QCOMPARE(cfg.extension(QStringLiteral("AXWExperimentInfo")), ext2);
        QCOMPARE(saved(cfg).value(QStringLiteral("Extensions")).toObject(),
                 parse(R"({"AXWExperimentInfo": {"Name": "second"}})"));

        // An extension deleted by its maker is gone from the register and the document.
        delete ext2;
        QCOMPARE(cfg.extension(QStringLiteral("AXWExperimentInfo")), nullptr);
        QVERIFY(!saved(cfg).contains(QStringLiteral("Extensions")));
        cfg.load(parse(R"({"Version": 2})"), err);
        QVERIFY(err.isSuccess());
    }

    void modifiedAfterLoadOnly()
    {
        HLConfig cfg;
        auto *storage = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("HLConfigStorage")));
        auto *devices = dynamic_cast<HLConfigPassThroughModule *>(cfg.module(QStringLiteral("ConfigDevicesCtl")));
        QSignalSpy spy(&cfg, &HLStoredObject::modified);

        // An edit made while the document loads is not one. The devices module has finished its own load when
        // the storage module finishes, so its edit does reach the root, which is still loading.
        bool editDuringLoad = true;
        connect(storage, &HLStoredObject::modified, this, [&] {
            if (editDuringLoad && cfg.isLoading())
                devices->setObjectModified();
        });
        QSignalSpy devicesSpy(devices, &HLStoredObject::modified);
        AcqError err;
        cfg.load(parse(fullDocument), err);
        QCOMPARE(devicesSpy.count(), 2); // its own load, then the edit
        QCOMPARE(spy.count(), 1);
        QVERIFY(!cfg.isModified());
        editDuringLoad = false;

        storage->setObjectModified();
        QCOMPARE(spy.count(), 2);
        QVERIFY(cfg.isModified());

        QJsonObject out;
        cfg.save(out);
        QVERIFY(!cfg.isModified());
        QVERIFY(!storage->isModified());
    }

    void validInfoUpdate()
    {
        HLConfig cfg;
        QSignalSpy spy(&cfg, &HLConfig::validStateChanged);
        cfg.validInfoUpdate();
        QCOMPARE(spy.count(), 0);
        QVERIFY(cfg.isValid());
    }
};
AXW_TEST_CLASS(TestHLConfig)

#include "tst_hlconfig.moc"
