#ifndef HLTIMEGRAPHTIMEAXIS_H
#define HLTIMEGRAPHTIMEAXIS_H

#include "hl/dataview/plot/hlgraphaxis.h"
#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/dataview/timeformats/hltimeformatplotaxistickers.h"
#include "hl/exec/views/hltimeformat.h"

#include <QPointer>
#include <QSharedPointer>

#include <qcustomplot.h>

// Ticks where QCustomPlot puts them; a tick's label is its absolute time in seconds.
class HLTimeGraphTimeAxisTicker : public HLTimeCountPlotAxisTicker
{
public:
    explicit HLTimeGraphTimeAxisTicker(const HLPlotTimeKeyProducer *keys);

protected:
    double countAt(double tick) const override;

private:
    const HLPlotTimeKeyProducer *m_keys;
};

// The bottom axis of a time graph and the one source of its plot keys. GUI thread only.
class HLTimeGraphTimeAxis : public HLGraphAxis
{
public:
    explicit HLTimeGraphTimeAxis(QCPAxis *axis);
    ~HLTimeGraphTimeAxis() override;

    HLTimeFormat *timeFormat() const { return m_format.data(); }
    HLPlotTimeKeyProducer *keyProducer() { return &m_keyProducer; }
    double timeToKey(HLRelTime time) const { return m_keyProducer.timeToKey(time); }
    void setBaseTime(HLRelTime time) { m_keyProducer.setBaseTime(time); }
    // Base time 0.
    void reset();
    // Keeps format (not owned) and takes the ticker it makes; without one the default ticker comes back.
    void setTimeFormat(HLTimeFormat *format);

private:
    HLPlotTimeKeyProducer m_keyProducer;
    QPointer<HLTimeFormat> m_format;
};

#endif // HLTIMEGRAPHTIMEAXIS_H
