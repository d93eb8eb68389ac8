/*
 * Implements the configuration operations that change one storage channel: its enabled state,
 * group, subdirectory or sample format. Each joins a shared static Property, which reads and
 * writes the value on a channel, with the new value for it. The channel is looked up by key in the
 * configuration the operation is given, so the pointer passed at construction need not belong to
 * that configuration. The group and subdirectory operations check their value against the target
 * first and pass on to the base class when it is acceptable. A finish tracker carries the updater
 * that brings the changed channel into view.
 */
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
        // Only a snapshot operation knows which channel it is about; for another kind the page's
        // selection stays as it is.
        if (auto *snapshotOp = dynamic_cast<HLSnapshotOp *>(op))
            page->selectChannel(snapshotOp->focusKey().object);
    }

    static const HLStorageOpChannelsWgtUpdater &instance()
    {
        // Lives until the program ends, because finishTracker() hands out its address.
        static const HLStorageOpChannelsWgtUpdater updater;
        return updater;
    }
};
} // namespace

// Checks the directory names the affected channels would get, before anything is changed: nameOf
// supplies their future names, and the other channels count with their current ones. The first
// unsafe or duplicate name ends the check with an error. With directories "a", "b" and "c",
// renaming the second to "c" compares "a", "c", "c" and reports the third channel as the one that
// has the name, provided it is enabled.
void hlStorageCheckChannelDirs(const HLConfigStorageChannels *channels,
                               const std::function<bool(const HLConfigStorageChannel *)> &affected,
                               const std::function<QString(const HLConfigStorageChannel *)> &nameOf, AcqError &err)
{
    if (!err.isSuccess() || !channels)
        return;
    const QList<HLConfigStorageChannel *> all = channels->storageChannels();
    // Runs parallel to the channel list, index by index. It holds the future names of all affected
    // channels at once, so two of them that would end up with the same name are found too.
    QList<QString> names;
    names.reserve(all.size());
    for (const HLConfigStorageChannel *ch : all)
        names.append(affected(ch) ? nameOf(ch) : ch->effectiveDirName());
    for (int i = 0; i < all.size(); ++i) {
        // A bad name on a channel that is not affected does not block the change.
        if (!affected(all.at(i)))
            continue;
        if (!HLConfigStorageChannel::isSafeDirName(names.at(i))) {
            err.keepFirst(HLStorageErrors::invalidChannelDirName(names.at(i)));
            return;
        }
        for (int j = 0; j < all.size(); ++j) {
            // A disabled channel does not reserve its name. The enabled state of the affected
            // channel itself plays no part, so its name is checked even while it is disabled.
            if (j != i && all.at(j)->isEnabled() && names.at(j) == names.at(i)) {
                err.keepFirst(HLStorageErrors::channelDirNameDuplicate(names.at(i), all.at(j)->displayName()));
                return;
            }
        }
    }
}

// ---- one channel

template <class T>
typename HLPropertySnapshotOp<HLConfigStorageChannel, T>::Find
HLStorageChannelPropertyOp<T>::findChannel(const HLConfigStorageChannel *channel)
{
    // Captures the key, not the channel, so the search works on whatever root is passed in later
    // and does not depend on the channel object still existing. The channel must be non-null here,
    // as its key is read at once.
    return [key = channel->mappedPtr().channelKey()](HLConfig *root, AcqError &err) {
        HLConfigStorage *storage = root ? HLConfigStorage::fromRoot(root) : nullptr;
        auto *found = storage ? qobject_cast<HLConfigStorageChannel *>(
                                    storage->channels()->findByKey(HLConfigChannelMappedKey(key, 0)))
                              : nullptr;
        // Tells a configuration without storage from one where just the channel is gone; in both
        // cases the result is null.
        if (!storage)
            err.keepFirst(HLErrors::objectNotFound(HLConfigStorage::name()));
        else if (!found)
            err.keepFirst(HLErrors::channelNotFound());
        return found;
    };
}

template <class T> HLStorageOpBgFinishTracker HLStorageChannelPropertyOp<T>::finishTracker()
{
    return HLStorageOpBgFinishTracker(&HLStorageOpChannelsWgtUpdater::instance());
}

// The template's members are defined in this source file, so each value type needs an
// instantiation here: bool for enabling, QString for subdirectory and format, QJsonObject for the
// group. An operation with another value type needs its own line, or it will not link.
template class HLStorageChannelPropertyOp<bool>;
template class HLStorageChannelPropertyOp<QString>;
template class HLStorageChannelPropertyOp<QJsonObject>;

namespace {
using Channel = HLConfigStorageChannel;
// Must equal the context literal given to QT_TRANSLATE_NOOP below: the text is extracted under
// that literal, and a lookup under a different context would not find its translation.
const char *const context = "HLStorageChannelsConfigPage";

// Gives an empty text both for an empty id and for an id with no plugin for the channel's data
// type.
QString formatName(const HLConfigStorageChannel &channel, const QString &id)
{
    const HLStorageDataAccessPlugin *format =
        id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, channel.dataType());
    return format ? format->displayName() : QString();
}

QString groupName(const HLConfigStorageGroup *group)
{
    return group ? group->displayName() : QString();
}
} // namespace

// ---- enable

HLStorageConfigOpChannelEnable::HLStorageConfigOpChannelEnable(const HLConfigStorageChannel *channel, bool enable)
    : HLStorageChannelPropertyOp(channel, enabled(), enable)
{}

const HLStorageConfigOpChannelEnable::Property &HLStorageConfigOpChannelEnable::enabled()
{
    // The macro only marks the text for extraction and leaves it untranslated, so this static does
    // not fix the language that was active when it was first built.
    static const Property p =
        Property(QStringLiteral("En"), &Channel::isEnabled, &Channel::setEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("HLStorageChannelsConfigPage", "%1 storage channel '%2'"));
    return p;
}

// ---- group

HLStorageConfigOpChannelSetGroup::HLStorageConfigOpChannelSetGroup(const HLConfigStorageChannel *channel,
                                                                   const HLConfigStorageGroup *newGroup)
    : HLStorageChannelPropertyOp(channel, HLStorageConfigOpChannelSetGroup::group(),
                                 [newGroup] {
                                     // As the channel's group reference stores it.
                                     QJsonObject ref;
                                     if (newGroup)
                                         HLObjectInstanceRef(newGroup->instanceRef()).save(ref);
                                     // Has to keep the shape that saveConfig gives in the
                                     // property's getter, since the setter passes it to
                                     // loadConfig. Without a group the object stays empty, which
                                     // stands for no reference.
                                     QJsonObject json;
                                     if (newGroup)
                                         json.insert(QStringLiteral("GroupRef"), ref);
                                     return json;
                                 }())
    , m_groupRef(newGroup ? newGroup->instanceRef() : HLObjectInstanceRef())
    , m_groupName(groupName(newGroup))
{
    // The names are copied now, while the old group is still bound. Looked up later, the channel
    // would already show the new group, and a group removed since would have no name to show.
    setDescribe([channelName = channel->displayName(), oldName = groupName(channel->groupRef()->boundGroup()),
                 newName = m_groupName] {
        return HLConfigModificationOpsTextHelpers::changeText(
            HLStorageChannelsConfigPage::tr("channel '%1'").arg(channelName),
            HLStorageChannelsConfigPage::tr("storage group"), oldName, newName);
    });
}

const HLStorageConfigOpChannelSetGroup::Property &HLStorageConfigOpChannelSetGroup::group()
{
    static const Property p = Property(
        QStringLiteral("Group"),
        [](const Channel &channel) {
            QJsonObject json;
            channel.groupRef()->saveConfig(json);
            return json;
        },
        [](Channel &channel, const QJsonObject &json) {
            AcqError err;
            channel.groupRef()->loadConfig(json, err);
            channel.groupRef()->setModified();
        });
    return p;
}

// The group may be absent from this target even though it existed when the operation was created,
// so it is looked up again before the channel is touched. An invalid reference means removing the
// channel from its group and needs no such check. A target without storage passes through here,
// and the base class's channel search reports it.
void HLStorageConfigOpChannelSetGroup::apply(HLConfig *target, AcqError &err)
{
    HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
    if (m_groupRef.isValid() && storage && !storage->groups()->group(m_groupRef)) {
        // Uses the name kept from construction, as there is no group here to ask for it.
        err.keepFirst(HLErrors::objectNotFound(m_groupName));
        return;
    }
    HLStorageChannelPropertyOp::apply(target, err);
}

// ---- subdirectory

HLStorageConfigOpChannelSetSubDir::HLStorageConfigOpChannelSetSubDir(const HLConfigStorageChannel *channel,
                                                                     const QString &dir)
    : HLStorageChannelPropertyOp(channel, subDir(), dir.trimmed())
{}

const HLStorageConfigOpChannelSetSubDir::Property &HLStorageConfigOpChannelSetSubDir::subDir()
{
    static const Property p =
        Property(QStringLiteral("SubDir"), &Channel::channelDirName, &Channel::setSubDir)
            .withText([](const QString &name, const QString &from, const QString &to) {
                // The three-argument arg() replaces all markers in one pass, so a "%1" inside a
                // channel or directory name is not taken for a marker.
                return HLStorageChannelsConfigPage::tr("Change channel '%1' storage subdir from '%2' to '%3'")
                    .arg(name, from, to);
            });
    return p;
}

// The directory check belongs to the first execution; once the operation counts as executed, a
// further call goes straight to the base class.
void HLStorageConfigOpChannelSetSubDir::exec(HLConfig *target, AcqError &err)
{
    // Checked before the state is taken: a refused name leaves the stored (maybe unset) value alone.
    if (!isExecuted())
        checkDirs(target, err);
    if (err.isSuccess())
        HLStorageChannelPropertyOp::exec(target, err);
}

// Works out the full directory name the channel would have with the new value and checks it
// against the other channels. A channel that is not found raises no error here; findChannel has
// the error for that.
void HLStorageConfigOpChannelSetSubDir::checkDirs(HLConfig *target, AcqError &err) const
{
    HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
    auto *channel = storage ? qobject_cast<HLConfigStorageChannel *>(
                                  storage->channels()->findByKey(HLConfigChannelMappedKey(focusKey().object, 0)))
                            : nullptr;
    if (channel) {
        // An empty name means the channel key; what the writer would then use is checked.
        const HLConfigChannel *ch = channel->channel();
        const QString dirName = value().isEmpty() && ch ? ch->configKey() : value();
        const HLConfigStorageGroup *group = channel->group();
        // The group's prefix is part of the name, so the same value can be free in one group and
        // taken in another. With prefix "g1_" and channel key "adc", an empty value gives "g1_adc"
        // and the value "left" gives "g1_left".
        const QString name = (group ? group->subdirPrefix() : QString()) + dirName;
        // Only this channel counts as affected, so the others are compared by their current
        // effective names. Capturing the name by reference is enough because the functions are
        // used during this call and not kept.
        hlStorageCheckChannelDirs(
            storage->channels(), [channel](const HLConfigStorageChannel *s) { return s == channel; },
            [&name](const HLConfigStorageChannel *) { return name; }, err);
    }
}

// ---- sample store format

HLStorageConfigOpChannelSetDataAccessType::HLStorageConfigOpChannelSetDataAccessType(
    const HLConfigStorageChannel *channel, const HLStorageDataAccessPlugin *plugin)
    : HLStorageChannelPropertyOp(channel, format(), plugin ? plugin->typeId() : QString())
{
    // The old format's name is resolved before the change, from the explicitly set id. It is empty
    // if the channel had no format of its own, as the new name is when the plugin is null.
    setDescribe([channelName = channel->displayName(), oldName = formatName(*channel, format().get(*channel)),
                 newName = plugin ? plugin->displayName() : QString()] {
        return HLConfigModificationOpsTextHelpers::changeText(
            HLStorageChannelsConfigPage::tr("channel '%1'").arg(channelName),
            HLStorageChannelsConfigPage::tr("specific sample store format"), oldName, newName);
    });
}

const HLStorageConfigOpChannelSetDataAccessType::Property &HLStorageConfigOpChannelSetDataAccessType::format()
{
    static const Property p = Property(
        QStringLiteral("FileDataAccess"),
        [](const Channel &channel) {
            // Reads just the explicitly chosen format. A channel without one gives an empty id, so
            // putting that value back clears the choice again and does not pin the channel to a
            // particular format.
            const HLStorageDataAccessPlugin *format = channel.explicitEncoding();
            return format ? format->typeId() : QString();
        },
        [](Channel &channel, const QString &id) {
            // The plugin has to match the channel's data type as well as the id. An empty id, or
            // one with no match, removes the explicit format.
            if (const HLStorageDataAccessPlugin *format =
                    id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, channel.dataType()))
                channel.setEncoding(format);
            else
                channel.clearEncoding();
        });
    return p;
}
