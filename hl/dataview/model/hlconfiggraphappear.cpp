/*
 * Creates the parts of a graph's look and reads and writes each as a child object under its own
 * key. The parts are made once in the constructor and a load refills them in place, so pointers
 * taken from the getters stay good across a load.
 */
#include "hl/dataview/model/hlconfiggraphappear.h"

#include "hl/dataview/model/hlconfiggraphappearstore.h"

// HLConfigGraphAppear

HLConfigGraphAppear::HLConfigGraphAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_background(forwarded(new HLConfigGraphBackgroundAppear(root, this), this)),
      m_title(forwarded(new HLConfigGraphTitleAppear(root, this), this)),
      m_legend(forwarded(new HLConfigGraphLegendAppear(root, this), this)),
      m_dataBreak(forwarded(new HLConfigGraphDataBreakAppear(root, this), this)),
      m_tracer(forwarded(new HLConfigGraphTracerAppear(root, false, this), this)),
      m_baseAxis(forwarded(new HLConfigGraphAxisAppear(root, this), this)),
      m_marker(forwarded(new HLConfigGraphMarkerAppear(root, this), this)),
      m_meas(forwarded(new HLConfigGraphMeasAppear(root, this), this)),
      m_load(forwarded(new HLConfigGraphLoadIndicationAppear(root, this), this))
{
}

void HLConfigGraphAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The calls share one err and nothing is tested between them, so trouble in one part does not
    // keep the later parts from being read.
    loadChild(json, m_background, HLConfigKeys::background(), err);
    loadChild(json, m_title, HLConfigKeys::title(), err);
    loadChild(json, m_legend, HLConfigKeys::legend(), err);
    loadChild(json, m_dataBreak, QStringLiteral("DataBreak"), err);
    loadChild(json, m_tracer, HLConfigKeys::tracer(), err);
    loadChild(json, m_baseAxis, HLConfigKeys::baseAxis(), err);
    loadChild(json, m_marker, HLConfigKeys::marker(), err);
    loadChild(json, m_meas, HLConfigKeys::meas(), err);
    loadChild(json, m_load, QStringLiteral("LoadIndication"), err);
}

void HLConfigGraphAppear::saveConfig(QJsonObject &json)
{
    // Each key must match the one in loadConfig(). "DataBreak" and "LoadIndication" are spelled
    // out in both methods, so a change in only one of them would leave the saved part unread at
    // the next load.
    saveChild(json, m_background, HLConfigKeys::background());
    saveChild(json, m_title, HLConfigKeys::title());
    saveChild(json, m_legend, HLConfigKeys::legend());
    saveChild(json, m_dataBreak, QStringLiteral("DataBreak"));
    saveChild(json, m_tracer, HLConfigKeys::tracer());
    saveChild(json, m_baseAxis, HLConfigKeys::baseAxis());
    saveChild(json, m_marker, HLConfigKeys::marker());
    saveChild(json, m_meas, HLConfigKeys::meas());
    saveChild(json, m_load, QStringLiteral("LoadIndication"));
}
