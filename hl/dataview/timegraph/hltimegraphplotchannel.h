#ifndef HLTIMEGRAPHPLOTCHANNEL_H
#define HLTIMEGRAPHPLOTCHANNEL_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/dataview/plot/hlplottimekeyproducer.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>

#include <qcustomplot.h>

#include <memory>
#include <vector>

class HLChannelData;
class HLChannelTimeData;
class HLConfigChannel;
class HLConfigChannelValueDisplayFormat;
class HLDataDisplayFormat;
class HLTimeGraphPlotChannel;

// A batch of converted points on its way from a producer thread to the GUI thread.
struct HLTimeGraphPlotChDataEntry
{
    HLTimeGraphPlotChDataEntry();

    HLRelTime from;
    HLRelTime to;
    QCPGraphDataContainer data;
    // The curve is cleared before these points are added.
    bool reset = false;
};
using HLTimeGraphPlotChDataEntryPtr = QSharedPointer<HLTimeGraphPlotChDataEntry>;

// Turns a channel's samples into curve points. Used under the channel's mutex only.
class HLTimeGraphPlotChDataProc
{
public:
    HLTimeGraphPlotChDataProc(HLRelTime dt, const HLPlotTimeKeyProducer *keys);
    virtual ~HLTimeGraphPlotChDataProc();
    HLTimeGraphPlotChDataProc(const HLTimeGraphPlotChDataProc &) = delete;
    HLTimeGraphPlotChDataProc &operator=(const HLTimeGraphPlotChDataProc &) = delete;

    // Samples [i0, i1) of block, sample i0 at time start, into target.
    virtual void process(const HLChannelTimeData &block, HLRelTime start, int i0, int i1,
                         QCPGraphDataContainer &target) = 0;
    // Emits what is held back.
    virtual void flushRest(QCPGraphDataContainer &target);
    // flushRest, then a NaN point at time (a gap in the curve).
    virtual void segmentBreak(HLRelTime time, QCPGraphDataContainer &target);
    // The time after the last processed sample.
    virtual HLRelTime lastTime() const = 0;
    // Forgets what is held back.
    virtual void reset() = 0;
    // Removes the points with a key after key (removeAfter) or before it (removeBefore) from each container.
    virtual void removeAfter(const QList<QCPGraphDataContainer *> &containers, double key);
    virtual void removeBefore(const QList<QCPGraphDataContainer *> &containers, double key);

    int m() const { return m_m; }
    void setM(int m) { m_m = m; }
    HLRelTime dt() const { return m_dt; }

protected:
    double key(HLRelTime time) const { return m_keys->timeToKey(time); }

    int m_m = 1;
    HLRelTime m_dt;
    const HLPlotTimeKeyProducer *m_keys;
};

// Analog samples: every point at m = 1, else one (min, max) pair in time order per 2m samples.
class HLTimeGraphPlotChDataProcAnalog final : public HLTimeGraphPlotChDataProc
{
public:
    using HLTimeGraphPlotChDataProc::HLTimeGraphPlotChDataProc;

    void process(const HLChannelTimeData &block, HLRelTime start, int i0, int i1,
                 QCPGraphDataContainer &target) override;
    void flushRest(QCPGraphDataContainer &target) override;
    HLRelTime lastTime() const override { return m_nextTime; }
    void reset() override { m_rest.clear(); }

    int restSize() const { return int(m_rest.size()); }

private:
    void emitGroup(const double *values, int n, HLRelTime time, QVector<QCPGraphData> &out) const;

    std::vector<double> m_rest;
    HLRelTime m_nextTime;
};

struct HLTimeGraphDiscretePoint
{
    bool valid = false;
    bool state = false;
    bool gap = false;
    HLRelTime time = HLRelTime::invalid();
};

// Discrete samples as a step curve: two points per change (old state just before, new state at it); at m > 1 the
// m samples after a change are not looked at.
class HLTimeGraphPlotChDataProcDiscrete final : public HLTimeGraphPlotChDataProc
{
public:
    using HLTimeGraphPlotChDataProc::HLTimeGraphPlotChDataProc;

    void process(const HLChannelTimeData &block, HLRelTime start, int i0, int i1,
                 QCPGraphDataContainer &target) override;
    void flushRest(QCPGraphDataContainer &target) override;
    void segmentBreak(HLRelTime time, QCPGraphDataContainer &target) override;
    HLRelTime lastTime() const override;
    void reset() override;
    void removeAfter(const QList<QCPGraphDataContainer *> &containers, double key) override;
    void removeBefore(const QList<QCPGraphDataContainer *> &containers, double key) override;

private:
    HLTimeGraphDiscretePoint pointOf(const QCPGraphData &p) const;

    HLTimeGraphDiscretePoint m_firstHeld;
    HLTimeGraphDiscretePoint m_firstPending;
    HLTimeGraphDiscretePoint m_lastHeld;
    HLTimeGraphDiscretePoint m_running;
    bool m_lastEmitted = false;
};

// Told on the GUI thread after a channel's curve data changed.
class HLTimeGraphPlotChannelListener
{
public:
    virtual ~HLTimeGraphPlotChannelListener();
    virtual void channelDataUpdated(HLTimeGraphPlotChannel *channel) = 0;
};

// One curve of a time graph: converts the channel's blocks on the producer threads, hands batches of points to
// the GUI thread (one queued signal per flush) and merges them there into the curve. Every operation locks the
// channel's mutex; the plot calls the producer-side ones with its own mutex held (order: plot, then channel).
class HLTimeGraphPlotChannel : public HLGraphPlotChannel
{
    Q_OBJECT
public:
    // The curve goes on the plot's bottom axis and valueAxis. channel gives the sample interval and the data
    // type: analog and discrete channels get a processor, others and a sample interval under one tick none (an
    // empty curve). format (may be null) makes the value formatter.
    HLTimeGraphPlotChannel(HLGraphPlot *plot, const HLConfigGraphChannel &config, const HLConfigChannel *channel,
                           QCPAxis *valueAxis, const HLConfigChannelValueDisplayFormat *format);
    ~HLTimeGraphPlotChannel() override;

    // The channel's sample interval in ticks (truncated); 0 when unknown or under one tick.
    static HLRelTime sampleInterval(const HLConfigChannel *channel);

    QCPAbstractPlottable *plottable() const override;
    QCPGraph *graph() const { return m_graph.data(); }
    HLDataDisplayFormat *formatter() const { return m_formatter.get(); }
    HLPlotTimeKeyProducer *keyProducer() { return &m_keyProducer; }
    bool hasProcessor() const { return bool(m_processor); }
    HLRelTime dt() const { return m_dt; }
    int m() const;
    HLRelTime lastTime() const;
    HLRelTime rangeFrom() const;
    HLRelTime rangeTo() const;
    int queuedEntries() const;

    void addListener(HLTimeGraphPlotChannelListener *listener);
    void removeListener(HLTimeGraphPlotChannelListener *listener);

    // Producer side. Converts block; true when points were produced, with the processor's lastTime in *time.
    bool addData(const HLChannelData &block, HLRelTime *time = nullptr);
    // Hands the entry being filled to the GUI thread.
    void flush();
    // A gap after the last received sample; nothing before the first block.
    void segmentBreak();

    // GUI thread. Forgets all data: the entry being filled, the queue and the curve.
    void resetData();
    // Recomputes m for a view span; true when it changed (all data is then reset).
    bool setTimeSpan(HLRelTime span);
    // Cut the held data to a view ending at end / starting at start (m samples kept beyond).
    void trimAfter(HLRelTime end);
    void trimBefore(HLRelTime start);
    // Moves the key producer to base and every held key with it.
    void shiftKeys(HLRelTime base);

signals:
    void processNewDataQueueRequest();
    void dataUpdate();

public slots:
    // Merges the queued entries into the curve.
    void processNewDataQueue();
    void processDataUpdate();

private:
    void flushLocked();
    QList<QCPGraphDataContainer *> heldContainers(bool after, HLRelTime limit);

    QPointer<QCPGraph> m_graph;
    std::unique_ptr<HLDataDisplayFormat> m_formatter;
    int m_m = 1;
    HLRelTime m_dt;
    HLRelTime m_lastTime;
    HLTimeGraphPlotChDataEntryPtr m_entry;
    QList<HLTimeGraphPlotChDataEntryPtr> m_queue;
    HLRelTime m_rangeFrom;
    HLRelTime m_rangeTo;
    HLPlotTimeKeyProducer m_keyProducer;
    std::unique_ptr<HLTimeGraphPlotChDataProc> m_processor;
    mutable QMutex m_mutex;
    QList<HLTimeGraphPlotChannelListener *> m_listeners;
};

#endif // HLTIMEGRAPHPLOTCHANNEL_H
