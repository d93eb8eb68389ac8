/*
 * Drives the storage groups page of the configuration panel through its widgets, models, actions
 * and operation objects, then checks the configuration, the undo history and what the page shows.
 * Each test builds its own PagesFixture, which gives access to the panel, the groups and the
 * channels, while the undo history is reached through tracker(). A typical test makes an edit,
 * moves the view elsewhere and undoes, expecting both the old value and the place of the edit to
 * come back. The three classes cover the list of groups, the editor of the selected group, and a
 * panel with editing off. Stored UI state outlives a fixture, so it is wiped around every test
 * function.
 */
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"
#include "hl/storageui/pages/hlstoragegroupconfigwidget.h"
#include "hl/storageui/pages/hlstoragegroupsconfigop.h"
#include "hl/storageui/pages/hlstoragegroupsconfigpage.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storageui/storagepagesfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

using namespace StoragePagesTest;

namespace {
// Asks the window for its focus widget rather than the application, so the answer does not depend
// on the test window being active on the desktop.
QWidget *focused(QWidget *w)
{
    return w->window()->focusWidget();
}

// Reads the display text of the top-level rows in one column. A cell without data gives an empty
// string, so the list has one entry per row in any case.
QStringList rowNames(const QAbstractItemModel *model, int column = 0)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, column).data().toString();
    return names;
}

// Without this, sizes stored by one test would change the layout another starts with:
// splitterAndShortcuts() leaves an even split behind, while its own first check needs the default
// one.
void resetUiState()
{
    for (const char *group : {"HLStorageGroupsConfigPage", "HLStorageGroupConfigWidget", "HLStorageConfigPanel"})
        HLUiStateWidgetSettings(QLatin1String(group)).settings()->remove(QString());
}
} // namespace

// Tests adding, removing and renaming groups in the list, and choosing the default group.
class TestStorageGroupsPage : public QObject
{
    Q_OBJECT
private:
    // These helpers stay out of the private slots section because QtTest would take a slot there
    // for a test.
    static HLStorageGroupsConfigPage *page(const PagesFixture &p) { return p.panel->groupsPage(); }
    static HLStorageGroupsListWidget *list(const PagesFixture &p) { return page(p)->groupsList(); }

private slots:
    // QtTest runs init() before and cleanup() after each test function and each data row, so a
    // failed test does not pass its UI state on either.
    void init() { resetUiState(); }
    void cleanup() { resetUiState(); }

    // With nothing selected a new group goes to the end of the list; with a group selected it goes
    // right below that one.
    void addsWhereSelected()
    {
        PagesFixture p;
        p.addGroup("g1");
        p.addGroup("g2");
        HLStorageGroupsListModel *m = list(p)->model();
        // Stays attached to the model until the test ends, so the row changes made below by
        // adding, undo and redo are checked for consistent signals too. A breach is reported as a
        // QtTest failure.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Custom name"));
        QCOMPARE(rowNames(m), QStringList({"Default group", "g1", "g2"}));

        list(p)->view()->clearSelection();
        // Read before the action runs, because this is the name the group about to be created is
        // expected to take.
        const QString added = p.groups()->defaultObjectName(nullptr);
        page(p)->addGroupAction()->trigger();
        QCOMPARE(rowNames(m), QStringList({"Default group", "g1", "g2", added}));
        QCOMPARE(undoText(), QString("Storage group '%1' addition").arg(added));
        // The new group is selected and shown.
        QCOMPARE(list(p)->currentRow(), 3);
        QCOMPARE(page(p)->groupEditor()->group()->displayName(), added);

        // Object 2 is g2, so the next group lands in row 3 and pushes the one added before from
        // row 3 to row 4.
        list(p)->selectGroup(qobject_cast<HLConfigStorageGroup *>(p.groups()->objects().at(2)));
        const QString inserted = p.groups()->defaultObjectName(nullptr);
        page(p)->addGroupAction()->trigger();
        QCOMPARE(rowNames(m), QStringList({"Default group", "g1", "g2", inserted, added}));

        // Undo and redo: the same instance comes back.
        const HLObjectInstanceRef ref = qobject_cast<HLConfigStorageGroup *>(p.groups()->objects().at(3))->instanceRef();
        // Only the second addition is undone: five rows become four. The panel must also ask to be
        // shown, with the groups page in front. The group is looked up by its reference after the
        // redo, so no pointer is kept across the removal.
        QVERIFY(tracker()->undo());
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(p.control.shown.last(), p.panel.get());
        QCOMPARE(p.panel->pages()->currentWidget(), static_cast<QWidget *>(page(p)));
        QVERIFY(tracker()->redo());
        QCOMPARE(p.groups()->indexOfObject(p.groups()->group(ref)), 3);
        QCOMPARE(p.errors.size(), 0);
    }

    // Removing a group hands its channels to the default group. Undo has to restore its position,
    // prefix, sample format and channels, so each of these is first given a value that can be told
    // apart from a new group's.
    void removeAndUndo()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1", "g1_");
        p.addGroup("g2");
        const HLStorageDataAccessPlugin *fl =
            HLStorageDataAccessPlugin::findPlugin(HLStorageDataAccessPlugin::analogFloatId(), HLChannelDataTypes::analog());
        g1->dataTypesAccess()->setPlugin(HLChannelDataTypes::analog(), fl);
        p.channel(0)->groupRef()->setGroup(g1);
        // Taken while g1 is still in the configuration; after the removal the group is found
        // through this reference and g1 is not used again.
        const HLObjectInstanceRef ref = g1->instanceRef();

        // The default group cannot go.
        list(p)->selectGroup(p.groups()->defaultGroup());
        // The action being disabled does not cover a direct call, so removeCurGroup() is also
        // called by itself and must leave all three groups in place.
        QVERIFY(!page(p)->removeGroupAction()->isEnabled());
        page(p)->removeCurGroup();
        QCOMPARE(p.groups()->count(), 3);

        list(p)->selectGroup(g1);
        QVERIFY(page(p)->removeGroupAction()->isEnabled());
        page(p)->removeGroupAction()->trigger();
        QCOMPARE(rowNames(list(p)->model()), QStringList({"Default group", "g2"}));
        QCOMPARE(undoText(), QString("Storage group 'g1' removal"));
        QCOMPARE(p.channel(0)->group(), p.groups()->defaultGroup());
        p.f.g.flush();

        QVERIFY(tracker()->undo());
        HLConfigStorageGroup *back = p.groups()->group(ref);
        QVERIFY(back);
        // Index 1 is the old place between the default group and g2; a group merely appended would
        // come back at index 2.
        QCOMPARE(p.groups()->indexOfObject(back), 1);
        QCOMPARE(back->subdirPrefix(), QString("g1_"));
        QCOMPARE(back->dataTypesAccess()->plugin(HLChannelDataTypes::analog()), fl);
        QCOMPARE(p.channel(0)->group(), back);
        QCOMPARE(p.groups()->defaultGroup()->displayName(), QString("Default group"));
        QCOMPARE(rowNames(list(p)->model()), QStringList({"Default group", "g1", "g2"}));
    }

    // The default group is chosen in a combo box that follows the list of groups, and the choice
    // also decides whether the selected group can be removed.
    void defaultGroup()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        HLStorageDefaultGroupSelectionBox *box = page(p)->generalParams()->defaultGroupBox();
        QAbstractItemModelTester tester(box->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(box->currentText(), QString("Default group"));
        list(p)->selectGroup(g1);
        QVERIFY(page(p)->removeGroupAction()->isEnabled());

        // Item 1 is g1, which is also the group selected in the list. Its remove action must
        // therefore turn off although the selection has not changed.
        box->setCurrentIndex(1);
        QCOMPARE(p.groups()->defaultGroup(), g1);
        QCOMPARE(undoText(), QString("Change storage default group from 'Default group' to 'g1'"));
        QVERIFY(!page(p)->removeGroupAction()->isEnabled());

        // Rows added before the default move the box's item along: no change of the default.
        AcqError err;
        // The insertion at 0 moves g1 from row 1 to row 2, and the box must move its index along.
        // If it took that for a choice by the user, a second step would appear in the history. The
        // insertion bypasses the tracker and adds no step itself.
        p.groups()->insertObject(new HLConfigStorageGroup(&p.f.g.cfg, "g0"), err, 0);
        QCOMPARE(box->currentText(), QString("g1"));
        QCOMPARE(tracker()->historySize(), 1);

        // With the first page brought up, the undo has to return to the groups page and put the
        // focus in the box, besides restoring the default group.
        p.panel->pages()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(p.groups()->defaultGroup()->displayName(), QString("Default group"));
        QCOMPARE(box->currentText(), QString("Default group"));
        QCOMPARE(p.panel->pages()->currentWidget(), static_cast<QWidget *>(page(p)));
        QCOMPARE(focused(box), static_cast<QWidget *>(box));
        QVERIFY(page(p)->removeGroupAction()->isEnabled());
    }

    // Names are edited straight in the list's cells, and the undo selects the renamed group.
    void renameInList()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        p.addGroup("g2");
        HLStorageGroupsListModel *m = list(p)->model();
        // False does not mean the rename failed here: the group has the new name and there is an
        // undo step. Judge the outcome by the group, not by the return value.
        QVERIFY(!m->setData(m->index(1, 0), "renamed"));
        QCOMPARE(g1->displayName(), QString("renamed"));
        QCOMPARE(m->index(1, 0).data().toString(), QString("renamed"));
        QCOMPARE(undoText(), QString("Rename storage group from 'g1' to 'renamed'"));
        // A taken name is refused by the list.
        m->setData(m->index(1, 0), "g2");
        QCOMPARE(p.lastErrorCode(), -26);
        QCOMPARE(g1->displayName(), QString("renamed"));

        // Selects another group first, so that finding g1 current after the undo shows that the
        // undo selected it.
        list(p)->selectGroup(p.groups()->defaultGroup());
        QVERIFY(tracker()->undo());
        QCOMPARE(g1->displayName(), QString("g1"));
        QCOMPARE(list(p)->currentGroup(), g1);
    }

    // Checks the default split, that a changed split carries over to the next panel, and where the
    // shortcuts apply.
    void splitterAndShortcuts()
    {
        {
            // The inner scope destroys this panel before the second one is built, so the second
            // can only get the even split from stored state.
            PagesFixture p;
            // Wide enough that neither side is held at its minimum.
            p.panel->resize(1700, 700);
            p.panel->pages()->setCurrentWidget(page(p));
            // For example, 400 and 1200 differ from 1:3 by 0, and 401 and 1199 by 4. An error of
            // one pixel on the left counts three times, hence the tolerance of 6.
            QList<int> sizes = page(p)->splitter()->sizes();
            QCOMPARE(sizes.size(), 2);
            // 300 : 900 of whatever width the page has.
            QVERIFY2(qAbs(sizes.at(1) - 3 * sizes.at(0)) <= 6, qPrintable(QString("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
            page(p)->splitter()->setSizes({500, 500});
        }
        PagesFixture p;
        p.panel->pages()->setCurrentWidget(page(p));
        // This panel is not resized to 1700, so the two sides are compared with each other and not
        // with 500.
        QList<int> sizes = page(p)->splitter()->sizes();
        QVERIFY(qAbs(sizes.at(0) - sizes.at(1)) <= 3);

        // This context lets a shortcut work only while the focus is in the widget holding the
        // action or in one of its children. With the action on the list and not on the panel,
        // Ctrl+A keeps its usual select-all meaning in text fields elsewhere.
        QCOMPARE(page(p)->addGroupAction()->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QCOMPARE(page(p)->removeGroupAction()->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QCOMPARE(page(p)->addGroupAction()->shortcut(), QKeySequence("Ctrl+A"));
        QVERIFY(list(p)->actions().contains(page(p)->addGroupAction()));
        QVERIFY(!p.panel->actions().contains(page(p)->addGroupAction()));
    }
};

// Tests the editor of the selected group: its title, subdirectory prefix, sample formats and
// channel list.
class TestStorageGroupEditor : public QObject
{
    Q_OBJECT
private:
    static HLStorageGroupConfigWidget *editor(const PagesFixture &p) { return p.panel->groupsPage()->groupEditor(); }
    static HLStorageGroupParamsWidget *params(const PagesFixture &p) { return editor(p)->paramsWidget(); }

private slots:
    void init() { resetUiState(); }
    void cleanup() { resetUiState(); }

    // The editor has to stay usable with no group: a plain title, an empty prefix, and the data
    // types listed with blank formats. The channel list is not emptied and still has three rows.
    void noGroup()
    {
        PagesFixture p;
        p.panel->groupsPage()->groupsList()->view()->clearSelection();
        QCOMPARE(editor(p)->group(), nullptr);
        QCOMPARE(editor(p)->box()->title(), QString("Storage group"));
        QCOMPARE(params(p)->subdirPrefixEdit()->text(), QString());
        HLStorageGroupDataTypeAccessModel *types = params(p)->dataTypeAccess()->model();
        QAbstractItemModelTester tester(types, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowNames(types), QStringList({"Analog Samples", "Discrete Samples", "Sync Marks"}));
        QCOMPARE(rowNames(types, 1), QStringList({"", "", ""}));
        // Writes back the blank text the cell already shows; it must be refused and leave no undo
        // step.
        QVERIFY(!types->setData(types->index(0, 1), rowNames(types, 1).value(0)));
        HLStorageGroupChannelsModel *channels = editor(p)->channelsWidget()->model();
        QCOMPARE(channels->rowCount(), 3);
        QCOMPARE(tracker()->historySize(), 0);
    }

    void titleFollowsName()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1", "pre_");
        p.panel->groupsPage()->selectGroup(g1);
        QCOMPARE(editor(p)->box()->title(), QString("Storage group 'g1'"));
        QCOMPARE(params(p)->subdirPrefixEdit()->text(), QString("pre_"));
        // Renames through the configuration, not through the page, so the title must follow the
        // group itself.
        AcqError err;
        p.groups()->renameObject(g1, "renamed", err);
        QCOMPARE(editor(p)->box()->title(), QString("Storage group 'renamed'"));
    }

    // Quick typing in the prefix is one step; its undo selects the group and puts the cursor back.
    void prefixTyping()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        p.panel->groupsPage()->selectGroup(g1);
        HLLineEdit *line = params(p)->subdirPrefixEdit();
        line->setFocus();
        // Each key arrives as an edit of its own, giving "a", "ab" and "ab_". They must merge into
        // a single step that carries the final text.
        QTest::keyClicks(line, "ab_");
        QCOMPARE(g1->subdirPrefix(), QString("ab_"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QString("Set storage group 'g1' subdirectory prefix to 'ab_'"));

        // Moves away on three levels: another group, another tab of the editor and another page of
        // the panel. The undo has to take back all three before the line can be focused.
        p.panel->groupsPage()->selectGroup(p.groups()->defaultGroup());
        editor(p)->pages()->setCurrentIndex(1);
        p.panel->pages()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(g1->subdirPrefix(), QString());
        QCOMPARE(p.panel->pages()->currentWidget(), static_cast<QWidget *>(p.panel->groupsPage()));
        QCOMPARE(editor(p)->group(), g1);
        QCOMPARE(editor(p)->pages()->currentWidget(), static_cast<QWidget *>(params(p)));
        QCOMPARE(focused(line), static_cast<QWidget *>(line));
        QCOMPARE(line->text(), QString());
        // The cursor stood at 0 before the typing and at 3, behind "ab_", after it; undo and redo
        // put it back to each.
        QCOMPARE(line->cursorPosition(), 0);
        QVERIFY(tracker()->redo());
        QCOMPARE(line->text(), QString("ab_"));
        QCOMPARE(line->cursorPosition(), 3);
    }

    // A prefix that gives a channel of the group an unsafe or shared directory is refused; the line shows the
    // group's prefix again.
    void prefixRefused_data()
    {
        // An error of 0 marks a prefix that must be accepted; any other value is the code the
        // refusal must report.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("error");
        QTest::newRow("separator") << "/" << -105;
        QTest::newRow("backslash") << "\\" << -105;
        QTest::newRow("fine") << "x" << 0;
    }
    void prefixRefused()
    {
        QFETCH(QString, typed);
        QFETCH(int, error);
        PagesFixture p;
        // The default group is used because it already holds channels, and a prefix is judged by
        // the directories it gives to those.
        HLConfigStorageGroup *group = p.groups()->defaultGroup();
        p.panel->groupsPage()->selectGroup(group);
        HLLineEdit *line = params(p)->subdirPrefixEdit();
        line->setFocus();
        QTest::keyClicks(line, typed);
        QCOMPARE(p.lastErrorCode(), error);
        // A refused prefix leaves the group's value empty and the history without a step; an
        // accepted one is stored as typed in one step. The line must agree with the group in both
        // cases.
        QCOMPARE(group->subdirPrefix(), error ? QString() : typed);
        QCOMPARE(line->text(), group->subdirPrefix());
        QCOMPARE(tracker()->historySize(), error ? 0 : 1);
    }

    // Prefix "x" for a group holding channel A would give A the directory of channel B, whose own is "x" + A's key.
    void prefixSharedDir()
    {
        // The directory of channel 0 is the group's prefix followed by the channel's key. With a
        // key of "k0", the prefix "x" gives "xk0", which is exactly what channel 1 is set to
        // below.
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        p.channel(0)->groupRef()->setGroup(g1);
        p.channel(1)->setSubDir("x" + p.key(0));
        auto *op = new HLStorageGroupOpSetSubdirPrefix(g1, HLTextChangeInfo("x", 0, 1));
        AcqError err;
        // Run through exec() to get the error code. The later attempt builds a new operation
        // instead of running this one again.
        tracker()->exec(op, err);
        QCOMPARE(err.code(), -106);
        QCOMPARE(g1->subdirPrefix(), QString());
        // Not when that channel is not stored.
        p.channel(1)->setEnabled(false);
        QVERIFY(tracker()->execute(new HLStorageGroupOpSetSubdirPrefix(g1, HLTextChangeInfo("x", 0, 1))));
        QCOMPARE(p.channel(0)->effectiveDirName(), "x" + p.key(0));
    }

    // A format is chosen by its display name in column 1 of the data types table, and undoing the
    // choice selects the row of that type.
    void formatUndoSelectsType()
    {
        PagesFixture p;
        HLConfigStorageGroup *group = p.groups()->defaultGroup();
        p.panel->groupsPage()->selectGroup(group);
        HLStorageGroupDataTypeAccessModel *types = params(p)->dataTypeAccess()->model();
        const int row = types->rowOfType(HLChannelDataTypes::syncMarks());
        QCOMPARE(row, 2);
        // Discrete samples offer two formats. The first is the current one, as the old value in
        // the undo text shows, so picking the second is a real change.
        const QStringList discrete = offered(types, 1, 1);
        QCOMPARE(discrete.size(), 2);
        QVERIFY(types->setData(types->index(1, 1), discrete.at(1)));
        QCOMPARE(group->dataTypesAccess()->plugin(HLChannelDataTypes::discrete())->displayName(), discrete.at(1));
        QCOMPARE(types->index(1, 1).data().toString(), discrete.at(1));
        QCOMPARE(undoText(), QString("Change storage group 'Default group' sample store format for type 'Discrete "
                                     "Samples' from '%1' to '%2'")
                                 .arg(discrete.at(0), discrete.at(1)));
        QVERIFY(!types->setData(types->index(1, 1), "no such format"));

        // Sync marks have one format here: the cell takes no edit. Their undo selects their row all the same.
        QCOMPARE(offered(types, row, 1).size(), 1);
        QVERIFY(!(types->flags(types->index(row, 1)) & Qt::ItemIsEditable));
        auto *markOp = new HLStorageGroupOpSetDataTypeAccess(
            group, HLChannelDataTypes::syncMarks(),
            HLStorageDataAccessPlugin::findPlugin(HLStorageDataAccessPlugin::syncMarksUInt16Id(),
                                                  HLChannelDataTypes::syncMarks()));
        // Sets the format the group already has, so the operation reports that it would change
        // nothing.
        QVERIFY(!markOp->hasEffect());
        // The operation was never given to the tracker, so the test has to delete it.
        delete markOp;
        // The history holds only the change of the discrete format, so that is what gets undone,
        // and row 1 is selected.
        QVERIFY(tracker()->undo());
        QCOMPARE(params(p)->dataTypeAccess()->view()->selectedRow(), 1);
    }

    // An edit of a group that is removed before it runs fails with the group's name and leaves no step; made
    // again once a group with its stored form is back, it finds that group.
    void vanishedGroupFails_data()
    {
        // One row for each kind of operation that refers to a group; the text picks the branch in
        // makeEdit.
        QTest::addColumn<QString>("edit");
        QTest::newRow("rename") << "rename";
        QTest::newRow("prefix") << "prefix";
        QTest::newRow("format") << "format";
        QTest::newRow("default") << "default";
    }
    void vanishedGroupFails()
    {
        QFETCH(QString, edit);
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        // Builds a new operation on each call, since the test needs one for the group that gets
        // removed and another for the group loaded in its place.
        const auto makeEdit = [&edit](const HLConfigStorageGroup *group) -> HLConfigModificationOp * {
            if (edit == "rename")
                return new HLStorageGroupOpRename(group, "renamed");
            if (edit == "prefix")
                return new HLStorageGroupOpSetSubdirPrefix(group, HLTextChangeInfo("pre_", 0, 4));
            if (edit == "format")
                return new HLStorageGroupOpSetDataTypeAccess(
                    group, HLChannelDataTypes::analog(),
                    HLStorageDataAccessPlugin::findPlugin(HLStorageDataAccessPlugin::analogFloatId(),
                                                          HLChannelDataTypes::analog()));
            return new HLStorageGroupsOpSetDefaultGroup(group);
        };
        QJsonObject stored;
        // Saved before the removal, because the stored form is what the group is rebuilt from
        // later.
        g1->save(stored);
        // Created while the group exists but executed after its removal, so the operation must
        // cope with a missing group and still be able to name it in the error.
        HLConfigModificationOp *op = makeEdit(g1);
        QVERIFY(p.groups()->removeGroup(g1));
        AcqError err;
        tracker()->exec(op, err);
        QCOMPARE(err.code(), -16);
        QVERIFY2(err.text().contains("g1"), qPrintable(err.text()));
        QCOMPARE(tracker()->historySize(), 0);

        auto *back = new HLConfigStorageGroup(&p.f.g.cfg, QString(), p.groups());
        // Clears the failure left by exec(), so that the check below speaks only of loading and
        // inserting.
        err = AcqError::success();
        back->load(stored, err);
        // A QPointer turns null if the object is deleted, so the check below also catches an
        // insertion that did not keep the group.
        QPointer<HLConfigStorageGroup> added = back;
        p.groups()->insertObject(back, err);
        QVERIFY(err.isSuccess() && added);
        QVERIFY(tracker()->execute(makeEdit(added)));
        QVERIFY(tracker()->undo());
        // The name was passed empty to the constructor, so "g1" can only come from the loaded
        // data. The same checks serve all four edits, though each edit changes just one of the
        // values.
        QCOMPARE(added->displayName(), QString("g1"));
        QCOMPARE(added->subdirPrefix(), QString());
        QCOMPARE(p.groups()->defaultGroup()->displayName(), QString("Default group"));
        QVERIFY(tracker()->redo());
        // One match is enough, as only the edit of the current data row is redone. For "prefix"
        // the name is still "g1", and the second condition holds.
        QVERIFY(added->displayName() == "renamed" || added->subdirPrefix() == "pre_" ||
                p.groups()->defaultGroup() == added ||
                added->dataTypesAccess()->plugin(HLChannelDataTypes::analog())->typeId() ==
                    HLStorageDataAccessPlugin::analogFloatId());
    }

    // A group's channels: stored ones whose group it is.
    void groupChannels()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        p.channel(0)->groupRef()->setGroup(g1);
        p.channel(1)->groupRef()->setGroup(g1);
        // The model is fetched before g1 is selected and kept throughout; it refills when the
        // selection or a channel changes.
        HLStorageGroupChannelsModel *channels = editor(p)->channelsWidget()->model();
        QAbstractItemModelTester tester(channels, QAbstractItemModelTester::FailureReportingMode::QtTest);
        p.panel->groupsPage()->selectGroup(g1);
        QCOMPARE(channels->rowCount(), 2);
        QCOMPARE(channels->headerData(0, Qt::Horizontal).toString(), QString("Channel name"));

        // Disabled in the channels tab: gone from the group's list; enabled again: back.
        HLStorageChannelsConfigModel *all = p.panel->channelsPage()->model();
        // Row 1 of the channels tab is channel 1, so only channel 0 remains in the group's list.
        // Undoing a step made in the other tab must bring the row back here.
        QVERIFY(all->setData(all->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(channels->rowCount(), 1);
        QCOMPARE(channels->rowChannel(0), p.f.dev->ch(0));
        QVERIFY(tracker()->undo());
        QCOMPARE(channels->rowCount(), 2);

        // A cell edit here is the channels tab's operation.
        QVERIFY(channels->setData(channels->index(0, 3), "via_group"));
        QCOMPARE(p.channel(0)->subDir(), QString("via_group"));
        // Channels 0 and 1 were moved to g1, which leaves channel 2 alone in the default group.
        p.panel->groupsPage()->selectGroup(p.groups()->defaultGroup());
        QCOMPARE(channels->rowCount(), 1);
        QCOMPARE(channels->rowChannel(0), p.f.dev->ch(2));
    }
};

// With editing off nothing edits: not the tool bar, the actions, the box, the views, nor programmatic data.
class TestStoragePagesReadOnly : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetUiState(); }
    void cleanup() { resetUiState(); }

    void nothingEdits()
    {
        // Passing false builds the panel with editing off. Each edit is then tried at the lowest
        // level reachable, since a disabled control alone would not stop a call from code.
        PagesFixture p(false);
        HLStorageGroupsConfigPage *groups = p.panel->groupsPage();
        QCOMPARE(groups->toolBar(), nullptr);
        QVERIFY(!groups->addGroupAction()->isEnabled());
        QVERIFY(!groups->removeGroupAction()->isEnabled());
        QVERIFY(!groups->generalParams()->defaultGroupBox()->isEnabled());
        groups->addNewGroup();
        // The fixture adds g1 directly to the configuration. The final count of 2 is the default
        // group plus g1, so neither addNewGroup() nor removeCurGroup() did anything. Since g1 is
        // not the default group, the ban on removing that one cannot be the reason.
        groups->groupsList()->selectGroup(p.addGroup("g1"));
        groups->removeCurGroup();
        QCOMPARE(p.groups()->count(), 2);

        HLStorageGroupParamsWidget *params = groups->groupEditor()->paramsWidget();
        QVERIFY(params->subdirPrefixEdit()->isReadOnly());
        // A read-only line edit still accepts setText() in Qt, so the widget has to put the
        // group's empty prefix back by itself.
        params->subdirPrefixEdit()->setText("prefix");
        QCOMPARE(params->subdirPrefixEdit()->text(), QString());

        const QList<TableParamsView *> views{p.panel->channelsPage()->view(), groups->groupsList()->view(),
                                             params->dataTypeAccess()->view(),
                                             groups->groupEditor()->channelsWidget()->view()};
        // Tries a text and a check state on every cell of the four tables. Return values are
        // ignored; the checks after the loop look for traces in the history, the default group,
        // the channel and the errors.
        for (TableParamsView *view : views) {
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
            QAbstractItemModel *m = view->model();
            for (int row = 0; row < m->rowCount(); ++row) {
                for (int column = 0; column < m->columnCount(); ++column) {
                    const QModelIndex index = m->index(row, column);
                    QVERIFY(!(m->flags(index) & Qt::ItemIsEditable));
                    // Cells with a fixed set of values list them under Qt::UserRole. The last one
                    // is tried there, so that the attempt is not turned down just for being an
                    // unknown value; other cells get free text.
                    const QStringList choices = index.data(Qt::UserRole).toStringList();
                    m->setData(index, choices.isEmpty() ? QVariant("x_dir") : QVariant(choices.last()));
                    m->setData(index, Qt::Unchecked, Qt::CheckStateRole);
                }
            }
        }
        // Item 1 is g1, a valid choice, yet the default group must stay as it was.
        groups->generalParams()->defaultGroupBox()->setCurrentIndex(1);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(p.groups()->defaultGroup()->displayName(), QString("Default group"));
        QVERIFY(p.channel(0)->isEnabled());
        QCOMPARE(p.errors.size(), 0);
    }
};

// These classes use Q_OBJECT inside a .cpp file, so the generated .moc file has to be included
// below, after their definitions.
AXW_TEST_CLASS(TestStorageGroupsPage)
AXW_TEST_CLASS(TestStorageGroupEditor)
AXW_TEST_CLASS(TestStoragePagesReadOnly)

#include "tst_storagegroupspage.moc"
