/*
 * Ties a time graph's plot to the run of its data view. HLTimeGraphWidget lays out the plot and
 * its scale action, and HLTimeGraph passes the run's events on to the plot, looking it up through
 * plot() so that calls made after the widget is gone do nothing. init settles in m_ownTime who
 * moves the view: a time control through setTimeInterval, or the graph itself in refreshTime while
 * the plot is in Live mode.
 */
#include "hl/dataview/timegraph/hltimegraph.h"

#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/timegraph/hltimegraphexecconfigdialog.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphwritetimeindication.h"

#include <QAction>
#include <QVBoxLayout>

HLTimeGraphWidget::HLTimeGraphWidget(const HLTimeGraphConfig &config, const HLExecMode *mode, HLDataviewExecUI *ui,
                                     QWidget *parent)
    : HLBaseWidget(parent)
    , m_plot(new HLTimeGraphPlot(this))
    , m_actionConfig(new QAction(this))
{
    setObjectName(QStringLiteral("HLTimeGraphWidget"));
    resize(400, 300);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch shares out space among neighbours in a layout: 100 beside a widget with 50 gets
    // two thirds of it, as far as the size limits allow.
    policy.setHorizontalStretch(100);
    policy.setVerticalStretch(100);
    setSizePolicy(policy);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot->setObjectName(QStringLiteral("plot"));
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_plot);
    m_actionConfig->setObjectName(QStringLiteral("actionConfig"));
    connect(m_actionConfig, &QAction::triggered, this, &HLTimeGraphWidget::changeConfig);
    // The action stays a child of this widget; the plot only lists it among its own actions.
    m_plot->addAction(m_actionConfig);
    retranslateUi();
    m_plot->setup(config, mode, ui);
}

HLTimeGraphWidget::~HLTimeGraphWidget() = default;

void HLTimeGraphWidget::changeConfig()
{
    // The dialog takes the settings by reference, so without any there is nothing to open.
    if (!m_plot->execConfig())
        return;
    HLTimeGraphExecConfigDialog dialog(this, *m_plot->execConfig());
    if (dialog.exec() == QDialog::Accepted)
        m_plot->setExecConfig(dialog.config());
}

void HLTimeGraphWidget::retranslateUi()
{
    m_actionConfig->setText(tr("Change y scale..."));
}

HLTimeGraph::HLTimeGraph(const HLTimeGraphConfig &config, const HLExecMode *mode, HLDataviewExecUI *ui)
    : m_widget(new HLTimeGraphWidget(config, mode, ui))
{}

HLTimeGraph::~HLTimeGraph()
{
    // The widget is made without a parent, so it is deleted here. If a parent given to it later
    // has already destroyed it, the QPointer is null and the delete does nothing.
    delete m_widget.data();
}

HLTimeGraphPlot *HLTimeGraph::plot() const
{
    return m_widget ? m_widget->plot() : nullptr;
}

void HLTimeGraph::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui)
{
    HLTimeGraphPlot *p = plot();
    if (!p)
        return;
    p->connectLegendToScheme(scheme, ctx);
    HLDataviewTimeCtl *ctl = ui ? ui->timeCtl(this) : nullptr;
    // With a control refreshTime returns at once, so the view is not moved from two sides.
    m_ownTime = !ctl;
    // Without a time control the graph keeps a view of the time panel's default length and follows the
    // acquisition itself (refreshTime): a view without length would neither move nor drop old samples.
    p->setTimeParams(ctl ? ctl->interval() : HLRelTimeInterval(HLRelTime(), HLVisTimePanelConfig::defaultInterval()));
    if (ui)
        ui->timeFormatSource(this);
}

void HLTimeGraph::setSession(const HLExecSessionInfo *session)
{
    if (HLTimeGraphPlot *p = plot())
        p->resetLegend(session);
}

void HLTimeGraph::setTimeResolver(HLTimeResolver *resolver)
{
    if (HLTimeGraphPlot *p = plot(); p && resolver)
        p->addTimeBreakIndicator(resolver);
}

void HLTimeGraph::storageWriteStarted(HLRelTime time)
{
    // Null both without a plot and for a plot without a write time indication; the event is
    // dropped then.
    if (HLTimeGraphWriteTimeIndication *w = plot() ? plot()->writeTimeIndication() : nullptr)
        w->writeStarted(time);
}

void HLTimeGraph::storageWriteStopped(HLRelTime time)
{
    if (HLTimeGraphWriteTimeIndication *w = plot() ? plot()->writeTimeIndication() : nullptr)
        w->writeStopped(time);
}

void HLTimeGraph::storageWriteRestarted(HLRelTime time)
{
    if (HLTimeGraphWriteTimeIndication *w = plot() ? plot()->writeTimeIndication() : nullptr)
        w->writeRestarted(time);
}

void HLTimeGraph::uiBuilt()
{
    if (HLTimeGraphPlot *p = plot()) {
        // refreshTime moves the view only in Live mode, so a graph without a time control stands
        // still until this call.
        p->setMode(HLTimeGraphPlot::Live);
        p->replot(QCustomPlot::rpQueuedReplot);
    }
}

void HLTimeGraph::refreshTime(HLRelTime time)
{
    HLTimeGraphPlot *p = plot();
    if (!m_ownTime || !p || p->mode() != HLTimeGraphPlot::Live)
        return;
    // As the time panel does: once the time passes the view's end, the view ends at the time.
    const HLRelTime length = HLVisTimePanelConfig::defaultInterval();
    // The length stays the same and only the end follows the time. If the default length were 60
    // s, a view of 0 to 60 s would stay at 45 s and become 15 to 75 s at 75 s. The second test
    // keeps the new start above zero.
    if (time > p->view().end() && time > length)
        p->setTimeParams(HLRelTimeInterval(time - length, time));
}

void HLTimeGraph::refreshData()
{
    if (HLTimeGraphPlot *p = plot())
        p->refreshData();
}

void HLTimeGraph::refreshView()
{
    if (HLTimeGraphPlot *p = plot())
        p->refreshView();
}

void HLTimeGraph::showSession(const HLExecSessionInfo *, HLRelTime start)
{
    if (HLTimeGraphPlot *p = plot()) {
        // The mode changes before the request, so its listeners already find the plot in View
        // mode, and refreshTime no longer moves the view away from the stored session.
        p->setMode(HLTimeGraphPlot::View);
        emit p->viewPrepareRequested(start);
    }
}

void HLTimeGraph::clearSession()
{
    if (HLTimeGraphPlot *p = plot())
        p->clearSession();
}

void HLTimeGraph::cleanup()
{
    if (HLTimeGraphPlot *p = plot())
        p->refreshLegend();
}

QWidget *HLTimeGraph::widget()
{
    return m_widget.data();
}

void HLTimeGraph::setTimeInterval(const HLRelTimeInterval &interval)
{
    if (HLTimeGraphPlot *p = plot())
        p->setTimeParams(interval);
}

void HLTimeGraph::setTimeFormat(HLTimeFormat *format)
{
    if (HLTimeGraphPlot *p = plot())
        p->setTimeFormat(format);
}
