#ifndef HLGRAPHAPPEARCONFIGWIDGET_H
#define HLGRAPHAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphaxisappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphcursorappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphgeneralappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphmeasappearconfigwidget.h"

class QTabWidget;

// The whole look of one graph.
using HLGraphAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphAppear>;
using HLGraphAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAppear>;
using HLGraphAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAppear>;
// The tabs' hosts: "graph_appear_general_" and "graph_appear_axes_" (the name unchanged), "graph_tracer_" ("%1
// tracer"), "graph_markers_" ("%1 markers"), "graph_meas_" ("%1 measurements"); after undo and redo the tab of the
// edit becomes current before its editor shows the edit.
using HLGraphAppearConfigGeneralConfigOp = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphAppear>;
using HLGraphAppearConfigOpExecGeneral = HLGraphAppearConfigGeneralConfigOp;
using HLGraphAppearConfigOpAxes = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphAxisAppear>;
using HLGraphAppearConfigOpExecAxes = HLGraphAppearConfigOpAxes;
using HLGraphAppearConfigOpTracer = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphTracerAppear>;
using HLGraphAppearConfigOpExecTracer = HLGraphAppearConfigOpTracer;
using HLGraphAppearConfigOpMarkers = HLGraphAppearConfigOpTracer;
using HLGraphAppearConfigOpExecMarkers = HLGraphAppearConfigOpTracer;
using HLGraphAppearConfigOpMeas = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphMeasAppear>;
using HLGraphAppearConfigOpExecMeas = HLGraphAppearConfigOpMeas;

// "General", "Axes", "Tracer", "Markers" and "Measurements", each a scrolled editor of one part of the look; the
// graph kind's capabilities hide the last three for good. The tab shown last comes back (group
// "HLGraphAppearConfigWidget", shared by all graphs). Edits go, prefixed, to the owner's host. GUI thread only.
class HLGraphAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphAppear>
{
    Q_OBJECT
public:
    explicit HLGraphAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphAppearConfigWidget() override;

    enum Page { GeneralPage, AxesPage, TracerPage, MarkersPage, MeasPage };

    // appear is not owned and may be null; what its graph offers is asked of the graph owning it.
    void init(HLConfigGraphAppear *appear, bool editEnabled);
    void setSubOpExecutor(HLGraphAppearConfigSubOpExecutor *host) { setEditHost(host); }
    HLConfigGraphAppear *appearConfig() const { return static_cast<HLConfigGraphAppear *>(config()); }
    QTabWidget *tabs() const { return m_tabs; }
    void showAxesTab();
    HLGraphGeneralAppearConfigWidget *generalEditor() const { return m_general; }
    HLGraphAxisAppearConfigWidget *axesEditor() const { return m_axes; }
    HLGraphTracerAppearConfigWidget *tracerEditor() const { return m_tracer; }
    HLGraphMarkerAppearConfigWidget *markersEditor() const { return m_markers; }
    HLGraphMeasAppearConfigWidget *measEditor() const { return m_meas; }

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

protected:
    HLConfigGraphAppear *editedValue() const override { return appearConfig(); }

private:
    QTabWidget *m_tabs;
    HLGraphGeneralAppearConfigWidget *m_general;
    HLGraphAxisAppearConfigWidget *m_axes;
    HLGraphTracerAppearConfigWidget *m_tracer;
    HLGraphMarkerAppearConfigWidget *m_markers;
    HLGraphMeasAppearConfigWidget *m_meas;
    HLGraphAppearConfigGeneralConfigOp m_generalHost;
    HLGraphAppearConfigOpAxes m_axesHost;
    HLGraphAppearConfigOpTracer m_tracerHost;
    HLGraphAppearConfigOpMarkers m_markersHost;
    HLGraphAppearConfigOpMeas m_measHost;
};

#endif // HLGRAPHAPPEARCONFIGWIDGET_H
