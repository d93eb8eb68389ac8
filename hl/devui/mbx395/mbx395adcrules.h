#ifndef MBX395ADCRULES_H
#define MBX395ADCRULES_H

#include "acq/mbx/mbx395/acqmbx395config.h"

class HLConfigDevice;

// Which MBX395 ADC settings are in force under the others, one rule each, and the writes that bring a
// configuration in line with them. Single-channel mode fixes the switching and the frequencies by the filter;
// channel 16 measures the reference while "Use channel 16 for Uref measurement" is on.
class MBX395AdcRules
{
public:
    // The channel (from 0) may be enabled: all but channel 16 while it measures the reference.
    static bool chAvailable(const Acq::MBX395AdcConfig &adc, int ch);
    // The required commutation time, its result and the background measurements: not in single-channel mode.
    static bool switchingEditable(const Acq::MBX395AdcConfig &adc);
    // "Use max channel frequency": not in single-channel mode.
    static bool useMaxChFreqEditable(const Acq::MBX395AdcConfig &adc);
    // The channel frequency: neither single-channel mode nor the maximum channel frequency.
    static bool chFreqEditable(const Acq::MBX395AdcConfig &adc);
    // The ADC frequency: not when single-channel mode and a manual filter fix it by the rate code.
    static bool adcFreqEditable(const Acq::MBX395AdcConfig &adc);
    // The filter type and rate: manual filter configuration only.
    static bool filterEditable(const Acq::MBX395AdcConfig &adc);
    // The switching achieved is at least the required time.
    static bool switchTimeMet(const Acq::MBX395AdcConfig &adc);

    // Switches off channel 16 while it measures the reference and, in single-channel mode, every enabled channel
    // but one: keep when it is enabled, else the first enabled. True when anything changed.
    static bool normalizeKeeping(Acq::MBX395AdcConfig &adc, int keep);
    static bool normalize(Acq::MBX395AdcConfig &adc, const HLConfigDevice &device);
};

#endif // MBX395ADCRULES_H
