#include "hl/storage/pages/hlstoragechannelsconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstorageerrors.h"
#include "hl/storage/pages/hlstoragechannelsconfigpage.h"
#include "hl/storage/pages/hlstorageconfigpanel.h"

namespace {
// Shows the "All channels" tab with the operation's channel selected.
class HLStorageOpChannelsWgtUpdater final : public HLStorageOpWgtUpdater
{
public:
    void update(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) const override
    {
        panel->setCurrentPage(panel->channelsPage());
        updatePage(target, panel->channelsPage(), op, action);
    }
    void updatePage(HLConfig *, HLStorageChannelsConfigPage *page, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &) const
    {
        if (auto *channelOp = dynamic_cast<HLStorageConfigChannelOp *>(op))
            page->selectChannel(channelOp->channelKey());
        else if (auto *snapshotOp = dynamic_cast<HLSnapshotOp *>(op))
            page->selectChannel(snapshotOp->focusKey().object);
    }

    static const HLStorageOpChannelsWgtUpdater &instance()
    {
        static const HLStorageOpChannelsWgtUpdater updater;
        return updater;
    }
};
} // namespace

void hlStorageCheckChannelDirs(const HLConfigStorageChannels *channels,
                               const std::function<bool(const HLConfigStorageChannel *)> &affected,
                               const std::function<QString(const HLConfigStorageChannel *)> &nameOf, AcqError &err)
{
    if (!err.isSuccess() || !channels)
        return;
    const QList<HLConfigStorageChannel *> all = channels->storageChannels();
    QList<QString> names;
    names.reserve(all.size());
    for (const HLConfigStorageChannel *ch : all)
        names.append(affected(ch) ? nameOf(ch) : ch->effectiveDirName());
    for (int i = 0; i < all.size(); ++i) {
        if (!affected(all.at(i)))
            continue;
        if (!HLConfigStorageChannel::isSafeDirName(names.at(i))) {
            err.keepFirst(HLStorageErrors::invalidChannelDirName(names.at(i)));
            return;
        }
        for (int j = 0; j < all.size(); ++j) {
            if (j != i && all.at(j)->isEnabled() && names.at(j) == names.at(i)) {
                err.keepFirst(HLStorageErrors::channelDirNameDuplicate(names.at(i), all.at(j)->displayName()));
                return;
            }
        }
    }
}

// ---- base

HLStorageConfigChannelOp::HLStorageConfigChannelOp(const HLConfigStorageChannel *channel)
    : HLStorageConfigOp(HLStorageOpChannelsWgtUpdater::instance())
    , m_channelKey(channel->mappedPtr().channelKey())
    , m_channelName(channel->displayName())
{}

HLConfigStorageChannel *HLStorageConfigChannelOp::findChannel(HLConfig *target, AcqError &err) const
{
    HLConfigStorage *storage = storageOf(target, err);
    if (!storage)
        return nullptr;
    auto *channel = qobject_cast<HLConfigStorageChannel *>(
        storage->channels()->findByKey(HLConfigChannelMappedKey(m_channelKey, 0)));
    if (!channel)
        err.keepFirst(HLErrors::channelNotFound());
    return channel;
}

void HLStorageConfigChannelOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigStorageChannel *channel = findChannel(target, err);
    if (channel && err.isSuccess())
        execChannel(channel, err);
}

void HLStorageConfigChannelOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigStorageChannel *channel = findChannel(target, err);
    if (channel && err.isSuccess())
        undoChannel(channel, err);
}

// ---- enable

HLStorageConfigOpChannelEnable::HLStorageConfigOpChannelEnable(const HLConfigStorageChannel *channel, bool enable)
    : HLPropertySnapshotOp(
          [key = channel->mappedPtr().channelKey()](HLConfig *root, AcqError &err) {
              HLConfigStorage *storage = root ? HLConfigStorage::fromRoot(root) : nullptr;
              auto *found = storage ? qobject_cast<HLConfigStorageChannel *>(
                                          storage->channels()->findByKey(HLConfigChannelMappedKey(key, 0)))
                                    : nullptr;
              if (!storage)
                  err.keepFirst(HLErrors::objectNotFound(HLConfigStorage::name()));
              else if (!found)
                  err.keepFirst(HLErrors::channelNotFound());
              return found;
          },
          channel, enabled(), enable, QString(), channel->mappedPtr().channelKey(), channel->displayName())
{
    addFinishTracker(HLStorageOpBgFinishTracker(&HLStorageOpChannelsWgtUpdater::instance()));
}

const HLEditProperty<HLConfigStorageChannel, bool> &HLStorageConfigOpChannelEnable::enabled()
{
    using Channel = HLConfigStorageChannel;
    static const HLEditProperty<Channel, bool> p =
        HLEditProperty<Channel, bool>(QStringLiteral("En"), &Channel::isEnabled, &Channel::setEnabled)
            .withSwitchText("HLStorageChannelsConfigPage",
                            QT_TRANSLATE_NOOP("HLStorageChannelsConfigPage", "%1 storage channel '%2'"));
    return p;
}

// ---- group

HLStorageConfigOpChannelSetGroup::HLStorageConfigOpChannelSetGroup(const HLConfigStorageChannel *channel,
                                                                   const HLConfigStorageGroup *group)
    : HLStorageConfigChannelOp(channel)
{
    if (const HLConfigStorageGroup *own = channel->groupRef()->boundGroup()) {
        m_oldRef = own->instanceRef();
        m_oldName = own->displayName();
    } else if (channel->groupRef()->ref().isValid()) {
        // A group of its own that is absent now: the reference stays, so that undo puts it back.
        m_oldRef = channel->groupRef()->ref();
    }
    if (group) {
        m_newRef = group->instanceRef();
        m_newName = group->displayName();
    }
}

QString HLStorageConfigOpChannelSetGroup::mergeKey() const
{
    return QStringLiteral("storage_ch_group");
}

QString HLStorageConfigOpChannelSetGroup::description() const
{
    return HLConfigModificationOpsTextHelpers::changeText(
        HLStorageChannelsConfigPage::tr("channel '%1'").arg(channelName()),
        HLStorageChannelsConfigPage::tr("storage group"), m_oldName, m_newName);
}

void HLStorageConfigOpChannelSetGroup::setGroup(HLConfigStorageChannel *channel, const HLObjectInstanceRef &ref,
                                                const QString &name, AcqError &err)
{
    if (!ref.isValid()) {
        channel->groupRef()->clearGroup();
        return;
    }
    HLConfigStorageGroup *group = nullptr;
    if (HLConfigStorage *storage = HLConfigStorage::fromRoot(channel->root()))
        group = storage->groups()->group(ref);
    if (!group) {
        err.keepFirst(HLErrors::objectNotFound(name));
        return;
    }
    channel->groupRef()->setGroup(group);
}

void HLStorageConfigOpChannelSetGroup::execChannel(HLConfigStorageChannel *channel, AcqError &err)
{
    setGroup(channel, m_newRef, m_newName, err);
}

void HLStorageConfigOpChannelSetGroup::undoChannel(HLConfigStorageChannel *channel, AcqError &err)
{
    setGroup(channel, m_oldRef, m_oldName, err);
}

// ---- subdirectory

HLStorageConfigOpChannelSetSubDir::HLStorageConfigOpChannelSetSubDir(const HLConfigStorageChannel *channel,
                                                                     const QString &subDir)
    : HLStorageConfigChannelOp(channel)
    , m_old(channel->channelDirName())
    , m_new(subDir.trimmed())
{}

QString HLStorageConfigOpChannelSetSubDir::mergeKey() const
{
    return QStringLiteral("storage_ch_subdir");
}

QString HLStorageConfigOpChannelSetSubDir::description() const
{
    return HLStorageChannelsConfigPage::tr("Change channel '%1' storage subdir from '%2' to '%3'")
        .arg(channelName(), m_old, m_new);
}

void HLStorageConfigOpChannelSetSubDir::execChannel(HLConfigStorageChannel *channel, AcqError &err)
{
    if (!m_checked) {
        // An empty name means the channel key; what the writer would then use is checked.
        const HLConfigChannel *ch = channel->channel();
        const QString dirName = m_new.isEmpty() && ch ? ch->configKey() : m_new;
        const HLConfigStorageGroup *group = channel->group();
        const QString name = (group ? group->subdirPrefix() : QString()) + dirName;
        HLConfigStorage *storage = HLConfigStorage::fromRoot(channel->root());
        hlStorageCheckChannelDirs(
            storage ? storage->channels() : nullptr,
            [channel](const HLConfigStorageChannel *s) { return s == channel; },
            [&name](const HLConfigStorageChannel *) { return name; }, err);
        if (!err.isSuccess())
            return;
        m_checked = true;
    }
    channel->setSubDir(m_new);
}

void HLStorageConfigOpChannelSetSubDir::undoChannel(HLConfigStorageChannel *channel, AcqError &)
{
    channel->setSubDir(m_old);
}

// ---- sample store format

HLStorageConfigOpChannelSetDataAccessType::HLStorageConfigOpChannelSetDataAccessType(
    const HLConfigStorageChannel *channel, const HLStorageDataAccessPlugin *format)
    : HLStorageConfigChannelOp(channel)
    , m_old(channel->explicitEncoding())
    , m_new(format)
{}

QString HLStorageConfigOpChannelSetDataAccessType::mergeKey() const
{
    return QStringLiteral("storage_ch_data_acc_type");
}

QString HLStorageConfigOpChannelSetDataAccessType::description() const
{
    return HLConfigModificationOpsTextHelpers::changeText(
        HLStorageChannelsConfigPage::tr("channel '%1'").arg(channelName()),
        HLStorageChannelsConfigPage::tr("specific sample store format"), m_old ? m_old->displayName() : QString(),
        m_new ? m_new->displayName() : QString());
}

void HLStorageConfigOpChannelSetDataAccessType::setFormat(HLConfigStorageChannel *channel,
                                                          const HLStorageDataAccessPlugin *format)
{
    if (format)
        channel->setEncoding(format);
    else
        channel->clearEncoding();
}

void HLStorageConfigOpChannelSetDataAccessType::execChannel(HLConfigStorageChannel *channel, AcqError &)
{
    setFormat(channel, m_new);
}

void HLStorageConfigOpChannelSetDataAccessType::undoChannel(HLConfigStorageChannel *channel, AcqError &)
{
    setFormat(channel, m_old);
}
