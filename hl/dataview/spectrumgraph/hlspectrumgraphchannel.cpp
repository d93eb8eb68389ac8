/*
 * Converts a channel's newest spectrum to graph points and brings them into the plot. A new
 * spectrum or new decibel settings are stored under the mutex, then recalcData converts a snapshot
 * of both and signals processNewDataQueue, which fills the graph from the event loop. Two counters
 * settle which of several overlapping conversions counts, and results stored before the slot runs
 * replace one another, so the graph gets the last.
 */
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"

#include <QMutexLocker>

#include <cmath>
#include <limits>

HLSpectrumGraphChannel::HLSpectrumGraphChannel(HLGraphPlot *plot, const HLSpectrumGraphChannelConfig &config,
                                               double range, const HLSpectrumGraphValueDbScaleConfig &dbScale)
    : HLGraphPlotChannel(plot, config)
    , m_graph(plot->addGraph(plot->xAxis, plot->yAxis))
    , m_dbScale(std::make_unique<HLSpectrumGraphValueDbScaleConfig>(dbScale, nullptr))
    , m_dbZeroValue(config.dbZeroValue())
    , m_range(range)
{
    m_graph->setPen(config.pen()->qtPen());
    m_graph->setName(displayName());
    // With adaptive sampling on, QCustomPlot would thin out dense data when drawing.
    m_graph->setAdaptiveSampling(false);
    // Queued even when the signal is emitted on the GUI thread; from a producer's thread it moves
    // the graph update to the thread this object lives in.
    connect(this, &HLSpectrumGraphChannel::processNewDataQueueRequest, this,
            &HLSpectrumGraphChannel::processNewDataQueue, Qt::QueuedConnection);
}

HLSpectrumGraphChannel::~HLSpectrumGraphChannel() = default;

QVector<QCPGraphData> HLSpectrumGraphChannel::points(const QVector<double> &amplitudes, double df, bool dbEnabled,
                                                     const QString &zeroTypeId, double range, double dbZero)
{
    const int n = amplitudes.size();
    const double *a = amplitudes.constData();
    QVector<QCPGraphData> out(n);
    QCPGraphData *p = out.data();
    double key = 0.0;
    for (int i = 0; i < n; ++i) {
        p[i].key = key;
        key += df;
    }
    // The reference for 0 dB. With the largest signal as zero point, amplitudes -1, 0.2 and 2 give
    // 2; a NaN never wins the comparison.
    double r = dbZero;
    if (zeroTypeId == HLSpectrumGraphDbScaleZeroPointTypes::maxRange().id()) {
        r = range;
    } else if (zeroTypeId == HLSpectrumGraphDbScaleZeroPointTypes::maxSignal().id()) {
        r = 0.0;
        for (int i = 0; i < n; ++i)
            if (a[i] > r)
                r = a[i];
    }
    // Written as a negation so that a NaN reference also falls back to linear values. A spectrum
    // of zeros with the largest signal as zero point ends here too, since r stays 0.
    if (!dbEnabled || !(r > 0.0)) {
        for (int i = 0; i < n; ++i)
            p[i].value = a[i];
        return out;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < n; ++i) {
        // With r = 2, an amplitude of 2 gives 0 dB, 0.2 gives -20 dB, 0 gives -400 and -1 gives
        // NaN.
        const double ratio = a[i] / r;
        const double db = 20.0 * std::log10(ratio);
        // log10 gives -inf for 0, NaN below it, +inf for an infinite ratio.
        p[i].value = std::isfinite(db) ? db : ratio == 0.0 ? zeroDb : nan;
    }
    return out;
}

void HLSpectrumGraphChannel::setSpectrum(const HLChannelDataConstPtr &block)
{
    {
        QMutexLocker lock(&m_mutex);
        m_spectrum = block;
    }
    // Called after the lock's scope ends: recalcData takes the same mutex, which is not recursive.
    recalcData();
}

void HLSpectrumGraphChannel::clearData()
{
    {
        QMutexLocker lock(&m_mutex);
        m_spectrum.reset();
        m_pendingPoints.reset();
        // A conversion still running must not bring the dropped spectrum back.
        m_stored = ++m_snapshots;
    }
    // A request still queued from before finds no pending points and leaves the graph empty.
    m_graph->data()->clear();
    emit dataUpdated();
}

void HLSpectrumGraphChannel::updateDbScale(QSharedPointer<HLSpectrumGraphValueDbScaleConfig> dbScale)
{
    if (!dbScale)
        return;
    {
        QMutexLocker lock(&m_mutex);
        *m_dbScale = *dbScale;
    }
    recalcData();
}

void HLSpectrumGraphChannel::processNewDataQueue()
{
    QSharedPointer<QVector<QCPGraphData>> points;
    {
        QMutexLocker lock(&m_mutex);
        // Taking the points leaves null behind, so a second request for the same result does not
        // set the data again. The true below tells QCustomPlot that the keys are already sorted.
        points.swap(m_pendingPoints);
        if (points)
            m_graph->data()->set(*points, true);
    }
    emit dataUpdated();
}

void HLSpectrumGraphChannel::recalcData()
{
    HLChannelDataConstPtr block;
    bool dbEnabled;
    QString zeroTypeId;
    quint64 snapshot;
    {
        // Spectrum, settings and number are taken under one lock, so they belong together and a
        // higher number means inputs at least as new.
        QMutexLocker lock(&m_mutex);
        block = m_spectrum;
        dbEnabled = m_dbScale->isEnabled();
        zeroTypeId = m_dbScale->zeroType().id();
        snapshot = ++m_snapshots;
    }
    // The type is compared by address, and the static_cast below relies on it. The block is null
    // before the first spectrum and after clearData.
    if (!block || &block->dataType() != &HLChannelDataTypes::spectrum())
        return;
    const auto *spectrum = static_cast<const HLChannelSpectrumData *>(block.data());
    auto pending = QSharedPointer<QVector<QCPGraphData>>::create(
        points(spectrum->amplitudes(), spectrum->df(), dbEnabled, zeroTypeId, m_range, m_dbZeroValue));
    {
        QMutexLocker lock(&m_mutex);
        // If conversions 4 and 5 overlap and 5 finishes first, m_stored is 5 and the result of 4
        // is dropped.
        if (snapshot < m_stored)
            return;
        m_stored = snapshot;
        m_pendingPoints = pending;
    }
    emit processNewDataQueueRequest();
}
