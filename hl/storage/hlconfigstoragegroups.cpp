/*
 * Holds the storage groups of a configuration, their encodings per data type, and the link from a
 * channel to its group. The group list keeps one group as default and reports additions, removals
 * and a new default through signals. Each channel link listens to those signals and works out its
 * effective group again, telling its own listeners when that group or its settings change. Saved
 * links are instance references, not pointers, so a link can outlive the group it names and meet
 * it again later.
 */
#include "hl/storage/hlconfigstoragegroups.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/storage/hlstoragedataaccessplugin.h"

namespace {
QString keySubdirPrefix()
{
    return QStringLiteral("SubdirPrefix");
}
QString keyDataTypesAcc()
{
    return QStringLiteral("DataTypesAcc");
}
QString keyGroupList()
{
    return QStringLiteral("GroupList");
}
QString keyDefaultGroupRef()
{
    return QStringLiteral("DefaultGroupRef");
}
QString keyGroupRef()
{
    return QStringLiteral("GroupRef");
}

// A blank reference that already carries the group type and id scope. Loading starts from it, so
// nothing of an earlier reference is left over.
HLObjectInstanceRef groupRefTemplate()
{
    return HLObjectInstanceRef(HLConfigStorageGroup::objectType(), HLConfig::idScope(), true);
}
} // namespace

// Enters a key for each storable type, which setPlugin() later uses as its test for a storable
// type.
HLConfigStorageGroupDataTypeAccess::HLConfigStorageGroupDataTypeAccess(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{
    for (const HLChannelDataType *type : HLStorageDataAccessPlugin::storableTypes())
        m_plugins.insert(type, HLStorageDataAccessPlugin::defaultPlugin(*type));
}

HLConfigStorageGroupDataTypeAccess::~HLConfigStorageGroupDataTypeAccess() = default;

const HLStorageDataAccessPlugin *HLConfigStorageGroupDataTypeAccess::plugin(const HLChannelDataType &type) const
{
    // The table is keyed by address: the caller must pass the shared type object itself, not a
    // copy. An unlisted type gives null.
    return m_plugins.value(&type);
}

bool HLConfigStorageGroupDataTypeAccess::setPlugin(const HLChannelDataType &type,
                                                   const HLStorageDataAccessPlugin *plugin)
{
    if (!m_plugins.contains(&type) || !plugin || !plugin->serves(type))
        return false;
    // Choosing the plugin already in use succeeds without marking the configuration modified.
    if (m_plugins.value(&type) != plugin) {
        m_plugins.insert(&type, plugin);
        setModified();
    }
    return true;
}

void HLConfigStorageGroupDataTypeAccess::loadConfig(const QJsonObject &json, AcqError &)
{
    for (const HLChannelDataType *type : HLStorageDataAccessPlugin::storableTypes()) {
        const QString id = json.value(type->id()).toObject().value(HLConfigKeys::type()).toString();
        const HLStorageDataAccessPlugin *p = HLStorageDataAccessPlugin::findPlugin(id, *type);
        // Each storable type is overwritten, so no earlier choice survives a load. An id for which
        // no plugin is found falls back to the type's default without recording an error.
        m_plugins.insert(type, p ? p : HLStorageDataAccessPlugin::defaultPlugin(*type));
    }
}

void HLConfigStorageGroupDataTypeAccess::saveConfig(QJsonObject &json)
{
    for (const HLChannelDataType *type : HLStorageDataAccessPlugin::storableTypes()) {
        const HLStorageDataAccessPlugin *p = m_plugins.value(type);
        if (!p)
            continue;
        QJsonObject o;
        o.insert(HLConfigKeys::type(), p->typeId());
        json.insert(type->id(), o);
    }
}

HLConfigStorageGroup::HLConfigStorageGroup(HLConfig *root, const QString &name, QObject *parent,
                                           HLObjectInstanceId initialId)
    : HLConfigInstanceIDNamedObject(root->idRegister(), objectType(), name, parent, initialId)
    , m_access(new HLConfigStorageGroupDataTypeAccess(root, this))
{
    // Links listen to the group alone, so a changed encoding has to be passed on as a change of
    // the group.
    connect(m_access, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigStorageGroup::~HLConfigStorageGroup() = default;

QString HLConfigStorageGroup::objectType()
{
    return QStringLiteral("storage_group");
}

void HLConfigStorageGroup::setSubdirPrefix(const QString &prefix)
{
    if (m_subdirPrefix == prefix)
        return;
    m_subdirPrefix = prefix;
    setModified();
}

void HLConfigStorageGroup::loadNamedConfig(const QJsonObject &json, AcqError &err)
{
    m_subdirPrefix = json.value(keySubdirPrefix()).toString();
    loadChild(json, m_access, keyDataTypesAcc(), err);
}

void HLConfigStorageGroup::saveNamedConfig(QJsonObject &json)
{
    json.insert(keySubdirPrefix(), m_subdirPrefix);
    saveChild(json, m_access, keyDataTypesAcc());
}

HLConfigStorageGroups::HLConfigStorageGroups(HLConfig *root, QObject *parent)
    : HLConfigInstanceIDNamedObjectList(root, parent)
{
    // Turns the base list's untyped signal into groupAppend, which links use to find a group they
    // were waiting for.
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
            [this](HLConfigInstanceIDNamedObject &inst, int pos) {
                if (auto *g = qobject_cast<HLConfigStorageGroup *>(&inst))
                    emit groupAppend(*g, pos);
            });
    // A constructor has no caller to report to, so the error is dropped; on failure there is
    // simply no default group.
    AcqError err;
    createDefaultGroup(err);
}

HLConfigStorageGroups::~HLConfigStorageGroups() = default;

QString HLConfigStorageGroups::listKey() const
{
    return keyGroupList();
}

HLConfigInstanceIDNamedObject *HLConfigStorageGroups::createObject(const QJsonObject &json, AcqError &err)
{
    auto *g = new HLConfigStorageGroup(root(), QString(), this);
    g->load(json, err);
    return g;
}

QString HLConfigStorageGroups::defaultObjectName(const HLConfigInstanceIDNamedObject *) const
{
    return uniqueObjectName(tr("Group"));
}

HLConfigStorageGroup *HLConfigStorageGroups::group(const HLObjectInstanceRef &ref) const
{
    return qobject_cast<HLConfigStorageGroup *>(findByInstanceRef(ref));
}

void HLConfigStorageGroups::setDefaultGroup(HLConfigStorageGroup *group)
{
    if (m_default == group)
        return;
    // Set before the signal, because links read defaultGroup() while handling it.
    m_default = group;
    emit defaultGroupChanged(group);
    setModified();
}

bool HLConfigStorageGroups::removeGroup(HLConfigStorageGroup *group)
{
    // Null and groups outside this list are refused as well. To remove the default group, make
    // another one the default first.
    if (!group || group == m_default || indexOfObject(group) < 0)
        return false;
    removeObject(group);
    return true;
}

void HLConfigStorageGroups::onObjectRemove(HLConfigInstanceIDNamedObject *obj)
{
    HLConfigInstanceIDNamedObjectList::onObjectRemove(obj);
    if (auto *g = qobject_cast<HLConfigStorageGroup *>(obj)) {
        // Reset before groupRemoved is sent, so a link falling back to the default in its handler
        // cannot pick the group that is leaving.
        if (g == m_default)
            m_default = nullptr;
        emit groupRemoved(*g);
    }
}

HLConfigStorageGroup *HLConfigStorageGroups::createDefaultGroup(AcqError &err)
{
    if (!err.isSuccess())
        return nullptr;
    // QPointer becomes null if the group is destroyed during the insertion, which the check below
    // relies on.
    QPointer<HLConfigStorageGroup> g = new HLConfigStorageGroup(root(), tr("Default group"), this);
    insertObject(g, err);
    if (!err.isSuccess() || !g)
        return nullptr;
    setDefaultGroup(g);
    return g;
}

void HLConfigStorageGroups::clear()
{
    HLConfigInstanceIDNamedObjectList::clear();
    if (m_default) {
        m_default = nullptr;
        emit defaultGroupChanged(nullptr);
    }
}

void HLConfigStorageGroups::loadConfig(const QJsonObject &json, AcqError &err)
{
    clear();
    HLConfigInstanceIDNamedObjectList::loadConfig(json, err);
    if (objects().isEmpty()) {
        // createDefaultGroup() does nothing when handed an error that is already set. With its own
        // error object, a group is still attempted after a failed list load, and keepFirst() then
        // merges the two results.
        AcqError own;
        createDefaultGroup(own);
        err.keepFirst(own);
        return;
    }
    HLObjectInstanceRef ref = groupRefTemplate();
    AcqError refErr;
    ref.load(json.value(keyDefaultGroupRef()).toObject(), refErr);
    HLConfigStorageGroup *g = ref.isValid() ? group(ref) : nullptr;
    // A missing, unreadable or outdated default reference is no error: the first group in the list
    // takes over.
    setDefaultGroup(g ? g : qobject_cast<HLConfigStorageGroup *>(objects().first()));
}

void HLConfigStorageGroups::saveConfig(QJsonObject &json)
{
    HLConfigInstanceIDNamedObjectList::saveConfig(json);
    if (m_default) {
        QJsonObject ref;
        HLObjectInstanceRef(m_default->instanceRef()).save(ref);
        json.insert(keyDefaultGroupRef(), ref);
    }
}

HLConfigStorageGroupRef::HLConfigStorageGroupRef(HLConfig *root, HLConfigStorageGroups *groups, QObject *parent)
    : HLConfigObject(root, parent)
    , m_ref(groupRefTemplate())
    , m_groups(groups)
{
    connect(groups, &HLConfigStorageGroups::groupAppend, this,
            [this](HLConfigStorageGroup &g, int) { onGroupAppend(g); });
    connect(groups, &HLConfigStorageGroups::groupRemoved, this, &HLConfigStorageGroupRef::onGroupRemoved);
    connect(groups, &HLConfigStorageGroups::defaultGroupChanged, this, &HLConfigStorageGroupRef::onDefaultGroupChanged);
    // The signals only tell of later changes, so the default group that exists by now has to be
    // fetched here.
    refresh();
}

HLConfigStorageGroupRef::~HLConfigStorageGroupRef() = default;

// Null is ignored; clearGroup() is the way back to the default. Choosing the current default
// explicitly still matters: with default A, setGroup(A) leaves the effective group as it is and
// sends no groupChanged, but the link stays with A when the default moves to B.
void HLConfigStorageGroupRef::setGroup(HLConfigStorageGroup *group)
{
    if (!group || (m_bound == group && m_ref == group->instanceRef()))
        return;
    m_ref = group->instanceRef();
    m_bound = group;
    refresh();
    setModified();
}

void HLConfigStorageGroupRef::clearGroup()
{
    // Tests the reference and not the bound group, so a reference to an absent group can be
    // cleared too.
    if (!m_ref.isValid())
        return;
    m_ref.reset();
    m_bound = nullptr;
    refresh();
    setModified();
}

// The one place that changes m_effective. Callers update m_bound first, then call this.
void HLConfigStorageGroupRef::refresh()
{
    HLConfigStorageGroup *effective = nullptr;
    if (m_groups && m_groups->count() > 0)
        effective = m_bound ? m_bound.data() : m_groups->defaultGroup();
    if (effective == m_effective)
        return;
    // Otherwise edits to the previous group would still be reported as changes to this link's
    // group.
    disconnect(m_paramsConnection);
    m_effective = effective;
    if (effective)
        m_paramsConnection =
            connect(effective, &HLStoredObject::modified, this, &HLConfigStorageGroupRef::groupParamsModified);
    emit groupChanged();
}

void HLConfigStorageGroupRef::onGroupAppend(HLConfigStorageGroup &group)
{
    if (!m_bound && m_ref.isValid() && m_ref == group.instanceRef()) {
        m_bound = &group;
        refresh();
    }
}

void HLConfigStorageGroupRef::onGroupRemoved(HLConfigStorageGroup &group)
{
    if (m_bound == &group) {
        // m_ref is kept on purpose: it is still saved, and it lets onGroupAppend() bind again if
        // the group returns.
        m_bound = nullptr;
        refresh();
    }
}

void HLConfigStorageGroupRef::onDefaultGroupChanged()
{
    // A bound link does not depend on the default.
    if (!m_bound)
        refresh();
}

void HLConfigStorageGroupRef::loadConfig(const QJsonObject &json, AcqError &)
{
    m_ref = groupRefTemplate();
    m_bound = nullptr;
    AcqError refErr;
    if (json.value(keyGroupRef()).isObject())
        m_ref.load(json.value(keyGroupRef()).toObject(), refErr);
    // Binds at once if the groups are already loaded; otherwise the link uses the default until
    // onGroupAppend() sees a match.
    if (m_groups && m_groups->count() > 0 && m_ref.isValid())
        m_bound = m_groups->group(m_ref);
    refresh();
}

void HLConfigStorageGroupRef::saveConfig(QJsonObject &json)
{
    // Writes the reference even while its group is absent, so saving does not lose the choice.
    if (m_ref.isValid()) {
        QJsonObject ref;
        HLObjectInstanceRef(m_ref).save(ref);
        json.insert(keyGroupRef(), ref);
    } else {
        // The object may arrive with an older reference in it, which would bind the channel again
        // on the next load.
        json.remove(keyGroupRef());
    }
}
