/*
 * Keeps the pen for the data break marks, black and dash-dotted until changed or loaded, and
 * stores it under keyPen() directly in the given object, with no nesting.
 */
#include "hl/dataview/model/hlconfiggraphdatabreakappear.h"

#include "hl/dataview/model/hlconfiggraphappearstore.h"

// HLConfigGraphDataBreakAppear

HLConfigGraphDataBreakAppear::HLConfigGraphDataBreakAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_pen(forwarded(newPen(root, this, Qt::black, HLConfigLineStyles::dashDot()), this))
{
}

void HLConfigGraphDataBreakAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_pen, keyPen(), err);
}

void HLConfigGraphDataBreakAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_pen, keyPen());
}
