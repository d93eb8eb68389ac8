#ifndef HLCONFIGCHANNELSREFDYNAMICLIST_H
#define HLCONFIGCHANNELSREFDYNAMICLIST_H

#include "hl/config/channels/hlconfigchannelset.h"
#include "hl/config/channels/hlconfigchannelsref.h"

#include <QPointer>
#include <QSharedPointer>

class HLChannelDataType;
class HLConfigChannelDirection;
class HLConfigChannelsFilter;
class HLConfigChannelsFilterAnd;
class HLConfigChannelsWatch;

// The channels of a source reference that pass every filter, kept in the source's order. Appends, removals
// and moves of the source are reflected at once; channel changes and filter changes through the event loop
// (filter changes of one turn are coalesced into one refresh).
class HLConfigChannelsRefDynamicList : public HLConfigChannelsRef
{
    Q_OBJECT
public:
    // Now: the list holds its channels from construction. OnDemand: it holds none until a derived class calls
    // fill(); meanwhile it hears of the source's changes as a filled list would and passes the removals, channel
    // changes and filter changes to the unfilled... hooks.
    enum class Fill { Now, OnDemand };

    HLConfigChannelsRefDynamicList(HLConfigChannelsRef *source, const QList<HLConfigChannelsFilter *> &filters = {},
                                   QObject *parent = nullptr);
    ~HLConfigChannelsRefDynamicList() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    QList<HLConfigChannel *> channels() const override;
    // A list over the same source sharing the same filter objects.
    HLConfigChannelsRef *clone() const override;
    HLConfigChannelsRef *sourceRef() const override;
    bool contains(HLConfigChannel *ch) const override;
    int indexOf(HLConfigChannel *ch) const override;
    void loadRefConfig(const QJsonObject &json, AcqError &err) override;
    void saveRefConfig(QJsonObject &json) override;

    // Appended to the filter set (not owned); the list is refreshed through the event loop.
    void addFilter(HLConfigChannelsFilter *filter);
    HLConfigChannelsFilterAnd *filterSet() const { return m_filters.data(); }
    // Whether the list holds its channels and follows its source (always, unless filled on demand).
    bool isFilled() const { return m_filled; }

signals:
    void refreshChannelsRequested();

public slots:
    void checkAppendChannels(const QList<HLConfigChannel *> &chs);
    void checkRemovedChannels(const QList<HLConfigChannel *> &chs);
    void checkMovedChannels(const QList<HLConfigChannel *> &chs);
    void checkChannelCfgChanged();
    void refreshChannels();
    void refreshChannelsRequest();

protected:
    HLConfigChannelsRefDynamicList(HLConfigChannelsRef *source, QSharedPointer<HLConfigChannelsFilterAnd> filters,
                                   QObject *parent);
    HLConfigChannelsRefDynamicList(HLConfigChannelsRef *source, const QList<HLConfigChannelsFilter *> &filters,
                                   QObject *parent, Fill fill);
    void insertInSourceOrder(const QList<HLConfigChannel *> &chs);
    // Takes the source's channels that pass; once only.
    void fill();
    virtual void unfilledRemoved(const QList<HLConfigChannel *> &chs);
    virtual void unfilledChannelChanged(HLConfigChannel *ch);
    virtual void unfilledFiltersChanged();

private:
    void init();
    // Appends chs when they follow every held channel at the end of the source, in order; else false.
    bool appendAfterHeld(const QList<HLConfigChannel *> &src, const QList<HLConfigChannel *> &chs);
    void takeSourceChannels();
    void insertOneInSourceOrder(const QList<HLConfigChannel *> &src, HLConfigChannel *ch);
    void channelCfgChanged(HLConfigChannel *ch);

    friend class HLConfigChannelsWatch;

    HLConfigChannelsRef *m_source;
    QSharedPointer<HLConfigChannelsFilterAnd> m_filters;
    QList<HLConfigChannel *> m_channels;
    // The channels of m_channels, for the membership tests.
    HLConfigChannelSet m_held;
    // Tells the list of the changes of its source's channels; shared by every list over the same source.
    QPointer<HLConfigChannelsWatch> m_watch;
    bool m_refreshPending = false;
    bool m_filled = false;
};

// Usable channels of the source that pass the extra filters too.
class HLConfigChannelsRefEnabled : public HLConfigChannelsRefDynamicList
{
    Q_OBJECT
public:
    HLConfigChannelsRefEnabled(HLConfigChannelsRef *source, const QList<HLConfigChannelsFilter *> &extraFilters = {},
                               QObject *parent = nullptr);
    ~HLConfigChannelsRefEnabled() override;

    // A plain enabled list of the same source, without the extra filters.
    HLConfigChannelsRef *clone() const override;

protected:
    HLConfigChannelsRefEnabled(HLConfigChannelsRef *source, const QList<HLConfigChannelsFilter *> &extraFilters,
                               QObject *parent, Fill fill);
};

// Channels of one direction and data type.
class HLConfigChannelsRefDirType : public HLConfigChannelsRefDynamicList
{
    Q_OBJECT
public:
    HLConfigChannelsRefDirType(HLConfigChannelsRef *source, const HLConfigChannelDirection &dir,
                               const HLChannelDataType &type, QObject *parent = nullptr);
    ~HLConfigChannelsRefDirType() override;

    HLConfigChannelsRef *clone() const override;

private:
    const HLConfigChannelDirection *m_dir;
    const HLChannelDataType *m_type;
};

#endif // HLCONFIGCHANNELSREFDYNAMICLIST_H
