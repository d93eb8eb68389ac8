/*
 * Lets several plots share one trace cursor: as the mouse enters, moves in or leaves one plot, the
 * tracers of the group's plots show, move or hide their cursors together. Plots report to the
 * group as mouse trackers from addPlot on. m_traceOn follows the application-wide trace action,
 * m_cursorsShown tells whether cursors are up, and m_currentPlot is the plot last entered. A
 * double-click while cursors are shown adds a marker through the state object, which is also the
 * target for loading and the source for saving.
 */
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"

#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/dataview/timegraph/hltimegraphmousectl.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphtracegroupstate.h"
#include "hl/dataview/timegraph/hltimegraphuseritemsviewdialog.h"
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
    // The shortcut works from any window of the application, since the action is not tied to one
    // plot.
    action->setShortcutContext(Qt::ApplicationShortcut);
}

QString HLTimeGraphTraceAction::actionText() const
{
    return tr("Trace cursor graph values");
}

HLTimeGraphUserItemsViewSharedAction &HLTimeGraphUserItemsViewSharedAction::instance()
{
    static HLTimeGraphUserItemsViewSharedAction action;
    return action;
}

QString HLTimeGraphUserItemsViewSharedAction::actionText() const
{
    return tr("View plot user items...");
}

namespace {
// A config whose typeKey() is "a" gives "TraceGroupState_cfg_a"; a group without config gets the
// bare "TraceGroupState".
QString stateObjType(const HLTimeGraphTraceGroupConfig *config)
{
    const QString type = QStringLiteral("TraceGroupState");
    return config ? type + QStringLiteral("_cfg_") + config->typeKey() : type;
}
} // namespace

HLTimeGraphTraceGroup::HLTimeGraphTraceGroup(const HLDataviewSharedObjectRef &ref, const QString &name,
                                             HLDataviewExecUI *ui, const HLTimeGraphTraceGroupConfig *config)
    : HLDataviewSharedObject(ref)
    , HLDataviewItemStateObject(ui, stateObjType(config), config ? config->instanceId() : HLObjectInstanceId())
    , m_traceAction(HLTimeGraphTraceAction::instance().action())
    , m_userItemsAction(HLTimeGraphUserItemsViewSharedAction::instance().action())
{
    setObjectName(name);
    // Created before the group is registered with uiState below, because loadTarget and saveSource
    // hand out this object.
    m_state = std::make_unique<HLTimeGraphTraceGroupState>(this);
    connect(m_traceAction.data(), &QAction::toggled, this, &HLTimeGraphTraceGroup::onTraceAction);
    // Both actions are shared by all groups, so one trigger reaches each of them; sharedActionPlot
    // then sorts out whether this group is meant.
    connect(m_userItemsAction.data(), &QAction::triggered, this, &HLTimeGraphTraceGroup::viewUserItems);
    // The state saved by an earlier run reaches it when the session starts.
    if (HLDataviewExecUIState *uiState = ui ? ui->uiState() : nullptr) {
        AcqError err;
        uiState->addStateObject(this, err);
    }
    retranslate();
}

HLTimeGraphTraceGroup::HLTimeGraphTraceGroup(const HLTimeGraphTraceGroupConfig &config, HLDataviewExecUI *ui)
    : HLTimeGraphTraceGroup(config.ref(), config.customName(), ui, &config)
{}

HLTimeGraphTraceGroup::~HLTimeGraphTraceGroup()
{
    // Markers and measurements leave the plots and the run-time state before the group does.
    m_state.reset();
    for (const QPointer<HLTimeGraphPlot> &plot : qAsConst(m_plots))
        if (plot)
            plot->mouseCtl()->removeTracker(this);
}

void HLTimeGraphTraceGroup::addPlot(HLTimeGraphPlot *plot)
{
    plot->mouseCtl()->addTracker(this);
    m_plots.append(plot);
}

// Plots destroyed since addPlot leave null entries in m_plots; going through this list spares
// callers the check.
QList<HLTimeGraphPlot *> HLTimeGraphTraceGroup::plots() const
{
    QList<HLTimeGraphPlot *> list;
    for (const QPointer<HLTimeGraphPlot> &plot : m_plots)
        if (plot)
            list << plot.data();
    return list;
}

HLDataviewItemState *HLTimeGraphTraceGroup::loadTarget()
{
    return m_state.get();
}

HLDataviewItemState *HLTimeGraphTraceGroup::saveSource()
{
    return m_state.get();
}

QList<QAction *> HLTimeGraphTraceGroup::actionsFor(HLTimeGraphPlot *) const
{
    QList<QAction *> list;
    if (m_traceAvailable && m_traceAction)
        list << m_traceAction.data();
    if (m_userItemsAction)
        list << m_userItemsAction.data();
    if (m_state)
        list << m_state->actions();
    return list;
}

void HLTimeGraphTraceGroup::retranslate()
{
    HLTimeGraphTraceAction::instance().retranslate();
    HLTimeGraphUserItemsViewSharedAction::instance().retranslate();
    if (m_state)
        m_state->retranslate();
}

// A context menu plot decides alone: if it is not in this group the result is null, even when the
// group has a current plot. Otherwise the plot last entered counts, and with mouseInside set the
// pointer must still be in it.
HLTimeGraphPlot *HLTimeGraphTraceGroup::sharedActionPlot(bool mouseInside) const
{
    if (HLTimeGraphPlot *menuPlot = HLTimeGraphPlot::contextMenuPlot())
        return plots().contains(menuPlot) ? menuPlot : nullptr;
    HLTimeGraphPlot *plot = m_currentPlot.data();
    return plot && (!mouseInside || plot->mouseCtl()->isInside()) ? plot : nullptr;
}

void HLTimeGraphTraceGroup::viewUserItems()
{
    HLTimeGraphPlot *plot = sharedActionPlot(false);
    if (!plot)
        return;
    HLTimeGraphUserItemsViewDialog dialog(plot, this, plot->timeAxis()->timeFormat(), true);
    dialog.exec();
}

void HLTimeGraphTraceGroup::onTraceAction()
{
    // Drops a toggle that would leave this group's tracing as it is.
    if (!m_traceAvailable || !m_traceAction || m_traceAction->isChecked() == m_traceOn)
        return;
    m_traceOn = m_traceAction->isChecked();
    // With the mouse outside, cursors wait for the next mouseEnter; mouseMove only moves cursors
    // that are already up.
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

// m_currentPlot is kept, so shared actions and switching tracing on again still find the plot last
// entered.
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
    // Must run before m_currentPlot changes. Hiding clears m_cursorsShown, so the code below shows
    // the cursors anew instead of moving them, and only showCursor tells a tracer whether its plot
    // is the current one. Going from plot A to B hides all cursors, then shows them with B as
    // current.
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
    // If entering the next plot is reported before leaving this one, m_currentPlot is already the
    // new plot and its cursors must stay.
    if (m_cursorsShown && plot == m_currentPlot)
        hideCursors();
}

void HLTimeGraphTraceGroup::mouseEvent(HLTimeGraphPlot *plot, QMouseEvent *event, const HLTimeGraphTracePos &pos)
{
    // Cursors are up only while tracing is on, so a double-click adds no marker when it is off.
    if (!event || event->type() != QEvent::MouseButtonDblClick || !m_cursorsShown || !m_state)
        return;
    // The plots stop following the mouse while the dialog is open.
    HLMouseCtl::instance()->traceLock();
    m_state->markersCtl()->addNewMarker(plot, pos);
    HLMouseCtl::instance()->traceUnlock();
}
