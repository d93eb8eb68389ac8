/*
 * Pairs the parameters of one generator signal with the kind that describes them and moves them to
 * and from JSON. Saving writes the kind's key beside the parameters, but loading fills the
 * parameters only, so the item must already have been built with the right kind.
 */
#include "hl/config/signals/hlconfigsignal.h"

#include "acq/devices/signals/acqsignalconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/signals/hlsignalplugin.h"

HLConfigSignal::HLConfigSignal(HLConfig *root, Acq::SignalConfig *params, const HLSignalPlugin *plugin)
    : HLConfigItem(root)
    , m_params(params)
    , m_plugin(plugin)
{}

HLConfigSignal::~HLConfigSignal() = default;

const QLatin1String &HLConfigSignal::baseSignalKey()
{
    static const QLatin1String key("BaseSignal");
    return key;
}

void HLConfigSignal::loadConfig(const QJsonObject &json, AcqError &)
{
    // A missing entry, or one that is not an object, is loaded as an empty object rather than
    // skipped.
    if (m_params)
        m_params->load(json.value(baseSignalKey()).toObject());
}

void HLConfigSignal::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    QJsonObject base;
    if (m_params)
        m_params->save(base);
    json.insert(baseSignalKey(), base);
}

HLConfigSignal *HLConfigSignal::clone() const
{
    return new HLConfigSignal(root(), m_params ? m_params->clone() : nullptr, m_plugin);
}

QString HLConfigSignal::displayText() const
{
    if (!m_plugin)
        return QString();
    return m_plugin->displayName() + QLatin1String(": ") + m_plugin->summaryText(this);
}

QString HLConfigSignal::typeKey() const
{
    return m_plugin ? m_plugin->typeKey() : QString();
}

bool HLConfigSignal::isEqual(const HLConfigSignal &other) const
{
    // The kinds are not compared here: two items without parameters are equal even when their
    // kinds differ.
    if (!m_params || !other.m_params)
        return !m_params && !other.m_params;
    return m_params->isEqual(*other.m_params);
}

QString HLConfigSignal::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}
