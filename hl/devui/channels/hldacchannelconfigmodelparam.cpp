/*
 * Supplies the two output columns of a channel table, the initial value for asynchronous output
 * and the signal for synchronous output. The channel's sync mode decides which of them applies to
 * a row, and updateView shows the matching column. Reading goes straight to the channel, while an
 * edit is wrapped in an operation and run by the modification tracker. The signal column leaves
 * the casts, the params type and the operation to its derived classes.
 */
#include "hl/devui/channels/hldacchannelconfigmodelparam.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/devui/channels/hldacchannelconfigop.h"
#include "hl/devui/channels/hldacchannelconfigui.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QTableView>

void HLOutChannelColumns::updateView(QTableView *view, bool sync) const
{
    if (!view)
        return;
    // Column 0 is valid, so the test is for >= 0 and only a negative index is skipped.
    if (initValue >= 0)
        view->setColumnHidden(initValue, sync);
    if (signal >= 0)
        view->setColumnHidden(signal, !sync);
}

// --- signal

bool HLOutChannelConfigParamSyncSignal::isApplicable(HLDevChannelConfigUI *row) const
{
    HLConfigDeviceOutChannel *channel = outChannel(row);
    // The null check has to come first: the isSyncMode override casts statically and relies on
    // outChannel having checked the class.
    return channel && isSyncMode(channel);
}

QVariant HLOutChannelConfigParamSyncSignal::value(HLDevChannelConfigUI *row, int role) const
{
    HLConfigDeviceOutChannel *channel = outChannel(row);
    if (!channel)
        return QVariant();
    HLConfigSignal *signal = channel->signal();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return signal ? QVariant(signal->displayText()) : QVariant();
    if (role != Qt::EditRole)
        return QVariant();
    HLSyncSignalDelegateParams params;
    // The editor gets a clone, so changes made in it don't reach the channel before setValue; a
    // channel without a signal gives a null pointer.
    params.signal = QSharedPointer<HLConfigSignal>(signal ? signal->clone() : nullptr);
    params.channel = channel;
    params.dataDescr = channel->dataDescr();
    // For a row of another class the params keep their default plugins.
    if (auto *out = qobject_cast<HLDacChannelConfigUI *>(row))
        params.plugins = out->signalPlugins();
    return wrap(params);
}

bool HLOutChannelConfigParamSyncSignal::setValue(HLDevChannelConfigUI *row, const QVariant &val, int role)
{
    HLConfigDeviceOutChannel *channel = outChannel(row);
    if (role != Qt::EditRole || !channel)
        return false;
    const QSharedPointer<HLConfigSignal> signal = unwrap(val);
    const HLConfigSignal *current = channel->signal();
    // Equal means no operation: with a new signal, the channel must have one that isEqual accepts;
    // with none, the channel must have none too. Replacing a signal by none therefore passes on to
    // the operation.
    if (signal ? current && current->isEqual(*signal) : !current)
        return false;
    // The operation gets a bare pointer that this method's shared pointer may free on return, so
    // it has to take over the contents in its constructor instead of keeping the pointer for undo.
    return HLConfigModificationTracker::instance()->execute(makeOp(*channel, signal.data()));
}

// --- DAC init value

HLConfigChannelDac *HLDacChannelConfigModelParamAsyncInitValue::dac(HLDevChannelConfigUI *row)
{
    return row ? qobject_cast<HLConfigChannelDac *>(row->channel()) : nullptr;
}

QString HLDacChannelConfigModelParamAsyncInitValue::name() const
{
    return QCoreApplication::translate("HLDacChannelsConfigModel", "Init value");
}

bool HLDacChannelConfigModelParamAsyncInitValue::isReadOnly(HLDevChannelConfigUI *row) const
{
    // Depends on whether the row can be enabled, not on whether it is: a disabled but available
    // channel can still be edited.
    return !row->canEnable();
}

bool HLDacChannelConfigModelParamAsyncInitValue::isApplicable(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDac *channel = dac(row);
    return channel && !channel->isSyncMode();
}

double HLDacChannelConfigModelParamAsyncInitValue::doubleValue(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDac *channel = dac(row);
    return channel ? channel->initValue() : 0;
}

bool HLDacChannelConfigModelParamAsyncInitValue::setDoubleValue(HLDevChannelConfigUI *row, double value)
{
    HLConfigChannelDac *channel = dac(row);
    if (!channel)
        return false;
    // The value is passed on as given; it is not clamped to minimum and maximum here.
    return HLConfigModificationTracker::instance()->execute(new HLDacChannelConfigOpSetInitAsyncVal(*channel, value));
}

double HLDacChannelConfigModelParamAsyncInitValue::singleStep(HLDevChannelConfigUI *row) const
{
    // A hundredth of the range: -10 to 10 gives steps of 0.2. Without a data descriptor both
    // limits are 0, and the fixed 0.1 keeps the step from being zero.
    const double span = maximum(row) - minimum(row);
    return span > 0 ? span / 100 : 0.1;
}

double HLDacChannelConfigModelParamAsyncInitValue::maximum(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDac *channel = dac(row);
    return channel && channel->dataDescr() ? channel->dataDescr()->maxValue() : 0;
}

double HLDacChannelConfigModelParamAsyncInitValue::minimum(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDac *channel = dac(row);
    return channel && channel->dataDescr() ? channel->dataDescr()->minValue() : 0;
}

QString HLDacChannelConfigModelParamAsyncInitValue::suffix(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDac *channel = dac(row);
    const HLConfigChannelDataDescr *descr = channel ? channel->dataDescr() : nullptr;
    const QString symbol = descr ? descr->valueUnit().symbol() : QString();
    // The blank is added only before a symbol, so a channel without a unit gets no trailing blank.
    return symbol.isEmpty() ? QString() : QLatin1Char(' ') + symbol;
}

// --- DAC signal

QString HLDacChannelConfigModelParamSyncSignal::name() const
{
    return QCoreApplication::translate("HLDacChannelsConfigModel", "Signal");
}

QAbstractItemDelegate *HLDacChannelConfigModelParamSyncSignal::createDelegate(QObject *parent) const
{
    return new HLDacSyncSignalDelegate(parent, true);
}
