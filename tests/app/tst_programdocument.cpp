// The script document with every module of the program registered, as the program builds it.
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfulldocument.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// A module slot taken as one nobody built while it lives: its text passes through.
class PassThroughSlot
{
public:
    explicit PassThroughSlot(const QString &slot)
        : m_slot(slot)
        , m_factory(HLConfig::setModuleFactory(slot, {}))
    {}
    ~PassThroughSlot() { HLConfig::setModuleFactory(m_slot, m_factory); }
    PassThroughSlot(const PassThroughSlot &) = delete;
    PassThroughSlot &operator=(const PassThroughSlot &) = delete;

private:
    QString m_slot;
    HLConfig::ModuleFactory m_factory;
};
} // namespace

class ProgramDocument : public QObject
{
    Q_OBJECT
private slots:
    // Storage and remote control as slots nobody built.
    void fullDocumentRoundTrips()
    {
        const PassThroughSlot storage(HLConfig::moduleStorage());
        const PassThroughSlot remoteUdp(HLConfig::moduleRemoteUdp());
        const QJsonObject doc = AxwTest::parseJson(AxwTest::fullDocument);
        HLConfig cfg;
        AcqError err;
        cfg.load(doc, err);
        QVERIFY(err.isSuccess());

        // Neither the channels module nor extensions nobody registered are written back. The stored view has
        // no id: it gets a new one, after the default view the reset made (id 1).
        QJsonObject expected = doc;
        expected.remove(QStringLiteral("ConfigChannelsCtl"));
        expected.remove(QStringLiteral("Extensions"));
        expected.insert(
            QStringLiteral("ObjectsIDRegister"),
            AxwTest::parseJson(
                R"({"Types": [{"Type": "Procmproc_state_machine", "LastID": "3"}, {"Type": "dataview", "LastID": "2"},
                {"Type": "transducer", "LastID": "9"}, {"Type": "transducer_type", "LastID": "1"}]})"));
        const QJsonObject out = AxwTest::saved(cfg);
        // The data-view module writes its own form (tests/hl/dataview).
        expected.insert(QStringLiteral("ConfigDataviewCtl"), out.value(QStringLiteral("ConfigDataviewCtl")));
        QCOMPARE(out, expected);
        QVERIFY(!out.contains(QStringLiteral("ConfigChannelsCtl")));
        QVERIFY(!out.contains(QStringLiteral("Extensions")));

        // Modules not built yet keep their text byte for byte; a state machine writes back what it read.
        for (const char *key :
             {"ConfigDevicesCtl", "ConfigProcChModulesCtl", "HLConfigStorage", "ConfigRemoteUdpCtl"}) {
            QCOMPARE(compact(out.value(key).toObject()), compact(doc.value(key).toObject()));
        }

        // A second load of the saved document gives the same document again.
        HLConfig again;
        again.load(out, err);
        QCOMPARE(AxwTest::saved(again), out);
    }

    // What the program's modules create on a reset keeps its id: an empty document saves those ids, reads back
    // the same, and a new object gets an id of its own.
    void resetKeepsIdsOfDefaults()
    {
        const PassThroughSlot remoteUdp(HLConfig::moduleRemoteUdp());
        HLConfig cfg;
        AcqError err;
        cfg.load(QJsonObject(), err);
        QVERIFY(err.isSuccess());
        const QJsonObject first = AxwTest::saved(cfg);
        const QJsonArray types = first.value("ObjectsIDRegister").toObject().value("Types").toArray();
        QVERIFY(!types.isEmpty());
        HLObjectInstanceIDTracker &ids = cfg.idRegister()->tracker();
        for (const QJsonValue &t : types) {
            const QString type = t.toObject().value("Type").toString();
            QVERIFY2(!ids.registeredIds(type).isEmpty(), qPrintable(type));
            QVERIFY2(!ids.registeredIds(type).contains(ids.nextId(type).value()), qPrintable(type));
        }
        HLConfig again;
        again.load(first, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(AxwTest::saved(again), first);
    }
};

AXW_TEST_CLASS(ProgramDocument)
#include "tst_programdocument.moc"
