#ifndef HLSPECTRUMGRAPH_H
#define HLSPECTRUMGRAPH_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLExecMode;
class HLSpectrumGraphConfig;
class HLSpectrumGraphPlot;
class QAction;

// The widget of a spectrum graph: its plot and the action that changes the run-time axis scales.
class HLSpectrumGraphWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    HLSpectrumGraphWidget(const HLSpectrumGraphConfig &config, const HLExecMode *mode, QWidget *parent = nullptr);
    ~HLSpectrumGraphWidget() override;

    HLSpectrumGraphPlot *plot() const { return m_plot; }
    QAction *configAction() const { return m_actionConfig; }
    void retranslateUi() override;

public slots:
    // "Change axes scale...": the run-time settings dialog on a copy of the plot's, applied when accepted.
    void changeConfig();

private:
    HLSpectrumGraphPlot *m_plot;
    QAction *m_actionConfig;
};

// The run-time spectrum graph of a data view: the newest spectrum of each channel, live or recomputed from the
// recorded data at the start of the view.
class HLSpectrumGraph : public HLDataviewVisualElement, public HLDataviewTimeElement
{
public:
    HLSpectrumGraph(const HLSpectrumGraphConfig &config, const HLExecMode *mode);
    ~HLSpectrumGraph() override;

    HLSpectrumGraphWidget *graphWidget() const { return m_widget.data(); }
    // Null once the widget is gone.
    HLSpectrumGraphPlot *plot() const;

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    void clearSession() override;
    void cleanup() override;
    QWidget *widget() override;

    void setTimeInterval(const HLRelTimeInterval &interval) override;

private:
    QPointer<HLSpectrumGraphWidget> m_widget;
};

#endif // HLSPECTRUMGRAPH_H
