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

#include <memory>

namespace {
// Shows the "Storage groups" tab, then the kind's own step on it.
class HLStorageGroupsOpWgtUpdater : public HLStorageOpWgtUpdater
{
public:
    void update(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) const override
    {
        panel->setCurrentPage(panel->groupsPage());
        updatePage(target, panel->groupsPage(), op, action);
    }
    virtual void updatePage(HLConfig *, HLStorageGroupsConfigPage *, HLConfigModificationOp *,
                            const HLConfigModificationOpAction &) const
    {}

    static const HLStorageGroupsOpWgtUpdater &instance()
    {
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
        auto *groupOp = dynamic_cast<HLStorageGroupSpecOp *>(op);
        HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
        HLConfigStorageGroup *group = groupOp && storage ? storage->groups()->group(groupOp->groupRef()) : nullptr;
        if (!group)
            return;
        page->selectGroup(group);
        updateGroup(target, group, page, op, action);
    }
    virtual void updateGroup(HLConfig *, HLConfigStorageGroup *, HLStorageGroupsConfigPage *,
                             HLConfigModificationOp *, const HLConfigModificationOpAction &) const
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
    QPointer<HLConfigStorageGroup> added = group;
    groups->insertObject(group, err, m_position);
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
    if (HLConfigStorageGroup *group = findByRef(groups, m_ref, m_name, err))
        groups->removeGroup(group);
}

void HLStorageGroupsOpRemoveGroup::undoGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    std::unique_ptr<HLConfigStorageGroup> group(new HLConfigStorageGroup(groups->root(), QString(), groups));
    group->load(m_json, err);
    if (!err.isSuccess())
        return;
    QPointer<HLConfigStorageGroup> back = group.get();
    groups->insertObject(group.release(), err, m_index);
    if (err.isSuccess() && back && m_wasDefault)
        groups->setDefaultGroup(back);
}

// ---- default group

HLStorageGroupsOpSetDefaultGroup::HLStorageGroupsOpSetDefaultGroup(const HLConfigStorageGroup *group)
    : HLStorageGroupsConfigOp(defaultGroupUpdater())
    , m_newRef(group->instanceRef())
    , m_newName(group->displayName())
{
    auto *groups = qobject_cast<const HLConfigStorageGroups *>(group->parent());
    if (const HLConfigStorageGroup *old = groups ? groups->defaultGroup() : nullptr) {
        m_oldRef = old->instanceRef();
        m_oldName = old->displayName();
    }
}

QString HLStorageGroupsOpSetDefaultGroup::mergeKey() const
{
    return QStringLiteral("storage_groups_set_default_group");
}

QString HLStorageGroupsOpSetDefaultGroup::description() const
{
    return HLStorageGroupsGeneralParamsWidget::tr("Change storage default group from '%1' to '%2'")
        .arg(m_oldName, m_newName);
}

void HLStorageGroupsOpSetDefaultGroup::setDefault(HLConfigStorageGroups *groups, const HLObjectInstanceRef &ref,
                                                  const QString &name, AcqError &err)
{
    if (HLConfigStorageGroup *group = findByRef(groups, ref, name, err))
        groups->setDefaultGroup(group);
}

void HLStorageGroupsOpSetDefaultGroup::execGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    setDefault(groups, m_newRef, m_newName, err);
}

void HLStorageGroupsOpSetDefaultGroup::undoGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    setDefault(groups, m_oldRef, m_oldName, err);
}

// ---- one group

HLStorageGroupSpecOp::HLStorageGroupSpecOp(const HLConfigStorageGroup *group, const HLStorageOpWgtUpdater &updater)
    : HLStorageGroupsConfigOp(updater)
    , m_ref(group->instanceRef())
    , m_name(group->displayName())
{}

bool HLStorageGroupSpecOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    auto *earlier = dynamic_cast<const HLStorageGroupSpecOp *>(previous);
    return earlier && HLStorageGroupsConfigOp::canMergeWith(previous) && earlier->m_ref == m_ref;
}

HLConfigStorageGroup *HLStorageGroupSpecOp::findGroup(HLConfigStorageGroups *groups, AcqError &err) const
{
    return findByRef(groups, m_ref, m_name, err);
}

void HLStorageGroupSpecOp::execGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    HLConfigStorageGroup *group = findGroup(groups, err);
    if (group && err.isSuccess())
        execGroup(groups, group, err);
}

void HLStorageGroupSpecOp::undoGroups(HLConfigStorageGroups *groups, AcqError &err)
{
    HLConfigStorageGroup *group = findGroup(groups, err);
    if (group && err.isSuccess())
        undoGroup(groups, group, err);
}

// ---- rename

HLStorageGroupOpRename::HLStorageGroupOpRename(const HLConfigStorageGroup *group, const QString &name)
    : HLStorageGroupSpecOp(group, HLStorageGroupSpecOpWgtUpdater::instance())
    , m_old(group->customName())
    , m_new(name)
{}

QString HLStorageGroupOpRename::mergeKey() const
{
    return QStringLiteral("storage_group_param_name");
}

QString HLStorageGroupOpRename::description() const
{
    return HLStorageGroupParamsWidget::tr("Rename storage group from '%1' to '%2'").arg(m_old, m_new);
}

void HLStorageGroupOpRename::execGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err)
{
    groups->renameObject(group, m_new, err);
}

void HLStorageGroupOpRename::undoGroup(HLConfigStorageGroups *groups, HLConfigStorageGroup *group, AcqError &err)
{
    groups->renameObject(group, m_old, err);
}

// ---- subdirectory prefix

HLStorageGroupOpSetSubdirPrefix::HLStorageGroupOpSetSubdirPrefix(const HLConfigStorageGroup *group,
                                                                 const HLTextChangeInfo &change)
    : HLStorageGroupSpecOp(group, HLStorageGroupSpecOpWgtUpdaterSubdir::instance())
    , m_change(group->subdirPrefix(), change)
{}

QString HLStorageGroupOpSetSubdirPrefix::mergeKey() const
{
    return QStringLiteral("storage_group_param_subdir_prefix");
}

QString HLStorageGroupOpSetSubdirPrefix::description() const
{
    return HLConfigModificationOpsTextHelpers::changeText(
        HLStorageGroupParamsWidget::tr("storage group '%1'").arg(groupName()),
        HLStorageGroupParamsWidget::tr("subdirectory prefix"), m_change.prevText, m_change.text);
}

bool HLStorageGroupOpSetSubdirPrefix::hasEffect() const
{
    return m_change.prevText != m_change.text || m_change.posBefore != m_change.posAfter;
}

bool HLStorageGroupOpSetSubdirPrefix::mergeWith(HLConfigModificationOp *previous)
{
    auto *earlier = dynamic_cast<HLStorageGroupOpSetSubdirPrefix *>(previous);
    if (!earlier)
        return false;
    m_change.mergeEarlier(earlier->m_change);
    return true;
}

void HLStorageGroupOpSetSubdirPrefix::execGroup(HLConfigStorageGroups *, HLConfigStorageGroup *group, AcqError &err)
{
    if (!m_checked) {
        HLConfigStorage *storage = HLConfigStorage::fromRoot(group->root());
        const QString prefix = m_change.text;
        hlStorageCheckChannelDirs(
            storage ? storage->channels() : nullptr,
            [group](const HLConfigStorageChannel *ch) { return ch->group() == group; },
            [&prefix](const HLConfigStorageChannel *ch) { return prefix + ch->channelDirName(); }, err);
        if (!err.isSuccess())
            return;
        m_checked = true;
    }
    group->setSubdirPrefix(m_change.text);
}

void HLStorageGroupOpSetSubdirPrefix::undoGroup(HLConfigStorageGroups *, HLConfigStorageGroup *group, AcqError &)
{
    group->setSubdirPrefix(m_change.prevText);
}

// ---- sample store format

HLStorageGroupOpSetDataTypeAccess::HLStorageGroupOpSetDataTypeAccess(const HLConfigStorageGroup *group,
                                                                     const HLChannelDataType &type,
                                                                     const HLStorageDataAccessPlugin *format)
    : HLStorageGroupSpecOp(group, HLStorageGroupSpecOpWgtUpdaterDataTypeAcc::instance())
    , m_type(&type)
    , m_old(group->dataTypesAccess()->plugin(type))
    , m_new(format)
{}

QString HLStorageGroupOpSetDataTypeAccess::mergeKey() const
{
    return QStringLiteral("storage_group_param_datatype_acc");
}

QString HLStorageGroupOpSetDataTypeAccess::description() const
{
    return HLStorageGroupParamsWidget::tr(
               "Change storage group '%1' sample store format for type '%2' from '%3' to '%4'")
        .arg(groupName(), m_type->displayName(), m_old ? m_old->displayName() : QString(),
             m_new ? m_new->displayName() : QString());
}

void HLStorageGroupOpSetDataTypeAccess::execGroup(HLConfigStorageGroups *, HLConfigStorageGroup *group, AcqError &)
{
    group->dataTypesAccess()->setPlugin(*m_type, m_new);
}

void HLStorageGroupOpSetDataTypeAccess::undoGroup(HLConfigStorageGroups *, HLConfigStorageGroup *group, AcqError &)
{
    group->dataTypesAccess()->setPlugin(*m_type, m_old);
}
