#include "hl/config/timeformats/hltimedataproviderplugin.h"

#include "hl/config/timeformats/hlconfigtimedataprovider.h"

HLTimeDataProviderPlugin::~HLTimeDataProviderPlugin() = default;

HLConfigTimeDataProviderSingleValue *HLTimeDataProviderPlugin::createConfig(HLConfig *root, QObject *parent) const
{
    return new HLConfigTimeDataProviderSingleValue(root, this, parent);
}

QList<const HLTimeDataProviderPlugin *> HLTimeDataProviderPlugin::plugins()
{
    static const QList<const HLTimeDataProviderPlugin *> list{&HLDataProviderIntervalEndValuePlugin::instance(),
                                                              &HLDataProviderIntervalStartValuePlugin::instance(),
                                                              &HLDataProviderSessionEndValuePlugin::instance()};
    return list;
}

const HLTimeDataProviderPlugin *HLTimeDataProviderPlugin::defaultPlugin()
{
    return plugins().first();
}

HLConfigTimeDataProviderSingleValue *
HLTimeDataProviderPlugin::configFromJson(const QJsonObject &json, HLConfig *root, QObject *owner,
                                         const QList<const HLTimeDataProviderPlugin *> &list, AcqError &err)
{
    const QString type = HLConfigTimeDataProvider::typeKeyFromJson(json);
    const QList<const HLTimeDataProviderPlugin *> candidates = list.isEmpty() ? plugins() : list;
    for (const HLTimeDataProviderPlugin *p : candidates) {
        if (p->typeId() == type) {
            HLConfigTimeDataProviderSingleValue *cfg = p->createConfig(root, owner);
            cfg->load(json, err);
            return cfg;
        }
    }
    return nullptr;
}

const HLDataProviderIntervalEndValuePlugin &HLDataProviderIntervalEndValuePlugin::instance()
{
    static const HLDataProviderIntervalEndValuePlugin p;
    return p;
}

QString HLDataProviderIntervalEndValuePlugin::displayName() const
{
    return tr("Value at interval end");
}

QString HLDataProviderIntervalEndValuePlugin::typeId() const
{
    return QStringLiteral("dp_interval_endval");
}

const HLDataProviderIntervalStartValuePlugin &HLDataProviderIntervalStartValuePlugin::instance()
{
    static const HLDataProviderIntervalStartValuePlugin p;
    return p;
}

QString HLDataProviderIntervalStartValuePlugin::displayName() const
{
    return tr("Value at interval start");
}

QString HLDataProviderIntervalStartValuePlugin::typeId() const
{
    return QStringLiteral("dp_interval_startval");
}

const HLDataProviderSessionEndValuePlugin &HLDataProviderSessionEndValuePlugin::instance()
{
    static const HLDataProviderSessionEndValuePlugin p;
    return p;
}

QString HLDataProviderSessionEndValuePlugin::displayName() const
{
    return tr("Value at experiment end");
}

QString HLDataProviderSessionEndValuePlugin::typeId() const
{
    return QStringLiteral("dp_session_endval");
}
