/*
 * Describes what a device type can output, as queries without stored state. The configuration, the
 * DAC converter table and the synchronous output size their channel lists from the counts given
 * here.
 */
#ifndef ACQDEVOUTINFO_H
#define ACQDEVOUTINFO_H

#include "acq/core/acqunit.h"

namespace Acq {

// Output capabilities, part of a device type's information.
class DevOutInfo
{
public:
    virtual ~DevOutInfo() = default;
    virtual bool outDacSyncSupport() const = 0;
    virtual bool outDigSyncSupport() const = 0;
    virtual bool outDacAsyncSupport() const = 0;
    virtual bool outDigAsyncSupport() const = 0;
    virtual bool outExtCapability() const { return false; }
    // Also decides whether the mode is saved and loaded with the configuration.
    virtual bool outSyncRamModeConfigurable() const = 0;
    virtual bool outDacChGenModeConfigurable() const = 0;
    virtual bool outDigChGenModeConfigurable() const = 0;
    virtual double outSyncGenFreqMax() const = 0;
    virtual double outSyncGenFreqDefault() const { return outSyncGenFreqMax(); }
    // True makes DevOutSync write the channels' presets through the asynchronous outputs before
    // the signals are loaded.
    virtual bool outSyncSetsInitialValues() const = 0;
    // Users of both counts treat a negative number as 0.
    virtual int outDacChannelsCnt() const = 0;
    virtual int outDigChannelsCnt() const = 0;
    virtual bool outDacChAvailable(int) const { return true; }
    virtual bool outDigChAvailable(int) const { return true; }
    virtual const Unit &outDacUnit() const;
    virtual int outDacRangesCnt() const = 0;
    virtual double outDacRangeMaxVal(int ch, int range) const = 0;
    virtual double outDacRangeMinVal(int ch, int range) const = 0;
};

} // namespace Acq

#endif // ACQDEVOUTINFO_H
