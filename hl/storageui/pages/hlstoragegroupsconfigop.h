#ifndef HLSTORAGEGROUPSCONFIGOP_H
#define HLSTORAGEGROUPSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hllistitemop.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storageui/pages/hlstorageconfigop.h"

#include <QJsonObject>

#include <utility>

class HLChannelDataType;
class HLStorageDataAccessPlugin;

// The storage groups as the owned list of the list item edits (-16 without a storage module). The default group is
// never removed (HLConfigStorageGroups::removeGroup).
struct HLStorageGroupsKind : HLListItemKind<HLConfigStorageGroups, HLConfigStorageGroup>
{
    static HLConfigStorageGroups *list(HLConfig *root, AcqError &err);
    static void remove(HLConfigStorageGroups &groups, HLConfigStorageGroup &group) { groups.removeGroup(&group); }
};

// An addition or a removal of a storage group; the other direction takes the group out again or puts it back at
// its index with its settings and instance id, and as the default when it was. Undo and redo show the
// "Storage groups" tab.
template <class Edit> class HLStorageGroupsConfigOp : public Edit
{
protected:
    template <class... Args>
    explicit HLStorageGroupsConfigOp(Args &&...args)
        : Edit(std::forward<Args>(args)..., &showGroupsTab)
    {}

    // A new group of groups, not yet listed.
    static HLConfigStorageGroup *newGroup(HLConfigStorageGroups &groups, const QString &name)
    {
        return new HLConfigStorageGroup(groups.root(), name, &groups);
    }
    HLConfigStorageGroup *restore(HLConfigStorageGroups &groups, AcqError &err) override
    {
        HLConfigStorageGroup *group = newGroup(groups, this->itemName());
        group->load(this->m_stored, err);
        return group;
    }
    void leaving(HLConfigStorageGroups &groups, HLConfigStorageGroup &group) override
    {
        m_wasDefault = groups.defaultGroup() == &group;
    }
    void returned(HLConfigStorageGroups &groups, HLConfigStorageGroup &group, AcqError &) override
    {
        if (m_wasDefault)
            groups.setDefaultGroup(&group);
    }

private:
    static void showGroupsTab(HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *,
                              const HLConfigModificationOpAction &);

    bool m_wasDefault = false;
};

// A new group with the list's next free name at position (-1: at the end); a redo brings back the same instance.
class HLStorageGroupsOpAddGroup final
    : public HLStorageGroupsConfigOp<HLListItemAddOp<HLStorageGroupsKind, HLStorageConfigOp>>
{
public:
    HLStorageGroupsOpAddGroup(const HLConfigStorageGroups *groups, int position)
        : HLStorageGroupsConfigOp(groups->defaultObjectName(nullptr), position)
    {}

    QString mergeKey() const override;
    QString description() const override;

protected:
    HLConfigStorageGroup *make(HLConfig *, HLConfigStorageGroups &groups, AcqError &) override
    {
        return newGroup(groups, itemName());
    }
};

// Removes a group; its channels fall back to the default group. The first execution refuses a removal that gives
// one of them another stored channel's directory (hlStorageCheckGroupChange).
class HLStorageGroupsOpRemoveGroup final
    : public HLStorageGroupsConfigOp<HLListItemRemoveOp<HLStorageGroupsKind, HLStorageConfigOp>>
{
public:
    explicit HLStorageGroupsOpRemoveGroup(HLConfigStorageGroup *group)
        : HLStorageGroupsConfigOp(group, qobject_cast<const HLConfigStorageGroups *>(group->parent()))
    {}

    void exec(HLConfig *target, AcqError &err) override;

    QString mergeKey() const override;
    QString description() const override;
};

// The key of a group in an edit's focus key: its instance id's text.
QString hlStorageGroupKey(const HLConfigStorageGroup *group);
// The group of root's storage with that key; null when there is none.
HLConfigStorageGroup *hlStorageGroupOf(HLConfig *root, const QString &key);

// Makes a group the default one (the value is the group's key, hlStorageGroupKey); undo and redo focus the default
// group box. A group that is gone by the time the edit runs fails with -16 and its name; the first execution refuses
// a default that gives a channel without a group of its own another stored channel's directory
// (hlStorageCheckGroupChange).
class HLStorageGroupsOpSetDefaultGroup : public HLStoragePropertyOp<HLConfigStorageGroups, QString>
{
public:
    explicit HLStorageGroupsOpSetDefaultGroup(const HLConfigStorageGroup *group);

    static const Property &defaultGroup();

protected:
    void apply(HLConfig *target, AcqError &err) override;

private:
    QString m_groupName;
};

// An edit of one declared property of a group, found again by its key whenever it runs (a group that is gone fails
// with -16 and its name). Undo and redo select the group in the list and show the edited control.
template <class Base> class HLStorageGroupPropertyOp : public Base
{
public:
    template <class... Args>
    HLStorageGroupPropertyOp(const HLConfigStorageGroup *group, Args &&...args)
        : Base(findGroup(group), group, std::forward<Args>(args)..., &showGroup, hlStorageGroupKey(group),
               group->displayName())
    {}

protected:
    static typename Base::Base::Find findGroup(const HLConfigStorageGroup *group);
    static void showGroup(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                          const HLConfigModificationOpAction &action);
};

using HLStorageGroupStringOp = HLStorageGroupPropertyOp<HLStoragePropertyOp<HLConfigStorageGroup, QString>>;

// A new name from the groups list; the list refuses an empty or taken name.
class HLStorageGroupOpRename : public HLStorageGroupStringOp
{
public:
    HLStorageGroupOpRename(const HLConfigStorageGroup *group, const QString &name);

    static const Property &name();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

// The subdirectory prefix; quick typing on one group is one step. The first execution refuses a prefix that
// gives a channel of the group an unsafe or shared directory (HLConfigStorageChannels::checkDirNames). Undo and
// redo put the cursor back into the prefix line.
class HLStorageGroupOpSetSubdirPrefix : public HLStorageGroupPropertyOp<HLStorageTextPropertyOp<HLConfigStorageGroup>>
{
public:
    HLStorageGroupOpSetSubdirPrefix(const HLConfigStorageGroup *group, const HLTextChangeInfo &change);

    static const Property &subdirPrefix();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

// The format the group gives one data type (the format's id, empty for none); undo and redo select that type's
// row.
class HLStorageGroupOpSetDataTypeAccess : public HLStorageGroupStringOp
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
