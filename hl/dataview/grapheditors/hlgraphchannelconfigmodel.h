#ifndef HLGRAPHCHANNELCONFIGMODEL_H
#define HLGRAPHCHANNELCONFIGMODEL_H

#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

class HLConfigGraph;
class HLConfigGraphChannel;

// A column of the graph channel table: the row's settings as the graph's channel.
class HLGraphChannelConfigModelParam : public HLChannelsMappedConfigModelParam
{
public:
    QVariant value(HLConfigChannelMapped *item, int role) const final;
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) final;

protected:
    virtual QVariant channelValue(HLConfigGraphChannel *channel, int role) const = 0;
    // Only the edit role; true unless the edit failed.
    virtual bool setChannelValue(HLConfigGraphChannel *channel, const QVariant &val, int role) = 0;
};

// The channels of a graph: "Channel name", "Custom name" (shows the display name, edits the stored custom name) and
// "Color" (the pen's, picked in a colour dialog). Every edit is an undoable channel edit of the global tracker. GUI
// thread only.
class HLGraphChannelConfigModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    HLGraphChannelConfigModel();
    ~HLGraphChannelConfigModel() override;

    enum Column { ColChannelName, ColCustomName, ColColor };

    // Not owned; binds the table to the graph's channels.
    void setConfig(HLConfigGraph *graph);
    HLConfigGraph *graph() const { return m_graph; }
    // A read-only table takes no edit.
    void setReadOnly(bool on) { readOnly = on; }

private:
    HLConfigGraph *m_graph = nullptr;
};

#endif // HLGRAPHCHANNELCONFIGMODEL_H
