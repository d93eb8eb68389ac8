#include "hl/dataview/timegraph/hltimegraph.h"

#include "hl/dataview/model/hltimegraphconfig.h"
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
    m_plot->addAction(m_actionConfig);
    retranslateUi();
    m_plot->setup(config, mode, ui);
}

HLTimeGraphWidget::~HLTimeGraphWidget() = default;

void HLTimeGraphWidget::changeConfig()
{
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
    if (ui) {
        if (HLDataviewTimeCtl *ctl = ui->timeCtl(this))
            p->setTimeParams(ctl->interval());
        ui->timeFormatSource(this);
    }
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
        p->setMode(HLTimeGraphPlot::Live);
        p->replot(QCustomPlot::rpQueuedReplot);
    }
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
