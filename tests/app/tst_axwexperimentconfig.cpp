/*
 * Checks the script document by driving it through JSON bytes, database records and files on disk,
 * then comparing what it writes back. Small inputs come from infoDoc(); framedScript() builds a
 * larger one with devices, a frame selector and two modules. Failures appear either in the
 * AcqError passed to a call or, for the file functions, in a signal spy on the message box
 * indication. The path in lastFile() is not tied to one document, so it is checked right after the
 * export concerned.
 */
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "tests/app/apprig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestmessagebox.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Builds the smallest readable document: one root key holding the current version and the script
// information. The root key is a parameter, so a test can ask for the proper key, the misspelled
// one, or a throwaway key whose body it then moves elsewhere.
QByteArray infoDoc(const QString &rootKey, const QString &name)
{
    QJsonObject info{{"Guid", "{00000000-0000-0000-0000-000000000001}"}, {"Name", name}, {"Description", "d"}};
    QJsonObject cfg{{"Version", HLConfig::currentVersion}, {"Extensions", QJsonObject{{"AXWExperimentInfo", info}}}};
    return QJsonDocument(QJsonObject{{rootKey, cfg}}).toJson(QJsonDocument::Compact);
}

// Bytes that are not a JSON object give an empty object here instead of an error. Comparing two
// results compares content, so key order and white space in the bytes do not matter.
QJsonObject topOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A module of kind typeId over one chosen channel of its candidates ("Selected channel"): its input follows
// that channel by a tracking pointer.
HLConfigProcChModuleInstPerCh *singleChannelModule(HLConfig &cfg, const QString &typeId, HLConfigChannel *ch)
{
    // typeId must be one that findPlugin() knows, as its result is used directly. The cast gives
    // null for a module kind that is not configured per channel.
    auto *m =
        qobject_cast<HLConfigProcChModuleInstPerCh *>(HLProcChModulePlugin::findPlugin(typeId)->createConfig(&cfg));
    if (!m)
        return nullptr;
    AcqError err;
    // The module is in the list from here on, also when a later check returns null. framedScript()
    // then gives up its whole document, so the half-made module goes no further.
    HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(m, err);
    HLConfigInput *input = m->input();
    // The reference is created by its type key over the candidates of this input. The cast covers
    // both a failed creation and a reference of another kind, so the null check below is enough.
    auto *ref = qobject_cast<HLChannelsRefManualSingleConfig *>(
        HLConfigChannelsRefPlugins::configFromJson(input->candidatesRef(), {{"TypeKey", "ManualSingle"}}, err));
    if (!ref)
        return nullptr;
    // Refuses a channel that this input does not offer, so that the caller gets null and not a
    // module pointing outside its candidates.
    if (!input->candidatesRef()->channels().contains(ch))
        return nullptr;
    // The channel is set before the input gets the reference, so the input receives a complete
    // one.
    ref->setChannel(ch);
    input->setChannelsRef(ref);
    return m;
}

// The demo rig's MBX310 with a periodic frame selector over its channels, an Average over the first frame
// channel and a Spectrum over the second, each as a single selected channel; saved.
QByteArray framedScript()
{
    // Returns empty bytes from whichever step fails, so the caller needs a single isEmpty() check
    // before it uses the result.
    AXWExperimentConfig doc;
    doc.info()->setName("Framed");
    HLConfig &cfg = *doc.config();
    AcqError err;
    AppTest::addDemoDevices(&cfg, err);
    if (!err.isSuccess())
        return {};
    HLFrameSelectorTimePeriodicConfig *selector = tstPeriodicSelector(cfg);
    TstChGraph::flush();
    const QList<HLConfigChannel *> frames = selector->channelsSource()->channels();
    // Two channels are needed because the two modules must follow different ones.
    if (frames.size() < 2)
        return {};
    HLConfigProcChModuleInstPerCh *avg = singleChannelModule(cfg, HLProcChModulePlugin::avgId(), frames.at(0));
    HLConfigProcChModuleInstPerCh *fft = singleChannelModule(cfg, HLProcChModulePlugin::fftId(), frames.at(1));
    TstChGraph::flush();
    // Makes sure that both modules follow their channels before the document is saved. value(0) of
    // an empty input gives null, which also counts as a mismatch.
    if (!avg || !fft || avg->input()->channels().value(0) != frames.at(0) ||
        fft->input()->channels().value(0) != frames.at(1))
        return {};
    return doc.toJson();
}
} // namespace

// The script document: reading, the record round trip, and script files.
class TestAXWExperimentConfig : public QObject
{
    Q_OBJECT
private slots:
    // The misspelled root key is accepted when reading. With both keys present the proper one
    // wins, unless its value is not an object; then the misspelled one is used.
    void rootKeys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("proper") << infoDoc("AXWExperimentConfig", "A") << "A";
        QTest::newRow("misspelled") << infoDoc("AXWExperimentConifg", "B") << "B";
        QJsonObject both = topOf(infoDoc("AXWExperimentConfig", "C"));
        // The body is built under "x" and lifted out, which leaves "C" under the proper key and
        // "D" under the misspelled one. Reading "C" shows which of them was taken.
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
        // Whichever key was read, the proper one alone is written, so a misspelled document is
        // corrected by loading and saving it.
        QCOMPARE(saved.keys(), QStringList{"AXWExperimentConfig"});
        QCOMPARE(saved.value("AXWExperimentConfig").toObject().value("Extensions").toObject()
                     .value("AXWExperimentInfo").toObject().value("Name").toString(),
                 name);
        // JSON escapes line breaks inside strings, so a raw one could only come from indentation.
        // The document is written in compact form.
        QVERIFY(!doc.toJson().contains('\n'));
    }

    // Four ways to fail: valid JSON that is no object, text cut off in the middle, an object
    // without either root key, and both root keys holding something other than an object.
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
        // A good document is read first, so that the failing parse has something it could destroy.
        doc.parse(infoDoc("AXWExperimentConfig", "kept"), first);
        AcqError err;
        doc.parse(bytes, err);
        QCOMPARE(err.code(), HLErrors::invalidConfigFormat().code());
        QCOMPARE(doc.info()->name(), QString("kept"));

        // An error that is already set survives a failing parse: -200 from the file error stays
        // and is not replaced by the format error.
        AcqError earlier = HLErrors::cannotOpenFile("x");
        doc.parse(bytes, earlier);
        QCOMPARE(earlier.code(), -200);
    }

    // The record's own fields take precedence over the information inside its configuration:
    // "Record name" is shown although the stored document says "Stored name".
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
        // A target that already has a GUID keeps it, here the one ending in cc, while name and
        // configuration are overwritten. The fresh record below has none and takes the document's,
        // ending in bb.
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
        // The same document is reused on purpose: it still holds "Edited" and a GUID, so anything
        // left over from before would show in the checks below.
        doc.loadFromScript(&empty, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(doc.info()->name(), QString("Only a name"));
        QCOMPARE(doc.info()->guid(), QString());
    }

    // A document whose modules follow frame selector channels by pointer is destroyed whole, as a mode leaves it;
    // loading into a document that holds one goes through the same objects.
    void framedModulesLoadAndGoCleanly()
    {
        const QByteArray saved = framedScript();
        QVERIFY(!saved.isEmpty());
        QByteArray first;
        {
            AXWExperimentConfig doc;
            AcqError err;
            doc.parse(saved, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // The closing brace after this destroys the document while its modules still follow
            // the selector's channels, which is the case under test.
            first = doc.toJson();
        }
        // The first comparison is by content. The later ones are by bytes against first, so a
        // saved document must load and save again without any change.
        QCOMPARE(topOf(first), topOf(saved));
        {
            AXWExperimentConfig doc;
            AcqError err;
            doc.parse(saved, err);
            // The second parse has to replace a filled document. Both share err, so a failure of
            // either one is seen.
            doc.parse(saved, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(doc.toJson(), first);
        }
        AXWExperimentConfig again;
        AcqError err;
        again.parse(first, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(again.toJson(), first);
    }

    void infoSetters()
    {
        AXWExperimentConfig doc;
        AXWExperimentInfoConfig *info = doc.info();
        info->setName("N");
        QJsonObject sink;
        doc.save(sink); // clears modified
        // The spies are created after the save, so setting "N" above is not counted. Setting the
        // same name again must give no signal and must not mark the document as modified.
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
            // The old content is much longer than the export, so a tail left behind by writing
            // over it would make readAll() differ from the document.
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

    // The file dialogs: a name typed without the suffix is exported and imported as the same ".axwcfg" file.
    void typedNameTakesTheSuffix()
    {
        QTemporaryDir dir;
        const QString typed = dir.filePath("nuplain");
        int asked = 0;
        // Shown again (after a refusal of the name): given up.
        const auto typeName = [&](QFileDialog *d) {
            if (++asked > 1) {
                static_cast<QDialog *>(d)->reject();
                return;
            }
            // This object name belongs to the file dialog that Qt draws itself; a native platform
            // dialog has no such child.
            auto *name = d->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(typed);
            static_cast<QDialog *>(d)->accept(); // QFileDialog's own accept is protected
        };
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Would cancel and record any message box, such as a question about the name. The checks
        // at the end expect that none came and that no error was shown.
        MessageBoxAnswerer none(QMessageBox::Cancel);
        AXWExperimentConfig doc;
        doc.info()->setName("Typed");
        {
            ModalAnswerer<QFileDialog> answer(typeName);
            QVERIFY(AXWExperimentConfigFileSaver::exportConfig(&doc));
            QCOMPARE(asked, 1);
        }
        // The file exists with the suffix and not under the typed name, and lastFile() reports the
        // name really used.
        QVERIFY(QFileInfo::exists(typed + ".axwcfg"));
        QVERIFY(!QFileInfo::exists(typed));
        QCOMPARE(AXWExperimentConfigFileSaver::lastFile(), typed + ".axwcfg");

        AXWExperimentConfig back;
        asked = 0;
        {
            ModalAnswerer<QFileDialog> answer(typeName);
            QVERIFY(AXWExperimentConfigFileSaver::importConfig(&back));
            QCOMPARE(asked, 1);
        }
        QCOMPARE(back.info()->name(), QString("Typed"));
        QCOMPARE(none.boxes.size(), 0);
        QCOMPARE(shown.count(), 0);
    }

    void fileFailures()
    {
        QTemporaryDir dir;
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        AXWExperimentConfig doc;
        // The parent directories do not exist, so opening the file for writing fails. The failed
        // path must not become lastFile().
        const QString unwritable = dir.filePath("missing/dir/s.axwcfg");
        QVERIFY(!AXWExperimentConfigFileSaver::exportToFile(&doc, unwritable));
        QCOMPARE(shown.count(), 1);
        auto desc = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(desc->message(), QString("Cannot export script configuration"));
        QCOMPARE(desc->error().code(), -200);
        QVERIFY(desc->error().text().contains(QString("Cannot open file: %1").arg(unwritable)));
        QVERIFY(AXWExperimentConfigFileSaver::lastFile() != unwritable);

        QVERIFY(!AXWExperimentConfigFileSaver::importFromFile(&doc, dir.filePath("none.axwcfg")));
        // One spy collects the errors of the whole test, so the index follows the order of the
        // calls: 0 for the export, 1 for the absent file, 2 for the unparsable one.
        desc = shown.at(1).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(desc->message(), QString("Cannot import script configuration"));

        const QString junk = dir.filePath("junk.axwcfg");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not json");
        // Closed before the import, so that the text is on disk when the file is read.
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
        // Replaces the version written by infoDoc() with one above the current, the smallest step
        // that makes the file too new.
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
        // The refused version must not rub off on the open document: it can still be saved, and it
        // writes the same bytes as before.
        QVERIFY(doc.config()->isSaveAllowed());
        QCOMPARE(doc.toJson(), before);
    }
};

AXW_TEST_CLASS(TestAXWExperimentConfig)
#include "tst_axwexperimentconfig.moc"
