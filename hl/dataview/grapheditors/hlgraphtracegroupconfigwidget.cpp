/*
 * Lets the user choose a time graph's trace group and add, rename or remove the groups of a
 * dataview. Edits are not written by the widgets: they go as operations through
 * HLConfigModificationTracker, which change the dataview's shared object list. The dataview's
 * signals then update the table model, and the model's row signals move the dialog's selection and
 * refresh its details. The operations hold a reference and look the group up on each run, because
 * removal and undo replace the object. The line widget at the end opens the dialog, keeps the
 * chosen group and reports it with groupChanged.
 */
#include "hl/dataview/grapheditors/hlgraphtracegroupconfigwidget.h"

#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const HLDataviewSharedObjectPlugin *groupKind()
{
    return HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().find(HLDataviewPlugins::timeGraphTraceGroupId());
}

HLTimeGraphTraceGroupConfig *asGroup(HLConfigDataviewSharedObject *obj)
{
    // Both tests must pass: the plugin tells the kind of shared object, the cast the class. A null
    // or other object gives null, so callers can hand in whatever the dataview's signals deliver.
    return obj && obj->plugin() == groupKind() ? qobject_cast<HLTimeGraphTraceGroupConfig *>(obj) : nullptr;
}

QList<HLTimeGraphTraceGroupConfig *> groupsOf(const HLConfigDataview *dataview)
{
    // The order is that of pluginSharedObjects, and the model uses it for its row numbers. A null
    // dataview gives an empty list.
    QList<HLTimeGraphTraceGroupConfig *> list;
    if (dataview)
        for (HLConfigDataviewSharedObject *obj : dataview->pluginSharedObjects(groupKind()))
            if (HLTimeGraphTraceGroupConfig *group = asGroup(obj))
                list << group;
    return list;
}

// A group made from its stored form, its id included; null with err set.
std::unique_ptr<HLConfigDataviewSharedObject> groupFrom(HLConfigDataview *dataview, const QJsonObject &saved,
                                                        AcqError &err)
{
    // The group is not in the dataview's list yet; the caller has to insert it. Until then the
    // unique_ptr owns it, so a failed load frees it.
    std::unique_ptr<HLConfigDataviewSharedObject> group(groupKind()->createConfig(dataview));
    // Loading gets its own error object, so an error already held in err is not mistaken for a
    // failed load.
    AcqError loadErr = AcqError::success();
    group->load(saved, loadErr);
    if (!loadErr.isSuccess()) {
        err.keepFirst(loadErr);
        return nullptr;
    }
    return group;
}

// "Name" of a group.
class GroupNameParam final : public TableParameter<HLTimeGraphTraceGroupConfig *>
{
public:
    QString name() const override { return QCoreApplication::translate("HLGraphTraceGroupsModel", "Name"); }
    int defaultWidth() const override { return 200; }
    QVariant value(HLTimeGraphTraceGroupConfig *group, int role) const override
    {
        // The edit role returns the same text as the display role, so the cell editor opens with
        // the current name.
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(group->customName()) : QVariant();
    }
    bool setValue(HLTimeGraphTraceGroupConfig *group, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The group is not written here: the operation checks the name and makes the change
        // undoable, and its outcome becomes the answer to the view.
        return HLConfigModificationTracker::instance()->execute(
            new HLGraphTraceGroupConfigRenameOp(group, val.toString()));
    }
};

// The constructor and destructor of the dialog must use the same settings group, or the saved
// layout would not be found again.
QString dialogGroup()
{
    return QStringLiteral("HLGraphTraceGroupSelectionDialog");
}
} // namespace

// HLGraphTraceGroupConfigOp

HLGraphTraceGroupConfigOp::HLGraphTraceGroupConfigOp(const HLConfigDataview *dataview,
                                                     const HLTimeGraphTraceGroupConfig *group, QString groupName)
    : HLDataviewTargetOp<HLConfigDataview>(dataview)
    , m_ref(group ? group->ref() : HLDataviewSharedObjectRef())
    , m_groupName(std::move(groupName))
{}

// Resolves m_ref anew on each call. A kept pointer would go stale, since undoing a removal builds
// a new object with the old id. On null, err has been given the error and the caller just stops.
HLTimeGraphTraceGroupConfig *HLGraphTraceGroupConfigOp::findGroup(HLConfigDataview *dataview, AcqError &err) const
{
    HLTimeGraphTraceGroupConfig *group = asGroup(dataview->findSharedObject(m_ref));
    if (!group)
        notFound(err);
    return group;
}

void HLGraphTraceGroupConfigOp::notFound(AcqError &err) const
{
    err.keepFirst(HLErrors::objectNotFound(
        QCoreApplication::translate("HLGraphTraceGroupConfigWidget", "Cursor values trace group '%1'").arg(m_groupName)));
}

// HLGraphTraceGroupConfigAddOp

HLGraphTraceGroupConfigAddOp::HLGraphTraceGroupConfigAddOp(const HLConfigDataview *dataview, const QString &name,
                                                           int position)
    : HLGraphTraceGroupConfigOp(dataview, nullptr, name)
    , m_position(position)
{}

QString HLGraphTraceGroupConfigAddOp::description() const
{
    return HLGraphTraceGroupSelectionDialog::tr("Cursor values trace group '%1' addition").arg(m_groupName);
}

void HLGraphTraceGroupConfigAddOp::execOn(HLConfigDataview *dataview, AcqError &err)
{
    std::unique_ptr<HLConfigDataviewSharedObject> group;
    // An empty m_saved means the group has not been undone yet, so a new one is made with the
    // proposed name. On redo it is rebuilt from the form saved by undoOn, id included, so
    // references made to it earlier match again.
    if (m_saved.isEmpty()) {
        group.reset(groupKind()->createConfig(dataview));
        if (auto *g = qobject_cast<HLTimeGraphTraceGroupConfig *>(group.get()))
            g->setCustomName(m_groupName);
    } else {
        group = groupFrom(dataview, m_saved, err);
    }
    if (!group)
        return;
    // The list takes over the group. The constructor had no group to refer to, so m_ref gets its
    // value here; without it undoOn could not find what to remove.
    if (HLConfigDataviewSharedObject *added = dataview->sharedObjectList().insert(std::move(group), err, m_position))
        m_ref = added->ref();
}

void HLGraphTraceGroupConfigAddOp::undoOn(HLConfigDataview *dataview, AcqError &err)
{
    if (HLTimeGraphTraceGroupConfig *group = findGroup(dataview, err)) {
        // Starts from an empty object so that keys from an earlier undo do not linger. Saving
        // comes before the removal, while the group is still there to be read, and keeps the state
        // at the time of undo.
        m_saved = QJsonObject();
        group->save(m_saved);
        dataview->sharedObjectList().remove(group);
    }
}

// HLGraphTraceGroupConfigRemoveOp

HLGraphTraceGroupConfigRemoveOp::HLGraphTraceGroupConfigRemoveOp(const HLTimeGraphTraceGroupConfig *group)
    : HLGraphTraceGroupConfigOp(group->dataview(), group, group->customName())
{
    // The stored form is taken when the operation is created, and execOn does not refresh it. The
    // group must therefore be complete at this point, as undo brings back exactly this state.
    const_cast<HLTimeGraphTraceGroupConfig *>(group)->save(m_saved);
}

QString HLGraphTraceGroupConfigRemoveOp::description() const
{
    return HLGraphTraceGroupSelectionDialog::tr("Cursor values trace group '%1' removal").arg(m_groupName);
}

void HLGraphTraceGroupConfigRemoveOp::execOn(HLConfigDataview *dataview, AcqError &err)
{
    if (HLTimeGraphTraceGroupConfig *group = findGroup(dataview, err)) {
        // Read before the removal, while the group still has an index. It counts shared objects of
        // all kinds: in a list of one other object, G1 and G2, removing G2 stores 2, although its
        // row in the groups table is 1.
        m_position = int(dataview->sharedObjects().indexOf(group));
        dataview->sharedObjectList().remove(group);
    }
}

void HLGraphTraceGroupConfigRemoveOp::undoOn(HLConfigDataview *dataview, AcqError &err)
{
    // The group returns to its old position with its old id, so m_ref finds it again on redo. If
    // loading fails, nothing is inserted and err tells why.
    if (std::unique_ptr<HLConfigDataviewSharedObject> group = groupFrom(dataview, m_saved, err))
        dataview->sharedObjectList().insert(std::move(group), err, m_position);
}

// HLGraphTraceGroupConfigRenameOp

HLGraphTraceGroupConfigRenameOp::HLGraphTraceGroupConfigRenameOp(const HLTimeGraphTraceGroupConfig *group,
                                                                 const QString &name)
    : HLGraphTraceGroupConfigOp(group->dataview(), group, group->customName())
    , m_old(group->customName())
    , m_new(name)
{}

QString HLGraphTraceGroupConfigRenameOp::description() const
{
    return HLGraphTraceGroupSelectionDialog::tr("Rename cursor values trace group from '%1' to '%2'").arg(m_old, m_new);
}

bool HLGraphTraceGroupConfigRenameOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *other = dynamic_cast<const HLGraphTraceGroupConfigRenameOp *>(previous);
    // Renames join only for the same group, compared by reference, and only if the base class
    // agrees too. Renaming two groups in a row thus stays two steps.
    return other && HLDataviewTargetOp::canMergeWith(previous) && other->m_ref == m_ref;
}

bool HLGraphTraceGroupConfigRenameOp::mergeWith(HLConfigModificationOp *previous)
{
    // This newer operation survives and takes over the older start name: "A" to "Ab" followed by
    // "Ab" to "Abc" becomes "A" to "Abc", so one undo returns to "A". The static_cast relies on
    // canMergeWith having checked the type.
    m_old = static_cast<HLGraphTraceGroupConfigRenameOp *>(previous)->m_old;
    return true;
}

void HLGraphTraceGroupConfigRenameOp::rename(HLConfigDataview *dataview, const QString &name, AcqError &err)
{
    HLTimeGraphTraceGroupConfig *group = findGroup(dataview, err);
    if (!group)
        return;
    // The checks come before the write, so a refused name leaves the group as it was.
    if (name.isEmpty()) {
        err.keepFirst(HLErrors::emptyObjectName());
        return;
    }
    // Only trace groups of this dataview are compared, and the match is exact: "Trace" and "trace"
    // count as different names.
    for (HLTimeGraphTraceGroupConfig *other : groupsOf(dataview))
        if (other->customName() == name) {
            err.keepFirst(HLErrors::objectNameDuplicate());
            return;
        }
    group->setCustomName(name);
}

// HLGraphTraceGroupsModel

HLGraphTraceGroupsModel::HLGraphTraceGroupsModel()
    : TableParamsModel(nullptr)
{
    addParam(new GroupNameParam);
}

HLGraphTraceGroupsModel::~HLGraphTraceGroupsModel()
{
    // The rows are dropped here because virtual calls made from this body still reach this class's
    // itemRemoved; in the base destructor they no longer would.
    resetItems({});
}

QList<HLTimeGraphTraceGroupConfig *> HLGraphTraceGroupsModel::groups() const
{
    return groupsOf(m_dataview);
}

void HLGraphTraceGroupsModel::setConfig(HLConfigDataview *dataview, bool editEnabled)
{
    // The model can be moved to another dataview, so the old connections are cut first; otherwise
    // groups of the previous dataview would still add and remove rows here.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataview = dataview;
    readOnly = !editEnabled;
    if (dataview)
        m_connections << connect(dataview, &HLConfigDataview::sharedObjectAppend, this,
                                 &HLGraphTraceGroupsModel::onSharedObjectAppend)
                      << connect(dataview, &HLConfigDataview::sharedObjectRemoved, this,
                                 &HLGraphTraceGroupsModel::onSharedObjectRemoved);
    // Fills the rows from the current groups; with a null dataview the table ends up empty.
    resetItems(groups());
}

void HLGraphTraceGroupsModel::onSharedObjectAppend(HLConfigDataviewSharedObject *obj)
{
    HLTimeGraphTraceGroupConfig *group = asGroup(obj);
    // The row is the index among trace groups, not among shared objects: a new G2 behind one other
    // object and G1 gets row 1. Other kinds of object give -1 and are ignored.
    const int row = group ? int(groups().indexOf(group)) : -1;
    if (row >= 0)
        insertItem(row, group);
}

void HLGraphTraceGroupsModel::onSharedObjectRemoved(HLConfigDataviewSharedObject *obj)
{
    // The plugin and class of the object are read here, so the signal has to come while the
    // removed object is still intact.
    if (HLTimeGraphTraceGroupConfig *group = asGroup(obj))
        removeItemAt(groupRow(group));
}

void HLGraphTraceGroupsModel::onSharedObjectChanged()
{
    // Works only as a slot of a group's modified signal, since sender() is what tells which row to
    // refresh.
    auto *group = qobject_cast<HLTimeGraphTraceGroupConfig *>(sender());
    const int row = groupRow(group);
    if (row >= 0)
        rowsChanged(row, row);
}

void HLGraphTraceGroupsModel::itemAdded(int row, HLTimeGraphTraceGroupConfig *item)
{
    TableParamsModel::itemAdded(row, item);
    // Each row watches its own group, so a rename made elsewhere, by undo for instance, repaints
    // the row.
    connect(item, &HLStoredObject::modified, this, &HLGraphTraceGroupsModel::onSharedObjectChanged);
}

void HLGraphTraceGroupsModel::itemRemoved(int row, HLTimeGraphTraceGroupConfig *item)
{
    // Counterpart of itemAdded. If the connection stayed, a group listed a second time would be
    // connected twice and refresh its row twice.
    disconnect(item, &HLStoredObject::modified, this, &HLGraphTraceGroupsModel::onSharedObjectChanged);
    TableParamsModel::itemRemoved(row, item);
}

// HLGraphTraceGroupSelectionDialog

HLGraphTraceGroupSelectionDialog::HLGraphTraceGroupSelectionDialog(QWidget *parent, HLConfigDataview *dataview,
                                                                   HLTimeGraphTraceGroupConfig *current,
                                                                   bool editEnabled)
    : HLDialog(parent)
    , m_dataview(dataview)
{
    setObjectName(QStringLiteral("HLGraphTraceGroupSelectionDialog"));
    m_add = HLActions::make(this, "actionAddGroup", QStringLiteral(":/hlicons/add.png"));
    m_remove = HLActions::make(this, "actionRemoveGroup", QStringLiteral(":/hlicons/remove.png"));
    auto *layout = new QVBoxLayout(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_groupsBox = new QGroupBox(m_splitter);
    auto *groupsLayout = new QVBoxLayout(m_groupsBox);
    m_list = new TableParamsView(m_groupsBox);
    m_list->setObjectName(QStringLiteral("groupList"));
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_list->enableAutoScroll();
    // Double click is left out of the edit triggers because it accepts the dialog, as connected
    // further down.
    m_list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setStretchLastSection(true);
    groupsLayout->addWidget(m_list);
    m_infoBox = new QGroupBox(m_splitter);
    auto *infoLayout = new QVBoxLayout(m_infoBox);
    auto *form = new QFormLayout();
    m_nameLabel = new QLabel(m_infoBox);
    m_name = new QLineEdit(m_infoBox);
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(m_nameLabel, m_name);
    infoLayout->addLayout(form);
    m_graphsLabel = new QLabel(m_infoBox);
    infoLayout->addWidget(m_graphsLabel);
    m_graphs = new QTableWidget(m_infoBox);
    m_graphs->setObjectName(QStringLiteral("groupGraphs"));
    m_graphs->setColumnCount(1);
    m_graphs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_graphs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_graphs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_graphs->horizontalHeader()->setStretchLastSection(true);
    infoLayout->addWidget(m_graphs);
    m_splitter->addWidget(m_groupsBox);
    m_splitter->addWidget(m_infoBox);
    layout->addWidget(m_splitter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_model.setConfig(dataview, editEnabled);
    // The model has to be set before the selection is used below: Qt gives a view a new selection
    // model along with a model, and a connection to an earlier one would bring nothing.
    m_list->setParamsModel(&m_model);
    m_list->addCopyAction();
    {
        HLUiStateWidgetSettings settings(dialogGroup());
        HLUiStateHelpers::restoreSize(this, settings, QStringLiteral("DialogSize"), QSize(800, 600));
        HLUiStateHelpers::restoreSplitter(m_splitter, settings, QStringLiteral("SplitterState"), {});
        m_list->restoreState(settings.settings(), QStringLiteral("GroupsView"));
    }
    // The current group is selected before selectionChanged is connected, so the details are
    // filled once, by the updateUi call at the end.
    const int row = m_model.groupRow(current);
    if (row >= 0) {
        m_list->setFocus(Qt::OtherFocusReason);
        m_list->selectRow(row);
    }
    connect(m_list, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLGraphTraceGroupSelectionDialog::updateUi);
    // Connected after the view got the model. Qt calls slots in the order of connection, so the
    // view already knows the new row when onRowInserted selects it.
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &HLGraphTraceGroupSelectionDialog::onRowInserted);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &HLGraphTraceGroupSelectionDialog::updateUi);
    if (editEnabled) {
        auto *bar = new HLSideToolBarCtl(m_groupsBox, m_list, Qt::AlignLeft);
        bar->addAction(m_add);
        bar->addAction(m_remove);
        connect(m_add, &QAction::triggered, this, &HLGraphTraceGroupSelectionDialog::addGroup);
        connect(m_remove, &QAction::triggered, this, &HLGraphTraceGroupSelectionDialog::removeCurrentGroup);
        connect(m_name, &QLineEdit::textChanged, this, &HLGraphTraceGroupSelectionDialog::setName);
    } else {
        // Besides blocking the action, the disabled state of m_add tells updateUi that editing is
        // off.
        m_add->setEnabled(false);
        m_remove->setEnabled(false);
        m_name->setReadOnly(true);
    }
    retranslateUi();
    updateUi();
    if (!editEnabled)
        m_remove->setEnabled(false);
}

HLGraphTraceGroupSelectionDialog::~HLGraphTraceGroupSelectionDialog()
{
    // Size, splitter and columns are stored however the dialog was closed, by OK or Cancel.
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::saveSize(this, settings, QStringLiteral("DialogSize"));
    HLUiStateHelpers::saveSplitter(m_splitter, settings, QStringLiteral("SplitterState"));
    m_list->saveState(settings.settings(), QStringLiteral("GroupsView"));
    // m_model is a member and is destroyed before the child widgets, which the QWidget destructor
    // deletes. Detaching it keeps the view from holding a model that is gone.
    m_list->setModel(nullptr);
}

HLTimeGraphTraceGroupConfig *HLGraphTraceGroupSelectionDialog::selectedGroup() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // The list allows a single selected row, so the first one is the whole selection; null means
    // nothing is selected.
    return rows.isEmpty() ? nullptr : m_model.groupAt(rows.first().row());
}

void HLGraphTraceGroupSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Trace group selection"));
    m_add->setText(tr("Add group"));
    m_add->setToolTip(m_add->text());
    m_remove->setText(tr("Remove group"));
    m_remove->setToolTip(m_remove->text());
    m_groupsBox->setTitle(tr("Groups"));
    m_infoBox->setTitle(tr("Group information"));
    m_nameLabel->setText(tr("Name"));
    m_graphsLabel->setText(tr("Time graphs of group"));
}

void HLGraphTraceGroupSelectionDialog::updateUi()
{
    // m_updating is shared with setName and works both ways: filling the name field here does not
    // start a rename, and a rename typed by the user does not come back to rewrite the field.
    if (m_updating)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    HLTimeGraphTraceGroupConfig *group = selectedGroup();
    if (m_add->isEnabled())
        m_remove->setEnabled(group != nullptr);
    // Moves the modified connection to the newly selected group, so that undo or an edit in the
    // table refreshes the details. While the selection stays, the connection is kept and not
    // doubled.
    if (group != m_shownGroup) {
        disconnect(m_shownConnection);
        m_shownGroup = group;
        if (group)
            m_shownConnection = connect(group, &HLStoredObject::modified, this,
                                        &HLGraphTraceGroupSelectionDialog::updateUi);
    }
    m_name->setEnabled(group != nullptr);
    m_graphs->setEnabled(group != nullptr);
    // The table is rebuilt on each call. Emptying it before the test for a group means that no
    // selection also shows no graphs.
    m_graphs->setRowCount(0);
    if (!group) {
        m_name->clear();
        return;
    }
    // Equal text is left alone because setText would move the cursor to the end.
    if (m_name->text() != group->customName())
        m_name->setText(group->customName());
    const HLVisualElementPlugin *timeGraph =
        HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId());
    for (HLConfigDataviewVisualElement *element : m_dataview->visualElements()) {
        auto *graph = qobject_cast<HLTimeGraphConfig *>(element);
        // Passes over other visual elements, and graphs traced by another group or by none.
        if (element->plugin() != timeGraph || !graph || graph->tracer()->traceGroup() != group)
            continue;
        const int row = m_graphs->rowCount();
        m_graphs->insertRow(row);
        m_graphs->setItem(row, 0, new QTableWidgetItem(element->layoutElement()->name()));
    }
}

void HLGraphTraceGroupSelectionDialog::addGroup()
{
    QStringList taken;
    const QList<HLTimeGraphTraceGroupConfig *> groups = groupsOf(m_dataview);
    // The names in use are collected first because the add operation compares no names itself,
    // unlike a rename.
    for (HLTimeGraphTraceGroupConfig *group : groups)
        taken << group->customName();
    // The number passed is one more than the count of groups: with two groups it is 3.
    const QString name = HLConfigInstanceIDNamedObjectList::makeUniqueName(
        taken, tr("Trace Grup"), tr("Trace Grup 1"), int(groups.size()) + 1, QStringLiteral(" "), QString());
    // No selection is made here: the inserted row arrives through the model, and onRowInserted
    // selects it.
    HLConfigModificationTracker::instance()->execute(new HLGraphTraceGroupConfigAddOp(m_dataview, name, -1));
}

void HLGraphTraceGroupSelectionDialog::removeCurrentGroup()
{
    // The operation itself touches no graph; those that refer to the group keep their reference,
    // which matches again once undo has restored the id.
    if (HLTimeGraphTraceGroupConfig *group = selectedGroup())
        HLConfigModificationTracker::instance()->execute(new HLGraphTraceGroupConfigRemoveOp(group));
}

void HLGraphTraceGroupSelectionDialog::onRowInserted(const QModelIndex &, int, int last)
{
    // Guards the selection against a row number outside the model. When several rows come at once,
    // the last one is selected.
    if (last < 0 || last >= m_model.rowCount())
        return;
    m_list->setFocus(Qt::OtherFocusReason);
    m_list->selectRow(last);
}

void HLGraphTraceGroupSelectionDialog::setName()
{
    if (m_updating)
        return;
    // Runs for each change of the text, and successive renames of one group can merge into one
    // step. The guard makes updateUi return when the group reports the change, so the field is not
    // rewritten during typing. A refused text, such as an empty one, stays in the field while the
    // group keeps its name.
    HLConfigWidgetUpdateGuard guard(m_updating);
    if (HLTimeGraphTraceGroupConfig *group = selectedGroup())
        HLConfigModificationTracker::instance()->execute(new HLGraphTraceGroupConfigRenameOp(group, m_name->text()));
}

// HLGraphTraceGroupConfigWidget

HLGraphTraceGroupConfigWidget::HLGraphTraceGroupConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLGraphTraceGroupConfigWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("groupName"));
    // The field only displays the name; renaming is done in the dialog.
    m_name->setReadOnly(true);
    layout->addWidget(m_name);
    m_select = HLActions::make(this, "actionSelectTraceGroup", QStringLiteral(":/hlicons/list-select.png"));
    m_reset = HLActions::make(this, "actionResetTraceGroup", QStringLiteral(":/hlicons/clear.png"));
    m_selectBtn = new QToolButton(this);
    m_selectBtn->setObjectName(QStringLiteral("selectGroupBtn"));
    m_selectBtn->setDefaultAction(m_select);
    layout->addWidget(m_selectBtn);
    m_resetBtn = new QToolButton(this);
    m_resetBtn->setObjectName(QStringLiteral("clearGroupBtn"));
    m_resetBtn->setDefaultAction(m_reset);
    layout->addWidget(m_resetBtn);
    connect(m_select, &QAction::triggered, this, &HLGraphTraceGroupConfigWidget::selectGroup);
    connect(m_reset, &QAction::triggered, this, &HLGraphTraceGroupConfigWidget::clearGroup);
    // Held in a replaceable function, so the choice can be made without showing a modal dialog.
    // Null stands for Cancel and also for OK with nothing selected.
    runDialog = [](HLGraphTraceGroupSelectionDialog &dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedGroup() : nullptr;
    };
    retranslateUi();
    updateUi();
}

void HLGraphTraceGroupConfigWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateUi();
}

void HLGraphTraceGroupConfigWidget::setGroup(HLTimeGraphTraceGroupConfig *group)
{
    // Setting the same group again emits nothing, so owners see groupChanged only for a real
    // change.
    if (group == m_group)
        return;
    disconnect(m_groupConnection);
    m_group = group;
    if (group)
        m_groupConnection = connect(group, &HLStoredObject::modified, this, &HLGraphTraceGroupConfigWidget::updateUi);
    updateUi();
    // Emitted for calls from code as well as for user choices; an owner that loads a value here
    // has to ignore the signal itself.
    emit groupChanged();
}

void HLGraphTraceGroupConfigWidget::updateUi()
{
    m_name->setText(m_group ? m_group->customName() : QString());
    // Shows the beginning of a name too long for the field, where setText would leave the cursor
    // at the end.
    m_name->setCursorPosition(0);
    m_select->setEnabled(!m_readOnly);
    // Reset needs a group to clear as well as permission to edit.
    m_reset->setEnabled(!m_readOnly && m_group);
}

void HLGraphTraceGroupConfigWidget::selectGroup()
{
    if (!m_dataview || m_readOnly)
        return;
    // Groups added, renamed or removed in the dialog are changed at once through the tracker, so
    // Cancel drops the choice but not those edits.
    HLGraphTraceGroupSelectionDialog dialog(this, m_dataview, m_group, !m_readOnly);
    // Null leaves the present group in place; taking it away is left to clearGroup.
    if (HLTimeGraphTraceGroupConfig *chosen = runDialog(dialog))
        setGroup(chosen);
}

void HLGraphTraceGroupConfigWidget::clearGroup()
{
    if (m_dataview && m_group && !m_readOnly)
        setGroup(nullptr);
}

void HLGraphTraceGroupConfigWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLGraphTraceGroupConfigWidget::retranslateUi()
{
    m_select->setText(tr("Select trace group..."));
    m_reset->setText(tr("Reset Trace Group"));
    // Must follow the action texts: a tool button takes over the text of its default action when
    // that changes. Clearing it afterwards leaves the buttons with their icons.
    m_selectBtn->setText(QString());
    m_resetBtn->setText(QString());
}
