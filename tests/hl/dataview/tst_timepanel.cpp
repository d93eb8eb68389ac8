/*
 * Drives the run-time time panel of a data view through its actions, editors and scroll bar and
 * checks the interval it settles on. A fixture takes the panel's configuration out of a default
 * HLConfig and builds the panel on it. From there a test goes one of two ways: recorded data
 * through a time resolver and showSession(), or live data through uiBuilt(), acqStart() and
 * refreshTime(), in that order. Listeners added to the panel log the intervals they are handed.
 * Configuration changes come before the panel is built, so the tests that switch a format build it
 * anew.
 */
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hlvistimepanel.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/dataview/timeformats/hltimeformateditwidgets.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmodal.h"

#include <QAction>
#include <QIcon>
#include <QScrollBar>

using AxwTest::parseJson;
using AxwTest::saved;

namespace {
// Ticks in one second. The saved JSON below gives 100000000000, so one tick is 10 ps and 1 µs is
// 100000 ticks.
constexpr qint64 sec = HLRelTime::fractInSec;

// Truncates to whole ticks. The tests compare intervals for equality, which works because they use
// whole seconds or binary fractions: 12000.25 s gives exactly 1200025000000000 ticks.
HLRelTime secs(double s)
{
    return HLRelTime(qint64(s * double(sec)));
}

// Notes every interval it is handed, with its name, in one shared list.
class TstTimeElement final : public HLDataviewTimeElement
{
public:
    TstTimeElement(const QString &name, QStringList &log) : m_name(name), m_log(log) {}
    void setTimeInterval(const HLRelTimeInterval &interval) override
    {
        last = interval;
        m_log << QString("%1 %2-%3").arg(m_name).arg(interval.start().toSecs()).arg(interval.end().toSecs());
    }
    // The latest interval only; earlier ones remain just as text in the log.
    HLRelTimeInterval last;

private:
    QString m_name;
    QStringList &m_log;
};

// The default view's time panel configuration, its run-time panel and a recorded length.
struct PanelFixture
{
    // The length goes into the configuration before the panel is made, so the panel has it from
    // its construction on.
    explicit PanelFixture(HLRelTime length = HLRelTime(10 * sec))
    {
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()));
        // Relies on the time panel being the first element on the first page of the first window
        // in the default data view. With another element there the cast gives null and the next
        // line dereferences it.
        config = qobject_cast<HLVisTimePanelConfig *>(
            ctl->defaultDataview()->windows().first()->pages().first()->layout()->elements().first()->elementConfig());
        config->setInterval(length);
        panel.reset(new HLVisTimePanel(config));
        widget = panel->panelWidget();
    }
    // Views recorded data of that length.
    void view(HLRelTime recorded)
    {
        // The resolver gets its start and its stop before the panel sees it, so showSession()
        // finds a finished recording. Afterwards the view starts at 0 with the configured length,
        // cut to the recording if that is shorter.
        resolver.startInterval(QDateTime::currentDateTime());
        resolver.stopInterval(recorded);
        panel->setTimeResolver(&resolver);
        panel->showSession(nullptr, HLRelTime());
    }
    // A new run-time panel whose interval lengths count that unit.
    void countLengthsIn(const Acq::Unit &unit)
    {
        auto *params = qobject_cast<HLTimeFormatIntervalsCountConfig *>(config->intervalFormat()->params());
        QVERIFY(params);
        params->setTimeUnit(unit);
        panel.reset(new HLVisTimePanel(config));
        widget = panel->panelWidget();
    }
    // The spin box of a length editor in the intervals-count format.
    HLUnitValueEdit *countEdit(const char *name) const
    {
        auto *spec = qobject_cast<HLTimeFormatIntervalsCountEditWidget *>(editor(name)->specEditor());
        return spec ? spec->timeEdit() : nullptr;
    }
    // These look children up by object name in the current widget and give null for an unknown
    // name, so renaming an object in the panel breaks the tests at run time, not at compile time.
    QAction *action(const char *name) const { return widget->findChild<QAction *>(name); }
    HLTimeEditWidget *editor(const char *name) const { return widget->findChild<HLTimeEditWidget *>(name); }
    QScrollBar *scrollBar() const { return widget->findChild<QScrollBar *>("posIndicator"); }
    HLRelTimeInterval interval() const { return panel->interval(); }

    // Members are destroyed in reverse order: the panel goes before the resolver it was given and
    // before the configuration it was built on. Keep cfg first and panel after resolver.
    HLConfig cfg;
    HLVisTimePanelConfig *config = nullptr;
    HLIntervalTimeResolver resolver;
    std::unique_ptr<HLVisTimePanel> panel;
    // Belongs to the current panel and has to be fetched again after every panel.reset().
    HLVisTimePanelWidget *widget = nullptr;
};
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Each test and each row builds its own PanelFixture, so no state passes between
// them.
class TestTimePanel : public QObject
{
    Q_OBJECT
private slots:
    void configJson()
    {
        PanelFixture f;
        f.config->setInterval(HLRelTime(sec));
        // Setting the length through setInterval() is expected not to mark the configuration as
        // modified.
        QVERIFY(!f.config->isModified());
        f.config->setInterval(HLRelTime(10 * sec));
        const QJsonObject json = saved(*f.config);
        // 10 s at 100000000000 ticks per second is a count of 1000000000000. Both numbers are
        // stored as strings.
        QCOMPARE(json.value("Interval").toObject().value("Value").toObject(),
                 parseJson("{\"FractInSec\": \"100000000000\", \"FractCnt\": \"1000000000000\"}"));
        // countLengthsIn() depends on this being the format of a fresh configuration.
        QCOMPARE(json.value("Interval").toObject().value("Format").toObject().value("TypeKey").toString(),
                 QString("intervals_cnt"));
        QVERIFY(json.value("TimeFormat").toObject().contains("TypeKey"));
        QCOMPARE(json.value("TypeKey").toString(), QString("TimePanel"));
    }

    void storedIntervalLoads_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        // No "FractInSec" is given here, and the count is still read at the usual ticks per
        // second: 200000000000 is 2 s. A count that is zero, negative, absent or not a number ends
        // at 10 s.
        QTest::newRow("two seconds") << QByteArray("{\"FractCnt\": \"200000000000\"}") << 2 * sec;
        QTest::newRow("zero") << QByteArray("{\"FractCnt\": \"0\"}") << 10 * sec;
        QTest::newRow("negative") << QByteArray("{\"FractCnt\": \"-5\"}") << 10 * sec;
        QTest::newRow("missing") << QByteArray("{}") << 10 * sec;
        QTest::newRow("text") << QByteArray("{\"FractCnt\": \"soon\"}") << 10 * sec;
    }

    void storedIntervalLoads()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        PanelFixture f;
        // Starts from a complete saved configuration so that only "Value" differs. QJsonObject is
        // a value type: the changed inner object has to be inserted back into the outer one to
        // have an effect.
        QJsonObject json = saved(*f.config);
        QJsonObject interval = json.value("Interval").toObject();
        interval.insert("Value", parseJson(value));
        json.insert("Interval", interval);
        AcqError err;
        f.config->load(json, err);
        QCOMPARE(f.config->interval().fractCnt(), expected);
    }

    // Viewing 60 s of recorded data: each action from a given interval.
    void viewingActions_data()
    {
        QTest::addColumn<double>("recorded");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        // Paging moves by the whole length, a step by a fifth of it: 10 s / 5 = 2 s. A move past
        // either end stops there with the length kept, so paging back from 5 s gives 0 to 10 s,
        // not -5 to 5 s.
        QTest::newRow("page forward") << 60.0 << 0.0 << 10.0 << "actionFastForward" << 10.0 << 20.0;
        QTest::newRow("page backward") << 60.0 << 30.0 << 10.0 << "actionFastBackward" << 20.0 << 30.0;
        QTest::newRow("page backward at start") << 60.0 << 5.0 << 10.0 << "actionFastBackward" << 0.0 << 10.0;
        QTest::newRow("step forward") << 60.0 << 0.0 << 10.0 << "actionForward" << 2.0 << 12.0;
        QTest::newRow("step backward") << 60.0 << 20.0 << 10.0 << "actionBackward" << 18.0 << 28.0;
        QTest::newRow("go to end") << 60.0 << 0.0 << 10.0 << "actionGoToEnd" << 50.0 << 60.0;
        QTest::newRow("go to start") << 60.0 << 40.0 << 10.0 << "actionGoToStart" << 0.0 << 10.0;
        // Zooming halves or doubles the length about the centre: 10 to 20 s has its centre at 15
        // s, so 5 s of length gives 12.5 to 17.5 s.
        QTest::newRow("zoom in keeps the centre") << 60.0 << 10.0 << 10.0 << "actionZoomIn" << 12.5 << 17.5;
        QTest::newRow("zoom out from the start") << 60.0 << 0.0 << 10.0 << "actionZoomOut" << 0.0 << 20.0;
        // Doubling about 55 s would give 45 to 65 s; the view is shifted back to end at 60 s. Only
        // when the doubled length exceeds the recording, as in the next row with 20 s against 15
        // s, is the length itself cut.
        QTest::newRow("zoom out at the end") << 60.0 << 50.0 << 10.0 << "actionZoomOut" << 40.0 << 60.0;
        QTest::newRow("zoom out beyond the data") << 15.0 << 0.0 << 10.0 << "actionZoomOut" << 0.0 << 15.0;
    }

    void viewingActions()
    {
        QFETCH(double, recorded);
        QFETCH(double, from);
        QFETCH(double, length);
        QFETCH(QString, action);
        QFETCH(double, start);
        QFETCH(double, end);
        PanelFixture f(secs(length));
        f.view(secs(recorded));
        f.panel->setInterval(secs(from), secs(from + length), true);
        // Makes sure the starting interval was taken unchanged, so that a later mismatch is down
        // to the action.
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(from), secs(from + length)));
        QAction *a = f.action(action.toLatin1().constData());
        QVERIFY(a);
        a->trigger();
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(start), secs(end)));
        QCOMPARE(f.editor("from")->relTime(), secs(start));
        QCOMPARE(f.editor("to")->relTime(), secs(end));
        // One scroll bar step is 1 ms of the start time, so a start of 12.5 s is position 12500.
        QCOMPARE(f.scrollBar()->value(), int(start * 1000));
    }

    void viewingBoundsAndStates()
    {
        PanelFixture f;
        QStringList log;
        TstTimeElement graph("g", log);
        f.panel->addElement(&graph);
        f.view(secs(60));
        QCOMPARE(graph.last, HLRelTimeInterval(HLRelTime(), secs(10)));
        QVERIFY(f.scrollBar()->isEnabled());
        // The range covers the possible starts, not the whole recording: 60 s less the 10 s shown
        // is 50000 ms. The page step is the length shown.
        QCOMPARE(f.scrollBar()->maximum(), 50000);
        QCOMPARE(f.scrollBar()->pageStep(), 10000);
        QVERIFY(!f.action("actionGoToStart")->isEnabled());
        QVERIFY(f.action("actionGoToEnd")->isEnabled());

        f.action("actionGoToEnd")->trigger();
        QCOMPARE(graph.last, HLRelTimeInterval(secs(50), secs(60)));
        for (const char *name : {"actionForward", "actionFastForward", "actionGoToEnd"})
            QVERIFY2(!f.action(name)->isEnabled(), name);
        // Zooming out stays possible at the end because 10 s is still shorter than the 60 s
        // recorded.
        for (const char *name : {"actionBackward", "actionFastBackward", "actionGoToStart", "actionZoomIn", "actionZoomOut"})
            QVERIFY2(f.action(name)->isEnabled(), name);

        // The editors: "from" past the end stops at the end, "to" keeps the length, the scroll bar in ms.
        f.editor("from")->updateRelTime(secs(55));
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(50), secs(60)));
        // Moves the whole view: an end of 25 s with the length of 10 s puts the start at 15 s.
        f.editor("to")->updateRelTime(secs(25));
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(15), secs(25)));
        f.scrollBar()->setValue(3500);
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(3.5), secs(13.5)));
        // A typed length keeps the centre, as zooming does: 3.5 to 13.5 s is centred on 8.5 s, so
        // 4 s gives 6.5 to 10.5 s. The scroll range grows to 60 - 4 = 56 s.
        f.editor("interval")->updateRelTime(secs(4));
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(6.5), secs(10.5)));
        QCOMPARE(f.scrollBar()->maximum(), 56000);

        // Zoom in stops at 1 µs and is then disabled.
        f.editor("interval")->updateRelTime(HLRelTime(150000));
        f.action("actionZoomIn")->trigger();
        QCOMPARE(f.interval().length(), HLRelTime(100000));
        QVERIFY(!f.action("actionZoomIn")->isEnabled());

        // A step is a fifth of the length, truncated.
        f.editor("interval")->updateRelTime(HLRelTime(7));
        const HLRelTime before = f.interval().start();
        f.action("actionForward")->trigger();
        QCOMPARE(f.interval().start() - before, HLRelTime(1));
    }

    void shortRecordingCutsTheLength()
    {
        PanelFixture f;
        f.view(secs(5));
        // The configured 10 s do not fit into 5 s, so the view is the whole recording. That leaves
        // nothing to zoom out to and no start other than 0, hence a scroll range of 0.
        QCOMPARE(f.interval(), HLRelTimeInterval(HLRelTime(), secs(5)));
        QVERIFY(!f.action("actionZoomOut")->isEnabled());
        QVERIFY(!f.action("actionGoToEnd")->isEnabled());
        QCOMPARE(f.scrollBar()->maximum(), 0);
    }

    // The total and interval editors show the whole count however long the recording or the view is.
    void lengthEditorsShowLongTimes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("recorded"); // 0: live, acquired for 5 s
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("shownLength");
        QTest::newRow("ms, 20 min recorded") << "ms" << 1200.0 << 1200.0 << 1200000.0 << 1200000.0;
        // A live view keeps its 10 s with only 5 s acquired, so the interval shows 10000000 µs and
        // the total 5000000. The recorded row after it is cut to its 2 s in both editors.
        QTest::newRow("us, default live view") << "us" << 0.0 << 10.0 << 5000000.0 << 10000000.0;
        QTest::newRow("us, 2 s recorded") << "us" << 2.0 << 10.0 << 2000000.0 << 2000000.0;
        QTest::newRow("s, 12 days recorded") << "s" << 12 * 86400.0 << 10.0 << 1036800.0 << 10.0;
    }

    void lengthEditorsShowLongTimes()
    {
        QFETCH(QString, unit);
        QFETCH(double, recorded);
        QFETCH(double, length);
        QFETCH(double, total);
        QFETCH(double, shownLength);
        PanelFixture f(secs(length));
        // Has to come before the view or the acquisition is started, since it replaces the panel.
        f.countLengthsIn(unit == "us"   ? Acq::Units::Time::us()
                         : unit == "ms" ? Acq::Units::Time::ms()
                                        : Acq::Units::Time::s());
        if (recorded > 0) {
            f.view(secs(recorded));
        } else {
            f.panel->uiBuilt();
            f.panel->acqStart(nullptr);
            f.panel->refreshTime(secs(5));
        }
        // countEdit() gives null for another format, and the lines below dereference its result.
        QVERIFY(f.countEdit("totalLen") && f.countEdit("interval"));
        QCOMPARE(f.countEdit("totalLen")->value(), total);
        QCOMPARE(f.countEdit("interval")->value(), shownLength);
    }

    // Live, a length typed in is not held to the time acquired so far: the editor keeps its own range.
    void liveLengthTypedBeyondTheData()
    {
        PanelFixture f;
        f.countLengthsIn(Acq::Units::Time::ms());
        f.panel->uiBuilt();
        f.panel->acqStart(nullptr);
        f.panel->refreshTime(secs(2));
        // Goes through the spin box, not updateRelTime(), so the box's own range applies. A
        // maximum tied to the 2 s acquired would hold back the 60000 ms.
        f.countEdit("interval")->setValue(60000);
        QCOMPARE(f.interval(), HLRelTimeInterval(HLRelTime(), secs(60)));
    }

    // "Seconds.milliseconds" past 9999 s: the change dialog of "from" keeps the start it opened on.
    void relativeFromPastTheLargestPart()
    {
        PanelFixture f;
        // The type comes first: params() has to be that of the relative format for the cast below
        // to succeed.
        f.config->timeFormat()->setFormatType(HLTimeFormatPlugin::relativeTimeId());
        auto *params = qobject_cast<HLTimeFormatRelativeTimeConfig *>(f.config->timeFormat()->params());
        QVERIFY(params);
        params->setTimeFormat(&HLTimeFormatRelativeTimePredefFmts::sz());
        // The format was changed on the configuration, so panel and widget are built again before
        // anything is shown.
        f.panel.reset(new HLVisTimePanel(f.config));
        f.widget = f.panel->panelWidget();
        f.view(secs(13000));
        f.panel->setInterval(secs(12000.25), secs(12010.25), true);
        auto *from = qobject_cast<HLTimeFormatRelativeTimeEditWidget *>(f.editor("from")->specEditor());
        QVERIFY(from);
        // The handler is set up before changeValue() opens the dialog. It accepts without editing,
        // so the start must come through the dialog's parts unchanged; a seconds part held to 9999
        // would move it.
        whenModal([](QDialog *dialog) { dialog->accept(); });
        from->changeValue();
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(12000.25), secs(12010.25)));
    }

    // A length of 0 (typed in, or every part 0 in the change-value dialog) would leave a view without width that
    // neither zoom widens: it becomes the smallest length.
    void zeroLengthIsTheSmallest_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("viewing") << false;
        QTest::newRow("live") << true;
    }

    void zeroLengthIsTheSmallest()
    {
        QFETCH(bool, live);
        PanelFixture f;
        if (live) {
            f.panel->uiBuilt();
            f.panel->acqStart(nullptr);
            f.panel->refreshTime(secs(30));
        } else {
            f.view(secs(60));
            f.panel->setInterval(secs(20), secs(30), true);
        }
        // Both modes show 20 to 30 s here, one set directly and one by following the acquisition
        // to 30 s.
        f.editor("interval")->updateRelTime(HLRelTime());
        QCOMPARE(f.interval().length(), HLVisTimePanel::minLength());
        // The editor has to show the corrected length too, not the 0 that was entered.
        QCOMPARE(f.editor("interval")->relTime(), HLVisTimePanel::minLength());
        QVERIFY(f.interval().start() >= HLRelTime());
        // Doubling 0 would stay 0. From the smallest length the zoom does widen the view.
        f.action("actionZoomOut")->trigger();
        QCOMPARE(f.interval().length(), HLRelTime(2 * HLVisTimePanel::minLength().fractCnt()));
    }

    // Past the int range of milliseconds the scroll bar counts in coarser steps, so its whole length stays
    // reachable: the far end is the end of the recording and a position in between is that share of it.
    void longRecordingScalesTheScrollBar()
    {
        PanelFixture f;
        // 2592000 s are 2592000000 ms, more than the 2147483647 an int holds, so one bar step
        // can't be 1 ms here.
        const HLRelTime month(30LL * 24 * 3600 * sec);
        f.view(month);
        QScrollBar *bar = f.scrollBar();
        QCOMPARE(bar->minimum(), 0);
        QVERIFY(bar->maximum() > 0 && bar->pageStep() > 0);
        f.action("actionGoToEnd")->trigger();
        QCOMPARE(f.interval(), HLRelTimeInterval(month - secs(10), month));
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(f.editor("to")->relTime(), month);
        // Paging works on the interval and not on the rounded bar position, so the result is exact
        // to the tick even with coarse bar steps.
        f.action("actionFastBackward")->trigger();
        QCOMPARE(f.interval(), HLRelTimeInterval(month - secs(20), month - secs(10)));

        bar->setValue(bar->maximum() / 2);
        // The share is taken of the largest start, the month less the 10 s shown, as that is what
        // the bar's maximum stands for. Halving the maximum truncates and the steps are coarse,
        // hence the tolerance.
        const double share = double(f.interval().start().fractCnt()) / double((month - secs(10)).fractCnt());
        QVERIFY2(qAbs(share - 0.5) < 1e-6, qPrintable(QString::number(share)));
        bar->setValue(0);
        QCOMPARE(f.interval(), HLRelTimeInterval(HLRelTime(), secs(10)));
        bar->setValue(bar->maximum());
        QCOMPARE(f.interval(), HLRelTimeInterval(month - secs(10), month));
    }

    void liveFollowsAcquisition()
    {
        PanelFixture f;
        QStringList log;
        TstTimeElement first("a", log), second("b", log);
        f.panel->addElement(&first);
        f.panel->addElement(&second);
        // Adding an element a second time must not have it served twice: the log below has "a"
        // once per change, ahead of "b" in the order of adding.
        f.panel->addElement(&first);
        f.panel->uiBuilt();
        QVERIFY(f.panel->isLiveMode());
        f.panel->acqStart(nullptr);
        // Drops whatever was handed out during set-up, so that the log holds only what
        // refreshTime() causes.
        log.clear();

        // Up to 10 s the acquired data fits into the view of 0 to 10 s. The interval doesn't
        // change, so the elements aren't called.
        f.panel->refreshTime(secs(4));
        f.panel->refreshTime(secs(10));
        QVERIFY(log.isEmpty());
        QCOMPARE(f.interval(), HLRelTimeInterval(HLRelTime(), secs(10)));
        // From here the view's end follows the acquired time: 12 s gives 2 to 12 s, and 13.5 s
        // gives 3.5 to 13.5 s.
        f.panel->refreshTime(secs(12));
        f.panel->refreshTime(secs(13.5));
        QCOMPARE(log, QStringList({"a 2-12", "b 2-12", "a 3.5-13.5", "b 3.5-13.5"}));
        QCOMPARE(f.editor("totalLen")->relTime(), secs(13.5));

        // While live the acquisition sets the position, so everything that moves the view is off
        // and only the length can be changed.
        for (const char *name : {"actionForward", "actionFastForward", "actionGoToEnd", "actionBackward",
                                 "actionFastBackward", "actionGoToStart"})
            QVERIFY2(!f.action(name)->isEnabled(), name);
        QVERIFY(f.action("actionZoomIn")->isEnabled());
        QVERIFY(f.action("actionZoomOut")->isEnabled());
        QVERIFY(f.editor("from")->isReadOnly());
        QVERIFY(f.editor("to")->isReadOnly());
        QVERIFY(!f.scrollBar()->isEnabled());

        // A new length while scrolling starts at the latest acquisition time.
        f.action("actionZoomIn")->trigger();
        QCOMPARE(f.interval(), HLRelTimeInterval(secs(13.5), secs(18.5)));

        // Back to recorded viewing of what was acquired.
        f.panel->clearSession();
        // With the session cleared the view is back at 0 and the panel reports no data.
        QCOMPARE(f.interval().start(), HLRelTime());
        QCOMPARE(f.panel->dataEnd(), HLRelTime());
    }

    // The time edits keep their width while the acquired length gains digits: a window narrower than the panel
    // would otherwise grow in the middle of a run.
    void widthKeepsWhileAcquiring()
    {
        PanelFixture f;
        f.panel->uiBuilt();
        f.panel->acqStart(nullptr);
        f.panel->refreshTime(secs(5));
        f.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.widget));
        // The reference width is taken at 5 s, while the view is still 0 to 10 s. The times below
        // bring the end to two, three and five digits before the point.
        const int width = f.editor("from")->minimumSizeHint().width();
        QCOMPARE(f.editor("to")->minimumSizeHint().width(), width);
        for (const double t : {95.0, 995.0, 99995.0}) {
            f.panel->refreshTime(secs(t));
            QCOMPARE(f.editor("to")->relTime(), secs(t));
            // Layout requests are posted, not handled at once. Sending them now lets a change of
            // width take effect before it is measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(f.editor("from")->minimumSizeHint().width(), width);
            QCOMPARE(f.editor("to")->minimumSizeHint().width(), width);
        }
    }

    // The run time of a new script's view takes the panel as time control and time-format source.
    void defaultViewOffersThePanel()
    {
        PanelFixture f;
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(f.config->dataview(), HLExecModes::devAcq());
        // Takes both roles, so one object shows whether intervals and formats arrive.
        struct TimeUser : HLDataviewTimeElement, HLTimeFormatDepElement
        {
            void setTimeInterval(const HLRelTimeInterval &i) override { intervals << i; }
            void setTimeFormat(HLTimeFormat *format) override { formats << format; }
            QList<HLRelTimeInterval> intervals;
            QList<HLTimeFormat *> formats;
        } user;
        // This is the panel that buildUi() made from the configuration, not the fixture's own.
        // Asking for the time control and the format source also registers the user with them.
        auto *panel = dynamic_cast<HLVisTimePanel *>(ui.timeCtl(&user));
        QVERIFY(panel);
        QCOMPARE(ui.timeFormatSource(&user), &panel->timeFormatHolder());
        // The format arrives on registration, before notifyUiBuilt().
        QCOMPARE(user.formats.size(), 1);
        QVERIFY(user.formats.first());
        ui.notifyUiBuilt();
        QVERIFY(panel->isLiveMode());
        // Exactly one interval in all, the configured 10 s from 0.
        QCOMPARE(user.intervals, QList<HLRelTimeInterval>({{HLRelTime(), HLRelTime(10 * sec)}}));
        // The user is declared after ui and so is destroyed before it. Clearing here takes the
        // panel down while the user still exists.
        ui.clearUi();
    }

    void actionsCarryTextsAndIcons()
    {
        PanelFixture f;
        const QList<QAction *> actions = f.widget->findChildren<QAction *>();
        // The search takes in nested children. The eight are six moves and two zooms; a new action
        // anywhere in the widget changes the count.
        QCOMPARE(actions.size(), 8);
        for (QAction *a : actions) {
            // A QIcon made from a file name without an image behind it isn't null, but it has no
            // sizes, so this finds a missing resource where isNull() would not.
            QVERIFY2(!a->icon().availableSizes().isEmpty(), qPrintable(a->objectName()));
            QVERIFY2(!a->text().isEmpty(), qPrintable(a->objectName()));
        }
        QCOMPARE(f.action("actionZoomIn")->text(), QString("Zoom In"));
        // QCOMPARE needs the same type on both sides, hence the casts to the base classes.
        QCOMPARE(f.panel->timeCtl(), static_cast<HLDataviewTimeCtl *>(f.panel.get()));
        QVERIFY(f.panel->timeFormatSource()->format());
        QCOMPARE(f.panel->widget(), static_cast<QWidget *>(f.widget));
    }
};
// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
AXW_TEST_CLASS(TestTimePanel)

#include "tst_timepanel.moc"
