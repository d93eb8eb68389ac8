#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
QByteArray infoDoc(const QString &rootKey, const QString &name)
{
    QJsonObject info{{"Guid", "{00000000-0000-0000-0000-000000000001}"}, {"Name", name}, {"Description", "d"}};
    QJsonObject cfg{{"Version", HLConfig::currentVersion}, {"Extensions", QJsonObject{{"AXWExperimentInfo", info}}}};
    return QJsonDocument(QJsonObject{{rootKey, cfg}}).toJson(QJsonDocument::Compact);
}

QJsonObject topOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}
} // namespace

// The script document: reading, the record round trip, and script files.
class TestAXWExperimentConfig : public QObject
{
    Q_OBJECT
private slots:
    void rootKeys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("proper") << infoDoc("AXWExperimentConfig", "A") << "A";
        QTest::newRow("misspelled") << infoDoc("AXWExperimentConifg", "B") << "B";
        QJsonObject both = topOf(infoDoc("AXWExperimentConfig", "C"));
        both.insert("AXWExperimentConifg", topOf(infoDoc("x", "D")).value("x"));
        QTest::newRow("both") << QJsonDocument(both).toJson(QJsonDocument::Compact) << "C";
        QJsonObject properNotObject = topOf(infoDoc("AXWExperimentConifg", "E"));
        properNotObject.insert("AXWExperimentConfig", 5);
        QTest::newRow("proper key not an object") << QJsonDocument(properNotObject).toJson() << "E";
    }
    void rootKeys()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        AXWExperimentConfig doc;
        AcqError err;
        doc.parse(bytes, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(doc.info()->name(), name);
        const QJsonObject saved = topOf(doc.toJson());
        QCOMPARE(saved.keys(), QStringList{"AXWExperimentConfig"});
        QCOMPARE(saved.value("AXWExperimentConfig").toObject().value("Extensions").toObject()
                     .value("AXWExperimentInfo").toObject().value("Name").toString(),
                 name);
        QVERIFY(!doc.toJson().contains('\n'));
    }

    void badBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("syntax") << QByteArray("{\"AXWExperimentConfig\":");
        QTest::newRow("no root key") << QByteArray("{\"Other\":{}}");
        QTest::newRow("roots not objects") << QByteArray("{\"AXWExperimentConfig\":1,\"AXWExperimentConifg\":[]}");
    }
    void badBytes()
    {
        QFETCH(QByteArray, bytes);
        AXWExperimentConfig doc;
        AcqError first;
        doc.parse(infoDoc("AXWExperimentConfig", "kept"), first);
        AcqError err;
        doc.parse(bytes, err);
        QCOMPARE(err.code(), HLErrors::invalidConfigFormat().code());
        QCOMPARE(doc.info()->name(), QString("kept"));

        AcqError earlier = HLErrors::cannotOpenFile("x");
        doc.parse(bytes, earlier);
        QCOMPARE(earlier.code(), -200);
    }

    void recordRoundTrip()
    {
        AXWDbExperimentScript script;
        script.setGuid("{00000000-0000-0000-0000-0000000000aa}");
        script.setName("Record name");
        script.setDescription("Record text");
        script.setConfig(infoDoc("AXWExperimentConfig", "Stored name"));

        AXWExperimentConfig doc;
        AcqError err;
        doc.loadFromScript(&script, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(doc.info()->name(), QString("Record name"));
        QCOMPARE(doc.info()->description(), QString("Record text"));
        QCOMPARE(doc.info()->guid(), script.guid());

        doc.info()->setGuid("{00000000-0000-0000-0000-0000000000bb}");
        doc.info()->setName("Edited");
        AXWDbExperimentScript target;
        target.setGuid("{00000000-0000-0000-0000-0000000000cc}");
        doc.saveToScript(&target);
        QCOMPARE(target.guid(), QString("{00000000-0000-0000-0000-0000000000cc}"));
        QCOMPARE(target.name(), QString("Edited"));
        QCOMPARE(target.config(), doc.toJson());

        AXWDbExperimentScript fresh;
        doc.saveToScript(&fresh);
        QCOMPARE(fresh.guid(), QString("{00000000-0000-0000-0000-0000000000bb}"));

        // An empty record gives an empty configuration with the record's information.
        AXWDbExperimentScript empty;
        empty.setName("Only a name");
        doc.loadFromScript(&empty, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(doc.info()->name(), QString("Only a name"));
        QCOMPARE(doc.info()->guid(), QString());
    }

    void infoSetters()
    {
        AXWExperimentConfig doc;
        AXWExperimentInfoConfig *info = doc.info();
        info->setName("N");
        QJsonObject sink;
        doc.save(sink); // clears modified
        QSignalSpy names(info, &AXWExperimentInfoConfig::nameChanged);
        QSignalSpy docModified(&doc, &HLStoredObject::modified);
        info->setName("N");
        QCOMPARE(names.count(), 0);
        QCOMPARE(docModified.count(), 0);
        QVERIFY(!doc.isModified());
        info->setName("M");
        QCOMPARE(names.count(), 1);
        QVERIFY(doc.isModified());
    }

    void exportReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.axwcfg");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(100000, 'x'));
        }
        AXWExperimentConfig doc;
        doc.info()->setName("Exported");
        QVERIFY(AXWExperimentConfigFileSaver::exportToFile(&doc, path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), doc.toJson());
        QCOMPARE(AXWExperimentConfigFileSaver::lastFile(), path);

        AXWExperimentConfig back;
        QVERIFY(AXWExperimentConfigFileSaver::importFromFile(&back, path));
        QCOMPARE(back.info()->name(), QString("Exported"));
    }

    void fileFailures()
    {
        QTemporaryDir dir;
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        AXWExperimentConfig doc;
        const QString unwritable = dir.filePath("missing/dir/s.axwcfg");
        QVERIFY(!AXWExperimentConfigFileSaver::exportToFile(&doc, unwritable));
        QCOMPARE(shown.count(), 1);
        auto desc = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(desc->message(), QString("Cannot export script configuration"));
        QCOMPARE(desc->error().code(), -200);
        QVERIFY(desc->error().text().contains(QString("Cannot open file: %1").arg(unwritable)));
        QVERIFY(AXWExperimentConfigFileSaver::lastFile() != unwritable);

        QVERIFY(!AXWExperimentConfigFileSaver::importFromFile(&doc, dir.filePath("none.axwcfg")));
        desc = shown.at(1).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(desc->message(), QString("Cannot import script configuration"));

        const QString junk = dir.filePath("junk.axwcfg");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not json");
        f.close();
        QVERIFY(!AXWExperimentConfigFileSaver::importFromFile(&doc, junk));
        desc = shown.at(2).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(desc->message(), QString("Cannot parse script file"));
        QCOMPARE(desc->error().code(), -12);
    }

    // A file that cannot be read (here one of a newer program) leaves the edited document as it was.
    void failedImportLeavesTheDocument()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("newer.axwcfg");
        QJsonObject body = topOf(infoDoc("AXWExperimentConfig", "Newer")).value("AXWExperimentConfig").toObject();
        body.insert("Version", HLConfig::currentVersion + 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"AXWExperimentConfig", body}}).toJson());
        f.close();

        AXWExperimentConfig doc;
        doc.info()->setName("Kept");
        doc.info()->setDescription("Mine");
        const QByteArray before = doc.toJson();
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!AXWExperimentConfigFileSaver::importFromFile(&doc, path));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->error().code(), -12);
        QCOMPARE(doc.info()->name(), QString("Kept"));
        QVERIFY(doc.config()->isSaveAllowed());
        QCOMPARE(doc.toJson(), before);
    }
};

AXW_TEST_CLASS(TestAXWExperimentConfig)
#include "tst_axwexperimentconfig.moc"
