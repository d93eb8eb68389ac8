#ifndef HLADCCHANNELCONFIGUI_H
#define HLADCCHANNELCONFIGUI_H

#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/channels/hldevchannelconfigui.h"

namespace Acq {
class DevAdcConfig;
}

// The row of one ADC channel: it may be enabled when the device has an ADC item that offers the channel; each kind
// writes the enable bit through its ADC item (adcSetChEnabled).
class HLAdcChannelConfigUI : public HLDevChannelConfigUI
{
    Q_OBJECT
public:
    // The device's ADC channel at index.
    HLAdcChannelConfigUI(HLConfigDevice *device, int index);

    bool canEnable() const override;
    // The device's ADC item, or null.
    Acq::DevAdcConfig *adcConfig() const;

protected:
    void applyEnabled(bool en) override;
    // Writes the enable bit; called by applyEnabled.
    virtual void adcSetChEnabled(bool en) = 0;
};

// An ADC row with a range list. Unless own-ranges is set the list is built from the device (the ranges of the
// channel in its measurement mode, the ADC item's range number current) at construction and on every update;
// with it the deriving class hands the list in with applyRange.
class HLAdcChannelConfigRangeUI : public HLAdcChannelConfigUI, public HLChannelConfigRangeUI
{
    Q_OBJECT
public:
    HLAdcChannelConfigRangeUI(HLConfigDevice *device, int index, bool ownRanges);

    HLChannelConfigRangeUI *rangeUI() override { return this; }
    void update() override;
    // With own-ranges only: the list (not owned; it outlives the row) and the current id.
    void applyRange(const QList<Range *> &ranges, int currentId);
    bool hasOwnRanges() const { return m_ownRanges; }

public slots:
    void updateRanges();

private:
    bool m_ownRanges;
};

#endif // HLADCCHANNELCONFIGUI_H
