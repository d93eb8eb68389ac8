/*
 * Adds an on/off flag to a text value. Loading and saving run the base class first and then handle
 * the flag in the same JSON object, so both sit side by side.
 */
#include "hl/config/values/hlconfigoptionaltextvalue.h"

#include "hl/config/hlconfigkeys.h"

HLConfigOptionalTextValue::HLConfigOptionalTextValue(HLConfig *root, bool defaultEnabled, const QString &defaultText,
                                                     QObject *parent)
    : HLConfigTextValue(root, defaultText, parent)
    , m_defaultEnabled(defaultEnabled)
    , m_enabled(defaultEnabled)
{}

HLConfigOptionalTextValue::~HLConfigOptionalTextValue() = default;

// Leaves the text alone, so it is still there when switched on again.
void HLConfigOptionalTextValue::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

void HLConfigOptionalTextValue::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigTextValue::loadConfig(json, err);
    // A missing or non-boolean member restores the constructed default, whatever the current flag
    // is.
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(m_defaultEnabled);
}

void HLConfigOptionalTextValue::saveConfig(QJsonObject &json)
{
    HLConfigTextValue::saveConfig(json);
    json.insert(HLConfigKeys::enabled(), m_enabled);
}
