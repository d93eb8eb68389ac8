#ifndef HLDIGOUTCHANNELCONFIGOP_H
#define HLDIGOUTCHANNELCONFIGOP_H

#include "hl/devui/channels/hldacchannelconfigop.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

// The initial asynchronous level of a digital output.
class HLDigOutChannelConfigOpSetInitAsyncVal : public HLDevChannelPropertyOp<HLConfigChannelDigOut, bool>
{
    Q_DECLARE_TR_FUNCTIONS(HLDigOutChannelConfigOpSetInitAsyncVal)
public:
    HLDigOutChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel, bool level);

    static const Property &initLevel();
};

// The signal of a digital output.
class HLDigOutChannelConfigOpSetSignal : public HLOutChannelConfigOpSetSignal
{
public:
    using HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal;
};

// Where a digital output row's source picker hands its edits: each becomes a snapshot edit of the source of the
// channel found again by key in the device found by reference (HLDigOutChannelConfigOpChAsyncInRef; a key the
// device no longer has fails with HLErrors::channelNotFound), merge key "dev_ch_dout_asyncsrc" followed by the
// edit's, named "device '%1' channel '%2' asyncronous output source". Edits merge (within the tracker's window) only
// with the previous one of the same channel when both say so. After undo and redo the device and the channel are
// shown.
class HLDigOutChannelConfigOpExecChAsyncInRef final : public HLEmbeddedEditPage<HLConfigInput>
{
public:
    // The channel outlives the host (the row's).
    explicit HLDigOutChannelConfigOpExecChAsyncInRef(HLConfigChannelDigOut *channel);

protected:
    FindValue valueFinder() const override;
    FindEditor editorFinder() const override;
    QString valueName() const override;
    HLEditFocusKey focusKey() const override;

private:
    HLConfigChannelDigOut *m_channel;
};

// A change of a digital output's asynchronous output source: the snapshot edit its row's host makes of an edit.
using HLDigOutChannelConfigOpChAsyncInRef = HLEmbeddedSnapshotOp;

#endif // HLDIGOUTCHANNELCONFIGOP_H
