#ifndef HLPROCESSCHANNELSPANEL_H
#define HLPROCESSCHANNELSPANEL_H

#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"
#include "hl/chui/hlconfiglistpanel.h"
#include "hl/chui/hlprocchmodulesops.h"
#include "hl/chui/hlprocesschannelmoduleparamwidgetsstack.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"

class HLConfigProcChModuleCalcParam;
class HLProcessChannelModuleParamWidget;
class HLProcessChannelsModuleListWidget;

// The configurator's "Process Modules" page: the script's processing modules on the left (add through the "New
// Process Module Addition" dialog, remove, rename in place), the selected module's parameter editor on the right,
// made on first selection and kept while the module exists. Every change is an operation; without edit rights
// there is no tool bar, the actions are disabled and the names are read-only. "Ctrl+A" and "Del" act only while
// the focus is in the module list. GUI thread only.
class HLProcessChannelsPanel
    : public HLConfigListPanelOf<HLConfigProcChModuleCtl, HLConfigProcChModule, HLProcessChannelModuleParamWidgetsStack,
                                 HLAddNewProcessChannelsModuleDialog, HLProcChModuleAddOp, HLProcChModuleRemoveOp>
{
    Q_OBJECT
public:
    explicit HLProcessChannelsPanel(QWidget *parent = nullptr);
    ~HLProcessChannelsPanel() override;

    HLConfigProcChModuleCtl *moduleList() const;

    // Selects the row of the module with that reference; nothing when none has it.
    void selectModule(const HLObjectInstanceRef &ref);
    // Selects the parameter's module, then the parameter in the editor now shown.
    void selectCalcParam(HLConfigProcChModuleCalcParam *param);
    // The editor shown; null while the blank page shows.
    HLProcessChannelModuleParamWidget *currentParamWidget() const;

    HLProcessChannelsModuleListWidget *modulesList() const;
    QAction *addModuleAction() const { return addItemAction(); }
    QAction *removeModuleAction() const { return removeItemAction(); }

    void retranslateUi() override;

public slots:
    void addNewModule() { addNewItem(); }
    void removeModule() { removeCurrentItem(); }
    void currentModuleUpdate() { currentItemUpdate(); }

protected:
    void showItems(QObject *items, bool editEnabled) override;
};

#endif // HLPROCESSCHANNELSPANEL_H
