/*
 * Runs the layout operations straight through the tracker, without any widget, and checks the
 * layout, the undo text and the history after execute, undo and redo. Most tests compare saved
 * JSON, so a whole layout or element is covered at once. Elements of test kinds carry one number,
 * which lets edits inside an element be mixed with edits of the layout. An operation finds its
 * target again by id when it runs, so an element that was taken out and put back must keep its
 * ids, and a target that is gone makes the operation fail.
 */
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/dataview/editors/hldataviewlayoutops.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/elementeditortestkinds.h"

#include <QAction>
#include <QSignalSpy>

using namespace DataviewEditTest;
using AxwTest::saved;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// In list order, which is what an operation's index refers to; the grid cells play no part.
QStringList names(const HLConfigDataviewLayout *layout)
{
    QStringList list;
    for (const HLConfigDataviewLayoutElement *e : layout->elements())
        list << e->name();
    return list;
}

// "row,column,rowSpan,columnSpan" of each element.
QStringList cells(const HLConfigDataviewLayout *layout)
{
    QStringList list;
    for (const HLConfigDataviewLayoutElement *e : layout->elements()) {
        const HLConfigCellPosition &c = e->cellPosition();
        // The numbers as stored: rows and columns count from 0 and a span of 0 means up to the
        // end. The time control panel reads "0,0,1,0", one row high and as wide as the grid.
        list << QString("%1,%2,%3,%4").arg(c.row()).arg(c.column()).arg(c.rowSpan()).arg(c.columnSpan());
    }
    return list;
}

// Adds past the tracker, so elements made as test setup leave no history entry. Without a name the
// element keeps the one the layout gave it. The result is null when the layout adds nothing.
HLConfigDataviewLayoutElement *addElement(HLConfigDataviewLayout *layout, const HLVisualElementPlugin &plugin,
                                          const QString &name = QString())
{
    AcqError err;
    HLConfigDataviewLayoutElement *e = layout->addNewElement(&plugin, err);
    if (e && !name.isEmpty())
        e->setName(name);
    return e;
}

// Appends through the tracker: the index is the present size, one past the last element.
bool addOp(HLConfigDataviewLayout *layout, const QString &typeId)
{
    return tracker()->execute(new HLDataviewOpLayoutAddElement(layout, kind(typeId), layout->elements().size()));
}

QString undoText()
{
    return tracker()->undoAction()->text();
}
} // namespace

class TestLayoutOps : public QObject
{
    Q_OBJECT
private slots:
    // The kinds are registered anew for each test and each data row. cleanup() runs after the test
    // function has returned, so its local fixture, with the elements of these kinds, is destroyed
    // before the kinds are.
    void init() { m_kinds.reset(new EdTest::Kinds); }
    void cleanup() { m_kinds.reset(); }

    // New elements take the kind's name (numbered when taken) and the row after the list's last element.
    void addPlacesAfterTheLastElement()
    {
        Fixture f;
        // A new page starts with an empty layout, so the first element lands in row 0.
        HLConfigDataviewPage *page = f.addPage(f.dataview()->windows().first(), "Graphs");
        HLConfigDataviewLayout *layout = page->layout();
        QVERIFY(addOp(layout, "TimeGraph"));
        QCOMPARE(undoText(), QString("Undo: New element addtion 'Time graph' to page 'Graphs' of dataview window "
                                     "'Main Window'"));
        QVERIFY(addOp(layout, "TimeGraph"));
        QCOMPARE(names(layout), (QStringList{"Time graph", "Time graph 2"}));
        QCOMPARE(cells(layout), (QStringList{"0,0,1,1", "1,0,1,1"}));

        // Only the last element's row counts.
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementSetRow(layout->elements().first(), 9)));
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementSetRow(layout->elements().last(), 5)));
        // The rows are now 9 and 5. The new element gets 5 + 1 = 6, not 10, because the last
        // element in the list counts and not the lowest one in the grid.
        QVERIFY(addOp(layout, "SpectrumGraph"));
        QCOMPARE(cells(layout).last(), QString("6,0,1,1"));
        QCOMPARE(names(layout).last(), QString("Spectrum graph"));
    }

    // Undo and redo of an addition bring back the same element, so operations recorded for it after the addition
    // still apply.
    void addUndoRedoKeepsTheElement()
    {
        Fixture f;
        HLConfigDataviewLayout *layout = f.dataview()->windows().first()->pages().first()->layout();
        // The pointer is kept to read the element's id after the run. Index 1 puts the element
        // between the two that the fixture provides.
        auto *add = new HLDataviewOpLayoutAddElement(layout, &EdTest::editorKind(), 1);
        QVERIFY(tracker()->execute(add));
        HLConfigDataviewLayoutElement *element = layout->elements().at(1);
        QCOMPARE(add->elementId(), element->instanceId());
        // Three kinds of edit follow the addition: the title, a value inside the element and a
        // cell. Together with the addition they make the four steps of the loops below.
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementChangeTitle(element, "Renamed")));
        QVERIFY(tracker()->execute(new EdTest::SetValue(EdTest::configOf(element), 4)));
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementSetColumnSpan(element, 3)));
        const QJsonObject edited = saved(*element);

        // The second round shows that a redone addition can be undone and redone again, with the
        // later operations still finding their element.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 4; ++i)
                QVERIFY(tracker()->undo());
            QCOMPARE(names(layout), (QStringList{"Time control panel", "Time graph"}));
            for (int i = 0; i < 4; ++i)
                QVERIFY(tracker()->redo());
            QCOMPARE(names(layout), (QStringList{"Time control panel", "Renamed", "Time graph"}));
            // The element is fetched from the layout again, since the pointer from before the undo
            // need not be valid any more.
            QCOMPARE(saved(*layout->elements().at(1)), edited);
        }
    }

    // Undoing a removal puts the element back at its index with its configuration and ids: what was recorded for it
    // before still undoes. A group element comes back with its nested elements.
    void removeRestoresTheElementWhole()
    {
        Fixture f;
        HLConfigDataviewLayout *layout = f.dataview()->windows().first()->pages().first()->layout();
        // The list becomes time control panel, time graph, Group, Last. With an element behind the
        // group, an undo that merely appended it would be noticed.
        HLConfigDataviewLayoutElement *group = addElement(layout, EdTest::groupKind(), "Group");
        addElement(layout, EdTest::editorKind(), "Last");
        HLConfigDataviewLayout *nested = group->elementConfig()->childLayout();
        HLConfigDataviewLayoutElement *inner = addElement(nested, EdTest::editorKind(), "Inner");
        addElement(nested, EdTest::editorKind(), "Inner 2");
        // One edit in the group and one in an element nested in it, both recorded before the
        // removal. They are undone at the end, on the restored elements.
        QVERIFY(tracker()->execute(new EdTest::SetValue(EdTest::configOf(group), 7)));
        QVERIFY(tracker()->execute(new EdTest::SetValue(EdTest::configOf(inner), 8)));
        // Taken with the values 7 and 8 in place, so the comparison after undo also covers the
        // configurations, nested ones included.
        const QJsonObject before = saved(*layout);

        QVERIFY(tracker()->execute(new HLDataviewOpLayoutRemoveElement(group)));
        QCOMPARE(undoText(), QString("Undo: Element 'Group' removal from page 'Main Page' of dataview window "
                                     "'Main Window'"));
        QCOMPARE(names(layout), (QStringList{"Time control panel", "Time graph", "Last"}));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(tracker()->undo());
            QCOMPARE(saved(*layout), before);
            QVERIFY(tracker()->redo());
            QCOMPARE(names(layout), (QStringList{"Time control panel", "Time graph", "Last"}));
        }
        // Three undos: the removal, then the inner value 8, then the group's value 7. The last two
        // can succeed only if the restored elements have their old ids.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        // Group stood at index 2. It is looked up anew, because the pointers group and inner date
        // from before the removal.
        HLConfigDataviewLayoutElement *restored = layout->elements().at(2);
        QCOMPARE(EdTest::configOf(restored)->value, 0);
        QCOMPARE(EdTest::configOf(restored->elementConfig()->childLayout()->elements().first())->value, 0);
    }

    // Each edit of an element as its description tells it; an edit that changes nothing is not recorded.
    void elementEdits_data()
    {
        // "value" is what the operation takes, counted from 0, while "described" shows it from 1:
        // row 4 is told as '5'. "cell" is the stored cell after the edit.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("element");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("described");
        QTest::addColumn<QString>("cell");

        // A move changes the place in the list and not the cell, so the time graph keeps
        // "1,0,1,1".
        QTest::newRow("move up") << "move" << 1 << QVariant(0)
                                 << "Change element 'Time graph' from page 'Main Page' of dataview window 'Main "
                                    "Window' list position from 2 to 1"
                                 << "1,0,1,1";
        QTest::newRow("rename") << "name" << 1 << QVariant("Graph")
                                << "Change visual element title from 'Time graph' to 'Graph'"
                                << "1,0,1,1";
        // A rename may repeat a name that is in use; numbers are added to names when an element is
        // added, not here.
        QTest::newRow("rename to a taken name") << "name" << 1 << QVariant("Time control panel")
                                                << "Change visual element title from 'Time graph' to 'Time control "
                                                   "panel'"
                                                << "1,0,1,1";
        QTest::newRow("row") << "row" << 1 << QVariant(4) << "Change visual element 'Time graph' row from '2' to '5'"
                             << "4,0,1,1";
        QTest::newRow("column") << "column" << 1 << QVariant(2)
                                << "Change visual element 'Time graph' column from '1' to '3'"
                                << "1,2,1,1";
        QTest::newRow("height up to end")
            << "rowSpan" << 1 << QVariant(0) << "Change visual element 'Time graph' row span from '1' to 'Up to end'"
            << "1,0,0,1";
        // The time control panel at index 0 is the one element here that starts with a width up to
        // the end.
        QTest::newRow("width from up to end")
            << "columnSpan" << 0 << QVariant(2)
            << "Change visual element 'Time control panel' column span from 'Up to end' to '2'"
            << "0,0,1,2";
        // An empty description marks an edit that changes nothing; elementEdits then expects no
        // entry and an untouched layout.
        QTest::newRow("same row") << "row" << 1 << QVariant(1) << ""
                                  << "1,0,1,1";
        QTest::newRow("same column") << "column" << 1 << QVariant(0) << ""
                                     << "1,0,1,1";
        QTest::newRow("same height") << "rowSpan" << 1 << QVariant(1) << ""
                                     << "1,0,1,1";
        QTest::newRow("same width") << "columnSpan" << 0 << QVariant(0) << ""
                                    << "0,0,1,0";
        QTest::newRow("same name") << "name" << 1 << QVariant("Time graph") << ""
                                   << "1,0,1,1";
        QTest::newRow("same place") << "move" << 1 << QVariant(1) << ""
                                    << "1,0,1,1";
    }
    void elementEdits()
    {
        QFETCH(QString, edit);
        QFETCH(int, element);
        QFETCH(QVariant, value);
        QFETCH(QString, described);
        QFETCH(QString, cell);
        Fixture f;
        HLConfigDataviewLayout *layout = f.dataview()->windows().first()->pages().first()->layout();
        HLConfigDataviewLayoutElement *e = layout->elements().at(element);
        const QJsonObject before = saved(*layout);
        HLConfigModificationOp *op = nullptr;
        // A name that matches no branch ends up as a column span edit, so a new kind of edit in
        // the table needs its own branch here.
        if (edit == "move")
            op = new HLDataviewOpLayoutMoveElement(e, value.toInt());
        else if (edit == "name")
            op = new HLDataviewOpLayoutElementChangeTitle(e, value.toString());
        else if (edit == "row")
            op = new HLDataviewOpLayoutElementSetRow(e, value.toInt());
        else if (edit == "column")
            op = new HLDataviewOpLayoutElementSetColumn(e, value.toInt());
        else if (edit == "rowSpan")
            op = new HLDataviewOpLayoutElementSetRowSpan(e, value.toInt());
        else
            op = new HLDataviewOpLayoutElementSetColumnSpan(e, value.toInt());
        // Executing succeeds also for an edit that changes nothing; what differs is that no entry
        // is made.
        QVERIFY(tracker()->execute(op));
        // After a move the element stands at another index, so it is looked up by its pointer. The
        // other edits leave it where it was.
        const int cellIndex = edit == "move" ? int(layout->elements().indexOf(e)) : element;
        QCOMPARE(cells(layout).at(cellIndex), cell);
        if (described.isEmpty()) {
            QCOMPARE(tracker()->historySize(), 0);
            QCOMPARE(saved(*layout), before);
            return;
        }
        QCOMPARE(undoText(), "Undo: " + described);
        QVERIFY(tracker()->undo());
        QCOMPARE(saved(*layout), before);
    }
    // A name with place markers of its own is shown as it stands.
    void markedNameIsDescribedAsItStands()
    {
        Fixture f;
        HLConfigDataviewLayout *layout = f.dataview()->windows().first()->pages().first()->layout();
        HLConfigDataviewLayoutElement *e = layout->elements().at(1);
        // If the text were filled by chained QString::arg calls, a %2 brought in by the name would
        // be taken for a marker and replaced by a later value, such as the row.
        e->setName("Probe %2 %4");
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementSetRow(e, 4)));
        QCOMPARE(undoText(), QString("Undo: Change visual element 'Probe %2 %4' row from '2' to '5'"));
        // This text has more values to fill in than the one for the row, so it puts the %4 in the
        // name to the test as well.
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutMoveElement(e, 0)));
        QCOMPARE(undoText(), QString("Undo: Change element 'Probe %2 %4' from page 'Main Page' of dataview window "
                                     "'Main Window' list position from 2 to 1"));
    }

    // A failing operation changes nothing, shows its error and leaves the history where it was.
    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString notFound = "Specified object not found in configuration: ";
        // The %1 stays in the expected text, because the id is not known until failures() has made
        // the element.
        QTest::newRow("element gone") << "elementGone" << -16 << notFound + "Layout element %1";
        QTest::newRow("element gone before undo") << "undoElementGone" << -16 << notFound + "Layout element %1";
        QTest::newRow("nested layout gone") << "layoutGone" << -16 << notFound + "Layout %1";
        QTest::newRow("element without configuration")
            << "noConfig" << -18 << "Specified visual element not found in configuration";
        QTest::newRow("past the end") << "pastEnd" << -29 << "Invalid configuration object position";
    }
    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(int, code);
        QFETCH(QString, text);
        Fixture f;
        HLConfigDataviewLayout *layout = f.dataview()->windows().first()->pages().first()->layout();
        HLConfigDataviewLayoutElement *element = addElement(layout, EdTest::editorKind(), "Edited");
        HLConfigDataviewLayoutElement *group = addElement(layout, EdTest::groupKind(), "Group");
        HLConfigDataviewLayout *nested = group->elementConfig()->childLayout();
        HLConfigDataviewLayoutElement *inner = addElement(nested, EdTest::editorKind(), "Inner");
        // One recorded entry before the failure, so that an unchanged position and size are
        // checked on a history that is not empty.
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementSetRow(layout->elements().first(), 3)));

        // Stays null for "undoElementGone" alone, and this is how the check below knows to call
        // undo instead of execute.
        HLConfigModificationOp *op = nullptr;
        // Read now, because in some cases the element is gone by the time the error text is
        // compared.
        qint64 id = element->instanceId().value();
        if (failure == "elementGone") {
            // The operation is made while the element still exists. The element is then removed
            // past the tracker, so the operation finds nothing when it runs.
            op = new HLDataviewOpLayoutElementSetColumn(element, 2);
            layout->elementList().remove(element);
        } else if (failure == "undoElementGone") {
            // Here the operation runs first and its element goes afterwards, so it is the undo
            // that has to fail.
            QVERIFY(tracker()->execute(new HLDataviewOpLayoutElementChangeTitle(element, "x")));
            layout->elementList().remove(element);
        } else if (failure == "layoutGone") {
            // The operation looks for the layout that holds the element before it looks for the
            // element. With the whole group removed, the error therefore names the nested layout,
            // and the expected id is changed to match.
            op = new HLDataviewOpLayoutElementChangeTitle(inner, "x");
            id = nested->instanceId().value();
            layout->elementList().remove(group);
        } else if (failure == "noConfig") {
            op = new EdTest::SetValue(EdTest::configOf(element), 5);
            // The element stays in the layout and loses just its configuration, which gives a code
            // of its own, -18. The configuration is unregistered while the element still has it,
            // before it is replaced by null.
            element->elementConfig()->unregisterInstance();
            element->setElementConfig(nullptr);
        } else {
            // The layout has four elements at this point, so 4 would still append and 6 leaves a
            // gap.
            op = new HLDataviewOpLayoutAddElement(layout, kind("TimeGraph"), 6);
        }
        // Taken after the setup above has changed the layout by hand, so the comparison covers
        // what the failing operation does and nothing else.
        const QJsonObject before = f.stored();
        const int position = tracker()->position();
        const int size = tracker()->historySize();

        // The spy must be connected before the operation runs, since the error is reported by a
        // signal while it does.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(op ? !tracker()->execute(op) : !tracker()->undo());
        QCOMPARE(shown.count(), 1);
        const AcqError err = shown.at(0).at(0).value<ErrorPtr>()->error();
        QCOMPARE(err.code(), code);
        // Texts without a marker are compared as they are; QString::arg would print a warning for
        // them.
        QCOMPARE(err.text(), text.contains("%1") ? text.arg(id) : text);
        QCOMPARE(f.stored(), before);
        QCOMPARE(tracker()->position(), position);
        QCOMPARE(tracker()->historySize(), size);
    }

    // Element edits merge only within one element configuration; an address finds its configuration by kind and id.
    void elementLevel()
    {
        Fixture f;
        HLConfigDataviewLayout *layout = f.dataview()->windows().first()->pages().first()->layout();
        // Both elements are of the same kind, so whether two edits merge has to depend on the
        // element and not on the kind.
        EdTest::Config *a = EdTest::configOf(addElement(layout, EdTest::editorKind(), "A"));
        EdTest::Config *b = EdTest::configOf(addElement(layout, EdTest::editorKind(), "B"));
        QVERIFY(tracker()->execute(new EdTest::SetValue(a, 1)));
        // The second edit joins the first into one entry from 0 to 2, so a single undo later takes
        // the value back to 0 and not to 1.
        QVERIFY(tracker()->execute(new EdTest::SetValue(a, 2)));
        QCOMPARE(tracker()->historySize(), 1);
        QVERIFY(tracker()->execute(new EdTest::SetValue(b, 3)));
        QCOMPARE(tracker()->historySize(), 2);
        // The newest entry is b's, so b goes back first and a second.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(a->value, 0);
        QCOMPARE(b->value, 0);

        const HLDataviewOpElementCfgBgFinishTracker address(a);
        QCOMPARE(address.elementName(), QString("A"));
        QCOMPARE(address.elementTypeId(), QString("tst_ed"));
        AcqError err;
        // The search starts at the root and, while the element is in the layout, ends at the very
        // object the address was made from.
        QCOMPARE(address.findElementConfig(&f.root, err), a);
        QVERIFY(err.isSuccess());
        // The id is read before the removal, because a must not be used once its element has been
        // taken out.
        const qint64 id = a->instanceId().value();
        layout->elementList().remove(a->layoutElement());
        // The address goes by kind and id and not by a kept pointer, so after the removal the
        // result is null together with an error that names the id.
        QCOMPARE(address.findElementConfig(&f.root, err), nullptr);
        QCOMPARE(err.text(), QString("Specified object not found in configuration: Visual element %1").arg(id));
    }

private:
    // Holds the registration of the test kinds while a test runs; it is null between cleanup() and
    // the next init().
    std::unique_ptr<EdTest::Kinds> m_kinds;
};

AXW_TEST_CLASS(TestLayoutOps)

#include "tst_layoutops.moc"
