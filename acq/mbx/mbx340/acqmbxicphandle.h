#ifndef ACQMBXICPHANDLE_H
#define ACQMBXICPHANDLE_H

// What the library handles of the ICP modules (MBX340, MBX350) have in common, for their two models only.

#include "acq/mbx/mbx340/acqmbx340config.h"

#include <iterator>

namespace Acq {

// Frequency code, word format, source current, and per input enabled and sensor output resistance.
template <class H> void mbxIcpFillHandle(H &h, const MBXIcpAdcConfig &adc, const MBX340AdcICPConfig &icp)
{
    h.freqCode = quint8(adc.freqCode());
    h.fmt24 = adc.dataFormat() == MBXIcpAdcConfig::Fmt24 ? 1 : 0;
    h.isrc10mA = icp.iSrcValue() == MBX340AdcICPConfig::ISrc10 ? 1 : 0;
    for (int ch = 0; ch < int(std::size(h.ch)); ++ch) {
        h.ch[ch].enabled = adc.adcChEnabled(ch) ? 1 : 0;
        h.ch[ch].rOut = float(icp.adcICPChSensorROut(ch));
    }
}

template <class H> int mbxIcpEnabledCount(const H &h)
{
    int n = 0;
    for (const auto &c : h.ch)
        n += c.enabled ? 1 : 0;
    return n;
}

// Words of one scan: two a value in the 24-bit format.
template <class H> int mbxIcpScanWords(const H &h)
{
    const int n = mbxIcpEnabledCount(h);
    return h.fmt24 ? 2 * n : n;
}

} // namespace Acq

#endif // ACQMBXICPHANDLE_H
