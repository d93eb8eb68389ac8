#ifndef ACQDEVINFRAMEREQ_H
#define ACQDEVINFRAMEREQ_H

#include "acq/core/acqerror.h"

namespace Acq {

// Programmatic start of one acquisition frame.
class DevInFrameReq
{
public:
    virtual ~DevInFrameReq() = default;
    virtual void frameRequest(AcqError &err) = 0;
};

} // namespace Acq

#endif // ACQDEVINFRAMEREQ_H
