/*
 * Keeps the kinds of time-data provider in a shared family and builds configurations from them.
 * registerKinds fills that family, so it must run before the list, the default or a search by type
 * key can yield a kind. The three kinds differ in id and display name and share the base
 * createConfig.
 */
#include "hl/config/timeformats/hltimedataproviderplugin.h"

#include "hl/config/timeformats/hlconfigtimedataprovider.h"

#include <QCoreApplication>

using Family = HLPluginFamily<HLTimeDataProviderPlugin>;

HLTimeDataProviderPlugin::~HLTimeDataProviderPlugin() = default;

HLConfigTimeDataProviderSingleValue *HLTimeDataProviderPlugin::createConfig(HLConfig *root, QObject *parent) const
{
    // Passing this ties the configuration to the kind that made it, which it keeps as a plain
    // pointer, so the plugin must outlive it.
    return new HLConfigTimeDataProviderSingleValue(root, this, parent);
}

const QList<const HLTimeDataProviderPlugin *> &HLTimeDataProviderPlugin::plugins()
{
    return Family::instance().plugins();
}

const HLTimeDataProviderPlugin *HLTimeDataProviderPlugin::defaultPlugin()
{
    return Family::instance().first();
}

HLConfigTimeDataProviderSingleValue *
HLTimeDataProviderPlugin::configFromJson(const QJsonObject &json, HLConfig *root, QObject *owner,
                                         const QList<const HLTimeDataProviderPlugin *> &list, AcqError &err)
{
    const QString type = HLConfigTimeDataProvider::typeKeyFromJson(json);
    // An empty list means no restriction, not that nothing is allowed. With a filled list, a
    // registered kind outside it still gives null.
    const HLTimeDataProviderPlugin *p = Family::find(type, list.isEmpty() ? plugins() : list);
    if (!p)
        return nullptr;
    // The owner is set before loading, so the result belongs to it even when load reports an
    // error. Callers have to check both the pointer and err, as an unknown kind returns null
    // without touching err.
    HLConfigTimeDataProviderSingleValue *cfg = p->createConfig(root, owner);
    cfg->load(json, err);
    return cfg;
}

namespace {
class HLDataProviderIntervalEndValuePlugin final : public HLTimeDataProviderPlugin
{
    // Puts the display names of the kinds into one translation context, that of the base class.
    Q_DECLARE_TR_FUNCTIONS(HLTimeDataProviderPlugin)
    HL_PLUGIN_SINGLETON(HLDataProviderIntervalEndValuePlugin)
public:
    QString typeId() const override { return intervalEndValueId(); }
    QString displayName() const override { return tr("Value at interval end"); }
};

class HLDataProviderIntervalStartValuePlugin final : public HLTimeDataProviderPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeDataProviderPlugin)
    HL_PLUGIN_SINGLETON(HLDataProviderIntervalStartValuePlugin)
public:
    QString typeId() const override { return intervalStartValueId(); }
    QString displayName() const override { return tr("Value at interval start"); }
};

class HLDataProviderSessionEndValuePlugin final : public HLTimeDataProviderPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeDataProviderPlugin)
    HL_PLUGIN_SINGLETON(HLDataProviderSessionEndValuePlugin)
public:
    QString typeId() const override { return sessionEndValueId(); }
    QString displayName() const override { return tr("Value at experiment end"); }
};
} // namespace

void HLTimeDataProviderPlugin::registerKinds()
{
    Family &family = Family::instance();
    // The order counts: the first kind added is the one defaultPlugin returns.
    family.add(HLDataProviderIntervalEndValuePlugin::instance());
    family.add(HLDataProviderIntervalStartValuePlugin::instance());
    family.add(HLDataProviderSessionEndValuePlugin::instance());
}

QString HLTimeDataProviderPlugin::intervalEndValueId()
{
    // Stored documents name their kind by these ids, so a changed text would make existing ones
    // load as an unknown kind.
    return QStringLiteral("dp_interval_endval");
}

QString HLTimeDataProviderPlugin::intervalStartValueId()
{
    return QStringLiteral("dp_interval_startval");
}

QString HLTimeDataProviderPlugin::sessionEndValueId()
{
    return QStringLiteral("dp_session_endval");
}
