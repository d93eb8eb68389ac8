/*
 * Holds the visibility, delay and text style of the load indication and stores them side by side
 * in one JSON object.
 */
#include "hl/dataview/model/hlconfiggraphloadindicationappear.h"

#include "hl/dataview/model/hlconfiggraphappearstore.h"

// HLConfigGraphLoadIndicationAppear

HLConfigGraphLoadIndicationAppear::HLConfigGraphLoadIndicationAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_text(forwarded(new HLConfigTextStyle(root, 24, HLConfigColor(QColor(Qt::black)), this), this))
{
}

void HLConfigGraphLoadIndicationAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphLoadIndicationAppear::setDisplayDelay(int ms)
{
    setField(this, m_delay, ms);
}

void HLConfigGraphLoadIndicationAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_visible = json.value(keyVisible()).toBool(true);
    // toInt() also gives 300 for a number that is not whole, such as 250.5.
    m_delay = json.value(HLConfigKeys::delay()).toInt(300);
    // The text style reads this same object, not a child, so its keys must differ from the two
    // above.
    m_text->load(json, err);
}

void HLConfigGraphLoadIndicationAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    json.insert(HLConfigKeys::delay(), m_delay);
    m_text->save(json);
}
