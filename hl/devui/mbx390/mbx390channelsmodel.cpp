/*
 * Builds the rows of the MBX390's channel table and keeps each row's bridge type in step with the
 * ADC configuration. A row fixes its list of offered types at construction, from its index and the
 * module's modification, so setDevice() builds new rows for a device. Edits go through
 * setBridgeType(), which writes the configuration and signals the change; update() reads the
 * configuration back.
 */
#include "hl/devui/mbx390/mbx390channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx390/mbx390adcrules.h"
#include "hl/devui/mbx390/mbx390configadcop.h"

#include <QPointer>

using Adc = Acq::MBX390AdcConfig;

namespace {

// Channels 1 to 4 take half and quarter bridges.
const int halfBridgeChannels = 4;

// Has to equal the context literal in the QT_TRANSLATE_NOOP calls below, or the texts are not
// found at run time.
const char rowContext[] = "MBX390ChannelUI";

} // namespace

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::full()
{
    // One object for the life of the program, so rows can keep plain pointers to it.
    static const MBX390BridgeType type(Adc::BridgeFull, rowContext,
                                       QT_TRANSLATE_NOOP("MBX390ChannelUI", "Full bridge"));
    return type;
}

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::fullOrHalf()
{
    // Has the same value as full() and differs only in its text. A row offers one of the two,
    // never both, so a search by value finds a single entry.
    static const MBX390BridgeType type(Adc::BridgeFull, rowContext,
                                       QT_TRANSLATE_NOOP("MBX390ChannelUI", "Full or half bridge"));
    return type;
}

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::quarter()
{
    static const MBX390BridgeType type(Adc::BridgeQuarter, rowContext,
                                       QT_TRANSLATE_NOOP("MBX390ChannelUI", "Quarter bridge"));
    return type;
}

const MBX390BridgeType &MBX390ChannelUI::BridgeTypes::quarterUnbalanced()
{
    static const MBX390BridgeType type(Adc::BridgeQuarterUni, rowContext,
                                       QT_TRANSLATE_NOOP("MBX390ChannelUI", "Quarter unbalanced"));
    return type;
}

// --- row

MBX390ChannelUI::MBX390ChannelUI(HLConfigDevice *device, int index)
    : HLAdcItemChannelUI(device, index)
{
    // Index 3 is the last row with half bridges; index 4 gets full() alone. Both branches add an
    // entry, which readBridgeType() needs for m_types.first().
    if (index < halfBridgeChannels) {
        m_types << &BridgeTypes::fullOrHalf();
        if (device && MBX390AdcRules::quarterBridgeSupported(MBX390AdcRules::typeOf(*device)))
            m_types << &BridgeTypes::quarter() << &BridgeTypes::quarterUnbalanced();
    } else {
        m_types << &BridgeTypes::full();
    }
    readBridgeType();
}

void MBX390ChannelUI::readBridgeType()
{
    // Set before the search so that m_type is not null without an ADC configuration or a match. A
    // row at index 5 configured as BridgeQuarter shows the full bridge, and the configuration
    // keeps its value.
    m_type = m_types.first();
    const Adc *adc = itemAdc();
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
    Adc *adc = itemAdc();
    if (!found || !adc)
        return false;
    m_type = found;
    // Guards against the row being destroyed during the write: self is then null, the signal is
    // skipped, and no member may be used after this point.
    const QPointer<MBX390ChannelUI> self(this);
    adc->adcSetChBridgeType(channelNum(), found->id());
    if (self)
        emit configChanged();
    return true;
}

QString MBX390ChannelUI::bridgeTypeOpText(const QString &device, const QString &channel)
{
    return QCoreApplication::translate("MBX390ChannelUI", "Change device'%1' channel '%2' bridget type")
        .arg(device, channel);
}

// --- Bridge Type column

QString MBX390ChannelParamBridgeType::name() const
{
    return QCoreApplication::translate("MBX390ChannelsModel", "Bridge Type");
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
    for (int i = 0, count = adcRowCount(device, int(Adc::channels)); i < count; ++i)
        appendChannelUI(new MBX390ChannelUI(device, i));
    endRebuild();
}
