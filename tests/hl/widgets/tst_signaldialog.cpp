/*
 * Tests a dialog that picks a signal kind and edits its parameters, the value and frequency
 * controls its form editors are built from, and the line edit that opens the dialog for a nested
 * signal. DacFixture supplies the configuration, the DAC channel and the signals. The dialog finds
 * its editors through factories held in the shared family of signal kinds, so the two classes that
 * open dialogs swap those factories before each test and put them back afterwards. The test editor
 * writes each change straight into its signal, which lets a test check an entered value both in
 * the control and in the signal.
 */
#include "acq/core/acqunits.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/signals/hlsignalbaseconfigwidget.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"
#include "hl/widgets/signals/hlsignalconfigedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestpipelinedevice.h"
#include "tests/hl/widgets/widgetstesthelpers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {

// These keys serve both to look a kind up and to swap its editor factory, so they must match the
// keys in the family exactly.
const QString sineKey = QStringLiteral("Analog_Sinus");
const QString pulseKey = QStringLiteral("Analog_Pulse");
const QString rampKey = QStringLiteral("Analog_Ramp");

// Callers use the result at once, so the key must name a registered kind. The tests also search
// analogPlugins() for this pointer to get a kind's index, which works because the list holds the
// same objects.
const HLSignalPlugin *kind(const QString &key)
{
    return HLSignalPlugin::Family::instance().find(key);
}

// The amplitude the test editor edits: a sine's amplitude, a pulse's pulse level.
double amplitude(const HLConfigSignal *signal)
{
    if (auto *sine = qobject_cast<Acq::AnalogSignalSinConfig *>(signal->params()))
        return sine->amp();
    if (auto *pulse = qobject_cast<Acq::AnalogSignalPulseConfig *>(signal->params()))
        return pulse->ampPulse();
    // Parameters of another class, such as the ramp's, give NaN, which matches no expected
    // amplitude, so a check on the wrong kind fails instead of passing by chance.
    return qQNaN();
}

// The counterpart of amplitude(); parameters of any other class are left as they are.
void setAmplitude(HLConfigSignal *signal, double value)
{
    if (auto *sine = qobject_cast<Acq::AnalogSignalSinConfig *>(signal->params()))
        sine->setAmp(value);
    else if (auto *pulse = qobject_cast<Acq::AnalogSignalPulseConfig *>(signal->params()))
        pulse->setAmpPulse(value);
}

// A form editor as the signal kinds' editors are built: one value row and one frequency row, written in place.
class TestSignalEditor : public HLSignalBaseConfigWidget
{
    Q_OBJECT
public:
    // The descriptor sets the range and unit of the value control, while the channel only serves
    // the frequency control and may be null.
    TestSignalEditor(HLConfigSignal *signal, const HLConfigChannel *channel, const HLConfigChannelDataDescr *descr,
                     bool editEnabled, QWidget *parent)
        : HLSignalBaseConfigWidget(parent, signal, editEnabled)
    {
        value = createValueEdit(descr);
        value->setObjectName(QStringLiteral("value"));
        // Filled before the connection below exists, so that loading the editor does not write
        // back. An amplitude beyond the range is clipped in the control only, and the signal keeps
        // its own value until the next change.
        value->setValue(amplitude(signal));
        // The lambda holds a plain pointer, so the signal must live as long as the value can
        // change. With the editor as context the connection ends when the editor goes.
        connect(value, &HLDoubleSpinBox::currentNumberChanged, this,
                [signal](double v) { setAmplitude(signal, v); });
        addRow(QStringLiteral("Amplitude"), value);
        freq = createFreqEdit(channel);
        addRow(QStringLiteral("Frequency"), freq);
    }

    HLDoubleSpinBox *value;
    HLFreqConfigWidget *freq;
};

// Has the form of HLSignalConfigWidgetHook::Factory, so that it can be attached to a kind and the
// dialog then builds the test editor for it.
HLSignalConfigWidget *makeTestEditor(HLConfigSignal *signal, const HLConfigChannel *channel,
                                     const HLConfigChannelDataDescr *descr, bool editEnabled, QWidget *parent)
{
    return new TestSignalEditor(signal, channel, descr, editEnabled, parent);
}

// Gives null both when the dialog shows no editor and when it shows one of another class, since
// qobject_cast passes a null pointer through.
TestSignalEditor *testEditor(HLSignalConfigDialog &dialog)
{
    return qobject_cast<TestSignalEditor *>(dialog.paramsWidget());
}

// A script with one test device; its first DAC channel has the range -5 .. 5 V and a 1000 Hz output generation.
struct DacFixture
{
    DacFixture()
    {
        AcqError err;
        HLConfigDevice *dev =
            HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&deviceKind, TestModel::DevicePlugin::makeRef("1"), err);
        // The channel is taken by position, so the test device must have at least one DAC channel.
        dac = dev->channelsOf<HLConfigChannelDac>().at(0);
    }
    // The kind creates the signal against this fixture's configuration, and the amplitude then
    // replaces the default one. Tests declare the fixture first, so their signals and dialogs are
    // gone before the configuration is.
    QSharedPointer<HLConfigSignal> sine(double amp)
    {
        QSharedPointer<HLConfigSignal> signal(kind(sineKey)->createSignalConfig(&cfg));
        setAmplitude(signal.data(), amp);
        return signal;
    }
    // The dialog gets no parent, which leaves the returned pointer as its only owner. Tests can
    // therefore choose the moment of its destruction. Without a list of kinds it offers the analog
    // ones.
    std::unique_ptr<HLSignalConfigDialog> dialog(const QSharedPointer<HLConfigSignal> &signal, bool allowNoSignal,
                                                 const HLSignalPlugin::Family::List &types =
                                                     HLSignalPlugin::analogPlugins())
    {
        return std::make_unique<HLSignalConfigDialog>(nullptr, signal, dac, dac->dataDescr(), types, allowNoSignal);
    }

    // Declared before the configuration so that it is destroyed after it: the device in the
    // configuration was added with a pointer to this object.
    TestModel::DevicePlugin deviceKind;
    HLConfig cfg;
    HLConfigChannelDac *dac = nullptr;
};

// Null if the box has no Ok button; the tests use the result unchecked.
QPushButton *okButton(HLSignalConfigDialog &dialog)
{
    return dialog.buttonBox()->button(QDialogButtonBox::Ok);
}

} // namespace

// The editors of the tests stand in for the kinds' own ones; the ramp has none while the tests run.
class SignalEditorsInstalled
{
public:
    // Attaching a factory returns the one it replaces, and that is kept by key for the destructor.
    // If two such objects overlap, the later one must go first, or the test factory it saved would
    // be put back last and stay.
    SignalEditorsInstalled()
    {
        auto &family = HLSignalPlugin::Family::instance();
        for (const QString &key : {sineKey, pulseKey})
            m_previous[key] = family.attach<HLSignalConfigWidgetHook>(key, makeTestEditor);
        // An empty factory means that the kind has no editor, the case noSignalNeedsAKind() checks
        // with the ramp.
        m_previous[rampKey] = family.attach<HLSignalConfigWidgetHook>(rampKey, HLSignalConfigWidgetHook::Factory());
    }
    ~SignalEditorsInstalled()
    {
        for (auto it = m_previous.cbegin(); it != m_previous.cend(); ++it)
            HLSignalPlugin::Family::instance().attach<HLSignalConfigWidgetHook>(it.key(), it.value());
    }

private:
    QMap<QString, HLSignalConfigWidgetHook::Factory> m_previous;
};

// Qt Test calls init() before and cleanup() after every test slot, so each test starts with fresh
// editor factories and no stored dialog size.
class TestSignalConfigDialog : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SignalEditorsInstalled> m_editors;

private slots:
    void init()
    {
        m_editors = std::make_unique<SignalEditorsInstalled>();
        // A dialog stores its size when it is destroyed. Without this removal a size left by an
        // earlier test or run would replace the default that sizeIsRemembered() expects first.
        HLUiStateWidgetSettings(QStringLiteral("HLSignalConfigDialog")).settings()->remove(HLUiStateKeys::dialogSize());
    }
    // Runs after a failed test too, so the kinds' own factories come back in either case.
    void cleanup() { m_editors.reset(); }

    // Without a signal nothing is selected and Ok waits for a kind; the first choice of a kind fills its
    // parameters from the channel's range and shows its editor.
    void noSignalNeedsAKind()
    {
        DacFixture f;
        auto dialog = f.dialog(nullptr, false);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Signal Parameters"));
        QCOMPARE(dialog->typeBox()->count(), HLSignalPlugin::analogPlugins().size());
        QCOMPARE(dialog->typeBox()->currentIndex(), -1);
        QVERIFY(!okButton(*dialog)->isEnabled());
        // The button exists only when the dialog may return no signal;
        // allowNoSignalRestoreDefaults() covers that case.
        QVERIFY(!dialog->buttonBox()->button(QDialogButtonBox::RestoreDefaults));
        QVERIFY(!dialog->currentSignal());
        QVERIFY(!dialog->paramsWidget());

        // An index in analogPlugins() is also an index in the box, because the fixture offers just
        // that list in the same order.
        dialog->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind(sineKey)));
        QVERIFY(okButton(*dialog)->isEnabled());
        QSharedPointer<HLConfigSignal> signal = dialog->currentSignal();
        QVERIFY(signal);
        QCOMPARE(signal->typeKey(), sineKey);
        QCOMPARE(signal->root(), &f.cfg);
        // The default amplitude is the upper end of the channel's range: -5 .. 5 V gives 5.
        QCOMPARE(amplitude(signal.data()), 5.0);
        QVERIFY(testEditor(*dialog));
        QCOMPARE(testEditor(*dialog)->value->value(), 5.0);
        QCOMPARE(dialog->paramsWidget()->parentWidget(), dialog->findChild<QGroupBox *>("sigParamsGroup"));

        // A kind without an editor leaves the group empty.
        dialog->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind(rampKey)));
        QVERIFY(!dialog->paramsWidget());
        // findChildren() searches the whole tree and finds hidden widgets as well. The sine editor
        // must therefore have left the group at once; hiding it or leaving it to a deferred delete
        // would fail here.
        QVERIFY(dialog->findChild<QGroupBox *>("sigParamsGroup")->findChildren<QWidget *>().isEmpty());
        QCOMPARE(dialog->currentSignal()->typeKey(), rampKey);
    }

    // With allow-no-signal Restore Defaults selects no kind, Ok stays enabled and the accepted result is none.
    void allowNoSignalRestoreDefaults()
    {
        DacFixture f;
        auto dialog = f.dialog(f.sine(2), true);
        QCOMPARE(dialog->currentSignal()->typeKey(), sineKey);
        QPushButton *restore = dialog->buttonBox()->button(QDialogButtonBox::RestoreDefaults);
        QVERIFY(restore);
        restore->click();
        QCOMPARE(dialog->typeBox()->currentIndex(), -1);
        QVERIFY(!dialog->paramsWidget());
        // The same state, with no kind selected, disables Ok when the dialog must return a signal.
        QVERIFY(okButton(*dialog)->isEnabled());
        dialog->show();
        okButton(*dialog)->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->currentSignal());
    }

    // Each kind keeps what was entered for it while the dialog lives: sine, pulse and back shows the sine edits.
    void switchingKindsKeepsEdits()
    {
        DacFixture f;
        auto dialog = f.dialog(f.sine(2), false);
        QCOMPARE(testEditor(*dialog)->value->value(), 2.0);
        testEditor(*dialog)->value->setValue(3.5);

        dialog->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind(pulseKey)));
        QCOMPARE(dialog->currentSignal()->typeKey(), pulseKey);
        QCOMPARE(testEditor(*dialog)->value->value(), 5.0); // the pulse's defaults from the channel
        // Differs from the pulse's default 5 and from the sine's 3.5, so a value carried over from
        // the wrong kind would show below.
        testEditor(*dialog)->value->setValue(-1);

        dialog->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind(sineKey)));
        QCOMPARE(testEditor(*dialog)->value->value(), 3.5);
        QCOMPARE(amplitude(dialog->currentSignal().data()), 3.5);
        dialog->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind(pulseKey)));
        QCOMPARE(testEditor(*dialog)->value->value(), -1.0);
    }

    // The dialog edits a copy: a cancel after edits leaves the handed-in signal as it was, and an accept hands
    // the edits back as another object for the caller's own operation.
    void handedInSignalIsNeverChanged()
    {
        DacFixture f;
        const QSharedPointer<HLConfigSignal> signal = f.sine(2);
        const QJsonObject before = AxwTest::saved(*signal);
        // Both passes use the same signal, so a change leaking out of the cancelled dialog would
        // also spoil the second pass.
        for (const bool accept : {false, true}) {
            auto dialog = f.dialog(signal, false);
            dialog->show();
            testEditor(*dialog)->value->setValue(4);
            if (accept)
                okButton(*dialog)->click();
            else
                dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
            QCOMPARE(dialog->result(), int(accept ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(AxwTest::saved(*signal), before);
            QVERIFY(dialog->currentSignal() != signal);
            // Holds for the cancelled dialog too: currentSignal() still returns the edited copy,
            // with 4 instead of 2. A caller has to look at result() before it takes the signal.
            QCOMPARE(amplitude(dialog->currentSignal().data()), 4.0);
        }
    }

    // A handed-in signal of a kind not offered selects nothing.
    void signalOfAnotherClass()
    {
        DacFixture f;
        // A discrete kind is registered in the family but is not among the analog kinds the dialog
        // offers, so the dialog behaves as if it had no signal.
        QSharedPointer<HLConfigSignal> discrete(
            HLSignalPlugin::Family::instance().find(QStringLiteral("Discrete_Const"))->createSignalConfig(&f.cfg));
        auto dialog = f.dialog(discrete, false);
        QCOMPARE(dialog->typeBox()->currentIndex(), -1);
        QVERIFY(!okButton(*dialog)->isEnabled());
    }

    // Return never accepts (in the kind box as in the editor); Escape rejects.
    void returnDoesNotAccept()
    {
        DacFixture f;
        auto dialog = f.dialog(f.sine(1), false);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        for (QWidget *target : {static_cast<QWidget *>(dialog->typeBox()),
                                static_cast<QWidget *>(testEditor(*dialog)->value)}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            // Return and the keypad's Enter are separate keys in Qt, and a dialog normally treats
            // both as a press of its default button.
            QTest::keyClick(target, Qt::Key_Enter);
            QVERIFY(dialog->isVisible());
            // A dialog's result is Rejected from the start, so this only shows that nothing was
            // accepted; the visibility check before it shows that the dialog is still open.
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        QTest::keyClick(dialog->typeBox(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // The size is stored on destruction and read on construction, so the dialog need not be shown
    // at all.
    void sizeIsRemembered()
    {
        DacFixture f;
        auto dialog = f.dialog(nullptr, false);
        QCOMPARE(dialog->size(), QSize(350, 500));
        dialog->resize(420, 610);
        dialog.reset();
        // The key is written out here, while init() takes it from HLUiStateKeys, so a change of
        // the stored name makes this test fail.
        QCOMPARE(HLUiStateWidgetSettings(QStringLiteral("HLSignalConfigDialog")).value(QStringLiteral("DialogSize")),
                 QVariant(QSize(420, 610)));
        dialog = f.dialog(nullptr, false);
        QCOMPARE(dialog->size(), QSize(420, 610));
    }
};

AXW_TEST_CLASS(TestSignalConfigDialog)

// The value and frequency controls of the signal form editors.
class TestSignalBaseConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    // The editors are created directly here and not through the dialog, so this class needs no
    // swapped factories.
    void valueEdit()
    {
        DacFixture f;
        const QSharedPointer<HLConfigSignal> sine = f.sine(1);
        TestSignalEditor onDac(sine.data(), f.dac, f.dac->dataDescr(), true, nullptr);
        QCOMPARE(onDac.value->minimum(), -5.0);
        QCOMPARE(onDac.value->maximum(), 5.0);
        QCOMPARE(onDac.value->suffix(), QStringLiteral(" V"));
        // Beyond the upper limit of 5, so the control clips 7 to 5.
        onDac.value->setValue(7);
        QCOMPARE(onDac.value->value(), 5.0);

        TstDescr unitless(&f.cfg, HLChannelDataTypes::analog(), 0.001);
        unitless.unit = &Acq::Units::Special::unitless();
        unitless.min = 0;
        unitless.max = 2;
        // Works without a channel: the range and unit come from the descriptor alone, and the
        // frequency control falls back to its general limit.
        TestSignalEditor plain(sine.data(), nullptr, &unitless, true, nullptr);
        QCOMPARE(plain.value->suffix(), QString());
        QCOMPARE(plain.value->maximum(), 2.0);
        QCOMPARE(plain.value->minimum(), 0.0);
    }

    // A device channel is capped at half its device's output generation frequency, any other at 100 MHz.
    void frequencyCap()
    {
        DacFixture f;
        const QSharedPointer<HLConfigSignal> sine = f.sine(1);
        TestSignalEditor onDac(sine.data(), f.dac, f.dac->dataDescr(), true, nullptr);
        // Half of the fixture's 1000 Hz output generation.
        QCOMPARE(onDac.freq->maximum(), 500.0);
        QCOMPARE(onDac.freq->minimum(), 0.0);

        TstChGraph graph;
        TstChannel *other = graph.source(graph.proc, QStringLiteral("p"))->add(QStringLiteral("out"));
        TestSignalEditor onOther(sine.data(), other, &other->descr, true, nullptr);
        QCOMPARE(onOther.freq->maximum(), 100000000.0);
        QCOMPARE(HLSignalBaseConfigWidget::maxFreq(nullptr), 100000000.0);
    }

    void editingOff()
    {
        DacFixture f;
        const QSharedPointer<HLConfigSignal> sine = f.sine(1);
        TestSignalEditor editor(sine.data(), f.dac, f.dac->dataDescr(), false, nullptr);
        QVERIFY(!editor.value->isEnabled());
        QVERIFY(!editor.freq->isEnabled());
        // One row for each addRow() call in TestSignalEditor; switching editing off disables the
        // controls but keeps their rows.
        QCOMPARE(editor.paramsLayout()->rowCount(), 2);
        QCOMPARE(editor.paramsLayout()->objectName(), QStringLiteral("paramsLout"));
    }
};

AXW_TEST_CLASS(TestSignalBaseConfigWidget)

// The one-line edit of a nested signal.
class TestSignalConfigEdit : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SignalEditorsInstalled> m_editors;

private slots:
    // The dialog that configure() opens takes its editor from the kinds' factories, so they are
    // swapped here as well.
    void init() { m_editors = std::make_unique<SignalEditorsInstalled>(); }
    void cleanup() { m_editors.reset(); }

    void holdsACopyAndCannotBeTyped()
    {
        DacFixture f;
        HLSignalConfigEdit edit;
        QVERIFY(!edit.signal());
        const QSharedPointer<HLConfigSignal> sine = f.sine(2);
        QSignalSpy changed(&edit, &HLSignalConfigEdit::signalConfigChanged);
        edit.setSignal(sine.data());
        QCOMPARE(changed.count(), 1);
        // The edit must hold another object with equal content, so later changes to the caller's
        // signal do not reach it.
        QVERIFY(edit.signal() && edit.signal() != sine);
        QVERIFY(edit.signal()->isEqual(*sine));
        QCOMPARE(edit.text(), sine->displayText());
        // Setting the text of a QLineEdit moves the cursor to the end; at position 0 a long text
        // shows its beginning.
        QCOMPARE(edit.textEdit()->cursorPosition(), 0);

        // isVisible() is true only for widgets inside a shown window, so the button check below
        // needs this.
        edit.show();
        QVERIFY(edit.textEdit()->isReadOnly());
        QTest::keyClicks(edit.textEdit(), QStringLiteral("xyz"));
        QCOMPARE(edit.text(), sine->displayText());
        QVERIFY(edit.configButton()->isVisible());
    }

    // Closing the shown edit while its text has the focus must not reach the edit's signals once it is gone
    // (the sanitizer build stops on such a call).
    void destroyedWhileFocused()
    {
        auto edit = std::make_unique<HLSignalConfigEdit>();
        QSignalSpy finished(edit.get(), &HLConfigurableLineEdit::textEditingFinished);
        edit->show();
        // Without an active window there is no focus widget, and the case under test would not
        // arise.
        QVERIFY(QTest::qWaitForWindowActive(edit.get()));
        QCOMPARE(QApplication::focusWidget(), edit->textEdit());
        edit.reset();
        // A line edit reports the end of editing when it loses the focus, which can happen in the
        // middle of its destruction. The spy outlives the edit and would have counted such a
        // signal.
        QCOMPARE(finished.count(), 0);
    }

    // Cancel emits nothing and keeps the signal untouched even after edits in the dialog; Accept emits once, also
    // when nothing changed; the dialog gets the edit's channel, descriptor and kinds.
    void dialogResult()
    {
        DacFixture f;
        QWidget parent;
        auto *edit = new HLSignalConfigEdit(&parent);
        // The pulse comes first, so the sine's expected index is 1 and a selection that merely
        // defaults to the first entry is noticed.
        edit->setSignalTypes(f.dac, f.dac->dataDescr(), {kind(pulseKey), kind(sineKey)});
        edit->setSignal(f.sine(2).data());
        // Keeps the old signal alive after the edit replaces it, so the pointer comparisons below
        // cannot be misled by a reused address.
        const QSharedPointer<HLConfigSignal> held = edit->signal();
        const QJsonObject before = AxwTest::saved(*held);
        QSignalSpy changed(edit, &HLSignalConfigEdit::signalConfigChanged);

        // The dialog is closed first and checked afterwards, so that a failed check never leaves it open.
        QStringList offered;
        // Neither an index nor the -1 of an empty selection. Like the other start values it
        // differs from what is expected, so the checks fail if no dialog was opened.
        int selected = -2;
        bool restoreOffered = true;
        double valueMax = 0;
        // Has to be set up before configure(), which returns only after the dialog is closed.
        whenModal([&](QDialog *d) {
            auto *dialog = static_cast<HLSignalConfigDialog *>(d);
            for (int i = 0; i < dialog->typeBox()->count(); ++i)
                offered << dialog->typeBox()->itemText(i);
            selected = dialog->typeBox()->currentIndex();
            restoreOffered = dialog->buttonBox()->button(QDialogButtonBox::RestoreDefaults) != nullptr;
            // A missing editor is skipped so that the dialog still gets closed; valueMax then
            // stays 0 and its check fails.
            if (TestSignalEditor *editor = testEditor(*dialog)) {
                valueMax = editor->value->maximum();
                editor->value->setValue(4);
            }
            dialog->reject();
        });
        edit->configure();
        QCOMPARE(offered, QStringList({kind(pulseKey)->displayName(), kind(sineKey)->displayName()}));
        QCOMPARE(selected, 1);
        QVERIFY(!restoreOffered);
        QCOMPARE(valueMax, 5.0);
        QCOMPARE(changed.count(), 0);
        // The same object and not just an equal one: a cancel does not replace the signal.
        QCOMPARE(edit->signal(), held);
        QCOMPARE(AxwTest::saved(*held), before);

        QWidget *dialogParent = nullptr;
        whenModal([&dialogParent](QDialog *d) {
            dialogParent = d->parentWidget();
            d->accept();
        });
        edit->configure();
        // The dialog belongs to the widget around the edit, not to the edit itself.
        QCOMPARE(dialogParent, &parent);
        QCOMPARE(changed.count(), 1);
        // Accepting always puts the dialog's copy in place, here with the same content because
        // nothing was edited.
        QVERIFY(edit->signal() != held);
        QCOMPARE(AxwTest::saved(*edit->signal()), before);
        QCOMPARE(edit->text(), held->displayText());
    }

    // An accept without a kind leaves the edit without a signal and still counts as one change,
    // although it had none before.
    void acceptWithoutKind()
    {
        DacFixture f;
        HLSignalConfigEdit edit;
        edit.setSignalTypes(f.dac, f.dac->dataDescr(), HLSignalPlugin::analogPlugins());
        QSignalSpy changed(&edit, &HLSignalConfigEdit::signalConfigChanged);
        int selected = -2;
        whenModal([&selected](QDialog *d) {
            selected = static_cast<HLSignalConfigDialog *>(d)->typeBox()->currentIndex();
            // Called directly because the Ok button is disabled while no kind is selected.
            d->accept();
        });
        edit.configure();
        QCOMPARE(selected, -1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!edit.signal());
        QCOMPARE(edit.text(), QString());
    }
};

AXW_TEST_CLASS(TestSignalConfigEdit)

#include "tst_signaldialog.moc"
