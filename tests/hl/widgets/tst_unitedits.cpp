/*
 * Checks the widgets that pair numbers with units. The multi-unit edit keeps its value in one base
 * unit and converts only for display, so most checks compare the stored value, the number shown
 * and the signals sent. Others cover choosing a unit and saving that choice, building unit
 * suffixes, and a range that is either in decibels or in percent. Steps within a test build on
 * each other, and the signal counts are running totals.
 */
#include "tests/common/axwtest.h"
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hldbpercunitconfigwidget.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/units/hlunitratiovalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QSignalSpy>

using namespace Acq::Units;

namespace {
// The order gives the box positions: Hz 0, kHz 1, MHz 2. The first one is also the fallback
// default.
QList<const Acq::Unit *> freqUnits()
{
    return {&Frequency::Hz(), &Frequency::kHz(), &Frequency::MHz()};
}
} // namespace

class TestUnitEdits : public QObject
{
    Q_OBJECT
private slots:
    void multiUnitEditConverts()
    {
        HLConfig config;
        HLMultiUnitValueEdit edit;
        // Hz is the unit of value(), kHz the one displayed at first.
        edit.setUnits(&config, &Frequency::Hz(), freqUnits(), &Frequency::kHz());
        QSignalSpy changed(&edit, &HLMultiUnitValueEdit::valueChanged);
        QSignalSpy fromUi(&edit, &HLMultiUnitValueEdit::valueChangedFromUi);
        int unitChanges = 0;
        connect(&edit, &HLMultiUnitValueEdit::unitChanged, this, [&unitChanges] { ++unitChanges; });

        edit.setValue(2500);
        // 2500 Hz is shown as 2.5 kHz. Setting it from code emits valueChanged but not
        // valueChangedFromUi, and setting the same value again emits nothing.
        QCOMPARE(edit.valueBox()->value(), 2.5);
        QCOMPARE(edit.valueBox()->text(), QStringLiteral("2.500"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(fromUi.size(), 0);
        edit.setValue(2500);
        QCOMPARE(changed.size(), 1);

        // Typing 3 (in kHz) stores 3000 and emits once each.
        edit.show();
        // Selecting all makes the typed digit replace "2.500" instead of being inserted into it,
        // and Return commits the entry.
        edit.valueBox()->setFocus();
        edit.valueBox()->selectAll();
        QTest::keyClicks(edit.valueBox(), QStringLiteral("3"));
        QTest::keyClick(edit.valueBox(), Qt::Key_Return);
        QCOMPARE(edit.value(), 3000.0);
        QCOMPARE(fromUi.size(), 1);
        QCOMPARE(fromUi.at(0).at(0).toDouble(), 3000.0);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).toDouble(), 3000.0);

        // Another display unit changes the display only.
        edit.setUnit(Frequency::Hz());
        QCOMPARE(edit.valueBox()->value(), 3000.0);
        QCOMPARE(edit.value(), 3000.0);
        QCOMPARE(unitChanges, 1);
        QCOMPARE(changed.size(), 2);

        // Limited to the range.
        edit.setValue(-5);
        // The lower limit is 0, and the signal carries the limited value, not the -5 that was
        // asked for.
        QCOMPARE(edit.value(), 0.0);
        QCOMPARE(changed.last().at(0).toDouble(), 0.0);
    }

    // The whole range is open from the start, in every display unit, without a unit change first.
    void multiUnitEditRange()
    {
        HLConfig config;
        HLMultiUnitValueEdit edit;
        edit.setUnits(&config, &Frequency::Hz(), freqUnits(), &Frequency::Hz());
        edit.setValue(5e6);
        QCOMPARE(edit.value(), 5e6);
        QCOMPARE(edit.valueBox()->value(), 5e6);
        // The upper limit is 1e7 in Hz, so it reads 1e7 here and 1e4 in the kHz edit below.
        QCOMPARE(edit.valueBox()->maximum(), 1e7);

        HLMultiUnitValueEdit inKHz;
        // Set before any units exist: the value must survive setUnits and is then taken as Hz, so
        // 4e6 is shown as 4e3 kHz.
        inKHz.setValue(4e6);
        inKHz.setUnits(&config, &Frequency::Hz(), freqUnits(), &Frequency::kHz());
        QCOMPARE(inKHz.valueBox()->maximum(), 1e4);
        QCOMPARE(inKHz.valueBox()->value(), 4e3);
    }

    void unitBoxVisibility()
    {
        HLConfig config;
        HLMultiUnitValueEdit edit;
        edit.show();
        edit.setUnits(&config, &Special::unitless(), {&Special::unitless()}, nullptr);
        // With a single unit there is nothing to choose, so the box is hidden; three units bring
        // it back.
        QVERIFY(edit.unitBox()->isHidden());
        edit.setUnits(&config, &Frequency::Hz(), freqUnits(), nullptr);
        QVERIFY(!edit.unitBox()->isHidden());
    }

    void unitSelection()
    {
        HLConfig config;
        HLUnitSelectionWidget w;
        int changes = 0;
        connect(&w, &HLUnitSelectionWidget::unitChanged, this, [&changes] { ++changes; });
        // Volt is not among the units offered, so the default falls back to the first, Hz. The
        // counter is already connected, which shows that filling the box sends no unitChanged.
        w.setUnits(config, freqUnits(), &Voltage::V());
        QCOMPARE(w.defaultUnit(), &Frequency::Hz());
        QCOMPARE(w.unit(), &Frequency::Hz());
        QCOMPARE(w.unitBox()->count(), 3);
        QCOMPARE(changes, 0);
        w.unitBox()->setCurrentIndex(2);
        QCOMPARE(w.unit(), &Frequency::MHz());
        QCOMPARE(changes, 1);
        w.setReadOnly(true);
        // Read-only replaces the box with a plain text showing the current unit's symbol.
        QVERIFY(w.unitBox()->isHidden());
        QVERIFY(!w.unitText()->isHidden());
        QCOMPARE(w.unitText()->text(), Frequency::MHz().symbol());

        {
            HLUiStateWidgetSettings state(QStringLiteral("TestUnits"));
            // The name given is extended with "_Unit" to form the key, which is why the broken
            // entry below is stored as "Bad_Unit".
            HLUiStateHelpers::saveUnitSelection(&w, state, QStringLiteral("FreqUnit"));
            const QString stored = state.value(QStringLiteral("FreqUnit_Unit")).toString();
            QCOMPARE(stored, QStringLiteral("{\n    \"UnitID\": \"%1\"\n}\n").arg(Frequency::MHz().id()));
            state.setValue(QStringLiteral("Bad_Unit"), QStringLiteral("not json"));
            HLUnitSelectionWidget other;
            // The default is kHz and the current unit Hz, both different from the stored MHz, so
            // each result tells where it came from. A readable entry gives MHz; a broken one gives
            // the default kHz rather than leaving MHz in place.
            other.setUnits(config, freqUnits(), &Frequency::kHz());
            other.setUnit(Frequency::Hz());
            HLUiStateHelpers::restoreUnitSelection(&other, state, QStringLiteral("FreqUnit"));
            QCOMPARE(other.unit(), &Frequency::MHz());
            HLUiStateHelpers::restoreUnitSelection(&other, state, QStringLiteral("Bad"));
            QCOMPARE(other.unit(), &Frequency::kHz());
        }

        // An empty list is allowed and leaves no unit at all, so unit() can return null.
        w.setUnits(config, {});
        QCOMPARE(w.unit(), nullptr);
        QCOMPARE(w.unitBox()->count(), 0);
    }

    void suffixes()
    {
        HLUnitValueEdit value;
        value.setUnit(Voltage::mV());
        QCOMPARE(value.suffix(), QLatin1Char(' ') + Voltage::mV().symbol());
        HLUnitRatioValueEdit ratio;
        QVERIFY(ratio.suffix().isEmpty());
        ratio.setNumeratorUnit(Voltage::mV());
        // A numerator alone is shown without a slash; only a denominator turns the suffix into a
        // ratio. A unitless numerator is written as 1.
        QCOMPARE(ratio.suffix(), QLatin1Char(' ') + Voltage::mV().symbol());
        ratio.setDenominatorUnit(Voltage::V());
        QCOMPARE(ratio.suffix(), QStringLiteral(" %1/%2").arg(Voltage::mV().symbol(), Voltage::V().symbol()));
        ratio.setNumeratorUnit(Special::unitless());
        ratio.setDenominatorUnit(Time::s());
        QCOMPARE(ratio.suffix(), QStringLiteral(" 1/%1").arg(Time::s().symbol()));
    }

    void dbPercentRange()
    {
        HLConfig config;
        HLConfigDataManualValueRange range(&config, {&Relative::db(), &Relative::percentage()}, -20, 0,
                                           &Relative::db());
        HLDbPercUnitConfigWidget w;
        w.setConfig(&range, true);
        // Binding the same range a second time must leave the limits at -20 and 0.
        w.setConfig(&range, true);
        QCOMPARE(w.maxEdit()->value(), 0.0);
        QCOMPARE(w.minEdit()->value(), -20.0);

        // Choosing percent sets the range to 0 to 100 and locks the minimum.
        w.unitWidget()->setUnit(Relative::percentage());
        QCOMPARE(range.unit(), &Relative::percentage());
        QCOMPARE(range.minValue(), 0.0);
        QCOMPARE(range.maxValue(), 100.0);
        QVERIFY(!w.minEdit()->isEnabled());
        QCOMPARE(w.maxEdit()->value(), 100.0);

        w.unitWidget()->setUnit(Relative::db());
        // Going back to dB gives -140 to 0, not the earlier -20: limits are reset on each unit
        // change, not remembered.
        QCOMPARE(range.minValue(), -140.0);
        QCOMPARE(range.maxValue(), 0.0);
        QVERIFY(w.minEdit()->isEnabled());

        w.minEdit()->setValue(-50);
        QCOMPARE(range.minValue(), -50.0);

        // A change from elsewhere shows up.
        range.setMinValue(-60);
        QCOMPARE(w.minEdit()->value(), -60.0);
    }
};

AXW_TEST_CLASS(TestUnitEdits)
#include "tst_unitedits.moc"
