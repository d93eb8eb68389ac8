/*
 * Shows the listening ports of the receiving side, edits them through tracker operations, and
 * announces which port is selected. The model follows the receiver's list, while the widget keeps
 * the last announced point in m_current and emits selectedListenPointChanged when it changes. That
 * signal carries a raw pointer, so a removal has to be announced as null before the point is
 * destroyed. setConfig() ties these together and depends on the order of its steps.
 */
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
// Has to match the literal in QT_TRANSLATE_NOOP below, or the header is looked up under a context
// that has no translation for it.
const char *const context = "HLRemoteUdpListenPointsConfigModel";

// The column: read-only, the shown port only.
using HLRemoteUdpListenPointsConfigModelParam = HLRemoteUdpListColumn<Point>;

struct HLRemoteUdpListenPointsConfigModelParamPort final : HLRemoteUdpListenPointsConfigModelParam
{
    HLRemoteUdpListenPointsConfigModelParamPort()
        : HLRemoteUdpListenPointsConfigModelParam(context,
                                                  QT_TRANSLATE_NOOP("HLRemoteUdpListenPointsConfigModel", "Port"), 80,
                                                  [](const Point *item) -> QVariant { return item->port(); })
    {}
};
} // namespace

// ---- model

HLRemoteUdpListenPointsConfigModel::HLRemoteUdpListenPointsConfigModel(QObject *parent)
    : HLRemoteUdpListModel(parent)
{
    addParam(new HLRemoteUdpListenPointsConfigModelParamPort);
}

void HLRemoteUdpListenPointsConfigModel::setConfig(HLConfigRemoteUdpRecv *recv)
{
    mirror(m_recv, recv, &HLConfigRemoteUdpRecv::listenPoints, &HLConfigRemoteUdpRecv::listenPointAppend,
           &HLConfigRemoteUdpRecv::listenPointRemoved, &HLRemoteUdpListenPointsConfigModel::addPoint,
           &HLRemoteUdpListenPointsConfigModel::removePoint);
}

// Places the point by its index in the receiver's list, so a point inserted in the middle also
// appears in the middle. Nothing happens once the receiver is gone.
void HLRemoteUdpListenPointsConfigModel::addPoint(Point *pt)
{
    if (m_recv)
        showAdded(m_recv->listenPoints(), pt);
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
    // Selection changes may still come while the base takes the view down, when this class's
    // members are no longer usable.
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
    // Done before the model is rebound, since config() returns the new receiver afterwards. It
    // also keeps onPointRemoved() from being connected twice when the same receiver is set again.
    if (HLConfigRemoteUdpRecv *old = m_model->config())
        disconnect(old, nullptr, this, nullptr);
    m_model->setConfig(recv);
    setEditEnabled(editEnabled);
    if (editEnabled) {
        // The selection model stays the same from one setConfig() to the next, so a plain connect
        // would add a further call of the slot each time.
        connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &HLRemoteUdpListenPointsConfigWidget::updateSelection, Qt::UniqueConnection);
        if (recv)
            connect(recv, &HLConfigRemoteUdpRecv::listenPointRemoved, this,
                    &HLRemoteUdpListenPointsConfigWidget::onPointRemoved);
        if (m_model->rowCount() > 0)
            selectRow(0);
        // An empty list causes no selection change, so this direct call is what replaces a point
        // announced for the previous receiver with null.
        updateSelection();
    }
    updateUiState();
}

void HLRemoteUdpListenPointsConfigWidget::updateSelection()
{
    // Outside edit mode no point counts as selected, whatever row is highlighted.
    Point *selected = isEditEnabled() ? m_model->point(selectedRow()) : nullptr;
    if (selected != m_current) {
        // Stored before the signal goes out, so a listener that causes another call here finds the
        // new value and the same point is not announced twice.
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
    enableActions(m_model->config(), true);
}

void HLRemoteUdpListenPointsConfigWidget::addPoint()
{
    HLConfigRemoteUdpRecv *recv = m_model->config();
    if (!isEditEnabled() || !recv)
        return;
    HLRemoteUdpListenPointConfigDialog dialog(this, recv->root(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int index = insertIndex();
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpListenPointConfigOpAdd(*dialog.point(), index));
    // Selecting the new row also announces the new point through updateSelection().
    selectRow(index);
}

void HLRemoteUdpListenPointsConfigWidget::cfgPoint()
{
    HLConfigRemoteUdpRecv *recv = m_model->config();
    const int row = selectedRow();
    const Point *point = m_model->point(row);
    if (!isEditEnabled() || !recv || !point)
        return;
    // The dialog copies the whole point, so the operation below receives the parts it does not
    // show along with the port.
    HLRemoteUdpListenPointConfigDialog dialog(this, recv->root(), point);
    // Cancelling, or accepting an unchanged point, runs no operation.
    if (dialog.exec() != QDialog::Accepted || !(*dialog.point() != *point))
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLRemoteUdpListenPointConfigOpChange(recv, row, *dialog.point()));
}

void HLRemoteUdpListenPointsConfigWidget::remPoint()
{
    HLConfigRemoteUdpRecv *recv = m_model->config();
    const int row = selectedRow();
    // A row without a point, as when nothing is selected, stops here, so the operation gets a row
    // that exists.
    if (!isEditEnabled() || !recv || !m_model->point(row))
        return;
    HLConfigModificationTracker::instance()->execute(new HLRemoteUdpListenPointConfigOpRemove(recv, row));
}

// ---- operations

HLRemoteUdpListConfigWidget *hlRemoteUdpListenPointsList(HLRemoteUdpRecvConfigWidget *column)
{
    // Gives code that knows only the receiving column access to its list of ports, as the base
    // type that offers selectRow().
    return column->listenPointsWidget();
}
