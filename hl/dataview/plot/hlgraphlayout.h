#ifndef HLGRAPHLAYOUT_H
#define HLGRAPHLAYOUT_H

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QSharedPointer>
#include <QVector>

#include <qcustomplot.h>

#include <memory>

class HLConfigGraph;
class HLConfigGraphCapInfo;
class HLConfigGraphChannel;
class HLConfigGraphLegendAppear;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLGraphLegend;
class HLGraphPlot;
class HLGraphPlotChannel;

// A plottable's legend item that measures its text again only when its name, font, icon size, padding or margins
// change (the layout asks for its size at every replot), and, for a graph, draws its picture again only when what
// it shows or where changes: the stock item's drawing is kept in an image and copied at each replot.
class HLGraphLegendItem : public QCPPlottableLegendItem
{
    Q_OBJECT
public:
    HLGraphLegendItem(QCPLegend *parent, QCPAbstractPlottable *plottable);
    ~HLGraphLegendItem() override;

protected:
    QSize minimumOuterSizeHint() const override;
    void draw(QCPPainter *painter) override;

private:
    // What the kept picture was drawn from.
    struct Drawn
    {
        QString name;
        QFont font;
        QColor textColor;
        QSize iconSize;
        int iconTextPadding = 0;
        QRect rect;
        QRect outerRect;
        QPen pen;
        QBrush brush;
        int lineStyle = 0;
        bool antialiased = false;
        bool antialiasedFill = false;
        int hints = 0;
        bool operator==(const Drawn &o) const
        {
            return name == o.name && font == o.font && textColor == o.textColor && iconSize == o.iconSize &&
                   iconTextPadding == o.iconTextPadding && rect == o.rect && outerRect == o.outerRect &&
                   pen == o.pen && brush == o.brush && lineStyle == o.lineStyle && antialiased == o.antialiased &&
                   antialiasedFill == o.antialiasedFill && hints == o.hints;
        }
    };
    Drawn m_drawn;
    QImage m_picture;

    struct Measured
    {
        QString name;
        QFont font;
        QSize iconSize;
        int iconTextPadding = 0;
        QMargins margins;
        bool operator==(const Measured &o) const
        {
            return name == o.name && font == o.font && iconSize == o.iconSize &&
                   iconTextPadding == o.iconTextPadding && margins == o.margins;
        }
    };
    mutable Measured m_measured;
    mutable QSize m_hint;
    mutable bool m_hasHint = false;
};

// One channel's legend entry: the legend item of its plottable, in the legend's text style. Deleting the entry
// removes the item from the legend.
class HLGraphChannelLegend
{
public:
    HLGraphChannelLegend(const HLConfigGraphLegendAppear &appear, HLGraphLegend *legend,
                         const HLConfigGraphChannel &config, HLGraphPlotChannel *plotChannel);
    virtual ~HLGraphChannelLegend();
    HLGraphChannelLegend(const HLGraphChannelLegend &) = delete;
    HLGraphChannelLegend &operator=(const HLGraphChannelLegend &) = delete;

    HLGraphLegend *legend() const { return m_legend; }
    HLGraphPlotChannel *plotChannel() const { return m_plotChannel; }
    QCPPlottableLegendItem *item() const { return m_item; }

private:
    HLGraphLegend *m_legend;
    HLGraphPlotChannel *m_plotChannel;
    QCPPlottableLegendItem *m_item;
};

// The legend of a graph: two cells per channel (its legend item, then a cell for what the graph kind adds), all
// in one row while they fit the plot's width; when they do not, the entries wrap into as few rows of equal
// length as fit, in order, with aligned columns. GUI thread only.
class HLGraphLegend : public QCPLegend
{
    Q_OBJECT
public:
    // appear is not owned and outlives the legend; the base ignores caps.
    HLGraphLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps);
    ~HLGraphLegend() override;

    const HLConfigGraphLegendAppear &appear() const { return m_appear; }
    const QList<HLGraphChannelLegend *> &channelLegends() const { return m_channels; }
    // Appends an entry made by createChannelLegend (owned from now on), placed at row 0, column 2n (n entries so
    // far).
    void appendChannelLegend(HLGraphChannelLegend *entry);
    // Entries in a row of the current arrangement.
    int entriesPerRow() const;
    // While on, minimumOuterSizeHint reports the width of the narrowest arrangement (an entry per row) with the
    // current height: what a widget's minimum size asks of a legend that wraps to the width it gets.
    void setHintNarrowest(bool on) { m_hintNarrowest = on; }

    QSize minimumOuterSizeHint() const override;
    // Before the plot's layout is laid out: the entries wrap to the width the legend can have.
    void update(UpdatePhase phase) override;

    // Relayed from the plot's hooks; nothing by default.
    virtual void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    virtual void reset(const HLExecSessionInfo *session);
    // Deletes every channel entry.
    virtual void refresh();
    // A new entry for plotChannel; the caller places its item.
    virtual HLGraphChannelLegend *createChannelLegend(HLGraphPlotChannel *plotChannel,
                                                      const HLConfigGraphChannel &config);
    // Called once an entry's item sits in (row, column - 1): the cell (row, column) is the kind's; nothing here.
    virtual void setupChannelLegend(int row, int column, HLGraphChannelLegend *entry,
                                    const HLConfigGraphChannel &config);

private:
    // The widest the legend can be: the viewport less what the layouts around it need besides it.
    int availableWidth() const;
    // Outer width of the entries laid out perRow to a row.
    int arrangedWidth(int perRow) const;
    // Most entries per row that fit width, rows as even as they can be (at least 1).
    int perRowFitting(int width) const;
    void wrapEntries();
    // Puts the entries perRow to a row; nothing when the grid holds elements of no entry.
    void arrange(int perRow);

    const HLConfigGraphLegendAppear &m_appear;
    QList<HLGraphChannelLegend *> m_channels;
    // The cell (column, row) of each entry's item; the kind's cell is to its right.
    QVector<QPoint> m_cells;
    // Width and entry count of the last arrangement.
    int m_wrapWidth = -1;
    int m_wrapCount = -1;
    bool m_hintNarrowest = false;
};

// Title, legend and axis rectangle of a graph plot, built from the graph's configuration. Deleting the layout
// takes its title and legend out of the plot.
class HLGraphLayout : public QObject
{
    Q_OBJECT
public:
    HLGraphLayout();
    ~HLGraphLayout() override;

    // Lays out plot from graph (once, on a new layout).
    void applyConfig(HLGraphPlot *plot, const HLConfigGraph &graph);
    // With a legend: the channel's entry goes to row 0, column 2n (n entries so far), and the kind gets the
    // cell to its right (setupChannelLegend).
    void addChannelLegend(HLGraphPlotChannel *plotChannel, const HLConfigGraphChannel &config);

    // Null when the graph shows no legend.
    HLGraphLegend *legend() const { return m_legend.data(); }
    // Null when the graph shows no title.
    QCPTextElement *title() const { return m_title.data(); }
    // The grid in the plot layout that centres the legend.
    QCPLayoutGrid *legendGrid() const { return m_legendGrid.data(); }

protected:
    // Called by applyConfig when the legend is shown; a kind returns its own legend class.
    virtual HLGraphLegend *createLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps);

private:
    QPointer<HLGraphPlot> m_plot;
    QPointer<QCPTextElement> m_title;
    QPointer<QCPLayoutGrid> m_legendGrid;
    QPointer<HLGraphLegend> m_legend;
};

#endif // HLGRAPHLAYOUT_H
