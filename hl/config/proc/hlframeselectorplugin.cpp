/*
 * Finds kinds of frame selector by type id and builds selector configurations from stored JSON.
 * Loading reads the type key, looks up the plugin in the family's list or in one the caller gives,
 * has it create a selector with defaults and then loads the JSON into that. The periodic kind
 * defined here joins the family in registerKinds, which must run before a lookup through the
 * family can find it.
 */
#include "hl/config/proc/hlframeselectorplugin.h"

#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"

#include <QCoreApplication>

HLFrameSelectorPlugin::~HLFrameSelectorPlugin() = default;

QString HLFrameSelectorPlugin::shortName() const
{
    return displayName();
}

const HLFrameSelectorPlugin::List &HLFrameSelectorPlugin::plugins()
{
    return HLPluginFamily<HLFrameSelectorPlugin>::instance().plugins();
}

const HLFrameSelectorPlugin *HLFrameSelectorPlugin::findPlugin(const List &list, const QString &typeId)
{
    return HLPluginFamily<HLFrameSelectorPlugin>::find(typeId, list);
}

const HLFrameSelectorPlugin *HLFrameSelectorPlugin::findPlugin(const QString &typeId)
{
    return findPlugin(plugins(), typeId);
}

HLConfigFrameSelector *HLFrameSelectorPlugin::configFromJson(const List &list, const QJsonObject &json, HLConfig *root,
                                                             AcqError &err)
{
    const HLFrameSelectorPlugin *plugin = findPlugin(list, HLConfigFrameSelector::typeKeyFromJson(json));
    if (!plugin)
        return nullptr;
    HLConfigFrameSelector *selector = plugin->createConfig(root);
    // The selector is returned even if loading reports an error, so the caller has to check err as
    // well as the pointer.
    if (selector)
        selector->load(json, err);
    return selector;
}

HLConfigFrameSelector *HLFrameSelectorPlugin::configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err)
{
    return configFromJson(plugins(), json, root, err);
}

QString HLFrameSelectorPlugin::timePeriodicId()
{
    // Compared with the stored type key, so changing this text would make existing configurations
    // load as an unknown kind.
    return QStringLiteral("TimePeriodic");
}

namespace {
class HLFrameSelectorTimePeriodicPlugin final : public HLFrameSelectorPlugin
{
    HL_PLUGIN_SINGLETON(HLFrameSelectorTimePeriodicPlugin)
public:
    QString typeId() const override { return timePeriodicId(); }
    QString displayName() const override
    {
        // The context is spelled out because the class has no Q_OBJECT, so an inherited tr() would
        // look in a base class's context.
        return QCoreApplication::translate("HLFrameSelectorTimePeriodicPlugin", "Periodic Frame Sampling");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLFrameSelectorTimePeriodicPlugin",
                                           "Select frame from time signal one time per step period");
    }
    QString shortName() const override
    {
        return QCoreApplication::translate("HLFrameSelectorTimePeriodicPlugin", "Periodic Frame");
    }
    HLConfigFrameSelector *createConfig(HLConfig *root) const override
    {
        return new HLFrameSelectorTimePeriodicConfig(root, *this);
    }

private:
    HLFrameSelectorTimePeriodicPlugin() = default;
};
} // namespace

void HLFrameSelectorPlugin::registerKinds()
{
    HLPluginFamily<HLFrameSelectorPlugin>::instance().add(HLFrameSelectorTimePeriodicPlugin::instance());
}
