/*
 * Runs the add, remove, rename and input reference operations on process modules through the
 * shared tracker, then compares the module list, stored JSON, history size and reported errors
 * after execute, undo and redo. The operations find their module by instance reference rather than
 * by pointer, which is why one recorded for a module still works after an undo or redo has
 * recreated it. Each test body owns a Fixture with the module list, while init() and cleanup()
 * hold the test module kind around it. Failures are watched through the error signal of the
 * message box indication, so a spy has to exist before the failing call.
 */
#include "hl/chui/hlprocchmodulesops.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/core/hlerrorindication.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QSignalSpy>

using namespace ChuiTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

const HLProcChModulePlugin *avgKind()
{
    return HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::avgId());
}

// The JSON form allows a module to be compared with its recreated successor, which is a different
// object.
QJsonObject stored(HLConfigProcChModule *module)
{
    return AxwTest::saved(*module);
}

QStringList inputNames(TstModule *m)
{
    return chNames(m->input()->channels());
}
} // namespace

class TestProcModuleOps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Qt Test calls init() and cleanup() around each test and each data row, so the kind is
    // registered before the test's Fixture exists and released after it is destroyed.
    void init() { m_kind = std::make_unique<KindRegistration>(); }
    void cleanup() { m_kind.reset(); }

    // New modules are named by the list after the kind's short name, at the given place.
    void addNamesAndPlaces()
    {
        Fixture f;
        QVERIFY(avgKind());
        // Taking "Average 2" by hand forces the numbering to skip it. The first add gets the free
        // "Average", the second finds that and 2 taken and becomes "Average 3", and the third
        // becomes "Average 4".
        f.addModule(QStringLiteral("Average 2"));
        QVERIFY(tracker()->execute(new HLProcChModuleAddOp(avgKind(), -1)));
        QVERIFY(tracker()->execute(new HLProcChModuleAddOp(avgKind(), 0)));
        // An index past the end, like -1, appends the module.
        QVERIFY(tracker()->execute(new HLProcChModuleAddOp(avgKind(), 99)));
        QCOMPARE(f.names(), (QStringList{"Average 3", "Average 2", "Average", "Average 4"}));
        QCOMPARE(f.modules()->modules().first()->plugin().typeId(), HLProcChModulePlugin::avgId());
        // Undo goes newest first: "Average 4" is taken out, then "Average 3".
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"Average 2", "Average"}));
    }

    // Redo puts back the module of the first run: same id, name, place and settings, so that operations recorded
    // for it later find it again.
    void addUndoRedoKeepsTheModule()
    {
        Fixture f;
        f.addModule(QStringLiteral("A"));
        f.addModule(QStringLiteral("B"));
        // The module gets its name only when the operation runs, so the description has an empty
        // name before execute() and 'Tst' after it.
        auto *add = new HLProcChModuleAddOp(&tstModuleKind(), 1);
        QCOMPARE(add->description(), QStringLiteral("New process module '' addtion"));
        QVERIFY(tracker()->execute(add));
        QCOMPARE(add->description(), QStringLiteral("New process module 'Tst' addtion"));
        TstModule *added = f.module(1);
        // The id and JSON are kept as values because undo takes this module away and redo builds
        // another. From then on the old pointer is only compared, not followed.
        const HLObjectInstanceRef ref = added->instanceRef();
        // Taken before the rename, so the first redo must bring back the name "Tst" and not
        // "Renamed".
        const QJsonObject afterAdd = stored(added);
        QVERIFY(tracker()->execute(new HLProcChModuleRenameOp(added, QStringLiteral("Renamed"))));

        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        QVERIFY(tracker()->redo());
        QCOMPARE(f.names(), (QStringList{"A", "Tst", "B"}));
        // The object is new but its id is the old one, which lets the next redo find it although
        // the rename was recorded for the first object.
        QVERIFY(f.module(1) != added);
        QCOMPARE(f.module(1)->instanceRef(), ref);
        QCOMPARE(stored(f.module(1)), afterAdd);
        QVERIFY(tracker()->redo());
        QCOMPARE(f.names(), (QStringList{"A", "Renamed", "B"}));
        QCOMPARE(f.module(1)->instanceRef(), ref);
    }

    // Undo of a removal restores the module at its index with its stored form and id; a rename recorded before
    // the removal still undoes on it.
    void removeUndoRestores()
    {
        Fixture f;
        f.addModule(QStringLiteral("A"));
        TstModule *b = f.addModule(QStringLiteral("B"), true);
        f.addModule(QStringLiteral("C"));
        // The rename comes before the snapshot, so the stored form to be restored carries "Bee"
        // and the history holds an entry older than the removal.
        QVERIFY(tracker()->execute(new HLProcChModuleRenameOp(b, QStringLiteral("Bee"))));
        const QJsonObject before = stored(b);
        const HLObjectInstanceRef ref = b->instanceRef();
        auto *remove = new HLProcChModuleRemoveOp(b);
        QCOMPARE(remove->description(), QStringLiteral("Process module 'Bee' removal"));
        QVERIFY(tracker()->execute(remove));
        QCOMPARE(f.names(), (QStringList{"A", "C"}));

        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "Bee", "C"}));
        TstModule *restored = f.module(1);
        QCOMPARE(restored->instanceRef(), ref);
        QCOMPARE(stored(restored), before);
        QCOMPARE(inputNames(restored), (QStringList{"X", "Y"}));
        // The output channels must come back along with the input: X and Y give four of them here.
        QCOMPARE(restored->channelsSource()->channels().size(), 4);
        // This undoes the rename, on the restored module rather than on the one it was recorded
        // for.
        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "B", "C"}));
        // The first redo renames B to "Bee" again and the second removes it, so both operations
        // have to find the recreated module.
        QVERIFY(tracker()->redo());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.names(), (QStringList{"A", "C"}));
    }

    void renameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("another module's name")
            << "B" << -26 << "There is another configuration object with same with specified name";
        QTest::newRow("empty") << "" << -25 << "Configuration object name must not be empty";
    }
    void renameRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, text);
        Fixture f;
        TstModule *a = f.addModule(QStringLiteral("A"));
        f.addModule(QStringLiteral("B"));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->execute(new HLProcChModuleRenameOp(a, name)));
        QCOMPARE(shown.count(), 1);
        const ErrorPtr error = shown.at(0).at(0).value<ErrorPtr>();
        // The outer message names the operation that failed, while error() carries the cause with
        // its code and text.
        QCOMPARE(error->message(),
                 QStringLiteral("Cannot execute operation 'Rename process module from 'A' to '%1''").arg(name));
        QCOMPARE(error->error().code(), code);
        QCOMPARE(error->error().text(), text);
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        // A refused operation must leave no entry, or a later undo would try to reverse something
        // that never happened.
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The current name records nothing; quick renames of one module stay separate entries.
    void renameRecordsEachChange()
    {
        Fixture f;
        TstModule *a = f.addModule(QStringLiteral("A"));
        // Renaming to the current name counts as success, so execute() returns true even though
        // nothing is recorded.
        QVERIFY(tracker()->execute(new HLProcChModuleRenameOp(a, QStringLiteral("A"))));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->execute(new HLProcChModuleRenameOp(a, QStringLiteral("A1"))));
        QVERIFY(tracker()->execute(new HLProcChModuleRenameOp(a, QStringLiteral("A12"))));
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(tracker()->undo());
        // One undo goes back from "A12" to "A1"; had the two renames been merged, it would have
        // gone straight to "A".
        QCOMPARE(a->customName(), QStringLiteral("A1"));
    }

    void moduleGone_data()
    {
        QTest::addColumn<bool>("executed");
        QTest::newRow("exec") << false;
        QTest::newRow("undo") << true;
    }
    // An operation whose module is gone fails, names the module and changes nothing.
    void moduleGone()
    {
        QFETCH(bool, executed);
        Fixture f;
        TstModule *a = f.addModule(QStringLiteral("A"));
        f.addModule(QStringLiteral("B"));
        auto *op = new HLProcChModuleRenameOp(a, QStringLiteral("Z"));
        if (executed)
            QVERIFY(tracker()->execute(op));
        // The module is taken out of the list directly, not by an operation, so the history has no
        // entry that could bring it back. The lookup by reference finds it in both rows, whether
        // it is still named "A" or already "Z".
        f.modules()->removeObject(f.modules()->findByInstanceRef(op->specTracker().moduleRef()));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Only one side of the conditional runs, so each row makes exactly one failing call and
        // one error is expected.
        QVERIFY(executed ? !tracker()->undo() : !tracker()->execute(op));
        QCOMPARE(shown.count(), 1);
        const AcqError err = shown.at(0).at(0).value<ErrorPtr>()->error();
        QCOMPARE(err.code(), -16);
        // The text says "A" in the undo row too, where the module had become "Z": the name is the
        // one from when the operation was created.
        QCOMPARE(err.text(), QStringLiteral("Specified object not found in configuration: A"));
        QCOMPARE(f.names(), QStringList{"B"});
    }

    // Undo and redo bring the page to the front through the pages control; the first run does not, and without a
    // configurator nothing is shown at all.
    void finishTrackersShowThePage()
    {
        Fixture f;
        TstModule *a = f.addModule(QStringLiteral("A"));
        QVERIFY(tracker()->execute(new HLProcChModuleRenameOp(a, QStringLiteral("A1"))));
        // No pages control exists yet, so the undo and redo below must succeed with no page to
        // show.
        QVERIFY(!HLConfiguratorPagesControl::instance());
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->redo());
        QCOMPARE(a->customName(), QStringLiteral("A1"));

        AxwTest::PagesControl pages;
        QWidget page;
        pages.procModules = &page;
        QVERIFY(tracker()->execute(new HLProcChModuleAddOp(&tstModuleKind(), -1)));
        QVERIFY(pages.shown.isEmpty());
        // The first undo reverses the add and the second the earlier rename. Each asks for the
        // page, hence two entries in the list.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(pages.shown, (QList<QWidget *>{&page, &page}));
    }

    // The input editor of a per-channel module turns a reference change into an operation on the module.
    void inputReferenceChange()
    {
        Fixture f;
        TstModule *m = f.addModule(QStringLiteral("M"));
        HLProcChModulePerChInstRefConfigWidget widget;
        widget.setModuleConfig(m, true);
        AcqError err;
        // The test owns this reference and hands the change a plain pointer; it stays alive until
        // the test ends, past the undo below.
        const std::unique_ptr<HLConfigChannelsRef> all(HLConfigChannelsRefPlugins::configFromJson(
            m->input()->candidatesRef(), QJsonObject{{"TypeKey", "All"}}, err));
        QVERIFY(all);
        // The change goes through the tracker instead of straight into the input, so it leaves the
        // single history entry checked below.
        QVERIFY(widget.execRefChange(m->input(), new HLChannelsRefChangeJson(m->input()->channelsRef(), all.get())));
        QCOMPARE(inputNames(m), (QStringList{"X", "Y"}));
        QCOMPARE(m->channelsSource()->channels().size(), 4);
        QCOMPARE(tracker()->historySize(), 1);

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Set directly, so no history entry is added. The expected message still says 'M', which
        // shows that the operation keeps the name it started with.
        m->setCustomName(QStringLiteral("Gone"));
        f.modules()->removeObject(m);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->message(),
                 QStringLiteral("Cannot undo operation 'Change process module 'M' channels reference config'"));
    }

    void inputReferenceChangeUndoRedo()
    {
        Fixture f;
        TstModule *m = f.addModule(QStringLiteral("M"), true);
        HLProcChModulePerChInstRefConfigWidget widget;
        widget.setModuleConfig(m, true);
        // A null after side clears the reference; with no input left, the module offers no output
        // channels either.
        QVERIFY(widget.execRefChange(m->input(), new HLChannelsRefChangeJson(m->input()->channelsRef(), nullptr)));
        QVERIFY(!m->input()->channelsRef());
        QVERIFY(m->channelsSource()->channels().isEmpty());
        QVERIFY(tracker()->undo());
        QCOMPARE(inputNames(m), (QStringList{"X", "Y"}));
        QVERIFY(tracker()->redo());
        QVERIFY(!m->input()->channelsRef());
    }

    // In each row execRefChange() must return false, record nothing and leave the inputs of both
    // modules alone.
    void inputReferenceChangeIgnored_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("no module bound") << "unbound";
        QTest::newRow("no edit rights") << "readOnly";
        QTest::newRow("another input") << "otherInput";
    }
    void inputReferenceChangeIgnored()
    {
        QFETCH(QString, reason);
        Fixture f;
        TstModule *m = f.addModule(QStringLiteral("M"), true);
        TstModule *other = f.addModule(QStringLiteral("O"), true);
        HLProcChModulePerChInstRefConfigWidget widget;
        if (reason != "unbound")
            widget.setModuleConfig(m, reason != "readOnly");
        // In the last row the widget is bound to M but gets the input of O, so it must check that
        // the input belongs to its own module.
        HLConfigInput *input = reason == "otherInput" ? other->input() : m->input();
        const QStringList before = inputNames(m) + inputNames(other);
        QVERIFY(!widget.execRefChange(input, new HLChannelsRefChangeJson(input->channelsRef(), nullptr)));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(inputNames(m) + inputNames(other), before);
        // Guards the comparison above: if both modules had started without channels, two empty
        // lists would match and prove nothing.
        QVERIFY(!before.isEmpty());
    }

private:
    // Holds the registration for one test at a time; init() fills it and cleanup() empties it.
    std::unique_ptr<KindRegistration> m_kind;
};

AXW_TEST_CLASS(TestProcModuleOps)

#include "tst_procmoduleops.moc"
