/*
 * Puts a plot's cursor on the screen for its trace group and takes it off again. The constructor
 * finds or makes the group and adds the plot to it. showCursor then creates the cursor and swaps
 * the mouse pointer, moveCursor redraws only the places left and taken where it can, and
 * hideCursor deletes the cursor and restores the pointer.
 */
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"

#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/timegraph/hltimegraphcursor.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"

#include <QBitmap>

namespace {
// The trace icon in the colour of the values box's trace point, 16 x 16 (made once).
const QPixmap &tracePixmap(const QColor &color)
{
    static QPixmap pixmap;
    if (pixmap.isNull()) {
        const QPixmap icon = QPixmap(QStringLiteral(":/hlicons/trace.png"))
                                 .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The mask has hard edges, one bit per pixel; filling at 256 and shrinking last smooths
        // them.
        QPixmap filled(256, 256);
        filled.fill(color);
        filled.setMask(icon.mask());
        pixmap = filled.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return pixmap;
}
} // namespace

HLTimeGraphCursorTracer::HLTimeGraphCursorTracer(HLTimeGraphPlot *plot, const HLTimeGraphConfig &config,
                                                 HLDataviewExecUI *ui)
    : QObject(plot)
    , m_plot(plot)
    , m_appear(config.appear() ? config.appear()->tracer()->cursor() : nullptr)
    , m_notify(new HLTimeGraphReplotNotifyItem(plot->cursorLayer(), this))
{
    connect(m_notify, &HLTimeGraphReplotNotifyItem::replotRequested, plot, &HLTimeGraphPlot::layerReplotRequest);
    const HLGraphTracerConfig *tracer = config.tracer();
    if (ui && tracer)
        m_group = dynamic_cast<HLTimeGraphTraceGroup *>(ui->sharedObject(tracer->traceGroupPointer()->ref()));
    // Also reached when the named shared object is of another type, as the cast gives null then.
    if (!m_group) {
        auto group = std::make_unique<HLTimeGraphTraceGroup>(
            HLDataviewSharedObjectRef(), config.layoutElement() ? config.layoutElement()->name() : QString(), ui);
        // The pointer is taken before the group is handed on, because release and move leave the
        // local one empty.
        m_group = group.get();
        if (ui)
            ui->addSharedObject(group.release());
        else
            m_ownGroup = std::move(group);
    }
    m_group->addPlot(plot);
}

HLTimeGraphCursorTracer::~HLTimeGraphCursorTracer()
{
    if (m_cursor)
        hideCursor();
    if (m_group)
        m_plot->mouseCtl()->removeTracker(m_group.data());
}

void HLTimeGraphCursorTracer::showCursor(const HLTimeGraphTracePos &pos, bool isCurrentPlot)
{
    // A second call must not get through: it would save the trace icon as the pointer to restore
    // and lose the first cursor.
    if (m_cursor || !m_appear)
        return;
    m_savedCursor = m_plot->cursor();
    const QPixmap &pixmap = tracePixmap(m_appear->valuesRect()->tracePoint()->pen()->qtPen().color());
    m_plot->setCursor(QCursor(pixmap, 4, 5));
    m_cursor = new HLTimeGraphCursor(m_plot, *m_appear, isCurrentPlot);
    m_cursor->setLayer(m_plot->cursorLayer());
    m_cursor->setPosition(pos);
    m_notify->replotRequest();
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void HLTimeGraphCursorTracer::moveCursor(const HLTimeGraphTracePos &pos)
{
    if (!m_cursor)
        return;
    // Only where the cursor was and is now: the rest of its layer stays as drawn.
    QRegion drawn;
    const bool known = m_cursor->drawnBounds(&drawn);
    m_cursor->setPosition(pos);
    // The old place can't be told after an axis change, so the whole layer is drawn again.
    if (!known) {
        m_notify->replotRequest();
        return;
    }
    const QRegion now = m_cursor->bounds();
    // For a move from x 100 to 140 this covers two narrow columns with their boxes, not the strip
    // between.
    m_plot->replotLayerPart(m_plot->cursorLayer(), drawn + now);
    // Follows the redraw and hands over the bounds already worked out, which spares the next move
    // from doing it again.
    m_cursor->setDrawnBounds(now);
}

void HLTimeGraphCursorTracer::hideCursor()
{
    if (!m_cursor)
        return;
    delete m_cursor;
    // Null tells showCursor that it may make a new cursor.
    m_cursor = nullptr;
    m_plot->setCursor(m_savedCursor);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

bool HLTimeGraphCursorTracer::hasActions() const
{
    return m_group && !m_group->actionsFor(m_plot).isEmpty();
}

QList<QAction *> HLTimeGraphCursorTracer::actions() const
{
    return m_group ? m_group->actionsFor(m_plot) : QList<QAction *>();
}

HLTimeGraphTraceGroup *HLTimeGraphCursorTracer::group() const
{
    return m_group.data();
}
