/*
 * Combines a values box that has a title with a line that has lineArrow at both ends, and passes
 * loads and saves on to them under separate keys. It has no settings of its own, so defaults and
 * fallbacks come from these two parts.
 */
#include "hl/dataview/model/hlconfiggraphmeasappear.h"

#include "hl/dataview/model/hlconfiggraphappearstore.h"

// HLConfigGraphMeasAppear

HLConfigGraphMeasAppear::HLConfigGraphMeasAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_rect(forwarded(new HLConfigGraphValuesRectAppear(root, true, this), this)),
      m_line(forwarded(new HLConfigGraphLineAppear(root, true, HLConfigGraphLineEndingStyles::lineArrow(), this), this))
{
}

void HLConfigGraphMeasAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_rect, HLConfigKeys::valuesRect(), err);
    loadChild(json, m_line, HLConfigKeys::line(), err);
}

void HLConfigGraphMeasAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_rect, HLConfigKeys::valuesRect());
    saveChild(json, m_line, HLConfigKeys::line());
}
