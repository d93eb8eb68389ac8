#include "hl/core/hlpluginfamily.h"
#include "tests/common/axwtest.h"

#include <functional>

namespace {
// A family of its own, so that the tests never disturb the registered ones.
class TestKind : public HLPlugin
{
    Q_OBJECT
public:
    TestKind(const QString &id, const QString &name)
        : m_id(id)
        , m_name(name)
    {}
    QString typeId() const override { return m_id; }
    QString displayName() const override { return m_name; }

private:
    QString m_id;
    QString m_name;
};

using Family = HLPluginFamily<TestKind>;

// Hook tags as a higher folder defines them: two tags on the same kind never mix.
struct RunHook
{
    using Factory = std::function<int(int)>;
};
struct EditorHook
{
    using Factory = std::function<QString()>;
};

QStringList names(const Family::List &list)
{
    QStringList out;
    for (const TestKind *k : list)
        out << k->typeId() + QLatin1Char('/') + k->displayName();
    return out;
}
} // namespace

class TestPluginFamily : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        for (const TestKind *k : {&a, &b, &c, &aLater})
            Family::instance().add(*k);
    }
    void cleanup()
    {
        for (const TestKind *k : {&a, &b, &c, &aLater})
            Family::instance().remove(*k);
        for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("none")}) {
            Family::instance().attach<RunHook>(id, {});
            Family::instance().attach<EditorHook>(id, {});
        }
        QVERIFY(Family::instance().plugins().isEmpty());
    }

    void orderAndFirstMatch()
    {
        Family &family = Family::instance();
        family.add(b); // again: stays where it was
        QCOMPARE(names(family.plugins()), QStringList({"a/A", "b/B", "c/C", "a/A later"}));
        QCOMPARE(family.first(), &a);
        QCOMPARE(family.find(QStringLiteral("a")), &a);
        QCOMPARE(family.find(QStringLiteral("c")), &c);
        QCOMPARE(family.find(QStringLiteral("x")), nullptr);
        QCOMPARE(family.find(QString()), nullptr);

        // A given list is searched alone, in its own order.
        QCOMPARE(Family::find(QStringLiteral("a"), {&b, &aLater, &a}), &aLater);
        QCOMPARE(Family::find(QStringLiteral("c"), {&a, &b}), nullptr);
        QCOMPARE(Family::find(QStringLiteral("a"), {}), nullptr);

        // Removing the first of two with one id uncovers the second.
        family.remove(a);
        QCOMPARE(family.find(QStringLiteral("a")), &aLater);
        QCOMPARE(names(family.plugins()), QStringList({"b/B", "c/C", "a/A later"}));
        family.remove(a); // not listed any more: nothing happens
        QCOMPARE(family.plugins().size(), 3);
        family.add(a); // comes back at the end
        QCOMPARE(family.find(QStringLiteral("a")), &aLater);
    }

    void hooks()
    {
        Family &family = Family::instance();
        // Nothing attached: an empty factory, also for a null kind and an unknown id.
        QVERIFY(!family.hook<RunHook>(QStringLiteral("a")));
        QVERIFY(!family.hook<RunHook>(static_cast<const TestKind *>(nullptr)));
        QVERIFY(!family.hook<RunHook>(QStringLiteral("none")));

        QVERIFY(!family.attach<RunHook>(QStringLiteral("a"), [](int x) { return x + 1; }));
        QCOMPARE(family.hook<RunHook>(&a)(1), 2);
        // Keyed by type id: the later kind with the same id shares it; other ids and other tags do not.
        QCOMPARE(family.hook<RunHook>(&aLater)(1), 2);
        QVERIFY(!family.hook<RunHook>(&b));
        QVERIFY(!family.hook<EditorHook>(&a));

        // Replacing hands back the previous factory, so that it can be put back.
        const RunHook::Factory previous = family.attach<RunHook>(QStringLiteral("a"), [](int x) { return x * 10; });
        QVERIFY(previous);
        QCOMPARE(previous(1), 2);
        QCOMPARE(family.hook<RunHook>(&a)(3), 30);
        family.attach<RunHook>(QStringLiteral("a"), previous);
        QCOMPARE(family.hook<RunHook>(&a)(3), 4);

        family.attach<EditorHook>(QStringLiteral("a"), [] { return QStringLiteral("editor"); });
        QCOMPARE(family.hook<EditorHook>(&a)(), QStringLiteral("editor"));
        QCOMPARE(family.hook<RunHook>(&a)(3), 4);

        // An empty factory detaches and returns what was attached.
        QVERIFY(family.attach<RunHook>(QStringLiteral("a"), {}));
        QVERIFY(!family.hook<RunHook>(&a));
        QVERIFY(!family.attach<RunHook>(QStringLiteral("a"), {}));
        QCOMPARE(family.hook<EditorHook>(&a)(), QStringLiteral("editor"));

        // A hook may be attached before its kind is added (folders register in any order).
        family.attach<RunHook>(QStringLiteral("none"), [](int) { return 7; });
        QCOMPARE(family.hook<RunHook>(QStringLiteral("none"))(0), 7);
    }

private:
    const TestKind a{QStringLiteral("a"), QStringLiteral("A")};
    const TestKind b{QStringLiteral("b"), QStringLiteral("B")};
    const TestKind c{QStringLiteral("c"), QStringLiteral("C")};
    const TestKind aLater{QStringLiteral("a"), QStringLiteral("A later")};
};
AXW_TEST_CLASS(TestPluginFamily)

#include "tst_pluginfamily.moc"
