#ifndef HLDACCHANNELCONFIGUI_H
#define HLDACCHANNELCONFIGUI_H

#include "hl/config/signals/hlsignalplugin.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"

class HLConfigDeviceOutChannel;

// The row of one DAC output: enabled for synchronous output through the channel; its signal dialog offers the
// analog signal kinds.
class HLDacChannelConfigUI : public HLDevChannelConfigUI
{
    Q_OBJECT
public:
    // The device's DAC channel at index.
    HLDacChannelConfigUI(HLConfigDevice *device, int index);

    // The signal kinds the channel's signal dialog offers, in registry order: those of class "Analog".
    virtual HLSignalPlugin::Family::List signalPlugins() const;
    HLConfigDeviceOutChannel *outChannel() const;

protected:
    // For the output rows of other kinds.
    explicit HLDacChannelConfigUI(HLConfigDeviceOutChannel *channel);

    void applyEnabled(bool en) override;
    // The registered signal kinds of that class id, in registry order.
    static HLSignalPlugin::Family::List pluginsOfClass(const QString &classId);
};

// A DAC row with a range list. Unless own-ranges is set the list is filled once, at construction, from the
// device's output item (the DAC ranges of the channel, its range number current); update() keeps the list and
// makes the output item's range number current again, writing nothing. The model kinds of the per-model pages
// write the chosen range (writeRange).
class HLDacChannelConfigRangeUI : public HLDacChannelConfigUI, public HLChannelConfigRangeUI
{
    Q_OBJECT
public:
    HLDacChannelConfigRangeUI(HLConfigDevice *device, int index, bool ownRanges);

    HLChannelConfigRangeUI *rangeUI() override { return this; }
    void update() override;
    bool hasOwnRanges() const { return m_ownRanges; }

private:
    bool m_ownRanges;
};

// The table of DAC outputs: En, Channel, Custom name; the per-model pages make the rows and add their columns.
class HLDacChannelsConfigModel : public HLDevChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLDacChannelsConfigModel(QObject *parent = nullptr);
};

#endif // HLDACCHANNELCONFIGUI_H
