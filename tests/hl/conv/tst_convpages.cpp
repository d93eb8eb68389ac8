/*
 * Drives the settings pages of the converters through their child controls and checks that the
 * config, the recorded edits and the shown values agree. A test builds a fixture that ties
 * together a config, an input, a converter, its page and an owner acting as the page's executor. A
 * change made in a control reaches the owner, which notes a key and a description, and the
 * converter then holds the new value. Undo goes through the shared modification tracker instead,
 * so it must restore converter and page without the owner receiving another edit. The tracker
 * holds the fixture's config, so fixtures must not overlap.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/hldataconverterlinearparamswidget.h"
#include "hl/conv/hldataconvertermanualoutparamswidget.h"
#include "hl/conv/hldataconvexponentialparamswidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestconvsubop.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestjson.h"

#include <QCheckBox>
#include <QStackedWidget>

#include <memory>

namespace {
using Page = AxwTestConvPage;

// A converter of one kind over a volt input, its page as the chain editor shows it, and the page's owner.
struct PageFixture
{
    // The order of construction matters: each object takes a pointer to one made before it. The
    // type must be an identifier that findPlugin() knows, since its result is used at once.
    PageFixture(const QString &type, bool editEnabled, const Acq::Unit &inUnit = Acq::Units::Voltage::V())
        : root(new HLConfig)
    {
        // The tracker gets the config before any converter or page exists, so the edits a test
        // makes later can be undone through it.
        HLConfigModificationTracker::instance()->setConfig(root.get());
        input.reset(new TstDescr(root.get(), HLChannelDataTypes::analog(), 0.001));
        // Only the address is kept, so the unit must outlive the fixture. The tests pass the
        // shared units, which are also compared by address further down.
        input->unit = &inUnit;
        conv.reset(HLDataConverterPlugin::findPlugin(type)->createConverterConfig(input.get(), &ctx));
        page.reset(HLDataConverterParamsWidget::create(conv.get(), editEnabled));
        owner.reset(new Page(page.get(), conv.get(), QStringLiteral("conv")));
        // The executor is set before the page is shown and before a test touches a control;
        // otherwise an edit would have no owner to record it.
        page->setExecutor(owner.get());
        page->show();
    }
    // The explicit resets replace the default order, which would destroy the owner before the page
    // that still has it as executor. The tracker lets go of the config first, while all objects
    // still exist, and the config goes last because the input and converter were built on it.
    ~PageFixture()
    {
        HLConfigModificationTracker::instance()->clear();
        page.reset();
        owner.reset();
        conv.reset();
        input.reset();
        root.reset();
    }
    // Null for a page of another class. The RTD and thermocouple tests therefore look up their
    // output range by object name instead.
    HLDataConverterManualOutParamsWidget *outPage() const
    {
        return qobject_cast<HLDataConverterManualOutParamsWidget *>(page.get());
    }
    HLConfigChannelDataConverterManualOut *manualOut() const
    {
        return qobject_cast<HLConfigChannelDataConverterManualOut *>(conv.get());
    }
    // Searches the page's children at all depths by object name and class. It gives null if either
    // does not match, so renaming a control in a page means changing the name here too.
    template <class T> T *control(const char *name) const { return page->findChild<T *>(QLatin1String(name)); }

    std::unique_ptr<HLConfig> root;
    // Passed by address to the converter. As a plain member it is destroyed after the destructor
    // body, so it is still there when the converter is reset.
    TstConvContext ctx;
    std::unique_ptr<TstDescr> input;
    std::unique_ptr<HLConfigChannelDataConverter> conv;
    std::unique_ptr<HLDataConverterParamsWidget> page;
    std::unique_ptr<Page> owner;
};

// One shared instance for the whole program: undo() acts on the config that the current fixture
// has set.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}
} // namespace

// Qt Test runs the private slots one after another. Each fixture is local to its slot, so it
// clears the tracker before the next slot sets a new config, even when a failed check returns
// early.
class TestConverterPages : public QObject
{
    Q_OBJECT
private slots:
    // Lists the kinds whose page is the one with a manual output range. The first string is the
    // row's label, the second the identifier given to findPlugin().
    void everyKindHasItsPage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("units") << "units";
        QTest::newRow("linear") << "linear";
        QTest::newRow("exponential") << "dc_exponential";
        QTest::newRow("current shunt") << "current_shunt";
    }
    void everyKindHasItsPage()
    {
        QFETCH(QString, type);
        PageFixture f(type, true);
        // A failed QVERIFY returns from the slot, so this check guards the calls through outPage()
        // below.
        QVERIFY(f.outPage());
        QVERIFY(f.outPage()->innerPage());
        QVERIFY(f.outPage()->autoRangeBox());
        // The input range is read-only here although editing is enabled.
        QVERIFY(f.outPage()->inRange()->isReadOnly());
    }

    void autoRangeSwitchesTheResultBoxes()
    {
        PageFixture f("linear", true);
        HLDataConverterManualOutParamsWidget *page = f.outPage();
        HLDataRangeConfigWidget *out = page->outRange();
        QVERIFY(page->autoRangeBox()->isChecked());
        QVERIFY(!out->maxBox()->isEnabled());

        // The boxes follow the computed range.
        auto *linear = qobject_cast<HLDataConverterLinearConfig *>(f.conv.get());
        // Set on the config, not in the page. The input's upper limit of 10 times K = 2 gives 20,
        // and refreshing the box for it must not count as an edit, so the owner has still received
        // nothing.
        linear->setCoefK(2);
        QCOMPARE(out->maxBox()->value(), 20.0);
        QCOMPARE(f.owner->received(), 0);

        // Off: enabled, showing the manual range the converter kept.
        AcqError err;
        // Loads a manual range of -1 to 7 while automatic calculation stays on. Switching it off
        // must then bring up 7 and -1, not the last computed limits.
        f.conv->load(AxwTest::parseJson(R"({"Type": "linear", "Coefs": {"K": 2},
                                            "ManualOut": {"Range": {"Min": -1, "Max": 7}}, "AutoOut": {"Enabled": true}})"),
                     err);
        page->autoRangeBox()->click();
        // Comparing the whole list also proves that refilling the boxes with the manual range
        // recorded no second edit.
        QCOMPARE(f.owner->keys, QStringList{"mout_autorange_en"});
        QVERIFY(!f.manualOut()->isAutoOutRange());
        QVERIFY(out->maxBox()->isEnabled());
        QCOMPARE(out->maxBox()->value(), 7.0);
        QCOMPARE(out->minBox()->value(), -1.0);
        QCOMPARE(f.owner->descriptions.last(), QStringLiteral("Disable conv result range automatic calculation"));
    }

    void maxValueUndoFocusesTheBox()
    {
        PageFixture f("units", true);
        HLDataConverterManualOutParamsWidget *page = f.outPage();
        HLDataRangeConfigWidget *out = page->outRange();
        // The limits can be edited only once the automatic range is off, so this click is the
        // first recorded edit and the new maximum the second.
        page->autoRangeBox()->click();
        out->maxBox()->setValue(5);
        QCOMPARE(f.owner->keys, (QStringList{"mout_autorange_en", "mout_max_value"}));
        QCOMPARE(f.manualOut()->manualOutMax(), 5.0);
        QCOMPARE(f.owner->descriptions.last(), QStringLiteral("Change conv result range maximum value from 10 to 5 V"));

        // Moves the focus away from the maximum box, so the check after undo shows that undo
        // itself brought it back.
        page->autoRangeBox()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(f.manualOut()->manualOutMax(), 10.0);
        QCOMPARE(out->maxBox()->value(), 10.0);
        // QWidget::focusWidget() gives the child that last had setFocus() called on it, so the
        // check does not need the window to be active.
        QCOMPARE(page->focusWidget(), out->maxBox());
        // Still the two edits made above: undo restores the value without passing through the
        // owner.
        QCOMPARE(f.owner->received(), 2);
    }

    void unitChangeNamesThePluralUnits()
    {
        PageFixture f("units", true);
        HLUnitSelectionWidget *unit = f.outPage()->outRange()->unitBox();
        // The unit must be on offer before it can be selected.
        QVERIFY(unit->units().contains(&Acq::Units::Voltage::mV()));
        unit->setUnit(Acq::Units::Voltage::mV());
        QCOMPARE(f.owner->keys, QStringList{"mout_unit"});
        QCOMPARE(f.owner->descriptions.first(), QStringLiteral("Change conv result range units from 'volts' to 'millivolts'"));
        // Units are compared by address, which tells whether it is the same shared unit object.
        QCOMPARE(&f.manualOut()->outUnit(), &Acq::Units::Voltage::mV());
        // The range is converted to the new unit: 10 V becomes 10000 mV.
        QCOMPARE(f.outPage()->outRange()->maxBox()->value(), 10000.0);
    }

    void disabledEditingRecordsNothing()
    {
        PageFixture f("dc_exponential", false);
        HLDataConverterManualOutParamsWidget *page = f.outPage();
        QVERIFY(page->outRange()->maxBox()->isReadOnly());
        QVERIFY(!page->autoRangeBox()->isEnabled());
        // The value is set from code, not typed, so this tests that the page passes nothing on
        // when editing is off. The converter's base stays 10, not 2.
        f.control<HLDoubleSpinBox>("baseValue")->setValue(2);
        QCOMPARE(f.owner->received(), 0);
        QCOMPARE(qobject_cast<HLDataConvExponentialConfig *>(f.conv.get())->base(), 10.0);
    }

    void exponentialBaseEdit()
    {
        PageFixture f("dc_exponential", true);
        auto *box = f.control<HLDoubleSpinBox>("baseValue");
        QCOMPARE(box->value(), 10.0);
        box->setValue(2);
        QCOMPARE(f.owner->keys, QStringList{"exp_base_val"});
        QCOMPARE(f.owner->descriptions.first(), QStringLiteral("Change conv base value from 10 to 2"));
        QCOMPARE(qobject_cast<HLDataConvExponentialConfig *>(f.conv.get())->base(), 2.0);
        // The result is the base raised to the input: with an upper limit of 10, 2 to the power of
        // 10 is 1024.
        QCOMPARE(f.outPage()->outRange()->maxBox()->value(), 1024.0);

        f.page->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(box->value(), 10.0);
        QCOMPARE(f.page->focusWidget(), box);
    }

    void linearPage()
    {
        PageFixture f("linear", true);
        auto *methodPages = f.control<QStackedWidget>("methodPages");
        auto *method = f.control<HLComboBox>("method");
        // The method box and the stacked pages must move together, so the current page is checked
        // by object name after each change of method.
        QCOMPARE(methodPages->currentWidget()->objectName(), QStringLiteral("coefsPage"));
        QCOMPARE(method->itemText(1), QStringLiteral("Points"));

        method->setCurrentIndex(1);
        QCOMPARE(methodPages->currentWidget()->objectName(), QStringLiteral("pointsPage"));
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv linear conversion  method from 'Coefficients' to 'Points'"));

        // Set directly on the config, so no edit is recorded. The editor of the point's result
        // must pick up amperes, both in its own unit and in the description.
        f.manualOut()->setManualOutUnit(&Acq::Units::Current::A());
        f.control<HLUnitValueEdit>("pt2out")->setValue(20);
        // Only the last key is compared, because the change of method was recorded before it.
        QCOMPARE(f.owner->keys.last(), QStringLiteral("linconv_manual_point_val"));
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv linear conversion result point 2 value from 0 to 20 A"));
        QCOMPARE(f.control<HLUnitValueEdit>("pt2out")->unit(), &Acq::Units::Current::A());
        auto *linear = qobject_cast<HLDataConverterLinearConfig *>(f.conv.get());
        // The control names count points from 1 and the config counts from 0, so "pt2out" edits
        // point(1).
        QCOMPARE(linear->point(1).result, 20.0);

        // K and B in the coefficient method; undo gives the edit's control the focus.
        method->setCurrentIndex(0);
        f.control<HLDoubleSpinBox>("k")->setValue(2);
        // Index 1 makes K a divisor: with K = 2 the default name becomes x/2.
        f.control<HLComboBox>("kOp")->setCurrentIndex(1);
        QCOMPARE(linear->defaultName(), QStringLiteral("x/2"));
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv linear conversion K coefficient apply mode from 'Multiplier' to 'Divisor'"));
        f.control<HLDoubleSpinBox>("b")->setFocus();
        // One undo takes back one edit, here the switch to divisor. The focus was put on another
        // box first, so that its return to "kOp" can be seen.
        QVERIFY(tracker()->undo());
        QVERIFY(!linear->kDivisor());
        QCOMPARE(f.page->focusWidget(), f.control<QWidget>("kOp"));
        QCOMPARE(f.control<HLComboBox>("kOp")->currentIndex(), 0);
    }

    void shuntMethodUndo()
    {
        PageFixture f("current_shunt", true);
        auto *shunt = qobject_cast<HLDataConverterCurrentShuntConfig *>(f.conv.get());
        auto *methodPages = f.control<QStackedWidget>("methodPages");
        auto *method = f.control<HLComboBox>("method");
        // The converter starts with the resistance method, for which method() is false; the
        // nominal voltage and current method makes it true.
        QCOMPARE(methodPages->currentWidget()->objectName(), QStringLiteral("rValPage"));
        QCOMPARE(method->itemText(0), QStringLiteral("Resistance value"));

        method->setCurrentIndex(1);
        QCOMPARE(f.owner->keys, QStringList{"cur_shunt_method"});
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv definition method from 'Resistance value' to 'Nominal voltage and current "
                                "values'"));
        QVERIFY(shunt->method());
        QCOMPARE(methodPages->currentWidget()->objectName(), QStringLiteral("UINomPage"));
        QCOMPARE(shunt->displayName(), QStringLiteral("Current shunt 75 mV 75 A"));
        // 75 mV at 75 A is a shunt of 0.001 ohm, so the input limit of 10 V corresponds to 10000
        // A.
        QCOMPARE(f.outPage()->outRange()->maxBox()->value(), 10000.0);

        // This control belongs to the nominal values, so undo must move the focus to the method
        // box as well as switch the page back.
        f.control<QWidget>("u_nom")->setFocus();
        QVERIFY(tracker()->undo());
        QVERIFY(!shunt->method());
        QCOMPARE(shunt->displayName(), QStringLiteral("Current shunt 1000 \u03a9"));
        // Back to 1000 ohm: 10 V / 1000 ohm = 0.01 A.
        QCOMPARE(f.outPage()->outRange()->maxBox()->value(), 0.01);
        QCOMPARE(method->currentIndex(), 0);
        QCOMPARE(methodPages->currentWidget()->objectName(), QStringLiteral("rValPage"));
        QCOMPARE(f.page->focusWidget(), static_cast<QWidget *>(method));
    }

    // The resistance editor's own edits come up wrapped, named after the converter's resistance.
    void shuntResistanceEdits()
    {
        PageFixture f("current_shunt", true);
        auto *shunt = qobject_cast<HLDataConverterCurrentShuntConfig *>(f.conv.get());
        auto *rohm = f.control<HLUnitDisplayValueConfigWidget>("rohm");
        // The outer unitBox() is the unit selection widget, the inner one its combo box. The combo
        // box is what undo gives the focus to.
        HLComboBox *units = rohm->unitBox()->unitBox();
        QCOMPARE(rohm->valueBox()->value(), 1000.0);

        // Typing the value it holds records nothing.
        rohm->valueBox()->setValue(1000);
        QCOMPARE(f.owner->received(), 0);

        // Looked up by symbol, so the test does not depend on the order of the units.
        units->setCurrentIndex(units->findText(Acq::Units::Resistance::kohm().symbol()));
        QCOMPARE(f.owner->keys, QStringList{"cur_shunt_r_unitval_dispunit"});
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv resistance display unit from '%1' to '%2'")
                     .arg(Acq::Units::Resistance::ohm().pluralName(), Acq::Units::Resistance::kohm().pluralName()));
        QCOMPARE(&shunt->r()->dispUnit(), &Acq::Units::Resistance::kohm());
        // Changing the display unit leaves the stored resistance at 1000 ohm; only its
        // presentation changes, to 1 kilohm in the name.
        QCOMPARE(shunt->r()->baseValue(), 1000.0);
        QCOMPARE(shunt->defaultName(), QStringLiteral("Current shunt 1 k\u03a9"));

        rohm->valueBox()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(&shunt->r()->dispUnit(), &Acq::Units::Resistance::ohm());
        QCOMPARE(rohm->unit(), &Acq::Units::Resistance::ohm());
        QCOMPARE(f.page->focusWidget(), static_cast<QWidget *>(units));

        // A new value: range and name follow.
        rohm->valueBox()->setValue(500);
        // The undo above brought back ohms, so the 500 typed into the box means 500 ohm.
        QCOMPARE(f.owner->keys.last(), QStringLiteral("cur_shunt_r_unitval_baseval"));
        QCOMPARE(f.owner->descriptions.last(), QStringLiteral("Change conv resistance value from 1000 to 500 \u03a9"));
        // 10 V / 500 ohm = 0.02 A, twice the current that 1000 ohm gave.
        QCOMPARE(f.outPage()->outRange()->maxBox()->value(), 0.02);
    }

    void rtdPage()
    {
        // This converter is created over an input in ohms instead of the fixture's default volts.
        PageFixture f("rtd", true, Acq::Units::Resistance::ohm());
        auto *rtd = qobject_cast<HLDataConverterRTDConfig *>(f.conv.get());
        QVERIFY(rtd);
        auto *type = f.control<HLComboBox>("type");
        auto *rnom = f.control<HLUnitValueEdit>("rnom");
        auto *outRange = f.control<HLDataRangeConfigWidget>("outRange");
        QCOMPARE(type->count(), 4);
        // The type texts begin with a space, and the expected descriptions below include it.
        QCOMPARE(type->itemText(2), QStringLiteral(" Platinum (0.00385)"));
        QCOMPARE(rnom->value(), 100.0);
        QCOMPARE(rnom->unit(), &Acq::Units::Resistance::ohm());
        // The output range is read-only even with editing enabled: it follows from the sensor
        // type, as the change from 200 to 850 below shows.
        QVERIFY(outRange->isReadOnly());
        QCOMPARE(outRange->maxBox()->value(), 200.0);

        type->setCurrentIndex(2);
        QCOMPARE(f.owner->keys, QStringList{"rtd_type"});
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv rtd type from ' Copper' to ' Platinum (0.00385)'"));
        QCOMPARE(rtd->type(), HLDataConverterRTDTypes::platinum0385());
        QCOMPARE(outRange->maxBox()->value(), 850.0);
        QCOMPARE(outRange->minBox()->value(), -200.0);

        rnom->setValue(1000);
        QCOMPARE(f.owner->keys.last(), QStringLiteral("rtd_rnom_val"));
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv rtd nominal resistance from 100 to 1000 \u03a9"));
        QCOMPARE(rtd->displayName(), QStringLiteral("1000 \u03a9 Platinum (0.00385) RTD"));

        // Undo of each edit restores the value and focuses its control.
        type->setFocus();
        // Edits are undone in reverse order, the nominal resistance first and then the type. The
        // focus starts on the type box, so each undo has to move it.
        QVERIFY(tracker()->undo());
        QCOMPARE(rtd->nominalR(), 100.0);
        QCOMPARE(rnom->value(), 100.0);
        QCOMPARE(f.page->focusWidget(), static_cast<QWidget *>(rnom));
        QVERIFY(tracker()->undo());
        QCOMPARE(rtd->type(), HLDataConverterRTDTypes::copper());
        QCOMPARE(type->currentIndex(), 0);
        QCOMPARE(outRange->maxBox()->value(), 200.0);
        QCOMPARE(f.page->focusWidget(), static_cast<QWidget *>(type));
        QCOMPARE(f.owner->received(), 2);
    }

    void rtdPageReadOnly()
    {
        PageFixture f("rtd", false, Acq::Units::Resistance::ohm());
        QVERIFY(!f.control<HLComboBox>("type")->isEnabled());
        QVERIFY(f.control<HLUnitValueEdit>("rnom")->isReadOnly());
        // 50 differs from the stored 100, so this would be an edit if the page accepted it.
        f.control<HLUnitValueEdit>("rnom")->setValue(50);
        QCOMPARE(f.owner->received(), 0);
        QCOMPARE(qobject_cast<HLDataConverterRTDConfig *>(f.conv.get())->nominalR(), 100.0);
    }

    void tcPage()
    {
        PageFixture f("TC", true, Acq::Units::Voltage::mV());
        auto *tc = qobject_cast<HLDataConverterTCConfig *>(f.conv.get());
        QVERIFY(tc);
        auto *type = f.control<HLComboBox>("type");
        auto *temp = f.control<HLUnitValueEdit>("coldJuncTempVal");
        auto *outRange = f.control<HLDataRangeConfigWidget>("outRange");
        QCOMPARE(type->count(), 13);
        QCOMPARE(type->currentText(), QStringLiteral("K"));
        QCOMPARE(type->itemText(8), QStringLiteral("A-1"));
        QCOMPARE(temp->value(), 25.0);
        QCOMPARE(temp->minimum(), -99.0);
        QVERIFY(outRange->isReadOnly());
        QCOMPARE(outRange->maxBox()->value(), 1372.0);

        // A negative fraction within the allowed range, whose lower limit is -99. The description
        // must show it without trailing zeros.
        temp->setValue(-5.5);
        QCOMPARE(f.owner->keys, QStringList{"tc_coldjunc_tmp_val"});
        QCOMPARE(f.owner->descriptions.last(),
                 QStringLiteral("Change conv thermocouple cold junction temperature from 25 to -5.5 \u00b0C"));
        QCOMPARE(tc->coldJunctionTemp(), -5.5);
        // The cold junction temperature does not shift the output range; the maximum stays at the
        // 1372 of type K.
        QCOMPARE(outRange->maxBox()->value(), 1372.0);

        type->setCurrentIndex(type->findText("B"));
        QCOMPARE(f.owner->keys.last(), QStringLiteral("tc_type"));
        QCOMPARE(f.owner->descriptions.last(), QStringLiteral("Change conv thermocouple type from 'K' to 'B'"));
        QCOMPARE(tc->displayName(), QStringLiteral("Thermocouple type B"));
        // Type B has a range of its own, which starts at 250, so the minimum box must follow the
        // type.
        QCOMPARE(outRange->minBox()->value(), 250.0);

        temp->setFocus();
        // The type was changed last, so it is undone first; the second undo restores the
        // temperature. The focus must go to the matching control each time.
        QVERIFY(tracker()->undo());
        QCOMPARE(tc->type(), HLDataConverterTCTypes::K());
        QCOMPARE(type->currentText(), QStringLiteral("K"));
        QCOMPARE(outRange->maxBox()->value(), 1372.0);
        QCOMPARE(f.page->focusWidget(), static_cast<QWidget *>(type));
        QVERIFY(tracker()->undo());
        QCOMPARE(tc->coldJunctionTemp(), 25.0);
        QCOMPARE(temp->value(), 25.0);
        QCOMPARE(f.page->focusWidget(), static_cast<QWidget *>(temp));
    }

    void tcPageReadOnly()
    {
        PageFixture f("TC", false, Acq::Units::Voltage::mV());
        QVERIFY(!f.control<HLComboBox>("type")->isEnabled());
        QVERIFY(f.control<HLUnitValueEdit>("coldJuncTempVal")->isReadOnly());
        // Zero differs from the starting 25, so an edit would be recorded if the page did not hold
        // it back.
        f.control<HLUnitValueEdit>("coldJuncTempVal")->setValue(0);
        QCOMPARE(f.owner->received(), 0);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in this source
// file and not in a header.
AXW_TEST_CLASS(TestConverterPages)
#include "tst_convpages.moc"
