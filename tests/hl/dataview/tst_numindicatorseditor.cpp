/*
 * Drives the editor of a numerical indicators panel through its boxes, table and actions, and
 * compares the stored configuration, the undo history and the current pages with what is expected.
 * Each test builds a fresh panel fixture, which binds a configuration to the undo tracker and
 * selects the panel so that its editor opens. Edits then go from a widget or model through an
 * operation into the tracker, and undo has to restore both the value and the place where it was
 * edited. The tracker is shared by the whole program, so a fixture attaches its configuration at
 * the start and clears the tracker at the end. Page numbers stored between runs are shared too, so
 * tests that depend on them remove them first.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/appear/hlalignmentconfigwidget.h"
#include "hl/dataview/appear/hltitleconfigwidget.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigop.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigwidget.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/delegates/hltabletimeintervaldelegate.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>

using namespace DataviewEditTest;

namespace {

using ErrorPtr = QSharedPointer<const HLErrorDescription>;
using Model = HLVisNumIndicatorsChannelsConfigModel;

// A script of three analog inputs A0..A2 with a numerical indicators panel "P" of all of them on the main page
// (one indicator each, rows 0..2), under the tracker, with the configurator's "Visualization" page showing P's editor.
struct PanelEditorFixture
{
    // The order matters: the panel must exist, be named and have its input channels before the
    // pages are bound, and selecting its element comes last because editor() returns whatever
    // widget that selection has opened. The name "P" is the one that the expected operation texts
    // quote.
    explicit PanelEditorFixture(bool editEnabled = true)
    {
        tracker()->setConfig(&f.g.cfg);
        panelConfig = f.add<HLVisNumIndicatorsConfig>(QStringLiteral("NumericalIndicatorsGrid"));
        panelConfig->layoutElement()->setName("P");
        GraphConfigFixture::selectAll(panelConfig->input());
        bindPanel(pages, panel, &f.g.cfg, editEnabled);
        panel.pageConfig()->selectElement(panelConfig->layoutElement());
    }
    // The body runs before the members are destroyed, so the history is emptied while the
    // configuration and widgets its operations worked on still exist.
    ~PanelEditorFixture() { tracker()->clear(); }

    // Gives null if the current widget is of another kind. The accessors below dereference the
    // result without a test, so they need the panel's element to be selected.
    HLVisNumIndicatorsConfigWidget *editor() const
    {
        return dynamic_cast<HLVisNumIndicatorsConfigWidget *>(panel.elementConfig()->currentConfigWidget());
    }
    HLVisNumIndicatorsChannelsConfigWidget *channelsPage() const { return editor()->channelsPage(); }
    TableParamsView *view() const { return channelsPage()->channelsView(); }
    QAbstractItemModel *model() const { return view()->model(); }
    QModelIndex cell(int row, int column) const { return model()->index(row, column); }
    // Takes a table row as an index into the channel list, so both must be in the same order. The
    // row must exist, because at() does not accept an index out of range.
    HLVisNumIndicatorsChannelConfig *config(int row) const
    {
        return qobject_cast<HLVisNumIndicatorsChannelConfig *>(panelConfig->channels()->configs().at(row));
    }
    // selectedRows() counts only rows selected over their full width; with none the result is -1.
    // With several selected, the first one reported is returned.
    int selectedRow() const
    {
        const QModelIndexList rows = view()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // Channel key and instance number of every indicator, in list order.
    QStringList keys() const
    {
        QStringList list;
        // A second indicator of A1 reads "A1#1" when its instance number is 1. An entry without a
        // channel keeps its place with an empty name, such as "#0", so the list length still
        // matches the number of indicators.
        for (HLConfigChannelMapped *c : panelConfig->channels()->configs())
            list << QStringLiteral("%1#%2").arg(c->channel() ? c->channel()->displayName() : QString())
                        .arg(c->mappedKey().instanceNum());
        return list;
    }
    QString undoText() const { return tracker()->undoAction()->text(); }

    // Members are destroyed from the last to the first, so the panel and its pages go before f,
    // whose configuration they were bound to.
    GraphConfigFixture f;
    HLVisNumIndicatorsConfig *panelConfig = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};

// Runs every appearance edit through the editor's own page host, keeping the key and the text of the operation.
struct KeyRecordingHost final : HLEmbeddedEditHost<HLVisNumIndicatorsAppearConfig>
{
    // The page is borrowed and must outlive this host, which calls it on every submit.
    explicit KeyRecordingHost(HLVisNumIndicatorsConfigOpAppear *page)
        : real(page)
    {}
    bool submit(HLEmbeddedEdit<HLVisNumIndicatorsAppearConfig> edit) override
    {
        // The page builds the operation itself, so the recorded key is the one its normal path
        // would produce. The edit is moved from here and must not be read afterwards.
        HLEmbeddedSnapshotOp *op = real->makeOp(std::move(edit));
        // Key and text are taken before the operation is executed, so they are recorded even if
        // execution fails, and the pointer is not used after it has been passed on.
        keys << op->mergeKey();
        texts << op->description();
        return hlEmbeddedExecute(op);
    }
    HLVisNumIndicatorsConfigOpAppear *real;
    QStringList keys;
    QStringList texts;
};

// Drops only the page number under the group, leaving other settings there alone. The group has to
// be the same string the widget stores its state under.
void removeUiState(const QString &group)
{
    HLUiStateWidgetSettings settings(group);
    settings.settings()->remove(HLUiStateKeys::pageNum());
}

} // namespace

// Qt Test runs each private slot as a test of its own, except that refreshInterval_data() supplies
// the rows for refreshInterval(). No test relies on the configuration left by another, since each
// makes its own fixture.
class TestHLNumIndicatorsEditor : public QObject
{
    Q_OBJECT
private slots:
    // The kind gives its editor: three pages, "Channels" current as no state was stored; the appearance opens on
    // "Indicators"; the table has one row per indicator and passes the model checks.
    void editorPages()
    {
        // Must come before the fixture, whose constructor already opens the editor. A page number
        // left by an earlier run would otherwise decide which tab is current.
        removeUiState("HLVisNumIndicatorsConfigWidget");
        removeUiState("HLVisNumIndicatorsAppearConfigWidget");
        PanelEditorFixture t;
        HLVisNumIndicatorsConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QCOMPARE(editor->tabs()->count(), 3);
        QCOMPARE(editor->tabs()->tabText(0), QStringLiteral("Channels"));
        QCOMPARE(editor->tabs()->tabText(1), QStringLiteral("General"));
        QCOMPARE(editor->tabs()->tabText(2), QStringLiteral("Appearance"));
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisNumIndicatorsConfigWidget::ChannelsPage));
        // The tester checks the model when it is constructed and again on the model's change
        // signals; in this mode a broken rule counts as a test failure.
        QAbstractItemModelTester tester(t.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(t.model()->rowCount(), 3);
        const QStringList headers{"Channel name", "Custom name",   "Row",           "Column",
                                  "Value view mode", "Interpolation", "Refresh Interval"};
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(t.model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
        // The table counts from one while the stored cell position counts from zero: the third
        // indicator is stored in row 2, column 0 and shown as 3 and 1.
        QCOMPARE(t.cell(2, Model::ColRow).data().toInt(), 3);
        QCOMPARE(t.cell(2, Model::ColColumn).data().toInt(), 1);
        // The user role carries the names that may be chosen in the cell. setData() takes the same
        // names back, so their spelling matters to the edits as well as to the display.
        QCOMPARE(t.cell(0, Model::ColViewMode).data(Qt::UserRole).toStringList(),
                 QStringList({"Value at interval end", "Value at interval start", "Value at experiment end"}));
        QCOMPARE(t.cell(0, Model::ColInterpolation).data(Qt::UserRole).toStringList(), QStringList({"Off", "Linear"}));
    }

    // The vertical alignment of the panel: one operation keyed through the page, the panel and the alignment
    // editor, its text naming the panel of the element; undo shows "Appearance" > "Panel".
    void panelAlignmentKey()
    {
        PanelEditorFixture t;
        HLVisNumIndicatorsConfigWidget *editor = t.editor();
        // The recorder takes the place of the page's edit host but still passes each edit to the
        // original one, so the stored value and the history change as usual.
        KeyRecordingHost host(&editor->appearHost());
        editor->appearancePage()->setEditHost(&host);
        HLAlignmentConfigWidget *align = editor->appearancePage()->panelPage()->alignmentEditor();
        HLConfigAlignment *stored = t.panelConfig->appearance()->panel()->alignment();
        // Alignment values are shared objects, so comparing addresses is enough to tell whether
        // the value is the same. The target is chosen to differ from the current one, bottom
        // becoming top and anything else bottom, because setting an equal value would give no
        // change to record.
        const HLConfigVerticalAlignment *from = &stored->vertical();
        const HLConfigVerticalAlignment *to =
            from == &HLConfigVerticalAlignments::bottom() ? &HLConfigVerticalAlignments::top()
                                                          : &HLConfigVerticalAlignments::bottom();
        align->verticalBox()->setValue(to);
        // Comparing the whole list also proves that one change of the box submitted exactly one
        // operation.
        QCOMPARE(host.keys, QStringList{"ve_numinds_appear_panel_align_align_v"});
        QCOMPARE(host.texts.first(),
                 QStringLiteral("Change visual element 'P' panel vertical alignment from '%1' to '%2'")
                     .arg(from->displayName(), to->displayName()));
        QCOMPARE(&stored->vertical(), to);
        // Both tab widgets are moved away from the edited page first. The page checks after the
        // undo can then pass only if the undo itself brought the pages back.
        editor->tabs()->setCurrentIndex(HLVisNumIndicatorsConfigWidget::ChannelsPage);
        editor->appearancePage()->tabs()->setCurrentIndex(HLVisNumIndicatorsAppearConfigWidget::LabelsPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(&stored->vertical(), from);
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisNumIndicatorsConfigWidget::AppearancePage));
        QCOMPARE(t.editor()->appearancePage()->tabs()->currentIndex(), int(HLVisNumIndicatorsAppearConfigWidget::PanelPage));
    }

    // The captions' side and alignment and the title: each a step of its own with the panel's labels named; undo
    // puts them back.
    void labelsAndTitle()
    {
        PanelEditorFixture t;
        HLVisNumIndicatorsLabelAppearConfigWidget *labels = t.editor()->appearancePage()->labelsPage();
        // The captions start on the left, which is why the undo text expects a change from left to
        // top.
        labels->positionBox()->setValue(&HLConfigAdjacentPositions::top());
        QCOMPARE(&t.panelConfig->appearance()->labels()->adjacentPosition(), &HLConfigAdjacentPositions::top());
        QCOMPARE(t.undoText(), QStringLiteral("Undo: visual element 'P' labels position change from '%1' to '%2'")
                                   .arg(HLConfigAdjacentPositions::left().displayName(),
                                        HLConfigAdjacentPositions::top().displayName()));
        labels->alignmentBox()->setValue(&HLConfigHorizontalAlignments::right());
        // Two different properties of the labels changed one after the other stay two steps; they
        // do not merge although both belong to the same page.
        QCOMPARE(tracker()->historySize(), 2);
        // Six key presses must end as a single step: the history grows from 2 to 3, and the text
        // runs from '' to 'Values' without the partial words.
        QTest::keyClicks(t.editor()->generalPage()->titleEditor()->textEditor()->textEdit(), "Values");
        QCOMPARE(t.panelConfig->title()->text()->text(), QStringLiteral("Values"));
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: visual element 'P' title text change from '' to 'Values'"));
        // Steps come off in reverse: the title, then the alignment, then the position. The first
        // undo must also open the General page, where the title was typed.
        QVERIFY(tracker()->undo());
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisNumIndicatorsConfigWidget::GeneralPage));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(&t.panelConfig->appearance()->labels()->adjacentPosition(), &HLConfigAdjacentPositions::left());
        // The box is read as well as the configuration, to show that an open editor follows an
        // undo and does not keep the value it had set.
        QCOMPARE(t.editor()->appearancePage()->labelsPage()->positionBox()->value(), &HLConfigAdjacentPositions::left());
    }

    // Rows and columns: 1 stores 0, the spin box takes 1 to 100 only; two quick row edits are two steps; the key of
    // a row change is the channel's, whichever of its indicators changes.
    void cellEdits()
    {
        PanelEditorFixture t;
        const QModelIndex row = t.cell(1, Model::ColRow);
        // Here the limits are in user roles +3 (minimum) and +2 (maximum). The refresh interval
        // column uses other offsets, +4 and +3, so the numbers cannot be carried from one column
        // to another.
        QCOMPARE(row.data(Qt::UserRole + 3).toInt(), 1);
        QCOMPARE(row.data(Qt::UserRole + 2).toInt(), 100);
        // Values just outside the range on either side are refused. They leave no step either, as
        // the history holds only the two accepted edits below.
        QVERIFY(!t.model()->setData(row, 0, Qt::EditRole));
        QVERIFY(!t.model()->setData(row, 101, Qt::EditRole));
        QVERIFY(t.model()->setData(row, 5, Qt::EditRole));
        // Going from 5 to 1 returns the cell to an earlier low value but still makes a second
        // step. The stored row becomes 0, while the undo text speaks in the numbers shown to the
        // user, 5 and 1.
        QVERIFY(t.model()->setData(row, 1, Qt::EditRole));
        QCOMPARE(t.config(1)->cellPosition().row(), 0);
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'P' channel '%1' indicator row from 5 to 1")
                                   .arg(t.config(1)->channel()->displayName()));
        QVERIFY(t.model()->setData(t.cell(1, Model::ColColumn), 3, Qt::EditRole));
        QCOMPARE(t.config(1)->cellPosition().column(), 2);
        // The first undo reverts the column and the second the change from 5 to 1, so the row is 5
        // again, stored as 4. The edited row must then be selected.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(t.config(1)->cellPosition().row(), 4);
        QCOMPARE(t.selectedRow(), 1);
        // A hidden widget cannot hold the focus, so the view is required to have it only when it
        // is visible.
        QCOMPARE(QApplication::focusWidget() == t.view() || !t.view()->isVisible(), true);

        AcqError err;
        // Added straight to the configuration and not through the tracker, so this second
        // indicator of the channel makes no history step.
        HLVisNumIndicatorsChannelConfig *second = qobject_cast<HLVisNumIndicatorsChannelConfig *>(
            t.panelConfig->channels()->addMappedConfig(t.config(1)->channel()));
        QVERIFY(second);
        QCOMPARE(second->mappedKey().instanceNum(), 1);
        // These operations are only asked for their keys and never executed, so they can live on
        // the stack.
        HLVisNumIndicatorsConfigOpSetChRow first(t.config(1), 7);
        HLVisNumIndicatorsConfigOpSetChRow other(second, 7);
        QCOMPARE(other.mergeKey(), first.mergeKey());
        // The key is built from the channel's part of the mapped key and leaves out the instance
        // number, so instances 0 and 1 give the same text. Equal keys alone do not join steps: the
        // operation also reports itself as not mergeable, which keeps quick row edits apart.
        QCOMPARE(first.mergeKey(), QStringLiteral("ve_numinds_chs_chs_%1row").arg(t.config(1)->mappedKey().key()));
        QVERIFY(!first.isMergeable());
    }

    // View mode, interpolation and the refresh interval through the table.
    void pointViewEdits()
    {
        PanelEditorFixture t;
        HLVisNumIndicatorsChannelConfig *c = t.config(0);
        QVERIFY(t.model()->setData(t.cell(0, Model::ColViewMode), "Value at interval start", Qt::EditRole));
        QCOMPARE(c->pointView()->providerPlugin()->displayName(), QStringLiteral("Value at interval start"));
        // An unknown name is refused without touching the history, so the count stays at the one
        // step from the accepted mode.
        QVERIFY(!t.model()->setData(t.cell(0, Model::ColViewMode), "No such mode", Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 1);

        QVERIFY(t.model()->setData(t.cell(0, Model::ColInterpolation), "Linear", Qt::EditRole));
        QVERIFY(c->pointView()->interpolationEnabled());
        QCOMPARE(t.cell(0, Model::ColInterpolation).data().toString(), QStringLiteral("Linear"));
        QVERIFY(t.model()->setData(t.cell(0, Model::ColInterpolation), "Off", Qt::EditRole));
        QVERIFY(!c->pointView()->interpolationEnabled());
        // Choosing "Off" is worded as disabling, not as a change from one name to another.
        QVERIFY(t.undoText().startsWith(QStringLiteral("Undo: Disable ")));

        const QModelIndex refresh = t.cell(0, Model::ColRefresh);
        // The limits are in seconds: 0.01 is 10 ms and 3600 is one hour. The units offered for
        // entry are a separate list under the next role.
        QCOMPARE(refresh.data(Qt::UserRole + 4).toDouble(), 0.01);
        QCOMPARE(refresh.data(Qt::UserRole + 3).toDouble(), 3600.0);
        const auto units = refresh.data(Qt::UserRole + 5).value<QList<const Acq::Unit *>>();
        QCOMPARE(units, (QList<const Acq::Unit *>{&Acq::Units::Time::ms(), &Acq::Units::Time::s(),
                                                  &Acq::Units::Time::minute()}));
        HLTableTimeIntervalDelegate::Data data;
        // Time and unit travel together in one value: one second with milliseconds as its unit is
        // shown as 1000.000, so the unit affects the display without altering the duration.
        data.time = HLRelTime::fromSecs(1.0);
        data.unit = &Acq::Units::Time::ms();
        QVERIFY(t.model()->setData(refresh, QVariant::fromValue(data), Qt::EditRole));
        QCOMPARE(refresh.data().toString(), QStringLiteral("1000.000 %1").arg(Acq::Units::Time::ms().name()));
        // 5 ms lies below the 10 ms minimum, and 3601 s below is one second over the maximum. Both
        // must be refused and leave the stored second in place.
        data.time = HLRelTime::fromSecs(0.005);
        QVERIFY(!t.model()->setData(refresh, QVariant::fromValue(data), Qt::EditRole));
        data.time = HLRelTime::fromSecs(3601);
        QVERIFY(!t.model()->setData(refresh, QVariant::fromValue(data), Qt::EditRole));
        QCOMPARE(c->pointView()->rtRefreshInterval()->lenValue(), HLRelTime::fromSecs(1.0));
    }

    // The refresh interval's change test and text: a unit of its own is a change.
    void refreshInterval_data()
    {
        QTest::addColumn<double>("secs");
        QTest::addColumn<bool>("inMs");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("text");
        // In the expected texts %1 takes the old unit, which is seconds in every row, and %2 the
        // new one. The first row keeps the duration and alters just the unit; the second alters
        // neither and must have no effect.
        QTest::newRow("1 s as 1000 ms") << 1.0 << true << true << QStringLiteral("from 1 %1 to 1000 %2");
        QTest::newRow("1 s as 1 s") << 1.0 << false << false << QStringLiteral("from 1 %1 to 1 %2");
        QTest::newRow("2.5 s") << 2.5 << false << true << QStringLiteral("from 1 %1 to 2.5 %2");
    }
    void refreshInterval()
    {
        QFETCH(double, secs);
        QFETCH(bool, inMs);
        QFETCH(bool, changes);
        QFETCH(QString, text);
        PanelEditorFixture t;
        HLConfigTimeOptionalLen *len = t.config(0)->pointView()->rtRefreshInterval();
        // The starting point is written directly, so that each row begins from 1 s whatever the
        // default is and no history step is made.
        len->setLenValue(HLRelTime::fromSecs(1.0).fractCnt());
        len->setLenTimeUnit(Acq::Units::Time::s());
        const Acq::Unit &unit = inMs ? Acq::Units::Time::ms() : Acq::Units::Time::s();
        // The operation is not executed: its effect test and its description are read from the
        // difference between the stored interval and the requested one.
        HLVisNumIndicatorsConfigOpSetRtRefreshInterval op(t.config(0), HLRelTime::fromSecs(secs), unit);
        QCOMPARE(op.hasEffect(), changes);
        QVERIFY2(op.description().contains(text.arg(Acq::Units::Time::s().name(), unit.name())),
                 qPrintable(op.description()));
        QVERIFY(op.description().startsWith(QStringLiteral("Change visual element 'P' channel '")));
    }

    // Add and remove: the actions follow the selection; Add puts the channel's next instance after its last
    // indicator in the row after all others, undo takes it away; Remove is undone with the stored settings after
    // the channel's last indicator.
    void addAndRemove()
    {
        PanelEditorFixture t;
        HLVisNumIndicatorsChannelsConfigWidget *page = t.channelsPage();
        // With no row selected there is no channel to add to and no indicator to remove, so both
        // actions are off.
        QVERIFY(!page->actionAdd()->isEnabled());
        QVERIFY(!page->actionRemove()->isEnabled());
        t.view()->selectRow(1);
        QVERIFY(page->actionAdd()->isEnabled());
        // A channel's only indicator cannot be removed here. Once A1 has two, Remove is enabled on
        // either of them.
        QVERIFY(!page->actionRemove()->isEnabled());
        const QStringList before = t.keys();
        page->actionAdd()->trigger();
        // The new indicator goes directly behind A1's existing one, not to the end of the list, so
        // A2 moves to index 3. Its cell row is 3 because rows 0 to 2 were taken, and it becomes
        // the selected row.
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#0", "A1#1", "A2#0"}));
        QCOMPARE(t.config(2)->cellPosition().row(), 3);
        QCOMPARE(t.selectedRow(), 2);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: New channel '%1' parameter addition for visual element 'P'")
                                   .arg(t.config(1)->channel()->displayName()));
        QVERIFY(page->actionRemove()->isEnabled());
        t.view()->selectRow(1);
        QVERIFY(page->actionRemove()->isEnabled());
        QVERIFY(tracker()->undo());
        QCOMPARE(t.keys(), before);
        // Redo must give the same instance number and list position as the first run, or later
        // steps that refer to the indicator would not find the same one.
        QVERIFY(tracker()->redo());
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#0", "A1#1", "A2#0"}));

        // Remove the first of A1's two, with its own settings; undo brings it back after A1's last.
        QVERIFY(t.model()->setData(t.cell(1, Model::ColCustomName), "First", Qt::EditRole));
        // Column 4 in the table is stored as 3, the number expected after the indicator has been
        // brought back.
        QVERIFY(t.model()->setData(t.cell(1, Model::ColColumn), 4, Qt::EditRole));
        QVERIFY(t.model()->setData(t.cell(1, Model::ColViewMode), "Value at experiment end", Qt::EditRole));
        t.view()->selectRow(1);
        page->actionRemove()->trigger();
        // The remaining indicator keeps instance 1; numbers are not closed up after a removal.
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#1", "A2#0"}));
        // A1#1 has moved up to row 1 and is now the channel's only one, so if that row is
        // selected, Remove has to be disabled.
        QVERIFY(!page->actionRemove()->isEnabled() || t.selectedRow() != 1);
        QVERIFY(tracker()->undo());
        // The undo restores the key A1#0 but not the old place: it now stands behind A1#1, at
        // index 2, so the row is looked up there and not at 1.
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#1", "A1#0", "A2#0"}));
        HLVisNumIndicatorsChannelConfig *back = t.config(2);
        QCOMPARE(back->customName(), QStringLiteral("First"));
        QCOMPARE(back->cellPosition().column(), 3);
        QCOMPARE(back->pointView()->providerPlugin()->displayName(), QStringLiteral("Value at experiment end"));
        QCOMPARE(t.selectedRow(), 2);
    }

    // A stored panel with a second indicator of A1 under instance 3: both rows may be removed, Add gives instance 4
    // after it in the row after all others.
    void storedPanel()
    {
        PanelEditorFixture t;
        // The JSON getters return copies, so each altered level has to be inserted back into its
        // parent, from the channel reference up to the whole panel, or the change would be lost.
        QJsonObject stored = AxwTest::saved(*t.panelConfig);
        QJsonObject chs = stored.value("Chs").toObject();
        QJsonArray list = chs.value("VisualChannels").toArray();
        QCOMPARE(list.size(), 3);
        QJsonObject extra = list.at(1).toObject();
        QJsonObject ref = extra.value("ChRef").toObject();
        ref.insert("InstanceNum", 3);
        extra.insert("ChRef", ref);
        QJsonObject settings = extra.value("Config").toObject();
        settings.insert("CustomName", "Second");
        extra.insert("Config", settings);
        // Inserted at index 2, directly behind the A1 entry it was copied from, so both indicators
        // of the channel stand next to each other.
        list.insert(2, extra);
        chs.insert("VisualChannels", list);
        stored.insert("Chs", chs);
        AcqError err;
        t.panelConfig->load(stored, err);
        QVERIFY(err.isSuccess());
        TstChGraph::flush();
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#0", "A1#3", "A2#0"}));
        QCOMPARE(t.model()->rowCount(), 4);
        QCOMPARE(t.cell(2, Model::ColCustomName).data().toString(), QStringLiteral("Second"));
        HLVisNumIndicatorsChannelsConfigWidget *page = t.channelsPage();
        t.view()->selectRow(1);
        QVERIFY(page->actionRemove()->isEnabled());
        t.view()->selectRow(2);
        QVERIFY(page->actionRemove()->isEnabled());
        t.view()->selectRow(3);
        // A2 has a single indicator, so Remove stays off there even though the panel holds another
        // channel with two.
        QVERIFY(!page->actionRemove()->isEnabled());
        t.view()->selectRow(2);
        page->addParameter();
        // The next number follows the highest instance in use, 3, and not the count of A1's
        // indicators, which would give 2. The gap between 0 and 3 is left as it is.
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#0", "A1#3", "A1#4", "A2#0"}));
        QCOMPARE(t.config(3)->cellPosition().row(), 4);
        QCOMPARE(t.selectedRow(), 3);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.keys(), QStringList({"A0#0", "A1#0", "A1#3", "A2#0"}));
    }

    // Failures leave the panel as it was: an added indicator's channel gone (-15), a changed indicator gone (-20),
    // the undo of an addition whose indicator left the list ("Specified object not found in configuration").
    void failures()
    {
        PanelEditorFixture t;
        // The spy must be listening before the first operation fails. Each entry is one signal,
        // and its first argument holds the error.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        HLVisNumIndicatorsChannelConfig *a2 = t.config(2);
        // Both operations are made while the channel and the indicator still exist, then the input
        // is emptied. This tests what happens when their target disappears between creation and
        // execution; a2 itself is not used again after the load.
        auto *add = new HLVisNumIndicatorsConfigOpChangeAddParameter(t.panelConfig, a2->channel());
        auto *row = new HLVisNumIndicatorsConfigOpSetChRow(a2, 9);
        AcqError err;
        t.panelConfig->input()->load(AxwTest::parseJson(
                                         "{\"Ref\": {\"TypeKey\": \"List\", \"Channels\": []}}"),
                                     err);
        TstChGraph::flush();
        // Saved after the input was emptied, so the comparison below shows what the failed
        // operations did and not what the load did.
        const QJsonObject stored = AxwTest::saved(*t.panelConfig);
        QVERIFY(!tracker()->execute(add));
        QVERIFY(!tracker()->execute(row));
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().code(), -15);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Specified channel not found in configuration"));
        QCOMPARE(shown.at(1).at(0).value<ErrorPtr>()->error().code(), -20);
        QCOMPARE(AxwTest::saved(*t.panelConfig), stored);
        // A failed operation must not enter the history, otherwise a later undo would try to
        // revert something that never happened.
        QCOMPARE(tracker()->historySize(), 0);

        // An addition undone after its channel left the input outside the history.
        PanelEditorFixture u;
        // The second fixture has already attached the tracker to its own configuration, although
        // the first one is still alive, so this addition lands in the second panel.
        QVERIFY(tracker()->execute(new HLVisNumIndicatorsConfigOpChangeAddParameter(u.panelConfig, u.config(0)->channel())));
        QCOMPARE(u.keys(), QStringList({"A0#0", "A0#1", "A1#0", "A2#0"}));
        // The input is replaced directly, past the tracker, so the addition stays in the history
        // while the indicator it made has gone.
        u.panelConfig->input()->load(AxwTest::parseJson("{\"Ref\": {\"TypeKey\": \"None\"}}"), err);
        TstChGraph::flush();
        QVERIFY(err.isSuccess());
        QCOMPARE(u.keys(), QStringList());
        const QJsonObject after = AxwTest::saved(*u.panelConfig);
        // Without this the first recorded error would still be one from the first half of the
        // test.
        shown.clear();
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Specified object not found in configuration"));
        QCOMPARE(AxwTest::saved(*u.panelConfig), after);
    }

    // Read-only: no tool bar, the captions' side disabled, no box and no cell makes a step.
    void readOnly()
    {
        PanelEditorFixture t(false);
        HLVisNumIndicatorsChannelsConfigWidget *page = t.channelsPage();
        QVERIFY(!page->toolBar());
        QVERIFY(!page->findChild<QToolBar *>());
        HLVisNumIndicatorsLabelAppearConfigWidget *labels = t.editor()->appearancePage()->labelsPage();
        QVERIFY(!labels->positionBox()->isEnabled());
        labels->alignmentBox()->setValue(&HLConfigHorizontalAlignments::right());
        // The handler is called directly, and so is addParameter() below, because a disabled box
        // or an absent tool bar does not prove that the code behind it refuses to edit.
        labels->setHorizontalAlignment();
        QVERIFY(!t.model()->setData(t.cell(0, Model::ColRow), 4, Qt::EditRole));
        page->addParameter();
        // One check after all the attempts is enough: any of them that got through would have left
        // a step.
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(&t.panelConfig->appearance()->labels()->horizontalAlignment(),
                 &HLConfigHorizontalAlignments::left());
    }

    // "Del" and "Ctrl+A" belong to the table: pressed in the title they remove and add nothing.
    void shortcutsStayInTheTable()
    {
        PanelEditorFixture t;
        // Keyboard focus and shortcuts need a visible, active window, which the other tests do
        // without.
        t.panel.show();
        QApplication::setActiveWindow(&t.panel);
        QVERIFY(QTest::qWaitForWindowActive(&t.panel));
        HLVisNumIndicatorsChannelsConfigWidget *page = t.channelsPage();
        // With this context a shortcut fires only while the widget that holds the action, or one
        // of its children, has the focus.
        QCOMPARE(page->actionAdd()->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QCOMPARE(page->actionRemove()->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        // Set explicitly, since a stored page number could have opened another tab and the table
        // would then be hidden.
        t.editor()->tabs()->setCurrentIndex(HLVisNumIndicatorsConfigWidget::ChannelsPage);
        t.view()->selectRow(0);
        // A0 needs a second indicator, or Delete would have nothing it may remove and the test
        // would pass for the wrong reason. Adding moves the selection to the new row, so row 0 is
        // selected again afterwards.
        page->actionAdd()->trigger();
        t.view()->selectRow(0);
        QCOMPARE(t.keys(), QStringList({"A0#0", "A0#1", "A1#0", "A2#0"}));
        // The reference kind box, beside the table.
        QWidget *elsewhere = page->inputRefEditor()->findChild<QComboBox *>();
        QVERIFY(elsewhere);
        elsewhere->setFocus();
        // The focus may arrive only after events are processed, so it is waited for; sending keys
        // at once could reach a widget that does not have it yet.
        QTRY_VERIFY_WITH_TIMEOUT(elsewhere->hasFocus(), 60000);
        QTest::keyClick(elsewhere, Qt::Key_Delete);
        QTest::keyClick(elsewhere, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t.keys(), QStringList({"A0#0", "A0#1", "A1#0", "A2#0"}));
        t.view()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t.view()->hasFocus(), 60000);
        // The same key pressed in the table does remove A0#0, which shows that the earlier presses
        // were ignored because of where the focus was.
        QTest::keyClick(t.view(), Qt::Key_Delete);
        QCOMPARE(t.keys(), QStringList({"A0#1", "A1#0", "A2#0"}));
    }

    // The pages' state: without a stored one a restore opens "Channels"; the appearance restores its own page.
    void uiState()
    {
        removeUiState("HLVisNumIndicatorsConfigWidget");
        removeUiState("HLVisNumIndicatorsAppearConfigWidget");
        PanelEditorFixture t;
        {
            // A new widget stands on the General page until restoreUiState() is called; opening on
            // Channels is the result of a restore that finds nothing stored.
            HLVisNumIndicatorsConfigWidget fresh(nullptr, t.panelConfig, true);
            QCOMPARE(fresh.tabs()->currentIndex(), int(HLVisNumIndicatorsConfigWidget::GeneralPage));
            QCOMPARE(fresh.appearancePage()->tabs()->currentIndex(),
                     int(HLVisNumIndicatorsAppearConfigWidget::IndicatorsPage));
            fresh.restoreUiState();
            QCOMPARE(fresh.tabs()->currentIndex(), int(HLVisNumIndicatorsConfigWidget::ChannelsPage));
            fresh.tabs()->setCurrentIndex(HLVisNumIndicatorsConfigWidget::AppearancePage);
            fresh.appearancePage()->tabs()->setCurrentIndex(HLVisNumIndicatorsAppearConfigWidget::LabelsPage);
            // One call on the outer widget is expected to store both levels, its own tab and the
            // tab inside the appearance page.
            fresh.saveUiState();
        }
        // A separate widget has to be used, as the first would show the right pages even if
        // nothing had been stored.
        HLVisNumIndicatorsConfigWidget again(nullptr, t.panelConfig, true);
        again.restoreUiState();
        QCOMPARE(again.tabs()->currentIndex(), int(HLVisNumIndicatorsConfigWidget::AppearancePage));
        QCOMPARE(again.appearancePage()->tabs()->currentIndex(), int(HLVisNumIndicatorsAppearConfigWidget::LabelsPage));
        // Removes what was saved above, so that editors opened later do not start on the
        // Appearance page.
        removeUiState("HLVisNumIndicatorsConfigWidget");
        removeUiState("HLVisNumIndicatorsAppearConfigWidget");
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// is included after it, where the full class is known.
AXW_TEST_CLASS(TestHLNumIndicatorsEditor)

#include "tst_numindicatorseditor.moc"
