#ifndef HLPLOTTIMEKEYPRODUCER_H
#define HLPLOTTIMEKEYPRODUCER_H

#include "hl/core/hlreltime.h"

#include <QObject>

// Turns times into plot keys: seconds (double) relative to a base time. A double keeps single-tick resolution only
// within about 25 hours of the base, so a graph moves the base along with the data it shows.
class HLPlotTimeKeyProducer : public QObject
{
    Q_OBJECT
public:
    explicit HLPlotTimeKeyProducer(QObject *parent = nullptr);

    HLRelTime baseTime() const { return m_base; }
    // (time - base) in ticks, as seconds.
    double timeToKey(HLRelTime time) const;
    // base + key seconds (truncated toward zero). Any key, NaN and infinities too, gives a valid time: the tick
    // count saturates at the ends of its range.
    HLRelTime keyToTime(double key) const;
    // Moves the base to time; emits keysChanged(dkey) when it differs, dkey being (time - old base) in seconds.
    // dkey, when given, receives that difference in every case (0 for the same base).
    void setBaseTime(HLRelTime time, double *dkey = nullptr);

signals:
    // Receivers keep their points in place by subtracting dkey from every key they hold.
    void keysChanged(double dkey);

private:
    HLRelTime m_base;
};

#endif // HLPLOTTIMEKEYPRODUCER_H
