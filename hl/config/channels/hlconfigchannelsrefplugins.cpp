/*
 * Defines the selectable reference kinds and finds them by type id. Each kind is a singleton
 * plugin that supplies an id, a translated name and a factory making a reference over a given
 * source. Restoring a stored reference runs from the type key in the json through the plugin
 * family to that factory, and the new reference then loads its own settings.
 */
#include "hl/config/channels/hlconfigchannelsrefplugins.h"

#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

#include <QCoreApplication>

using Family = HLPluginFamily<HLConfigChannelsRefPlugin>;

const QList<const HLConfigChannelsRefPlugin *> &HLConfigChannelsRefPlugins::plugins()
{
    return Family::instance().plugins();
}

const HLConfigChannelsRefPlugin *HLConfigChannelsRefPlugins::plugin(const QString &typeId)
{
    if (typeId.isEmpty())
        return nullptr;
    return Family::instance().find(typeId);
}

HLConfigChannelsRef *HLConfigChannelsRefPlugins::configFromJson(HLConfigChannelsRef *source, const QJsonObject &json,
                                                                AcqError &err)
{
    // err is not written for an unknown kind or a null source; the null result is the sign of it.
    const HLConfigChannelsRefPlugin *p = plugin(HLConfigChannelsRef::typeKeyFromJson(json));
    if (!p || !source)
        return nullptr;
    // The reference is returned whatever load() reports, so a caller has to look at err as well as
    // at the pointer.
    HLConfigChannelsRef *ref = p->createConfig(source);
    if (ref)
        ref->load(json, err);
    return ref;
}

// configFromJson matches stored type keys against these ids, so changing one makes configurations
// saved under the old id come back as null.
QString HLConfigChannelsRefPlugins::allId()
{
    return QStringLiteral("All");
}

QString HLConfigChannelsRefPlugins::manualSingleId()
{
    return QStringLiteral("ManualSingle");
}

QString HLConfigChannelsRefPlugins::manualMultipleId()
{
    return QStringLiteral("ManualMultiple");
}

namespace {
// Every candidate channel, in the candidates' order.
class HLConfigChannelsRefAll final : public HLConfigChannelsRefDynamicList
{
public:
    explicit HLConfigChannelsRefAll(HLConfigChannelsRef *source)
        : HLConfigChannelsRefDynamicList(source, QList<HLConfigChannelsFilter *>())
    {}

    // Tells the kind, which the metaobject cannot: without Q_OBJECT this class reports its base's.
    // The answer is null until registerKinds() has run.
    const HLConfigChannelsRefPlugin *plugin() const override
    {
        return HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::allId());
    }
    // The copy is built over the same source, not over this list, so it follows the source by
    // itself.
    HLConfigChannelsRef *clone() const override { return new HLConfigChannelsRefAll(sourceRef()); }
};

class HLConfigChannelsRefAllPlugin final : public HLConfigChannelsRefPlugin
{
    // Gives tr() to a class that is no QObject. The plugins here share the context
    // HLConfigChannelsRefPlugin, under which their display names are looked up; another name here
    // would miss those translations.
    Q_DECLARE_TR_FUNCTIONS(HLConfigChannelsRefPlugin)
    HL_PLUGIN_SINGLETON(HLConfigChannelsRefAllPlugin)
public:
    QString typeId() const override { return HLConfigChannelsRefPlugins::allId(); }
    QString displayName() const override { return tr("All channels"); }
    HLConfigChannelsRef *createConfig(HLConfigChannelsRef *source) const override
    {
        return new HLConfigChannelsRefAll(source);
    }
};

class HLChannelsRefManualSinglePlugin final : public HLConfigChannelsRefPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLConfigChannelsRefPlugin)
    HL_PLUGIN_SINGLETON(HLChannelsRefManualSinglePlugin)
public:
    QString typeId() const override { return HLConfigChannelsRefPlugins::manualSingleId(); }
    QString displayName() const override { return tr("Selected channel"); }
    HLConfigChannelsRef *createConfig(HLConfigChannelsRef *source) const override
    {
        return new HLChannelsRefManualSingleConfig(source);
    }
    bool hasParamsWidget() const override { return true; }
};

class HLChannelsRefManualMultiplePlugin final : public HLConfigChannelsRefPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLConfigChannelsRefPlugin)
    HL_PLUGIN_SINGLETON(HLChannelsRefManualMultiplePlugin)
public:
    QString typeId() const override { return HLConfigChannelsRefPlugins::manualMultipleId(); }
    QString displayName() const override { return tr("Selected channels"); }
    HLConfigChannelsRef *createConfig(HLConfigChannelsRef *source) const override
    {
        return new HLChannelsRefManualMultipleConfig(source);
    }
    bool hasParamsWidget() const override { return true; }
};
} // namespace

// Has to run before any stored reference is restored: until then the built-in ids are unknown to
// plugin() and configFromJson() returns null for them.
void HLConfigChannelsRefPlugins::registerKinds()
{
    Family &family = Family::instance();
    family.add(HLConfigChannelsRefAllPlugin::instance());
    family.add(HLChannelsRefManualSinglePlugin::instance());
    family.add(HLChannelsRefManualMultiplePlugin::instance());
}
