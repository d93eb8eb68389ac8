/*
 * Default answers for models that override nothing: every channel available, ranged in volts, with
 * one measurement mode.
 */
#include "acq/devices/adc/acqdevadcinfo.h"

#include "acq/core/acqunits.h"

namespace Acq {

bool DevAdcInfo::adcChAvailable(int) const
{
    return true;
}

const Unit &DevAdcInfo::adcChRangeUnit(int, int) const
{
    return Units::Voltage::V();
}

int DevAdcInfo::adcChMeasModesCnt(int) const
{
    return 1;
}

} // namespace Acq
