#include "hl/config/converters/hldataconverterplugin.h"

#include "acq/core/acqerror.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "acq/core/acqunits.h"

#include <QCoreApplication>

int HLDataConverterPlugin::positionRequirement() const
{
    return 0;
}

bool HLDataConverterPlugin::isApplicable(const HLConfigChannelDataDescr *, const HLConfigDataConverterContext *) const
{
    return true;
}

const HLDataConverterPlugin::Family::List &HLDataConverterPlugin::plugins()
{
    return Family::instance().plugins();
}

const HLDataConverterPlugin *HLDataConverterPlugin::findPlugin(const QString &id, const Family::List &list)
{
    return Family::find(id, list.isEmpty() ? plugins() : list);
}

HLDataConverterPlugin::Family::List HLDataConverterPlugin::applicablePlugins(const Family::List &list,
                                                                             const HLConfigChannelDataDescr *input,
                                                                             const HLConfigDataConverterContext *context)
{
    Family::List result;
    for (const HLDataConverterPlugin *p : list) {
        if (p->isApplicable(input, context))
            result.append(p);
    }
    return result;
}

HLConfigChannelDataConverter *HLDataConverterPlugin::createConfig(const QJsonObject &json,
                                                                  HLConfigChannelDataDescr *input,
                                                                  HLConfigDataConverterContext *context, AcqError &err)
{
    const HLDataConverterPlugin *plugin = findPlugin(HLConfigChannelDataConverter::typeKeyFromJson(json));
    if (!plugin)
        return nullptr;
    HLConfigChannelDataConverter *config = plugin->createConverterConfig(input, context);
    if (config)
        config->load(json, err);
    return config;
}

const QStringList &HLDataConverterPlugin::definedTypeIds()
{
    static const QStringList ids{unitsId(),                        linearId(),
                                 exponentialId(),                  transducerId(),
                                 transducerTypeId(),              QStringLiteral("current_shunt"),
                                 QStringLiteral("rtd"),           QStringLiteral("TC"),
                                 sp40Id()};
    return ids;
}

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

QString HLDataConverterPlugin::sp40Id()
{
    return QStringLiteral("sp40");
}

namespace {
bool isAnalog(const HLConfigChannelDataDescr *input)
{
    return input && &input->dataType() == &HLChannelDataTypes::analog();
}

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
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *) const override
    {
        return isAnalog(input);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterUnitsConfig(input, context);
    }

private:
    HLDataConverterUnitsPlugin() = default;
};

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
        return QCoreApplication::translate("HLDataConverterLinearPlugin",
                                           "Linear conversion by formula %1 or %2 or by two points")
            .arg(QStringLiteral("'y = k * x + b'"), QStringLiteral("'y = k * (x + b)'"));
    }
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *) const override
    {
        return isAnalog(input);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConverterLinearConfig(input, context);
    }

private:
    HLDataConverterLinearPlugin() = default;
};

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

void appendFlat(const HLConfigChannelDataConvertersChain &chain, QList<HLConfigChannelDataConverter *> &list)
{
    for (HLConfigChannelDataConverter *conv : chain.converters()) {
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
    bool isApplicable(const HLConfigChannelDataDescr *, const HLConfigDataConverterContext *context) const override
    {
        return HLDataConvTransducerConfig::applicableIn(context);
    }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new HLDataConvTransducerConfig(input, context);
    }
    HLConfigChannelDataConvertersChain *itemChain(const HLConfigChannelDataConverter *config) const override
    {
        const auto *conv = qobject_cast<const HLDataConvTransducerConfig *>(config);
        return conv ? conv->itemChain() : nullptr;
    }

private:
    HLDataConvTransducerPlugin() = default;
};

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
    int positionRequirement() const override { return 1; }
    bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context) const override
    {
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

QList<HLConfigChannelDataConverter *> HLDataConverterPluginChain::flatten(const HLConfigChannelDataConvertersChain &chain)
{
    QList<HLConfigChannelDataConverter *> list;
    appendFlat(chain, list);
    return list;
}

void HLDataConverterPlugin::registerKinds()
{
    auto &family = Family::instance();
    family.add(HLDataConverterUnitsPlugin::instance());
    family.add(HLDataConverterLinearPlugin::instance());
    family.add(HLDataConvExponentialPlugin::instance());
    family.add(HLDataConvTransducerPlugin::instance());
    family.add(HLDataConvTransducerTypePlugin::instance());
    family.add(HLDataConverterSP40Plugin::instance());
}
