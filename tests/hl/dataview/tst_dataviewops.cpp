/*
 * Runs the undoable window and page operations of a data view through the shared operation tracker
 * and checks the configuration they leave behind. A test typically builds a fixture, executes
 * operations, steps the history back and forth, and compares titles, action texts or the stored
 * JSON. Comparing JSON also covers ids, grids and appearance, which titles alone would miss.
 * Fixture helpers such as addWindow and addPage change the configuration without a history entry,
 * so the expected counts and positions follow from the operations a test runs itself.
 */
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/dataview/editors/hldataviewpageops.h"
#include "hl/dataview/editors/hldataviewwindowops.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"

#include <QAction>
#include <QSignalSpy>

#include <climits>

using namespace DataviewEditTest;
using AxwTest::parseJson;
using AxwTest::saved;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// A page edit that changes nothing and merges with any operation the page level lets it merge with.
class MergingPageOp : public HLDataviewOpPageSpec
{
public:
    explicit MergingPageOp(HLConfigDataviewPage *page)
        : HLDataviewOpPageSpec(page)
    {}
    QString description() const override { return QStringLiteral("probe"); }
    // All instances share one key, so the key cannot be what keeps two of these operations apart.
    QString mergeKey() const override { return QStringLiteral("probe"); }
    bool isMergeable() const override { return true; }
    // The largest int keeps elapsed time from blocking a merge, so the result does not depend on
    // how fast the test runs.
    int mergeWindowMs() const override { return INT_MAX; }
    // Accepts the offered operation without looking at it, so a refusal has to come from outside
    // this class.
    bool mergeWith(HLConfigModificationOp *) override { return true; }

protected:
    void execOn(HLConfigDataviewPage *, AcqError &) override {}
    void undoOn(HLConfigDataviewPage *, AcqError &) override {}
};

// Window 42 "Gone" with pages 43 and 44, loaded with their stored ids.
HLConfigDataviewWindow *addStoredWindow(HLConfigDataview *dataview)
{
    auto window = std::make_unique<HLConfigDataviewWindow>(dataview, QString(), false);
    AcqError err;
    // The ids are fixed because failures_data spells out 42 and 44 in its expected error texts;
    // change them in both places.
    window->load(parseJson(R"({"InstanceRef": {"ObjType": "window", "InstanceID": "42", "Scope": "dataview_cfg"},
        "Title": "Gone", "Pages": [
        {"InstanceRef": {"ObjType": "page", "InstanceID": "43", "Scope": "dataview_cfg"}, "Title": "P43"},
        {"InstanceRef": {"ObjType": "page", "InstanceID": "44", "Scope": "dataview_cfg"}, "Title": "P44"}]})"),
                 err);
    // The list takes over the window here, and callers work with the raw pointer it returns.
    // failures() checks that pointer and the page count before it goes on.
    return dataview->windowList().insert(std::move(window), err);
}
} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for its namesake. Since the class has Q_OBJECT and is defined in a .cpp file, the .moc include
// must stay below it.
class TestDataviewOps : public QObject
{
    Q_OBJECT
private slots:
    void addWindowTitles_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("added");
        QTest::newRow("beside the main window") << QStringList{"Main Window"} << "Window";
        QTest::newRow("after Window") << QStringList{"Main Window", "Window"} << "Window 2";
        // The lowest free number is used, not one above the highest: with "Window" and "Window 3"
        // present the new title is "Window 2".
        QTest::newRow("a gap") << QStringList{"Window", "Window 3"} << "Window 2";
    }
    void addWindowTitles()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, added);
        Fixture f;
        // The fixture starts with one window, so the first title renames it and the others are
        // added. In the "a gap" row there is thus no "Main Window".
        f.dataview()->windows().first()->setTitle(present.first());
        for (const QString &title : present.mid(1))
            f.addWindow(title);
        // Position -1 appends, which is why the new window is fetched with last() below.
        QVERIFY(tracker()->execute(new HLDataviewOpWindowAdd(f.dataview(), -1)));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: New dataview window addition"));
        HLConfigDataviewWindow *window = f.dataview()->windows().last();
        QCOMPARE(window->title(), added);
        QCOMPARE(titles(window), QStringList{"Main Page"});
    }

    // Redo brings back the same window, page and layout: edits recorded after the addition apply again.
    void addUndoRedoKeepsIds()
    {
        Fixture f;
        f.addWindow("Last");
        auto *add = new HLDataviewOpWindowAdd(f.dataview(), 1);
        QVERIFY(tracker()->execute(add));
        HLConfigDataviewWindow *window = f.dataview()->windows().at(1);
        QCOMPARE(add->windowId(), window->instanceId());
        QVERIFY(tracker()->execute(new HLDataviewOpWindowChangeTitle(window, "Renamed")));
        QVERIFY(tracker()->execute(new HLDataviewOpPageChangeTitle(window->pages().first(), "First")));
        // Taken after both title changes, so the final comparison fails if redo gives the window
        // or its page a new id.
        const QJsonObject edited = f.stored();

        // The steps take back the page title, the window title and the addition, in that order.
        // The pointer to the added window is not used after this.
        for (int i = 0; i < 3; ++i)
            QVERIFY(tracker()->undo());
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "Last"}));
        for (int i = 0; i < 3; ++i)
            QVERIFY(tracker()->redo());
        QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "Renamed", "Last"}));
        QCOMPARE(f.stored(), edited);
    }

    // Undoing a removal puts the window back at its index with its pages and elements, ids included, as often as
    // the removal is redone.
    void removeWindowRestoresItWhole()
    {
        Fixture f;
        HLConfigDataviewWindow *window = f.addWindow("A", 2);
        f.addWindow("B");
        AcqError err;
        // Each of A's two pages gets one graph. They make two of the four visual elements counted
        // below; the other two lie outside A and remain after its removal.
        for (HLConfigDataviewPage *page : window->pages())
            page->layout()->addNewElement(kind("TimeGraph"), err);
        window->pages().last()->appearance()->background()->setEnabled(true);
        const QJsonObject before = f.stored();

        QVERIFY(tracker()->execute(new HLDataviewOpWindowRemove(window)));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Dataview window 'A' removal"));
        QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "B"}));
        QCOMPARE(f.dataview()->visualElements().size(), 2);
        // The second round shows that a window which was already restored once can be removed and
        // restored again.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(tracker()->undo());
            QCOMPARE(f.stored(), before);
            QCOMPARE(f.dataview()->visualElements().size(), 4);
            QVERIFY(tracker()->redo());
            QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "B"}));
        }
    }

    // An operation finds its window by id after the window was removed and restored by other operations.
    void titleChangeOutlivesRemoval()
    {
        Fixture f;
        HLConfigDataviewWindow *window = f.addWindow("Old");
        QVERIFY(tracker()->execute(new HLDataviewOpWindowChangeTitle(window, "New")));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Change dataview window title from 'Old' to New"));
        QVERIFY(tracker()->execute(new HLDataviewOpWindowRemove(window)));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "Old"}));
        // An unchanged title is an operation too.
        QVERIFY(tracker()->execute(new HLDataviewOpWindowChangeTitle(f.dataview()->windows().at(1), "Old")));
        // Both earlier operations are undone, so the position was 0 and becomes 1 although the
        // title stays "Old".
        QCOMPARE(tracker()->position(), 1);
    }

    void moves()
    {
        Fixture f;
        HLConfigDataviewWindow *second = f.addWindow("W2");
        f.addWindow("W3");
        // The operation takes an index from zero while its text counts from one: index 1 to index
        // 0 reads "from 2 to 1".
        QVERIFY(tracker()->execute(new HLDataviewOpWindowMove(second, 0)));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Change window 'W2' list position from 2 to 1"));
        QCOMPARE(titles(f.dataview()), (QStringList{"W2", "Main Window", "W3"}));
        QVERIFY(tracker()->undo());
        QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "W2", "W3"}));

        HLConfigDataviewPage *page = f.addPage(second, "P2");
        QVERIFY(tracker()->execute(new HLDataviewOpPageMove(page, 0)));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Change page 'P2' list position from 2 to 1"));
        QCOMPARE(titles(second), (QStringList{"P2", "Main Page"}));
        QVERIFY(tracker()->undo());
        QCOMPARE(titles(second), (QStringList{"Main Page", "P2"}));

        // A title with place markers of its own is shown as it stands.
        HLConfigDataviewWindow *marked = f.addWindow("Tank %2 %3");
        // With chained QString::arg() calls, the "%2" inside the title could be replaced by a
        // position number. The window is the fourth, hence "from 4 to 1".
        QVERIFY(tracker()->execute(new HLDataviewOpWindowMove(marked, 0)));
        QCOMPARE(tracker()->undoAction()->text(),
                 QString("Undo: Change window 'Tank %2 %3' list position from 4 to 1"));
        HLConfigDataviewPage *markedPage = f.addPage(second, "P %3");
        QVERIFY(tracker()->execute(new HLDataviewOpPageMove(markedPage, 0)));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Change page 'P %3' list position from 3 to 1"));
    }

    // A removed page comes back with its grid and look, and an earlier title change of it still undoes.
    void pageAddRemoveAndTitle()
    {
        Fixture f;
        HLConfigDataviewWindow *window = f.dataview()->windows().first();
        QVERIFY(tracker()->execute(new HLDataviewOpPageAdd(window, -1)));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: New page addition to dataview window 'Main Window'"));
        // "Page" is taken by the first addition, so this one becomes "Page 2". At index 0 it
        // pushes "Main Page" to index 1.
        QVERIFY(tracker()->execute(new HLDataviewOpPageAdd(window, 0)));
        QCOMPARE(titles(window), (QStringList{"Page 2", "Main Page", "Page"}));

        HLConfigDataviewPage *main = window->pages().at(1);
        // The background is switched on outside the history, so it comes back later only if the
        // removal itself keeps the page's look.
        main->appearance()->background()->setEnabled(true);
        QVERIFY(tracker()->execute(new HLDataviewOpPageChangeTitle(main, "Renamed")));
        QCOMPARE(tracker()->undoAction()->text(),
                 QString("Undo: Change page of dataview window 'Main Window' title from 'Main Page' to 'Renamed'"));
        const QJsonObject before = saved(*main);
        QVERIFY(tracker()->execute(new HLDataviewOpPageRemove(main)));
        QCOMPARE(tracker()->undoAction()->text(),
                 QString("Undo: Page 'Renamed' removal from dataview window 'Main Window'"));
        QCOMPARE(titles(window), (QStringList{"Page 2", "Page"}));

        QVERIFY(tracker()->undo());
        QCOMPARE(titles(window), (QStringList{"Page 2", "Renamed", "Page"}));
        // The page is read again by index, so the check does not rely on the pointer held before
        // the removal.
        QCOMPARE(saved(*window->pages().at(1)), before);
        QVERIFY(tracker()->undo());
        QCOMPARE(titles(window), (QStringList{"Page 2", "Main Page", "Page"}));

        // Undo and redo of an addition keep the page's id and its grid's.
        HLConfigDataviewPage *added = window->pages().first();
        // The next undo reaches the addition at index 0. The form is saved beforehand, as the
        // pointer is not used once that page is taken out.
        const QJsonObject addedForm = saved(*added);
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->redo());
        QCOMPARE(saved(*window->pages().first()), addedForm);
    }

    // A failing operation changes nothing, shows its error and leaves the history where it was.
    void failures_data()
    {
        // This key picks the branch in failures(); a key without a branch of its own falls to the
        // last else, a page added past the end.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString notFound = "Specified object not found in configuration: ";
        QTest::newRow("window gone") << "windowGone" << -16 << notFound + "Dataview window 42";
        QTest::newRow("page gone") << "pageGone" << -16 << notFound + "Dataview page 44";
        QTest::newRow("window gone before undo") << "undoWindowGone" << -16 << notFound + "Dataview window 42";
        QTest::newRow("window past the end") << "windowPastEnd" << -29 << "Invalid configuration object position";
        QTest::newRow("page past the end") << "pagePastEnd" << -29 << "Invalid configuration object position";
    }
    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(int, code);
        QFETCH(QString, text);
        Fixture f;
        HLConfigDataviewWindow *window = addStoredWindow(f.dataview());
        QVERIFY(window && window->pages().size() == 2);
        // A successful operation comes first so that the history is not empty and a failing call
        // that moved it would show.
        QVERIFY(tracker()->execute(new HLDataviewOpWindowChangeTitle(f.dataview()->windows().first(), "First")));

        // Stays null for "undoWindowGone", which makes the check below call undo() instead of
        // execute().
        HLConfigModificationOp *op = nullptr;
        if (failure == "windowGone") {
            // The constructor needs the live window, so the operation is built first and the
            // window removed after it. The failure then arises at execution.
            op = new HLDataviewOpWindowChangeTitle(window, "x");
            f.dataview()->windowList().remove(window);
        } else if (failure == "pageGone") {
            op = new HLDataviewOpPageChangeTitle(window->pages().last(), "x");
            window->pageList().remove(window->pages().last());
        } else if (failure == "undoWindowGone") {
            QVERIFY(tracker()->execute(new HLDataviewOpWindowChangeTitle(window, "x")));
            f.dataview()->windowList().remove(window);
        } else if (failure == "windowPastEnd") {
            // The data view holds two windows here, so index 5 lies past the end; the page branch
            // does the same with two pages.
            op = new HLDataviewOpWindowAdd(f.dataview(), 5);
        } else {
            op = new HLDataviewOpPageAdd(window, 5);
        }
        // Taken after the direct removals above, so the comparison covers the failing call alone.
        const QJsonObject before = f.stored();
        const int position = tracker()->position();
        const int size = tracker()->historySize();

        // A spy records signals from its construction on, so it has to exist before the call.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(op ? !tracker()->execute(op) : !tracker()->undo());
        QCOMPARE(shown.count(), 1);
        const AcqError err = shown.at(0).at(0).value<ErrorPtr>()->error();
        QCOMPARE(err.code(), code);
        QCOMPARE(err.text(), text);
        QCOMPARE(f.stored(), before);
        QCOMPARE(tracker()->position(), position);
        QCOMPARE(tracker()->historySize(), size);
    }

    // Page edits merge only on the same page.
    void pageLevelMerging()
    {
        Fixture f;
        HLConfigDataviewWindow *window = f.dataview()->windows().first();
        HLConfigDataviewPage *first = window->pages().first();
        HLConfigDataviewPage *second = f.addPage(window, "Second");
        QVERIFY(tracker()->execute(new MergingPageOp(first)));
        QVERIFY(tracker()->execute(new MergingPageOp(second)));
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(tracker()->execute(new MergingPageOp(second)));
        // The count goes 1 for the first page, 2 for the second, and stays 2 here because this
        // edit merges into the previous one on the same page.
        QCOMPARE(tracker()->historySize(), 2);
        // Title changes never merge, not even on one page.
        QVERIFY(tracker()->execute(new HLDataviewOpPageChangeTitle(second, "a")));
        QVERIFY(tracker()->execute(new HLDataviewOpPageChangeTitle(second, "ab")));
        QCOMPARE(tracker()->historySize(), 4);
    }
};

AXW_TEST_CLASS(TestDataviewOps)

#include "tst_dataviewops.moc"
