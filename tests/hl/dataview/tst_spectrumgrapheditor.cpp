/*
 * Checks the spectrum graph's configuration editor by working its widgets and table model in code,
 * then comparing three places: the graph's config, the undo history and what the editor shows. A
 * fixture builds channels, graph and panel, and selects the graph so that its editor opens. Edits
 * made through the editor go to the shared tracker, while setters called on the config itself
 * bypass it; the history counts in the tests depend on that difference. Undo is checked for the
 * page it brings forward as well as for the value. The tracker is cleared with each fixture, so a
 * test's step counts start from zero.
 */
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphtitleconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphvaluedbscaleconfigwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTabWidget>

using namespace DataviewEditTest;

namespace {

using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// Looks a type up by id among the registered ones and returns the registered object itself, not a
// copy. An id that matches nothing gives the max signal type instead of a failure, so the ids
// written in the tests must be exact.
const HLSpectrumGraphDbScaleZeroPointType &zeroType(const QString &id)
{
    for (const HLSpectrumGraphDbScaleZeroPointType *t : HLSpectrumGraphDbScaleZeroPointTypes::types())
        if (t->id() == id)
            return *t;
    return HLSpectrumGraphDbScaleZeroPointTypes::maxSignal();
}

// A script with the spectrum channels S1 (range -10..10) and S2 (0..4) beside three analog inputs, a spectrum graph
// "X" of every spectrum channel on the main page, under the tracker, with the "Visualization" page showing X's
// editor.
struct SpectrumEditorFixture
{
    // With allChannels false the graph's input keeps its initial reference, and the channel table
    // starts empty. Nothing done here leaves a step in the tracker: the tests expect a history of
    // 1 after their first real edit.
    explicit SpectrumEditorFixture(bool editEnabled = true, bool allChannels = true)
    {
        tracker()->setConfig(&f.g.cfg);
        TstChannel *s1 = f.src->add("S1", HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum(), 10.0);
        // The ranges are chosen so that span and upper bound differ from each other for S1:
        // -10..10 spans 20, while its upper bound equals the default zero level of 10 and could
        // not be told apart from it.
        s1->descr.setRange(-10, 10);
        TstChannel *s2 = f.src->add("S2", HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum(), 10.0);
        s2->descr.setRange(0, 4);
        TstChGraph::flush();
        graph = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        graph->layoutElement()->setName("X");
        if (allChannels)
            GraphConfigFixture::selectAll(graph->input());
        // The panel has to be bound to the config before the element is selected, because the
        // selection goes through the panel's page config. The editor accessors below rely on that
        // selection.
        bindPanel(pages, panel, &f.g.cfg, editEnabled);
        panel.pageConfig()->selectElement(graph->layoutElement());
    }
    // A destructor's body runs before the members are destroyed, so the history is dropped while
    // the config and graph its steps refer to still exist. The tracker itself outlives the
    // fixture; without the clear, the next test would start with these steps.
    ~SpectrumEditorFixture() { tracker()->clear(); }

    // Looked up anew on each call rather than kept, so it follows whatever widget the panel shows
    // now. Gives null if that widget is of another kind.
    HLSpectrumGraphConfigWidget *editor() const
    {
        return dynamic_cast<HLSpectrumGraphConfigWidget *>(panel.elementConfig()->currentConfigWidget());
    }
    // Goes through editor() without a null check, so the graph's editor must be the current one.
    HLSpectrumGraphValueDbScaleConfigWidget *dbEditor() const
    {
        return editor()->axesPage()->valueAxisPage()->dbScaleEditor();
    }
    HLSpectrumGraphValueDbScaleConfig *dbScale() const { return graph->axes()->valueAxis()->dbScale(); }
    QAbstractItemModel *channels() const { return editor()->channelsPage()->channelsView()->model(); }
    // Row 0 is S1 and row 1 is S2. The same row number serves channel(), which lets a test compare
    // a table cell with the config behind it.
    QModelIndex zeroCell(int row) const
    {
        return channels()->index(row, HLSpectrumGraphChannelsConfigModel::ColZeroDbValue);
    }
    // The row must be below the number of channel configs, since at() does not accept an index out
    // of range. After the input has been emptied there is no valid row.
    HLSpectrumGraphChannelConfig *channel(int row) const
    {
        return qobject_cast<HLSpectrumGraphChannelConfig *>(graph->channels()->configs().at(row));
    }
    // The action's text is "Undo: " followed by the description of the step that would be undone
    // next, so it identifies the latest applied step.
    QString undoText() const { return tracker()->undoAction()->text(); }

    // The order of these members matters: they are destroyed in reverse, so the panel goes first,
    // then the pages, and f, which holds the config they are bound to, goes last.
    GraphConfigFixture f;
    HLSpectrumGraphConfig *graph = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};

} // namespace

// Qt Test runs each private slot as a test of its own, and zeroLevelCell once for each row that
// zeroLevelCell_data adds. Every run builds its own fixture, so no test depends on the edits of
// another.
class TestHLSpectrumGraphEditor : public QObject
{
    Q_OBJECT
private slots:
    // The kind gives its editor: "Channels", "General", "Axes", "Appearance"; the axes page has the value
    // and the frequency axis, the table the spectrum channels with their zero level column.
    void editorPages()
    {
        SpectrumEditorFixture t;
        HLSpectrumGraphConfigWidget *editor = t.editor();
        // QVERIFY leaves the test function when it fails, so a missing editor is reported here
        // instead of being dereferenced below.
        QVERIFY(editor);
        QCOMPARE(editor->tabs()->count(), 4);
        QCOMPARE(editor->tabs()->tabText(0), QStringLiteral("Channels"));
        QCOMPARE(editor->tabs()->tabText(1), QStringLiteral("General"));
        QCOMPARE(editor->tabs()->tabText(2), QStringLiteral("Axes"));
        QCOMPARE(editor->tabs()->tabText(3), QStringLiteral("Appearance"));
        QCOMPARE(editor->axesPage()->tabs()->tabText(0), QStringLiteral("Value Axis"));
        QCOMPARE(editor->axesPage()->tabs()->tabText(1), QStringLiteral("Frequency Axis"));
        QCOMPARE(t.channels()->rowCount(), 2);
        QCOMPARE(t.channels()->headerData(HLSpectrumGraphChannelsConfigModel::ColZeroDbValue, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Decibel Scale Zero Value"));
        QVERIFY(t.dbEditor()->enabledBox()->isChecked());
        // The expected count comes from the registry, so adding a type needs no change here. The
        // selected type is compared by address, which works because each type is a single shared
        // object.
        QCOMPARE(t.dbEditor()->zeroTypeBox()->count(), HLSpectrumGraphDbScaleZeroPointTypes::types().size());
        QCOMPARE(t.dbEditor()->zeroTypeBox()->currentType(), &HLSpectrumGraphDbScaleZeroPointTypes::maxSignal());
    }

    // The decibel scale switch: its whole key and text, the change made; undo brings it back and shows the "Axes"
    // page's "Value Axis" tab. The zero type already set makes no step; another one is one step with its text.
    void dbScaleEdits()
    {
        SpectrumEditorFixture t;
        HLSpectrumGraphConfigWidget *editor = t.editor();
        {
            // While the maker exists, edits sent to the axes executor are collected in made and
            // not carried out, which is why the scale is still enabled after this block. The block
            // ends its life before the edits that must reach the tracker.
            AxwTestEditMaker<HLSpectrumGraphAxesConfig> maker(editor->axesPage(), &editor->axesExecutor());
            t.dbEditor()->enabledBox()->setChecked(false);
            QCOMPARE(int(maker.made.size()), 1);
            QCOMPARE(maker.made.front()->mergeKey(),
                     QStringLiteral("viselem_spgraph_axes_value_axis_dbscale_dbscale_en"));
            QCOMPARE(maker.made.front()->description(),
                     QStringLiteral("Disable visual element 'X' value axis decibel scale"));
        }
        QVERIFY(t.dbScale()->isEnabled());
        // The collected edit left the box unchecked although the scale is still on. Without this
        // reload from the config, the next setChecked(false) would change nothing and the box
        // would emit no signal.
        t.dbEditor()->uiUpdate();

        t.dbEditor()->enabledBox()->setChecked(false);
        QVERIFY(!t.dbScale()->isEnabled());
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Disable visual element 'X' value axis decibel scale"));
        // Switching off and on again stays two steps and is not merged: the first undo below gives
        // off, the second gives on.
        t.dbEditor()->enabledBox()->setChecked(true);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Enable visual element 'X' value axis decibel scale"));
        QVERIFY(tracker()->undo());
        QVERIFY(!t.dbScale()->isEnabled());
        QVERIFY(!t.dbEditor()->enabledBox()->isChecked());

        // Both tab rows are moved away from the decibel switch first. Otherwise the index checks
        // after the undo would hold even if the undo left the tabs alone.
        editor->tabs()->setCurrentIndex(HLSpectrumGraphConfigWidget::GeneralPage);
        editor->axesPage()->tabs()->setCurrentIndex(HLSpectrumGraphAxesConfigWidget::FreqAxisPage);
        QVERIFY(tracker()->undo());
        QVERIFY(t.dbScale()->isEnabled());
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLSpectrumGraphConfigWidget::AxesPage));
        QCOMPARE(t.editor()->axesPage()->tabs()->currentIndex(), int(HLSpectrumGraphAxesConfigWidget::ValueAxisPage));

        // Both steps are undone by now, so the position is 0. An unwanted step would move the
        // position forward, and the size is compared as well with the value taken here.
        const int steps = tracker()->historySize();
        HLSpectrumGraphValueDbScaleConfigWidget *db = t.dbEditor();
        // The box's own signal on the type already set.
        emit db->zeroTypeBox()->currentItemChanged(db->zeroTypeBox()->currentIndex());
        QCOMPARE(tracker()->position(), 0);
        QCOMPARE(tracker()->historySize(), steps);
        db->zeroTypeBox()->setCurrentType(zeroType("dbzeropt_custom"));
        QCOMPARE(t.dbScale()->zeroType(), zeroType("dbzeropt_custom"));
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'X' value axis decibel zero type from '%1' "
                                              "to '%2'")
                                   .arg(HLSpectrumGraphDbScaleZeroPointTypes::maxSignal().displayName(),
                                        zeroType("dbzeropt_custom").displayName()));
    }

    // The zero level cell by decibel scale and zero type: inactive and not editable with the scale off or the type
    // "Max signal", the channel's range read-only with "Channel range", its own level editable with "Custom level".
    void zeroLevelCell_data()
    {
        // The background column takes "inactive" or "readonly" for the matching brush; any other
        // word means that the cell supplies no brush. The shown columns are the edit values of
        // rows 0 and 1.
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("shownS1");
        QTest::addColumn<double>("shownS2");
        // Uses the custom type on purpose: the "custom" row differs from it only in the switch, so
        // a locked cell here can come only from the scale being off.
        QTest::newRow("off, custom") << false << "dbzeropt_custom" << false << "inactive" << 10.0 << 10.0;
        QTest::newRow("max signal") << true << "dbzeropt_maxsig" << false << "inactive" << 10.0 << 10.0;
        // The shown level is the width of the channel's range: 10 - (-10) = 20 for S1 and 4 - 0 =
        // 4 for S2. The 10 in the other rows is the channel's own stored level.
        QTest::newRow("range") << true << "dbzeropt_maxrange" << false << "readonly" << 20.0 << 4.0;
        QTest::newRow("custom") << true << "dbzeropt_custom" << true << "none" << 10.0 << 10.0;
    }
    void zeroLevelCell()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, type);
        QFETCH(bool, editable);
        QFETCH(QString, background);
        QFETCH(double, shownS1);
        QFETCH(double, shownS2);
        SpectrumEditorFixture t;
        // Set outside the editor first, then seen by the table.
        t.dbScale()->setZeroType(zeroType(type));
        t.dbScale()->setEnabled(enabled);
        // Fetched after the config changes, because a plain QModelIndex is not kept valid when a
        // model is rebuilt.
        const QModelIndex s1 = t.zeroCell(0);
        const QModelIndex s2 = t.zeroCell(1);
        QCOMPARE(bool(t.channels()->flags(s1) & Qt::ItemIsEditable), editable);
        QCOMPARE(s1.data(Qt::EditRole).toDouble(), shownS1);
        QCOMPARE(s2.data(Qt::EditRole).toDouble(), shownS2);
        // The display text has six fixed decimals, so 20 is shown as "20.000000", while the edit
        // role gives the bare number.
        QCOMPARE(s1.data().toString(), QString::number(shownS1, 'f', 6));
        const QVariant brush = s1.data(Qt::BackgroundRole);
        if (background == "inactive")
            QCOMPARE(brush, QVariant(TableViewSettings::inactiveWindowBrush()));
        else if (background == "readonly")
            QCOMPARE(brush, QVariant(TableViewSettings::disabledWindowBrush()));
        else
            QVERIFY(!brush.isValid());
        // setData is called without regard to the cell's flags, so the model must refuse the write
        // itself. In the "range" row the cell shows 20, yet the stored level checked below is
        // still 10: the span is only displayed, not written to the channel.
        QCOMPARE(t.channels()->setData(s1, 3.5, Qt::EditRole), editable);
        QCOMPARE(tracker()->historySize(), editable ? 1 : 0);
        QCOMPARE(t.channel(0)->dbZeroValue(), editable ? 3.5 : 10.0);
    }

    // 10 -> 3.5 undone: 10 again, the "Channels" page with the row selected; once the channel has left the input,
    // the undo fails with the channel error and changes nothing.
    void zeroLevelUndo()
    {
        SpectrumEditorFixture t;
        t.dbScale()->setZeroType(HLSpectrumGraphDbScaleZeroPointTypes::customValue());
        // S2's level is 10 already. The model accepts the write and returns true, but an unchanged
        // value makes no step.
        QVERIFY(t.channels()->setData(t.zeroCell(1), 10.0, Qt::EditRole));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(t.channels()->setData(t.zeroCell(1), 3.5, Qt::EditRole));
        const QString name = t.channel(1)->displayName();
        QCOMPARE(t.undoText(),
                 QStringLiteral("Undo: Change visual element 'X' channel '%1' decibel zero level from 10 to 3.5")
                     .arg(name));
        QCOMPARE(t.zeroCell(1).data(Qt::EditRole).toDouble(), 3.5);
        // Leaves the channels page so that the undo has to bring it back. Row 1 is used for the
        // edit so that a selection falling on the first row would not pass.
        t.editor()->tabs()->setCurrentIndex(HLSpectrumGraphConfigWidget::AxesPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.channel(1)->dbZeroValue(), 10.0);
        QCOMPARE(t.zeroCell(1).data(Qt::EditRole).toDouble(), 10.0);
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLSpectrumGraphConfigWidget::ChannelsPage));
        const QModelIndexList rows = t.editor()->channelsPage()->channelsView()->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), 1);

        // Puts 3.5 back, so that there is again an applied step to undo once the channel is gone.
        QVERIFY(tracker()->redo());
        AcqError err;
        // Loads an empty reference straight into the input, outside the tracker. The level change
        // therefore remains the next step to undo, though its channel no longer exists.
        t.graph->input()->load(AxwTest::parseJson("{\"Ref\": {\"TypeKey\": \"None\"}}"), err);
        TstChGraph::flush();
        QCOMPARE(t.graph->channels()->configs().size(), 0);
        // Taken after the channels have gone and before the failing undo, so the final comparison
        // shows only what that undo did.
        const QJsonObject stored = AxwTest::saved(*t.graph);
        // The spy has to be connected before the undo, as it records only signals emitted after
        // its creation. The error read below is the first argument of the first emission.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Specified channel not found in visual element configuration"));
        QCOMPARE(AxwTest::saved(*t.graph), stored);
    }

    // The channels given on "Channels" as a user does: one step with its text, the table lists the spectrum
    // channels; undo takes them away and shows "Channels".
    void inputReference()
    {
        SpectrumEditorFixture t(true, false);
        QCOMPARE(t.channels()->rowCount(), 0);
        HLComboBox *kinds = t.editor()->channelsPage()->inputRefEditor()->refTypeBox();
        // Stays -1 if no entry matches. The check after the loop asks for more than 0, so it fails
        // for a missing entry and also for a match in first place.
        int all = -1;
        for (int i = 0; i < kinds->count(); ++i) {
            // Entries are recognised by the plugin stored as item data, not by their visible text.
            // An entry without a plugin gives null and is passed over.
            auto *plugin = kinds->itemData(i).value<const HLConfigChannelsRefPlugin *>();
            if (plugin && plugin->typeId() == HLConfigChannelsRefPlugins::allId())
                all = i;
        }
        QVERIFY(all > 0);
        // Changing the index in code makes the combo box emit the same index change signal as a
        // user's choice. The flush comes before the counts are read, here and after the undo.
        kinds->setCurrentIndex(all);
        TstChGraph::flush();
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: Change visual element 'X' channels reference config"));
        QCOMPARE(t.channels()->rowCount(), 2);
        t.editor()->tabs()->setCurrentIndex(HLSpectrumGraphConfigWidget::AxesPage);
        QVERIFY(tracker()->undo());
        TstChGraph::flush();
        QCOMPARE(t.graph->channels()->configs().size(), 0);
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLSpectrumGraphConfigWidget::ChannelsPage));
    }

    // A change of the frequency axis's values format leaves its scale as it was, and its key is not the scale's.
    void freqAxisFormat()
    {
        SpectrumEditorFixture t;
        HLSpectrumGraphFreqAxisConfigWidget *freq = t.editor()->axesPage()->freqAxisPage();
        HLSpectrumGraphFreqAxisConfig *axis = t.graph->axes()->freqAxis();
        // The whole scale is kept as JSON, so a change in any of its saved settings would show,
        // not just one in its limits.
        const QJsonObject scaleBefore = AxwTest::saved(axis->scale());
        HLConfigDataDisplayFormatReal *format = axis->axisValuesFormat();
        const int precision = format->precision();
        QString formatKey;
        QString scaleKey;
        {
            // Both edits are only collected to read their keys, in the order submitted: format
            // first, scale second. The maximum of 500 is therefore not applied, and the scale must
            // still equal its saved state later.
            AxwTestEditMaker<HLSpectrumGraphAxesConfig> maker(t.editor()->axesPage(), &t.editor()->axesExecutor());
            freq->axisValuesFormatEditor()->submitEdit(HLDataDisplayFormatRealConfigSubOpSetPrecision(*format, 5));
            freq->scaleEditor()->submitEdit(HLGraphAxisScaleConfigSubOpSetScaleMax(axis->scale().scaleMax(), 500));
            QCOMPARE(int(maker.made.size()), 2);
            formatKey = maker.made.at(0)->mergeKey();
            scaleKey = maker.made.at(1)->mergeKey();
        }
        QVERIFY(formatKey.startsWith("viselem_spgraph_axes_freq_axis_axis_vals_fmt_"));
        QCOMPARE(scaleKey, QStringLiteral("viselem_spgraph_axes_freq_axis_scale_scale_max"));
        QVERIFY(formatKey != scaleKey);

        // The same precision edit again, now with no maker in place, so it is carried out and
        // recorded as a step.
        QVERIFY(freq->axisValuesFormatEditor()->submitEdit(HLDataDisplayFormatRealConfigSubOpSetPrecision(*format, 5)));
        QCOMPARE(format->precision(), 5);
        QCOMPARE(AxwTest::saved(axis->scale()), scaleBefore);
        // The number compared was read from the frequency axis, so this check that the value axis
        // is untouched also relies on both axes starting with the same precision.
        QCOMPARE(t.graph->axes()->valueAxis()->axisValuesFormat()->precision(), precision);
        QVERIFY(t.undoText().contains("visual element 'X' frequency axis"));
        QVERIFY(tracker()->undo());
        QCOMPARE(format->precision(), precision);
    }

    // The "Appearance" page of a spectrum graph: "General" and "Axes" only, no "Data Break", one plot area
    // background row that edits the background used while storage is enabled; undo from another page brings it
    // back. Its tab comes back with the editor's.
    void appearancePage()
    {
        SpectrumEditorFixture t;
        HLGraphAppearConfigWidget *appear = t.editor()->appearancePage();
        QCOMPARE(appear->appearConfig(), t.graph->appear());
        // The expected list has one entry per tab, five in all, so the comparison checks the
        // number of tabs along with their visibility.
        QList<bool> shown;
        for (int i = 0; i < appear->tabs()->count(); ++i)
            shown << appear->tabs()->isTabVisible(i);
        QCOMPARE(shown, (QList<bool>{true, true, false, false, false}));
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false also
        // for a widget whose page or window is not on show, and so would prove nothing here.
        QVERIFY(appear->generalEditor()->dataBreakGroup()->isHidden());
        HLGraphBackgroundConfigWidget *bg = appear->generalEditor()->backgroundEditor();
        QVERIFY(!bg->singleRowEditor()->isHidden());
        QVERIFY(bg->axisRectGroup()->isHidden());
        t.editor()->tabs()->setCurrentIndex(HLSpectrumGraphConfigWidget::AppearancePage);
        // Saved before the edit to show that the single row writes only the background for enabled
        // storage and leaves the one for disabled storage as it was.
        const QJsonObject disabled = AxwTest::saved(*t.graph->appear()->background()->axisRectDisabled());
        // The colour is set before the signal is emitted, so whoever handles the signal finds
        // light gray in the edit.
        bg->singleRowEditor()->colorEdit()->setColorConfig(HLConfigColor(QColor(Qt::lightGray)));
        emit bg->singleRowEditor()->colorEdit()->colorConfigChanged();
        QCOMPARE(t.graph->appear()->background()->axisRectEnabled()->brush().color().color(), QColor(Qt::lightGray));
        QCOMPARE(AxwTest::saved(*t.graph->appear()->background()->axisRectDisabled()), disabled);
        QCOMPARE(t.undoText(), QStringLiteral("Undo: visual element 'X' axis rect background on storage enabled "
                                              "color change"));
        // The state saved next is the appearance page with its inner axes tab. The undo then lands
        // on the inner general tab, so restoring has a visible change to make: from general back
        // to axes.
        appear->tabs()->setCurrentIndex(HLGraphAppearConfigWidget::AxesPage);
        t.editor()->saveUiState();
        t.editor()->tabs()->setCurrentIndex(HLSpectrumGraphConfigWidget::ChannelsPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLSpectrumGraphConfigWidget::AppearancePage));
        QCOMPARE(appear->tabs()->currentIndex(), int(HLGraphAppearConfigWidget::GeneralPage));
        // Undo also moves the focus to the edited control. Asking the window for its focus widget
        // works even when the window is not the active one.
        QCOMPARE(appear->window()->focusWidget(), bg->singleRowEditor()->colorEdit());
        t.editor()->restoreUiState();
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLSpectrumGraphConfigWidget::AppearancePage));
        QCOMPARE(appear->tabs()->currentIndex(), int(HLGraphAppearConfigWidget::AxesPage));
    }

    // Stored tabs: "PageNum" 7 shows the first page; the axes page comes back on its own stored tab.
    void storedTabs()
    {
        {
            // Written before the fixture exists, because the editor already shows its restored
            // tabs once the fixture is built. The editor has tabs 0 to 3, so 7 is out of range and
            // falls back to 0, whereas 1 is valid for the axes page and selects the frequency
            // axis.
            HLUiStateWidgetSettings settings("HLSpectrumGraphConfigWidget");
            settings.setValue(HLUiStateKeys::pageNum(), 7);
            HLUiStateWidgetSettings axes("HLSpectrumGraphAxesConfigWidget");
            axes.setValue(HLUiStateKeys::pageNum(), 1);
        }
        SpectrumEditorFixture t;
        QCOMPARE(t.editor()->tabs()->currentIndex(), 0);
        QCOMPARE(t.editor()->axesPage()->tabs()->currentIndex(), 1);
        t.editor()->tabs()->setCurrentIndex(HLSpectrumGraphConfigWidget::AxesPage);
        t.editor()->axesPage()->tabs()->setCurrentIndex(0);
        // One call on the editor also stores the tab of the nested axes page, under that page's
        // own settings name. The default of -1 in the reads below differs from both expected
        // values, 2 and 0, so a key that was not written cannot pass.
        t.editor()->saveUiState();
        HLUiStateWidgetSettings settings("HLSpectrumGraphConfigWidget");
        QCOMPARE(settings.value(HLUiStateKeys::pageNum(), -1).toInt(), 2);
        HLUiStateWidgetSettings axes("HLSpectrumGraphAxesConfigWidget");
        QCOMPARE(axes.value(HLUiStateKeys::pageNum(), -1).toInt(), 0);
    }

    // Read-only: every value shown, no control makes a step.
    void readOnly()
    {
        SpectrumEditorFixture t(false);
        // Set on the config directly, which works with editing off; the box must still follow and
        // show the new type.
        t.dbScale()->setZeroType(HLSpectrumGraphDbScaleZeroPointTypes::customValue());
        QVERIFY(t.editor());
        HLSpectrumGraphValueDbScaleConfigWidget *db = t.dbEditor();
        QVERIFY(db->enabledBox()->isChecked());
        QVERIFY(!db->enabledBox()->isEnabled());
        QCOMPARE(db->zeroTypeBox()->currentType(), &HLSpectrumGraphDbScaleZeroPointTypes::customValue());
        // Disabling a widget blocks the user's input but not setters called in code. These calls
        // therefore test that the edit is refused behind the widget as well.
        db->enabledBox()->setChecked(false);
        db->zeroTypeBox()->setCurrentType(HLSpectrumGraphDbScaleZeroPointTypes::maxRange());
        HLGraphAxisScaleConfigWidget *scale = t.editor()->axesPage()->valueAxisPage()->scaleEditor();
        QCOMPARE(scale->minEdit()->value(), -150.0);
        // Puts a new number in the field and then calls the submitting method directly. The config
        // must keep its minimum of -150.
        scale->minEdit()->setValue(-20);
        scale->setMinValue();
        QCOMPARE(t.zeroCell(0).data(Qt::EditRole).toDouble(), 10.0);
        // With the scale on and the custom type this cell is editable in an editable panel, so the
        // refusal here comes from the read-only mode alone.
        QVERIFY(!t.channels()->setData(t.zeroCell(0), 3.0, Qt::EditRole));
        // One count covers all four attempts: the switch, the zero type, the axis minimum and the
        // cell.
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(t.dbScale()->isEnabled());
        QCOMPARE(t.graph->axes()->valueAxis()->scale().scaleMin(), -150.0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
AXW_TEST_CLASS(TestHLSpectrumGraphEditor)

#include "tst_spectrumgrapheditor.moc"
