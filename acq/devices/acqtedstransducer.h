#ifndef ACQTEDSTRANSDUCER_H
#define ACQTEDSTRANSDUCER_H

#include "acq/core/acqerror.h"
#include "platform/hwsim/sp40/tdsxapi.h"

namespace Acq {

class SensorTypeInfo;
class TedsData;

// A transducer that can be identified and configured from its TEDS data.
class TedsTransducer
{
public:
    virtual ~TedsTransducer() = default;
    // The kind the basic TEDS names, or null when it is none of this transducer's kinds.
    virtual const SensorTypeInfo *tedsSensorType(const TDSX_BASIC_INFO &basic) const = 0;
    // Takes identity and settings from the whole image; called on the GUI thread.
    virtual void tedsApply(const TedsData &teds, AcqError &err) = 0;
};

} // namespace Acq

#endif // ACQTEDSTRANSDUCER_H
