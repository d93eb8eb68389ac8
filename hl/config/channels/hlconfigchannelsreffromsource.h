#ifndef HLCONFIGCHANNELSREFFROMSOURCE_H
#define HLCONFIGCHANNELSREFFROMSOURCE_H

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

#include <QPointer>
#include <QSet>

class HLConfigChannelsSource;
class HLConfigChannelsSourcePtr;
class HLConfigChannelsFilterExcludeRef;

// All channels of one source. Not valid as a user's selection.
class HLConfigChannelsRefFromSource : public HLConfigChannelsRef
{
    Q_OBJECT
public:
    explicit HLConfigChannelsRefFromSource(HLConfigChannelsSource *source);
    ~HLConfigChannelsRefFromSource() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    QList<HLConfigChannel *> channels() const override;
    HLConfigChannelsRef *clone() const override;
    HLConfigChannelsRef *sourceRef() const override;
    bool isValid() const override;
    bool contains(HLConfigChannel *ch) const override;
    void loadRefConfig(const QJsonObject &json, AcqError &err) override;
    void saveRefConfig(QJsonObject &json) override;

    HLConfigChannelsSource *source() const;

private:
    QPointer<HLConfigChannelsSource> m_source;
};

// Usable channels of a base reference except those of one source and everything computed from them: the
// candidates of one consumer (a processing module, a frame selector).
//
// Every consumer has its own, so the list is filled on demand: until its channels are read (channels, indexOf)
// or something connects to its channelsAppend or channelsMoved, it holds none and filters no appended channel.
// Meanwhile key lookups and membership tests answer from the base and the filters, and the list announces the
// removal of each channel it vouched for (channelByKey, contains, followRemovalOf) when the channel leaves the
// base or stops passing the filters, at the same turn as the filled list would.
class HLConfigChannelsRefNoSourceCycle : public HLConfigChannelsRefEnabled
{
    Q_OBJECT
public:
    HLConfigChannelsRefNoSourceCycle(HLConfigChannelsSource *excluded, HLConfigChannelsRef *base,
                                     const QList<HLConfigChannelsFilter *> &extraFilters = {},
                                     QObject *parent = nullptr);
    ~HLConfigChannelsRefNoSourceCycle() override;

    QList<HLConfigChannel *> channels() const override;
    bool contains(HLConfigChannel *ch) const override;
    HLConfigChannel *channelByKey(const QString &key) const override;
    int indexOf(HLConfigChannel *ch) const override;
    void followRemovalOf(HLConfigChannel *ch) override;

    // Whether lists made from now on fill on demand (the default) or at once like every other dynamic list;
    // the second form is the reference the first is compared with.
    static void setFillOnDemand(bool onDemand);
    static bool fillOnDemand();

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void unfilledRemoved(const QList<HLConfigChannel *> &chs) override;
    void unfilledChannelChanged(HLConfigChannel *ch) override;
    void unfilledFiltersChanged() override;

private:
    void fillNow() const;
    bool inBase(HLConfigChannel *ch) const;
    void follow(HLConfigChannel *ch) const;

    // While unfilled: the channels vouched for, in the order they were first asked about.
    mutable QSet<const HLConfigChannel *> m_followed;
    mutable QList<QPointer<HLConfigChannel>> m_followOrder;
};

// The same for a source that can change: the exclusion follows a source pointer.
class HLConfigChannelsRefNoSourcePtrCycle : public HLConfigChannelsRefEnabled
{
    Q_OBJECT
public:
    HLConfigChannelsRefNoSourcePtrCycle(HLConfigChannelsSourcePtr *srcPtr, HLConfigChannelsRef *base,
                                        const QList<HLConfigChannelsFilter *> &extraFilters = {},
                                        QObject *parent = nullptr);
    ~HLConfigChannelsRefNoSourcePtrCycle() override;

    HLConfigChannelsRef *clone() const override;

public slots:
    void updateSource();

private:
    QPointer<HLConfigChannelsSourcePtr> m_srcPtr;
    HLConfigChannelsFilterExcludeRef *m_exclude;
};

#endif // HLCONFIGCHANNELSREFFROMSOURCE_H
