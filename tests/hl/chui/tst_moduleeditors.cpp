/*
 * Checks that the configuration editors of process modules, the periodic frame selector and the
 * spectral parameters are created, laid out and wired to their configuration. A test typically
 * builds a Fixture, gets an editor from a static create() factory, drives its child widgets as a
 * user would, and then looks at the configuration object, the output channel description and the
 * undo history behind tracker(). Two kinds of edit are told apart: those that add an undo entry,
 * and those that change the configuration and only mark it modified. The hook tests also share one
 * persistent settings group, which has to be emptied around them.
 */
#include "acq/core/acqunits.h"
#include "hl/chui/framesel/hlframeselectortimeperiodicconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulespectralfreqparamconfigwidget.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/values/hlmathwindowconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QDoubleSpinBox>
#include <QSplitter>

#include <cmath>
#include <memory>

using namespace ChuiTest;

namespace {
// Module editors and the frame selector editor use this one group with the same keys, so a state
// saved by one kind of editor is what the next one finds, whatever its kind.
QString stateGroup()
{
    return QStringLiteral("HLProcModuleConfigWidgetStateSettings");
}

// Opens the settings anew on each call, so the result is what an editor has stored and not a value
// held by the test.
QByteArray storedState(const QString &key)
{
    return HLUiStateWidgetSettings(stateGroup()).value(key).toByteArray();
}

// Removing the empty key drops the whole current group in QSettings, so splitter states of earlier
// tests or earlier runs can't pass for freshly saved ones.
void clearStates()
{
    HLUiStateWidgetSettings settings(stateGroup());
    settings.settings()->remove(QString());
}

// Sizes the splitter apart from its defaults, so that its state is its own.
void resize(QSplitter *splitter, int first)
{
    // QSplitter spreads its real width by the relative weight of these numbers, so they act as
    // proportions: 300 gives 300 to 700, and 700 gives the reverse. Keep first between 0 and 1000,
    // or the second size turns negative.
    splitter->setSizes({first, 1000 - first});
}

// Keeps the order of the items, so comparing the list also pins the index behind each text, which
// the tests use for picking.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The output of param for the fixture's channel X.
HLConfigChannel *outputOf(const HLConfigProcChModule *m, const QString &paramKey)
{
    // The first channel whose parameter has the key wins. The cast is unchecked and relies on the
    // module's source holding only HLConfigProcChannel objects.
    for (HLConfigChannel *ch : m->channelsSource()->channels()) {
        if (static_cast<HLConfigProcChannel *>(ch)->param()->key() == paramKey)
            return ch;
    }
    // Reached when no output belongs to the key, for instance when the parameter is not part of
    // the module.
    return nullptr;
}
} // namespace

// Every kind's editor comes through its hook, editable or read-only, and keeps its splitters in the shared group.
class TestModuleEditorHooks : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the types are registered before the first
    // Fixture is built.
    void initTestCase() { tstRegisterChTypes(); }
    // Qt Test calls init() and cleanup() around each data row too, so one module kind can't
    // restore the splitter state of the row before it. cleanup() also runs after a failed check.
    void init() { clearStates(); }
    void cleanup() { clearStates(); }

    // inSplitter is the object name of the input splitter, which differs between the forms, while
    // the key it is stored under is the same for each row. outSplitter says whether the form has a
    // second splitter named outChSplitter.
    void moduleEditors_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("editorName");
        QTest::addColumn<QString>("inSplitter");
        QTest::addColumn<bool>("outSplitter");
        QTest::newRow("average") << "Avg"
                                 << "HLProcChModuleAvgConfigWidget"
                                 << "splitter" << false;
        QTest::newRow("value change") << "proc_value_change"
                                      << "HLProcChModuleValueChangeParamsConfigWidget"
                                      << "chSplitter" << false;
        QTest::newRow("spectrum") << "FFT"
                                  << "HLProcChModuleFFTConfigWidget"
                                  << "inChSplitter" << false;
        QTest::newRow("AC/DC") << "ACDC"
                               << "HLProcChModuleACDCConfigWidget"
                               << "inChSplitter" << true;
        QTest::newRow("spectral parameters") << "SpectralFreqParams"
                                             << "HLProcChModuleSpectralFreqConfigWidget"
                                             << "inChSplitter" << true;
        QTest::newRow("linear transformation") << "LinTransf"
                                               << "HLProcChModuleLinearTransfConfigWidget"
                                               << "splitter" << false;
        QTest::newRow("analog to discrete") << "proc_ana_to_dig"
                                            << "HLProcChModuleAnalogToDiscreteParamsConfigWidget"
                                            << "inChSplitter" << false;
        QTest::newRow("time integration") << "proc_time_integr"
                                          << "HLProcChModuleTimeIntegrationParamsConfigWidget"
                                          << "inChSplitter" << true;
        QTest::newRow("logical not") << "proc_logic_not"
                                     << "HLProcChModuleLogicalNotConfigWidget"
                                     << "splitter" << false;
        QTest::newRow("discrete event") << "proc_discr_evt"
                                        << "HLProcChModuleDiscreteEventConfigWidget"
                                        << "inChSplitter" << true;
        QTest::newRow("total current values") << "TotalCurParams"
                                              << "HLProcChModuleTotalCurParamsConfigWidget"
                                              << "inChSplitter" << true;
    }
    // Opens two editors on one module, first editable and then read-only. The order matters: the
    // first pass sets the sizes and records the states, and the second has nothing to compare with
    // unless that pass came first.
    void moduleEditors()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, editorName);
        QFETCH(QString, inSplitter);
        QFETCH(bool, outSplitter);
        Fixture f;
        HLConfigProcChModuleInstPerCh *m = addKindModule(f, typeId, QStringLiteral("M"));
        QByteArray inState;
        QByteArray outState;
        for (const bool edit : {true, false}) {
            std::unique_ptr<HLProcessChannelModuleParamWidget> editor(
                HLProcessChannelModuleParamWidget::create(m, edit));
            QVERIFY(editor);
            QCOMPARE(editor->objectName(), editorName);
            QCOMPARE(editor->module(), m);
            QCOMPARE(editor->isEditEnabled(), edit);
            // Found by object name, so renaming a splitter in a form breaks this lookup even if
            // the editor still works.
            auto *in = editor->findChild<QSplitter *>(inSplitter);
            QVERIFY(in);
            // Null is a valid result here; the next check requires it for rows that expect no
            // output splitter.
            auto *out = editor->findChild<QSplitter *>(QStringLiteral("outChSplitter"));
            QCOMPARE(out != nullptr, outSplitter);
            if (edit) {
                // The first editor saves what the second one restores.
                resize(in, 300);
                inState = in->saveState();
                if (out) {
                    // The opposite proportion to the input splitter's 300, so a mix-up of the two
                    // stored states would show.
                    resize(out, 700);
                    outState = out->saveState();
                }
            } else {
                // Nothing has resized this splitter in the second pass, so equal bytes mean that
                // the new editor restored the saved state by itself.
                QCOMPARE(in->saveState(), inState);
                if (out)
                    QCOMPARE(out->saveState(), outState);
            }
            // The editor has to be gone before the store is read, so that a save made during its
            // destruction counts. In the second pass the same checks show that closing a read-only
            // editor leaves the stored bytes as they were.
            editor.reset();
            QCOMPARE(storedState(QStringLiteral("InChSplitterState")), inState);
            if (outSplitter)
                QCOMPARE(storedState(QStringLiteral("OutChSplitterState")), outState);
        }
    }

    // A kind without an editor gives none.
    void kindWithoutEditor()
    {
        // Takes the editor hook away from a kind that has one, asks for both editors, and puts the
        // hook back. The plugin family is a shared instance, so the change would otherwise reach
        // later tests.
        Fixture f;
        auto &family = HLPluginFamily<HLProcChModulePlugin>::instance();
        const QString id = HLProcChModulePlugin::pairMathOpId();
        // attach() hands back the factory it replaces, which is kept for restoring.
        const HLProcChModuleConfigWidgetHook::Factory previous =
            family.attach<HLProcChModuleConfigWidgetHook>(id, HLProcChModuleConfigWidgetHook::Factory());
        // This configuration is owned by the test and not added to the fixture's modules.
        std::unique_ptr<HLConfigProcChModule> m(HLProcChModulePlugin::findPlugin(id)->createConfig(&f.g.cfg));
        // The result is only stored at this point. A failing QVERIFY returns from the function at
        // once, which would skip the restoring below and leave the kind without its editor for the
        // rest of the run.
        const bool none = !HLProcessChannelModuleParamWidget::create(m.get(), true) &&
                          !HLProcessChannelModuleParamWidget::create(m.get(), false);
        family.attach<HLProcChModuleConfigWidgetHook>(id, previous);
        QVERIFY(none);
        // Without a factory at the start the test would prove nothing, as the kind would have had
        // no editor anyway.
        QVERIFY(previous);
    }

    // Same two passes as moduleEditors(), through the frame selector's own factory. The last check
    // in the loop shows that this editor stores its splitter in the module editors' group.
    void frameSelectorEditor()
    {
        Fixture f;
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(f.g.cfg);
        QByteArray state;
        for (const bool edit : {true, false}) {
            std::unique_ptr<HLFrameSelectorParamWidget> editor(HLFrameSelectorParamWidget::create(s, edit));
            auto *periodic = dynamic_cast<HLFrameSelectorTimePeriodicConfigWidget *>(editor.get());
            QVERIFY(periodic);
            // Compares pointers: the two fields must edit the selector's own parameters, and must
            // not be swapped.
            QCOMPARE(periodic->duration()->param(), s->duration());
            QCOMPARE(periodic->period()->param(), s->period());
            QCOMPARE(periodic->duration()->modeBox()->isEnabled(), edit);
            if (edit) {
                resize(periodic->inChSplitter(), 250);
                state = periodic->inChSplitter()->saveState();
            } else {
                QCOMPARE(periodic->inChSplitter()->saveState(), state);
            }
            editor.reset();
            QCOMPARE(storedState(QStringLiteral("InChSplitterState")), state);
        }
    }

    // Each parameter of the Spectral Parameters module has its settings editor.
    void spectralParamEditors()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        // Must follow the order of calcParamPlugins(), because the name is picked by the plugin's
        // index. Index 0, for example, gives
        // HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget. A new parameter kind needs
        // its name at the matching place.
        const QStringList names{"PeakValue", "PeakFreq", "THD", "SNR", "SINAD", "SFDR", "ENOB"};
        for (const HLConfigProcChModuleCalcParamPlugin *kind : m->calcParamPlugins()) {
            QVERIFY(HLProcChModuleCalcParamConfigWidget::canConfigure(m, kind));
            // Declared before the editor that uses it, so it is destroyed after the editor.
            std::unique_ptr<HLConfigProcChModuleCalcParam> param(kind->createParam(m));
            std::unique_ptr<HLProcChModuleCalcParamConfigWidget> editor(
                HLProcChModuleCalcParamConfigWidget::create(param.get(), true));
            QVERIFY(editor);
            const QString name = names.at(m->calcParamPlugins().indexOf(kind));
            QCOMPARE(editor->objectName(),
                     QStringLiteral("HLProcChModuleSpectralFreqConfigParam%1ConfigWidget").arg(name));
        }
    }
};

// The window chooser of the spectrum and AC/DC modules.
class TestWindowChooser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void pickAndUndo_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::newRow("spectrum") << "FFT";
        QTest::newRow("AC/DC") << "ACDC";
    }
    // A pick is one entry naming both windows; the current item records nothing; undo restores the window and
    // the item.
    void pickAndUndo()
    {
        QFETCH(QString, typeId);
        Fixture f;
        // Both kinds derive from the windowed base class, which gives one test access to the
        // window of either.
        auto *m = qobject_cast<HLConfigProcChModuleWindowed *>(addKindModule(f, typeId, QStringLiteral("Win")));
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *chooser = editor->findChild<HLMathWindowConfigWidget *>(QStringLiteral("winType"));
        QVERIFY(chooser);
        HLComboBox *box = chooser->typeBox();
        // The texts are compared exactly and in order; the indexes used below depend on it: 1 is
        // Hann, 6 is the 4-term Blackman–Harris window that a new module starts with.
        QCOMPARE(itemTexts(box),
                 (QStringList{"Ractangle", "Hann (Hanning)", "Hamming", "Exact Blackman", "Blackman-Nuttall",
                              "Blackman", QString::fromUtf8("4-Term Blackman\u2013Harris"),
                              QString::fromUtf8("7-Term Blackman\u2013Harris")}));
        QCOMPARE(box->currentIndex(), 6);

        box->setCurrentIndex(1);
        // Window types are shared objects identified by address, so the pointers are compared and
        // not the contents.
        QCOMPARE(&m->window()->type(), &HLConfigMathWindowTypes::hanning());
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QString::fromUtf8("Change process module 'Win' window from '4-Term Blackman\u2013Harris' "
                                               "to 'Hann (Hanning)'"));
        // Submits the item that is already current. The window would stay the same, so the history
        // must stay at one entry.
        chooser->setType();
        QCOMPARE(tracker()->historySize(), 1);

        QVERIFY(tracker()->undo());
        QCOMPARE(&m->window()->type(), &HLConfigMathWindowTypes::bh4term());
        // The chooser has to follow the undo without submitting the change as a new pick; a new
        // entry here would discard the redo that the next step needs.
        QCOMPARE(box->currentIndex(), 6);
        QVERIFY(tracker()->redo());
        QCOMPARE(box->currentIndex(), 1);
        // Read after the redo, so the saved form must name the picked window again, under
        // SpecParams, Window, Type.
        QCOMPARE(AxwTest::saved(*m).value("SpecParams").toObject().value("Window").toObject().value("Type").toString(),
                 QStringLiteral("win_hanning"));
    }

    void readOnly()
    {
        Fixture f;
        auto *m = qobject_cast<HLConfigProcChModuleWindowed *>(addKindModule(f, QStringLiteral("ACDC"), "Win"));
        // Set on the configuration directly, before the editor exists; this adds no undo entry,
        // which the final check relies on.
        m->window()->setType(HLConfigMathWindowTypes::hamming());
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, false));
        HLComboBox *box = editor->findChild<HLMathWindowConfigWidget *>(QStringLiteral("winType"))->typeBox();
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->currentText(), QStringLiteral("Hamming"));
        // A disabled box still accepts a change from code, so this gets past the widget's own lock
        // and checks that the editor itself doesn't pass the pick on to the module.
        box->setCurrentIndex(0);
        QCOMPARE(&m->window()->type(), &HLConfigMathWindowTypes::hamming());
        QCOMPARE(tracker()->historySize(), 0);
    }
};

// The periodic frame selector's lengths.
class TestTimePeriodicEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // In a wide editor both values show whole ("1000.000" in its field), the editors no wider than they need.
    void valuesShowWhole()
    {
        Fixture f;
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(f.g.cfg);
        std::unique_ptr<HLFrameSelectorParamWidget> editor(HLFrameSelectorParamWidget::create(s, true));
        auto *periodic = static_cast<HLFrameSelectorTimePeriodicConfigWidget *>(editor.get());
        editor->resize(700, 400);
        editor->show();
        // Widget widths are only meaningful once the window is shown and laid out, so the
        // measuring waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        for (HLPointTimeConfigWidget *field : {periodic->duration(), periodic->period()}) {
            auto *value = field->timeEdit()->findChild<QDoubleSpinBox *>();
            QVERIFY(value);
            // Polls for up to 60000 ms, since the text may settle only after further events. The
            // field's value for this length is 1.0, so the text shows it in a unit a thousand
            // times smaller.
            QTRY_COMPARE_WITH_TIMEOUT(value->text(), QStringLiteral("1000.000"), 60000);
            // At least the minimum hint means the number isn't cut off; the two checks below bound
            // the field from above, at its own maximum and below the 700 pixels of the editor.
            QVERIFY2(value->width() >= value->minimumSizeHint().width(), qPrintable(value->text()));
            QCOMPARE(field->width(), field->maximumWidth());
            QVERIFY(field->width() < 700);
        }
    }

    // A duration and a period change are two entries that never merge; the framed channels follow each step.
    void durationAndPeriod()
    {
        Fixture f;
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(f.g.cfg);
        // The custom name is what the undo texts below quote.
        s->setCustomName(QStringLiteral("Frames"));
        const HLConfigChannelDataFrameDescr *frame = s->outChannel(0)->dataDescr()->frameDescr();
        QVERIFY(frame);
        // The starting duration of 1.0 s gives 1000 samples, so a later size is the duration times
        // 1000.
        QCOMPARE(frame->frameSize(), 1000);
        std::unique_ptr<HLFrameSelectorParamWidget> editor(HLFrameSelectorParamWidget::create(s, true));
        auto *periodic = static_cast<HLFrameSelectorTimePeriodicConfigWidget *>(editor.get());

        // Writes the value into the field, then setTime() submits it. The history check below
        // finds two entries after two such pairs, so a pair must add exactly one.
        periodic->duration()->timeEdit()->setValue(0.5);
        periodic->duration()->setTime();
        QCOMPARE(undoText(), QStringLiteral("Frame selector 'Frames' frame duration change"));
        periodic->period()->timeEdit()->setValue(2.0);
        periodic->period()->setTime();
        QCOMPARE(undoText(), QStringLiteral("Frame selector 'Frames' frame period change"));
        QCOMPARE(tracker()->historySize(), 2);
        // 0.5 s times 1000 samples per second is 500; the period change must not touch it. The
        // description is fetched again after each step and not read through the earlier pointer,
        // which a rebuild could leave behind.
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->frameSize(), 500);
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->framePeriod(), HLRelTime::fromSecs(2.0));

        // The newest entry goes first: the period returns to 1 s while the size stays at 500,
        // which shows that the two edits weren't merged.
        QVERIFY(tracker()->undo());
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->framePeriod(), HLRelTime::fromSecs(1.0));
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->frameSize(), 500);
        QVERIFY(tracker()->undo());
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->frameSize(), 1000);
        // The editor is still open and must show the restored duration, not only the
        // configuration.
        QCOMPARE(periodic->duration()->timeEdit()->value(), 1.0);
        QCOMPARE(tracker()->position(), 0);
    }
};

// The settings editors of the Spectral Parameters module's parameters.
class TestSpectralParamEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // The value type goes straight into the parameter: no entry, the script unsaved, the output's range in RMS.
    // On the change dialog's working copy the script stays as it was.
    void peakValueType()
    {
        Fixture f;
        // The uneven range makes the expected maximum telling: 10 is the larger magnitude of the
        // two ends, whereas half the span would be 6.5.
        f.dev->ch(0)->descr.setRange(-3, 10);
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        auto *param = m->findCalcParam(QStringLiteral("peak_val"));
        HLConfigChannel *out = outputOf(m, param->key());
        QCOMPARE(out->dataDescr()->maxValue(), 10.0);
        // Building the fixture and module may count as changes, so the present state is marked as
        // saved first; from here isModified() reports only what the editors do.
        tracker()->saveDone();

        // A parameter made by the plugin for the same module but held by the test. Editing it must
        // change the copy and leave the tracker unmodified.
        std::unique_ptr<HLConfigProcChModuleCalcParam> copy(param->plugin()->createParam(m));
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> copyEditor(
            HLProcChModuleCalcParamConfigWidget::create(copy.get(), true));
        copyEditor->findChild<HLComboBox *>(QStringLiteral("valueType"))->setCurrentIndex(1);
        QCOMPARE(&static_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(copy.get())->valueType(),
                 &HLConfigSinValueTypes::rms());
        QVERIFY(!tracker()->isModified());

        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> editor(
            HLProcChModuleCalcParamConfigWidget::create(param, true));
        auto *box = editor->findChild<HLComboBox *>(QStringLiteral("valueType"));
        QCOMPARE(itemTexts(box), (QStringList{HLConfigSinValueTypes::amplitude().displayName(),
                                              HLConfigSinValueTypes::rms().displayName()}));
        // Still amplitude, so the edit of the copy did not reach the module's own parameter.
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(1);
        QCOMPARE(&static_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(param)->valueType(),
                 &HLConfigSinValueTypes::rms());
        // An empty history together with a modified state is the point: the change counts as
        // unsaved but can't be undone through the tracker.
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->isModified());
        // The amplitude maximum divided by the square root of 2, about 7.07. QCOMPARE compares
        // doubles with a relative tolerance, so rounding does no harm.
        QCOMPARE(out->dataDescr()->maxValue(), 10.0 / std::sqrt(2.0));
    }

    // The unit behaves like the value type above: it goes directly into the parameter and on to
    // the output channel, adds no undo entry and marks the configuration modified.
    void peakFrequencyUnit()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        auto *param =
            static_cast<HLProcChModuleSpectralFreqConfigParamPeakFreq *>(m->findCalcParam(QStringLiteral("peak_freq")));
        tracker()->saveDone();
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> editor(
            HLProcChModuleCalcParamConfigWidget::create(param, true));
        auto *unit = editor->findChild<HLUnitSelectionWidget *>(QStringLiteral("unit"));
        // The widget must offer the module's own list of frequency units, in the same order.
        QCOMPARE(unit->units(), HLProcChModuleSpectralFreqConfig::freqUnits());
        QCOMPARE(unit->unit(), &Acq::Units::Frequency::Hz());
        unit->setUnit(Acq::Units::Frequency::kHz());
        QCOMPARE(&param->valueUnit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(&outputOf(m, param->key())->dataDescr()->valueUnit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->isModified());
    }

    // The two editors lock in different ways: the value type box is disabled, while the unit
    // widget is switched to read-only, so each needs its own check.
    void readOnly()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> value(
            HLProcChModuleCalcParamConfigWidget::create(m->findCalcParam(QStringLiteral("peak_val")), false));
        QVERIFY(!value->findChild<HLComboBox *>(QStringLiteral("valueType"))->isEnabled());
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> freq(
            HLProcChModuleCalcParamConfigWidget::create(m->findCalcParam(QStringLiteral("peak_freq")), false));
        QVERIFY(freq->findChild<HLUnitSelectionWidget *>(QStringLiteral("unit"))->isReadOnly());
    }
};

// The classes use Q_OBJECT inside a .cpp file, so the moc output is included at the end, where
// their definitions are already known.
AXW_TEST_CLASS(TestModuleEditorHooks)
AXW_TEST_CLASS(TestWindowChooser)
AXW_TEST_CLASS(TestTimePeriodicEditor)
AXW_TEST_CLASS(TestSpectralParamEditors)
#include "tst_moduleeditors.moc"
