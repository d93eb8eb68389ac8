#ifndef Z780DACCONFIGWIDGET_H
#define Z780DACCONFIGWIDGET_H

#include "hl/devui/channels/hldacchannelconfigui.h"
#include "hl/devui/mbxout/mbxoutchannelswidget.h"
#include "hl/widgets/tables/tableparameterbool.h"

// The row of a Z780 DAC channel: the standard DAC row (the range is the type's and has no column).
using Z780DacChannelUI = HLDacChannelConfigUI;

// "Sync" of the Z780 DAC table: ticked while the channel plays its signal synchronously; a click makes one
// Z780DacConfigOpSetChannelSyncMode.
class Z780DacChannelParamSyncMode : public TableParameterBool<HLDevChannelConfigUI *>
{
public:
    QString name() const override;
    int defaultWidth() const override { return 40; }
    bool updateRowOnSet() const override { return true; }
    bool boolValue(HLDevChannelConfigUI *row) const override;
    bool setBoolValue(HLDevChannelConfigUI *row, bool sync) override;
};

// The Z780 DAC table: En, Channel, Custom name, "Sync", "Init value", "Signal", all shown; one row per DAC channel
// of the device's modification (none without DAC).
class Z780DacChannelsModel : public HLDacChannelsConfigModel
{
    Q_OBJECT
public:
    explicit Z780DacChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setDevice(HLConfigDevice *device);
};

// "DAC Channels" of the Z780 output page; view state group "Z780DacConfigWidget" ("ChannelsView"). GUI thread only.
class Z780DacConfigWidget : public MBXOutChannelsWidget
{
    Q_OBJECT
public:
    explicit Z780DacConfigWidget(QWidget *parent = nullptr);

    Z780DacChannelsModel *dacModel() { return &m_model; }

protected:
    HLDevChannelsConfigModel *channelsModel() override { return &m_model; }
    void rebuild(HLConfigDevice *device) override { m_model.setDevice(device); }
    bool isSyncOutput() const override { return false; }
    void updateViewColumns(bool) override { m_model.updateAllData(); }

private:
    Z780DacChannelsModel m_model;
};

#endif // Z780DACCONFIGWIDGET_H
