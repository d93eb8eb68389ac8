#ifndef HLCONFIGSTORAGEGROUPS_H
#define HLCONFIGSTORAGEGROUPS_H

#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlobjectinstanceref.h"

#include <QHash>
#include <QPointer>

class HLChannelDataType;
class HLStorageDataAccessPlugin;

// The encoding a group gives each storable data type: {"ana": {"Type"}, "discrete": {...}, "syncmark": {...}}.
class HLConfigStorageGroupDataTypeAccess : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigStorageGroupDataTypeAccess(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigStorageGroupDataTypeAccess() override;

    const HLStorageDataAccessPlugin *plugin(const HLChannelDataType &type) const;
    // Only a storable type and a plugin that serves it; marks modified when it changes.
    bool setPlugin(const HLChannelDataType &type, const HLStorageDataAccessPlugin *plugin);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    QHash<const HLChannelDataType *, const HLStorageDataAccessPlugin *> m_plugins;
};

// A storage group: a subdirectory prefix and encodings shared by its channels.
class HLConfigStorageGroup : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    // initialId: the id to register again (a redone addition), or none for the next free one.
    HLConfigStorageGroup(HLConfig *root, const QString &name = QString(), QObject *parent = nullptr,
                         HLObjectInstanceId initialId = HLObjectInstanceId());
    ~HLConfigStorageGroup() override;

    static QString objectType();

    QString subdirPrefix() const { return m_subdirPrefix; }
    void setSubdirPrefix(const QString &prefix);
    HLConfigStorageGroupDataTypeAccess *dataTypesAccess() const { return m_access; }

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;

private:
    QString m_subdirPrefix;
    HLConfigStorageGroupDataTypeAccess *m_access;
};

// The groups, one of them the default: "GroupList" and "DefaultGroupRef".
class HLConfigStorageGroups : public HLConfigInstanceIDNamedObjectList
{
    Q_OBJECT
public:
    explicit HLConfigStorageGroups(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigStorageGroups() override;

    HLConfigStorageGroup *defaultGroup() const { return m_default; }
    void setDefaultGroup(HLConfigStorageGroup *group);
    HLConfigStorageGroup *group(const HLObjectInstanceRef &ref) const;
    // Refused (false) for the default group.
    bool removeGroup(HLConfigStorageGroup *group);
    HLConfigStorageGroup *createDefaultGroup(AcqError &err);

    void clear() override;
    QString listKey() const override;
    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override;
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const override;
    void onObjectRemove(HLConfigInstanceIDNamedObject *obj) override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void groupAppend(HLConfigStorageGroup &group, int pos);
    void groupRemoved(HLConfigStorageGroup &group);
    void defaultGroupChanged(HLConfigStorageGroup *group);

private:
    QPointer<HLConfigStorageGroup> m_default;
};

// A channel's group: {"GroupRef": instance reference}. Falls back to the default group while the named group
// is absent and binds again when a group with that reference is added.
class HLConfigStorageGroupRef : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigStorageGroupRef(HLConfig *root, HLConfigStorageGroups *groups, QObject *parent = nullptr);
    ~HLConfigStorageGroupRef() override;

    const HLObjectInstanceRef &ref() const { return m_ref; }
    HLConfigStorageGroup *boundGroup() const { return m_bound; }
    // The bound group, else the default; null when there are no groups.
    HLConfigStorageGroup *effectiveGroup() const { return m_effective; }
    void setGroup(HLConfigStorageGroup *group);
    void clearGroup();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void groupChanged();
    void groupParamsModified();

public slots:
    void onGroupAppend(HLConfigStorageGroup &group);
    void onGroupRemoved(HLConfigStorageGroup &group);
    void onDefaultGroupChanged();

private:
    void refresh();

    HLObjectInstanceRef m_ref;
    HLConfigStorageGroups *m_groups;
    QPointer<HLConfigStorageGroup> m_bound;
    QPointer<HLConfigStorageGroup> m_effective;
    QMetaObject::Connection m_paramsConnection;
};

#endif // HLCONFIGSTORAGEGROUPS_H
