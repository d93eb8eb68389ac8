/*
 * Drives an HLPointTimeConfigWidget bound to a real HLConfigPointTimeParam and checks both
 * directions: what a set control submits, and what the controls show once the parameter is set. An
 * edit travels from the control into a change object, through the executor into the parameter, and
 * the widget then shows the parameter's state. RecordingExecutor sits in the middle of that path
 * and keeps copies, so a test can look at the change apart from its effect. Each test builds a
 * fresh Editor, which starts at 250 points and 20 ms.
 */
#include "acq/core/acqunits.h"
#include "hl/chui/hlpointtimeconfigwidget.h"
#include "hl/config/hlconfig.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "tests/common/axwtest.h"

#include <QStackedWidget>

#include <memory>
#include <vector>

namespace {
// Keeps a copy of both sides of every change; applies the after side to the parameter unless told to refuse.
class RecordingExecutor : public HLConfigPointTimeParamChangeOpExecutor
{
public:
    explicit RecordingExecutor(HLConfigPointTimeParam *param)
        : m_param(param)
    {}
    void execChange(const HLConfigPointTimeParamChange &change) override
    {
        // Both copies are taken before assign() runs, so the recorded before side is the old state
        // even if the change refers to the live parameter.
        befores.push_back(std::make_unique<HLConfigPointTimeParam>(change.before()));
        afters.push_back(std::make_unique<HLConfigPointTimeParam>(change.after()));
        if (apply)
            m_param->assign(change.after());
    }
    int count() const { return int(afters.size()); }
    // Needs at least one recorded change, as back() on an empty vector is undefined; the tests
    // compare count() first.
    const HLConfigPointTimeParam &after() const { return *afters.back(); }
    const HLConfigPointTimeParam &before() const { return *befores.back(); }

    // When false, the change is still recorded and counted but the parameter stays as it was,
    // which is how switchMode() plays a refusal.
    bool apply = true;
    std::vector<std::unique_ptr<HLConfigPointTimeParam>> befores;
    std::vector<std::unique_ptr<HLConfigPointTimeParam>> afters;

private:
    // Not owned; the parameter has to outlive the executor.
    HLConfigPointTimeParam *m_param;
};

struct Editor
{
    // The parameter is filled before setParam() binds it, so the starting values can't be recorded
    // as edits. With withExecutor false the executor still exists but the widget gets nullptr, so
    // its count has to stay 0.
    explicit Editor(bool pointsMode, bool editEnabled = true, bool withExecutor = true)
        : param(&cfg)
        , executor(&param)
    {
        param.setCfgPointsMode(pointsMode);
        param.setCfgPoints(250);
        param.setCfgTime(HLRelTime::fromMs(20));
        widget.setParam(&param, withExecutor ? &executor : nullptr, editEnabled);
    }
    // The page order is the reverse of the mode box: page 0 holds the points, while box index 0 is
    // "Time".
    bool pointsPageShown() const { return widget.stackedWidget()->currentIndex() == 0; }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs backwards, so the widget goes while the parameter and executor still exist.
    HLConfig cfg;
    HLConfigPointTimeParam param;
    RecordingExecutor executor;
    HLPointTimeConfigWidget widget;
};
} // namespace

class TestPointTimeEditor : public QObject
{
    Q_OBJECT
private slots:
    // Switching "Points" to "Time" is one change whose after copy is in time mode; the page follows the mode, and
    // a refused change puts the box back.
    void switchMode()
    {
        Editor e(true);
        QCOMPARE(e.widget.modeBox()->currentText(), QStringLiteral("Points"));
        QCOMPARE(e.widget.modeBox()->itemText(0), QStringLiteral("Time"));
        QVERIFY(e.pointsPageShown());
        QCOMPARE(e.widget.pointsBox()->value(), 250);

        e.widget.modeBox()->setCurrentIndex(0);
        QCOMPARE(e.executor.count(), 1);
        QVERIFY(e.executor.before().isPointsMode());
        QVERIFY(!e.executor.after().isPointsMode());
        // The count survives the switch to time mode, so going back would find 250 again.
        QCOMPARE(e.executor.after().points(), 250);
        QVERIFY(!e.param.isPointsMode());
        QVERIFY(!e.pointsPageShown());
        // value() gives seconds whatever unit is shown, so 20 ms reads as 0.02; valueBox() holds
        // the number in the shown unit.
        QCOMPARE(e.widget.timeEdit()->value(), 0.02);

        e.executor.apply = false;
        e.widget.modeBox()->setCurrentIndex(1);
        // The refused change counts too, since recording comes before the check of apply. The box
        // was already moved to index 1, so the widget itself must set it back to 0.
        QCOMPARE(e.executor.count(), 2);
        QCOMPARE(e.widget.modeBox()->currentIndex(), 0);
        QVERIFY(!e.pointsPageShown());
    }

    void points_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("stored");
        // Here -1 marks "no change expected"; it can't clash with a real count, because the
        // smallest one is 1.
        QTest::newRow("the same count") << 250 << -1;
        QTest::newRow("another count") << 1000 << 1000;
        // Zero is raised to 1, which still differs from the starting 250 and so is submitted as a
        // change.
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("above the maximum") << 20000000 << 10000000;
    }
    // The count goes into one change, within 1 to 10000000; the count already set submits nothing.
    void points()
    {
        QFETCH(int, entered);
        QFETCH(int, stored);
        Editor e(true);
        e.widget.pointsBox()->setValue(entered);
        if (stored < 0) {
            QCOMPARE(e.executor.count(), 0);
            return;
        }
        QCOMPARE(e.executor.count(), 1);
        QCOMPARE(e.executor.after().points(), stored);
        QCOMPARE(e.executor.before().points(), 250);
        QCOMPARE(e.param.points(), stored);
    }

    void time_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("entered");
        QTest::addColumn<qint64>("ticks");
        QTest::newRow("milliseconds") << "ms" << 145.0 << 145 * HLRelTime::fractInMs;
        // Multiplying before dividing keeps the half second in integer arithmetic; 25 / 10 on its
        // own would give 2.
        QTest::newRow("seconds") << "s" << 2.5 << 25 * HLRelTime::fractInSec / 10;
        QTest::newRow("above 1000 s") << "s" << 5000.0 << 1000 * HLRelTime::fractInSec;
    }
    // A time entered in the unit shown becomes the exact tick count (at most 1000 s).
    void time()
    {
        QFETCH(QString, unit);
        QFETCH(double, entered);
        QFETCH(qint64, ticks);
        Editor e(false);
        QVERIFY(!e.pointsPageShown());
        QCOMPARE(e.widget.timeEdit()->unit(), &Acq::Units::Time::ms());
        if (unit == "s") {
            e.widget.timeEdit()->setUnit(Acq::Units::Time::s());
            QCOMPARE(&e.param.timeUnit(), &Acq::Units::Time::s());
        }
        // Choosing seconds is already a change of its own, so the count is taken after it and only
        // the step of one is checked.
        const int before = e.executor.count();
        e.widget.timeEdit()->valueBox()->setValue(entered);
        QCOMPARE(e.executor.count(), before + 1);
        // Comparing integer ticks shows that no rounding error from the double in the box got into
        // the stored time.
        QCOMPARE(e.executor.after().time().fractCnt(), ticks);
        QCOMPARE(e.param.time().fractCnt(), ticks);
    }

    // A change of the shown unit is a change of its own; the units offered are s, ms and us.
    void timeUnit()
    {
        Editor e(false);
        // Units are compared by address here, so the list must hold the very objects that
        // Acq::Units::Time returns, in this order.
        QCOMPARE(e.widget.timeEdit()->unitBox()->units(),
                 (QList<const Acq::Unit *>{&Acq::Units::Time::s(), &Acq::Units::Time::ms(), &Acq::Units::Time::us()}));
        e.widget.timeEdit()->setUnit(Acq::Units::Time::us());
        QCOMPARE(e.executor.count(), 1);
        QCOMPARE(&e.executor.after().timeUnit(), &Acq::Units::Time::us());
        QCOMPARE(&e.executor.before().timeUnit(), &Acq::Units::Time::ms());
        QCOMPARE(e.executor.after().time(), HLRelTime::fromMs(20));
        // Only the display is rescaled: 20 ms becomes 20000 in the box while the stored time stays
        // equal to fromMs(20).
        QCOMPARE(e.widget.timeEdit()->valueBox()->value(), 20000.0);
    }

    // Filling the controls from the parameter submits nothing.
    void parameterChangesSubmitNothing()
    {
        Editor e(true);
        // The setters bypass the executor, so a count above 0 at the end would mean the widget
        // took its own refill for a user's edit.
        e.param.setCfgPoints(400);
        QCOMPARE(e.widget.pointsBox()->value(), 400);
        e.param.setCfgPointsMode(false);
        QVERIFY(!e.pointsPageShown());
        e.param.setCfgTimeUnit(Acq::Units::Time::s());
        e.param.setCfgTime(HLRelTime::fromMs(1500));
        QCOMPARE(e.widget.timeEdit()->unit(), &Acq::Units::Time::s());
        QCOMPARE(e.widget.timeEdit()->valueBox()->value(), 1.5);
        QCOMPARE(e.executor.count(), 0);
    }

    // Without an executor a change goes straight into the parameter.
    void withoutExecutor()
    {
        Editor e(true, true, false);
        e.widget.pointsBox()->setValue(12);
        QCOMPARE(e.param.points(), 12);
        e.widget.modeBox()->setCurrentIndex(0);
        QVERIFY(!e.param.isPointsMode());
        QCOMPARE(e.executor.count(), 0);
    }

    // Without edit rights every control is locked and nothing reaches the parameter.
    void readOnly()
    {
        Editor e(true, false);
        QVERIFY(!e.widget.modeBox()->isEnabled());
        QVERIFY(e.widget.pointsBox()->isReadOnly());
        QVERIFY(e.widget.timeEdit()->valueBox()->isReadOnly());
        QVERIFY(!e.widget.timeEdit()->unitBox()->isEnabled());
        // Qt's setters still work on disabled or read-only controls, so locking alone wouldn't
        // stop these three edits; the widget must also decline to submit them.
        e.widget.pointsBox()->setValue(7);
        e.widget.modeBox()->setCurrentIndex(0);
        e.widget.timeEdit()->valueBox()->setValue(3);
        QCOMPARE(e.executor.count(), 0);
        QVERIFY(e.param.isPointsMode());
        QCOMPARE(e.param.points(), 250);
        // The controls still follow the parameter.
        e.param.setCfgPoints(99);
        // The box was last set to 7 by the test, so 99 shows that the parameter's value replaces a
        // rejected entry.
        QCOMPARE(e.widget.pointsBox()->value(), 99);
    }
};

AXW_TEST_CLASS(TestPointTimeEditor)

#include "tst_pointtimeeditor.moc"
