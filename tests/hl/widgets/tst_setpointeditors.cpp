/*
 * Tests the editors for setpoint settings: an optional time length, a condition with thresholds
 * and delays, the dialog and delegate that edit a condition in a table cell, and the setpoint
 * level. For the embedded editors a fixture creates the value and a page; an edit goes to the page
 * as an operation, changes the value and becomes a step of the shared history. The tests compare
 * the page's keys and descriptions, the stored value and, after an undo, the focused control. The
 * dialog works differently: it edits a copy, bypasses the history and gives its result to the
 * model on Ok. The fixtures are built again for each test and data row.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/hlconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/values/hlsetpointconditionconfigdelegate.h"
#include "hl/widgets/values/hlsetpointconditionconfigdialog.h"
#include "hl/widgets/values/hlsetpointconditionconfigwidget.h"
#include "hl/widgets/values/hlsetpointlevelconfigwidget.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <limits>
#include <memory>

namespace {
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// Asks the window for its focus widget, which is remembered even when the window is not the active
// one, so the checks do not depend on window activation.
QWidget *focusIn(QWidget *w)
{
    return w->window()->focusWidget();
}

// Lengths are stored as whole ticks, so 2 * ticksPerSec is an exact two seconds and can be
// compared without rounding.
constexpr qint64 ticksPerSec = HLRelTime::fractInSec;

using LenEditor = AxwTestEmbeddedEditor<HLConfigTimeOptionalLen, HLTimeOptionalLenConfigWidget>;
using ConditionEditor = AxwTestEmbeddedEditor<HLConfigSetpointCondition, HLSetpointConditionConfigWidget>;
using LevelEditor = AxwTestEmbeddedEditor<HLConfigSetpointLevel, HLSetpointLevelConfigWidget>;

// Names the control a data row operates, since a row holds values and no code. undoFocus() reuses
// AboveLimit for an ordinary entry in the number field.
enum class LenEdit { Untick, MinutesValue, UnitSwitch, Huge, AboveLimit };
} // namespace

// Needed to use the enum as a test data column. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(LenEdit)

class TestTimeOptionalLenEditor : public QObject
{
    Q_OBJECT
private:
    // Holds both the edited value and its editor; the accessors below are valid between init() and
    // cleanup().
    std::unique_ptr<LenEditor> m_fixture;

    HLTimeOptionalLenConfigWidget *editor() const { return m_fixture->editor.get(); }
    HLConfigTimeOptionalLen *len() const { return m_fixture->value; }

private slots:
    // Each test and data row starts from an enabled length of two seconds. The label given here
    // appears inside the operation descriptions.
    void init()
    {
        m_fixture = std::make_unique<LenEditor>(QStringLiteral("Switch 'S1' on time"), [](HLConfig *root) {
            return new HLConfigTimeOptionalLen(root, HLRelTime(2 * ticksPerSec), true);
        });
    }
    void cleanup() { m_fixture.reset(); }

    void shows()
    {
        editor()->setConfig(len(), true);
        QVERIFY(editor()->enabledBox()->isChecked());
        QCOMPARE(editor()->lenEdit()->value(), 2.0);
        QCOMPARE(editor()->lenEdit()->unit(), &Acq::Units::Time::s());
        QCOMPARE(editor()->lenEdit()->minimum(), 0.0);
        QCOMPARE(editor()->lenEdit()->maximum(), 10000000.0);
        QStringList unitIds;
        for (const Acq::Unit *u : editor()->lenEdit()->unitBox()->units())
            unitIds << u->id();
        // The tests select units by their position in this list: 1 is milliseconds and 4 is hours.
        QCOMPARE(unitIds, (QStringList{"time_us", "time_ms", "time_sec", "time_min", "time_h"}));
        // A stored display unit is shown, and showing it is no edit.
        len()->setLenTimeUnit(Acq::Units::Time::ms());
        QCOMPARE(editor()->lenEdit()->unit(), &Acq::Units::Time::ms());
        // The number box shows the length in the selected unit: 2 s become 2000 ms. The editor
        // follows a change made directly in the value, without being bound again.
        QCOMPARE(editor()->lenEdit()->valueBox()->value(), 2000.0);
        QCOMPARE(m_fixture->page->received(), 0);
    }

    // An empty description means that the row does not check it. The expected length is given in
    // ticks, whatever unit is shown.
    void edits_data()
    {
        QTest::addColumn<LenEdit>("edit");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qint64>("ticks");
        QTest::addColumn<QString>("unit");
        QTest::newRow("untick keeps the length")
            << LenEdit::Untick << "time_optlen_en"
            << "Disable Switch 'S1' on time" << false << 2 * ticksPerSec << "time_sec";
        // The entry 1.5 is in minutes and is stored as 90 seconds. The old value in the
        // description is the initial 2 s, which is 2 / 60 = 0.033 min.
        QTest::newRow("minutes store the seconds")
            << LenEdit::MinutesValue << "time_optlen_val"
            << "Change Switch 'S1' on time length from 0.033 to 1.500 min" << true << 90 * ticksPerSec << "time_min";
        // Switching the unit changes how the length is shown and not the length itself: two
        // seconds stay two seconds.
        QTest::newRow("unit switch keeps the length")
            << LenEdit::UnitSwitch << "time_optlen_time_unit"
            << "Change Switch 'S1' on time time units from 'seconds' to 'hours'" << true << 2 * ticksPerSec << "time_h";
        // The tick count for this length does not fit into 64 bits, so it has to stop at the
        // largest value and must not wrap around.
        QTest::newRow("1e30 s saturates") << LenEdit::Huge << "time_optlen_val"
                                          << "" << true << std::numeric_limits<qint64>::max() << "time_sec";
        // The entry of 2e7 is cut to the field's maximum of 1e7 seconds before it is stored.
        QTest::newRow("entry above the limit") << LenEdit::AboveLimit << "time_optlen_val"
                                               << "" << true << 10000000 * ticksPerSec << "time_sec";
    }
    void edits()
    {
        QFETCH(LenEdit, edit);
        QFETCH(QString, key);
        QFETCH(QString, description);
        QFETCH(bool, enabled);
        QFETCH(qint64, ticks);
        QFETCH(QString, unit);
        // The unit is set before the editor is bound, so the number box starts in minutes and the
        // unit does not count as an edit.
        if (edit == LenEdit::MinutesValue)
            len()->setLenTimeUnit(Acq::Units::Time::minute());
        editor()->setConfig(len(), true);
        HLMultiUnitValueEdit *lenEdit = editor()->lenEdit();
        switch (edit) {
        case LenEdit::Untick:
            editor()->enabledBox()->click();
            break;
        case LenEdit::MinutesValue:
            lenEdit->valueBox()->setValue(1.5);
            break;
        case LenEdit::UnitSwitch:
            lenEdit->unitBox()->unitBox()->setCurrentIndex(4);
            break;
        case LenEdit::Huge:
            // The maximum has to be raised first. Otherwise the field would cut the value to 1e7
            // seconds, and the overflow of the tick count would not be reached.
            lenEdit->setMaximum(1e31);
            lenEdit->setValue(1e30);
            break;
        case LenEdit::AboveLimit:
            lenEdit->valueBox()->setValue(2e7);
            break;
        }
        const auto *page = m_fixture->page.get();
        // Comparing the whole list also shows that the edit produced one operation and no second
        // one for a related control.
        QCOMPARE(page->keys, QStringList{key});
        if (!description.isEmpty())
            QCOMPARE(page->descriptions.first(), description);
        QCOMPARE(len()->isEnabled(), enabled);
        QCOMPARE(len()->lenValue().fractCnt(), ticks);
        QCOMPARE(len()->lenTimeUnit().id(), unit);
        // The box only switches: the length stays shown.
        if (edit == LenEdit::Untick)
            QCOMPARE(lenEdit->value(), 2.0);
        // Checked for each kind of edit: one user action is one step to undo.
        QCOMPARE(tracker()->historySize(), 1);
    }

    // An undo restores the value and focuses the control that made the edit.
    void undoFocus_data()
    {
        QTest::addColumn<LenEdit>("edit");
        QTest::newRow("flag") << LenEdit::Untick;
        QTest::newRow("length") << LenEdit::AboveLimit;
        QTest::newRow("unit") << LenEdit::UnitSwitch;
    }
    void undoFocus()
    {
        QFETCH(LenEdit, edit);
        editor()->setConfig(len(), true);
        HLMultiUnitValueEdit *lenEdit = editor()->lenEdit();
        QWidget *control = nullptr;
        if (edit == LenEdit::Untick) {
            editor()->enabledBox()->click();
            control = editor()->enabledBox();
        } else if (edit == LenEdit::AboveLimit) {
            // Five seconds lie within the limits; here the position of the focus matters and not
            // the clipping.
            lenEdit->valueBox()->setValue(5);
            control = lenEdit->valueBox();
        } else {
            lenEdit->unitBox()->unitBox()->setCurrentIndex(1);
            control = lenEdit->unitBox()->unitBox();
        }
        // Asks for the focus on the editor as a whole, so that the control checked below gets it
        // from the undo.
        editor()->setFocus();
        QVERIFY(tracker()->undo());
        QVERIFY(len()->isEnabled());
        QCOMPARE(len()->lenValue().fractCnt(), 2 * ticksPerSec);
        QCOMPARE(&len()->lenTimeUnit(), &Acq::Units::Time::s());
        QCOMPARE(lenEdit->value(), 2.0);
        QCOMPARE(lenEdit->unit(), &Acq::Units::Time::s());
        QCOMPARE(focusIn(editor()), control);
        // Still the one operation from the edit: restoring the controls during an undo must not be
        // reported as a new edit.
        QCOMPARE(m_fixture->page->received(), 1);
    }

    // The number box is read-only while the check box and the unit box are disabled, so the tests
    // ask for different properties.
    void readOnly()
    {
        editor()->setConfig(len(), false);
        QVERIFY(!editor()->enabledBox()->isEnabled());
        QVERIFY(editor()->lenEdit()->valueBox()->isReadOnly());
        QVERIFY(!editor()->lenEdit()->unitBox()->isEnabled());
        // Programmatic changes get past the blocked user input. The editor itself has to ignore
        // them and leave the value alone.
        editor()->lenEdit()->setValue(7);
        editor()->enabledBox()->setChecked(false);
        QCOMPARE(m_fixture->page->received(), 0);
        QCOMPARE(len()->lenValue().fractCnt(), 2 * ticksPerSec);
        QVERIFY(len()->isEnabled());
    }
};

AXW_TEST_CLASS(TestTimeOptionalLenEditor)

class TestSetpointConditionEditor : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ConditionEditor> m_fixture;

    HLSetpointConditionConfigWidget *editor() const { return m_fixture->editor.get(); }
    HLConfigSetpointCondition *condition() const { return m_fixture->value; }

private slots:
    // A new condition is disabled, with thresholds, hysteresis and delay lengths of zero; the
    // descriptions expected below start from these values.
    void init()
    {
        m_fixture = std::make_unique<ConditionEditor>(
            QStringLiteral("setpoint 'SP1'"), [](HLConfig *root) { return new HLConfigSetpointCondition(root); });
    }
    void cleanup() { m_fixture.reset(); }

    // An upper limit alone needs the upper field, a lower limit alone the lower one, and a band
    // needs both. Without the right to edit the fields stay off whatever the type, as the last row
    // shows.
    void fieldsFollowTheType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<bool>("others");
        QTest::newRow("disabled") << "sptype_dis" << true << false << false << false;
        QTest::newRow("above") << "sptype_above" << true << true << false << true;
        QTest::newRow("below") << "sptype_below" << true << false << true << true;
        QTest::newRow("out of band") << "sptype_outofband" << true << true << true << true;
        QTest::newRow("in band, read-only") << "sptype_inband" << false << false << false << false;
    }
    // Hysteresis and both delays count as "others".
    void fieldsFollowTheType()
    {
        QFETCH(QString, type);
        QFETCH(bool, edit);
        QFETCH(bool, upper);
        QFETCH(bool, lower);
        QFETCH(bool, others);
        condition()->setType(HLConfigSetpointConditionTypes::fromJson(type, HLConfigSetpointConditionTypes::above()));
        editor()->setConfig(condition(), edit);
        // Comparing the id also shows that the row's type was really found and set, and not the
        // alternative passed to the lookup.
        QCOMPARE(editor()->typeBox()->value()->id(), type);
        QCOMPARE(editor()->typeBox()->isEnabled(), edit);
        QCOMPARE(editor()->upperThresholdBox()->isEnabled(), upper);
        QCOMPARE(editor()->lowerThresholdBox()->isEnabled(), lower);
        QCOMPARE(editor()->hystBox()->isEnabled(), others);
        QCOMPARE(editor()->activationDelayEditor()->isEnabled(), others);
        QCOMPARE(editor()->deactivationDelayEditor()->isEnabled(), others);
        QCOMPARE(m_fixture->page->received(), 0);
    }

    void edits()
    {
        editor()->setConfig(condition(), true);
        // The positions in this box are used as plain indexes in the tests: 0 is disabled, 1 is
        // above and 3 is out of band.
        QCOMPARE(editor()->typeBox()->count(), 5);
        editor()->typeBox()->setCurrentIndex(1);
        // The edit of the type takes effect at once: the field was disabled and can now take the
        // threshold.
        QVERIFY(editor()->upperThresholdBox()->isEnabled());
        editor()->upperThresholdBox()->setValue(2.5);
        editor()->hystBox()->setValue(0.125);
        const auto *page = m_fixture->page.get();
        // Each control has its own key, so quick edits of different fields stay separate steps.
        QCOMPARE(page->keys, (QStringList{"sp_cond_type", "sp_upper_thresh", "sp_hyst"}));
        QCOMPARE(page->descriptions, (QStringList{"Change setpoint 'SP1' condition type from 'Disabled' to 'Above'",
                                                  "Change setpoint 'SP1' upper threshold from 0 to 2.5",
                                                  "Change setpoint 'SP1' hysteresis from 0 to 0.125"}));
        QCOMPARE(&condition()->type(), &HLConfigSetpointConditionTypes::above());
        QCOMPARE(condition()->upperThreshold(), 2.5);
        QCOMPARE(condition()->hyst(), 0.125);

        // Undoing the type refreshes the fields' states and focuses the box.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        // The two undos before this took back the hysteresis and the threshold, the latest steps
        // first. The next one reaches the type.
        editor()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(&condition()->type(), &HLConfigSetpointConditionTypes::disabled());
        QCOMPARE(editor()->typeBox()->currentIndex(), 0);
        // Undoing the type has to run the same enabling rule as choosing it, or the field would
        // stay open for a disabled condition.
        QVERIFY(!editor()->upperThresholdBox()->isEnabled());
        QCOMPARE(focusIn(editor()), editor()->typeBox());
        QCOMPARE(page->received(), 3);
    }

    // A delay edit goes up wrapped for the condition; its undo focuses the delay's number.
    void delayThroughProxy()
    {
        // A disabled condition would keep the delay editors off, so a type that uses them is set
        // before binding.
        condition()->setType(HLConfigSetpointConditionTypes::below());
        editor()->setConfig(condition(), true);
        HLTimeOptionalLenConfigWidget *delay = editor()->activationDelayEditor();
        delay->lenEdit()->valueBox()->setValue(2);
        editor()->deactivationDelayEditor()->enabledBox()->click();
        const auto *page = m_fixture->page.get();
        // Both delays use the same key prefix, "sp_delaytime_", in front of the length editor's
        // own key. It is the descriptions that tell activation from deactivation.
        QCOMPARE(page->keys, (QStringList{"sp_delaytime_time_optlen_val", "sp_delaytime_time_optlen_en"}));
        QCOMPARE(page->descriptions, (QStringList{"Change activation setpoint 'SP1' delay length from 0.000 to 2.000 s",
                                                  "Enable deactivation setpoint 'SP1' delay"}));
        QCOMPARE(condition()->activateDelay()->lenValue().fractCnt(), 2 * ticksPerSec);
        QVERIFY(condition()->deactivateDelay()->isEnabled());

        // The deactivation flag was changed last and is undone first, so its check box gets the
        // focus before the activation delay's number does.
        QVERIFY(tracker()->undo());
        QVERIFY(!condition()->deactivateDelay()->isEnabled());
        QCOMPARE(focusIn(editor()), editor()->deactivationDelayEditor()->enabledBox());
        QVERIFY(tracker()->undo());
        QCOMPARE(condition()->activateDelay()->lenValue().fractCnt(), qint64(0));
        QCOMPARE(delay->lenEdit()->value(), 0.0);
        QCOMPARE(focusIn(editor()), delay->lenEdit()->valueBox());
        // The page is also told about each undo of the wrapped operations, one entry per step.
        QCOMPARE(page->updates, (QStringList{"opact_undo", "opact_undo"}));
    }

    // The channel's range bounds the fields; the clipping shows, the stored condition stays.
    void channelRange()
    {
        condition()->setType(HLConfigSetpointConditionTypes::inBand());
        // Twice the channel's maximum set below, so the field cannot show the stored value.
        condition()->setUpperThreshold(20);
        editor()->setConfig(condition(), true);
        // A range from 0 to 10 V in steps of 0.001, from which the threshold fields take their
        // limits, suffix and three decimals.
        HLConfigChannelDataDescrAnalogManual descr(m_fixture->root.get(), 0, 10, Acq::Units::Voltage::V(), 0.001);
        editor()->setDataDescr(&descr);
        for (HLDoubleSpinBox *box : {editor()->upperThresholdBox(), editor()->lowerThresholdBox()}) {
            QCOMPARE(box->minimum(), 0.0);
            QCOMPARE(box->maximum(), 10.0);
            QCOMPARE(box->suffix(), QStringLiteral(" V"));
            QCOMPARE(box->decimals(), 3);
        }
        QCOMPARE(editor()->hystBox()->minimum(), 0.0);
        QCOMPARE(editor()->hystBox()->maximum(), 10.0);
        QCOMPARE(editor()->hystBox()->suffix(), QStringLiteral(" V"));
        // The hysteresis shares the range and the unit but shows six decimals where the thresholds
        // show three.
        QCOMPARE(editor()->hystBox()->decimals(), 6);
        // The field is cut to 10 while the condition keeps 20. Showing a value out of range must
        // not silently change the document, so no operation is sent either.
        QCOMPARE(editor()->upperThresholdBox()->value(), 10.0);
        QCOMPARE(condition()->upperThreshold(), 20.0);
        QCOMPARE(m_fixture->page->received(), 0);
        // A real edit is different: 12 is cut to 10 by the field, and the cut value is stored.
        editor()->lowerThresholdBox()->setValue(12);
        QCOMPARE(condition()->lowerThreshold(), 10.0);

        // An editor without a channel description keeps its wide default range and shows no unit.
        HLSetpointConditionConfigWidget plain;
        QCOMPARE(plain.upperThresholdBox()->minimum(), -99999.0);
        QCOMPARE(plain.upperThresholdBox()->maximum(), 99999.0);
        QVERIFY(plain.upperThresholdBox()->suffix().isEmpty());
    }

    void readOnly()
    {
        condition()->setType(HLConfigSetpointConditionTypes::outOfBand());
        editor()->setConfig(condition(), false);
        // This type would open both thresholds, so it is the missing right to edit that stops
        // these changes.
        editor()->upperThresholdBox()->setValue(3);
        editor()->typeBox()->setCurrentIndex(0);
        editor()->activationDelayEditor()->enabledBox()->setChecked(true);
        QCOMPARE(m_fixture->page->received(), 0);
        QCOMPARE(&condition()->type(), &HLConfigSetpointConditionTypes::outOfBand());
        // The nested delay editors have to take over the read-only state too, since they have
        // operations of their own.
        QVERIFY(!condition()->activateDelay()->isEnabled());
        QVERIFY(!editor()->activationDelayEditor()->enabledBox()->isEnabled());
    }
};

AXW_TEST_CLASS(TestSetpointConditionEditor)

class TestSetpointConditionDialog : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<HLConfig> m_root;
    std::unique_ptr<HLConfigSetpointCondition> m_condition;
    std::unique_ptr<HLConfigChannelDataDescrAnalogManual> m_descr;
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QWidget> m_view;
    // Owned by the view, which is its parent; the pointer is valid until cleanup() resets the
    // view.
    HLSetpointConditionConfigDelegate *m_delegate = nullptr;

    // A key press in the cell, as the view hands it to the delegate.
    HLSetpointConditionConfigDialog *open()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        m_delegate->editorEvent(&key, m_model.get(), QStyleOptionViewItem(), m_model->index(0, 0));
        // The cast gives null when no dialog was opened, which noCondition() relies on.
        return qobject_cast<HLSetpointConditionConfigDialog *>(m_delegate->openDialog());
    }

    // Null while the cell still holds the parameters or other data, because the value then does
    // not convert to a result. Non-null therefore means that an accepted condition has reached the
    // model.
    HLSetpointConditionConfigDelegate::Result result() const
    {
        return m_model->index(0, 0).data(Qt::EditRole).value<HLSetpointConditionConfigDelegate::Result>();
    }

private slots:
    // The starting condition is "above 4" with the activation delay on. These are the values the
    // tests compare with to see whether the original was touched.
    void init()
    {
        m_root.reset(new HLConfig);
        tracker()->setConfig(m_root.get());
        m_condition.reset(new HLConfigSetpointCondition(m_root.get()));
        m_condition->setType(HLConfigSetpointConditionTypes::above());
        m_condition->setUpperThreshold(4);
        m_condition->activateDelay()->setEnabled(true);
        m_descr.reset(new HLConfigChannelDataDescrAnalogManual(m_root.get(), 0, 10, Acq::Units::Voltage::V(), 0.001));
        m_model.reset(new QStandardItemModel(1, 1));
        m_view.reset(new QWidget);
        m_delegate = new HLSetpointConditionConfigDelegate(m_view.get());
        HLSetpointConditionConfigDelegate::Params params;
        params.condition = m_condition.get();
        params.dataDescr = m_descr.get();
        // The cell carries the parameters in its edit role, the role in which the result later
        // replaces them.
        m_model->setData(m_model->index(0, 0), QVariant::fromValue(params), Qt::EditRole);
    }
    // The view goes first and takes the delegate along. Pending deferred deletions then run while
    // the condition and the channel description still exist, and the tracker lets go of the
    // configuration before that is deleted.
    void cleanup()
    {
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_model.reset();
        m_descr.reset();
        m_condition.reset();
        tracker()->clear();
        m_root.reset();
    }

    // The dialog edits a copy; Cancel leaves the model as it was and the condition untouched.
    void cancel()
    {
        HLSetpointConditionConfigDialog *dialog = open();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Setpoint condition configuration"));
        // A different object with equal content: the dialog must start from the condition's values
        // without sharing it.
        QVERIFY(dialog->condition() != m_condition.get());
        QVERIFY(dialog->condition()->isEqual(*m_condition));
        // The unit shows that the channel description from the parameters has reached the editor
        // in the dialog.
        QCOMPARE(dialog->conditionEditor()->upperThresholdBox()->suffix(), QStringLiteral(" V"));
        dialog->conditionEditor()->upperThresholdBox()->setValue(7);
        // The edit is applied to the copy at once, before Ok, while the original keeps 4.
        QCOMPARE(dialog->condition()->upperThreshold(), 7.0);
        QCOMPARE(m_condition->upperThreshold(), 4.0);
        QCOMPARE(tracker()->historySize(), 0);
        dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
        // The delegate no longer reports a dialog once it is closed, so another key press can open
        // a new one.
        QVERIFY(!m_delegate->openDialog());
        QVERIFY(m_model->index(0, 0).data(Qt::EditRole).canConvert<HLSetpointConditionConfigDelegate::Params>());
        QVERIFY(result().isNull());
        QCOMPARE(m_condition->upperThreshold(), 4.0);
    }

    // The dialog's edits touch neither the history nor the saved state of the document its copy names as root:
    // after Cancel, and after Ok until the model takes the result, the script still counts as saved.
    void staysSaved_data()
    {
        // The button is stored as an integer, a type test data handles directly, and is converted
        // back for the click.
        QTest::addColumn<int>("button");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel);
        QTest::newRow("ok") << int(QDialogButtonBox::Ok);
    }
    void staysSaved()
    {
        QFETCH(int, button);
        // Makes the present state the saved one, so that a later modification would be visible.
        tracker()->saveDone();
        HLSetpointConditionConfigDialog *dialog = open();
        QVERIFY(dialog);
        // The copy names the real document as its root. This is what makes the test necessary: an
        // edit of the copy could otherwise mark that document as changed.
        QCOMPARE(dialog->condition()->root(), m_root.get());
        HLSetpointConditionConfigWidget *editor = dialog->conditionEditor();
        editor->upperThresholdBox()->setValue(7);
        editor->typeBox()->setCurrentIndex(3);
        // The activation delay was enabled in init(), so the click switches it off.
        editor->activationDelayEditor()->enabledBox()->click();
        QCOMPARE(dialog->condition()->upperThreshold(), 7.0);
        QCOMPARE(&dialog->condition()->type(), &HLConfigSetpointConditionTypes::outOfBand());
        QVERIFY(!dialog->condition()->activateDelay()->isEnabled());
        // Checked while the dialog is still open and again after the button, because both the
        // edits and the closing could mark the document.
        QVERIFY(!tracker()->isModified());
        QCOMPARE(tracker()->savedPosition(), 0);
        dialog->buttonBox()->button(QDialogButtonBox::StandardButton(button))->click();
        QVERIFY(!m_delegate->openDialog());
        // A result exists after Ok and is missing after Cancel.
        QCOMPARE(result().isNull(), button == QDialogButtonBox::Cancel);
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(!tracker()->isModified());
        QCOMPARE(tracker()->savedPosition(), 0);
    }

    // Ok always hands a new condition to the model, changed or not.
    void accept_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }
    void accept()
    {
        QFETCH(bool, change);
        HLSetpointConditionConfigDialog *dialog = open();
        QVERIFY(dialog);
        if (change)
            dialog->conditionEditor()->typeBox()->setCurrentIndex(3);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        // Holds the result in a local variable, so the condition stays alive during the checks.
        const HLSetpointConditionConfigDelegate::Result edited = result();
        QVERIFY(edited);
        QVERIFY(edited.data() != m_condition.get());
        // The new condition has no parent, so no object tree deletes it behind the shared result.
        QVERIFY(!edited->parent());
        // Types are compared by address, since each type is represented by one shared object.
        QCOMPARE(&edited->type(),
                 change ? &HLConfigSetpointConditionTypes::outOfBand() : &HLConfigSetpointConditionTypes::above());
        // Values that were not edited come through the copy unchanged, the delay flag included.
        QCOMPARE(edited->upperThreshold(), 4.0);
        QVERIFY(edited->activateDelay()->isEnabled());
        QCOMPARE(&m_condition->type(), &HLConfigSetpointConditionTypes::above());
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Parameters without a condition and a value of another type have to be told from a valid
    // cell, and neither may open a dialog.
    void noCondition_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::newRow("empty params") << QVariant::fromValue(HLSetpointConditionConfigDelegate::Params());
        QTest::newRow("other data") << QVariant(QStringLiteral("Above 4"));
    }
    void noCondition()
    {
        QFETCH(QVariant, data);
        m_model->setData(m_model->index(0, 0), data, Qt::EditRole);
        QVERIFY(!open());
    }

    void keepsItsSize()
    {
        {
            // Closing the inner block destroys the dialog, and its size has to be kept for the
            // next one. The missing channel description leaves the thresholds without a unit.
            HLSetpointConditionConfigDialog dialog(nullptr, *m_condition, nullptr);
            QVERIFY(dialog.conditionEditor()->upperThresholdBox()->suffix().isEmpty());
            dialog.resize(520, 410);
        }
        HLSetpointConditionConfigDialog dialog(nullptr, *m_condition, nullptr);
        QCOMPARE(dialog.size(), QSize(520, 410));
    }
};

AXW_TEST_CLASS(TestSetpointConditionDialog)

class TestSetpointLevelEditor : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<LevelEditor> m_fixture;

    HLSetpointLevelConfigWidget *editor() const { return m_fixture->editor.get(); }
    HLConfigSetpointLevel *level() const { return m_fixture->value; }

private slots:
    // A custom severity and name are stored although the type is "alert", so the tests can see
    // whether they survive while another type is active.
    void init()
    {
        m_fixture = std::make_unique<LevelEditor>(QStringLiteral("setpoint 'SP1'"), [](HLConfig *root) {
            auto *level = new HLConfigSetpointLevel(root, HLConfigSetpointLevelTypes::alert());
            level->setCustomSeverity(250);
            level->setCustomName(QStringLiteral("Alarm"));
            return level;
        });
    }
    void cleanup() { m_fixture.reset(); }

    void shows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("severity");
        QTest::addColumn<bool>("editable");
        // The predefined types bring their own severity, 600 or 900, and hide the stored 250. The
        // custom type shows the stored number and lets it be edited.
        QTest::newRow("alert") << "splvl_alert" << 600 << false;
        QTest::newRow("danger") << "splvl_danger" << 900 << false;
        QTest::newRow("custom") << "splvl_custom" << 250 << true;
    }
    void shows()
    {
        QFETCH(QString, type);
        QFETCH(int, severity);
        QFETCH(bool, editable);
        level()->setType(HLConfigSetpointLevelTypes::fromJson(type, HLConfigSetpointLevelTypes::custom()));
        editor()->setConfig(level(), true);
        QCOMPARE(editor()->typeBox()->value()->id(), type);
        QCOMPARE(editor()->severityBox()->value(), severity);
        QCOMPARE(editor()->severityBox()->isReadOnly(), !editable);
        QCOMPARE(editor()->nameEdit()->isReadOnly(), !editable);
        // The custom name is shown for the predefined types as well; the type decides whether it
        // can be edited, not whether it is visible.
        QCOMPARE(editor()->nameEdit()->text(), QStringLiteral("Alarm"));
        QCOMPARE(m_fixture->page->received(), 0);
    }

    void toCustomAndBack()
    {
        editor()->setConfig(level(), true);
        QCOMPARE(editor()->typeBox()->itemText(0), QStringLiteral("Custom"));
        // Position 0 is the custom type, as the text check before shows.
        editor()->typeBox()->setCurrentIndex(0);
        QVERIFY(level()->type().isCustom());
        QVERIFY(!editor()->severityBox()->isReadOnly());
        QVERIFY(!editor()->nameEdit()->isReadOnly());
        // The field changes from the 600 of "alert" to the custom number that was stored all
        // along.
        QCOMPARE(editor()->severityBox()->value(), 250);
        editor()->severityBox()->setValue(300);
        QCOMPARE(level()->severity(), 300);
        const auto *page = m_fixture->page.get();
        QCOMPARE(page->keys, (QStringList{"sp_lvl_type", "sp_custom_severity"}));
        QCOMPARE(page->descriptions, (QStringList{"Change setpoint 'SP1' level type from 'Alert' to 'Custom'",
                                                  "Change setpoint 'SP1' custom severity level from '250' to '300'"}));

        // Takes back the severity first. The field is still editable then and can take the focus;
        // the second undo restores the type and makes it read-only again.
        QVERIFY(tracker()->undo());
        QCOMPARE(focusIn(editor()), editor()->severityBox());
        QVERIFY(tracker()->undo());
        QCOMPARE(&level()->type(), &HLConfigSetpointLevelTypes::alert());
        QCOMPARE(editor()->severityBox()->value(), 600);
        QVERIFY(editor()->severityBox()->isReadOnly());
        QCOMPARE(focusIn(editor()), editor()->typeBox());
        // The stored custom number is back at 250 and is kept, although the field shows the
        // severity of "alert".
        QCOMPARE(level()->customSeverity(), 250);
        QCOMPARE(page->received(), 2);
    }

    // Undo puts the cursor back where it was before the typing, redo where it was after.
    void nameCursor()
    {
        level()->setType(HLConfigSetpointLevelTypes::custom());
        editor()->setConfig(level(), true);
        HLLineEdit *name = editor()->nameEdit();
        name->setFocus();
        // Position 2 lies between "Al" and "arm", so typing "X" gives "AlXarm" and leaves the
        // cursor at 3.
        name->setCursorPosition(2);
        QTest::keyClicks(name, QStringLiteral("X"));
        QCOMPARE(level()->customName(), QStringLiteral("AlXarm"));
        QCOMPARE(m_fixture->page->keys, QStringList{"sp_custom_name"});
        QCOMPARE(m_fixture->page->descriptions.first(),
                 QStringLiteral("Change setpoint 'SP1' level custom name from 'Alarm' to 'AlXarm'"));
        // Moves the cursor to the end of the text. The undo must use the position recorded with
        // the edit, 2, and not the one found now.
        name->setCursorPosition(6);
        QVERIFY(tracker()->undo());
        QCOMPARE(name->text(), QStringLiteral("Alarm"));
        QCOMPARE(name->cursorPosition(), 2);
        QVERIFY(tracker()->redo());
        QCOMPARE(name->text(), QStringLiteral("AlXarm"));
        QCOMPARE(name->cursorPosition(), 3);
        QCOMPARE(m_fixture->page->received(), 1);
    }

    // Without the right to edit, the fields are disabled, whereas a predefined type merely makes
    // severity and name read-only. The custom type is set here so that the missing right is the
    // one reason.
    void readOnly()
    {
        level()->setType(HLConfigSetpointLevelTypes::custom());
        editor()->setConfig(level(), false);
        QVERIFY(!editor()->typeBox()->isEnabled());
        QVERIFY(!editor()->severityBox()->isEnabled());
        QVERIFY(!editor()->nameEdit()->isEnabled());
        // Disabled widgets still take values from code, so this checks that the editor drops them
        // and the level keeps its type and severity.
        editor()->typeBox()->setCurrentIndex(2);
        editor()->severityBox()->setValue(999);
        QCOMPARE(m_fixture->page->received(), 0);
        QVERIFY(level()->type().isCustom());
        QCOMPARE(level()->customSeverity(), 250);
    }
};

AXW_TEST_CLASS(TestSetpointLevelEditor)

#include "tst_setpointeditors.moc"
