/*
 * Checks the storage section of the configuration: its defaults, how a channel gets its encoding
 * and directory, and what is saved and loaded. Most tests build a StorageFixture, whose device has
 * two analog channels, and reach a channel's storage settings through of(i). A setting missing on
 * the channel is taken from its group, and the group's prefix goes in front of the channel's
 * directory name. Changes to groups or channels made behind the fixture's back are followed by a
 * flush before the result is read. Table-driven tests feed JSON documents in and compare both the
 * effective values and the text saved again.
 */
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/hl/storage/storagetestconfig.h"

#include <QDir>
#include <QJsonArray>

using namespace StorageTest;

class TestConfigStorage : public QObject
{
    Q_OBJECT
private slots:
    // Loads a document that holds nothing but its version, so each value read afterwards is a
    // default.
    void defaults()
    {
        HLConfig cfg;
        AcqError err;
        cfg.load(QJsonObject{{"Version", HLConfig::currentVersion}}, err);
        HLConfigStorage *s = HLConfigStorage::fromRoot(&cfg);
        QVERIFY(s);
        QCOMPARE(s->storeDir(), QString());
        QCOMPARE(s->groups()->count(), 1);
        QCOMPARE(s->groups()->defaultGroup()->displayName(), QString("Default group"));
        QVERIFY(s->writeCtrl()->writeOnStart());
        QVERIFY(s->writeCtrl()->startsImmediately());
        QVERIFY(!s->writeCtrl()->maxBlockLen()->isEnabled());
        QVERIFY(!s->writeCtrl()->maxSessionLen()->isEnabled());
        QCOMPARE(s->ramPreserveTime(), 2.0);
        // The default group can't be removed: channels whose own group is gone fall back to it, as
        // groupsAndDirs() shows.
        QVERIFY(!s->groups()->removeGroup(s->groups()->defaultGroup()));
    }

    // explicitOne tells whether the channel itself holds an encoding. Without one, encoding()
    // still returns an encoding, the one that applies by default.
    void channelEncodings_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("explicitOne");
        // An older document names the encoding under SampleSerializer with the id "uint16"; it is
        // read as AnalogUInt16 and counts as the channel's own choice.
        QTest::newRow("old uint16") << QJsonObject{{"SampleSerializer", QJsonObject{{"Type", "uint16"}}}}
                                    << "AnalogUInt16" << true;
        // The id exists but belongs to discrete data, while the channel is analog. It is dropped
        // and the default AnalogDouble applies.
        QTest::newRow("other type's id") << QJsonObject{{"FileDataAccess", QJsonObject{{"Type", "DiscreteByte"}}}}
                                         << "AnalogDouble" << false;
        QTest::newRow("float") << QJsonObject{{"FileDataAccess", QJsonObject{{"Type", "AnalogFloat"}}}} << "AnalogFloat"
                               << true;
        QTest::newRow("none") << QJsonObject() << "AnalogDouble" << false;
    }
    void channelEncodings()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, encoding);
        QFETCH(bool, explicitOne);
        StorageFixture f;
        const QString key = f.dev->ch(0)->configKey();
        f.load(QJsonObject{{"Channels", QJsonArray{entry(key, config)}}});
        HLConfigStorageChannel *s = f.of(0);
        QVERIFY(s);
        QCOMPARE(s->encoding()->typeId(), encoding);
        QCOMPARE(s->explicitEncoding() != nullptr, explicitOne);
        QJsonObject saved;
        f.storage->save(saved);
        const QJsonObject stored = saved.value("Channels").toArray().at(0).toObject().value("StorageConfig").toObject();
        // The default must not be written out as if it had been chosen, and the older key must not
        // come back: what was read from SampleSerializer is saved under FileDataAccess.
        QCOMPARE(stored.contains("FileDataAccess"), explicitOne);
        QVERIFY(!stored.contains("SampleSerializer"));
        if (explicitOne)
            QCOMPARE(stored.value("FileDataAccess").toObject().value("Type").toString(), encoding);
    }

    // Follows one channel through the loss and return of its group. The name is the group's prefix
    // plus the channel's own part: "g1_" and "temp" give "g1_temp", and "temp" alone once the
    // default group with its empty prefix applies.
    void groupsAndDirs()
    {
        StorageFixture f;
        AcqError err;
        auto *g1 = new HLConfigStorageGroup(&f.g.cfg, "g1");
        f.storage->groups()->insertObject(g1, err);
        QVERIFY(err.isSuccess());
        g1->setSubdirPrefix("g1_");
        HLConfigStorageChannel *a = f.of(0);
        a->setSubDir("temp");
        a->groupRef()->setGroup(g1);
        QCOMPARE(a->effectiveDirName(), QString("g1_temp"));
        // Without a subdirectory of its own a channel uses its configuration key as the directory
        // name.
        QCOMPARE(f.of(1)->channelDirName(), f.dev->ch(1)->configKey());

        // The group goes: the default group applies; a group with the same reference binds again.
        const QJsonObject g1Json = [&] {
            // Saved while g1 is still in the list; the reference inside this JSON is what lets the
            // channel find the group again later.
            QJsonObject o;
            g1->save(o);
            return o;
        }();
        QVERIFY(f.storage->groups()->removeGroup(g1));
        QCOMPARE(a->group(), f.storage->groups()->defaultGroup());
        QCOMPARE(a->effectiveDirName(), QString("temp"));
        // From here on g1 is not used any more; the group created below is a different object with
        // the same reference.
        f.g.flush();
        auto *back = f.storage->groups()->createObject(g1Json, err);
        f.storage->groups()->insertObject(back, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(a->group(), back);
    }

    // Each row gives the channel's part, the group's prefix and whether the two make one plain
    // directory name. Names that step to another directory or add a level must be refused.
    void unsafeDirNames_data()
    {
        QTest::addColumn<QString>("subDir");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "x"
                               << "" << true;
        QTest::newRow("parent") << "../x"
                                << "" << false;
        QTest::newRow("dot dot") << ".."
                                 << "" << false;
        QTest::newRow("dot") << "."
                             << "" << false;
        QTest::newRow("slash") << "a/b"
                               << "" << false;
        QTest::newRow("backslash") << "a\\b"
                                   << "" << false;
        // The zero character is appended as a QChar, because a string literal would end at it.
        QTest::newRow("nul") << QString("a") + QChar(0) << "" << false;
        QTest::newRow("prefix slash") << "x"
                                      << "p/" << false;
        // The two parts join to "..", although neither of them is that name.
        QTest::newRow("prefix dots") << "."
                                     << "." << false;
    }
    void unsafeDirNames()
    {
        QFETCH(QString, subDir);
        QFETCH(QString, prefix);
        QFETCH(bool, safe);
        StorageFixture f;
        f.storage->groups()->defaultGroup()->setSubdirPrefix(prefix);
        const QString key = f.dev->ch(0)->configKey();
        f.load(QJsonObject{{"Channels", QJsonArray{entry(key, QJsonObject{{"SubDir", subDir}})}}});
        // Set before and after the load: the loaded document says nothing about groups, and the
        // prefix in force below must not depend on what loading does to the default group.
        f.storage->groups()->defaultGroup()->setSubdirPrefix(prefix);
        HLExecSessionInfo session;
        session.setStorageDir("/data/s1");
        AcqError err;
        const QString dir = f.of(0)->segmentsSubdir(session, err);
        QCOMPARE(err.isSuccess(), safe);
        // On refusal the error is set and the path is empty, so a caller can't go on with half a
        // path.
        QCOMPARE(dir.isEmpty(), !safe);
        if (safe)
            QCOMPARE(dir, QString("/data/s1/chs/x/segments"));
        // The stored text stays as it was.
        QJsonObject saved;
        f.storage->save(saved);
        QCOMPARE(saved.value("Channels")
                     .toArray()
                     .at(0)
                     .toObject()
                     .value("StorageConfig")
                     .toObject()
                     .value("SubDir")
                     .toString(),
                 subDir);
    }

    // sharedDirs() maps a directory name to the stored channels that use it and lists a name once
    // two of them do. Disabling one of the pair leaves a single user, so the whole entry
    // disappears.
    void sharedDirs()
    {
        StorageFixture f;
        f.of(0)->setSubDir("same");
        f.of(1)->setSubDir("same");
        const auto shared = f.storage->channels()->sharedDirs();
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared.value("same").size(), 2);
        f.of(1)->setEnabled(false);
        QVERIFY(f.storage->channels()->sharedDirs().isEmpty());
    }

    // A marks channel gets storage settings with an encoding of its own but starts out disabled,
    // while an ordinary input starts out enabled. An output channel is not stored.
    void syncMarkChannelNotStored()
    {
        StorageFixture f;
        auto *marks = new MarksChannel(f.dev);
        f.dev->addChannel(marks);
        f.g.flush();
        HLConfigStorageChannel *s = f.storage->channels()->storageChannel(marks);
        QVERIFY(s);
        QVERIFY(!s->isEnabled());
        QVERIFY(f.of(0)->isEnabled());
        QCOMPARE(s->encoding()->typeId(), QString("SyncMarksUInt16"));
        TstChannel *out = f.dev->add("O", HLConfigChannelDirections::output());
        f.g.flush();
        QVERIFY(!f.storage->channels()->isStored(out));
    }

    // The session number is padded to ten digits. Attempt 0 adds nothing and attempt 1 adds "-2",
    // the suffix being attempt + 1. A directory named by the session wins over both the base
    // directory and the attempt.
    void experimentDir_data()
    {
        QTest::addColumn<QString>("sessionDir");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "" << 0 << "/base/0000000042";
        QTest::newRow("second") << "" << 1 << "/base/0000000042-2";
        QTest::newRow("session names one") << "/elsewhere" << 3 << "/elsewhere";
    }
    void experimentDir()
    {
        QFETCH(QString, sessionDir);
        QFETCH(int, attempt);
        QFETCH(QString, expected);
        HLConfig cfg;
        HLConfigStorage *s = HLConfigStorage::fromRoot(&cfg);
        s->setStoreDir("/base");
        HLExecSessionInfo session;
        session.setNumber(42);
        session.setStorageDir(sessionDir);
        QCOMPARE(s->experimentStoreDir(session, attempt), expected);
    }

    // An enabled delay of zero length still counts as an immediate start; with 2000 ms writing is
    // still on at start but not immediate. The older flat key IsEnabledOnStart switches both off.
    void writeCtrl_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<bool>("immediately");
        QTest::addColumn<bool>("onStart");
        QJsonObject zero;
        HLRelTime(0).save(zero);
        QJsonObject two;
        HLRelTime::fromMs(2000).save(two);
        QTest::newRow("delay 0 s")
            << QJsonObject{{"WriteOnStart", QJsonObject{{"Enabled", true},
                                                        {"Delay", QJsonObject{{"Enabled", true}, {"TimeLen", zero}}}}}}
            << true << true;
        QTest::newRow("delay 2 s")
            << QJsonObject{{"WriteOnStart", QJsonObject{{"Enabled", true},
                                                        {"Delay", QJsonObject{{"Enabled", true}, {"TimeLen", two}}}}}}
            << false << true;
        QTest::newRow("older key off") << QJsonObject{{"IsEnabledOnStart", false}} << false << false;
    }
    void writeCtrl()
    {
        QFETCH(QJsonObject, json);
        QFETCH(bool, immediately);
        QFETCH(bool, onStart);
        HLConfig cfg;
        HLConfigStorageWriteCtrl *w = HLConfigStorage::fromRoot(&cfg)->writeCtrl();
        AcqError err;
        w->load(json, err);
        QCOMPARE(w->startsImmediately(), immediately);
        QCOMPARE(w->writeOnStart(), onStart);
    }

    // What is saved loads into the same document.
    void roundTrip()
    {
        StorageFixture f;
        AcqError err;
        auto *g1 = new HLConfigStorageGroup(&f.g.cfg, "g1");
        f.storage->groups()->insertObject(g1, err);
        g1->setSubdirPrefix("g1_");
        // Set on the group, not on a channel: channel 0 has no encoding of its own and must pick
        // this one up, which the last checks confirm in the second configuration.
        g1->dataTypesAccess()->setPlugin(
            HLChannelDataTypes::analog(),
            HLStorageDataAccessPlugin::findPlugin("AnalogFloat", HLChannelDataTypes::analog()));
        f.storage->groups()->setDefaultGroup(g1);
        f.storage->setStoreDir("/x");
        f.storage->setRamPreserveTime(3.5);
        f.storage->writeCtrl()->maxBlockLen()->setEnabled(true);
        f.of(0)->setSubDir("a");
        f.of(1)->setEnabled(false);
        f.of(1)->setEncoding(HLStorageDataAccessPlugin::findPlugin("AnalogUInt16", HLChannelDataTypes::analog()));
        QJsonObject first;
        f.storage->save(first);

        StorageFixture other;
        // Same channel keys in the second configuration.
        QJsonObject json = first;
        QJsonArray chs = json.value("Channels").toArray();
        const QStringList keys{other.dev->ch(0)->configKey(), other.dev->ch(1)->configKey()};
        // Channel references are rewritten by position, so the saved entries have to be in the
        // order of the fixture's channels, and there may be no more of them than keys.
        for (int i = 0; i < chs.size(); ++i) {
            QJsonObject e = chs.at(i).toObject();
            e.insert("ChRef", QJsonObject{{"InstanceNum", 0}, {"Channel", QJsonObject{{"ChKey", keys.at(i)}}}});
            chs[i] = e;
        }
        json.insert("Channels", chs);
        other.load(json);
        QJsonObject second;
        other.storage->save(second);
        // Compared with the patched document rather than with first, since the channel keys were
        // replaced. Object comparison ignores the order of keys, but a key lost or added on
        // loading fails it.
        QCOMPARE(second, json);
        QCOMPARE(other.of(0)->encoding()->typeId(), QString("AnalogFloat"));
        QCOMPARE(other.of(0)->effectiveDirName(), QString("g1_a"));
        QCOMPARE(other.storage->groups()->defaultGroup()->displayName(), QString("g1"));
    }
};
AXW_TEST_CLASS(TestConfigStorage)

#include "tst_configstorage.moc"
