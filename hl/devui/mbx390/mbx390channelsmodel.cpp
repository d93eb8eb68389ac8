#include "hl/devui/mbx390/mbx390channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx390/mbx390adcrules.h"
#include "hl/devui/mbx390/mbx390configadcop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QPointer>

using Adc = Acq::MBX390AdcConfig;

namespace {

// Channels 1 to 4 take half and quarter bridges.
const int halfBridgeChannels = 4;

} // namespace

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::full()
{
    static const MBX390BridgeType type(Adc::BridgeFull, QT_TRANSLATE_NOOP("MBX390ChannelUI", "Full bridge"));
    return type;
}

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::fullOrHalf()
{
    static const MBX390BridgeType type(Adc::BridgeFull, QT_TRANSLATE_NOOP("MBX390ChannelUI", "Full or half bridge"));
    return type;
}

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::quarter()
{
    static const MBX390BridgeType type(Adc::BridgeQuarter, QT_TRANSLATE_NOOP("MBX390ChannelUI", "Quarter bridge"));
    return type;
}

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::quarterUnbalanced()
{
    static const MBX390BridgeType type(Adc::BridgeQuarterUni,
                                       QT_TRANSLATE_NOOP("MBX390ChannelUI", "Quarter unbalanced"));
    return type;
}

// --- row

MBX390ChannelUI::MBX390ChannelUI(HLConfigDevice *device, int index)
    : HLAdcChannelConfigRangeUI(device, index, false)
{
    if (index < halfBridgeChannels) {
        m_types << &BridgeTypes::fullOrHalf();
        if (device && MBX390AdcRules::quarterBridgeSupported(MBX390AdcRules::typeOf(*device)))
            m_types << &BridgeTypes::quarter() << &BridgeTypes::quarterUnbalanced();
    } else {
        m_types << &BridgeTypes::full();
    }
    readBridgeType();
}

Adc *MBX390ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

void MBX390ChannelUI::readBridgeType()
{
    m_type = m_types.first();
    const Adc *adc = mbxAdc();
    if (!adc)
        return;
    const Adc::BridgeType id = adc->adcChBridgeType(channelNum());
    for (const MBX390BridgeType *type : qAsConst(m_types)) {
        if (type->id() == id) {
            m_type = type;
            break;
        }
    }
}

void MBX390ChannelUI::update()
{
    readBridgeType();
    HLAdcChannelConfigRangeUI::update();
}

bool MBX390ChannelUI::setBridgeType(int value)
{
    const MBX390BridgeType *found = nullptr;
    for (const MBX390BridgeType *type : qAsConst(m_types)) {
        if (int(type->id()) == value) {
            found = type;
            break;
        }
    }
    Adc *adc = mbxAdc();
    if (!found || !adc)
        return false;
    m_type = found;
    const QPointer<MBX390ChannelUI> self(this);
    adc->adcSetChBridgeType(channelNum(), found->id());
    if (self)
        emit configChanged();
    return true;
}

void MBX390ChannelUI::adcSetChEnabled(bool en)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChEnabled(channelNum(), en);
}

void MBX390ChannelUI::writeRange(int id)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    const QPointer<MBX390ChannelUI> self(this);
    adc->adcSetChRangeNum(channelNum(), id);
    if (self)
        updateDevConfig();
}

// --- Bridge Type column

QString MBX390ChannelParamBridgeType::name() const
{
    return QCoreApplication::translate("MBX390ChannelsModel", "Bridge Type");
}

bool MBX390ChannelParamBridgeType::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !row->canEnable() || HLTableParamEnum::isReadOnly(row);
}

QList<const MBX390BridgeType *> MBX390ChannelParamBridgeType::values(HLDevChannelConfigUI *row) const
{
    auto *mbx = qobject_cast<MBX390ChannelUI *>(row);
    return mbx ? mbx->bridgeTypes() : QList<const MBX390BridgeType *>();
}

const MBX390BridgeType *MBX390ChannelParamBridgeType::currentValue(HLDevChannelConfigUI *row) const
{
    auto *mbx = qobject_cast<MBX390ChannelUI *>(row);
    return mbx ? mbx->currentBridgeType() : nullptr;
}

bool MBX390ChannelParamBridgeType::setCurrentValue(HLDevChannelConfigUI *row, const MBX390BridgeType *type)
{
    auto *mbx = qobject_cast<MBX390ChannelUI *>(row);
    if (!mbx)
        return false;
    return HLConfigModificationTracker::instance()->execute(
        new MBX390ConfigOpSetChannelBirdgeType(mbx, int(type->id())));
}

// --- model

MBX390ChannelsModel::MBX390ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new HLDevChannelConfigParamRange);
    insertParam(new MBX390ChannelParamBridgeType);
}

void MBX390ChannelsModel::setDevice(HLConfigDevice *device)
{
    beginRebuild();
    const int count = device ? qMin(int(Adc::channels), device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new MBX390ChannelUI(device, i));
    endRebuild();
}
