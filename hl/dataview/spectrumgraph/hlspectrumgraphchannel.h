#ifndef HLSPECTRUMGRAPHCHANNEL_H
#define HLSPECTRUMGRAPHCHANNEL_H

#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/exec/blocks/hlchanneldata.h"

#include <QMutex>
#include <QSharedPointer>
#include <QVector>

#include <memory>

class HLSpectrumGraphChannelConfig;
class HLSpectrumGraphValueDbScaleConfig;

// One trace of a spectrum graph: the newest spectrum of its channel as (frequency, amplitude or decibels) points.
// A spectrum arrives on the producer's thread (setSpectrum), is converted there and handed to the GUI thread by a
// queued signal; only the pending points, the spectrum and the decibel settings cross threads, under the mutex.
class HLSpectrumGraphChannel : public HLGraphPlotChannel
{
    Q_OBJECT
public:
    // What an amplitude of 0 becomes in decibels: the graph and its autoscale never get an infinity.
    static constexpr double zeroDb = -400.0;

    // dbScale is copied; range is the channel's value range (maximum minus minimum). GUI thread.
    HLSpectrumGraphChannel(HLGraphPlot *plot, const HLSpectrumGraphChannelConfig &config, double range,
                           const HLSpectrumGraphValueDbScaleConfig &dbScale);
    ~HLSpectrumGraphChannel() override;

    QCPGraph *graph() const { return m_graph; }
    QCPAbstractPlottable *plottable() const override { return m_graph; }
    double range() const { return m_range; }
    double dbZeroValue() const { return m_dbZeroValue; }

    // The points of amplitudes, keys 0, df, 2 df... accumulated by addition: linear amplitudes when the decibel
    // scale is off or its reference (range, largest amplitude from 0, or dbZero) is not above 0, else
    // 20 log10(a / reference), 0 becoming zeroDb and a negative or NaN amplitude NaN (a gap).
    static QVector<QCPGraphData> points(const QVector<double> &amplitudes, double df, bool dbEnabled,
                                        const QString &zeroTypeId, double range, double dbZero);

    // Any thread (the producer's): keeps block as the current spectrum and recalculates.
    void setSpectrum(const HLChannelDataConstPtr &block);
    // GUI thread: forgets the spectrum and what is pending, empties the graph.
    void clearData();

signals:
    void processNewDataQueueRequest();
    void dataUpdated();

public slots:
    // GUI thread: the new decibel settings, then a recalculation.
    void updateDbScale(QSharedPointer<HLSpectrumGraphValueDbScaleConfig> dbScale);
    // GUI thread: the pending points become the graph's data; then dataUpdated.
    void processNewDataQueue();
    // Any thread: converts a snapshot of spectrum and settings taken under the mutex, outside it; the result is
    // pending unless a later snapshot's was stored already.
    void recalcData();

private:
    QCPGraph *m_graph;
    std::unique_ptr<HLSpectrumGraphValueDbScaleConfig> m_dbScale;
    const double m_dbZeroValue;
    const double m_range;
    QMutex m_mutex;
    HLChannelDataConstPtr m_spectrum;
    QSharedPointer<QVector<QCPGraphData>> m_pendingPoints;
    // Snapshots taken and the newest whose points were stored: a slower older conversion never replaces a newer one.
    quint64 m_snapshots = 0;
    quint64 m_stored = 0;
};

#endif // HLSPECTRUMGRAPHCHANNEL_H
