#ifndef MBX390CHANNELSMODEL_H
#define MBX390CHANNELSMODEL_H

#include "acq/mbx/mbx390/acqmbx390config.h"
#include "hl/devui/channels/hladcmodechannelui.h"

#include <QCoreApplication>

// A bridge circuit of an MBX390 channel: the configuration's value and its text (context "MBX390ChannelUI").
using MBX390BridgeType = HLChoiceValue<Acq::EnumNamedValue<Acq::MBX390AdcConfig::BridgeType>>;

// The row of one MBX390 channel: its range and bridge type. Channels 5 to 8 offer a full bridge only; channels
// 1 to 4 a full or half bridge, and quarter bridges too on modules that support them. It may be enabled while the
// acquisition mode offers the channel.
class MBX390ChannelUI : public HLAdcItemChannelUI<Acq::MBX390AdcConfig>
{
    Q_OBJECT
public:
    struct BridgeTypes
    {
        static const MBX390BridgeType &full();
        static const MBX390BridgeType &fullOrHalf();
        static const MBX390BridgeType &quarter();
        static const MBX390BridgeType &quarterUnbalanced();
    };

    MBX390ChannelUI(HLConfigDevice *device, int index);

    // The current bridge type read again (the first offered when the configured one is not), then the ranges.
    void update() override;

    const QList<const MBX390BridgeType *> &bridgeTypes() const { return m_types; }
    const MBX390BridgeType *currentBridgeType() const { return m_type; }
    // Makes the offered entry of that value current and writes it; false, nothing changed, when none is offered.
    bool setBridgeType(int value);
    // The description of the bridge type edit (context "MBX390ChannelUI").
    static QString bridgeTypeOpText(const QString &device, const QString &channel);

private:
    void readBridgeType();

    QList<const MBX390BridgeType *> m_types;
    const MBX390BridgeType *m_type = nullptr;
};

class MBX390ConfigOpSetChannelBirdgeType;

// "Bridge Type": a choice makes an MBX390ConfigOpSetChannelBirdgeType.
class MBX390ChannelParamBridgeType
    : public HLDevChannelParamChoice<MBX390ChannelUI, MBX390BridgeType, MBX390ConfigOpSetChannelBirdgeType,
                                     &MBX390ChannelUI::bridgeTypes, &MBX390ChannelUI::currentBridgeType>
{
public:
    QString name() const override;
    int defaultWidth() const override { return 200; }
};

// The MBX390's channel table: En, Channel, Custom name, Range, Bridge Type, Data conversion; 8 rows.
class MBX390ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX390ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setDevice(HLConfigDevice *device);
};

#endif // MBX390CHANNELSMODEL_H
