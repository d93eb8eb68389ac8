#ifndef ACQDEVINSYNCDIG_H
#define ACQDEVINSYNCDIG_H

#include "acq/core/acqerror.h"

namespace Acq {

class Device;
class DevInDigConfig;

// Streamed digital input of a device. Start and stop write no log lines.
class DevInSyncDig
{
public:
    explicit DevInSyncDig(Device *dev)
        : m_device(dev)
    {}
    virtual ~DevInSyncDig() = default;

    virtual bool inDigIsRunning() const { return m_running; }
    // Reads up to size input words, one per sample.
    virtual void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err) = 0;

    void inDigStart(AcqError &err);
    // Both stop steps run; the first error wins and the running flag stays set on failure.
    void inDigStop(AcqError &err);
    DevInDigConfig *inDigConfig() const;
    Device *device() const { return m_device; }

protected:
    virtual void protInDigPreStart(AcqError &) {}
    virtual void protInDigPreStop(AcqError &) {}
    virtual void protInDigStart(AcqError &err) = 0;
    virtual void protInDigStop(AcqError &err) = 0;

private:
    bool m_running = false;
    Device *m_device;
};

} // namespace Acq

#endif // ACQDEVINSYNCDIG_H
