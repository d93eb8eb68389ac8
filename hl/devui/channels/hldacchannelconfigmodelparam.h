#ifndef HLDACCHANNELCONFIGMODELPARAM_H
#define HLDACCHANNELCONFIGMODELPARAM_H

#include "hl/devui/channels/hldacchannelconfigop.h"
#include "hl/devui/channels/hldevchannelconfigparam.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/widgets/signals/hldacsyncsignaldelegate.h"
#include "hl/widgets/tables/tableparameterdouble.h"

#include <QCoreApplication>

class HLConfigChannelDac;
class HLConfigDeviceOutChannel;
class HLConfigModificationOp;
class HLConfigSignal;
class QTableView;

// The two columns of an output table that carry what a channel outputs, as the model appended them: the
// initial asynchronous value and the generated signal. In synchronous output the view shows the signal column and
// hides the initial value column, otherwise the reverse. A column of -1 is left alone.
struct HLOutChannelColumns
{
    int initValue = -1;
    int signal = -1;

    void updateView(QTableView *view, bool sync) const;
};

// The generated signal of an output channel: applies only while the channel is output synchronously (elsewhere
// the cell is empty, read-only and opens nothing). Display and tool tip: the signal's text; edit role: the
// delegate's Params with a copy of the channel's signal, the channel, its data descriptor and the row's signal
// kinds. A Params written back makes the signal operation, unless the signal is equal to the channel's (or both
// are none). The derived columns give the kind: DAC or digital output. GUI thread only.
class HLOutChannelConfigParamSyncSignal : public HLDevChannelConfigParam
{
public:
    int defaultWidth() const override { return 330; }
    bool isApplicable(HLDevChannelConfigUI *row) const override;
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
    bool setValue(HLDevChannelConfigUI *row, const QVariant &val, int role) override;

protected:
    // The row's channel when it is of the column's kind, else null.
    virtual HLConfigDeviceOutChannel *outChannel(HLDevChannelConfigUI *row) const = 0;
    virtual bool isSyncMode(HLConfigDeviceOutChannel *channel) const = 0;
    virtual QVariant wrap(const HLSyncSignalDelegateParams &params) const = 0;
    // The signal a written value carries, null for none or a value of another type.
    virtual QSharedPointer<HLConfigSignal> unwrap(const QVariant &val) const = 0;
    // signal may be null (no signal).
    virtual HLConfigModificationOp *makeOp(HLConfigDeviceOutChannel &channel, HLConfigSignal *signal) const = 0;
};

// The signal column of the output channels of class Channel: cells edited with Delegate (its Params carry the
// signal), changes made as an Op(channel, signal). The derived column gives the name and the delegate.
template <class Channel, class Delegate, class Op>
class HLOutChannelConfigParamSyncSignalOf : public HLOutChannelConfigParamSyncSignal
{
protected:
    HLConfigDeviceOutChannel *outChannel(HLDevChannelConfigUI *row) const override
    {
        return row ? qobject_cast<Channel *>(row->channel()) : nullptr;
    }
    bool isSyncMode(HLConfigDeviceOutChannel *channel) const override
    {
        return static_cast<Channel *>(channel)->isSyncMode();
    }
    QVariant wrap(const HLSyncSignalDelegateParams &params) const override
    {
        return QVariant::fromValue(typename Delegate::Params{params});
    }
    QSharedPointer<HLConfigSignal> unwrap(const QVariant &val) const override
    {
        return val.value<typename Delegate::Params>().signal;
    }
    HLConfigModificationOp *makeOp(HLConfigDeviceOutChannel &channel, HLConfigSignal *signal) const override
    {
        return new Op(channel, signal);
    }
};

// Texts translated in the context "HLDacChannelsConfigModel".

// "Init value" of a DAC table: the value an asynchronous output starts with, within the channel's range, in its
// unit (edited with 6 decimals, shown with 4); applies only while the channel is not output synchronously. A value
// committed makes an HLDacChannelConfigOpSetInitAsyncVal.
class HLDacChannelConfigModelParamAsyncInitValue : public TableParameterDouble<HLDevChannelConfigUI *>
{
public:
    QString name() const override;
    int defaultWidth() const override { return 150; }
    bool updateCellOnSet() const override { return true; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    bool isApplicable(HLDevChannelConfigUI *row) const override;
    double doubleValue(HLDevChannelConfigUI *row) const override;
    bool setDoubleValue(HLDevChannelConfigUI *row, double value) override;
    int decimals(HLDevChannelConfigUI *) const override { return 6; }
    int displayDecimals(HLDevChannelConfigUI *) const override { return 4; }
    double singleStep(HLDevChannelConfigUI *row) const override;
    double maximum(HLDevChannelConfigUI *row) const override;
    double minimum(HLDevChannelConfigUI *row) const override;
    // The channel's unit symbol after a blank.
    QString suffix(HLDevChannelConfigUI *row) const override;

private:
    static HLConfigChannelDac *dac(HLDevChannelConfigUI *row);
};

// "Signal" of a DAC table: HLDacSyncSignalDelegate (reset allowed), HLDacChannelConfigOpSetSignal.
class HLDacChannelConfigModelParamSyncSignal
    : public HLOutChannelConfigParamSyncSignalOf<HLConfigChannelDac, HLDacSyncSignalDelegate,
                                                 HLDacChannelConfigOpSetSignal>
{
public:
    QString name() const override;
    QAbstractItemDelegate *createDelegate(QObject *parent) const override;
};

#endif // HLDACCHANNELCONFIGMODELPARAM_H
