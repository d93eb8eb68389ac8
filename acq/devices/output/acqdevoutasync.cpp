/*
 * Sends single DAC values through the optional converter, and merges digital bits into the
 * remembered output word.
 */
#include "acq/devices/output/acqdevoutasync.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/output/acqdevoutdacconverter.h"

namespace Acq {

void DevOutAsyncDac::outAsyncDac(int ch, double value, AcqError &err)
{
    if (DevOutDacConverter *conv = m_device ? m_device->devOutDacConverter() : nullptr)
        value = conv->convert(ch, value);
    outAsyncDacRaw(ch, value, err);
}

void DevOutAsyncDigSwMask::outAsyncDig(quint32 value, quint32 keepMask, AcqError &err)
{
    // With m_word 0b1100, keepMask 0b0100 and value 0b0011 the result is 0b0100 | 0b0011 = 0b0111.
    m_word = (keepMask & m_word) | (value & ~keepMask);
    outAsyncDigAll(m_word, err);
}

} // namespace Acq
