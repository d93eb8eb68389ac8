/*
 * Reports volts as the unit of the DAC output values.
 */
#include "acqdevoutinfo.h"

#include "acqunits.h"

namespace Acq {

const Unit &DevOutInfo::outDacUnit() const
{
    return Units::Voltage::V();
}

} // namespace Acq
