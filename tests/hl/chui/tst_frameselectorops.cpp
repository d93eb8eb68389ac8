/*
 * Runs the operations that add, remove and rename frame selectors, or change the channel reference
 * of a selector's input, and checks the configuration after execute, undo and redo. A test builds
 * a local Fixture, fills it with addSelector(), which leaves the history empty, and then hands new
 * operations to the shared tracker(). Selectors are matched across undo and redo by instance
 * reference and saved JSON, because a restored selector is a new object. Refused operations are
 * read from the error signal of the message box indication, so a spy has to exist before the
 * failing call.
 */
#include "hl/chui/framesel/hlframeselectorops.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/core/hlerrorindication.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QSignalSpy>

#include <memory>

using namespace ChuiTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

const HLFrameSelectorPlugin *periodicKind()
{
    return HLFrameSelectorPlugin::findPlugin(HLFrameSelectorPlugin::timePeriodicId());
}

// Gives the channels the input resolves to, in order, so the tests compare the effect of a
// reference and not its stored form.
QStringList inputNames(const HLConfigFrameSelector *s)
{
    return chNames(s->input()->channels());
}

// A reference of the input's candidates from its JSON.
std::unique_ptr<HLConfigChannelsRef> reference(HLConfigFrameSelector *s, const QJsonObject &json)
{
    // The error is not passed on, so a caller that depends on the reference has to test the
    // pointer, as inputReferenceChange() does.
    AcqError err;
    return std::unique_ptr<HLConfigChannelsRef>(
        HLConfigChannelsRefPlugins::configFromJson(s->input()->candidatesRef(), json, err));
}
} // namespace

class TestFrameSelectorOps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Qt Test calls init() and cleanup() around each data row, and cleanup() also after a failed
    // check. The Fixture is a local of the test function, so its selectors are gone before
    // cleanup() unregisters their kind.
    void init() { m_kind = std::make_unique<SelectorKindRegistration>(); }
    void cleanup() { m_kind.reset(); }

    // Position -1 and a position past the end both append; any other value is the index the new
    // selector takes.
    void addNamesAndPlaces_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty list") << QStringList() << -1 << QStringList{"Frame"};
        // Two are present, so the number starts at 2 + 1 = 3, and "Frame 3" is free.
        QTest::newRow("two present") << QStringList{"Frame", "A"} << -1 << QStringList{"Frame", "A", "Frame 3"};
        // The count gives "Frame 3" again, which is taken, so the number goes up to 4. Position 1
        // puts it between the two.
        QTest::newRow("number taken") << QStringList{"Frame 3", "A"} << 1 << QStringList{"Frame 3", "Frame 4", "A"};
        // The plain name "Frame" is for the empty list: with one selector present the new one gets
        // number 2, although "Frame" itself is free.
        QTest::newRow("first place") << QStringList{"A"} << 0 << QStringList{"Frame 2", "A"};
        QTest::newRow("past the end") << QStringList{"A"} << 5 << QStringList{"A", "Frame 2"};
    }
    // New selectors are named by the list ("Frame", then a blank and the count plus one, counting up while taken)
    // and go where they are asked to.
    void addNamesAndPlaces()
    {
        QFETCH(QStringList, present);
        QFETCH(int, position);
        QFETCH(QStringList, after);
        Fixture f;
        for (const QString &name : present)
            f.addSelector(name);
        // The pointer is read again after execute(), which relies on the tracker keeping an
        // executed operation alive in its history.
        auto *add = new HLFrameSelectorAddOp(periodicKind(), position);
        QVERIFY(tracker()->execute(add));
        QCOMPARE(f.selectorNames(), after);
        // Works out where the new name stands in the expected list. An appended selector sits at
        // the old size: position 5 with one present gives index 1, "Frame 2".
        const QString name = after.at(position < 0 || position > present.size() ? present.size() : position);
        QCOMPARE(add->description(), QStringLiteral("New frame selector '%1' addtion").arg(name));
        QCOMPARE(f.selectors()->findByInstanceRef(add->selectorRef())->customName(), name);
        QCOMPARE(f.selector(after.indexOf(name))->plugin().typeId(), HLFrameSelectorPlugin::timePeriodicId());
    }

    // Redo puts back the selector of the first run: same id, name, place and settings, so that operations
    // recorded for it later find it again.
    void addUndoRedoKeepsTheSelector()
    {
        Fixture f;
        f.addSelector(QStringLiteral("A"));
        f.addSelector(QStringLiteral("B"));
        // Index 1 is between A and B, so the redo below has a place to restore that differs from
        // the end of the list.
        QVERIFY(tracker()->execute(new HLFrameSelectorAddOp(&tstSelectorKind(), 1)));
        HLConfigFrameSelector *added = f.selector(1);
        // Taken while the selector is in the list. After the undo below, its pointer must not be
        // dereferenced; the reference and the saved JSON stand in for it.
        const HLObjectInstanceRef ref = added->instanceRef();
        QVERIFY(tracker()->execute(new HLFrameSelectorRenameOp(added, QStringLiteral("Renamed"))));
        const QJsonObject renamed = AxwTest::saved(*added);

        // The first undo takes back the rename, the second the addition.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "B"}));
        // Another selector takes the first free name meanwhile; the redo still brings back "Frame 3".
        f.addSelector(QStringLiteral("C"));
        QVERIFY(tracker()->redo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "Frame 3", "B", "C"}));
        QVERIFY(f.selector(1) != added);
        QCOMPARE(f.selector(1)->instanceRef(), ref);
        // This redoes the rename, which was recorded for the first object. It finds the new one
        // because the redone addition gave it the same instance reference.
        QVERIFY(tracker()->redo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "Renamed", "B", "C"}));
        QCOMPARE(AxwTest::saved(*f.selector(1)), renamed);
    }

    // Undo of a removal restores the selector at its index with its stored form and id; an operation recorded
    // before the removal still applies to it.
    void removeUndoRestores()
    {
        Fixture f;
        f.addSelector(QStringLiteral("A"));
        // The flag gives the selector an input reference, here resolving to X and Y, so the
        // removal has an input to store and bring back.
        TstSelector *b = f.addSelector(QStringLiteral("B"), true);
        f.addSelector(QStringLiteral("C"));
        // Set directly and not through an operation, so after the undo the value can come back
        // only from the form the removal stored.
        b->length->setCfgPoints(77);
        QVERIFY(tracker()->execute(new HLFrameSelectorRenameOp(b, QStringLiteral("Bee"))));
        // The JSON and the reference are taken before the removal, since b must not be used once
        // it has been executed.
        const QJsonObject before = AxwTest::saved(*b);
        const HLObjectInstanceRef ref = b->instanceRef();
        auto *remove = new HLFrameSelectorRemoveOp(b);
        QCOMPARE(remove->description(), QStringLiteral("Frame selector 'Bee' removal"));
        QVERIFY(tracker()->execute(remove));
        QCOMPARE(f.selectorNames(), (QStringList{"A", "C"}));

        QVERIFY(tracker()->undo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "Bee", "C"}));
        // The cast holds because index 1 is again a selector of the test kind. Everything below
        // reads this new object, not b.
        auto *restored = static_cast<TstSelector *>(f.selector(1));
        QCOMPARE(restored->instanceRef(), ref);
        QCOMPARE(AxwTest::saved(*restored), before);
        QCOMPARE(restored->length->points(), 77);
        QCOMPARE(inputNames(restored), (QStringList{"X", "Y"}));
        // Shows that the restored input is connected again: the selector's own channel source
        // follows it and offers both channels.
        QCOMPARE(restored->channelsSource()->channels().size(), 2);
        // Undoes the rename that was made for b before its removal, so "Bee" becomes "B" on the
        // restored object. The two redos then run the rename and the removal again in that order.
        QVERIFY(tracker()->undo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "B", "C"}));
        QVERIFY(tracker()->redo());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "C"}));
    }

    void renameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("another selector's name")
            << "B" << -26 << "There is another configuration object with same with specified name";
        QTest::newRow("empty") << "" << -25 << "Configuration object name must not be empty";
    }
    void renameRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, text);
        Fixture f;
        TstSelector *a = f.addSelector(QStringLiteral("A"));
        f.addSelector(QStringLiteral("B"));
        // Created after the selectors are added, so the count covers just the refused operation.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->execute(new HLFrameSelectorRenameOp(a, name)));
        QCOMPARE(shown.count(), 1);
        // The signal carries a shared pointer, so the description can still be read after
        // execute() returns. The type has to match exactly, const included, or value() would
        // return a null pointer.
        const ErrorPtr error = shown.at(0).at(0).value<ErrorPtr>();
        QCOMPARE(error->message(),
                 QStringLiteral("Cannot execute operation 'Rename frame selector from 'A' to '%1''").arg(name));
        // The message names the operation that failed, while the inner error carries the reason.
        QCOMPARE(error->error().code(), code);
        QCOMPARE(error->error().text(), text);
        QCOMPARE(f.selectorNames(), (QStringList{"A", "B"}));
        // A refused operation leaves no entry, so a later undo cannot run into it.
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The current name records nothing; quick renames of one selector stay separate entries.
    void renameRecordsEachChange()
    {
        Fixture f;
        TstSelector *a = f.addSelector(QStringLiteral("A"));
        // A rename to the current name succeeds, though it changes nothing: execute() returns true
        // and the history stays empty.
        QVERIFY(tracker()->execute(new HLFrameSelectorRenameOp(a, QStringLiteral("A"))));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->execute(new HLFrameSelectorRenameOp(a, QStringLiteral("A1"))));
        QVERIFY(tracker()->execute(new HLFrameSelectorRenameOp(a, QStringLiteral("A12"))));
        QCOMPARE(tracker()->historySize(), 2);
        // One undo goes from "A12" back to "A1". Had the two renames been merged into one entry,
        // it would give "A".
        QVERIFY(tracker()->undo());
        QCOMPARE(a->customName(), QStringLiteral("A1"));
    }

    void inputReferenceChange_data()
    {
        QTest::addColumn<QJsonObject>("before");
        QTest::addColumn<QStringList>("beforeNames");
        // An empty object stands for an input with no reference at all, which the test tells apart
        // from a reference by checking channelsRef() as well as the names.
        QTest::newRow("no reference before") << QJsonObject() << QStringList();
        // Lists just Y, so the result of the change, X and Y, differs from the state the undo has
        // to restore.
        QTest::newRow("one channel before")
            << QJsonObject{{"TypeKey", "ManualMultiple"},
                           {"Channels", QJsonArray{QJsonObject{{"ChKey", "ch_dev_d_chinst_Y"}}}},
                           {"DupChannelsEn", false}}
            << QStringList{"Y"};
    }
    // The input editor turns a reference change into an operation; undo restores the previous reference, or none.
    void inputReferenceChange()
    {
        QFETCH(QJsonObject, before);
        QFETCH(QStringList, beforeNames);
        Fixture f;
        TstSelector *s = f.addSelector(QStringLiteral("S"));
        // release() gives up ownership here, leaving the reference to the input.
        if (!before.isEmpty())
            s->input()->setChannelsRef(reference(s, before).release());
        QCOMPARE(inputNames(s), beforeNames);
        QCOMPARE(bool(s->input()->channelsRef()), !before.isEmpty());

        HLFrameSelectorInputRefConfigWidget widget;
        widget.setSelectorConfig(s, true);
        // Stays owned by the test and is lent to two changes below, so it has to outlive both.
        const std::unique_ptr<HLConfigChannelsRef> all = reference(s, QJsonObject{{"TypeKey", "All"}});
        QVERIFY(all);
        // The change takes the old reference first and the new one second; a null pointer stands
        // for no reference.
        QVERIFY(widget.execRefChange(s->input(), new HLChannelsRefChangeJson(s->input()->channelsRef(), all.get())));
        QCOMPARE(inputNames(s), (QStringList{"X", "Y"}));
        QCOMPARE(s->channelsSource()->channels().size(), 2);
        QCOMPARE(tracker()->historySize(), 1);

        QVERIFY(tracker()->undo());
        QCOMPARE(inputNames(s), beforeNames);
        QCOMPARE(bool(s->input()->channelsRef()), !before.isEmpty());
        QVERIFY(tracker()->redo());
        QCOMPARE(inputNames(s), (QStringList{"X", "Y"}));

        // Without edit rights, or for another input, the editor builds nothing.
        TstSelector *other = f.addSelector(QStringLiteral("O"));
        // The widget still has edit rights here but is bound to the input of s, so a change for
        // another input is refused.
        QVERIFY(!widget.execRefChange(other->input(), new HLChannelsRefChangeJson(nullptr, all.get())));
        widget.setSelectorConfig(s, false);
        // Now the input is the right one and the missing edit rights alone cause the refusal. The
        // history still holds the one change made above.
        QVERIFY(!widget.execRefChange(s->input(), new HLChannelsRefChangeJson(s->input()->channelsRef(), nullptr)));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(inputNames(s), (QStringList{"X", "Y"}));
    }

    void selectorGone_data()
    {
        // False loses the selector between making and executing the operation, true between
        // executing and undoing it.
        QTest::addColumn<bool>("executed");
        QTest::newRow("exec") << false;
        QTest::newRow("undo") << true;
    }
    // An operation whose selector is gone fails, names the selector and changes nothing.
    void selectorGone()
    {
        QFETCH(bool, executed);
        Fixture f;
        TstSelector *a = f.addSelector(QStringLiteral("A"));
        f.addSelector(QStringLiteral("B"));
        // Made while the selector is still called "A". In the undo row it is called "Z" by the
        // time it disappears, yet the error has to say "A".
        auto *op = new HLFrameSelectorRenameOp(a, QStringLiteral("Z"));
        if (executed)
            QVERIFY(tracker()->execute(op));
        // Removed directly from the list and not by an operation, so the rename stays the latest
        // history entry and undo() reaches it.
        f.selectors()->removeObject(f.selectors()->findByInstanceRef(op->selectorRef()));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(executed ? !tracker()->undo() : !tracker()->execute(op));
        QCOMPARE(shown.count(), 1);
        const AcqError err = shown.at(0).at(0).value<ErrorPtr>()->error();
        QCOMPARE(err.code(), -16);
        // The name the selector had when the operation was made.
        QCOMPARE(err.text(), QStringLiteral("Specified object not found in configuration: A"));
        QCOMPARE(f.selectorNames(), QStringList{"B"});
    }

    // Undo and redo bring the page to the front through the pages control, the selector operations selecting the
    // selector too; the first run does not, and without a configurator nothing is shown at all.
    void undoShowsThePage()
    {
        Fixture f;
        TstSelector *a = f.addSelector(QStringLiteral("A"));
        QVERIFY(tracker()->execute(new HLFrameSelectorRenameOp(a, QStringLiteral("A1"))));
        // With no pages control, the undo and redo below must still do their work and simply show
        // nothing.
        QVERIFY(!HLConfiguratorPagesControl::instance());
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->redo());
        QCOMPARE(a->customName(), QStringLiteral("A1"));

        // From here on a pages control exists, and its shown list records the widgets brought to
        // the front.
        AxwTest::PagesControl pages;
        HLFrameSelectorsPanel panel;
        pages.frameSelectors = &panel;
        panel.setPanelConfig(&f.g.cfg, true);
        f.addSelector(QStringLiteral("B"));
        // Selects B, so that a later return to A can come only from the undo.
        panel.list()->selectRow(1);
        QVERIFY(tracker()->execute(new HLFrameSelectorAddOp(&tstSelectorKind(), -1)));
        QVERIFY(pages.shown.isEmpty());
        QVERIFY(tracker()->undo());
        QCOMPARE(pages.shown, QList<QWidget *>{&panel});
        // The selection is moved off A again because undoing the addition may have changed it. The
        // next undo takes back the rename and has to select A itself.
        panel.list()->selectRow(1);
        QVERIFY(tracker()->undo());
        QCOMPARE(pages.shown, (QList<QWidget *>{&panel, &panel}));
        QCOMPARE(panel.list()->currentSelector(), a);
        QCOMPARE(a->customName(), QStringLiteral("A"));
    }

private:
    std::unique_ptr<SelectorKindRegistration> m_kind;
};

AXW_TEST_CLASS(TestFrameSelectorOps)

#include "tst_frameselectorops.moc"
