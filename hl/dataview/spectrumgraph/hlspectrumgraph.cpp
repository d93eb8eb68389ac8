/*
 * Ties the spectrum plot to the data view. HLSpectrumGraphWidget hosts the plot and an action
 * whose dialog edits a copy of the plot's run-time axis settings; HLSpectrumGraph is the view's
 * element and forwards session and time calls to that plot. It reaches the plot through a guarded
 * pointer to the widget, so these calls do nothing once the widget has been destroyed elsewhere.
 */
#include "hl/dataview/spectrumgraph/hlspectrumgraph.h"

#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfigdialog.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphplot.h"

#include <QAction>
#include <QVBoxLayout>

HLSpectrumGraphWidget::HLSpectrumGraphWidget(const HLSpectrumGraphConfig &config, const HLExecMode *mode,
                                             QWidget *parent)
    : HLBaseWidget(parent)
    , m_plot(new HLSpectrumGraphPlot(this))
    , m_actionConfig(new QAction(this))
{
    setObjectName(QStringLiteral("HLSpectrumGraphWidget"));
    resize(400, 300);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(100);
    policy.setVerticalStretch(100);
    setSizePolicy(policy);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot->setObjectName(QStringLiteral("plot"));
    layout->addWidget(m_plot);
    m_actionConfig->setObjectName(QStringLiteral("actionConfig"));
    connect(m_actionConfig, &QAction::triggered, this, &HLSpectrumGraphWidget::changeConfig);
    m_plot->addAction(m_actionConfig);
    retranslateUi();
    m_plot->setConfig(config, mode);
}

HLSpectrumGraphWidget::~HLSpectrumGraphWidget() = default;

void HLSpectrumGraphWidget::changeConfig()
{
    // The dialog is given a reference to the settings, so there must be an object to dereference.
    if (!m_plot->execConfig())
        return;
    HLSpectrumGraphExecConfigDialog dialog(this, *m_plot->execConfig());
    if (dialog.exec() == QDialog::Accepted)
        m_plot->applyExecConfig(dialog.settings());
}

void HLSpectrumGraphWidget::retranslateUi()
{
    m_actionConfig->setText(tr("Change axes scale..."));
}

HLSpectrumGraph::HLSpectrumGraph(const HLSpectrumGraphConfig &config, const HLExecMode *mode)
    : m_widget(new HLSpectrumGraphWidget(config, mode))
{}

HLSpectrumGraph::~HLSpectrumGraph()
{
    // The pointer is null if the widget was destroyed earlier, for instance by a parent it was
    // given, and deleting null does nothing.
    delete m_widget.data();
}

HLSpectrumGraphPlot *HLSpectrumGraph::plot() const
{
    return m_widget ? m_widget->plot() : nullptr;
}

void HLSpectrumGraph::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui)
{
    HLSpectrumGraphPlot *p = plot();
    if (!p)
        return;
    p->connectLegendToScheme(scheme, ctx);
    // Without a user interface or a time control the view time is left alone. Otherwise the plot
    // takes the current start at once instead of waiting for the next setTimeInterval.
    if (ui)
        if (HLDataviewTimeCtl *ctl = ui->timeCtl(this))
            p->setViewTime(ctl->interval().start());
}

void HLSpectrumGraph::clearSession()
{
    if (HLSpectrumGraphPlot *p = plot())
        p->clearSizeDepItems();
}

void HLSpectrumGraph::cleanup()
{
    if (HLSpectrumGraphPlot *p = plot())
        p->refreshLegend();
}

QWidget *HLSpectrumGraph::widget()
{
    return m_widget.data();
}

void HLSpectrumGraph::setTimeInterval(const HLRelTimeInterval &interval)
{
    // The interval's length plays no part: for 2 s to 5 s the plot gets 2 s.
    if (HLSpectrumGraphPlot *p = plot())
        p->setViewTime(interval.start());
}
