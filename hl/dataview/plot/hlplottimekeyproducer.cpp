/*
 * Converts between times and plot keys counted from a movable base, and tells receivers how far
 * their keys shift when that base moves.
 */
#include "hl/dataview/plot/hlplottimekeyproducer.h"

#include <limits>

HLPlotTimeKeyProducer::HLPlotTimeKeyProducer(QObject *parent)
    : QObject(parent)
{}

double HLPlotTimeKeyProducer::timeToKey(HLRelTime time) const
{
    return double((time - m_base).fractCnt()) / double(HLRelTime::fractInSec);
}

HLRelTime HLPlotTimeKeyProducer::keyToTime(double key) const
{
    qint64 sum;
    const qint64 offset = HLRelTime::fromSecs(key).fractCnt();
    if (__builtin_add_overflow(m_base.fractCnt(), offset, &sum))
        sum = offset < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    // The one count that means "no time" is not a result.
    if (sum == HLRelTime::invalidFractCnt)
        sum = std::numeric_limits<qint64>::min();
    return HLRelTime(sum);
}

void HLPlotTimeKeyProducer::setBaseTime(HLRelTime time, double *dkey)
{
    // Measured from the old base, so it has to come before the assignment: going from 10 s to 15 s
    // gives 5.
    const double diff = timeToKey(time);
    if (dkey)
        *dkey = diff;
    if (time == m_base)
        return;
    m_base = time;
    emit keysChanged(diff);
}
