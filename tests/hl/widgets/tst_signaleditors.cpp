/*
 * Qt tests that drive the signal editors through their controls, slots, dialogs and table models,
 * then compare the stored configuration with the expected one. KindEditor builds a graph, a
 * channel, a signal with its defaults and the editor over them. PointsEditor and StepsEditor
 * extend it by filling a list and then creating the editor again. Dac supplies device channels for
 * the cases where limits come from hardware. Where a call opens a modal dialog, the test first
 * hands whenModal a callback that fills in and closes it, because the opening call returns only
 * once the dialog is closed. Table tests also check that the model's rows and the configuration's
 * entries are the same objects.
 */
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/signals/hlsignalbaseconfigwidget.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"
#include "hl/widgets/signals/hlsignalconfigedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/signals/hldacsyncsignaldelegate.h"
#include "hl/widgets/signals/hlsignalmultipointconfigwidget.h"
#include "hl/widgets/signals/hlsignaltimeseqconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmodal.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

// Looks the kind up in the plugin family by its key. The callers use the result without a null
// check, so the key must be one the family knows.
const HLSignalPlugin *kind(const QString &key)
{
    return HLSignalPlugin::Family::instance().find(key);
}

// The cast gives null when the signal's parameters are of another class. The tests dereference the
// result at once, so Config has to match the key the signal was created with.
template <class Config> Config *paramsOf(const HLConfigSignal &signal)
{
    return qobject_cast<Config *>(signal.params());
}

// A signal of one kind with its defaults on an output of -10 .. 10 V and a point interval of dx, and the editor the
// kind attaches; the signal outlives the editor, as in the dialog.
struct KindEditor
{
    // The steps build on each other: the channel gets its interval first, setDefaults then fills
    // the signal from the finished channel description, and the editor comes last so that it is
    // created over complete parameters. With editEnabled false the same editor is built read-only.
    KindEditor(const QString &key, double dx = 1e-4, bool editEnabled = true)
        : graph(new TstChGraph)
    {
        channel = graph->source(graph->proc, QStringLiteral("p"))->add(QStringLiteral("out"));
        channel->descr.setDx(dx);
        signal.reset(kind(key)->createSignalConfig(&graph->cfg));
        kind(key)->setDefaults(signal.get(), channel, &channel->descr);
        editor.reset(HLSignalConfigWidget::create(signal.get(), channel, &channel->descr, editEnabled, nullptr));
    }
    // Drops the editor while the signal, channel and graph it was created with still exist. A
    // derived fixture that adds members of its own must keep in mind that those are gone before
    // this body runs.
    ~KindEditor() { editor.reset(); }

    // Searches the current editor on each call, so it also works after the editor was replaced. It
    // returns null if the name is missing or belongs to a widget of another class, which lets a
    // test ask for one class and then try another.
    template <class W> W *control(const QString &name) const { return editor->findChild<W *>(name); }
    // Lists the label texts from the top row down. A row without a label widget adds an empty
    // string, so indexes keep matching form rows, and an editor without this form gives an empty
    // list.
    QStringList labels() const
    {
        QStringList list;
        auto *form = editor->findChild<QFormLayout *>(QStringLiteral("paramsLout"));
        for (int row = 0; form && row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
            // itemAt returns null for a row whose label cell is empty, and an item may hold a
            // layout instead of a widget, so both are checked before the text is read.
            auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            list << (label ? label->text() : QString());
        }
        return list;
    }

    // The declaration order matters: members are destroyed from the last to the first, so the
    // signal goes before the graph whose cfg it was created with.
    std::unique_ptr<TstChGraph> graph;
    // A plain pointer that this struct does not delete. Tests change the channel's description
    // through it and then create the editor again.
    TstChannel *channel = nullptr;
    std::unique_ptr<HLConfigSignal> signal;
    std::unique_ptr<HLSignalConfigWidget> editor;
};

// The first DAC channel of a test device: range -5 .. 5 V, output generation 1000 Hz; and its first digital output.
struct Dac
{
    // Adds one device to an otherwise unused configuration and picks its first channels. Both
    // channel lists must have an entry, since at(0) does not tolerate an empty list.
    Dac()
    {
        AcqError err;
        HLConfigDevice *dev =
            HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&deviceKind, TestModel::DevicePlugin::makeRef("1"), err);
        dac = dev->channelsOf<HLConfigChannelDac>().at(0);
        digOut = dev->channelsOf<HLConfigChannelDigOut>().at(0);
    }
    // Stands before cfg so that it is destroyed after it: the device in cfg was created with the
    // address of this plugin.
    TestModel::DevicePlugin deviceKind;
    HLConfig cfg;
    HLConfigChannelDac *dac = nullptr;
    HLConfigChannelDigOut *digOut = nullptr;
};

// The dialog must contain a button box named buttonBox that has the wanted standard button. The
// callers click the result directly, so a missing button would crash the test instead of failing
// it.
QPushButton *button(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

} // namespace

// The form editors of the analog and discrete kinds.
class TestSignalFormEditors : public QObject
{
    Q_OBJECT
private slots:
    // Each kind's rows in order, showing the defaults of an output of -10 .. 10 V with a point every 0.1 ms.
    void rowsShowTheParameters_data()
    {
        // The lists labels, names and shown run in parallel: entry i of each describes form row i.
        // A new row of the form needs an entry in all three.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("shown");
        QTest::newRow("const") << "Analog_Const" << QStringList{"Amplitude"} << QStringList{"amp"}
                               << QList<double>{0};
        QTest::newRow("sine") << "Analog_Sinus"
                              << QStringList{"Frequency", "Amplitude", "Offset", "Initial Phase"}
                              << QStringList{"freq", "amp", "offs", "phase"} << QList<double>{100, 10, 0, 0};
        // The duty is given as 50 because the box shows percent, and the two amplitudes are the
        // upper and lower end of the output's range.
        QTest::newRow("pulse") << "Analog_Pulse"
                               << QStringList{"Frequency", "Duty Cycle", "Pulse Amplitude", "Pause Amplitude",
                                              "Initial Phase"}
                               << QStringList{"freq", "duty", "ampPulse", "ampPause", "phase"}
                               << QList<double>{100, 50, 10, -10, 0};
        QTest::newRow("ramp") << "Analog_Ramp"
                              << QStringList{"Frequency", "Initial Amplitude", "Final Amplitude", "Initial Phase"}
                              << QStringList{"freq", "ampInit", "ampEnd", "phase"} << QList<double>{100, -10, 10, 0};
        QTest::newRow("discrete pulse") << "Discrete_Pulse" << QStringList{"Frequency", "Duty Cycle"}
                                        << QStringList{"freq", "duty"} << QList<double>{100, 50};
    }
    void rowsShowTheParameters()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, shown);
        KindEditor k(key);
        QVERIFY(k.editor);
        QCOMPARE(k.labels(), labels);
        for (int i = 0; i < names.size(); ++i) {
            // Frequency rows use a widget class of their own. Asking for that class first and
            // getting null for other names tells the two sorts of row apart without another data
            // column.
            if (auto *freq = k.control<HLFreqConfigWidget>(names.at(i))) {
                QCOMPARE(freq->value(), shown.at(i));
                continue;
            }
            // Every name that is not a frequency must be a double spin box. The message names the
            // control, as the index alone would not say which one is missing.
            auto *box = k.control<HLDoubleSpinBox>(names.at(i));
            QVERIFY2(box, qPrintable(names.at(i)));
            QCOMPARE(box->value(), shown.at(i));
        }
    }

    // Value boxes keep to the channel's range with its unit; a sine's amplitude never goes below 0, its offset does.
    void valueBounds()
    {
        KindEditor k(QStringLiteral("Analog_Sinus"));
        auto *amp = k.control<HLDoubleSpinBox>("amp");
        auto *offs = k.control<HLDoubleSpinBox>("offs");
        QCOMPARE(amp->suffix(), QStringLiteral(" V"));
        QCOMPARE(offs->suffix(), QStringLiteral(" V"));
        // The amplitude starts at its default of 10. Ending at 0 therefore shows that the edit
        // arrived and was limited, not that it was ignored.
        amp->setValue(-3);
        QCOMPARE(paramsOf<Acq::AnalogSignalSinConfig>(*k.signal)->amp(), 0.0);
        // The lower end of the range is a valid offset and is stored as it is, while the 12 set
        // next lies above the range and ends at 10. Since -10 was stored in between, the 10 can
        // only come from that second edit.
        offs->setValue(-10);
        QCOMPARE(paramsOf<Acq::AnalogSignalSinConfig>(*k.signal)->offs(), -10.0);
        offs->setValue(12);
        QCOMPARE(paramsOf<Acq::AnalogSignalSinConfig>(*k.signal)->offs(), 10.0);
        auto *phase = k.control<HLDoubleSpinBox>("phase");
        // The phase is shown and stored in the same unit, so 90 arrives as 90. That differs from
        // the duty, which is scaled on its way to the parameters.
        QCOMPARE(phase->maximum(), 360.0);
        QCOMPARE(phase->suffix(), QStringLiteral(" °"));
        phase->setValue(90);
        QCOMPARE(paramsOf<Acq::AnalogSignalSinConfig>(*k.signal)->phase(), 90.0);
    }

    // A duty is shown in percent and stored as a fraction, in the analog and the discrete pulse.
    void dutyInPercent()
    {
        KindEditor analog(QStringLiteral("Analog_Pulse"));
        auto *duty = analog.control<HLDoubleSpinBox>("duty");
        QCOMPARE(duty->suffix(), QStringLiteral(" %"));
        QCOMPARE(duty->value(), 50.0);
        // 25 in the box divided by 100 gives the stored 0.25. Both pulse kinds need this
        // conversion, and they have separate parameter classes.
        duty->setValue(25);
        QCOMPARE(paramsOf<Acq::AnalogSignalPulseConfig>(*analog.signal)->duty(), 0.25);

        KindEditor discrete(QStringLiteral("Discrete_Pulse"));
        discrete.control<HLDoubleSpinBox>("duty")->setValue(30);
        QCOMPARE(paramsOf<Acq::DiscreteSignalPulseConfig>(*discrete.signal)->duty(), 0.3);
        // The text turns the fraction back into percent: the stored 0.3 reads as 30%.
        QCOMPARE(discrete.signal->displayText(), QStringLiteral("Pulse: F = 100 Hz, D = 30%"));
    }

    // A frequency typed goes to the signal; on a DAC the edit stops at half the device's output generation.
    void frequency()
    {
        KindEditor k(QStringLiteral("Analog_Ramp"));
        auto *freq = k.control<HLFreqConfigWidget>("freq");
        // The test channel has a point interval of 0.1 ms, yet the edit keeps its wide limit: for
        // this kind the interval alone does not bound the frequency.
        QCOMPARE(freq->maximum(), 100000000.0);
        // Calls the slot by name, without needing it to be public or declared in an included
        // header. The argument type must match the slot's exactly. Editor and test share a thread,
        // so the call is finished before the next line reads the parameter.
        QMetaObject::invokeMethod(k.editor.get(), "setFreq", Q_ARG(double, 250));
        QCOMPARE(paramsOf<Acq::AnalogSignalRampConfig>(*k.signal)->freq(), 250.0);

        Dac d;
        // Only the limits of the controls are of interest here, so setDefaults is not called. The
        // signal is declared before the editor and thus destroyed after it.
        std::unique_ptr<HLConfigSignal> sine(kind("Analog_Sinus")->createSignalConfig(&d.cfg));
        std::unique_ptr<HLSignalConfigWidget> onDac(
            HLSignalConfigWidget::create(sine.get(), d.dac, d.dac->dataDescr(), true, nullptr));
        // The device generates at 1000 Hz, so the limit is 1000 / 2 = 500 Hz. The amplitude limit
        // of 5 comes from the DAC's range of -5 .. 5 V.
        QCOMPARE(onDac->findChild<HLFreqConfigWidget *>("freq")->maximum(), 500.0);
        QCOMPARE(onDac->findChild<HLDoubleSpinBox *>("amp")->maximum(), 5.0);
    }

    // The discrete constant shows 1 for true; any non-zero value stores true, 0 false.
    void discreteConstant()
    {
        KindEditor k(QStringLiteral("Discrete_Const"));
        QCOMPARE(k.labels(), QStringList{"Value"});
        auto *value = k.control<QSpinBox>("value");
        QCOMPARE(value->value(), 0);
        QCOMPARE(value->maximum(), 1);
        value->setValue(1);
        QVERIFY(paramsOf<Acq::DiscreteSignalConstConfig>(*k.signal)->value());
        // The slot is called directly because the spin box ends at 1 and could never pass on the 7
        // used below.
        QMetaObject::invokeMethod(k.editor.get(), "setValue", Q_ARG(int, 0));
        QVERIFY(!paramsOf<Acq::DiscreteSignalConstConfig>(*k.signal)->value());
        QMetaObject::invokeMethod(k.editor.get(), "setValue", Q_ARG(int, 7));
        QVERIFY(paramsOf<Acq::DiscreteSignalConstConfig>(*k.signal)->value());

        paramsOf<Acq::DiscreteSignalConstConfig>(*k.signal)->setValue(true);
        // The new editor is created before reset deletes the old one, and it has to pick up the
        // stored value by itself. The pointer value belongs to the old editor and is dangling
        // after this line, so the control is looked up again. This kind is also created without a
        // channel description.
        k.editor.reset(HLSignalConfigWidget::create(k.signal.get(), k.channel, nullptr, true, nullptr));
        QCOMPARE(k.control<QSpinBox>("value")->value(), 1);
    }

    // With editing off every control is disabled and not even a slot called directly writes.
    void editingOff_data()
    {
        QTest::addColumn<QString>("key");
        // Holds the bare name of the method that is invoked on the editor. The test picks the
        // argument type by this name, and only setValue gets an int, so another slot taking an int
        // would need that choice extended.
        QTest::addColumn<QByteArray>("slot");
        QTest::newRow("const") << "Analog_Const" << QByteArray("setAmp");
        QTest::newRow("sine") << "Analog_Sinus" << QByteArray("setOffs");
        QTest::newRow("pulse") << "Analog_Pulse" << QByteArray("setDuty");
        QTest::newRow("ramp") << "Analog_Ramp" << QByteArray("setEndAmp");
        QTest::newRow("modulated sine") << "Analog_SinModulated" << QByteArray("setPhase");
        QTest::newRow("discrete const") << "Discrete_Const" << QByteArray("setValue");
        QTest::newRow("discrete pulse") << "Discrete_Pulse" << QByteArray("setFreq");
    }
    void editingOff()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, slot);
        KindEditor k(key, 1e-4, false);
        // Taken after the editor was created, so the comparison at the end covers just the
        // attempted write.
        const QJsonObject before = AxwTest::saved(*k.signal);
        // Only direct children are checked: they are the controls of the form, while the inner
        // parts of a compound control follow its enabled state. Labels are skipped as they take no
        // input.
        const QList<QWidget *> controls = k.editor->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        int inputs = 0;
        for (QWidget *w : controls) {
            if (qobject_cast<QLabel *>(w))
                continue;
            ++inputs;
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        }
        // Without this check an editor that has no controls at all would pass, since the loop
        // would have nothing to look at.
        QVERIFY(inputs > 0);
        const bool isInt = slot == "setValue";
        // The values differ from the defaults, so a write would show in the saved JSON: 7 against
        // the sine's offset of 0, or 1 against the discrete constant's 0.
        const bool called = isInt ? QMetaObject::invokeMethod(k.editor.get(), slot, Q_ARG(int, 1))
                                  : QMetaObject::invokeMethod(k.editor.get(), slot, Q_ARG(double, 7));
        // invokeMethod returns false if no slot has this name and argument type. Without the check
        // a misspelled name would leave the signal unchanged and the test would pass for the wrong
        // reason.
        QVERIFY(called);
        QCOMPARE(AxwTest::saved(*k.signal), before);
    }

    // An editor with a host hands its edits up and leaves the parameters to the host's edit.
    void editsGoToTheHost()
    {
        KindEditor k(QStringLiteral("Analog_Sinus"));
        // From here on the editor's edits land in host.edits. The capture is declared after the
        // fixture and is therefore destroyed before the editor it is attached to.
        AxwTestEditCapture<Acq::SignalConfig> host(k.editor.get());
        k.control<HLDoubleSpinBox>("amp")->setValue(4);
        QCOMPARE(int(host.edits.size()), 1);
        QCOMPARE(host.edits.front().key, QStringLiteral("amp"));
        // Still the default of 10: the captured edit holds the change, and only applying it to the
        // parameters below makes it 4.
        QCOMPARE(paramsOf<Acq::AnalogSignalSinConfig>(*k.signal)->amp(), 10.0);
        AcqError err = AcqError::success();
        host.edits.front().apply(*k.signal->params(), err);
        QCOMPARE(paramsOf<Acq::AnalogSignalSinConfig>(*k.signal)->amp(), 4.0);
    }

    // The dialog's editors change its copy: Cancel leaves the caller's signal as it was, Ok hands the edit back.
    void dialogEditsACopy()
    {
        Dac d;
        QSharedPointer<HLConfigSignal> signal(kind("Analog_Pulse")->createSignalConfig(&d.cfg));
        const QJsonObject before = AxwTest::saved(*signal);
        // Each way of closing gets a fresh dialog over the same signal. Cancel runs first, and as
        // neither pass may change the signal, one snapshot serves for both.
        for (const bool accept : {false, true}) {
            HLSignalConfigDialog dialog(nullptr, signal, d.dac, d.dac->dataDescr(), HLSignalPlugin::analogPlugins(),
                                        false);
            // Shown without a nested event loop, so the test can use the dialog directly and needs
            // no whenModal callback.
            dialog.show();
            QVERIFY(dialog.paramsWidget());
            dialog.paramsWidget()->findChild<HLDoubleSpinBox *>("duty")->setValue(20);
            button(&dialog, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            // This holds after Ok as well: the dialog does not write into the signal it was given.
            // A caller that wants the result has to take currentSignal.
            QCOMPARE(AxwTest::saved(*signal), before);
            // The copy keeps the edit even after Cancel, so a caller must look at how the dialog
            // was closed before using it. The 20 typed is in percent and is stored as 0.2.
            QCOMPARE(paramsOf<Acq::AnalogSignalPulseConfig>(*dialog.currentSignal())->duty(), 0.2);
        }
    }
};

AXW_TEST_CLASS(TestSignalFormEditors)

// The modulated sine: its frequency, amplitude and offset are signals edited in nested dialogs.
class TestSignalSinModulatedEditor : public QObject
{
    Q_OBJECT
private slots:
    void subSignalsShown()
    {
        KindEditor k(QStringLiteral("Analog_SinModulated"));
        QCOMPARE(k.labels(), (QStringList{"Frequency", "Amplitude", "Offset", "Initial Phase"}));
        // The frequency is an ordinary constant signal whose amplitude is the number of hertz,
        // hence the word Amp in its text.
        QCOMPARE(k.control<HLSignalConfigEdit>("freqSignal")->text(), QStringLiteral("Constant: Amp 100"));
        QCOMPARE(k.control<HLSignalConfigEdit>("ampSignal")->text(), QStringLiteral("Constant: Amp 10"));
        QCOMPARE(k.control<HLSignalConfigEdit>("offsSignal")->text(), QStringLiteral("Constant: Amp 0"));
    }

    // The nested frequency is bounded by half the point rate, in Hz; without a point interval by the edits' limit.
    void nestedFrequencyBound_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("maximum");
        // A point every 1e-5 s is 100000 points per second, and half of that is 50000 Hz. An
        // interval of 0 or below yields no rate, so those rows expect the general limit.
        QTest::newRow("10 us") << 1e-5 << 50000.0;
        QTest::newRow("no interval") << 0.0 << 100000000.0;
        QTest::newRow("negative interval") << -1e-4 << 100000000.0;
    }
    void nestedFrequencyBound()
    {
        QFETCH(double, dx);
        QFETCH(double, maximum);
        KindEditor k(QStringLiteral("Analog_SinModulated"), dx);
        // The value cannot equal an expected maximum, as those are all positive. A callback that
        // never ran would therefore be noticed.
        double seen = -1;
        QString suffix;
        // Must be registered before configure, which does not return while the dialog is open. A
        // failed check in the callback leaves only the callback, not the test function, so the
        // results are carried out in seen and suffix and compared afterwards.
        whenModal([&](QDialog *dialog) {
            auto *nested = qobject_cast<HLSignalConfigDialog *>(dialog);
            QVERIFY(nested && nested->paramsWidget());
            auto *amp = nested->paramsWidget()->findChild<HLDoubleSpinBox *>("amp");
            QVERIFY(amp);
            seen = amp->maximum();
            suffix = amp->suffix();
            // Closing the dialog lets configure return. Rejecting also keeps the frequency signal
            // as it was.
            nested->reject();
        });
        k.control<HLSignalConfigEdit>("freqSignal")->configure();
        QCOMPARE(seen, maximum);
        QCOMPARE(suffix, QStringLiteral(" Hz"));
    }

    // Accepting the amplitude's dialog with a ramp replaces only the amplitude signal, by a copy.
    void nestedAmplitudeReplaced()
    {
        KindEditor k(QStringLiteral("Analog_SinModulated"));
        auto *params = paramsOf<Acq::AnalogSignalSinModulatedConfig>(*k.signal);
        QJsonObject freq, offs;
        // Saved as JSON rather than kept as pointers, so that the later comparison is about
        // contents and does not depend on whether the objects were replaced.
        params->freqSignal()->save(freq);
        params->offsSignal()->save(offs);
        whenModal([](QDialog *dialog) {
            auto *nested = qobject_cast<HLSignalConfigDialog *>(dialog);
            QVERIFY(nested);
            // The type box lists the kinds in the order of analogPlugins, so the position there is
            // the index to select. The change replaces the parameter editor, which is why
            // paramsWidget is asked for only after it.
            nested->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind("Analog_Ramp")));
            nested->paramsWidget()->findChild<HLDoubleSpinBox *>("ampEnd")->setValue(7);
            button(nested, QDialogButtonBox::Ok)->click();
        });
        auto *ampEdit = k.control<HLSignalConfigEdit>("ampSignal");
        ampEdit->configure();
        // Read from the parameters only after configure has returned, because accepting the dialog
        // puts another object in place of the earlier amplitude signal.
        const auto *ramp = qobject_cast<const Acq::AnalogSignalRampConfig *>(params->ampSignal());
        QVERIFY(ramp);
        QCOMPARE(ramp->ampEnd(), 7.0);
        // The edit and the parameters each have an object of their own, so a later change in the
        // edit's signal cannot reach the stored one unnoticed.
        QVERIFY(ramp != ampEdit->signal()->params());
        QJsonObject freqAfter, offsAfter;
        params->freqSignal()->save(freqAfter);
        params->offsSignal()->save(offsAfter);
        QCOMPARE(freqAfter, freq);
        QCOMPARE(offsAfter, offs);
        QVERIFY(ampEdit->text().startsWith(QStringLiteral("Ramp: ")));
    }
};

AXW_TEST_CLASS(TestSignalSinModulatedEditor)


namespace {

QList<double> pointTimes(const Acq::AnalogSignalMultiPointConfig &c)
{
    QList<double> times;
    for (const auto *p : c.points())
        times << p->time;
    return times;
}

// The model's rows hold the configuration's points in its order.
template <class Model, class Config> bool rowsFollow(const Model &model, const Config &c)
{
    // Equal counts come first, as they keep the index in the loop below valid for both lists.
    if (model.rowCount() != c.points().size())
        return false;
    for (int i = 0; i < c.points().size(); ++i) {
        // Compares the point objects themselves, not their values: a row that still refers to a
        // replaced point fails even if the numbers are the same.
        if (model.items.at(i) != c.points().at(i))
            return false;
    }
    return true;
}

// An analog multi-point editor over points at the given times (ms), values 0, step connections.
struct PointsEditor : KindEditor
{
    // The base class has already made an editor over the empty list. Here the points are added and
    // a second editor takes its place, so the tests start with one that was created over a filled
    // list.
    explicit PointsEditor(const QList<double> &times, const QString &key = QStringLiteral("Analog_MultiPoint"))
        : KindEditor(key)
    {
        auto *c = paramsOf<Acq::AnalogSignalMultiPointConfig>(*signal);
        for (double t : times)
            c->addPoint(t, 0, Acq::AnalogSignalMultiPointConnectors::step());
        editor.reset(HLSignalConfigWidget::create(signal.get(), channel, &channel->descr, true, nullptr));
        editor->show();
    }
    // Null if the fixture was made with a key whose editor is of another class, so tests with the
    // default key can use the result without checking it.
    HLSignalMultiPointConfigWidget *points() const
    {
        return qobject_cast<HLSignalMultiPointConfigWidget *>(editor.get());
    }
    Acq::AnalogSignalMultiPointConfig *config() const
    {
        return paramsOf<Acq::AnalogSignalMultiPointConfig>(*signal);
    }
    // The Select flag adds to what is already selected, so repeated calls build up a selection of
    // several cells.
    void selectCell(int row, int column)
    {
        QAbstractItemModel *m = points()->view()->model();
        points()->view()->selectionModel()->select(m->index(row, column), QItemSelectionModel::Select);
    }
};

// The add dialog opens with the time and connection last accepted, and the editors have stored
// state of their own. Without clearing these groups, the result of a test would depend on which
// ones ran earlier.
void clearAddPointState()
{
    for (const char *group : {"HLSignalMultiPointAddPointDialog", "HLSignalDigMultiPointAddPointDialog"})
        HLUiStateWidgetSettings(QString::fromLatin1(group)).settings()->remove(QString());
    for (const char *group : {"HLSignalMultiPointConfigWidget", "HLSignalDigMultiPointConfigWidget"})
        HLUiStateWidgetSettings(QString::fromLatin1(group)).settings()->remove(QString());
}

} // namespace

// The multi-point editors: a table of points that follows the configuration, the add dialog and removal.
class TestSignalMultiPointEditors : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each one starts from the same stored
    // state.
    void init() { clearAddPointState(); }

    // Removing the selected rows 1 and 3 of five leaves the former rows 0, 2 and 4; two cells of one row count once;
    // with nothing selected the remove action is disabled.
    void removeSelectedRows()
    {
        PointsEditor e({0, 10, 20, 30, 40});
        QAction *remove = e.points()->removeAction();
        QCOMPARE(e.labels(), QStringList());
        QVERIFY(!remove->isEnabled());
        e.selectCell(3, 0);
        e.selectCell(3, 1);
        QCOMPARE(e.points()->selectedRows(), QList<int>{3});
        e.selectCell(1, 2);
        // The rows come back in ascending order although row 3 was selected before row 1.
        QCOMPARE(e.points()->selectedRows(), (QList<int>{1, 3}));
        QVERIFY(remove->isEnabled());
        remove->trigger();
        // The times 10 and 30 are gone. If row 1 were removed first and the old index 3 used next,
        // the point at 40 would go instead of the one at 30, so removal has to allow for the
        // shift.
        QCOMPARE(pointTimes(*e.config()), (QList<double>{0, 20, 40}));
        QVERIFY(rowsFollow(*e.points()->pointsModel(), *e.config()));
        QVERIFY(!remove->isEnabled());
    }

    // A point at an existing time goes before it, the new row is selected; the dialog starts from the last point.
    void addPoint()
    {
        PointsEditor e({0, 20, 40});
        whenModal([](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("HLSignalMultiPointAddPointDialog"));
            auto *time = dialog->findChild<HLMultiUnitValueEdit *>("time");
            auto *value = dialog->findChild<HLDoubleSpinBox *>("value");
            auto *connector = dialog->findChild<HLComboBox *>("connector");
            // No state is stored yet, so time and value start at 0 and the connection at the first
            // entry.
            QCOMPARE(time->value(), 0.0);
            QCOMPARE(value->value(), 0.0);
            QCOMPARE(value->suffix(), QStringLiteral(" V"));
            QCOMPARE(connector->currentText(), QStringLiteral("Step"));
            time->setValue(20);
            value->setValue(3);
            connector->setCurrentIndex(1);
            button(dialog, QDialogButtonBox::Ok)->click();
        });
        e.points()->addAction()->trigger();
        // Of the two points at 20 the new one is at index 1. The value 3 checked below proves it,
        // as the points of the fixture have the value 0.
        QCOMPARE(pointTimes(*e.config()), (QList<double>{0, 20, 20, 40}));
        const auto *added = e.config()->points().at(1);
        QCOMPARE(added->value, 3.0);
        // The connectors are shared objects, so their addresses are compared and not their names.
        QCOMPARE(added->connector, &Acq::AnalogSignalMultiPointConnectors::linear());
        QVERIFY(rowsFollow(*e.points()->pointsModel(), *e.config()));
        QCOMPARE(e.points()->selectedRows(), QList<int>{1});

        // The second dialog shows the time and connection accepted in the first one. Rejecting it
        // must leave the four points alone.
        whenModal([](QDialog *dialog) {
            QCOMPARE(dialog->findChild<HLMultiUnitValueEdit *>("time")->value(), 20.0);
            QCOMPARE(dialog->findChild<HLComboBox *>("connector")->currentText(), QStringLiteral("Linear"));
            dialog->reject();
        });
        e.points()->addAction()->trigger();
        QCOMPARE(e.config()->points().size(), 4);
    }

    // A new dialog clamps its value into the channel's range; a stored connector no connector has selects the first.
    void addDialogDefaults()
    {
        PointsEditor e({});
        // The range is changed after the fixture made its editor, so the editor is created once
        // more over the new range. The starting value of 0 lies below 1 .. 5 and is raised to 1.
        e.channel->descr.setRange(1, 5);
        e.editor.reset(HLSignalConfigWidget::create(e.signal.get(), e.channel, &e.channel->descr, true, nullptr));
        // Written before the dialog is opened, since the dialog takes its starting connection from
        // this stored entry.
        HLUiStateWidgetSettings(QStringLiteral("HLSignalMultiPointAddPointDialog"))
            .setValue(QStringLiteral("ConnectionType"), QStringLiteral("con_unknown"));
        whenModal([](QDialog *dialog) {
            QCOMPARE(dialog->findChild<HLDoubleSpinBox *>("value")->value(), 1.0);
            QCOMPARE(dialog->findChild<HLComboBox *>("connector")->currentIndex(), 0);
            dialog->reject();
        });
        e.points()->addAction()->trigger();
        QVERIFY(e.config()->points().isEmpty());
    }

    // In seconds a typed 1.5 stores 1500 ms and shows "1.500 s"; a time past a neighbour's moves the row.
    void timeInSeconds()
    {
        PointsEditor e({0, 1000, 2000});
        // The unit affects only what the table shows and accepts. The configuration stays in
        // milliseconds, so 1000 is displayed as 1.000 s.
        e.points()->timeUnitBox()->setUnit(Acq::Units::Time::s());
        QAbstractItemModel *m = e.points()->view()->model();
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("1.000 s"));
        // Kept across the edit on purpose: the point is moved within the list and not created
        // again, so the pointer stays valid and can be used to find the new index.
        const auto *first = e.config()->points().at(0);
        // 1.5 s is stored as 1500 ms. That lies between the neighbours at 1000 and 2000, so the
        // point goes from row 0 to row 1, and the edits that follow must address row 1.
        QVERIFY(m->setData(m->index(0, 0), 1.5));
        QCOMPARE(first->time, 1500.0);
        QCOMPARE(e.config()->pointIndex(first), 1);
        QVERIFY(rowsFollow(*e.points()->pointsModel(), *e.config()));
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("1.500 s"));
        QVERIFY(m->setData(m->index(1, 1), 4.25));
        QCOMPARE(first->value, 4.25);
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("4.250 V"));
        QVERIFY(m->setData(m->index(1, 2), QStringLiteral("Linear")));
        QCOMPARE(first->connector, &Acq::AnalogSignalMultiPointConnectors::linear());
        // A name that belongs to no connector is refused, and setData reports this by returning
        // false.
        QVERIFY(!m->setData(m->index(1, 2), QStringLiteral("Curved")));
    }

    // A list loaded again under the editor shows the new points, in both kinds.
    void listReloaded()
    {
        PointsEditor e({0, 10});
        // Loading replaces the two points by three while the editor exists. The model must drop
        // its old rows, or it would go on holding points that are no longer in the list.
        e.config()->load(AxwTest::parseJson(R"({"Class": "Analog", "SignalType": "MultiPoint", "Points": [
            {"TimeMS": 5, "Value": 1}, {"TimeMS": 6, "Value": 2}, {"TimeMS": 7, "Value": 3}]})"));
        QCOMPARE(pointTimes(*e.config()), (QList<double>{5, 6, 7}));
        QVERIFY(rowsFollow(*e.points()->pointsModel(), *e.config()));
        QCOMPARE(e.points()->view()->model()->index(2, 1).data().toString(), QStringLiteral("3.000 V"));

        KindEditor d(QStringLiteral("Discrete_MultiPoint"));
        auto *dc = paramsOf<Acq::DiscreteSignalMultiPointConfig>(*d.signal);
        auto *de = qobject_cast<HLSignalDigMultiPointConfigWidget *>(d.editor.get());
        QVERIFY(de);
        dc->load(AxwTest::parseJson(R"({"Class": "Discrete", "SignalType": "MultiPoint", "Points": [
            {"TimeMS": 5, "Value": true}, {"TimeMS": 8, "Value": false}]})"));
        QVERIFY(rowsFollow(*de->pointsModel(), *dc));
        QAbstractItemModel *m = de->view()->model();
        QCOMPARE(m->index(0, 1).data().toInt(), 1);
        // The discrete value is exchanged with the table as 0 or 1. The second point was loaded as
        // false, so the true read below comes from this write.
        QVERIFY(m->setData(m->index(1, 1), 1));
        QVERIFY(dc->points().at(1)->value);
    }

    // On an output that only repeats its buffer the signal is periodic and the box locked; elsewhere it follows.
    void periodicMode()
    {
        Dac d;
        std::unique_ptr<HLConfigSignal> signal(kind("Analog_MultiPoint")->createSignalConfig(&d.cfg));
        // Set to false first, so that a true found later can only have come from creating the
        // editor.
        signal->params()->setPeriodicMode(false);
        QVERIFY(d.dac->isCyclicOutputOnly());
        std::unique_ptr<HLSignalConfigWidget> onDac(
            HLSignalConfigWidget::create(signal.get(), d.dac, d.dac->dataDescr(), true, nullptr));
        auto *box = onDac->findChild<QCheckBox *>("periodic");
        QVERIFY(box->isChecked());
        QVERIFY(!box->isEnabled());
        // Creating the editor has changed the signal itself, not just the box. Opening an editor
        // on such an output is therefore not free of side effects.
        QVERIFY(signal->params()->periodicMode());

        // A digital output line of that device, too: two points unchecked before stay periodic.
        std::unique_ptr<HLConfigSignal> line(kind("Discrete_MultiPoint")->createSignalConfig(&d.cfg));
        auto *points = paramsOf<Acq::DiscreteSignalMultiPointConfig>(*line);
        points->addPoint(0, true);
        points->addPoint(10, false);
        points->setPeriodicMode(false);
        std::unique_ptr<HLSignalConfigWidget> onLine(
            HLSignalConfigWidget::create(line.get(), d.digOut, d.digOut->dataDescr(), true, nullptr));
        auto *lineBox = onLine->findChild<QCheckBox *>("periodic");
        QVERIFY(lineBox->isChecked());
        QVERIFY(!lineBox->isEnabled());
        QVERIFY(points->periodicMode());
        QCOMPARE(line->params()->periodicMode(), true);
        QVERIFY(line->displayText().endsWith(QStringLiteral("2 periodic points")));

        // This channel does not belong to a device that only repeats its buffer, so the box can be
        // changed. Toggling it from whatever it shows keeps the check independent of the default.
        KindEditor k(QStringLiteral("Discrete_MultiPoint"));
        auto *free = k.control<QCheckBox>("periodic");
        QVERIFY(free->isEnabled());
        free->setChecked(!free->isChecked());
        QCOMPARE(k.signal->params()->periodicMode(), free->isChecked());
    }

    // With editing off the table takes no edit, the actions are off and the box is disabled.
    void editingOff()
    {
        KindEditor k(QStringLiteral("Analog_MultiPoint"), 1e-4, false);
        auto *c = paramsOf<Acq::AnalogSignalMultiPointConfig>(*k.signal);
        // Added so that the table has a row that could be edited or removed. The snapshot below is
        // taken after this.
        c->addPoint(10, 1, Acq::AnalogSignalMultiPointConnectors::step());
        auto *e = qobject_cast<HLSignalMultiPointConfigWidget *>(k.editor.get());
        const QJsonObject before = AxwTest::saved(*k.signal);
        QCOMPARE(e->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Written straight to the model, because the view's edit triggers only stop the user. The
        // model has to refuse by itself.
        QVERIFY(!e->view()->model()->setData(e->view()->model()->index(0, 0), 50));
        QVERIFY(!e->addAction()->isEnabled());
        e->selectPoints(0, 0);
        QVERIFY(!e->removeAction()->isEnabled());
        // Called directly with a row selected. The disabled action does not cover this path, so
        // the method needs its own check of the edit mode.
        e->removePoints();
        QVERIFY(!k.control<QCheckBox>("periodic")->isEnabled());
        QCOMPARE(AxwTest::saved(*k.signal), before);
    }
};

AXW_TEST_CLASS(TestSignalMultiPointEditors)


namespace {

// A time-sequence editor over constant steps of the given amplitudes, 100 ms each.
struct StepsEditor : KindEditor
{
    explicit StepsEditor(const QList<double> &amps)
        : KindEditor(QStringLiteral("Analog_TimeSeq"))
    {
        for (double a : amps) {
            // This object ends with each pass of the loop, while the sequence is used long after
            // it. That works because addStep takes a copy and does not keep the pointer.
            const Acq::AnalogSignalConstConfig step(a);
            config()->addStep(&step, 100);
        }
        editor.reset(HLSignalConfigWidget::create(signal.get(), channel, &channel->descr, true, nullptr));
        editor->show();
    }
    HLSignalTimeSeqConfigWidget *steps() const { return qobject_cast<HLSignalTimeSeqConfigWidget *>(editor.get()); }
    Acq::AnalogSignalTimeSeqConfig *config() const { return paramsOf<Acq::AnalogSignalTimeSeqConfig>(*signal); }
    QAbstractItemModel *model() const { return steps()->view()->model(); }
    bool rowsFollow() const
    {
        // Fetched anew on each call, as the model belongs to the current editor. Like the check
        // for points, it compares the step objects and not their values.
        const HLSignalTimeSeqStepsModel &m = *steps()->stepsModel();
        if (m.rowCount() != config()->steps().size())
            return false;
        for (int i = 0; i < m.rowCount(); ++i) {
            if (m.items.at(i) != config()->steps().at(i))
                return false;
        }
        return true;
    }
    QStringList texts() const
    {
        QStringList list;
        for (int row = 0; row < model()->rowCount(); ++row)
            list << model()->index(row, 1).data().toString();
        return list;
    }
};

} // namespace

// The time-sequence editor: steps of any analog kind with their durations.
class TestSignalTimeSeqEditor : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        HLUiStateWidgetSettings(QStringLiteral("HLSignalTimeSeqConfigWidget")).settings()->remove(QString());
    }

    // "Add step" with a sine appends it for 1000 ms with its defaults, selected.
    void addStep()
    {
        StepsEditor e({1});
        QCOMPARE(e.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Duration"));
        QCOMPARE(e.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Signal"));
        whenModal([](QDialog *dialog) {
            auto *signalDialog = qobject_cast<HLSignalConfigDialog *>(dialog);
            QVERIFY(signalDialog);
            // For a new step no kind is chosen yet, so the callback has to pick one before it can
            // accept.
            QCOMPARE(signalDialog->typeBox()->currentIndex(), -1);
            signalDialog->typeBox()->setCurrentIndex(HLSignalPlugin::analogPlugins().indexOf(kind("Analog_Sinus")));
            button(dialog, QDialogButtonBox::Ok)->click();
        });
        e.steps()->addAction()->trigger();
        QCOMPARE(e.config()->steps().size(), 2);
        // The new step gets 1000 ms, which tells it apart from the fixture's steps of 100 ms.
        QCOMPARE(e.config()->steps().at(1)->time, 1000.0);
        QVERIFY(e.rowsFollow());
        QCOMPARE(e.texts().at(1), QStringLiteral("Sinus: F = 100 Hz, Amp 10, Offs 0, Phase 0°"));
        QCOMPARE(e.model()->index(1, 1).data(Qt::ToolTipRole).toString(), e.texts().at(1));
        QCOMPARE(e.steps()->selectedRows(), QList<int>{1});
        e.steps()->timeUnitBox()->setUnit(Acq::Units::Time::s());
        QCOMPARE(e.model()->index(1, 0).data().toString(), QStringLiteral("1.000 s"));
        // 2.5 in seconds is stored as 2500 ms. The display unit applies to writing as well as to
        // reading.
        QVERIFY(e.model()->setData(e.model()->index(0, 0), 2.5));
        QCOMPARE(e.config()->steps().at(0)->time, 2500.0);
    }

    // Removing the first and the last of three steps leaves the middle one with amplitude 2. The
    // last row is selected first, yet the selection is reported in ascending order.
    void removeSteps()
    {
        StepsEditor e({1, 2, 3});
        e.steps()->selectSteps(2, 2);
        e.steps()->view()->selectionModel()->select(e.model()->index(0, 1), QItemSelectionModel::Select);
        QCOMPARE(e.steps()->selectedRows(), (QList<int>{0, 2}));
        e.steps()->removeAction()->trigger();
        QCOMPARE(e.texts(), QStringList{"Constant: Amp 2"});
        QVERIFY(e.rowsFollow());
    }

    // A signal written in its cell replaces the step's by a copy; the duration stays.
    void stepSignalChanged()
    {
        StepsEditor e({1, 2});
        // The edit role hands the delegate all it needs to open a signal dialog: the step's
        // signal, the kinds to choose from and the channel. The display role of the same cell
        // gives only the text.
        const QVariant edit = e.model()->index(1, 1).data(Qt::EditRole);
        QVERIFY(edit.canConvert<HLDacSyncSignalDelegate::Params>());
        HLDacSyncSignalDelegate::Params params = edit.value<HLDacSyncSignalDelegate::Params>();
        QVERIFY(params.signal);
        QCOMPARE(params.plugins, HLSignalPlugin::analogPlugins());
        QCOMPARE(params.channel, e.channel);
        HLDacSyncSignalDelegate::Params ramp;
        ramp.signal.reset(kind("Analog_Ramp")->createSignalConfig(&e.graph->cfg));
        QVERIFY(e.model()->setData(e.model()->index(1, 1), QVariant::fromValue(ramp)));
        // Fetched after the write, as the step's signal was replaced by it. A different address
        // with equal contents shows that the step has a copy of the ramp.
        const Acq::AnalogSignalTimeSeqConfig::Step *step = e.config()->steps().at(1);
        QCOMPARE(step->time, 100.0);
        QVERIFY(step->signal != ramp.signal->params());
        QVERIFY(step->signal->isEqual(*ramp.signal->params()));
        QCOMPARE(e.texts().at(1), ramp.signal->displayText());
        // Parameters without a signal are refused, so a step cannot lose its signal this way.
        QVERIFY(!e.model()->setData(e.model()->index(1, 1), QVariant::fromValue(HLDacSyncSignalDelegate::Params())));
    }

    // With editing off the steps table takes no edit and adds or removes nothing.
    void editingOff()
    {
        KindEditor k(QStringLiteral("Analog_TimeSeq"), 1e-4, false);
        const Acq::AnalogSignalConstConfig one(1);
        auto *c = paramsOf<Acq::AnalogSignalTimeSeqConfig>(*k.signal);
        c->addStep(&one, 100);
        auto *e = qobject_cast<HLSignalTimeSeqConfigWidget *>(k.editor.get());
        const QJsonObject before = AxwTest::saved(*k.signal);
        QCOMPARE(e->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!e->view()->model()->setData(e->view()->model()->index(0, 0), 50));
        QVERIFY(!e->addAction()->isEnabled());
        // No callback for a dialog is registered here, so this call has to return before it opens
        // one. Otherwise the test would hang.
        e->addNewStep();
        e->selectSteps(0, 0);
        QVERIFY(!e->removeAction()->isEnabled());
        e->removeSteps();
        QCOMPARE(AxwTest::saved(*k.signal), before);
    }

    // A duration of 0 or less is refused in any display unit, as a stored sequence drops such steps; the spin box
    // cannot go there. What the table shows is what the stored signal keeps.
    void durationAboveZero_data()
    {
        // Decides whether the table is switched to seconds before the value is typed, so that zero
        // is tried in both units.
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<double>("typed");
        QTest::newRow("0 ms") << false << 0.0;
        QTest::newRow("-5 ms") << false << -5.0;
        QTest::newRow("0 s") << true << 0.0;
    }
    void durationAboveZero()
    {
        QFETCH(bool, seconds);
        QFETCH(double, typed);
        KindEditor k(QStringLiteral("Analog_TimeSeq"));
        auto *c = paramsOf<Acq::AnalogSignalTimeSeqConfig>(*k.signal);
        for (const char *key : {"Analog_Sinus", "Analog_Ramp", "Analog_Const"}) {
            std::unique_ptr<HLConfigSignal> step(kind(QString::fromLatin1(key))->createSignalConfig(&k.graph->cfg));
            // The step's signal is deleted at the end of each pass, so the sequence has to keep a
            // copy of its parameters here too.
            c->addStep(step->params(), 1000);
        }
        k.editor.reset(HLSignalConfigWidget::create(k.signal.get(), k.channel, &k.channel->descr, true, nullptr));
        auto *e = qobject_cast<HLSignalTimeSeqConfigWidget *>(k.editor.get());
        if (seconds)
            e->timeUnitBox()->setUnit(Acq::Units::Time::s());
        QAbstractItemModel *m = e->view()->model();
        // Row 1 is the middle step, the ramp. The refused value must leave its 1000 ms as they
        // were.
        QVERIFY(!m->setData(m->index(1, 0), typed));
        QCOMPARE(c->steps().at(1)->time, 1000.0);
        // The model offers a value under this role that must be above 0 in the unit shown. Reading
        // it from the model, instead of writing a number here, lets the check hold in both units.
        QVERIFY(m->index(1, 0).data(Qt::UserRole + 4).toDouble() > 0);
        // The model must accept the value it offered itself, and converting it to milliseconds
        // must not turn it into 0.
        QVERIFY(m->setData(m->index(1, 0), m->index(1, 0).data(Qt::UserRole + 4)));
        QVERIFY(c->steps().at(1)->time > 0);

        AcqError err;
        // Saves the sequence and reads it back. Loading drops steps without a positive duration,
        // so three steps afterwards prove that the smallest duration the table accepted survives
        // storage.
        std::unique_ptr<HLConfigSignal> reloaded(
            HLSignalPlugin::createFromJson(HLSignalPlugin::plugins(), AxwTest::saved(*k.signal), &k.graph->cfg, err));
        QVERIFY(reloaded);
        QCOMPARE(paramsOf<Acq::AnalogSignalTimeSeqConfig>(*reloaded)->steps().size(), 3);
    }

    // A list loaded again under the editor, or its steps moved, never leaves a stale step in the table.
    void listRebuiltOrMoved()
    {
        StepsEditor e({1, 2});
        e.config()->load(AxwTest::parseJson(R"({"Class": "Analog", "SignalType": "TimeSeq", "Steps": [
            {"TimeMS": 5, "Signal": {"Class": "Analog", "SignalType": "Const", "Amp": 7}},
            {"TimeMS": 6, "Signal": {"Class": "Analog", "SignalType": "Const", "Amp": 8}},
            {"TimeMS": 9, "Signal": {"Class": "Analog", "SignalType": "Const", "Amp": 9}}]})"));
        QVERIFY(e.rowsFollow());
        QCOMPARE(e.texts(), (QStringList{"Constant: Amp 7", "Constant: Amp 8", "Constant: Amp 9"}));

        // The list changes unannounced, then announces a move: the table takes the list's order again.
        {
            // Blocks the configuration's signals until the closing brace, so the table hears
            // nothing of the removal and the new step. The inner block must end before the emit
            // below, or that signal would be swallowed too.
            const QSignalBlocker quiet(e.config());
            const Acq::AnalogSignalConstConfig last(1);
            e.config()->removeStep(0);
            e.config()->addStep(&last, 1);
        }
        // The announced move must make the table read the whole list again. From 7, 8, 9 the first
        // step was removed and 1 appended, which gives 8, 9, 1. Merely reordering the old rows
        // would keep the removed step and miss the new one.
        emit e.config()->stepsMoved(e.config()->steps());
        QVERIFY(e.rowsFollow());
        QCOMPARE(e.texts(), (QStringList{"Constant: Amp 8", "Constant: Amp 9", "Constant: Amp 1"}));
    }
};

AXW_TEST_CLASS(TestSignalTimeSeqEditor)

#include "tst_signaleditors.moc"
