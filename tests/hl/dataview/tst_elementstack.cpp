/*
 * Checks the panel part that shows one editor per selected layout element, along with its title
 * and its empty page. Each test builds a panel over a test dataview, selects elements through the
 * page config and reads what the element config shows. Edits and removals go through the shared
 * tracker, so undo and redo drive the same selection path. The counters kept by the test kinds and
 * editors tell a cached editor from a newly made one.
 */
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutelementsmodel.h"
#include "hl/dataview/editors/hldataviewlayoutops.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/elementeditortestkinds.h"

#include <QAction>
#include <QGroupBox>
#include <QStackedWidget>

using namespace DataviewEditTest;

namespace {
// Takes the first page of the first window, so the fixture must already hold both; first() may not
// be called on an empty list.
HLConfigDataviewLayout *mainLayout(Fixture &f)
{
    return f.dataview()->windows().first()->pages().first()->layout();
}

// Adds and names the element by direct calls, not by tracker operations, so building the test data
// leaves nothing to undo.
HLConfigDataviewLayoutElement *addElement(HLConfigDataviewLayout *layout, const HLVisualElementPlugin &plugin,
                                          const QString &name)
{
    AcqError err;
    HLConfigDataviewLayoutElement *e = layout->addNewElement(&plugin, err);
    e->setName(name);
    return e;
}

// "A" and "B" with editors, "N" without, "G" a group holding "X", after the two default elements of the main page.
void addEditedElements(Fixture &f)
{
    // With the two default elements at 0 and 1, A is 2, B is 3, N is 4 and G is 5. X lives in the
    // group's child layout and takes no index here. The tests rely on these positions.
    HLConfigDataviewLayout *layout = mainLayout(f);
    addElement(layout, EdTest::editorKind(), "A");
    addElement(layout, EdTest::editorKind(), "B");
    addElement(layout, EdTest::noEditorKind(), "N");
    HLConfigDataviewLayoutElement *group = addElement(layout, EdTest::groupKind(), "G");
    addElement(group->elementConfig()->childLayout(), EdTest::editorKind(), "X");
}

HLConfigDataviewLayoutElement *element(Fixture &f, int index)
{
    return mainLayout(f)->elements().at(index);
}

// Gives null on the empty page and for an editor of another type, so tests use it both to fetch
// the editor and to check that one is shown.
EdTest::Editor *shownEditor(PanelFixture &f)
{
    return dynamic_cast<EdTest::Editor *>(f.panel.elementConfig()->currentConfigWidget());
}

void select(PanelFixture &f, HLConfigDataviewLayoutElement *e)
{
    f.panel.pageConfig()->selectElement(e);
}

QString title(PanelFixture &f)
{
    return f.panel.elementConfig()->groupBox()->title();
}
} // namespace

class TestElementStack : public QObject
{
    Q_OBJECT
private slots:
    // Tests compare absolute counts such as asked and the size of shownIn(), which works only if
    // nothing carries over from the test before.
    void init() { m_kinds.reset(new EdTest::Kinds); }
    void cleanup() { m_kinds.reset(); }

    // An element's editor is made once and shown again with its view state; it is refreshed before it shows.
    void editorsAreCachedPerElement()
    {
        PanelFixture f(true, addEditedElements);
        EdTest::Config *a = EdTest::configOf(element(f, 2));
        // Set directly on the configuration before the element is selected, so the 5 read below
        // must have come from there.
        a->setValue(5);
        select(f, element(f, 2));
        EdTest::Editor *editorA = shownEditor(f);
        QVERIFY(editorA);
        QCOMPARE(editorA->number->value(), 5);
        QCOMPARE(editorA->isEditEnabled(), true);
        QCOMPARE(title(f), QString("Configuration of element \"A\""));
        // This value belongs to the widget, not to the configuration. Finding 42 again later shows
        // that the view state survived the switch to B and back.
        editorA->viewState->setValue(42);

        select(f, element(f, 3));
        EdTest::Editor *editorB = shownEditor(f);
        QVERIFY(editorB && editorB != editorA);
        // Leaving A saves its view state once and turns off its updates while it is hidden.
        QCOMPARE(editorA->saved, 1);
        QVERIFY(!editorA->updatesEnabled());
        select(f, element(f, 2));
        QCOMPARE(shownEditor(f), editorA);
        // Turning off updates on a Qt widget also turns them off for its children, so the number
        // field is checked too: enabling must reach it as well.
        QVERIFY(editorA->updatesEnabled() && editorA->number->updatesEnabled());
        QCOMPARE(editorA->viewState->value(), 42);
        // A was shown twice, hence two restores, but left only once, hence one save above.
        QCOMPARE(editorA->restored, 2);
        // Three selections, two requests: one for A and one for B. The return to A is served from
        // the cache.
        QCOMPARE(EdTest::editorKind().asked, 2);
        QCOMPARE(f.panel.elementConfig()->stackedWidget()->currentWidget(), editorA);
    }

    // The title follows the shown element's name at once, not another's.
    void titleFollowsTheName()
    {
        PanelFixture f(true, addEditedElements);
        select(f, element(f, 2));
        QAbstractItemModel *model = f.panel.pageConfig()->layoutEditor()->model();
        // Row 2 of the grid model is element 2, the shown one, so this renames A the way a cell
        // edit does.
        QVERIFY(model->setData(model->index(2, HLDataviewLayoutElementsModel::ColName), "Renamed"));
        QCOMPARE(title(f), QString("Configuration of element \"Renamed\""));
        // Renames B while A is shown. A title that took any name change as its own would now read
        // "Other".
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementChangeTitle(element(f, 3), "Other")));
        QCOMPARE(title(f), QString("Configuration of element \"Renamed\""));
    }

    // Removing the shown element shows the empty page and deletes its editor; after the undo the element gets a
    // new one.
    void removalDropsTheEditor()
    {
        PanelFixture f;
        // A page with one element leaves the selection nothing to move to after the removal, which
        // is what brings up the empty page.
        HLConfigDataviewPage *page = f.addPage(f.dataview()->windows().first(), "Single");
        HLConfigDataviewLayoutElement *single = addElement(page->layout(), EdTest::editorKind(), "Single");
        f.panel.showPage(page);
        // The QPointer turns null when the editor is destroyed, so it can be tested afterwards
        // without touching freed memory.
        QPointer<EdTest::Editor> before = shownEditor(f);
        QVERIFY(before);

        QVERIFY(tracker()->execute(new HLDataviewOpLayoutRemoveElement(single)));
        QCOMPARE(f.panel.elementConfig()->currentConfigWidget(), nullptr);
        QCOMPARE(f.panel.elementConfig()->element(), nullptr);
        QVERIFY(title(f).isEmpty());
        // Deferred deletes normally wait for the event loop, which doesn't run inside the test, so
        // they are delivered by hand before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!before);

        QVERIFY(tracker()->undo());
        // The element is looked up again in the layout, so the check doesn't depend on the pointer
        // held from before the removal.
        QCOMPARE(f.panel.pageConfig()->currentElement(), page->layout()->elements().first());
        QVERIFY(shownEditor(f));
        // One request before the removal and one after the undo: the deleted editor was not
        // reused.
        QCOMPARE(EdTest::editorKind().asked, 2);
    }

    // A kind without editor and an element without configuration leave the empty page under the element's name;
    // the kind is not asked again.
    void noEditor()
    {
        PanelFixture f(true, [](PanelFixture &fixture) {
            addEditedElements(fixture);
            // Follows the two default and four added elements, so it gets index 6. It is loaded
            // with a name but with a type key that yields no configuration.
            auto lost = std::make_unique<HLConfigDataviewLayoutElement>(mainLayout(fixture), QString());
            AcqError err;
            lost->load(AxwTest::parseJson(R"({"Name": "Lost", "Widget": {"TypeKey": "gone"}})"), err);
            mainLayout(fixture)->elementList().insert(std::move(lost), err);
        });
        QStackedWidget *stack = f.panel.elementConfig()->stackedWidget();
        // The second round comes back to N after A was shown, which is when a forgotten "no
        // editor" answer would cause another request.
        for (int round = 0; round < 2; ++round) {
            select(f, element(f, 4));
            QCOMPARE(f.panel.elementConfig()->currentConfigWidget(), nullptr);
            // The page must be really empty, with no child left over from the editor shown before.
            QCOMPARE(stack->currentWidget()->children().size(), 0);
            QCOMPARE(title(f), QString("Configuration of element \"N\""));
            select(f, element(f, 2));
            QVERIFY(shownEditor(f));
        }
        QCOMPARE(EdTest::noEditorKind().asked, 1);
        // The missing editor is itself a cached result, which is why the count above stays at 1.
        QVERIFY(f.panel.elementConfig()->isCached(element(f, 4)));

        select(f, element(f, 6));
        QCOMPARE(f.panel.elementConfig()->currentConfigWidget(), nullptr);
        QCOMPARE(title(f), QString("Configuration of element \"Lost\""));
    }

    // A language change drops the cached editors and at once makes a new one for the element on
    // show. B is selected first so that a second editor is cached when the event arrives.
    void languageChangeMakesEditorsAnew()
    {
        PanelFixture f(true, addEditedElements);
        select(f, element(f, 3));
        select(f, element(f, 2));
        QPointer<EdTest::Editor> before = shownEditor(f);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(f.panel.elementConfig(), &change);
        // sendEvent() returns after the event is handled and no deferred deletes are run here, so
        // the old editor must be gone by then.
        QVERIFY(!before);
        QVERIFY(shownEditor(f));
        QCOMPARE(EdTest::configOf(element(f, 2)), shownEditor(f)->elementConfig());
        QCOMPARE(title(f), QString("Configuration of element \"A\""));
    }

    // Undo of an element edit brings window, page, grid row and editor back, also for an element nested in a group,
    // whose group's editor hands out the nested editor.
    void undoShowsTheElement()
    {
        PanelFixture f(true, [](PanelFixture &fixture) {
            HLConfigDataviewWindow *second = fixture.addWindow("Second", 2);
            // This page starts without default elements: Far is 0 and G is 1.
            HLConfigDataviewLayout *layout = second->pages().at(1)->layout();
            addElement(layout, EdTest::editorKind(), "Far");
            HLConfigDataviewLayoutElement *group = addElement(layout, EdTest::groupKind(), "G");
            addElement(group->elementConfig()->childLayout(), EdTest::editorKind(), "Inner");
            addElement(group->elementConfig()->childLayout(), EdTest::editorKind(), "Inner 2");
        });
        HLDataviewConfigPanel &p = f.panel;
        HLConfigDataviewPage *page = f.dataview()->windows().at(1)->pages().at(1);
        HLConfigDataviewLayoutElement *far = page->layout()->elements().first();
        HLConfigDataviewLayoutElement *group = page->layout()->elements().at(1);
        // The second element of the group, so an editor that merely selected its first row would
        // fail the check below.
        HLConfigDataviewLayoutElement *inner = group->elementConfig()->childLayout()->elements().at(1);

        QVERIFY(tracker()->execute(new EdTest::SetValue(EdTest::configOf(far), 3)));
        QVERIFY(tracker()->execute(new EdTest::SetValue(EdTest::configOf(inner), 4)));
        // Executing an edit on a page out of view doesn't navigate; only undo and redo do.
        QVERIFY(f.pages.shown.isEmpty());
        QCOMPARE(p.pageConfig()->page(), f.dataview()->windows().first()->pages().first());

        // Takes back the last edit, the nested one, from 4 to 0. The page's own grid can only
        // select the group, and the group's editor then selects the inner element.
        QVERIFY(tracker()->undo());
        QCOMPARE(p.windowsList()->currentWindow(), page->window());
        QCOMPARE(p.pagesList()->currentPage(), page);
        QCOMPARE(p.pageConfig()->currentElement(), group);
        auto *groupEditor = dynamic_cast<EdTest::GroupEditor *>(p.elementConfig()->currentConfigWidget());
        QVERIFY(groupEditor);
        QCOMPARE(groupEditor->layoutEditor->currentElement(), inner);
        auto *innerEditor = dynamic_cast<EdTest::Editor *>(groupEditor->elements->currentConfigWidget());
        QVERIFY(innerEditor);
        QCOMPARE(innerEditor->number->value(), 0);
        // One entry for the undo and none for the two executed edits.
        QCOMPARE(EdTest::shownIn().size(), 1);
        QCOMPARE(EdTest::shownIn().last().first.data(), innerEditor);
        QCOMPARE(EdTest::shownIn().last().second, QString("opact_undo"));

        QVERIFY(tracker()->undo());
        QCOMPARE(p.pageConfig()->currentElement(), far);
        QCOMPARE(shownEditor(f)->number->value(), 0);
        QCOMPARE(EdTest::shownIn().last().first.data(), shownEditor(f));
        // Moves away first, so that the redo has to bring the window, page and element back
        // itself.
        p.windowsList()->selectRow(0);
        QVERIFY(tracker()->redo());
        QCOMPARE(p.pageConfig()->currentElement(), far);
        QCOMPARE(shownEditor(f)->number->value(), 3);
        QCOMPARE(EdTest::shownIn().last().second, QString("opact_redo"));

        // A nested layout on its own shows its group with the group's layout.
        const int childShown = groupEditor->childShown;
        p.windowsList()->selectRow(0);
        // Compared with the count taken just before, since the earlier undo may already have shown
        // the child layout. The same group editor is expected to be reused.
        p.showLayout(group->elementConfig()->childLayout());
        QCOMPARE(p.pageConfig()->currentElement(), group);
        QCOMPARE(groupEditor->childShown, childShown + 1);
    }

private:
    std::unique_ptr<EdTest::Kinds> m_kinds;
};

AXW_TEST_CLASS(TestElementStack)

#include "tst_elementstack.moc"
