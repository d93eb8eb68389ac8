#ifndef HLCHANNELSMAPPEDCONFIGMODEL_H
#define HLCHANNELSMAPPEDCONFIGMODEL_H

#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/channels/hlmodelrowchannelprovider.h"

#include <QHash>
#include <QList>

#include <memory>

class HLConfigChannel;
class HLConfigChannelsMappedCachedInstConfig;

// The table of a set of per-channel settings: one row per settings object, in the set's order, following its
// appends, removals, moves and changes without a reset. A row is also refreshed when its channel changes: the
// channel itself, its value parameters or its sample step (the channel's own columns show them). It has no columns
// of its own; derived models add theirs in their constructors. GUI thread only.
class HLChannelsMappedConfigModel : public TableParamsModel<HLConfigChannelMapped>, public HLModelRowChannelProvider
{
    Q_OBJECT
public:
    explicit HLChannelsMappedConfigModel(QObject *parent = nullptr);
    ~HLChannelsMappedConfigModel() override;

    // Shows cfg (not owned, never null); a set shown before is dropped in a reset of its own first.
    void setMappedConfig(HLConfigChannelsMappedCachedInstConfig *cfg);
    // Empties the table and forgets the set, in one reset.
    void clearMappedConfig();
    HLConfigChannelsMappedCachedInstConfig *mappedConfig() const { return m_cfg; }

    // The first row whose settings have this channel key and instance number, or -1.
    int findChannelRow(const HLConfigChannelMappedKey &key) const;
    const HLConfigChannel *rowChannel(int row) const override;

public slots:
    void onChannelMappedConfigAppend(HLConfigChannelMapped *chMappedCfg);
    void onChannelMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg);
    // The moved settings in their new order, one contiguous block.
    void onChannelMappedConfigsMoved(const QList<HLConfigChannelMapped *> &chMappedCfgs);
    void onChannelMappedConfigChanged(HLConfigChannelMapped *chMappedCfg);

protected:
    // Removes every row, last row first, through the removal hook, without notifications. This class's
    // destructor runs it, when the hooks of derived models are gone already: a derived model whose hooks do
    // work calls it from its own destructor.
    void releaseRows();

    // Follow the row's channel; overrides call the base.
    void itemAdded(int row, HLConfigChannelMapped *item) override;
    void itemRemoved(int row, HLConfigChannelMapped *item) override;

private:
    // The connections of one row: its channel pointer's appends and removals, and the bound channel's changes.
    struct Watch
    {
        QMetaObject::Connection append;
        QMetaObject::Connection removed;
        QMetaObject::Connection modified;
        QMetaObject::Connection params;
        QMetaObject::Connection step;
    };
    // (Re)connects the watch of item to the channel it is bound to now.
    void watchChannel(HLConfigChannelMapped *item, Watch &watch);
    void refreshItem(const HLConfigChannelMapped *item);

    void unbind();
    // The rows no longer match the set (a report that cannot be applied row by row): show the set anew.
    void resync();

    HLConfigChannelsMappedCachedInstConfig *m_cfg = nullptr;
    QHash<HLConfigChannelMapped *, Watch> m_watches;
};

// A column of a table of per-channel settings.
class HLChannelsMappedConfigModelParam : public TableParameter<HLConfigChannelMapped *>
{};

// Presents a column of the channels table on per-channel settings rows: the row's channel (null when the settings
// have lost it) goes to the inner column, which is owned.
class HLChannelsMappedConfigModelParamOrig : public HLChannelsMappedConfigModelParam
{
public:
    explicit HLChannelsMappedConfigModelParamOrig(TableParameter<HLConfigChannel *> *orig);
    ~HLChannelsMappedConfigModelParamOrig() override;

    QString name() const override;
    QString toolTip(HLConfigChannelMapped *item) const override;
    QAbstractItemDelegate *createDelegate(QObject *parent) const override;
    int defaultWidth() const override;
    bool isReadOnly(HLConfigChannelMapped *item) const override;
    QVariant value(HLConfigChannelMapped *item, int role) const override;
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override;

private:
    static HLConfigChannel *channelOf(const HLConfigChannelMapped *item);

    std::unique_ptr<TableParameter<HLConfigChannel *>> m_orig;
};

// "Channel name" of the mapped channel.
class HLChannelsMappedConfigModelParamChannelName : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLChannelsMappedConfigModelParamChannelName();
};

// "Data type" of the mapped channel.
class HLChannelsMappedConfigModelParamChannelDataType : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLChannelsMappedConfigModelParamChannelDataType();
};

// "Max value" of the mapped channel.
class HLChannelsMappedConfigModelParamChannelMaxValue : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLChannelsMappedConfigModelParamChannelMaxValue();
};

// "Min value" of the mapped channel.
class HLChannelsMappedConfigModelParamChannelMinValue : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLChannelsMappedConfigModelParamChannelMinValue();
};

// "Unit" of the mapped channel.
class HLChannelsMappedConfigModelParamChannelValueUnit : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLChannelsMappedConfigModelParamChannelValueUnit();
};

// "Frequency" of the mapped channel.
class HLChannelsMappedConfigModelParamChannelFreq : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLChannelsMappedConfigModelParamChannelFreq();
};

#endif // HLCHANNELSMAPPEDCONFIGMODEL_H
