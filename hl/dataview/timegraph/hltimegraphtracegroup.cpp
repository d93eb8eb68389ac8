#include "hl/dataview/timegraph/hltimegraphtracegroup.h"

#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/edit/hlmousectl.h"

#include <QAction>
#include <QIcon>
#include <QMouseEvent>

HLTimeGraphTraceAction &HLTimeGraphTraceAction::instance()
{
    static HLTimeGraphTraceAction action;
    return action;
}

void HLTimeGraphTraceAction::initAction(QAction *action)
{
    action->setIcon(QIcon(QStringLiteral(":/hlicons/trace.png")));
    action->setCheckable(true);
    action->setShortcut(QKeySequence(tr("Ctrl+Shift+T")));
    action->setShortcutContext(Qt::ApplicationShortcut);
}

QString HLTimeGraphTraceAction::actionText() const
{
    return tr("Trace cursor graph values");
}

HLTimeGraphTraceGroup::HLTimeGraphTraceGroup(const HLDataviewSharedObjectRef &ref, const QString &name)
    : HLDataviewSharedObject(ref)
    , m_traceAction(HLTimeGraphTraceAction::instance().action())
{
    setObjectName(name);
    connect(m_traceAction.data(), &QAction::toggled, this, &HLTimeGraphTraceGroup::onTraceAction);
    HLTimeGraphTraceAction::instance().retranslate();
}

HLTimeGraphTraceGroup::HLTimeGraphTraceGroup(const HLTimeGraphTraceGroupConfig &config)
    : HLTimeGraphTraceGroup(config.ref(), config.customName())
{}

HLTimeGraphTraceGroup::~HLTimeGraphTraceGroup()
{
    for (const QPointer<HLTimeGraphPlot> &plot : qAsConst(m_plots))
        if (plot)
            plot->mouseCtl()->removeTracker(this);
}

void HLTimeGraphTraceGroup::addPlot(HLTimeGraphPlot *plot)
{
    plot->mouseCtl()->addTracker(this);
    m_plots.append(plot);
}

QList<HLTimeGraphPlot *> HLTimeGraphTraceGroup::plots() const
{
    QList<HLTimeGraphPlot *> list;
    for (const QPointer<HLTimeGraphPlot> &plot : m_plots)
        if (plot)
            list << plot.data();
    return list;
}

QList<QAction *> HLTimeGraphTraceGroup::actionsFor(HLTimeGraphPlot *) const
{
    QList<QAction *> list;
    if (m_traceAvailable && m_traceAction)
        list << m_traceAction.data();
    return list;
}

void HLTimeGraphTraceGroup::retranslate()
{
    HLTimeGraphTraceAction::instance().retranslate();
}

void HLTimeGraphTraceGroup::onTraceAction()
{
    if (!m_traceAvailable || !m_traceAction || m_traceAction->isChecked() == m_traceOn)
        return;
    m_traceOn = m_traceAction->isChecked();
    if (m_traceOn && m_currentPlot && m_currentPlot->mouseCtl()->isInside())
        showCursors(m_currentPlot->mouseCtl()->position());
    else
        hideCursors();
}

void HLTimeGraphTraceGroup::showCursors(const HLTimeGraphTracePos &pos)
{
    if (!m_traceOn || m_cursorsShown)
        return;
    m_cursorsShown = true;
    m_position = pos;
    for (HLTimeGraphPlot *plot : plots())
        if (HLTimeGraphCursorTracer *tracer = plot->cursorTracer())
            tracer->showCursor(pos, plot == m_currentPlot);
}

void HLTimeGraphTraceGroup::hideCursors()
{
    if (!m_cursorsShown)
        return;
    for (HLTimeGraphPlot *plot : plots())
        if (HLTimeGraphCursorTracer *tracer = plot->cursorTracer())
            tracer->hideCursor();
    m_cursorsShown = false;
}

void HLTimeGraphTraceGroup::moveCursors(const HLTimeGraphTracePos &pos)
{
    if (!m_cursorsShown || !m_currentPlot)
        return;
    m_position = pos;
    for (HLTimeGraphPlot *plot : plots())
        if (HLTimeGraphCursorTracer *tracer = plot->cursorTracer())
            tracer->moveCursor(pos);
}

void HLTimeGraphTraceGroup::mouseEnter(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos)
{
    if (m_cursorsShown && plot != m_currentPlot)
        hideCursors();
    m_currentPlot = plot;
    if (!m_traceOn)
        return;
    if (m_cursorsShown)
        moveCursors(pos);
    else
        showCursors(pos);
}

void HLTimeGraphTraceGroup::mouseMove(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos)
{
    if (m_cursorsShown && plot == m_currentPlot)
        moveCursors(pos);
}

void HLTimeGraphTraceGroup::mouseLeave(HLTimeGraphPlot *plot)
{
    if (m_cursorsShown && plot == m_currentPlot)
        hideCursors();
}

void HLTimeGraphTraceGroup::mouseEvent(HLTimeGraphPlot *, QMouseEvent *, const HLTimeGraphTracePos &)
{
    // The double-click marker comes with the group's markers.
}
