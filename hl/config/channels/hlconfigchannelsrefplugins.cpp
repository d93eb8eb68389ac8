#include "hl/config/channels/hlconfigchannelsrefplugins.h"

#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"

const HLConfigChannelsRefPlugins &HLConfigChannelsRefPlugins::instance()
{
    static const HLConfigChannelsRefPlugins registry;
    return registry;
}

const QList<const HLConfigChannelsRefPlugin *> &HLConfigChannelsRefPlugins::plugins()
{
    static const QList<const HLConfigChannelsRefPlugin *> list{&HLConfigChannelsRefAllPlugin::instance(),
                                                               &HLChannelsRefManualSinglePlugin::instance(),
                                                               &HLChannelsRefManualMultiplePlugin::instance()};
    return list;
}

const HLConfigChannelsRefPlugin *HLConfigChannelsRefPlugins::plugin(const QString &typeId)
{
    if (typeId.isEmpty())
        return nullptr;
    for (const HLConfigChannelsRefPlugin *p : plugins()) {
        if (p->typeId() == typeId)
            return p;
    }
    return nullptr;
}

HLConfigChannelsRef *HLConfigChannelsRefPlugins::configFromJson(HLConfigChannelsRef *source, const QJsonObject &json,
                                                                AcqError &err)
{
    const HLConfigChannelsRefPlugin *p = plugin(HLConfigChannelsRef::typeKeyFromJson(json));
    if (!p || !source)
        return nullptr;
    HLConfigChannelsRef *ref = p->createConfig(source);
    if (ref)
        ref->load(json, err);
    return ref;
}

const HLConfigChannelsRefAllPlugin &HLConfigChannelsRefAllPlugin::instance()
{
    static const HLConfigChannelsRefAllPlugin p;
    return p;
}

QString HLConfigChannelsRefAllPlugin::displayName() const
{
    return tr("All channels");
}

QString HLConfigChannelsRefAllPlugin::typeId() const
{
    return QStringLiteral("All");
}

HLConfigChannelsRef *HLConfigChannelsRefAllPlugin::createConfig(HLConfigChannelsRef *source) const
{
    return new HLConfigChannelsRefAll(source);
}

HLConfigChannelsRefAll::HLConfigChannelsRefAll(HLConfigChannelsRef *source, QObject *parent)
    : HLConfigChannelsRefDynamicList(source, QList<HLConfigChannelsFilter *>(), parent)
{}

HLConfigChannelsRefAll::~HLConfigChannelsRefAll() = default;

const HLConfigChannelsRefPlugin *HLConfigChannelsRefAll::plugin() const
{
    return &HLConfigChannelsRefAllPlugin::instance();
}

HLConfigChannelsRef *HLConfigChannelsRefAll::clone() const
{
    return new HLConfigChannelsRefAll(sourceRef());
}
