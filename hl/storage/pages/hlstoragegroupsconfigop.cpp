/*
 * Implements the undoable edits of storage groups: adding, removing, choosing the default,
 * renaming, and setting the subdirectory prefix or the sample format per data type. Operations
 * hold an instance reference or the id's text instead of a group pointer and search the
 * configuration again when they run, because a removal that is undone yields a new object. Add and
 * remove work on the group list directly; the other edits go through declared properties, some
 * with an apply override that can refuse the value first. After an undo or redo, a chain of
 * updaters narrows down from the tab to the group, its parameters and the edited control.
 */
#include "hl/storage/pages/hlstoragegroupsconfigop.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/pages/hlstoragechannelsconfigop.h"
#include "hl/storage/pages/hlstorageconfigpanel.h"
#include "hl/storage/pages/hlstoragegroupconfigwidget.h"
#include "hl/storage/pages/hlstoragegroupsconfigpage.h"

#include <map>
#include <memory>

namespace {
// Shows the "Storage groups" tab, then the kind's own step on it.
class HLStorageGroupsOpWgtUpdater : public HLStorageOpWgtUpdater
{
public:
    void update(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) const override
    {
        // The tab has to be current before updatePage runs, because the overrides focus or select
        // controls that sit on it.
        panel->setCurrentPage(panel->groupsPage());
        updatePage(target, panel->groupsPage(), op, action);
    }
    // Empty by default: adding and removing a group use this class directly and need no more than
    // the tab.
    virtual void updatePage(HLConfig *, HLStorageGroupsConfigPage *, HLConfigModificationOp *,
                            const HLConfigModificationOpAction &) const
    {}

    static const HLStorageGroupsOpWgtUpdater &instance()
    {
        // Trackers store the updater's address, so the instance needs static lifetime; it has no
        // fields, which lets the add and remove operations share it.
        static const HLStorageGroupsOpWgtUpdater updater;
        return updater;
    }
};

// The general parameters get the focus, then the kind's own step on them.
class HLStoragesGenParamOpWgtUpdater : public HLStorageGroupsOpWgtUpdater
{
public:
    void updatePage(HLConfig *target, HLStorageGroupsConfigPage *page, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) const override
    {
        // The widget takes the focus first so that the subclass step can move it on to one
        // control; in the reverse order this call would take the focus away from that control.
        page->generalParams()->setFocus(Qt::OtherFocusReason);
        updateGenParams(target, page->generalParams(), op, action);
    }
    virtual void updateGenParams(HLConfig *target, HLStorageGroupsGeneralParamsWidget *widget,
                                 HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const = 0;
};

class HLStoragesGenParamOpWgtUpdaterDefGroup final : public HLStoragesGenParamOpWgtUpdater
{
public:
    void updateGenParams(HLConfig *, HLStorageGroupsGeneralParamsWidget *widget, HLConfigModificationOp *,
                         const HLConfigModificationOpAction &) const override
    {
        widget->focusDefaultGroup();
    }
};

// Selects the operation's group in the list (when it is still there), then the kind's own step.
class HLStorageGroupSpecOpWgtUpdater : public HLStorageGroupsOpWgtUpdater
{
public:
    void updatePage(HLConfig *target, HLStorageGroupsConfigPage *page, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) const override
    {
        // focusKey().object holds the text from hlStorageGroupKey. Searching by it finds the group
        // even if an undone removal has rebuilt the object since the edit. An operation of another
        // kind, or a group that is gone, leaves the selection as it is.
        auto *groupOp = dynamic_cast<HLSnapshotOp *>(op);
        HLConfigStorageGroup *group = groupOp ? hlStorageGroupOf(target, groupOp->focusKey().object) : nullptr;
        if (!group)
            return;
        page->selectGroup(group);
        updateGroup(target, group, page, op, action);
    }
    virtual void updateGroup(HLConfig *, HLConfigStorageGroup *, HLStorageGroupsConfigPage *, HLConfigModificationOp *,
                             const HLConfigModificationOpAction &) const
    {}

    static const HLStorageGroupSpecOpWgtUpdater &instance()
    {
        static const HLStorageGroupSpecOpWgtUpdater updater;
        return updater;
    }
};

// Shows the group editor's "Parameters" tab, then the kind's own step on it.
class HLStorageGroupSpecOpParamsWgtUpdater : public HLStorageGroupSpecOpWgtUpdater
{
public:
    void updateGroup(HLConfig *target, HLConfigStorageGroup *, HLStorageGroupsConfigPage *page,
                     HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const override
    {
        // The group is already selected at this point, so the tab shown here belongs to the
        // operation's group and not to the one selected before.
        page->showGroupParams();
        updateParams(target, page->groupParams(), op, action);
    }
    virtual void updateParams(HLConfig *target, HLStorageGroupParamsWidget *widget, HLConfigModificationOp *op,
                              const HLConfigModificationOpAction &action) const = 0;
};

class HLStorageGroupSpecOpWgtUpdaterSubdir final : public HLStorageGroupSpecOpParamsWgtUpdater
{
public:
    void updateParams(HLConfig *, HLStorageGroupParamsWidget *widget, HLConfigModificationOp *op,
                      const HLConfigModificationOpAction &action) const override
    {
        // An undo returns the cursor to where it stood before the edit, a redo to where it ended.
        // For one character typed at position 3, that is 3 after an undo and 4 after a redo.
        if (auto *prefixOp = dynamic_cast<HLStorageGroupOpSetSubdirPrefix *>(op))
            widget->focusSubdirPrefix(action.isUndo() ? prefixOp->change().posBefore : prefixOp->change().posAfter);
    }

    static const HLStorageGroupSpecOpWgtUpdaterSubdir &instance()
    {
        static const HLStorageGroupSpecOpWgtUpdaterSubdir updater;
        return updater;
    }
};

class HLStorageGroupSpecOpWgtUpdaterDataTypeAcc final : public HLStorageGroupSpecOpParamsWgtUpdater
{
public:
    void updateParams(HLConfig *, HLStorageGroupParamsWidget *widget, HLConfigModificationOp *op,
                      const HLConfigModificationOpAction &) const override
    {
        // Undo and redo select the same entry, since the data type is fixed when the operation is
        // made and just its format changes.
        if (auto *accessOp = dynamic_cast<HLStorageGroupOpSetDataTypeAccess *>(op))
            widget->dataTypeAccess()->selectType(accessOp->dataType());
    }

    static const HLStorageGroupSpecOpWgtUpdaterDataTypeAcc &instance()
    {
        static const HLStorageGroupSpecOpWgtUpdaterDataTypeAcc updater;
        return updater;
    }
};

const HLStorageOpWgtUpdater &defaultGroupUpdater()
{
    static const HLStoragesGenParamOpWgtUpdaterDefGroup updater;
    return updater;
}

// An invalid reference, as an add operation has until it first succeeds, counts as not found. The
// name serves the error text and plays no part in the search.
HLConfigStorageGroup *findByRef(HLConfigStorageGroups *groups, const HLObjectInstanceRef &ref, const QString &name,
                                AcqError &err)
{
    HLConfigStorageGroup *group = ref.isValid() ? groups->group(ref) : nullptr;
    if (!group)
        err.keepFirst(HLErrors::objectNotFound(name));
    return group;
}
} // namespace

void HLStorageGroupsConfigOp::exec(HLConfig *target, AcqError &err)
{
    // When the storage is missing, storageOf has already recorded the error, so the step is
    // skipped without a second one.
    if (HLConfigStorage *storage = storageOf(target, err))
        execGroups(storage->groups(), err);
}

void HLStorageGroupsConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigStorage *storage = storageOf(target, err))
        undoGroups(storage->groups(), err);
}

// ---- add

HLStorageGroupsOpAddGroup::HLStorageGroupsOpAddGroup(const HLConfigStorageGroups *groups, int position)
    : HLStorageGroupsConfigOp(HLStorageGroupsOpWgtUpdater::instance())
    , m_name(groups->defaultObjectName(nullptr))
    , m_position(position)
{}

QString HLStorageGroupsOpAddGroup::mergeKey() const
{
    return QStringLiteral("storage_groups_add_group");
}

QString HLStorageGroupsOpAddGroup::description() const
{
    return HLStorageGroupsConfigPage::tr("Storage group '%1' addition").arg(m_name);
}

void HLStorageGroupsOpAddGroup::execGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    // The first execution takes the next free id; a redo asks for the same one again.
    auto *group = new HLConfigStorageGroup(groups->root(), m_name, groups, m_ref.id());
    // QPointer becomes null if the group is destroyed during insertObject, so the reference below
    // is read from a live object or not at all.
    QPointer<HLConfigStorageGroup> added = group;
    groups->insertObject(group, err, m_position);
    // The reference is stored after a successful insertion and feeds the next execution. If the
    // first run yields id 7, a redo asks for 7 again, and later edits in the history that look for
    // the text of that id find their group.
    if (err.isSuccess() && added)
        m_ref = added->instanceRef();
}

void HLStorageGroupsOpAddGroup::undoGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    if (HLConfigStorageGroup *group = findByRef(groups, m_ref, m_name, err))
        groups->removeGroup(group);
}

// ---- remove

HLStorageGroupsOpRemoveGroup::HLStorageGroupsOpRemoveGroup(HLConfigStorageGroup *group)
    : HLStorageGroupsConfigOp(HLStorageGroupsOpWgtUpdater::instance())
    , m_ref(group->instanceRef())
    , m_name(group->displayName())
{
    // The group's data, its index and its default flag are taken here, while it is still in the
    // list; once execGroups has run they can no longer be read from it.
    group->save(m_json);
    if (auto *groups = qobject_cast<const HLConfigStorageGroups *>(group->parent())) {
        m_index = groups->indexOfObject(group);
        m_wasDefault = groups->defaultGroup() == group;
    }
}

QString HLStorageGroupsOpRemoveGroup::mergeKey() const
{
    return QStringLiteral("storage_groups_remove_group");
}

QString HLStorageGroupsOpRemoveGroup::description() const
{
    return HLStorageGroupsConfigPage::tr("Storage group '%1' removal").arg(m_name);
}

void HLStorageGroupsOpRemoveGroup::execGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    // After an undo the list holds the object that undoGroups built, not the one given to the
    // constructor, so a redo has to look it up by reference.
    if (HLConfigStorageGroup *group = findByRef(groups, m_ref, m_name, err))
        groups->removeGroup(group);
}

void HLStorageGroupsOpRemoveGroup::undoGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    // The unique_ptr owns the group until it is inserted, so a failed load deletes the partly
    // filled object and leaves the list untouched.
    std::unique_ptr<HLConfigStorageGroup> group(new HLConfigStorageGroup(groups->root(), QString(), groups));
    group->load(m_json, err);
    if (!err.isSuccess())
        return;
    QPointer<HLConfigStorageGroup> back = group.get();
    // Ownership is given up with this call, hence the QPointer for the later check. The default is
    // set last, since the group must be back in the list first, at the index it had when the
    // operation was made.
    groups->insertObject(group.release(), err, m_index);
    if (err.isSuccess() && back && m_wasDefault)
        groups->setDefaultGroup(back);
}

// ---- default group

HLStorageGroupsOpSetDefaultGroup::HLStorageGroupsOpSetDefaultGroup(const HLConfigStorageGroup *group)
    : HLPropertySnapshotOp(
          [](HLConfig *root, AcqError &err) {
              HLConfigStorage *storage = HLStorageConfigOp::storageOf(root, err);
              return storage ? storage->groups() : nullptr;
          },
          qobject_cast<const HLConfigStorageGroups *>(group->parent()), defaultGroup(), hlStorageGroupKey(group))
    , m_groupName(group->displayName())
{
    auto *groups = qobject_cast<const HLConfigStorageGroups *>(group->parent());
    // The old default is read before the edit runs. Both names are copied into the description,
    // which therefore stays the same after the default changes or a group is renamed or removed.
    const HLConfigStorageGroup *old = groups ? groups->defaultGroup() : nullptr;
    setDescribe([oldName = old ? old->displayName() : QString(), newName = m_groupName] {
        return HLStorageGroupsGeneralParamsWidget::tr("Change storage default group from '%1' to '%2'")
            .arg(oldName, newName);
    });
    addFinishTracker(HLStorageOpBgFinishTracker(&defaultGroupUpdater()));
}

const HLEditProperty<HLConfigStorageGroups, QString> &HLStorageGroupsOpSetDefaultGroup::defaultGroup()
{
    using Groups = HLConfigStorageGroups;
    // The property turns the default group into its key text and back, so the snapshot holds no
    // pointer to a group. No default reads as an empty string.
    static const HLEditProperty<Groups, QString> p = HLEditProperty<Groups, QString>(
        QStringLiteral("DefaultGroupRef"),
        [](const Groups &groups) {
            return groups.defaultGroup() ? hlStorageGroupKey(groups.defaultGroup()) : QString();
        },
        [](Groups &groups, const QString &key) {
            // A key that matches no group leaves the default unchanged and reports nothing, as a
            // setter has no error argument; apply therefore checks the key beforehand.
            if (HLConfigStorageGroup *group = hlStorageGroupOf(groups.root(), key))
                groups.setDefaultGroup(group);
        });
    return p;
}

void HLStorageGroupsOpSetDefaultGroup::apply(HLConfig *target, AcqError &err)
{
    // The error names the group as it was called when the operation was made, because a group that
    // is gone can no longer be asked for its name.
    if (!hlStorageGroupOf(target, value()))
        err.keepFirst(HLErrors::objectNotFound(m_groupName));
    else
        HLPropertySnapshotOp::apply(target, err);
}

// ---- one group

QString hlStorageGroupKey(const HLConfigStorageGroup *group)
{
    // The key comes from the id and not from the name, so a rename does not break the operations
    // that refer to the group.
    return group->instanceRef().id().text();
}

// Walks the list and compares key texts, skipping objects that are not groups. A null root, a
// missing storage and an unknown key all give null without an error, so callers that need one must
// record it themselves.
HLConfigStorageGroup *hlStorageGroupOf(HLConfig *root, const QString &key)
{
    HLConfigStorage *storage = root ? HLConfigStorage::fromRoot(root) : nullptr;
    if (!storage)
        return nullptr;
    for (HLConfigInstanceIDNamedObject *object : storage->groups()->objects()) {
        auto *group = qobject_cast<HLConfigStorageGroup *>(object);
        if (group && hlStorageGroupKey(group) == key)
            return group;
    }
    return nullptr;
}

HLPropertySnapshotOp<HLConfigStorageGroup, QString>::Find hlStorageGroupFind(const HLConfigStorageGroup *group)
{
    // Key and name are captured by value, so the finder stays usable after the group object is
    // deleted.
    return [key = hlStorageGroupKey(group), name = group->displayName()](HLConfig *root, AcqError &err) {
        HLConfigStorageGroup *found = HLStorageConfigOp::storageOf(root, err) ? hlStorageGroupOf(root, key) : nullptr;
        // The not-found error is added when nothing has been recorded yet. With no storage module,
        // storageOf has already failed, and that more basic error is the one kept.
        if (!found && err.isSuccess())
            err.keepFirst(HLErrors::objectNotFound(name));
        return found;
    };
}

// Shared by rename and format edits. The key is passed on as the operation's object and comes back
// through focusKey().object, which the updaters and the apply override of rename use to find the
// group.
HLStorageGroupPropertyOp::HLStorageGroupPropertyOp(const HLConfigStorageGroup *group, const Property &property,
                                                   const QString &value, const HLStorageOpWgtUpdater &updater)
    : HLPropertySnapshotOp(hlStorageGroupFind(group), group, property, value, QString(), hlStorageGroupKey(group),
                           group->displayName())
{
    addFinishTracker(HLStorageOpBgFinishTracker(&updater));
}

namespace {
using Group = HLConfigStorageGroup;

// An empty id or one without a matching plugin gives an empty name, so the description shows '' in
// that place. The lookup needs the data type as well as the id.
QString formatName(const HLChannelDataType &type, const QString &id)
{
    const HLStorageDataAccessPlugin *format = id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, type);
    return format ? format->displayName() : QString();
}
} // namespace

// ---- rename

HLStorageGroupOpRename::HLStorageGroupOpRename(const HLConfigStorageGroup *group, const QString &newName)
    : HLStorageGroupPropertyOp(group, name(), newName, HLStorageGroupSpecOpWgtUpdater::instance())
{}

const HLStorageGroupOpRename::Property &HLStorageGroupOpRename::name()
{
    // The setter goes through the parent list's renameObject instead of writing the name directly.
    // It has no way to pass an error on, so the result stays local; apply makes the same call with
    // the edit's own error.
    static const Property p =
        Property(
            QStringLiteral("CustomName"), [](const Group &group) { return group.customName(); },
            [](Group &group, const QString &value) {
                AcqError err;
                if (auto *groups = qobject_cast<HLConfigStorageGroups *>(group.parent()))
                    groups->renameObject(&group, value, err);
            })
            .withText([](const QString &, const QString &from, const QString &to) {
                return HLStorageGroupParamsWidget::tr("Rename storage group from '%1' to '%2'").arg(from, to);
            });
    return p;
}

void HLStorageGroupOpRename::apply(HLConfig *target, AcqError &err)
{
    // The list's refusal is the edit's error.
    HLConfigStorageGroup *group = hlStorageGroupOf(target, focusKey().object);
    // When the group is gone, the base apply runs instead; its finder fails to locate the group
    // and records the not-found error.
    auto *groups = group ? qobject_cast<HLConfigStorageGroups *>(group->parent()) : nullptr;
    if (groups)
        groups->renameObject(group, value(), err);
    else
        HLStorageGroupPropertyOp::apply(target, err);
}

// ---- subdirectory prefix

HLStorageGroupOpSetSubdirPrefix::HLStorageGroupOpSetSubdirPrefix(const HLConfigStorageGroup *group,
                                                                 const HLTextChangeInfo &change)
    : HLStorageTextPropertyOp(hlStorageGroupFind(group), group, subdirPrefix(), group->subdirPrefix(), change,
                              HLStorageGroupSpecOpWgtUpdaterSubdir::instance(), hlStorageGroupKey(group),
                              group->displayName())
{}

const HLStorageGroupOpSetSubdirPrefix::Property &HLStorageGroupOpSetSubdirPrefix::subdirPrefix()
{
    // The name argument is the group's display name as it was when the operation was made, while
    // from and to follow the text change, so merged typing reads as one change.
    static const Property p = Property(QStringLiteral("SubdirPrefix"), &Group::subdirPrefix, &Group::setSubdirPrefix)
                                  .withText([](const QString &name, const QString &from, const QString &to) {
                                      return HLConfigModificationOpsTextHelpers::changeText(
                                          HLStorageGroupParamsWidget::tr("storage group '%1'").arg(name),
                                          HLStorageGroupParamsWidget::tr("subdirectory prefix"), from, to);
                                  });
    return p;
}

void HLStorageGroupOpSetSubdirPrefix::apply(HLConfig *target, AcqError &err)
{
    // The check comes before the base apply, so a refused prefix is not written. If the group is
    // gone, the check is skipped and the base reports the missing group.
    if (HLConfigStorageGroup *group = hlStorageGroupOf(target, focusKey().object)) {
        HLConfigStorage *storage = HLConfigStorage::fromRoot(target);
        const QString prefix = change().text;
        // Each channel of this group is tested under the directory name it would get. With prefix
        // "run_" and channel directory "ch1" that is "run_ch1"; with "data/" it would be
        // "data/ch1", which is not one plain file-name component and gives -105.
        hlStorageCheckChannelDirs(
            storage ? storage->channels() : nullptr,
            [group](const HLConfigStorageChannel *ch) { return ch->group() == group; },
            [&prefix](const HLConfigStorageChannel *ch) { return prefix + ch->channelDirName(); }, err);
        if (!err.isSuccess())
            return;
    }
    HLStorageTextPropertyOp::apply(target, err);
}

// ---- sample store format

HLStorageGroupOpSetDataTypeAccess::HLStorageGroupOpSetDataTypeAccess(const HLConfigStorageGroup *group,
                                                                     const HLChannelDataType &type,
                                                                     const HLStorageDataAccessPlugin *format)
    : HLStorageGroupPropertyOp(group, access(type), format ? format->typeId() : QString(),
                               HLStorageGroupSpecOpWgtUpdaterDataTypeAcc::instance())
    , m_type(&type)
{
    // The old format is read from the group here, before the edit changes it. Names are copied,
    // but the type is held by reference, here and in m_type, so it must outlive the operation.
    setDescribe([groupName = group->displayName(), &type, oldName = formatName(type, access(type).get(*group)),
                 newName = format ? format->displayName() : QString()] {
        return HLStorageGroupParamsWidget::tr(
                   "Change storage group '%1' sample store format for type '%2' from '%3' to '%4'")
            .arg(groupName, type.displayName(), oldName, newName);
    });
}

const HLStorageGroupOpSetDataTypeAccess::Property &
HLStorageGroupOpSetDataTypeAccess::access(const HLChannelDataType &type)
{
    // One property per storable type, made once; the edits keep pointers to them.
    static const std::map<const HLChannelDataType *, Property> properties = [] {
        // The map is keyed by the address of the type, so a lookup needs the same object that
        // storableTypes returns; an equal copy would not be found. Elements of a std::map keep
        // their place, and the map is const once built, so references to its properties stay
        // valid.
        std::map<const HLChannelDataType *, Property> map;
        for (const HLChannelDataType *t : HLStorageDataAccessPlugin::storableTypes()) {
            map.emplace(t, Property(
                               QStringLiteral("Access_") + t->id(),
                               [t](const Group &group) {
                                   const HLStorageDataAccessPlugin *format = group.dataTypesAccess()->plugin(*t);
                                   return format ? format->typeId() : QString();
                               },
                               [t](Group &group, const QString &id) {
                                   // An empty id is passed on as a null plugin, matching the
                                   // getter, which reads a null plugin as an empty id; undo can
                                   // thus put back a type that had no format.
                                   group.dataTypesAccess()->setPlugin(
                                       *t, id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, *t));
                               }));
        }
        return map;
    }();
    // Stands in for a type outside the map so that a reference can still be returned: it reads as
    // empty and ignores writes.
    static const Property none = Property(
        QString(), [](const Group &) { return QString(); }, [](Group &, const QString &) {});
    const auto it = properties.find(&type);
    return it != properties.end() ? it->second : none;
}
