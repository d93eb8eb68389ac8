#ifndef HLCONFIGGRAPHAPPEAR_H
#define HLCONFIGGRAPHAPPEAR_H

#include "hl/dataview/model/hlconfiggraphaxisappear.h"
#include "hl/dataview/model/hlconfiggraphbackgroundappear.h"
#include "hl/dataview/model/hlconfiggraphcursorappear.h"
#include "hl/dataview/model/hlconfiggraphdatabreakappear.h"
#include "hl/dataview/model/hlconfiggraphlineappear.h"
#include "hl/dataview/model/hlconfiggraphloadindicationappear.h"
#include "hl/dataview/model/hlconfiggraphmeasappear.h"
#include "hl/dataview/model/hlconfiggraphtitleappear.h"

// The whole look of one graph, stored in the graph element's own object beside its channels. Setters of the
// graph appearance objects store and mark modified only on a real change, and every owner forwards the
// modifications of its parts.
class HLConfigGraphAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigGraphBackgroundAppear *background() const { return m_background; }
    HLConfigGraphTitleAppear *title() const { return m_title; }
    HLConfigGraphLegendAppear *legend() const { return m_legend; }
    HLConfigGraphDataBreakAppear *dataBreak() const { return m_dataBreak; }
    HLConfigGraphTracerAppear *tracer() const { return m_tracer; }
    HLConfigGraphAxisAppear *baseAxis() const { return m_baseAxis; }
    HLConfigGraphMarkerAppear *marker() const { return m_marker; }
    HLConfigGraphMeasAppear *meas() const { return m_meas; }
    HLConfigGraphLoadIndicationAppear *loadIndication() const { return m_load; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphBackgroundAppear *m_background;
    HLConfigGraphTitleAppear *m_title;
    HLConfigGraphLegendAppear *m_legend;
    HLConfigGraphDataBreakAppear *m_dataBreak;
    HLConfigGraphTracerAppear *m_tracer;
    HLConfigGraphAxisAppear *m_baseAxis;
    HLConfigGraphMarkerAppear *m_marker;
    HLConfigGraphMeasAppear *m_meas;
    HLConfigGraphLoadIndicationAppear *m_load;
};

#endif // HLCONFIGGRAPHAPPEAR_H
