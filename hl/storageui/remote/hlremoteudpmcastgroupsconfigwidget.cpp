/*
 * Shows the multicast groups of one listen point and turns the user's edits into operations. The
 * widget does not change the point itself: it hands an operation to the modification tracker, and
 * the point's own signals then bring the change to the model, which updates its rows. Changes from
 * an undo or a redo reach the table by the same signals, and the finish tracker then selects the
 * port and the group. The point is set separately from the receiving config, and editing needs
 * both.
 */
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigwidget.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storageui/remote/hlremoteudplistenpointsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigdialog.h"
#include "hl/storageui/remote/hlremoteudprecvconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>

namespace {
using Group = HLConfigUdpMcastGroup;
// Must equal the literal context in the QT_TRANSLATE_NOOP calls below: lupdate files the texts
// under the literal, and a lookup under another name would find no translation.
const char *const context = "HLRemoteUdpMcastGroupsConfigModel";

// The columns: read-only, shown values only.
using HLRemoteUdpMcastGroupsConfigModelParam = HLRemoteUdpListColumn<Group>;

struct HLRemoteUdpMcastGroupsConfigModelParamIpAddr final : HLRemoteUdpMcastGroupsConfigModelParam
{
    HLRemoteUdpMcastGroupsConfigModelParamIpAddr()
        : HLRemoteUdpMcastGroupsConfigModelParam(
              context, QT_TRANSLATE_NOOP("HLRemoteUdpMcastGroupsConfigModel", "Group Address"), 180,
              [](const Group *item) -> QVariant { return item->ipAddr().toString(); })
    {}
};

struct HLRemoteUdpMcastGroupsConfigModelParamIface final : HLRemoteUdpMcastGroupsConfigModelParam
{
    HLRemoteUdpMcastGroupsConfigModelParamIface()
        : HLRemoteUdpMcastGroupsConfigModelParam(
              context, QT_TRANSLATE_NOOP("HLRemoteUdpMcastGroupsConfigModel", "Net Interface"), 150,
              [](const Group *item) -> QVariant { return item->netIface()->displayText(); })
    {}
};
} // namespace

// ---- model

HLRemoteUdpMcastGroupsConfigModel::HLRemoteUdpMcastGroupsConfigModel(QObject *parent)
    : HLRemoteUdpListModel(parent)
{
    addParam(new HLRemoteUdpMcastGroupsConfigModelParamIpAddr);
    addParam(new HLRemoteUdpMcastGroupsConfigModelParamIface);
}

void HLRemoteUdpMcastGroupsConfigModel::setPoint(HLConfigUdpListenPoint *pt)
{
    // Dropping the old point and loading the new one share a single reset, so a view never sees
    // rows of one point mixed with rows of the other.
    beginResetModel();
    // m_point is a QPointer and reads null once the point is gone, so only a living point is
    // disconnected. This also removes the destroyed handler below, because its context object is
    // this model. Without it the old point could still add or clear rows here.
    if (m_point)
        disconnect(m_point, nullptr, this, nullptr);
    clearItems();
    m_point = pt;
    if (pt) {
        connect(pt, &HLConfigUdpListenPoint::mcastGroupAppend, this, &HLRemoteUdpMcastGroupsConfigModel::addGroup);
        connect(pt, &HLConfigUdpListenPoint::mcastGroupRemoved, this, &HLRemoteUdpMcastGroupsConfigModel::removeGroup);
        connect(pt, &HLConfigUdpListenPoint::mcastGroupListCleared, this,
                &HLRemoteUdpMcastGroupsConfigModel::clearGroups);
        // Never a row of a destroyed point, whoever destroys it.
        connect(pt, &QObject::destroyed, this, [this] { resetItems({}); });
        // The rows are appended directly because the reset is already open. itemAdded() gets the
        // new row, 0 for the first group, and starts watching the group so that its later changes
        // refresh the table.
        for (Group *group : pt->mcastGroups()) {
            items.append(group);
            itemAdded(items.size() - 1, group);
        }
    }
    endResetModel();
}

void HLRemoteUdpMcastGroupsConfigModel::addGroup(Group *group)
{
    // The point's whole list goes along with the group, because a group need not be new at the
    // end: undoing the removal of the middle one of three puts it back at index 1.
    if (m_point)
        showAdded(m_point->mcastGroups(), group);
}

void HLRemoteUdpMcastGroupsConfigModel::clearGroups()
{
    // An empty table has to leave here: the last row would be 0 - 1 = -1, and beginRemoveRows(0,
    // -1) is not a valid range. With three groups the range is 0 to 2.
    if (items.isEmpty())
        return;
    beginRemoveRows(0, items.size() - 1);
    clearItems();
    endRemoveRows();
}

// ---- widget

HLRemoteUdpMcastGroupsConfigWidget::HLRemoteUdpMcastGroupsConfigWidget(QWidget *parent)
    : HLRemoteUdpListConfigWidget(parent,
                                  {"mcastGroupsGroup", "verticalLayout_3", "mcastGroupsView", "actionAddMcastGroup",
                                   "actionRemoveMcastGroup", "actionCfgMcastGroup"},
                                  QStringLiteral("HLRemoteUdpMcastGroupsConfigWidget"),
                                  QStringLiteral("McastGroupsView"))
    , m_model(new HLRemoteUdpMcastGroupsConfigModel(this))
{
    setObjectName(QStringLiteral("HLRemoteUdpMcastGroupsConfigWidget"));
    initView(m_model, m_model);
    // Comes after initView(), because a Qt view gets a new selection model when its model is set;
    // a connection made earlier would listen to the old one.
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLRemoteUdpMcastGroupsConfigWidget::updateUiState);
    // Needed beside selectionChanged, since a selection model that is reset with its model clears
    // itself without emitting that signal. It also covers a destroyed point: the model resets on
    // destroyed(), when its QPointer is already null, and the list becomes disabled.
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLRemoteUdpMcastGroupsConfigWidget::updateUiState);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLRemoteUdpMcastGroupsConfigWidget::updateUiState);
    retranslateUi();
    updateUiState();
}

HLRemoteUdpMcastGroupsConfigWidget::~HLRemoteUdpMcastGroupsConfigWidget()
{
    // The view and the model are children and outlive this destructor's body. Signals they emit
    // while being torn down must not call updateUiState() on a widget that is already partly
    // destroyed.
    disconnect(view()->selectionModel(), nullptr, this, nullptr);
    disconnect(m_model, nullptr, this, nullptr);
}

void HLRemoteUdpMcastGroupsConfigWidget::retranslateUi()
{
    addItemAction()->setText(tr("Add new multicast group"));
    addItemAction()->setToolTip(tr("Add new multicast group"));
    removeItemAction()->setText(tr("Remove multicast group"));
    removeItemAction()->setToolTip(tr("Remove multicast group"));
    cfgItemAction()->setText(tr("Change multicast group parameters"));
    groupBox()->setTitle(tr("Multicast groups of selected listen port"));
}

void HLRemoteUdpMcastGroupsConfigWidget::setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled)
{
    // Only the receiving config is kept here; the point shown stays as it is until setPoint() is
    // called.
    m_recv = recv;
    setEditEnabled(editEnabled);
    updateUiState();
}

void HLRemoteUdpMcastGroupsConfigWidget::setPoint(HLConfigUdpListenPoint *pt)
{
    m_model->setPoint(pt);
    updateUiState();
}

void HLRemoteUdpMcastGroupsConfigWidget::updateUiState()
{
    const bool hasPoint = m_model->point();
    groupBox()->setEnabled(hasPoint);
    enableActions(hasPoint, hasPoint);
}

void HLRemoteUdpMcastGroupsConfigWidget::addGroup()
{
    HLConfigUdpListenPoint *point = m_model->point();
    // m_recv turns null by itself when the config is destroyed, so this also stops an edit on a
    // config that has gone.
    if (!isEditEnabled() || !m_recv || !point)
        return;
    HLRemoteUdpMcastGroupsConfigDialog dialog(this, m_recv->root(), nullptr);
    // exec() runs its own event loop, so the model may have lost its point by the time it returns;
    // then nothing is executed.
    if (dialog.exec() != QDialog::Accepted || !m_model->point())
        return;
    // One index serves both the insertion and the selection: a group inserted at 2 is then
    // selected at row 2.
    const int index = insertIndex();
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpMcastGroupsConfigOpAdd(m_recv, point, *dialog.group(), index));
    selectRow(index);
}

void HLRemoteUdpMcastGroupsConfigWidget::cfgGroup()
{
    HLConfigUdpListenPoint *point = m_model->point();
    const int row = selectedRow();
    // A row outside the list gives null, and the check below then ends the call before a dialog
    // opens.
    const Group *group = m_model->group(row);
    if (!isEditEnabled() || !m_recv || !point || !group)
        return;
    HLRemoteUdpMcastGroupsConfigDialog dialog(this, m_recv->root(), group);
    // Ok on an unchanged copy executes nothing, so it leaves no empty step to undo. The comparison
    // is by value, since the dialog holds a copy.
    if (dialog.exec() != QDialog::Accepted || !m_model->point() || *dialog.group() == *group)
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpMcastGroupsConfigOpChange(m_recv, point, row, *dialog.group()));
}

void HLRemoteUdpMcastGroupsConfigWidget::remGroup()
{
    HLConfigUdpListenPoint *point = m_model->point();
    const int row = selectedRow();
    // These checks must come before the operation is built: its constructor looks up the port's
    // position through recv, which it dereferences.
    if (!isEditEnabled() || !m_recv || !point || !m_model->group(row))
        return;
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpMcastGroupsConfigOpRemove(m_recv, point, row));
}

// ---- operations

HLModificationOpBgFinishTracker *HLRemoteUdpMcastGroupConfigOpBgFinishTracker::clone() const
{
    return new HLRemoteUdpMcastGroupConfigOpBgFinishTracker(*this);
}

void HLRemoteUdpMcastGroupConfigOpBgFinishTracker::showInWidget(HLRemoteUdpRecvConfigWidget *widget)
{
    // The port must be selected first. Its selection is announced to the group list, which reloads
    // and loses its own selection, so a group selected earlier would belong to the previous port
    // and be dropped. For rows 1 and 2, port row 1 fills the list with its groups, then group row
    // 2 is selected among them.
    widget->listenPointsWidget()->selectRow(m_pointRow);
    widget->mcastGroupsWidget()->selectRow(m_groupRow);
}
