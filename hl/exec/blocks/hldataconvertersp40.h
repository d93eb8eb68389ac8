#ifndef HLDATACONVERTERSP40_H
#define HLDATACONVERTERSP40_H

#include "hl/exec/blocks/hlchanneldataconverter.h"

#include <memory>

namespace Acq {
class SP40;
}
class HLDataConverterSP40Config;

// Runs the SP40 module's processing over a channel's blocks on its own copy of the configured sensor (the TEDS
// read at run start may replace that copy's identity). It runs on the device's receiver thread: the receiver
// applies it before emitting, and the channel's processor skips it.
class HLDataConverterSP40 final : public HLChannelDataConverter
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterSP40)
public:
    explicit HLDataConverterSP40(const HLDataConverterSP40Config *config);
    ~HLDataConverterSP40() override;

    Acq::Sensor *sensor() const override;
    bool runsOnReceiverThread() const override { return true; }
    // A failing start passes the block unchanged and is tried again with the next block.
    void process(HLChannelData &block, HLErrorTracker *errors) override;
    // Stops the processing (an error of the stop is ignored); the next block starts it again.
    void segmentBreak() override;

private:
    std::unique_ptr<Acq::SP40> m_sensor;
};

#endif // HLDATACONVERTERSP40_H
