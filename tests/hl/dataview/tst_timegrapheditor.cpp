/*
 * Exercises the time graph's configuration editors through their widgets and item models, then
 * compares the stored configuration, the history and the undo texts with what the edit should have
 * done. A fixture builds a script with a graph, prepares it, binds a panel to it and selects the
 * graph, in that order; tests then trigger actions or set cells and undo them. The tracker is
 * shared by the tests, so it is pointed at a test's configuration at the start and cleared at the
 * end. Changes made directly on configuration objects leave no history step, which is how tests
 * set up states an undo cannot expect.
 */
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphaxisappearconfigwidget.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphcursortraceconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphtracegroupconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphtitleconfigwidget.h"
#include "hl/dataview/grapheditors/hltimegraphconfigwidget.h"
#include "hl/dataview/grapheditors/hltimegraphvalueaxesconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphbackgroundappear.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/dataview/values/hlpenparamsviewwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPointer>
#include <QJsonArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace DataviewEditTest;

namespace {

using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// A script of three analog inputs A0..A2 with a time graph "G" of all of them on the main page, under the tracker,
// with the configurator's "Visualization" page showing G's editor.
struct TimeGraphFixture
{
    // With editEnabled false the panel is bound read-only. The setup callback gets the fixture
    // half built: graph and channel() work, while the accessors that go through editor() have no
    // editor to reach yet.
    explicit TimeGraphFixture(bool editEnabled = true, const std::function<void(TimeGraphFixture &)> &setup = {})
    {
        tracker()->setConfig(&f.g.cfg);
        graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        graph->layoutElement()->setName("G");
        // Gives the graph its three channels before the callback runs, so a setup can already bind
        // channel(0) to an axis. No step is recorded for it: customName() finds a history size of
        // 0 right after construction.
        GraphConfigFixture::selectAll(graph->input());
        if (setup)
            setup(*this);
        // Runs after the setup, so the editors are first filled from the prepared graph. Binding
        // comes before selecting, because selectElement() acts on the page the panel shows for
        // this configuration.
        bindPanel(pages, panel, &f.g.cfg, editEnabled);
        panel.pageConfig()->selectElement(graph->layoutElement());
    }
    // A destructor's body runs before the members go, so the history is dropped while the
    // configuration it was recorded on and the panel still exist.
    ~TimeGraphFixture() { tracker()->clear(); }

    // Looks the widget up on each call instead of keeping it, since a test may have the panel make
    // its editors anew. Null when the panel currently shows an editor of another type.
    HLTimeGraphConfigWidget *editor() const
    {
        return dynamic_cast<HLTimeGraphConfigWidget *>(panel.elementConfig()->currentConfigWidget());
    }
    // Goes through editor(), so it needs the graph to be the selected element. An index obtained
    // before the editors were made anew belongs to the former model; fetch it again with cell()
    // afterwards.
    QAbstractItemModel *channels() const { return editor()->channelsPage()->channelsView()->model(); }
    QModelIndex cell(int row, int column) const { return channels()->index(row, column); }
    // Takes the position in the graph's own channel list, which the tests use as the table row
    // too. It reads only the configuration and therefore works without an editor, but the row must
    // exist.
    HLTimeGraphChannelConfig *channel(int row) const
    {
        return qobject_cast<HLTimeGraphChannelConfig *>(graph->channels()->configs().at(row));
    }
    HLTimeGraphValueAxisListWidget *axesList() const { return editor()->valueAxesPage()->list(); }
    HLGraphValueAxisConfigWidget *axisEditor() const { return editor()->valueAxesPage()->axisEditor(); }
    // Names in list order rather than by id, so that one comparison shows additions, removals and
    // moves alike.
    QStringList axisNames() const
    {
        QStringList names;
        for (int i = 0; i < graph->valueAxes()->count(); ++i)
            names << graph->valueAxes()->axis(i)->name();
        return names;
    }
    // The row in the view, not the axis id: after a move the two differ. Gives -1 when nothing is
    // selected.
    int selectedAxisRow() const
    {
        const QModelIndexList rows = axesList()->axesView()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QString undoText() const { return tracker()->undoAction()->text(); }

    // Members are destroyed in reverse order, so f stays first: the panel and its pages go while
    // the configuration they display is still alive. graph is a plain pointer into that
    // configuration and is not deleted here.
    GraphConfigFixture f;
    HLTimeGraphConfig *graph = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};

// Loads the graph's axes as ids 0 and 5 ("Axis 1", "Axis 6").
void axesZeroAndFive(TimeGraphFixture &t)
{
    // Goes by way of the stored form because an axis added through insertNewAxis() gets its id
    // from the list; a gap such as 0, 5 has to be loaded.
    QJsonObject stored;
    t.graph->save(stored);
    QJsonObject axes = stored.value(HLConfigKeys::axes()).toObject();
    QJsonObject y = axes.value(HLConfigKeys::y()).toObject();
    const QJsonArray list = y.value(HLConfigKeys::axesList()).toArray();
    const QJsonObject first = list.first().toObject();
    // A copy of the stored first axis keeps whatever else an entry holds. The id becomes 5 and the
    // settings are emptied, so the name is not taken over from the first axis but follows from the
    // id: 5 gives "Axis 6".
    QJsonObject fifth = first;
    fifth.insert("id", 5);
    fifth.insert(HLConfigKeys::config(), QJsonObject());
    // QJsonObject values are copies, so the changed list has to be put back level by level: the
    // list into y, y into axes, axes into the stored graph. Leaving out one of these would load
    // the graph unchanged.
    y.insert(HLConfigKeys::axesList(), QJsonArray{first, fifth});
    axes.insert(HLConfigKeys::y(), y);
    stored.insert(HLConfigKeys::axes(), axes);
    AcqError err;
    t.graph->load(stored, err);
    QVERIFY(err.isSuccess());
    // The tests flush after loading a graph or changing its channel reference, before they look at
    // the result. Here it also comes before the panel is bound.
    TstChGraph::flush();
}

// Stands for a user's pick. The colour is set first and the signal emitted afterwards, so a
// handler that reads the colour edit finds the new value.
void pickColor(HLBackgroundConfigWidget *editor, const QColor &color)
{
    editor->colorEdit()->setColorConfig(HLConfigColor(color));
    emit editor->colorEdit()->colorConfigChanged();
}

// Records the keys of the edits it is handed and runs none.
struct RecordingTitleHost final : HLEmbeddedEditHost<HLConfigGraphTitle>
{
    // Returning true tells the editor its edit was accepted although it was not carried out; only
    // the key is kept for the test to compare.
    bool submit(HLEmbeddedEdit<HLConfigGraphTitle> edit) override
    {
        keys << edit.key;
        return true;
    }
    QStringList keys;
};

// A trace group named name added outside the history.
HLTimeGraphTraceGroupConfig *addGroup(HLConfigDataview *dataview, const QString &name)
{
    // Creates the group through its registered kind, found by type id, and gives it to the
    // dataview's shared object list, the same list the dialog and the tracers take their groups
    // from.
    const HLDataviewSharedObjectPlugin *kind =
        HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().find(HLDataviewPlugins::timeGraphTraceGroupId());
    std::unique_ptr<HLConfigDataviewSharedObject> obj(kind->createConfig(dataview));
    // The pointer has to be taken before the insert: std::move leaves obj empty and hands
    // ownership to the list. Callers may use the result only while the group stays in that list;
    // after a removal and its undo, look the group up again.
    auto *group = qobject_cast<HLTimeGraphTraceGroupConfig *>(obj.get());
    group->setCustomName(name);
    AcqError err;
    dataview->sharedObjectList().insert(std::move(obj), err);
    return group;
}

// Shared objects of other kinds are skipped, and the order of the list is kept, which lets
// traceGroupRemoval() check the place a group returns to.
QStringList groupNames(const HLConfigDataview *dataview)
{
    QStringList names;
    for (HLConfigDataviewSharedObject *obj : dataview->sharedObjects())
        if (auto *group = qobject_cast<HLTimeGraphTraceGroupConfig *>(obj))
            names << group->customName();
    return names;
}

} // namespace

// Each slot builds its own configuration and panel, so edits do not carry over from one slot to
// the next. What they do share is the tracker, the error indication and the stored widget state.
// For this reason the error spies are created just before the undo or edit that has to fail, and
// count from there.
class TestHLTimeGraphEditor : public QObject
{
    Q_OBJECT
private slots:
    // The kind gives its editor: the four pages; the table lists the channels in their
    // palette colours on the first axis.
    void editorPages()
    {
        TimeGraphFixture t;
        HLTimeGraphConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QCOMPARE(editor->tabs()->count(), 4);
        QCOMPARE(editor->tabs()->tabText(0), QStringLiteral("Channels"));
        QCOMPARE(editor->tabs()->tabText(1), QStringLiteral("General"));
        QCOMPARE(editor->tabs()->tabText(2), QStringLiteral("Value Axes"));
        QCOMPARE(editor->tabs()->tabText(3), QStringLiteral("Appearance"));
        QCOMPARE(t.channels()->rowCount(), 3);
        // Columns are addressed by number here, so that reordering them shows up even if the enum
        // values move along with them.
        QCOMPARE(t.channels()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Custom name"));
        QCOMPARE(t.channels()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Value Axis"));
        for (int row = 0; row < 3; ++row) {
            // No colour was set on the channels, so the row number picks the palette entry: row 2
            // shows paletteColor(2).
            QCOMPARE(t.cell(row, HLGraphChannelConfigModel::ColColor).data().toString(),
                     HLConfigGraphChannel::paletteColor(row).name());
            QCOMPARE(t.cell(row, HLTimeGraphChannelConfigModel::ColValueAxis).data().toString(),
                     QStringLiteral("Axis 1"));
        }
        // The user role carries the names the cell offers as choices, one for each axis of the
        // graph; with a single axis the list has one entry.
        QCOMPARE(t.cell(0, HLTimeGraphChannelConfigModel::ColValueAxis).data(Qt::UserRole).toStringList(),
                 QStringList{"Axis 1"});
    }

    // The custom name cell edits the stored name: a channel without one opens an empty cell and confirming it
    // stores nothing; the channel's own name typed in is stored; typing then clearing is two steps.
    void customName()
    {
        TimeGraphFixture t;
        const QModelIndex name = t.cell(0, HLGraphChannelConfigModel::ColCustomName);
        // The two roles differ on purpose: the display role falls back to the channel's own name,
        // while the edit role gives the stored custom name, empty here. Opening the editor with
        // the displayed name would store it on a mere confirmation.
        const QString own = name.data(Qt::DisplayRole).toString();
        QVERIFY(!own.isEmpty());
        QCOMPARE(name.data(Qt::EditRole).toString(), QString());
        QVERIFY(t.channels()->setData(name, name.data(Qt::EditRole), Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(t.channel(0)->customName(), QString());

        // The cell looks the same as before, yet this is a real change: the stored name goes from
        // empty to the channel's own name and makes the first step.
        QVERIFY(t.channels()->setData(name, own, Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.channel(0)->customName(), own);

        QVERIFY(t.channels()->setData(name, "Sine", Qt::EditRole));
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Rename visual element 'G' channel '%1' to 'Sine'").arg(own));
        QCOMPARE(name.data().toString(), QStringLiteral("Sine"));
        // Clearing is the third step, after the own name and "Sine". The cell falls back to the
        // channel's own name, and one undo returns to "Sine", not to the state before both edits.
        QVERIFY(t.channels()->setData(name, "", Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(name.data().toString(), own);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.channel(0)->customName(), QStringLiteral("Sine"));
    }

    // Colours: the same colour records nothing, two quick changes are two steps; undo after the editor was made
    // anew changes the right channel, shows the graph's "Channels" page and selects the channel's row.
    void colorUndoAfterReopen()
    {
        TimeGraphFixture t;
        const QModelIndex color = t.cell(1, HLGraphChannelConfigModel::ColColor);
        // Writing back the value just read succeeds without a step, so a true result from
        // setData() does not mean that something was recorded.
        QVERIFY(t.channels()->setData(color, color.data(Qt::EditRole), Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(t.channels()->setData(color, "#123456", Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.channel(1)->pen()->params().color().colorName(), QStringLiteral("#123456"));
        // The same cell is edited twice in a row and still gives two steps, unlike typing in the
        // title, where four key presses end up as one.
        QVERIFY(t.channels()->setData(color, "#654321", Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 2);
        const QString name = t.channel(1)->displayName();
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'G' channel '%1' color").arg(name));
        QCOMPARE(t.channel(1)->pen()->params().color().colorName(), QStringLiteral("#654321"));

        // The editors are made anew; another tab is shown.
        QPointer<HLTimeGraphConfigWidget> old = t.editor();
        // init() replaces the editors and setElement() selects the graph again. The history is
        // untouched by this, so the undo below has to find its channel and its page without
        // relying on the widget the edit came from.
        t.panel.elementConfig()->init(t.f.dataview, true);
        t.panel.elementConfig()->setElement(t.graph->layoutElement());
        HLTimeGraphConfigWidget *before = t.editor();
        QVERIFY(before && before != old);
        // Leaves "Channels" on purpose; otherwise the page check after the undo would hold without
        // the undo having switched anything.
        before->tabs()->setCurrentIndex(HLTimeGraphConfigWidget::GeneralPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.channel(1)->pen()->params().color().colorName(), QStringLiteral("#123456"));
        // The first channel still has its palette colour, so the undo reached the second channel
        // alone.
        QCOMPARE(t.channel(0)->pen()->params().color().color(), HLConfigGraphChannel::paletteColor(0));
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLTimeGraphConfigWidget::ChannelsPage));
        const QModelIndexList rows = t.editor()->channelsPage()->channelsView()->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), 1);
        // The cell is fetched again, since the index taken at the top belongs to the model of the
        // replaced editor.
        QCOMPARE(t.cell(1, HLGraphChannelConfigModel::ColColor).data().toString(), QStringLiteral("#123456"));
    }

    // A rename undone after the channel left the graph fails with -20 and changes nothing.
    void channelGoneFails()
    {
        TimeGraphFixture t;
        QVERIFY(t.channels()->setData(t.cell(2, HLGraphChannelConfigModel::ColCustomName), "Ramp", Qt::EditRole));
        AcqError err;
        // Sets the reference to the kind "None", which empties the channel list once flushed. It
        // bypasses the history, so the rename remains the step that undo tries.
        t.graph->input()->load(AxwTest::parseJson("{\"Ref\": {\"TypeKey\": \"None\"}}"), err);
        TstChGraph::flush();
        QCOMPARE(t.graph->channels()->configs().size(), 0);
        // Taken after the channels left and compared after the failed undo, so the check covers
        // the whole stored graph and not just the name.
        const QJsonObject stored = AxwTest::saved(*t.graph);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().code(), -20);
        QCOMPARE(AxwTest::saved(*t.graph), stored);
    }

    // The value axis cell: the axis already bound makes no step, a name two axes share binds the first, an undo
    // whose old axis is gone fails with the axis error and the channel keeps its axis.
    void channelAxis()
    {
        TimeGraphFixture t;
        HLConfigGraphValueAxes *axes = t.graph->valueAxes();
        HLConfigGraphValueAxis *second = axes->insertNewAxis();
        HLConfigGraphValueAxis *third = axes->insertNewAxis();
        // Two axes now share the name "Axis 2". The cell works with names, so its choices list the
        // name twice, and picking it binds the first match, second, and not third.
        third->setName(second->name());
        const QModelIndex cell = t.cell(0, HLTimeGraphChannelConfigModel::ColValueAxis);
        QCOMPARE(cell.data(Qt::UserRole).toStringList(), (QStringList{"Axis 1", "Axis 2", "Axis 2"}));
        // The bound axis is refused with false, whereas the name and colour cells answer true when
        // given their present value. Neither way records a step.
        QVERIFY(!t.channels()->setData(cell, "Axis 1", Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(t.channels()->setData(cell, "Axis 2", Qt::EditRole));
        QCOMPARE(t.channel(0)->axis()->axis(), second);
        QCOMPARE(cell.data().toString(), QStringLiteral("Axis 2"));
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'G' channel '%1' value axis")
                                   .arg(t.channel(0)->displayName()));

        // Takes away "Axis 1", the axis the recorded step would bind again. As this is done
        // outside the history, the binding is still the step undone, and it has to notice the
        // missing axis itself.
        axes->removeAxis(0);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Specified axis not found in visual element configuration"));
        QCOMPARE(t.channel(0)->axis()->axis(), second);
    }

    // A channel whose axis was removed keeps that axis' id: moving it to another axis and undoing gives the id
    // back, so undoing the removal binds the channel to its axis again and the id is what is saved meanwhile.
    void channelAxisUndoKeepsRemovedAxisId()
    {
        // The graph is saved and loaded back so that the axes and the binding come from stored
        // data, as in an opened script. The pointer b is not used past the load; the test looks
        // its axes up anew.
        TimeGraphFixture t(true, [](TimeGraphFixture &fx) {
            HLConfigGraphValueAxis *b = fx.graph->valueAxes()->insertNewAxis();
            b->setName("B");
            fx.channel(0)->setValueAxis(b);
            const QJsonObject stored = AxwTest::saved(*fx.graph);
            AcqError err;
            fx.graph->load(stored, err);
            QVERIFY(err.isSuccess());
            TstChGraph::flush();
        });
        HLConfigGraphValueAxis *a = t.graph->valueAxes()->axis(0);
        QCOMPARE(t.channel(0)->axis()->axis()->name(), QStringLiteral("B"));
        // Reads the id from the stored form because axis() gives null once the axis is removed,
        // which would hide the id that is still kept. A missing key would read as 0, so the 1
        // expected below can only come from a stored value.
        const auto axisId = [&t] { return AxwTest::saved(*t.channel(0)->axis()).value("AxisID").toInt(); };

        // selectAxis() takes an id, not a row: 1 is the id of "B", while "Axis 1" has id 0. The
        // remove action then works on the selected axis.
        t.axesList()->selectAxis(1);
        t.axesList()->removeAction()->trigger();
        QCOMPARE(t.graph->valueAxes()->count(), 1);
        const QModelIndex cell = t.cell(0, HLTimeGraphChannelConfigModel::ColValueAxis);
        QCOMPARE(cell.data().toString(), QString());
        QCOMPARE(axisId(), 1);
        QVERIFY(t.channels()->setData(cell, a->name(), Qt::EditRole));
        QCOMPARE(t.channel(0)->axis()->axis(), a);

        // Undoes the binding to a: the channel is back on id 1, for which no axis exists at this
        // point. If the undo stored "no axis" instead, the next one would bring "B" back without
        // its channel.
        QVERIFY(tracker()->undo());
        QVERIFY(!t.channel(0)->axis()->axis());
        QCOMPARE(axisId(), 1);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.graph->valueAxes()->count(), 2);
        QCOMPARE(t.channel(0)->axis()->axis(), t.graph->valueAxes()->axisById(1));
        QCOMPARE(t.cell(0, HLTimeGraphChannelConfigModel::ColValueAxis).data().toString(), QStringLiteral("B"));
        QCOMPARE(axisId(), 1);
    }

    // Adding to axes loaded with ids 0 and 5: id 6, "Axis 7"; undo takes it away, redo brings back the same.
    void addAxis()
    {
        TimeGraphFixture t(true, axesZeroAndFive);
        QCOMPARE(t.axisNames(), (QStringList{"Axis 1", "Axis 6"}));
        // The new id is one past the largest, 5 + 1 = 6, and the name counts from one, hence "Axis
        // 7". Going by the number of axes would give id 2 and "Axis 3" instead.
        t.axesList()->addAction()->trigger();
        QCOMPARE(t.axisNames(), (QStringList{"Axis 1", "Axis 6", "Axis 7"}));
        QCOMPARE(t.graph->valueAxes()->axis(2)->id(), 6);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Add value axis to visual element 'G'"));
        QVERIFY(tracker()->undo());
        QCOMPARE(t.axisNames(), (QStringList{"Axis 1", "Axis 6"}));
        QVERIFY(tracker()->redo());
        // Redo has to give the same id again, since channels refer to their axis by id.
        QCOMPARE(t.graph->valueAxes()->axis(2)->id(), 6);
        QCOMPARE(t.axisNames().last(), QStringLiteral("Axis 7"));
        QCOMPARE(t.axesList()->model()->rowCount(), 3);
    }

    // The only axis may go: Add stays, Remove and the moves are disabled; two channels on a removed axis lose it
    // and get it back, with its settings, on undo.
    void removeAxis()
    {
        TimeGraphFixture t;
        HLConfigGraphValueAxis *axis = t.graph->valueAxes()->axis(0);
        // Several settings are moved off their defaults, so the comparison of the saved axis after
        // the undo would tell a restored axis from a newly made one. They are set directly, which
        // leaves the removal as the only step.
        axis->setName("Volts");
        axis->setPosititionType(HLConfigGraphValueAxisPositions::right());
        axis->scale().setScaleMax(3.5);
        axis->setCustomAppearEnabled(true);
        const QJsonObject axisStored = AxwTest::saved(*axis);
        t.axesList()->selectAxis(axis->id());
        QVERIFY(t.axesList()->removeAction()->isEnabled());
        t.axesList()->removeAction()->trigger();
        QCOMPARE(t.graph->valueAxes()->count(), 0);
        QVERIFY(t.axesList()->addAction()->isEnabled());
        QVERIFY(!t.axesList()->removeAction()->isEnabled());
        QVERIFY(!t.axesList()->moveUpAction()->isEnabled());
        QVERIFY(!t.axesList()->moveDownAction()->isEnabled());
        // With no axis left the editor has nothing to edit: it is disabled and its title,
        // otherwise built from the axis name, is empty.
        QVERIFY(!t.axisEditor()->isEnabled());
        QCOMPARE(t.axisEditor()->groupBox()->title(), QString());
        QCOMPARE(t.cell(0, HLTimeGraphChannelConfigModel::ColValueAxis).data().toString(), QString());
        QCOMPARE(t.cell(1, HLTimeGraphChannelConfigModel::ColValueAxis).data().toString(), QString());

        QVERIFY(tracker()->undo());
        QCOMPARE(t.graph->valueAxes()->count(), 1);
        // Looked up again rather than compared with axis, because the undo may put a different
        // object with the same id and settings in the list.
        HLConfigGraphValueAxis *back = t.graph->valueAxes()->axis(0);
        QCOMPARE(AxwTest::saved(*back), axisStored);
        QCOMPARE(t.channel(0)->axis()->axis(), back);
        QCOMPARE(t.channel(1)->axis()->axis(), back);
        QCOMPARE(t.cell(1, HLTimeGraphChannelConfigModel::ColValueAxis).data().toString(), QStringLiteral("Volts"));
    }

    // Moving the first axis down and undoing brings it back to row 0, selected; renames take any text but the own
    // name.
    void moveAndRename()
    {
        TimeGraphFixture t;
        t.graph->valueAxes()->insertNewAxis();
        t.axesList()->selectAxis(0);
        QVERIFY(!t.axesList()->moveUpAction()->isEnabled());
        t.axesList()->moveDownAction()->trigger();
        QCOMPARE(t.axisNames(), (QStringList{"Axis 2", "Axis 1"}));
        // Selects "Axis 2", which the move brought to row 0. After the undo it stands in row 1, so
        // finding row 0 selected means that the undo selected the moved axis and did not just
        // leave the selection alone.
        t.axesList()->selectAxis(1);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.axisNames(), (QStringList{"Axis 1", "Axis 2"}));
        QCOMPARE(t.selectedAxisRow(), 0);

        QAbstractItemModel *model = t.axesList()->axesView()->model();
        // Counted from here, as the undone move may still be part of the history's size.
        const int steps = tracker()->historySize();
        QVERIFY(!model->setData(model->index(0, 0), "Axis 1", Qt::EditRole));
        QCOMPARE(tracker()->historySize(), steps);
        // Both a name already in use and an empty one are accepted. Axis names are labels, and
        // bindings go by id; trace groups, in contrast, refuse both.
        QVERIFY(model->setData(model->index(0, 0), "Axis 2", Qt::EditRole));
        QVERIFY(model->setData(model->index(1, 0), "", Qt::EditRole));
        QCOMPARE(t.axisNames(), (QStringList{"Axis 2", ""}));
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Rename visual element 'G' value axis from 'Axis 2' to ''"));
    }

    // The axis settings: the current position makes no step; "Custom appearance" makes one beginning "Enable";
    // a scale edit is undone on its own axis while another is selected; the two formats are independent.
    void axisSettings()
    {
        TimeGraphFixture t;
        HLConfigGraphValueAxis *first = t.graph->valueAxes()->axis(0);
        HLConfigGraphValueAxis *second = t.graph->valueAxes()->insertNewAxis();
        t.axesList()->selectAxis(first->id());
        HLGraphValueAxisConfigWidget *cfg = t.axisEditor();
        QCOMPARE(cfg->axis(), first);
        QCOMPARE(cfg->groupBox()->title(), QStringLiteral("Value axis 'Axis 1' config"));
        // The position is already left, so the editor must compare before it records; the next
        // line with right is the one that makes the step.
        cfg->positionBox()->setValue(&HLConfigGraphValueAxisPositions::left());
        QCOMPARE(tracker()->historySize(), 0);
        cfg->positionBox()->setValue(&HLConfigGraphValueAxisPositions::right());
        QCOMPARE(first->position(), HLConfigGraphValueAxisPositions::right());
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'G' value axis 'Axis 1' position type "
                                              "from 'Left' to 'Right'"));
        cfg->customAppearBox()->setChecked(true);
        QVERIFY(first->isCustomAppearEnabled());
        QVERIFY(t.undoText().startsWith("Undo: Enable"));

        cfg->scaleEditor()->maxEdit()->setValue(4);
        QCOMPARE(first->scale().scaleMax(), 4.0);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'G' value axis 'Axis 1' scale maximum "
                                              "value from 10 to 4"));
        // Another axis is selected before the undo, so an undo that acted on the displayed axis
        // would leave the first at 4. Both must read 10 afterwards, and the editor must have
        // returned to the first axis.
        t.axesList()->selectAxis(second->id());
        QCOMPARE(cfg->axis(), second);
        QVERIFY(tracker()->undo());
        QCOMPARE(first->scale().scaleMax(), 10.0);
        QCOMPARE(second->scale().scaleMax(), 10.0);
        QCOMPARE(cfg->axis(), first);
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLTimeGraphConfigWidget::ValueAxesPage));

        // Snapshot of the format that is not edited. The precision change below goes to the axis
        // values format, and this one has to stay as it was.
        const QJsonObject graphFormat = AxwTest::saved(*first->graphValuesFormat());
        // Position instead of size: after the undo above, a new edit takes the place of the undone
        // step, so the size may stay the same although a step was made.
        const int steps = tracker()->position();
        auto *precision = qobject_cast<QSpinBox *>(
            cfg->axisValuesFormatEditor()->fieldControl(HLDataDisplayFormatField::Precision));
        QVERIFY(precision);
        precision->setValue(precision->value() + 2);
        QCOMPARE(tracker()->position(), steps + 1);
        QVERIFY(tracker()->undoAction()->text().contains("axis 'Axis 1' values display format"));
        QCOMPARE(AxwTest::saved(*first->graphValuesFormat()), graphFormat);
    }

    // "Custom appearance" shows the axis' own appearance editor, on the plot's background; its edits are the
    // axis' (found again by id while another axis is selected), undo brings the axis and the changed control back.
    void customAppearance()
    {
        TimeGraphFixture t;
        HLConfigGraphValueAxis *first = t.graph->valueAxes()->axis(0);
        HLConfigGraphValueAxis *second = t.graph->valueAxes()->insertNewAxis();
        t.axesList()->selectAxis(first->id());
        HLGraphValueAxisConfigWidget *cfg = t.axisEditor();
        HLGraphAxisAppearConfigWidget *appear = cfg->customAppearEditor();
        // isHidden() is asked rather than isVisible(): the panel is never shown in this test, and
        // a child of a window that is not shown counts as not visible whatever its own state.
        QVERIFY(appear->isHidden());
        cfg->customAppearBox()->setChecked(true);
        QVERIFY(!appear->isHidden());
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Enable visual element 'G' value axis 'Axis 1' custom appearance"));
        QCOMPARE(appear->axisConfig(), first->appearance());
        // The pen preview takes the style of the plot's axis area, so a line colour is judged
        // against the background it will be drawn on.
        QCOMPARE(appear->gridEditor()->penEditor()->penEdit()->preview()->styleSheet(),
                 t.graph->appear()->background()->axisRectEnabled()->styleSheet());

        appear->gridEditor()->visibleBox()->setChecked(false);
        QVERIFY(!first->appearance()->grid()->isVisible());
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Disable visual element 'G' value axis 'Axis 1' main grid display"));
        appear->ticksEditor()->innerLenBox()->setValue(8);
        QCOMPARE(first->appearance()->ticks()->innerLength(), 8);
        QCOMPARE(t.undoText(),
                 QStringLiteral("Undo: Change visual element 'G' value axis 'Axis 1' ticks inner length from 5 to 8"));

        // The second axis has no custom appearance, so the editor is hidden while it is selected.
        // The undo then has to select the first axis, show the editor and focus the length box, as
        // well as restore the 5.
        t.axesList()->selectAxis(second->id());
        QCOMPARE(appear->axisConfig(), second->appearance());
        QVERIFY(appear->isHidden());
        QVERIFY(tracker()->undo());
        QCOMPARE(first->appearance()->ticks()->innerLength(), 5);
        QCOMPARE(second->appearance()->ticks()->innerLength(), 5);
        QCOMPARE(cfg->axis(), first);
        QVERIFY(!appear->isHidden());
        // The window's own focus widget is asked, since it is known even while the window is not
        // active; the application's focus widget would be null then.
        QCOMPARE(cfg->window()->focusWidget(), appear->ticksEditor()->innerLenBox());
        QVERIFY(tracker()->undo());
        QVERIFY(first->appearance()->grid()->isVisible());
        QVERIFY(appear->gridEditor()->visibleBox()->isChecked());
        QVERIFY(tracker()->undo());
        QVERIFY(!first->isCustomAppearEnabled());
        QVERIFY(appear->isHidden());
        // The second axis never had its grid touched, so this shows that the edits and undos
        // stayed with the first.
        QVERIFY(second->appearance()->grid()->isVisible());
    }

    // The "Appearance" page edits the graph's look as the element's: the undo text names the element, undo from
    // another page brings "Appearance", its tab and the changed control back; undo after the element left its
    // layout fails and changes nothing.
    void appearancePage()
    {
        TimeGraphFixture t;
        HLGraphAppearConfigWidget *appear = t.editor()->appearancePage();
        QCOMPARE(appear->appearConfig(), t.graph->appear());
        // A time graph uses the whole shared appearance editor, so no tab may be hidden for it.
        for (int i = 0; i < appear->tabs()->count(); ++i)
            QVERIFY(appear->tabs()->isTabVisible(i));
        t.editor()->tabs()->setCurrentIndex(HLTimeGraphConfigWidget::AppearancePage);
        QCheckBox *legend = appear->generalEditor()->legendEditor()->visibleBox();
        legend->setChecked(false);
        QVERIFY(!t.graph->appear()->legend()->isVisible());
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Disable visual element 'G' legend display"));
        pickColor(appear->generalEditor()->backgroundEditor()->enabledEditor(), QColor(Qt::lightGray));
        QCOMPARE(t.graph->appear()->background()->axisRectEnabled()->brush().color().color(), QColor(Qt::lightGray));
        QCOMPARE(t.undoText(), QStringLiteral("Undo: visual element 'G' axis rect background on storage enabled "
                                              "color change"));

        // Both levels of tabs are moved away, the inner one to the measurement page and the outer
        // one to "Channels", so that the undo has to restore each of them.
        appear->tabs()->setCurrentIndex(HLGraphAppearConfigWidget::MeasPage);
        t.editor()->tabs()->setCurrentIndex(HLTimeGraphConfigWidget::ChannelsPage);
        // Undone in reverse: first the background colour, then the legend. The legend step comes
        // last, which is why its check box has the focus at the end.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QVERIFY(t.graph->appear()->legend()->isVisible());
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLTimeGraphConfigWidget::AppearancePage));
        QCOMPARE(appear->tabs()->currentIndex(), int(HLGraphAppearConfigWidget::GeneralPage));
        QVERIFY(legend->isChecked());
        QCOMPARE(appear->window()->focusWidget(), legend);

        // Hides the legend again and so puts a step back for the failing undo. The element is then
        // removed outside the history, which leaves that step on top.
        QVERIFY(tracker()->redo());
        const QJsonObject stored = AxwTest::saved(*t.graph->appear());
        t.f.layout->elementList().remove(t.graph->layoutElement());
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(AxwTest::saved(*t.graph->appear()), stored);
    }

    // Read-only: the list's actions are disabled, names are not editable, the settings make no step.
    void readOnly()
    {
        TimeGraphFixture t(false);
        HLTimeGraphValueAxisListWidget *list = t.axesList();
        for (QAction *a : {list->addAction(), list->removeAction(), list->moveUpAction(), list->moveDownAction()})
            QVERIFY(!a->isEnabled());
        QAbstractItemModel *model = list->axesView()->model();
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(0, 0), "X", Qt::EditRole));
        // Called directly, past the disabled actions: the methods themselves must refuse in
        // read-only mode and not depend on the buttons being greyed out.
        list->addAxis();
        list->removeAxis();
        // Setting a value from code works on a disabled control too and emits its change signals.
        // These lines therefore check that the handlers record nothing, which a disabled look
        // alone would not prove.
        t.axisEditor()->positionBox()->setValue(&HLConfigGraphValueAxisPositions::right());
        t.axisEditor()->customAppearBox()->setChecked(true);
        HLGraphAxisAppearConfigWidget *appear = t.axisEditor()->customAppearEditor();
        QVERIFY(!appear->gridEditor()->visibleBox()->isEnabled());
        QVERIFY(appear->ticksEditor()->innerLenBox()->isReadOnly());
        appear->gridEditor()->visibleBox()->setChecked(false);
        appear->ticksEditor()->innerLenBox()->setValue(9);
        QVERIFY(!t.channels()->setData(t.cell(0, HLGraphChannelConfigModel::ColColor), "#123456", Qt::EditRole));
        QTest::keyClicks(t.editor()->generalPage()->titleEditor()->textEditor()->textEdit(), "x");
        QCheckBox *legend = t.editor()->appearancePage()->generalEditor()->legendEditor()->visibleBox();
        QVERIFY(!legend->isEnabled());
        legend->toggle();
        // One check for the attempts above together: a step from any of them would show here, and
        // the axis count and name below confirm that the list kept its content.
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(t.graph->valueAxes()->count(), 1);
        QCOMPARE(t.graph->valueAxes()->axis(0)->name(), QStringLiteral("Axis 1"));
    }

    // "Del" and "Ctrl+A" belong to the axes list: pressed elsewhere on the page they remove and add nothing.
    void shortcutsStayInTheList()
    {
        TimeGraphFixture t;
        // Key events reach shortcuts only in an active window, so the panel is shown and waited
        // for; the other tests can do without this.
        t.panel.show();
        QApplication::setActiveWindow(&t.panel);
        QVERIFY(QTest::qWaitForWindowActive(&t.panel));
        t.editor()->tabs()->setCurrentIndex(HLTimeGraphConfigWidget::ValueAxesPage);
        // An axis is selected so that "Del" would have something to remove if its shortcut fired
        // from outside the list.
        t.axesList()->selectAxis(0);
        QCOMPARE(t.axesList()->removeAction()->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QWidget *elsewhere = t.axisEditor()->customAppearBox();
        elsewhere->setFocus();
        QTest::keyClick(elsewhere, Qt::Key_Delete);
        QTest::keyClick(elsewhere, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t.graph->valueAxes()->count(), 1);
        // With the focus in the table the same keys do add an axis, 1 to 2. This also shows that
        // the table's usual "select all" does not take "Ctrl+A" first.
        t.axesList()->axesView()->setFocus();
        QTest::keyClick(t.axesList()->axesView(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t.graph->valueAxes()->count(), 2);
    }

    // Quick typing of the title is one step under the time graph's key; undo shows "General".
    void title()
    {
        TimeGraphFixture t;
        HLTimeGraphConfigWidget *editor = t.editor();
        // Four key presses, each a change of the text, are merged into one step whose undo text
        // spans the whole run, from '' to 'Sine'.
        QTest::keyClicks(editor->generalPage()->titleEditor()->textEditor()->textEdit(), "Sine");
        QCOMPARE(t.graph->title()->text()->text(), QStringLiteral("Sine"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: visual element 'G' title text change from '' to 'Sine'"));
        editor->tabs()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.graph->title()->text()->text(), QString());
        QCOMPARE(editor->tabs()->currentIndex(), int(HLTimeGraphConfigWidget::GeneralPage));

        // The title editor's own key, which the graph's prefix goes before.
        HLGraphTitleConfigWidget alone;
        RecordingTitleHost host;
        // A second editor on the same title, connected to the recording host in place of the
        // graph. One key press must submit exactly one edit, with the bare key expected below.
        alone.init(t.graph->title(), true);
        alone.setSubOpExecutor(&host);
        QTest::keyClicks(alone.textEditor()->textEdit(), "x");
        QCOMPARE(host.keys, QStringList{"graph_title_text_text_value"});
    }

    // New groups: "Trace Grup 1" first, then the smallest free number from the count on.
    void traceGroupNames()
    {
        TimeGraphFixture t;
        HLConfigDataview *dataview = t.f.dataview;
        {
            // The dialog is never executed; its actions are triggered directly, so nothing blocks
            // the test. The inner scope ends it before the next part fills the list.
            HLGraphTraceGroupSelectionDialog dialog(nullptr, dataview, nullptr, true);
            dialog.addAction()->trigger();
            QCOMPARE(groupNames(dataview), QStringList{"Trace Grup 1"});
            QCOMPARE(dialog.selectedGroup()->customName(), QStringLiteral("Trace Grup 1"));
            QCOMPARE(t.undoText(), QStringLiteral("Undo: Cursor values trace group 'Trace Grup 1' addition"));
            QVERIFY(tracker()->undo());
            QCOMPARE(groupNames(dataview), QStringList());
        }
        addGroup(dataview, "Trace Grup 1");
        addGroup(dataview, "Trace Grup 3");
        HLGraphTraceGroupSelectionDialog dialog(nullptr, dataview, nullptr, true);
        // Two groups exist, so the search begins at 3; that is taken, which leaves 4. The free
        // number 2 is below the starting point and is not used.
        dialog.addAction()->trigger();
        QCOMPARE(groupNames(dataview), (QStringList{"Trace Grup 1", "Trace Grup 3", "Trace Grup 4"}));
    }

    // Quick typing of a name is one step; a cleared or duplicate name fails and the group keeps its name.
    void traceGroupRename()
    {
        TimeGraphFixture t;
        HLConfigDataview *dataview = t.f.dataview;
        HLTimeGraphTraceGroupConfig *group = addGroup(dataview, "Trace Grup 1");
        addGroup(dataview, "Other");
        HLGraphTraceGroupSelectionDialog dialog(nullptr, dataview, group, true);
        QCOMPARE(dialog.selectedGroup(), group);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Trace Grup 1"));
        // "Trace Grup 1" has 12 characters, so this puts the cursor at the end and the typed
        // letters are appended.
        dialog.nameEdit()->setCursorPosition(12);
        QTest::keyClicks(dialog.nameEdit(), "ab");
        QCOMPARE(group->customName(), QStringLiteral("Trace Grup 1ab"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.undoText(),
                 QStringLiteral("Undo: Rename cursor values trace group from 'Trace Grup 1' to 'Trace Grup 1ab'"));

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Clearing the field submits the empty name at once. The edit fails with a message and the
        // group keeps the last valid name, so the field and the group may differ here.
        dialog.nameEdit()->clear();
        QCOMPARE(group->customName(), QStringLiteral("Trace Grup 1ab"));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Configuration object name must not be empty"));
        // The name of the other group is refused in the same way. Two messages have been shown by
        // now, yet the history still holds only the first rename.
        dialog.nameEdit()->setText("Other");
        QCOMPARE(group->customName(), QStringLiteral("Trace Grup 1ab"));
        QCOMPARE(shown.count(), 2);
        QCOMPARE(tracker()->historySize(), 1);
    }

    // A group two graphs use, removed and brought back: both are in it again, the group at its place.
    void traceGroupRemoval()
    {
        TimeGraphFixture t;
        HLConfigDataview *dataview = t.f.dataview;
        addGroup(dataview, "First");
        // Added between "First" and "Last", so a group put back at the end of the list by the undo
        // would fail the order check.
        HLTimeGraphTraceGroupConfig *group = addGroup(dataview, "Shared");
        addGroup(dataview, "Last");
        auto *other = t.f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        // Both tracers refer to the group before the dialog opens. The removal has to clear these
        // references, and its undo has to restore both, not only that of the graph being edited.
        t.graph->tracer()->setTraceGroup(group);
        other->tracer()->setTraceGroup(group);
        {
            HLGraphTraceGroupSelectionDialog dialog(nullptr, dataview, group, true);
            QCOMPARE(dialog.groupGraphs()->rowCount(), 2);
            dialog.removeAction()->trigger();
        }
        QCOMPARE(groupNames(dataview), (QStringList{"First", "Last"}));
        QCOMPARE(t.graph->tracer()->traceGroup(), nullptr);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Cursor values trace group 'Shared' removal"));
        QVERIFY(tracker()->undo());
        QCOMPARE(groupNames(dataview), (QStringList{"First", "Shared", "Last"}));
        // Taken from the tracer because the old pointer may no longer be valid after the removal.
        // The second graph must refer to this same object.
        HLTimeGraphTraceGroupConfig *back = t.graph->tracer()->traceGroup();
        QVERIFY(back);
        QCOMPARE(back->customName(), QStringLiteral("Shared"));
        QCOMPARE(other->tracer()->traceGroup(), back);
    }

    // The tracer: the switch's text, the current group makes no step, undoing a cleared group restores it, or
    // fails when the group went meanwhile.
    void tracer()
    {
        TimeGraphFixture t;
        HLConfigDataview *dataview = t.f.dataview;
        HLTimeGraphTraceGroupConfig *group = addGroup(dataview, "Shared");
        HLGraphCursorTraceConfigWidget *trace = t.editor()->generalPage()->traceEditor();
        // Switched on outside the history: the box follows and makes no step.
        t.graph->tracer()->setEnabled(true);
        QVERIFY(trace->enabledBox()->isChecked());
        QCOMPARE(tracker()->historySize(), 0);
        trace->enabledBox()->setChecked(false);
        QVERIFY(!t.graph->tracer()->isEnabled());
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Disable visual element 'G' cursor values trace mode"));
        const int steps = tracker()->position();

        // Replaces the modal dialog with a function that returns the group as if the user had
        // chosen it, so the select action runs through without waiting for input.
        trace->groupEditor()->runDialog = [group](HLGraphTraceGroupSelectionDialog &) { return group; };
        trace->groupEditor()->selectAction()->trigger();
        QCOMPARE(t.graph->tracer()->traceGroup(), group);
        QCOMPARE(tracker()->position(), steps + 1);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Set visual element 'G' cursor values trace group to 'Shared'"));
        // Choosing the group that is already set leaves the position where it was.
        trace->groupEditor()->selectAction()->trigger();
        QCOMPARE(tracker()->position(), steps + 1);
        QCOMPARE(trace->groupEditor()->nameEdit()->text(), QStringLiteral("Shared"));

        trace->groupEditor()->resetAction()->trigger();
        QCOMPARE(t.graph->tracer()->traceGroup(), nullptr);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Clear visual element 'G' cursor values trace group"));
        // The undo shows that the cleared group comes back; the redo clears it again, so the same
        // step can be undone once more below with the group gone.
        QVERIFY(tracker()->undo());
        QCOMPARE(t.graph->tracer()->traceGroup(), group);
        QVERIFY(tracker()->redo());

        // Read before the removal, since the group must not be used after it. The error text is
        // expected to name the missing group by this id.
        const QString id = group->instanceId().text();
        dataview->sharedObjectList().remove(group);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QVERIFY(shown.at(0).at(0).value<ErrorPtr>()->error().text().contains(
            QStringLiteral("Cursor values trace group, id = %1").arg(id)));
        QCOMPARE(t.graph->tracer()->traceGroup(), nullptr);
    }

    // Read-only: the switch and the group field take nothing.
    void tracerReadOnly()
    {
        TimeGraphFixture t(false);
        HLGraphCursorTraceConfigWidget *trace = t.editor()->generalPage()->traceEditor();
        QVERIFY(!trace->enabledBox()->isEnabled());
        QVERIFY(!trace->groupEditor()->selectAction()->isEnabled());
        QVERIFY(!trace->groupEditor()->resetAction()->isEnabled());
        // Flips the box from code, which its disabled state does not prevent; the history must
        // stay empty all the same.
        trace->enabledBox()->setChecked(!trace->enabledBox()->isChecked());
        QCOMPARE(tracker()->historySize(), 0);
    }

    // A new script's own time graph, given its channels on "Channels" as a user does: the table lists them, the
    // plot built from the configuration has a curve for each, undo takes them away again.
    void newScriptGraphGetsItsCurves()
    {
        // Works without TimeGraphFixture, which would add a graph of its own with the channels
        // already selected. Here the graph the script starts with is used, and it must have none.
        GraphConfigFixture f;
        tracker()->setConfig(&f.g.cfg);
        HLConfigDataviewLayout *layout = f.layout;
        HLTimeGraphConfig *graph = nullptr;
        // Takes the first time graph in the layout; the later elements are passed over once graph
        // is set.
        for (HLConfigDataviewLayoutElement *e : layout->elements())
            if (!graph)
                graph = qobject_cast<HLTimeGraphConfig *>(e->elementConfig());
        QVERIFY(graph);
        QCOMPARE(graph->channels()->configs().size(), 0);
        AxwTest::PagesControl pages;
        HLDataviewConfigPanel panel;
        bindPanel(pages, panel, &f.g.cfg, true);
        panel.pageConfig()->selectElement(graph->layoutElement());
        auto *editor = dynamic_cast<HLTimeGraphConfigWidget *>(panel.elementConfig()->currentConfigWidget());
        QVERIFY(editor);

        HLComboBox *kinds = editor->channelsPage()->inputRefEditor()->refTypeBox();
        int all = -1;
        for (int i = 0; i < kinds->count(); ++i) {
            // An entry may carry no plugin, hence the null check before its type is compared.
            auto *plugin = kinds->itemData(i).value<const HLConfigChannelsRefPlugin *>();
            if (plugin && plugin->typeId() == HLConfigChannelsRefPlugins::allId())
                all = i;
        }
        QVERIFY(all > 0);
        // Changing the index is the user's choice of a reference kind: it alone must record the
        // step and, after the flush, fill the table.
        kinds->setCurrentIndex(all);
        TstChGraph::flush();
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change visual element '%1' channels reference config")
                     .arg(graph->layoutElement()->name()));
        QCOMPARE(editor->channelsPage()->channelsView()->model()->rowCount(), 3);

        HLTimeGraphPlot plot;
        // The plot is set up from the configuration alone, without the editor, so three curves
        // show that the choice reached the stored graph and not just the table.
        plot.setup(*graph, &HLExecModes::devAcq());
        QCOMPARE(plot.channels().size(), 3);

        QVERIFY(tracker()->undo());
        TstChGraph::flush();
        QCOMPARE(graph->channels()->configs().size(), 0);
        QCOMPARE(editor->tabs()->currentIndex(), int(HLTimeGraphConfigWidget::ChannelsPage));
        // Done by hand, as there is no TimeGraphFixture to do it: the history has to go before f
        // and its configuration are destroyed at the end of the function.
        tracker()->clear();
    }

    // A stored tab out of range shows the first tab.
    void storedTabOutOfRange()
    {
        {
            // The inner scope ends the settings object before the editor is built, so the value is
            // written by the time it is read. The editor has four tabs, 0 to 3, which puts 7 out
            // of range.
            HLUiStateWidgetSettings settings("HLTimeGraphConfigWidget");
            settings.setValue(HLUiStateKeys::pageNum(), 7);
        }
        TimeGraphFixture t;
        QCOMPARE(t.editor()->tabs()->currentIndex(), 0);
    }
};

AXW_TEST_CLASS(TestHLTimeGraphEditor)

#include "tst_timegrapheditor.moc"
