/*
 * Supplies the columns of the storage channel table. A column object keeps no data of its own: it
 * casts the row's item to a storage channel, reads the cell from it, and turns an edit into an
 * operation that submit() hands to the modification tracker. The combo box columns work with
 * display texts, so their setters search the same list that filled the box to get from the text
 * back to an object. setStorage() chooses the channel list that provides the rows.
 */
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storageui/pages/hlstoragechannelsconfigop.h"

namespace {
// A channel is not given its storage directly, so the groups are reached through the root of its
// configuration tree; null when that root yields no storage.
HLConfigStorageGroups *groupsOf(const HLConfigStorageChannel *channel)
{
    HLConfigStorage *storage = HLConfigStorage::fromRoot(channel->root());
    return storage ? storage->groups() : nullptr;
}

// The setters below end here, so what they return for a submitted edit is the tracker's result.
bool submit(HLConfigModificationOp *op)
{
    return HLConfigModificationTracker::instance()->execute(op);
}
} // namespace

// Gives null for a null item or another kind of mapped channel, which is why callers test the
// result before using it.
HLConfigStorageChannel *HLSorageChannelsConfigModelParam::storageChannel(HLConfigChannelMapped *item)
{
    return qobject_cast<HLConfigStorageChannel *>(item);
}

// ---- En

QString HLSorageChannelsConfigModelParamEnable::name() const
{
    return tr("En");
}

bool HLSorageChannelsConfigModelParamEnable::boolValue(HLConfigChannelMapped *item) const
{
    const HLConfigStorageChannel *channel = storageChannel(item);
    return channel && channel->isEnabled();
}

bool HLSorageChannelsConfigModelParamEnable::setBoolValue(HLConfigChannelMapped *item, bool value)
{
    HLConfigStorageChannel *channel = storageChannel(item);
    // Setting the state the channel already has returns false and submits nothing, so no operation
    // without effect reaches the tracker.
    if (!channel || channel->isEnabled() == value)
        return false;
    return submit(new HLStorageConfigOpChannelEnable(channel, value));
}

// ---- Group

QString HLSorageChannelsConfigModelParamGroup::defaultItem()
{
    // This text is both shown and compared in setValueText(), so both places must take it from
    // here. The brackets stay outside tr(), leaving only the word to translate: "Default" becomes
    // "<Default>".
    return QStringLiteral("<%1>").arg(tr("Default"));
}

QString HLSorageChannelsConfigModelParamGroup::name() const
{
    return tr("Group");
}

QStringList HLSorageChannelsConfigModelParamGroup::valueTexts(HLConfigChannelMapped *item) const
{
    // The default entry comes first and is present even when the channel or its groups cannot be
    // found.
    QStringList texts{defaultItem()};
    const HLConfigStorageChannel *channel = storageChannel(item);
    if (const HLConfigStorageGroups *groups = channel ? groupsOf(channel) : nullptr) {
        for (const HLConfigInstanceIDNamedObject *group : groups->objects())
            texts << group->displayName();
    }
    return texts;
}

QString HLSorageChannelsConfigModelParamGroup::currentText(HLConfigChannelMapped *item) const
{
    const HLConfigStorageChannel *channel = storageChannel(item);
    // No bound group means that the channel uses the default one.
    const HLConfigStorageGroup *own = channel ? channel->groupRef()->boundGroup() : nullptr;
    return own ? own->displayName() : defaultItem();
}

bool HLSorageChannelsConfigModelParamGroup::setValueText(HLConfigChannelMapped *item, const QString &text)
{
    HLConfigStorageChannel *channel = storageChannel(item);
    if (!channel)
        return false;
    // Null stands for the default group. It is submitted for the default entry and also when no
    // group has the given text; if two groups share a display name, the first one is taken.
    const HLConfigStorageGroup *group = nullptr;
    if (text != defaultItem()) {
        if (const HLConfigStorageGroups *groups = groupsOf(channel)) {
            for (HLConfigInstanceIDNamedObject *g : groups->objects()) {
                if (g->displayName() == text) {
                    group = qobject_cast<HLConfigStorageGroup *>(g);
                    break;
                }
            }
        }
    }
    return submit(new HLStorageConfigOpChannelSetGroup(channel, group));
}

// ---- Sample store format

QString HLSorageChannelsConfigModelParamDataAccessType::fromGroupItem()
{
    return QStringLiteral("<%1>").arg(tr("From group"));
}

QString HLSorageChannelsConfigModelParamDataAccessType::name() const
{
    return tr("Sample store format");
}

QStringList HLSorageChannelsConfigModelParamDataAccessType::valueTexts(HLConfigChannelMapped *item) const
{
    QStringList texts{fromGroupItem()};
    if (const HLConfigStorageChannel *channel = storageChannel(item)) {
        // The choices depend on the channel's data type, so two rows can offer different lists.
        for (const HLStorageDataAccessPlugin *plugin : HLStorageDataAccessPlugin::plugins(channel->dataType()))
            texts << plugin->displayName();
    }
    return texts;
}

QString HLSorageChannelsConfigModelParamDataAccessType::currentText(HLConfigChannelMapped *item) const
{
    const HLConfigStorageChannel *channel = storageChannel(item);
    // Only a format set on the channel itself counts here; one that comes from the group is shown
    // as the "From group" entry, not by its name.
    const HLStorageDataAccessPlugin *own = channel ? channel->explicitEncoding() : nullptr;
    return own ? own->displayName() : fromGroupItem();
}

bool HLSorageChannelsConfigModelParamDataAccessType::setValueText(HLConfigChannelMapped *item, const QString &text)
{
    HLConfigStorageChannel *channel = storageChannel(item);
    if (!channel)
        return false;
    // Null means that the channel has no format of its own and follows its group. As with groups,
    // the first plugin whose display name matches is used, and a text that matches none leaves
    // null. The search must use the same data type as valueTexts(), or an offered entry might not
    // be found.
    const HLStorageDataAccessPlugin *format = nullptr;
    if (text != fromGroupItem()) {
        for (const HLStorageDataAccessPlugin *plugin : HLStorageDataAccessPlugin::plugins(channel->dataType())) {
            if (plugin->displayName() == text) {
                format = plugin;
                break;
            }
        }
    }
    return submit(new HLStorageConfigOpChannelSetDataAccessType(channel, format));
}

// ---- Subdirectory

QString HLSorageChannelsConfigModelParamSubdir::name() const
{
    return tr("Subdirectory");
}

QString HLSorageChannelsConfigModelParamSubdir::toolTip(HLConfigChannelMapped *item) const
{
    const HLConfigStorageChannel *channel = storageChannel(item);
    return channel ? channel->channelDirName() : QString();
}

QVariant HLSorageChannelsConfigModelParamSubdir::value(HLConfigChannelMapped *item, int role) const
{
    const HLConfigStorageChannel *channel = storageChannel(item);
    // Both roles give the same string, so an editor opens with the text the cell shows. Other
    // roles get an invalid QVariant, meaning no data.
    if (channel && (role == Qt::DisplayRole || role == Qt::EditRole))
        return channel->channelDirName();
    return QVariant();
}

bool HLSorageChannelsConfigModelParamSubdir::setValue(HLConfigChannelMapped *item, const QVariant &val, int role)
{
    HLConfigStorageChannel *channel = storageChannel(item);
    if (!channel || role != Qt::EditRole)
        return false;
    // The text is handed on as entered, an empty one included; nothing is checked or trimmed here.
    return submit(new HLStorageConfigOpChannelSetSubDir(channel, val.toString()));
}

// ---- model

HLStorageChannelsConfigModel::HLStorageChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    // The name and frequency columns are reused from the general mapped channel model; the others
    // are the storage columns defined above.
    addParam(new HLSorageChannelsConfigModelParamEnable);
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLSorageChannelsConfigModelParamGroup);
    addParam(new HLChannelsMappedConfigModelParamChannelFreq);
    addParam(new HLSorageChannelsConfigModelParamDataAccessType);
    addParam(new HLSorageChannelsConfigModelParamSubdir);
}

HLStorageChannelsConfigModel::~HLStorageChannelsConfigModel() = default;

// Can be called again to switch to another storage; the model is then bound to that storage's
// channel list.
void HLStorageChannelsConfigModel::setStorage(HLConfigStorage *storage)
{
    if (storage)
        setMappedConfig(storage->channels());
    else
        clearMappedConfig();
}
