#ifndef MBX380CHANNELSMODEL_H
#define MBX380CHANNELSMODEL_H

#include "acq/mbx/mbx380/acqmbx380config.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"
#include "hl/widgets/tables/tableparameterdouble.h"
#include "hl/widgets/tables/hltableparamenum.h"

// An input mode of an MBX380 channel.
using MBX380ChannelMode = Acq::EnumNamedValue<Acq::MBX380AdcConfig::ChMode>;

// The three modes, one instance each for the whole program, in list order; texts in the context "MBX380ChannelUI"
// ("Zero" in the ADC tables' own context).
class MBX380ChannelModes
{
public:
    static const QList<const MBX380ChannelMode *> &all();
    // Null for a value that is no mode.
    static const MBX380ChannelMode *byValue(int value);
};

// The row of one MBX380 channel: enable, range (the device's ranges), input mode and the two synchronisation
// thresholds, read and written directly in the device's ADC item.
class MBX380ChannelUI : public HLAdcChannelConfigRangeUI
{
    Q_OBJECT
public:
    MBX380ChannelUI(HLConfigDevice *device, int index);

    // The channel's stored mode; null when it is none of the three.
    const MBX380ChannelMode *mode() const;
    // Writes the mode and emits configChanged; nothing when the channel has it already.
    void setMode(const MBX380ChannelMode *mode);
    double syncThresholdHigh() const;
    double syncThresholdLow() const;
    void setSyncThresholdHigh(double value);
    void setSyncThresholdLow(double value);
    // The maximum of the current range and its unit's symbol (10 and "V" without a range).
    double rangeMaximum() const;
    QString rangeUnitSymbol() const;

protected:
    void adcSetChEnabled(bool en) override;
    void writeRange(int id) override;

private:
    Acq::MBX380AdcConfig *mbxAdc() const;
};

// "Mode": a choice makes an MBX380ConfigOpSetChMode.
class MBX380ChannelParamChMode : public HLTableParamEnum<HLDevChannelConfigUI *, MBX380ChannelMode>
{
public:
    QString name() const override;
    int defaultWidth() const override { return 140; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    QList<const MBX380ChannelMode *> values(HLDevChannelConfigUI *row) const override;
    const MBX380ChannelMode *currentValue(HLDevChannelConfigUI *row) const override;
    bool setCurrentValue(HLDevChannelConfigUI *row, const MBX380ChannelMode *mode) override;
};

// The two threshold columns: in volts within the channel's current range (3 decimals, a step of 1/128 of the
// range); a committed value makes the threshold's channel edit; the whole row is refreshed after it.
class MBX380ChannelParamSyncThreshold : public TableParameterDouble<HLDevChannelConfigUI *>
{
public:
    int defaultWidth() const override { return 150; }
    bool updateRowOnSet() const override { return true; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    bool isApplicable(HLDevChannelConfigUI *row) const override;
    int decimals(HLDevChannelConfigUI *) const override { return 3; }
    double singleStep(HLDevChannelConfigUI *row) const override { return maximum(row) / 128; }
    double maximum(HLDevChannelConfigUI *row) const override;
    double minimum(HLDevChannelConfigUI *row) const override { return -maximum(row); }
    QString suffix(HLDevChannelConfigUI *row) const override;
};

class MBX380ChannelParamThresholdLow : public MBX380ChannelParamSyncThreshold
{
public:
    QString name() const override;
    double doubleValue(HLDevChannelConfigUI *row) const override;
    bool setDoubleValue(HLDevChannelConfigUI *row, double value) override;
};

class MBX380ChannelParamThresholdHigh : public MBX380ChannelParamSyncThreshold
{
public:
    QString name() const override;
    double doubleValue(HLDevChannelConfigUI *row) const override;
    bool setDoubleValue(HLDevChannelConfigUI *row, double value) override;
};

// The MBX380's channel table: En, Channel, Custom name, Range, Mode, Low Sync Threshold, High Sync Threshold, Data
// conversion; one row per ADC channel.
class MBX380ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX380ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setDevice(HLConfigDevice *device);
};

#endif // MBX380CHANNELSMODEL_H
