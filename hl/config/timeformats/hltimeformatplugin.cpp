/*
 * Registers the built-in kinds of time format and turns a stored type id back into parameters.
 * Each plugin creates its parameter class, and that class finds its plugin again by the same id,
 * so the two must agree. registerKinds has to run first, since lookups see just what the family
 * holds. HLTimeFormatPlugins searches a list given by the caller, which lets a format offer fewer
 * kinds than are registered.
 */
#include "hl/config/timeformats/hltimeformatplugin.h"

#include "hl/config/timeformats/hlconfigtimeformatparams.h"
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"

#include <QCoreApplication>

using Family = HLPluginFamily<HLTimeFormatPlugin>;

HLTimeFormatPlugin::~HLTimeFormatPlugin() = default;

const QList<const HLTimeFormatPlugin *> &HLTimeFormatPlugin::plugins()
{
    return Family::instance().plugins();
}

const HLTimeFormatPlugin *HLTimeFormatPlugin::find(const QString &typeId)
{
    return Family::instance().find(typeId);
}

QString HLTimeFormatPlugin::intervalsCountId()
{
    // The ids are also what HLConfigTimeFormatParams::saveConfig writes as the type key, so
    // changing one would make saved formats of that kind unrecognised on load.
    return QStringLiteral("intervals_cnt");
}

QString HLTimeFormatPlugin::relativeTimeId()
{
    return QStringLiteral("relative_time");
}

QString HLTimeFormatPlugin::absDateTimeId()
{
    return QStringLiteral("abs_datetime");
}

namespace {
class HLTimeFormatIntervalsCountPlugin final : public HLTimeFormatPlugin
{
    // Makes tr() use the base class as translation context, so the names of the kinds are found
    // together.
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatPlugin)
    HL_PLUGIN_SINGLETON(HLTimeFormatIntervalsCountPlugin)
public:
    QString typeId() const override { return intervalsCountId(); }
    QString displayName() const override { return tr("Invervals Count"); }
    HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const override
    {
        // Made without a parent: the caller must take ownership, as
        // HLConfigTimeFormat::replaceParams does.
        return new HLTimeFormatIntervalsCountConfig(root);
    }
};

class HLTimeFormatRelativeTimePlugin final : public HLTimeFormatPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatPlugin)
    HL_PLUGIN_SINGLETON(HLTimeFormatRelativeTimePlugin)
public:
    QString typeId() const override { return relativeTimeId(); }
    QString displayName() const override { return tr("Relative time"); }
    HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const override
    {
        return new HLTimeFormatRelativeTimeConfig(root);
    }
};

class HLTimeFormatAbsDateTimePlugin final : public HLTimeFormatPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatPlugin)
    HL_PLUGIN_SINGLETON(HLTimeFormatAbsDateTimePlugin)
public:
    QString typeId() const override { return absDateTimeId(); }
    QString displayName() const override { return tr("Absolute Time"); }
    HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const override
    {
        return new HLTimeFormatAbsDateTimeConfig(root);
    }
};
} // namespace

void HLTimeFormatPlugin::registerKinds()
{
    Family &family = Family::instance();
    // The first kind added becomes the default of an HLConfigTimeFormat built without a plugin,
    // and its fallback when a stored kind is unknown.
    family.add(HLTimeFormatIntervalsCountPlugin::instance());
    family.add(HLTimeFormatRelativeTimePlugin::instance());
    family.add(HLTimeFormatAbsDateTimePlugin::instance());
}

const HLTimeFormatPlugin *HLTimeFormatPlugins::findPlugin(const QString &typeId,
                                                          const QList<const HLTimeFormatPlugin *> &list)
{
    // Searches the given list alone. An empty list finds nothing; there is no fallback to the
    // registry.
    return Family::find(typeId, list);
}

HLConfigTimeFormatParams *HLTimeFormatPlugins::configFromJson(const QJsonObject &json,
                                                              const QList<const HLTimeFormatPlugin *> &list,
                                                              HLConfig *root, AcqError &err)
{
    const HLTimeFormatPlugin *plugin = findPlugin(HLConfigTimeFormatParams::typeKeyFromJson(json), list);
    // err is left untouched here, so null is the one sign of an unknown kind, and the caller picks
    // the replacement.
    if (!plugin)
        return nullptr;
    HLConfigTimeFormatParams *params = plugin->createParamsConfig(root);
    // The parameters are returned even if load reports an error, and the caller owns them either
    // way.
    params->load(json, err);
    return params;
}
