/*
 * Shows a module's calculated parameters in a table and turns the user's actions into operations.
 * setModuleConfig binds the module to the table model and sets the edit state; the add, remove and
 * configure slots then collect input, through dialogs where needed, and hand an operation to the
 * modification tracker. They do not touch the table themselves: the module's signals reach the
 * model, whose row signals come back here to move the selection and refresh the actions. Dialogs
 * run their own event loop, so objects used across one are held by QPointer and tested again
 * afterwards.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigchangedialog.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsaddnewdialog.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/hlgroupframe.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLProcChModuleCalcParamsConfigWidget");
}

QString keyView()
{
    return QStringLiteral("CalcParamsView");
}

// Deletes a parameter that is not part of its module (a child of it) unless the module took it along.
struct TemporaryParam
{
    explicit TemporaryParam(HLConfigProcChModuleCalcParam *p)
        : param(p)
    {}
    // The pointer is null if the parameter has been deleted elsewhere in the meantime, for example
    // along with its module; the delete then does nothing.
    ~TemporaryParam() { delete param.data(); }
    TemporaryParam(const TemporaryParam &) = delete;
    TemporaryParam &operator=(const TemporaryParam &) = delete;

    QPointer<HLConfigProcChModuleCalcParam> param;
};
} // namespace

HLProcChModuleCalcParamsConfigWidget::HLProcChModuleCalcParamsConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_model(new HLProcChModuleCalcParamsModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcChModuleCalcParamsConfigWidget"));
    resize(444, 380);
    m_actionAdd = HLActions::make(this, "actionAddParameter", QStringLiteral(":/hlicons/add.png"));
    m_actionRemove = HLActions::make(this, "actionRemoveParameter", QStringLiteral(":/hlicons/remove.png"));
    m_actionConfigure = HLActions::make(this, "actionConfigureParemeter", QStringLiteral(":/hlicons/configure.png"));

    m_group = new QGroupBox(this);
    auto *groupLayout =
        hlGroupFrame<QVBoxLayout>(this, m_group, "verticalLayout", "verticalLayout_2", "calcParamsGroup");
    const QMargins margins = groupLayout->contentsMargins();
    groupLayout->setContentsMargins(3, margins.top(), 3, margins.bottom());
    m_view = new TableParamsView(m_group);
    m_view->setObjectName(QStringLiteral("calcParamsView"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setListLook();
    groupLayout->addWidget(m_view);
    retranslateUi();

    // A Qt view gets a new selection model together with its model, so this has to come before
    // selectionChanged is connected below.
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, keyView());

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLProcChModuleCalcParamsConfigWidget::updateActionState);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLProcChModuleCalcParamsConfigWidget::configCurParameter);
    // Slots run in the order they were connected. The view was attached to the model earlier, so
    // it knows about a new row before onRowsInserted selects it.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &HLProcChModuleCalcParamsConfigWidget::onRowsInserted);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLProcChModuleCalcParamsConfigWidget::onRowsRemoved);
    updateActionState();
}

HLProcChModuleCalcParamsConfigWidget::~HLProcChModuleCalcParamsConfigWidget()
{
    // The model and the view are children, deleted by the base class after this body has run.
    // Without the disconnects, signals sent during their teardown could reach slots of an object
    // that is already partly destroyed.
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, keyView());
}

void HLProcChModuleCalcParamsConfigWidget::retranslateUi()
{
    m_actionAdd->setText(tr("Add Parameter..."));
    m_actionRemove->setText(tr("Remove Parameter"));
    m_actionConfigure->setText(tr("Configure Paremeter..."));
    m_group->setTitle(tr("Calculated Parameters"));
}

void HLProcChModuleCalcParamsConfigWidget::setModuleConfig(HLConfigProcChModule *module, bool editEnabled)
{
    m_module = module;
    setConfig(module, editEnabled, false);
    // The tool bar is made once, on the first call with edit rights; later calls just show or hide
    // it. The actions are connected here as well, so until then triggering them has no effect, and
    // a repeated call cannot connect them twice.
    if (editEnabled && !m_toolBar) {
        // The view gets the actions too: they form its context menu.
        m_toolBar = new HLSideToolBarCtl(m_group, m_view, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        m_toolBar->addAction(m_actionConfigure);
        connect(m_actionAdd, &QAction::triggered, this, &HLProcChModuleCalcParamsConfigWidget::addNewParameter);
        connect(m_actionRemove, &QAction::triggered, this, &HLProcChModuleCalcParamsConfigWidget::removeCurParameter);
        connect(m_actionConfigure, &QAction::triggered, this,
                &HLProcChModuleCalcParamsConfigWidget::configCurParameter);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    // Refills the rows, which can change the selection. The action state depends on selection,
    // module and edit rights, so it is worked out last.
    m_model->setModuleConfig(module);
    uiUpdate();
    updateActionState();
}

// The rows need no refresh here, because the model follows the module and its parameters through
// their signals.
void HLProcChModuleCalcParamsConfigWidget::updateFromConfig()
{
    updateActionState();
}

void HLProcChModuleCalcParamsConfigWidget::selectParam(HLConfigProcChModuleCalcParam *param)
{
    const int row = param ? m_model->itemRow(param) : -1;
    if (row >= 0)
        selectRowAndFocus(row);
}

HLConfigProcChModuleCalcParam *HLProcChModuleCalcParamsConfigWidget::currentParam() const
{
    // paramAt answers null for a row outside the list, so a missing selection needs no test of its
    // own.
    return m_model->paramAt(m_view->selectedRow());
}

void HLProcChModuleCalcParamsConfigWidget::updateActionState()
{
    const bool edit = isEditEnabled();
    HLConfigProcChModuleCalcParam *param = currentParam();
    // Adding depends on the module's remaining kinds and not on the selection; the other two
    // actions need a current parameter.
    m_actionAdd->setEnabled(edit && m_module && !m_module->availableCalcParamPlugins().isEmpty());
    m_actionRemove->setEnabled(edit && param && param->plugin()->isOptional());
    m_actionConfigure->setEnabled(edit && HLProcChModuleCalcParamConfigWidget::canConfigure(param));
}

// Asks for a kind, creates a candidate of it, lets the user edit its settings if it has any, and
// submits the addition. Cancelling either dialog leaves no trace in the history.
void HLProcChModuleCalcParamsConfigWidget::addNewParameter()
{
    if (!isEditEnabled() || !m_module)
        return;
    // Declared outside the block so that the choice outlives the first dialog, which is destroyed
    // before the settings dialog opens.
    const HLConfigProcChModuleCalcParamPlugin *kind = nullptr;
    {
        HLProcChModuleCalcParamsAddNewDialog dialog(this, m_module);
        if (dialog.exec() != QDialog::Accepted)
            return;
        kind = dialog.selectedPlugin();
    }
    // The module may have gone while the dialog was open.
    if (!kind || !m_module)
        return;
    // The candidate is created for the module but is not one of its listed parameters. The holder
    // deletes it on each return below.
    TemporaryParam added(kind->createParam(m_module));
    if (!added.param)
        return;
    if (HLProcChModuleCalcParamConfigWidget::canConfigure(m_module, kind)) {
        HLProcChModuleCalcParamConfigChangeDialog dialog(this, added.param, true);
        // The candidate or the module may have been deleted while the dialog ran, so both are
        // tested before they are used again.
        if (dialog.exec() != QDialog::Accepted || !added.param || !m_module)
            return;
        // Without changes the candidate keeps the settings it was created with.
        if (dialog.hasChanges()) {
            QJsonObject json;
            dialog.saveEditedConfig(json);
            AcqError err;
            added.param->load(json, err);
        }
    }
    // The operation records the candidate's stored form in its constructor and creates a parameter
    // of its own at each run. The candidate can therefore be deleted when this function returns.
    HLConfigModificationTracker::instance()->execute(new HLProcChModuleCalcParamAddOp(added.param));
}

void HLProcChModuleCalcParamsConfigWidget::removeCurParameter()
{
    HLConfigProcChModuleCalcParam *param = currentParam();
    // Repeats the conditions of updateActionState, because this public slot can also be called
    // without going through the action.
    if (isEditEnabled() && param && param->plugin()->isOptional())
        HLConfigModificationTracker::instance()->execute(new HLProcChModuleCalcParamRemoveOp(param));
}

void HLProcChModuleCalcParamsConfigWidget::configCurParameter()
{
    QPointer<HLConfigProcChModuleCalcParam> param = currentParam();
    if (!isEditEnabled() || !HLProcChModuleCalcParamConfigWidget::canConfigure(param))
        return;
    HLProcChModuleCalcParamConfigChangeDialog dialog(this, param, isEditEnabled());
    // The change operation always reports an effect, so the hasChanges test is what keeps an
    // unedited form out of the history.
    if (dialog.exec() != QDialog::Accepted || !param || !dialog.hasChanges())
        return;
    // editedParam() is read while the operation is being constructed, when the dialog still
    // exists.
    HLConfigModificationTracker::instance()->execute(new HLProcChModuleCalcParamChangeCfgOp(param, dialog.editedParam()));
}

void HLProcChModuleCalcParamsConfigWidget::onRowsInserted(const QModelIndex &, int first, int)
{
    // An addition and the undo of a removal both arrive here, so either one ends with the
    // parameter selected.
    if (first >= 0 && first < m_model->rowCount())
        selectRowAndFocus(first);
    updateActionState();
}

void HLProcChModuleCalcParamsConfigWidget::onRowsRemoved(const QModelIndex &, int, int last)
{
    const int count = m_model->rowCount();
    // Five rows with row 2 removed: last is 2 and count is 4, so min(2, 3) selects row 2, the one
    // that moved up. With row 4 removed, min(4, 3) selects row 3, the new last row. An empty table
    // has nothing to select.
    if (count > 0)
        selectRowAndFocus(std::min(last, count - 1));
    // Needed even without a new selection: a removal can make a kind available again and so enable
    // adding.
    updateActionState();
}

void HLProcChModuleCalcParamsConfigWidget::selectRowAndFocus(int row)
{
    m_view->setFocus(Qt::OtherFocusReason);
    m_view->selectRow(row);
}
