/*
 * Drives the storage settings panel through its widgets and table model, then checks the
 * configuration, the reported errors and the undo history. A test builds a fixture that holds a
 * panel, the configuration behind it and a record of errors. It makes an edit as a user would and
 * compares the stored value, the number of steps and the step text. Undo and redo are often run
 * from another tab, so that the panel has to bring back the right page, row or focus by itself.
 * Setup that must not count as a step is written straight to the configuration objects.
 */
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"
#include "hl/storageui/pages/hlstoragechannelsconfigop.h"
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"
#include "hl/storageui/pages/hlstoragedirconfigwidget.h"
#include "hl/storageui/pages/hlstoragegroupsconfigpage.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigop.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigpage.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storageui/storagepagesfixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>

#include <memory>

using namespace StoragePagesTest;

namespace {
// Asks the window for its focus child instead of asking the application, so the answer does not
// depend on the test window being the active one.
QWidget *focused(QWidget *w)
{
    return w->window()->focusWidget();
}

// Column numbers of the channels table, in the order of the headers checked in
// columnsAndChoices(). A column moved in the model has to move here too.
enum Column { ColEnable, ColName, ColGroup, ColFreq, ColFormat, ColSubdir };

// A length change that merges with the one before it on the same length, as quick typing would.
HLTimeOptionalLenConfigSubOp tstMergingLen(const HLConfigTimeOptionalLen &len, qint64 secs)
{
    // Worked out once, in the count units that both apply and changes use, so the value compared
    // is exactly the value set.
    const qint64 newLen = HLRelTime::fromScaledSecs(double(secs), 1.0).fractCnt();
    HLTimeOptionalLenConfigSubOp edit;
    // The same key for any length: only the prefix added by the page's own operation keeps edits
    // of different lengths apart, which lengthsMerge() relies on.
    edit.key = QStringLiteral("tst_len");
    edit.describe = [](const QString &name, const std::any &) { return QStringLiteral("len of ") + name; };
    // newLen is captured by value because the lambda is run after this function has returned.
    edit.apply = [newLen](HLConfigTimeOptionalLen &config, AcqError &) { config.setLenValue(newLen); };
    edit.mergeable = true;
    // Compared with the length as it is now, so an edit must be built just before it is submitted.
    // Built earlier, it could report a change against an outdated value.
    edit.changes = len.lenValue().fractCnt() != newLen;
    return edit;
}
} // namespace

class TestStoragePanel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so the page number saved by
    // one panel does not pick the opening tab of the next.
    void cleanup()
    {
        HLUiStateWidgetSettings(QStringLiteral("HLStorageConfigPanel")).settings()->remove(QString());
    }

    void restoresTab_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("write control") << 2 << 2;
        // The tabs have indexes 0 to 2, so 3 is the first value past the end and -1 the first
        // below the start. Both fall back to tab 0.
        QTest::newRow("past the tabs") << 3 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void restoresTab()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        // Must be stored before the panel is built, since the tab is checked right after
        // construction.
        HLUiStateWidgetSettings(QStringLiteral("HLStorageConfigPanel")).setValue(QStringLiteral("PageNum"), stored);
        HLStorageConfigPanel panel;
        QCOMPARE(panel.pages()->currentIndex(), shown);
        QCOMPARE(panel.pages()->tabText(0), QString("All channels"));
        // The panel saves its tab when it is destroyed, so this row leaves 1 in the settings until
        // cleanup() clears it.
        panel.pages()->setCurrentIndex(1);
    }

    void tabSavedOnClose()
    {
        {
            // The inner scope destroys this panel, and so saves its tab, before the second one is
            // built and reads it.
            HLStorageConfigPanel panel;
            panel.pages()->setCurrentIndex(1);
        }
        HLStorageConfigPanel again;
        QCOMPARE(again.pages()->currentWidget(), static_cast<QWidget *>(again.groupsPage()));
    }

    // Each edit that moves a channel onto another directory name is refused when another stored channel writes
    // there (the writer would then store neither); with that channel not stored, the edit goes through and undoes.
    // Settings as loaded from a script: channel 0 is A, 1 is B; group G1 has the prefix "g1_".
    void folderEditsKeepChannelsApart_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("otherStored");
        // Four edits, each with the other channel stored and not stored, give eight rows.
        for (const char *edit : {"enable", "group", "default", "remove"}) {
            QTest::newRow(qPrintable(QString("%1, other stored").arg(edit))) << QString(edit) << true;
            QTest::newRow(qPrintable(QString("%1, other not stored").arg(edit))) << QString(edit) << false;
        }
    }
    void folderEditsKeepChannelsApart()
    {
        QFETCH(QString, edit);
        QFETCH(bool, otherStored);
        // The edited channel (the one whose directory name changes or that is turned on) and the other one.
        const int edited = edit == "enable" ? 0 : 1;
        // Maps 0 to 1 and 1 to 0: in the "enable" rows A is edited and B is the other channel, in
        // the rest it is the reverse.
        const int other = 1 - edited;
        // Declared outside the block because the JSON and the group reference are all that is
        // carried from the source fixture to the one under test.
        QJsonObject stored;
        HLObjectInstanceRef g1Ref;
        {
            // Prepares the starting state with direct setters, which bypass the page edits and
            // their checks, and saves it. The scope ends before the tested fixture loads the
            // result.
            PagesFixture src;
            HLConfigStorageGroup *g1 = src.addGroup("G1", "g1_");
            QVERIFY(g1);
            // The group pointer belongs to this fixture's configuration. The reference is what
            // finds the same group again after loading.
            g1Ref = g1->instanceRef();
            // Both channels start as "temp" and one branch below then changes one of them. In the
            // "group" rows A becomes "g1_temp" while B stays "temp", so moving B to G1 turns its
            // name into "g1_temp" as well.
            src.channel(0)->setSubDir("temp");
            src.channel(1)->setSubDir("temp");
            if (edit == "enable")
                src.channel(0)->setEnabled(false); // B took A's directory while A was off
            else if (edit == "group")
                src.channel(0)->setSubDir("g1_temp"); // B to G1
            else if (edit == "default")
                src.channel(0)->groupRef()->setGroup(g1); // G1 the default: B (default group) to g1_temp
            else
                src.channel(1)->groupRef()->setGroup(g1); // G1 removed: B back to temp
            // Done last, so the rows differ only in whether the other channel still claims its
            // directory.
            src.channel(other)->setEnabled(otherStored);
            stored = src.saved();
        }
        PagesFixture p(true, stored);
        HLConfigStorageGroup *g1 = p.groups()->group(g1Ref);
        QVERIFY(g1 && g1->subdirPrefix() == "g1_");
        // Flattens what the edits can touch into strings that compare in one go. For "enable,
        // other stored" it starts as "temp-", "temp+", "Default group", "2".
        const auto state = [&p] {
            QStringList s;
            for (int i = 0; i < 2; ++i)
                s << p.channel(i)->effectiveDirName() + (p.channel(i)->isEnabled() ? "+" : "-");
            return s << p.groups()->defaultGroup()->displayName() << QString::number(p.groups()->count());
        };
        const QStringList before = state();
        // No conflict may exist before the edit, or a refusal would prove nothing. In the "enable"
        // rows both names are already "temp" and the list is still empty, because a channel that
        // is off does not count.
        QVERIFY(p.f.storage->channels()->sharedDirs().isEmpty());

        HLStorageChannelsConfigModel *m = p.panel->channelsPage()->model();
        HLStorageGroupsConfigPage *groupsPage = p.panel->groupsPage();
        HLStorageDefaultGroupSelectionBox *box = groupsPage->generalParams()->defaultGroupBox();
        if (edit == "enable") {
            m->setData(m->index(edited, ColEnable), Qt::Checked, Qt::CheckStateRole);
        } else if (edit == "group") {
            m->setData(m->index(edited, ColGroup), "G1");
        } else if (edit == "default") {
            // The box lists the groups in the order of the configuration, so the index of the
            // group there is also its row here.
            box->setCurrentIndex(p.groups()->indexOfObject(g1));
        } else {
            // The remove action works on the selected group, so the selection has to come first.
            groupsPage->selectGroup(g1);
            groupsPage->removeGroupAction()->trigger();
        }

        // Holds for both outcomes: a refused edit changes nothing, and an accepted one shares its
        // name only with a channel that is not stored.
        QVERIFY(p.f.storage->channels()->sharedDirs().isEmpty());
        if (otherStored) {
            // -106 is the error for a directory that another stored channel already uses. The text
            // has to name both that directory and that channel.
            QCOMPARE(p.lastErrorCode(), -106);
            const QString text = p.errors.last().at(0).value<QSharedPointer<const HLErrorDescription>>()->fullText();
            QVERIFY2(text.contains(p.channel(other)->effectiveDirName()) &&
                         text.contains(p.channel(other)->displayName()),
                     qPrintable(text));
            // A refusal must leave no trace: same state, no undo step, and the combo box back on
            // the old default although its index was changed above.
            QCOMPARE(state(), before);
            QCOMPARE(tracker()->historySize(), 0);
            QCOMPARE(box->currentText(), QString("Default group"));
        } else {
            QCOMPARE(p.errors.size(), 0);
            const QStringList after = state();
            QVERIFY(after != before);
            // The names do become equal here, which shows that this is the same move that is
            // refused when the other channel is stored.
            QCOMPARE(p.channel(edited)->effectiveDirName(), p.channel(other)->effectiveDirName());
            // One step even where the edit affects the group list as well as a channel's
            // directory, so a single undo restores both.
            QCOMPARE(tracker()->historySize(), 1);
            QVERIFY(tracker()->undo());
            QCOMPARE(state(), before);
            QVERIFY(tracker()->redo());
            QCOMPARE(state(), after);
            QCOMPARE(p.errors.size(), 0);
        }
    }

    // Quick typing is one step from the text before the first key to the text after the last; undo and redo bring
    // the page back with the cursor where it stood.
    void dirTyping()
    {
        PagesFixture p;
        HLStorageDirConfigWidget *dir = p.panel->storeDir();
        // No directory is set yet, so the field shows the default one.
        const QString before = HLStorageDirConfigWidget::defaultStoreDir();
        QCOMPARE(dir->text(), before);
        QVERIFY(QDir(before).exists());
        p.panel->pages()->setCurrentIndex(2);

        dir->textEdit()->setFocus();
        dir->textEdit()->setCursorPosition(before.size());
        QTest::keyClicks(dir->textEdit(), "/xy");
        QCOMPARE(p.f.storage->storeDir(), before + "/xy");
        // Three key presses make three edits, merged into one step.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QString("Change stoarge dir from '%1' to '%2'").arg(before, before + "/xy"));

        // Moves the cursor away from its place before typing, so the check after undo passes only
        // if undo itself puts it back.
        dir->textEdit()->setCursorPosition(0);
        p.panel->pages()->setCurrentIndex(1);
        QVERIFY(tracker()->undo());
        // The directory was not set: it is not set again.
        QCOMPARE(p.f.storage->storeDir(), QString());
        QCOMPARE(dir->text(), before);
        QCOMPARE(p.control.shown, QList<QWidget *>{p.panel.get()});
        QCOMPARE(focused(dir), static_cast<QWidget *>(dir->textEdit()));
        QCOMPARE(dir->textEdit()->cursorPosition(), before.size());
        // The undone step stays in the history for redo, so the size does not drop.
        QCOMPARE(tracker()->historySize(), 1);

        QVERIFY(tracker()->redo());
        QCOMPARE(dir->text(), before + "/xy");
        // "/xy" is three characters, so the cursor stands three places after the old end.
        QCOMPARE(dir->textEdit()->cursorPosition(), before.size() + 3);
        // The panel is asked to show itself once for the undo and once for the redo.
        QCOMPARE(p.control.shown.size(), 2);
    }

    void emptiedDirShowsDefault()
    {
        PagesFixture p;
        // Set directly on the storage, so it makes no step and the deletion below is the only one
        // counted.
        p.f.storage->setStoreDir(AxwTest::tempDir() + "/store");
        HLStorageDirConfigWidget *dir = p.panel->storeDir();
        QCOMPARE(dir->text(), AxwTest::tempDir() + "/store");
        dir->textEdit()->setFocus();
        dir->textEdit()->selectAll();
        QTest::keyClick(dir->textEdit(), Qt::Key_Delete);
        QCOMPARE(p.f.storage->storeDir(), QString());
        QCOMPARE(dir->text(), QString());
        // Sent by hand in place of Return or a loss of focus. Until then the field stays empty, so
        // that the default does not reappear while the user is still typing.
        emit dir->textEdit()->editingFinished();
        QCOMPARE(dir->text(), HLStorageDirConfigWidget::defaultStoreDir());
        // The default is only displayed. Storing it would pin the directory and add a second step.
        QCOMPARE(p.f.storage->storeDir(), QString());
        QCOMPARE(tracker()->historySize(), 1);
    }

    void dirWithoutEdit()
    {
        // With false the panel is built without the right to edit, and typing must then reach
        // neither the storage nor the history.
        PagesFixture p(false);
        HLStorageDirConfigWidget *dir = p.panel->storeDir();
        dir->textEdit()->setFocus();
        QTest::keyClicks(dir->textEdit(), "zz");
        QCOMPARE(p.f.storage->storeDir(), QString());
        QCOMPARE(tracker()->historySize(), 0);
    }
};

class TestStorageChannelsPage : public QObject
{
    Q_OBJECT
private:
    static HLStorageChannelsConfigModel *model(const PagesFixture &p) { return p.panel->channelsPage()->model(); }

private slots:
    void columnsAndChoices()
    {
        PagesFixture p;
        HLStorageChannelsConfigModel *m = model(p);
        // Stays attached until the test ends, so the edits below are also checked for consistent
        // model signals and indexes.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->rowCount(), 3);
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"En", "Channel name", "Group", "Frequency", "Sample store format",
                                       "Subdirectory"}));
        p.addGroup("g1");
        // "<Default>" follows whichever group is the default, while "Default group" binds the
        // channel to that one group. They are separate choices even when both lead to the same
        // group.
        QCOMPARE(offered(m, 0, ColGroup), QStringList({"<Default>", "Default group", "g1"}));
        QCOMPARE(m->index(0, ColGroup).data().toString(), QString("<Default>"));

        QStringList analog{"<From group>"}, discrete{"<From group>"};
        for (const HLStorageDataAccessPlugin *pl : HLStorageDataAccessPlugin::plugins(HLChannelDataTypes::analog()))
            analog << pl->displayName();
        for (const HLStorageDataAccessPlugin *pl : HLStorageDataAccessPlugin::plugins(HLChannelDataTypes::discrete()))
            discrete << pl->displayName();
        QCOMPARE(offered(m, 0, ColFormat), analog);
        QCOMPARE(offered(m, 2, ColFormat), discrete);
        // Guards the two checks above: with equal lists, a model that ignored the channel's data
        // type would pass as well.
        QVERIFY(analog != discrete);

        // A format of its own, then back to the group's.
        QVERIFY(m->setData(m->index(0, ColFormat), analog.at(2)));
        // Entry 0 is "<From group>", so index 2 is the second analog plugin.
        QCOMPARE(p.channel(0)->explicitEncoding()->displayName(), analog.at(2));
        QCOMPARE(m->index(0, ColFormat).data().toString(), analog.at(2));
        QVERIFY(m->setData(m->index(0, ColFormat), "<From group>"));
        QCOMPARE(p.channel(0)->explicitEncoding(), nullptr);

        // A group of its own, then the default again; "<Default>" where it already is makes no step.
        QVERIFY(m->setData(m->index(1, ColGroup), "g1"));
        QCOMPARE(p.channel(1)->groupRef()->boundGroup()->displayName(), QString("g1"));
        QCOMPARE(m->index(1, ColGroup).data().toString(), QString("g1"));
        QCOMPARE(undoText(), QString("Set channel '%1' storage group to 'g1'").arg(p.channel(1)->displayName()));
        QVERIFY(m->setData(m->index(1, ColGroup), "<Default>"));
        QCOMPARE(p.channel(1)->groupRef()->boundGroup(), nullptr);
        // The return value of the repeated edit is left open. Only the unchanged step count
        // matters.
        const int steps = tracker()->historySize();
        m->setData(m->index(1, ColGroup), "<Default>");
        QCOMPARE(tracker()->historySize(), steps);

        // The group's own default: the name, not "<Default>".
        QVERIFY(m->setData(m->index(2, ColGroup), "Default group"));
        QCOMPARE(p.channel(2)->groupRef()->boundGroup(), p.groups()->defaultGroup());
        QVERIFY(tracker()->undo());
        QCOMPARE(p.channel(2)->groupRef()->boundGroup(), nullptr);

        // En: the same state again changes nothing.
        QVERIFY(!m->setData(m->index(0, ColEnable), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m->setData(m->index(0, ColEnable), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!p.channel(0)->isEnabled());
        QCOMPARE(undoText(), QString("Disable storage channel '%1'").arg(p.channel(0)->displayName()));
        QCOMPARE(p.errors.size(), 0);
    }

    // The subdirectory as typed: trimmed, and refused where the writer would refuse it or share it.
    void subdir_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("error");
        QTest::newRow("trimmed") << " temp "
                                 << "temp" << 0;
        QTest::newRow("parent") << "../x"
                                << "" << -105;
        QTest::newRow("path") << "a/b"
                              << "" << -105;
        // "@B" stands for the key of channel 1, which is known only once the fixture exists. The
        // test swaps it in.
        QTest::newRow("another channel's") << "@B"
                                           << "" << -106;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }
    void subdir()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, error);
        PagesFixture p;
        HLStorageChannelsConfigModel *m = model(p);
        if (typed == "@B")
            typed = p.key(1);
        // Gives the channel a subdirectory to lose, otherwise clearing it would be no change and
        // the one step expected below would not appear. The direct setter adds no step itself.
        if (typed.isEmpty())
            p.channel(0)->setSubDir("own");
        QCOMPARE(m->setData(m->index(0, ColSubdir), typed), error == 0);
        QCOMPARE(p.lastErrorCode(), error);
        QCOMPARE(p.channel(0)->subDir(), typed.isEmpty() ? QString() : stored);
        QCOMPARE(tracker()->historySize(), error == 0 ? 1 : 0);
        if (error) {
            // An unusable name is quoted as typed (-105), a taken one by the directory in conflict
            // (-106).
            QVERIFY(p.errors.last().at(0).value<QSharedPointer<const HLErrorDescription>>()->fullText().contains(
                error == -105 ? typed : p.key(1)));
            // After a refusal the cell shows the channel's key again, since it still has no
            // subdirectory of its own.
            QCOMPARE(m->index(0, ColSubdir).data().toString(), p.key(0));
        }
    }

    // A channel without a subdirectory of its own shows its key; undo stores that key as its own.
    void subdirUndoNamesTheKey()
    {
        PagesFixture p;
        HLStorageChannelsConfigModel *m = model(p);
        QCOMPARE(m->index(0, ColSubdir).data().toString(), p.key(0));
        QCOMPARE(m->index(0, ColSubdir).data(Qt::ToolTipRole).toString(), p.key(0));
        QVERIFY(m->setData(m->index(0, ColSubdir), "temp"));
        QCOMPARE(undoText(), QString("Change channel '%1' storage subdir from '%2' to 'temp'")
                                 .arg(p.channel(0)->displayName(), p.key(0)));
        QVERIFY(tracker()->undo());
        QCOMPARE(p.channel(0)->subDir(), p.key(0));
        // The same value again is no change.
        QVERIFY(m->setData(m->index(0, ColSubdir), p.key(0)));
        // The undo left the position at 0. A step for the repeated value would have moved it to 1,
        // although setData() reports success.
        QCOMPARE(tracker()->position(), 0);
    }

    void undoShowsTheRow()
    {
        PagesFixture p;
        HLStorageChannelsConfigModel *m = model(p);
        QVERIFY(m->setData(m->index(1, ColEnable), Qt::Unchecked, Qt::CheckStateRole));
        // Leaves the page and drops the selection, so both can only come back through the undo.
        p.panel->pages()->setCurrentIndex(2);
        p.panel->channelsPage()->view()->clearSelection();
        QVERIFY(tracker()->undo());
        QVERIFY(p.channel(1)->isEnabled());
        QCOMPARE(p.control.shown, QList<QWidget *>{p.panel.get()});
        QCOMPARE(p.panel->pages()->currentWidget(), static_cast<QWidget *>(p.panel->channelsPage()));
        QCOMPARE(p.panel->channelsPage()->view()->selectedRow(), 1);
    }

    void vanishedChannelFails()
    {
        PagesFixture p;
        HLStorageChannelsConfigModel *m = model(p);
        QVERIFY(m->setData(m->index(1, ColSubdir), "b_dir"));
        // Built while the channel still exists and run after it has gone, which is the case under
        // test.
        auto *op = new HLStorageConfigOpChannelEnable(p.channel(1), false);
        p.f.dev->ch(1)->setEnabled(false);
        p.f.g.flush();
        // Channel 1 has left the table, so the operation above and the subdirectory step in the
        // history both point at a missing channel.
        QCOMPARE(m->rowCount(), 2);
        AcqError err;
        tracker()->exec(op, err);
        QCOMPARE(err.code(), -15);
        QVERIFY(!tracker()->undo());
        QCOMPARE(p.lastErrorCode(), -15);
        // The failed operation added no step and the failed undo did not consume the earlier one,
        // so the position stays at 1.
        QCOMPARE(tracker()->position(), 1);
    }

    // A channel whose own group is gone follows the default; moved to another group, its undo puts the absent
    // group's reference back, so the channel joins that group again when it comes back. A group that is gone
    // by the time the edit runs is refused with its name.
    void groupUndoKeepsAbsentGroup()
    {
        PagesFixture p;
        HLConfigStorageGroup *g1 = p.addGroup("g1");
        HLConfigStorageGroup *g2 = p.addGroup("g2");
        p.channel(0)->groupRef()->setGroup(g1);
        // The reference and the JSON must be taken before the removal, as g1 may not be used after
        // it.
        const HLObjectInstanceRef ref = g1->instanceRef();
        QJsonObject g1Json;
        g1->save(g1Json);
        QVERIFY(p.groups()->removeGroup(g1));
        QCOMPARE(p.channel(0)->groupRef()->boundGroup(), nullptr);
        QVERIFY(tracker()->execute(new HLStorageConfigOpChannelSetGroup(p.channel(0), g2)));
        QCOMPARE(p.channel(0)->groupRef()->boundGroup(), g2);
        QVERIFY(tracker()->undo());
        // Undo restores the reference itself, not a resolved group. While nothing matches it, the
        // default group is in effect.
        QCOMPARE(p.channel(0)->groupRef()->ref(), ref);
        QCOMPARE(p.channel(0)->groupRef()->effectiveGroup(), p.groups()->defaultGroup());

        AcqError err;
        // A new object loaded from the saved JSON takes over the identity of the removed group, so
        // inserting it is enough for the channel to bind to it again.
        auto *back = new HLConfigStorageGroup(&p.f.g.cfg, QString(), p.groups());
        back->load(g1Json, err);
        QVERIFY(err.isSuccess());
        // Becomes null if the object is deleted, so the check after the insertion also shows that
        // the list kept it.
        QPointer<HLConfigStorageGroup> added = back;
        p.groups()->insertObject(back, err);
        QVERIFY(err.isSuccess() && added);
        QCOMPARE(p.channel(0)->groupRef()->boundGroup(), added.data());

        // The operation is created while g2 exists and run after its removal. It must fail with
        // -16 and leave the channel in the group that came back.
        auto *op = new HLStorageConfigOpChannelSetGroup(p.channel(0), g2);
        QVERIFY(p.groups()->removeGroup(g2));
        tracker()->exec(op, err);
        QCOMPARE(err.code(), -16);
        QVERIFY(err.text().contains("g2"));
        QCOMPARE(p.channel(0)->groupRef()->boundGroup(), added.data());
    }
};

class TestStorageWriteCtrlPage : public QObject
{
    Q_OBJECT
private slots:
    void writeOnStart()
    {
        PagesFixture p;
        HLStorageWriteCtrlConfigPage *page = p.panel->writeCtrlPage();
        QVERIFY(page->writeOnStartEnabledBox()->isChecked());
        QVERIFY(page->startDelayEditor()->isEnabled());
        QVERIFY(page->generalBox()->maximumWidth() <= 550);
        page->writeOnStartEnabledBox()->click();
        QVERIFY(!p.f.storage->writeCtrl()->writeOnStart());
        QVERIFY(!page->startDelayEditor()->isEnabled());
        QCOMPARE(undoText(), QString("Disable storage write on experiment start"));

        // Another tab is opened first, so the undo has to return to this page and put the focus on
        // the box that was clicked.
        p.panel->pages()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QVERIFY(p.f.storage->writeCtrl()->writeOnStart());
        QCOMPARE(p.control.shown, QList<QWidget *>{p.panel.get()});
        QCOMPARE(p.panel->pages()->currentWidget(), static_cast<QWidget *>(page));
        QCOMPARE(focused(page), static_cast<QWidget *>(page->writeOnStartEnabledBox()));
        QVERIFY(page->writeOnStartEnabledBox()->isChecked());
        QVERIFY(page->startDelayEditor()->isEnabled());
        QCOMPARE(tracker()->historySize(), 1);
    }

    // Length edits are wrapped per length: quick ones on one length merge, never across lengths.
    void lengthsMerge()
    {
        PagesFixture p;
        HLStorageWriteCtrlConfigPage *page = p.panel->writeCtrlPage();
        HLConfigStorageWriteCtrl *ctrl = p.f.storage->writeCtrl();
        const double blockBefore = ctrl->maxBlockLen()->lenValue().toSecs();
        // A start value equal to a target would spoil the test: from 40, the first edit would
        // report no change.
        QVERIFY(blockBefore != 40.0 && blockBefore != 50.0);
        QVERIFY(page->maxBlockLenEditor()->submitEdit(tstMergingLen(*ctrl->maxBlockLen(), 40)));
        // Built only after the first edit is applied, so it compares 50 with 40. The merged step
        // then runs from the starting length straight to 50.
        QVERIFY(page->maxBlockLenEditor()->submitEdit(tstMergingLen(*ctrl->maxBlockLen(), 50)));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QString("len of maximum storage block interval"));
        // Carries the same sub-edit key as the two before it but belongs to another length, so it
        // must open a second step.
        QVERIFY(page->maxSessionLenEditor()->submitEdit(tstMergingLen(*ctrl->maxSessionLen(), 30)));
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(ctrl->maxSessionLen()->lenValue().toSecs(), 30.0);
        QCOMPARE(ctrl->maxBlockLen()->lenValue().toSecs(), 50.0);
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        // The first undo reverts the session length, the second the block length, which goes back
        // to its start without stopping at 40.
        QCOMPARE(ctrl->maxBlockLen()->lenValue().toSecs(), blockBefore);

        // These operations are only inspected and never given to the tracker, so the test owns
        // them.
        const std::unique_ptr<HLSnapshotOp> block(
            HLStorageWriteCtrlBlockLenConfigOp().makeOp(tstMergingLen(*ctrl->maxBlockLen(), 1)));
        const std::unique_ptr<HLSnapshotOp> session(
            HLStorageWriteCtrlSessionLenConfigOp().makeOp(tstMergingLen(*ctrl->maxSessionLen(), 1)));
        const std::unique_ptr<HLSnapshotOp> delay(
            HLStorageWriteCtrlStartDelayConfigOp().makeOp(tstMergingLen(*ctrl->startDelay(), 1)));
        // The key is a prefix for the length followed by the key of the sub-edit, here "tst_len".
        // Two lengths sharing a prefix would merge into each other's steps.
        QCOMPARE(block->mergeKey(), QString("storage_wrctl_blocklen_tst_len"));
        QCOMPARE(session->mergeKey(), QString("storage_wrctl_sessionlen_tst_len"));
        QCOMPARE(delay->mergeKey(), QString("storage_wrctl_startdelay_tst_len"));
        QVERIFY(!session->canMergeWith(block.get()));
    }

    // The editor's own edit, undone: the page and the edited editor come back.
    void lengthUndoFocusesEditor()
    {
        PagesFixture p;
        HLStorageWriteCtrlConfigPage *page = p.panel->writeCtrlPage();
        HLTimeOptionalLenConfigWidget *session = page->maxSessionLenEditor();
        QVERIFY(!p.f.storage->writeCtrl()->maxSessionLen()->isEnabled());
        session->enabledBox()->click();
        QVERIFY(p.f.storage->writeCtrl()->maxSessionLen()->isEnabled());
        p.panel->pages()->setCurrentIndex(0);
        QVERIFY(tracker()->undo());
        QVERIFY(!p.f.storage->writeCtrl()->maxSessionLen()->isEnabled());
        QCOMPARE(p.panel->pages()->currentWidget(), static_cast<QWidget *>(page));
        // The focus returns to the very control that was clicked inside the editor, not just to
        // the editor.
        QCOMPARE(focused(page), static_cast<QWidget *>(session->enabledBox()));
    }

    void withoutEdit()
    {
        PagesFixture p(false);
        HLStorageWriteCtrlConfigPage *page = p.panel->writeCtrlPage();
        QVERIFY(!page->writeOnStartEnabledBox()->isEnabled());
        QVERIFY(!page->maxBlockLenEditor()->enabledBox()->isEnabled());
        // setChecked() changes even a disabled box and emits its signal, which click() would not,
        // so this checks that the page itself ignores the change.
        page->writeOnStartEnabledBox()->setChecked(false);
        page->maxBlockLenEditor()->enabledBox()->setChecked(true);
        QVERIFY(p.f.storage->writeCtrl()->writeOnStart());
        QVERIFY(!p.f.storage->writeCtrl()->maxBlockLen()->isEnabled());
        QCOMPARE(tracker()->historySize(), 0);
    }
};

// The test classes are declared in a .cpp file, so their Q_OBJECT code comes from the .moc file
// included below them.
AXW_TEST_CLASS(TestStoragePanel)
AXW_TEST_CLASS(TestStorageChannelsPage)
AXW_TEST_CLASS(TestStorageWriteCtrlPage)

#include "tst_storagepanel.moc"
