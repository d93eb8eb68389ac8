/*
 * Loads and saves the look of a graph's title and of its legend, two independent classes built
 * alike. Each puts its flags and its text style into one JSON object, so the keys of the flags
 * must not clash with those of the style.
 */
#include "hl/dataview/model/hlconfiggraphtitleappear.h"

#include "hl/dataview/model/hlconfiggraphappearstore.h"

// HLConfigGraphTitleAppear

HLConfigGraphTitleAppear::HLConfigGraphTitleAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(forwarded(new HLConfigTextStyle(root, this), this))
{
}

void HLConfigGraphTitleAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphTitleAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A title without a stored flag is hidden, while the legend below is shown. Both fallbacks
    // match the initial values in the header.
    m_visible = json.value(keyVisible()).toBool(false);
    m_text->load(json, err);
}

void HLConfigGraphTitleAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    m_text->save(json);
}

// HLConfigGraphLegendAppear

HLConfigGraphLegendAppear::HLConfigGraphLegendAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(forwarded(new HLConfigTextStyle(root, this), this))
{
}

void HLConfigGraphLegendAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphLegendAppear::setShowValues(bool show)
{
    setField(this, m_showValues, show);
}

void HLConfigGraphLegendAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_visible = json.value(keyVisible()).toBool(true);
    // The key is spelled out here and again in saveConfig(). The two must stay equal, or the flag
    // would fall back to false on each load.
    m_showValues = json.value(QStringLiteral("ShowValues")).toBool(false);
    m_text->load(json, err);
}

void HLConfigGraphLegendAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    json.insert(QStringLiteral("ShowValues"), m_showValues);
    m_text->save(json);
}
