#ifndef ACQMBXSYNCMARKTYPES_H
#define ACQMBXSYNCMARKTYPES_H

#include "acq/devices/acqdevsyncmarks.h"

namespace Acq {

// The two marks of the crate system, compared by identity.
class MBXSyncMarkTypes
{
public:
    static const DevSyncMarkType &start();
    static const DevSyncMarkType &second();
};

} // namespace Acq

#endif // ACQMBXSYNCMARKTYPES_H
