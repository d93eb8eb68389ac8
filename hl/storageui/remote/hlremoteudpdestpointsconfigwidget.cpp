#include "hl/storageui/remote/hlremoteudpdestpointsconfigwidget.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storageui/remote/hlremoteudpdestpointconfigdialog.h"
#include "hl/storageui/remote/hlremoteudpsendconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>

namespace {
using Point = HLConfigUdpDestinationPoint;

// The columns: read-only, shown values only.
class HLRemoteUdpDestPointsConfigModelParam : public TableParameter<Point *>
{
public:
    bool isReadOnly(Point *) const override { return true; }
    QVariant value(Point *item, int role) const override { return role == Qt::DisplayRole ? shown(item) : QVariant(); }

protected:
    virtual QVariant shown(const Point *item) const = 0;
};

class HLRemoteUdpDestPointsConfigModelParamIpAddr final : public HLRemoteUdpDestPointsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigModel)
public:
    QString name() const override { return tr("IP Address"); }
    int defaultWidth() const override { return 180; }

protected:
    QVariant shown(const Point *item) const override { return item->ipAddr().toString(); }
};

class HLRemoteUdpDestPointsConfigModelParamPort final : public HLRemoteUdpDestPointsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigModel)
public:
    QString name() const override { return tr("Port"); }
    int defaultWidth() const override { return 65; }

protected:
    QVariant shown(const Point *item) const override { return item->port(); }
};

class HLRemoteUdpDestPointsConfigModelParamTTL final : public HLRemoteUdpDestPointsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigModel)
public:
    QString name() const override { return tr("TTL"); }
    int defaultWidth() const override { return 95; }

protected:
    QVariant shown(const Point *item) const override { return item->ttl(); }
};

class HLRemoteUdpDestPointsConfigModelParamIface final : public HLRemoteUdpDestPointsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigModel)
public:
    QString name() const override { return tr("Net Interface"); }
    int defaultWidth() const override { return 150; }

protected:
    QVariant shown(const Point *item) const override { return item->netIface()->displayText(); }
};
} // namespace

// ---- model

HLRemoteUdpDestPointsConfigModel::HLRemoteUdpDestPointsConfigModel(QObject *parent)
    : TableParamsModel<Point>(parent)
{
    addParam(new HLRemoteUdpDestPointsConfigModelParamIpAddr);
    addParam(new HLRemoteUdpDestPointsConfigModelParamPort);
    addParam(new HLRemoteUdpDestPointsConfigModelParamTTL);
    addParam(new HLRemoteUdpDestPointsConfigModelParamIface);
}

HLRemoteUdpDestPointsConfigModel::~HLRemoteUdpDestPointsConfigModel()
{
    clearItems();
}

void HLRemoteUdpDestPointsConfigModel::setConfig(HLConfigRemoteUdpSend *send)
{
    if (m_send)
        disconnect(m_send, nullptr, this, nullptr);
    m_send = send;
    if (send) {
        connect(send, &HLConfigRemoteUdpSend::destPointAppend, this, &HLRemoteUdpDestPointsConfigModel::addPoint);
        connect(send, &HLConfigRemoteUdpSend::destPointRemoved, this, &HLRemoteUdpDestPointsConfigModel::removePoint);
        // The rows go with the list; its points are still whole while it is destroyed.
        connect(send, &QObject::destroyed, this, [this] { resetItems({}); });
    }
    resetItems(send ? send->destPoints() : QList<Point *>());
}

Point *HLRemoteUdpDestPointsConfigModel::point(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLRemoteUdpDestPointsConfigModel::addPoint(Point *point)
{
    const int row = m_send ? m_send->destPoints().indexOf(point) : -1;
    if (row >= 0 && itemRow(point) < 0)
        insertItem(qMin(row, int(items.size())), point);
}

void HLRemoteUdpDestPointsConfigModel::removePoint(Point *point)
{
    removeItemAt(itemRow(point));
}

void HLRemoteUdpDestPointsConfigModel::onPointCfgChanged()
{
    const int row = itemRow(qobject_cast<Point *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLRemoteUdpDestPointsConfigModel::itemAdded(int, Point *item)
{
    connect(item, &HLStoredObject::modified, this, &HLRemoteUdpDestPointsConfigModel::onPointCfgChanged);
}

void HLRemoteUdpDestPointsConfigModel::itemRemoved(int, Point *item)
{
    disconnect(item, &HLStoredObject::modified, this, &HLRemoteUdpDestPointsConfigModel::onPointCfgChanged);
}

// ---- widget

HLRemoteUdpDestPointsConfigWidget::HLRemoteUdpDestPointsConfigWidget(QWidget *parent)
    : HLRemoteUdpListConfigWidget(parent,
                                  {"destPointsGroup", "verticalLayout_3", "destPointsView", "actionAddDestPoint",
                                   "actionRemoveDestPoint", "actionCfgDestPoint"},
                                  QStringLiteral("HLRemoteUdpDestPointsConfigWidget"), QStringLiteral("DestPointsView"))
    , m_model(new HLRemoteUdpDestPointsConfigModel(this))
{
    setObjectName(QStringLiteral("HLRemoteUdpDestPointsConfigWidget"));
    initView(m_model, m_model);
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLRemoteUdpDestPointsConfigWidget::updateUiState);
    retranslateUi();
    updateUiState();
}

HLRemoteUdpDestPointsConfigWidget::~HLRemoteUdpDestPointsConfigWidget()
{
    disconnect(view()->selectionModel(), nullptr, this, nullptr);
}

void HLRemoteUdpDestPointsConfigWidget::retranslateUi()
{
    addItemAction()->setText(tr("Add new destination point"));
    removeItemAction()->setText(tr("Remove destination point"));
    cfgItemAction()->setText(tr("Change destination point parameters"));
    groupBox()->setTitle(tr("Destinations Points"));
}

void HLRemoteUdpDestPointsConfigWidget::setConfig(HLConfigRemoteUdpSend *send, bool editEnabled)
{
    m_model->setConfig(send);
    setEditEnabled(editEnabled);
    updateUiState();
}

void HLRemoteUdpDestPointsConfigWidget::updateUiState()
{
    const bool selected = selectedRow() >= 0;
    removeItemAction()->setEnabled(isEditEnabled() && selected);
    cfgItemAction()->setEnabled(isEditEnabled() && selected);
    addItemAction()->setEnabled(isEditEnabled() && m_model->config());
}

void HLRemoteUdpDestPointsConfigWidget::addDestPoint()
{
    HLConfigRemoteUdpSend *send = m_model->config();
    if (!isEditEnabled() || !send)
        return;
    HLRemoteUdpDestPointConfigDialog dialog(this, send->root(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int selected = selectedRow();
    const int index = selected >= 0 ? selected + 1 : m_model->rowCount();
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpDestPointsConfigOpAdd(*dialog.point(), index));
    selectRow(index);
}

void HLRemoteUdpDestPointsConfigWidget::cfgDestPoint()
{
    HLConfigRemoteUdpSend *send = m_model->config();
    const int row = selectedRow();
    const Point *point = m_model->point(row);
    if (!isEditEnabled() || !send || !point)
        return;
    HLRemoteUdpDestPointConfigDialog dialog(this, send->root(), point);
    if (dialog.exec() != QDialog::Accepted || *dialog.point() == *point)
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpDestPointsConfigOpChange(send, row, *dialog.point()));
}

void HLRemoteUdpDestPointsConfigWidget::remDestPoint()
{
    HLConfigRemoteUdpSend *send = m_model->config();
    const int row = selectedRow();
    if (!isEditEnabled() || !send || !m_model->point(row))
        return;
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpDestPointsConfigOpRemove(send, row));
}

// ---- operations

HLModificationOpBgFinishTracker *HLRemoteUdpDestPointConfigOpBgFinishTracker::clone() const
{
    return new HLRemoteUdpDestPointConfigOpBgFinishTracker(*this);
}

void HLRemoteUdpDestPointConfigOpBgFinishTracker::showInWidget(HLRemoteUdpSendConfigWidget *widget)
{
    widget->destPointsWidget()->selectRow(m_row);
}
