#ifndef MBX370CHANNELSMODEL_H
#define MBX370CHANNELSMODEL_H

#include "acq/mbx/mbx370/acqmbx370config.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"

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
class MBX370ChannelUI : public HLAdcChannelConfigRangeUI
{
    Q_OBJECT
public:
    // primary: the row of channel index - 8 (same model) for indexes 8 to 15, else null.
    MBX370ChannelUI(HLConfigDevice *device, int index, MBX370ChannelUI *primary);

    bool canEnable() const override { return m_available; }
    // The current mode and the ranges read again, and the availability.
    void update() override;

    // Sets the channel's mode: true when it has it already; false, nothing changed, for a mode the row does not
    // offer; else writes it, emits configChanged, rebuilds the ranges when the kind of measurement changed, and
    // emits modeChanged.
    bool setMode(int value);
    const MBX370ChannelMode *currentMode() const { return m_mode; }
    const QList<const MBX370ChannelMode *> &modes() const { return m_modes; }
    MBX370ChannelUI *primary() const { return m_primary; }

signals:
    void modeChanged();

public slots:
    void onPrimaryChModified();

protected:
    void adcSetChEnabled(bool en) override;
    void writeRange(int id) override;

private:
    Acq::MBX370AdcConfig *mbxAdc() const;
    bool computeAvailable() const;
    void readMode();

    MBX370ChannelUI *m_primary;
    bool m_available = true;
    const MBX370ChannelMode *m_mode = nullptr;
    QList<const MBX370ChannelMode *> m_modes;
};

// "Mode": a choice makes an MBX370ConfigOpSetChannelMode.
class MBX370ChannelParamMode : public HLTableParamEnum<HLDevChannelConfigUI *, MBX370ChannelMode>
{
public:
    QString name() const override;
    int defaultWidth() const override { return 130; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    QList<const MBX370ChannelMode *> values(HLDevChannelConfigUI *row) const override;
    const MBX370ChannelMode *currentValue(HLDevChannelConfigUI *row) const override;
    bool setCurrentValue(HLDevChannelConfigUI *row, const MBX370ChannelMode *mode) override;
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
