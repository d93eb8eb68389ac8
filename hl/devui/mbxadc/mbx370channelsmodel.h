#ifndef MBX370CHANNELSMODEL_H
#define MBX370CHANNELSMODEL_H

#include "acq/mbx/mbx370/acqmbx370config.h"
#include "hl/devui/channels/hladcmodechannelui.h"

#include <QCoreApplication>

// A measurement mode of an MBX370 channel.
class MBX370ChannelMode : public Acq::EnumNamedValue<Acq::MBX370AdcConfig::AdcChMode>
{
public:
    // Both resistance modes measure resistance.
    bool isResistance() const { return id() != Acq::MBX370AdcConfig::ChDiff; }
};

// The three modes, one instance each for the whole program; texts in the context "MBX370ChannelUI".
class MBX370ChannelModes
{
public:
    static const MBX370ChannelMode &diff();
    static const MBX370ChannelMode &resistance();
    static const MBX370ChannelMode &alternatingResistance();
};

// The row of one MBX370 channel: its mode (differential voltage on every channel, the two resistance modes on
// channels 1 to 8), the ranges of that mode, and for channels 9 to 16 the primary row, channel n - 8, which takes
// the channel's input while it is enabled in a resistance mode: the row then cannot be enabled, and an enabled
// row is disabled.
class MBX370ChannelUI : public HLAdcModeChannelUI<Acq::MBX370AdcConfig, MBX370ChannelMode>
{
    Q_OBJECT
public:
    // primary: the row of channel index - 8 (same model) for indexes 8 to 15, else null.
    MBX370ChannelUI(HLConfigDevice *device, int index, MBX370ChannelUI *primary);

    // The description of the mode edit (context "MBX370ChannelUI").
    static QString modeOpText(const QString &device, const QString &channel);

signals:
    // After setMode changed the mode (and rebuilt the ranges when the kind of measurement changed).
    void modeChanged();

public slots:
    void onPrimaryChModified() override { HLAdcModeChannelUI::onPrimaryChModified(); }

protected:
    void modeSet(const MBX370ChannelMode *from) override;
};

class MBX370ConfigOpSetChannelMode;

// "Mode": a choice makes an MBX370ConfigOpSetChannelMode.
class MBX370ChannelParamMode
    : public HLAdcChannelParamModeOf<MBX370ChannelUI, MBX370ChannelMode, MBX370ConfigOpSetChannelMode>
{
public:
    QString name() const override;
};

// The MBX370's channel table: En, Channel, Custom name, Mode, Range, Data conversion; 16 rows.
class MBX370ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX370ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setAdcConfig(HLConfigDevice *device);
};

#endif // MBX370CHANNELSMODEL_H
