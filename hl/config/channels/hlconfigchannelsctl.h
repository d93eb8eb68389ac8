#ifndef HLCONFIGCHANNELSCTL_H
#define HLCONFIGCHANNELSCTL_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelset.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/config/hlconfigref.h"

#include <QHash>
#include <QList>
#include <QObject>

class AcqError;
class HLConfigChannelsRef;
class HLConfigChannelsSource;
class HLConfigChannelsSourceList;

// Gathers the channels of every enabled source in module order (devices, frame selectors, processing
// modules, events) and publishes the standard channel references. Never stored.
class HLConfigChannelsCtl : public QObject, public HLConfigModule, public HLConfigRef
{
    Q_OBJECT
public:
    explicit HLConfigChannelsCtl(HLConfig *root);
    ~HLConfigChannelsCtl() override;

    // The channels module of a configuration, or null.
    static HLConfigChannelsCtl *fromRoot(HLConfig *root);

    QString moduleName() const override;
    void init() override;

    const QList<HLConfigChannel *> &channels() const { return m_channels; }
    // The usable channels of the list, in its order.
    QList<HLConfigChannel *> enabledChannels() const;
    // Whether ch is in the list, or in its usable part (looked up, not searched).
    bool holds(const HLConfigChannel *ch) const { return m_inList.contains(ch); }
    bool holdsEnabled(const HLConfigChannel *ch) const;
    const QList<HLConfigChannelsSourceList *> &sourceLists() const { return m_sourceLists; }
    // Follows a module's source list; its sources come after those of the lists connected before.
    void connectSourceList(HLConfigChannelsSourceList *list);

    // Sets err to -9 when another channel already has this custom name (exact case); changes no name. An empty
    // name is never refused.
    void renameChannel(const QString &name, HLConfigChannel *ch, AcqError &err) const;

    HLConfigChannelsRef *allChannelsRef() const { return m_allChannelsRef; }
    HLConfigChannelsRef *enabledChannelsRef() const { return m_enabledChannelsRef; }
    HLConfigChannelsRef *analogInChannelsRef() const { return m_analogInChannelsRef; }
    HLConfigChannelsRef *analogOutChannelsRef() const { return m_analogOutChannelsRef; }
    HLConfigChannelsRef *discreteInChannelsRef() const { return m_discreteInChannelsRef; }
    HLConfigChannelsRef *discreteOutChannelsRef() const { return m_discreteOutChannelsRef; }
    HLConfigChannelsRef *stateEventSourcesRef() const { return m_stateEventSourcesRef; }
    HLConfigChannelsRef *eventSourcesRef() const { return m_eventSourcesRef; }
    HLConfigChannelsRef *stateEventChannelsRef() const { return m_stateEventChannelsRef; }
    HLConfigChannelsRef *eventChannelsRef() const { return m_eventChannelsRef; }

signals:
    void channelsAppend(const QList<HLConfigChannel *> &chs);
    void channelsRemoved(const QList<HLConfigChannel *> &chs);
    void channelsMoved(const QList<HLConfigChannel *> &chs);
    void enabledChannelsAppend(const QList<HLConfigChannel *> &chs);
    void enabledChannelsRemoved(const QList<HLConfigChannel *> &chs);
    void enabledChannelsMoved(const QList<HLConfigChannel *> &chs);

public slots:
    void onSrcAppend(HLConfigChannelsSource *src);
    void onSrcRemoved(HLConfigChannelsSource *src);
    void onSrcMoved(const QList<HLConfigChannelsSource *> &srcs);

private:
    // Reactions to one source's and one channel's signals; connected with the sender bound, since
    // QObject::sender() walks every connection into this object (one per channel).
    void onSrcEnableStateChanged(HLConfigChannelsSource *src, bool en);
    void onChsAppend(HLConfigChannelsSource *src, const QList<HLConfigChannel *> &chs);
    void onChsMoved(HLConfigChannelsSource *src, const QList<HLConfigChannel *> &chs);
    void onChEnableStateChanged(HLConfigChannel *ch);

    int sourceBase(const HLConfigChannelsSource *src) const;
    void addChannels(HLConfigChannelsSource *src, const QList<HLConfigChannel *> &chs);
    void removeChannels(const QList<HLConfigChannel *> &chs);
    void moveChannels(const QList<HLConfigChannel *> &chs);
    // base: the source's first position when known, else -1. Returns the channel's position in the list.
    int insertAtSourcePos(HLConfigChannel *ch, int base = -1);
    // Puts channels into the list at one position, the usable ones into the usable list too.
    void insertRun(const QList<HLConfigChannel *> &run, int at);
    // Keeps the usable channels in step with one channel at pos in the list: taken when usable, else dropped.
    void updateEnabled(HLConfigChannel *ch, int pos);

    QList<HLConfigChannel *> m_channels;
    // Each channel in the list (the quick test whether a channel is in it).
    HLConfigChannelSet m_inList;
    // The enableStateChanged connection of each channel in the list that is not heard through its own source's
    // channelEnableStateChanged (one announced by another source).
    QHash<HLConfigChannel *, QMetaObject::Connection> m_ownConnections;
    QHash<HLConfigChannelsSource *, QList<QMetaObject::Connection>> m_srcConnections;
    // The usable channels in list order, kept in step with appends, removals and the announced changes of a
    // channel's usability (every channel kind announces them: enableStateChanged); rebuilt on the first call
    // after a move.
    mutable QList<HLConfigChannel *> m_enabledCache;
    mutable HLConfigChannelSet m_enabledSet;
    mutable bool m_enabledDirty = true;
    // Channels of each source that are in the list.
    QHash<const HLConfigChannelsSource *, int> m_perSource;
    QList<HLConfigChannelsSourceList *> m_sourceLists;
    HLConfigChannelsRef *m_allChannelsRef = nullptr;
    HLConfigChannelsRef *m_enabledChannelsRef = nullptr;
    HLConfigChannelsRef *m_analogInChannelsRef = nullptr;
    HLConfigChannelsRef *m_analogOutChannelsRef = nullptr;
    HLConfigChannelsRef *m_discreteInChannelsRef = nullptr;
    HLConfigChannelsRef *m_discreteOutChannelsRef = nullptr;
    HLConfigChannelsRef *m_stateEventSourcesRef = nullptr;
    HLConfigChannelsRef *m_eventSourcesRef = nullptr;
    HLConfigChannelsRef *m_stateEventChannelsRef = nullptr;
    HLConfigChannelsRef *m_eventChannelsRef = nullptr;
};

#endif // HLCONFIGCHANNELSCTL_H
