/*
 * Provides the parameter editors of the signal kinds and attaches them to the signal plugin family
 * by type key. An editor describes its numeric parameters as properties, each with a key, a
 * getter, a setter and a label; a row shows the property's value, and a change in the row calls a
 * slot that submits the new value as an edit of the same property. The modulated sine differs,
 * since three of its rows hold whole signals edited in a dialog of their own. attachAll() has to
 * run before HLSignalConfigWidget::create can find these editors.
 */
#include "hl/widgets/signals/hlsignaleditors.h"

#include "acq/core/acqunits.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/signals/hlsignalbaseconfigwidget.h"
#include "hl/widgets/signals/hlsignalconfigedit.h"
#include "hl/widgets/signals/hlsignalmultipointconfigwidget.h"
#include "hl/widgets/signals/hlsignaltimeseqconfigwidget.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QSpinBox>

#include <memory>

namespace {

// The highest frequency of a nested frequency signal when the channel has no point interval.
const double noIntervalMaxFreq = 100000000.0;

// A property with a double value, the type the number and frequency rows work with.
template <class Config> using Prop = HLEditProperty<Config, double>;

// A form editor of the kind whose parameters class is Config; Editor is the editor class, whose slots its rows
// drive.
template <class Config, class Editor> class HLSignalFormConfigWidget : public HLSignalBaseConfigWidget
{
public:
    // Adds no rows itself: the derived constructor does that, once the base form exists.
    HLSignalFormConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled)
        : HLSignalBaseConfigWidget(parent, signal, editEnabled)
    {}

protected:
    // Null when the signal has no parameters or they are of another class, so callers have to
    // check it.
    Config *params() const { return this->template paramsAs<Config>(); }

    // Falls back to 0, so that a row can still be built without matching parameters;
    // submitProperty then submits nothing.
    double valueOf(const Prop<Config> &p) const { return params() ? p.get(*params()) : 0; }

    // The row of a value, duty or phase box showing property; its edits go to slot.
    template <class Slot> HLDoubleSpinBox *addNumberRow(HLDoubleSpinBox *box, const Prop<Config> &p, Slot slot)
    {
        // The property's key doubles as the object name, which lets a row's control be found by
        // the name of its parameter.
        box->setObjectName(p.key());
        // Filled before the connection is made, so showing the stored value cannot come back as an
        // edit.
        box->setValue(valueOf(p));
        // The slot is a member of Editor, while this has the type of the base template, hence the
        // cast. It holds only as long as Editor is the class that derives from this template with
        // itself as argument.
        connect(box, &HLDoubleSpinBox::currentNumberChanged, static_cast<Editor *>(this), slot);
        addRow(p.label(), box);
        return box;
    }
    template <class Slot>
    HLFreqConfigWidget *addFreqRow(const HLConfigChannel *channel, const Prop<Config> &p, Slot slot)
    {
        // Unlike addNumberRow this makes its control itself, because the upper limit depends on
        // the channel and not on the value descriptor.
        HLFreqConfigWidget *edit = createFreqEdit(channel);
        edit->setObjectName(p.key());
        // As in addNumberRow, the value goes in before the connection.
        edit->setValue(valueOf(p));
        connect(edit, &HLFreqConfigWidget::valueChangedFromUi, static_cast<Editor *>(this), slot);
        addRow(p.label(), edit);
        return edit;
    }
};

// Defines a static function that builds the property on its first call and returns the same object
// from then on. The class name is turned into the translation context of the label, so Editor must
// be spelled exactly like the context in the QT_TRANSLATE_NOOP of the label; otherwise the
// translation is not found. A getter or setter may be a member pointer or a lambda.
#define HL_SIGNAL_PROP(Editor, Config, name, key, getter, setter, label)                                          \
    static const Prop<Config> &name()                                                                              \
    {                                                                                                              \
        static const Prop<Config> p = Prop<Config>(QStringLiteral(key), getter, setter).withLabel(#Editor, label); \
        return p;                                                                                                  \
    }

// Editor of a constant analog level, with a single row. The class declares Q_OBJECT in a source
// file, so like the editors after it, it relies on the .moc include at the end.
class HLSignalConstConfigWidget final : public HLSignalFormConfigWidget<Acq::AnalogSignalConstConfig, HLSignalConstConfigWidget>
{
    Q_OBJECT
    using Config = Acq::AnalogSignalConstConfig;
    HL_SIGNAL_PROP(HLSignalConstConfigWidget, Config, ampProp, "amp", &Config::amp, &Config::setAmp,
                   QT_TRANSLATE_NOOP("HLSignalConstConfigWidget", "Amplitude"))

public:
    // The channel is accepted but left unnamed: a constant has no frequency to limit, yet
    // attachAnalog calls its editors with the same five arguments.
    HLSignalConstConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *,
                              const HLConfigChannelDataDescr *valueDescr, bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalConstConfigWidget"));
        // The box takes its range and unit from the value descriptor; without one it is unbounded.
        addNumberRow(createValueEdit(valueDescr), ampProp(), &HLSignalConstConfigWidget::setAmp);
    }

public slots:
    // The same property that filled the row writes it back, so display and edit cannot drift
    // apart.
    void setAmp(double v) { submitProperty(ampProp(), v); }
};

// Editor of a plain sine: frequency, amplitude, offset and initial phase, in the order the
// constructor adds the rows.
class HLSignalSinConfigWidget final : public HLSignalFormConfigWidget<Acq::AnalogSignalSinConfig, HLSignalSinConfigWidget>
{
    Q_OBJECT
    using Config = Acq::AnalogSignalSinConfig;
    HL_SIGNAL_PROP(HLSignalSinConfigWidget, Config, freqProp, "freq", &Config::freq, &Config::setFreq,
                   QT_TRANSLATE_NOOP("HLSignalSinConfigWidget", "Frequency"))
    HL_SIGNAL_PROP(HLSignalSinConfigWidget, Config, ampProp, "amp", &Config::amp, &Config::setAmp,
                   QT_TRANSLATE_NOOP("HLSignalSinConfigWidget", "Amplitude"))
    HL_SIGNAL_PROP(HLSignalSinConfigWidget, Config, offsProp, "offs", &Config::offs, &Config::setOffs,
                   QT_TRANSLATE_NOOP("HLSignalSinConfigWidget", "Offset"))
    HL_SIGNAL_PROP(HLSignalSinConfigWidget, Config, phaseProp, "phase", &Config::phase, &Config::setPhase,
                   QT_TRANSLATE_NOOP("HLSignalSinConfigWidget", "Initial Phase"))

public:
    HLSignalSinConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                            const HLConfigChannelDataDescr *valueDescr, bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalSinConfigWidget"));
        addFreqRow(channel, freqProp(), &HLSignalSinConfigWidget::setFreq);
        // An amplitude is never negative, whatever the channel's range.
        HLDoubleSpinBox *amp = createValueEdit(valueDescr);
        // For a channel range of -10 to 10 this box accepts 0 to 10, while the offset box below
        // keeps -10 to 10. The limit is changed before addNumberRow connects the box, so narrowing
        // the range cannot submit an edit.
        amp->setMinimum(0);
        addNumberRow(amp, ampProp(), &HLSignalSinConfigWidget::setAmp);
        // Amplitude and offset are bounded separately; their sum is not checked here, so an
        // amplitude of 8 with an offset of 5 can be entered on a range of -10 to 10.
        addNumberRow(createValueEdit(valueDescr), offsProp(), &HLSignalSinConfigWidget::setOffs);
        addNumberRow(createPhaseEdit(), phaseProp(), &HLSignalSinConfigWidget::setPhase);
    }

public slots:
    void setFreq(double v) { submitProperty(freqProp(), v); }
    void setAmp(double v) { submitProperty(ampProp(), v); }
    void setOffs(double v) { submitProperty(offsProp(), v); }
    void setPhase(double v) { submitProperty(phaseProp(), v); }
};

// Turns the stored fraction into the percent shown in the duty box: 0.25 becomes 25. Both pulse
// editors use it as their getter, and their setters divide by 100 to go back, so the two
// directions must be changed together.
double dutyPercent(double duty)
{
    return duty * 100;
}

// Editor of an analog pulse, given by two levels instead of amplitude and offset. Its duty
// property reads and writes percent, while the parameters hold a fraction: 25 in the box reaches
// setDuty of the parameters as 0.25.
class HLSignalPulseConfigWidget final : public HLSignalFormConfigWidget<Acq::AnalogSignalPulseConfig, HLSignalPulseConfigWidget>
{
    Q_OBJECT
    using Config = Acq::AnalogSignalPulseConfig;
    HL_SIGNAL_PROP(HLSignalPulseConfigWidget, Config, freqProp, "freq", &Config::freq, &Config::setFreq,
                   QT_TRANSLATE_NOOP("HLSignalPulseConfigWidget", "Frequency"))
    HL_SIGNAL_PROP(
        HLSignalPulseConfigWidget, Config, dutyProp, "duty", [](const Config &c) { return dutyPercent(c.duty()); },
        [](Config &c, double v) { c.setDuty(v / 100); }, QT_TRANSLATE_NOOP("HLSignalPulseConfigWidget", "Duty Cycle"))
    HL_SIGNAL_PROP(HLSignalPulseConfigWidget, Config, pulseProp, "ampPulse", &Config::ampPulse, &Config::setAmpPulse,
                   QT_TRANSLATE_NOOP("HLSignalPulseConfigWidget", "Pulse Amplitude"))
    HL_SIGNAL_PROP(HLSignalPulseConfigWidget, Config, pauseProp, "ampPause", &Config::ampPause, &Config::setAmpPause,
                   QT_TRANSLATE_NOOP("HLSignalPulseConfigWidget", "Pause Amplitude"))
    HL_SIGNAL_PROP(HLSignalPulseConfigWidget, Config, phaseProp, "phase", &Config::phase, &Config::setPhase,
                   QT_TRANSLATE_NOOP("HLSignalPulseConfigWidget", "Initial Phase"))

public:
    HLSignalPulseConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                              const HLConfigChannelDataDescr *valueDescr, bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalPulseConfigWidget"));
        addFreqRow(channel, freqProp(), &HLSignalPulseConfigWidget::setFreq);
        addNumberRow(createDutyEdit(), dutyProp(), &HLSignalPulseConfigWidget::setDuty);
        // Both levels use the full channel range and are not compared, so the pulse level may lie
        // below the pause level.
        addNumberRow(createValueEdit(valueDescr), pulseProp(), &HLSignalPulseConfigWidget::setPulseAmp);
        addNumberRow(createValueEdit(valueDescr), pauseProp(), &HLSignalPulseConfigWidget::setPauseAmp);
        addNumberRow(createPhaseEdit(), phaseProp(), &HLSignalPulseConfigWidget::setPhase);
    }

public slots:
    // Like the other slots here, it does nothing when editing is off or the parameters are of
    // another class; submitProperty checks both.
    void setFreq(double v) { submitProperty(freqProp(), v); }
    // val in percent.
    void setDuty(double val) { submitProperty(dutyProp(), val); }
    void setPulseAmp(double v) { submitProperty(pulseProp(), v); }
    void setPauseAmp(double v) { submitProperty(pauseProp(), v); }
    void setPhase(double v) { submitProperty(phaseProp(), v); }
};

// Editor of a ramp that runs between two levels, repeated at a frequency.
class HLSignalRampConfigWidget final : public HLSignalFormConfigWidget<Acq::AnalogSignalRampConfig, HLSignalRampConfigWidget>
{
    Q_OBJECT
    using Config = Acq::AnalogSignalRampConfig;
    HL_SIGNAL_PROP(HLSignalRampConfigWidget, Config, freqProp, "freq", &Config::freq, &Config::setFreq,
                   QT_TRANSLATE_NOOP("HLSignalRampConfigWidget", "Frequency"))
    HL_SIGNAL_PROP(HLSignalRampConfigWidget, Config, initProp, "ampInit", &Config::ampInit, &Config::setAmpInit,
                   QT_TRANSLATE_NOOP("HLSignalRampConfigWidget", "Initial Amplitude"))
    HL_SIGNAL_PROP(HLSignalRampConfigWidget, Config, endProp, "ampEnd", &Config::ampEnd, &Config::setAmpEnd,
                   QT_TRANSLATE_NOOP("HLSignalRampConfigWidget", "Final Amplitude"))
    HL_SIGNAL_PROP(HLSignalRampConfigWidget, Config, phaseProp, "phase", &Config::phase, &Config::setPhase,
                   QT_TRANSLATE_NOOP("HLSignalRampConfigWidget", "Initial Phase"))

public:
    HLSignalRampConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                             const HLConfigChannelDataDescr *valueDescr, bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalRampConfigWidget"));
        addFreqRow(channel, freqProp(), &HLSignalRampConfigWidget::setFreq);
        // The two levels are independent boxes with the same range, so a falling ramp is entered
        // simply by a final level below the initial one.
        addNumberRow(createValueEdit(valueDescr), initProp(), &HLSignalRampConfigWidget::setInitAmp);
        addNumberRow(createValueEdit(valueDescr), endProp(), &HLSignalRampConfigWidget::setEndAmp);
        addNumberRow(createPhaseEdit(), phaseProp(), &HLSignalRampConfigWidget::setPhase);
    }

public slots:
    void setFreq(double v) { submitProperty(freqProp(), v); }
    void setInitAmp(double v) { submitProperty(initProp(), v); }
    void setEndAmp(double v) { submitProperty(endProp(), v); }
    void setPhase(double v) { submitProperty(phaseProp(), v); }
};

// The sine whose frequency, amplitude and offset are signals of their own, each edited in a nested signal dialog.
class HLSignalSinModulatedConfigWidget final : public HLSignalFormConfigWidget<Acq::AnalogSignalSinModulatedConfig, HLSignalSinModulatedConfigWidget>
{
    Q_OBJECT
    using Config = Acq::AnalogSignalSinModulatedConfig;
    HL_SIGNAL_PROP(HLSignalSinModulatedConfigWidget, Config, phaseProp, "phase", &Config::phase, &Config::setPhase,
                   QT_TRANSLATE_NOOP("HLSignalSinModulatedConfigWidget", "Initial Phase"))

public:
    HLSignalSinModulatedConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                                     const HLConfigChannelDataDescr *valueDescr, bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalSinModulatedConfigWidget"));
        // The configuration root for the frequency descriptor and the temporary signals below; it
        // may be null when there is neither a channel nor a signal.
        HLConfig *root = channel ? channel->root() : (signal ? signal->root() : nullptr);
        // The channel's own descriptor is preferred for the point interval. In a nested dialog
        // valueDescr describes the nested quantity, for example a frequency in Hz, and not the
        // output.
        const HLConfigChannelDataDescr *own = channel ? channel->dataDescr() : valueDescr;
        // An interval of 0.0001 s gives a limit of 1 / (2 * 0.0001) = 5000 Hz below. A missing
        // descriptor counts as 0, which the check for dx > 0 keeps out of the division.
        const double dx = own ? own->dx() : 0;
        // A nested frequency runs up to half the output point rate, in Hz; without a point interval up to the
        // frequency edits' own limit.
        m_freqDescr = std::make_unique<HLConfigChannelDataDescrAnalogManual>(
            root, 0, dx > 0 ? 1 / (2 * dx) : noIntervalMaxFreq, Acq::Units::Frequency::Hz(), dx);

        // Null for parameters of another class; the three signal rows then start empty.
        const Config *p = params();
        m_freq = addSubSignalRow(QStringLiteral("freqSignal"),
                                 QT_TRANSLATE_NOOP("HLSignalSinModulatedConfigWidget", "Frequency"), channel,
                                 m_freqDescr.get(), p ? p->freqSignal() : nullptr, root);
        // Amplitude and offset are in the unit of the output, so they get the handed-in
        // descriptor, where the frequency gets the one made above.
        m_amp = addSubSignalRow(QStringLiteral("ampSignal"),
                                QT_TRANSLATE_NOOP("HLSignalSinModulatedConfigWidget", "Amplitude"), channel,
                                valueDescr, p ? p->ampSignal() : nullptr, root);
        m_offs = addSubSignalRow(QStringLiteral("offsSignal"),
                                 QT_TRANSLATE_NOOP("HLSignalSinModulatedConfigWidget", "Offset"), channel,
                                 valueDescr, p ? p->offsSignal() : nullptr, root);
        // Connected only after the three rows are filled. HLSignalConfigEdit::setSignal emits
        // signalConfigChanged, so an earlier connection would submit an edit while the form is
        // being built, and setFreq would read m_freq before it is assigned.
        connect(m_freq, &HLSignalConfigEdit::signalConfigChanged, this, &HLSignalSinModulatedConfigWidget::setFreq);
        connect(m_amp, &HLSignalConfigEdit::signalConfigChanged, this, &HLSignalSinModulatedConfigWidget::setAmp);
        connect(m_offs, &HLSignalConfigEdit::signalConfigChanged, this, &HLSignalSinModulatedConfigWidget::setOffs);
        addNumberRow(createPhaseEdit(), phaseProp(), &HLSignalSinModulatedConfigWidget::setPhase);
    }

    // Owned by this editor, so the pointer must not be kept beyond its life.
    const HLConfigChannelDataDescr *freqDescr() const { return m_freqDescr.get(); }

public slots:
    // These three slots carry no value: the edit announces only that its signal changed, and
    // setSub fetches it from there.
    void setFreq() { setSub(m_freq, &Config::setFreqSignal); }
    void setAmp() { setSub(m_amp, &Config::setAmpSignal); }
    void setOffs() { setSub(m_offs, &Config::setOffsSignal); }
    void setPhase(double v) { submitProperty(phaseProp(), v); }

private:
    // Adds a row for one nested signal. sub is the current signal or null, and key becomes the
    // object name, which setSub later uses as the key of the edit. label is the untranslated text.
    HLSignalConfigEdit *addSubSignalRow(const QString &key, const char *label, const HLConfigChannel *channel,
                                        const HLConfigChannelDataDescr *descr, const Acq::SignalConfig *sub,
                                        HLConfig *root)
    {
        auto *edit = new HLSignalConfigEdit(this);
        edit->setObjectName(key);
        // The kinds offered are the analog ones, for the nested frequency too.
        edit->setSignalTypes(channel, descr, HLSignalPlugin::analogPlugins());
        // The parameters know only their type, so the plugin has to be looked up. If none is found
        // the row stays empty and the stored sub-signal is left alone until the user picks one.
        const HLSignalPlugin *plugin = sub ? HLSignalPlugin::pluginForType(HLSignalPlugin::plugins(), sub->type())
                                           : nullptr;
        if (plugin) {
            // A wrapper for this call only, built around a copy of the parameters; setSignal
            // clones it, so nothing refers to it afterwards.
            const HLConfigSignal temp(root, sub->clone(), plugin);
            edit->setSignal(&temp);
        }
        // A disabled edit cannot open its dialog, which keeps nested signals unchanged when
        // editing is off.
        edit->setEnabled(isEditEnabled());
        addRow(QCoreApplication::translate("HLSignalSinModulatedConfigWidget", label), edit);
        return edit;
    }

    // Common path of the three nested signals: set is the setter of the parameters that takes the
    // one held by edit.
    void setSub(const HLSignalConfigEdit *edit, void (Config::*set)(const Acq::SignalConfig *))
    {
        const QSharedPointer<HLConfigSignal> sub = edit->signal();
        // Without a signal nothing is submitted, so the parameters keep their previous sub-signal.
        if (!sub || !sub->params())
            return;
        // The edit gets its own copy, detached from the signal the row holds, since a host may
        // apply it later. It is a shared pointer because the lambda is stored in a std::function,
        // which needs a copyable callable.
        std::shared_ptr<const Acq::SignalConfig> copy(sub->params()->clone());
        submitChange<Config>(edit->objectName(), [copy, set](Config &c) { (c.*set)(copy.get()); });
    }

    // Has to be a member: the frequency row keeps only a raw pointer to it and passes that to the
    // dialog each time it is opened.
    std::unique_ptr<HLConfigChannelDataDescrAnalogManual> m_freqDescr;
    HLSignalConfigEdit *m_freq;
    HLSignalConfigEdit *m_amp;
    HLSignalConfigEdit *m_offs;
};

// Editor of a constant discrete level, shown as 0 or 1.
class HLSignalDigConstConfigWidget final : public HLSignalFormConfigWidget<Acq::DiscreteSignalConstConfig, HLSignalDigConstConfigWidget>
{
    Q_OBJECT
    using Config = Acq::DiscreteSignalConstConfig;

    // Written out by hand because HL_SIGNAL_PROP makes properties of type double and this one is a
    // bool. It is likewise built once, on the first call.
    static const HLEditProperty<Config, bool> &valueProp()
    {
        static const HLEditProperty<Config, bool> p =
            HLEditProperty<Config, bool>(QStringLiteral("value"), &Config::value, &Config::setValue)
                .withLabel("HLSignalDigConstConfigWidget", QT_TRANSLATE_NOOP("HLSignalDigConstConfigWidget", "Value"));
        return p;
    }

public:
    HLSignalDigConstConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalDigConstConfigWidget"));
        auto *box = new QSpinBox(this);
        box->setObjectName(valueProp().key());
        // The range has to be set before the value, as QSpinBox clamps a value to its current
        // range.
        box->setRange(0, 1);
        // Missing or foreign parameters show as 0.
        box->setValue(params() && params()->value() ? 1 : 0);
        box->setEnabled(isEditEnabled());
        // Connected after the value is set, so filling the box submits nothing. QOverload picks
        // the int version, as valueChanged also has a QString overload in Qt 5.
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &HLSignalDigConstConfigWidget::setValue);
        addRow(valueProp().label(), box);
    }

public slots:
    // Back from the box's number to the bool of the property: 1 is true, 0 is false.
    void setValue(int val) { submitProperty(valueProp(), val != 0); }
};

// Editor of a discrete pulse. It has no level rows, only frequency and duty cycle, and so needs
// the channel for the frequency limit but no value descriptor. Duty is converted between fraction
// and percent as in the analog pulse.
class HLSignalDigPulseConfigWidget final : public HLSignalFormConfigWidget<Acq::DiscreteSignalPulseConfig, HLSignalDigPulseConfigWidget>
{
    Q_OBJECT
    using Config = Acq::DiscreteSignalPulseConfig;
    HL_SIGNAL_PROP(HLSignalDigPulseConfigWidget, Config, freqProp, "freq", &Config::freq, &Config::setFreq,
                   QT_TRANSLATE_NOOP("HLSignalDigPulseConfigWidget", "Frequency"))
    HL_SIGNAL_PROP(
        HLSignalDigPulseConfigWidget, Config, dutyProp, "duty", [](const Config &c) { return dutyPercent(c.duty()); },
        [](Config &c, double v) { c.setDuty(v / 100); },
        QT_TRANSLATE_NOOP("HLSignalDigPulseConfigWidget", "Duty Cycle"))

public:
    HLSignalDigPulseConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                                 bool editEnabled)
        : HLSignalFormConfigWidget(parent, signal, editEnabled)
    {
        setObjectName(QStringLiteral("HLSignalDigPulseConfigWidget"));
        addFreqRow(channel, freqProp(), &HLSignalDigPulseConfigWidget::setFreq);
        addNumberRow(createDutyEdit(), dutyProp(), &HLSignalDigPulseConfigWidget::setDuty);
    }

public slots:
    void setFreq(double v) { submitProperty(freqProp(), v); }
    // val in percent.
    void setDuty(double val) { submitProperty(dutyProp(), val); }
};

#undef HL_SIGNAL_PROP

// Attaches Editor to the kind of that type key; the discrete editors take no value descriptor.
template <class Editor> void attachAnalog(const char *typeKey)
{
    HLSignalPlugin::Family::instance().attach<HLSignalConfigWidgetHook>(
        QLatin1String(typeKey),
        [](HLConfigSignal *signal, const HLConfigChannel *channel, const HLConfigChannelDataDescr *valueDescr,
           bool editEnabled, QWidget *parent) -> HLSignalConfigWidget * {
            // The factory receives the signal first and the parent last, the editor's constructor
            // the other way round. Editor must have a constructor with these five parameters in
            // this order; the parent owns the new widget.
            return new Editor(parent, signal, channel, valueDescr, editEnabled);
        });
}

} // namespace

// The keys must equal what typeKey() of the signals returns, because HLSignalConfigWidget::create
// looks editors up by it. A misspelled key is not reported here: the kind simply shows no editor.
// A new analog kind needs one more attachAnalog line and an editor with the matching constructor.
void HLSignalEditors::attachAll()
{
    attachAnalog<HLSignalConstConfigWidget>("Analog_Const");
    attachAnalog<HLSignalSinConfigWidget>("Analog_Sinus");
    attachAnalog<HLSignalPulseConfigWidget>("Analog_Pulse");
    attachAnalog<HLSignalRampConfigWidget>("Analog_Ramp");
    attachAnalog<HLSignalMultiPointConfigWidget>("Analog_MultiPoint");
    attachAnalog<HLSignalTimeSeqConfigWidget>("Analog_TimeSeq");
    attachAnalog<HLSignalSinModulatedConfigWidget>("Analog_SinModulated");
    auto &family = HLSignalPlugin::Family::instance();
    // The discrete editors are attached with factories of their own, since their constructors take
    // fewer arguments; this one drops both the channel and the descriptor.
    family.attach<HLSignalConfigWidgetHook>(
        QStringLiteral("Discrete_Const"),
        [](HLConfigSignal *signal, const HLConfigChannel *, const HLConfigChannelDataDescr *, bool editEnabled,
           QWidget *parent) -> HLSignalConfigWidget * {
            return new HLSignalDigConstConfigWidget(parent, signal, editEnabled);
        });
    // Here the channel is passed on, as it limits the frequency.
    family.attach<HLSignalConfigWidgetHook>(
        QStringLiteral("Discrete_Pulse"),
        [](HLConfigSignal *signal, const HLConfigChannel *channel, const HLConfigChannelDataDescr *, bool editEnabled,
           QWidget *parent) -> HLSignalConfigWidget * {
            return new HLSignalDigPulseConfigWidget(parent, signal, channel, editEnabled);
        });
    family.attach<HLSignalConfigWidgetHook>(
        QStringLiteral("Discrete_MultiPoint"),
        [](HLConfigSignal *signal, const HLConfigChannel *channel, const HLConfigChannelDataDescr *, bool editEnabled,
           QWidget *parent) -> HLSignalConfigWidget * {
            return new HLSignalDigMultiPointConfigWidget(parent, signal, channel, editEnabled);
        });
}

#include "hlsignaleditors.moc"
