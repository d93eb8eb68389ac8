/*
 * Checks how object instances are numbered: the id and reference types stored in JSON, the tracker
 * that hands out and registers ids per object type, and the instance that ties a reference to a
 * tracker. Id 0 stands for no id. For a type the tracker keeps two separate things, the ids now
 * registered and the last id, which does not drop when an id is released or a smaller one is
 * loaded. An instance without an id takes the next one in registerInstance, while one loaded with
 * an id registers that. Failures come back as -27 for a duplicate and -28 for id 0.
 */
#include "hl/core/hlobjectinstance.h"
#include "hl/core/hlobjectinstanceidtracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

class TestInstanceRef : public QObject
{
    Q_OBJECT
private slots:
    void idFromJson_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("id");
        QTest::newRow("decimal string") << QJsonValue(QStringLiteral("42")) << qint64(42);
        QTest::newRow("largest id") << QJsonValue(QStringLiteral("9223372036854775807"))
                                    << std::numeric_limits<qint64>::max();
        // One past the 64-bit maximum is refused and gives 0, not a wrapped or clamped number.
        QTest::newRow("beyond 64 bits") << QJsonValue(QStringLiteral("9223372036854775808")) << qint64(0);
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("12a")) << qint64(0);
        // Ids are read only from strings; a double would not carry all 64 bits.
        QTest::newRow("json number") << QJsonValue(12) << qint64(0);
        QTest::newRow("null") << QJsonValue() << qint64(0);
        // Read as it stands; it is toJson that drops ids below 1, as the next test shows.
        QTest::newRow("negative") << QJsonValue(QStringLiteral("-3")) << qint64(-3);
    }
    void idFromJson()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, id);
        QJsonObject obj;
        obj.insert(QStringLiteral("Id"), value);
        QCOMPARE(HLObjectInstanceId::fromJson(obj, QStringLiteral("Id")).value(), id);
    }

    void idToJsonWritesOnlyPositive()
    {
        QJsonObject obj;
        HLObjectInstanceId(0).toJson(obj, QStringLiteral("A"));
        HLObjectInstanceId(-4).toJson(obj, QStringLiteral("B"));
        HLObjectInstanceId(7).toJson(obj, QStringLiteral("C"));
        // 0 and -4 leave no key at all, so neither can be told from an id that was not set.
        QCOMPARE(obj, AxwTest::parseJson(R"({"C":"7"})"));
        // Counting past the maximum gives 0, the no-id value, in place of an overflow, which is
        // undefined for signed integers.
        QCOMPARE(HLObjectInstanceId(std::numeric_limits<qint64>::max()).next().value(), qint64(0));
    }

    void saveWritesOnlyWhatIsSet()
    {
        HLObjectInstanceRef noId(QStringLiteral("transducer"), QString());
        QJsonObject a;
        noId.save(a);
        QCOMPARE(a, AxwTest::parseJson(R"({"ObjType":"transducer"})"));

        HLObjectInstanceRef full(QStringLiteral("transducer"), QStringLiteral("global_cfg"), false, 3);
        QJsonObject b;
        full.save(b);
        QCOMPARE(b, AxwTest::parseJson(R"({"ObjType":"transducer","InstanceID":"3","Scope":"global_cfg"})"));
    }

    void loadTypeFixedReadsOnlyId()
    {
        // With the third argument true, type and scope are fixed by the constructor; stored ones
        // that differ are ignored without an error.
        HLObjectInstanceRef fixed(QStringLiteral("transducer"), QStringLiteral("global_cfg"), true, 1);
        AcqError err;
        fixed.load(AxwTest::parseJson(R"({"ObjType":"device","Scope":"dataview_cfg","InstanceID":"4"})"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(fixed.objType(), QStringLiteral("transducer"));
        QCOMPARE(fixed.scope(), QStringLiteral("global_cfg"));
        QCOMPARE(fixed.id().value(), qint64(4));

        HLObjectInstanceRef free(QStringLiteral("transducer"), QStringLiteral("global_cfg"));
        free.load(AxwTest::parseJson(R"({"ObjType":"","InstanceID":"5"})"), err);
        QCOMPARE(free.objType(), QStringLiteral("transducer"));
        free.load(AxwTest::parseJson(R"({"ObjType":"device","Scope":"dataview_cfg"})"), err);
        QCOMPARE(free.objType(), QStringLiteral("device"));
        QCOMPARE(free.scope(), QStringLiteral("dataview_cfg"));
        // The id does not fall back to its old value as the type does: the 5 from the previous
        // load becomes 0 when InstanceID is absent.
        QCOMPARE(free.id().value(), qint64(0));
    }

    void equality_data()
    {
        QTest::addColumn<QString>("scopeA");
        QTest::addColumn<QString>("scopeB");
        QTest::addColumn<qint64>("idB");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same scope") << "global_cfg"
                                    << "global_cfg" << qint64(5) << true;
        // An empty scope works as a wildcard, which lets refs built without a scope match scoped
        // ones. Only scopeB is empty in the table, so the test compares in both orders.
        QTest::newRow("empty scope matches") << "global_cfg"
                                             << "" << qint64(5) << true;
        QTest::newRow("other scope") << "global_cfg"
                                     << "dataview_cfg" << qint64(5) << false;
        QTest::newRow("other id") << "global_cfg"
                                  << "global_cfg" << qint64(6) << false;
    }
    void equality()
    {
        QFETCH(QString, scopeA);
        QFETCH(QString, scopeB);
        QFETCH(qint64, idB);
        QFETCH(bool, equal);
        const HLObjectInstanceRef a(QStringLiteral("transducer"), scopeA, false, 5);
        const HLObjectInstanceRef b(QStringLiteral("transducer"), scopeB, false, idB);
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        QVERIFY(!(a == HLObjectInstanceRef(QStringLiteral("device"), scopeA, false, 5)));
    }
};
AXW_TEST_CLASS(TestInstanceRef)

class TestInstanceIdTracker : public QObject
{
    Q_OBJECT
private slots:
    void nextAndRegister()
    {
        HLObjectInstanceIDTracker t(QStringLiteral("global_cfg"));
        const QString type = QStringLiteral("transducer");
        QCOMPARE(t.nextId(type).value(), qint64(1));
        QCOMPARE(t.nextId(type).value(), qint64(2));

        AcqError err;
        // Ids given out are not registered, so registering one succeeds.
        t.registerId(HLObjectInstanceRef(type, QString(), false, 1), err);
        QVERIFY(err.isSuccess());
        t.registerId(HLObjectInstanceRef(type, QString(), false, 7), err);
        QVERIFY(err.isSuccess());
        // Registering 7 raised the last id from 2 to 7, so nextId skips 3 to 6.
        QCOMPARE(t.nextId(type).value(), qint64(8));

        t.registerId(HLObjectInstanceRef(type, QString(), false, 7), err);
        QCOMPARE(err.code(), -27);
        // A new object, because err still holds -27 from the duplicate.
        AcqError err2;
        t.registerId(HLObjectInstanceRef(type, QString(), false, 0), err2);
        QCOMPARE(err2.code(), -28);
        // 2 was only handed out, as was 8, so neither is listed.
        QCOMPARE(t.registeredIds(type), QList<qint64>({1, 7}));

        // Unregistering keeps the last id; the id can be registered again.
        t.unregisterId(HLObjectInstanceRef(type, QString(), false, 7));
        QCOMPARE(t.lastId(type).value(), qint64(8));
        AcqError err3;
        t.registerId(HLObjectInstanceRef(type, QString(), false, 7), err3);
        QVERIFY(err3.isSuccess());
        t.unregisterId(HLObjectInstanceRef(QStringLiteral("unknown"), QString(), false, 7));
        QCOMPARE(t.registeredIds(type).size(), 2);
    }

    void loadAndSave()
    {
        HLObjectInstanceIDTracker t(QStringLiteral("global_cfg"));
        AcqError err;
        t.nextId(QStringLiteral("event"));
        t.nextId(QStringLiteral("event"));
        t.nextId(QStringLiteral("event"));
        // Three calls have brought event to 3, so its stored 2 is ignored while transducer takes
        // its 7. The entries without a usable last id or without a type leave no trace, as the
        // saved list shows.
        t.load(AxwTest::parseJson(R"({"Types":[{"Type":"transducer","LastID":"7"},{"Type":"event","LastID":"2"},
                                  {"Type":"nolast"},{"Type":"zero","LastID":"0"},{"LastID":"4"}]})"),
               err);
        QVERIFY(err.isSuccess());
        QCOMPARE(t.lastId(QStringLiteral("transducer")).value(), qint64(7));
        // A stored last id never lowers a larger one.
        QCOMPARE(t.lastId(QStringLiteral("event")).value(), qint64(3));

        QJsonObject saved;
        t.save(saved);
        // The array comparison is order-sensitive: event must come before transducer, though the
        // document loaded above lists them the other way round.
        QCOMPARE(saved,
                 AxwTest::parseJson(R"({"Types":[{"Type":"event","LastID":"3"},{"Type":"transducer","LastID":"7"}]})"));

        t.nextId(QStringLiteral("fresh"));
        t.clear();
        QCOMPARE(t.lastId(QStringLiteral("transducer")).value(), qint64(0));
        QJsonObject empty;
        t.save(empty);
        QCOMPARE(empty, AxwTest::parseJson(R"({"Types":[]})"));
    }

    void lastIdAtMaximumGivesNoId()
    {
        HLObjectInstanceIDTracker t(QStringLiteral("global_cfg"));
        AcqError err;
        t.load(AxwTest::parseJson(R"({"Types":[{"Type":"transducer","LastID":"9223372036854775807"}]})"), err);
        QCOMPARE(t.lastId(QStringLiteral("transducer")).value(), std::numeric_limits<qint64>::max());
        // No id is left: the result is 0 and the last id stays put, so a further call does not
        // start again at 1.
        QCOMPARE(t.nextId(QStringLiteral("transducer")).value(), qint64(0));
        QCOMPARE(t.lastId(QStringLiteral("transducer")).value(), std::numeric_limits<qint64>::max());

        HLObjectInstance inst(&t, HLObjectInstanceRef(QStringLiteral("transducer"), t.scope(), true));
        inst.registerInstance(err);
        // The instance asks for the next id, gets 0, and registering 0 is rejected with -28; it
        // stays unregistered and without an id.
        QCOMPARE(err.code(), -28);
        QVERIFY(!inst.isRegistered());
        QCOMPARE(inst.ref().id().value(), qint64(0));
    }
};
AXW_TEST_CLASS(TestInstanceIdTracker)

class TestObjectInstance : public QObject
{
    Q_OBJECT
private slots:
    void registerGivesOrKeepsId()
    {
        // Declared before the instances that point to it, so it is destroyed after them.
        HLObjectInstanceIDTracker t(QStringLiteral("global_cfg"));
        HLObjectInstance fresh(&t, HLObjectInstanceRef(QStringLiteral("transducer"), t.scope(), true));
        AcqError err;
        fresh.registerInstance(err);
        QVERIFY(err.isSuccess());
        QVERIFY(fresh.isRegistered());
        QCOMPARE(fresh.ref().id().value(), qint64(1));

        HLObjectInstance stored(&t, HLObjectInstanceRef(QStringLiteral("transducer"), t.scope(), true));
        stored.load(
            AxwTest::parseJson(R"({"InstanceRef":{"ObjType":"transducer","InstanceID":"5","Scope":"global_cfg"}})"),
            err);
        stored.registerInstance(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(stored.ref().id().value(), qint64(5));
        // Registering a loaded id moves the last id up too, here from 1 to 5; otherwise nextId
        // would in time reach 5 and give it out again.
        QCOMPARE(t.lastId(QStringLiteral("transducer")).value(), qint64(5));

        // A registered instance keeps its id through loads.
        stored.load(AxwTest::parseJson(R"({"InstanceRef":{"InstanceID":"9"}})"), err);
        QCOMPARE(stored.ref().id().value(), qint64(5));
    }

    void rejectedDuplicateDoesNotReleaseTheOwnersId()
    {
        HLObjectInstanceIDTracker t(QStringLiteral("global_cfg"));
        const HLObjectInstanceRef ref(QStringLiteral("transducer"), t.scope(), true, 4);
        HLObjectInstance owner(&t, ref);
        HLObjectInstance dup(&t, ref);
        AcqError err;
        owner.registerInstance(err);
        dup.registerInstance(err);
        QCOMPARE(err.code(), -27);
        QVERIFY(!dup.isRegistered());
        // Both instances carry an equal ref, so only dup's own unregistered state keeps this call
        // from freeing id 4.
        dup.unregisterInstance();
        QVERIFY(t.isRegistered(ref));
    }

    void olderDocumentsAndSaving()
    {
        HLObjectInstanceIDTracker t(QStringLiteral("global_cfg"));
        HLObjectInstance inst(&t, HLObjectInstanceRef(QStringLiteral("transducer"), t.scope(), true));
        AcqError err;
        // InstanceNameKey holds just the id as a string, at the top level; type and scope stay
        // those given to the constructor.
        inst.load(AxwTest::parseJson(R"({"InstanceNameKey":"12"})"), err);
        QCOMPARE(inst.ref().id().value(), qint64(12));
        QJsonObject saved;
        inst.save(saved);
        // The older key is not written back; the id moves into InstanceRef even though inst was
        // never registered.
        QCOMPARE(saved, AxwTest::parseJson(
                            R"({"InstanceRef":{"ObjType":"transducer","InstanceID":"12","Scope":"global_cfg"}})"));

        HLObjectInstance none(&t, HLObjectInstanceRef(QStringLiteral("transducer"), t.scope(), true));
        none.load(QJsonObject(), err);
        QJsonObject nothing;
        none.save(nothing);
        // Without an id not even the type is written, unlike HLObjectInstanceRef::save, which
        // writes ObjType on its own.
        QVERIFY(nothing.isEmpty());
    }
};
AXW_TEST_CLASS(TestObjectInstance)

#include "tst_instanceidtracker.moc"
