/*
 * Tests the editors of a channel list reference and a single channel reference over one source
 * with eight channels. Row actions are driven by selecting rows in the view; the reference's moved
 * and removed signals then show how many calls were made and in what order. Adding runs a modal
 * dialog inside add(), so a ModalAnswerer has to exist before the call. Expected orders are
 * written as channel numbers and turned into channels for the comparison.
 */
#include "hl/chui/chrefs/hlchannelsrefmanualmultipleparamswidget.h"
#include "hl/chui/chrefs/hlchannelsrefmanualsingleparamswidget.h"
#include "hl/chui/chrefs/hlchannelsselectiondialog.h"
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlchannelsrefparamswidget.h"
#include "hl/widgets/channels/hlconfigchannelselectionwidget.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

#include <functional>

namespace {
using Chs = QList<HLConfigChannel *>;

// Eight input channels c0..c7; the list reference holds c0..c5.
struct RefFixture
{
    RefFixture()
    {
        dev = graph.source(graph.dev, QStringLiteral("dev"), {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"});
        // The reference draws on the whole source, not just on the channels it holds, so the add
        // dialog has further channels to offer.
        ref.reset(new HLChannelsRefManualMultipleConfig(dev->allChannelsRef()));
        // Takes c0 to c5 and leaves c6 and c7 free, which are the candidates the add tests expect.
        ref->addChannels(0, dev->channels().mid(0, 6));
    }
    HLConfigChannel *ch(int i) const { return dev->channels().at(i); }
    // Keeps the given order and repeats, so chs({1, 2, 0}) is c1, c2, c0 and can be compared
    // directly with a reference's channels.
    Chs chs(std::initializer_list<int> ids) const
    {
        Chs out;
        for (int i : ids)
            out.append(ch(i));
        return out;
    }

    // The graph is declared first and the reference last. Members are destroyed in reverse, so the
    // reference goes before the channels it points to.
    TstChGraph graph;
    TstChSource *dev = nullptr;
    std::unique_ptr<HLChannelsRefManualMultipleConfig> ref;
};

// Replaces the selection. The rows are added one at a time with Select, which keeps the earlier
// ones, and the Rows flag extends each to all columns as a click in the table would.
void selectRows(HLChannelsRefManualMultipleParamsWidget &w, const QList<int> &rows)
{
    QItemSelectionModel *sel = w.channelsView()->selectionModel();
    sel->clearSelection();
    for (int row : rows)
        sel->select(w.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The channel list is the first argument of both the moved and the removed signal, so one helper
// reads either spy.
Chs spyLists(const QSignalSpy &spy, int call)
{
    return spy.at(call).at(0).value<Chs>();
}
} // namespace

class TestChannelRefEditors : public QObject
{
    Q_OBJECT
private slots:
    // The list has rows 0 to 5. Up needs a selection without row 0, down one without row 5, and
    // remove any selection at all.
    void actionsFollowSelection_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("remove");
        QTest::newRow("none") << QList<int>{} << false << false << false;
        QTest::newRow("first") << QList<int>{0} << false << true << true;
        QTest::newRow("last") << QList<int>{5} << true << false << true;
        // A gap in the selection does not matter: row 0 is free, so up is enabled, while row 5 is
        // selected and blocks down.
        QTest::newRow("1,2,5") << QList<int>{1, 2, 5} << true << false << true;
        QTest::newRow("middle") << QList<int>{2, 3} << true << true << true;
    }
    void actionsFollowSelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(bool, remove);
        RefFixture f;
        HLChannelsRefManualMultipleParamsWidget w(f.ref.get(), true);
        // In this mode a broken model signal or index fails the test instead of just being logged.
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        selectRows(w, rows);
        QCOMPARE(w.actionMoveUp()->isEnabled(), up);
        QCOMPARE(w.actionMoveDown()->isEnabled(), down);
        QCOMPARE(w.actionRemove()->isEnabled(), remove);
        QVERIFY(w.actionAdd()->isEnabled());
    }

    // Runs of adjacent rows are one call each: up from the top, down and remove from the bottom.
    void rowOperationsWorkOnRuns()
    {
        RefFixture f;
        HLChannelsRefManualMultipleParamsWidget w(f.ref.get(), true);
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy moved(f.ref.get(), &HLConfigChannelsRef::channelsMoved);
        QSignalSpy removed(f.ref.get(), &HLConfigChannelsRef::channelsRemoved);

        // Two runs: rows 1 and 2 together, and row 5 alone.
        selectRows(w, {1, 2, 5});
        w.actionMoveUp()->trigger();
        QCOMPARE(moved.count(), 2);
        QCOMPARE(spyLists(moved, 0), f.chs({1, 2})); // move(1, 0, 2)
        QCOMPARE(spyLists(moved, 1), f.chs({5}));    // move(5, 4, 1)
        // From 0 1 2 3 4 5 the first run gives 1 2 0 3 4 5 and the second 1 2 0 3 5 4.
        QCOMPARE(f.ref->channels(), f.chs({1, 2, 0, 3, 5, 4}));

        moved.clear();
        // In the new order these rows hold c1, c2 and c3. Row 3 goes first, giving 1 2 0 5 3 4,
        // then the pair, giving 0 1 2 5 3 4.
        selectRows(w, {0, 1, 3});
        w.actionMoveDown()->trigger();
        QCOMPARE(moved.count(), 2);
        QCOMPARE(spyLists(moved, 0), f.chs({3}));    // move(3, 4, 1)
        QCOMPARE(spyLists(moved, 1), f.chs({1, 2})); // move(0, 1, 2)
        QCOMPARE(f.ref->channels(), f.chs({0, 1, 2, 5, 3, 4}));

        // The rows now hold c1, c2 and c4. Removing row 5 first leaves rows 1 and 2 where they
        // were; starting at the top would shift the lower run.
        selectRows(w, {1, 2, 5});
        w.actionRemove()->trigger();
        QCOMPARE(removed.count(), 2);
        QCOMPARE(spyLists(removed, 0), f.chs({4}));    // removeChannels(5, 1)
        QCOMPARE(spyLists(removed, 1), f.chs({1, 2})); // removeChannels(1, 2)
        QCOMPARE(f.ref->channels(), f.chs({0, 5, 3}));
        QCOMPARE(w.model()->rowCount(), 3);
        QVERIFY(!w.actionRemove()->isEnabled());

        w.resetConfig();
        QVERIFY(f.ref->channels().isEmpty());
    }

    void addOffersCandidates_data()
    {
        QTest::addColumn<bool>("dups");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("expected");
        // The new channels go below the last selected row: with rows 2 and 3 selected, c6 and c7
        // are inserted at row 4.
        QTest::newRow("after selection") << false << QList<int>{2, 3} << QList<int>{0, 1, 2, 3, 6, 7, 4, 5};
        QTest::newRow("appended") << false << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        // With duplicates allowed all eight channels are offered, but the answer still picks the
        // last two, c6 and c7, and they go in behind row 0.
        QTest::newRow("duplicates") << true << QList<int>{0} << QList<int>{0, 6, 7, 1, 2, 3, 4, 5};
    }
    void addOffersCandidates()
    {
        QFETCH(bool, dups);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, expected);
        RefFixture f;
        f.ref->setDupChannelsEnabled(dups);
        HLChannelsRefManualMultipleParamsWidget w(f.ref.get(), true);
        selectRows(w, selected);

        Chs offered;
        // Runs inside w.add() below, so it may capture the locals by reference.
        ModalAnswerer<HLChannelsSelectionDialog> answer([&](HLChannelsSelectionDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Channels Addition"));
            auto *model = static_cast<HLChannelsModel *>(d->channelsView()->model());
            for (int row = 0; row < model->rowCount(); ++row)
                offered.append(const_cast<HLConfigChannel *>(model->rowChannel(row)));
            QPushButton *ok = d->buttonBox()->button(QDialogButtonBox::Ok);
            // Nothing is selected when the dialog opens, and Ok stays disabled until a candidate
            // is.
            QVERIFY(!ok->isEnabled());
            // The last two candidates, picked bottom up: they still arrive in row order.
            QItemSelectionModel *sel = d->channelsView()->selectionModel();
            const int n = model->rowCount();
            sel->select(model->index(n - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            sel->select(model->index(n - 2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        w.add();
        QCOMPARE(answer.seen, 1);
        // Channels already in the list are left out unless duplicates are allowed.
        QCOMPARE(offered, dups ? f.chs({0, 1, 2, 3, 4, 5, 6, 7}) : f.chs({6, 7}));

        Chs want;
        for (int i : expected)
            want.append(f.ch(i));
        QCOMPARE(f.ref->channels(), want);
        // Without a selection the new rows start at 6, the old length of the list; with rows 2 and
        // 3 selected they start at 4.
        const int pos = selected.isEmpty() ? 6 : selected.last() + 1;
        // The added rows become the selection, so a following move or remove acts on them.
        QCOMPARE(w.selectedRows(), (QList<int>{pos, pos + 1}));
        QCOMPARE(w.channelsView()->currentIndex(), w.model()->index(pos, 0));
    }

    // A double click on a candidate accepts; a cancelled or empty dialog adds nothing.
    void addDialogAnswers()
    {
        RefFixture f;
        HLChannelsRefManualMultipleParamsWidget w(f.ref.get(), true);
        {
            ModalAnswerer<HLChannelsSelectionDialog> answer([](HLChannelsSelectionDialog *d) {
                // Real mouse events are sent here, and the row's position is dependable only once
                // the window is exposed.
                QVERIFY(QTest::qWaitForWindowExposed(d));
                TableParamsView *view = d->channelsView();
                const QModelIndex index = view->model()->index(1, 0);
                const QPoint at = view->visualRect(index).center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
                if (d->isVisible()) {
                    // Closes the dialog before failing. Otherwise add() would not return and the
                    // test would hang instead of reporting the failure.
                    d->reject();
                    QFAIL("a double click did not accept the dialog");
                }
            });
            w.add();
            QCOMPARE(answer.seen, 1);
        }
        // The candidates were c6 and c7, so row 1 adds c7 at the end.
        QCOMPARE(f.ref->channels(), f.chs({0, 1, 2, 3, 4, 5, 7}));
        {
            ModalAnswerer<HLChannelsSelectionDialog> answer([](HLChannelsSelectionDialog *d) {
                d->channelsView()->selectRow(0);
                d->reject();
            });
            w.add();
            // accept() is called directly because Ok is disabled without a selection. This covers
            // a dialog that is accepted with no channel.
            ModalAnswerer<HLChannelsSelectionDialog> empty([](HLChannelsSelectionDialog *d) { d->accept(); });
            w.add();
            // Both answerers are alive during the second add(), so only their sum is checked.
            QCOMPARE(answer.seen + empty.seen, 2);
        }
        QCOMPARE(f.ref->channels().size(), 7);
    }

    void readOnlyHasNoToolBar()
    {
        RefFixture f;
        HLChannelsRefManualMultipleParamsWidget w(f.ref.get(), false);
        w.show();
        QVERIFY(!w.toolBar());
        // Searches the whole widget tree, so a tool bar that toolBar() does not report would be
        // found too.
        QVERIFY(w.findChildren<QToolBar *>().isEmpty());
        QCOMPARE(w.model()->rowCount(), 6);
        selectRows(w, {1});
        QVERIFY(!w.actionRemove()->isEnabled());
        // Row 1 is selected and could be both removed and moved up, so only the missing edit right
        // can stop these direct calls.
        w.remove();
        w.moveUp();
        QCOMPARE(f.ref->channels(), f.chs({0, 1, 2, 3, 4, 5}));
    }

    // "Del" removes from the list that holds the focus, never from another one in the same window.
    void deleteKeyStaysInItsList()
    {
        RefFixture f;
        HLChannelsRefManualMultipleConfig other(f.dev->allChannelsRef());
        other.addChannels(0, f.chs({6, 7}));
        // Declared after both references, so the window and the editors it takes over through the
        // layout are destroyed before them.
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *first = new HLChannelsRefManualMultipleParamsWidget(f.ref.get(), true);
        auto *second = new HLChannelsRefManualMultipleParamsWidget(&other, true);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        // Keyboard focus exists only in the active window, so activation has to be complete before
        // setFocus() can work.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        selectRows(*first, {0});
        selectRows(*second, {1});

        second->channelsView()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(second->channelsView()->hasFocus(), 10000);
        // Both lists have a selected row, so only the focus decides which one loses a channel: c7
        // goes here and c0 stays in the other list.
        QTest::keyClick(second->channelsView(), Qt::Key_Delete);
        QCOMPARE(other.channels(), f.chs({6}));
        QCOMPARE(f.ref->channels(), f.chs({0, 1, 2, 3, 4, 5}));

        first->channelsView()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(first->channelsView()->hasFocus(), 10000);
        QTest::keyClick(first->channelsView(), Qt::Key_Delete);
        QCOMPARE(f.ref->channels(), f.chs({1, 2, 3, 4, 5}));
        QCOMPARE(other.channels(), f.chs({6}));
    }

    void singleEditorSetsTheChannel()
    {
        RefFixture f;
        HLChannelsRefManualSingleConfig single(f.dev->allChannelsRef());
        single.setChannel(f.ch(2));
        // Created through the hook that picks the editor by the kind of reference; the cast below
        // shows that it picked the single-channel one.
        std::unique_ptr<HLChannelsRefParamsWidget> made(
            HLConfigChannelsRefConfigWidgetHook::createParamsWidget(&single, true));
        auto *w = qobject_cast<HLChannelsRefManualSingleParamsWidget *>(made.get());
        QVERIFY(w);
        // Without a parent the unique_ptr is the only owner.
        QVERIFY(!w->parent());
        QVERIFY(w->canReset());
        HLConfigChannelSelectionWidget *picker = w->channelWidget();
        QCOMPARE(picker->currentChannel(), f.ch(2));
        QCOMPARE(picker->model()->rowCount(), 8);

        // Selecting a row is enough to set the channel; there is no separate confirmation.
        picker->channelsView()->selectRow(5);
        QCOMPARE(single.channels(), f.chs({5}));
        QSignalSpy finished(w, &HLChannelsRefParamsWidget::configFinish);
        // A double click sets the channel as well and then reports the end of the editing once.
        picker->onDoubleClick(picker->model()->index(6, 0));
        QCOMPARE(single.channels(), f.chs({6}));
        QCOMPARE(finished.count(), 1);
        w->resetConfig();
        QVERIFY(single.channels().isEmpty());

        std::unique_ptr<HLChannelsRefParamsWidget> list(
            HLConfigChannelsRefConfigWidgetHook::createParamsWidget(f.ref.get(), false));
        QVERIFY(qobject_cast<HLChannelsRefManualMultipleParamsWidget *>(list.get()));
    }
};

AXW_TEST_CLASS(TestChannelRefEditors)
#include "tst_channelrefeditors.moc"
