#ifndef HLADCICPCHANNELCONFIGOP_H
#define HLADCICPCHANNELCONFIGOP_H

#include "hl/devui/channels/hldevchannelconfigop.h"

// The sensor output resistance of an ICP input (ohms), in the device's ICP item (a device without one fails with
// HLErrors::objectNotFound). Values equal but for rounding (relative 1e-12, or both about zero) make no change.
class HLAdcICPChannelConfigOpSetSensorROut : public HLDevChannelPropertyOp<HLConfigDeviceChannel, double>
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcICPChannelConfigOpSetSensorROut)
public:
    HLAdcICPChannelConfigOpSetSensorROut(const HLConfigDeviceChannel &channel, double rOut);

    static const Property &sensorROut();

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override;
};

#endif // HLADCICPCHANNELCONFIGOP_H
