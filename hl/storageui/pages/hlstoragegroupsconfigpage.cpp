/*
 * Builds the page for editing storage groups: the group list and the default-group box on the
 * left, the editor of the selected group on the right. setConfig hands the groups object to these
 * parts and rewires the signals, so it has to run before anything can be shown or edited. The list
 * and the box own separate list models, both following the groups object through its append and
 * remove signals. Changes made here run as edits in HLConfigModificationTracker, and the widgets
 * catch up through the signals of the configuration objects. The selection in the list decides
 * what the editor shows and whether the remove action is enabled.
 */
#include "hl/storageui/pages/hlstoragegroupsconfigpage.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storageui/pages/hlstoragegroupconfigwidget.h"
#include "hl/storageui/pages/hlstoragegroupsconfigop.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The constructor restores and the destructor saves the table state under this key, so both must
// use the same text; changing it loses the states already saved.
QString keyGroupList()
{
    return QStringLiteral("GroupList");
}

// Cuts just the connections whose handles were stored; others between the same objects stay.
// Emptying the list lets the next setup append its handles to a clean one.
void disconnectAll(QList<QMetaObject::Connection> &connections)
{
    for (const QMetaObject::Connection &c : qAsConst(connections))
        QObject::disconnect(c);
    connections.clear();
}
} // namespace

// ---- list model

QString HLStorageGroupsListModelParamCustomName::name() const
{
    return tr("Custom name");
}

QVariant HLStorageGroupsListModelParamCustomName::value(HLConfigStorageGroup *item, int role) const
{
    // Display and edit role give the same text, so the cell editor opens with the name the row
    // shows. Other roles get an invalid QVariant.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item->displayName();
    return QVariant();
}

bool HLStorageGroupsListModelParamCustomName::setValue(HLConfigStorageGroup *item, const QVariant &val, int role)
{
    // The name is not written into the group here: the rename runs as an edit in the tracker,
    // which is what makes it undoable. Other roles change nothing.
    if (role == Qt::EditRole)
        HLConfigModificationTracker::instance()->execute(new HLStorageGroupOpRename(item, val.toString()));
    return false;
}

HLStorageGroupsListModel::HLStorageGroupsListModel(QObject *parent)
    : TableParamsModel<HLConfigStorageGroup>(parent)
{
    addParam(new HLStorageGroupsListModelParamCustomName);
}

HLStorageGroupsListModel::~HLStorageGroupsListModel()
{
    // The helper's destructor no longer reaches this class's removal hook.
    for (HLConfigStorageGroup *group : qAsConst(items))
        disconnect(group, nullptr, this, nullptr);
}

// Swaps the list the model follows and rebuilds the rows from it; null leaves the model empty.
void HLStorageGroupsListModel::setGroups(HLConfigStorageGroups *groups)
{
    // Without this the former list would go on adding and removing rows here, and setting the same
    // list twice would connect its signals twice.
    if (m_groups)
        disconnect(m_groups, nullptr, this, nullptr);
    m_groups = groups;
    QList<HLConfigStorageGroup *> rows;
    if (groups) {
        for (HLConfigInstanceIDNamedObject *obj : groups->objects()) {
            // objects() hands out the base type, so anything that is not a storage group is left
            // out of the rows.
            if (auto *group = qobject_cast<HLConfigStorageGroup *>(obj))
                rows << group;
        }
        connect(groups, &HLConfigStorageGroups::groupAppend, this, &HLStorageGroupsListModel::onGroupAppend);
        connect(groups, &HLConfigStorageGroups::groupRemoved, this, &HLStorageGroupsListModel::onGroupRemoved);
    }
    resetItems(rows);
}

void HLStorageGroupsListModel::onGroupAppend(HLConfigStorageGroup &group, int pos)
{
    // A group that already has a row is not inserted a second time.
    if (itemRow(&group) >= 0)
        return;
    // A negative or too large position means the end: with 3 rows, -1 and 5 both become 3, while 1
    // stays 1.
    insertItem(pos < 0 || pos > items.size() ? items.size() : pos, &group);
}

void HLStorageGroupsListModel::onGroupRemoved(HLConfigStorageGroup &group)
{
    removeItemAt(itemRow(&group));
}

void HLStorageGroupsListModel::onGroupDisplayTextChanged()
{
    // The signal carries no group, so the row is found through sender(); this slot therefore works
    // only when called through a connection. A sender without a row is ignored.
    const int row = itemRow(qobject_cast<HLConfigStorageGroup *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLStorageGroupsListModel::itemAdded(int, HLConfigStorageGroup *item)
{
    connect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
            &HLStorageGroupsListModel::onGroupDisplayTextChanged);
}

void HLStorageGroupsListModel::itemRemoved(int, HLConfigStorageGroup *item)
{
    // A removed group can come back as the same instance when an addition is redone; a connection
    // left here would then be doubled by itemAdded and report each name change twice.
    disconnect(item, nullptr, this, nullptr);
}

// ---- list widget

HLStorageGroupsListWidget::HLStorageGroupsListWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLStorageGroupsListModel(this))
{
    setObjectName(QStringLiteral("HLStorageGroupsListWidget"));
    resize(400, 300);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new TableParamsView(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->setVisible(false);
    layout->addWidget(m_list);

    // The model goes in before the table state is restored and the selection is connected, as
    // columns and selection model both depend on it.
    m_list->setParamsModel(m_model);
    m_list->addCopyAction();
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupsListWidget"));
    HLUiStateHelpers::restoreTableView(m_list, settings, keyGroupList());
    m_list->enableRowChangeSelect();
    // A view gets a new selection model along with its model, so a connection made before the
    // model was set would listen to the wrong object.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLStorageGroupsListWidget::currentGroupChanged);
}

HLStorageGroupsListWidget::~HLStorageGroupsListWidget()
{
    // Child widgets are deleted later, by the QWidget destructor, so the table can still be read
    // here.
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupsListWidget"));
    HLUiStateHelpers::saveTableView(m_list, settings, keyGroupList());
}

void HLStorageGroupsListWidget::setConfig(HLConfigStorageGroups *groups, bool editEnabled)
{
    m_model->setGroups(groups);
    m_model->readOnly = !editEnabled;
    m_list->setReadOnly(!editEnabled);
}

int HLStorageGroupsListWidget::currentRow() const
{
    return m_list->selectedRow();
}

// Null means that no group is selected; the page relies on that to clear the editor and to disable
// removal.
HLConfigStorageGroup *HLStorageGroupsListWidget::currentGroup() const
{
    return m_model->group(currentRow());
}

void HLStorageGroupsListWidget::selectGroup(HLConfigStorageGroup *group)
{
    const int row = m_model->groupRow(group);
    // A group without a row leaves the present selection as it is.
    if (row >= 0 && row < m_model->rowCount())
        m_list->selectRow(row);
}

// ---- default group

HLStorageDefaultGroupSelectionBox::HLStorageDefaultGroupSelectionBox(QWidget *parent)
    : HLComboBox(parent)
    , m_model(new HLStorageGroupsListModel(this))
{
    setModel(m_model);
}

void HLStorageDefaultGroupSelectionBox::setGroups(HLConfigStorageGroups *groups, bool editEnabled)
{
    disconnectAll(m_connections);
    {
        // Filling the list moves the current item: no edit.
        HLConfigWidgetUpdateGuard guard(m_updating);
        m_model->setGroups(groups);
    }
    m_groups = groups;
    setEnabled(editEnabled && groups);
    // Runs after the guard's block has ended, because uiUpdate returns at once while m_updating is
    // set.
    uiUpdate();
    if (!editEnabled || !groups)
        return;
    m_connections << connect(this, &HLComboBox::currentItemChanged, this,
                             &HLStorageDefaultGroupSelectionBox::setDefaultGroup);
    m_connections << connect(groups, &HLConfigStorageGroups::defaultGroupChanged, this,
                             &HLStorageDefaultGroupSelectionBox::uiUpdate);
}

// Turns a choice in the box into an edit. Only a listed group that differs from the present
// default gets that far.
void HLStorageDefaultGroupSelectionBox::setDefaultGroup()
{
    if (m_updating || !m_groups)
        return;
    HLConfigStorageGroup *group = m_model->group(currentIndex());
    // The list moving the current item along with rows added or removed, or a list being loaded, is no choice.
    if (!group || !m_groups->defaultGroup() || group == m_groups->defaultGroup())
        return;
    bool done;
    {
        // The edit may signal the new default while it runs; under the guard uiUpdate ignores
        // that, and the box already shows the chosen group.
        HLConfigWidgetUpdateGuard guard(m_updating);
        done = HLConfigModificationTracker::instance()->execute(new HLStorageGroupsOpSetDefaultGroup(group));
    }
    // A refused edit leaves the old default in force, so the box goes back to it: with row 0 as
    // default and row 2 picked, it returns to row 0. The guard has to be gone by now, or uiUpdate
    // would do nothing.
    if (!done)
        uiUpdate();
}

void HLStorageDefaultGroupSelectionBox::uiUpdate()
{
    if (m_updating)
        return;
    // Setting the index emits the same change signal as a choice by the user; the guard keeps it
    // from coming back as an edit.
    HLConfigWidgetUpdateGuard guard(m_updating);
    // Index -1 leaves the box without a current item when there are no groups.
    setCurrentIndex(m_groups ? m_model->groupRow(m_groups->defaultGroup()) : -1);
}

// ---- general parameters

HLStorageGroupsGeneralParamsWidget::HLStorageGroupsGeneralParamsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLStorageGroupsGeneralParamsWidget"));
    resize(246, 26);
    setWindowTitle(QString());
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_defaultGroup = new HLStorageDefaultGroupSelectionBox(this);
    m_defaultGroup->setObjectName(QStringLiteral("defaultGroup"));
    form->setWidget(0, QFormLayout::LabelRole, m_label);
    form->setWidget(0, QFormLayout::FieldRole, m_defaultGroup);
    m_label->setText(tr("Default group"));
}

void HLStorageGroupsGeneralParamsWidget::setConfig(HLConfigStorageGroups *groups, bool editEnabled)
{
    m_defaultGroup->setGroups(groups, editEnabled);
}

void HLStorageGroupsGeneralParamsWidget::focusDefaultGroup()
{
    m_defaultGroup->setFocus(Qt::OtherFocusReason);
}

void HLStorageGroupsGeneralParamsWidget::changeEvent(QEvent *event)
{
    // The base class handles the event first; the label is then fetched again, since tr() gives
    // the new language only when called anew.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_label->setText(tr("Default group"));
}

// ---- page

HLStorageGroupsConfigPage::HLStorageGroupsConfigPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLStorageGroupsConfigPage"));
    resize(549, 446);
    setWindowTitle(QString());
    // Both actions start without text; retranslateUi supplies text, tooltip and shortcut.
    m_actionAddGroup = new QAction(QIcon(QStringLiteral(":/hlicons/add.png")), QString(), this);
    m_actionAddGroup->setObjectName(QStringLiteral("actionAddGroup"));
    m_actionRemoveGroup = new QAction(QIcon(QStringLiteral(":/hlicons/remove.png")), QString(), this);
    m_actionRemoveGroup->setObjectName(QStringLiteral("actionRemoveGroup"));
    // The group editor on the same page has editors of its own: only the list holding the focus reacts.
    m_actionAddGroup->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_actionRemoveGroup->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);

    auto *left = new QWidget(m_splitter);
    left->setObjectName(QStringLiteral("widget"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout"));
    leftLayout->setContentsMargins(0, 0, 3, 0);
    m_general = new HLStorageGroupsGeneralParamsWidget(left);
    m_general->setObjectName(QStringLiteral("general"));
    m_general->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    leftLayout->addWidget(m_general);
    m_groupsBox = new QGroupBox(left);
    m_groupsBox->setObjectName(QStringLiteral("groupsBox"));
    m_groupsBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *boxLayout = new QHBoxLayout(m_groupsBox);
    boxLayout->setObjectName(QStringLiteral("horizontalLayout"));
    boxLayout->setContentsMargins(3, 3, 3, 3);
    m_groupsList = new HLStorageGroupsListWidget(m_groupsBox);
    m_groupsList->setObjectName(QStringLiteral("groupsList"));
    boxLayout->addWidget(m_groupsList);
    leftLayout->addWidget(m_groupsBox);
    m_splitter->addWidget(left);

    auto *right = new QWidget(m_splitter);
    right->setObjectName(QStringLiteral("widget_3"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    rightLayout->setContentsMargins(3, 0, 0, 0);
    m_group = new HLStorageGroupConfigWidget(right);
    m_group->setObjectName(QStringLiteral("group"));
    rightLayout->addWidget(m_group);
    m_splitter->addWidget(right);
    // Needs the actions and the group box to exist, so it comes after the whole layout is built.
    retranslateUi();

    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupsConfigPage"));
    // Both panes are in the splitter by now; a state restored earlier would have no panes to act
    // on.
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), QList<int>{300, 900});
    // Nothing can be added or removed until setConfig supplies an editable list.
    m_actionAddGroup->setEnabled(false);
    m_actionRemoveGroup->setEnabled(false);
}

HLStorageGroupsConfigPage::~HLStorageGroupsConfigPage()
{
    // Signals of the groups object must not reach slots of this class once its part of the object
    // is destroyed.
    disconnectAll(m_connections);
    // The list dies with the children, after this part of the object: it must not call back.
    disconnect(m_groupsList, nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupsConfigPage"));
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
}

void HLStorageGroupsConfigPage::retranslateUi()
{
    m_actionAddGroup->setText(tr("Add new storage group"));
    m_actionAddGroup->setToolTip(tr("Add new storage group"));
    // The shortcuts are translatable as well, so they are set again on a language change together
    // with the texts.
    m_actionAddGroup->setShortcut(QKeySequence(tr("Ctrl+A")));
    m_actionRemoveGroup->setText(tr("Remove storage group"));
    m_actionRemoveGroup->setToolTip(tr("Remove storage group"));
    m_actionRemoveGroup->setShortcut(QKeySequence(tr("Del")));
    m_groupsBox->setTitle(tr("Storage Groups"));
}

void HLStorageGroupsConfigPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// Can be called again for another list, for null or to switch editing. The old connections go
// first, so that refilling the list does not run currentGroupUpdate while the parts still hold
// different lists; one explicit call follows when all are set.
void HLStorageGroupsConfigPage::setConfig(HLConfigStorageGroups *groups, bool editEnabled)
{
    disconnectAll(m_connections);
    m_groups = groups;
    // Without a list there is nothing to edit, whatever the caller asks for.
    const bool edit = editEnabled && groups;
    m_editEnabled = edit;
    // The tool bar is built once, on the first editable setup, and later only shown or hidden. The
    // triggered connections belong to that single step: made on every call, one click would add
    // several groups.
    if (edit && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_groupsBox, m_groupsList, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAddGroup);
        m_toolBar->addAction(m_actionRemoveGroup);
        connect(m_actionAddGroup, &QAction::triggered, this, &HLStorageGroupsConfigPage::addNewGroup);
        connect(m_actionRemoveGroup, &QAction::triggered, this, &HLStorageGroupsConfigPage::removeCurGroup);
    }
    if (m_toolBar)
        m_toolBar->setVisible(edit);
    m_actionAddGroup->setEnabled(edit);
    m_actionRemoveGroup->setEnabled(false);

    m_groupsList->setConfig(groups, edit);
    m_general->setConfig(groups, edit);
    m_group->setConfig(groups, edit);
    // Brings editor and actions in line with the selection the refilled list has now, since its
    // signal is not connected yet.
    currentGroupUpdate();
    m_connections << connect(m_groupsList, &HLStorageGroupsListWidget::currentGroupChanged, this,
                             &HLStorageGroupsConfigPage::currentGroupUpdate);
    if (groups)
        m_connections << connect(groups, &HLConfigStorageGroups::defaultGroupChanged, this,
                                 &HLStorageGroupsConfigPage::updateActionsState);
}

void HLStorageGroupsConfigPage::addNewGroup()
{
    if (!m_groups || !m_editEnabled)
        return;
    const int row = m_groupsList->currentRow();
    // The new group goes right below the selected one: with row 1 selected the position is 2.
    // Without a selection -1 puts it at the end.
    HLConfigModificationTracker::instance()->execute(new HLStorageGroupsOpAddGroup(m_groups, row >= 0 ? row + 1 : -1));
}

void HLStorageGroupsConfigPage::removeCurGroup()
{
    HLConfigStorageGroup *group = m_groupsList->currentGroup();
    // The default group stays: the list refuses to remove it.
    if (!m_editEnabled || !m_groups || !group || group == m_groups->defaultGroup())
        return;
    // The editor and the list are not touched here; the row goes when the groups object signals
    // the removal.
    HLConfigModificationTracker::instance()->execute(new HLStorageGroupsOpRemoveGroup(group));
}

void HLStorageGroupsConfigPage::currentGroupUpdate()
{
    // The editor follows the selection; without one it is cleared, so it does not keep showing a
    // group that may have left the list.
    if (HLConfigStorageGroup *group = m_groupsList->currentGroup())
        m_group->setGroup(group);
    else
        m_group->clearGroup();
    updateActionsState();
}

// Runs on a change of selection and on a change of the default group: when the selected group
// becomes the default, removal must be disabled although the selection stays the same.
void HLStorageGroupsConfigPage::updateActionsState()
{
    HLConfigStorageGroup *group = m_groupsList->currentGroup();
    m_actionRemoveGroup->setEnabled(m_editEnabled && group && m_groups && group != m_groups->defaultGroup());
}

void HLStorageGroupsConfigPage::selectGroup(HLConfigStorageGroup *group)
{
    m_groupsList->selectGroup(group);
    m_groupsList->setFocus(Qt::OtherFocusReason);
}

// Acts on the group the editor holds, which is the one selected in the list; to show another
// group, call selectGroup first.
void HLStorageGroupsConfigPage::showGroupParams()
{
    m_group->showParams();
}

HLStorageGroupParamsWidget *HLStorageGroupsConfigPage::groupParams() const
{
    return m_group->paramsWidget();
}
