/*
 * Keeps a number together with an on/off flag, each with a default that a load falls back to. The
 * setters mark real changes as modified; the load writes the fields directly.
 */
#include "hl/config/values/hlconfigoptionalvalue.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/hlconfigkeys.h"

HLConfigOptionalValue::HLConfigOptionalValue(HLConfig *root, bool defaultEnabled, double defaultValue, QObject *parent)
    : HLConfigObject(root, parent)
    , m_defaultEnabled(defaultEnabled)
    , m_defaultValue(defaultValue)
    , m_enabled(defaultEnabled)
    , m_value(defaultValue)
{}

HLConfigOptionalValue::~HLConfigOptionalValue() = default;

void HLConfigOptionalValue::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

void HLConfigOptionalValue::setValue(double value)
{
    // A difference that fuzzyEqual() treats as equal is dropped and the old number stays.
    if (Acq::fuzzyEqual(value, m_value))
        return;
    m_value = value;
    setModified();
}

void HLConfigOptionalValue::loadConfig(const QJsonObject &json, AcqError &)
{
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(m_defaultEnabled);
    m_value = json.value(HLConfigKeys::value()).toDouble(m_defaultValue);
}

void HLConfigOptionalValue::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    // Written even when disabled, so the number survives being switched off.
    json.insert(HLConfigKeys::value(), m_value);
}
