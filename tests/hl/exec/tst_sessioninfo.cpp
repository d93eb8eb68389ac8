/*
 * Checks how a session description is stored, reloaded and timed. Sessions are filled through
 * setters, the time resolver and the item states, written with saveFile() or saveToStorageDir(),
 * and compared with the document of save() or with a second object that loads the file. Written
 * times are also parsed by a python process, to prove the text format readable outside Qt. The
 * remaining tests cover defaults on load, change signals, and the mapping between wall clock and
 * session time.
 */
#include "hl/exec/views/hlexecsessioninfo.h"
#include "tests/common/axwtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>

namespace {

// Times share one fixed day, so results differ by time of day alone. The text must include
// milliseconds; without them QTime::fromString() yields an invalid time.
QDateTime at(const char *hms)
{
    return QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(hms), "HH:mm:ss.zzz"));
}

// References differ by id alone, so equal ids address the same state item.
HLObjectInstanceRef ref(qint64 id)
{
    return HLObjectInstanceRef("dataview", QString(), false, HLObjectInstanceId(id));
}

QJsonObject state(int v)
{
    return QJsonObject{{"V", v}};
}

// Parses every text with python's strptime(s, "%Y-%m-%dT%H:%M:%S.%f") and returns what python prints back.
QStringList pythonParsed(const QStringList &texts)
{
    QProcess py;
    // With -c, python puts "-c" itself into sys.argv[0], so the texts begin at index 1.
    // isoformat() leaves out the fraction when it is zero, hence expected values such as
    // "10:00:01" with no milliseconds.
    const QStringList args = QStringList{"-c", "import sys, datetime\n"
                                               "for s in sys.argv[1:]:\n"
                                               "    print(datetime.datetime.strptime(s, '%Y-%m-%dT%H:%M:%S.%f')"
                                               ".isoformat())\n"}
                             + texts;
    py.start("python3", args);
    // On failure the error output becomes the single list element, so the comparison in the caller
    // fails and prints python's message.
    if (!py.waitForFinished(30000) || py.exitCode() != 0)
        return {QString::fromUtf8(py.readAllStandardError())};
    return QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestSessionInfo : public QObject
{
    Q_OBJECT
private slots:
    void fileDocument()
    {
        HLExecSessionInfo info;
        QCOMPARE(info.storageVersion(), 1);
        // 2^53 + 1 is the first integer a double cannot hold. As a JSON number it would come back
        // as 9007199254740992, so the test expects it stored as a string.
        const qint64 big = (qint64(1) << 53) + 1;
        info.setNumber(big);
        info.setName("Run 1");
        info.setStorageDir(AxwTest::tempDir() + "/session1");
        info.setStorageEnable(true);
        info.timeResolver().startInterval(at("10:00:00.000"));
        info.timeResolver().stopIntervalAt(at("10:00:01.000"));
        info.state().setItemState(ref(3), state(1));
        AcqError err;
        info.saveToStorageDir(err);
        QVERIFY(err.isSuccess());

        QFile file(info.storageDir() + "/storesession.hlinfo");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Pins the raw bytes, root key first and compact on one line, which a parsed comparison
        // would not notice.
        QVERIFY(bytes.startsWith("{\"HLSessionInfo\":{"));
        QVERIFY(!bytes.contains('\n'));
        const QJsonObject body = QJsonDocument::fromJson(bytes).object().value("HLSessionInfo").toObject();
        // No configuration has been set yet, so the key has to be absent and not present with an
        // empty object.
        QVERIFY(!body.contains("Config"));
        QCOMPARE(body.value("Info").toObject().value("Number").toString(), QString("9007199254740993"));
        QCOMPARE(body.value("Info").toObject().value("StorageVersion").toInt(), 1);
        // The default of true makes a missing key fail the check as well.
        QCOMPARE(body.value("Completed").toBool(true), false);
        const QJsonObject interval = body.value("Time").toObject().value("Intervals").toArray().at(0).toObject();
        const QStringList times{interval.value("StartTime").toString(), interval.value("EndTime").toString()};
        QCOMPARE(pythonParsed(times), QStringList({"2026-03-02T10:00:00", "2026-03-02T10:00:01"}));
        const QJsonArray items = body.value("State").toObject().value("Items").toArray();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).toObject().value("State").toObject(), state(1));

        HLExecSessionInfo loaded;
        loaded.loadFile(file.fileName(), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(loaded.number(), big);
        QCOMPARE(loaded.name(), QString("Run 1"));
        QVERIFY(loaded.isStorageEnabled());
        QCOMPARE(loaded.timeResolver().totalLength(), info.timeResolver().totalLength());
        QCOMPARE(loaded.state().itemState(ref(3)), state(1));
        // The interval was closed before saving, so it still counts as finished after loading.
        QVERIFY(!loaded.noFinishedIntervals());

        info.setConfig(QJsonObject{{"Version", 3}});
        QJsonObject withConfig;
        info.save(withConfig);
        QCOMPARE(withConfig.value("Config").toObject().value("Version").toInt(), 3);
    }

    // Every save writes what the session holds at that moment, byte for byte the document of save(): a changed
    // state, a new configuration, a loaded file and an assigned session each show in the next file.
    void fileFollowsEveryChange()
    {
        const QString path = AxwTest::tempDir() + "/follow/storesession.hlinfo";
        // An unreadable file gives an empty array, which can never equal the document built by
        // whole().
        const auto fileBody = [&path]() {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        HLExecSessionInfo info;
        const auto whole = [&info]() {
            QJsonObject body;
            info.save(body);
            return QJsonDocument(QJsonObject{{"HLSessionInfo", body}}).toJson(QJsonDocument::Compact);
        };
        // Saves again and compares the file with a freshly serialized document, so content left
        // over from an earlier save makes it return false.
        const auto saved = [&]() {
            AcqError err;
            info.saveFile(path, err);
            return err.isSuccess() && fileBody() == whole();
        };
        // A configuration that holds the key of its own slot, null, and non-ASCII text.
        const QJsonObject first{{"Chs", QJsonArray{QJsonObject{{"Config", QJsonValue()}, {"Name", "Канал 1"}}}}};
        info.setConfig(first);
        // The key "Config" now occurs inside the configuration and inside an item state too, so
        // the session's own slot cannot be recognized by the key's text alone.
        info.state().setItemState(ref(1), QJsonObject{{"Config", QJsonValue()}});
        QVERIFY(saved());
        // Changes the state and leaves the configuration alone; the file must still follow.
        info.state().setItemState(ref(1), state(2));
        QVERIFY(saved());

        const QJsonObject second{{"Version", 4}};
        info.setConfig(second);
        info.setName("Renamed");
        QVERIFY(saved());
        HLExecSessionInfo reloaded;
        AcqError err;
        reloaded.loadFile(path, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(reloaded.config(), second);
        QCOMPARE(reloaded.state().itemState(ref(1)), state(2));

        QJsonObject third;
        info.save(third);
        // insert() overwrites the existing key, so load() receives the current session with just
        // the configuration exchanged, 4 becoming 5.
        third.insert("Config", QJsonObject{{"Version", 5}});
        info.load(third, err);
        QVERIFY(saved());
        QCOMPARE(QJsonDocument::fromJson(fileBody()).object().value("HLSessionInfo").toObject().value("Config"),
                 QJsonValue(QJsonObject{{"Version", 5}}));

        HLExecSessionInfo other;
        other.setConfig(first);
        info.assign(other);
        QVERIFY(saved());
        // An empty configuration removes the key from the document again, the same as one never
        // set.
        info.setConfig(QJsonObject());
        QVERIFY(saved());
        QVERIFY(!fileBody().contains("\"Config\""));
    }

    void loadDefaultsAndState()
    {
        HLExecSessionInfo info;
        AcqError err;
        const QJsonObject first{{"State", QJsonObject{{"Items", QJsonArray{
            QJsonObject{{"Ref", QJsonObject{{"ObjType", "dataview"}, {"InstanceID", "1"}}}, {"State", state(1)}},
            QJsonObject{{"Ref", QJsonObject{{"ObjType", "dataview"}, {"InstanceID", "2"}}}, {"State", state(2)}}}}}}};
        info.load(first, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(info.state().itemCount(), 2);

        // Loading again keeps only the second document's items; a broken item is dropped and reported.
        const QJsonObject second{{"Info", QJsonObject{{"Number", "12x"}}},
                                 {"State", QJsonObject{{"Items", QJsonArray{
            QJsonObject{{"Ref", QJsonObject{{"ObjType", "dataview"}, {"InstanceID", "5"}}}, {"State", state(5)}},
            QJsonObject{{"State", state(6)}},
            7}}}}};
        // Loading does not stop at the first problem: the error is reported, yet the valid item
        // for id 5 is kept. Of the three array elements, the one without a reference and the bare
        // number 7 are dropped.
        info.load(second, err);
        QVERIFY(!err.isSuccess());
        QCOMPARE(info.state().itemCount(), 1);
        QCOMPARE(info.state().itemState(ref(5)), state(5));
        QCOMPARE(info.state().itemState(ref(1)), QJsonObject());
        // "12x" is not a number as a whole, so the result is 0 and not the leading 12.
        QCOMPARE(info.number(), qint64(0));
        // A document without a version reads as 0, while a newly made session starts at 1.
        QCOMPARE(info.storageVersion(), 0);
        QVERIFY(!info.isStorageEnabled());
        QVERIFY(!info.isCompleted());
        QVERIFY(info.config().isEmpty());

        // The same reference replaces its state and a new one adds an item, so the count goes from
        // 1 to 2.
        info.state().setItemState(ref(5), state(9));
        info.state().setItemState(ref(8), state(8));
        QCOMPARE(info.state().itemCount(), 2);
        QCOMPARE(info.state().itemState(ref(5)), state(9));

        // The copy takes fields and intervals, not the state.
        const HLExecSessionInfo copy(info);
        QCOMPARE(copy.storageVersion(), 0);
        QCOMPARE(const_cast<HLExecSessionInfo &>(copy).state().itemCount(), 0);
    }

    void settersMarkModified()
    {
        HLExecSessionInfo info;
        QSignalSpy modified(&info, &HLStoredObject::modified);
        QSignalSpy named(&info, &HLExecSessionInfo::nameChanged);
        info.setName("A");
        info.setName("A");
        info.setCompleted(false);
        info.setDescription("d");
        // Setting "A" again and setting completed to its current false change nothing and stay
        // silent. The name and the description remain: one nameChanged, two modified.
        QCOMPARE(named.count(), 1);
        QCOMPARE(modified.count(), 2);
    }

    void wholeSecond_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("opens");
        // A moment exactly on a second still moves on to the following one, so the result is
        // strictly later than the input.
        QTest::newRow("on the second") << "10:00:00.000" << "10:00:01.000";
        QTest::newRow("just before the next") << "10:00:00.999" << "10:00:01.000";
        QTest::newRow("over the minute") << "10:00:59.500" << "10:01:00.000";
    }
    void wholeSecond()
    {
        QFETCH(QString, now);
        QFETCH(QString, opens);
        QCOMPARE(HLExecSessionInfo::nextWholeSecond(at(now.toLatin1().constData())), at(opens.toLatin1().constData()));
    }

    void startAndFinish()
    {
        HLExecSessionInfo info;
        info.start();
        const HLTimeInterval *open = info.timeResolver().lastInterval();
        QVERIFY(open && !open->isClosed());
        QCOMPARE(open->start().time().msec(), 0);
        // An interval exists but is open, and open ones do not count as finished.
        QVERIFY(info.noFinishedIntervals());
        // finish() takes the elapsed time since the start, not a clock time: the end is the start
        // plus 2500 ms.
        info.finish(HLRelTime::fromMs(2500));
        QCOMPARE(info.timeResolver().lastInterval()->end(), open->start().addMSecs(2500));
        QVERIFY(!info.noFinishedIntervals());
    }

    // Once started, session time maps from the start moment, also after finish.
    void sessionResolver()
    {
        HLExecSessionTimeResolver r;
        // Before a start there is no origin to measure from, so even a moment 100 s ahead maps to
        // zero.
        QCOMPARE(r.execTimeOf(QDateTime::currentDateTime().addSecs(100)), HLRelTime());
        QSignalSpy newInterval(&r, &HLTimeResolver::startNewInterval);
        QSignalSpy changed(&r, &HLTimeResolver::startTimeChanged);
        r.setStartTime(at("10:00:00.000"));
        QCOMPARE(newInterval.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(r.execTimeOf(at("10:00:02.000")), HLRelTime::fromMs(2000));
        QCOMPARE(r.dateTimeOf(HLRelTime::fromMs(1500)), at("10:00:01.500"));
        r.finish(HLRelTime::fromMs(5000));
        QVERIFY(!r.isStarted());
        QCOMPARE(r.totalLength(), HLRelTime::fromMs(5000));
        QCOMPARE(r.interval().end(), at("10:00:05.000"));
        // The mapping is not cut off at the 5 s length: 10:01:40 is 100 s after the start and is
        // returned as such.
        QCOMPARE(r.execTimeOf(at("10:01:40.000")), HLRelTime::fromMs(100000));
        // A lone interval has no boundary to another one, even though the queried range runs past
        // its end.
        QVERIFY(r.intervalBoundaries(HLRelTime(), HLRelTime::fromMs(100000)).isEmpty());
    }
};

AXW_TEST_CLASS(TestSessionInfo)
#include "tst_sessioninfo.moc"
