#ifndef HLSTORAGEGROUPSCONFIGOP_H
#define HLSTORAGEGROUPSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/storage/pages/hlstorageconfigop.h"

#include <QJsonObject>

class HLChannelDataType;
class HLConfigStorageGroup;
class HLConfigStorageGroups;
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

// Makes a group the default one; undo and redo focus the default group box.
class HLStorageGroupsOpSetDefaultGroup : public HLStorageGroupsConfigOp
{
public:
    explicit HLStorageGroupsOpSetDefaultGroup(const HLConfigStorageGroup *group);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_oldRef != m_newRef; }

protected:
    void execGroups(HLConfigStorageGroups *groups, AcqError &err) override;
    void undoGroups(HLConfigStorageGroups *groups, AcqError &err) override;

private:
    static void setDefault(HLConfigStorageGroups *groups, const HLObjectInstanceRef &ref, const QString &name,
                           AcqError &err);

    HLObjectInstanceRef m_oldRef;
    HLObjectInstanceRef m_newRef;
    QString m_oldName;
    QString m_newName;
};

// An edit of one group, found again by its instance reference whenever it runs (a group that is gone fails with
// -16 and its name). Undo and redo select the group in the list.
class HLStorageGroupSpecOp : public HLStorageGroupsConfigOp
{
public:
    HLStorageGroupSpecOp(const HLConfigStorageGroup *group, const HLStorageOpWgtUpdater &updater);

    bool canMergeWith(const HLConfigModificationOp *previous) const override;

    const HLObjectInstanceRef &groupRef() const { return m_ref; }
    const QString &groupName() const { return m_name; }

protected:
    // Called in the GUI thread with the group found and err still success.
    virtual void execGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) = 0;
    virtual void undoGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) = 0;

    void execGroups(HLConfigStorageGroups *groups, AcqError &err) override;
    void undoGroups(HLConfigStorageGroups *groups, AcqError &err) override;

private:
    HLConfigStorageGroup *findGroup(HLConfigStorageGroups *groups, AcqError &err) const;

    HLObjectInstanceRef m_ref;
    QString m_name;
};

// A new name from the groups list; the list refuses an empty or taken name.
class HLStorageGroupOpRename : public HLStorageGroupSpecOp
{
public:
    HLStorageGroupOpRename(const HLConfigStorageGroup *group, const QString &name);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) override;
    void undoGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) override;

private:
    QString m_old;
    QString m_new;
};

// The subdirectory prefix; quick typing on one group is one step. The first execution refuses a prefix that
// gives a channel of the group an unsafe or shared directory (hlStorageCheckChannelDirs). Undo and redo put the
// cursor back into the prefix line.
class HLStorageGroupOpSetSubdirPrefix : public HLStorageGroupSpecOp
{
public:
    HLStorageGroupOpSetSubdirPrefix(const HLConfigStorageGroup *group, const HLTextChangeInfo &change);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override;
    bool isMergeable() const override { return true; }
    bool mergeWith(HLConfigModificationOp *previous) override;

    const HLTextChangeInfo &change() const { return m_change; }

protected:
    void execGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) override;
    void undoGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) override;

private:
    HLTextChangeInfo m_change;
    bool m_checked = false;
};

// The format the group gives one data type; undo and redo select that type's row.
class HLStorageGroupOpSetDataTypeAccess : public HLStorageGroupSpecOp
{
public:
    HLStorageGroupOpSetDataTypeAccess(const HLConfigStorageGroup *group, const HLChannelDataType &type,
                                      const HLStorageDataAccessPlugin *format);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

    const HLChannelDataType &dataType() const { return *m_type; }

protected:
    void execGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) override;
    void undoGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err) override;

private:
    const HLChannelDataType *m_type;
    const HLStorageDataAccessPlugin *m_old;
    const HLStorageDataAccessPlugin *m_new;
};

#endif // HLSTORAGEGROUPSCONFIGOP_H
