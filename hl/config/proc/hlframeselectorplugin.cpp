#include "hl/config/proc/hlframeselectorplugin.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigstoredelement.h"

#include <QCoreApplication>

HLFrameSelectorPlugin::~HLFrameSelectorPlugin() = default;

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
    if (selector)
        selector->load(json, err);
    return selector;
}

HLConfigFrameSelector *HLFrameSelectorPlugin::configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err)
{
    return configFromJson(plugins(), json, root, err);
}

HLConfigFrameSelectorStored::HLConfigFrameSelectorStored(HLConfig *root, const HLFrameSelectorPlugin &plugin)
    : HLConfigFrameSelector(root, plugin)
{}

HLConfigFrameSelectorStored::~HLConfigFrameSelectorStored() = default;

void HLConfigFrameSelectorStored::loadNamedConfig(const QJsonObject &json, AcqError &)
{
    m_json = json;
}

void HLConfigFrameSelectorStored::saveNamedConfig(QJsonObject &json)
{
    // The id and the name are written by the bases (the name may have been made unique on insertion).
    hlWriteStoredElement(json, m_json, typeKey());
}

void HLConfigFrameSelectorStored::frameDescrFor(HLConfigChannelDataFrameDescrManual &frame, HLConfigChannel *) const
{
    frame = HLConfigChannelDataFrameDescrManual();
}

void HLConfigFrameSelectorStored::loadParams(const QJsonObject &, AcqError &) {}

void HLConfigFrameSelectorStored::saveParams(QJsonObject &) {}

namespace {
class HLFrameSelectorTimePeriodicPlugin final : public HLFrameSelectorPlugin
{
    HL_PLUGIN_SINGLETON(HLFrameSelectorTimePeriodicPlugin)
public:
    QString typeId() const override { return QStringLiteral("TimePeriodic"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLFrameSelectorTimePeriodicPlugin", "Periodic Frame Sampling");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLFrameSelectorTimePeriodicPlugin",
                                           "Select frame from time signal one time per step period");
    }
    HLConfigFrameSelector *createConfig(HLConfig *root) const override
    {
        return new HLConfigFrameSelectorStored(root, *this);
    }

private:
    HLFrameSelectorTimePeriodicPlugin() = default;
};
} // namespace

void HLFrameSelectorPlugin::registerKinds()
{
    HLPluginFamily<HLFrameSelectorPlugin>::instance().add(HLFrameSelectorTimePeriodicPlugin::instance());
}
