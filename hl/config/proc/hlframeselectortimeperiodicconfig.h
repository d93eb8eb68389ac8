#ifndef HLFRAMESELECTORTIMEPERIODICCONFIG_H
#define HLFRAMESELECTORTIMEPERIODICCONFIG_H

#include "hl/config/proc/hlconfigframeselector.h"

class HLConfigPointTimeParam;

// A periodic frame selector: a frame of "Duration" taken once per "Period" (both points or a time), stored in
// that order under "Params". A change of either marks the selector modified.
class HLFrameSelectorTimePeriodicConfig : public HLConfigFrameSelector
{
    Q_OBJECT
public:
    HLFrameSelectorTimePeriodicConfig(HLConfig *root, const HLFrameSelectorPlugin &plugin);
    ~HLFrameSelectorTimePeriodicConfig() override;

    // Size and length from Duration, period from Period, at the input's sample step in whole ticks; the size
    // is -1 in time mode when the input has no positive step.
    void frameDescrFor(HLConfigChannelDataFrameDescrManual &frame, HLConfigChannel *input) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

    HLConfigPointTimeParam *duration() const { return m_duration; }
    HLConfigPointTimeParam *period() const { return m_period; }

private:
    HLConfigPointTimeParam *m_duration;
    HLConfigPointTimeParam *m_period;
};

#endif // HLFRAMESELECTORTIMEPERIODICCONFIG_H
