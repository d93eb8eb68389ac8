#ifndef HLPROCESSCHANNELSPANEL_H
#define HLPROCESSCHANNELSPANEL_H

#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

#include <memory>

class HLConfigProcChModuleCalcParam;
class HLProcessChannelModuleParamWidget;
class HLProcessChannelModuleParamWidgetsStack;
class HLProcessChannelsModuleListWidget;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// The configurator's "Process Modules" page: the script's processing modules on the left (add through the "New
// Process Module Addition" dialog, remove, rename in place), the selected module's parameter editor on the right,
// made on first selection and kept while the module exists. Every change is an operation; without edit rights
// there is no tool bar, the actions are disabled and the names are read-only. "Ctrl+A" and "Del" act only while
// the focus is in the module list. GUI thread only.
class HLProcessChannelsPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLProcessChannelsPanel(QWidget *parent = nullptr);
    ~HLProcessChannelsPanel() override;

    // Binds the configuration (not owned); called by the configurator whenever it hands its pages a
    // configuration, again after an import: the editors of the previous binding go.
    void setPanelConfig(HLConfig *config, bool editEnabled);
    HLConfig *config() const { return m_config; }
    HLConfigProcChModuleCtl *moduleList() const;

    // Selects the row of the module with that reference; nothing when none has it.
    void selectModule(const HLObjectInstanceRef &ref);
    // Selects the parameter's module, then the parameter in the editor now shown.
    void selectCalcParam(HLConfigProcChModuleCalcParam *param);
    // The editor shown; null while the blank page shows.
    HLProcessChannelModuleParamWidget *currentParamWidget() const;

    HLProcessChannelsModuleListWidget *modulesList() const { return m_modulesList; }
    QAction *addModuleAction() const { return m_actionAdd; }
    QAction *removeModuleAction() const { return m_actionRemove; }
    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    QStackedWidget *paramWidgetsStack() const { return m_cfgWgtsStack; }

    void retranslateUi() override;

public slots:
    void addNewModule();
    void removeModule();
    void currentModuleUpdate();
    void updateActionsState();

private:
    void releaseEditors();

    QPointer<HLConfig> m_config;
    QPointer<HLConfigProcChModuleCtl> m_modules;
    bool m_editEnabled = false;
    std::unique_ptr<HLProcessChannelModuleParamWidgetsStack> m_stack;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_modulesBox;
    HLProcessChannelsModuleListWidget *m_modulesList;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgWgtsStack;
};

#endif // HLPROCESSCHANNELSPANEL_H
