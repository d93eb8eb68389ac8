/*
 * Draws a QCustomPlot through image buffers that know whether they are clean, which base they hold
 * and where they are opaque, so that clearing and composing can skip pixels. ensurePaintBuffers
 * supplies the buffers, replotBuffers paints all layers into them and replotLayerPart just a
 * region of one layer; paintEvent then puts the buffers on the widget. These steps depend on the
 * way QCustomPlot assigns layers to buffers, which ensurePaintBuffers and buffersInUse follow. The
 * plot is also set up from its configuration here: setupLayout has to precede createChannels for
 * the channels to get legend entries.
 */
#include "hl/dataview/plot/hlgraphplot.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/plot/hlgraphboundeditem.h"
#include "hl/dataview/plot/hlgraphlayout.h"
#include "hl/dataview/plot/hlgraphvaluesrect.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {
// The protected QCPLayer::drawToPaintBuffer, reached through a member pointer that a derived class may form.
class LayerBufferDraw final : public QCPLayer
{
public:
    static void (QCPLayer::*member())() { return &LayerBufferDraw::drawToPaintBuffer; }
    static QWeakPointer<QCPAbstractPaintBuffer> QCPLayer::*buffer() { return &LayerBufferDraw::mPaintBuffer; }
};

// QCPLayer::draw's steps for one layerable, reached the same way.
class LayerableDraw final : public QCPLayerable
{
public:
    // These members are virtual: a call through the pointer still reaches the child's own
    // override.
    static QRect (QCPLayerable::*clipMember())() const { return &LayerableDraw::clipRect; }
    static void (QCPLayerable::*hintMember())(QCPPainter *) const { return &LayerableDraw::applyDefaultAntialiasingHint; }
    static void (QCPLayerable::*drawMember())(QCPPainter *) { return &LayerableDraw::draw; }
};

// True for 1 and 2, false for 1.25 or 0.5. At a whole ratio a logical pixel is a full block of
// image pixels, so a region can be cleared or copied without touching its neighbours.
bool isWholePixelRatio(double ratio)
{
    return ratio >= 1.0 && qFuzzyCompare(ratio, std::round(ratio));
}

QString lowerLayerName()
{
    return QStringLiteral("hlLowerLayer");
}

QString upperLayerName()
{
    return QStringLiteral("hlUpperLayer");
}
} // namespace

HLGraphPaintBuffer::HLGraphPaintBuffer(const QSize &size, double devicePixelRatio)
    : QCPAbstractPaintBuffer(size, devicePixelRatio)
{
    HLGraphPaintBuffer::reallocateBuffer();
}

namespace {
// The buffer being painted on this thread. Items read it through painting() while they draw, to
// report their opaque pixels; it is set from startPainting to donePainting.
thread_local HLGraphPaintBuffer *paintedBuffer = nullptr;
} // namespace

HLGraphPaintBuffer::~HLGraphPaintBuffer()
{
    if (paintedBuffer == this)
        paintedBuffer = nullptr;
}

// The caller owns the painter and deletes it before donePainting. Whatever it draws, the buffer no
// longer counts as clean, so the next clear fills it again.
QCPPainter *HLGraphPaintBuffer::startPainting()
{
    m_clean = false;
    paintedBuffer = this;
    return new QCPPainter(&m_image);
}

void HLGraphPaintBuffer::donePainting()
{
    if (paintedBuffer == this)
        paintedBuffer = nullptr;
    // A part left set would cut down the opaque areas reported during the next full replot.
    m_paintedPart = QRegion();
}

HLGraphPaintBuffer *HLGraphPaintBuffer::painting()
{
    return paintedBuffer;
}

void HLGraphPaintBuffer::addOpaque(const QPainter *painter, const QRect &rect)
{
    // While this buffer is being painted an item may draw with a painter on some other image; its
    // pixels say nothing about this one.
    if (!painter || painter->device() != &m_image || rect.isEmpty())
        return;
    // During a partial repaint drawing is clipped to the part, so just the overlap has become
    // opaque. With no part set the rectangle counts as far as it lies in the buffer.
    m_opaqueRegion += m_paintedPart.isEmpty() ? QRegion(rect & QRect(QPoint(), mSize)) : m_paintedPart & rect;
}

void HLGraphPaintBuffer::draw(QCPPainter *painter) const
{
    if (!m_shown || !painter || !painter->isActive())
        return;
    if (!m_opaque) {
        painter->drawImage(0, 0, m_image);
        return;
    }
    // Opaque pixels are the same in RGB32: seen so, the painter copies them instead of blending each one.
    QImage view(m_image.constBits(), m_image.width(), m_image.height(), m_image.bytesPerLine(), QImage::Format_RGB32);
    view.setDevicePixelRatio(m_image.devicePixelRatio());
    painter->drawImage(0, 0, view);
}

void HLGraphPaintBuffer::draw(QCPPainter *painter, const QRegion &region) const
{
    // An empty region means the whole buffer, so a caller with nothing to draw must not call this.
    // A region that covers the buffer, or a fractional ratio, takes the plain drawing too.
    if (region.isEmpty() || (QRegion(QRect(QPoint(), mSize)) - region).isEmpty() ||
        !isWholePixelRatio(mDevicePixelRatio)) {
        draw(painter);
        return;
    }
    if (!m_shown || !painter || !painter->isActive())
        return;
    const QImage view = m_opaque ? QImage(m_image.constBits(), m_image.width(), m_image.height(),
                                          m_image.bytesPerLine(), QImage::Format_RGB32)
                                 : m_image;
    const int ratio = int(std::round(mDevicePixelRatio));
    for (const QRect &r : region) {
        const QRect part = r & QRect(QPoint(), mSize);
        // The target is in logical pixels, the source in image pixels: at ratio 2 a part of 20 x
        // 10 at (10, 5) is read from 40 x 20 at (20, 10).
        if (!part.isEmpty())
            painter->drawImage(part, view, QRect(part.topLeft() * ratio, part.size() * ratio));
    }
}

// Makes the region transparent again. The ratio has to be whole, since it is rounded to an integer
// here.
void HLGraphPaintBuffer::clearRegion(const QRegion &region)
{
    const int ratio = int(std::round(mDevicePixelRatio));
    for (const QRect &rect : region) {
        const QRect pixels = QRect(rect.topLeft() * ratio, rect.size() * ratio) & m_image.rect();
        if (pixels.isEmpty())
            continue;
        // An image laid over the rectangle's own memory: it starts at the first pixel, four bytes
        // each, and keeps the full row stride, so fill writes just these pixels.
        QImage target(m_image.bits() + pixels.top() * m_image.bytesPerLine() + pixels.left() * 4, pixels.width(),
                      pixels.height(), m_image.bytesPerLine(), m_image.format());
        target.fill(Qt::transparent);
    }
    m_opaqueRegion -= region;
    // With transparent holes the image can no longer be drawn as RGB32, which ignores alpha.
    m_opaque = false;
}

void HLGraphPaintBuffer::clear(const QColor &color)
{
    const bool base = m_base && m_base->style() != Qt::NoBrush;
    // The covered rectangle is in logical pixels, which match the image's pixels at ratio 1.
    // Otherwise it stays empty and the whole image is filled.
    const QRect covered = base && m_covered && mDevicePixelRatio == 1.0 ? m_covered() & m_image.rect() : QRect();
    if (base && m_base->style() == Qt::SolidPattern && !covered.isEmpty()) {
        // Only around the covered part: the strips above, below, left and right of it.
        QPainter painter(&m_image);
        // Source replaces what the last replot left; a translucent colour would otherwise blend
        // with it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QColor c = m_base->color();
        const QRect all = m_image.rect();
        // For a 100 x 80 image covered by 70 x 60 at (10, 5), the strips are 5 rows above, 15 rows
        // from row 65 down, 10 columns to the left and 20 from column 80 on. An empty strip draws
        // nothing.
        painter.fillRect(QRect(all.left(), all.top(), all.width(), covered.top() - all.top()), c);
        painter.fillRect(QRect(all.left(), covered.bottom() + 1, all.width(), all.bottom() - covered.bottom()), c);
        painter.fillRect(QRect(all.left(), covered.top(), covered.left() - all.left(), covered.height()), c);
        painter.fillRect(QRect(covered.right() + 1, covered.top(), all.right() - covered.right(), covered.height()), c);
    } else if (base && m_base->style() == Qt::SolidPattern) {
        m_image.fill(m_base->color());
    } else if (base) {
        // A pattern or gradient may let old pixels through, so they go first. The painter works in
        // logical pixels, hence mSize below.
        m_image.fill(Qt::transparent);
        QPainter painter(&m_image);
        // Without a base the fill is skipped when nothing was painted since the last clear with
        // the same colour.
        painter.fillRect(QRect(QPoint(), mSize), *m_base);
    } else if (!m_clean || m_baseFilled || m_cleared != color) {
        m_image.fill(color);
    }
    m_cleared = color;
    m_opaqueRegion = QRegion();
    m_baseFilled = base;
    // What is painted over an opaque base keeps it opaque; the covered part is filled by its layer.
    m_opaque = base && m_base->style() == Qt::SolidPattern && m_base->color().alpha() == 255;
    m_clean = true;
}

void HLGraphPaintBuffer::reallocateBuffer()
{
    setInvalidated();
    // Rounded to whole pixels: 101 logical pixels at ratio 1.5 give 151.5, so 152.
    const QSize pixels = (QSizeF(mSize) * mDevicePixelRatio).toSize();
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(mDevicePixelRatio);
    // New image memory is undefined. After this fill the state below describes a clean transparent
    // buffer, so a transparent clear that follows without a base has nothing to do.
    m_image.fill(Qt::transparent);
    m_cleared = Qt::transparent;
    m_opaqueRegion = QRegion();
    m_baseFilled = false;
    m_opaque = false;
    m_clean = true;
}

HLGraphPlotChannel::HLGraphPlotChannel(HLGraphPlot *plot, const HLConfigGraphChannel &config)
    : QObject(plot)
    , m_plot(plot)
    , m_displayName(config.displayName())
{}

HLGraphPlotChannel::~HLGraphPlotChannel() = default;

HLGraphPlotLoadIndication::HLGraphPlotLoadIndication(HLGraphPlot *plot, const HLConfigGraphLoadIndicationAppear &appear)
    : QObject(plot)
    , m_plot(plot)
    , m_text(new QCPItemText(plot))
{
    m_text->setFont(appear.textStyle()->font().qtFont());
    m_text->setColor(appear.textStyle()->color().color());
    // Half of the viewport in both directions keeps the text centred at every plot size.
    m_text->position->setType(QCPItemPosition::ptViewportRatio);
    m_text->position->setCoords(0.5, 0.5);
    m_text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_text->setText(QString());
    m_text->setVisible(false);
    m_timer.setInterval(appear.displayDelay());
    // The text appears once, and just when loading outlasts the delay; stop cancels a timer still
    // running.
    m_timer.setSingleShot(true);
    if (appear.isVisible())
        connect(&m_timer, &QTimer::timeout, this, &HLGraphPlotLoadIndication::showLoadText);
}

// The text item belongs to the plot, which removes it when it replaces the indication.
HLGraphPlotLoadIndication::~HLGraphPlotLoadIndication() = default;

void HLGraphPlotLoadIndication::start()
{
    // A second start while loading leaves the running delay alone, so repeated calls cannot keep
    // putting the text off.
    if (m_active)
        return;
    m_active = true;
    m_timer.start();
}

void HLGraphPlotLoadIndication::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_timer.stop();
    // A load that ends within the delay never showed the text and needs no replot.
    if (m_text->visible()) {
        m_text->setVisible(false);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

void HLGraphPlotLoadIndication::showLoadText()
{
    if (!m_active || m_text->visible())
        return;
    m_text->setText(tr("Load data...."));
    m_text->setVisible(true);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

HLGraphPlot::HLGraphPlot(QWidget *parent)
    : QCustomPlot(parent)
{
    // setOpenGl(false, 16) without its note in the log that this build has no OpenGL: the plot draws in software
    // and keeps 16 samples for OpenGL.
    mOpenGlMultisamples = 16;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Channels show in the graph's own legend: the stock one stays hidden and empty, so that the layout does not
    // measure a hidden item for every curve at each replot.
    setAutoAddPlottableToLegend(false);
    // The lower layer goes right above the bottom one, the upper right below the topmost. The
    // upper one is buffered and so has a buffer of its own, which lets replotLayerPart redraw it
    // without the curves.
    addLayer(lowerLayerName(), layer(0), QCustomPlot::limAbove);
    m_lowerLayer = layer(lowerLayerName());
    addLayer(upperLayerName(), layer(layerCount() - 1), QCustomPlot::limBelow);
    m_upperLayer = layer(upperLayerName());
    m_upperLayer->setMode(QCPLayer::lmBuffered);
    ensurePaintBuffers();
    // Runs after a stock replot as well as after replotBuffers, since both emit the signal.
    connect(this, &QCustomPlot::afterReplot, this, &HLGraphPlot::markUnusedBuffersClean);
}

HLGraphPlot::~HLGraphPlot()
{
    // The layout takes its title and legend out of the plot layout, which still exists here.
    m_layout.reset();
}

void HLGraphPlot::setupLayout(const HLConfigGraph &graph)
{
    m_elementName = graph.layoutElement() ? graph.layoutElement()->name() : QString();
    std::unique_ptr<HLGraphLayout> layout(createLayout());
    // The old layout takes its title and legend rows out of the plot before applyConfig inserts
    // the new ones; otherwise both sets would be stacked.
    m_layout.reset();
    m_layout = std::move(layout);
    if (m_layout)
        m_layout->applyConfig(this, graph);
}

void HLGraphPlot::applyBackground(const HLConfigGraphAppear *appear)
{
    m_appear = appear;
    if (!appear)
        return;
    setBackground(appear->background()->base()->brush().qtBrush());
    const QBrush axisRectBrush = appear->background()->axisRectEnabled()->brush().qtBrush();
    for (QCPAxisRect *rect : axisRects())
        rect->setBackground(axisRectBrush);
    if (m_loadIndication) {
        // removeItem deletes the text item, which belongs to the plot and would otherwise stay
        // behind when the indication is deleted.
        removeItem(m_loadIndication->textItem());
        delete m_loadIndication;
        m_loadIndication = nullptr;
    }
    if (appear->loadIndication()->isVisible())
        m_loadIndication = new HLGraphPlotLoadIndication(this, *appear->loadIndication());
}

void HLGraphPlot::createChannels(const HLConfigGraph &graph)
{
    const HLConfigGraphChannels *channels = graph.channels();
    if (!channels)
        return;
    for (HLConfigChannel *channel : channels->channels()) {
        auto *config = qobject_cast<HLConfigGraphChannel *>(channels->chConfig(channel));
        if (!config)
            continue;
        HLGraphPlotChannel *plotChannel = createChannel(config);
        if (!plotChannel)
            continue;
        // Comes before the legend entry, which reads the channel's plottable once, when it is
        // made.
        setupChannel(plotChannel, channel, config);
        if (m_layout)
            m_layout->addChannelLegend(plotChannel, *config);
    }
}

void HLGraphPlot::registerSizeDepItem(HLDataviewSizeDepItem *item)
{
    m_sizeDepItems.append(item);
}

void HLGraphPlot::unregisterSizeDepItem(HLDataviewSizeDepItem *item)
{
    m_sizeDepItems.removeOne(item);
}

void HLGraphPlot::startLoadIndication()
{
    if (m_loadIndication)
        m_loadIndication->start();
}

void HLGraphPlot::stopLoadIndication()
{
    if (m_loadIndication)
        m_loadIndication->stop();
}

// Nothing changes on screen until the widget is repainted, which is left to the caller.
void HLGraphPlot::replotBuffers()
{
    // replot()'s own steps, less its repaint() / update().
    if (mReplotting)
        return;
    // Handlers of beforeReplot and afterReplot that call this again return at the check above.
    mReplotting = true;
    mReplotQueued = false;
    emit beforeReplot();

    QElapsedTimer timer;
    timer.start();
    // The layout comes first because clearing the first buffer asks for the axis rectangle's
    // current position. The buffers are ensured before setupPaintBuffers, which would otherwise
    // create stock ones for those that lack.
    updateLayout();
    ensurePaintBuffers();
    setupPaintBuffers();
    const auto draw = LayerBufferDraw::member();
    for (QCPLayer *layer : qAsConst(mLayers))
        (layer->*draw)();
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : qAsConst(mPaintBuffers))
        buffer->setInvalidated(false);

    mReplotTime = double(timer.nsecsElapsed()) * 1e-6;
    // A running average that gives the newest time a tenth: 10 ms before and 20 ms now make 11 ms.
    // The first replot sets it outright.
    if (!qFuzzyIsNull(mReplotTimeAverage))
        mReplotTimeAverage = mReplotTimeAverage * 0.9 + mReplotTime * 0.1;
    else
        mReplotTimeAverage = mReplotTime;
    emit afterReplot();
    mReplotting = false;
}

// Clears the region in the layer's buffer and draws again the children that reach into it, clipped
// to it. The region is in logical pixels.
void HLGraphPlot::replotLayerPart(QCPLayer *layer, const QRegion &region)
{
    if (!layer)
        return;
    const QSharedPointer<QCPAbstractPaintBuffer> shared = (layer->*LayerBufferDraw::buffer()).toStrongRef();
    auto *buffer = dynamic_cast<HLGraphPaintBuffer *>(shared.data());
    // The rest of the buffer has to be current and this layer's alone. A base would be wiped by
    // clearRegion, a pending replot or a changed size makes the kept pixels stale, and a
    // fractional ratio has no whole pixels to clear. Otherwise the whole layer is drawn again.
    const bool trusted = buffer && layer->mode() == QCPLayer::lmBuffered && !buffer->baseFilled() && !mReplotting &&
                         !mReplotQueued && !hasInvalidatedPaintBuffers() && buffer->size() == viewport().size() &&
                         isWholePixelRatio(mBufferDevicePixelRatio) &&
                         qFuzzyCompare(devicePixelRatioF(), mBufferDevicePixelRatio);
    if (!trusted) {
        layer->replot();
        update();
        return;
    }
    const QRegion part = region & QRect(QPoint(), buffer->size());
    if (part.isEmpty())
        return;
    buffer->clearRegion(part);
    if (layer->visible()) {
        std::unique_ptr<QCPPainter> painter(buffer->startPainting());
        // Set before the children draw, so that the opaque areas they report count within the
        // part.
        buffer->setPaintedPart(part);
        if (painter && painter->isActive()) {
            // QCPLayer::draw, each clip cut down to the part.
            const HLGraphText::PositionMemo memo;
            for (QCPLayerable *child : layer->children()) {
                if (!child->realVisibility())
                    continue;
                QRect clip = (child->*LayerableDraw::clipMember())().translated(0, -1);
                // Such an item is skipped when its drawn bounds miss the part, even if its clip
                // rectangle spans the whole axis rectangle. Null bounds leave the clip as it is.
                if (const auto *bounded = dynamic_cast<const HLGraphBoundedItem *>(child)) {
                    const QRect drawn = bounded->drawnBounds();
                    if (!drawn.isNull())
                        clip &= drawn;
                }
                const QRegion clipped = part.rectCount() == 1 ? QRegion(clip & part.boundingRect()) : part & clip;
                if (clipped.isEmpty())
                    continue;
                painter->save();
                if (clipped.rectCount() == 1)
                    painter->setClipRect(clipped.boundingRect());
                else
                    painter->setClipRegion(clipped);
                (child->*LayerableDraw::hintMember())(painter.get());
                (child->*LayerableDraw::drawMember())(painter.get());
                painter->restore();
            }
        }
        // The painter has to end before the buffer is told that painting is done.
        painter.reset();
        buffer->donePainting();
    }
    update(part);
}

void HLGraphPlot::ensurePaintBuffers()
{
    // QCustomPlot::setupPaintBuffers' count: one, and one more for each buffered layer and for the logical layers
    // after one; it keeps the buffers it finds.
    int needed = 1;
    // A logical, a buffered and another logical layer make three: the first one, the buffered
    // layer's and a new one for what lies above it.
    for (int i = 0; i < mLayers.size(); ++i)
        if (mLayers.at(i)->mode() == QCPLayer::lmBuffered) {
            ++needed;
            if (i + 1 < mLayers.size() && mLayers.at(i + 1)->mode() == QCPLayer::lmLogical)
                ++needed;
        }
    const QSize size = viewport().size();
    // Replaced ones start out invalidated and transparent, so their layers have to be drawn again.
    for (QSharedPointer<QCPAbstractPaintBuffer> &buffer : mPaintBuffers)
        if (!dynamic_cast<HLGraphPaintBuffer *>(buffer.data()))
            buffer.reset(new HLGraphPaintBuffer(size, mBufferDevicePixelRatio));
    while (mPaintBuffers.size() < needed)
        mPaintBuffers.append(QSharedPointer<QCPAbstractPaintBuffer>(new HLGraphPaintBuffer(size, mBufferDevicePixelRatio)));
    for (int i = 0; i < mPaintBuffers.size(); ++i) {
        auto *buffer = static_cast<HLGraphPaintBuffer *>(mPaintBuffers.at(i).data());
        // The first buffer alone carries the background. It points to the plot's own brush, so a
        // changed brush is used from the next clear on; with a background pixmap there is no base
        // and paintEvent takes the stock way.
        buffer->setBase(i == 0 && mBackgroundPixmap.isNull() ? &mBackgroundBrush : nullptr);
        if (i == 0)
            buffer->setCovered([this] { return opaqueAxisRect(); });
    }
}

// A null result means that no area can be left out of the fill: clear skips what is returned here,
// so the axis rectangle has to overwrite every pixel of it.
QRect HLGraphPlot::opaqueAxisRect() const
{
    // An axis rectangle on the first layer fills its whole rectangle with its background brush.
    if (mLayers.isEmpty())
        return QRect();
    const QList<QCPAxisRect *> rects = axisRects();
    if (rects.size() != 1)
        return QRect();
    const QCPAxisRect *rect = rects.first();
    const QBrush brush = rect->backgroundBrush();
    if (!rect->realVisibility() || rect->layer() != mLayers.first() || !rect->background().isNull() ||
        brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
        return QRect();
    return rect->rect();
}

QVector<bool> HLGraphPlot::buffersInUse() const
{
    // The layers of each buffer as setupPaintBuffers assigns them.
    QVector<bool> used(mPaintBuffers.size(), false);
    // The first buffer holds the background and counts even when its layers draw nothing.
    if (!used.isEmpty())
        used[0] = true;
    // Follows the layers upwards: a buffered layer moves on to the next buffer, and so does a
    // logical layer right after it. Logical, buffered, logical gives the buffers 0, 1 and 2.
    int index = 0;
    for (int i = 0; i < mLayers.size(); ++i) {
        const QCPLayer *layer = mLayers.at(i);
        if (layer->mode() == QCPLayer::lmBuffered)
            ++index;
        if (index < used.size() && !used.at(index) && layer->visible()) {
            const QList<QCPLayerable *> children = layer->children();
            used[index] = std::any_of(children.begin(), children.end(), [](const QCPLayerable *l) {
                // The selection rectangle draws only while one is dragged.
                const auto *selection = qobject_cast<const QCPSelectionRect *>(l);
                return l->realVisibility() && (!selection || selection->isActive());
            });
        }
        if (layer->mode() == QCPLayer::lmBuffered && i + 1 < mLayers.size() &&
            mLayers.at(i + 1)->mode() == QCPLayer::lmLogical)
            ++index;
    }
    return used;
}

// Painting was started on these buffers although nothing was drawn, which cost them their clean
// mark. They still hold what clear left, so the next clear can skip its fill.
void HLGraphPlot::markUnusedBuffersClean()
{
    const QVector<bool> used = buffersInUse();
    for (int i = 0; i < mPaintBuffers.size(); ++i)
        if (auto *buffer = dynamic_cast<HLGraphPaintBuffer *>(mPaintBuffers.at(i).data()); buffer && !used.at(i))
            buffer->setClean();
}

void HLGraphPlot::paintEvent(QPaintEvent *event)
{
    // Worked out anew at each paint, since visibility may have changed since the last replot;
    // buffers that are not shown draw nothing.
    const QVector<bool> used = buffersInUse();
    for (int i = 0; i < mPaintBuffers.size(); ++i)
        if (auto *buffer = dynamic_cast<HLGraphPaintBuffer *>(mPaintBuffers.at(i).data()))
            buffer->setShown(used.at(i));
    // The first buffer holds the background already: no fill of the widget before it.
    auto *first = mPaintBuffers.isEmpty() ? nullptr : dynamic_cast<HLGraphPaintBuffer *>(mPaintBuffers.first().data());
    if (!first || !first->baseFilled() || !mBackgroundPixmap.isNull() ||
        !qFuzzyCompare(devicePixelRatioF(), mBufferDevicePixelRatio)) {
        QCustomPlot::paintEvent(event);
        return;
    }
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    const QRegion region = event ? event->region() : QRegion();
    // A buffer is not drawn under the opaque parts of the shown buffers above it: they cover it exactly (at whole
    // pixel ratios, where a widget pixel is whole pixels of every buffer).
    QVector<QRegion> parts(mPaintBuffers.size(), region);
    QRegion hidden;
    const bool whole = isWholePixelRatio(mBufferDevicePixelRatio);
    // Goes from the top buffer down. An opaque 100 x 50 area in the third buffer is cut from the
    // parts of the second and the first. A buffer's own area is added after its part is cut, or it
    // would hide itself.
    for (int i = mPaintBuffers.size() - 1; i >= 0 && whole && !region.isEmpty(); --i) {
        if (!hidden.isEmpty())
            parts[i] -= hidden;
        const auto *ours = dynamic_cast<const HLGraphPaintBuffer *>(mPaintBuffers.at(i).data());
        if (ours && ours->isShown())
            hidden += ours->opaqueRegion();
    }
    for (int i = 0; i < mPaintBuffers.size(); ++i) {
        const QSharedPointer<QCPAbstractPaintBuffer> &buffer = mPaintBuffers.at(i);
        if (auto *ours = dynamic_cast<HLGraphPaintBuffer *>(buffer.data())) {
            // A wholly hidden buffer has to be skipped here, because draw takes an empty region
            // for the whole buffer.
            if (region.isEmpty() || !parts.at(i).isEmpty())
                ours->draw(&painter, parts.at(i));
        } else {
            buffer->draw(&painter);
        }
    }
}

void HLGraphPlot::refreshLegend()
{
    if (HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr)
        legend->refresh();
}

void HLGraphPlot::connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    if (HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr)
        legend->connectToScheme(scheme, ctx);
}

void HLGraphPlot::resetLegend(const HLExecSessionInfo *session)
{
    if (HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr)
        legend->reset(session);
}

void HLGraphPlot::clearSizeDepItems()
{
    m_sizeDepItems.clear();
}

HLGraphLayout *HLGraphPlot::createLayout()
{
    return new HLGraphLayout;
}

void HLGraphPlot::setupChannel(HLGraphPlotChannel *, HLConfigChannel *, HLConfigGraphChannel *) {}

QSize HLGraphPlot::minimumSizeHint() const
{
    HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr;
    if (!legend)
        return QCustomPlot::minimumSizeHint();
    // On just for this call, which asks the layout and through it the legend. Left on, later
    // layouts would give the legend the width of a single entry per row.
    legend->setHintNarrowest(true);
    const QSize hint = QCustomPlot::minimumSizeHint();
    legend->setHintNarrowest(false);
    return hint;
}

void HLGraphPlot::resizeEvent(QResizeEvent *)
{
    setViewport(rect());
    // The items place themselves by the axis rectangle of the new size.
    updateLayout();
    // Over a copy: an item may unregister itself.
    const QList<HLDataviewSizeDepItem *> items = m_sizeDepItems;
    for (HLDataviewSizeDepItem *item : items)
        item->sizeChanged();
    // Queued, so the new size is drawn after the items have moved.
    replot(QCustomPlot::rpQueuedRefresh);
}
