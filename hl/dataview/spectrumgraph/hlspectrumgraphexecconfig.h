#ifndef HLSPECTRUMGRAPHEXECCONFIG_H
#define HLSPECTRUMGRAPHEXECCONFIG_H

#include <memory>

class HLConfigGraphAxisScale;
class HLSpectrumGraphConfig;
class HLSpectrumGraphValueDbScaleConfig;

// The run-time scale of the frequency axis; never stored.
struct HLSpectrumGraphFreqAxisExecConfig
{
    std::unique_ptr<HLConfigGraphAxisScale> scale;
};

// The run-time decibel scale and scale of the value axis; never stored.
struct HLSpectrumGraphValueAxisExecConfig
{
    std::unique_ptr<HLSpectrumGraphValueDbScaleConfig> dbScale;
    std::unique_ptr<HLConfigGraphAxisScale> scale;
};

// The run-time settings of a spectrum graph: copies, without parent, of its configured axis scales and decibel
// scale. GUI thread.
class HLSpectrumGraphExecConfig
{
public:
    explicit HLSpectrumGraphExecConfig(const HLSpectrumGraphConfig &config);
    HLSpectrumGraphExecConfig(const HLSpectrumGraphExecConfig &other);
    // Copies the three parts field by field.
    HLSpectrumGraphExecConfig &operator=(const HLSpectrumGraphExecConfig &other);
    ~HLSpectrumGraphExecConfig();

    HLSpectrumGraphFreqAxisExecConfig freqAxis;
    HLSpectrumGraphValueAxisExecConfig valueAxis;
};

#endif // HLSPECTRUMGRAPHEXECCONFIG_H
