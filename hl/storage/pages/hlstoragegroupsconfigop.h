#ifndef HLSTORAGEGROUPSCONFIGOP_H
#define HLSTORAGEGROUPSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/pages/hlstorageconfigop.h"

#include <QJsonObject>

class HLChannelDataType;
class HLStorageDataAccessPlugin;

// An edit of the storage group list; undo and redo show the "Storage groups" tab.
class HLStorageGroupsConfigOp : public HLStorageConfigOp
{
public:
    using HLStorageConfigOp::HLStorageConfigOp;

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

protected:
    // Called in the GUI thread with the target's group list.
    virtual void execGroups(HLConfigStorageGroups *groups, AcqError &err) = 0;
    virtual void undoGroups(HLConfigStorageGroups *groups, AcqError &err) = 0;
};

// A new group with the list's next free name at position (-1: at the end); a redo brings back the same instance.
class HLStorageGroupsOpAddGroup : public HLStorageGroupsConfigOp
{
public:
    HLStorageGroupsOpAddGroup(const HLConfigStorageGroups *groups, int position);

    QString mergeKey() const override;
    QString description() const override;

    const HLObjectInstanceRef &groupRef() const { return m_ref; }

protected:
    void execGroups(HLConfigStorageGroups *groups, AcqError &err) override;
    void undoGroups(HLConfigStorageGroups *groups, AcqError &err) override;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
    int m_position;
};

// Removes a group; undo puts it back at its index with its settings, and as the default when it was.
class HLStorageGroupsOpRemoveGroup : public HLStorageGroupsConfigOp
{
public:
    explicit HLStorageGroupsOpRemoveGroup(HLConfigStorageGroup *group);

    QString mergeKey() const override;
    QString description() const override;

protected:
    void execGroups(HLConfigStorageGroups *groups, AcqError &err) override;
    void undoGroups(HLConfigStorageGroups *groups, AcqError &err) override;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
    QJsonObject m_json;
    int m_index = -1;
    bool m_wasDefault = false;
};

// The key of a group in an edit's focus key: its instance id's text.
QString hlStorageGroupKey(const HLConfigStorageGroup *group);
// The group of root's storage with that key; null when there is none.
HLConfigStorageGroup *hlStorageGroupOf(HLConfig *root, const QString &key);

// Makes a group the default one (the value is the group's key, hlStorageGroupKey); undo and redo focus the default
// group box. A group that is gone by the time the edit runs fails with -16 and its name.
class HLStorageGroupsOpSetDefaultGroup : public HLPropertySnapshotOp<HLConfigStorageGroups, QString>
{
public:
    explicit HLStorageGroupsOpSetDefaultGroup(const HLConfigStorageGroup *group);

    static const HLEditProperty<HLConfigStorageGroups, QString> &defaultGroup();

protected:
    void apply(HLConfig *target, AcqError &err) override;

private:
    QString m_groupName;
};

// Finds the group with that key again (-16 and its name when it is gone).
HLPropertySnapshotOp<HLConfigStorageGroup, QString>::Find hlStorageGroupFind(const HLConfigStorageGroup *group);

// An edit of one declared property of a group: a snapshot edit of the group found again by its instance
// reference whenever it runs (a group that is gone fails with -16 and its name). Undo and redo select the group
// in the list, then run updater.
class HLStorageGroupPropertyOp : public HLPropertySnapshotOp<HLConfigStorageGroup, QString>
{
public:
    using Property = HLEditProperty<HLConfigStorageGroup, QString>;

    HLStorageGroupPropertyOp(const HLConfigStorageGroup *group, const Property &property, const QString &value,
                             const HLStorageOpWgtUpdater &updater);
};

// A new name from the groups list; the list refuses an empty or taken name.
class HLStorageGroupOpRename : public HLStorageGroupPropertyOp
{
public:
    HLStorageGroupOpRename(const HLConfigStorageGroup *group, const QString &name);

    static const Property &name();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

// The subdirectory prefix; quick typing on one group is one step. The first execution refuses a prefix that
// gives a channel of the group an unsafe or shared directory (hlStorageCheckChannelDirs). Undo and redo put the
// cursor back into the prefix line.
class HLStorageGroupOpSetSubdirPrefix : public HLStorageTextPropertyOp<HLConfigStorageGroup>
{
public:
    HLStorageGroupOpSetSubdirPrefix(const HLConfigStorageGroup *group, const HLTextChangeInfo &change);

    static const Property &subdirPrefix();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

// The format the group gives one data type (the format's id, empty for none); undo and redo select that type's
// row.
class HLStorageGroupOpSetDataTypeAccess : public HLStorageGroupPropertyOp
{
public:
    HLStorageGroupOpSetDataTypeAccess(const HLConfigStorageGroup *group, const HLChannelDataType &type,
                                      const HLStorageDataAccessPlugin *format);

    // The property of one storable data type.
    static const Property &access(const HLChannelDataType &type);

    const HLChannelDataType &dataType() const { return *m_type; }

private:
    const HLChannelDataType *m_type;
};

#endif // HLSTORAGEGROUPSCONFIGOP_H
