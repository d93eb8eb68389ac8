/*
 * Keeps a source's channel list and announces its changes. Additions and removals update
 * m_channels before they emit, so a slot that reads channels() sees the new state. The signals
 * reach other lists through m_allRef, on which the enabled list is built.
 */
#include "hl/config/channels/hlconfigchannelssource.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"

#include <QSet>

HLConfigChannelsSource::HLConfigChannelsSource(HLConfig *root, QObject *parent)
    : QObject(parent)
    , HLConfigRef(root)
{
    m_allRef = new HLConfigChannelsRefFromSource(this);
}

HLConfigChannelsSource::~HLConfigChannelsSource()
{
    // The list is emptied first, so code that calls back while a channel is being destroyed finds
    // no half-deleted entries. The enabled list goes before m_allRef, which it is built on.
    const QList<HLConfigChannel *> chs = m_channels;
    m_channels.clear();
    qDeleteAll(chs);
    delete m_enabledRef;
    delete m_allRef;
}

HLConfigChannelsRefEnabled *HLConfigChannelsSource::enabledChannelsRef() const
{
    // m_allRef is null once the root has deleted it; no enabled list can be made then and the
    // result may be null.
    if (!m_enabledRef && m_allRef) {
        m_enabledRef = new HLConfigChannelsRefEnabled(m_allRef, QList<HLConfigChannelsFilter *>(),
                                                      const_cast<HLConfigChannelsSource *>(this));
    }
    return m_enabledRef;
}

QString HLConfigChannelsSource::displayText() const
{
    const QString n = name();
    return n.isEmpty() ? typeName() : n;
}

QString HLConfigChannelsSource::typeName() const
{
    return name();
}

QString HLConfigChannelsSource::fullKey() const
{
    return typeKey() + QLatin1Char('_') + sourceKey();
}

void HLConfigChannelsSource::addChannel(HLConfigChannel *ch, int idx)
{
    if (!ch)
        return;
    // With three channels, 0 to 2 insert before that position while -1 or 3 appends. Both cases
    // emit channelsAppend, so listeners must take the position from channels().
    if (idx < 0 || idx >= m_channels.size())
        m_channels.append(ch);
    else
        m_channels.insert(idx, ch);
    emit channelsAppend({ch});
}

void HLConfigChannelsSource::addChannel(HLConfigChannel *ch)
{
    addChannel(ch, -1);
}

void HLConfigChannelsSource::addChannels(const QList<HLConfigChannel *> &chs, int idx)
{
    QList<HLConfigChannel *> added;
    added.reserve(chs.size());
    for (HLConfigChannel *ch : chs) {
        if (ch)
            added.append(ch);
    }
    if (added.isEmpty())
        return;
    if (idx < 0 || idx >= m_channels.size()) {
        m_channels.append(added);
    } else {
        // Inserting x, y at 1 into a, b, c joins a, then x, y, then b, c.
        QList<HLConfigChannel *> all;
        all.reserve(m_channels.size() + added.size());
        all.append(m_channels.mid(0, idx));
        all.append(added);
        all.append(m_channels.mid(idx));
        m_channels = all;
    }
    emit channelsAppend(added);
}

void HLConfigChannelsSource::removeChannel(HLConfigChannel *ch)
{
    if (!m_channels.removeOne(ch))
        return;
    emit channelsRemoved({ch});
    ch->deleteLater();
}

void HLConfigChannelsSource::removeChannels(const QList<HLConfigChannel *> &chs)
{
    if (chs.size() <= 1) {
        if (!chs.isEmpty())
            removeChannel(chs.first());
        return;
    }
    // Removing d, b from a, b, c, d keeps a, c and announces b, d.
    QSet<HLConfigChannel *> gone(chs.cbegin(), chs.cend());
    QList<HLConfigChannel *> kept;
    QList<HLConfigChannel *> removed;
    kept.reserve(m_channels.size());
    for (HLConfigChannel *ch : qAsConst(m_channels)) {
        // Only the first of a channel held twice, as removeChannel would.
        if (gone.remove(ch))
            removed.append(ch);
        else
            kept.append(ch);
    }
    if (removed.isEmpty())
        return;
    m_channels = kept;
    emit channelsRemoved(removed);
    for (HLConfigChannel *ch : qAsConst(removed))
        ch->deleteLater();
}

// Sends the state as it is now, so call it after the change has taken effect.
void HLConfigChannelsSource::notifyEnabledStateChanged()
{
    emit enabledStateChanged(isEnabled());
}

void HLConfigChannelsSource::notifyDisplayTextChanged()
{
    emit displayTextChanged(displayText());
}

void HLConfigChannelsSource::notifyChannelEnableStateChanged(HLConfigChannel *ch)
{
    emit channelEnableStateChanged(ch);
}

void HLConfigChannelsSource::notifyChannelModified(HLConfigChannel *ch)
{
    emit channelModified(ch);
}
