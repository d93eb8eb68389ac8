/*
 * Puts a title and a legend above a plot's axis rectangle and wraps the legend's entries to the
 * width at hand. applyConfig creates both once; addChannelLegend then adds an entry per channel,
 * at first in row 0. When the plot is next laid out, update has wrapEntries measure the room, pick
 * a row length and move the entries, before the sizes are settled. m_cells ties these steps
 * together: it records where an entry's pair of cells sits in the grid, so whatever moves the
 * items has to keep it true to the grid.
 */
#include "hl/dataview/plot/hlgraphlayout.h"

#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/plot/hlgraphplot.h"

#include <algorithm>

HLGraphLegendItem::HLGraphLegendItem(QCPLegend *parent, QCPAbstractPlottable *plottable)
    : QCPPlottableLegendItem(parent, plottable)
{}

HLGraphLegendItem::~HLGraphLegendItem() = default;

QSize HLGraphLegendItem::minimumOuterSizeHint() const
{
    if (!mPlottable || !mParentLegend)
        return QCPPlottableLegendItem::minimumOuterSizeHint();
    Measured now{mPlottable->name(), getFont(), mParentLegend->iconSize(), mParentLegend->iconTextPadding(),
                 mMargins};
    // m_hasHint covers the first call, when m_measured does not yet describe a measured item.
    if (!m_hasHint || !(now == m_measured)) {
        m_hint = QCPPlottableLegendItem::minimumOuterSizeHint();
        m_measured = std::move(now);
        m_hasHint = true;
    }
    return m_hint;
}

// The stock item draws into m_picture, which is then copied to the painter. Scatters, an icon
// border, vector output, a scaled or rotated painter and device ratios other than 1 go straight to
// the stock drawing: the picture has one pixel per logical pixel, and its key Drawn has no field
// for scatters or a border.
void HLGraphLegendItem::draw(QCPPainter *painter)
{
    auto *graph = qobject_cast<QCPGraph *>(mPlottable);
    QPaintDevice *device = painter->device();
    if (!graph || !mParentLegend || !graph->scatterStyle().isNone() || getIconBorderPen().style() != Qt::NoPen ||
        painter->modes().testFlag(QCPPainter::pmVectorized) ||
        painter->deviceTransform().type() > QTransform::TxTranslate || !device ||
        device->devicePixelRatioF() != 1.0 || mOuterRect.isEmpty()) {
        QCPPlottableLegendItem::draw(painter);
        return;
    }
    Drawn now{mPlottable->name(),
              getFont(),
              getTextColor(),
              mParentLegend->iconSize(),
              mParentLegend->iconTextPadding(),
              mRect,
              mOuterRect,
              graph->pen(),
              graph->brush(),
              int(graph->lineStyle()),
              graph->antialiased(),
              graph->antialiasedFill(),
              int(painter->renderHints())};
    if (m_picture.isNull() || !(now == m_drawn)) {
        // The item's clip is its outer rectangle: the picture covers just that.
        m_picture = QImage(mOuterRect.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels, which would show around the text and the
        // icon.
        m_picture.fill(Qt::transparent);
        QCPPainter picturePainter(&m_picture);
        picturePainter.setRenderHints(painter->renderHints());
        picturePainter.setModes(painter->modes());
        // The stock drawing works in plot coordinates: with an outer rectangle at (40, 6), what it
        // draws at (40, 6) lands on the picture's pixel (0, 0).
        picturePainter.translate(-mOuterRect.topLeft());
        QCPPlottableLegendItem::draw(&picturePainter);
        m_drawn = std::move(now);
    }
    painter->drawImage(mOuterRect.topLeft(), m_picture);
}

HLGraphChannelLegend::HLGraphChannelLegend(const HLConfigGraphLegendAppear &appear, HLGraphLegend *legend,
                                           const HLConfigGraphChannel &, HLGraphPlotChannel *plotChannel)
    : m_legend(legend)
    , m_plotChannel(plotChannel)
    , m_item(nullptr)
{
    // Without a plottable item() stays null, and addChannelLegend leaves the entry's first cell
    // empty.
    QCPAbstractPlottable *plottable = plotChannel ? plotChannel->plottable() : nullptr;
    if (!plottable)
        return;
    m_item = new HLGraphLegendItem(legend, plottable);
    m_item->setFont(appear.textStyle()->font().qtFont());
    m_item->setTextColor(appear.textStyle()->color().color());
}

HLGraphChannelLegend::~HLGraphChannelLegend()
{
    // An item never placed in the legend is not the legend's to delete.
    if (m_item && !m_legend->removeItem(m_item))
        delete m_item;
}

HLGraphLegend::HLGraphLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &)
    : m_appear(appear)
{
    insertRow(0);
    setRowSpacing(0);
}

HLGraphLegend::~HLGraphLegend()
{
    // The entries' destructors take their items out of this grid, so they have to run here, while
    // the object is still a whole legend. The recorded cells go first, since they stop matching
    // the grid.
    m_cells.clear();
    qDeleteAll(m_channels);
    m_channels.clear();
}

void HLGraphLegend::appendChannelLegend(HLGraphChannelLegend *entry)
{
    // Computed before the entry is appended: the third entry sees a size of 2 and gets column 4,
    // the one addChannelLegend used for its item.
    m_cells.append(QPoint(2 * int(m_channels.size()), 0));
    m_channels.append(entry);
}

int HLGraphLegend::entriesPerRow() const
{
    // An item in column 4 is the third of its row: 4 / 2 + 1 = 3. Without entries the result is 0.
    int perRow = 0;
    for (const QPoint &cell : m_cells)
        perRow = std::max(perRow, cell.x() / 2 + 1);
    return perRow;
}

QSize HLGraphLegend::minimumOuterSizeHint() const
{
    QSize hint = QCPLegend::minimumOuterSizeHint();
    if (m_hintNarrowest && !m_cells.isEmpty())
        hint.setWidth(std::min(hint.width(), arrangedWidth(1)));
    return hint;
}

void HLGraphLegend::update(UpdatePhase phase)
{
    // Preparation is the first layout phase. Wrapping later would change the legend's size after
    // the layouts around it had asked for it.
    if (phase == upPreparation)
        wrapEntries();
    QCPLegend::update(phase);
}

int HLGraphLegend::availableWidth() const
{
    int width = mParentPlot ? mParentPlot->viewport().width() : 0;
    const QCPLayoutElement *inner = this;
    // Climbs from the legend to the outermost layout; inner is the element of the current layout
    // that holds the legend. Layouts other than grids take nothing off, but the climb goes on
    // through them.
    for (QCPLayout *outer = layout(); outer; inner = outer, outer = outer->layout()) {
        auto *grid = qobject_cast<QCPLayoutGrid *>(outer);
        if (!grid)
            continue;
        // Three columns at a spacing of 5 take 10 pixels, whether or not they hold anything.
        width -= grid->margins().left() + grid->margins().right() +
                 grid->columnSpacing() * std::max(0, grid->columnCount() - 1);
        for (int column = 0; column < grid->columnCount(); ++column) {
            bool ours = false;
            int need = 0;
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QCPLayoutElement *el = grid->elementAt(grid->rowColToIndex(row, column));
                if (el == inner)
                    ours = true;
                else if (el)
                    need = std::max(need, getFinalMinimumOuterSize(el).width());
            }
            // A neighbouring column costs its widest element: cells of 30 and 45 pixels in two
            // rows take 45. The legend's own column costs nothing, even with wider elements in
            // other rows.
            if (!ours)
                width -= need;
        }
    }
    return width;
}

int HLGraphLegend::arrangedWidth(int perRow) const
{
    // Each column of the grid is as wide as its widest cell; empty columns still take their spacing.
    QVector<int> columns(2 * perRow, 0);
    // Reads an entry's elements from where they are now and counts them in the columns they would
    // get: with two to a row, entry 3 goes to columns 2 and 3. perRow has to be at least 1.
    for (int i = 0; i < m_cells.size(); ++i) {
        const QPoint &cell = m_cells.at(i);
        for (int side = 0; side < 2; ++side) {
            const int column = cell.x() + side;
            const QCPLayoutElement *el =
                cell.y() < rowCount() && column < columnCount() ? mElements.at(cell.y()).at(column) : nullptr;
            if (el)
                columns[2 * (i % perRow) + side] =
                    std::max(columns.at(2 * (i % perRow) + side), getFinalMinimumOuterSize(el).width());
        }
    }
    int width = mMargins.left() + mMargins.right() + mColumnSpacing * (int(columns.size()) - 1);
    for (int w : qAsConst(columns))
        width += w;
    return width;
}

int HLGraphLegend::perRowFitting(int width) const
{
    const int count = int(m_cells.size());
    // Tries the longest row first, so the first length that fits also needs the fewest rows. When
    // none fits, the result is still one entry per row.
    for (int perRow = count; perRow > 1; --perRow) {
        if (arrangedWidth(perRow) > width)
            continue;
        // As many rows, their lengths as even as can be.
        const int rows = (count + perRow - 1) / perRow;
        // With 7 entries and room for 6, rows is 2 and even is (7 + 2 - 1) / 2 = 4: rows of 4 and
        // 3 instead of 6 and 1. Other entries then share a column, which can make the legend
        // wider, so the new length is measured too before it is used.
        const int even = (count + rows - 1) / rows;
        return even < perRow && arrangedWidth(even) <= width ? even : perRow;
    }
    return 1;
}

void HLGraphLegend::wrapEntries()
{
    const int count = int(m_cells.size());
    if (count == 0 || !mParentPlot)
        return;
    const int width = availableWidth();
    // Kept while the width and the entries stay and it still fits: a value's text growing or shrinking does not
    // move the entries about.
    if (width == m_wrapWidth && count == m_wrapCount && QCPLegend::minimumOuterSizeHint().width() <= width)
        return;
    m_wrapWidth = width;
    m_wrapCount = count;
    arrange(perRowFitting(width));
}

void HLGraphLegend::arrange(int perRow)
{
    // Nothing moves when the entries already sit where they belong. The column count is compared
    // as well, because surplus empty columns would still take their spacing.
    bool placed = true;
    for (int i = 0; i < m_cells.size() && placed; ++i)
        placed = m_cells.at(i) == QPoint(2 * (i % perRow), i / perRow);
    if (placed && columnCount() == 2 * perRow)
        return;
    QVector<QCPLayoutElement *> elements;
    // Entry i's elements end up at indices 2i and 2i + 1, with null for an empty cell, so the
    // refill below finds them without the old cells.
    elements.reserve(2 * m_cells.size());
    for (const QPoint &cell : qAsConst(m_cells))
        for (int side = 0; side < 2; ++side) {
            const int column = cell.x() + side;
            elements << (cell.y() < rowCount() && column < columnCount() ? mElements.at(cell.y()).at(column)
                                                                           : nullptr);
        }
    // Counts the elements in the whole grid. More than the entries account for means something
    // else was put there, which the rebuild below would lose.
    int held = 0;
    for (const QList<QCPLayoutElement *> &row : qAsConst(mElements))
        held += int(row.size()) - int(row.count(nullptr));
    if (held != int(elements.size()) - int(elements.count(nullptr)))
        return;
    // take releases an element without deleting it. All are out before the rows are cleared, so
    // none is left tied to a cell that has gone.
    for (QCPLayoutElement *el : qAsConst(elements))
        if (el)
            take(el);
    const int rows = (int(m_cells.size()) + perRow - 1) / perRow;
    // The stretch factor lists have to stay as long as the grid has rows and columns, so they are
    // rebuilt with it. Five entries at two to a row give (5 + 1) / 2 = 3 rows.
    mElements.clear();
    mRowStretchFactors.clear();
    mColumnStretchFactors.clear();
    for (int row = 0; row < rows; ++row) {
        QList<QCPLayoutElement *> cells;
        for (int column = 0; column < 2 * perRow; ++column)
            cells.append(nullptr);
        mElements.append(cells);
        mRowStretchFactors.append(1);
    }
    for (int column = 0; column < 2 * perRow; ++column)
        mColumnStretchFactors.append(1);
    for (int i = 0; i < m_cells.size(); ++i) {
        const QPoint cell(2 * (i % perRow), i / perRow);
        m_cells[i] = cell;
        for (int side = 0; side < 2; ++side)
            if (QCPLayoutElement *el = elements.at(2 * i + side))
                addElement(cell.y(), cell.x() + side, el);
    }
}

void HLGraphLegend::connectToScheme(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &) {}

void HLGraphLegend::reset(const HLExecSessionInfo *) {}

void HLGraphLegend::refresh()
{
    // The lists are emptied before the entries are deleted, so nothing reached while their items
    // leave the grid sees a deleted entry.
    const QList<HLGraphChannelLegend *> entries = m_channels;
    m_channels.clear();
    m_cells.clear();
    // New entries may be as many as the old ones at the same width; without this wrapEntries could
    // take them for arranged.
    m_wrapCount = -1;
    qDeleteAll(entries);
}

HLGraphChannelLegend *HLGraphLegend::createChannelLegend(HLGraphPlotChannel *plotChannel,
                                                         const HLConfigGraphChannel &config)
{
    return new HLGraphChannelLegend(m_appear, this, config, plotChannel);
}

void HLGraphLegend::setupChannelLegend(int, int, HLGraphChannelLegend *, const HLConfigGraphChannel &) {}

HLGraphLayout::HLGraphLayout() = default;

HLGraphLayout::~HLGraphLayout()
{
    // The legend goes before the grid that holds it; a null pointer is fine here.
    delete m_legend.data();
    if (!m_plot)
        return;
    QCPLayoutGrid *top = m_plot->plotLayout();
    if (m_legendGrid)
        top->remove(m_legendGrid.data());
    if (m_title)
        top->remove(m_title.data());
    // The rows they took.
    top->simplify();
}

void HLGraphLayout::applyConfig(HLGraphPlot *plot, const HLConfigGraph &graph)
{
    m_plot = plot;
    QCPLayoutGrid *top = plot->plotLayout();
    top->setRowSpacing(0);
    // The top margin becomes a fixed 2 pixels, and the top side leaves the automatic margins,
    // which would otherwise overwrite it.
    if (QCPAxisRect *rect = plot->axisRect(0)) {
        QMargins margins = rect->margins();
        margins.setTop(2);
        rect->setMargins(margins);
        rect->setAutoMargins(rect->autoMargins() & ~QCP::MarginSides(QCP::msTop));
    }
    const HLConfigGraphAppear *appear = graph.appear();
    if (!appear)
        return;

    // With a title the rows are title, legend, axis rectangle; without one the legend takes row 0
    // and pushes the axis rectangle to row 1.
    int legendRow = 0;
    const HLConfigGraphTitleAppear *titleAppear = appear->title();
    if (titleAppear->isVisible()) {
        const QString text = graph.title()->text()->text();
        if (!text.isEmpty()) {
            auto *title = new QCPTextElement(plot, text, titleAppear->textStyle()->font().qtFont());
            title->setTextColor(titleAppear->textStyle()->color().color());
            top->insertRow(0);
            top->addElement(0, 0, title);
            m_title = title;
            legendRow = 1;
        }
    }

    const HLConfigGraphLegendAppear *legendAppear = appear->legend();
    if (legendAppear->isVisible()) {
        HLGraphLegend *legend = createLegend(*legendAppear, graph.capInfo());
        if (!legend)
            return;
        auto *grid = new QCPLayoutGrid;
        top->insertRow(legendRow);
        top->addElement(legendRow, 0, grid);
        grid->setMargins(QMargins());
        for (int i = 0; i < 3; ++i)
            grid->insertColumn(0);
        // In the middle column, at the grid's own row index: with a title the grid's first row stays empty.
        grid->addElement(legendRow, 1, legend);
        // Finding a layer by name needs the plot, which the legend gets once it is in a grid that
        // is itself in the plot's layout.
        legend->setLayer(QStringLiteral("legend"));
        // The empty columns on both sides keep a factor of 1 and share the spare width equally,
        // which centres the legend. The row's small factor likewise leaves the spare height to the
        // axis rectangle.
        grid->setColumnStretchFactor(1, 0.001);
        top->setRowStretchFactor(legendRow, 0.001);
        legend->setVisible(true);
        m_legendGrid = grid;
        m_legend = legend;
    }
}

void HLGraphLayout::addChannelLegend(HLGraphPlotChannel *plotChannel, const HLConfigGraphChannel &config)
{
    if (!m_legend)
        return;
    HLGraphChannelLegend *entry = m_legend->createChannelLegend(plotChannel, config);
    if (!entry)
        return;
    // The count has to be read before appendChannelLegend, which derives the same column from it
    // and so comes last.
    const int column = 2 * int(m_legend->channelLegends().size());
    if (entry->item())
        m_legend->addElement(0, column, entry->item());
    m_legend->setupChannelLegend(0, column + 1, entry, config);
    m_legend->appendChannelLegend(entry);
}

HLGraphLegend *HLGraphLayout::createLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps)
{
    return new HLGraphLegend(appear, caps);
}
