#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlpropertycolumn.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/edit/hlsnapshotop.h"
#include "tests/common/axwtest.h"

#include <QAction>
#include <QSignalSpy>

#include <climits>
#include <memory>

namespace {

// The edited object; the document finds it through `current` (null: it is gone).
struct Knobs
{
    bool on = false;
    int level = 0;
    int sets = 0;

    int getLevel() const { return level; }
    void setLevel(int value)
    {
        level = value;
        ++sets;
    }
    bool isOn() const { return on; }
    void setOn(bool value)
    {
        on = value;
        ++sets;
    }
};

std::unique_ptr<Knobs> current;

Knobs *findKnobs(HLConfig *)
{
    return current.get();
}

const HLEditProperty<Knobs, int> &levelProperty()
{
    static const HLEditProperty<Knobs, int> p =
        HLEditProperty<Knobs, int>(QStringLiteral("level"), &Knobs::getLevel, &Knobs::setLevel)
            .withText([](const QString &, int from, int to) {
                return QStringLiteral("Change level from %1 to %2").arg(from).arg(to);
            });
    return p;
}

const HLEditProperty<Knobs, bool> &onProperty()
{
    static const HLEditProperty<Knobs, bool> p =
        HLEditProperty<Knobs, bool>(QStringLiteral("on"), &Knobs::isOn, &Knobs::setOn)
            .withText([](const QString &, bool, bool en) { return en ? QStringLiteral("On") : QStringLiteral("Off"); });
    return p;
}

// Quick successive edits of one property merge, whatever the machine's load.
template <class T> class KnobOp : public HLPropertySnapshotOp<Knobs, T>
{
public:
    KnobOp(const HLEditProperty<Knobs, T> &property, T value, bool mergeable = true)
        : HLPropertySnapshotOp<Knobs, T>(&findKnobs, current.get(), property, value, QStringLiteral("page"))
    {
        this->setMergeable(mergeable);
    }
    int mergeWindowMs() const override { return INT_MAX; }
};

// The whole object as its stored form, for edits made by plain setter calls.
class KnobsStateOp : public HLSnapshotOp
{
public:
    KnobsStateOp()
        : HLSnapshotOp([] { return QStringLiteral("Edit knobs"); }, HLEditFocusKey{})
    {}

protected:
    void saveState(HLConfig *, QJsonObject &state, AcqError &err) const override
    {
        if (!current) {
            err.keepFirst(HLErrors::objectNotFound());
            return;
        }
        state.insert(QStringLiteral("on"), current->on);
        state.insert(QStringLiteral("level"), current->level);
    }
    void loadState(HLConfig *, const QJsonObject &state, AcqError &err) const override
    {
        if (!current) {
            err.keepFirst(HLErrors::objectNotFound());
            return;
        }
        current->on = state.value(QStringLiteral("on")).toBool();
        current->level = state.value(QStringLiteral("level")).toInt();
    }
    bool sameObject(const HLSnapshotOp &) const override { return true; }
};

QString knobsText()
{
    return current ? QStringLiteral("%1/%2").arg(current->on ? "on" : "off").arg(current->level)
                   : QStringLiteral("gone");
}

} // namespace

class TestHLSnapshotOp : public QObject
{
    Q_OBJECT
private slots:
    void init() { current.reset(new Knobs); }
    void cleanup() { current.reset(); }

    // Undo loads the state before, redo the state after; successive edits of one field merge into one entry that
    // keeps the first state before; another field, or an edit that must not merge, is an entry of its own.
    void undoRedoAndMerge()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        QVERIFY(tracker.execute(new KnobOp<int>(levelProperty(), 5)));
        QVERIFY(tracker.execute(new KnobOp<int>(levelProperty(), 7)));
        QCOMPARE(tracker.historySize(), 1);
        QCOMPARE(tracker.undoAction()->text(), QStringLiteral("Undo: Change level from 5 to 7"));
        QVERIFY(tracker.execute(new KnobOp<bool>(onProperty(), true)));
        QVERIFY(tracker.execute(new KnobOp<int>(levelProperty(), 9, false)));
        QCOMPARE(tracker.historySize(), 3);
        QCOMPARE(knobsText(), QStringLiteral("on/9"));

        QVERIFY(tracker.undo());
        QCOMPARE(knobsText(), QStringLiteral("on/7"));
        QVERIFY(tracker.undo());
        QVERIFY(tracker.undo());
        QCOMPARE(knobsText(), QStringLiteral("off/0"));
        QVERIFY(tracker.redo());
        QCOMPARE(knobsText(), QStringLiteral("off/7"));
        QVERIFY(tracker.redo());
        QVERIFY(tracker.redo());
        QCOMPARE(knobsText(), QStringLiteral("on/9"));
    }

    // The value the object has already is no edit: no entry, and the setter never runs.
    void sameValueIsNoEdit()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        current->level = 3;
        QVERIFY(tracker.execute(new KnobOp<int>(levelProperty(), 3)));
        QCOMPARE(tracker.historySize(), 0);
        QCOMPARE(current->sets, 0);
    }

    // An object that is gone makes exec, undo and redo fail with the configuration as it was and the history
    // position kept.
    void goneObjectFails()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        auto *op = new KnobOp<int>(levelProperty(), 4);
        current.reset();
        QVERIFY(!tracker.execute(op));
        QCOMPARE(tracker.historySize(), 0);

        current.reset(new Knobs);
        QVERIFY(tracker.execute(new KnobOp<int>(levelProperty(), 4)));
        std::unique_ptr<Knobs> kept = std::move(current);
        QVERIFY(!tracker.undo());
        QCOMPARE(tracker.position(), 1);
        current = std::move(kept);
        QCOMPARE(knobsText(), QStringLiteral("off/4"));
        QVERIFY(tracker.undo());
        QCOMPARE(knobsText(), QStringLiteral("off/0"));
        QCOMPARE(shown.count(), 2);
    }

    // The scope records the stored form around plain setter calls; a scope that changed nothing leaves no entry,
    // and one whose object is gone at the start refuses the edit.
    void editScope()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        {
            HLSnapshotEditScope edit(new KnobsStateOp, &tracker);
            QVERIFY(edit.ok());
            current->on = true;
            current->level = 2;
        }
        QCOMPARE(tracker.historySize(), 1);
        QCOMPARE(tracker.undoAction()->text(), QStringLiteral("Undo: Edit knobs"));
        {
            HLSnapshotEditScope edit(new KnobsStateOp, &tracker);
            QVERIFY(edit.commit());
        }
        QCOMPARE(tracker.historySize(), 1);
        QVERIFY(tracker.undo());
        QCOMPARE(knobsText(), QStringLiteral("off/0"));
        QVERIFY(tracker.redo());
        QCOMPARE(knobsText(), QStringLiteral("on/2"));

        current.reset();
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        HLSnapshotEditScope gone(new KnobsStateOp, &tracker);
        QVERIFY(!gone.ok());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(tracker.historySize(), 1);
    }

    // A property's table column shows the value and turns an edit of a row into the row's snapshot edit; the value
    // the row has and a read-only row take no edit.
    void propertyColumn()
    {
        HLConfig config;
        HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
        tracker->setConfig(&config);
        HLPropertyColumn<Knobs, int> column(
            levelProperty(), [](Knobs *, int value) { return new KnobOp<int>(levelProperty(), value, false); }, 0,
            [](const Knobs *knobs) { return knobs->on; });
        Knobs *row = current.get();
        row->level = 2;
        QCOMPARE(column.data(row, Qt::DisplayRole), QVariant(2));
        QVERIFY(column.flags(row) & Qt::ItemIsEditable);
        QVERIFY(column.setData(row, 3, Qt::EditRole));
        QVERIFY(!column.setData(row, 3, Qt::EditRole));
        QCOMPARE(tracker->historySize(), 1);
        row->on = true;
        QVERIFY(!(column.flags(row) & Qt::ItemIsEditable));
        QVERIFY(!column.setData(row, 5, Qt::EditRole));
        QVERIFY(tracker->undo());
        QCOMPARE(row->level, 2);
        tracker->clear();
    }
};

AXW_TEST_CLASS(TestHLSnapshotOp)
#include "tst_snapshotop.moc"
