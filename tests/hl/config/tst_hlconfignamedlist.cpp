/*
 * Drives the named configuration lists through small test subclasses whose objects carry one
 * integer, so that a loaded, refused or restored object can be told apart by its value. Each test
 * builds its own HLConfig, which owns the id register, and then a list on top of it; objects enter
 * through load() with JSON or by direct insertion. The tests then read back ids, names, positions,
 * signals and error codes. The config is declared before the list so that it outlives it, as
 * locals are destroyed in reverse order.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {
class TestType : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    TestType(HLConfigObjectsIDTracker *reg, HLObjectInstanceId id = HLObjectInstanceId())
        : HLConfigInstanceIDNamedObject(reg, QStringLiteral("transducer_type"), QString(), nullptr, id)
    {}
    void loadNamedConfig(const QJsonObject &json, AcqError &) override
    {
        value = json.value(QStringLiteral("Value")).toInt();
    }
    void saveNamedConfig(QJsonObject &json) override { json.insert(QStringLiteral("Value"), value); }
    int value = 0;
};

class TestTypes : public HLConfigInstanceIDNamedObjectList
{
    Q_OBJECT
public:
    explicit TestTypes(HLConfig *root)
        : HLConfigInstanceIDNamedObjectList(root)
    {}
    // Returns the object even when load() has put an error into err, so the caller has to look at
    // err and not at the pointer.
    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override
    {
        auto *t = new TestType(root()->idRegister());
        t->load(json, err);
        return t;
    }
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *) const override
    {
        return QStringLiteral("Transducer type");
    }
    // Lets a test provoke a refusal by value: an error set here makes the insertion fail. The cast
    // holds because createObject() and the tests put nothing but TestType objects into the list.
    void onObjectInsert(HLConfigInstanceIDNamedObject *obj, AcqError &err) override
    {
        if (static_cast<TestType *>(obj)->value == refusedValue)
            err.keepFirst(AcqError(-99, QStringLiteral("refused"), QStringLiteral("test")));
    }
    bool allowsEmptyName() const override { return emptyAllowed; }

    int refusedValue = -1;
    bool emptyAllowed = false;
};

// The same objects in a list that keeps the settings of removed ones under type and id, so a later
// insertion with the same id gets them back.
class TestCachedTypes : public HLConfigInstanceIDNamedCachedObjectList
{
    Q_OBJECT
public:
    explicit TestCachedTypes(HLConfig *root)
        : HLConfigInstanceIDNamedCachedObjectList(root)
    {}
    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override
    {
        auto *t = new TestType(root()->idRegister());
        t->load(json, err);
        return t;
    }
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *) const override { return QStringLiteral("Event"); }
    // Numbering starts at 1, which stands for the bare base, so an empty list names its object
    // Event and not Event 1.
    int nextDefaultIndex() const override { return 1; }
};

// Builds an object and gives it name and value before the insertion, so the list sees them when it
// checks the object. A position of -1 appends. The result is null if the list refused the object.
TestType *add(HLConfigInstanceIDNamedObjectList &list, const QString &name = QString(), int value = 0,
              HLObjectInstanceId id = HLObjectInstanceId(), AcqError *errOut = nullptr, int pos = -1)
{
    auto *t = new TestType(list.root()->idRegister(), id);
    t->setCustomName(name);
    t->value = value;
    AcqError err;
    // A refused object is deleted inside insertObject(), so t may dangle after the call; the
    // QPointer turns null with it, which makes the return value usable as a test for refusal.
    QPointer<TestType> guard(t);
    list.insertObject(t, err, pos);
    if (errOut)
        *errOut = err;
    return guard.data();
}

QStringList names(const HLConfigInstanceIDNamedObjectList &list)
{
    return list.customNames();
}
} // namespace

class TestNamedObjectList : public QObject
{
    Q_OBJECT
private slots:
    // The next id follows the highest number known from either source: LastID is 7 and the loaded
    // ids are 2 and 9, so it is 10.
    void idsContinueAfterTheStoredOnes()
    {
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ObjectsIDRegister": {"Types": [{"Type": "transducer_type",
                                                                             "LastID": "7"}]}})"),
                 err);
        TestTypes list(&cfg);
        list.load(AxwTest::parseJson(R"({"Objects": [
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "2", "Scope": "global_cfg"}, "CustomName": "A"},
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "9", "Scope": "global_cfg"}, "CustomName": "B"}
        ]})"),
                  err);
        QVERIFY(err.isSuccess());
        QCOMPARE(list.count(), 2);
        TestType *t = add(list);
        QCOMPARE(t->instanceId().value(), qint64(10));
        QCOMPARE(t->instanceKey(), QStringLiteral("transducer_type10"));

        // Removing the highest id never gives it out again.
        list.removeObject(t);
        QCOMPARE(add(list)->instanceId().value(), qint64(11));
    }

    void defaultNames()
    {
        HLConfig cfg;
        TestTypes list(&cfg);
        add(list);
        TestType *second = add(list);
        add(list);
        QCOMPARE(names(list), QStringList({"Transducer type", "Transducer type 2", "Transducer type 3"}));
        // Removing the second object leaves a gap that isn't refilled. The expected numbers fit a
        // search that starts at the object count plus one: two are left, so 3 is tried, found
        // taken, and 4 is used.
        list.removeObject(second);
        add(list);
        QCOMPARE(names(list), QStringList({"Transducer type", "Transducer type 3", "Transducer type 4"}));
        // A name taken by another object is replaced by a generated one.
        add(list, QStringLiteral("Transducer type"));
        QCOMPARE(names(list).last(), QStringLiteral("Transducer type 5"));
        QCOMPARE(list.uniqueObjectName(QStringLiteral("T"), QStringLiteral("Pref")), QStringLiteral("T 5"));

        list.emptyAllowed = true;
        add(list, QString());
        QCOMPARE(names(list).last(), QString());

        // Lists counting from 1 try the bare base first.
        QCOMPARE(HLConfigInstanceIDNamedObjectList::makeUniqueName({"Event", "Event 2"}, "Event", QString(), 1, " ",
                                                                   QString()),
                 QStringLiteral("Event 3"));
        QCOMPARE(HLConfigInstanceIDNamedObjectList::makeUniqueName({}, "Event", "Start", 1, " ", QString()),
                 QStringLiteral("Start"));
        QCOMPARE(HLConfigInstanceIDNamedObjectList::makeUniqueName({}, "Event", QString(), 3, "-", "x"),
                 QStringLiteral("Event-3x"));
    }

    void rename()
    {
        HLConfig cfg;
        TestTypes list(&cfg);
        TestType *a = add(list, QStringLiteral("A"));
        add(list, QStringLiteral("B"));
        // Created after the insertions, so their signals aren't counted. It stays active through
        // the whole test: the total of 1 at the end also shows that the two failing renames
        // emitted nothing.
        QSignalSpy modified(a, &HLStoredObject::modified);

        AcqError same;
        list.renameObject(a, QStringLiteral("A"), same);
        QVERIFY(same.isSuccess());
        QCOMPARE(modified.count(), 0);

        AcqError taken;
        // Both failing renames leave the old name in place: -26 reports a name held by another
        // object, -25 an empty one while emptyAllowed is false.
        list.renameObject(a, QStringLiteral("B"), taken);
        QCOMPARE(taken.code(), -26);
        QCOMPARE(a->customName(), QStringLiteral("A"));

        AcqError empty;
        list.renameObject(a, QString(), empty);
        QCOMPARE(empty.code(), -25);
        QCOMPARE(a->customName(), QStringLiteral("A"));

        AcqError ok;
        QSignalSpy display(a, &HLConfigInstanceIDNamedObject::displayTextChanged);
        QSignalSpy listModified(&list, &HLStoredObject::modified);
        list.renameObject(a, QStringLiteral("C"), ok);
        QVERIFY(ok.isSuccess());
        QCOMPARE(a->displayName(), QStringLiteral("C"));
        // One rename is one modification, on the object and on the list.
        QCOMPARE(display.count(), 1);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(listModified.count(), 1);
        QVERIFY(list.isModified());
    }

    void insertPositions_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("expected");
        QTest::newRow("beyond the end") << 99 << 3;
        QTest::newRow("negative") << -1 << 3;
        QTest::newRow("front") << 0 << 0;
        QTest::newRow("middle") << 2 << 2;
    }
    void insertPositions()
    {
        QFETCH(int, pos);
        QFETCH(int, expected);
        HLConfig cfg;
        TestTypes list(&cfg);
        add(list);
        add(list);
        add(list);
        QList<int> appended;
        // Connected after the three setup insertions, so just the position of the tested one is
        // recorded; the signal must report the real index, 3 for a requested 99.
        connect(&list, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
                [&](HLConfigInstanceIDNamedObject &, int p) { appended << p; });
        TestType *t = add(list, QStringLiteral("new"), 0, HLObjectInstanceId(), nullptr, pos);
        QCOMPARE(list.indexOfObject(t), expected);
        QCOMPARE(appended, QList<int>({expected}));
    }

    // Of four elements two survive. Id 4 loads, id 5 is refused for its value 13, the second id 4
    // is dropped, and the element without a reference gets a new id. Loading goes on after a
    // refusal, and the error of that refusal is what the caller receives.
    void loadDropsRepeatedIdsAndSkipsFailures()
    {
        HLConfig cfg;
        TestTypes list(&cfg);
        list.refusedValue = 13;
        AcqError err;
        list.load(AxwTest::parseJson(R"({"Objects": [
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "4"}, "CustomName": "A", "Value": 1},
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "5"}, "CustomName": "bad", "Value": 13},
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "4"}, "CustomName": "A2", "Value": 2},
            {"CustomName": "A2", "Value": 3}
        ]})"),
                  err);
        QCOMPARE(err.code(), -99);
        QCOMPARE(list.count(), 2);
        // The element repeating id 4 is dropped: the first stays whole.
        auto *first = static_cast<TestType *>(list.objects().at(0));
        QCOMPARE(first->customName(), QStringLiteral("A"));
        QCOMPARE(first->value, 1);
        auto *fresh = static_cast<TestType *>(list.objects().at(1));
        QCOMPARE(fresh->customName(), QStringLiteral("A2"));
        // The next number is 6 and not 5: the refused object's id counts as used, though the
        // object isn't listed.
        QCOMPARE(fresh->instanceId().value(), qint64(6));

        QJsonObject out;
        list.save(out);
        QCOMPARE(out.value(QStringLiteral("Objects")).toArray().size(), 2);
        QCOMPARE(out.value(QStringLiteral("Objects")).toArray().at(0).toObject().value("InstanceRef").toObject(),
                 AxwTest::parseJson(R"({"ObjType": "transducer_type", "InstanceID": "4", "Scope": "global_cfg"})"));
    }

    void rejectedObjectReleasesItsId()
    {
        HLConfig cfg;
        TestTypes list(&cfg);
        list.refusedValue = 13;
        AcqError err;
        int appended = 0;
        connect(&list, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
                [&](HLConfigInstanceIDNamedObject &, int) { ++appended; });
        QCOMPARE(add(list, QStringLiteral("x"), 13, 5, &err), nullptr);
        QCOMPARE(err.code(), -99);
        QCOMPARE(appended, 0);
        QCOMPARE(list.count(), 0);

        // The re-insert an undo makes with the same id goes through.
        AcqError again;
        TestType *t = add(list, QStringLiteral("x"), 1, 5, &again);
        QVERIFY(again.isSuccess());
        QVERIFY(t && t->isRegistered());

        // A duplicate is rejected without taking the owner's id away.
        AcqError dup;
        QCOMPARE(add(list, QStringLiteral("y"), 1, 5, &dup), nullptr);
        QCOMPARE(dup.code(), -27);
        AcqError third;
        // The same attempt again shows that the first rejection didn't unregister id 5: had it
        // done so, this insertion would succeed.
        QCOMPARE(add(list, QStringLiteral("z"), 1, 5, &third), nullptr);
        QCOMPARE(third.code(), -27);

        // An error held on entry rejects without registering.
        AcqError held(-1, QStringLiteral("earlier"), QStringLiteral("test"));
        auto *late = new TestType(cfg.idRegister(), 8);
        list.insertObject(late, held);
        QCOMPARE(list.count(), 1);
        QVERIFY(!cfg.idRegister()->tracker().isRegistered(
            HLObjectInstanceRef(QStringLiteral("transducer_type"), QString(), false, 8)));
    }

    void removeDeletesLater()
    {
        HLConfig cfg;
        TestTypes list(&cfg);
        TestType *t = add(list);
        QPointer<TestType> guard(t);
        bool usable = false;
        connect(&list, &HLConfigInstanceIDNamedObjectList::objInstanceRemoved, this,
                [&](HLConfigInstanceIDNamedObject &inst) { usable = inst.customName() == "Transducer type"; });
        list.removeObject(t);
        QVERIFY(usable);
        QVERIFY(guard);
        QVERIFY(!t->isRegistered());
        // The object is unregistered at once but deleted later. This macro runs the event loop,
        // which carries out the deletion; it ends as soon as guard is null, and 60000 ms is just
        // the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 60000);
        list.removeObject(t); // no longer in the list: ignored
    }

    // A list destroyed whole, as with its document, deletes its objects last first, each out of the list before it
    // goes: an object on its way never finds a deleted one still listed.
    void destroyedWholeLastFirst()
    {
        HLConfig cfg;
        AcqError err;
        auto *list = new TestTypes(&cfg);
        list->load(AxwTest::parseJson(R"({"Objects": [
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "2", "Scope": "global_cfg"}, "CustomName": "A"},
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "5", "Scope": "global_cfg"}, "CustomName": "B"},
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "3", "Scope": "global_cfg"}, "CustomName": "C"}
        ]})"),
                   err);
        QVERIFY(err.isSuccess());
        QStringList seen;
        for (HLConfigInstanceIDNamedObject *obj : list->objects()) {
            // Copied beforehand because destroyed() is emitted from the QObject destructor, when
            // the derived part that holds the name is gone already.
            const QString name = obj->customName();
            connect(obj, &QObject::destroyed, this, [&seen, list, name] {
                QStringList listed;
                for (const HLConfigInstanceIDNamedObject *o : list->objects())
                    listed << o->customName();
                seen << name + QLatin1Char(':') + listed.join(QLatin1Char(','));
            });
        }
        delete list;
        // C goes first with A and B still listed, A last with nothing listed. As the ids are 2, 5
        // and 3, the order follows the position and not the number.
        QCOMPARE(seen, QStringList({"C:A,B", "B:A", "A:"}));
    }

    void cachedListRestoresRemovedSettings()
    {
        HLConfig cfg;
        TestCachedTypes list(&cfg);
        TestType *a = add(list, QStringLiteral("Custom"), 42);
        const HLObjectInstanceId id = a->instanceId();
        list.removeObject(a);
        QVERIFY(list.isCached(QStringLiteral("transducer_type") + id.text()));

        // The empty name and the 0 passed here give way to the cached settings, and restoring them
        // takes the entry out of the cache.
        TestType *back = add(list, QString(), 0, id);
        QCOMPARE(back->value, 42);
        QCOMPARE(back->customName(), QStringLiteral("Custom"));
        QVERIFY(!list.isCached(QStringLiteral("transducer_type") + id.text()));

        // Clearing leaves nothing cached and frees the id, so an object inserted with that id
        // keeps its own value 0 and gets the default name.
        list.clear();
        TestType *afterClear = add(list, QString(), 0, id);
        QCOMPARE(afterClear->value, 0);
        QCOMPARE(afterClear->customName(), QStringLiteral("Event"));
    }
};
AXW_TEST_CLASS(TestNamedObjectList)

#include "tst_hlconfignamedlist.moc"
