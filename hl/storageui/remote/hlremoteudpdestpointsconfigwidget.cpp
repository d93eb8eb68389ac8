/*
 * Shows the destinations of the sending side as a table and turns the user's add, change and
 * remove into operations run by the modification tracker. The widget does not touch the list
 * itself: it collects values in a dialog, hands an operation to the tracker, and the model follows
 * the list's own append and removal signals. Each edit needs edit mode and a bound sending side.
 * The selected row decides where an add goes and which point a change or removal means.
 */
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
// Must stay equal to the literal inside the QT_TRANSLATE_NOOP marks below: the translation tools
// collect the headers under that literal, while the lookup at run time uses this constant. If they
// differ, the headers stay untranslated.
const char *const context = "HLRemoteUdpDestPointsConfigModel";

// The columns: read-only, shown values only.
using HLRemoteUdpDestPointsConfigModelParam = HLRemoteUdpListColumn<Point>;

struct HLRemoteUdpDestPointsConfigModelParamIpAddr final : HLRemoteUdpDestPointsConfigModelParam
{
    // The lambda captures nothing, which lets it convert to the plain function pointer the column
    // stores; a capturing one would not compile here.
    HLRemoteUdpDestPointsConfigModelParamIpAddr()
        : HLRemoteUdpDestPointsConfigModelParam(
              context, QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigModel", "IP Address"), 180,
              [](const Point *item) -> QVariant { return item->ipAddr().toString(); })
    {}
};

struct HLRemoteUdpDestPointsConfigModelParamPort final : HLRemoteUdpDestPointsConfigModelParam
{
    HLRemoteUdpDestPointsConfigModelParamPort()
        : HLRemoteUdpDestPointsConfigModelParam(context, QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigModel", "Port"),
                                                65, [](const Point *item) -> QVariant { return item->port(); })
    {}
};

struct HLRemoteUdpDestPointsConfigModelParamTTL final : HLRemoteUdpDestPointsConfigModelParam
{
    // Reads the same ttl() that the dialog loads, so table and dialog show the same number for a
    // point.
    HLRemoteUdpDestPointsConfigModelParamTTL()
        : HLRemoteUdpDestPointsConfigModelParam(context, QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigModel", "TTL"),
                                                95, [](const Point *item) -> QVariant { return item->ttl(); })
    {}
};

struct HLRemoteUdpDestPointsConfigModelParamIface final : HLRemoteUdpDestPointsConfigModelParam
{
    HLRemoteUdpDestPointsConfigModelParamIface()
        : HLRemoteUdpDestPointsConfigModelParam(
              context, QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigModel", "Net Interface"), 150,
              [](const Point *item) -> QVariant { return item->netIface()->displayText(); })
    {}
};
} // namespace

// ---- model

HLRemoteUdpDestPointsConfigModel::HLRemoteUdpDestPointsConfigModel(QObject *parent)
    : HLRemoteUdpListModel(parent)
{
    // The order of these calls is the order of the columns.
    addParam(new HLRemoteUdpDestPointsConfigModelParamIpAddr);
    addParam(new HLRemoteUdpDestPointsConfigModelParamPort);
    addParam(new HLRemoteUdpDestPointsConfigModelParamTTL);
    addParam(new HLRemoteUdpDestPointsConfigModelParamIface);
}

// Rebinding cuts the model's connections to the previous sender before the rows are replaced, so a
// late signal from the old list cannot add rows to the new one.
void HLRemoteUdpDestPointsConfigModel::setConfig(HLConfigRemoteUdpSend *send)
{
    mirror(m_send, send, &HLConfigRemoteUdpSend::destPoints, &HLConfigRemoteUdpSend::destPointAppend,
           &HLConfigRemoteUdpSend::destPointRemoved, &HLRemoteUdpDestPointsConfigModel::addPoint,
           &HLRemoteUdpDestPointsConfigModel::removePoint);
}

// The row comes from the point's place in the list, so the point must already be in it when the
// signal arrives. With A and B shown and C inserted between them, indexOf() gives 1 and C becomes
// row 1. A point that is shown already, or is not in the list, changes nothing.
void HLRemoteUdpDestPointsConfigModel::addPoint(Point *point)
{
    if (m_send)
        showAdded(m_send->destPoints(), point);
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
    // Comes before the connection below, because a Qt view gets a new selection model when its
    // model is set; a connection made earlier would watch the wrong one. The model is passed twice
    // since it serves as two interfaces.
    initView(m_model, m_model);
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLRemoteUdpDestPointsConfigWidget::updateUiState);
    retranslateUi();
    updateUiState();
}

HLRemoteUdpDestPointsConfigWidget::~HLRemoteUdpDestPointsConfigWidget()
{
    // The view outlives this destructor body, and a selection change during its teardown would
    // otherwise call a slot of an object already partly destroyed.
    disconnect(view()->selectionModel(), nullptr, this, nullptr);
}

void HLRemoteUdpDestPointsConfigWidget::retranslateUi()
{
    addItemAction()->setText(tr("Add new destination point"));
    removeItemAction()->setText(tr("Remove destination point"));
    cfgItemAction()->setText(tr("Change destination point parameters"));
    groupBox()->setTitle(tr("Destinations Points"));
}

// The action state is computed last because it depends on both the bound sender and the edit mode
// set just before.
void HLRemoteUdpDestPointsConfigWidget::setConfig(HLConfigRemoteUdpSend *send, bool editEnabled)
{
    m_model->setConfig(send);
    setEditEnabled(editEnabled);
    updateUiState();
}

void HLRemoteUdpDestPointsConfigWidget::updateUiState()
{
    // The pointer serves as a flag: without a sender nothing can be added. Change and remove need
    // no extra condition, as enableActions() already asks for a selected row.
    enableActions(m_model->config(), true);
}

void HLRemoteUdpDestPointsConfigWidget::addDestPoint()
{
    HLConfigRemoteUdpSend *send = m_model->config();
    if (!isEditEnabled() || !send)
        return;
    HLRemoteUdpDestPointConfigDialog dialog(this, send->root(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Taken after the dialog has closed, so it fits the selection and row count at the moment of
    // insertion. With three rows and row 1 selected the new point goes to index 2; with no
    // selection it goes to 3.
    const int index = insertIndex();
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpDestPointsConfigOpAdd(*dialog.point(), index));
    selectRow(index);
}

void HLRemoteUdpDestPointsConfigWidget::cfgDestPoint()
{
    HLConfigRemoteUdpSend *send = m_model->config();
    const int row = selectedRow();
    // With no selection the row is outside the table and the point is null, which ends the method
    // below.
    const Point *point = m_model->point(row);
    if (!isEditEnabled() || !send || !point)
        return;
    HLRemoteUdpDestPointConfigDialog dialog(this, send->root(), point);
    // Accepting without a real difference runs no operation, so the tracker gets no empty change.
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

HLRemoteUdpListConfigWidget *hlRemoteUdpDestPointsList(HLRemoteUdpSendConfigWidget *column)
{
    // A free function because the finish tracker takes it as a template argument; the tracker
    // calls selectRow() on the list returned here.
    return column->destPointsWidget();
}
