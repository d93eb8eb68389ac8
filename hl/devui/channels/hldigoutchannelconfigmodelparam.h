#ifndef HLDIGOUTCHANNELCONFIGMODELPARAM_H
#define HLDIGOUTCHANNELCONFIGMODELPARAM_H

#include "hl/devui/channels/hldacchannelconfigmodelparam.h"
#include "hl/devui/channels/hldevchannelconfigparam.h"
#include "hl/devui/channels/hldigoutchannelconfigop.h"
#include "hl/widgets/tables/tableparameterbool.h"

// Texts translated in the context "HLDigOutChannelsConfigModel".

// "Init value" of a digital output table: the level an asynchronous line starts with, a check box, editable in
// every mode (tables that offer both modes hide it in synchronous output). A new level makes an
// HLDigOutChannelConfigOpSetInitAsyncVal; the line's own level makes none.
class HLDigOutChannelConfigModelParamAsyncInitValue : public TableParameterBool<HLDevChannelConfigUI *>
{
public:
    QString name() const override;
    int defaultWidth() const override { return 120; }
    bool updateCellOnSet() const override { return true; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    bool boolValue(HLDevChannelConfigUI *row) const override;
    bool setBoolValue(HLDevChannelConfigUI *row, bool level) override;
};

// "Signal" of a digital output table: HLDigOutSyncSignalDelegate, HLDigOutChannelConfigOpSetSignal; the discrete
// signal kinds.
class HLDigOutChannelConfigModelParamSyncSignal
    : public HLOutChannelConfigParamSyncSignalOf<HLConfigChannelDigOut, HLDigOutSyncSignalDelegate,
                                                 HLDigOutChannelConfigOpSetSignal>
{
public:
    QString name() const override;
    QAbstractItemDelegate *createDelegate(QObject *parent) const override;
};

// "Source channel" of a digital output table: the channel an asynchronous line follows, picked in the cell
// (HLInputSingleChRefConfigDelegate); each change goes to the row's executor and becomes one
// HLDigOutChannelConfigOpChAsyncInRef. The cell shows the channel's full name, its tool tip the name with origin,
// one step a line; empty without a channel.
class HLDigOutChannelConfigModelParamAsyncSrcChannel : public HLDevChannelConfigParam
{
public:
    QString name() const override;
    QAbstractItemDelegate *createDelegate(QObject *parent) const override;
    int defaultWidth() const override { return 200; }
    bool isReadOnly(HLDevChannelConfigUI *) const override { return false; }
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
};

#endif // HLDIGOUTCHANNELCONFIGMODELPARAM_H
