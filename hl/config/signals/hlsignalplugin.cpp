/*
 * Connects the device library's generator signal types to the configuration: each kind creates
 * signal items, derives starting values from a channel's range and point interval, and writes a
 * one-line summary. registerKinds has to run before the plugin lists are used, since it fills the
 * family they are drawn from. Loading looks up the kind by the stored key, lets it create an item
 * with parameters of its class and then has the item load itself. A shared template casts those
 * parameters to the kind's class, so that the individual kinds work on typed references.
 */
#include "hl/config/signals/hlsignalplugin.h"

#include "acq/core/acqunits.h"
#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"
#include "acq/devices/signals/acqdiscretesignalmultipointconfig.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/signals/hlconfigsignal.h"

#include <QCoreApplication>

HLSignalPlugin::~HLSignalPlugin() = default;

QString HLSignalPlugin::displayName() const
{
    return signalTypeInfo()->displayName();
}

QString HLSignalPlugin::typeKey() const
{
    const Acq::SignalType *type = signalTypeInfo();
    // createFromJson finds the kind of a stored signal by this key, so a change to either id
    // leaves saved signals without a kind.
    return type->classId() + QLatin1Char('_') + type->typeId();
}

HLConfigSignal *HLSignalPlugin::createSignalConfig(HLConfig *root) const
{
    // The item owns the new parameters but only points to this plugin, which therefore has to
    // outlive it.
    return new HLConfigSignal(root, signalTypeInfo()->createConfig(), this);
}

const HLSignalPlugin::Family::List &HLSignalPlugin::plugins()
{
    return Family::instance().plugins();
}

HLSignalPlugin::Family::List HLSignalPlugin::analogPlugins()
{
    // Built anew at each call, while plugins() hands out a reference to the family's own list.
    Family::List list;
    for (const HLSignalPlugin *p : plugins()) {
        if (p->signalTypeInfo()->classId() == Acq::AnalogSignalType::staticClassId())
            list.append(p);
    }
    return list;
}

const HLSignalPlugin *HLSignalPlugin::pluginForType(const Family::List &list, const Acq::SignalType *type)
{
    for (const HLSignalPlugin *p : list) {
        // Compared by address: a signal type is a single shared object, so a copy with the same
        // ids would not match. A null type finds nothing, because signalTypeInfo() is never null.
        if (p->signalTypeInfo() == type)
            return p;
    }
    return nullptr;
}

HLConfigSignal *HLSignalPlugin::createFromJson(const Family::List &list, const QJsonObject &json, HLConfig *root,
                                               AcqError &err)
{
    const HLSignalPlugin *p = Family::find(HLConfigSignal::typeKeyFromJson(json), list);
    if (!p)
        return nullptr;
    // The kind has to be known before anything is loaded, because it decides the class of the
    // parameters object that reads the JSON.
    HLConfigSignal *signal = p->createSignalConfig(root);
    if (signal)
        signal->load(json, err);
    return signal;
}

namespace {

// The parameters of signal as the kind's class; null when it has none or of another kind.
template <class Config> Config *paramsOf(const HLConfigSignal *signal)
{
    // A signal without parameters also ends as null, since qobject_cast passes a null pointer
    // through.
    return signal ? qobject_cast<Config *>(signal->params()) : nullptr;
}

// The frequency that gives 100 output points a period; 0 without a point interval.
double hundredthFreq(double dx)
{
    // An interval of 0.001 s means 1000 points a second and gives 10 Hz. The comparison is false
    // for a NaN interval too, which then gives 0.
    return dx > 0 ? 1 / dx / 100 : 0;
}

QString num(double v)
{
    // The default format has six significant digits and a decimal point whatever the locale, so
    // 1234567 becomes 1.23457e+06.
    return QString::number(v);
}

QString hz()
{
    return Acq::Units::Frequency::Hz().symbol();
}

QString deg()
{
    return Acq::Units::Angle::degree().symbol();
}

// Every kind: its signal type; Config is the kind's parameters class.
template <class Config> class HLSignalKindPlugin : public HLSignalPlugin
{
public:
    // Returns the address of the static type object, which pluginForType and registerKinds compare
    // with the library's types.
    const Acq::SignalType *signalTypeInfo() const final { return &Config::staticType(); }
    void setDefaults(HLConfigSignal *signal, const HLConfigChannel *,
                     const HLConfigChannelDataDescr *valueDescr) const final
    {
        Config *params = paramsOf<Config>(signal);
        // Without a value description, or with parameters of another class, the signal stays as it
        // is. The maximum is passed before the minimum; both are doubles, so a swapped override
        // still compiles but inverts the range.
        if (params && valueDescr)
            fillDefaults(*params, valueDescr->maxValue(), valueDescr->minValue(), valueDescr->dx());
    }
    QString summaryText(const HLConfigSignal *signal) const final
    {
        const Config *params = paramsOf<Config>(signal);
        // Parameters of another class give an empty text, so summary() can rely on a valid
        // reference and a non-null signal.
        return params ? summary(*params, signal) : QString();
    }

protected:
    // Kinds whose parameters stay as the device library makes them keep this one.
    virtual void fillDefaults(Config &, double /*max*/, double /*min*/, double /*dx*/) const {}
    // signal is handed on for kinds that need more than the parameters; the modulated sine takes
    // the root from it.
    virtual QString summary(const Config &params, const HLConfigSignal *signal) const = 0;
};

QString periodicText(const Acq::SignalConfig &params)
{
    return params.periodicMode() ? HLSignalPlugin::tr("periodic") : HLSignalPlugin::tr("non-periodic");
}

class HLSignalConstPlugin final : public HLSignalKindPlugin<Acq::AnalogSignalConstConfig>
{
    // Puts the texts under the HLSignalPlugin translation context, which periodicText uses as
    // well; under another context name the existing translations would no longer be found.
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalConstPlugin)
protected:
    // The range is ignored: a constant starts at 0, not in the middle of the range.
    void fillDefaults(Acq::AnalogSignalConstConfig &p, double, double, double) const override { p.setAmp(0); }
    QString summary(const Acq::AnalogSignalConstConfig &p, const HLConfigSignal *) const override
    {
        return tr("Amp %1").arg(num(p.amp()));
    }
};

class HLSignalSinPlugin final : public HLSignalKindPlugin<Acq::AnalogSignalSinConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalSinPlugin)
protected:
    void fillDefaults(Acq::AnalogSignalSinConfig &p, double max, double min, double dx) const override
    {
        // Offset plus and minus amplitude reach exactly the two limits: a range of 0 to 5 gives
        // 2.5 for both, -10 to 10 gives amplitude 10 and offset 0.
        p.setAmp((max - min) * 0.5);
        p.setOffs((max + min) * 0.5);
        p.setFreq(hundredthFreq(dx));
    }
    QString summary(const Acq::AnalogSignalSinConfig &p, const HLConfigSignal *) const override
    {
        return tr("F = %1 %2, Amp %3, Offs %4, Phase %5%6")
            .arg(num(p.signalFreq()), hz(), num(p.amp()), num(p.offs()), num(p.phase()), deg());
    }
};

class HLSignalPulsePlugin final : public HLSignalKindPlugin<Acq::AnalogSignalPulseConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalPulsePlugin)
protected:
    // The cut-off lies at 1e-12 here, while hundredthFreq divides by any interval above 0: for
    // 1e-13 this gives 0 and hundredthFreq 1e11. At 0.001 both give 10 Hz.
    void fillDefaults(Acq::AnalogSignalPulseConfig &p, double max, double min, double dx) const override
    {
        p.setDuty(0.5);
        p.setAmpPause(min);
        p.setAmpPulse(max);
        // No frequency without a positive point interval (a negative one would give a negative frequency).
        p.setFreq(dx <= 1e-12 ? 0 : 1 / dx / 100);
    }
    QString summary(const Acq::AnalogSignalPulseConfig &p, const HLConfigSignal *) const override
    {
        // The duty is stored as a fraction and shown in percent, 0.5 as 50. The '%' after %3 has
        // no digit behind it, so arg() leaves it in the text as a percent sign.
        return tr("F = %1 %2, D = %3%, Amp pulse %4, Amp pause %5, Phase %6%7")
            .arg(num(p.signalFreq()), hz(), num(p.duty() * 100), num(p.ampPulse()), num(p.ampPause()),
                 num(p.phase()), deg());
    }
};

class HLSignalRampPlugin final : public HLSignalKindPlugin<Acq::AnalogSignalRampConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalRampPlugin)
protected:
    void fillDefaults(Acq::AnalogSignalRampConfig &p, double max, double min, double dx) const override
    {
        // Starting at the minimum makes the default ramp rise through the whole range; swapping
        // the two values would make it fall.
        p.setAmpInit(min);
        p.setAmpEnd(max);
        p.setFreq(hundredthFreq(dx));
    }
    QString summary(const Acq::AnalogSignalRampConfig &p, const HLConfigSignal *) const override
    {
        return tr("F = %1 %2, Amp from %3 to %4, Phase %5%6")
            .arg(num(p.signalFreq()), hz(), num(p.ampInit()), num(p.ampEnd()), num(p.phase()), deg());
    }
};

class HLSignalMultiPointPlugin final : public HLSignalKindPlugin<Acq::AnalogSignalMultiPointConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalMultiPointPlugin)
protected:
    QString summary(const Acq::AnalogSignalMultiPointConfig &p, const HLConfigSignal *) const override
    {
        // Reads like "12 periodic points". The periodic word is a marker of its own, so a
        // translation can move it within the sentence.
        return tr("%1 %2 points").arg(QString::number(p.points().size()), periodicText(p));
    }
};

class HLSignalTimeSeqPlugin final : public HLSignalKindPlugin<Acq::AnalogSignalTimeSeqConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalTimeSeqPlugin)
protected:
    QString summary(const Acq::AnalogSignalTimeSeqConfig &p, const HLConfigSignal *) const override
    {
        return tr("%1 steps, %2").arg(QString::number(p.steps().size()), periodicText(p));
    }
};

class HLSignalSinModulatedPlugin final : public HLSignalKindPlugin<Acq::AnalogSignalSinModulatedConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalSinModulatedPlugin)
protected:
    void fillDefaults(Acq::AnalogSignalSinModulatedConfig &p, double max, double min, double dx) const override
    {
        // Amplitude, offset and frequency are signals themselves here. Constants with the plain
        // sine's default values make the new signal start like an unmodulated one. The three are
        // locals passed by address and end with this method, so the setters must copy them and not
        // keep the pointers.
        const Acq::AnalogSignalConstConfig amp((max - min) * 0.5);
        const Acq::AnalogSignalConstConfig offs((min + max) * 0.5);
        const Acq::AnalogSignalConstConfig freq(hundredthFreq(dx));
        p.setAmpSignal(&amp);
        p.setOffsSignal(&offs);
        p.setFreqSignal(&freq);
    }
    QString summary(const Acq::AnalogSignalSinModulatedConfig &p, const HLConfigSignal *signal) const override
    {
        // The sub-texts go in by one replacement, so that a '%' in them is never taken for a marker.
        return tr("F = '%1', Amp '%2', Offs '%3', Phase %4%5")
            .arg(subText(p.freqSignal(), signal), subText(p.ampSignal(), signal), subText(p.offsSignal(), signal),
                 num(p.phase()), deg());
    }

private:
    // Describes a sub-signal with the text of its own kind. A missing sub-signal or one of an
    // unregistered type gives an empty text, so the summary shows '' in its place. For a
    // sub-signal that is modulated as well, displayText() comes back here and nests the texts.
    static QString subText(const Acq::SignalConfig *sub, const HLConfigSignal *signal)
    {
        const HLSignalPlugin *plugin = sub ? pluginForType(plugins(), sub->type()) : nullptr;
        if (!plugin)
            return QString();
        // The temporary item deletes its parameters when it goes, so it gets a clone; handing over
        // sub itself would destroy a part of the signal being described.
        const HLConfigSignal temp(signal->root(), sub->clone(), plugin);
        return temp.displayText();
    }
};

class HLSignalDigConstPlugin final : public HLSignalKindPlugin<Acq::DiscreteSignalConstConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalDigConstPlugin)
protected:
    void fillDefaults(Acq::DiscreteSignalConstConfig &p, double, double, double) const override { p.setValue(false); }
    QString summary(const Acq::DiscreteSignalConstConfig &p, const HLConfigSignal *) const override
    {
        return tr("Value %1").arg(p.value() ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

class HLSignalDigPulsePlugin final : public HLSignalKindPlugin<Acq::DiscreteSignalPulseConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalDigPulsePlugin)
protected:
    void fillDefaults(Acq::DiscreteSignalPulseConfig &p, double, double, double dx) const override
    {
        // Only the point interval matters: a discrete pulse has no levels to take from the range.
        p.setDuty(0.5);
        p.setFreq(hundredthFreq(dx));
    }
    QString summary(const Acq::DiscreteSignalPulseConfig &p, const HLConfigSignal *) const override
    {
        return tr("F = %1 %2, D = %3%").arg(num(p.signalFreq()), hz(), num(p.duty() * 100));
    }
};

class HLSignalDigMultiPointPlugin final : public HLSignalKindPlugin<Acq::DiscreteSignalMultiPointConfig>
{
    Q_DECLARE_TR_FUNCTIONS(HLSignalPlugin)
    HL_PLUGIN_SINGLETON(HLSignalDigMultiPointPlugin)
protected:
    QString summary(const Acq::DiscreteSignalMultiPointConfig &p, const HLConfigSignal *) const override
    {
        return tr("%1 %2 points").arg(QString::number(p.points().size()), periodicText(p));
    }
};

} // namespace

void HLSignalPlugin::registerKinds()
{
    // The kinds in the order of the device library's list. Its discrete single pulse burst has no kind here: it is
    // never offered, and a stored one is not recreated.
    const HLSignalPlugin *const kinds[] = {
        &HLSignalConstPlugin::instance(),        &HLSignalSinPlugin::instance(),
        &HLSignalPulsePlugin::instance(),        &HLSignalRampPlugin::instance(),
        &HLSignalMultiPointPlugin::instance(),   &HLSignalTimeSeqPlugin::instance(),
        &HLSignalSinModulatedPlugin::instance(), &HLSignalDigConstPlugin::instance(),
        &HLSignalDigPulsePlugin::instance(),     &HLSignalDigMultiPointPlugin::instance()};
    Family &family = Family::instance();
    // The outer loop sets the order of registration, so the family follows the library's list even
    // if the array above is rearranged. A library type without a kind adds nothing, and a kind
    // whose type is not in the list is left out.
    for (const Acq::SignalType *type : Acq::SignalTypes::all()) {
        for (const HLSignalPlugin *kind : kinds) {
            if (kind->signalTypeInfo() == type)
                family.add(*kind);
        }
    }
}
