#ifndef ACQDEVADCINFO_H
#define ACQDEVADCINFO_H

#include "acq/core/acqunit.h"

namespace Acq {

// Capabilities of a device's ADC, usually a base of the model's type information.
class DevAdcInfo
{
public:
    // adcType value of one converter multiplexed over the channels.
    enum { AdcTypeMultiplexed = 1 };

    virtual int adcType() const = 0;
    virtual int adcChannelsCnt() const = 0;
    virtual double adcFreqMax() const = 0;
    virtual double adcFreqDefault() const { return adcFreqMax(); }
    // A channel frequency can be requested apart from the ADC frequency.
    virtual bool adcChFreqConfigurable() const = 0;
    virtual int adcRangesCnt(int ch, int measMode) const = 0;
    virtual double adcRangeMaxVal(int ch, int rangeNum, int measMode) const = 0;
    virtual double adcRangeMinVal(int ch, int rangeNum, int measMode) const = 0;
    virtual bool adcChAvailable(int ch) const;
    virtual const Unit &adcChRangeUnit(int ch, int measMode) const;
    virtual const Unit &adcChDataUnit(int ch, int measMode) const { return adcChRangeUnit(ch, measMode); }
    virtual int adcChMeasModesCnt(int ch) const;
    // Two model-specific yes/no properties (the frame-capture module answers true for both).
    virtual bool adcCustomProperty1() const { return false; }
    virtual bool adcCustomProperty2() const { return false; }
    virtual ~DevAdcInfo() = default;

    bool isMultiplexed() const { return adcType() == AdcTypeMultiplexed; }
};

} // namespace Acq

#endif // ACQDEVADCINFO_H
