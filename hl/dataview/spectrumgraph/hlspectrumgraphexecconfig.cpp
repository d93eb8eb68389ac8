/*
 * Gives a spectrum graph its own copies of the configured axis scales and decibel scale, so that
 * run-time changes leave the configuration untouched. The constructors allocate new parts, while
 * assignment writes into those already there.
 */
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfig.h"

#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"

namespace {
std::unique_ptr<HLConfigGraphAxisScale> scaleCopy(const HLConfigGraphAxisScale &scale)
{
    auto copy = std::make_unique<HLConfigGraphAxisScale>(scale);
    // Without a parent, the unique_ptr is the sole owner.
    copy->setParent(nullptr);
    return copy;
}
} // namespace

HLSpectrumGraphExecConfig::HLSpectrumGraphExecConfig(const HLSpectrumGraphConfig &config)
{
    const HLSpectrumGraphAxesConfig *axes = config.axes();
    freqAxis.scale = scaleCopy(axes->freqAxis()->scale());
    valueAxis.dbScale = std::make_unique<HLSpectrumGraphValueDbScaleConfig>(*axes->valueAxis()->dbScale(), nullptr);
    valueAxis.scale = scaleCopy(axes->valueAxis()->scale());
}

HLSpectrumGraphExecConfig::HLSpectrumGraphExecConfig(const HLSpectrumGraphExecConfig &other)
{
    freqAxis.scale = scaleCopy(*other.freqAxis.scale);
    valueAxis.dbScale = std::make_unique<HLSpectrumGraphValueDbScaleConfig>(*other.valueAxis.dbScale, nullptr);
    valueAxis.scale = scaleCopy(*other.valueAxis.scale);
}

HLSpectrumGraphExecConfig &HLSpectrumGraphExecConfig::operator=(const HLSpectrumGraphExecConfig &other)
{
    // The objects are assigned, not the pointers, so an address taken from freqAxis or valueAxis
    // stays valid.
    if (this == &other)
        return *this;
    *freqAxis.scale = *other.freqAxis.scale;
    *valueAxis.dbScale = *other.valueAxis.dbScale;
    *valueAxis.scale = *other.valueAxis.scale;
    return *this;
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
HLSpectrumGraphExecConfig::~HLSpectrumGraphExecConfig() = default;
