#ifndef HLTIMEGRAPHWRITETIMEINDICATION_H
#define HLTIMEGRAPHWRITETIMEINDICATION_H

#include "hl/dataview/timegraph/hltimegraphtimebreakindicator.h"

#include <QBrush>

class HLExecSessionInfo;
class HLTimeGraphConfig;
class QCPItemRect;

// A shaded period of a live run whose data was not written to storage: from its start to its end, or to beyond the
// right edge while open. Lies on the plot's area layer, clipped to the axis rect.
class HLTimeGraphWriteGap
{
public:
    HLTimeGraphWriteGap(HLTimeGraphPlot *plot, const HLPlotTimeKeyProducer &keys, HLRelTime start,
                        const QBrush &brush);
    ~HLTimeGraphWriteGap();
    HLTimeGraphWriteGap(const HLTimeGraphWriteGap &) = delete;
    HLTimeGraphWriteGap &operator=(const HLTimeGraphWriteGap &) = delete;

    HLRelTime start() const { return m_start; }
    // 0 while open.
    HLRelTime end() const { return m_end; }
    bool isOpen() const { return m_end == HLRelTime(); }
    QCPItemRect *rect() const { return m_rect; }
    void close(HLRelTime end, const HLPlotTimeKeyProducer &keys);
    void updateKey(const HLPlotTimeKeyProducer &keys);

private:
    QPointer<QCustomPlot> m_plot;
    QCPItemRect *m_rect;
    HLRelTime m_start;
    HLRelTime m_end;
};

// Marks of a live run where storage writing started, stopped or restarted, and the periods not written. The storage
// notices come from the element's storage hooks (relayed queued by the run time from the scheme's write control).
// GUI thread only.
class HLTimeGraphWriteTimeIndication : public QObject, public HLTimeGraphTimeDepObject
{
    Q_OBJECT
public:
    HLTimeGraphWriteTimeIndication(const HLTimeGraphConfig &config, HLTimeGraphPlot *plot,
                                   HLPlotTimeKeyProducer *keys);
    ~HLTimeGraphWriteTimeIndication() override;

    const HLTimeGraphTimeMarks &marks() const { return m_marks; }
    const std::vector<std::unique_ptr<HLTimeGraphWriteGap>> &areas() const { return m_areas; }
    bool isWriting() const { return m_writing; }
    bool initiallyWriting() const { return m_initiallyWriting; }

    // A session without storage is not written at all; one with storage from its start when writing begins at once.
    void prepareSession(const HLExecSessionInfo *session);

    void viewRequested(HLRelTime from, HLRelTime to) override;
    void trimBefore(HLRelTime time) override;
    void trimAfter(HLRelTime time) override;
    void clear() override;

public slots:
    void updateKey();
    void writeStarted(HLRelTime time);
    void writeStopped(HLRelTime time);
    void writeRestarted(HLRelTime time);

private:
    void addMark(HLRelTime time);
    void addArea(HLRelTime start);

    HLTimeGraphPlot *m_plot;
    HLPlotTimeKeyProducer *m_keys;
    QPen m_pen;
    QBrush m_brush;
    HLTimeGraphTimeMarks m_marks;
    std::vector<std::unique_ptr<HLTimeGraphWriteGap>> m_areas;
    bool m_initiallyWriting = true;
    bool m_writing = true;
    HLRelTime m_lastMarkTime;
};

#endif // HLTIMEGRAPHWRITETIMEINDICATION_H
