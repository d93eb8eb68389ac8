#ifndef HLGRAPHPLOT_H
#define HLGRAPHPLOT_H

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <qcustomplot.h>

#include <functional>
#include <memory>

class HLConfigChannel;
class HLConfigGraph;
class HLConfigGraphAppear;
class HLConfigGraphChannel;
class HLConfigGraphLoadIndicationAppear;
class HLDataviewSizeDepItem;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLGraphLayout;
class HLGraphPlot;

// What a graph draws for one of its channels. Owned by the plot (QObject child).
class HLGraphPlotChannel : public QObject
{
    Q_OBJECT
public:
    HLGraphPlotChannel(HLGraphPlot *plot, const HLConfigGraphChannel &config);
    ~HLGraphPlotChannel() override;

    HLGraphPlot *plot() const { return m_plot; }
    // The channel's display name when the plot channel was made.
    const QString &displayName() const { return m_displayName; }
    // The plottable drawn for the channel (its legend entry shows it); called in the GUI thread.
    virtual QCPAbstractPlottable *plottable() const = 0;

private:
    HLGraphPlot *m_plot;
    QString m_displayName;
};

// A paint buffer of the plot: a premultiplied ARGB32 image, which the raster painter blends fastest and the
// curves fill directly (HLGraphCurve). The plot's first buffer is cleared to the plot's background (setBase), so
// that the paint copies it instead of filling the widget first (pixel by pixel when that background is opaque,
// without blending); a buffer known to hold nothing since its last clear (setClean) is not cleared again.
class HLGraphPaintBuffer : public QCPAbstractPaintBuffer
{
public:
    HLGraphPaintBuffer(const QSize &size, double devicePixelRatio);
    ~HLGraphPaintBuffer() override;

    QCPPainter *startPainting() override;
    void donePainting() override;
    // The buffer painted in this thread between startPainting and donePainting; null otherwise.
    static HLGraphPaintBuffer *painting();
    void draw(QCPPainter *painter) const override;
    // Only the part of the buffer under region (widget pixels; all of it when the region is empty).
    void draw(QCPPainter *painter, const QRegion &region) const;
    void clear(const QColor &color) override;
    // Makes region (widget pixels, whole pixels of the buffer) transparent; a buffer without a base only.
    void clearRegion(const QRegion &region);
    const QImage &image() const { return m_image; }
    // Whether draw() shows the buffer; the plot leaves out buffers of layers with nothing visible.
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    // The brush clear() fills instead of its colour (not owned; null: the colour); whether the last clear did.
    void setBase(const QBrush *brush) { m_base = brush; }
    // Asked at each clear with a solid base: the part of the buffer its first layer covers with opaque colour
    // anyway, which the clear leaves as it is.
    void setCovered(std::function<QRect()> covered) { m_covered = std::move(covered); }
    bool baseFilled() const { return m_baseFilled; }
    // Nothing was painted since the last clear.
    void setClean() { m_clean = true; }
    // Widget pixels the buffer holds opaque since they were last cleared: the plot's paint leaves out what the
    // buffers below have there. An item that has filled rect (widget pixels, inside its clip) opaquely with
    // painter, a painter of this buffer, adds it; only the part being painted counts (setPaintedPart).
    const QRegion &opaqueRegion() const { return m_opaqueRegion; }
    void addOpaque(const QPainter *painter, const QRect &rect);
    // The widget pixels a partial replot paints, until donePainting; all of the buffer otherwise.
    void setPaintedPart(const QRegion &part) { m_paintedPart = part; }

protected:
    void reallocateBuffer() override;

private:
    QImage m_image;
    const QBrush *m_base = nullptr;
    std::function<QRect()> m_covered;
    QColor m_cleared;
    QRegion m_opaqueRegion;
    QRegion m_paintedPart;
    bool m_shown = true;
    bool m_clean = false;
    bool m_baseFilled = false;
    bool m_opaque = false;
};

// "Load data...." in the middle of the plot while loading lasts longer than the appearance's delay.
class HLGraphPlotLoadIndication : public QObject
{
    Q_OBJECT
public:
    HLGraphPlotLoadIndication(HLGraphPlot *plot, const HLConfigGraphLoadIndicationAppear &appear);
    ~HLGraphPlotLoadIndication() override;

    bool isActive() const { return m_active; }
    QCPItemText *textItem() const { return m_text; }

public slots:
    // Starts the delay unless already active.
    void start();
    // Ends an active indication; a shown text is hidden and the plot replotted (queued).
    void stop();
    // The delay's end: shows the text while active.
    void showLoadText();

private:
    HLGraphPlot *m_plot;
    QCPItemText *m_text;
    QTimer m_timer;
    bool m_active = false;
};

// The plotting widget under the graphs of a data view: title, legend and axis rectangle laid out from the graph's
// configuration, one legend entry per channel, two layers of its own and a replot into the paint buffers alone.
// Lives and is used in the GUI thread only. A graph kind calls setupLayout first, then adds its own items, calls
// applyBackground and gives its axes their appearance, and calls createChannels last.
class HLGraphPlot : public QCustomPlot
{
    Q_OBJECT
public:
    explicit HLGraphPlot(QWidget *parent = nullptr);
    ~HLGraphPlot() override;

    // Takes the graph's element name and builds a new layout (createLayout); the previous one is deleted first,
    // its title and legend leave the plot.
    void setupLayout(const HLConfigGraph &graph);
    // Stores appear (not owned; it must outlive the plot or be replaced), fills the plot and its axis rectangles
    // and makes the load indication when the appearance shows one.
    void applyBackground(const HLConfigGraphAppear *appear);
    // For every channel of the graph, in the order of its channel reference: createChannel, then setupChannel and
    // the channel's legend entry. Follows setupLayout.
    void createChannels(const HLConfigGraph &graph);

    // Items told about every resize (not owned); unregister removes the first occurrence.
    void registerSizeDepItem(HLDataviewSizeDepItem *item);
    void unregisterSizeDepItem(HLDataviewSizeDepItem *item);
    const QList<HLDataviewSizeDepItem *> &sizeDepItems() const { return m_sizeDepItems; }

    // Nothing without a load indication.
    void startLoadIndication();
    void stopLoadIndication();

    // Draws every layer into its paint buffer as replot() does, but neither repaints nor schedules a repaint:
    // the widget shows the new picture at its next paint event. Emits beforeReplot and afterReplot and updates
    // replotTime() like replot(). Nothing while a replot runs.
    void replotBuffers();
    // Redraws the buffered layer inside region alone (widget pixels): its buffer is cleared there, every visible
    // layerable of the layer is drawn clipped to it, and the widget repaints that part. Where the part cannot be
    // trusted (a layer without a buffer of its own, buffers about to be remade or a replot pending or running, a
    // pixel ratio that is fractional or not the buffers'), the layer is replotted whole instead.
    void replotLayerPart(QCPLayer *layer, const QRegion &region);

    // Directly above the background layer, logical: drawn into the buffer of the layers below the main ones.
    QCPLayer *lowerLayer() const { return m_lowerLayer; }
    // Directly below the topmost (overlay) layer, with a paint buffer of its own: its items repaint alone.
    QCPLayer *upperLayer() const { return m_upperLayer; }
    HLGraphLayout *graphLayout() const { return m_layout.get(); }
    const HLConfigGraphAppear *appear() const { return m_appear; }
    const QString &elementName() const { return m_elementName; }
    HLGraphPlotLoadIndication *loadIndication() const { return m_loadIndication; }

    // The graph element's calls, relayed from the data-view run time; GUI thread. Without a layout with a legend
    // the three legend hooks do nothing; an override calls the base first unless it replaces it.
    // The element is cleaned up: the legend drops its channel entries.
    virtual void refreshLegend();
    // The element is initialised with scheme.
    virtual void connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    // A session is set on the element.
    virtual void resetLegend(const HLExecSessionInfo *session);
    // Empties the list of size-dependent items.
    virtual void clearSizeDepItems();

    // The stock hint, with a legend as narrow as it can wrap: a graph of many channels still fits its window.
    QSize minimumSizeHint() const override;

protected:
    // Called by setupLayout; a kind returns its own layout class. Null builds no layout.
    virtual HLGraphLayout *createLayout();
    // Called by createChannels for each channel; null skips it. The plot channel is a child of the plot.
    virtual HLGraphPlotChannel *createChannel(HLConfigGraphChannel *config) = 0;
    // Called right after a channel was made; nothing by default.
    virtual void setupChannel(HLGraphPlotChannel *plotChannel, HLConfigChannel *channel, HLConfigGraphChannel *config);

    // The viewport follows the widget and the layout that size, then every size-dependent item is told, then a
    // replot with a queued repaint.
    void resizeEvent(QResizeEvent *event) override;
    // The stock paint, without the buffers of layers that have nothing visible, and of the event's region alone.
    void paintEvent(QPaintEvent *event) override;

private:
    // As many HLGraphPaintBuffers as the layers need, before QCustomPlot would make buffers of its own.
    void ensurePaintBuffers();
    // For each paint buffer, whether a layer drawn into it has a visible layerable (the first one always).
    QVector<bool> buffersInUse() const;
    // After a replot: buffers not in use hold nothing.
    void markUnusedBuffersClean();
    // The axis rectangle the background layer fills with an opaque solid brush (empty when there is none).
    QRect opaqueAxisRect() const;

    QString m_elementName;
    std::unique_ptr<HLGraphLayout> m_layout;
    const HLConfigGraphAppear *m_appear = nullptr;
    QCPLayer *m_lowerLayer;
    QCPLayer *m_upperLayer;
    HLGraphPlotLoadIndication *m_loadIndication = nullptr;
    QList<HLDataviewSizeDepItem *> m_sizeDepItems;
};

#endif // HLGRAPHPLOT_H
