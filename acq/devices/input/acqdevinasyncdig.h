#ifndef ACQDEVINASYNCDIG_H
#define ACQDEVINASYNCDIG_H

#include "acq/core/acqerror.h"

namespace Acq {

// One read of the digital input word.
class DevInAsyncDig
{
public:
    virtual ~DevInAsyncDig() = default;
    virtual void inAsyncDig(unsigned *word, AcqError &err) = 0;
};

} // namespace Acq

#endif // ACQDEVINASYNCDIG_H
