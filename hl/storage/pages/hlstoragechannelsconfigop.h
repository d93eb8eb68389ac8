#ifndef HLSTORAGECHANNELSCONFIGOP_H
#define HLSTORAGECHANNELSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/pages/hlstorageconfigop.h"

#include <functional>

class HLConfigStorageGroup;
class HLStorageDataAccessPlugin;

// Refuses directory names the writer would refuse or share: every channel for which affected is true gets
// nameOf(channel) as its directory name, the others keep theirs. Records -105 for a name that is not one plain
// file-name component, -106 for a name another stored (enabled) channel writes to; success otherwise.
void hlStorageCheckChannelDirs(const HLConfigStorageChannels *channels,
                               const std::function<bool(const HLConfigStorageChannel *)> &affected,
                               const std::function<QString(const HLConfigStorageChannel *)> &nameOf, AcqError &err);

// An edit of one storage channel, found again by its channel's key (instance 0) whenever it runs; a channel that
// is gone fails with -15. Undo and redo show the "All channels" tab with the channel's row selected.
class HLStorageConfigChannelOp : public HLStorageConfigOp
{
public:
    explicit HLStorageConfigChannelOp(const HLConfigStorageChannel *channel);

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    const QString &channelKey() const { return m_channelKey; }
    const QString &channelName() const { return m_channelName; }

protected:
    // Called in the GUI thread with the channel found and err still success.
    virtual void execChannel(HLConfigStorageChannel *channel, AcqError &err) = 0;
    virtual void undoChannel(HLConfigStorageChannel *channel, AcqError &err) = 0;

private:
    HLConfigStorageChannel *findChannel(HLConfig *target, AcqError &err) const;

    QString m_channelKey;
    QString m_channelName;
};

// A channel on or off: a snapshot edit of the declared property, the channel found by key as above. Never merged.
class HLStorageConfigOpChannelEnable : public HLPropertySnapshotOp<HLConfigStorageChannel, bool>
{
public:
    HLStorageConfigOpChannelEnable(const HLConfigStorageChannel *channel, bool enable);

    static const HLEditProperty<HLConfigStorageChannel, bool> &enabled();
};

// Null group: the channel follows the default group.
class HLStorageConfigOpChannelSetGroup : public HLStorageConfigChannelOp
{
public:
    HLStorageConfigOpChannelSetGroup(const HLConfigStorageChannel *channel, const HLConfigStorageGroup *group);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_oldRef != m_newRef; }

protected:
    void execChannel(HLConfigStorageChannel *channel, AcqError &err) override;
    void undoChannel(HLConfigStorageChannel *channel, AcqError &err) override;

private:
    static void setGroup(HLConfigStorageChannel *channel, const HLObjectInstanceRef &ref, const QString &name,
                         AcqError &err);

    HLObjectInstanceRef m_oldRef;
    HLObjectInstanceRef m_newRef;
    QString m_oldName;
    QString m_newName;
};

// The channel's own subdirectory, trimmed; the old value is the effective one (the channel key when unset). The
// first execution refuses a name the writer would refuse or share (hlStorageCheckChannelDirs).
class HLStorageConfigOpChannelSetSubDir : public HLStorageConfigChannelOp
{
public:
    HLStorageConfigOpChannelSetSubDir(const HLConfigStorageChannel *channel, const QString &subDir);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execChannel(HLConfigStorageChannel *channel, AcqError &err) override;
    void undoChannel(HLConfigStorageChannel *channel, AcqError &err) override;

private:
    QString m_old;
    QString m_new;
    bool m_checked = false;
};

// Null format: the channel takes its group's format.
class HLStorageConfigOpChannelSetDataAccessType : public HLStorageConfigChannelOp
{
public:
    HLStorageConfigOpChannelSetDataAccessType(const HLConfigStorageChannel *channel,
                                              const HLStorageDataAccessPlugin *format);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execChannel(HLConfigStorageChannel *channel, AcqError &err) override;
    void undoChannel(HLConfigStorageChannel *channel, AcqError &err) override;

private:
    static void setFormat(HLConfigStorageChannel *channel, const HLStorageDataAccessPlugin *format);

    const HLStorageDataAccessPlugin *m_old;
    const HLStorageDataAccessPlugin *m_new;
};

#endif // HLSTORAGECHANNELSCONFIGOP_H
