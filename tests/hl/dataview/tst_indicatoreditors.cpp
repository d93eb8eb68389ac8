/*
 * Drives the editors for a time data point view and for a text value indicator's appearance
 * through their own controls. The hosted tests build a fixture, call init with the value and an
 * edit flag, change a control, then read the result from f.value, the host page's keys and
 * effects, and the shared undo tracker. indicatorParts works without a host: it captures the edits
 * the editor emits, so the configuration itself must stay as it was.
 */
#include "acq/core/acqunits.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/appear/hltextvalueindicatorappearconfigwidget.h"
#include "hl/dataview/appear/hltimedatapointviewconfigwidget.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/values/hlfontconfigwidget.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/appeartesthost.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

using DataviewEditTest::tracker;

namespace {
using PointFixture = AppearTest::Fixture<HLTimeDataPointViewConfigWidget, HLConfigTimeDataPointView>;
using IndicatorFixture = AppearTest::Fixture<HLTextValueIndicatorAppearConfigWidget, HLConfigTextValueIndicatorAppear>;

// Tells the fixture which part of the shared test configuration the editor works on.
PointFixture::Locate pointViewOf()
{
    return [](AppearTest::Config &c) { return c.pointView; };
}

// The number the user types into the interval's field, in the unit shown.
void type(HLMultiUnitValueEdit *edit, double shown)
{
    // Goes to the inner spin box and not to the edit's own setValue, which takes seconds: with ms
    // shown, 500 here means 0.5 s. The edit must already contain a QDoubleSpinBox, because the
    // pointer is used unchecked.
    edit->findChild<QDoubleSpinBox *>()->setValue(shown);
}

// Reads the newest entry of the shared tracker, so it must be called right after the edit it is
// meant to describe.
QString undoText()
{
    return tracker()->undoAction()->text();
}
} // namespace

class TestIndicatorEditors : public QObject
{
    Q_OBJECT
private slots:
    // The three modes, the default shown before init; a mode change and its undo, which makes the old mode's
    // provider anew with the interpolation carried over; the mode shown again records nothing.
    void viewMode()
    {
        HLTimeDataViewModeBox box;
        QStringList modes;
        for (int i = 0; i < box.count(); ++i)
            modes << box.itemText(i);
        QCOMPARE(modes, (QStringList{"Value at interval end", "Value at interval start", "Value at experiment end"}));

        // The host's element is called 'Panel', which is why that name stands in the undo texts.
        PointFixture f(pointViewOf());
        QCOMPARE(f.editor->modeBox()->currentText(), QString("Value at interval end"));
        f.editor->init(f.value, true);
        // Interpolation is switched on first, so that the mode change below has a setting other
        // than the starting one to carry over.
        f.editor->interpolBox()->setChecked(true);
        QVERIFY(f.value->interpolationEnabled());
        QCOMPARE(undoText(), QString("Undo: Enable element 'Panel' data linear interpolation"));
        f.editor->modeBox()->setCurrentIndex(1);
        QCOMPARE(f.value->providerPlugin()->displayName(), QString("Value at interval start"));
        QCOMPARE(undoText(),
                 QString("Undo: Change element 'Panel' value view mode from 'Value at interval end' to 'Value at "
                         "interval start'"));
        QVERIFY(f.value->interpolationEnabled());
        // The box still shows the provider's present mode. The page receives the edit and reports
        // no effect, and the history stays at two entries: interpolation and mode.
        f.editor->setDataViewMode();
        QCOMPARE(f.page->effects.last(), false);
        QCOMPARE(tracker()->historySize(), 2);

        // One undo takes back the mode alone. The interpolation entry below it stays applied, so
        // the flag must still be set on the provider that returns.
        QVERIFY(tracker()->undo());
        QCOMPARE(f.value->providerPlugin(), HLTimeDataProviderPlugin::defaultPlugin());
        QVERIFY(f.value->interpolationEnabled());
        QCOMPARE(f.editor->modeBox()->currentIndex(), 0);
        // Undo also moves the focus to the control whose value it changed, so the user sees where
        // the change happened.
        QCOMPARE(f.editor->focusWidget(), f.editor->modeBox());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.editor->modeBox()->currentIndex(), 1);
        // The third key comes from the repeated setDataViewMode call, which reached the page
        // without effect. Undo and redo go through the tracker and add no key here.
        QCOMPARE(f.page->keys, (QStringList{"ptdataview_interpol", "ptdataview_viewmode", "ptdataview_viewmode"}));
    }

    // 1 s to 500 ms is one entry in ms; a value that truncates to the same ticks records nothing; the unit alone
    // is an entry of its own that keeps the length.
    void refreshInterval()
    {
        PointFixture f(pointViewOf());
        f.editor->init(f.value, true);
        HLMultiUnitValueEdit *edit = f.editor->refreshEdit();
        QCOMPARE(edit->unit(), &Acq::Units::Time::ms());
        // value() is in seconds whatever unit is shown, so 1000 ms reads as 1.0.
        QCOMPARE(edit->value(), 1.0);
        type(edit, 500);
        QCOMPARE(f.value->rtRefreshInterval()->lenValue(), HLRelTime::fromMs(500));
        QCOMPARE(undoText(), QString("Undo: Change element 'Panel' data refresh interval from 1000 to 500 ms"));

        // A tenth of a tick more.
        edit->setValue(0.500000000001);
        f.editor->setRtRefreshIntervalValue();
        // The edit reaches the page, but both lengths come to 500 ms once turned into ticks, so
        // its effect is false and the entry made before remains the newest one.
        QCOMPARE(f.page->effects.last(), false);
        QCOMPARE(tracker()->historySize(), 1);

        edit->setUnit(Acq::Units::Time::s());
        QCOMPARE(&f.value->rtRefreshInterval()->lenTimeUnit(), &Acq::Units::Time::s());
        QCOMPARE(f.value->rtRefreshInterval()->lenValue(), HLRelTime::fromMs(500));
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(undoText(), QString("Undo: Change element 'Panel' refresh interval units from 'milliseconds' to "
                                     "'seconds'"));
        // Unit and length were recorded apart, so they are undone apart: the first undo brings
        // back ms and leaves 500 ms, the second brings back 1000 ms.
        QVERIFY(tracker()->undo());
        QCOMPARE(edit->unit(), &Acq::Units::Time::ms());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.value->rtRefreshInterval()->lenValue(), HLRelTime::fromMs(1000));
        QCOMPARE(edit->value(), 1.0);
    }

    // Without interpolation two rows; read-only: box and check box disabled, interval read-only, nothing built.
    void rowsAndReadOnly()
    {
        AppearTest::Fixture<HLTimeDataPointViewConfigWidget, HLConfigTimeDataPointView> f(
            [](AppearTest::Config &c) { return c.plainPointView; });
        auto *form = static_cast<QFormLayout *>(f.editor->layout());
        // The form is built with all three rows. Only init knows the value and can tell that the
        // interpolation row does not apply, so the count drops to 2 there.
        QCOMPARE(form->rowCount(), 3);
        f.editor->init(f.value, false);
        QCOMPARE(form->rowCount(), 2);
        QVERIFY(!f.editor->interpolBox()->isVisible());
        QVERIFY(!f.editor->modeBox()->isEnabled());
        QVERIFY(!f.editor->interpolBox()->isEnabled());
        QVERIFY(f.editor->refreshEdit()->findChild<QDoubleSpinBox *>()->isReadOnly());
        // Code can still change a disabled box, fill a read-only field and call the slots. These
        // calls show that the editor itself holds edits back, and does not rely on the controls
        // being out of reach.
        f.editor->modeBox()->setCurrentIndex(2);
        type(f.editor->refreshEdit(), 50);
        f.editor->setDataViewMode();
        f.editor->setRtRefreshIntervalValue();
        QCOMPARE(f.page->received(), 0);
        QCOMPARE(f.value->providerPlugin(), HLTimeDataProviderPlugin::defaultPlugin());
        // The plain point view starts at 200 ms, so neither the 50 typed above nor the direct slot
        // call left a trace.
        QCOMPARE(f.value->rtRefreshInterval()->lenValue(), HLRelTime::fromMs(200));
    }

    // The four parts reach the host with their prefixes (the format named after the value) and change nothing on
    // their way; read-only reaches every part.
    void indicatorParts()
    {
        HLConfig root;
        // With no fixture here, the test gives the shared tracker a root of its own. That root is
        // a local object, so the tracker is cleared at the end of the test.
        tracker()->setConfig(&root);
        HLConfigTextValueIndicatorAppear appear(&root);
        const QJsonObject before = AxwTest::saved(appear);
        HLTextValueIndicatorAppearConfigWidget editor;
        AxwTestEditCapture<HLConfigTextValueIndicatorAppear> capture(&editor);
        editor.init(&appear, true);
        HLColorConfigWidget *textColor = editor.textStyleEditor()->colorEdit();
        textColor->setColorConfig(HLConfigColor(Qt::red));
        // The colour is set from code, so the signal is emitted by hand to stand for the user's
        // choice.
        emit textColor->colorConfigChanged();
        editor.backgroundEditor()->colorEdit()->setColorConfig(HLConfigColor(Qt::blue));
        emit editor.backgroundEditor()->colorEdit()->colorConfigChanged();
        editor.borderEditor()->visibleBox()->click();
        HLSpinBox *precision = editor.valueFormatEditor()->analogEditor()->findChild<HLSpinBox *>();
        QVERIFY(precision);
        // A step from the present value makes a change without the test having to know the default
        // precision.
        precision->setValue(precision->value() + 1);
        QStringList keys, names;
        // describe builds the text from the element's name and the old value, as a host would do;
        // "LED" stands in for that name.
        for (const auto &edit : capture.edits) {
            keys << edit.key;
            names << edit.describe("LED", edit.from);
        }
        // One edit for each part, in the order made above; the checks by index below rely on that
        // order.
        QCOMPARE(keys.size(), 4);
        QCOMPARE(keys.at(0), QString("textstyle_text_style_color"));
        QCOMPARE(keys.at(1), QString("bg_background_color"));
        QVERIFY(keys.at(2).startsWith("border_border_"));
        QVERIFY2(keys.at(3).startsWith("valfmt_chfmt_analog_"), qPrintable(keys.at(3)));
        QCOMPARE(names.at(0), QString("LED text color change"));
        QVERIFY2(names.at(3).contains("LED value"), qPrintable(names.at(3)));
        QCOMPARE(AxwTest::saved(appear), before);

        HLTextValueIndicatorAppearConfigWidget readOnly;
        AxwTestEditCapture<HLConfigTextValueIndicatorAppear> nothing(&readOnly);
        readOnly.init(&appear, false);
        QVERIFY(readOnly.textStyleEditor()->fontEdit()->isReadOnly());
        QVERIFY(readOnly.backgroundEditor()->colorEdit()->isReadOnly());
        QVERIFY(!readOnly.borderEditor()->visibleBox()->isEnabled());
        QVERIFY(!readOnly.valueFormatEditor()->analogEditor()->isEditEnabled());
        // The click tries the user's way in and setBgColor the direct way. Both have to end
        // without a captured edit.
        readOnly.borderEditor()->visibleBox()->click();
        readOnly.backgroundEditor()->setBgColor();
        QVERIFY(nothing.edits.empty());
        tracker()->clear();
    }

    // Through a host the border's change is one element entry under the element's name; undo focuses the border
    // editor's control.
    void indicatorUndo()
    {
        IndicatorFixture f([](AppearTest::Config &c) { return c.indicator; });
        f.editor->init(f.value, true);
        // The border is visible at the start, so the click switches it off and the entry reads
        // 'Disable'.
        f.editor->borderEditor()->visibleBox()->click();
        QCOMPARE(undoText(), QString("Undo: Disable element 'Panel' border display"));
        QVERIFY(!f.value->border()->isVisible());
        QVERIFY(tracker()->undo());
        QVERIFY(f.value->border()->isVisible());
        QCOMPARE(f.editor->focusWidget(), f.editor->borderEditor()->visibleBox());
    }
};

AXW_TEST_CLASS(TestIndicatorEditors)

#include "tst_indicatoreditors.moc"
