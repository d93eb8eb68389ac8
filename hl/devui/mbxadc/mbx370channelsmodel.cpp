/*
 * Builds the channel rows of the table and decides which modes each row offers. setAdcConfig
 * creates the rows, each with its mode list from rowModes and the pairing rule from
 * takesSecondary. A mode change reaches modeSet, which renews the ranges where needed and emits
 * modeChanged; the model passes that on as freqParamsChanged. The mode objects are function
 * statics shared by the rows, so plain pointers to them stay valid.
 */
#include "hl/devui/mbxadc/mbx370channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbxadc/mbx370configadcop.h"

using Adc = Acq::MBX370AdcConfig;

namespace {

using Mode = HLChoiceValue<MBX370ChannelMode>;

// Must equal the literal in the QT_TRANSLATE_NOOP marks below: the marks need a literal, while the
// lookup uses this string.
const char rowContext[] = "MBX370ChannelUI";

// Rows 0 to 7 are primaries: row 8 pairs with row 0, row 15 with row 7.
const int primaryChannels = 8;

} // namespace

const MBX370ChannelMode &MBX370ChannelModes::diff()
{
    static const Mode mode(Adc::ChDiff, rowContext, QT_TRANSLATE_NOOP("MBX370ChannelUI", "Diff. voltage"));
    return mode;
}

const MBX370ChannelMode &MBX370ChannelModes::resistance()
{
    static const Mode mode(Adc::ChR, rowContext, QT_TRANSLATE_NOOP("MBX370ChannelUI", "Resistance"));
    return mode;
}

const MBX370ChannelMode &MBX370ChannelModes::alternatingResistance()
{
    static const Mode mode(Adc::ChRAvg, rowContext, QT_TRANSLATE_NOOP("MBX370ChannelUI", "Alternate res."));
    return mode;
}

// --- row

namespace {

QList<const MBX370ChannelMode *> rowModes(int index)
{
    QList<const MBX370ChannelMode *> modes{&MBX370ChannelModes::diff()};
    if (index < primaryChannels)
        modes << &MBX370ChannelModes::resistance() << &MBX370ChannelModes::alternatingResistance();
    return modes;
}

// A primary row in a resistance mode takes the input of its secondary row.
bool takesSecondary(Adc::AdcChMode mode)
{
    return mode != Adc::ChDiff;
}

} // namespace

MBX370ChannelUI::MBX370ChannelUI(HLConfigDevice *device, int index, MBX370ChannelUI *primary)
    : HLAdcModeChannelUI(device, index, primary, rowModes(index), &takesSecondary)
{}

QString MBX370ChannelUI::modeOpText(const QString &device, const QString &channel)
{
    return QCoreApplication::translate("MBX370ChannelUI", "Change device'%1' channel '%2' mode").arg(device, channel);
}

void MBX370ChannelUI::modeSet(const MBX370ChannelMode *from)
{
    // The two resistance modes share their ranges, so a switch between them keeps the list. A null
    // from counts as a mode without resistance: the ranges are then renewed only if the new mode
    // measures resistance.
    if ((from && from->isResistance()) != currentMode()->isResistance())
        updateRanges();
    // Emitted last, so that listeners already see the new ranges.
    emit modeChanged();
}

// --- Mode column

QString MBX370ChannelParamMode::name() const
{
    return QCoreApplication::translate("MBX370ChannelsModel", "Mode");
}

// --- model

MBX370ChannelsModel::MBX370ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new MBX370ChannelParamMode);
    insertParam(new HLDevChannelConfigParamRange);
}

void MBX370ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    rebuildPairedRows<MBX370ChannelUI>(
        device, int(Adc::channels), primaryChannels, [this, device](int i, MBX370ChannelUI *primary) {
            auto *row = new MBX370ChannelUI(device, i, primary);
            connect(row, &MBX370ChannelUI::modeChanged, this, &HLDevChannelsConfigModel::freqParamsChanged);
            return row;
        });
}
