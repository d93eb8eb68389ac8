/*
 * Implements the edits of storage groups: adding, removing and renaming a group, choosing the
 * default group, and setting a group's subdirectory prefix and sample formats. The property edits
 * refer to their group by a key text, not by a pointer, and look it up again in the configuration
 * they are applied to. Removal, change of default and change of prefix first check what the edit
 * would do to the channels; a problem goes into err and the change is not made. Static Property
 * objects supply the getter and setter of each value. The show functions bring the panel to the
 * groups page and, where the edit has a target there, select or focus it.
 */
#include "hl/storageui/pages/hlstoragegroupsconfigop.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storageui/pages/hlstoragechannelsconfigop.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/storageui/pages/hlstoragegroupconfigwidget.h"
#include "hl/storageui/pages/hlstoragegroupsconfigpage.h"

#include <map>
#include <memory>

namespace {
using Group = HLConfigStorageGroup;

// Switches the page before returning it, because callers go on to select rows and move the focus,
// and a widget on a hidden page cannot take the focus.
HLStorageGroupsConfigPage *showGroups(HLStorageConfigPanel *panel)
{
    panel->setCurrentPage(panel->groupsPage());
    return panel->groupsPage();
}

// Gives an empty name for an empty id, which stands for no format, and also for an id without a
// plugin for this type.
QString formatName(const HLChannelDataType &type, const QString &id)
{
    const HLStorageDataAccessPlugin *format = id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, type);
    return format ? format->displayName() : QString();
}
} // namespace

// ---- the list

HLConfigStorageGroups *HLStorageGroupsKind::list(HLConfig *root, AcqError &err)
{
    // storageOf() receives err so that it can report a root without a storage; the caller then
    // gets a null list.
    HLConfigStorage *storage = HLStorageConfigOp::storageOf(root, err);
    return storage ? storage->groups() : nullptr;
}

// Shows the page without selecting a group, since after a removal or an undone addition the group
// is no longer in the list.
template <class Edit>
void HLStorageGroupsConfigOp<Edit>::showGroupsTab(HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *,
                                                  const HLConfigModificationOpAction &)
{
    showGroups(panel);
}

// The template's body stands in this source file, so each base it is used with needs an
// instantiation here; a further one without its line would fail to link.
template class HLStorageGroupsConfigOp<HLListItemAddOp<HLStorageGroupsKind, HLStorageConfigOp>>;
template class HLStorageGroupsConfigOp<HLListItemRemoveOp<HLStorageGroupsKind, HLStorageConfigOp>>;

// One key serves all additions, whichever group they add. Removal has a key of its own, so the two
// kinds of edit do not share one.
QString HLStorageGroupsOpAddGroup::mergeKey() const
{
    return QStringLiteral("storage_groups_add_group");
}

QString HLStorageGroupsOpAddGroup::description() const
{
    return HLStorageGroupsConfigPage::tr("Storage group '%1' addition").arg(itemName());
}

void HLStorageGroupsOpRemoveGroup::exec(HLConfig *target, AcqError &err)
{
    // Checked before the first removal only (a redo finds the list as it was then); the group's channels move to
    // the default group.
    HLConfigStorageGroups *groups = m_stored.isEmpty() ? listOf(target, err) : nullptr;
    // Stays null on a redo, with an invalid reference or for a group not in the list. The check is
    // then skipped and the base exec() deals with the case.
    const HLConfigStorageGroup *group = groups && m_ref.isValid() ? groups->group(m_ref) : nullptr;
    // For the default group the fallback would be the group itself, so there is no move to check.
    if (group && group != groups->defaultGroup()) {
        const HLConfigStorageGroup *fallback = groups->defaultGroup();
        // The function answers which group a channel would have after the removal. When B is
        // removed and A is the default, a channel of B counts as belonging to A, and a channel of
        // C keeps C.
        hlStorageCheckGroupChange(
            *HLConfigStorage::fromRoot(target),
            [group, fallback](const HLConfigStorageChannel *ch) {
                return ch->group() == group ? fallback : ch->group();
            },
            err);
    }
    // An error from finding the list or from the check ends the edit here, with the list
    // untouched.
    if (err.isSuccess())
        HLStorageGroupsConfigOp::exec(target, err);
}

QString HLStorageGroupsOpRemoveGroup::mergeKey() const
{
    return QStringLiteral("storage_groups_remove_group");
}

QString HLStorageGroupsOpRemoveGroup::description() const
{
    return HLStorageGroupsConfigPage::tr("Storage group '%1' removal").arg(itemName());
}

// ---- default group

HLStorageGroupsOpSetDefaultGroup::HLStorageGroupsOpSetDefaultGroup(const HLConfigStorageGroup *group)
    : HLStoragePropertyOp(
          &HLStorageGroupsKind::list, qobject_cast<const HLConfigStorageGroups *>(group->parent()), defaultGroup(),
          hlStorageGroupKey(group),
          [](HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *, const HLConfigModificationOpAction &) {
              // Goes from the outside in: first the page, then the general parameters, then the
              // default group field inside them.
              HLStorageGroupsConfigPage *page = showGroups(panel);
              page->generalParams()->setFocus(Qt::OtherFocusReason);
              page->generalParams()->focusDefaultGroup();
          })
    , m_groupName(group->displayName())
{
    auto *groups = qobject_cast<const HLConfigStorageGroups *>(group->parent());
    const HLConfigStorageGroup *old = groups ? groups->defaultGroup() : nullptr;
    // Both names are captured as text now: once the edit is applied the old default can no longer
    // be read from the list, and either group may be gone later. The sentence itself is translated
    // whenever it is asked for.
    setDescribe([oldName = old ? old->displayName() : QString(), newName = m_groupName] {
        return HLStorageGroupsGeneralParamsWidget::tr("Change storage default group from '%1' to '%2'")
            .arg(oldName, newName);
    });
}

const HLStorageGroupsOpSetDefaultGroup::Property &HLStorageGroupsOpSetDefaultGroup::defaultGroup()
{
    using Groups = HLConfigStorageGroups;
    // The default group is handled as its key text, and no default group as an empty string. Being
    // a static, the property outlives the operations that refer to it.
    static const Property p = Property(
        QStringLiteral("DefaultGroupRef"),
        [](const Groups &groups) {
            return groups.defaultGroup() ? hlStorageGroupKey(groups.defaultGroup()) : QString();
        },
        [](Groups &groups, const QString &key) {
            // A key without a matching group leaves the default as it is. The setter cannot report
            // this, which is why apply() looks the group up first and sets the error.
            if (HLConfigStorageGroup *group = hlStorageGroupOf(groups.root(), key))
                groups.setDefaultGroup(group);
        });
    return p;
}

void HLStorageGroupsOpSetDefaultGroup::apply(HLConfig *target, AcqError &err)
{
    const HLConfigStorageGroup *group = hlStorageGroupOf(target, value());
    if (!group) {
        // The stored name is used because there is no group left to ask. keepFirst() does not
        // replace an error that is already set.
        err.keepFirst(HLErrors::objectNotFound(m_groupName));
        return;
    }
    // The channels without a group of their own move to the new default.
    hlStorageCheckGroupChange(
        *HLConfigStorage::fromRoot(target),
        [group](const HLConfigStorageChannel *ch) { return ch->groupRef()->boundGroup() ? ch->group() : group; }, err);
    if (err.isSuccess())
        HLStoragePropertyOp::apply(target, err);
}

// ---- one group

QString hlStorageGroupKey(const HLConfigStorageGroup *group)
{
    // Built from the instance id and not from the display name, as the name is what a rename
    // changes while the edit still has to find its group.
    return group->instanceRef().id().text();
}

// Searches the storage's groups one by one for the key. A null root, a root without a storage and
// an unknown key all give null, and no error is reported; callers that need one set it themselves.
HLConfigStorageGroup *hlStorageGroupOf(HLConfig *root, const QString &key)
{
    HLConfigStorage *storage = root ? HLConfigStorage::fromRoot(root) : nullptr;
    if (!storage)
        return nullptr;
    for (HLConfigInstanceIDNamedObject *object : storage->groups()->objects()) {
        // The list hands out its objects by their base type, so each is cast, and anything that is
        // not a storage group is passed over.
        auto *group = qobject_cast<HLConfigStorageGroup *>(object);
        if (group && hlStorageGroupKey(group) == key)
            return group;
    }
    return nullptr;
}

// Returns a finder that keeps copies of key and name, so it stays usable after the group passed in
// has been deleted.
template <class Base>
typename Base::Base::Find HLStorageGroupPropertyOp<Base>::findGroup(const HLConfigStorageGroup *group)
{
    return [key = hlStorageGroupKey(group), name = group->displayName()](HLConfig *root, AcqError &err) {
        // storageOf() is asked first only because it can fill err; hlStorageGroupOf() would give
        // null without saying why.
        HLConfigStorageGroup *found = HLStorageConfigOp::storageOf(root, err) ? hlStorageGroupOf(root, key) : nullptr;
        // Reports the missing group by name only if nothing failed before, so a missing storage is
        // not also reported as a missing group.
        if (!found && err.isSuccess())
            err.keepFirst(HLErrors::objectNotFound(name));
        return found;
    };
}

// One function serves all edits of a single group, so the kind of edit is found by dynamic_cast. A
// rename matches neither cast below and ends with the group selected. If the group no longer
// exists, only the page is shown.
template <class Base>
void HLStorageGroupPropertyOp<Base>::showGroup(HLConfig *target, HLStorageConfigPanel *panel,
                                               HLConfigModificationOp *op, const HLConfigModificationOpAction &action)
{
    HLStorageGroupsConfigPage *page = showGroups(panel);
    auto *groupOp = dynamic_cast<HLSnapshotOp *>(op);
    HLConfigStorageGroup *group = groupOp ? hlStorageGroupOf(target, groupOp->focusKey().object) : nullptr;
    if (!group)
        return;
    // Comes before the focus steps, since the parameters tab shows the selected group and would
    // otherwise put the focus on another group's values.
    page->selectGroup(group);
    auto *prefixOp = dynamic_cast<HLStorageGroupOpSetSubdirPrefix *>(op);
    auto *accessOp = dynamic_cast<HLStorageGroupOpSetDataTypeAccess *>(op);
    if (prefixOp || accessOp)
        page->showGroupParams();
    // The cursor position depends on the action being shown, so the operation is asked for it each
    // time.
    if (prefixOp)
        page->groupParams()->focusSubdirPrefix(prefixOp->cursor(action));
    if (accessOp)
        page->groupParams()->dataTypeAccess()->selectType(accessOp->dataType());
}

// The first base takes a plain string value, the second a typed change with its cursor positions,
// as the prefix edit needs.
template class HLStorageGroupPropertyOp<HLStoragePropertyOp<HLConfigStorageGroup, QString>>;
template class HLStorageGroupPropertyOp<HLStorageTextPropertyOp<HLConfigStorageGroup>>;

// ---- rename

HLStorageGroupOpRename::HLStorageGroupOpRename(const HLConfigStorageGroup *group, const QString &newName)
    : HLStorageGroupPropertyOp(group, name(), newName)
{}

const HLStorageGroupOpRename::Property &HLStorageGroupOpRename::name()
{
    static const Property p =
        Property(
            QStringLiteral("CustomName"), [](const Group &group) { return group.customName(); },
            [](Group &group, const QString &value) {
                // An error raised here stays local, as a property setter has no way to pass it on.
                // apply() therefore calls renameObject() itself.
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
    // The list does the renaming, not the group, so that it can refuse a name. Without the group
    // or its list the case is left to the base apply().
    auto *groups = group ? qobject_cast<HLConfigStorageGroups *>(group->parent()) : nullptr;
    if (groups)
        groups->renameObject(group, value(), err);
    else
        HLStorageGroupPropertyOp::apply(target, err);
}

// ---- subdirectory prefix

HLStorageGroupOpSetSubdirPrefix::HLStorageGroupOpSetSubdirPrefix(const HLConfigStorageGroup *group,
                                                                 const HLTextChangeInfo &change)
    : HLStorageGroupPropertyOp(group, subdirPrefix(), group->subdirPrefix(), change)
{}

const HLStorageGroupOpSetSubdirPrefix::Property &HLStorageGroupOpSetSubdirPrefix::subdirPrefix()
{
    static const Property p = Property(QStringLiteral("SubdirPrefix"), &Group::subdirPrefix, &Group::setSubdirPrefix)
                                  .withText([](const QString &name, const QString &from, const QString &to) {
                                      return HLConfigModificationOpsTextHelpers::changeText(
                                          HLStorageGroupParamsWidget::tr("storage group '%1'").arg(name),
                                          HLStorageGroupParamsWidget::tr("subdirectory prefix"), from, to);
                                  });
    return p;
}

// Checks the directory names the new prefix would lead to before setting it. The first function
// picks the channels of this group, the second builds the name each would get: prefix "fast_" and
// channel directory "ch1" give "fast_ch1".
void HLStorageGroupOpSetSubdirPrefix::apply(HLConfig *target, AcqError &err)
{
    HLConfigStorageGroup *group = hlStorageGroupOf(target, focusKey().object);
    if (HLConfigStorage *storage = group ? HLConfigStorage::fromRoot(target) : nullptr) {
        const QString prefix = change().text;
        storage->channels()->checkDirNames(
            [group](const HLConfigStorageChannel *ch) { return ch->group() == group; },
            [&prefix](const HLConfigStorageChannel *ch) { return prefix + ch->channelDirName(); }, err);
        // Returning here leaves the group's prefix unchanged, and the refusal in err is what the
        // editor line reacts to by restoring its text.
        if (!err.isSuccess())
            return;
    }
    HLStorageGroupPropertyOp::apply(target, err);
}

// ---- sample store format

HLStorageGroupOpSetDataTypeAccess::HLStorageGroupOpSetDataTypeAccess(const HLConfigStorageGroup *group,
                                                                     const HLChannelDataType &type,
                                                                     const HLStorageDataAccessPlugin *format)
    : HLStorageGroupPropertyOp(group, access(type), format ? format->typeId() : QString())
    , m_type(&type)
{
    // The old format name is read now, while the group still has it. The type is held by reference
    // here and by pointer in m_type, so it has to outlive the operation.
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
        std::map<const HLChannelDataType *, Property> map;
        for (const HLChannelDataType *t : HLStorageDataAccessPlugin::storableTypes()) {
            // The type's id becomes part of the property id, a type id "abc" giving "Access_abc",
            // so that edits of different types are kept apart. The functions capture the pointer t
            // by value, as the loop variable is gone when they run.
            map.emplace(t, Property(
                               QStringLiteral("Access_") + t->id(),
                               [t](const Group &group) {
                                   const HLStorageDataAccessPlugin *format = group.dataTypesAccess()->plugin(*t);
                                   // An empty id stands for no format; the setter below turns it
                                   // back into a null plugin, so a value read here can be written
                                   // back.
                                   return format ? format->typeId() : QString();
                               },
                               [t](Group &group, const QString &id) {
                                   group.dataTypesAccess()->setPlugin(
                                       *t, id.isEmpty() ? nullptr : HLStorageDataAccessPlugin::findPlugin(id, *t));
                               }));
        }
        return map;
    }();
    // Stands in for a type that is not storable: it reads as empty and writes nothing, so the
    // function has a valid reference to return in that case as well.
    static const Property none = Property(
        QString(), [](const Group &) { return QString(); }, [](Group &, const QString &) {});
    // The map is keyed by address, so a copy of a type object would end up with the empty
    // property.
    const auto it = properties.find(&type);
    return it != properties.end() ? it->second : none;
}
