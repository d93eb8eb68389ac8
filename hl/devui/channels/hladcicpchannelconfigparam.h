#ifndef HLADCICPCHANNELCONFIGPARAM_H
#define HLADCICPCHANNELCONFIGPARAM_H

#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/widgets/tables/tableparameterdouble.h"

#include <QCoreApplication>

// "Sensor Rout": the output resistance of the ICP sensor on an ADC row, in ohms (0 to 100000, 2 decimals; 0 shows
// nothing). The cell applies where the device's ICP item reports the channel as an ICP input; it is read-only
// while the row cannot be enabled or a sensor supplies the value. A committed value makes an
// HLAdcICPChannelConfigOpSetSensorROut.
class HLAdcICPChannelConfigParamSensorROut : public TableParameterDouble<HLDevChannelConfigUI *>
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcICPChannelConfigParamSensorROut)
public:
    QString name() const override;
    QString headerToolTip() const override;
    int defaultWidth() const override { return 80; }
    bool isApplicable(HLDevChannelConfigUI *row) const override;
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
    double doubleValue(HLDevChannelConfigUI *row) const override;
    bool setDoubleValue(HLDevChannelConfigUI *row, double value) override;
    int decimals(HLDevChannelConfigUI *) const override { return 2; }
    double singleStep(HLDevChannelConfigUI *) const override { return 1.0; }
    double maximum(HLDevChannelConfigUI *) const override { return 100000.0; }
    double minimum(HLDevChannelConfigUI *) const override { return 0.0; }
    QString suffix(HLDevChannelConfigUI *) const override;
};

#endif // HLADCICPCHANNELCONFIGPARAM_H
