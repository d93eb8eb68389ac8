/*
 * Builds windows from small in-memory dataview configurations and checks what HLDataviewExecStdUI
 * makes of them: tabs, grid cells, item order, time controls and session calls. A second group of
 * tests drives HLDataviewRefreshTimer alone. The test items write their calls to a log shared by
 * the whole document, so a test clears it before the step whose calls it compares. A scheme
 * created on top of a built ui passes session steps to the items, and its acquisition tracker
 * starts, feeds and stops the ui's refresh timer. Time is mostly faked through a fixed elapsed
 * clock and direct calls to onTimer, which makes the refresh times exact.
 */
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/dataview/runtime/hldataviewstoragemanualwritectrl.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewtestkinds.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

using namespace DvTest;

namespace {
// Gives null when the window has no central widget or one of another type, so callers that may
// meet this check the result first.
QTabWidget *tabsOf(QMainWindow *window)
{
    return qobject_cast<QTabWidget *>(window->centralWidget());
}

// Turns the item list into names in the same order, so one list comparison checks both presence
// and order. The manual write control has no logged name and gets the fixed word "write". An item
// of a type not tested for here is skipped without a trace.
QStringList loggedNames(const QList<HLDataviewVisualItem *> &items)
{
    QStringList names;
    for (HLDataviewVisualItem *item : items) {
        if (dynamic_cast<HLDataviewStorageManualWriteCtrl *>(item))
            names << QStringLiteral("write");
        else if (auto *element = dynamic_cast<Logged<HLDataviewVisualElement> *>(item))
            names << element->name();
        else if (auto *shared = dynamic_cast<Shared *>(item))
            names << shared->name();
    }
    return names;
}

// Each call for each named item, item by item.
QStringList calls(const QStringList &names, const QStringList &perItem)
{
    // For names A, B and calls init, setSession this gives A:init, A:setSession, B:init,
    // B:setSession. To expect a full pass over the items for one call before the next call begins,
    // add up separate results, one per call.
    QStringList list;
    for (const QString &name : names) {
        for (const QString &call : perItem)
            list << name + QLatin1Char(':') + call;
    }
    return list;
}

// The grid cell of the widget of the layout's element named name: row, column, row span, column span.
QList<int> cellOf(const HLDataviewLayout *layout, const QString &name)
{
    // Finds the element by its label text, among the layout's direct entries only; an entry that
    // is not a label is passed over. With no match the list is empty, which can't equal a
    // four-number expectation, so a missing element fails the comparison.
    for (int i = 0; i < layout->count(); ++i) {
        auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
        if (label && label->text() == name) {
            int row, col, rowSpan, colSpan;
            layout->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            return {row, col, rowSpan, colSpan};
        }
    }
    return {};
}
} // namespace

// Tests of the ui as a whole. Most pass no host window and let the ui make its own; the first one
// hands in a host to check how the two are kept apart.
class TestExecUi : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so the kinds are
    // made anew every time. A test's local ui is already destroyed when cleanup resets them.
    void init() { m_kinds = std::make_unique<Kinds>(); }
    void cleanup() { m_kinds.reset(); }

    void windowsPagesAndTeardown()
    {
        View view;
        view.add(View::layout(view.addWindow("Main", 1)), elementKind(), "A");
        HLConfigDataviewWindow *second = view.addWindow("Second", 2);
        view.add(View::layout(second, 1), elementKind(), "B");
        Host host;
        // Declared after view and host, so it is destroyed before both of them.
        HLDataviewExecStdUI ui(nullptr, &host);
        ui.buildUi(view.dataview, HLExecModes::devAcq());

        QCOMPARE(ui.windowCount(), 2);
        // The first configured window is shown in the host itself; the second gets a window of its
        // own.
        QCOMPARE(ui.window(0), &host);
        QTabWidget *mainTabs = tabsOf(&host);
        QVERIFY(mainTabs);
        QCOMPARE(mainTabs->count(), 1);
        // A lone page needs no tab to switch to, so its tab bar stays hidden. The second window
        // has two pages and shows its bar.
        QVERIFY(!mainTabs->tabBar()->isVisible());
        // The guarded pointer turns null when the window is deleted, which is how the test sees
        // below that clearUi really destroyed it.
        QPointer<QMainWindow> secondWindow = ui.window(1);
        QVERIFY(qobject_cast<HLDataviewSecondaryWindowWidget *>(secondWindow.data()));
        QCOMPARE(secondWindow->windowTitle(), QString("Second"));
        QTabWidget *secondTabs = tabsOf(secondWindow);
        QCOMPARE(secondTabs->count(), 2);
        QCOMPARE(secondTabs->tabText(1), QString("Page 2"));
        QVERIFY(secondTabs->tabBar()->isVisible());
        QCOMPARE(loggedNames(ui.items()), QStringList({"write", "A", "B"}));

        ui.clearUi();
        // Clearing must leave the host open and only take its central widget away, since the ui
        // did not create that window.
        QVERIFY(host.isVisible());
        QCOMPARE(host.centralWidget(), nullptr);
        QVERIFY(secondWindow.isNull());
        QVERIFY(ui.items().isEmpty());
        // Every item was told to clean up before any went away.
        QCOMPARE(itemsCalled("cleanup"), QStringList({"A", "B"}));
        // The first deletion has to come directly after the last cleanup call. An item may
        // therefore still reach its neighbours while it cleans up.
        QCOMPARE(log().indexOf("A:deleted"), log().indexOf("B:cleanup") + 1);
    }

    void windowGeometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QList<double>>("position"); // x, y, width, height in percent
        QTest::addColumn<QRect>("expected");
        // 10 % of 1920 is 192 and 50 % is 960; the full height stays 1080.
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QList<double>{10, 0, 50, 100}
                                 << QRect(192, 0, 960, 1080);
        // Percentages apply to the size of the area, and its origin is added after: x is 100 + 25
        // % of 1000 = 350, y is 40 + 50 % of 800 = 440.
        QTest::newRow("area offset") << QRect(100, 40, 1000, 800) << QList<double>{25, 50, 50, 25}
                                     << QRect(350, 440, 500, 200);
        // Fractions are dropped, not rounded: 0.9 gives x 0, 332.667 gives y 332, 999.9 gives
        // width 999 and 0.999 gives height 0.
        QTest::newRow("cut toward zero") << QRect(0, 0, 1000, 999) << QList<double>{0.09, 33.3, 99.99, 0.1}
                                         << QRect(0, 332, 999, 0);
    }
    void windowGeometry()
    {
        QFETCH(QRect, available);
        QFETCH(QList<double>, position);
        QFETCH(QRect, expected);
        HLConfig cfg;
        HLConfigDataviewWindowPosition pos(&cfg);
        pos.setX(position.at(0));
        pos.setY(position.at(1));
        pos.setWidth(position.at(2));
        pos.setHeight(position.at(3));
        QCOMPARE(HLDataviewExecStdUI::windowGeometry(pos, available), expected);
    }

    void screenNumberOutOfRangeGivesPrimary()
    {
        // The checks below need exactly one screen, which makes 0 the only valid number and 7
        // surely out of range.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QCOMPARE(HLDataviewExecStdUI::windowScreen(-1), QGuiApplication::primaryScreen());
        QCOMPARE(HLDataviewExecStdUI::windowScreen(7), QGuiApplication::primaryScreen());
        QCOMPARE(HLDataviewExecStdUI::windowScreen(0), QGuiApplication::screens().first());

        // A window placed on screen 7 opens on the primary screen, in its available area.
        View view;
        HLConfigDataviewWindow *w = view.addWindow("W", 1);
        HLConfigDataviewWindowPosition pos(&view.cfg);
        pos.setScreenNumber(7);
        // The normal state is needed for the percentages to show; a maximized window would not
        // keep the half size compared below.
        pos.setWindowState(HLConfigDataviewWindowPosition::Normal);
        pos.setX(10);
        pos.setY(10);
        pos.setWidth(50);
        pos.setHeight(50);
        w->setPosition(pos);
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::dataView());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Integer division drops the half pixel of an odd size, just as the geometry calculation
        // does: 50 % of 1081 is 540 either way.
        QCOMPARE(ui.window(0)->size(), QSize(area.width() / 2, area.height() / 2));
        QVERIFY(!ui.window(0)->isMaximized());
    }

    void gridSpans_data()
    {
        QTest::addColumn<QList<int>>("cells"); // row, col, row span, col span of "W", "S", then "Z"
        QTest::addColumn<QList<int>>("spanned"); // where "S" lands
        // "W" covers columns 0 to 3, so the grid has 4 columns. "S" starts in column 1 and its
        // span of 0 becomes 4 - 1 = 3.
        QTest::newRow("column span 0 reaches the last column")
            << QList<int>{0, 0, 1, 4, 1, 1, 1, 0} << QList<int>{1, 1, 1, 3};
        // The same along rows: "W" makes 3 rows, and from row 1 there are 3 - 1 = 2 left.
        QTest::newRow("row span 0 reaches the last row")
            << QList<int>{0, 0, 3, 1, 1, 1, 0, 1} << QList<int>{1, 1, 2, 1};
        // At the grid's edge a span of 0 counts as one cell for the extent.
        QTest::newRow("span 0 at the edge") << QList<int>{0, 0, 1, 1, 0, 1, 1, 0} << QList<int>{0, 1, 1, 1};
    }
    void gridSpans()
    {
        QFETCH(QList<int>, cells);
        QFETCH(QList<int>, spanned);
        View view;
        HLConfigDataviewLayout *layout = View::layout(view.addWindow("W", 1));
        view.add(layout, elementKind(), "W", cells[0], cells[1], cells[2], cells[3]);
        // Placed between the two real elements to show that an element without a widget disturbs
        // neither the cells nor the order of the others.
        view.add(layout, noneKind(), "none");
        view.add(layout, elementKind(), "S", cells[4], cells[5], cells[6], cells[7]);
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::dataView());
        auto *grid = qobject_cast<HLDataviewLayout *>(tabsOf(ui.window(0))->widget(0)->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 0);
        QCOMPARE(grid->contentsMargins(), QMargins());
        // getItemPosition reports the span the widget was really added with, so this sees the
        // resolved value and not the configured 0.
        QCOMPARE(cellOf(grid, "S"), spanned);
        // The kind that makes nothing leaves its cell empty.
        QCOMPARE(grid->count(), 2);
        QCOMPARE(loggedNames(ui.items()), QStringList({"write", "W", "S"}));
    }

    void pageBackground()
    {
        View view;
        HLConfigDataviewWindow *w = view.addWindow("W", 2);
        HLConfigOptionalBackground *bg = w->pages().at(0)->appearance()->background();
        bg->setBgColor(HLConfigBrush(HLConfigColor(QColor("#102030"))));
        bg->setEnabled(true);
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        QTabWidget *tabs = tabsOf(ui.window(0));
        const QString key = w->pages().at(0)->instanceKey();
        QVERIFY(key.startsWith("page"));
        QCOMPARE(tabs->widget(0)->objectName(), key);
        // The selector names the page's object, so the colour applies to the page widget alone and
        // is not handed on to the widgets inside it. This is why the object name must equal the
        // instance key.
        QCOMPARE(tabs->widget(0)->styleSheet(), QString("QWidget#%1 {background-color: #102030;}").arg(key));
        QCOMPARE(tabs->widget(1)->objectName(), w->pages().at(1)->instanceKey());
        // The second page's background was left as it was, and such a page must get no style sheet
        // at all.
        QVERIFY(tabs->widget(1)->styleSheet().isEmpty());
        QCOMPARE(tabs->tabText(0), QString("Page 1"));
    }

    void itemOrderAndRefreshPasses()
    {
        View view;
        HLConfigDataviewSharedObject *sharedConfig = view.addShared();
        HLConfigDataviewLayout *first = View::layout(view.addWindow("W1", 1));
        view.add(first, elementKind(), "A");
        HLConfigDataviewLayoutElement *group = view.add(first, groupKind(), "G", 1);
        view.add(group->elementConfig()->childLayout(), elementKind(), "C");
        view.add(View::layout(view.addWindow("W2", 1)), elementKind(), "B");
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        const QString shared = QStringLiteral("shared%1").arg(sharedConfig->instanceId().value());
        // Added after the build, yet it must be listed behind the configured shared object and
        // before the elements, not at the end.
        ui.addSharedObject(new Shared("added", HLDataviewSharedObjectRef(&sharedKind(), "dataview_cfg", 99)));
        // Write control first, then shared objects, then elements window by window. A group comes
        // before its own child, so C follows G and precedes B of the next window.
        const QStringList order{"write", shared, "added", "A", "G", "C", "B"};
        QCOMPARE(loggedNames(ui.items()), order);

        log().clear();
        ui.refreshUI(HLRelTime::fromMs(5040));
        // The write control is left out because it makes no entries in the log.
        QStringList logged = order.mid(1);
        // Three full passes: every item learns the time before any refreshes its data, and all
        // data is ready before any view is redrawn. An item may thus use another's data in its
        // view. The log counts 100000000 units per millisecond, so 5040 ms reads 504000000000.
        QCOMPARE(log(), calls(logged, {"refreshTime=504000000000"}) + calls(logged, {"refreshData"}) +
                            calls(logged, {"refreshView"}));

        // The timer's ticks take the same way.
        log().clear();
        // The fixed clock says 40 ms since the start; with the start time of 5000 ms the tick
        // gives 5040 ms, the same value as the direct call above.
        ui.refreshTimer()->setElapsedClock([] { return qint64(40); });
        ui.refreshTimer()->start(QDateTime(), HLRelTime::fromMs(5000));
        ui.refreshTimer()->onTimer();
        ui.refreshTimer()->stop(HLRelTime());
        QCOMPARE(itemsCalled("refreshTime=504000000000"), logged);

        log().clear();
        ui.storageWriteRestarted(HLRelTime());
        ui.retranslate();
        ui.clearSession();
        ui.notifyUiBuilt();
        // Each notification reaches the items in the same order as a refresh, and one notification
        // is finished for all items before the next begins.
        QCOMPARE(log(), calls(logged, {"storageWriteRestarted"}) + calls(logged, {"retranslate"}) +
                            calls(logged, {"clearSession"}) + calls(logged, {"uiBuilt"}));
    }

    void sharedObjectsAndTimeControl()
    {
        View view;
        HLConfigDataviewSharedObject *sharedConfig = view.addShared();
        HLConfigDataviewLayout *layout = View::layout(view.addWindow("W", 1));
        view.add(layout, elementKind(), "A");
        HLDataviewExecStdUI ui(nullptr, nullptr);
        // A lookup before the first build is allowed and finds nothing.
        QCOMPARE(ui.sharedObject(sharedConfig->ref()), nullptr);
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        auto *shared = dynamic_cast<Shared *>(ui.sharedObject(sharedConfig->ref()));
        QVERIFY(shared);
        QVERIFY(shared->ref() == sharedConfig->ref());
        // An empty reference and one with an unknown id both give null, so callers have to check
        // the result.
        QCOMPARE(ui.sharedObject(HLDataviewSharedObjectRef()), nullptr);
        QCOMPARE(ui.sharedObject(HLDataviewSharedObjectRef(&sharedKind(), "dataview_cfg", 12345)), nullptr);

        // No element offers a time control or format: callers get null and nothing is registered.
        struct TimeUser : HLDataviewTimeElement, HLTimeFormatDepElement
        {
            // Keeps each interval it is given, so the test can tell one notification from several.
            void setTimeInterval(const HLRelTimeInterval &i) override { intervals << i; }
            void setTimeFormat(HLTimeFormat *) override {}
            QList<HLRelTimeInterval> intervals;
        } user;
        QCOMPARE(ui.timeCtl(&user), nullptr);
        QCOMPARE(ui.timeFormatSource(&user), nullptr);

        // The first element that offers them gives them to all.
        view.add(layout, timePanelKind(), "T1", 1);
        view.add(layout, timePanelKind(), "T2", 2);
        // The configuration has changed, and the running ui only picks up the new panels by being
        // built again.
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        HLDataviewTimeCtl *ctl = ui.timeCtl(&user);
        auto *panel = dynamic_cast<Element *>(ctl);
        QVERIFY(panel);
        QCOMPARE(panel->name(), QString("T1"));
        QCOMPARE(ui.timeCtl(&user), ctl);
        // The user has asked for the control twice by now but is registered once; a double entry
        // would send it each interval twice.
        QCOMPARE(ctl->elements().size(), 1);
        QCOMPARE(ui.timeFormatSource(&user), &panel->format);
        ctl->setInterval(HLRelTime::fromMs(1000), HLRelTime::fromMs(3000), true);
        // Exactly one entry proves that asking for the control also subscribed the user to it.
        QCOMPARE(user.intervals, QList<HLRelTimeInterval>({{HLRelTime::fromMs(1000), HLRelTime::fromMs(3000)}}));

        ui.clearUi();
        QCOMPARE(ui.sharedObject(sharedConfig->ref()), nullptr);
        // The control belonged to an element that is gone now, so the ui must not hand out the old
        // pointer.
        QCOMPARE(ui.timeCtl(&user), nullptr);
    }

    void lifecycle_data()
    {
        QTest::addColumn<bool>("acquisition");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QStringList>("expected");
        const QStringList names{"A", "B"};
        // In acquisition the resolver is set twice: first along with init, item by item, then
        // again with the session. Start and stop each run over all items as a pass of their own.
        // For two items that makes 4 + 4 + 2 + 2 = 12 entries.
        const QStringList acq = calls(names, {"init", "setTimeResolver"}) +
                                calls(names, {"setTimeResolver", "setSession"}) + calls(names, {"acqStart"}) +
                                calls(names, {"acqStop"});
        // Without acquisition the resolver comes only with the session, and showing the session
        // takes the place of start and stop.
        const QStringList view = calls(names, {"init"}) + calls(names, {"setTimeResolver", "setSession"}) +
                                 calls(names, {"showSession=0"});
        QTest::newRow("acquisition") << true << false << acq;
        QTest::newRow("acquisition, scheme on its thread") << true << true << acq;
        QTest::newRow("data view") << false << false << view;
        QTest::newRow("data view, scheme on its thread") << false << true << view;
    }
    void lifecycle()
    {
        QFETCH(bool, acquisition);
        QFETCH(bool, queued);
        QFETCH(QStringList, expected);
        View view;
        HLConfigDataviewLayout *layout = View::layout(view.addWindow("W", 1));
        view.add(layout, elementKind(), "A");
        view.add(layout, elementKind(), "B", 1);
        HLDataviewExecStdUI ui(nullptr, nullptr);
        const HLExecMode &mode = acquisition ? HLExecModes::devAcq() : HLExecModes::dataView();
        ui.buildUi(view.dataview, mode);
        // Drops what the build itself logged, so that the comparison covers the scheme's calls
        // only.
        log().clear();

        UiScheme scheme(&ui, false);
        HLExecSessionInfo session;
        // Captures by reference, so session, scheme and view must outlive the run, also when it
        // happens on the other thread.
        const auto run = [&] {
            scheme.create(&view.cfg, mode);
            scheme.start(&session);
            scheme.stopRequest();
            scheme.stopWait();
        };
        if (queued) {
            QThread thread;
            thread.setObjectName("tst-scheme");
            scheme.moveToThread(&thread);
            thread.start();
            // The scheme lives on the other thread, so the lambda is queued and runs there. It
            // ends by moving the scheme back, because Qt lets an object be pushed away only from
            // the thread it currently belongs to.
            QMetaObject::invokeMethod(&scheme, [&] {
                run();
                scheme.moveToThread(qApp->thread());
            });
            // Waits with the event loop of the main thread running, so calls posted to the ui from
            // the scheme's thread can be delivered. The expected log is the same as in the direct
            // run.
            QTRY_COMPARE_WITH_TIMEOUT(log(), expected, 60000);
            // The log may be complete while the lambda is still finishing. The thread's loop can
            // end only after the lambda returns, so once wait is over the scheme is back on the
            // main thread.
            thread.quit();
            thread.wait();
        } else {
            run();
            QCOMPARE(log(), expected);
        }
        // The resolver of the running session: the execution time's in acquisition, the session's otherwise.
        auto *a = dynamic_cast<Element *>(ui.allElements().first());
        QCOMPARE(a->resolver, acquisition ? scheme.execTimeResolver() : &session.timeResolver());
        QCOMPARE(a->initUi, &ui);
        QCOMPARE(a->acquisitionMode, acquisition);
    }

    void refreshFollowsAcquisition()
    {
        View view;
        view.add(View::layout(view.addWindow("W", 1)), elementKind(), "A");
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        UiScheme scheme(&ui, false);
        scheme.create(&view.cfg, HLExecModes::devAcq());
        HLDataviewRefreshTimer *timer = ui.refreshTimer();
        ui.refreshTimer()->setElapsedClock([] { return qint64(0); });
        // The signals are emitted by hand in place of a real acquisition. A time update alone must
        // not start the timer; only the start signal does.
        emit scheme.acqTracker()->timeTracker()->timeUpdate(HLRelTime::fromMs(700), HLRelTime());
        QVERIFY(!timer->isStarted());
        emit scheme.acqTracker()->acqStarted(QDateTime::currentDateTime(), HLRelTime::fromMs(500));
        QVERIFY(timer->isStarted());
        emit scheme.acqTracker()->timeTracker()->timeUpdate(HLRelTime::fromMs(800), HLRelTime());
        // The update moves the newest time on from the 500 ms given at the start.
        QCOMPARE(timer->lastAcqTime(), HLRelTime::fromMs(800));
        emit scheme.acqTracker()->acqStopped(HLRelTime::fromMs(900));
        QVERIFY(!timer->isStarted());

        // A second init follows the new scheme only.
        UiScheme next(&ui, false);
        next.create(&view.cfg, HLExecModes::devAcq());
        // The first scheme still exists and can still send signals, so this shows that the ui has
        // let go of its tracker and not merely that the sender is gone.
        emit scheme.acqTracker()->acqStarted(QDateTime::currentDateTime(), HLRelTime());
        QVERIFY(!timer->isStarted());
        emit next.acqTracker()->acqStarted(QDateTime::currentDateTime(), HLRelTime());
        QVERIFY(timer->isStarted());
    }

    void refreshFollowsRunAfterLateFirstBlock()
    {
        // Stop pressed before the device's first (1 s) block; the block comes in the finish wait; nothing was
        // recorded, so the mode clears and reloads and runs again on the same controller.
        View view;
        view.add(View::layout(view.addWindow("W", 1)), elementKind(), "A");
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        HLDataviewRefreshTimer *timer = ui.refreshTimer();
        // The clock reads this variable on each call, so the test can move time forward after the
        // timer has started.
        qint64 elapsedMs = 0;
        timer->setElapsedClock([&elapsedMs] { return elapsedMs; });
        const auto block = [](qint64 ms) {
            return HLChannelDataConstPtr(
                new HLChannelAnalogData(HLRelTime(), HLRelTime::fromMs(1), QVector<double>(int(ms) + 1, 1.0)));
        };
        HLExecSessionInfo session;
        {
            UiScheme scheme(&ui, false);
            scheme.create(&view.cfg, HLExecModes::devAcq());
            scheme.start(&session);
            scheme.finishRequest();
            // The first data normally starts the timer, but a finish has been requested already.
            // Starting now would leave it running with no later stop to end it.
            scheme.acqTracker()->processData(HLMapIndex(), block(1000));
            QVERIFY(!timer->isStarted());
            scheme.stopRequest();
            scheme.stopWait();
        }
        // The first scheme is destroyed at the end of its block, while the ui and its timer live
        // on. Whatever the late block left behind in them would show up in the second run.
        ui.clearSession();
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        QVERIFY(!timer->isStarted());

        UiScheme next(&ui, false);
        next.create(&view.cfg, HLExecModes::devAcq());
        next.start(&session);
        next.acqTracker()->processData(HLMapIndex(), block(500));
        // The second run must start from its first block as usual; the earlier finish request may
        // not hold it back.
        QVERIFY(timer->isStarted());
        QSignalSpy refresh(timer, &HLDataviewRefreshTimer::refreshUI);
        elapsedMs = 40;
        timer->onTimer();
        QCOMPARE(refresh.size(), 1);
        // The block ends at 500 ms and the clock adds 40 ms.
        QCOMPARE(refresh.at(0).at(0).value<HLRelTime>(), HLRelTime::fromMs(540));
        next.finishRequest();
        // The finish request alone stops the refresh, without waiting for the scheme to stop.
        QVERIFY(!timer->isStarted());
    }

private:
    std::unique_ptr<Kinds> m_kinds;
};
AXW_TEST_CLASS(TestExecUi)

class TestRefreshTimer : public QObject
{
    Q_OBJECT
private slots:
    void ticks_data()
    {
        QTest::addColumn<QList<qint64>>("acquired"); // newest acquisition times, in order (ms)
        QTest::addColumn<qint64>("emitted");         // ms
        // The tick sends the later of two times: start plus elapsed, here 5000 + 40 = 5040, and
        // the newest acquired time, here 5020.
        QTest::newRow("wall clock ahead of the data") << QList<qint64>{5020} << qint64(5040);
        // Data at 5100 is past the 5040 of the clock, so the tick must not fall behind it.
        QTest::newRow("data ahead of the wall clock") << QList<qint64>{5100} << qint64(5100);
        // The newest time only grows: 5030 after 5100 is ignored.
        QTest::newRow("an older time changes nothing") << QList<qint64>{5100, 5030} << qint64(5100);
    }
    void ticks()
    {
        QFETCH(QList<qint64>, acquired);
        QFETCH(qint64, emitted);
        HLDataviewRefreshTimer timer;
        timer.setElapsedClock([] { return qint64(40); });
        QSignalSpy spy(&timer, &HLDataviewRefreshTimer::refreshUI);
        timer.start(QDateTime::currentDateTime(), HLRelTime::fromMs(5000));
        for (qint64 t : acquired)
            timer.acqTimeUpdate(HLRelTime::fromMs(t));
        timer.onTimer();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<HLRelTime>(), HLRelTime::fromMs(emitted));
    }

    void idleOutsideAcquisition()
    {
        HLDataviewRefreshTimer timer;
        timer.setElapsedClock([] { return qint64(40); });
        QSignalSpy spy(&timer, &HLDataviewRefreshTimer::refreshUI);
        // Neither an update nor a tick has an effect before the start. The 9000 must not be kept
        // either, as the check after the start finds 1000.
        timer.acqTimeUpdate(HLRelTime::fromMs(9000));
        timer.onTimer();
        QCOMPARE(spy.size(), 0);

        timer.start(QDateTime(), HLRelTime::fromMs(1000));
        QCOMPARE(timer.lastAcqTime(), HLRelTime::fromMs(1000));
        // A second start while running keeps the first.
        timer.start(QDateTime(), HLRelTime::fromMs(3000));
        timer.onTimer();
        // 1000 + 40 shows the first start still counts; the second would have given 3040. Taking
        // the entry out empties the spy, so the check for 0 below sees only what comes after the
        // stop.
        QCOMPARE(spy.takeFirst().at(0).value<HLRelTime>(), HLRelTime::fromMs(1040));

        timer.stop(HLRelTime());
        QVERIFY(!timer.isStarted());
        timer.onTimer();
        timer.acqTimeUpdate(HLRelTime::fromMs(9000));
        QCOMPARE(spy.size(), 0);
        // The last time stays readable after the stop, and the late update to 9000 does not change
        // it.
        QCOMPARE(timer.lastAcqTime(), HLRelTime::fromMs(1000));
    }

    // The only test here that leaves the timer its own clock and lets it fire by itself. It asks
    // for three ticks within a generous limit and no exact times, since these depend on the
    // machine's load.
    void realTimerTicks()
    {
        HLDataviewRefreshTimer timer;
        QSignalSpy spy(&timer, &HLDataviewRefreshTimer::refreshUI);
        timer.start(QDateTime::currentDateTime(), HLRelTime::fromMs(100));
        QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= 3, 10000);
        timer.stop(HLRelTime());
        // Times never go back.
        for (int i = 1; i < spy.size(); ++i)
            QVERIFY(spy.at(i).at(0).value<HLRelTime>() >= spy.at(i - 1).at(0).value<HLRelTime>());
        // The count is taken after the stop; waiting with the event loop running would let a timer
        // that was still active add to it.
        const int ticks = spy.size();
        QTest::qWait(100);
        QCOMPARE(spy.size(), ticks);
    }
};
AXW_TEST_CLASS(TestRefreshTimer)

#include "tst_execui.moc"
