#ifndef HLDEVCHANNELCONFIGPARAM_H
#define HLDEVCHANNELCONFIGPARAM_H

#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/edit/tableparameter.h"
#include "hl/widgets/tables/hltableparamenum.h"
#include "hl/widgets/tables/tableparameterbool.h"

#include <QCoreApplication>

class HLDevChannelConfigUI;

// The base of the plain columns of a device channel table: read-only, with the read-only background, on a row
// whose channel cannot be enabled (HLDevChannelConfigUI::canEnable).
class HLDevChannelConfigParam : public TableParameter<HLDevChannelConfigUI *>
{
public:
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
};

// "En": ticked when the channel is available and enabled; a click makes an HLDevChannelOpEnable.
class HLDevChannelConfigParamEnabled : public TableParameterBool<HLDevChannelConfigUI *>
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelConfigParamEnabled)
public:
    QString name() const override;
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    bool updateCellOnSet() const override { return true; }
    bool boolValue(HLDevChannelConfigUI *row) const override;
    // Refuses the current state and an enabling the row does not allow, without an operation.
    bool setBoolValue(HLDevChannelConfigUI *row, bool en) override;
};

// "Channel": the channel's default name; never editable, shaded where the row cannot be enabled.
class HLDevChannelConfigParamOrigName : public HLDevChannelConfigParam
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelConfigParamOrigName)
public:
    QString name() const override;
    Qt::ItemFlags flags(HLDevChannelConfigUI *row) const override;
    int defaultWidth() const override { return 120; }
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
};

// "Custom name": an edit makes an HLDevChannelOpRename.
class HLDevChannelConfigParamCustomName : public HLDevChannelConfigParam
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelConfigParamCustomName)
public:
    QString name() const override;
    int defaultWidth() const override { return 200; }
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
    bool setValue(HLDevChannelConfigUI *row, const QVariant &val, int role) override;
};

// "Range": the ranges of the row's range list; a choice makes an HLDevChannelOpSetRange. Only for tables whose
// rows all have a range list (a row without one shows an empty, read-only cell).
class HLDevChannelConfigParamRange : public HLTableParamEnum<HLDevChannelConfigUI *, HLChannelConfigRangeUI::Range>
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelConfigParamRange)
public:
    QString name() const override;
    int defaultWidth() const override { return 110; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    QList<const HLChannelConfigRangeUI::Range *> values(HLDevChannelConfigUI *row) const override;
    const HLChannelConfigRangeUI::Range *currentValue(HLDevChannelConfigUI *row) const override;
    bool setCurrentValue(HLDevChannelConfigUI *row, const HLChannelConfigRangeUI::Range *range) override;
};

#endif // HLDEVCHANNELCONFIGPARAM_H
