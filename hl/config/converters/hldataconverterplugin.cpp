#include "hl/config/converters/hldataconverterplugin.h"

#include "acq/core/acqerror.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"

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
    static const QStringList ids{QStringLiteral("units"),         QStringLiteral("linear"),
                                 QStringLiteral("dc_exponential"), transducerId(),
                                 transducerTypeId(),              QStringLiteral("current_shunt"),
                                 QStringLiteral("rtd"),           QStringLiteral("TC"),
                                 QStringLiteral("sp40")};
    return ids;
}

QString HLDataConverterPlugin::transducerId()
{
    return QStringLiteral("dc_transducer");
}

QString HLDataConverterPlugin::transducerTypeId()
{
    return QStringLiteral("dc_transducer_type");
}

namespace {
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
    family.add(HLDataConvTransducerPlugin::instance());
    family.add(HLDataConvTransducerTypePlugin::instance());
}
