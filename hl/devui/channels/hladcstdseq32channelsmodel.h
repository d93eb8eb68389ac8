#ifndef HLADCSTDSEQ32CHANNELSMODEL_H
#define HLADCSTDSEQ32CHANNELSMODEL_H

#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"
#include "hl/devui/channels/hladcmodechannelui.h"
#include "hl/devui/channels/hldevchannelconfigop.h"

#include <QCoreApplication>

// An input mode of the 32-entry channel table.
class HLAdcStdSeq32ChMode : public Acq::EnumNamedValue<Acq::DevAdcStdSeq32Config::AdcChMode>
{};

// The three input modes, singletons for the whole program.
class HLAdcStdSeq32ChModes
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcStdSeq32ChModes)
public:
    static const HLAdcStdSeq32ChMode &modeSingleEnded();
    static const HLAdcStdSeq32ChMode &modeDiff();
    static const HLAdcStdSeq32ChMode &modeZero();
    // Single-ended, Diff., Zero.
    static const QList<const HLAdcStdSeq32ChMode *> &modes();
    // The text of the mode of that id; empty for another id.
    static QString modeName(int id);
};

// The row of one logical channel of a 32-entry ADC channel table. Channel i + 16 is the second input of channel i
// in differential mode: while its primary row (channel i) is enabled in Diff. it cannot be enabled, and it is
// disabled when it becomes so. Channels 16 to 31 offer no Diff.
class HLAdcStdSeq32ChannelUI : public HLAdcModeChannelUI<Acq::DevAdcStdSeq32Config, HLAdcStdSeq32ChMode>
{
    Q_OBJECT
public:
    // primary: the row of channel index - 16 (same model), or null for channels 0 to 15.
    HLAdcStdSeq32ChannelUI(HLConfigDevice *device, int index, HLAdcStdSeq32ChannelUI *primary);

public slots:
    void onPrimaryChModified() override { HLAdcModeChannelUI::onPrimaryChModified(); }
};

class HLAdcStdSeq32ChannelOpSetMode;

// "Mode" of a 32-entry channel table; a choice makes an HLAdcStdSeq32ChannelOpSetMode.
class HLAdcStdSeq32ChannelParamMode
    : public HLAdcChannelParamModeOf<HLAdcStdSeq32ChannelUI, HLAdcStdSeq32ChMode, HLAdcStdSeq32ChannelOpSetMode>
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcStdSeq32ChannelParamMode)
public:
    QString name() const override;
};

// The table of a device whose ADC has the 32-entry channel table (Acq::DevAdcStdSeq32Config): En, Channel, Custom
// name, Mode, Range, Data conversion; one row per logical channel.
class HLAdcStdSeq32ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLAdcStdSeq32ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the 32 rows for the device (fewer when it has fewer ADC channels): one model reset.
    virtual void setAdcConfig(HLConfigDevice *device);

protected:
    // A new row of channel index; an HLAdcStdSeq32ChannelUI by default.
    virtual HLAdcStdSeq32ChannelUI *createChannelUI(HLConfigDevice *device, int index, HLAdcStdSeq32ChannelUI *primary);
};

// The input mode of a channel of a 32-entry table.
class HLAdcStdSeq32ChannelOpSetMode : public HLDevChannelOpFullRestore
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcStdSeq32ChannelOpSetMode)
public:
    HLAdcStdSeq32ChannelOpSetMode(HLAdcStdSeq32ChannelUI *row, int modeId);
};

#endif // HLADCSTDSEQ32CHANNELSMODEL_H
