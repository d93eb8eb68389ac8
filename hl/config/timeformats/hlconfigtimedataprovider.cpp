/*
 * Keeps the configuration of a time data provider: a base that handles the type key, and a variant
 * with one interpolation switch. The base writes or compares the key and leaves the rest to the
 * subclass's loadParams, saveParams and paramsEqual. Loading does not check the key, so a caller
 * reads it with typeKeyFromJson first and creates the matching object.
 */
#include "hl/config/timeformats/hlconfigtimedataprovider.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"

namespace {
QString keyInterpolation()
{
    return QStringLiteral("Interpolation");
}
QString keyEn()
{
    return QStringLiteral("En");
}
} // namespace

HLConfigTimeDataProvider::HLConfigTimeDataProvider(HLConfig *root, const HLTimeDataProviderPlugin *plugin,
                                                   QObject *parent)
    : HLConfigObject(root, parent)
    , m_plugin(plugin)
{}

HLConfigTimeDataProvider::~HLConfigTimeDataProvider() = default;

const HLTimeDataProviderPlugin *HLConfigTimeDataProvider::plugin() const
{
    return m_plugin;
}

QString HLConfigTimeDataProvider::typeKey() const
{
    const HLTimeDataProviderPlugin *p = plugin();
    return p ? p->typeId() : QString();
}

bool HLConfigTimeDataProvider::isEqual(const HLConfigTimeDataProvider &other) const
{
    // Equal keys do not prove equal classes, as two objects without a plugin both have an empty
    // key, so paramsEqual must check the class itself.
    return typeKey() == other.typeKey() && paramsEqual(other);
}

void HLConfigTimeDataProvider::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadParams(json, err);
}

void HLConfigTimeDataProvider::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    // The parameters go into the same object as the type key and are written after it, so a
    // subclass must not use that key for a parameter.
    saveParams(json);
}

QString HLConfigTimeDataProvider::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}

HLConfigTimeDataProviderSingleValue::HLConfigTimeDataProviderSingleValue(HLConfig *root,
                                                                         const HLTimeDataProviderPlugin *plugin,
                                                                         QObject *parent)
    : HLConfigTimeDataProvider(root, plugin, parent)
{}

HLConfigTimeDataProviderSingleValue::~HLConfigTimeDataProviderSingleValue() = default;

void HLConfigTimeDataProviderSingleValue::setInterpolationEn(bool en)
{
    m_interpolationEn = en;
}

void HLConfigTimeDataProviderSingleValue::loadParams(const QJsonObject &json, AcqError &)
{
    // A missing or wrongly typed value at either level switches interpolation off rather than
    // keeping the old setting; only {"Interpolation": {"En": true}} switches it on.
    m_interpolationEn = json.value(keyInterpolation()).toObject().value(keyEn()).toBool(false);
}

void HLConfigTimeDataProviderSingleValue::saveParams(QJsonObject &json)
{
    QJsonObject interp;
    interp.insert(keyEn(), m_interpolationEn);
    json.insert(keyInterpolation(), interp);
}

bool HLConfigTimeDataProviderSingleValue::paramsEqual(const HLConfigTimeDataProvider &other) const
{
    // The cast gives null for another class, which then counts as unequal.
    auto *o = qobject_cast<const HLConfigTimeDataProviderSingleValue *>(&other);
    return o && o->m_interpolationEn == m_interpolationEn;
}
