/*
 * Keeps the catalogue of converter kinds and builds converter configurations from it. Each kind is
 * a small object without state of its own that supplies an id, translated texts, a test of where
 * it fits and a factory for its configuration class. registerKinds puts them into the shared
 * family, and the lookups by id, the filtering and the creation from JSON all draw on that list,
 * so it has to run before them. Kinds backed by a dictionary also expose the chain of the item
 * they refer to, which flatten uses to replace them by the converters inside.
 */
#include "hl/config/converters/hldataconverterplugin.h"

#include "acq/core/acqerror.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"

#include <QCoreApplication>

// The default for kinds without a demand on their place in the chain; of the kinds below, the SP40
// one alone overrides it.
int HLDataConverterPlugin::positionRequirement() const
{
    return 0;
}

// Accepts everything, null arguments included. Every kind below replaces it with a test of its
// own.
bool HLDataConverterPlugin::isApplicable(const HLConfigChannelDataDescr *, const HLConfigDataConverterContext *) const
{
    return true;
}

const HLDataConverterPlugin::Family::List &HLDataConverterPlugin::plugins()
{
    return Family::instance().plugins();
}

// An empty list stands for all registered kinds, not for "search nothing". A caller passing the
// result of applicablePlugins must handle an empty result first, or the search covers kinds that
// were just filtered out.
const HLDataConverterPlugin *HLDataConverterPlugin::findPlugin(const QString &id, const Family::List &list)
{
    return Family::find(id, list.isEmpty() ? plugins() : list);
}

// Keeps the order of the given list. An empty list gives an empty result here, unlike in
// findPlugin, which falls back to all kinds.
HLDataConverterPlugin::Family::List
HLDataConverterPlugin::applicablePlugins(const Family::List &list, const HLConfigChannelDataDescr *input,
                                         const HLConfigDataConverterContext *context)
{
    Family::List result;
    for (const HLDataConverterPlugin *p : list) {
        if (p->isApplicable(input, context))
            result.append(p);
    }
    return result;
}

// Picks the kind by the type stored in the JSON and lets it build the configuration. isApplicable
// is not consulted, so a stored converter is created even where its kind would not be offered. An
// unknown type returns null and leaves err untouched, so callers have to check the pointer as well
// as err.
HLConfigChannelDataConverter *HLDataConverterPlugin::createConfig(const QJsonObject &json,
                                                                  HLConfigChannelDataDescr *input,
                                                                  HLConfigDataConverterContext *context, AcqError &err)
{
    const HLDataConverterPlugin *plugin = findPlugin(HLConfigChannelDataConverter::typeKeyFromJson(json));
    if (!plugin)
        return nullptr;
    HLConfigChannelDataConverter *config = plugin->createConverterConfig(input, context);
    // The object starts with its defaults and load then replaces them. It is returned even when
    // load reports an error, so the caller still receives it and must deal with it.
    if (config)
        config->load(json, err);
    return config;
}

// A fixed list, independent of what has been registered. A new kind has to be entered here by hand
// as well as in registerKinds. The list is built on the first call and the reference stays valid
// from then on.
const QStringList &HLDataConverterPlugin::definedTypeIds()
{
    static const QStringList ids{
        unitsId(),        linearId(), exponentialId(), transducerId(),        transducerTypeId(),
        currentShuntId(), rtdId(),    tcId(),          sp40Id()};
    return ids;
}

// The ids from here on are stored data: createConfig matches them with the type read from JSON,
// and configurations find their own kind by them. Their uneven spelling, such as "dc_exponential"
// next to "TC", must therefore stay as it is.
QString HLDataConverterPlugin::unitsId()
{
    return QStringLiteral("units");
}

QString HLDataConverterPlugin::linearId()
{
    return QStringLiteral("linear");
}

QString HLDataConverterPlugin::exponentialId()
{
    return QStringLiteral("dc_exponential");
}

QString HLDataConverterPlugin::transducerId()
{
    return QStringLiteral("dc_transducer");
}

QString HLDataConverterPlugin::transducerTypeId()
{
    return QStringLiteral("dc_transducer_type");
}

QString HLDataConverterPlugin::currentShuntId()
{
    return QStringLiteral("current_shunt");
}

QString HLDataConverterPlugin::rtdId()
{
    return QStringLiteral("rtd");
}

QString HLDataConverterPlugin::tcId()
{
    return QStringLiteral("TC");
}

QString HLDataConverterPlugin::sp40Id()
{
    return QStringLiteral("sp40");
}

namespace {
// Data types are compared by address, which relies on each type being one shared object. A null
// input counts as not analog.
bool isAnalog(const HLConfigChannelDataDescr *input)
{
    return input && &input->dataType() == &HLChannelDataTypes::analog();
}

// Analog values in a unit of that quantity, in a chain of an input channel.
bool isInputOf(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context,
               const Acq::Unit &unit)
{
    // The order matters: isAnalog rejects a null input before valueUnit is called on it, and
    // context is tested before its direction is read. Convertibility instead of equality lets an
    // input in mV pass where V is asked for.
    return isAnalog(input) && context && &context->direction() == &HLConfigChannelDirections::input() &&
           Acq::Unit::isConvertible(input->valueUnit(), unit);
}

// Holds no data; the settings live in the configuration objects it creates, so one shared instance
// can serve any number of chains.
class HLDataConverterUnitsPlugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConverterUnitsPlugin)
public:
    QString typeId() const override { return unitsId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConverterUnitsPlugin", "Units Conversion");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLDataConverterUnitsPlugin", "Automatic conversion to specified units");
    }
    // The context is not looked at, so this kind is offered for output channels as well as input
    // channels.
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *) const override
    {
        return isAnalog(input);
    }
    // Each call makes a new configuration bound to the given input and context; the caller
    // receives a plain pointer.
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterUnitsConfig(input, context);
    }

private:
    // Private, so that code outside the class cannot make a second instance beside the one reached
    // through instance().
    HLDataConverterUnitsPlugin() = default;
};

// Ties the "linear" id to HLDataConverterLinearConfig, which in turn finds this object again by
// that id in its plugin().
class HLDataConverterLinearPlugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConverterLinearPlugin)
public:
    QString typeId() const override { return linearId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConverterLinearPlugin", "Linear Conversion");
    }
    QString description() const override
    {
        // The formulas are inserted after translation, so they read the same in every language and
        // a translation needs to keep just the %1 and %2 markers.
        return QCoreApplication::translate("HLDataConverterLinearPlugin",
                                           "Linear conversion by formula %1 or %2 or by two points")
            .arg(QStringLiteral("'y = k * x + b'"), QStringLiteral("'y = k * (x + b)'"));
    }
    // Any analog value will do, whatever its unit, since the coefficients carry no unit
    // requirement.
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *) const override
    {
        return isAnalog(input);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        // A new configuration starts with K = 1, B = 0 and the coefficient method, so it passes
        // values through unchanged until edited.
        return new HLDataConverterLinearConfig(input, context);
    }

private:
    HLDataConverterLinearPlugin() = default;
};

// The same shape as the linear kind: analog input of any unit, in either channel direction, with
// the formula kept out of the translated text.
class HLDataConvExponentialPlugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConvExponentialPlugin)
public:
    QString typeId() const override { return exponentialId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConvExponentialPlugin", "Exponential function");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLDataConvExponentialPlugin", "Exponential conversion by formula %1")
            .arg(QStringLiteral("'y = b ^ x'"));
    }
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *) const override
    {
        return isAnalog(input);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConvExponentialConfig(input, context);
    }

private:
    HLDataConvExponentialPlugin() = default;
};

// Limited to input channels measuring a voltage, as the current is derived from the drop across
// the shunt.
class HLDataConverterCurrentShuntPlugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConverterCurrentShuntPlugin)
public:
    QString typeId() const override { return currentShuntId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConverterCurrentShuntPlugin", "Current sense shunt");
    }
    QString description() const override
    {
        return QCoreApplication::translate(
            "HLDataConverterCurrentShuntPlugin",
            "Voltage to Current conversion for corresponding to current measurement by means of shunt resistor");
    }
    // checkInput of the configuration reports a non-voltage input with an error of its own; this
    // test serves to decide beforehand whether the kind is offered.
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context) const override
    {
        return isInputOf(input, context, Acq::Units::Voltage::V());
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterCurrentShuntConfig(input, context);
    }

private:
    HLDataConverterCurrentShuntPlugin() = default;
};

// Expects a resistance, so a channel measuring the sensor's voltage does not qualify until an
// earlier converter in the chain has turned its values into ohms.
class HLDataConverterRTDPlugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConverterRTDPlugin)
public:
    QString typeId() const override { return rtdId(); }
    QString displayName() const override { return QCoreApplication::translate("HLDataConverterRTDPlugin", "RTD"); }
    QString description() const override
    {
        return QCoreApplication::translate(
            "HLDataConverterRTDPlugin",
            "Resistance to temperature conversion correspondig to characteristic of specified RTD type ");
    }
    // The unit tested is that of the value arriving at this position, which an earlier converter
    // may have changed.
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context) const override
    {
        return isInputOf(input, context, Acq::Units::Resistance::ohm());
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterRTDConfig(input, context);
    }

private:
    HLDataConverterRTDPlugin() = default;
};

// Turns a voltage into a temperature and is therefore open to the same inputs as the current shunt
// kind.
class HLDataConverterTCPlugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConverterTCPlugin)
public:
    QString typeId() const override { return tcId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConverterTCPlugin", "Thermocouple");
    }
    QString description() const override
    {
        return QCoreApplication::translate(
            "HLDataConverterTCPlugin",
            "Voltage to temperature conversion correspondig to characteristic of specified thermocouple type");
    }
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context) const override
    {
        // mV names the quantity and not a required scale: an input in V is convertible to it and
        // passes too.
        return isInputOf(input, context, Acq::Units::Voltage::mV());
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterTCConfig(input, context);
    }

private:
    HLDataConverterTCPlugin() = default;
};

// Walks the chain depth first and appends to the caller's list, so the order of conversion is
// kept. A chain of linear, transducer (units, linear) and exponential becomes linear, units,
// linear, exponential. The list receives the chain's own pointers, not copies.
void appendFlat(const HLConfigChannelDataConvertersChain &chain, QList<HLConfigChannelDataConverter *> &list)
{
    for (HLConfigChannelDataConverter *conv : chain.converters()) {
        // The cast on the kind, not on the converter, separates dictionary entries from plain
        // ones, so a further dictionary kind needs no change here as long as it derives from
        // HLDataConverterPluginChain.
        const auto *kind = qobject_cast<const HLDataConverterPluginChain *>(conv->plugin());
        if (!kind) {
            list.append(conv);
            continue;
        }
        // A dictionary converter answers no chain where its kind may not stand, so this ends.
        if (const HLConfigChannelDataConvertersChain *item = kind->itemChain(conv))
            appendFlat(*item, list);
    }
}

// A dictionary kind: its converter stands for a whole chain kept with the dictionary item, which
// itemChain hands out for flattening.
class HLDataConvTransducerPlugin final : public HLDataConverterPluginChain
{
    HL_PLUGIN_SINGLETON(HLDataConvTransducerPlugin)
public:
    QString typeId() const override { return transducerId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConvTransducerPlugin", "Transducer from dictionary");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLDataConvTransducerPlugin",
                                           "Data conversion defined by specified transducer from dictionary");
    }
    // Decided by the context alone, through the configuration class, so the rule on where a
    // transducer may stand is kept in one place. The input's type and unit play no part.
    bool isApplicable(const HLConfigChannelDataDescr *, const HLConfigDataConverterContext *context) const override
    {
        return HLDataConvTransducerConfig::applicableIn(context);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConvTransducerConfig(input, context);
    }
    // Takes any converter and answers null for null or for one of another class, so callers need
    // not check the type first. The chain comes back non-const although config is const.
    HLConfigChannelDataConvertersChain *itemChain(const HLConfigChannelDataConverter *config) const override
    {
        const auto *conv = qobject_cast<const HLDataConvTransducerConfig *>(config);
        return conv ? conv->itemChain() : nullptr;
    }

private:
    HLDataConvTransducerPlugin() = default;
};

// The counterpart for transducer types. It is a separate kind with its own id, so a stored
// configuration tells whether it refers to a transducer or to a transducer type.
class HLDataConvTransducerTypePlugin final : public HLDataConverterPluginChain
{
    HL_PLUGIN_SINGLETON(HLDataConvTransducerTypePlugin)
public:
    QString typeId() const override { return transducerTypeId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLDataConvTransducerTypePlugin", "Transducer type from dictionary");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLDataConvTransducerTypePlugin",
                                           "Data conversion defined by specified transducer type from dictionary");
    }
    bool isApplicable(const HLConfigChannelDataDescr *, const HLConfigDataConverterContext *context) const override
    {
        return HLDataConvTransducerTypeConfig::applicableIn(context);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConvTransducerTypeConfig(input, context);
    }
    // Casts to the type configuration, so a converter of the plain transducer kind yields null
    // here unless its class derives from that one.
    HLConfigChannelDataConvertersChain *itemChain(const HLConfigChannelDataConverter *config) const override
    {
        const auto *conv = qobject_cast<const HLDataConvTransducerTypeConfig *>(config);
        return conv ? conv->itemChain() : nullptr;
    }

private:
    HLDataConvTransducerTypePlugin() = default;
};
// An ICP voltage input with an SP40 module; first in its chain.
class HLDataConverterSP40Plugin final : public HLDataConverterPlugin
{
    HL_PLUGIN_SINGLETON(HLDataConverterSP40Plugin)
public:
    QString typeId() const override { return sp40Id(); }
    QString displayName() const override { return QCoreApplication::translate("HLDataConverterSP40Plugin", "SP40"); }
    QString description() const override
    {
        return QCoreApplication::translate("HLDataConverterSP40Plugin",
                                           "Conversion SP40 transducer electrical output values to corresponding "
                                           "physical quantity on transducer input");
    }
    // Differs from the default 0 and thereby asks for the first place in the chain. isApplicable
    // does not check the position, so code that places converters has to read this value as well.
    int positionRequirement() const override { return 1; }
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context) const override
    {
        // The null tests come first because the later terms use both pointers. isInputOf is not
        // used here: in place of the analog data type, the input must offer the ICP measuring
        // mode, along with a voltage unit and the input direction.
        return input && context && input->findSpecModeByName(HLDataSpecMeasModePlugin::icpId())
            && Acq::Unit::isConvertible(input->valueUnit(), Acq::Units::Voltage::V())
            && &context->direction() == &HLConfigChannelDirections::input();
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterSP40Config(input, context);
    }

private:
    HLDataConverterSP40Plugin() = default;
};
} // namespace

// Gives the plain converters in the order they act, with dictionary entries replaced by their
// contents at every depth. An empty chain gives an empty list.
QList<HLConfigChannelDataConverter *>
HLDataConverterPluginChain::flatten(const HLConfigChannelDataConvertersChain &chain)
{
    QList<HLConfigChannelDataConverter *> list;
    appendFlat(chain, list);
    return list;
}

// Has to run before anything looks up a kind. A new kind needs an id, an entry in definedTypeIds
// and a line here; without the line, createConfig returns null for its stored configurations. The
// family is handed the shared instances, so no kind is created per chain or per channel.
void HLDataConverterPlugin::registerKinds()
{
    auto &family = Family::instance();
    family.add(HLDataConverterUnitsPlugin::instance());
    family.add(HLDataConverterLinearPlugin::instance());
    family.add(HLDataConvExponentialPlugin::instance());
    family.add(HLDataConvTransducerPlugin::instance());
    family.add(HLDataConvTransducerTypePlugin::instance());
    family.add(HLDataConverterCurrentShuntPlugin::instance());
    family.add(HLDataConverterRTDPlugin::instance());
    family.add(HLDataConverterTCPlugin::instance());
    family.add(HLDataConverterSP40Plugin::instance());
}
