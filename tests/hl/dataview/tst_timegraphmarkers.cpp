/*
 * Exercises the markers and measurements of a time graph trace group through dialogs, context
 * menus, mouse events, table models and stored JSON, then checks controllers, plots, tables and
 * saved state against each other. Tests that need plots build a run with two graphs, sharing one
 * trace group or having one each, and return early when building failed. Markers live in the
 * group's marker controller; measurements in its sibling refer to them by instance id, so markers
 * are added or loaded first. Opening a modal dialog blocks the caller, so the answer is armed
 * before the call and the outcome read after it.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/dataview/timegraph/hltimegraphcursor.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkerparamsdialog.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkerslistwidget.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeasctl.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeaslistwidget.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeasparamsdialog.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphtracegroupstate.h"
#include "hl/dataview/timegraph/hltimegraphuseritemsviewdialog.h"
#include "hl/edit/hlmousectl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmodal.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/dataview/timegraphfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <limits>

namespace {
using TimeGraphTest::secs;
using TimeGraphTest::TraceRun;

// Both graphs of the run in its group "Both", built. The plots follow no mouse (a trace lock is held) until track():
// the tests drive the group themselves.
struct MarkerRun : TraceRun
{
    // The graphs get their group, and the second one its channels, before build(), so the plots
    // are created from the finished configuration.
    explicit MarkerRun(bool secondHasTwoChannels = false)
    {
        // This lock is given back by track(), called by the test or at the latest by the
        // destructor.
        HLMouseCtl::instance()->traceLock();
        first->tracer()->setTraceGroup(group);
        second->tracer()->setTraceGroup(group);
        if (secondHasTwoChannels) {
            // Replaces the second graph's input with channels 0 and 1 of the source. The first
            // graph keeps its three channels, so the run has 3 + 2.
            QJsonArray channels;
            for (int i : {0, 1})
                channels.append(QJsonObject{{"ChKey", fx.f.src->ch(i)->configKey()}});
            AcqError err;
            second->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "ManualMultiple"},
                                                                   {"Channels", channels},
                                                                   {"DupChannelsEn", false}}}},
                                  err);
            TstChGraph::flush();
        }
        build();
    }
    // Runs before the base class is torn down, so the trace lock is given back while the plots
    // still exist, also when a test returns early.
    ~MarkerRun() { track(); }
    // Gives back the constructor's lock once, however often it is called. Without the check, a
    // test that calls it would have the destructor unlock a second time for a single traceLock().
    void track()
    {
        if (m_locked)
            HLMouseCtl::instance()->traceUnlock();
        m_locked = false;
    }
    // Tells whether this run still owes an unlock, not whether the mouse controller is locked: an
    // open dialog can hold a lock too, as doubleClickOnPlot() checks.
    bool m_locked = true;
    // Looked up through the group's state at each call. The same state owns the way to the
    // measurement controller, whose references bind to the markers found here.
    HLTimeGraphGroupMarkersCtl *markers() const { return traceGroup()->state()->markersCtl(); }
    HLTimeGraphGroupMeasCtl *meas() const { return traceGroup()->state()->measCtl(); }
    // Over plot i at t seconds, tracing on: the group shows its cursors.
    void enter(int i, double t, double ratio = 0.3)
    {
        // Setting an action that is already checked changes nothing, so enter() can be called
        // repeatedly without switching tracing off.
        traceGroup()->traceAction()->setChecked(true);
        traceGroup()->mouseEnter(plots.at(i), HLTimeGraphTracePos{secs(t), ratio});
    }
    void doubleClick(int i, double t, double ratio = 0.3)
    {
        // The pixel point is arbitrary. The group is handed time and ratio separately in the
        // HLTimeGraphTracePos below, and that is the time the dialog proposes.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        traceGroup()->mouseEvent(plots.at(i), &event, HLTimeGraphTracePos{secs(t), ratio});
    }
    // A marker named name at t seconds, added through its dialog.
    HLTimeGraphGroupMarker *addMarker(const QString &name, double t, bool persistent)
    {
        // Armed before addNewMarker(), which comes back only once the dialog has closed. The
        // values are captured by copy, so the answer does not depend on this function's arguments.
        whenModal([name, t, persistent](QDialog *d) {
            auto *dialog = qobject_cast<HLTimeGraphGroupMarkerParamsDialog *>(d);
            QVERIFY(dialog);
            dialog->state()->config()->setName(name);
            dialog->state()->setPosition({secs(t), 0.2});
            dialog->state()->setPersistent(persistent);
            dialog->accept();
        });
        // The count tells an added marker from a dropped one. If the list did not grow, last()
        // would be an older marker, so null is returned instead; addRegistrationFails() depends on
        // that.
        const int before = markers()->markers().size();
        markers()->addNewMarker(plots.at(0), HLTimeGraphTracePos{secs(t), 0.2});
        return markers()->markers().size() > before ? markers()->markers().last() : nullptr;
    }
    // A null marker leaves its reference as the dialog has it, which is how differences() gets a
    // measurement with only marker 1 bound. The persistent flag is kept even when the markers do
    // not allow it yet, so asking for it here does not mean that isPersistent() holds afterwards.
    HLTimeGraphGroupMeas *addMeas(HLTimeGraphGroupMarker *m1, HLTimeGraphGroupMarker *m2, bool persistent)
    {
        whenModal([m1, m2, persistent](QDialog *d) {
            auto *dialog = qobject_cast<HLTimeGraphGroupMeasParamsDialog *>(d);
            QVERIFY(dialog);
            if (m1)
                dialog->state()->markerRef(0)->setMarker(m1);
            if (m2)
                dialog->state()->markerRef(1)->setMarker(m2);
            dialog->state()->setPersistent(persistent);
            dialog->accept();
        });
        const int before = meas()->measurements().size();
        meas()->addNewMeas(plots.at(0), plots.at(0)->timeAxis()->timeFormat());
        return meas()->measurements().size() > before ? meas()->measurements().last() : nullptr;
    }
    // v = t on the first channel of every plot, from 0 to 6 s at the channel's 1 kHz.
    void feedRamp()
    {
        for (HLTimeGraphPlot *plot : qAsConst(plots)) {
            // 6001 samples include both ends: index 0 is 0 s and index 6000 is 6 s. As each value
            // equals its time, a difference of values equals the difference of times: from 4.5 s
            // to 2 s both are -2.5.
            QVector<double> v(6001);
            for (int i = 0; i < v.size(); ++i)
                v[i] = 0.001 * i;
            plot->processData(HLMapIndex(0), HLChannelDataConstPtr(new HLChannelAnalogData(secs(0), secs(0.001), v, 0)));
            // The comma expression refreshes the plot at every poll before counting, so the wait
            // itself moves the data into the graph. Only the first channel is fed; the others stay
            // without values, which differences() uses.
            QTRY_VERIFY_WITH_TIMEOUT((plot->refreshData(), plot->channels().at(0)->graph()->dataCount() > 0), 60000);
        }
    }
    QJsonObject savedState() const
    {
        // Saves the state of the whole view, not of the group alone, so a reader has to pick the
        // group's object out of it, as runtimeState() does.
        QJsonObject json;
        ui.uiState()->save(json);
        return json;
    }
};

// Builds a stored marker without going through a dialog, so a test chooses id and name freely. The
// id is written as text, which keeps all 64 bits where a JSON number read as a double would not.
// The position holds a ratio but no time, and load() accepts that.
QJsonObject markerEntry(qint64 id, const QString &name, bool persistent = true)
{
    return QJsonObject{{"InstanceRef", QJsonObject{{"ObjType", "PlotMarker"}, {"InstanceID", QString::number(id)},
                                                   {"Scope", "dataview_state"}}},
                       {"State", QJsonObject{{"TypeKey", "PlotMarker"}, {"IsPersistent", persistent},
                                             {"Position", QJsonObject{{"yratio", 0.5}}},
                                             {"Config", QJsonObject{{"Name", name}, {"Description", ""}}}}}};
}

// Same shape as the "MarkerCtl" part of a saved group state, so load() can be fed without saving a
// run first.
QJsonObject markersJson(const QJsonArray &entries)
{
    return QJsonObject{{"TypeKey", "PlotMarkersCtl"}, {"Markers", entries}};
}

// Keeps the controller's order, so comparing the result checks order and duplicates as well as
// content.
QStringList names(const HLTimeGraphGroupMarkersCtl *ctl)
{
    QStringList list;
    for (const HLTimeGraphGroupMarker *m : ctl->markers())
        list << m->name();
    return list;
}

// Clicks the real button instead of calling accept() or reject(), so the dialog's own button
// handling is tested too. The dialog must have a child named "buttonBox" that holds the button,
// because neither lookup is checked for null.
void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

// The run's graphs in groups of their own ("Top" and "Bottom" when configured, else each graph's private one),
// built, tracing on; the mouse over the upper graph at 3 s, then over the lower one at 4 s (global): each group has
// its current plot, only the lower one has the mouse inside.
void mouseOverUpperThenLower(TraceRun &run, bool configured, QPoint &global)
{
    // Only the two graphs: none shares a cell with another.
    const QList<HLConfigDataviewLayoutElement *> elements = run.fx.f.layout->elements();
    // Iterates over a copy of the list, since remove() changes the layout's own list during the
    // loop.
    for (HLConfigDataviewLayoutElement *element : elements)
        if (element != run.first->layoutElement() && element != run.second->layoutElement())
            QVERIFY(run.fx.f.layout->elementList().remove(element));
    if (configured) {
        AcqError err;
        // The group configuration is created by the plugin registered for its type id, as a base
        // class pointer.
        const auto *kind =
            HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().find(HLDataviewPlugins::timeGraphTraceGroupId());
        // insert() takes over the new object through the unique_ptr and hands back a plain
        // pointer. The cast gives null if the insertion returned nothing or another type, which
        // the next check reports.
        auto *other = qobject_cast<HLTimeGraphTraceGroupConfig *>(run.fx.f.dataview->sharedObjectList().insert(
            std::unique_ptr<HLConfigDataviewSharedObject>(kind->createConfig(run.fx.f.dataview)), err));
        QVERIFY(other);
        other->setCustomName("Bottom");
        run.group->setCustomName("Top");
        run.first->tracer()->setTraceGroup(run.group);
        run.second->tracer()->setTraceGroup(other);
    }
    run.build();
    // A failed check inside build() returns from build() only, so the failure has to be asked for
    // here; the callers of this helper do the same after it.
    if (QTest::currentTestFailed())
        return;
    // Taken from the live plots and not from the configuration, so this works for private groups
    // too. The check below that the two differ is the precondition of both tests using this
    // helper.
    HLTimeGraphTraceGroup *upper = run.plots.at(0)->cursorTracer()->group();
    HLTimeGraphTraceGroup *lower = run.plots.at(1)->cursorTracer()->group();
    QVERIFY(upper && lower && upper != lower);
    upper->traceAction()->setChecked(true);
    TraceRun::moveMouse(run.at(0, 3, 0.5));
    // The upper group must have noticed the mouse before it moves on. Otherwise it could miss the
    // visit and would have no current plot to compete with the lower group.
    QTRY_COMPARE_WITH_TIMEOUT(upper->currentPlot(), run.plots.at(0), 60000);
    // Handed out so that the caller can open the context menu exactly where the mouse rests.
    global = run.at(1, 4, 0.5);
    TraceRun::moveMouse(global);
    QTRY_COMPARE_WITH_TIMEOUT(lower->currentPlot(), run.plots.at(1), 60000);
    // Leaving the upper graph does not clear its group's current plot. Two groups with a current
    // plot are the situation the callers need: a shared action then cannot choose its group by
    // that alone.
    QCOMPARE(upper->currentPlot(), run.plots.at(0));
}

// While it lives, every modal dialog shown is handed to answer, which closes it.
class EveryModal
{
public:
    // The timer also fires inside the nested event loop of a modal dialog, so answer runs while
    // the opening call is still blocked. An answer that leaves the dialog open is called again for
    // it 20 ms later.
    explicit EveryModal(std::function<void(QDialog *)> answer)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [answer] {
            // The cast gives null both when no modal widget is active and when it is not a dialog.
            // A dialog that is not visible is left alone until a later tick.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible())
                answer(dialog);
        });
        m_timer.start();
    }

private:
    // The connection ends with this timer. Answers may capture locals by reference, so an
    // EveryModal has to be declared after them and is then destroyed before them.
    QTimer m_timer;
};

// Opens plot's context menu at global and chooses the item named text; false when the menu had none.
bool chooseInMenu(HLTimeGraphPlot *plot, const QPoint &global, const QString &text)
{
    bool chosen = false;
    // sendEvent() below blocks in the menu's own event loop, where this timer still fires. Once it
    // has returned, chosen is final and the references captured here are no longer used.
    QTimer picker;
    picker.setInterval(20);
    QObject::connect(&picker, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the menu is touched: choosing an item can open a modal dialog inside
        // keyClick(), and its event loop would let the timer fire again in the middle of this
        // handler.
        picker.stop();
        for (QAction *action : menu->actions())
            if (action->text() == text) {
                chosen = true;
                // Making the item active and pressing Return chooses it through the menu, as a
                // user would, instead of triggering the action directly.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        // Without the item the menu has to be closed here, or its event loop would go on and
        // sendEvent() would not return.
        menu->close();
    });
    picker.start();
    // Local and global position describe the same point, which must lie on plot.
    QContextMenuEvent event(QContextMenuEvent::Mouse, plot->mapFromGlobal(global), global);
    QApplication::sendEvent(plot, &event);
    return chosen;
}
} // namespace

// Markers of a trace group: added by a double click or the shared action, drawn on every graph, named by default,
// kept in and restored from the run-time state.
class TestTimeGraphMarkers : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test of the class. The other two classes repeat it
    // because each is a test object of its own.
    void initTestCase() { tstRegisterChTypes(); }

    // A double click on graph 2 asks at the mouse time; OK adds the marker to both graphs, Cancel nothing; with the
    // cursors hidden a double click asks nothing.
    void doubleClickAdds()
    {
        MarkerRun run;
        // The run is built in a constructor, which cannot return a result, so a check that failed
        // there is found by asking QtTest. Going on would use plots that may not exist.
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphGroupMarkersCtl *ctl = run.markers();
        // value(0) gives null for an empty list where at(0) would assert, so a missing action is
        // reported by the next check.
        QAction *add = ctl->actions().value(0);
        QVERIFY(add);
        QCOMPARE(add->text(), QString("Add new graph marker..."));
        QCOMPARE(add->shortcut(), QKeySequence("Ctrl+Shift+M"));
        QCOMPARE(add->shortcutContext(), Qt::ApplicationShortcut);
        QVERIFY(run.plots.at(1)->actions().contains(add));
        QVERIFY(run.plots.at(1)->actions().contains(run.traceGroup()->userItemsAction()));
        QCOMPARE(run.traceGroup()->userItemsAction()->text(), QString("View plot user items..."));

        // A double click asks only while the group shows its cursors, so the mouse has to be in
        // the group first.
        run.enter(1, 2.5);
        QVERIFY(run.traceGroup()->cursorsShown());
        // The dialog proposes the time of the click and the default name. Cancelling it must leave
        // no marker behind.
        whenModal([](QDialog *d) {
            QCOMPARE(d->windowTitle(), QString("Plot marker parameters"));
            auto *dialog = qobject_cast<HLTimeGraphGroupMarkerParamsDialog *>(d);
            QVERIFY(dialog);
            QCOMPARE(dialog->state()->position().time, secs(2.5));
            QCOMPARE(dialog->findChild<HLLineEdit *>("name")->text(), QString("Marker"));
            press(d, QDialogButtonBox::Cancel);
        });
        run.doubleClick(1, 2.5);
        QVERIFY(ctl->markers().isEmpty());

        // Created after the cancelled attempt and before the accepted one, so the single signal
        // counted below belongs to the marker that was added.
        QSignalSpy appended(ctl, &HLTimeGraphGroupMarkersCtl::markerAppend);
        whenModal([](QDialog *d) { press(d, QDialogButtonBox::Ok); });
        run.doubleClick(1, 2.5);
        QCOMPARE(names(ctl), QStringList({"Marker"}));
        QCOMPARE(appended.size(), 1);
        HLTimeGraphGroupMarker *marker = ctl->markers().first();
        // One group marker holds one plot marker for each graph of the group, although only graph
        // 2 was clicked.
        QCOMPARE(marker->plotMarkers().size(), 2);
        for (HLTimeGraphPlot *plot : qAsConst(run.plots)) {
            HLTimeGraphPlotMarker *pm = marker->plotMarker(plot);
            QVERIFY(pm && pm->cursor());
            // One value for each channel of the graph, whether or not the channel has data.
            QCOMPARE(pm->valuesRect()->valueCount(), 3);
            QCOMPARE(pm->valuesRect()->title()->text(), QString("Marker"));
            // Line keys are seconds on the time axis, so the line of a marker at 2.5 s has key
            // 2.5, compared with a tolerance because it is a double.
            QVERIFY(std::abs(pm->cursor()->line()->point1->key() - 2.5) < 1e-9);
            QCOMPARE(pm->cursor()->line()->layer(), plot->cursorLayer());
        }
        // The id is given when the marker is added; stored state and measurements refer to the
        // marker by it.
        QVERIFY(marker->ref().id().isValid());

        whenModal([](QDialog *d) { press(d, QDialogButtonBox::Ok); });
        // The mouse is still over plot 1. The cursors belong to the whole group, so a double click
        // on plot 0 asks as well, and the default name moves on because "Marker" is taken.
        run.doubleClick(0, 4);
        QCOMPARE(names(ctl), QStringList({"Marker", "Marker 2"}));

        // Cursors hidden: no dialog comes.
        run.traceGroup()->mouseLeave(run.plots.at(1));
        run.traceGroup()->mouseLeave(run.plots.at(0));
        QVERIFY(!run.traceGroup()->cursorsShown());
        bool asked = false;
        // Armed although no dialog is expected: if one came, rejecting it would let the test go on
        // and fail instead of blocking.
        whenModal([&asked](QDialog *d) {
            asked = true;
            d->reject();
        });
        run.doubleClick(1, 3);
        // Leaves time for a dialog that would open late, so asked is not read too early.
        QTest::qWait(50);
        QVERIFY(!asked);
        QCOMPARE(ctl->markers().size(), 2);
    }

    // Through the plot's own events: the mouse over graph 2 shows the cursors, a double click there asks at the mouse
    // time while the plots stop following the mouse.
    void doubleClickOnPlot()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphPlot *plot = run.plots.at(1);
        // The trace lock has to go first, because here the plot must notice the mouse through its
        // own tracking and not through calls made by the test.
        run.track();
        run.traceGroup()->traceAction()->setChecked(true);
        // run.at() gives a screen position, while QTest wants one relative to the widget. The same
        // point serves the move and the double click, so the mouse stays put in between.
        const QPoint point = plot->mapFromGlobal(run.at(1, 3, 0.5));
        QTest::mouseMove(plot, point);
        QTRY_VERIFY_WITH_TIMEOUT(run.traceGroup()->cursorsShown() && run.traceGroup()->currentPlot() == plot, 60000);
        HLTimeGraphTracePos mouse;
        bool locked = false;
        HLRelTime asked;
        // Lock, mouse position and proposed time are sampled while the dialog is open, because the
        // lock is gone after it closes. They are compared only later, outside the dialog's event
        // loop.
        whenModal([&](QDialog *d) {
            locked = HLMouseCtl::instance()->isTraceLocked();
            mouse = plot->mouseCtl()->position();
            asked = qobject_cast<HLTimeGraphGroupMarkerParamsDialog *>(d)->state()->position().time;
            press(d, QDialogButtonBox::Ok);
        });
        QTest::mouseDClick(plot, Qt::LeftButton, Qt::NoModifier, point);
        // Polled, since the marker need not be there yet when mouseDClick() returns.
        QTRY_COMPARE_WITH_TIMEOUT(run.markers()->markers().size(), 1, 60000);
        QVERIFY(locked);
        QVERIFY(!HLMouseCtl::instance()->isTraceLocked());
        // Compared with the plot's own mouse position and not with 3 s: the mouse rests on a whole
        // pixel, whose time may only come near that.
        QCOMPARE(asked, mouse.time);
        // Away from the graphs again, for the tests that follow.
        TraceRun::moveMouse(run.host.mapToGlobal(QPoint(2, 2)));
    }

    // The shared action asks only a group that has a current plot.
    void addActionNeedsCurrentPlot()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        bool asked = false;
        whenModal([&asked](QDialog *d) {
            asked = true;
            d->reject();
        });
        // No plot was entered in this run, so the group has no current plot and the trigger has to
        // pass without a dialog.
        run.markers()->actions().first()->trigger();
        QTest::qWait(50);
        QVERIFY(!asked);
        QVERIFY(run.markers()->markers().isEmpty());
    }

    // Two graphs in groups of their own, the mouse over the upper graph, then over the lower one: the shared action,
    // chosen in the lower graph's menu or triggered as its shortcut does, asks once, for the lower group at the lower
    // graph's mouse time, though the upper group keeps its current plot.
    void addActionOfMousePlot_data()
    {
        // Both ways of triggering are crossed with both kinds of group, since private and
        // configured groups must pick the same plot.
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("configured");
        QTest::newRow("menu") << true << false;
        QTest::newRow("shortcut") << false << false;
        QTest::newRow("menu, configured groups") << true << true;
        QTest::newRow("shortcut, configured groups") << false << true;
    }
    void addActionOfMousePlot()
    {
        QFETCH(bool, fromMenu);
        QFETCH(bool, configured);
        TraceRun run;
        QPoint global;
        // Leaves the lower graph under the mouse at global, with a current plot in both groups.
        mouseOverUpperThenLower(run, configured, global);
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphGroupMarkersCtl *upper = run.plots.at(0)->cursorTracer()->group()->state()->markersCtl();
        HLTimeGraphGroupMarkersCtl *lower = run.plots.at(1)->cursorTracer()->group()->state()->markersCtl();
        QAction *add = lower->actions().value(0);
        QVERIFY(add);
        // Both controllers hand out the same QAction object, so the action alone does not say
        // which group is meant; the plot under the mouse must decide.
        QCOMPARE(upper->actions().value(0), add);
        // The upper graph hears of the mouse leaving at its next poll.
        QTRY_VERIFY_WITH_TIMEOUT(!run.plots.at(0)->mouseCtl()->isInside(), 60000);
        QVERIFY(run.plots.at(1)->mouseCtl()->isInside());

        // Every dialog that opens is noted and accepted.
        QList<HLRelTime> asked;
        // Answers each dialog that comes, not just the first, so a second one opened for the upper
        // group would be recorded too.
        const EveryModal answer([&asked](QDialog *d) {
            auto *dialog = qobject_cast<HLTimeGraphGroupMarkerParamsDialog *>(d);
            if (dialog)
                asked << dialog->state()->position().time;
            dialog ? press(d, QDialogButtonBox::Ok) : d->reject();
        });
        // QVERIFY expands to a do-while statement, so the else below still belongs to this
        // condition although there are no braces.
        if (fromMenu)
            QVERIFY(chooseInMenu(run.plots.at(1), global, "Add new graph marker..."));
        else
            add->trigger();
        // Gives an unwanted second dialog the time to open and be noted before the list is
        // compared.
        QTest::qWait(100);
        // Comparing with a list of one entry checks two things at once: a single dialog came, and
        // it proposed the lower graph's mouse time.
        QCOMPARE(asked, QList<HLRelTime>({run.plots.at(1)->mouseCtl()->position().time}));
        QVERIFY(upper->markers().isEmpty());
        QCOMPARE(names(lower), QStringList({"Marker"}));
    }

    void defaultName_data()
    {
        // The rows agree with this rule: no markers gives the plain name; otherwise the number
        // starts at the count of markers plus one and rises until the name is free.
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList() << "Marker";
        QTest::newRow("one") << QStringList({"Marker"}) << "Marker 2";
        // Two markers, so the search starts at 3; "Marker 3" is taken, which gives 4. The free
        // "Marker 2" is not filled in.
        QTest::newRow("index taken") << QStringList({"Marker", "Marker 3"}) << "Marker 4";
        // Again the search starts at 3. "marker 3" differs in case, so it does not block "Marker
        // 3".
        QTest::newRow("case counts") << QStringList({"x", "marker 3"}) << "Marker 3";
        // One marker, so the search starts at 2, which is taken, and ends at 3. The plain "Marker"
        // is free but is used only for an empty list.
        QTest::newRow("plain name free") << QStringList({"Marker 2"}) << "Marker 3";
    }
    void defaultName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, next);
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        QJsonArray entries;
        // Ids start at 1 and differ, because a repeated id would end the load, as
        // loadDuplicateId() shows.
        for (int i = 0; i < existing.size(); ++i)
            entries.append(markerEntry(i + 1, existing.at(i)));
        AcqError err;
        run.markers()->load(markersJson(entries), err);
        QVERIFY(err.isSuccess());
        // Makes sure that every name arrived unchanged; otherwise the default name below would be
        // computed from another list.
        QCOMPARE(names(run.markers()), existing);
        QCOMPARE(run.markers()->defaultName(), next);
    }

    // A stored id already taken drops that entry and every later one; earlier ones stay, the error reaches the caller.
    void loadDuplicateId()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        AcqError err;
        // "a" takes id 4, "b" fails on the same id, and "c" is not reached although id 7 is free.
        run.markers()->load(markersJson({markerEntry(4, "a"), markerEntry(4, "b"), markerEntry(7, "c")}), err);
        QVERIFY(!err.isSuccess());
        QCOMPARE(names(run.markers()), QStringList({"a"}));
        QCOMPARE(run.markers()->markers().first()->ref().id().value(), 4);
        // Loading adds to what is there; the id released by a removed marker is free again.
        run.markers()->removeMarker(run.markers()->markers().first());
        // A fresh error object, because the first one still holds the failure and could not show
        // that this load succeeded.
        AcqError again;
        run.markers()->load(markersJson({markerEntry(4, "d")}), again);
        QVERIFY(again.isSuccess());
        QCOMPARE(names(run.markers()), QStringList({"d"}));
    }

    // A new marker whose id cannot be registered is dropped with "Cannot add new plot marker".
    void addRegistrationFails()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        AcqError err;
        // With the largest 64-bit id taken for the same type and scope, no higher one is left for
        // the next marker, so adding it has to fail at registration.
        run.ui.uiState()->tracker()->registerId(
            HLObjectInstanceRef("PlotMarker", "dataview_state", true,
                                HLObjectInstanceId(std::numeric_limits<qint64>::max())),
            err);
        QVERIFY(err.isSuccess());
        // Errors meant for a message box are announced by this signal, so the test can count them.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!run.addMarker("A", 1, true));
        QCOMPARE(shown.size(), 1);
        // The signal's first argument is a shared pointer to the description, unpacked from the
        // spy's QVariant. The check below only asks that it is not null.
        const auto description = shown.first().first().value<QSharedPointer<const HLErrorDescription>>();
        QVERIFY(description);
        QVERIFY(run.markers()->markers().isEmpty());
        // The dropped marker must be gone from the sub-states as well as from the list, or it
        // would still count as part of the controller's state.
        QVERIFY(run.markers()->subStates().isEmpty());
    }

    // Position and flag setters announce real changes only; an applied copy announces both changes in any case.
    void stateChanges()
    {
        // The state is made without a controller or plots, so the counts below come from its own
        // setters alone.
        HLTimeGraphGroupMarkerState state(nullptr, {secs(1), 0.5}, "M");
        QSignalSpy pos(&state, &HLTimeGraphGroupMarkerState::positionChanged);
        QSignalSpy config(&state, &HLTimeGraphGroupMarkerState::configChanged);
        QSignalSpy modified(&state, &HLStoredObject::modified);
        QSignalSpy flag(&state, &HLDataviewItemState::persistentFlagChanged);
        // A ratio that moves by 1e-14 counts as unchanged: neither the position nor the stored
        // object is announced. The step to 0.6 below is a real change.
        state.setPosition({secs(1), 0.5 + 1e-14});
        QCOMPARE(pos.size(), 0);
        QCOMPARE(modified.size(), 0);
        state.setPosition({secs(1), 0.6});
        QCOMPARE(pos.size(), 1);
        // Set twice to the same value; only the first call changes it, so one signal is expected.
        state.setPersistent(true);
        state.setPersistent(true);
        QCOMPARE(flag.size(), 1);
        // Only these two spies are cleared. The configuration has not been announced so far, so
        // its later count of 1 comes from assign(). The flag's count of 1 is the one from above:
        // assigning an equal flag announces nothing.
        modified.clear();
        pos.clear();
        // The copy equals the original, so assign() changes no value. It still announces position
        // and configuration once each, with a single modified() for both.
        HLTimeGraphGroupMarkerState copy(state, nullptr);
        state.assign(copy);
        QCOMPARE(pos.size(), 1);
        QCOMPARE(config.size(), 1);
        QCOMPARE(modified.size(), 1);
        QCOMPARE(flag.size(), 1);
    }

    // "TraceGroupState" as Python's json reads it: persistent markers and measurements only; loaded into the next run
    // of the view it gives the same document, the measurement bound to its markers again.
    void runtimeState()
    {
        // Document and session are declared outside the inner block, because they have to outlive
        // the first run and feed the second.
        QJsonObject saved;
        HLExecSessionInfo session;
        {
            // This run is destroyed at the end of the block, so what the next run shows can only
            // come from the session.
            MarkerRun run;
            if (QTest::currentTestFailed())
                return;
            HLTimeGraphGroupMarker *m1 = run.addMarker("Start", 1, true);
            HLTimeGraphGroupMarker *m2 = run.addMarker("Stop", 3, true);
            HLTimeGraphGroupMarker *m3 = run.addMarker("Scratch", 4, false);
            QVERIFY(m1 && m2 && m3);
            QVERIFY(run.addMeas(m1, m2, true));
            QVERIFY(run.addMeas(m1, m3, true)); // marker 2 not persistent: not saved
            QVERIFY(run.meas()->measurements().first()->state()->isPersistent());
            // isPersistent() is the effective answer. The flag was requested for this measurement
            // too, but "Scratch" is not persistent.
            QVERIFY(!run.meas()->measurements().last()->state()->isPersistent());
            // The state is taken twice: as JSON to examine and compare, and into the session to
            // restore from.
            saved = run.savedState();
            run.ui.uiState()->storeToSession(&session);
        }
        QString error;
        // Python parses the document and writes it again, so the format is judged by an
        // independent JSON reader. Empty output means that this failed, with the reason in error.
        const QByteArray py = AxwTest::pythonJson(QJsonDocument(saved).toJson(QJsonDocument::Compact), &error);
        QVERIFY2(!py.isEmpty(), qPrintable(error));
        const QJsonObject doc = QJsonDocument::fromJson(py).object();
        // The view's own graph outside the group has a private group of its own.
        QJsonObject group;
        // Selected by object type, since the view saves more than one group. Without a match,
        // group stays empty and the first check after the loop fails.
        for (const QJsonValue &obj : doc.value("Objects").toArray())
            if (obj.toObject().value("InstanceRef").toObject().value("ObjType").toString() ==
                "TraceGroupState_cfg_timegraph_tracegroup")
                group = obj.toObject().value("State").toObject();
        QCOMPARE(group.value("TypeKey").toString(), QString("TraceGroupState"));
        const QJsonObject markerCtl = group.value("MarkerCtl").toObject();
        QCOMPARE(markerCtl.value("TypeKey").toString(), QString("PlotMarkersCtl"));
        const QJsonArray markers = markerCtl.value("Markers").toArray();
        // Three markers were added, but "Scratch" was not persistent.
        QCOMPARE(markers.size(), 2);
        const QJsonObject first = markers.at(0).toObject();
        const QJsonObject ref = first.value("InstanceRef").toObject();
        QCOMPARE(ref.value("ObjType").toString(), QString("PlotMarker"));
        QCOMPARE(ref.value("Scope").toString(), QString("dataview_state"));
        // The id is stored as text and has to be converted before it can be compared.
        QVERIFY(ref.value("InstanceID").toString().toLongLong() > 0);
        const QJsonObject state = first.value("State").toObject();
        QCOMPARE(state.value("TypeKey").toString(), QString("PlotMarker"));
        QCOMPARE(state.value("IsPersistent").toBool(), true);
        // 0.2 is the vertical ratio that addMarker() gives each marker.
        QVERIFY(std::abs(state.value("Position").toObject().value("yratio").toDouble() - 0.2) < 1e-12);
        QVERIFY(state.value("Position").toObject().value("Time").isObject());
        QCOMPARE(state.value("Config").toObject().value("Name").toString(), QString("Start"));
        QVERIFY(state.value("Config").toObject().contains("Description"));
        const QJsonObject measCtl = group.value("MeasCtl").toObject();
        QCOMPARE(measCtl.value("TypeKey").toString(), QString("PlotMeasCtl"));
        const QJsonArray meas = measCtl.value("Measurements").toArray();
        QCOMPARE(meas.size(), 1);
        const QJsonObject measState = meas.at(0).toObject().value("State").toObject();
        QCOMPARE(meas.at(0).toObject().value("InstanceRef").toObject().value("ObjType").toString(), QString("PlotMeas"));
        QCOMPARE(measState.value("TypeKey").toString(), QString("PlotMeas"));
        QCOMPARE(measState.value("Markers").toArray().size(), 2);
        // The measurement stores its markers as references: its second one carries the id of the
        // second stored marker, "Stop".
        QCOMPARE(measState.value("Markers").toArray().at(1).toObject().value("InstanceID"),
                 markers.at(1).toObject().value("InstanceRef").toObject().value("InstanceID"));
        // addMeas() sets no position, so this is the default, halfway between the markers.
        QCOMPARE(measState.value("Position").toObject().value("xratio").toDouble(), 0.5);

        MarkerRun next;
        if (QTest::currentTestFailed())
            return;
        // The new run has no markers of its own, so the names and pointers checked next come from
        // the restored state.
        next.ui.uiState()->restoreFromSession(nullptr, &session);
        QCOMPARE(names(next.markers()), QStringList({"Start", "Stop"}));
        QCOMPARE(next.meas()->measurements().size(), 1);
        HLTimeGraphGroupMeasState *ms = next.meas()->measurements().first()->state();
        // Comparing pointers shows that the references are bound to the new run's marker objects
        // and do not merely carry matching ids.
        QCOMPARE(ms->markerRef(0)->marker(), next.markers()->markers().at(0));
        QCOMPARE(ms->markerRef(1)->marker(), next.markers()->markers().at(1));
        QVERIFY(ms->isPersistent());
        // Restoring also draws: the second graph has a plot marker at the stored time of "Stop".
        QCOMPARE(next.markers()->markers().at(1)->plotMarker(next.plots.at(1))->cursor()->position().time, secs(3));
        // Compared with Python's version, so this covers two round trips at once: through Python
        // and through the session. As the ids are part of the document, they must survive too.
        QCOMPARE(next.savedState(), doc);
    }
};

AXW_TEST_CLASS(TestTimeGraphMarkers)

// Measurements between two markers: drawn when both are bound, with signed differences; saved only when both
// markers are persistent; a removed marker leaves a named but unbound reference.
class TestTimeGraphMeasurements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void differences()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        run.feedRamp();
        // Marker 1 is deliberately the later one, so that the differences come out negative.
        // Marker 2 starts without persistence, which is used further down.
        HLTimeGraphGroupMarker *m1 = run.addMarker("A", 4.5, true);
        HLTimeGraphGroupMarker *m2 = run.addMarker("B", 2, false);
        QVERIFY(m1 && m2);
        HLTimeGraphGroupMeas *meas = run.addMeas(m1, nullptr, true);
        QVERIFY(meas);
        QCOMPARE(meas->name(), QString("Measurement"));
        // The plot measurements exist for both graphs even while a marker is unset; they are only
        // hidden, with an invalid time.
        QCOMPARE(meas->plotMeas().size(), 2);
        HLTimeGraphPlotMeas *pm = meas->plotMeas().first();
        QVERIFY(!pm->isShown() && !pm->line()->visible());
        QCOMPARE(pm->valuesRect()->shownTime(), HLRelTime::invalid());
        QCOMPARE(meas->state()->markerRef(1)->displayText(), QString("<Not specified!>"));

        // Watches from here to the check of its count, over both binding marker 2 and making it
        // persistent.
        QSignalSpy flag(meas->state(), &HLDataviewItemState::persistentFlagChanged);
        // Binding the second marker is enough to show the measurement on the plots.
        meas->state()->markerRef(1)->setMarker(m2);
        QVERIFY(pm->isShown() && pm->line()->visible() && pm->valuesRect()->isVisible());
        // Marker 2 before marker 1: negative.
        QCOMPARE(pm->valuesRect()->shownTime(), secs(2) - secs(4.5));
        QVERIFY(pm->valuesRect()->hasValue(0));
        // The ramp gives 2 - 4.5 = -2.5. The tolerance of 0.02 is 20 samples of the 1 kHz ramp.
        QVERIFY(std::abs(pm->valuesRect()->valueAt(0) - (2 - 4.5)) < 0.02);
        // feedRamp() fills only the first channel, so the second has no value. In texts() the time
        // comes first and channel 0 is at index 1, so index 2 is this second channel.
        QVERIFY(!pm->valuesRect()->hasValue(1));
        QCOMPARE(pm->valuesRect()->texts().at(2), QString("---"));
        // The line starts at marker 1's tracer on the first channel and is attached to it, so it
        // follows when that tracer moves.
        QCOMPARE(pm->line()->start->parentAnchor(), pm->tracer(0)->tracer()->position);
        QCOMPARE(pm->line()->layer(), run.plots.at(0)->cursorLayer());

        // The box point sits at xratio of the way from marker 1, also after a resize.
        auto pointAtRatio = [pm, meas] {
            // dx is the pixel distance from marker 1 to marker 2, negative here because marker 2
            // lies to the left. With dx = -200 and a ratio of 0.5 the box point is expected 100
            // pixels left of marker 1.
            const double dx = pm->line()->end->pixelPosition().x() - pm->line()->start->pixelPosition().x();
            return std::abs(pm->valuesRect()->tracerPosition()->coords().x() - dx * meas->state()->xRatio()) < 1e-6 &&
                   dx < 0;
        };
        // Pixel positions depend on the plot's layout, so the plot is drawn before they are
        // compared.
        run.plots.at(0)->replot();
        pm->updatePos();
        QVERIFY(pointAtRatio());
        // After the resize the test does not call updatePos(): the box has to follow the new width
        // without help.
        run.plots.at(0)->resize(run.plots.at(0)->width() / 2, run.plots.at(0)->height());
        QVERIFY(pointAtRatio());

        // Persistence follows the markers.
        QVERIFY(meas->state()->persistentFlag() && !meas->state()->isPersistent());
        QVERIFY(!meas->state()->persistentAvailable());
        m2->state()->setPersistent(true);
        QVERIFY(meas->state()->persistentAvailable() && meas->state()->isPersistent());
        // The single announcement comes for the whole sequence: binding a marker that is not
        // persistent left the effective value false, and making it persistent turned it true
        // without the flag being set again.
        QCOMPARE(flag.size(), 1);

        // A moved marker updates the box.
        m2->state()->setPosition({secs(5), 0.2});
        // 5 - 4.5 = 0.5: the sign turns once marker 2 lies after marker 1.
        QCOMPARE(pm->valuesRect()->shownTime(), secs(0.5));

        // Removing a marker hides the measurement; its reference keeps the id.
        const HLObjectInstanceRef ref2 = m2->ref();
        run.markers()->removeMarker(m2);
        QVERIFY(!pm->isShown());
        // Without its marker the measurement is no longer saved, but the wish is kept for when a
        // marker binds again.
        QVERIFY(!meas->state()->isPersistent() && meas->state()->persistentFlag());
        QCOMPARE(meas->state()->markerRef(1)->ref(), ref2);
        QCOMPARE(meas->state()->markerRef(1)->displayText(), QString("<Not specified!>"));
        QVERIFY(run.meas()->measurements().contains(meas));
        // reset of an unbound reference changes nothing.
        meas->state()->markerRef(1)->reset();
        QCOMPARE(meas->state()->markerRef(1)->ref(), ref2);

        // A marker loaded with the same reference binds again.
        AcqError err;
        // The new marker has another name but the old id, and the id is what the waiting reference
        // looks for.
        run.markers()->load(markersJson({markerEntry(ref2.id().value(), "B again")}), err);
        QVERIFY(err.isSuccess());
        QVERIFY(pm->isShown());
        QCOMPARE(meas->state()->markerRef(1)->displayText(), QString("B again"));
    }

    // The ramp closed by a break, as a run's data after Stop: a marker right of the data end shows no value, and
    // neither does the difference to it; moved onto the data both show values again.
    void noValueRightOfEnd()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        run.feedRamp();
        for (HLTimeGraphPlot *plot : qAsConst(run.plots)) {
            // The ramp's points are already in the graph. The break raises the count, so waiting
            // for more points than before tells when it has arrived.
            const int before = plot->channels().at(0)->graph()->dataCount();
            plot->processSegmentBreak(HLMapIndex(0));
            plot->processDataFlush(HLMapIndex(0));
            QTRY_VERIFY_WITH_TIMEOUT((plot->refreshData(), plot->channels().at(0)->graph()->dataCount() > before),
                                     60000);
        }
        HLTimeGraphGroupMarker *m1 = run.addMarker("A", 2, true);
        // The data ends at 6 s, so 8 s lies right of it, while marker 1 at 2 s is on the ramp.
        HLTimeGraphGroupMarker *m2 = run.addMarker("B", 8, true);
        QVERIFY(m1 && m2);
        HLTimeGraphGroupMeas *meas = run.addMeas(m1, m2, true);
        QVERIFY(meas);
        HLTimeGraphValuesRect *a = m1->plotMarkers().first()->valuesRect();
        HLTimeGraphValuesRect *b = m2->plotMarkers().first()->valuesRect();
        HLTimeGraphValuesRect *d = meas->plotMeas().first()->valuesRect();
        QVERIFY(a->hasValue(0));
        QVERIFY(!b->hasValue(0));
        QCOMPARE(b->texts().at(1), QString("---"));
        // The measurement stays visible, because the time difference needs no data; only the value
        // is missing.
        QVERIFY(meas->plotMeas().first()->isShown());
        QVERIFY(!d->hasValue(0));
        QCOMPARE(d->texts().at(1), QString("---"));

        m2->state()->setPosition({secs(5), 0.2});
        QVERIFY(b->hasValue(0) && d->hasValue(0));
        // On the ramp the values equal the times, so the difference is 5 - 2 = 3.
        QVERIFY(std::abs(d->valueAt(0) - 3) < 0.02);
    }

    // The difference of two markers is a length: under a calendar format the table's "Time" and the box's time line
    // show it as a relative time, not as the moment that far after the start (nor after a gap); other formats show
    // it as they show times.
    void differenceAsLength_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("gap");
        QTest::addColumn<double>("t1");
        QTest::addColumn<double>("t2");
        QTest::addColumn<QString>("expected");
        const QByteArray dateTime = "{\"TypeKey\": \"abs_datetime\"}";
        // The difference is t2 - t1: 4.5 - 2 gives 2.5 s, shown as a length and not as a time
        // shortly after 10:00.
        QTest::newRow("date and time, one interval") << dateTime << false << 2.0 << 4.5 << "00:00:02.500";
        // The markers lie on both sides of the gap that begins at 1 s. The expected 1.5 s is the
        // difference in run time, without the minutes that pass on the calendar in between.
        QTest::newRow("date and time, across a gap") << dateTime << true << 0.0 << 1.5 << "00:00:01.500";
        // With marker 2 first the length is 2 - 4.5 = -2.5 s, and the sign goes in front of the
        // whole text.
        QTest::newRow("date and time, marker 2 first") << dateTime << false << 4.5 << 2.0 << "-00:00:02.500";
        QTest::newRow("time only") << QByteArray(
                                          "{\"TypeKey\": \"abs_datetime\", \"DateTimeStdFmt\": \"abst_full_time\"}")
                                   << false << 2.0 << 4.5 << "00:00:02.500";
        // A relative format needs no special treatment, so the gap makes no difference and its own
        // short form is expected.
        QTest::newRow("relative") << QByteArray("{\"TypeKey\": \"relative_time\", \"TimeStdFmt\": \"relt_sz\"}") << true
                                  << 0.0 << 1.5 << "01.500";
        QTest::newRow("intervals count") << QByteArray("{\"TypeKey\": \"intervals_cnt\"}") << false << 4.5 << 2.0
                                         << "-2.500";
    }

    void differenceAsLength()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, gap);
        QFETCH(double, t1);
        QFETCH(double, t2);
        QFETCH(QString, expected);
        // The expected texts use a decimal point, so the default locale must not come from the
        // machine.
        QLocale::setDefault(QLocale::c());
        // Declared before the holder that gets its address, so it is destroyed after it.
        HLIntervalTimeResolver resolver;
        const QDateTime start(QDate(2026, 12, 28), QTime(10, 0));
        resolver.startInterval(start);
        if (gap) {
            // The first interval ends at 1 s of run time and the second starts 300 s after the
            // first one did, which leaves a calendar gap of almost five minutes at that point.
            resolver.stopInterval(secs(1));
            resolver.startInterval(start.addSecs(300));
        }
        HLConfig root;
        HLConfigTimeFormat config(&root);
        AcqError err;
        config.load(AxwTest::parseJson(format), err);
        QVERIFY(err.isSuccess());
        // The format outlives the graphs, as the time panel's does.
        HLTimeFormatHolder holder;
        holder.setConfig(config);
        holder.setTimeResolver(&resolver);
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        // The view may hold elements of other kinds, so the cast filters out the graphs. Each has
        // to be added to the holder to show its format.
        for (HLDataviewVisualElement *e : run.ui.allElements())
            if (auto *g = dynamic_cast<HLTimeGraph *>(e))
                holder.addElement(g);
        QCOMPARE(run.plots.at(0)->timeAxis()->timeFormat(), holder.format());

        run.feedRamp();
        HLTimeGraphGroupMarker *m1 = run.addMarker("A", t1, true);
        HLTimeGraphGroupMarker *m2 = run.addMarker("B", t2, true);
        QVERIFY(m1 && m2);
        HLTimeGraphGroupMeas *meas = run.addMeas(m1, m2, true);
        QVERIFY(meas);
        // The table view is used on its own, without the user items dialog. The last argument of
        // setCtl() makes it read-only, which is enough for reading a cell.
        HLTimeGraphGroupMeasViewWidget view;
        view.setCtl(run.meas(), holder.format(), false);
        QAbstractItemModel *model = view.list()->model();
        // Checks that column 6 is the time, as the next line reads it by number.
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QString("Time"));
        QCOMPARE(model->data(model->index(0, 6)).toString(), expected);
        for (HLTimeGraphPlotMeas *pm : meas->plotMeas()) {
            QVERIFY(pm->isShown());
            QCOMPARE(pm->valuesRect()->texts().at(0), expected);
        }
    }

    // Stored references: a third object is ignored, one object leaves marker 2 unset; missing ratios take defaults.
    void loadReferences()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        AcqError err;
        run.markers()->load(markersJson({markerEntry(1, "a"), markerEntry(2, "b"), markerEntry(3, "c")}), err);
        // A reference has the same three parts as a marker's "InstanceRef", and that equality is
        // what binds them.
        auto refJson = [](qint64 id) {
            return QJsonObject{{"ObjType", "PlotMarker"}, {"InstanceID", QString::number(id)}, {"Scope", "dataview_state"}};
        };
        // The state leaves out the position on purpose, so that the default ratios are used.
        auto entry = [](qint64 id, const QJsonArray &refs) {
            return QJsonObject{{"InstanceRef", QJsonObject{{"ObjType", "PlotMeas"}, {"InstanceID", QString::number(id)},
                                                           {"Scope", "dataview_state"}}},
                               {"State", QJsonObject{{"IsPersistent", true}, {"Markers", refs}}}};
        };
        // The order of the references decides their role: 2, 1, 3 makes "b" marker 1 and "a"
        // marker 2, and drops "c". The markers were loaded before, so the references bind at once.
        run.meas()->load(QJsonObject{{"Measurements", QJsonArray{entry(1, {refJson(2), refJson(1), refJson(3)}),
                                                                   entry(2, {refJson(3)})}}},
                         err);
        QVERIFY(err.isSuccess());
        QCOMPARE(run.meas()->measurements().size(), 2);
        HLTimeGraphGroupMeasState *a = run.meas()->measurements().at(0)->state();
        HLTimeGraphGroupMeasState *b = run.meas()->measurements().at(1)->state();
        QCOMPARE(a->markerRef(0)->marker()->name(), QString("b"));
        QCOMPARE(a->markerRef(1)->marker()->name(), QString("a"));
        QCOMPARE(a->xRatio(), 0.5);
        QCOMPARE(a->yRatio(), 0.1);
        QVERIFY(a->isPersistent());
        QCOMPARE(b->markerRef(0)->marker()->name(), QString("c"));
        QVERIFY(!b->markerRef(1)->marker() && !b->markerRef(1)->ref().isValid());
        // The stored flag is true, but with marker 2 unset the measurement does not count as
        // persistent.
        QVERIFY(!b->isPersistent());
        QSignalSpy pos(a, &HLTimeGraphGroupMeasState::positionChanged);
        // As with markers, a ratio change of 1e-14 is no change and is not announced.
        a->setXRatio(0.5 + 1e-14);
        QCOMPARE(pos.size(), 0);
    }
};

AXW_TEST_CLASS(TestTimeGraphMeasurements)

// Parameter dialogs, lists and the user items dialog: copies applied only on OK, the tables' cells, the UI state.
class TestTimeGraphUserItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Cancel leaves the live marker; OK with an unchanged copy still announces both changes.
    void markerDialogApplies()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphGroupMarker *m = run.addMarker("A", 1, false);
        QVERIFY(m);
        HLTimeGraphGroupMarkerViewWidget view;
        view.setCtl(run.markers(), nullptr, true);
        // The configure and remove actions work on the selected row, so they are enabled only with
        // a selection.
        view.list()->selectRow(0);
        QVERIFY(view.actionConfigure()->isEnabled() && view.actionRemove()->isEnabled());
        whenModal([](QDialog *d) {
            d->findChild<HLLineEdit *>("name")->setText("Changed");
            press(d, QDialogButtonBox::Cancel);
        });
        view.configureCurrent();
        QCOMPARE(m->name(), QString("A"));

        // Created after the cancelled dialog, so the counts belong to the OK that follows, in
        // which nothing was edited.
        QSignalSpy config(m->state(), &HLTimeGraphGroupMarkerState::configChanged);
        QSignalSpy pos(m->state(), &HLTimeGraphGroupMarkerState::positionChanged);
        whenModal([](QDialog *d) { press(d, QDialogButtonBox::Ok); });
        view.configureCurrent();
        QCOMPARE(config.size(), 1);
        QCOMPARE(pos.size(), 1);

        whenModal([](QDialog *d) {
            d->findChild<HLLineEdit *>("name")->setText("Renamed");
            d->findChild<QCheckBox *>("persistent")->setChecked(true);
            press(d, QDialogButtonBox::Ok);
        });
        view.configureCurrent();
        QCOMPARE(m->name(), QString("Renamed"));
        QVERIFY(m->state()->isPersistent());
        // One OK reaches all views of the marker: the box on the second graph here and the table
        // cell in the next line.
        QCOMPARE(m->plotMarker(run.plots.at(1))->valuesRect()->title()->text(), QString("Renamed"));
        QCOMPARE(view.list()->model()->data(view.list()->model()->index(0, 1)).toString(), QString("Renamed"));

        view.removeCurrent();
        QVERIFY(run.markers()->markers().isEmpty());
        // With its row gone nothing is selected, so the action must be off again.
        QVERIFY(!view.actionConfigure()->isEnabled());
    }

    // Persistent is disabled and unticked until both markers are persistent; the selection dialog accepted with no row
    // resets the reference.
    void measDialog()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphGroupMarker *m1 = run.addMarker("A", 1, true);
        HLTimeGraphGroupMarker *m2 = run.addMarker("B", 2, true);
        HLTimeGraphGroupMarker *m3 = run.addMarker("C", 3, false);
        QVERIFY(m1 && m2 && m3);
        // The dialog works on a copy of this state: dialog.state() changes with the fields, while
        // live must stay as it is.
        HLTimeGraphGroupMeasState live(nullptr, run.markers(), "M");
        HLTimeGraphGroupMeasParamsDialog dialog(nullptr, live, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Plot measurement configuration"));
        auto *persistent = dialog.findChild<QCheckBox *>("persistent");
        HLTimeGraphGroupMarkerRefConfigWidget *marker1 = dialog.params()->marker(0);
        HLTimeGraphGroupMarkerRefConfigWidget *marker2 = dialog.params()->marker(1);
        QVERIFY(!persistent->isEnabled() && !persistent->isChecked());
        QCOMPARE(marker1->text(), QString("<Not specified!>"));

        auto choose = [](HLTimeGraphGroupMarkerRefConfigWidget *field, int row) {
            // Replaces the field's way of running the selection dialog, so the test picks a row in
            // it without a modal loop. Returning true stands for OK and false for Cancel, so a
            // wrong title leaves the reference unchanged and the checks that follow fail.
            field->runDialog = [row](HLTimeGraphGroupMarkerSelectionDialog &selection) {
                if (selection.windowTitle() != QString("Plot marker selection"))
                    return false;
                if (row >= 0)
                    selection.markers()->selectRow(row);
                else
                    selection.markers()->view()->clearSelection();
                return true;
            };
            field->configure();
        };
        choose(marker1, 0);
        QCOMPARE(marker1->text(), QString("A"));
        // Rows follow the order of adding, so row 2 is "C", the marker that is not persistent, and
        // the box stays disabled. Row 1 is "B", which makes both markers persistent.
        choose(marker2, 2);
        QVERIFY(!persistent->isEnabled());
        choose(marker2, 1);
        QVERIFY(persistent->isEnabled());
        persistent->setChecked(true);
        QVERIFY(dialog.state()->isPersistent());
        // The live state is untouched.
        QVERIFY(!live.markerRef(0)->marker() && !live.persistentFlag());
        // A row of -1 clears the selection and still accepts. That unsets marker 2, and the box
        // that was ticked above is disabled and unticked with it.
        choose(marker2, -1);
        QVERIFY(!dialog.state()->markerRef(1)->marker());
        QVERIFY(!persistent->isEnabled() && !persistent->isChecked());
        QCOMPARE(marker2->text(), QString("<Not specified!>"));
    }

    // The measurements table: "Saved" read-only while a marker is unset, the time only with both markers; the values
    // table of 3 + 2 channels has 5 rows, the first graph's first.
    void measTables()
    {
        // The second graph gets two channels instead of three, so the rows of the two graphs can
        // be told apart in the values table.
        MarkerRun run(true);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.plots.at(1)->channels().size(), 2);
        HLTimeGraphGroupMarker *m1 = run.addMarker("A", 3, true);
        HLTimeGraphGroupMarker *m2 = run.addMarker("B", 1, true);
        // Marker 2 is left unset, to see the table's cells before and after it is chosen.
        HLTimeGraphGroupMeas *meas = run.addMeas(m1, nullptr, false);
        QVERIFY(meas);

        HLTimeGraphGroupMeasViewWidget view;
        // The testers are attached while the models are still empty, so they check each change
        // from setCtl() to the removal at the end.
        QAbstractItemModelTester listTester(view.list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester valuesTester(view.measValues()->model(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setCtl(run.meas(), nullptr, true);
        QAbstractItemModel *model = view.list()->model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QString("Marker 1"));
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QString("Marker 2"));
        // Column 0 is the "Saved" tick. It is refused in two ways: the flags do not offer editing,
        // and setData() returns false.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model->data(model->index(0, 6)).toString(), QString());
        QCOMPARE(model->data(model->index(0, 5)).toString(), QString("<Not specified!>"));

        // The marker cell takes a marker through its Params.
        QVariant params = model->data(model->index(0, 5), Qt::EditRole);
        QVERIFY(params.canConvert<HLTimeGraphGroupMarkerSelectionDelegate::Params>());
        auto p = params.value<HLTimeGraphGroupMarkerSelectionDelegate::Params>();
        QCOMPARE(p.ctl, run.markers());
        // Does what the cell's editor would do: take the parameters out, change the marker and
        // write the whole value back.
        p.marker = m2;
        QVERIFY(model->setData(model->index(0, 5), QVariant::fromValue(p), Qt::EditRole));
        QCOMPARE(model->data(model->index(0, 5)).toString(), QString("B"));
        // 1 - 3 = -2 s, so the time appears as soon as both markers are set, with a minus sign.
        QVERIFY(model->data(model->index(0, 6)).toString().startsWith('-'));
        // Both markers are persistent by now, so the tick refused above is accepted.
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(meas->state()->isPersistent());

        view.list()->selectRow(0);
        QCOMPARE(view.measValues()->group()->title(), QString("Measurement 'Measurement' values"));
        QAbstractItemModel *values = view.measValues()->model();
        // Rows 0 to 2 are the first graph's channels and rows 3 and 4 the second's, so row 4 is
        // the second channel of the second graph.
        QCOMPARE(values->rowCount(), 5);
        QCOMPARE(values->data(values->index(0, 0)).toString(), QString("Upper"));
        QCOMPARE(values->data(values->index(3, 0)).toString(), QString("Lower"));
        QCOMPARE(values->data(values->index(4, 1)).toString(), run.plots.at(1)->channels().at(1)->displayName());

        // A name edited in the table renames the shown title.
        QVERIFY(model->setData(model->index(0, 1), "Span", Qt::EditRole));
        QCOMPARE(view.measValues()->group()->title(), QString("Measurement 'Span' values"));
        view.list()->view()->clearSelection();
        QCOMPARE(view.measValues()->group()->title(), QString());
        QCOMPARE(values->rowCount(), 0);

        // removeCurrent() needs a selected row, and the selection was cleared just before.
        view.list()->selectRow(0);
        view.removeCurrent();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(values->rowCount(), 0);
    }

    // "User items for plot group 'Both'" at 1200 x 600 on "Markers"; a stored "PageNum" out of range gives the first
    // tab; configparser reads the stored size and tab.
    void userItemsDialog()
    {
        {
            // A size or tab kept from an earlier run would replace the defaults checked below, so
            // the dialog's stored settings are removed. The block ends the settings object before
            // the dialog uses its own.
            HLUiStateWidgetSettings settings(QStringLiteral("HLTimeGraphUserItemsViewDialog"));
            settings.settings()->remove(QString());
        }
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        QVERIFY(run.addMarker("A", 1, false));
        // Gives the group a current plot, so that the shared action has a group to open the dialog
        // for.
        run.enter(0, 2);
        whenModal([](QDialog *d) {
            QCOMPARE(d->windowTitle(), QString("User items for plot group 'Both'"));
            QCOMPARE(d->size(), QSize(1200, 600));
            auto *pages = d->findChild<QTabWidget *>("pages");
            QCOMPARE(pages->currentIndex(), 0);
            QCOMPARE(pages->tabText(0), QString("Markers"));
            QCOMPARE(pages->tabText(1), QString("Measurements"));
            auto *markers = d->findChild<HLTimeGraphGroupMarkerViewWidget *>("pageMarkers");
            QCOMPARE(markers->list()->model()->rowCount(), 1);
            // Tab and size are changed before closing, so that the values stored by the dialog
            // differ from the defaults.
            pages->setCurrentIndex(1);
            d->resize(900, 500);
            press(d, QDialogButtonBox::Close);
        });
        run.traceGroup()->userItemsAction()->trigger();
        {
            HLUiStateWidgetSettings settings(QStringLiteral("HLTimeGraphUserItemsViewDialog"));
            QCOMPARE(settings.settings()->value("PageNum").toInt(), 1);
            // Replaces the stored tab 1 by 5, beyond the dialog's pages, to be met by the dialog
            // built at the end.
            settings.settings()->setValue("PageNum", 5);
        }
        // The settings must be written to their file before another process reads it.
        HLUiStateSettings::instance().sync();
        QProcess p;
        // Interpolation is off so that a percent sign in a value is taken literally, and
        // optionxform = str keeps the case of the keys, which configparser would otherwise lower.
        // The four backslashes become two in the Python source and one in the key.
        p.start(AxwTest::python3(), {"-c",
                                     "import configparser, sys\n"
                                     "c = configparser.ConfigParser(interpolation=None)\n"
                                     "c.optionxform = str\n"
                                     "c.read(sys.argv[1])\n"
                                     "s = c['HLUiState']\n"
                                     "print('HLTimeGraphUserItemsViewDialog\\\\DialogSize' in s)\n"
                                     "print(s['HLTimeGraphUserItemsViewDialog\\\\PageNum'])\n",
                                     HLUiStateSettings::instance().fileName()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // print() ends each line with a newline, so the empty part after the last one is skipped.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 QStringList({"True", "5"}));
        // Only constructed, not run: the stored tab and size are already applied by then. Tab 5
        // falls back to the first, while the size set in the earlier dialog is kept.
        HLTimeGraphUserItemsViewDialog dialog(run.plots.at(0), run.traceGroup(), nullptr, true);
        QCOMPARE(dialog.pages()->currentIndex(), 0);
        QCOMPARE(dialog.size(), QSize(900, 500));
    }

    // Two graphs in groups of their own: the mouse over the upper graph, then over the lower one; "View plot user
    // items..." chosen in the lower graph's menu opens the lower group's dialog alone, though the upper group keeps
    // its current plot.
    void userItemsOfMenuPlot_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("private groups") << false;
        QTest::newRow("configured groups") << true;
    }
    void userItemsOfMenuPlot()
    {
        QFETCH(bool, configured);
        TraceRun run;
        QPoint global;
        mouseOverUpperThenLower(run, configured, global);
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphTraceGroup *upper = run.plots.at(0)->cursorTracer()->group();
        HLTimeGraphTraceGroup *lower = run.plots.at(1)->cursorTracer()->group();
        // One action serves both groups, so the menu it was chosen from has to decide whose dialog
        // opens.
        QCOMPARE(upper->userItemsAction(), lower->userItemsAction());

        // Every dialog that opens is noted and closed.
        QStringList titles;
        // Each dialog is recorded and not just the first, so a second one for the upper group
        // would show up in titles.
        const EveryModal closer([&titles](QDialog *dialog) {
            titles << dialog->windowTitle();
            dialog->reject();
        });
        const bool chosen = chooseInMenu(run.plots.at(1), global, "View plot user items...");
        // Waits for a dialog that would open late, before the menu result and the titles are
        // checked.
        QTest::qWait(100);
        QVERIFY(chosen);
        // A configured group is titled by its custom name, "Bottom", and a private one by the name
        // of its graph, "Lower".
        QCOMPARE(titles, QStringList({QString("User items for plot group '%1'").arg(configured ? "Bottom" : "Lower")}));
    }

    // Every list model under the model tester while markers come and go.
    void markerModels()
    {
        MarkerRun run;
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphGroupMarkersListWidget list;
        // Attached to the empty model, so filling it, editing its cells and removing the marker
        // are all checked for consistent model signals.
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setCtl(run.markers(), run.plots.at(0)->timeAxis()->timeFormat(), true);
        HLTimeGraphGroupMarker *m = run.addMarker("A", 2, false);
        QVERIFY(m);
        QAbstractItemModel *model = list.model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->columnCount(), 4);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Saved"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Vertical offs"));
        // The ratio is shown in percent: addMarker() sets 0.2, which reads "20.000 %". Editing
        // uses percent as well, so writing 50.0 gives a ratio of 0.5.
        QCOMPARE(model->data(model->index(0, 2)).toString(), QString("20.000 %"));
        QVERIFY(model->setData(model->index(0, 2), 50.0, Qt::EditRole));
        QCOMPARE(m->state()->position().yRatio, 0.5);
        // The time cell takes an HLRelTime and not a text; its editor gets the format for showing
        // it from the role checked below.
        QVERIFY(model->setData(model->index(0, 3), QVariant::fromValue(secs(4)), Qt::EditRole));
        QCOMPARE(m->state()->position().time, secs(4));
        QVERIFY(model->data(model->index(0, 3), HLTimeEditDelegate::timeFormatRole).isValid());
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m->state()->isPersistent());
        // Set again as read-only: the same model now refuses the edit of a name.
        list.setCtl(run.markers(), nullptr, false);
        QVERIFY(!model->setData(model->index(0, 1), "x", Qt::EditRole));
        // The marker is removed while the list is still attached, so the row has to go without
        // another setCtl().
        run.markers()->removeMarker(m);
        QCOMPARE(model->rowCount(), 0);
    }
};

AXW_TEST_CLASS(TestTimeGraphUserItems)

#include "tst_timegraphmarkers.moc"
