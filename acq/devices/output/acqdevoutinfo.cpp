/*
 * Supplies volts as the DAC unit unless a device type overrides it.
 */
#include "acq/devices/output/acqdevoutinfo.h"

#include "acq/core/acqunits.h"

namespace Acq {

const Unit &DevOutInfo::outDacUnit() const
{
    return Units::Voltage::V();
}

} // namespace Acq
