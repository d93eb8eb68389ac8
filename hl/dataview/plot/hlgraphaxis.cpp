/*
 * Carries the configured look, number format and scale over to a QCustomPlot axis. applyAppear
 * copies plain values, so a later change of the configuration shows only after another call. A
 * value axis also keeps its own copy of the scale, which updateAutoscale consults when the data
 * has changed. Nothing here replots; the caller has to.
 */
#include "hl/dataview/plot/hlgraphaxis.h"

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/config/values/hlconfigrealvalueformattypes.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"

#include <qcustomplot.h>

HLGraphAxis::HLGraphAxis(QCPAxis *axis)
    : m_axis(axis)
{
    m_axis->setVisible(true);
}

HLGraphAxis::~HLGraphAxis() = default;

void HLGraphAxis::applyAppear(const HLConfigGraphAxisAppear &appear)
{
    const HLConfigGraphLineAppear *base = appear.baseLine()->line();
    const QPen basePen = base->pen()->qtPen();
    m_axis->setBasePen(basePen);
    m_axis->setUpperEnding(base->upper()->qcpLineEnding());

    const HLConfigGraphAxisGridAppear *grid = appear.grid();
    m_axis->grid()->setVisible(grid->isVisible());
    m_axis->grid()->setPen(grid->pen()->qtPen());
    m_axis->grid()->setSubGridVisible(grid->isSubgridVisible());
    m_axis->grid()->setSubGridPen(grid->subgridPen()->qtPen());
    m_axis->grid()->setZeroLinePen(grid->zeroLinePen()->qtPen());

    const HLConfigGraphAxisTickLabelAppear *labels = appear.tickLabels();
    m_axis->setTickLabels(labels->isVisible());
    m_axis->setTickLabelColor(labels->textStyle()->color().color());
    m_axis->setTickLabelFont(labels->textStyle()->font().qtFont());
    m_axis->setTickLabelSide(QCPAxis::LabelSide(labels->side().qcpSide()));
    m_axis->setTickLabelRotation(labels->rotation());

    const HLConfigGraphAxisTickAppear *ticks = appear.ticks();
    m_axis->setTicks(ticks->isVisible());
    m_axis->setTickLength(ticks->innerLength(), ticks->outerLength());
    const HLConfigGraphAxisTickAppear *subticks = appear.subticks();
    m_axis->setSubTicks(subticks->isVisible());
    m_axis->setSubTickLength(subticks->innerLength(), subticks->outerLength());

    // Ticks and sub-ticks take only the colour of the base line; its width and dash style don't
    // carry over.
    const QPen tickPen(basePen.color(), 1, Qt::SolidLine);
    m_axis->setTickPen(tickPen);
    m_axis->setSubTickPen(tickPen);
}

HLGraphValueAxis::HLGraphValueAxis(QCPAxis *axis)
    : HLGraphAxis(axis)
{}

HLGraphValueAxis::~HLGraphValueAxis() = default;

void HLGraphValueAxis::applyValueFormat(const HLConfigGraphValueAxis &config)
{
    const HLConfigDataDisplayFormatReal *format = config.axisValuesFormat();
    // A format of one character leaves QCustomPlot's optional flags for typeset powers and the
    // multiplication sign off.
    axis()->setNumberFormat(QString(QLatin1Char(format->fmtType().formatChar())));
    axis()->setNumberPrecision(format->precision());
    setScale(config.scale());
}

// The new copy is made before the old one is deleted, so passing the axis's own scale() works too.
void HLGraphValueAxis::setScale(const HLConfigGraphAxisScale &scale)
{
    m_scale = std::make_unique<HLConfigGraphAxisScale>(scale);
    // The copy is the axis's alone, not a child of the configuration.
    m_scale->setParent(nullptr);
    // With no visible plottable to measure, rescale leaves the range as it was. setRange likewise
    // ignores a range whose bounds are equal.
    if (m_scale->isAutoscale())
        axis()->rescale(true);
    else
        axis()->setRange(m_scale->scaleMin(), m_scale->scaleMax());
}

// Does nothing before the first setScale, and leaves a fixed range alone, even one moved since.
void HLGraphValueAxis::updateAutoscale()
{
    if (m_scale && m_scale->isAutoscale())
        axis()->rescale(true);
}
