/*
 * Makes undoable edits of one storage channel: on or off, group, subdirectory and sample store
 * format. Each operation pairs a static property, whose getter and setter touch the channel, with
 * the snapshot base, which receives a finder that captures just the channel key. The three edits
 * that can move a channel to another directory test the resulting name with checkDirNames first
 * and hand over to the base only while err is still a success. hlStorageShowChannel is the common
 * updater that brings the edited row back into view.
 */
#include "hl/storageui/pages/hlstoragechannelsconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"

HLConfigStorageChannel *hlStorageChannelOf(HLConfig *root, const QString &key, AcqError &err)
{
    HLConfigStorage *storage = HLStorageConfigOp::storageOf(root, err);
    // The cast makes an entry of another type count as not found, just like a missing key.
    auto *found =
        storage
            ? qobject_cast<HLConfigStorageChannel *>(storage->channels()->findByKey(HLConfigChannelMappedKey(key, 0)))
            : nullptr;
    // A missing storage has already been recorded by storageOf, so the channel error is added only
    // when there was a storage to search.
    if (storage && !found)
        err.keepFirst(HLErrors::channelNotFound());
    return found;
}

void hlStorageCheckGroupChange(
    const HLConfigStorage &storage,
    const std::function<const HLConfigStorageGroup *(const HLConfigStorageChannel *)> &groupAfter, AcqError &err)
{
    // Joins the new group's prefix and the channel's own directory name with nothing in between,
    // so the prefix has to bring its own separator: 'A/' and 'T1' give 'A/T1'. Without a group the
    // channel name stands alone.
    const auto nameAfter = [&groupAfter](const HLConfigStorageChannel *ch) {
        const HLConfigStorageGroup *group = groupAfter(ch);
        return QStringLiteral("%1%2").arg(group ? group->subdirPrefix() : QString(), ch->channelDirName());
    };
    // The first callback picks the channels to check, those whose future name differs from the one
    // in effect now; the second gives the name to check. Moving a channel between two groups with
    // the same prefix therefore checks nothing.
    storage.channels()->checkDirNames(
        [&nameAfter](const HLConfigStorageChannel *ch) { return nameAfter(ch) != ch->effectiveDirName(); }, nameAfter,
        err);
}

void hlStorageShowChannel(HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                          const HLConfigModificationOpAction &)
{
    panel->setCurrentPage(panel->channelsPage());
    // The object part of the focus key is the channel key given to the operation's constructor. An
    // operation of another kind still opens the tab but leaves the selection alone.
    if (auto *snapshotOp = dynamic_cast<HLSnapshotOp *>(op))
        panel->channelsPage()->selectChannel(snapshotOp->focusKey().object);
}

namespace {
using Channel = HLConfigStorageChannel;

QString formatName(const HLConfigStorageChannel &channel, const QString &id)
{
    // The id is looked up together with the channel's data type, so an id with no plugin for that
    // type gives an empty name, as an empty id does.
    const HLStorageDataAccessPlugin *format =
        id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, channel.dataType());
    return format ? format->displayName() : QString();
}

QString groupName(const HLConfigStorageGroup *group)
{
    return group ? group->displayName() : QString();
}

// As the channel's group reference stores it.
QJsonObject groupRefJson(const HLConfigStorageGroup *group)
{
    // Must keep the shape that saveConfig of the channel's group reference writes, because the
    // property's getter supplies the old value and this function the new one. A null group gives
    // an empty object, any other {"GroupRef": {...}}.
    QJsonObject ref;
    QJsonObject json;
    if (group) {
        HLObjectInstanceRef(group->instanceRef()).save(ref);
        json.insert(QStringLiteral("GroupRef"), ref);
    }
    return json;
}
} // namespace

// ---- enable

HLStorageConfigOpChannelEnable::HLStorageConfigOpChannelEnable(const HLConfigStorageChannel *channel, bool enable)
    : HLStorageChannelPropertyOp(channel, enabled(), enable)
{}

const HLStorageConfigOpChannelEnable::Property &HLStorageConfigOpChannelEnable::enabled()
{
    // Built on first use and kept until the program ends, so the reference returned here stays
    // valid for the operations that receive it. QT_TRANSLATE_NOOP only marks the text for
    // translation; the literal itself is passed on untranslated.
    static const Property p =
        Property(QStringLiteral("En"), &Channel::isEnabled, &Channel::setEnabled)
            .withSwitchText("HLStorageChannelsConfigPage",
                            QT_TRANSLATE_NOOP("HLStorageChannelsConfigPage", "%1 storage channel '%2'"));
    return p;
}

void HLStorageConfigOpChannelEnable::apply(HLConfig *target, AcqError &err)
{
    // Only turning on needs the check, so turning off leaves the pointer null and skips it. When
    // turning on, a missing channel is recorded in err and stops the edit below.
    HLConfigStorageChannel *channel = value() ? hlStorageChannelOf(target, focusKey().object, err) : nullptr;
    if (channel && !channel->isEnabled()) {
        // Turning on does not rename anything, so the name checked is the one already in effect,
        // and only for this channel. The storage cannot be null here: the channel was just found
        // through it.
        HLConfigStorage::fromRoot(target)->channels()->checkDirNames(
            [channel](const HLConfigStorageChannel *s) { return s == channel; },
            [](const HLConfigStorageChannel *s) { return s->effectiveDirName(); }, err);
    }
    if (err.isSuccess())
        HLStorageChannelPropertyOp::apply(target, err);
}

// ---- group

HLStorageConfigOpChannelSetGroup::HLStorageConfigOpChannelSetGroup(const HLConfigStorageChannel *channel,
                                                                   const HLConfigStorageGroup *newGroup)
    : HLStorageChannelPropertyOp(channel, group(), groupRefJson(newGroup))
    , m_groupRef(newGroup ? newGroup->instanceRef() : HLObjectInstanceRef())
    , m_groupName(groupName(newGroup))
{
    // The names are copied as strings now, so the description still reads the same after the
    // channel or a group is renamed or removed. A channel bound to no group of its own gives an
    // empty old name.
    setDescribe([channelName = channel->displayName(), oldName = groupName(channel->groupRef()->boundGroup()),
                 newName = m_groupName] {
        return HLConfigModificationOpsTextHelpers::changeText(
            HLStorageChannelsConfigPage::tr("channel '%1'").arg(channelName),
            HLStorageChannelsConfigPage::tr("storage group"), oldName, newName);
    });
}

const HLStorageConfigOpChannelSetGroup::Property &HLStorageConfigOpChannelSetGroup::group()
{
    // The value is the reference in JSON form, not a pointer to a group, so it can be kept and
    // written back without the group being there. The setter marks the reference modified after
    // each load, also when the JSON is empty.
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

void HLStorageConfigOpChannelSetGroup::apply(HLConfig *target, AcqError &err)
{
    HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
    HLConfigStorageGroup *group = m_groupRef.isValid() && storage ? storage->groups()->group(m_groupRef) : nullptr;
    // A valid reference without a group means the group was removed after the edit was made.
    // Without this return the code below would take it for "no own group" and check the channel
    // against the default group instead.
    if (m_groupRef.isValid() && storage && !group) {
        err.keepFirst(HLErrors::objectNotFound(m_groupName));
        return;
    }
    // No group of its own: the default one.
    if (!group && storage)
        group = storage->groups()->defaultGroup();
    // A separate error object keeps a missing channel out of err: it only skips the directory
    // check, and the base operation, which has the same finder, is still called.
    AcqError findErr = AcqError::success();
    if (HLConfigStorageChannel *channel = storage ? hlStorageChannelOf(target, focusKey().object, findErr) : nullptr) {
        // Only the edited channel gets the new group, the others report their present one. A
        // channel 'T1' moved from a group with prefix 'A/' to one with 'B/' is checked as 'B/T1'.
        hlStorageCheckGroupChange(
            *storage,
            [channel, group](const HLConfigStorageChannel *ch) { return ch == channel ? group : ch->group(); }, err);
    }
    if (err.isSuccess())
        HLStorageChannelPropertyOp::apply(target, err);
}

// ---- subdirectory

HLStorageConfigOpChannelSetSubDir::HLStorageConfigOpChannelSetSubDir(const HLConfigStorageChannel *channel,
                                                                     const QString &dir)
    : HLStorageChannelPropertyOp(channel, subDir(), dir.trimmed())
{}

const HLStorageConfigOpChannelSetSubDir::Property &HLStorageConfigOpChannelSetSubDir::subDir()
{
    // All three texts go into a single arg call, so a directory or channel name that itself
    // contains '%2' is not replaced in turn.
    static const Property p =
        Property(QStringLiteral("SubDir"), &Channel::channelDirName, &Channel::setSubDir)
            .withText([](const QString &name, const QString &from, const QString &to) {
                return HLStorageChannelsConfigPage::tr("Change channel '%1' storage subdir from '%2' to '%3'")
                    .arg(name, from, to);
            });
    return p;
}

void HLStorageConfigOpChannelSetSubDir::exec(HLConfig *target, AcqError &err)
{
    // Checked before the state is taken: a refused name leaves the stored (maybe unset) value alone.
    HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
    AcqError findErr = AcqError::success();
    // Once the operation counts as executed the channel stays null and the check is skipped, so
    // only the first execution can refuse the name. As in the group edit, a failed lookup goes to
    // findErr and just skips the check.
    HLConfigStorageChannel *channel = isExecuted() ? nullptr : hlStorageChannelOf(target, focusKey().object, findErr);
    if (channel) {
        // An empty name means the channel key; what the writer would then use is checked.
        const HLConfigChannel *ch = channel->channel();
        // With the key 'ai0' and the group prefix 'A/', an empty value is checked as 'A/ai0' and
        // the value 'run1' as 'A/run1'.
        const QString dirName = value().isEmpty() && ch ? ch->configKey() : value();
        const HLConfigStorageGroup *group = channel->group();
        const QString name = (group ? group->subdirPrefix() : QString()) + dirName;
        storage->channels()->checkDirNames([channel](const HLConfigStorageChannel *s) { return s == channel; },
                                           [&name](const HLConfigStorageChannel *) { return name; }, err);
    }
    if (err.isSuccess())
        HLStorageChannelPropertyOp::exec(target, err);
}

// ---- sample store format

HLStorageConfigOpChannelSetDataAccessType::HLStorageConfigOpChannelSetDataAccessType(
    const HLConfigStorageChannel *channel, const HLStorageDataAccessPlugin *plugin)
    : HLStorageChannelPropertyOp(channel, format(), plugin ? plugin->typeId() : QString())
{
    // The old name comes from the property's own getter, so it is empty when the channel has no
    // explicit format, even though its group may supply one. Names are captured as text, not as
    // plugin pointers.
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
            const HLStorageDataAccessPlugin *format = channel.explicitEncoding();
            return format ? format->typeId() : QString();
        },
        [](Channel &channel, const QString &id) {
            // An empty id and an id that has no plugin for the channel's data type end the same
            // way: the explicit format is cleared and the channel goes back to its group's format.
            if (const HLStorageDataAccessPlugin *format =
                    id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, channel.dataType()))
                channel.setEncoding(format);
            else
                channel.clearEncoding();
        });
    return p;
}
