#ifndef HLGRAPHCHANNELCONFIGOP_H
#define HLGRAPHCHANNELCONFIGOP_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"

#include <QColor>
#include <QString>

class HLConfigGraph;
class HLConfigGraphChannel;

// The address of an edit of one channel of a graph: the element's, with the configuration key of the channel and the
// channel's display name when the edit was made. After undo and redo the graph's editor (an HLGraphConfigWidget)
// shows the channel's row; a tracker made from the element alone (the channel list as a whole) clears the selection.
class HLGraphChannelConfigOpBgFinishTracker : public HLDataviewOpElementCfgBgFinishTracker
{
public:
    explicit HLGraphChannelConfigOpBgFinishTracker(const HLConfigDataviewVisualElement *config);
    // The channel's graph and its key and name; channel must refer to a channel.
    explicit HLGraphChannelConfigOpBgFinishTracker(const HLConfigGraphChannel *channel);
    HLGraphChannelConfigOpBgFinishTracker(const HLGraphChannelConfigOpBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) override;

    const QString &channelKey() const { return m_channelKey; }
    const QString &channelName() const { return m_channelName; }
    // The channel (key, instance 0) of the graph found again by the address; null when the key is empty or either
    // is gone.
    HLConfigGraphChannel *findChannel(HLConfig *root) const;
    HLConfigGraphChannel *findChannelIn(HLConfigDataviewVisualElement *config) const;

private:
    QString m_channelKey;
    QString m_channelName;
};

// The level of the edits of one channel of a graph: found again by the graph's address and the channel's key (so an
// edit survives the editors rebuilt and the channel removed and brought back), else "Specified channel not found in
// visual element configuration" and nothing changes. Channel edits never merge.
class HLGraphChannelConfigOp : public HLDataviewElementConfigOp
{
public:
    explicit HLGraphChannelConfigOp(const HLConfigGraphChannel *channel);

    // The channel's display name when the edit was made.
    const QString &channelName() const { return channelTracker().channelName(); }
    const HLGraphChannelConfigOpBgFinishTracker &channelTracker() const
    {
        return static_cast<const HLGraphChannelConfigOpBgFinishTracker &>(finishTracker());
    }

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    // Run with the channel found; contract of HLDataviewTargetOp::execOn.
    virtual void execChannel(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, AcqError &err) = 0;
    virtual void undoChannel(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, AcqError &err) = 0;
};

// One value of a graph channel, from its value when the edit is made to value; no effect when they are equal.
template <class T> class HLGraphChannelValueOp : public HLGraphChannelConfigOp
{
public:
    using Get = T (*)(const HLConfigGraphChannel &channel);
    using Set = void (*)(HLConfigGraphChannel &channel, const T &value);
    // The undo text from the element's name, the channel's name and the new value.
    using Describe = QString (*)(const QString &element, const QString &channel, const T &value);

    HLGraphChannelValueOp(const HLConfigGraphChannel *channel, Get get, Set set, Describe describe, const T &value)
        : HLGraphChannelConfigOp(channel)
        , m_set(set)
        , m_describe(describe)
        , m_old(get(*channel))
        , m_new(value)
    {}

    QString description() const override
    {
        return m_describe(channelTracker().elementName(), channelName(), m_new);
    }
    bool hasEffect() const override { return !(m_old == m_new); }

protected:
    void execChannel(HLConfigDataviewVisualElement *, HLConfigGraphChannel *channel, AcqError &) override
    {
        m_set(*channel, m_new);
    }
    void undoChannel(HLConfigDataviewVisualElement *, HLConfigGraphChannel *channel, AcqError &) override
    {
        m_set(*channel, m_old);
    }

private:
    Set m_set;
    Describe m_describe;
    T m_old;
    T m_new;
};

// The pen colour: "Change visual element '%1' channel '%2' color".
class HLGraphChannelConfigOpChangeChColor final : public HLGraphChannelValueOp<QColor>
{
public:
    HLGraphChannelConfigOpChangeChColor(const HLConfigGraphChannel *channel, const QColor &newColor);
};

// The custom name as stored (empty: the channel's own name is shown): "Rename visual element '%1' channel '%2' to
// '%3'".
class HLGraphChannelOpCustomName final : public HLGraphChannelValueOp<QString>
{
public:
    HLGraphChannelOpCustomName(const HLConfigGraphChannel *channel, const QString &newName);
};

#endif // HLGRAPHCHANNELCONFIGOP_H
