/*
 * Keeps one text, marks it modified when it really changes, and stores it as JSON.
 */
#include "hl/config/values/hlconfigtextvalue.h"

#include "hl/config/hlconfigkeys.h"

HLConfigTextValue::HLConfigTextValue(HLConfig *root, const QString &defaultText, QObject *parent)
    : HLConfigObject(root, parent)
    , m_text(defaultText)
{}

HLConfigTextValue::~HLConfigTextValue() = default;

void HLConfigTextValue::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setModified();
}

void HLConfigTextValue::loadConfig(const QJsonObject &json, AcqError &)
{
    // The constructor's default is not kept, so it cannot return here; a member that is not a
    // string also gives an empty text.
    m_text = json.value(HLConfigKeys::text()).toString();
}

void HLConfigTextValue::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::text(), m_text);
}
