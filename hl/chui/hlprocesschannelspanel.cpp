/*
 * Specialises the shared list panel for processing modules: it supplies the texts, the list widget
 * and typed access to what the base holds as general objects. showItems loads a list into the
 * table and then follows its removals. The select methods go from a reference or parameter to a
 * row, and from there to the editor on display.
 */
#include "hl/chui/hlprocesschannelspanel.h"

#include "hl/chui/hlprocesschannelsmodulelistmodel.h"
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"
#include "hl/config/proc/hlconfigproccalcparam.h"

#include <QAction>
#include <QGroupBox>

HLProcessChannelsPanel::HLProcessChannelsPanel(QWidget *parent)
    : HLConfigListPanelOf(parent,
                          {QStringLiteral("HLProcessChannelsPanel"), 471, false, "actionAddModule",
                           "actionRemoveModule", QStringLiteral("modulesBox"), QStringLiteral("modulesList")},
                          [](QWidget *box) { return new HLProcessChannelsModuleListWidget(box); })
{
    // Called from the constructor, so this class's own version runs, not one overridden further
    // down.
    retranslateUi();
}

HLProcessChannelsPanel::~HLProcessChannelsPanel() = default;

void HLProcessChannelsPanel::retranslateUi()
{
    addItemAction()->setText(tr("Add new process module..."));
    addItemAction()->setToolTip(tr("Add new process module"));
    removeItemAction()->setText(tr("Remove Module"));
    removeItemAction()->setToolTip(tr("Remove Module"));
    listBox()->setTitle(tr("Process Modules"));
    paramsBox()->setTitle(tr("Parameters"));
}

HLConfigProcChModuleCtl *HLProcessChannelsPanel::moduleList() const
{
    // The cast is unchecked: it holds as long as the panel is given only an
    // HLConfigProcChModuleCtl as its items.
    return static_cast<HLConfigProcChModuleCtl *>(items());
}

HLProcessChannelsModuleListWidget *HLProcessChannelsPanel::modulesList() const
{
    // Matches the widget that the constructor's factory makes; changing the type there means
    // changing it here.
    return static_cast<HLProcessChannelsModuleListWidget *>(listWidget());
}

void HLProcessChannelsPanel::selectModule(const HLObjectInstanceRef &ref)
{
    const int row = modulesList()->model()->rowByInstanceRef(ref);
    if (row >= 0)
        modulesList()->selectRow(row);
}

void HLProcessChannelsPanel::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    // A parameter that belongs to no module has no row to go to, so the selection is left alone.
    if (!param || !param->module())
        return;
    modulesList()->selectModule(param->module());
    HLProcessChannelModuleParamWidget *widget = currentParamWidget();
    // If the module is not listed, the selection does not move and the editor of another module
    // may still be showing; the comparison keeps the parameter from being passed to it.
    if (widget && widget->module() == param->module())
        widget->selectCalcParam(param);
}

HLProcessChannelModuleParamWidget *HLProcessChannelsPanel::currentParamWidget() const
{
    return static_cast<HLProcessChannelModuleParamWidget *>(currentEditor());
}

void HLProcessChannelsPanel::showItems(QObject *items, bool editEnabled)
{
    auto *modules = static_cast<HLConfigProcChModuleCtl *>(items);
    // Goes before the connect below, so the table's model is connected first. Qt calls directly
    // connected slots in connection order, so on a removal the row is gone before itemRemoved
    // runs.
    modulesList()->setModuleList(modules, editEnabled);
    if (modules) {
        connect(modules, &HLConfigProcChModuleCtl::moduleRemoved, this,
                [this](HLConfigProcChModule &module) { itemRemoved(&module); });
    }
}
