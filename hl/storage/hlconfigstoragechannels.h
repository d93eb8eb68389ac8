#ifndef HLCONFIGSTORAGECHANNELS_H
#define HLCONFIGSTORAGECHANNELS_H

#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/core/hlobjectinstanceref.h"
#include "hl/storage/hlstoragesegment.h"

#include <QHash>
#include <QStringList>

#include <functional>

class HLChannelDataType;
class HLConfigStorage;
class HLConfigStorageGroup;
class HLConfigStorageGroupRef;
class HLExecSessionInfo;
class HLStorageDataAccessPlugin;
class HLStorageFileAccessPlugin;

// How one channel is stored: {"ChRef", "StorageConfig": {"CustomName", "Enabled", "SubDir", "ChDataType",
// "Group", "FileDataAccess"}} (the older "SampleSerializer" is read, never written).
class HLConfigStorageChannel : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLConfigStorageChannel(HLConfigStorage *storage, const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLConfigStorageChannel() override;

    QString configKey() const override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool en);
    QString subDir() const { return m_subDir; }
    void setSubDir(const QString &dir);
    // The configured channel's data type when it exists, else the stored one.
    const HLChannelDataType &dataType() const;
    // The explicit encoding, else the group's for the data type.
    const HLStorageDataAccessPlugin *encoding() const;
    const HLStorageDataAccessPlugin *explicitEncoding() const { return m_encoding; }
    // Only a plugin that serves the data type.
    bool setEncoding(const HLStorageDataAccessPlugin *plugin);
    void clearEncoding();
    const HLStorageFileAccessPlugin *fileAccess() const;
    HLConfigStorageGroupRef *groupRef() const { return m_groupRef; }
    HLConfigStorageGroup *group() const;

    // "SubDir", or the channel's configuration key while the channel exists and "SubDir" is empty.
    QString channelDirName() const;
    // The group's prefix and the channel name: the directory name of the channel in the tree.
    QString effectiveDirName() const;
    // One plain file-name component: not empty, not "." or "..", no "/", "\" or NUL.
    static bool isSafeDirName(const QString &name);
    // Paths in the session's tree; empty with an error when the directory name is not safe.
    QString channelDir(const HLExecSessionInfo &session, AcqError &err) const;
    QString segmentsSubdir(const HLExecSessionInfo &session, AcqError &err) const;
    // What a segment of this channel needs: encoding, file access, data type and value range.
    HLStorageSegmentParams segmentParams() const;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

signals:
    void enableStateChanged(bool en);

public slots:
    // The channel was found: its data type is taken, an encoding that does not serve it is dropped.
    void updateChannel(HLConfigChannel *ch);

private:
    HLConfigStorage *m_storage;
    bool m_enabled = true;
    QString m_subDir;
    const HLChannelDataType *m_dataType;
    HLConfigStorageGroupRef *m_groupRef;
    const HLStorageDataAccessPlugin *m_encoding = nullptr;
};

// One entry per storable channel (enabled input channels of analog, discrete or sync-mark data).
class HLConfigStorageChannels : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLConfigStorageChannels(HLConfigStorage *storage, QObject *parent = nullptr);
    ~HLConfigStorageChannels() override;

    // Follows the channels module's enabled channels; called once the modules exist.
    void init();

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override;
    QString listKey() const override;

    QList<HLConfigStorageChannel *> storageChannels() const;
    HLConfigStorageChannel *storageChannel(const HLConfigChannel *ch) const;
    bool isStored(const HLConfigChannel *ch) const { return storageChannel(ch) != nullptr; }
    // Directory names that more than one enabled channel would write to, with those channels.
    QHash<QString, QList<HLConfigStorageChannel *>> sharedDirs() const;
    // Refuses directory names the writer would refuse or share: every channel for which affected is true gets
    // nameOf(channel) as its directory name, the others keep theirs. Records -105 for a name that is not one plain
    // file-name component, -106 for a name another stored (enabled) channel writes to; nothing otherwise.
    void checkDirNames(const std::function<bool(const HLConfigStorageChannel *)> &affected,
                       const std::function<QString(const HLConfigStorageChannel *)> &nameOf, AcqError &err) const;

signals:
    void storageChannelConfigChanged(HLConfigStorageChannel *storageCh);
    void storageChannelEnabled(HLConfigStorageChannel *storageCh);
    void storageChannelDisabled(HLConfigStorageChannel *storageCh);

public slots:
    void onChMappedConfigChanged();
    void onStorageChannelEnableStateChanged(bool en);

private:
    HLConfigStorage *m_storage;
    HLConfigInput *m_input = nullptr;
};

// Channels with an entry whose "Enabled" equals the flag (without an entry: pass when the flag is false).
class HLConfigChannelsFilterStored : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    HLConfigChannelsFilterStored(HLConfigStorageChannels *channels, bool stored, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    HLConfigStorageChannels *m_channels;
    bool m_stored;
};

// Channels whose entry's effective group has the reference.
class HLConfigChannelsFilterStorageGroup : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    HLConfigChannelsFilterStorageGroup(HLConfigStorageChannels *channels, const HLObjectInstanceRef &group,
                                       QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    HLConfigStorageChannels *m_channels;
    HLObjectInstanceRef m_group;
};

#endif // HLCONFIGSTORAGECHANNELS_H
