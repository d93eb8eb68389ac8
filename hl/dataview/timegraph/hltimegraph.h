#ifndef HLTIMEGRAPH_H
#define HLTIMEGRAPH_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLExecMode;
class HLTimeGraphConfig;
class HLTimeGraphPlot;
class QAction;

// The widget of a time graph: its plot and the action that changes the run-time scales.
class HLTimeGraphWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    HLTimeGraphWidget(const HLTimeGraphConfig &config, const HLExecMode *mode, HLDataviewExecUI *ui = nullptr,
                      QWidget *parent = nullptr);
    ~HLTimeGraphWidget() override;

    HLTimeGraphPlot *plot() const { return m_plot; }
    QAction *configAction() const { return m_actionConfig; }
    void retranslateUi() override;

public slots:
    // "Change y scale...": the run-time settings dialog on a copy of the plot's, applied when accepted.
    void changeConfig();

private:
    HLTimeGraphPlot *m_plot;
    QAction *m_actionConfig;
};

// The run-time time graph of a data view.
class HLTimeGraph : public HLDataviewVisualElement, public HLDataviewTimeElement, public HLTimeFormatDepElement
{
public:
    // ui (may be null) holds the trace groups.
    HLTimeGraph(const HLTimeGraphConfig &config, const HLExecMode *mode, HLDataviewExecUI *ui = nullptr);
    ~HLTimeGraph() override;

    HLTimeGraphWidget *graphWidget() const { return m_widget.data(); }
    // Null once the widget is gone.
    HLTimeGraphPlot *plot() const;

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    void setSession(const HLExecSessionInfo *session) override;
    void setTimeResolver(HLTimeResolver *resolver) override;
    void storageWriteStarted(HLRelTime time) override;
    void storageWriteStopped(HLRelTime time) override;
    void storageWriteRestarted(HLRelTime time) override;
    void uiBuilt() override;
    void refreshTime(HLRelTime time) override;
    void refreshData() override;
    void refreshView() override;
    void showSession(const HLExecSessionInfo *session, HLRelTime start) override;
    void clearSession() override;
    void cleanup() override;
    QWidget *widget() override;

    void setTimeInterval(const HLRelTimeInterval &interval) override;
    void setTimeFormat(HLTimeFormat *format) override;

private:
    QPointer<HLTimeGraphWidget> m_widget;
    // No time control was found at init: the graph moves its view itself.
    bool m_ownTime = false;
};

#endif // HLTIMEGRAPH_H
