#ifndef ACQDEVINCNTR_H
#define ACQDEVINCNTR_H

#include "acq/core/acqerror.h"

namespace Acq {

class Device;
class DevInCntrConfig;
// One counter sample: hi is the count (upper 16 bits of the module's word), lo the lower 16 bits.
struct DevInCntrData
{
    quint16 hi = 0;
    quint16 lo = 0;

    // The value every reader of a counter sample uses.
    quint16 count() const { return hi; }
};

// Counter function, always a base of the device object (hence no virtual destructor).
class DevInCntr
{
public:
    explicit DevInCntr(Device *dev)
        : m_device(dev)
    {}

    virtual bool cntrIsRunning() const { return m_running; }
    virtual void cntrGetData(DevInCntrData *values, int size, unsigned timeoutMs, int *received, AcqError &err) = 0;

    void cntrStart(AcqError &err);
    void cntrStop(AcqError &err);
    DevInCntrConfig *inCntrConfig() const;
    Device *device() const { return m_device; }

protected:
    ~DevInCntr() = default;

    virtual void protCntrPreStart(AcqError &) {}
    virtual void protCntrPreStop(AcqError &) {}
    virtual void protCntrStart(AcqError &err) = 0;
    virtual void protCntrStop(AcqError &err) = 0;

private:
    bool m_running = false;
    Device *m_device;
};

} // namespace Acq

#endif // ACQDEVINCNTR_H
