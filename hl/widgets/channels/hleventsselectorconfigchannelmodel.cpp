/*
 * Builds a channel list that starts with a null channel, and the name parameter that shows this
 * entry as "<Default>".
 */
#include "hl/widgets/channels/hleventsselectorconfigchannelmodel.h"

HLEventsSelectorConfigChannelModel::HLEventsSelectorConfigChannelModel(QObject *parent)
    : HLChannelsModel(parent)
{
    addParam(new HLChannelModelParamEventSelectionName);
    // The null entry is the one row that fixedRowCount() counts.
    appendItem(nullptr);
}

QString HLChannelModelParamEventSelectionName::name() const
{
    return tr("Channel name");
}

QVariant HLChannelModelParamEventSelectionName::value(HLConfigChannel *ch, int role) const
{
    if (role == Qt::DisplayRole)
        return ch ? ch->displayFullName() : HLEventsSelectorConfigChannelModel::tr("<Default>");
    // Each separator is kept but moves to a new line, indented by two spaces.
    if (role == Qt::ToolTipRole && ch)
        return ch->displayNameWithOrigin().replace(HLConfigChannel::nameSeparator(),
                                                   QStringLiteral("\n  ") + HLConfigChannel::nameSeparator());
    return QVariant();
}
