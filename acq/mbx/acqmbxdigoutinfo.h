/*
 * Answers the generic output capability queries for a module that has only digital lines.
 * Asynchronous digital output is the single capability reported, and the line count given at
 * construction is the only thing that varies.
 */
#ifndef ACQMBXDIGOUTINFO_H
#define ACQMBXDIGOUTINFO_H

#include "acq/devices/output/acqdevoutinfo.h"

namespace Acq {

// Output description of a crate module whose outputs are digital lines written at once, without DACs and
// without synchronous output.
class MBXDigOutInfo : public DevOutInfo
{
public:
    // The count is stored unchecked and returned as the number of digital channels.
    explicit MBXDigOutInfo(int lines)
        : m_lines(lines)
    {}

    bool outDacSyncSupport() const override { return false; }
    bool outDigSyncSupport() const override { return false; }
    bool outDacAsyncSupport() const override { return false; }
    bool outDigAsyncSupport() const override { return true; }
    bool outSyncRamModeConfigurable() const override { return false; }
    bool outDacChGenModeConfigurable() const override { return false; }
    bool outDigChGenModeConfigurable() const override { return false; }
    // Zero because there is no synchronous generation to have a rate.
    double outSyncGenFreqMax() const override { return 0; }
    bool outSyncSetsInitialValues() const override { return false; }
    int outDacChannelsCnt() const override { return 0; }
    int outDigChannelsCnt() const override { return m_lines; }
    int outDacRangesCnt() const override { return 0; }
    // With no DAC channels or ranges, there is no valid index, so both limits ignore their
    // arguments and return 0.
    double outDacRangeMaxVal(int, int) const override { return 0; }
    double outDacRangeMinVal(int, int) const override { return 0; }

private:
    int m_lines;
};

} // namespace Acq

#endif // ACQMBXDIGOUTINFO_H
