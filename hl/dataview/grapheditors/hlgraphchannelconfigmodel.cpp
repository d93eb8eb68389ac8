/*
 * Supplies the columns of a table whose rows are the channels of a graph. The base model hands a
 * column a generic mapped channel; HLGraphChannelConfigModelParam narrows it to a graph channel
 * and passes it on to the column's own read or write. The custom name and colour columns do not
 * write to the channel themselves: they build an operation and run it through the modification
 * tracker, whose result becomes the result of the edit. setConfig decides which graph's channels
 * are shown.
 */
#include "hl/dataview/grapheditors/hlgraphchannelconfigmodel.h"

#include "hl/dataview/grapheditors/hlgraphchannelconfigop.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/delegates/dialogdelegate.h"

#include <QCoreApplication>

namespace {
class ChannelNameParam final : public HLChannelsMappedConfigModelParamChannelName
{
public:
    int defaultWidth() const override { return 230; }
};

class CustomNameParam final : public HLGraphChannelConfigModelParam
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("HLGraphChannelConfigModel", "Custom name");
    }
    int defaultWidth() const override { return 160; }

protected:
    QVariant channelValue(HLConfigGraphChannel *channel, int role) const override
    {
        // Edited is the stored custom name: a channel without one opens an empty cell, and confirming it stores
        // nothing.
        if (role == Qt::EditRole)
            return channel->customName();
        if (role == Qt::DisplayRole)
            return channel->displayName();
        return QVariant();
    }
    bool setChannelValue(HLConfigGraphChannel *channel, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        return HLConfigModificationTracker::instance()->execute(new HLGraphChannelOpCustomName(channel, val.toString()));
    }
};

class ColorParam final : public HLGraphChannelConfigModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("HLGraphChannelConfigModel", "Color"); }
    int defaultWidth() const override { return 70; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new ColorDelegate(parent); }
    bool updateCellOnSet() const override { return true; }

protected:
    QVariant channelValue(HLConfigGraphChannel *channel, int role) const override
    {
        // Both roles give the colour as text, the form that setChannelValue parses back.
        if (role == Qt::EditRole || role == Qt::DisplayRole)
            return channel->pen()->params().color().colorName();
        return QVariant();
    }
    bool setChannelValue(HLConfigGraphChannel *channel, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // Only the new colour is passed; the operation reads the old one from the channel as it is
        // built.
        return HLConfigModificationTracker::instance()->execute(
            new HLGraphChannelConfigOpChangeChColor(channel, QColor(val.toString())));
    }
};
} // namespace

QVariant HLGraphChannelConfigModelParam::value(HLConfigChannelMapped *item, int role) const
{
    // A null item or one of another type fails the cast and reads as an empty QVariant.
    auto *channel = qobject_cast<HLConfigGraphChannel *>(item);
    return channel ? channelValue(channel, role) : QVariant();
}

bool HLGraphChannelConfigModelParam::setValue(HLConfigChannelMapped *item, const QVariant &val, int role)
{
    auto *channel = qobject_cast<HLConfigGraphChannel *>(item);
    // A row that refers to no channel is refused: the operation would get an empty key and could
    // not find the channel again.
    return channel && channel->hasChannel() && setChannelValue(channel, val, role);
}

HLGraphChannelConfigModel::HLGraphChannelConfigModel()
    : HLChannelsMappedConfigModel(nullptr)
{
    // The order follows the Column enum: ColChannelName is 0, ColCustomName 1 and ColColor 2.
    addParam(new ChannelNameParam);
    addParam(new CustomNameParam);
    addParam(new ColorParam);
}

HLGraphChannelConfigModel::~HLGraphChannelConfigModel() = default;

void HLGraphChannelConfigModel::setConfig(HLConfigGraph *graph)
{
    m_graph = graph;
    if (graph)
        setMappedConfig(graph->channels());
    else
        clearMappedConfig();
}
