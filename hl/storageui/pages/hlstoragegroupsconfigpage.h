#ifndef HLSTORAGEGROUPSCONFIGPAGE_H
#define HLSTORAGEGROUPSCONFIGPAGE_H

#include "hl/edit/tableparamsmodel.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

class HLSideToolBarCtl;
class HLStorageGroupConfigWidget;
class HLStorageGroupParamsWidget;
class QAction;
class QGroupBox;
class QLabel;
class QSplitter;
class TableParamsView;

// "Custom name" of a group, renamed through HLStorageGroupOpRename.
class HLStorageGroupsListModelParamCustomName : public TableParameter<HLConfigStorageGroup *>
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageGroupsListModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 175; }
    QVariant value(HLConfigStorageGroup *item, int role) const override;
    // Submits the rename and reports no change of its own: the row follows the group's name.
    bool setValue(HLConfigStorageGroup *item, const QVariant &val, int role) override;
};

// The groups of a storage group list, one row each in list order, following additions, removals and names.
class HLStorageGroupsListModel : public TableParamsModel<HLConfigStorageGroup>
{
    Q_OBJECT
public:
    explicit HLStorageGroupsListModel(QObject *parent = nullptr);
    ~HLStorageGroupsListModel() override;

    // groups may be null (no rows).
    void setGroups(HLConfigStorageGroups *groups);
    HLConfigStorageGroups *groups() const { return m_groups; }
    HLConfigStorageGroup *group(int row) const { return items.value(row); }
    int groupRow(const HLConfigStorageGroup *group) const { return itemRow(group); }

public slots:
    void onGroupAppend(HLConfigStorageGroup &group, int pos);
    void onGroupRemoved(HLConfigStorageGroup &group);
    void onGroupDisplayTextChanged();

protected:
    void itemAdded(int row, HLConfigStorageGroup *item) override;
    void itemRemoved(int row, HLConfigStorageGroup *item) override;

private:
    QPointer<HLConfigStorageGroups> m_groups;
};

// The list of the groups tab. GUI thread only.
class HLStorageGroupsListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupsListWidget(QWidget *parent = nullptr);
    ~HLStorageGroupsListWidget() override;

    void setConfig(HLConfigStorageGroups *groups, bool editEnabled);
    int currentRow() const;
    HLConfigStorageGroup *currentGroup() const;
    void selectGroup(HLConfigStorageGroup *group);

    HLStorageGroupsListModel *model() const { return m_model; }
    TableParamsView *view() const { return m_list; }

signals:
    void currentGroupChanged();

private:
    HLStorageGroupsListModel *m_model;
    TableParamsView *m_list;
};

// The default group's chooser; a choice becomes HLStorageGroupsOpSetDefaultGroup.
class HLStorageDefaultGroupSelectionBox : public HLComboBox
{
    Q_OBJECT
public:
    explicit HLStorageDefaultGroupSelectionBox(QWidget *parent = nullptr);

    void setGroups(HLConfigStorageGroups *groups, bool editEnabled);
    HLStorageGroupsListModel *groupsModel() const { return m_model; }

public slots:
    void setDefaultGroup();
    void uiUpdate();

private:
    HLStorageGroupsListModel *m_model;
    QPointer<HLConfigStorageGroups> m_groups;
    bool m_updating = false;
    QList<QMetaObject::Connection> m_connections;
};

// The parameters of the whole group list: the default group.
class HLStorageGroupsGeneralParamsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupsGeneralParamsWidget(QWidget *parent = nullptr);

    void setConfig(HLConfigStorageGroups *groups, bool editEnabled);
    void focusDefaultGroup();
    HLStorageDefaultGroupSelectionBox *defaultGroupBox() const { return m_defaultGroup; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_label;
    HLStorageDefaultGroupSelectionBox *m_defaultGroup;
};

// The "Storage groups" tab: the default group and the list of groups (add, remove, rename) on the left, the
// selected group's editor on the right. The add and remove shortcuts act only while the list has the focus. GUI
// thread only.
class HLStorageGroupsConfigPage : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupsConfigPage(QWidget *parent = nullptr);
    ~HLStorageGroupsConfigPage() override;

    // groups may be null (nothing to edit); binding again replaces the previous binding.
    void setConfig(HLConfigStorageGroups *groups, bool editEnabled);
    HLConfigStorageGroups *groups() const { return m_groups; }

    void selectGroup(HLConfigStorageGroup *group);
    void showGroupParams();

    QAction *addGroupAction() const { return m_actionAddGroup; }
    QAction *removeGroupAction() const { return m_actionRemoveGroup; }
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    HLStorageGroupsListWidget *groupsList() const { return m_groupsList; }
    HLStorageGroupsGeneralParamsWidget *generalParams() const { return m_general; }
    HLStorageGroupConfigWidget *groupEditor() const { return m_group; }
    HLStorageGroupParamsWidget *groupParams() const;

public slots:
    void addNewGroup();
    void removeCurGroup();
    void currentGroupUpdate();
    void updateActionsState();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QPointer<HLConfigStorageGroups> m_groups;
    bool m_editEnabled = false;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QList<QMetaObject::Connection> m_connections;

    QAction *m_actionAddGroup;
    QAction *m_actionRemoveGroup;
    QSplitter *m_splitter;
    HLStorageGroupsGeneralParamsWidget *m_general;
    QGroupBox *m_groupsBox;
    HLStorageGroupsListWidget *m_groupsList;
    HLStorageGroupConfigWidget *m_group;
};

#endif // HLSTORAGEGROUPSCONFIGPAGE_H
