/*
 * Shows a module list as a table by joining the module list model to the shared list widget, and
 * translates between selected rows and modules.
 */
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"

#include "hl/chui/hlprocesschannelsmodulelistmodel.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/widgets/tables/tableparamsview.h"

HLProcessChannelsModuleListWidget::HLProcessChannelsModuleListWidget(QWidget *parent)
    : HLConfigListWidget(parent, QStringLiteral("HLProcessChannelsModuleListWidget"), QStringLiteral("modulesView"),
                         QStringLiteral("ModulesView"))
    , m_model(new HLProcessChannelsModuleListModel(this))
{
    // One object fills both parameters, because the model serves the base widget in two roles.
    setListModel(m_model, m_model);
}

HLProcessChannelsModuleListWidget::~HLProcessChannelsModuleListWidget() = default;

void HLProcessChannelsModuleListWidget::setModuleList(HLConfigProcChModuleCtl *modules, bool editEnabled)
{
    // Edit rights are set on model and view before the new list is loaded, so its modules do not
    // appear under the previous list's rights.
    m_model->setReadOnly(!editEnabled);
    view()->setReadOnly(!editEnabled);
    m_model->setModuleList(modules);
}

HLConfigProcChModule *HLProcessChannelsModuleListWidget::currentModule() const
{
    return m_model->moduleAt(currentRow());
}

void HLProcessChannelsModuleListWidget::selectModule(HLConfigProcChModule *module)
{
    const int row = module ? m_model->itemRow(module) : -1;
    // Row -1 stands for null or an unlisted module, and the current selection then stays as it is.
    if (row >= 0)
        selectRow(row);
}

QObject *HLProcessChannelsModuleListWidget::currentItem() const
{
    return currentModule();
}
