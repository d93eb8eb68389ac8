#include "hl/devui/channels/hldigoutchannelconfigop.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"

HLDigOutChannelConfigOpSetInitAsyncVal::HLDigOutChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel,
                                                                               bool level)
    : HLDevChannelPropertyOp(
          channel, initLevel(), level, [](const QString &device, const QString &name, const bool &, const bool &) {
              return tr("Change device '%1' channel '%2' initial asynchronous value").arg(device, name);
          })
{}

const HLDigOutChannelConfigOpSetInitAsyncVal::Property &HLDigOutChannelConfigOpSetInitAsyncVal::initLevel()
{
    using DigOut = HLConfigChannelDigOut;
    static const Property p = Property(QStringLiteral("InitValue"), &DigOut::initValue, &DigOut::setInitAsyncValue);
    return p;
}

// --- asynchronous output source

HLDigOutChannelConfigOpChAsyncInRef::HLDigOutChannelConfigOpChAsyncInRef(const HLConfigChannelDigOut &channel,
                                                                         HLInputSingleChConfigSubOp *subOp)
    : HLDevChannelSpecConfigOp(channel)
    , m_subOp(subOp)
{}

HLDigOutChannelConfigOpChAsyncInRef::~HLDigOutChannelConfigOpChAsyncInRef() = default;

QString HLDigOutChannelConfigOpChAsyncInRef::mergeKey() const
{
    return QStringLiteral("dev_ch_dout_asyncsrc") + m_subOp->mergeKey();
}

QString HLDigOutChannelConfigOpChAsyncInRef::description() const
{
    return m_subOp->description(
        tr("device '%1' channel '%2' asyncronous output source").arg(target().name(), channelName()));
}

bool HLDigOutChannelConfigOpChAsyncInRef::hasEffect() const
{
    return m_subOp->hasEffect();
}

bool HLDigOutChannelConfigOpChAsyncInRef::isMergeable() const
{
    return m_subOp->isMergeable();
}

// Only with an edit of the same channel: merging two channels' edits would lose the first one's undo.
bool HLDigOutChannelConfigOpChAsyncInRef::canMergeWith(const HLConfigModificationOp *previous) const
{
    auto *other = dynamic_cast<const HLDigOutChannelConfigOpChAsyncInRef *>(previous);
    return other && other->channelKey() == channelKey() && HLDevChannelSpecConfigOp::canMergeWith(previous) &&
           m_subOp->canMergeWith(*other->m_subOp);
}

bool HLDigOutChannelConfigOpChAsyncInRef::mergeWith(HLConfigModificationOp *previous)
{
    auto *other = dynamic_cast<HLDigOutChannelConfigOpChAsyncInRef *>(previous);
    return other && m_subOp->mergeWith(*other->m_subOp);
}

HLConfigInput *HLDigOutChannelConfigOpChAsyncInRef::source(HLConfigChannel *channel, AcqError &err) const
{
    auto *dout = qobject_cast<HLConfigChannelDigOut *>(channel);
    HLConfigInput *input = dout ? dout->asyncInput() : nullptr;
    if (!input)
        err.keepFirst(HLErrors::channelNotFound());
    return input;
}

void HLDigOutChannelConfigOpChAsyncInRef::execCh(HLConfigChannel *channel, AcqError &err)
{
    if (HLConfigInput *input = source(channel, err))
        m_subOp->exec(*input, err);
}

void HLDigOutChannelConfigOpChAsyncInRef::undoCh(HLConfigChannel *channel, AcqError &err)
{
    if (HLConfigInput *input = source(channel, err))
        m_subOp->undo(*input, err);
}

HLDigOutChannelConfigOpExecChAsyncInRef::HLDigOutChannelConfigOpExecChAsyncInRef(HLConfigChannelDigOut *channel)
    : m_channel(channel)
{}

bool HLDigOutChannelConfigOpExecChAsyncInRef::exec(HLConfigInput &, HLInputSingleChConfigSubOp *subOp)
{
    return HLConfigModificationTracker::instance()->execute(new HLDigOutChannelConfigOpChAsyncInRef(*m_channel, subOp));
}
