/*
 * Tests editor widgets against the numbers, signals and undo steps that one edit must produce. The
 * frequency and file selection widgets are driven directly, with signal spies on their output. The
 * text, optional value and unit value editors run inside a fixture that supplies a config root, a
 * value, the editor and a page. There an edit goes from the widget to the page, is checked as
 * received keys and descriptions, and changes the config value and the shared modification
 * history. Each test of these three binds the editor with setConfig() first, and undo must bring
 * back the value, the shown text and the focus.
 */
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/values/fileselectionwidget.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "hl/widgets/values/hloptionalvalueconfigwidget.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {
// One tracker instance serves all tests here, so exact historySize() checks hold only when a test
// starts with an empty history.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// Asks the window rather than the application: QApplication::focusWidget() is null while no window
// of the program is active, but a window remembers its own focus child.
QWidget *focusIn(QWidget *w)
{
    return w->window()->focusWidget();
}
} // namespace

class TestFreqConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    // Another unit only rescales the shown number: the value stays and only unitChanged is emitted.
    void unitSwitchKeepsValue()
    {
        HLFreqConfigWidget w;
        w.setValue(2500);
        QSignalSpy changed(&w, &HLFreqConfigWidget::valueChanged);
        QSignalSpy fromUi(&w, &HLFreqConfigWidget::valueChangedFromUi);
        QSignalSpy unit(&w, &HLFreqConfigWidget::unitChanged);
        // Index 1 is kHz, so 2500 Hz is shown as 2500 / 1000 = 2.5, and unitChanged carries the
        // multiplier 1000.
        w.unitBox()->setCurrentIndex(1);
        QCOMPARE(w.valueBox()->value(), 2.5);
        QCOMPARE(w.valueBox()->decimals(), 3);
        QCOMPARE(w.value(), 2500.0);
        QCOMPARE(w.unitMultCoef(), 1000);
        QCOMPARE(unit.count(), 1);
        QCOMPARE(unit.at(0).at(0).toInt(), 1000);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(fromUi.count(), 0);
        // The default maximum follows the unit.
        QCOMPARE(w.valueBox()->maximum(), 10000.0);
        // The maximum of 10000 kHz is 10,000,000 Hz and so reads 10 in MHz. The value 2500 Hz is
        // 0.0025 MHz, more digits than the box has.
        w.setUnitMultCoef(1000000);
        QCOMPARE(w.valueBox()->maximum(), 10.0);
        // Shown rounded to three decimals, kept exact.
        QCOMPARE(w.valueBox()->value(), 0.003);
        QCOMPARE(w.value(), 2500.0);
        // Going back must give 2.5. A value recomputed from the rounded 0.003 MHz would come back
        // as 3 kHz.
        w.setUnitMultCoef(1000);
        QCOMPARE(w.valueBox()->value(), 2.5);
        QCOMPARE(changed.count(), 0);
    }

    void typedValueIsInHertz()
    {
        HLFreqConfigWidget w;
        w.setUnitMultCoef(1000000);
        QSignalSpy changed(&w, &HLFreqConfigWidget::valueChanged);
        QSignalSpy fromUi(&w, &HLFreqConfigWidget::valueChangedFromUi);
        // Setting the inner box stands in for typing, so both signals fire, each with 1.5 *
        // 1000000 = 1500000 Hz.
        w.valueBox()->setValue(1.5);
        QCOMPARE(fromUi.count(), 1);
        QCOMPARE(fromUi.at(0).at(0).toDouble(), 1500000.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDouble(), 1500000.0);
        QCOMPARE(w.value(), 1500000.0);
    }

    void setValueEmitsOnlyChanges()
    {
        HLFreqConfigWidget w;
        w.setUnitMultCoef(1000);
        QSignalSpy changed(&w, &HLFreqConfigWidget::valueChanged);
        QSignalSpy fromUi(&w, &HLFreqConfigWidget::valueChangedFromUi);
        w.setValue(2500);
        QCOMPARE(w.valueBox()->value(), 2.5);
        w.setValue(2500);
        // This differs from 2500 by about 2.5e-11, which a double can still tell apart, so an
        // exact comparison would emit a second change. The widget has to treat it as equal.
        w.setValue(2500 * (1 + 1e-14));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(fromUi.count(), 0);
        // Bounds are kept in hertz and shown in the unit.
        w.setMinimum(500);
        // 500 Hz divided by the multiplier 1000 gives 0.5; with multiplier 1 the same bound reads
        // 500 again.
        QCOMPARE(w.valueBox()->minimum(), 0.5);
        w.setUnitMultCoef(1);
        QCOMPARE(w.valueBox()->minimum(), 500.0);
        QCOMPARE(w.valueBox()->value(), 2500.0);
        QCOMPARE(changed.count(), 1);
    }

    void editFlags()
    {
        HLFreqConfigWidget w;
        w.setReadOnly(true);
        QVERIFY(w.valueBox()->isReadOnly());
        w.setEditEnable(false);
        QVERIFY(!w.valueBox()->isEnabled());
        w.setUnitReadOnly(true);
        QVERIFY(!w.unitBox()->isEnabled());
        // The widget passes focus on to its value box, even though that box was disabled above.
        // The window need not be shown, since focusWidget() returns the child that was last given
        // the focus inside w.
        w.setFocus();
        QCOMPARE(w.focusWidget(), w.valueBox());
    }

    void uiState_data()
    {
        // An invalid QVariant in this column means that the key is not written at all.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("defaultMult");
        QTest::addColumn<int>("expected");
        QTest::newRow("stored kHz") << QVariant(1000) << 1 << 1000;
        QTest::newRow("stored MHz as text") << QVariant(QStringLiteral("1000000")) << 1 << 1000000;
        QTest::newRow("absent, default MHz") << QVariant() << 1000000 << 1000000;
        // The default multiplier is 1 but 1000 is expected: a stored value that matches no unit
        // leaves the current selection alone, and the default is used only when the key is absent.
        QTest::newRow("no such multiplier") << QVariant(7) << 1 << 1000;
        QTest::newRow("not a number") << QVariant(QStringLiteral("kHz")) << 1 << 1000;
    }
    // Restoring starts from kHz selected.
    void uiState()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, defaultMult);
        QFETCH(int, expected);
        QSettings settings(AxwTest::tempDir() + QStringLiteral("/freq.ini"), QSettings::IniFormat);
        // The rows use the same file name, so without clearing a row with nothing stored could
        // read what an earlier row wrote.
        settings.clear();
        if (stored.isValid())
            settings.setValue(QStringLiteral("FreqUnitMultCoef"), stored);
        HLFreqConfigWidget w;
        // kHz differs from the default in each row, which lets the test tell a kept selection from
        // an applied default.
        w.setUnitMultCoef(1000);
        w.restoreUiState(&settings, QStringLiteral("Freq"), defaultMult);
        QCOMPARE(w.unitMultCoef(), expected);
    }

    void uiStateRoundTrip()
    {
        {
            // The inner scope destroys the first settings object and widget before the second pair
            // is made, so the unit can reach the second widget only through the stored settings.
            HLUiStateWidgetSettings settings(QStringLiteral("TestFreqConfigWidget"));
            HLFreqConfigWidget w;
            w.setUnitMultCoef(1000000);
            HLUiStateHelpers::saveFreqWidget(&w, settings, QStringLiteral("AdcFreq"));
            QCOMPARE(settings.value(QStringLiteral("AdcFreqUnitMultCoef")).toInt(), 1000000);
        }
        HLUiStateWidgetSettings settings(QStringLiteral("TestFreqConfigWidget"));
        HLFreqConfigWidget w;
        // The default passed here is Hz, so getting 1000000 proves that the stored unit wins over
        // it.
        HLUiStateHelpers::restoreFreqWidget(&w, settings, QStringLiteral("AdcFreq"), Acq::Units::Frequency::Hz());
        QCOMPARE(w.unitMultCoef(), 1000000);
        // Nothing was saved under this prefix, so the default kHz replaces the MHz restored just
        // before.
        HLUiStateHelpers::restoreFreqWidget(&w, settings, QStringLiteral("Other"), Acq::Units::Frequency::kHz());
        QCOMPARE(w.unitMultCoef(), 1000);
    }
};

AXW_TEST_CLASS(TestFreqConfigWidget)

namespace {
// Answers the selection with a prepared name and remembers what it was asked.
class PickDir : public FileSelectionWidget
{
public:
    using FileSelectionWidget::FileSelectionWidget;
    // Left unset it acts as a cancelled dialog, because the widget then keeps its old name.
    QString answer;
    QWidget *askedParent = nullptr;
    QString askedName;
    int asked = 0;

protected:
    // Called by a click on the selection button. It returns at once instead of opening a dialog,
    // which would block the test, and keeps its arguments for later checks.
    QString selectFileName(QWidget *dialogParent, const QString &currentName) override
    {
        ++asked;
        askedParent = dialogParent;
        askedName = currentName;
        return answer;
    }
};
} // namespace

class TestFileSelectionWidget : public QObject
{
    Q_OBJECT
private slots:
    void selection()
    {
        QWidget parent;
        // The parent owns the widget. The same parent is expected later as the parent offered to
        // the dialog.
        auto *w = new PickDir(&parent);
        QCOMPARE(w->objectName(), QStringLiteral("FileSelectionWidget"));
        QCOMPARE(w->selectionButton()->text(), QStringLiteral("..."));
        w->setFileName(QStringLiteral("/data/previous/run"));
        // QLineEdit::setText() alone would leave the cursor at the end of the text, so the widget
        // has to move it to the start itself, here and after a selection.
        QCOMPARE(w->fileNameEdit()->cursorPosition(), 0);
        QSignalSpy names(w, &FileSelectionWidget::fileNameChanged);

        // Cancelled: nothing changes.
        QTest::mouseClick(w->selectionButton(), Qt::LeftButton);
        QCOMPARE(w->asked, 1);
        QCOMPARE(w->askedParent, &parent);
        QCOMPARE(w->askedName, QStringLiteral("/data/previous/run"));
        QCOMPARE(w->fileName(), QStringLiteral("/data/previous/run"));
        QCOMPARE(names.count(), 0);

        w->answer = QStringLiteral("/data/experiments/2026-12-17");
        QTest::mouseClick(w->selectionButton(), Qt::LeftButton);
        QCOMPARE(w->fileName(), QStringLiteral("/data/experiments/2026-12-17"));
        QCOMPARE(w->fileNameEdit()->cursorPosition(), 0);
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("/data/experiments/2026-12-17"));

        // Typed text is reported as well.
        QTest::keyClicks(w->fileNameEdit(), QStringLiteral("x"));
        QCOMPARE(names.count(), 2);
    }
};

AXW_TEST_CLASS(TestFileSelectionWidget)

using TextEditor = AxwTestEmbeddedEditor<HLConfigTextValue, HLTextLineValueConfigWidget>;

// Covers how keystrokes become undo steps: when they merge, when they cancel out, and which
// changes of the text must not be reported at all.
class TestTextLineValueConfigWidget : public QObject
{
    Q_OBJECT
private:
    // Holds the editor and page that the raw pointers below refer to, so those pointers are valid
    // only between init() and cleanup().
    std::unique_ptr<TextEditor> m_fixture;
    HLConfigTextValue *m_text = nullptr;
    HLTextLineValueConfigWidget *m_editor = nullptr;
    TextEditor::Page *m_page = nullptr;

    HLLineEdit *edit() const { return m_editor->textEdit(); }

private slots:
    void init()
    {
        // The fixture calls the function with its config root to create the value. The start text
        // is set there, before the editor is bound, so it does not count as an edit.
        m_fixture = std::make_unique<TextEditor>(QStringLiteral("Label 'L1'"), [](HLConfig *root) {
            auto *text = new HLConfigTextValue(root);
            text->setText(QStringLiteral("ab"));
            return text;
        });
        m_text = m_fixture->value;
        m_editor = m_fixture->editor.get();
        m_page = m_fixture->page.get();
        // The second argument is the edit permission; with false the line edit becomes read-only.
        m_editor->setConfig(m_text, true);
    }
    void cleanup() { m_fixture.reset(); }

    // Quick typing is one step; undo puts the cursor before the first letter, redo after the last.
    void quickTypingIsOneStep()
    {
        QCOMPARE(edit()->text(), QStringLiteral("ab"));
        // The cursor stands between 'a' and 'b', so typing "xyz" gives "axyzb". The page receives
        // three operations, one for each key, but the history merges them into one step described
        // from the first text to the last.
        edit()->setCursorPosition(1);
        QTest::keyClicks(edit(), QStringLiteral("xyz"));
        QCOMPARE(m_text->text(), QStringLiteral("axyzb"));
        QCOMPARE(m_page->received(), 3);
        QCOMPARE(m_page->keys.last(), QStringLiteral("text_value"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: Label 'L1' text change from 'ab' to 'axyzb'"));

        // Moves the cursor away first, so that position 1 after undo must come from the step
        // itself. Redo gives 1 + 3 = 4.
        edit()->setCursorPosition(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(m_text->text(), QStringLiteral("ab"));
        QCOMPARE(edit()->text(), QStringLiteral("ab"));
        QCOMPARE(edit()->cursorPosition(), 1);
        QCOMPARE(focusIn(m_editor), edit());
        QVERIFY(tracker()->redo());
        QCOMPARE(edit()->text(), QStringLiteral("axyzb"));
        QCOMPARE(edit()->cursorPosition(), 4);
        // Neither the refresh nor the cursor moves made new steps.
        QCOMPARE(m_page->received(), 3);
        QCOMPARE(tracker()->historySize(), 1);
    }

    void pauseStartsNewStep()
    {
        edit()->setCursorPosition(2);
        QTest::keyClicks(edit(), QStringLiteral("c"));
        QElapsedTimer sinceKey;
        sinceKey.start();
        // Waits until more than 550 ms have passed since the first key, long enough for the next
        // key to open a new step. The 60 seconds are just an upper limit for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(sinceKey.elapsed() > 550, 60000);
        QTest::keyClicks(edit(), QStringLiteral("d"));
        QCOMPARE(m_text->text(), QStringLiteral("abcd"));
        QCOMPARE(tracker()->historySize(), 2);
        // Takes back only the 'd'; if the two keys had merged, the text would be "ab" again.
        QVERIFY(tracker()->undo());
        QCOMPARE(m_text->text(), QStringLiteral("abc"));
    }

    void typedAndDeletedLeavesNoStep()
    {
        edit()->setCursorPosition(2);
        QTest::keyClicks(edit(), QStringLiteral("c"));
        // Both keys are received and merge, but the merged step would lead from "ab" to "ab", so
        // it is dropped from the history and undo is disabled.
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QCOMPARE(m_page->received(), 2);
        QCOMPARE(m_text->text(), QStringLiteral("ab"));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(!tracker()->undoAction()->isEnabled());
    }

    void refreshCreatesNothing()
    {
        QSignalSpy reports(edit()->tracker(), &HLTextChangeTracker::textChanged);
        m_text->setText(QStringLiteral("from elsewhere"));
        QCOMPARE(edit()->text(), QStringLiteral("from elsewhere"));
        // wait() returns false when no signal came within 30 ms. Checking the count at once would
        // overlook a report that is sent late.
        QVERIFY(!reports.wait(30));
        QCOMPARE(m_page->received(), 0);
        // The next keystroke is still reported, from the refreshed text.
        QTest::keyClicks(edit(), QStringLiteral("!"));
        QCOMPARE(m_text->text(), QStringLiteral("from elsewhere!"));
        QCOMPARE(m_page->descriptions.last(),
                 QStringLiteral("Label 'L1' text change from 'from elsewhere' to 'from elsewhere!'"));
    }

    void readOnlyReportsNothing()
    {
        m_editor->setConfig(m_text, false);
        QVERIFY(edit()->isReadOnly());
        QTest::keyClicks(edit(), QStringLiteral("q"));
        // Changes the shown text past the read-only flag, which stops only the user's typing.
        // Neither the page nor the config value may notice.
        edit()->setText(QStringLiteral("changed by code"));
        QSignalSpy reports(edit()->tracker(), &HLTextChangeTracker::textChanged);
        QVERIFY(!reports.wait(30));
        QCOMPARE(m_page->received(), 0);
        QCOMPARE(m_text->text(), QStringLiteral("ab"));

        // Enabled again, the editor reports once, not twice.
        m_editor->setConfig(m_text, true);
        QVERIFY(!edit()->isReadOnly());
        // The same value has now been bound three times. A connection added on each binding would
        // deliver this key more than once.
        QTest::keyClicks(edit(), QStringLiteral("c"));
        QCOMPARE(m_page->received(), 1);
    }
};

AXW_TEST_CLASS(TestTextLineValueConfigWidget)

using OptionalEditor = AxwTestEmbeddedEditor<HLConfigOptionalValue, HLOptionalValueConfigWidget>;

class TestOptionalValueConfigWidget : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<OptionalEditor> m_fixture;
    HLConfigOptionalValue *m_value = nullptr;
    HLOptionalValueConfigWidget *m_editor = nullptr;
    OptionalEditor::Page *m_page = nullptr;

private slots:
    void init()
    {
        m_fixture = std::make_unique<OptionalEditor>(QStringLiteral("upper frequency"), [](HLConfig *root) {
            // Starts enabled with 5000 Hz, which the editor shows as 5 once kHz is selected below.
            return new HLConfigOptionalValue(root, true, 5000.0);
        });
        m_value = m_fixture->value;
        m_editor = m_fixture->editor.get();
        m_page = m_fixture->page.get();
        // Base unit Hz, a choice of Hz and kHz, and kHz shown. The expected numbers in the tests
        // below, such as 7.5 for 7500 Hz, depend on this.
        m_editor->valueEdit()->setUnits(m_fixture->root.get(), &Acq::Units::Frequency::Hz(),
                                        {&Acq::Units::Frequency::Hz(), &Acq::Units::Frequency::kHz()},
                                        &Acq::Units::Frequency::kHz());
    }
    void cleanup() { m_fixture.reset(); }

    void enableBox()
    {
        m_editor->setConfig(m_value, true);
        QVERIFY(m_editor->enabledBox()->isChecked());
        QCOMPARE(m_editor->valueEdit()->valueBox()->value(), 5.0);
        m_editor->enabledBox()->click();
        QVERIFY(!m_value->isEnabled());
        QCOMPARE(m_page->keys, QStringList{QStringLiteral("num_optval_en")});
        QCOMPARE(m_page->descriptions.last(), QStringLiteral("Disable upper frequency"));
        // Puts the focus on the number, so that finding it on the check box after undo proves that
        // undo moved it.
        m_editor->valueEdit()->setFocusToValue();
        QVERIFY(tracker()->undo());
        QVERIFY(m_value->isEnabled());
        QVERIFY(m_editor->enabledBox()->isChecked());
        QCOMPARE(focusIn(m_editor), m_editor->enabledBox());
        QCOMPARE(tracker()->redoAction()->text(), QStringLiteral("Redo: Disable upper frequency"));
        QVERIFY(tracker()->redo());
        // Redo has switched the value off again, so this click enables it and gives the other
        // description.
        m_editor->enabledBox()->click();
        QCOMPARE(m_page->descriptions.last(), QStringLiteral("Enable upper frequency"));
    }

    // The number is typed in kHz, kept in Hz and described in kHz.
    void value()
    {
        m_editor->setConfig(m_value, true);
        // 7.5 in kHz is stored as 7.5 * 1000 = 7500 Hz, while the description keeps both numbers
        // in kHz.
        m_editor->valueEdit()->valueBox()->setValue(7.5);
        QCOMPARE(m_value->value(), 7500.0);
        QCOMPARE(m_page->keys, QStringList{QStringLiteral("num_optval_val")});
        QCOMPARE(m_page->descriptions.last(), QStringLiteral("Change upper frequency value from 5 to 7.5 kHz"));
        m_editor->enabledBox()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(m_value->value(), 5000.0);
        QCOMPARE(m_editor->valueEdit()->value(), 5000.0);
        QCOMPARE(focusIn(m_editor), m_editor->valueEdit()->valueBox());

        // Two value edits never merge.
        m_editor->valueEdit()->valueBox()->setValue(1);
        m_editor->valueEdit()->valueBox()->setValue(2);
        // Three value edits were made, but the first was undone and then replaced by the newer
        // ones, so two steps remain.
        QCOMPARE(tracker()->historySize(), 2);
    }

    void storedValueHasNoEffect()
    {
        m_editor->setConfig(m_value, true);
        // Calls the slot by name, so a renamed slot makes this check fail at run time, not at
        // compile time. The widgets still show the stored state, so the operations reach the page
        // but are marked as having no effect and leave no history.
        QVERIFY(QMetaObject::invokeMethod(m_editor, "setValue"));
        QVERIFY(QMetaObject::invokeMethod(m_editor, "setValueEnabled"));
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the comma inside the braces.
        QCOMPARE(m_page->effects, (QList<bool>{false, false}));
        QCOMPARE(tracker()->historySize(), 0);
    }

    void withoutEditPermission()
    {
        m_editor->setConfig(m_value, false);
        QVERIFY(!m_editor->enabledBox()->isEnabled());
        QVERIFY(m_editor->valueEdit()->valueBox()->isReadOnly());
        // Setters called from code work on disabled and read-only widgets too, so the editor
        // itself must hold the edit back. Calling the slot directly checks the same without a
        // signal.
        m_editor->enabledBox()->setChecked(false);
        m_editor->valueEdit()->valueBox()->setValue(9);
        QVERIFY(QMetaObject::invokeMethod(m_editor, "setValue"));
        QCOMPARE(m_page->received(), 0);
        QVERIFY(m_value->isEnabled());
        QCOMPARE(m_value->value(), 5000.0);
        // A change made elsewhere is still shown.
        m_value->setEnabled(false);
        QVERIFY(!m_editor->enabledBox()->isChecked());
    }
};

AXW_TEST_CLASS(TestOptionalValueConfigWidget)

using UnitValueEditor =
    AxwTestEmbeddedEditor<HLConfigUnitDispValue, HLUnitDisplayValueConfigWidget, HLConfigFreqUnitValue>;

class TestUnitDisplayValueConfigWidget : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UnitValueEditor> m_fixture;
    // The fixture creates this concrete type, while the editor is written for
    // HLConfigUnitDispValue.
    HLConfigFreqUnitValue *m_value = nullptr;
    HLUnitDisplayValueConfigWidget *m_editor = nullptr;
    UnitValueEditor::Page *m_page = nullptr;

    // The first unitBox() is the unit selection widget, the second the combo box inside it.
    HLComboBox *unitCombo() const { return m_editor->unitBox()->unitBox(); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<UnitValueEditor>(QStringLiteral("cut-off"), [](HLConfig *root) {
            return new HLConfigFreqUnitValue(root, 1000.0, Acq::Units::Frequency::kHz());
        });
        m_value = m_fixture->value;
        m_editor = m_fixture->editor.get();
        m_page = m_fixture->page.get();
    }
    void cleanup() { m_fixture.reset(); }

    void showsConfig()
    {
        // Without a second argument the editor allows editing, as the recorded edits in the next
        // two tests show.
        m_editor->setConfig(m_value);
        QCOMPARE(m_editor->unit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(m_editor->valueBox()->value(), 1.0);
        // Both changes come from the config side, so the editor must follow them without sending
        // operations of its own: 2500 Hz reads 2500 once the unit is Hz.
        m_value->setBaseValue(2500);
        m_value->setDispUnit(Acq::Units::Frequency::Hz());
        QCOMPARE(m_editor->unit(), &Acq::Units::Frequency::Hz());
        QCOMPARE(m_editor->valueBox()->value(), 2500.0);
        QCOMPARE(m_page->received(), 0);
    }

    // A display unit chosen records only the unit; undo brings it back and focuses the unit selection.
    void displayUnitOnly()
    {
        m_editor->setConfig(m_value);
        // Choosing by text keeps the test independent of the unit order. The stored 1000 Hz stays
        // and is shown as 1000 / 1000000 = 0.001 MHz.
        unitCombo()->setCurrentIndex(unitCombo()->findText(QStringLiteral("MHz")));
        QCOMPARE(&m_value->dispUnit(), &Acq::Units::Frequency::MHz());
        QCOMPARE(m_value->baseValue(), 1000.0);
        QCOMPARE(m_page->keys, QStringList{QStringLiteral("unitval_dispunit")});
        QCOMPARE(m_page->descriptions.last(),
                 QStringLiteral("Change cut-off display unit from '%1' to '%2'")
                     .arg(Acq::Units::Frequency::kHz().pluralName(), Acq::Units::Frequency::MHz().pluralName()));
        QCOMPARE(m_editor->valueBox()->value(), 0.001);

        m_editor->setFocusToValue();
        QVERIFY(tracker()->undo());
        QCOMPARE(&m_value->dispUnit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(m_editor->unit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(focusIn(m_editor), unitCombo());
        // Undo puts the old unit back into the combo box, and that must not be taken for a new
        // choice.
        QCOMPARE(m_page->received(), 1);
    }

    void baseValue()
    {
        m_editor->setConfig(m_value);
        m_editor->valueBox()->setValue(2.5);
        QCOMPARE(m_value->baseValue(), 2500.0);
        QCOMPARE(m_page->keys, QStringList{QStringLiteral("unitval_baseval")});
        QCOMPARE(m_page->descriptions.last(), QStringLiteral("Change cut-off value from 1 to 2.5 kHz"));
        unitCombo()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(m_value->baseValue(), 1000.0);
        QCOMPARE(m_editor->valueBox()->value(), 1.0);
        QCOMPARE(focusIn(m_editor), m_editor->valueBox());
    }

    // The description keeps the display unit of the moment the edit was made.
    void descriptionUnitIsFixedAtEdit()
    {
        // Built without an editor while the unit is kHz. If describe() read the current unit, the
        // switch to Hz would turn the text into "from 1000 to 2500".
        HLUnitDisplayValueConfigSubOpSetBaseValue op(*m_value, 2500);
        m_value->setDispUnit(Acq::Units::Frequency::Hz());
        QCOMPARE(op.describe(QStringLiteral("f"), op.from), QStringLiteral("Change f value from 1 to 2.5 kHz"));
        QVERIFY(op.changes);
        // A difference of about 1e-11 on 1000 counts as no change, so rounding noise makes no undo
        // step.
        QVERIFY(!HLUnitDisplayValueConfigSubOpSetBaseValue(*m_value, 1000 * (1 + 1e-14)).changes);
    }

    void readOnlyBuildsNothing()
    {
        m_editor->setConfig(m_value, false);
        QVERIFY(m_editor->valueBox()->isReadOnly());
        QVERIFY(!m_editor->unitBox()->isEnabled());
        // The editor now shows MHz while the config still says kHz; both calls alter just the
        // display.
        m_editor->setUnit(Acq::Units::Frequency::MHz());
        m_editor->valueBox()->setValue(0.5);
        QCOMPARE(m_page->received(), 0);
        QCOMPARE(&m_value->dispUnit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(m_value->baseValue(), 1000.0);

        // Binding again must also restore the unit. If MHz stayed selected, the 3 entered below
        // would be stored as 3000000 and not as 3000.
        m_editor->setConfig(m_value, true);
        QVERIFY(!m_editor->valueBox()->isReadOnly());
        QVERIFY(m_editor->unitBox()->isEnabled());
        QCOMPARE(m_editor->unit(), &Acq::Units::Frequency::kHz());
        m_editor->valueBox()->setValue(3);
        QCOMPARE(m_value->baseValue(), 3000.0);
    }
};

AXW_TEST_CLASS(TestUnitDisplayValueConfigWidget)

#include "tst_valueeditors.moc"
