#ifndef ACQDEVOUTASYNC_H
#define ACQDEVOUTASYNC_H

#include "acq/core/acqerror.h"

#include <QtGlobal>

namespace Acq {

class Device;

// Single DAC values set at once, outside any generation.
class DevOutAsyncDac
{
public:
    explicit DevOutAsyncDac(Device *dev)
        : m_device(dev)
    {}
    virtual ~DevOutAsyncDac() = default;

    // Passes value through the device's DAC converter entry of ch (when there is one), then outputs it.
    // Callers use this, never the raw operation.
    void outAsyncDac(int ch, double value, AcqError &err);

    // Outputs one already converted value on ch. Called from the launcher thread or a task of it; the
    // model serialises it with its own device access.
    virtual void outAsyncDacRaw(int ch, double value, AcqError &err) = 0;

    Device *device() const { return m_device; }

private:
    Device *m_device;
};

// The digital output lines set at once.
class DevOutAsyncDig
{
public:
    virtual ~DevOutAsyncDig() = default;
    // Bits set in keepMask keep their output state, the others take the bit of value. Called from the
    // launcher thread or a task of it.
    virtual void outAsyncDig(quint32 value, quint32 keepMask, AcqError &err) = 0;
};

// For hardware that can only write the whole output word: keeps the last word written.
class DevOutAsyncDigSwMask : public DevOutAsyncDig
{
public:
    explicit DevOutAsyncDigSwMask(quint32 initial = 0)
        : m_word(initial)
    {}

    // The kept word takes the new bits before the hardware is written, also when the write then fails.
    void outAsyncDig(quint32 value, quint32 keepMask, AcqError &err) override;
    virtual quint32 outAsyncDigState() const { return m_word; }
    // Writes the whole word to the hardware; called by outAsyncDig only.
    virtual void outAsyncDigAll(quint32 word, AcqError &err) = 0;

private:
    quint32 m_word;
};

} // namespace Acq

#endif // ACQDEVOUTASYNC_H
