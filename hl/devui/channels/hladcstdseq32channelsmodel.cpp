/*
 * Builds the table of a 32-entry ADC, in which a row of the upper half can serve as the second
 * input of a row of the lower half. A choice in the Mode column becomes an operation that calls
 * setMode of the row, which writes the mode through the device's ADC item and announces it. A
 * secondary row listens to its primary and then works out its availability again. The mode objects
 * are shared statics, so rows hold plain pointers to them and own none.
 */
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"

namespace {

using Mode = HLChoiceValue<HLAdcStdSeq32ChMode>;

// Must equal the literal context in each QT_TRANSLATE_NOOP below: the macro needs a literal for
// text extraction, while the lookup uses this constant.
const char modesContext[] = "HLAdcStdSeq32ChModes";

// Used both for pairing rows and for offering Diff., so the two stay in step: row 15 offers it and
// pairs with row 31, row 16 does not.
const int secondaryOffset = 16;

QList<const HLAdcStdSeq32ChMode *> rowModes(int index)
{
    // Single-ended has to stay first, as a row falls back to its first mode. Row 20 configured as
    // Diff. would show Single-ended, with nothing written to the device.
    QList<const HLAdcStdSeq32ChMode *> modes{&HLAdcStdSeq32ChModes::modeSingleEnded()};
    if (index < secondaryOffset)
        modes << &HLAdcStdSeq32ChModes::modeDiff();
    return modes << &HLAdcStdSeq32ChModes::modeZero();
}

// A primary row in Diff. takes the input of its secondary row.
bool takesSecondary(Acq::DevAdcStdSeq32Config::AdcChMode mode)
{
    return mode == Acq::DevAdcStdSeq32Config::AdcChModeDiff;
}

} // namespace

const HLAdcStdSeq32ChMode &HLAdcStdSeq32ChModes::modeSingleEnded()
{
    static const Mode mode(Acq::DevAdcStdSeq32Config::AdcChModeComm, modesContext,
                           QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Single-ended"));
    return mode;
}

const HLAdcStdSeq32ChMode &HLAdcStdSeq32ChModes::modeDiff()
{
    static const Mode mode(Acq::DevAdcStdSeq32Config::AdcChModeDiff, modesContext,
                           QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Diff."));
    return mode;
}

const HLAdcStdSeq32ChMode &HLAdcStdSeq32ChModes::modeZero()
{
    static const Mode mode(Acq::DevAdcStdSeq32Config::AdcChModeZero, modesContext,
                           QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Zero"));
    return mode;
}

const QList<const HLAdcStdSeq32ChMode *> &HLAdcStdSeq32ChModes::modes()
{
    static const QList<const HLAdcStdSeq32ChMode *> list{&modeSingleEnded(), &modeDiff(), &modeZero()};
    return list;
}

QString HLAdcStdSeq32ChModes::modeName(int id)
{
    for (const HLAdcStdSeq32ChMode *mode : modes()) {
        if (int(mode->id()) == id)
            return mode->displayName();
    }
    return QString();
}

// --- row

HLAdcStdSeq32ChannelUI::HLAdcStdSeq32ChannelUI(HLConfigDevice *device, int index, HLAdcStdSeq32ChannelUI *primary)
    : HLAdcModeChannelUI(device, index, primary, rowModes(index), &takesSecondary)
{}

// --- Mode column

QString HLAdcStdSeq32ChannelParamMode::name() const
{
    return tr("Mode");
}

// --- model

HLAdcStdSeq32ChannelsModel::HLAdcStdSeq32ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new HLAdcStdSeq32ChannelParamMode);
    insertParam(new HLDevChannelConfigParamRange);
}

void HLAdcStdSeq32ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    // The lambda goes through the virtual createChannelUI, so a derived model can supply its own
    // row class and still get the pairing: row 21 is created with row 5 as its primary.
    rebuildPairedRows<HLAdcStdSeq32ChannelUI>(
        device, int(Acq::DevAdcStdSeq32Config::maxChannels), secondaryOffset,
        [this, device](int i, HLAdcStdSeq32ChannelUI *primary) { return createChannelUI(device, i, primary); });
}

HLAdcStdSeq32ChannelUI *HLAdcStdSeq32ChannelsModel::createChannelUI(HLConfigDevice *device, int index,
                                                                    HLAdcStdSeq32ChannelUI *primary)
{
    return new HLAdcStdSeq32ChannelUI(device, index, primary);
}

// --- operation

HLAdcStdSeq32ChannelOpSetMode::HLAdcStdSeq32ChannelOpSetMode(HLAdcStdSeq32ChannelUI *row, int modeId)
    : HLDevChannelOpFullRestore(
          row,
          [modeId, from = row->currentMode() ? int(row->currentMode()->id()) : -1](const QString &device,
                                                                                   const QString &channel) {
              // The old mode was captured as an id when the operation was made, so the text stays
              // right after the row has changed. The four-argument arg replaces all places at
              // once, so a "%1" inside a device name is left alone.
              return tr("Change device '%1' channel '%2' mode from '%3' to '%4'")
                  .arg(device, channel, HLAdcStdSeq32ChModes::modeName(from), HLAdcStdSeq32ChModes::modeName(modeId));
          },
          [modeId](HLDevChannelConfigUI *ui, AcqError &) {
              // Acts on the row handed in at execution, not on the constructor's row, which may be
              // gone by then.
              if (auto *seq = qobject_cast<HLAdcStdSeq32ChannelUI *>(ui))
                  seq->setMode(modeId);
          })
{
    // A row without a current mode never counts as unchanged.
    setUnchanged(row->currentMode() && int(row->currentMode()->id()) == modeId);
}
