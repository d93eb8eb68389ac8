#ifndef HLSTORAGECHANNELSCONFIGOP_H
#define HLSTORAGECHANNELSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/pages/hlstorageconfigop.h"

#include <QJsonObject>

#include <functional>

class HLConfigStorageGroup;
class HLStorageDataAccessPlugin;

// Refuses directory names the writer would refuse or share: every channel for which affected is true gets
// nameOf(channel) as its directory name, the others keep theirs. Records -105 for a name that is not one plain
// file-name component, -106 for a name another stored (enabled) channel writes to; success otherwise.
void hlStorageCheckChannelDirs(const HLConfigStorageChannels *channels,
                               const std::function<bool(const HLConfigStorageChannel *)> &affected,
                               const std::function<QString(const HLConfigStorageChannel *)> &nameOf, AcqError &err);

// An edit of one declared property of a storage channel: a snapshot edit of the channel found again by its
// channel's key (instance 0) whenever it runs; a channel that is gone fails with -15. The description names the
// channel. Undo and redo show the "All channels" tab with the channel's row selected. Never merged.
template <class T> class HLStorageChannelPropertyOp : public HLPropertySnapshotOp<HLConfigStorageChannel, T>
{
public:
    using Property = HLEditProperty<HLConfigStorageChannel, T>;

    HLStorageChannelPropertyOp(const HLConfigStorageChannel *channel, const Property &property, const T &value)
        : HLPropertySnapshotOp<HLConfigStorageChannel, T>(findChannel(channel), channel, property, value, QString(),
                                                          channel->mappedPtr().channelKey(), channel->displayName())
    {
        this->addFinishTracker(finishTracker());
    }

private:
    static typename HLPropertySnapshotOp<HLConfigStorageChannel, T>::Find
    findChannel(const HLConfigStorageChannel *channel);
    static HLStorageOpBgFinishTracker finishTracker();
};

// A channel on or off.
class HLStorageConfigOpChannelEnable : public HLStorageChannelPropertyOp<bool>
{
public:
    HLStorageConfigOpChannelEnable(const HLConfigStorageChannel *channel, bool enable);

    static const Property &enabled();
};

// Null group: the channel follows the default group. The value is the channel's stored group reference, so that
// undo puts back a group of its own that is absent now; the first execution refuses a group that is gone.
class HLStorageConfigOpChannelSetGroup : public HLStorageChannelPropertyOp<QJsonObject>
{
public:
    HLStorageConfigOpChannelSetGroup(const HLConfigStorageChannel *channel, const HLConfigStorageGroup *newGroup);

    static const Property &group();

protected:
    void apply(HLConfig *target, AcqError &err) override;

private:
    HLObjectInstanceRef m_groupRef;
    QString m_groupName;
};

// The channel's own subdirectory, trimmed; the old value is the effective one (the channel key when unset). The
// first execution refuses a name the writer would refuse or share (hlStorageCheckChannelDirs).
class HLStorageConfigOpChannelSetSubDir : public HLStorageChannelPropertyOp<QString>
{
public:
    HLStorageConfigOpChannelSetSubDir(const HLConfigStorageChannel *channel, const QString &dir);

    static const Property &subDir();

    void exec(HLConfig *target, AcqError &err) override;

private:
    void checkDirs(HLConfig *target, AcqError &err) const;
};

// Null format: the channel takes its group's format. The value is the format's id, empty for none.
class HLStorageConfigOpChannelSetDataAccessType : public HLStorageChannelPropertyOp<QString>
{
public:
    HLStorageConfigOpChannelSetDataAccessType(const HLConfigStorageChannel *channel,
                                              const HLStorageDataAccessPlugin *plugin);

    static const Property &format();
};

#endif // HLSTORAGECHANNELSCONFIGOP_H
