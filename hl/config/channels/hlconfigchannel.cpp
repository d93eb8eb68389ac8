/*
 * Implements what channels have in common: naming, a stored key, the walk over inputs and change
 * notices. A custom name overrides the default one. The key is made on demand or loaded, and a
 * global revision counter tells holders of keys when one was replaced. Changes go both to
 * listeners and to the source the channel was created with.
 */
#include "hl/config/channels/hlconfigchannel.h"

#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>
#include <QSet>

#include <atomic>

namespace {
const QString keyConfigKey = QStringLiteral("ConfigKey");
// Shared by all channels: an unchanged value means that no channel replaced its key in between.
std::atomic<quint64> keyRevision{0};
} // namespace

// The source may be null; the root is then null too.
HLConfigChannel::HLConfigChannel(HLConfigChannelsSource *source, QObject *parent)
    : HLConfigObject(source ? source->root() : nullptr, parent)
    , m_source(source)
    , m_notified(source)
{}

HLConfigChannel::~HLConfigChannel()
{
    // A pointer that bound the channel before its key was replaced falls back to the old key.
    if (m_keyReplaced)
        ++keyRevision;
}

QString HLConfigChannel::originSeparator()
{
    return QStringLiteral(". ");
}

QString HLConfigChannel::nameSeparator()
{
    return QStringLiteral(" << ");
}

void HLConfigChannel::loadConfig(const QJsonObject &json, AcqError &)
{
    const QString before = m_configKey;
    m_configKey = json.value(keyConfigKey).toString();
    if (m_configKey.isEmpty())
        m_configKey = generateConfigKey();
    // A first key is no replacement. A key that configKey() generated before the load does count
    // as one if the loaded key differs.
    if (!before.isEmpty() && before != m_configKey) {
        m_keyReplaced = true;
        ++keyRevision;
    }
    m_customName = json.value(HLConfigKeys::customName()).toString();
}

void HLConfigChannel::saveConfig(QJsonObject &json)
{
    // Goes through configKey(), so a channel without a key gets one before it is stored.
    json.insert(keyConfigKey, configKey());
    json.insert(HLConfigKeys::customName(), m_customName);
}

QString HLConfigChannel::customName() const
{
    return m_customName;
}

void HLConfigChannel::setCustomName(const QString &name)
{
    if (name == m_customName)
        return;
    m_customName = name;
    setModified();
    emit displayNameChanged();
}

QString HLConfigChannel::displayFullName() const
{
    const QString cn = customName();
    return cn.isEmpty() ? defaultFullName() : cn;
}

QString HLConfigChannel::displayName() const
{
    const QString cn = customName();
    return cn.isEmpty() ? defaultName() : cn;
}

QString HLConfigChannel::defaultFullName() const
{
    const QString src = m_source ? m_source->displayText() : QString();
    // A source shown as "S" and a default name "N" give "S. N".
    return src + originSeparator() + defaultName();
}

QString HLConfigChannel::displayNameWithOrigin() const
{
    const QString cn = customName();
    if (cn.isEmpty())
        return fullName();
    return cn + QStringLiteral(" || ") + fullName();
}

bool HLConfigChannel::isAvailable() const
{
    return true;
}

bool HLConfigChannel::isInput() const
{
    return &direction() == &HLConfigChannelDirections::input();
}

bool HLConfigChannel::isContinuous() const
{
    return true;
}

QList<HLConfigChannel *> HLConfigChannel::inputChannels() const
{
    return {};
}

QString HLConfigChannel::configKey() const
{
    // Generated once and then kept, so later changes of the source's key do not alter it.
    if (m_configKey.isEmpty())
        m_configKey = generateConfigKey();
    return m_configKey;
}

quint64 HLConfigChannel::configKeyRevision()
{
    return keyRevision.load(std::memory_order_relaxed);
}

QString HLConfigChannel::generateConfigKey() const
{
    const QString srcKey = m_source ? m_source->fullKey() : QString();
    // Source key "s" and id "3" give "ch_s_chinst_3".
    return QStringLiteral("%1_%2_chinst_%3").arg(QStringLiteral("ch"), srcKey, idText());
}

QList<HLConfigChannel *> HLConfigChannel::allInputChannels() const
{
    // A channel already walked is not walked again, so a malformed loop in the inputs cannot recurse forever.
    QList<HLConfigChannel *> result;
    QSet<const HLConfigChannel *> walked;
    walked.insert(this);
    struct Walker
    {
        QList<HLConfigChannel *> &out;
        QSet<const HLConfigChannel *> &seen;
        void walk(const HLConfigChannel *ch)
        {
            const QList<HLConfigChannel *> ins = ch->inputChannels();
            for (HLConfigChannel *in : ins) {
                if (!in)
                    continue;
                // Appended before the check for walked channels, so a channel reached twice is
                // listed twice but expanded once. If A has inputs B and C, and both have input D,
                // the result for A is B, D, C, D.
                out.append(in);
                if (seen.contains(in))
                    continue;
                seen.insert(in);
                walk(in);
            }
        }
    } w{result, walked};
    w.walk(this);
    return result;
}

void HLConfigChannel::notifyEnableStateChanged()
{
    // The source hears of the change before the channel's own listeners do.
    if (m_notified)
        m_notified->notifyChannelEnableStateChanged(this);
    emit enableStateChanged(isAvailable() && isEnabled());
}

void HLConfigChannel::notifyModified()
{
    HLConfigObject::notifyModified();
    if (m_notified)
        m_notified->notifyChannelModified(this);
}

void HLConfigChannel::loadBody(const QJsonObject &obj, AcqError &err)
{
    // As HLStoredObject's: the body, then `modified` at the end of every load.
    protLoad(obj, err);
    emit modified();
    if (m_notified)
        m_notified->notifyChannelModified(this);
}
