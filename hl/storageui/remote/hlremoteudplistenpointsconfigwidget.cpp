#include "hl/storageui/remote/hlremoteudplistenpointsconfigwidget.h"

#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storageui/remote/hlremoteudplistenpointconfigdialog.h"
#include "hl/storageui/remote/hlremoteudprecvconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>

namespace {
using Point = HLConfigUdpListenPoint;

class HLRemoteUdpListenPointsConfigModelParam : public TableParameter<Point *>
{
public:
    bool isReadOnly(Point *) const override { return true; }
};

class HLRemoteUdpListenPointsConfigModelParamPort final : public HLRemoteUdpListenPointsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpListenPointsConfigModel)
public:
    QString name() const override { return tr("Port"); }
    int defaultWidth() const override { return 80; }
    QVariant value(Point *item, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(item->port()) : QVariant();
    }
};
} // namespace

// ---- model

HLRemoteUdpListenPointsConfigModel::HLRemoteUdpListenPointsConfigModel(QObject *parent)
    : TableParamsModel<Point>(parent)
{
    addParam(new HLRemoteUdpListenPointsConfigModelParamPort);
}

HLRemoteUdpListenPointsConfigModel::~HLRemoteUdpListenPointsConfigModel()
{
    clearItems();
}

void HLRemoteUdpListenPointsConfigModel::setConfig(HLConfigRemoteUdpRecv *recv)
{
    if (m_recv)
        disconnect(m_recv, nullptr, this, nullptr);
    m_recv = recv;
    if (recv) {
        connect(recv, &HLConfigRemoteUdpRecv::listenPointAppend, this, &HLRemoteUdpListenPointsConfigModel::addPoint);
        connect(recv, &HLConfigRemoteUdpRecv::listenPointRemoved, this,
                &HLRemoteUdpListenPointsConfigModel::removePoint);
        connect(recv, &QObject::destroyed, this, [this] { resetItems({}); });
    }
    resetItems(recv ? recv->listenPoints() : QList<Point *>());
}

Point *HLRemoteUdpListenPointsConfigModel::point(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLRemoteUdpListenPointsConfigModel::addPoint(Point *pt)
{
    const int row = m_recv ? m_recv->listenPoints().indexOf(pt) : -1;
    if (row >= 0 && itemRow(pt) < 0)
        insertItem(qMin(row, int(items.size())), pt);
}

void HLRemoteUdpListenPointsConfigModel::removePoint(Point *pt)
{
    removeItemAt(itemRow(pt));
}

void HLRemoteUdpListenPointsConfigModel::onPointCfgChanged()
{
    const int row = itemRow(qobject_cast<Point *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLRemoteUdpListenPointsConfigModel::itemAdded(int, Point *item)
{
    connect(item, &HLStoredObject::modified, this, &HLRemoteUdpListenPointsConfigModel::onPointCfgChanged);
}

void HLRemoteUdpListenPointsConfigModel::itemRemoved(int, Point *item)
{
    disconnect(item, &HLStoredObject::modified, this, &HLRemoteUdpListenPointsConfigModel::onPointCfgChanged);
}

// ---- widget

HLRemoteUdpListenPointsConfigWidget::HLRemoteUdpListenPointsConfigWidget(QWidget *parent)
    : HLRemoteUdpListConfigWidget(parent,
                                  {"listenPointsGroup", "verticalLayout_4", "listenPointsView", "actionAddListenPoint",
                                   "actionRemoveListenPoint", "actionCfgListenPoint"},
                                  QStringLiteral("HLRemoteUdpListenPointsConfigWidget"),
                                  QStringLiteral("ListenPointView"))
    , m_model(new HLRemoteUdpListenPointsConfigModel(this))
{
    setObjectName(QStringLiteral("HLRemoteUdpListenPointsConfigWidget"));
    initView(m_model, m_model);
    retranslateUi();
    updateUiState();
}

HLRemoteUdpListenPointsConfigWidget::~HLRemoteUdpListenPointsConfigWidget()
{
    disconnect(view()->selectionModel(), nullptr, this, nullptr);
}

void HLRemoteUdpListenPointsConfigWidget::retranslateUi()
{
    addItemAction()->setText(tr("Add new listen port"));
    removeItemAction()->setText(tr("Remove listen port"));
    cfgItemAction()->setText(tr("Change listen port parameters"));
    groupBox()->setTitle(tr("Listening ports"));
}

void HLRemoteUdpListenPointsConfigWidget::setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled)
{
    if (HLConfigRemoteUdpRecv *old = m_model->config())
        disconnect(old, nullptr, this, nullptr);
    m_model->setConfig(recv);
    setEditEnabled(editEnabled);
    if (editEnabled) {
        connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &HLRemoteUdpListenPointsConfigWidget::updateSelection, Qt::UniqueConnection);
        if (recv)
            connect(recv, &HLConfigRemoteUdpRecv::listenPointRemoved, this,
                    &HLRemoteUdpListenPointsConfigWidget::onPointRemoved);
        if (m_model->rowCount() > 0)
            selectRow(0);
        updateSelection();
    }
    updateUiState();
}

void HLRemoteUdpListenPointsConfigWidget::updateSelection()
{
    Point *selected = isEditEnabled() ? m_model->point(selectedRow()) : nullptr;
    if (selected != m_current) {
        m_current = selected;
        emit selectedListenPointChanged(selected);
    }
    updateUiState();
}

void HLRemoteUdpListenPointsConfigWidget::onPointRemoved(HLConfigUdpListenPoint *pt)
{
    // The point is destroyed later: nobody may keep showing it.
    if (pt && pt == m_current) {
        m_current = nullptr;
        emit selectedListenPointChanged(nullptr);
    }
    updateUiState();
}

void HLRemoteUdpListenPointsConfigWidget::updateUiState()
{
    const bool selected = selectedRow() >= 0;
    removeItemAction()->setEnabled(isEditEnabled() && selected);
    cfgItemAction()->setEnabled(isEditEnabled() && selected);
    addItemAction()->setEnabled(isEditEnabled() && m_model->config());
}

void HLRemoteUdpListenPointsConfigWidget::addPoint()
{
    HLConfigRemoteUdpRecv *recv = m_model->config();
    if (!isEditEnabled() || !recv)
        return;
    HLRemoteUdpListenPointConfigDialog dialog(this, recv->root(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int selected = selectedRow();
    const int index = selected >= 0 ? selected + 1 : m_model->rowCount();
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpListenPointConfigOpAdd(*dialog.point(), index));
    selectRow(index);
}

void HLRemoteUdpListenPointsConfigWidget::cfgPoint()
{
    HLConfigRemoteUdpRecv *recv = m_model->config();
    const int row = selectedRow();
    const Point *point = m_model->point(row);
    if (!isEditEnabled() || !recv || !point)
        return;
    HLRemoteUdpListenPointConfigDialog dialog(this, recv->root(), point);
    if (dialog.exec() != QDialog::Accepted || !(*dialog.point() != *point))
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpListenPointConfigOpChange(recv, row, *dialog.point()));
}

void HLRemoteUdpListenPointsConfigWidget::remPoint()
{
    HLConfigRemoteUdpRecv *recv = m_model->config();
    const int row = selectedRow();
    if (!isEditEnabled() || !recv || !m_model->point(row))
        return;
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpListenPointConfigOpRemove(recv, row));
}

// ---- operations

HLModificationOpBgFinishTracker *HLRemoteUdpListenPointConfigOpBgFinishTracker::clone() const
{
    return new HLRemoteUdpListenPointConfigOpBgFinishTracker(*this);
}

void HLRemoteUdpListenPointConfigOpBgFinishTracker::showInWidget(HLRemoteUdpRecvConfigWidget *widget)
{
    widget->listenPointsWidget()->selectRow(m_row);
}
