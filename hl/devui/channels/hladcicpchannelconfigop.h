#ifndef HLADCICPCHANNELCONFIGOP_H
#define HLADCICPCHANNELCONFIGOP_H

#include "hl/devui/channels/hldevchannelconfigop.h"

// The sensor output resistance of an ICP input (ohms), in the device's ICP item. Values equal but for rounding
// (relative 1e-12, or both about zero) make no change.
class HLAdcICPChannelConfigOpSetSensorROut : public HLDevChannelSpecConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcICPChannelConfigOpSetSensorROut)
public:
    HLAdcICPChannelConfigOpSetSensorROut(const HLConfigDeviceChannel &channel, double rOut);

    QString description() const override;
    bool hasEffect() const override;

protected:
    void execCh(HLConfigChannel *channel, AcqError &err) override;
    void undoCh(HLConfigChannel *channel, AcqError &err) override;

private:
    void apply(HLConfigChannel *channel, double rOut, AcqError &err) const;

    double m_old = 0;
    double m_new;
};

#endif // HLADCICPCHANNELCONFIGOP_H
