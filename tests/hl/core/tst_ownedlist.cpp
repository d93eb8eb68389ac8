/*
 * Exercises HLOwnedList in two forms: one tied to an owner, with an admit check, a release hook
 * and the owner's signals, and a plain one built only with Owns or References. For the first,
 * Fixture logs hook calls and signals as ids, and for releases and removals also whether the item
 * was still listed at that moment, so the tests can compare both the calls and their order
 * relative to the list change. For the second, the tests check the returned indexes and pointers
 * and watch QObject::destroyed to see what the list deletes.
 */
#include "hl/core/hlownedlist.h"
#include "tests/common/axwtest.h"

#include <QPointer>

namespace {
// An item with an instance id, as the owners' objects have.
class Item : public QObject
{
    Q_OBJECT
public:
    explicit Item(qint64 id, QObject *parent = nullptr)
        : QObject(parent)
        , m_id(id)
    {}
    HLObjectInstanceId instanceId() const { return HLObjectInstanceId(m_id); }

private:
    qint64 m_id;
};

// The owner's signals.
class Owner : public QObject
{
    Q_OBJECT
signals:
    void added(Item *item);
    void moved(Item *item);
    void removed(Item *item);
};

// A list whose admit refuses one id, recording the calls of its hooks and the owner's signals.
struct Fixture
{
    Owner owner;
    // No test item has the id -1, so admit accepts everything until a test sets this.
    qint64 refusedId = -1;
    QList<qint64> asked;                 // ids admit was asked about
    QList<QPair<qint64, bool>> released; // id, still listed when released
    QList<QPair<qint64, bool>> removed;  // id, still listed when announced
    QList<qint64> added;
    QList<qint64> moved;
    // Declared last: the owner and the logs that the hooks write to are built before the list and
    // destroyed after it.
    HLOwnedList<Item> list{
        &owner,
        [this](Item *item, AcqError &err) {
            // Logged before the decision, so a refused id shows up here too.
            asked << item->instanceId().value();
            if (item->instanceId().value() != refusedId)
                return true;
            err.keepFirst(HLErrors::objectAlreadyPresent());
            return false;
        },
        [this](Item *item) { released << qMakePair(item->instanceId().value(), list.contains(item)); },
        &Owner::added,
        &Owner::moved,
        &Owner::removed};

    Fixture()
    {
        // QVERIFY returns from this lambda only, so an item announced before it is listed fails
        // the test and its id is also missing from added.
        QObject::connect(&owner, &Owner::added, [this](Item *item) {
            QVERIFY(list.contains(item));
            added << item->instanceId().value();
        });
        QObject::connect(&owner, &Owner::moved, [this](Item *item) { moved << item->instanceId().value(); });
        QObject::connect(&owner, &Owner::removed,
                         [this](Item *item) { removed << qMakePair(item->instanceId().value(), list.contains(item)); });
    }

    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (const Item *item : list.items())
            out << item->instanceId().value();
        return out;
    }
};
} // namespace

class TestOwnedList : public QObject
{
    Q_OBJECT
private slots:
    void insertAtPositions_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("end") << -1 << QList<qint64>{1, 2, 9};
        QTest::newRow("front") << 0 << QList<qint64>{9, 1, 2};
        // With two items listed, 2 equals the size and is still a valid position; it appends just
        // as -1 does.
        QTest::newRow("just past the last") << 2 << QList<qint64>{1, 2, 9};
    }
    void insertAtPositions()
    {
        QFETCH(int, pos);
        QFETCH(QList<qint64>, ids);
        Fixture f;
        AcqError err;
        f.list.insert(std::make_unique<Item>(1), err);
        f.list.insert(std::make_unique<Item>(2), err);
        Item *listed = f.list.insert(std::make_unique<Item>(9), err, pos);
        // The three inserts share err, so this one check covers them all.
        QVERIFY(err.isSuccess());
        QCOMPARE(f.ids(), ids);
        // The item was made without a parent; inserting it made the owner its parent.
        QCOMPARE(listed->parent(), &f.owner);
        QCOMPARE(f.list.byId(HLObjectInstanceId(9)), listed);
        QCOMPARE(f.added, (QList<qint64>{1, 2, 9}));
        QVERIFY(f.released.isEmpty());
    }

    // A refused object is released and deleted at once; the list is as it was; an earlier error stays first.
    void refusedObjectsAreDeleted_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("admitAsked");
        // One item is listed when this row inserts, so 2 is one past the last valid position. The
        // position is checked first, hence admit is not asked.
        QTest::newRow("past the end") << 2 << qint64(5) << HLErrors::invalidObjectPosition().code() << false;
        // Position 0 is valid, so only admit can refuse here.
        QTest::newRow("refused by admit") << 0 << qint64(7) << HLErrors::objectAlreadyPresent().code() << true;
    }
    void refusedObjectsAreDeleted()
    {
        QFETCH(int, pos);
        QFETCH(qint64, id);
        QFETCH(int, code);
        QFETCH(bool, admitAsked);
        Fixture f;
        f.refusedId = 7;
        AcqError err;
        f.list.insert(std::make_unique<Item>(1), err);
        // Drops the id of the setup insert, leaving only what the refused insert asks.
        f.asked.clear();
        auto item = std::make_unique<Item>(id, &f.owner);
        // Taken before the move empties the unique_ptr; it turns null once the item is destroyed.
        QPointer<Item> watch(item.get());
        QVERIFY(!f.list.insert(std::move(item), err, pos));
        // No event loop has run since the insert, so a deferred deletion would fail here.
        QVERIFY(watch.isNull());
        QCOMPARE(err.code(), code);
        QCOMPARE(f.asked, admitAsked ? QList<qint64>{id} : QList<qint64>());
        QCOMPARE(f.released, (QList<QPair<qint64, bool>>{{id, false}}));
        QCOMPARE(f.ids(), QList<qint64>{1});
        QCOMPARE(f.added, QList<qint64>{1});

        // Not looked at on entry, never replaced.
        AcqError earlier(-3, QStringLiteral("earlier"), QStringLiteral("x"));
        QVERIFY(f.list.insert(std::make_unique<Item>(2), earlier));
        // Position 9 is past the end of two items, so this insert fails by itself, yet the code
        // stays -3.
        QVERIFY(!f.list.insert(std::make_unique<Item>(3), earlier, 9));
        QCOMPARE(earlier.code(), -3);
        QCOMPARE(f.ids(), (QList<qint64>{1, 2}));
    }

    // remove() releases while listed, announces once out of the list and deletes later: the object is there until
    // the event loop runs.
    void removeAndMove()
    {
        Fixture f;
        AcqError err;
        for (qint64 id : {1, 2, 3})
            f.list.insert(std::make_unique<Item>(id), err);
        QPointer<Item> second(f.list.items().at(1));
        QVERIFY(f.list.remove(second));
        QCOMPARE(f.released, (QList<QPair<qint64, bool>>{{2, true}}));
        QCOMPARE(f.removed, (QList<QPair<qint64, bool>>{{2, false}}));
        QCOMPARE(f.ids(), (QList<qint64>{1, 3}));
        QVERIFY(second);
        QCOMPARE(second->instanceId().value(), qint64(2));
        // A second removal finds nothing listed: it returns false and calls neither the hook nor
        // the signal again.
        QVERIFY(!f.list.remove(second));
        QCOMPARE(f.released.size(), 1);
        QCOMPARE(f.removed.size(), 1);
        // Runs the event loop so that the deferred deletion happens; it goes on as soon as the
        // pointer is null, 60 seconds being only the limit.
        QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 60000);

        // Unlike insert, move clamps a position out of range: 100 takes item 1 from the front to
        // the end, then -4 brings it back. Both moves concern item 1, hence {1, 1} below.
        QVERIFY(f.list.move(f.list.items().first(), 100));
        QCOMPARE(f.ids(), (QList<qint64>{3, 1}));
        QVERIFY(f.list.move(f.list.items().last(), -4));
        QCOMPARE(f.ids(), (QList<qint64>{1, 3}));
        Item stranger(8);
        QVERIFY(!f.list.move(&stranger, 0));
        QCOMPARE(f.moved, (QList<qint64>{1, 1}));
        QCOMPARE(f.list.byId(HLObjectInstanceId(8)), nullptr);

        f.removed.clear();
        f.list.clear();
        QVERIFY(f.list.isEmpty());
        // clear() works from the last item to the first, announcing each once it is out of the
        // list.
        QCOMPARE(f.removed, (QList<QPair<qint64, bool>>{{3, false}, {1, false}}));
    }
};

AXW_TEST_CLASS(TestOwnedList)

namespace {
QList<qint64> idsOf(const HLOwnedList<Item> &list)
{
    QList<qint64> out;
    for (const Item *item : list.items())
        out << item->instanceId().value();
    return out;
}
} // namespace

// The plain list: the owner announces its changes itself; the list keeps order and ownership.
class TestPlainOwnedList : public QObject
{
    Q_OBJECT
private slots:
    void addTakeAndMove()
    {
        // The list owns, but the items are on the stack and are destroyed before it. Each must be
        // taken back before the test ends, or the list would delete stack objects.
        HLOwnedList<Item> list(HLOwnedList<Item>::Owns);
        Item a(1), b(2), c(3), d(4);
        QCOMPARE(list.add(&a), 0);
        QCOMPARE(list.add(&b, 0), 0);
        // add returns the index the item got; 99 is clamped to the end of {2, 1}, which is 2.
        QCOMPARE(list.add(&c, 99), 2);
        QCOMPARE(list.add(&d, 1), 1);
        QCOMPARE(idsOf(list), (QList<qint64>{2, 4, 1, 3}));
        QCOMPARE(list.indexOf(&c), 3);
        QCOMPARE(list.at(1), &d);
        QCOMPARE(list.value(4), nullptr);
        QCOMPARE(list.value(-1), nullptr);

        // From {2, 4, 1, 3}, moving c to the front gives {3, 2, 4, 1}; moving b to the end then
        // gives {3, 4, 1, 2}.
        QVERIFY(list.move(&c, 0));
        QVERIFY(list.move(&b, 100));
        QCOMPARE(idsOf(list), (QList<qint64>{3, 4, 1, 2}));

        Item stranger(8);
        QCOMPARE(list.take(4), nullptr);
        QCOMPARE(list.take(-1), nullptr);
        QVERIFY(!list.take(&stranger));
        QCOMPARE(list.take(1), &d);
        QVERIFY(list.take(&a));
        QCOMPARE(list.takeLast(), &b);
        QCOMPARE(list.takeAll(), QList<Item *>{&c});
        QVERIFY(list.isEmpty());
        QCOMPARE(list.takeLast(), nullptr);
    }

    // An owning list deletes what it still holds when it goes, last first, each out of the list before it is
    // deleted; what was taken back is the caller's. A referencing list deletes nothing.
    void ownershipWhenTheListGoes_data()
    {
        QTest::addColumn<bool>("owns");
        QTest::newRow("owns") << true;
        QTest::newRow("references") << false;
    }
    void ownershipWhenTheListGoes()
    {
        QFETCH(bool, owns);
        auto *list = new HLOwnedList<Item>(owns ? HLOwnedList<Item>::Owns : HLOwnedList<Item>::References);
        // Cleared once the list is deleted: the handlers still run for items destroyed later and
        // must not read the list then.
        bool listing = true;
        QList<QPair<qint64, QList<qint64>>> deleted; // id, the ids listed while it went
        QList<QPointer<Item>> items;
        for (qint64 id : {1, 2, 3, 4}) {
            auto *item = new Item(id);
            items << item;
            list->add(item);
            // destroyed is emitted from the QObject destructor, when the Item part is already
            // gone, so the id is captured instead of read from the item.
            connect(item, &QObject::destroyed, this, [&deleted, &listing, list, id] {
                if (listing)
                    deleted << qMakePair(id, idsOf(*list));
            });
        }
        // Takes item 2, leaving {1, 3, 4}. Declared after the variables the handlers refer to, it
        // is destroyed while they still exist.
        std::unique_ptr<Item> taken(list->take(1));
        delete list;
        listing = false;
        QVERIFY(taken);
        if (owns) {
            QCOMPARE(deleted, (QList<QPair<qint64, QList<qint64>>>{{4, {1, 3}}, {3, {1}}, {1, {}}}));
        } else {
            QVERIFY(deleted.isEmpty());
            for (const QPointer<Item> &item : items) {
                QVERIFY(item);
                // The taken item belongs to the unique_ptr; deleting it here would delete it
                // twice.
                if (item != taken.get())
                    delete item.data();
            }
        }
    }
};

AXW_TEST_CLASS(TestPlainOwnedList)
#include "tst_ownedlist.moc"
