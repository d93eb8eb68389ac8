#include "hl/config/timeformats/hltimeformatplugin.h"

#include "hl/config/timeformats/hlconfigtimeformatparams.h"
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"

HLTimeFormatPlugin::~HLTimeFormatPlugin() = default;

QList<const HLTimeFormatPlugin *> HLTimeFormatPlugin::plugins()
{
    static const QList<const HLTimeFormatPlugin *> list{&HLTimeFormatIntervalsCountPlugin::instance(),
                                                        &HLTimeFormatRelativeTimePlugin::instance(),
                                                        &HLTimeFormatAbsDateTimePlugin::instance()};
    return list;
}

const HLTimeFormatIntervalsCountPlugin &HLTimeFormatIntervalsCountPlugin::instance()
{
    static const HLTimeFormatIntervalsCountPlugin p;
    return p;
}

QString HLTimeFormatIntervalsCountPlugin::displayName() const
{
    return tr("Invervals Count");
}

QString HLTimeFormatIntervalsCountPlugin::typeId() const
{
    return QStringLiteral("intervals_cnt");
}

HLConfigTimeFormatParams *HLTimeFormatIntervalsCountPlugin::createParamsConfig(HLConfig *root) const
{
    return new HLTimeFormatIntervalsCountConfig(root);
}

const HLTimeFormatRelativeTimePlugin &HLTimeFormatRelativeTimePlugin::instance()
{
    static const HLTimeFormatRelativeTimePlugin p;
    return p;
}

QString HLTimeFormatRelativeTimePlugin::displayName() const
{
    return tr("Relative time");
}

QString HLTimeFormatRelativeTimePlugin::typeId() const
{
    return QStringLiteral("relative_time");
}

HLConfigTimeFormatParams *HLTimeFormatRelativeTimePlugin::createParamsConfig(HLConfig *root) const
{
    return new HLTimeFormatRelativeTimeConfig(root);
}

const HLTimeFormatAbsDateTimePlugin &HLTimeFormatAbsDateTimePlugin::instance()
{
    static const HLTimeFormatAbsDateTimePlugin p;
    return p;
}

QString HLTimeFormatAbsDateTimePlugin::displayName() const
{
    return tr("Absolute Time");
}

QString HLTimeFormatAbsDateTimePlugin::typeId() const
{
    return QStringLiteral("abs_datetime");
}

HLConfigTimeFormatParams *HLTimeFormatAbsDateTimePlugin::createParamsConfig(HLConfig *root) const
{
    return new HLTimeFormatAbsDateTimeConfig(root);
}

const HLTimeFormatPlugin *HLTimeFormatPlugins::findPlugin(const QString &typeId,
                                                          const QList<const HLTimeFormatPlugin *> &list)
{
    for (const HLTimeFormatPlugin *p : list) {
        if (p->typeId() == typeId)
            return p;
    }
    return nullptr;
}

HLConfigTimeFormatParams *HLTimeFormatPlugins::configFromJson(const QJsonObject &json,
                                                              const QList<const HLTimeFormatPlugin *> &list,
                                                              HLConfig *root, AcqError &err)
{
    const HLTimeFormatPlugin *plugin = findPlugin(HLConfigTimeFormatParams::typeKeyFromJson(json), list);
    if (!plugin)
        return nullptr;
    HLConfigTimeFormatParams *params = plugin->createParamsConfig(root);
    params->load(json, err);
    return params;
}
