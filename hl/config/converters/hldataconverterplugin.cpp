#include "hl/config/converters/hldataconverterplugin.h"

#include "acq/core/acqerror.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"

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
    static const QStringList ids{QStringLiteral("units"),         QStringLiteral("linear"),
                                 QStringLiteral("dc_exponential"), QStringLiteral("dc_transducer"),
                                 QStringLiteral("dc_transducer_type"), QStringLiteral("current_shunt"),
                                 QStringLiteral("rtd"),           QStringLiteral("TC"),
                                 QStringLiteral("sp40")};
    return ids;
}
