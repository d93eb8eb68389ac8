#ifndef HLSTORAGECHANNELSCONFIGOP_H
#define HLSTORAGECHANNELSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storageui/pages/hlstorageconfigop.h"

#include <QJsonObject>

#include <functional>

class HLConfigStorageGroup;
class HLStorageDataAccessPlugin;

// The storage channel of root with that channel key (instance 0); null with -16 (no storage) or -15 recorded.
HLConfigStorageChannel *hlStorageChannelOf(HLConfig *root, const QString &key, AcqError &err);
// Refuses, as HLConfigStorageChannels::checkDirNames does, the directory names of the channels whose group changes:
// groupAfter gives each channel's group after the edit. Channels whose directory name stays are not checked.
void hlStorageCheckGroupChange(
    const HLConfigStorage &storage,
    const std::function<const HLConfigStorageGroup *(const HLConfigStorageChannel *)> &groupAfter, AcqError &err);
// Shows the "All channels" tab with the edit's channel selected.
void hlStorageShowChannel(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                          const HLConfigModificationOpAction &action);

// An edit of one declared property of a storage channel, found again by its channel's key whenever it runs. The
// description names the channel. Never merged.
template <class T> class HLStorageChannelPropertyOp : public HLStoragePropertyOp<HLConfigStorageChannel, T>
{
public:
    using Property = HLEditProperty<HLConfigStorageChannel, T>;

    HLStorageChannelPropertyOp(const HLConfigStorageChannel *channel, const Property &property, const T &value)
        : HLStoragePropertyOp<HLConfigStorageChannel, T>(
              [key = channel->mappedPtr().channelKey()](HLConfig *root, AcqError &err) {
                  return hlStorageChannelOf(root, key, err);
              },
              channel, property, value, &hlStorageShowChannel, channel->mappedPtr().channelKey(),
              channel->displayName())
    {}
};

// A channel on or off. The first execution refuses to turn on a channel whose directory another stored channel
// writes to (HLConfigStorageChannels::checkDirNames).
class HLStorageConfigOpChannelEnable : public HLStorageChannelPropertyOp<bool>
{
public:
    HLStorageConfigOpChannelEnable(const HLConfigStorageChannel *channel, bool enable);

    static const Property &enabled();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

// Null group: the channel follows the default group. The value is the channel's stored group reference, so that
// undo puts back a group of its own that is absent now; the first execution refuses a group that is gone, and one
// that gives the channel another stored channel's directory (hlStorageCheckGroupChange).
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
// first execution refuses a name the writer would refuse or share (HLConfigStorageChannels::checkDirNames).
class HLStorageConfigOpChannelSetSubDir : public HLStorageChannelPropertyOp<QString>
{
public:
    HLStorageConfigOpChannelSetSubDir(const HLConfigStorageChannel *channel, const QString &dir);

    static const Property &subDir();

    void exec(HLConfig *target, AcqError &err) override;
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
