/*
 * Turns the cells of a channel table into reads of the row, and edits into operations. Values are
 * fetched from the row and its channel at each call, with no copy kept here. Setters wrap the new
 * value in an operation and pass it through submit() to the modification tracker, whose result
 * they return.
 */
#include "hl/devui/channels/hldevchannelconfigparam.h"

#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/edit/hlconfigmodificationtracker.h"

namespace {
bool submit(HLConfigModificationOp *op)
{
    // Callers pass a newly allocated operation and keep no pointer to it, so it must not be used
    // after this call.
    return HLConfigModificationTracker::instance()->execute(op);
}
} // namespace

bool HLDevChannelConfigParam::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !row->canEnable();
}

// --- En

QString HLDevChannelConfigParamEnabled::name() const
{
    return tr("En");
}

bool HLDevChannelConfigParamEnabled::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !row->canEnable();
}

bool HLDevChannelConfigParamEnabled::boolValue(HLDevChannelConfigUI *row) const
{
    return row->isEnabled();
}

bool HLDevChannelConfigParamEnabled::setBoolValue(HLDevChannelConfigUI *row, bool en)
{
    // Disabling is let through even where canEnable() is false, so a row that may no longer be
    // enabled can still be switched off.
    if (en == row->isEnabled() || (en && !row->canEnable()))
        return false;
    return submit(new HLDevChannelOpEnable(row, en));
}

// --- Channel

QString HLDevChannelConfigParamOrigName::name() const
{
    return tr("Channel");
}

Qt::ItemFlags HLDevChannelConfigParamOrigName::flags(HLDevChannelConfigUI *row) const
{
    // Clears just the edit bit; the other flags stay as the base sets them for the row.
    return HLDevChannelConfigParam::flags(row) & ~Qt::ItemIsEditable;
}

QVariant HLDevChannelConfigParamOrigName::value(HLDevChannelConfigUI *row, int role) const
{
    return role == Qt::DisplayRole ? QVariant(row->channel()->defaultName()) : QVariant();
}

// --- Custom name

QString HLDevChannelConfigParamCustomName::name() const
{
    return tr("Custom name");
}

QVariant HLDevChannelConfigParamCustomName::value(HLDevChannelConfigUI *row, int role) const
{
    // Both roles return the same text, so an editor starts from the name shown; it is empty when
    // no custom name is set.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row->channel()->customName();
    return QVariant();
}

bool HLDevChannelConfigParamCustomName::setValue(HLDevChannelConfigUI *row, const QVariant &val, int role)
{
    if (role != Qt::EditRole)
        return false;
    // No comparison is needed here: the operation trims the text and compares it itself, so ' Pump
    // ' typed over 'Pump' changes nothing.
    return submit(new HLDevChannelOpRename(*row->channel(), val.toString()));
}

// --- Range

QString HLDevChannelConfigParamRange::name() const
{
    return tr("Range");
}

bool HLDevChannelConfigParamRange::isReadOnly(HLDevChannelConfigUI *row) const
{
    // The enum column's own test still applies to a row that can be enabled.
    return !row->canEnable() || HLTableParamEnum::isReadOnly(row);
}

QList<const HLChannelConfigRangeUI::Range *> HLDevChannelConfigParamRange::values(HLDevChannelConfigUI *row) const
{
    QList<const HLChannelConfigRangeUI::Range *> list;
    if (HLChannelConfigRangeUI *ranges = row->rangeUI()) {
        for (const HLChannelConfigRangeUI::Range *range : ranges->ranges())
            list << range;
    }
    return list;
}

const HLChannelConfigRangeUI::Range *HLDevChannelConfigParamRange::currentValue(HLDevChannelConfigUI *row) const
{
    HLChannelConfigRangeUI *ranges = row->rangeUI();
    return ranges ? ranges->currentRange() : nullptr;
}

bool HLDevChannelConfigParamRange::setCurrentValue(HLDevChannelConfigUI *row,
                                                  const HLChannelConfigRangeUI::Range *range)
{
    // The operation keeps the id, not the pointer, so it does not depend on the range object's
    // lifetime. range must not be null.
    return submit(new HLDevChannelOpSetRange(row, range->id()));
}
