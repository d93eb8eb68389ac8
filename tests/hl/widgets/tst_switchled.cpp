/*
 * Checks a text-sized switch button, a blinking LED, a condition LED and an action shared through
 * reference-counted pointers. The switch tests compute the expected geometry from font metrics and
 * then drive the widget with clicks and direct state changes, watching its two signals. The LED
 * tests count switch-on events and map condition numbers to colours. Tests that depend on timers
 * or animations poll with long timeouts instead of sleeping, and each test builds its own widgets,
 * so no state passes between them.
 */
#include "tests/common/axwtest.h"
#include "hl/widgets/conditionledindicator.h"
#include "hl/widgets/hlsharedaction.h"
#include "hl/widgets/qledindicator.h"
#include "hl/widgets/qswitchbutton.h"

#include <QSignalSpy>

namespace {
// A font whose metrics are known: fixed pixel size.
QFont pixelFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

// Counts how often a new QAction is set up, which tells a reused action from a recreated one. The
// text is a public field so that a test can change what actionText() answers while an action is
// alive.
class CountingSharedAction : public HLSharedAction
{
public:
    int inits = 0;
    QString text = QStringLiteral("Run");

protected:
    void initAction(QAction *action) override
    {
        ++inits;
        action->setCheckable(true);
    }
    QString actionText() const override { return text; }
};
} // namespace

class TestSwitchAndLeds : public QObject
{
    Q_OBJECT
private slots:
    void switchGeometryFollowsTheTexts()
    {
        QSwitchButton sw;
        sw.setOnFont(pixelFont());
        sw.setOffFont(pixelFont());
        // The expected values below are measured with the test font, so the sizes are recomputed
        // after both texts have received it.
        sw.updateSizes();
        const QFontMetrics fm(pixelFont());
        const int h = fm.height() + 2;
        const int wOn = fm.boundingRect(QStringLiteral("On")).width();
        const int wOff = fm.boundingRect(QStringLiteral("Off")).width();
        // The wider text decides the width, so the switch does not change size between states.
        // With h = 16, wOn = 18 and wOff = 22, t is 22 + 16 + 20 = 58 and the switch measures 58 x
        // 20.
        const int t = std::max(wOn, wOff) + h + 20;
        QCOMPARE(sw.size(), QSize(t, h + 4));
        QCOMPARE(sw.knob()->size(), QSize(h, h));
        QCOMPARE(sw.knob()->pos(), QPoint(2, 2));
        // While the switch is off, the "on" background is just as wide as the knob and the "off"
        // background fills the width less a 2 pixel margin on each side.
        QCOMPARE(sw.onBackground()->size(), QSize(h, h));
        QCOMPARE(sw.offBackground()->size(), QSize(t - 4, h));
        // The narrower text is centred in the room of the wider one: with the numbers above, "On"
        // starts at (22 - 18) / 2 + 10 = 12 and "Off" at 16 + 0 + 6 = 22.
        QCOMPARE(sw.onBackground()->textOffset, (std::max(wOn, wOff) - wOn) / 2 + 10);
        QCOMPARE(sw.offBackground()->textOffset, h + (std::max(wOn, wOff) - wOff) / 2 + 6);

        sw.setCheckStateImmediate(Qt::Checked);
        QCOMPARE(sw.knob()->pos(), QPoint(t - h - 2, 2));
        QCOMPARE(sw.onBackground()->size(), QSize(t - 4, h));
        sw.setCheckStateImmediate(Qt::PartiallyChecked);
        // The partial state lies halfway: the knob goes to (58 - 16) / 2 = 21, and the background
        // is (16 + 54) / 2 = 35 wide, the mean of its off and on widths.
        QCOMPARE(sw.knob()->pos(), QPoint((t - h) / 2, 2));
        QCOMPARE(sw.onBackground()->width(), (h + t - 4) / 2);
    }

    void clicksToggleAndAnimate()
    {
        QSwitchButton sw;
        sw.show();
        QSignalSpy states(&sw, &QSwitchButton::stateChanged);
        QSignalSpy values(&sw, &QSwitchButton::valueChanged);
        // Visits the checked state without animation to learn where the knob rests there, then
        // returns to unchecked. Both changes may be recorded by the spies, which are therefore
        // cleared before the clicks are counted.
        const QPoint checkedKnob = [&] {
            sw.setCheckStateImmediate(Qt::Checked);
            const QPoint p = sw.knob()->pos();
            sw.setCheckStateImmediate(Qt::Unchecked);
            return p;
        }();
        states.clear();
        values.clear();

        QTest::mouseClick(&sw, Qt::LeftButton);
        QCOMPARE(sw.checkState(), Qt::Checked);
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.at(0).at(0).toBool(), true);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QCOMPARE(sw.checkState(), Qt::Unchecked);
        QCOMPARE(states.size(), 2);
        QCOMPARE(values.at(1).at(0).toBool(), false);
        // The second animation starts where the first was heading, not where the knob stood, and ends at rest.
        QCOMPARE(sw.knob()->pos(), checkedKnob);
        QTRY_COMPARE_WITH_TIMEOUT(sw.knob()->pos(), QPoint(2, 2), 60000);

        QTest::mouseClick(&sw, Qt::RightButton);
        QCOMPARE(sw.checkState(), Qt::Unchecked);
        sw.setEnabled(false);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QCOMPARE(sw.checkState(), Qt::Unchecked);

        // Setting the state the switch already has emits nothing, so the count stays at 2.
        sw.setCheckStateImmediate(Qt::Unchecked);
        QCOMPARE(states.size(), 2);
        // The partial state has no bool equivalent: stateChanged reports it, valueChanged stays
        // silent.
        sw.setCheckState(Qt::PartiallyChecked);
        QCOMPARE(states.size(), 3);
        QCOMPARE(values.size(), 2);
    }

    void ledBlinks()
    {
        QLedIndicator led(nullptr, 16);
        QCOMPARE(led.minimumSize(), QSize(16, 16));
        QCOMPARE(led.maximumHeight(), 16);
        QCOMPARE(led.blinkInterval(), 200);
        led.setBlinkInterval(20);
        int ons = 0;
        connect(&led, &QAbstractButton::toggled, this, [&ons](bool on) { ons += on ? 1 : 0; });
        // The first call lights the LED at once, so the counter is connected beforehand. Three
        // calls in a row give two lit phases, not three: requests made during a blink do not all
        // queue up.
        led.blink();
        led.blink();
        led.blink();
        QVERIFY(led.isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!led.isBlinking(), 60000);
        QVERIFY(!led.isChecked());
        QCOMPARE(ons, 2);
    }

    void conditionColours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("on1");
        QTest::addColumn<bool>("lit");
        QTest::newRow("0 green") << 0 << QColor(0, 255, 0) << true;
        QTest::newRow("1 red") << 1 << QColor(255, 0, 0) << true;
        QTest::newRow("2 yellow") << 2 << QColor(255, 255, 0) << true;
        QTest::newRow("3 blue") << 3 << QColor(0, 0, 255) << true;
        QTest::newRow("4 off") << 4 << QColor(255, 0, 0) << false;
        QTest::newRow("-1 off") << -1 << QColor(255, 0, 0) << false;
    }
    void conditionColours()
    {
        QFETCH(int, state);
        QFETCH(QColor, on1);
        QFETCH(bool, lit);
        ConditionLedIndicator indicator;
        QVERIFY(!indicator.led()->isChecked());
        // Starting from red shows what the tested state changes. Rows 4 and -1 expect red with the
        // LED out, so an unlisted state switches the light off but keeps the last colour.
        indicator.setConditionState(1);
        indicator.setConditionState(state);
        QCOMPARE(indicator.led()->onColor1(), on1);
        QCOMPARE(indicator.led()->isChecked(), lit);
        QCOMPARE(indicator.conditionState(), state);
    }

    void conditionContextMenuFromTheLed()
    {
        ConditionLedIndicator indicator;
        indicator.resize(100, 30);
        indicator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&indicator));
        QSignalSpy menu(&indicator, &QWidget::customContextMenuRequested);
        // The press lands on the child LED, yet the signal has to come from the indicator, with
        // the point translated into the indicator's coordinates.
        QTest::mousePress(indicator.led(), Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.at(0).at(0).toPoint(), indicator.led()->mapTo(&indicator, QPoint(3, 4)));
    }

    void sharedActionLivesWhileHeld()
    {
        CountingSharedAction shared;
        QSharedPointer<QAction> a = shared.action();
        QSharedPointer<QAction> b = shared.action();
        QCOMPARE(a.data(), b.data());
        QCOMPARE(shared.inits, 1);
        QCOMPARE(a->text(), QStringLiteral("Run"));
        shared.text = QStringLiteral("Start");
        shared.retranslate();
        QCOMPARE(a->text(), QStringLiteral("Start"));
        // Both handles must go, since either one would keep the action alive. The next request
        // then builds a new action and runs initAction() a second time.
        a.reset();
        b.reset();
        QSharedPointer<QAction> c = shared.action();
        QCOMPARE(shared.inits, 2);
        QVERIFY(c->isCheckable());
    }
};

AXW_TEST_CLASS(TestSwitchAndLeds)
#include "tst_switchled.moc"
