/*
 * Averages a frame in one pass; an empty vector would give 0.0 / 0, a NaN.
 */
#include "hl/proc/hlprocchmoduleavg.h"

HLProcChModuleAvgChannelInst::~HLProcChModuleAvgChannelInst() = default;

double HLProcChModuleAvgChannelInst::frameValue(const QVector<double> &samples) const
{
    double sum = 0.0;
    for (double v : samples)
        sum += v;
    return sum / samples.size();
}
