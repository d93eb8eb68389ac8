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

class HLRemoteUdpMcastGroupsConfigModelParam : public TableParameter<Group *>
{
public:
    bool isReadOnly(Group *) const override { return true; }
    QVariant value(Group *item, int role) const override { return role == Qt::DisplayRole ? shown(item) : QVariant(); }

protected:
    virtual QVariant shown(const Group *item) const = 0;
};

class HLRemoteUdpMcastGroupsConfigModelParamIpAddr final : public HLRemoteUdpMcastGroupsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpMcastGroupsConfigModel)
public:
    QString name() const override { return tr("Group Address"); }
    int defaultWidth() const override { return 180; }

protected:
    QVariant shown(const Group *item) const override { return item->ipAddr().toString(); }
};

class HLRemoteUdpMcastGroupsConfigModelParamIface final : public HLRemoteUdpMcastGroupsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpMcastGroupsConfigModel)
public:
    QString name() const override { return tr("Net Interface"); }
    int defaultWidth() const override { return 150; }

protected:
    QVariant shown(const Group *item) const override { return item->netIface()->displayText(); }
};
} // namespace

// ---- model

HLRemoteUdpMcastGroupsConfigModel::HLRemoteUdpMcastGroupsConfigModel(QObject *parent)
    : TableParamsModel<Group>(parent)
{
    addParam(new HLRemoteUdpMcastGroupsConfigModelParamIpAddr);
    addParam(new HLRemoteUdpMcastGroupsConfigModelParamIface);
}

HLRemoteUdpMcastGroupsConfigModel::~HLRemoteUdpMcastGroupsConfigModel()
{
    clearItems();
}

void HLRemoteUdpMcastGroupsConfigModel::setPoint(HLConfigUdpListenPoint *pt)
{
    beginResetModel();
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
        for (Group *group : pt->mcastGroups()) {
            items.append(group);
            itemAdded(items.size() - 1, group);
        }
    }
    endResetModel();
}

Group *HLRemoteUdpMcastGroupsConfigModel::group(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLRemoteUdpMcastGroupsConfigModel::addGroup(Group *group)
{
    const int row = m_point ? m_point->mcastGroups().indexOf(group) : -1;
    if (row >= 0 && itemRow(group) < 0)
        insertItem(qMin(row, int(items.size())), group);
}

void HLRemoteUdpMcastGroupsConfigModel::removeGroup(Group *group)
{
    removeItemAt(itemRow(group));
}

void HLRemoteUdpMcastGroupsConfigModel::clearGroups()
{
    if (items.isEmpty())
        return;
    beginRemoveRows(0, items.size() - 1);
    clearItems();
    endRemoveRows();
}

void HLRemoteUdpMcastGroupsConfigModel::onGroupCfgChanged()
{
    const int row = itemRow(qobject_cast<Group *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLRemoteUdpMcastGroupsConfigModel::itemAdded(int, Group *item)
{
    connect(item, &HLStoredObject::modified, this, &HLRemoteUdpMcastGroupsConfigModel::onGroupCfgChanged);
}

void HLRemoteUdpMcastGroupsConfigModel::itemRemoved(int, Group *item)
{
    disconnect(item, &HLStoredObject::modified, this, &HLRemoteUdpMcastGroupsConfigModel::onGroupCfgChanged);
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
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLRemoteUdpMcastGroupsConfigWidget::updateUiState);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLRemoteUdpMcastGroupsConfigWidget::updateUiState);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLRemoteUdpMcastGroupsConfigWidget::updateUiState);
    retranslateUi();
    updateUiState();
}

HLRemoteUdpMcastGroupsConfigWidget::~HLRemoteUdpMcastGroupsConfigWidget()
{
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
    const bool selected = hasPoint && selectedRow() >= 0;
    groupBox()->setEnabled(hasPoint);
    addItemAction()->setEnabled(isEditEnabled() && hasPoint);
    removeItemAction()->setEnabled(isEditEnabled() && selected);
    cfgItemAction()->setEnabled(isEditEnabled() && selected);
}

void HLRemoteUdpMcastGroupsConfigWidget::addGroup()
{
    HLConfigUdpListenPoint *point = m_model->point();
    if (!isEditEnabled() || !m_recv || !point)
        return;
    HLRemoteUdpMcastGroupsConfigDialog dialog(this, m_recv->root(), nullptr);
    if (dialog.exec() != QDialog::Accepted || !m_model->point())
        return;
    const int selected = selectedRow();
    const int index = selected >= 0 ? selected + 1 : m_model->rowCount();
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpMcastGroupsConfigOpAdd(m_recv, point, *dialog.group(), index));
    selectRow(index);
}

void HLRemoteUdpMcastGroupsConfigWidget::cfgGroup()
{
    HLConfigUdpListenPoint *point = m_model->point();
    const int row = selectedRow();
    const Group *group = m_model->group(row);
    if (!isEditEnabled() || !m_recv || !point || !group)
        return;
    HLRemoteUdpMcastGroupsConfigDialog dialog(this, m_recv->root(), group);
    if (dialog.exec() != QDialog::Accepted || !m_model->point() || *dialog.group() == *group)
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpMcastGroupsConfigOpChange(m_recv, point, row, *dialog.group()));
}

void HLRemoteUdpMcastGroupsConfigWidget::remGroup()
{
    HLConfigUdpListenPoint *point = m_model->point();
    const int row = selectedRow();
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
    widget->listenPointsWidget()->selectRow(m_pointRow);
    widget->mcastGroupsWidget()->selectRow(m_groupRow);
}
