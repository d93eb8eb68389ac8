/*
 * Checks the data-view part of a configuration: which element kinds are registered, what a new
 * script contains, how stored views load and save, and how the lists of windows, pages, elements
 * and shared objects behave. A test creates its own HLConfig and either uses the default view
 * found in it or replaces the module's JSON in a saved document and loads that. Results are read
 * from the object tree or from a fresh save, often by comparing two saves. Objects are tied to ids
 * in a register, so several tests watch what happens when an id is taken twice, released or used
 * again.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>

using AxwTest::parseJson;
using AxwTest::saved;

namespace {
// Yields null when the module is not a HLConfigDataviewCtl, which the test of a new script checks
// before it uses the result.
HLConfigDataviewCtl *dataviewModule(HLConfig &cfg)
{
    return dynamic_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()));
}

// Finds an element kind by its type id, such as "TimeGraph". This is not the type key of an
// element's configuration, which for the same kind reads "elem_TimeGraph".
const HLVisualElementPlugin *kind(const QString &typeId)
{
    return HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId);
}

// Saves the whole configuration and takes the module's member out of it, so comparisons work on
// what would be written. A missing member gives an empty object, not an error.
QJsonObject moduleJson(HLConfig &cfg)
{
    return saved(cfg).value(HLConfig::moduleDataview()).toObject();
}

// Lists the names in the order of the element list, which is independent of the rows and columns
// on the grid.
QStringList names(const HLConfigDataviewLayout *layout)
{
    QStringList list;
    for (const HLConfigDataviewLayoutElement *e : layout->elements())
        list << e->name();
    return list;
}

// A stored script with two windows, a group element holding a label and a trace group: kinds whose
// configuration is not built keep their members.
const char *storedViews = "{\"Views\": [{\n"
"    \"InstanceRef\": {\"ObjType\": \"dataview\", \"InstanceID\": \"4\", \"Scope\": \"global_cfg\"},\n"
"    \"ObjectsIDRegister\": {\"Types\": [{\"Type\": \"elem_vis_GroupPanel\", \"LastID\": \"1\"}, {\"Type\": \"layout\", \"LastID\": \"4\"},\n"
"         {\"Type\": \"layout_element\", \"LastID\": \"5\"}, {\"Type\": \"page\", \"LastID\": \"3\"},\n"
"         {\"Type\": \"timegraph_tracegroup\", \"LastID\": \"2\"}, {\"Type\": \"window\", \"LastID\": \"7\"}]},\n"
"    \"SharedObjs\": [{\"InstanceRef\": {\"ObjType\": \"timegraph_tracegroup\", \"InstanceID\": \"2\", \"Scope\": \"dataview_cfg\"},\n"
"                    \"TypeKey\": \"timegraph_tracegroup\", \"CustomName\": \"Pumps\"}],\n"
"    \"Windows\": [\n"
"      {\"InstanceRef\": {\"ObjType\": \"window\", \"InstanceID\": \"7\", \"Scope\": \"dataview_cfg\"}, \"Title\": \"Left\",\n"
"       \"Pos\": {\"ScreenNum\": 1, \"WinState\": \"normal\", \"X\": 10, \"Y\": 20, \"Width\": 50, \"Height\": 40},\n"
"       \"Pages\": [{\"InstanceRef\": {\"ObjType\": \"page\", \"InstanceID\": \"3\", \"Scope\": \"dataview_cfg\"}, \"Title\": \"P\",\n"
"                  \"Appearance\": {\"Background\": {\"Brush\": {\"Color\": \"#102030\"}, \"Enabled\": true}},\n"
"                  \"Layout\": {\"InstanceRef\": {\"ObjType\": \"layout\", \"InstanceID\": \"4\", \"Scope\": \"dataview_cfg\"},\n"
"                             \"Elements\": [{\"InstanceRef\": {\"ObjType\": \"layout_element\", \"InstanceID\": \"5\",\n"
"                                                           \"Scope\": \"dataview_cfg\"},\n"
"                                           \"Name\": \"Group\", \"Row\": 2, \"Col\": 1, \"RowSpan\": 1, \"ColSpan\": 0,\n"
"                                           \"Widget\": {\"InstanceRef\": {\"ObjType\": \"elem_vis_GroupPanel\",\n"
"                                                                      \"InstanceID\": \"1\", \"Scope\": \"dataview_cfg\"},\n"
"                                                      \"TypeKey\": \"vis_GroupPanel\", \"Title\": {\"Text\": \"G\"},\n"
"                                                      \"Layout\": {\"Elements\": [{\"Name\": \"L\", \"Widget\":\n"
"                                                          {\"TypeKey\": \"vis_label\", \"Text\": {\"Text\": \"x\"}}}]}}}]}}]},\n"
"      {\"InstanceRef\": {\"ObjType\": \"window\", \"InstanceID\": \"2\", \"Scope\": \"dataview_cfg\"}, \"Title\": \"Empty\",\n"
"       \"Pages\": [],\n"
"       \"Pos\": {\"ScreenNum\": 0, \"WinState\": \"max\", \"X\": 0, \"Y\": 0, \"Width\": 100, \"Height\": 100}}\n"
"    ]}], \"ExecView\": \"4\", \"DefaultView\": \"4\"}";
} // namespace

// None of the tests share a configuration, so names and ids start afresh in each, and exact values
// such as "Time graph 2" can be expected.
class TestDataview : public QObject
{
    Q_OBJECT
private slots:
    void registry()
    {
        const HLDataviewPlugins &plugins = HLDataviewPlugins::instance();
        QStringList ids;
        for (const HLVisualElementPlugin *p : plugins.elementPlugins())
            ids << p->typeId();
        // The comparison includes the order, so registering a kind in another place fails here
        // just as adding or dropping one does.
        QCOMPARE(ids, QStringList({"TimePanel", "vis_GroupPanel", "NumericalIndicatorsGrid", "vis_label",
                                   "vis_num_indicator", "vis_led_indicator", "vis_switch_btn", "vis_pushbtn",
                                   "TimeGraph", "SpectrumGraph"}));
        QCOMPARE(plugins.sharedObjectPlugins().size(), 1);
        QCOMPARE(plugins.sharedObjectPlugins().first()->typeId(), QString("timegraph_tracegroup"));
        // The time panel comes first and is the fixed kind, which keeps it out of both lists
        // collected below.
        QVERIFY(plugins.elementPlugins().first()->isFixed());
        QCOMPARE(plugins.elementPlugins().first()->displayName(), QString("Time control panel"));

        QStringList page, group;
        for (const HLVisualElementPlugin *p : plugins.elementPlugins()) {
            if (p->isFixed())
                continue;
            // The two conditions are independent, so a kind that belonged to both places would
            // show up in both lists. The expected names divide the ten kinds into one fixed, four
            // for pages and five for groups.
            if (p->isPageElement())
                page << p->displayName();
            if (p->isGroupElement())
                group << p->displayName();
        }
        QCOMPARE(page, QStringList({"Elements group", "Numerical indicators panel", "Time graph", "Spectrum graph"}));
        QCOMPARE(group, QStringList({"Text label", "Numerical indicator", "LED indicator", "Switch", "Push button"}));
    }

    void newScriptHasDefaultView()
    {
        // Nothing is loaded here: the view, window, page and two elements checked below come with
        // a newly made HLConfig.
        HLConfig cfg;
        HLConfigDataviewCtl *ctl = dataviewModule(cfg);
        QVERIFY(ctl);
        QCOMPARE(ctl->dataviews().size(), 1);
        HLConfigDataview *dv = ctl->dataviews().first();
        // The default view and the one to execute are the same object in a new script, not two
        // equal ones.
        QCOMPARE(ctl->defaultDataview(), dv);
        QCOMPARE(ctl->execDataview(), dv);
        QCOMPARE(dv->windows().size(), 1);
        HLConfigDataviewWindow *w = dv->windows().first();
        QCOMPARE(w->title(), QString("Main Window"));
        QCOMPARE(w->pages().size(), 1);
        QCOMPARE(w->pages().first()->title(), QString("Main Page"));
        const HLConfigDataviewLayout *layout = w->pages().first()->layout();
        QCOMPARE(names(layout), QStringList({"Time control panel", "Time graph"}));
        const HLConfigCellPosition &panel = layout->elements().at(0)->cellPosition();
        QCOMPARE(panel.row(), 0);
        QCOMPARE(panel.columnSpan(), 0);
        const HLConfigCellPosition &graph = layout->elements().at(1)->cellPosition();
        QCOMPARE(graph.row(), 1);
        QCOMPARE(graph.columnSpan(), 1);
        // The time panel cannot be removed from its page, in line with its kind being fixed in the
        // registry.
        QVERIFY(!layout->elements().at(0)->elementConfig()->isRemovable());
        QCOMPARE(layout->elements().at(1)->elementConfig()->typeKey(), QString("elem_TimeGraph"));
        QVERIFY(dv->isRegistered());
        QCOMPARE(dv->instanceRef().scope(), QString("global_cfg"));

        // Load, save, load again keeps the document and the ids.
        const QJsonObject first = moduleJson(cfg);
        // The second configuration begins with a default view of its own, which the load has to
        // replace. If the loaded view were added instead, the two saves would differ.
        HLConfig again;
        AcqError err;
        again.load(saved(cfg), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(moduleJson(again), first);
        QCOMPARE(dataviewModule(again)->dataviews().first()->windows().first()->instanceId().value(),
                 w->instanceId().value());
    }

    void storedViewsRoundTrip()
    {
        HLConfig cfg;
        AcqError err;
        // Starts from the save of a valid configuration and swaps only the data-view member, so
        // the other modules load as usual and a failure points to the stored views.
        QJsonObject doc = saved(cfg);
        const QJsonObject module = parseJson(storedViews);
        doc.insert(HLConfig::moduleDataview(), module);
        cfg.load(doc, err);
        QVERIFY(err.isSuccess());
        HLConfigDataview *dv = dataviewModule(cfg)->defaultDataview();
        QCOMPARE(dv->instanceId().value(), qint64(4));
        QCOMPARE(dv->windows().size(), 2);
        // The second window is the empty one with id 2. The list keeps the stored order, in which
        // id 7 comes first, and does not sort by id.
        QCOMPARE(dv->windows().at(1)->pages().size(), 0);
        QCOMPARE(dv->sharedObjects().size(), 1);
        // The argument is an instance id and not an index: window 7 is the first of two in the
        // list.
        QCOMPARE(dv->windowList().byId(7)->position()->width(), 50.0);
        QVERIFY(dv->windowList().byId(7)->pages().first()->appearance()->background()->isEnabled());
        // Counts the group panel alone; the label nested in the group's own layout is not among
        // the view's visual elements.
        QCOMPARE(dv->visualElements().size(), 1);
        // Everything but the group's own object comes back as stored; the group writes its whole form (its
        // defaults and the ids of its nested layout), keeping the title and the nested label's text.
        const auto groupWidget = [](const QJsonObject &json) {
            return json.value("Views").toArray().at(0).toObject().value("Windows").toArray().at(0).toObject()
                .value("Pages").toArray().at(0).toObject().value("Layout").toObject().value("Elements").toArray()
                .at(0).toObject().value("Widget").toObject();
        };
        // QJson containers hand out copies, so each level is taken out, changed and then put back
        // into its parent, from the element outwards. If one insert or replace were left out, the
        // removal would be lost. The argument is a copy as well, so the caller's document stays
        // whole.
        const auto withoutGroup = [&](QJsonObject json) {
            QJsonArray views = json.value("Views").toArray();
            QJsonObject view = views.at(0).toObject();
            QJsonArray windows = view.value("Windows").toArray();
            QJsonObject window = windows.at(0).toObject();
            QJsonArray pages = window.value("Pages").toArray();
            QJsonObject page = pages.at(0).toObject();
            QJsonObject layout = page.value("Layout").toObject();
            QJsonArray elements = layout.value("Elements").toArray();
            QJsonObject element = elements.at(0).toObject();
            element.remove("Widget");
            elements.replace(0, element);
            layout.insert("Elements", elements);
            page.insert("Layout", layout);
            pages.replace(0, page);
            window.insert("Pages", pages);
            windows.replace(0, window);
            view.insert("Windows", windows);
            // The nested layout's ids join the register.
            view.remove("ObjectsIDRegister");
            views.replace(0, view);
            json.insert("Views", views);
            return json;
        };
        const QJsonObject first = moduleJson(cfg);
        // Both documents go through the same cut, so any difference left lies outside the group
        // and means that loading or saving altered stored data.
        QCOMPARE(withoutGroup(first), withoutGroup(module));
        const QJsonObject group = groupWidget(first);
        QCOMPARE(group.value("TypeKey").toString(), QString("vis_GroupPanel"));
        QCOMPARE(group.value("Title").toObject().value("Text").toString(), QString("G"));
        const QJsonObject label =
            group.value("Layout").toObject().value("Elements").toArray().at(0).toObject().value("Widget").toObject();
        QCOMPARE(label.value("Text").toObject().value("Text").toString(), QString("x"));

        // The first save has already filled in the group's defaults and nested ids. From then on a
        // load and save must change nothing, so the documents are compared whole, group included.
        HLConfig again;
        again.load(saved(cfg), err);
        QCOMPARE(moduleJson(again), first);
    }

    void badWindowIsDroppedAlone()
    {
        QJsonObject module = parseJson(storedViews);
        QJsonArray views = module.value("Views").toArray();
        QJsonObject view = views.first().toObject();
        QJsonArray windows = view.value("Windows").toArray();
        // Copies the "Empty" window and gives the copy id 7, which already belongs to "Left".
        // Being appended last, it is the one that finds its id taken.
        QJsonObject dup = windows.at(1).toObject();
        dup.insert("Title", "Duplicate");
        dup.insert("InstanceRef", parseJson("{\"ObjType\": \"window\", \"InstanceID\": \"7\", \"Scope\": \"dataview_cfg\"}"));
        windows.append(dup);
        view.insert("Windows", windows);
        views.replace(0, view);
        module.insert("Views", views);

        HLConfig cfg;
        QJsonObject doc = saved(cfg);
        doc.insert(HLConfig::moduleDataview(), module);
        AcqError err;
        cfg.load(doc, err);
        HLConfigDataviewCtl *ctl = dataviewModule(cfg);
        // The view itself must survive: one bad window costs neither its neighbours nor the view,
        // as the two titles in their old order show.
        QCOMPARE(ctl->dataviews().size(), 1);
        QStringList titles;
        for (const HLConfigDataviewWindow *w : ctl->defaultDataview()->windows())
            titles << w->title();
        QCOMPARE(titles, QStringList({"Left", "Empty"}));
    }

    void unloadableModuleGetsDefaultView()
    {
        HLConfig cfg;
        QJsonObject doc = saved(cfg);
        // Both views claim the same id: the second cannot register and is dropped, the first stays.
        const QJsonObject view = parseJson("{\"InstanceRef\": {\"ObjType\": \"dataview\", \"InstanceID\": \"3\",\n"
"                                                               \"Scope\": \"global_cfg\"}, \"Windows\": []}");
        doc.insert(HLConfig::moduleDataview(), QJsonObject{{"Views", QJsonArray{view, view}}});
        AcqError err;
        cfg.load(doc, err);
        // Two entries with id 3 go in and one view comes out.
        QCOMPARE(dataviewModule(cfg)->dataviews().size(), 1);

        // A single-view module whose only content fails gets the default view.
        doc.insert(HLConfig::moduleDataview(),
                   parseJson("{\"Windows\": [{\"Pages\": [\n"
"                       {\"InstanceRef\": {\"ObjType\": \"page\", \"InstanceID\": \"1\", \"Scope\": \"dataview_cfg\"}},\n"
"                       {\"InstanceRef\": {\"ObjType\": \"page\", \"InstanceID\": \"1\", \"Scope\": \"dataview_cfg\"}}]}]}"));
        cfg.load(doc, err);
        // The same configuration is loaded a second time, so the view with id 3 must be gone. One
        // view is expected again, this time with no window in it.
        HLConfigDataviewCtl *ctl = dataviewModule(cfg);
        QCOMPARE(ctl->dataviews().size(), 1);
        QCOMPARE(ctl->defaultDataview()->windows().size(), 0);
    }

    void topLevelWindowsLoadIntoOneView()
    {
        HLConfig cfg;
        QJsonObject doc = saved(cfg);
        // Here the windows stand beside an empty "Views" list instead of inside a view. Both must
        // end up in a single view, in their stored order.
        doc.insert(HLConfig::moduleDataview(),
                   parseJson("{\"Views\": [], \"Windows\": [{\"Title\": \"A\"}, {\"Title\": \"B\", \"Pages\": [{\"Title\": \"X\"}]}]}"));
        AcqError err;
        cfg.load(doc, err);
        QVERIFY(err.isSuccess());
        HLConfigDataview *dv = dataviewModule(cfg)->defaultDataview();
        QCOMPARE(dv->windows().size(), 2);
        QCOMPARE(dv->windows().at(0)->pages().size(), 0);
        QCOMPARE(dv->windows().at(1)->pages().first()->title(), QString("X"));
        // The stored page has no id of its own, so it must be given one while loading.
        QVERIFY(dv->windows().at(1)->pages().first()->instanceId().isValid());
        // However the windows were stored, saving writes them in the form with "Views".
        QVERIFY(moduleJson(cfg).contains("Views"));

        // An element of a kind no one defines loads without configuration and saves without "Widget".
        HLConfigDataviewLayout *layout = dv->windows().at(1)->pages().first()->layout();
        AcqError own;
        // "timegraph" differs from the registered "TimeGraph" only in case, which is enough to
        // make it unknown. The element is kept with its name, its configuration is null, and the
        // load still counts as a success.
        layout->loadObjectConfig(parseJson("{\"Elements\": [{\"Name\": \"Odd\", \"Widget\": {\"TypeKey\": \"timegraph\"}}]}"),
                                 own);
        QCOMPARE(layout->elements().size(), 1);
        QCOMPARE(layout->elements().first()->elementConfig(), nullptr);
        QVERIFY(!saved(*layout->elements().first()).contains("Widget"));
        QVERIFY(own.isSuccess());
    }

    void listOperations()
    {
        HLConfig cfg;
        HLConfigDataview *dv = dataviewModule(cfg)->defaultDataview();
        HLConfigDataviewWindow *w = dv->windows().first();
        AcqError err;
        // Without a position the page goes to the end. Its title is "Page" because the only other
        // page is called "Main Page", which leaves the plain name free.
        w->pageList().insert(std::make_unique<HLConfigDataviewPage>(w, w->newPageTitle()), err);
        QCOMPARE(w->pages().size(), 2);
        QCOMPARE(w->pages().last()->title(), QString("Page"));
        QSignalSpy appended(w, &HLConfigDataviewWindow::pageAppend);
        // Position 5 lies beyond a list of two pages. The insert must fail as a whole: an error is
        // set, the list keeps its size and no append signal goes out.
        w->pageList().insert(std::make_unique<HLConfigDataviewPage>(w, "late"), err, 5);
        QCOMPARE(err.code(), -29);
        QCOMPARE(err.text(), QString("Invalid configuration object position"));
        QCOMPARE(w->pages().size(), 2);
        QCOMPARE(appended.count(), 0);

        HLConfigDataviewLayout *layout = w->pages().first()->layout();
        // A new error object is needed, since err now holds the refused insert and the success
        // check further down would fail because of it.
        AcqError ok;
        // "Time graph" is taken by the default page, so the new elements become 2 and 3. Once
        // number 2 is removed, the next one gets that number again: the lowest free number is
        // used, not the highest plus one.
        HLConfigDataviewLayoutElement *g2 = layout->addNewElement(kind("TimeGraph"), ok);
        layout->addNewElement(kind("TimeGraph"), ok);
        QCOMPARE(names(layout), QStringList({"Time control panel", "Time graph", "Time graph 2", "Time graph 3"}));
        layout->elementList().remove(g2);
        HLConfigDataviewLayoutElement *again = layout->addNewElement(kind("TimeGraph"), ok);
        QCOMPARE(again->name(), QString("Time graph 2"));
        QVERIFY(ok.isSuccess());

        // The row follows the last element of the list, not the lowest on the grid.
        layout->elements().first()->cellPosition().setRow(9);
        // A target beyond the end is accepted here, unlike in the page insert above, and puts the
        // time panel last. With its row set to 9, the next new element is placed in row 9 + 1 =
        // 10.
        layout->elementList().move(layout->elements().first(), 100);
        QCOMPARE(layout->addNewElement(kind("SpectrumGraph"), ok)->cellPosition().row(), 10);

        // Removing a window releases everything inside; the ids of the others stay.
        const qint64 firstPage = w->pages().first()->instanceId().value();
        auto made = std::make_unique<HLConfigDataviewWindow>(dv, dv->newWindowTitle());
        // The plain pointer has to be taken first, because the unique_ptr is empty once insert()
        // has taken it over.
        HLConfigDataviewWindow *second = made.get();
        dv->windowList().insert(std::move(made), ok);
        QCOMPARE(second->title(), QString("Window"));
        // "Window" is now in use, so the next title offered is "Window 2".
        QCOMPARE(dv->newWindowTitle(), QString("Window 2"));
        // Moving the new window to the front changes the order only; the page of the other window
        // must keep the id noted before.
        dv->windowList().move(second, 0);
        QCOMPARE(dv->windows().first(), second);
        QCOMPARE(w->pages().first()->instanceId().value(), firstPage);
        dv->windowList().remove(w);
        QCOMPARE(dv->windows().size(), 1);
        // The elements all sat on pages of the removed window, and the one that is left has no
        // page, so the view's count must drop to zero.
        QCOMPARE(dv->visualElements().size(), 0);
    }

    // Queued slots of the "...Removed" signals read the object they are handed: it is deleted later, not at once.
    void removedObjectsOutliveTheirSignals()
    {
        HLConfig cfg;
        HLConfigDataview *dv = dataviewModule(cfg)->defaultDataview();
        HLConfigDataviewWindow *w = dv->windows().first();
        HLConfigDataviewPage *page = w->pages().first();
        HLConfigDataviewLayout *layout = page->layout();
        AcqError err;
        const HLDataviewSharedObjectPlugin *traceGroup = HLDataviewPlugins::instance().sharedObjectPlugins().first();
        // The plugin returns a plain pointer, which is put into a unique_ptr at once so that the
        // list can take it over.
        dv->sharedObjectList().insert(std::unique_ptr<HLConfigDataviewSharedObject>(traceGroup->createConfig(dv)), err);
        QVERIFY(err.isSuccess());
        HLConfigDataviewSharedObject *shared = dv->sharedObjects().first();

        QStringList seen;
        // A queued slot runs only when the event loop next turns, by which time remove() has long
        // returned. The slots below read names, types and counts through the pointer they receive,
        // so a removed object must still be intact then.
        connect(
            dv, &HLConfigDataview::sharedObjectRemoved, this,
            [&seen](HLConfigDataviewSharedObject *o) { seen << o->plugin()->typeId(); }, Qt::QueuedConnection);
        connect(
            layout, &HLConfigDataviewLayout::elementRemoved, this,
            [&seen](HLConfigDataviewLayoutElement *e) { seen << e->name() + "/" + e->elementConfig()->typeId(); },
            Qt::QueuedConnection);
        connect(
            w, &HLConfigDataviewWindow::pageRemoved, this,
            [&seen](HLConfigDataviewPage *p) {
                seen << p->title() + "/" + QString::number(p->layout()->elements().size());
            },
            Qt::QueuedConnection);
        connect(
            dv, &HLConfigDataview::windowRemoved, this,
            [&seen](HLConfigDataviewWindow *removed) {
                seen << removed->title() + "/" + QString::number(removed->pages().size());
            },
            Qt::QueuedConnection);
        // A QPointer turns null when its object is destroyed, so the test can ask whether the five
        // objects still exist without touching freed memory.
        const QList<QPointer<QObject>> gone{shared, w, page, layout->elements().first(), layout->elements().last()};

        dv->sharedObjectList().remove(shared);
        dv->windowList().remove(w);
        // The event loop has not run since the removals, so no slot has been called and none of
        // the objects may be gone yet.
        QVERIFY(seen.isEmpty());
        for (const QPointer<QObject> &obj : gone)
            QVERIFY(obj);
        // The order is the order of removal: first the shared object, then the window's content
        // from the inside out. The time graph goes before the time panel, so elements leave from
        // the end of the list. "Main Page/0" and "Main Window/0" show that the page and the window
        // are already empty when their slots run.
        QTRY_COMPARE_WITH_TIMEOUT(seen,
                                  QStringList({"timegraph_tracegroup", "Time graph/TimeGraph",
                                               "Time control panel/TimePanel", "Main Page/0", "Main Window/0"}),
                                  60000);
        // Only after the slots have run may the objects go. The macro keeps the event loop turning
        // until that happens or the 60000 ms are over.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(gone.begin(), gone.end(), [](const QPointer<QObject> &obj) { return obj.isNull(); }), 60000);
    }

    // A page refused for its id gives back the ids its elements took while it loaded.
    void refusedPageGivesBackItsElementIds()
    {
        HLConfig cfg;
        HLConfigDataview *dv = dataviewModule(cfg)->defaultDataview();
        HLConfigDataviewWindow *w = dv->windows().first();
        // The saved page still carries its id, so a second page loaded from this JSON claims the
        // id of the page that is already in the window.
        QJsonObject json = saved(*w->pages().first());
        // The old layout is replaced by one without ids, so that the element inside takes a new id
        // while loading and does not itself clash.
        json.remove("Layout");
        json.insert("Layout",
                    parseJson("{\"Elements\": [{\"Name\": \"x\", \"Widget\": {\"TypeKey\": \"TimeGraph\"}}]}"));
        auto page = std::make_unique<HLConfigDataviewPage>(w, QString());
        AcqError err;
        // Loading succeeds although the page's id is taken; the clash is reported only when the
        // page is inserted into the list.
        page->load(json, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(page->layout()->elements().size(), 1);
        // Kept as a copy, because the page and its element must not be used once insert() has
        // taken them over.
        const HLObjectInstanceRef element = page->layout()->elements().first()->instanceRef();
        QVERIFY(dv->objectsRegister()->tracker().isRegistered(element));

        w->pageList().insert(std::move(page), err);
        QCOMPARE(err.code(), HLErrors::objectAlreadyPresent().code());
        QCOMPARE(w->pages().size(), 1);
        // The refused page must leave nothing behind: if its element's id stayed registered, it
        // would remain taken with no object to it.
        QVERIFY(!dv->objectsRegister()->tracker().isRegistered(element));
    }

    void windowPosition_data()
    {
        // The values of a row are streamed in the order in which the columns are added here: json,
        // x, width, state, screen.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("screen");
        // An x of 95 is brought down to 90 and a width of 50 to 10, which together make 100. "max"
        // reads as state 1, and a missing screen number as 0.
        QTest::newRow("clamped") << QByteArray("{\"X\": 95, \"Width\": 50, \"WinState\": \"max\"}") << 90.0 << 10.0 << 1 << 0;
        // Values beyond both ends: x rises from -5 to 0 and the width falls from 120 to 100.
        // "full" reads as state 2.
        QTest::newRow("negative") << QByteArray("{\"X\": -5, \"Width\": 120, \"WinState\": \"full\"}") << 0.0 << 100.0 << 2
                                  << 0;
        // "maximized" is not a word the loader knows, so the state is 0 rather than the 1 of
        // "max". The missing x and width become 0 and 100, and screen 7 is taken as it stands.
        QTest::newRow("unknown state") << QByteArray("{\"WinState\": \"maximized\", \"ScreenNum\": 7}") << 0.0 << 100.0
                                       << 0 << 7;
    }

    // Runs once for each row of windowPosition_data(). QFETCH finds a column by the variable's
    // name, and the type must be the one given to addColumn().
    void windowPosition()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(int, state);
        QFETCH(int, screen);
        HLConfig cfg;
        HLConfigDataviewWindowPosition pos(&cfg);
        AcqError err;
        pos.load(parseJson(json), err);
        QCOMPARE(pos.x(), x);
        QCOMPARE(pos.width(), width);
        QCOMPARE(pos.windowState(), state);
        QCOMPARE(pos.screenNumber(), screen);
    }

    void sharedObjectPointer()
    {
        HLConfig cfg;
        HLConfigDataview *dv = dataviewModule(cfg)->defaultDataview();
        const HLDataviewSharedObjectPlugin *traceGroup = HLDataviewPlugins::instance().sharedObjectPlugins().first();
        AcqError err;
        HLConfigDataviewSharedObject *obj = traceGroup->createConfig(dv);
        dv->sharedObjectList().insert(std::unique_ptr<HLConfigDataviewSharedObject>(obj), err);
        QVERIFY(err.isSuccess());

        // The two pointers differ only in the last argument, which decides what is left after the
        // object is removed: false keeps the id, true resets it to 0.
        HLConfigDataviewSharedObjectPointer keep(dv, traceGroup, false);
        HLConfigDataviewSharedObjectPointer clear(dv, traceGroup, true);
        keep.setObject(obj);
        clear.setObject(obj);
        QCOMPARE(dv->findSharedObject(keep.ref()), obj);
        const qint64 id = obj->instanceId().value();
        // Created after setObject(), so that the first assignment is not counted.
        QSignalSpy changed(&keep, &HLConfigDataviewSharedObjectPointer::pointerChanged);

        // Save the object, remove it, and bring it back with the same id.
        QJsonObject stored;
        dv->objectsRegister();
        // The object is saved while it is still in the list, and its JSON holds the id with which
        // it can be brought back.
        HLDataviewPlugins::instance().sharedObjectConfigToJson(stored, obj);
        dv->sharedObjectList().remove(obj);
        // Both pointers lose the object, but the first still remembers which id it stood for.
        QCOMPARE(keep.object(), nullptr);
        QCOMPARE(keep.ref().id().value(), id);
        QCOMPARE(clear.ref().id().value(), qint64(0));
        HLConfigDataviewSharedObject *back = HLDataviewPlugins::instance().sharedObjectConfigFromJson(stored, dv, err);
        dv->sharedObjectList().insert(std::unique_ptr<HLConfigDataviewSharedObject>(back), err);
        QVERIFY(err.isSuccess());
        // Nobody sets the pointer again: inserting an object with the remembered id is enough for
        // it to find its target. The other pointer has forgotten the id and stays null.
        QCOMPARE(keep.object(), back);
        QCOMPARE(clear.object(), nullptr);
        // One change comes from the removal and one from the return of the object.
        QCOMPARE(changed.count(), 2);
    }
};
AXW_TEST_CLASS(TestDataview)

#include "tst_dataview.moc"
