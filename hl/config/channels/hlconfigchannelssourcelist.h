#ifndef HLCONFIGCHANNELSSOURCELIST_H
#define HLCONFIGCHANNELSSOURCELIST_H

#include "hl/core/hlownedlist.h"

#include <QList>
#include <QObject>

class HLConfigChannelsSource;

// The ordered sources of one module, named after their type key; followed by the channels module.
class HLConfigChannelsSourceList : public QObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsSourceList(const QString &name);
    ~HLConfigChannelsSourceList() override;

    const QString &name() const { return m_name; }
    const QList<HLConfigChannelsSource *> &sources() const { return m_sources.items(); }

signals:
    void channelsSrcAppend(HLConfigChannelsSource *src);
    void channelsSrcRemoved(HLConfigChannelsSource *src);
    void channelsSrcMoved(const QList<HLConfigChannelsSource *> &srcs);

public slots:
    void addChannelsSrc(HLConfigChannelsSource *src, int idx);
    void removeChannelsSrc(HLConfigChannelsSource *src);
    // Takes cnt sources out at from and puts them back at to, to+1... (indexes without them).
    void moveChannelSrc(int from, int to, int cnt);

private:
    QString m_name;
    // Not owned: each source lives with the module object that adds it and takes it out before it goes.
    HLOwnedList<HLConfigChannelsSource> m_sources{HLOwnedList<HLConfigChannelsSource>::References};
};

// A module that holds channel sources and lets the channels module follow them.
class HLConfigChannelsSourceListHolder
{
public:
    virtual ~HLConfigChannelsSourceListHolder();
    virtual HLConfigChannelsSourceList *channelsSourceList() = 0;
};

#endif // HLCONFIGCHANNELSSOURCELIST_H
