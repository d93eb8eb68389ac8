/*
 * Supplies the columns special to digital outputs: initial level, signal and source channel. Each
 * call gets a generic row and narrows its channel through digOut, so a row of another kind yields
 * an empty or read-only cell. The level is written by an operation run through the modification
 * tracker, whereas the source cell passes its delegate the input together with the row's executor.
 */
#include "hl/devui/channels/hldigoutchannelconfigmodelparam.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/channels/hldigoutchannelconfigop.h"
#include "hl/devui/channels/hldigoutchannelconfigui.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigdelegate.h"

namespace {
HLConfigChannelDigOut *digOut(HLDevChannelConfigUI *row)
{
    // Null both for a null row and for a channel of another class, so callers need a single check.
    return row ? qobject_cast<HLConfigChannelDigOut *>(row->channel()) : nullptr;
}
} // namespace

QString HLDigOutChannelConfigModelParamAsyncInitValue::name() const
{
    return QCoreApplication::translate("HLDigOutChannelsConfigModel", "Init value");
}

bool HLDigOutChannelConfigModelParamAsyncInitValue::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !digOut(row) || !row->canEnable();
}

bool HLDigOutChannelConfigModelParamAsyncInitValue::boolValue(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDigOut *line = digOut(row);
    return line && line->initValue();
}

bool HLDigOutChannelConfigModelParamAsyncInitValue::setBoolValue(HLDevChannelConfigUI *row, bool level)
{
    HLConfigChannelDigOut *line = digOut(row);
    // Setting the level the line already has returns false before an operation is made, which
    // keeps empty steps out of the tracker.
    if (!line || line->initValue() == level)
        return false;
    return HLConfigModificationTracker::instance()->execute(new HLDigOutChannelConfigOpSetInitAsyncVal(*line, level));
}

QString HLDigOutChannelConfigModelParamSyncSignal::name() const
{
    return QCoreApplication::translate("HLDigOutChannelsConfigModel", "Signal");
}

QAbstractItemDelegate *HLDigOutChannelConfigModelParamSyncSignal::createDelegate(QObject *parent) const
{
    return new HLDigOutSyncSignalDelegate(parent);
}

QString HLDigOutChannelConfigModelParamAsyncSrcChannel::name() const
{
    return QCoreApplication::translate("HLDigOutChannelsConfigModel", "Source channel");
}

QAbstractItemDelegate *HLDigOutChannelConfigModelParamAsyncSrcChannel::createDelegate(QObject *parent) const
{
    return new HLInputSingleChRefConfigDelegate(parent);
}

// Without an input or its channel reference every role is empty, the edit role included, so the
// delegate gets no Params to work on.
QVariant HLDigOutChannelConfigModelParamAsyncSrcChannel::value(HLDevChannelConfigUI *row, int role) const
{
    const HLConfigChannelDigOut *line = digOut(row);
    HLConfigInput *input = line ? line->asyncInput() : nullptr;
    const HLConfigChannelsRef *ref = input ? input->channelsRef() : nullptr;
    if (!ref)
        return QVariant();
    if (role == Qt::EditRole) {
        // The executor exists only on digital output rows; for another row class Params carries a
        // null one.
        auto *dout = qobject_cast<HLDigOutChannelConfigUI *>(row);
        return QVariant::fromValue(
            HLInputSingleChRefConfigDelegate::Params{input, dout ? dout->asyncSourceExecutor() : nullptr});
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const QList<HLConfigChannel *> channels = ref->channels();
    // A reference that exists but names no channel gives an empty text, not an invalid value.
    if (channels.isEmpty())
        return QString();
    if (role == Qt::DisplayRole)
        return channels.first()->displayFullName();
    // Each separator moves to a new line with a two-space indent: A, separator, B becomes A on the
    // first line and the indented separator with B on the second.
    const QString step = HLConfigChannel::nameSeparator();
    return channels.first()->displayNameWithOrigin().replace(step, QStringLiteral("\n  ") + step);
}
