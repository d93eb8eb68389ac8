/*
 * Reduces a non-empty frame to its last sample minus its first, so 2, 9, 5 gives 3.
 */
#include "hl/proc/hlprocchmodulevaluechangemodule.h"

HLProcChModuleValueChangeChInst::~HLProcChModuleValueChangeChInst() = default;

void HLProcChModuleValueChangeChInst::processSegmentBreak(const HLMapIndex &) {}

double HLProcChModuleValueChangeChInst::frameValue(const QVector<double> &samples) const
{
    return samples.last() - samples.first();
}
