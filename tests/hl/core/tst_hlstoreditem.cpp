/*
 * Drives HLStoredItem and HLStoredObject through files, JSON objects and parent/child storage,
 * using a small subclass that records what reached it. The file tests save or load an item, then
 * check the error, the fields, the modified flag and the bytes on disk; after a failed file
 * operation the earlier file and item state must still be there. The load tests cover the flags
 * and signals around protLoad, and how a child is read from and merged into its parent's object.
 * An error object is handed in and may already hold an error, so tests reset it where an old one
 * would hide the result.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfiles.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlstoreditem.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>


namespace {
// Records what protLoad saw; can report an error or try to mark itself modified while loading.
template <typename Base> class Fixture : public Base
{
public:
    using Base::Base;
    // Returned by typeName; left empty, the item is stored without the outer member that names its
    // type.
    QString type;
    int num = 0;
    QString text;
    QStringList keysSeen;
    bool loadingSeen = false;
    int loads = 0;
    int notified = 0;
    bool modifyWhileLoading = false;
    AcqError loadError;

    QString typeName() const override { return type; }

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override
    {
        ++loads;
        // Sampled here because the loading flag is cleared again before load returns, too late for
        // a test to see.
        loadingSeen = this->isLoading();
        keysSeen = obj.keys();
        num = obj.value(QStringLiteral("Num")).toInt();
        text = obj.value(QStringLiteral("Text")).toString();
        // Runs inside the load, where setModified must neither set the flag nor notify; loadFlags
        // checks both.
        if (modifyWhileLoading)
            this->setModified();
        // Reported after the fields are set, so a failing load still leaves its values behind;
        // keepFirst leaves an earlier error in place.
        err.keepFirst(loadError);
    }
    void protSave(QJsonObject &obj) override
    {
        obj.insert(QStringLiteral("Num"), num);
        obj.insert(QStringLiteral("Text"), text);
    }
    void notifyModified() override
    {
        ++notified;
        // Passing the call on keeps whatever the base does on a change, so the counter does not
        // alter the behaviour under test.
        Base::notifyModified();
    }
};

using Item = Fixture<HLStoredItem>;
using Object = Fixture<HLStoredObject>;

// Returns the path of a directory that does not exist yet: leftovers are removed but nothing is
// created. Callers either make it themselves or rely on saveFile to create the missing parents.
QString freshDir(const char *name)
{
    const QString dir = AxwTest::tempDir() + QLatin1Char('/') + QLatin1String(name);
    QDir(dir).removeRecursively();
    return dir;
}
} // namespace

class TestHLStoredItemFile : public QObject
{
    Q_OBJECT
private slots:
    void typedFileRoundTrip()
    {
        const QString path = freshDir("typed") + QStringLiteral("/a/b/session.json");
        Item item;
        item.type = QStringLiteral("HLSessionInfo");
        item.num = 5;
        item.text = QStringLiteral("x\"y");
        item.setModified();

        AcqError err;
        item.saveFile(path, err);
        QVERIFY(err.isSuccess());
        QVERIFY(!item.isModified());
        QCOMPARE(AxwTest::readFile(path), QByteArray("{\"HLSessionInfo\":{\"Num\":5,\"Text\":\"x\\\"y\"}}"));
        // A file written under another name and left behind would show up here.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"session.json"});

        Item back;
        back.type = item.type;
        // Set so that the load has a flag to clear.
        back.setModified();
        back.loadFile(path, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(back.num, 5);
        QCOMPARE(back.text, QStringLiteral("x\"y"));
        QVERIFY(!back.isModified());

        // Without a type name the outer object itself is the item's body.
        Item untyped;
        untyped.loadFile(path, err);
        QVERIFY(err.isSuccess());
        // One load with HLSessionInfo as a plain key: the Num inside it is not looked up, because
        // protLoad got the outer object.
        QCOMPARE(untyped.loads, 1);
        QCOMPARE(untyped.keysSeen, QStringList{"HLSessionInfo"});
    }

    void untypedFileIsTheBody()
    {
        const QString path = freshDir("untyped") + QStringLiteral("/plain.json");
        Item item;
        item.num = -1;
        AcqError err;
        item.saveFile(path, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(AxwTest::readFile(path), QByteArray(R"({"Num":-1,"Text":""})"));
    }

    void badDocument_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("content");
        const QString typed = QStringLiteral("HLSessionInfo");
        // The documents fail before protLoad: they do not parse, their top level is not an object,
        // or the member named by the type is missing or not an object.
        QTest::newRow("array") << typed << QByteArray("[{\"HLSessionInfo\":{}}]");
        QTest::newRow("empty") << typed << QByteArray();
        QTest::newRow("malformed") << typed << QByteArray("{\"HLSessionInfo\":{\"Num\":1");
        QTest::newRow("type member missing") << typed << QByteArray(R"({"Other":{"Num":1}})");
        QTest::newRow("type member not an object") << typed << QByteArray(R"({"HLSessionInfo":[1]})");
        QTest::newRow("type member null") << typed << QByteArray(R"({"HLSessionInfo":null})");
        QTest::newRow("untyped array") << QString() << QByteArray("[]");
        QTest::newRow("untyped scalar") << QString() << QByteArray("12");
    }
    void badDocument()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, content);
        const QString path = freshDir("bad") + QStringLiteral("/doc.json");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(AxwTest::writeFile(path, content));

        Item item;
        item.type = type;
        item.num = 3;
        item.text = QStringLiteral("keep");
        // Number, text and flag are set to values a load would change, so the checks below prove
        // the rejected document touched none of them.
        item.setModified();
        AcqError err;
        item.loadFile(path, err);
        QCOMPARE(err.code(), -12);
        QCOMPARE(err.domain(), QStringLiteral("HL"));
        QCOMPARE(err.text(), QStringLiteral("Invalid configuration format"));
        QCOMPARE(item.loads, 0);
        QCOMPARE(item.num, 3);
        QCOMPARE(item.text, QStringLiteral("keep"));
        QVERIFY(item.isModified());
    }

    void unopenable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << freshDir("none") + QStringLiteral("/missing.json");
        QTest::newRow("directory") << AxwTest::tempDir();
    }
    void unopenable()
    {
        QFETCH(QString, path);
        Item item;
        item.type = QStringLiteral("HLSessionInfo");
        item.num = 3;
        // Starts with an error already in place: failing to open replaces it with -200, whereas
        // saveFile keeps an earlier one.
        AcqError err(-1, QStringLiteral("earlier"), QStringLiteral("acq"));
        item.loadFile(path, err);
        QCOMPARE(err.code(), -200);
        QCOMPARE(err.domain(), QStringLiteral("HL"));
        QCOMPARE(err.text(), QStringLiteral("Cannot open file: ") + path);
        QCOMPARE(item.loads, 0);
        QCOMPARE(item.num, 3);
    }

    // An error handed in stops a typed document from loading; an untyped one loads regardless.
    void errorHandedIn()
    {
        const AcqError earlier(-5, QStringLiteral("earlier"), QStringLiteral("acq"));
        Item typed;
        typed.type = QStringLiteral("T");
        AcqError err = earlier;
        typed.loadDocument(R"({"T":{"Num":1}})", err);
        QCOMPARE(typed.loads, 0);
        QCOMPARE(err.code(), -5);

        Item untyped;
        err = earlier;
        untyped.loadDocument(R"({"Num":1})", err);
        QCOMPARE(untyped.num, 1);
        QCOMPARE(err.code(), -5);
    }

    void saveCannotCreate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kept"); // a file that must survive the failed save
        const QString d1 = freshDir("target-is-dir");
        // The kept file lies inside a directory named item.json, so the target name is taken by a
        // directory that is not empty.
        QTest::newRow("target is a directory")
            << d1 + QStringLiteral("/item.json") << d1 + QStringLiteral("/item.json/in");
        const QString d2 = freshDir("parent-is-file");
        QTest::newRow("parent is a file")
            << d2 + QStringLiteral("/item.json/sub/x.json") << d2 + QStringLiteral("/item.json");
    }
    void saveCannotCreate()
    {
        QFETCH(QString, path);
        QFETCH(QString, kept);
        QVERIFY(QDir().mkpath(QFileInfo(kept).absolutePath()));
        QVERIFY(AxwTest::writeFile(kept, "old"));

        Item item;
        item.type = QStringLiteral("HLSessionInfo");
        item.setModified();
        AcqError err;
        item.saveFile(path, err);
        QCOMPARE(err.code(), -201);
        QCOMPARE(err.domain(), QStringLiteral("HL"));
        QCOMPARE(err.text(), QStringLiteral("Cannot create file: ") + path);
        QVERIFY(item.isModified());
        QCOMPARE(AxwTest::readFile(kept), QByteArray("old"));
    }

    // An error handed in stays the error (first error wins) whether the save fails or not; it does not stop
    // the write, and a write that goes through clears the modified flag.
    void saveKeepsAnErrorHandedIn()
    {
        const AcqError earlier(-5, QStringLiteral("earlier"), QStringLiteral("acq"));
        const QString dir = freshDir("handed-in");
        // A directory under the target name makes the first save fail, even for root, whom
        // permission bits would not stop.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/item.json")));
        Item item;
        item.num = 7;
        item.setModified();

        AcqError err = earlier;
        item.saveFile(dir + QStringLiteral("/item.json"), err);
        QCOMPARE(err.code(), -5);
        QCOMPARE(err.text(), QStringLiteral("earlier"));
        QVERIFY(item.isModified());

        // err still holds -5 here and the write happens anyway; its outcome shows in the flag and
        // the file, not in err.
        item.saveFile(dir + QStringLiteral("/other.json"), err);
        QCOMPARE(err.code(), -5);
        QCOMPARE(err.domain(), QStringLiteral("acq"));
        QVERIFY(!item.isModified());
        QCOMPARE(AxwTest::readFile(dir + QStringLiteral("/other.json")), QByteArray(R"({"Num":7,"Text":""})"));
    }

    // A write cut short (here by the file size limit, which binds root too) keeps the previous file whole,
    // also when the whole document is smaller than a write buffer.
    void saveShortWrite_data()
    {
        QTest::addColumn<int>("textSize");
        QTest::addColumn<int>("limit");
        QTest::newRow("large") << 200000 << 4096;
        // The document is 19 bytes without text, so 20 more make 39 and pass the limit of 24,
        // while the file saved first is below it.
        QTest::newRow("small") << 20 << 24;
    }
    void saveShortWrite()
    {
        QFETCH(int, textSize);
        QFETCH(int, limit);
        const QString dir = freshDir(textSize > 1000 ? "short" : "short-small");
        const QString path = dir + QStringLiteral("/item.json");
        Item item;
        item.num = 1;
        AcqError err;
        item.saveFile(path, err);
        QVERIFY(err.isSuccess());
        const QByteArray before = AxwTest::readFile(path);

        item.text = QString(textSize, QLatin1Char('z'));
        item.setModified();
        {
            // The braces end the limit's lifetime: the second save further down has to run without
            // it.
            AxwTest::FileSizeLimit small{rlim_t(limit)};
            QVERIFY(small.isSet());
            item.saveFile(path, err);
        }

        QCOMPARE(err.code(), -202);
        QCOMPARE(err.domain(), QStringLiteral("HL"));
        QCOMPARE(err.text(), QStringLiteral("Cannot write to file: ") + path);
        QVERIFY(item.isModified());
        QCOMPARE(AxwTest::readFile(path), before);
        // Hidden is included so that a temporary file with a leading dot would be found as well.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"item.json"});

        // Once the write can go through, the same item saves.
        err = AcqError();
        // The reset above matters: a -202 handed in would stay and hide this save's result.
        item.saveFile(path, err);
        QVERIFY(err.isSuccess());
        QVERIFY(!item.isModified());
        // sizeof counts the terminating zero, hence the - 1: 19 bytes plus the text, so 39 for the
        // small row.
        QCOMPARE(AxwTest::readFile(path).size(), textSize + int(sizeof(R"({"Num":1,"Text":""})")) - 1);
    }
};

AXW_TEST_CLASS(TestHLStoredItemFile)

class TestHLStoredItemLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadFlags()
    {
        Item item;
        item.setModified();
        item.setModified();
        // The second call notifies although the item was already modified.
        QCOMPARE(item.notified, 2);

        item.modifyWhileLoading = true;
        AcqError err;
        item.load(QJsonObject{{"Num", 4}}, err);
        QVERIFY(err.isSuccess());
        QVERIFY(item.loadingSeen);
        QVERIFY(!item.isLoading());
        QVERIFY(!item.isModified());
        // Still 2: the setModified made from within protLoad did not notify.
        QCOMPARE(item.notified, 2);
        QCOMPARE(item.num, 4);

        // A failing load keeps what it set and still clears the flags.
        item.setModified();
        item.loadError = AcqError(-9, QStringLiteral("bad"), QStringLiteral("x"));
        // err was a success until now, so the -9 gets through; num is already 6 when the error is
        // reported.
        item.load(QJsonObject{{"Num", 6}}, err);
        QCOMPARE(err.code(), -9);
        QCOMPARE(item.num, 6);
        QVERIFY(!item.isLoading());
        QVERIFY(!item.isModified());

        QJsonObject out;
        item.setModified();
        item.save(out);
        QVERIFY(!item.isModified());
        QCOMPARE(out.value("Num").toInt(), 6);
    }

    void storedObjectSignals()
    {
        Object obj;
        QSignalSpy spy(&obj, &HLStoredObject::modified);
        obj.modifyWhileLoading = true;
        AcqError err;
        obj.load(QJsonObject{{"Num", 1}}, err);
        // Loading emits the signal once, although the item ends up unmodified; the setModified
        // inside protLoad adds no second one.
        QCOMPARE(spy.count(), 1);
        QVERIFY(!obj.isModified());

        obj.loadError = AcqError(-9, QStringLiteral("bad"), QStringLiteral("x"));
        // There is no Child key and protLoad reports an error, yet the signal is emitted all the
        // same.
        HLStoredItem::loadChild(QJsonObject(), obj, QStringLiteral("Child"), err);
        QCOMPARE(spy.count(), 2);

        obj.setObjectModified();
        QCOMPARE(spy.count(), 3);
        QVERIFY(obj.isModified());
        obj.setModified();
        QCOMPARE(spy.count(), 4);

        // A container connected to its child's signal becomes modified with it.
        Object parent;
        QObject::connect(&obj, &HLStoredObject::modified, &parent, &HLStoredObject::setObjectModified);
        // obj is already modified at this point; the signal still reaches parent because
        // setModified emits whether or not the flag was set.
        obj.setModified();
        QVERIFY(parent.isModified());
        QCOMPARE(parent.notified, 1);
    }

    void children_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("num");
        QTest::addColumn<QStringList>("keys");
        // This row and the next are loaded as an empty object, so the child ends with 0 and no
        // keys, not with its earlier 99.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0 << QStringList();
        QTest::newRow("not an object") << QJsonValue(5) << 0 << QStringList();
        QTest::newRow("object") << QJsonValue(QJsonObject{{"Num", 8}, {"Extra", true}}) << 8
                                << QStringList{"Extra", "Num"};
    }
    void children()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(int, num);
        QFETCH(QStringList, keys);
        QJsonObject parent{{"Other", 1}};
        if (!stored.isUndefined())
            parent.insert("Child", stored);

        Item child;
        child.num = 99;
        child.setModified();
        AcqError err;
        HLStoredItem::loadChild(parent, child, QStringLiteral("Child"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(child.loads, 1);
        QCOMPARE(child.num, num);
        QCOMPARE(child.keysSeen, keys);
        QVERIFY(child.loadingSeen);
        QVERIFY(!child.isModified());

        // Saving merges into what stands under the key.
        child.num = 2;
        child.setModified();
        HLStoredItem::saveChild(parent, child, QStringLiteral("Child"));
        QVERIFY(!child.isModified());
        QJsonObject expected{{"Num", 2}, {"Text", ""}};
        // Extra is unknown to the child, yet survives the save when an object stood there; the
        // value 5 or a missing key gives way to a fresh object.
        if (stored.isObject())
            expected.insert("Extra", true);
        QCOMPARE(parent.value("Child").toObject(), expected);
        QCOMPARE(parent.value("Other").toInt(), 1);
    }
};

AXW_TEST_CLASS(TestHLStoredItemLoad)
#include "tst_hlstoreditem.moc"
