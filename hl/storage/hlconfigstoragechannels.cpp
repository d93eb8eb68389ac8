/*
 * Keeps one storage entry per input channel: whether it is stored, in which directory, in which
 * group and with which encoding. The list attaches itself to the enabled channels through a filter
 * and creates the entries; each entry answers from its own settings first, then from its group,
 * then from defaults. Changes travel upwards as signals: an entry reports to the list, the list
 * emits typed signals, and the two channel filters at the end listen to those to mark themselves
 * modified. Directory names are put together in one place, effectiveDirName, which the path
 * building and the duplicate checks share.
 */
#include "hl/storage/hlconfigstoragechannels.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstorageerrors.h"
#include "hl/storage/hlstoragefileaccess.h"

#include <QDir>

namespace {
QString keyStorageConfig()
{
    return QStringLiteral("StorageConfig");
}
QString keySubDir()
{
    return QStringLiteral("SubDir");
}
QString keyChDataType()
{
    return QStringLiteral("ChDataType");
}
QString keyGroup()
{
    return QStringLiteral("Group");
}
QString keyFileDataAccess()
{
    return QStringLiteral("FileDataAccess");
}
QString keySampleSerializer()
{
    return QStringLiteral("SampleSerializer");
}
QString keyChannels()
{
    return HLConfigKeys::channels();
}

// Input channels of the data types the storage can write.
class HLConfigStorageChannelFilter final : public HLConfigChannelsFilter
{
public:
    using HLConfigChannelsFilter::HLConfigChannelsFilter;
    // Data types are compared by address, so a description has to refer to the shared type object;
    // an equal copy would not be found.
    bool accepts(HLConfigChannel *ch) const override
    {
        return ch && ch->isInput() && ch->dataDescr() &&
               HLStorageDataAccessPlugin::storableTypes().contains(&ch->dataDescr()->dataType());
    }
};
} // namespace

// The type starts as analog, so dataType() has something to refer to even if the entry is made for
// a channel that does not exist yet.
HLConfigStorageChannel::HLConfigStorageChannel(HLConfigStorage *storage, const HLConfigChannelMappedPtr &ptr,
                                               QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_storage(storage)
    , m_dataType(&HLChannelDataTypes::analog())
    , m_groupRef(new HLConfigStorageGroupRef(storage->root(), storage->groups(), this))
{
    // Both signals matter: this one for the reference itself, the next for changed parameters of
    // the group it leads to, since the directory prefix and the encoding can come from there.
    connect(m_groupRef, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_groupRef, &HLConfigStorageGroupRef::groupParamsModified, this, &HLStoredObject::setObjectModified);
    if (HLConfigChannel *ch = channel()) {
        // A channel added now: continuous channels are stored by default.
        m_enabled = ch->isContinuous();
        if (ch->dataDescr())
            m_dataType = &ch->dataDescr()->dataType();
    }
    // The channel may turn up after the entry was made; updateChannel then takes over its data
    // type.
    if (HLConfigChannelPtr *p = mappedPtr().channelPtr())
        connect(p, &HLConfigChannelPtr::channelAppend, this, &HLConfigStorageChannel::updateChannel);
}

HLConfigStorageChannel::~HLConfigStorageChannel() = default;

QString HLConfigStorageChannel::configKey() const
{
    return keyStorageConfig();
}

void HLConfigStorageChannel::setEnabled(bool en)
{
    if (m_enabled == en)
        return;
    m_enabled = en;
    emit enableStateChanged(en);
    setModified();
}

void HLConfigStorageChannel::setSubDir(const QString &dir)
{
    if (m_subDir == dir)
        return;
    m_subDir = dir;
    setModified();
}

// The live channel wins. The remembered type answers while the channel or its description is
// missing, for instance for an entry loaded ahead of its channel.
const HLChannelDataType &HLConfigStorageChannel::dataType() const
{
    const HLConfigChannel *ch = channel();
    return ch && ch->dataDescr() ? ch->dataDescr()->dataType() : *m_dataType;
}

HLConfigStorageGroup *HLConfigStorageChannel::group() const
{
    return m_groupRef->effectiveGroup();
}

const HLStorageDataAccessPlugin *HLConfigStorageChannel::encoding() const
{
    // Three steps: the entry's own choice, then the group's plugin for this data type, then the
    // default plugin of the type. Since nothing is stored for the last two, a change in the group
    // takes effect at once.
    if (m_encoding)
        return m_encoding;
    const HLConfigStorageGroup *g = group();
    const HLStorageDataAccessPlugin *p = g ? g->dataTypesAccess()->plugin(dataType()) : nullptr;
    return p ? p : HLStorageDataAccessPlugin::defaultPlugin(dataType());
}

bool HLConfigStorageChannel::setEncoding(const HLStorageDataAccessPlugin *plugin)
{
    // A refused plugin leaves the current encoding in place. Setting the one already chosen
    // returns true without marking a change.
    if (!plugin || !plugin->serves(dataType()))
        return false;
    if (m_encoding != plugin) {
        m_encoding = plugin;
        setModified();
    }
    return true;
}

void HLConfigStorageChannel::clearEncoding()
{
    if (!m_encoding)
        return;
    // Null means "follow the group", as encoding() reads it.
    m_encoding = nullptr;
    setModified();
}

const HLStorageFileAccessPlugin *HLConfigStorageChannel::fileAccess() const
{
    return HLStorageFileAccessPlugin::defaultPlugin();
}

QString HLConfigStorageChannel::channelDirName() const
{
    const HLConfigChannel *ch = channel();
    // The entry's own directory wins, then the channel's key. With neither, the result is empty.
    return !m_subDir.isEmpty() || !ch ? m_subDir : ch->configKey();
}

QString HLConfigStorageChannel::effectiveDirName() const
{
    const HLConfigStorageGroup *g = group();
    // Prefix and name are joined without a separator: "a_" and "ch1" give "a_ch1", not a nested
    // directory.
    return QStringLiteral("%1%2").arg(g ? g->subdirPrefix() : QString(), channelDirName());
}

// Accepts a single path component. A separator, or "." or ".." as the whole name, would lead to a
// directory other than a direct child of the parent; dots inside a name such as "a.b" are fine.
bool HLConfigStorageChannel::isSafeDirName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString HLConfigStorageChannel::channelDir(const HLExecSessionInfo &session, AcqError &err) const
{
    const QString name = effectiveDirName();
    // Tests the joined name, because the group's prefix can bring in a forbidden character just as
    // the entry's own directory can.
    if (!isSafeDirName(name)) {
        err.keepFirst(HLStorageErrors::invalidChannelDirName(name));
        return QString();
    }
    QDir base(session.storageDir());
    // Sessions with a storage version above 0 keep channels under "chs": the name "ch1" gives
    // "chs/ch1" there and plain "ch1" with version 0.
    if (session.storageVersion() > 0)
        return base.filePath(QStringLiteral("chs/%1").arg(name));
    return base.filePath(name);
}

QString HLConfigStorageChannel::segmentsSubdir(const HLExecSessionInfo &session, AcqError &err) const
{
    const QString dir = channelDir(session, err);
    // An empty directory means that channelDir has already put the error into err. With version 0
    // the segments lie directly in the channel's directory.
    if (dir.isEmpty() || session.storageVersion() <= 0)
        return dir;
    return QDir(dir).filePath(QStringLiteral("segments"));
}

HLStorageSegmentParams HLConfigStorageChannel::segmentParams() const
{
    HLStorageSegmentParams p;
    p.encoding = encoding();
    p.fileAccess = fileAccess();
    // A pointer to the type object, not a copy, so that object must outlive the parameters.
    p.dataType = &dataType();
    // Without a channel or its description the value range keeps the defaults of the parameter
    // struct.
    if (const HLConfigChannel *ch = channel()) {
        if (const HLConfigChannelDataDescr *d = ch->dataDescr()) {
            p.access.minValue = d->minValue();
            p.access.maxValue = d->maxValue();
        }
    }
    return p;
}

void HLConfigStorageChannel::updateChannel(HLConfigChannel *ch)
{
    if (!ch || !ch->dataDescr())
        return;
    m_dataType = &ch->dataDescr()->dataType();
    // An encoding picked for the former type may not serve the new one. Dropping it lets
    // encoding() fall back to the group or the default.
    if (m_encoding && !m_encoding->serves(*m_dataType))
        m_encoding = nullptr;
    setModified();
}

void HLConfigStorageChannel::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    // An entry without the key counts as enabled, whatever the constructor chose from the channel
    // being continuous or not.
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(true);
    m_subDir = json.value(keySubDir()).toString();
    // An unknown type key leaves the type as it was. This has to come before the encoding, because
    // findPlugin below is asked with dataType().
    if (const HLChannelDataType *t = HLChannelDataTypes::fromKey(json.value(keyChDataType()).toString()))
        m_dataType = t;
    loadChild(json, m_groupRef, keyGroup(), err);
    // Cleared first, so an entry with neither of the two keys follows its group after loading.
    m_encoding = nullptr;
    if (json.contains(keyFileDataAccess())) {
        const QString id = json.value(keyFileDataAccess()).toObject().value(HLConfigKeys::type()).toString();
        m_encoding = HLStorageDataAccessPlugin::findPlugin(id, dataType());
    } else if (json.contains(keySampleSerializer())) {
        // Looked at only when "FileDataAccess" is absent. Its short names are mapped to plugin
        // ids: "float" becomes the analog float plugin. Saving writes the other key, so this form
        // is read but not produced.
        const QString old = json.value(keySampleSerializer()).toObject().value(HLConfigKeys::type()).toString();
        QString id;
        if (old == QLatin1String("double"))
            id = HLStorageDataAccessPlugin::analogDoubleId();
        else if (old == QLatin1String("float"))
            id = HLStorageDataAccessPlugin::analogFloatId();
        else if (old == QLatin1String("uint16"))
            id = HLStorageDataAccessPlugin::analogUInt16Id();
        // A name outside the three leaves the id empty and the entry without an encoding of its
        // own.
        m_encoding = id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, dataType());
    }
}

void HLConfigStorageChannel::saveMappedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    json.insert(keySubDir(), m_subDir);
    // Writes the type in effect, not the remembered one, so that a later load knows it even while
    // the channel is missing.
    json.insert(keyChDataType(), dataType().id());
    saveChild(json, m_groupRef, keyGroup());
    // Written for an own choice only; writing the effective encoding would pin the entry to what
    // its group uses now.
    if (m_encoding) {
        QJsonObject access;
        access.insert(HLConfigKeys::type(), m_encoding->typeId());
        json.insert(keyFileDataAccess(), access);
    }
}

HLConfigStorageChannels::HLConfigStorageChannels(HLConfigStorage *storage, QObject *parent)
    : HLConfigChannelsMappedCachedInstConfig(storage->root(), parent)
    , m_storage(storage)
{
    // Passes the base class's signal on with the storage type; entries of another class are
    // ignored.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            [this](HLConfigChannelMapped *cfg) {
                if (auto *s = qobject_cast<HLConfigStorageChannel *>(cfg))
                    emit storageChannelConfigChanged(s);
            });
}

HLConfigStorageChannels::~HLConfigStorageChannels()
{
    // Detached while this object is still whole; m_input is its child and is deleted later, by the
    // QObject destructor.
    setChannelsRef(nullptr);
}

void HLConfigStorageChannels::init()
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    // Without a channels module there is nothing to follow. An existing input means init has run,
    // and a second one would attach the list again.
    if (!ctl || m_input)
        return;
    m_input = new HLConfigInput(ctl->enabledChannelsRef(), this);
    auto *filter = new HLConfigStorageChannelFilter(this);
    // The filtered list is put in place before setChannelsRef below, so the entries are not
    // attached to the unfiltered channels first.
    m_input->setChannelsRef(new HLConfigChannelsRefDynamicList(ctl->enabledChannelsRef(), {filter}));
    setChannelsRef(m_input);
}

// The instance index goes unused because maxInstances allows one entry per channel. Both signals
// are connected for each new entry, and the slots find out which entry it was through sender().
HLConfigChannelMapped *HLConfigStorageChannels::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    auto *ch = new HLConfigStorageChannel(m_storage, ptr, this);
    connect(ch, &HLConfigStorageChannel::enableStateChanged, this,
            &HLConfigStorageChannels::onStorageChannelEnableStateChanged);
    connect(ch, &HLStoredObject::modified, this, &HLConfigStorageChannels::onChMappedConfigChanged);
    return ch;
}

int HLConfigStorageChannels::maxInstances() const
{
    return 1;
}

QString HLConfigStorageChannels::listKey() const
{
    return keyChannels();
}

QList<HLConfigStorageChannel *> HLConfigStorageChannels::storageChannels() const
{
    QList<HLConfigStorageChannel *> list;
    for (HLConfigChannelMapped *m : configs()) {
        if (auto *s = qobject_cast<HLConfigStorageChannel *>(m))
            list.append(s);
    }
    return list;
}

HLConfigStorageChannel *HLConfigStorageChannels::storageChannel(const HLConfigChannel *ch) const
{
    // Null for a channel without an entry; the filters below rely on that.
    return qobject_cast<HLConfigStorageChannel *>(findByChannel(ch));
}

QHash<QString, QList<HLConfigStorageChannel *>> HLConfigStorageChannels::sharedDirs() const
{
    // Groups the enabled entries by their full directory name and then throws out names used once.
    // Channels with the names "a", "a" and "b" leave just "a" with its two entries.
    QHash<QString, QList<HLConfigStorageChannel *>> byName;
    for (HLConfigStorageChannel *s : storageChannels()) {
        if (s->isEnabled())
            byName[s->effectiveDirName()].append(s);
    }
    // No increment in the loop head: erase already returns the next position, and a further step
    // would skip an entry.
    for (auto it = byName.begin(); it != byName.end();) {
        if (it->size() < 2)
            it = byName.erase(it);
        else
            ++it;
    }
    return byName;
}

void HLConfigStorageChannels::onChMappedConfigChanged()
{
    // sender() is set only while a signal is being delivered, so a plain call of this slot does
    // nothing.
    if (auto *s = qobject_cast<HLConfigStorageChannel *>(sender()))
        emit storageChannelConfigChanged(s);
}

void HLConfigStorageChannels::onStorageChannelEnableStateChanged(bool en)
{
    auto *s = qobject_cast<HLConfigStorageChannel *>(sender());
    if (!s)
        return;
    if (en)
        emit storageChannelEnabled(s);
    else
        emit storageChannelDisabled(s);
}

HLConfigChannelsFilterStored::HLConfigChannelsFilterStored(HLConfigStorageChannels *channels, bool stored,
                                                           QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_channels(channels)
    , m_stored(stored)
{
    // Whether a channel passes depends on the enable state alone, so other changes of an entry do
    // not trigger this filter.
    connect(channels, &HLConfigStorageChannels::storageChannelEnabled, this, &HLConfigChannelsFilter::setModified);
    connect(channels, &HLConfigStorageChannels::storageChannelDisabled, this, &HLConfigChannelsFilter::setModified);
}

bool HLConfigChannelsFilterStored::accepts(HLConfigChannel *ch) const
{
    const HLConfigStorageChannel *s = m_channels->storageChannel(ch);
    // A channel without an entry counts as not stored: the filter for stored channels rejects it,
    // the one for the others accepts it.
    return s ? s->isEnabled() == m_stored : !m_stored;
}

HLConfigChannelsFilterStorageGroup::HLConfigChannelsFilterStorageGroup(HLConfigStorageChannels *channels,
                                                                       const HLObjectInstanceRef &group,
                                                                       QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_channels(channels)
    , m_group(group)
{
    // Listens to the general change signal, since moving an entry to another group does not touch
    // its enable state.
    connect(channels, &HLConfigStorageChannels::storageChannelConfigChanged, this,
            &HLConfigChannelsFilter::setModified);
}

bool HLConfigChannelsFilterStorageGroup::accepts(HLConfigChannel *ch) const
{
    const HLConfigStorageChannel *s = m_channels->storageChannel(ch);
    const HLConfigStorageGroup *g = s ? s->group() : nullptr;
    // Compares instance references instead of pointers, so the filter holds no pointer to a group
    // that may be deleted. A channel without an entry or a group passes for no group.
    return g && g->instanceRef() == m_group;
}

void HLConfigStorageChannels::checkDirNames(const std::function<bool(const HLConfigStorageChannel *)> &affected,
                                            const std::function<QString(const HLConfigStorageChannel *)> &nameOf,
                                            AcqError &err) const
{
    // An earlier error stays the one reported, and the names are not looked at.
    if (!err.isSuccess())
        return;
    const QList<HLConfigStorageChannel *> all = storageChannels();
    // The names as they would be after a planned change: affected entries are asked through
    // nameOf, the rest keep their current name. Position i here belongs to entry i of the list
    // above.
    QList<QString> names;
    names.reserve(all.size());
    for (const HLConfigStorageChannel *ch : all)
        names.append(affected(ch) ? nameOf(ch) : ch->effectiveDirName());
    for (int i = 0; i < all.size(); ++i) {
        // Only affected entries are examined, so a clash between two others does not block the
        // change.
        if (!affected(all.at(i)))
            continue;
        if (!HLConfigStorageChannel::isSafeDirName(names.at(i))) {
            err.keepFirst(HLStorageErrors::invalidChannelDirName(names.at(i)));
            return;
        }
        for (int j = 0; j < all.size(); ++j) {
            // Names are compared with enabled entries, affected or not, so two channels given the
            // same name in one change are found as well. If ch1 is to become "x" and the enabled
            // ch2 already has "x", the error names "x" and ch2.
            if (j != i && all.at(j)->isEnabled() && names.at(j) == names.at(i)) {
                err.keepFirst(HLStorageErrors::channelDirNameDuplicate(names.at(i), all.at(j)->displayName()));
                return;
            }
        }
    }
}
